// Settings file (see SettingsStore.h): load, save and the start-up load; the recovery from a
// damaged file is in SettingsStoreRecovery.cpp.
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

}  // namespace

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
