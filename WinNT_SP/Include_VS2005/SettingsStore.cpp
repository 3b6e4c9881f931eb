// Settings file (see SettingsStore.h).
#include "WinNT_SP/Include_VS2005/SettingsStore.h"

#include "WinNT_SP/Include_VS2005/FileSystem.h"
#include "WinNT_SP/Include_VS2005/MessageBoxLayer.h"
#include "WinNT_SP/Include_VS2005/PlainXmlReader.h"
#include "WinNT_SP/Include_VS2005/SettingsPaths.h"
#include "WinNT_SP/Include_VS2005/SupportStrings.h"
#include "WinNT_SP/Include_VS2005/SystemErrorText.h"
#include "WinNT_SP/Include_VS2005/TextFormat.h"
#include "WinNT_SP/Include_VS2005/TraceLog.h"
#include "WinNT_SP/Include_VS2005/XMLDoc.h"
#include "platform/base/CHandle.h"

#include <algorithm>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace {

const wchar_t kSettingsElement[] = L"Settings";

bool SameSettingsPath(const std::wstring& a, const std::wstring& b)
{
    return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.c_str(), -1, b.c_str(), -1) ==
           CSTR_EQUAL;
}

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

SettingsStore::SettingsStore(int itemCount, const wchar_t* rootName, int versionItem)
    : m_items(std::make_unique<TypedValue[]>(size_t(itemCount))),
      m_rootName(rootName),
      m_versionItem(versionItem)
{
}

SettingsStore::~SettingsStore()
{
    m_items[0].Reset();
}

void SettingsStore::CopyFrom(const SettingsStore& other)
{
    Root().CopyFrom(other.Root());
}

std::wstring SettingsStore::Load(const wchar_t* pathIn, SettLoadFailure* failure,
                                std::vector<std::wstring>* unreadable)
{
    TRACE_FUNCTION();
    SettLoadFailure dummy;
    SettLoadFailure& kind = failure ? *failure : dummy;
    if (unreadable != nullptr) {
        unreadable->clear();
    }
    kind = SettLoadFailure::Transient;
    std::wstring path;
    std::wstring xml;
    std::wstring error;
    bool damaged = false;
    // A file larger than a settings file can be is said to be so, before a byte of it is read.
    const auto tooLarge = [&path, &kind]() {
        WIN32_FILE_ATTRIBUTE_DATA data = {};
        if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data) ||
            (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            return false;
        }
        const ULONGLONG size = (ULONGLONG(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
        if (size <= kMaxXmlFileBytes) {
            return false;
        }
        kind = SettLoadFailure::TooLarge;
        return true;
    };
    if (!pathIn) {
        path = GetSettingsFilePath(true, &error);
        if (!error.empty()) {
            return error;
        }
        SettingsLock lock;
        error = lock.Acquire();
        if (!error.empty()) {
            return error;
        }
        if (tooLarge()) {
            return FormatSystemError(ERROR_FILE_TOO_LARGE,
                                     FormatNewString(L"GetFileSize(%s)", path.c_str()).c_str());
        }
        error = XMLDoc::ReadText(path.c_str(), &xml, &damaged);
    } else {
        path = pathIn;
        if (tooLarge()) {
            return FormatSystemError(ERROR_FILE_TOO_LARGE,
                                     FormatNewString(L"GetFileSize(%s)", path.c_str()).c_str());
        }
        error = XMLDoc::ReadText(path.c_str(), &xml, &damaged);
    }
    if (!error.empty()) {
        kind = damaged ? SettLoadFailure::Damaged : SettLoadFailure::Transient;
        return error;
    }
    kind = SettLoadFailure::Damaged;
    const std::wstring invalid =
        FormatResString(IDS_SETTINGS_INVALID, path.c_str(), kProductName);
    // A file as Save writes it is read straight from its text; the DOM (most of a load's time,
    // building and walking a node object per element and text) reads whatever else the file
    // holds, or reports its fault.
    std::wstring text;
    switch (ReadPlainXmlElement(xml.data(), xml.size(), m_rootName, kSettingsElement, &text)) {
    case PlainXmlResult::Read:
        break;
    case PlainXmlResult::RootDiffers:
        return invalid;
    case PlainXmlResult::NoElement:
        [[fallthrough]];  // the DOM tells an empty root from one whose elements are others
    case PlainXmlResult::Unsupported: {
        XMLDoc doc;
        error = doc.Create();
        if (error.empty()) {
            error = doc.LoadText(xml, path.c_str(), &damaged);
        }
        if (!error.empty()) {
            kind = damaged ? SettLoadFailure::Damaged : SettLoadFailure::Transient;
            return error;
        }
        if (doc.RootName() != m_rootName) {
            return invalid;
        }
        if (!doc.SelectPath(kSettingsElement)) {
            // An empty root holds no settings; one holding elements that are none ("Settinxs"
            // for one letter changed) is a file the program does not take, not one to forget.
            CComPtr<IXMLDOMElement> root;
            if (SUCCEEDED(doc.Document()->get_documentElement(&root)) && root &&
                XmlHasElementChildren(root)) {
                return invalid;
            }
            kind = SettLoadFailure::None;
            return std::wstring();
        }
        text = XmlNodeToText(doc.Current(), false);
        break;
    }
    }
    // One value that cannot be read costs that setting, not the file.
    std::vector<std::wstring> names;
    if (Root().ParseKeepingReadable(text.c_str(), &names) < 0) {
        return invalid;
    }
    ReadInnerValues(&names);
    if (unreadable != nullptr) {
        *unreadable = std::move(names);
    }
    kind = SettLoadFailure::None;
    return std::wstring();
}

std::wstring SettingsStore::LoadWithRecovery()
{
    TRACE_FUNCTION();
    m_transientLoadFailure = false;
    m_fileIsFolder = false;
    const std::wstring path = GetSettingsFilePath(true, nullptr);
    std::wstring error;
    SettLoadFailure failure = SettLoadFailure::None;
    std::vector<std::wstring> unreadable;
    if (!path.empty() && FileExists(path.c_str())) {
        error = Load(nullptr, &failure, &unreadable);
    }
    if (!error.empty() && failure == SettLoadFailure::Transient) {
        // The file may be fine: it is neither set aside nor rewritten.
        TraceLine(RMD_STAMPED, L"SETT file [%s] not read: %s", path.c_str(), error.c_str());
        m_transientLoadFailure = true;
        // Said in words, a folder under the file's name too (the trace above, which the box's
        // details hold, keeps the codes); the file is left as it is, and no save of this
        // session writes over it.
        m_fileIsFolder = IsFolder(path.c_str());
        const std::wstring told =
            FormatResString(m_fileIsFolder ? IDS_SETTINGS_IS_FOLDER : IDS_SETTINGS_HELD,
                            path.c_str(), kProductName);
        AppMessageBox(told.c_str());
    } else if (!error.empty() || !unreadable.empty()) {
        if (!unreadable.empty()) {
            TellUnreadable(path, unreadable);
        } else {
            RecoverDamaged(path, error, failure == SettLoadFailure::TooLarge);
        }
        // The defaults first: they protect what the file must not hold in clear (a backup
        // written by an older version may), so that this write never holds it.
        ApplyDefaults();
        const std::wstring saveError = Save(path.c_str(), true);
        if (!saveError.empty()) {
            AppMessageBox(saveError.c_str());
        }
        return std::wstring();
    }
    ApplyDefaults();
    if (m_replaceBackup) {
        // The file as read holds what must not stay in clear until the exit: written again
        // now, its backup too. A failure here is left to the exit's save, which tells it.
        const std::wstring saveError = Save(nullptr, false);
        if (!saveError.empty()) {
            TraceLine(RMD_STAMPED, L"SETT file [%s] not rewritten at start: %s", path.c_str(),
                      saveError.c_str());
        }
    }
    return std::wstring();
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

std::wstring SettingsStore::Save(const wchar_t* pathIn, bool noBackup, SettSaveFailure* failure)
{
    TRACE_FUNCTION();
    const std::wstring settingsPath = GetSettingsFilePath(true, nullptr);
    const std::wstring path = pathIn ? std::wstring(pathIn) : settingsPath;
    SettSaveFailure ignored;
    SettSaveFailure& failed = failure ? *failure : ignored;
    failed = SettSaveFailure{path, 0};
    const bool settingsFile = !pathIn || SameSettingsPath(path, settingsPath);
    if (settingsFile && m_transientLoadFailure) {
        // The file may still hold the user's settings, unread: the session's would replace
        // them. The user was told at the start that they are not kept.
        TraceLine(RMD_STAMPED, L"SETT file [%s] not written: it could not be read at start",
                  path.c_str());
        return std::wstring();
    }
    const std::wstring version = FormatSettingsVersion();
    At(m_versionItem).SetStringValue(version.c_str());
    const std::wstring text = Root().ToText(0);
    // The document is written as indented XML text directly: the same file as building the
    // DOM, indenting it and serialising it, at a fraction of the cost for long lists.
    std::wstring element;
    if (!TextToXmlText(kSettingsElement, text, 1, &element)) {
        return FormatResString(IDS_XML_NODE_FAILED, kSettingsElement, text.c_str());
    }
    // Appended in place: the element can be a large list, and each temporary would copy it.
    std::wstring xml;
    xml.reserve(element.size() + version.size() + 128);
    xml += L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<";
    xml += m_rootName;
    xml += L" Vers=\"";
    xml += version;
    xml += L"\">";
    xml += element;
    std::wstring().swap(element);
    xml += L"\n</";
    xml += m_rootName;
    xml += L">";
    SettingsLock lock;
    if (!pathIn) {
        const std::wstring error = lock.Acquire();
        if (!error.empty()) {
            return error;
        }
    }
    const bool backup = settingsFile && !noBackup;
    // A backup that holds a secret in clear is made again from the new text, also by the save
    // that otherwise leaves it alone: the one after a recovery from that backup.
    if (settingsFile && m_replaceBackup) {
        std::wstring error = XMLDoc::SaveTextToFile(path.c_str(), xml, false, &failed.code);
        if (error.empty()) {
            failed.file = path + L".bak";
            error = XMLDoc::SaveTextToFile(failed.file.c_str(), std::move(xml), false,
                                           &failed.code);
        }
        if (error.empty()) {
            m_replaceBackup = false;
        }
        return error;
    }
    const std::wstring error =
        XMLDoc::SaveTextToFile(path.c_str(), std::move(xml), backup, &failed.code);
    const std::wstring backupPath = path + L".bak";
    if (!error.empty() && backup && IsFolder(backupPath.c_str())) {
        failed.folder = backupPath;  // the copy before the save cannot go there
    }
    return error;
}

std::wstring SettingsNotSavedMessage(const SettSaveFailure& failure, const std::wstring& error)
{
    std::wstring reason;
    if (!failure.folder.empty()) {
        // Said as what stands in the way, where: the system's words ("access denied") would
        // send the user after permissions.
        reason = FormatResString(IDS_SETTINGS_BACKUP_IS_FOLDER, failure.folder.c_str());
    } else if (failure.code != 0) {
        reason = GetSystemErrorText(failure.code);
    } else {
        reason = error.substr(0, error.find(L'\r'));
    }
    while (!reason.empty() && (reason.back() == L'\r' || reason.back() == L'\n' ||
                               reason.back() == L' ')) {
        reason.pop_back();
    }
    if (failure.folder.empty() &&
        (failure.code == ERROR_ACCESS_DENIED || failure.code == ERROR_WRITE_PROTECT)) {
        reason += L" ";
        reason += LoadResText(IDS_SETTINGS_NOT_WRITABLE);
    }
    const bool kept = !failure.file.empty() && FileExists(failure.file.c_str());
    return FormatResString(IDS_SETTINGS_NOT_SAVED, failure.file.c_str(), reason.c_str(),
                           LoadResText(kept ? IDS_SETTINGS_EARLIER_KEPT : IDS_SETTINGS_NONE_EARLIER)
                               .c_str());
}
