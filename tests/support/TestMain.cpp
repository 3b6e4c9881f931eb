// Entry point of every test executable: no crash dialogs under Wine, COM ready on the main
// thread, GoogleTest's usual flags, a classic run checked to be one, and the start of the
// program the test stands in for.
#include "tests/support/TestEnv.h"
#include "tests/support/TestHost.h"

#include <windows.h>
#include <objbase.h>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// A classic run is what a user with visual styles switched off gets: the theme library loaded
// and the styles off (scripts/lane.sh gives the run such a prefix). A run still themed, or one
// without the library (which no system lacks), would test something no user has.
bool ClassicRunIsClassic()
{
    HMODULE uxtheme = ::LoadLibraryW(L"uxtheme.dll");
    if (uxtheme == nullptr) {
        std::fprintf(stderr, "classic run: uxtheme.dll cannot be loaded (error %lu); a classic run "
                             "switches the visual style off, not the library\n",
                     ::GetLastError());
        return false;
    }
    using IsThemeActiveFn = BOOL(WINAPI*)();
    auto active = reinterpret_cast<IsThemeActiveFn>(
        reinterpret_cast<void*>(::GetProcAddress(uxtheme, "IsThemeActive")));
    const bool on = active == nullptr || active() != FALSE;
    ::FreeLibrary(uxtheme);
    if (on) {
        std::fprintf(stderr, "classic run: the visual style is on in this prefix; classic runs "
                             "go through scripts/lane.sh (scripts/test.sh)\n");
    }
    return !on;
}

}  // namespace

int main(int argc, char** argv)
{
    // A crash must end the process with an error code, not wait on a dialog nobody sees.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    testing::InitGoogleTest(&argc, argv);
    if (orvane::test::ClassicRun() && !ClassicRunIsClassic()) {
        return 1;
    }
    StartTestHost();
    const HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const int rc = RUN_ALL_TESTS();
    if (SUCCEEDED(hr)) {
        CoUninitialize();
    }
    return rc;
}
