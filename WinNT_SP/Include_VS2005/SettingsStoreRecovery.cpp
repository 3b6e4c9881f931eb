// The settings file's recovery (see SettingsStore.h): the copy of a damaged file set aside, in
// clear or protected as the schema says, a file too large to hold copied piece by piece, and
// what the user is told of it; the backup tried.
#include "WinNT_SP/Include_VS2005/SettingsStore.h"

#include "WinNT_SP/Include_VS2005/FileSystem.h"
#include "WinNT_SP/Include_VS2005/MessageBoxLayer.h"
#include "WinNT_SP/Include_VS2005/SupportStrings.h"
#include "WinNT_SP/Include_VS2005/SystemErrorText.h"
#include "WinNT_SP/Include_VS2005/TextFormat.h"
#include "WinNT_SP/Include_VS2005/TraceLog.h"
#include "WinNT_SP/Include_VS2005/XMLCommon.h"
#include "platform/base/CHandle.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

namespace {

// Where a damaged file is copied aside: "<file>.bad", or when a copy from an earlier damaged
// start is there, the first free "<file>.N.bad"; those copies are not replaced (but the last
// one, so that repeated damage cannot fill the disk).
constexpr int kMaxBadCopies = 9;

std::wstring FreeBadName(const std::wstring& file)
{
    std::wstring name = file + L".bad";
    for (int n = 2; n <= kMaxBadCopies && FileExists(name.c_str()); ++n) {
        name = FormatNewString(L"%s.%i.bad", file.c_str(), n);
    }
    return name;
}

// A file larger than a settings file may be is still kept, protected piece by piece, up to this
// size: a larger one is left where it is, since its copy would take minutes and as much disk.
constexpr LONGLONG kMaxBadCopyBytes = 256ll << 20;
constexpr DWORD kCopyPiece = 1u << 20;

std::wstring CallFailed(const wchar_t* call, const std::wstring& path)
{
    const DWORD code = GetLastError();
    return FormatSystemError(code, FormatNewString(L"%s(%s)", call, path.c_str()).c_str());
}

bool WriteAll(HANDLE h, const std::string& bytes, const std::wstring& path, std::wstring* error)
{
    DWORD written = 0;
    if (!bytes.empty() && (!WriteFile(h, bytes.data(), DWORD(bytes.size()), &written, nullptr) ||
                           written != bytes.size())) {
        *error = CallFailed(L"WriteFile", path);
        return false;
    }
    return true;
}

// The next piece of a file read in order; false on a failure.
bool ReadPiece(HANDLE h, std::string* piece, DWORD size, const std::wstring& path,
               std::wstring* error)
{
    piece->resize(size);
    DWORD read = 0;
    if (size > 0 && (!ReadFile(h, piece->data(), size, &read, nullptr) || read != size)) {
        *error = CallFailed(L"ReadFile", path);
        return false;
    }
    return true;
}

// "120 MB": a file's size in whole megabytes, rounded up.
std::wstring MegabytesText(ULONGLONG bytes)
{
    return FormatInt64Grouped((bytes + (1u << 20) - 1) >> 20) + L" MB";
}

// A recovery message, with where the damaged file was kept, or that no copy could be.
std::wstring WithKeptCopy(const std::wstring& message, const std::wstring& copy,
                          bool protectedForm)
{
    if (copy.empty()) {
        return message + L"\r\n\r\n" + LoadResText(IDS_SETTINGS_NOT_KEPT);
    }
    return message + L"\r\n\r\n" +
           FormatResString(protectedForm ? IDS_SETTINGS_BAD_KEPT_PROTECTED : IDS_SETTINGS_BAD_KEPT,
                           copy.c_str());
}

}  // namespace

bool SettingsStore::KeptCopyBytes(std::string* bytes, bool* protectedForm)
{
    *protectedForm = false;
    // What cannot be kept in clear is kept whole, protected: the file's own bytes.
    std::string checked = *bytes;
    const bool clear = ProtectSecretsInCopy(&checked);
    if (clear) {
        bytes->swap(checked);
    }
    if (!checked.empty()) {
        SecureZeroMemory(checked.data(), checked.size());
    }
    if (clear) {
        return true;
    }
    const std::unique_ptr<CopyProtection> protection = ProtectCopy();
    std::string text;
    std::string piece;
    if (!protection || !protection->Start(&text) ||
        !protection->Piece(bytes->data(), bytes->size(), true, &piece)) {
        return false;
    }
    text += piece;
    SecureZeroMemory(bytes->data(), bytes->size());
    bytes->swap(text);
    *protectedForm = true;
    return true;
}

SettingsStore::KeptCopy SettingsStore::CopyAside(const std::wstring& from)
{
    // The copy is kept for good: a secret the file holds in clear is not kept so in it. A file
    // too large to hold whole is copied piece by piece, protected, and its size is known before
    // a byte of it is read.
    KeptCopy kept;
    std::wstring error;
    CHandle in(CreateFileW(from.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    LARGE_INTEGER size = {};
    if (!in) {
        error = CallFailed(L"CreateFile", from);
    } else if (!GetFileSizeEx(in, &size)) {
        error = CallFailed(L"GetFileSizeEx", from);
    } else if (size.QuadPart > kMaxBadCopyBytes) {
        error = FormatNewString(L"%s is %s: no copy is kept of a file that large", from.c_str(),
                                MegabytesText(ULONGLONG(size.QuadPart)).c_str());
    }
    if (!error.empty()) {
        TraceLine(RMD_STAMPED, L"LoadSettErr (savbad): %s", error.c_str());
        return kept;
    }
    const std::wstring to = FreeBadName(from);
    const bool whole = size.QuadPart <= LONGLONG(kMaxXmlFileBytes);
    bool written = false;
    try {
        std::string bytes;
        std::string text;
        std::unique_ptr<CopyProtection> protection;
        if (whole) {
            if (ReadPiece(in, &bytes, DWORD(size.QuadPart), from, &error)) {
                written = KeptCopyBytes(&bytes, &kept.protectedForm);
            }
        } else {
            protection = ProtectCopy();
            kept.protectedForm = protection != nullptr;
            written = !protection || protection->Start(&text);
        }
        if (!written && error.empty()) {
            error = L"the copy cannot be protected now";
        }
        CHandle out;
        if (written) {
            out.Attach(CreateFileW(to.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                   FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
            written = static_cast<bool>(out);
            if (!written) {
                error = CallFailed(L"CreateFile", to);
            }
        }
        written = written && WriteAll(out, whole ? bytes : text, to, &error);
        for (LONGLONG left = whole ? 0 : size.QuadPart; written && left > 0;) {
            const DWORD piece = DWORD(std::min<LONGLONG>(left, kCopyPiece));
            left -= piece;
            written = ReadPiece(in, &bytes, piece, from, &error);
            if (written && protection &&
                !protection->Piece(bytes.data(), bytes.size(), left == 0, &text)) {
                error = L"the copy cannot be protected now";
                written = false;
            }
            written = written && WriteAll(out, protection ? text : bytes, to, &error);
        }
        if (!bytes.empty()) {
            SecureZeroMemory(bytes.data(), bytes.size());
        }
    } catch (const std::bad_alloc&) {
        error = L"no memory to check the copy";
        written = false;
    }
    if (!written) {
        TraceLine(RMD_STAMPED, L"LoadSettErr (savbad): %s", error.c_str());
        DeleteFileW(to.c_str());
        return KeptCopy();
    }
    kept.path = to;
    return kept;
}

void SettingsStore::TellUnreadable(const std::wstring& file,
                                   const std::vector<std::wstring>& names)
{
    for (const std::wstring& name : names) {
        TraceLine(RMD_STAMPED, L"SETT file [%s]: %s unreadable, default used", file.c_str(),
                  name.c_str());
    }
    const KeptCopy kept = CopyAside(file);
    if (kept.path.empty()) {
        m_transientLoadFailure = true;  // the values that cannot be read stay in the file
    }
    std::wstring message;
    if (names.size() == 1) {
        message = FormatResString(IDS_SETTINGS_VALUE_RESET, file.c_str(), names[0].c_str(),
                                  kProductName);
    } else {
        // A long list is cut: the trace and the kept copy hold the rest.
        constexpr size_t kNamesShown = 8;
        std::wstring list;
        for (size_t i = 0; i < names.size() && i < kNamesShown; ++i) {
            list += (i > 0 ? L", \"" : L"\"") + names[i] + L"\"";
        }
        if (names.size() > kNamesShown) {
            list += FormatNewString(L" (+%u)", unsigned(names.size() - kNamesShown));
        }
        message = FormatResString(IDS_SETTINGS_VALUES_RESET, file.c_str(), list.c_str(),
                                  kProductName);
    }
    AppMessageBox(WithKeptCopy(message, kept.path, kept.protectedForm).c_str());
}

void SettingsStore::RecoverDamaged(const std::wstring& path, const std::wstring& error,
                                   bool tooLarge)
{
    TraceLine(RMD_STAMPED, L"SETT file [%s] inval.: %s", path.c_str(),
              TextForReport(error).c_str());
    const std::wstring backup = path + L".bak";
    const bool hasBackup = FileExists(backup.c_str()) && !IsFolder(backup.c_str());
    // The backup is read before the copy is made: what it holds is the user's, and the copy's
    // check keeps it out of the copy wherever it stands there.
    SettLoadFailure failure = SettLoadFailure::None;
    std::vector<std::wstring> unreadable;
    std::wstring backupError;
    if (hasBackup) {
        backupError = Load(backup.c_str(), &failure, &unreadable);
    }
    const KeptCopy kept = CopyAside(path);
    if (kept.path.empty()) {
        // Without a copy the file itself is all that keeps it: nothing writes over it.
        m_transientLoadFailure = true;
    }
    std::wstring told;
    if (tooLarge) {
        uint64_t size = 0;
        GetFileSizeAndDateText(&size, nullptr, nullptr, path.c_str());
        const std::wstring sizeText = MegabytesText(size);
        const std::wstring limit = MegabytesText(kMaxXmlFileBytes);
        told = hasBackup ? FormatResString(IDS_SETTINGS_TOO_LARGE_BACKUP, path.c_str(),
                                           sizeText.c_str(), limit.c_str(), kProductName,
                                           backup.c_str())
                         : FormatResString(IDS_SETTINGS_TOO_LARGE_DEFAULTS, path.c_str(),
                                           sizeText.c_str(), limit.c_str(), kProductName);
    } else {
        told = hasBackup ? FormatResString(IDS_SETTINGS_RESTORE_BACKUP, path.c_str(), kProductName,
                                           backup.c_str())
                         : FormatResString(IDS_SETTINGS_USE_DEFAULTS, path.c_str(), kProductName);
    }
    AppMessageBox(WithKeptCopy(told, kept.path, kept.protectedForm).c_str());
    if (!hasBackup) {
        return;
    }
    if (!backupError.empty()) {
        const KeptCopy backupKept = CopyAside(backup);
        if (backupKept.path.empty()) {
            m_transientLoadFailure = true;  // the next save would replace the backup
        }
        TraceLine(RMD_STAMPED, L"LoadSettErr (backup): %s", TextForReport(backupError).c_str());
        AppMessageBox(WithKeptCopy(FormatResString(IDS_SETTINGS_BACKUP_INVALID, backup.c_str(),
                                                   kProductName),
                                   backupKept.path, backupKept.protectedForm)
                          .c_str());
    } else if (!unreadable.empty()) {
        TellUnreadable(backup, unreadable);
    }
}
