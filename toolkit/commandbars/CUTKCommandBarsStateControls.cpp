// The customised bars of the saved state: gathered into a bar list, archived and packed into
// one block that goes into "<profile>-Controls" or, when large, into a hidden file that the
// profile names; and read back, checked and merged. Damaged data is refused before anything
// is merged, and loading never writes to the profile.
#include "toolkit/commandbars/CUTKCommandBarsState.h"

#include "platform/framework/CArchive.h"
#include "platform/framework/CException.h"
#include "platform/framework/CFileException.h"
#include "platform/framework/window/CWinApp.h"
#include "toolkit/commandbars/CUTKCommandBarList.h"
#include "toolkit/commandbars/CUTKCommandBars.h"
#include "toolkit/common/CUTKPropExchangeArchive.h"
#include "toolkit/common/CUTKPropExchangeIniFile.h"
#include "toolkit/common/CUTKPropExchangeRegistry.h"
#include "toolkit/common/CUTKRef.h"
#include "toolkit/common/CUTKZipMemFile.h"
#include "toolkit/common/OSVersionInfo.h"
#include "toolkit/controls/CUTKControls.h"

#include <shlobj.h>

#include <cstdlib>
#include <cstring>

namespace {

// The section key of the application's registry profile, opened for reading only; null when
// the profile is an INI file or the key is not there.
HKEY OpenStateKey(LPCTSTR section)
{
    // The caller closes the key. Both names are needed because both are part of the path.
    CWinApp* app = AfxGetApp();
    if (app == nullptr || app->m_pszRegistryKey == nullptr || app->m_pszProfileName == nullptr)
        return nullptr;
    CString path;
    // With registry key "Vendor", profile "App" and section "Main-Bar0" the path is
    // Software\Vendor\App\Main-Bar0 under the current user.
    path.Format(L"Software\\%s\\%s\\%s", app->m_pszRegistryKey, app->m_pszProfileName, section);
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return nullptr;
    return key;
}

// The one test that picks the storage for reading; OpenStateSection makes the same choice, so the
// two must change together.
BOOL UsesRegistry()
{
    CWinApp* app = AfxGetApp();
    return app != nullptr && app->m_pszRegistryKey != nullptr;
}

// Only meaningful when UsesRegistry is false: with a registry key set, m_pszProfileName is a key
// name and not a file.
LPCTSTR IniFile()
{
    CWinApp* app = AfxGetApp();
    return app != nullptr ? app->m_pszProfileName : nullptr;
}

// An INI text that no saved entry holds, to tell a missing key from an empty one.
constexpr wchar_t kMissing[] = L"\x01missing\x01";

// Leaves text unchanged and returns FALSE when the entry is missing, when there is no INI file, or
// when the value does not fit the largest buffer tried.
BOOL ReadIniText(LPCTSTR section, LPCTSTR entry, CString& text)
{
    if (IniFile() == nullptr)
        return FALSE;
    // The API does not report the length a value needs, so the buffer doubles from 256 up to
    // 1048576 characters until the text clearly fits.
    for (DWORD size = 256; size <= (1u << 20); size *= 2) {
        CString value;
        LPWSTR buffer = value.GetBuffer(static_cast<int>(size));
        const DWORD got = ::GetPrivateProfileStringW(section, entry, kMissing, buffer, size, IniFile());
        value.ReleaseBuffer(static_cast<int>(got));
        // A cut value is reported as size - 1 characters, or size - 2 for lists of names, so only
        // a shorter result is surely whole. With 256 characters, a result of 253 is accepted and
        // 254 leads to another try with 512.
        if (got < size - 2) {
            // Getting the marker back means the key is absent; an entry that exists but is empty
            // returns an empty text and counts as found.
            if (value == kMissing)
                return FALSE;
            text = value;
            return TRUE;
        }
    }
    return FALSE;
}

}  // namespace

// ---- reading the profile -------------------------------------------------------------------

BOOL HasStateEntry(LPCTSTR lpszSection, LPCTSTR lpszEntry)
{
    // With null data pointers the query only asks whether the value exists, so any type and an
    // empty value count as present.
    if (UsesRegistry()) {
        HKEY key = OpenStateKey(lpszSection);
        if (key == nullptr)
            return FALSE;
        const BOOL found = ::RegQueryValueExW(key, lpszEntry, nullptr, nullptr, nullptr, nullptr) ==
                           ERROR_SUCCESS;
        ::RegCloseKey(key);
        return found;
    }
    CString text;
    return ReadIniText(lpszSection, lpszEntry, text);
}

// Falls back to the default for a missing key or value, and in the registry also for a value of
// another type or size, so a damaged entry cannot yield half-read bytes.
int ReadStateInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault)
{
    if (UsesRegistry()) {
        HKEY key = OpenStateKey(lpszSection);
        if (key == nullptr)
            return nDefault;
        DWORD type = 0;
        DWORD value = 0;
        DWORD size = sizeof(value);
        const LONG rc = ::RegQueryValueExW(key, lpszEntry, nullptr, &type,
                                           reinterpret_cast<BYTE*>(&value), &size);
        ::RegCloseKey(key);
        // All three tests matter: a short value could leave part of the number unset, and a longer
        // one fails the query since only four bytes are offered.
        return rc == ERROR_SUCCESS && type == REG_DWORD && size == sizeof(value)
                   ? static_cast<int>(value)
                   : nDefault;
    }
    if (IniFile() == nullptr)
        return nDefault;
    // The API returns an unsigned number; the cast turns a default of -1 back into -1.
    return static_cast<int>(::GetPrivateProfileIntW(lpszSection, lpszEntry, nDefault, IniFile()));
}

// A missing key gives an empty string, just like an empty value; callers that must tell them apart
// ask HasStateEntry.
CString ReadStateString(LPCTSTR lpszSection, LPCTSTR lpszEntry)
{
    CString text;
    if (UsesRegistry()) {
        HKEY key = OpenStateKey(lpszSection);
        if (key != nullptr) {
            AfxReadRegistryString(key, lpszEntry, text);
            ::RegCloseKey(key);
        }
        return text;
    }
    ReadIniText(lpszSection, lpszEntry, text);
    return text;
}

// The returned object follows the application's choice of storage, so what is written through it
// is found again by the Read functions of this file.
CUTKPropExchange* OpenStateSection(BOOL bLoading, LPCTSTR lpszSection)
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return nullptr;
    if (app->m_pszRegistryKey != nullptr)
        return new CUTKPropExchangeRegistry(bLoading, nullptr, lpszSection);
    auto* ini = new CUTKPropExchangeIniFile(bLoading, nullptr, lpszSection);
    // In INI mode the profile name is the path of the application's file, and it must be assigned
    // before the exchange is used.
    ini->AssignFile(app->m_pszProfileName);
    return ini;
}

// ---- the file of large blocks --------------------------------------------------------------

BOOL CUTKCommandBars::GetCustomControlsFile(CString& strPath, LPCTSTR lpszProfileName) const
{
    // A path set on the manager is used as it stands, without the profile name, so all profiles
    // then share that one file.
    if (!GetCustomizedControlsFile().IsEmpty()) {
        strPath = GetCustomizedControlsFile();
        return TRUE;
    }
    // The profile name as a file name: separators and other characters a file name cannot
    // hold become '_'.
    CString name(lpszProfileName != nullptr ? lpszProfileName : L"");
    // Control characters are replaced too. "Main\Left:1" becomes "Main_Left_1", which keeps the
    // name from adding folders to the path built below.
    for (int i = 0; i < name.GetLength(); ++i) {
        if (std::wcschr(L"\\/:*?\"<>|", name[i]) != nullptr || name[i] < L' ')
            name.SetAt(i, L'_');
    }
    CWinApp* app = AfxGetApp();
    if (GetOSVersionInfo()->IsWin2KOrGreater()) {
        wchar_t folder[MAX_PATH] = {};
        LPITEMIDLIST idList = nullptr;
        if (SUCCEEDED(::SHGetSpecialFolderLocation(nullptr, CSIDL_APPDATA, &idList)) &&
            idList != nullptr) {
            const BOOL got = ::SHGetPathFromIDListW(idList, folder);
            ::CoTaskMemFree(idList);
            // Any failure in this branch falls through to the path beside the program instead of
            // ending the search.
            if (got && app != nullptr && app->m_pszAppName != nullptr) {
                CString dir;
                dir.Format(L"%s\\%s", folder, app->m_pszAppName);
                ::CreateDirectoryW(dir, nullptr);
                // CreateDirectory also fails when the folder already exists, so its result says
                // little; what counts is whether a directory is there afterwards.
                const DWORD attributes = ::GetFileAttributesW(dir);
                if (attributes != INVALID_FILE_ATTRIBUTES &&
                    (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
                    strPath.Format(L"%s\\%s", dir.GetString(), name.GetString());
                    return TRUE;
                }
            }
        }
    }
    // The fallback appends the profile name to the program's full path: "C:\App\app.exe" with
    // profile "Main" gives "C:\App\app.exe-Main".
    wchar_t module[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameW(nullptr, module, MAX_PATH);
    // A length of MAX_PATH means the path was cut, and a cut path would name some other file.
    if (length == 0 || length >= MAX_PATH)
        return FALSE;
    strPath.Format(L"%s-%s", module, name.GetString());
    return TRUE;
}

BOOL ReadCustomControlsFile(LPCTSTR lpszPath, std::vector<BYTE>& data)
{
    data.clear();
    if (lpszPath == nullptr || *lpszPath == 0)
        return FALSE;
    // Sharing is for reading only, so nobody can write to the file between the size check and the
    // read.
    HANDLE file = ::CreateFileW(lpszPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return FALSE;
    BOOL ok = FALSE;
    LARGE_INTEGER size{};
    BY_HANDLE_FILE_INFORMATION info{};
    // Only a plain disk file, and only up to the cap: the path comes from the profile.
    if (::GetFileType(file) == FILE_TYPE_DISK && ::GetFileInformationByHandle(file, &info) &&
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 && ::GetFileSizeEx(file, &size) &&
        size.QuadPart > 0 && size.QuadPart <= kMaxCustomControlsFileBytes) {
        // Allocated only after the size has passed the cap, which also makes the cast to DWORD
        // below lossless. An empty file has already been refused.
        data.resize(static_cast<size_t>(size.QuadPart));
        DWORD read = 0;
        ok = ::ReadFile(file, data.data(), static_cast<DWORD>(data.size()), &read, nullptr) &&
             read == data.size();
    }
    ::CloseHandle(file);
    // On failure the caller gets an empty vector, not the part that was read.
    if (!ok)
        data.clear();
    return ok;
}

BOOL ReplaceCustomControlsFile(LPCTSTR lpszPath, const std::vector<BYTE>& data)
{
    if (lpszPath == nullptr || *lpszPath == 0)
        return FALSE;
    // The temporary name is the target's own with ".new" added, so both lie in one folder and the
    // move is a rename on the same volume. CREATE_ALWAYS overwrites a temporary file left by an
    // interrupted save.
    CString temp(lpszPath);
    temp += L".new";
    HANDLE file = ::CreateFileW(temp, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return FALSE;
    DWORD written = 0;
    BOOL ok = ::WriteFile(file, data.data(), static_cast<DWORD>(data.size()), &written, nullptr) &&
              written == data.size();
    // The call stands on the left of && so that it runs even after a failed write; with the
    // operands swapped, CloseHandle below would be skipped and the handle would leak.
    ok = ::FlushFileBuffers(file) && ok;
    ok = ::CloseHandle(file) && ok;
    if (ok) {
        // A hidden old file may refuse to be replaced: it is shown for the move and the new
        // one hidden after it.
        const DWORD attributes = ::GetFileAttributesW(lpszPath);
        if (attributes != INVALID_FILE_ATTRIBUTES)
            ::SetFileAttributesW(lpszPath, FILE_ATTRIBUTE_NORMAL);
        // Write-through makes the call return only after the move has reached the disk, which
        // matters because SaveCustomizedBars then stores the path in the profile.
        ok = ::MoveFileExW(temp, lpszPath, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
        // The old file is still in place after a failed move, so it gets back the attributes it
        // had.
        if (!ok && attributes != INVALID_FILE_ATTRIBUTES)
            ::SetFileAttributesW(lpszPath, attributes);
    }
    if (!ok) {
        ::DeleteFileW(temp);
        return FALSE;
    }
    ::SetFileAttributesW(lpszPath, FILE_ATTRIBUTE_HIDDEN);
    return TRUE;
}

// ---- the block -----------------------------------------------------------------------------

BOOL StoreCommandBarsBlock(CUTKCommandBars* pCommandBars, UTK_COMMANDBARS_PROPEXCHANGE_PARAM& param,
                           std::vector<BYTE>& block)
{
    // Emptied first, so no bytes of an earlier block remain when FALSE is returned.
    block.clear();
    CUTKCommandBarList list(pCommandBars);
    pCommandBars->GenerateCommandBarList(&list, &param);
    CUTKZipMemFile file;
    try {
        CArchive ar(&file, CArchive::store, 4096);
        CUTKPropExchangeArchive px(ar);
        // Hands the caller's parameters to the code that writes the list; param must therefore
        // live until the exchange is finished.
        px.m_dwData = reinterpret_cast<DWORD_PTR>(&param);
        if (!pCommandBars->SaveCommandBarList(&px, &list)) {
            // Abort drops the buffered data; otherwise the archive's destructor would still try to
            // flush a list that has been given up.
            ar.Abort();
            return FALSE;
        }
        // Closing flushes up to 4096 buffered bytes and may throw, so it belongs inside the try
        // block and must come before the buffer is detached.
        ar.Close();
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
    BYTE* data = nullptr;
    DWORD size = 0;
    // Detaching passes the memory to this function, which copies it into the block and releases it
    // with free. A null buffer leaves the block empty.
    file.DetachCompressedBuffer(data, size);
    if (data != nullptr)
        block.assign(data, data + size);
    std::free(data);
    return TRUE;
}

void SaveCustomizedBars(CUTKCommandBars* pCommandBars, LPCTSTR lpszProfileName,
                        BOOL bOnlyCustomized)
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return;
    UTK_COMMANDBARS_PROPEXCHANGE_PARAM param;
    param.bSaveOnlyCustomized = bOnlyCustomized;
    param.bLoadSilent = FALSE;
    param.pCommandBars = pCommandBars;
    const CString section = MakeBarStateSectionName(lpszProfileName, L"-Controls");
    std::vector<BYTE> block;
    if (!StoreCommandBarsBlock(pCommandBars, param, block)) {
        // Removes the whole section, so the next load finds neither a value nor a file name and
        // treats it as nothing saved.
        app->WriteProfileString(section, nullptr, nullptr);
        return;
    }
    CString path;
    // A block of 16000 bytes still goes into the profile and one of 16001 into a file. If no path
    // can be made, even a large block goes into the profile.
    if (block.size() > kMaxCustomControlsProfileBytes &&
        pCommandBars->GetCustomControlsFile(path, lpszProfileName)) {
        // The profile names the file only once the file holds the new block.
        if (ReplaceCustomControlsFile(path, block)) {
            // "Controls" holds a path here and binary data below; "LoadFromFile" tells the loader
            // which, so the two entries must be written as a pair.
            app->WriteProfileString(section, L"Controls", path);
            app->WriteProfileInt(section, L"LoadFromFile", 1);
        }
        // Leaves on a failed file write as well, without trying the profile, so the earlier
        // entries stay valid.
        return;
    }
    app->WriteProfileBinary(section, L"Controls", block.data(), static_cast<UINT>(block.size()));
    app->WriteProfileInt(section, L"LoadFromFile", 0);
}

// Reads into a separate list first, so that a failure at any point before the last call leaves the
// manager's bars unmerged.
BOOL LoadCommandBarListFromFile(CUTKCommandBars* pCommandBars, CFile* pFile, BOOL bSilent,
                                CString* pProblem)
{
    UTK_COMMANDBARS_PROPEXCHANGE_PARAM param;
    param.bSaveOnlyCustomized = TRUE;
    param.bLoadSilent = bSilent;
    param.pCommandBars = pCommandBars;
    CUTKCommandBarList list(pCommandBars);
    BOOL loaded = FALSE;
    try {
        CArchive ar(pFile, CArchive::load, 4096);
        CUTKPropExchangeArchive px(ar);
        px.m_dwData = reinterpret_cast<DWORD_PTR>(&param);
        loaded = pCommandBars->LoadCommandBarList(&px, &list);
        // Nothing more is read from the file, so the archive is let go without the work Close
        // would do.
        ar.Abort();
    } catch (CException* e) {
        // Framework exceptions are thrown as pointers and must be deleted by whoever catches them.
        // A list that was partly read counts as not loaded.
        e->Delete();
        loaded = FALSE;
    }
    if (!loaded) {
        if (pProblem != nullptr)
            *pProblem = L"the bar list could not be read";
        return FALSE;
    }
    // The check sets the problem text itself, so none is written here.
    if (!CheckCommandBarList(pCommandBars, &list, pProblem))
        return FALSE;
    pCommandBars->RestoreCommandBarList(&list, bSilent);
    return TRUE;
}

BOOL LoadCustomizedBars(CUTKCommandBars* pCommandBars, LPCTSTR lpszProfileName, BOOL bSilent,
                        CString* pProblem)
{
    // Cleared at the start, so FALSE with an empty text can stand for nothing saved.
    if (pProblem != nullptr)
        pProblem->Empty();
    const CString section = MakeBarStateSectionName(lpszProfileName, L"-Controls");
    std::vector<BYTE> data;
    // A missing flag reads as 0 and selects the binary value.
    if (ReadStateInt(section, L"LoadFromFile", 0) != 0) {
        // A missing path comes back empty, which ReadCustomControlsFile refuses, so that case is
        // reported as an unreadable file.
        const CString path = ReadStateString(section, L"Controls");
        if (!ReadCustomControlsFile(path, data)) {
            if (pProblem != nullptr)
                *pProblem = L"the customised-bars file could not be read";
            return FALSE;
        }
    } else {
        // Nothing saved is no problem; the storage is opened only when there is something.
        if (!HasStateEntry(section, L"Controls"))
            return FALSE;
        auto px = UTKAdoptRef(OpenStateSection(TRUE, section));
        if (px == nullptr)
            return FALSE;
        BYTE* blob = nullptr;
        DWORD size = 0;
        const BOOL got = px->ExchangeBlob(L"Controls", blob, size);
        px.Reset();  // the blob is the caller's; the storage closes before it is used
        // Copied into the vector so that both sources continue alike and the blob can be freed at
        // once; free accepts null when nothing was read.
        if (got && blob != nullptr && size > 0)
            data.assign(blob, blob + size);
        std::free(blob);
        if (data.empty()) {
            if (pProblem != nullptr)
                *pProblem = L"the customised-bars value could not be read";
            return FALSE;
        }
    }
    CUTKZipMemFile file;
    // Data from the file and from the profile meet here, as both hold the same kind of block from
    // StoreCommandBarsBlock.
    if (!file.AttachCompressedBuffer(data.data(), static_cast<UINT>(data.size()), FALSE)) {
        if (pProblem != nullptr)
            *pProblem = L"the customised-bars block could not be unpacked";
        return FALSE;
    }
    // The archive reads from the current position, so the file is set to its start first.
    file.SeekToBegin();
    return LoadCommandBarListFromFile(pCommandBars, &file, bSilent, pProblem);
}
