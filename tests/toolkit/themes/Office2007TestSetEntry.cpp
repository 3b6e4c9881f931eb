// Entry of office2007_testset.dll, which holds nothing but the small Office 2007 image set of
// the image-set tests (Office2007TestSet.rc).
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
