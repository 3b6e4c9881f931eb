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

// A damaged file larger than a settings file may be is still kept: up to this size, which
// its check for secrets can hold in memory.
constexpr size_t kMaxBadCopyBytes = 2 * kMaxXmlFileBytes;

// The whole file, when it can be read and is no larger than maxBytes.
bool ReadWholeFile(const std::wstring& path, std::string* bytes, std::wstring* error,
                   size_t maxBytes = kMaxXmlFileBytes)
{
    CHandle h(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                          FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!h) {
        *error = FormatSystemError(GetLastError(),
                                   FormatNewString(L"CreateFile(%s)", path.c_str()).c_str());
        return false;
    }
    LARGE_INTEGER size = {};
    if (!GetFileSizeEx(h, &size) || size.QuadPart > LONGLONG(maxBytes)) {
        *error = FormatSystemError(ERROR_FILE_TOO_LARGE,
                                   FormatNewString(L"GetFileSize(%s)", path.c_str()).c_str());
        return false;
    }
    bytes->assign(size_t(size.QuadPart), '\0');
    DWORD read = 0;
    if (!bytes->empty() &&
        (!ReadFile(h, bytes->data(), DWORD(bytes->size()), &read, nullptr) ||
         read != bytes->size())) {
        *error = FormatSystemError(GetLastError(),
                                   FormatNewString(L"ReadFile(%s)", path.c_str()).c_str());
        return false;
    }
    return true;
}

bool WriteWholeFile(const std::wstring& path, const std::string& bytes, std::wstring* error)
{
    CHandle h(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    DWORD written = 0;
    if (!h || !WriteFile(h, bytes.data(), DWORD(bytes.size()), &written, nullptr) ||
        written != bytes.size()) {
        *error = FormatSystemError(GetLastError(),
                                   FormatNewString(L"WriteFile(%s)", path.c_str()).c_str());
        return false;
    }
    return true;
}

// A recovery message, with where the damaged file was kept when it was.
std::wstring WithKeptCopy(const std::wstring& message, const std::wstring& copy)
{
    if (copy.empty()) {
        return message;
    }
    return message + L"\r\n\r\n" + FormatResString(IDS_SETTINGS_BAD_KEPT, copy.c_str());
}

}  // namespace

std::wstring SettingsStore::CopyAside(const std::wstring& from) const
{
    // The copy is kept for good: a secret the file holds in clear is not kept so in it, and a
    // file that cannot be read to check it (too large to hold) is not copied.
    const std::wstring to = FreeBadName(from);
    std::string bytes;
    std::wstring error;
    try {
        if (!ReadWholeFile(from, &bytes, &error, kMaxBadCopyBytes)) {
            TraceLine(RMD_STAMPED, L"LoadSettErr (savbad): %s", error.c_str());
            return std::wstring();
        }
        ProtectSecretsInCopy(&bytes);
    } catch (const std::bad_alloc&) {
        TraceLine(RMD_STAMPED, L"LoadSettErr (savbad): %s", L"no memory to check the copy");
        return std::wstring();
    }
    if (!WriteWholeFile(to, bytes, &error)) {
        TraceLine(RMD_STAMPED, L"LoadSettErr (savbad): %s", error.c_str());
        DeleteFileW(to.c_str());
        return std::wstring();
    }
    return to;
}

void SettingsStore::TellUnreadable(const std::wstring& file,
                                   const std::vector<std::wstring>& names) const
{
    for (const std::wstring& name : names) {
        TraceLine(RMD_STAMPED, L"SETT file [%s]: %s unreadable, default used", file.c_str(),
                  name.c_str());
    }
    const std::wstring kept = CopyAside(file);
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
    AppMessageBox(WithKeptCopy(message, kept).c_str());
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
        error = XMLDoc::ReadText(path.c_str(), &xml, &damaged);
    } else {
        path = pathIn;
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
            RecoverDamaged(path, error);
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

void SettingsStore::RecoverDamaged(const std::wstring& path, const std::wstring& error)
{
    TraceLine(RMD_STAMPED, L"SETT file [%s] inval.: %s", path.c_str(),
              TextForReport(error).c_str());
    const std::wstring kept = CopyAside(path);
    const std::wstring backup = path + L".bak";
    if (!FileExists(backup.c_str())) {
        AppMessageBox(
            WithKeptCopy(FormatResString(IDS_SETTINGS_USE_DEFAULTS, path.c_str(), kProductName),
                         kept)
                .c_str());
        return;
    }
    AppMessageBox(WithKeptCopy(FormatResString(IDS_SETTINGS_RESTORE_BACKUP, path.c_str(),
                                               kProductName, backup.c_str()),
                               kept)
                      .c_str());
    SettLoadFailure failure = SettLoadFailure::None;
    std::vector<std::wstring> unreadable;
    const std::wstring backupError = Load(backup.c_str(), &failure, &unreadable);
    if (!backupError.empty()) {
        const std::wstring backupKept = CopyAside(backup);
        TraceLine(RMD_STAMPED, L"LoadSettErr (backup): %s", TextForReport(backupError).c_str());
        AppMessageBox(WithKeptCopy(FormatResString(IDS_SETTINGS_BACKUP_INVALID, backup.c_str(),
                                                   kProductName),
                                   backupKept)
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
