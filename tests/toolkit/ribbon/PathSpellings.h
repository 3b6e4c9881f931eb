// The other ways to write the path of an existing file that still name it, for the tests of how
// the ribbon host tells that a save names the file it loaded.
#pragma once

#include "tests/support/UnixPath.h"

#include <windows.h>

#include <cwctype>
#include <string>
#include <vector>

namespace ribbontest {

struct PathSpelling {
    const wchar_t* name;
    std::wstring path;  // empty where the file has no such name
};

// The "\\?\" form, the Z: path of the same file, the 8.3 short name, upper and lower case, the
// way through the folder's parent ("..") and '/' for '\' of a full path to an existing file.
inline std::vector<PathSpelling> OtherSpellings(const std::wstring& file)
{
    wchar_t shortName[MAX_PATH] = {};
    const bool hasShort = ::GetShortPathNameW(file.c_str(), shortName, MAX_PATH) > 0 &&
                          file != shortName;
    std::wstring upper = file;
    std::wstring lower = file;
    std::wstring slashes = file;
    for (size_t i = 0; i < file.size(); ++i) {
        upper[i] = static_cast<wchar_t>(std::towupper(file[i]));
        lower[i] = static_cast<wchar_t>(std::towlower(file[i]));
        slashes[i] = file[i] == L'\\' ? L'/' : file[i];
    }
    const size_t name = file.rfind(L'\\');
    const size_t folder = file.rfind(L'\\', name - 1);
    const std::wstring viaParent = file.substr(0, name + 1) + L"..\\" + file.substr(folder + 1);
    return {
        {L"long-prefix", L"\\\\?\\" + file},
        {L"unix-root", orvane::test::UnixRootPath(file)},
        {L"short-name", hasShort ? std::wstring(shortName) : std::wstring()},
        {L"upper-case", upper},
        {L"lower-case", lower},
        {L"dot-dot", viaParent},
        {L"slashes", slashes},
    };
}

}  // namespace ribbontest
