// Paths the test harness hands to every test executable (see cmake/OrvaneTest.cmake).
#pragma once

#include <cstdlib>
#include <cstring>
#include <string>

namespace orvane::test {

// Unix path of a generated test file, as Wine sees it (Z: maps the Unix root).
inline std::wstring MediaPath(const wchar_t* name)
{
    const char* dir = std::getenv("ORVANE_MEDIA");
    std::wstring path = L"Z:";
    for (const char* p = dir ? dir : "."; *p; ++p) {
        path += (*p == '/') ? L'\\' : static_cast<wchar_t>(*p);
    }
    path += L'\\';
    path += name;
    return path;
}

// A classic run (ORVANE_THEME_RUN=classic, cmake/OrvaneTest.cmake): the tests as a user with
// visual styles switched off meets them.
inline bool ClassicRun()
{
    const char* run = std::getenv("ORVANE_THEME_RUN");
    return run != nullptr && std::strcmp(run, "classic") == 0;
}

}  // namespace orvane::test
