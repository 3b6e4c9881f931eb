// How the ribbon host keeps a refused state file (RibbonStateFile.h).
#include "tests/toolkit/ribbon/RibbonStateFile.h"

#include "platform/base/CHandle.h"

#include <windows.h>

namespace ribbontest {

namespace {

// The file's identity, or false when it cannot be opened. Opened for no access at all (its
// attributes only), sharing everything, so that a file another program holds open still
// answers; FILE_FLAG_BACKUP_SEMANTICS lets a folder answer too.
bool Identify(const wchar_t* path, BY_HANDLE_FILE_INFORMATION* info)
{
    const CHandle file(::CreateFileW(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    return file.IsValid() && ::GetFileInformationByHandle(file, info) != FALSE;
}

}  // namespace

bool IsSameFile(const wchar_t* a, const wchar_t* b)
{
    BY_HANDLE_FILE_INFORMATION first = {};
    BY_HANDLE_FILE_INFORMATION second = {};
    return Identify(a, &first) && Identify(b, &second) &&
           first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
           first.nFileIndexHigh == second.nFileIndexHigh &&
           first.nFileIndexLow == second.nFileIndexLow;
}

std::wstring FreeBadName(const std::wstring& file)
{
    std::wstring name = file + L".bad";
    for (int n = 2; n <= 9 && ::GetFileAttributesW(name.c_str()) != INVALID_FILE_ATTRIBUTES; ++n) {
        name = file + L"." + std::to_wstring(n) + L".bad";
    }
    return name;
}

}  // namespace ribbontest
