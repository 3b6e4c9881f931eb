// A stand-in GDI+ library that tells the tests what the markup devices hand to GDI+: every entry
// point goes on to the real library (GdiPlusProbe.def), the path maker after noting the largest
// coordinate of the paths it was given since the test last asked.
#include <windows.h>

#include <algorithm>
#include <cmath>

namespace {

float g_largest = 0;

using CreatePath2Fn = int(WINAPI*)(const float*, const BYTE*, INT, int, void**);

CreatePath2Fn RealCreatePath2()
{
    static HMODULE real = ::LoadLibraryW(L"gdiplus.dll");
    return real != nullptr ? reinterpret_cast<CreatePath2Fn>(
                                 reinterpret_cast<void*>(::GetProcAddress(real, "GdipCreatePath2")))
                           : nullptr;
}

}  // namespace

extern "C" __declspec(dllexport) int WINAPI
    GdipCreatePath2(const float* points, const BYTE* types, INT count, int fillMode, void** path)
{
    for (INT i = 0; points != nullptr && i < 2 * count; ++i) {
        g_largest = std::max(g_largest, std::fabs(points[i]));
    }
    CreatePath2Fn real = RealCreatePath2();
    return real != nullptr ? real(points, types, count, fillMode, path) : 1;
}

// The largest coordinate since the last call.
extern "C" __declspec(dllexport) float WINAPI ProbeLargestCoordinate()
{
    const float largest = g_largest;
    g_largest = 0;
    return largest;
}

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID)
{
    return TRUE;
}
