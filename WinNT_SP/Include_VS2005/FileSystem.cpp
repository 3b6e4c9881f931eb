// File and folder helpers (see FileSystem.h).
#include "WinNT_SP/Include_VS2005/FileSystem.h"

#include "WinNT_SP/Include_VS2005/SupportStrings.h"
#include "WinNT_SP/Include_VS2005/SystemErrorText.h"
#include "WinNT_SP/Include_VS2005/TraceLog.h"
#include "platform/base/CHandle.h"

#include <shlobj.h>
#include <shellapi.h>

#include <cwchar>

// Resolves, tests, lists and creates files and folders, and starts two shell programs. Functions
// that act, such as deleting or creating, return an empty string on success and a message for the
// user otherwise; functions that look up a folder return an empty string on failure.
// GetFullFilePath and GetVolumeRoot are the base: deletion and GetFolderOfPath resolve names
// through the first, and folder creation uses the second to know where to stop. Error codes are
// read right after the failed call, before other calls can replace them.
std::wstring GetFullFilePath(const wchar_t* name)
{
    TRACE_FUNCTION();
    wchar_t full[MAX_PATH];
    const DWORD n = GetFullPathNameW(name, MAX_PATH, full, nullptr);
    // Zero is a failure, and a value of MAX_PATH or more is the size needed, with no usable path
    // in the buffer; either way the caller gets the name back unchanged.
    if (n == 0 || n >= MAX_PATH) {
        return name;
    }
    std::wstring path(full);
    const std::wstring root = GetVolumeRoot(path);
    DWORD fsFlags = 0;
    if (!GetVolumeInformationW(root.c_str(), nullptr, 0, nullptr, nullptr, &fsFlags, nullptr,
                               0)) {
        return path;
    }
    // On a volume that does not store names in Unicode, the last component is replaced by the name
    // the directory lists. Earlier components stay as given, and so does the whole path when the
    // file does not exist yet.
    if (!(fsFlags & FS_UNICODE_STORED_ON_DISK)) {
        WIN32_FIND_DATAW fd;
        HANDLE h = FindFirstFileW(path.c_str(), &fd);
        if (h != INVALID_HANDLE_VALUE) {
            FindClose(h);
            const size_t slash = path.find_last_of(L'\\');
            path = path.substr(0, slash == std::wstring::npos ? 0 : slash + 1) + fd.cFileName;
        }
    }
    return path;
}

// Returns the root with its separator where there is one: "C:\a\b" gives "C:\", "\\srv\share\x"
// gives "\\srv\share\", and "\\srv\share" comes back whole.
std::wstring GetVolumeRoot(const std::wstring& path)
{
    auto isSep = [](wchar_t c) { return c == L'\\' || c == L'/'; };
    if (path.size() >= 2 && isSep(path[0]) && isSep(path[1])) {
        size_t i = 2;
        while (i < path.size() && !isSep(path[i])) {
            ++i;  // server
        }
        ++i;
        while (i < path.size() && !isSep(path[i])) {
            ++i;  // share
        }
        return path.substr(0, i < path.size() ? i + 1 : path.size());
    }
    for (size_t i = 0; i < path.size(); ++i) {
        if (isSep(path[i])) {
            return path.substr(0, i + 1);
        }
    }
    return path;
}

std::wstring GetFolderOfPath(const std::wstring& path)
{
    const std::wstring full = GetFullFilePath(path.c_str());
    const size_t slash = full.find_last_of(L'\\');
    if (slash == std::wstring::npos) {
        return std::wstring();
    }
    // A backslash within the first three characters belongs to the root and is kept: "C:\a.txt"
    // gives "C:\", while "C:\dir\a.txt" gives "C:\dir" without one.
    return full.substr(0, slash < 3 ? slash + 1 : slash);
}

// Works on the text alone and keeps the trailing backslash, so a file name can be appended
// directly, unlike the result of GetFolderOfPath.
std::wstring GetFolderOfFile(const std::wstring& path)
{
    const size_t slash = path.find_last_of(L'\\');
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

// A file that is not there counts as a failure too and yields the message.
std::wstring DeleteFileText(const wchar_t* name)
{
    TRACE_FUNCTION();
    const std::wstring path = GetFullFilePath(name);
    if (DeleteFileW(path.c_str())) {
        return std::wstring();
    }
    const DWORD code = GetLastError();
    return FormatResString(IDS_DELETE_FILE_FAILED, path.c_str(), static_cast<unsigned long>(code),
                           GetSystemErrorText(code).c_str());
}

// Searches the directory instead of opening the file, so a file locked by another program is still
// found. Folders match as well, and wildcards in path are honoured.
bool FileExists(const wchar_t* path, WIN32_FIND_DATAW* findData)
{
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW(path, findData ? findData : &fd);
    if (h == INVALID_HANDLE_VALUE) {
        return false;
    }
    FindClose(h);
    return true;
}

bool PathExists(const wchar_t* path)
{
    if (!path || !*path) {
        return false;
    }
    // A denied search is taken as existing. This relies on FileExists making no further system
    // call after its search fails, so the error code is still that of the search.
    return FileExists(path) || GetLastError() == ERROR_ACCESS_DENIED;
}

bool IsFolder(const wchar_t* path)
{
    if (!path || !*path) {
        return false;
    }
    const DWORD attrs = GetFileAttributesW(path);
    return attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_DIRECTORY);
}

// Appends to names without clearing it and returns only the number added by this call. The names
// carry no folder, and subfolders are left out.
int ListFolderFiles(std::vector<std::wstring>& names, const wchar_t* pattern)
{
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW(pattern, &fd);
    if (h == INVALID_HANDLE_VALUE) {
        return 0;
    }
    int count = 0;
    do {
        if (std::wcscmp(fd.cFileName, L".") == 0 || std::wcscmp(fd.cFileName, L"..") == 0 ||
            (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
            // In a do-while loop this jumps to the condition, so the search still moves on to the
            // next entry.
            continue;
        }
        names.emplace_back(fd.cFileName);
        ++count;
    } while (FindNextFileW(h, &fd));
    FindClose(h);
    return count;
}

std::wstring CreateFolderPath(const wchar_t* pathIn)
{
    TRACE_FUNCTION();
    std::wstring path = pathIn ? pathIn : L"";
    const size_t b = path.find_first_not_of(L" \t");
    const size_t e = path.find_last_not_of(L" \t");
    path = (b == std::wstring::npos) ? std::wstring() : path.substr(b, e - b + 1);
    // Nothing longer than a drive root such as "C:\" is left, so there is nothing to create and
    // the call succeeds.
    if (path.size() <= 3) {
        return std::wstring();
    }
    // With its trailing separator, a missing "C:\a\" would be listed twice, once with and once
    // without it.
    while (path.size() > 3 && (path.back() == L'\\' || path.back() == L'/')) {
        path.pop_back();
    }
    // Cut components off until an existing folder (or the root) remains.
    const std::wstring root = GetVolumeRoot(path);
    std::vector<std::wstring> missing;
    std::wstring cur = path;
    // For "C:\a\b" with neither folder present, this collects "C:\a\b" and "C:\a", then stops at
    // "C:", which is shorter than the root "C:\".
    while (cur.size() > root.size() && !IsFolder(cur.c_str())) {
        missing.push_back(cur);
        const size_t slash = cur.find_last_of(L"\\/");
        if (slash == std::wstring::npos) {
            break;
        }
        cur = cur.substr(0, slash);
    }
    // Runs backwards because the longest path was stored first and a parent must exist before its
    // child. Folders already made stay in place if a later one fails.
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (!CreateDirectoryW(it->c_str(), nullptr)) {
            const DWORD code = GetLastError();
            if (code == ERROR_ALREADY_EXISTS && IsFolder(it->c_str())) {
                continue;  // made meanwhile by someone else
            }
            if ((code == ERROR_ALREADY_EXISTS || code == ERROR_FILE_EXISTS) &&
                FileExists(it->c_str())) {
                // Said as what is in the way, where: the system's code 183 tells a user nothing.
                return FormatResString(IDS_FOLDER_FILE_IN_THE_WAY, it->c_str());
            }
            return FormatResString(IDS_CREATE_FOLDER_FAILED, it->c_str(),
                                   static_cast<unsigned long>(code),
                                   GetSystemErrorText(code).c_str());
        }
    }
    return std::wstring();
}

std::wstring GetSpecialFolder(std::wstring* error, int csidl)
{
    TRACE_FUNCTION();
    wchar_t path[MAX_PATH] = {};
    // The final TRUE asks the shell to create the folder if it does not exist.
    if (SHGetSpecialFolderPathW(nullptr, path, csidl, TRUE)) {
        return path;
    }
    // The shell call reports only success or failure, so a fixed code stands for the cause and the
    // folder number goes into the text. The failure is traced even when the caller passes no error
    // string.
    const std::wstring text = FormatSystemError(
        ERROR_PATH_NOT_FOUND,
        FormatNewString(L"SHGetSpecialFolderPath(%#x)", static_cast<unsigned>(csidl)).c_str());
    TraceLine(RMD_STAMPED, L"%s", text.c_str());
    if (error) {
        *error = text;
    }
    return std::wstring();
}

std::wstring GetTempFolder()
{
    wchar_t value[520];
    DWORD n = GetEnvironmentVariableW(L"TMP", value, 520);
    // Zero means unset or empty, and 520 or more means the value did not fit; TEMP is consulted
    // only in these cases.
    if (n == 0 || n >= 520) {
        n = GetEnvironmentVariableW(L"TEMP", value, 520);
    }
    if (n == 0 || n >= 520) {
        return std::wstring();
    }
    wchar_t longPath[MAX_PATH];
    // Turns short 8.3 components into their long names. It fails for a path that does not exist,
    // so a stale variable gives an empty result.
    const DWORD m = GetLongPathNameW(value, longPath, MAX_PATH);
    if (m == 0 || m >= MAX_PATH) {
        return std::wstring();
    }
    return longPath;
}

std::wstring GetVideoLibraryPath()
{
    wchar_t module[521];
    const DWORD n = GetModuleFileNameW(nullptr, module, 521);
    // A result equal to the buffer size means the path was cut off, so no folder can be taken from
    // it.
    if (n == 0 || n >= 521) {
        return std::wstring();
    }
    // Builds the path beside the running program; whether the library is there is left to the
    // caller.
    return GetFolderOfFile(module) + L"QVPVideo.dll";
}

std::wstring ExploreFolder(const wchar_t* path)
{
    TRACE_FUNCTION();
    const INT_PTR r = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"explore", path, nullptr, nullptr, SW_SHOWNORMAL));
    // ShellExecute signals success by a value above 32, not by zero, so its result is converted
    // before it is tested.
    const DWORD code = ShellExecuteResultToError(r);
    if (code == 0) {
        return std::wstring();
    }
    return FormatSystemError(code, FormatNewString(L"ShellExecute(%s)", path).c_str());
}

std::wstring StartVolumeControl(bool vistaOrLater)
{
    TRACE_FUNCTION();
    std::wstring program = vistaOrLater ? L"SndVol.exe" : L"SndVol32.exe";
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    // CreateProcessW may write into its command line, so it gets a modifiable copy and program
    // stays intact for the message.
    std::wstring cmd = program;
    if (!CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, CREATE_DEFAULT_ERROR_MODE,
                        nullptr, nullptr, &si, &pi)) {
        return FormatResString(IDS_MIXER_NOT_FOUND, program.c_str());
    }
    // Not waited for: the handles go at once.
    const CHandle thread(pi.hThread);
    const CHandle process(pi.hProcess);
    return std::wstring();
}
