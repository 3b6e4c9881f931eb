// The stand-in GDI+ library has no code of its own: its exports forward to the real library
// (GdiPlusPartial.def).
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID)
{
    return TRUE;
}
