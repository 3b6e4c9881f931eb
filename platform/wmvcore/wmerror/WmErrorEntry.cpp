// Entry of wmerror.dll, which holds nothing but the message table of the Windows Media result
// codes (wmerror.mc); the error-text lookup loads it as a data file, so no code of it runs.
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
