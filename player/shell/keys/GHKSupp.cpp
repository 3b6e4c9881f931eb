// Global hot keys on the main window: the stored assignments, their registration under ids 1, 2,
// 3 ... and the media keys without modifiers.
#include "player/shell/keys/GHKSupp.h"

#include "WinNT_SP/Include_VS2005/SupportStrings.h"
#include "WinNT_SP/Include_VS2005/SystemErrorText.h"
#include "WinNT_SP/Include_VS2005/TraceLog.h"
#include "player/core/settings/Sett.h"
#include "player/shell/commands/CommandIds.h"
#include "player/shell/commands/CommandList.h"
#include "player/shell/keys/AccelSupp.h"

#include <cwchar>
#include <cwctype>

// Keeps an editable list of command and key pairs, registers them with Windows as hot keys of the
// main window, and turns a hot-key id back into its command. Init loads the list from the settings
// or the defaults, and RegisterAll passes its entries one by one to Register, which records each
// success in m_registered. The working list m_list, its committed copy m_saved and the live
// registrations in m_registered are separate states: editing, committing or cancelling the list
// leaves the registrations alone. Key questions about stored entries read m_list, while those
// about working keys read m_registered.
const MediaKeyRow MediaKeyTable[kMediaKeyCount] = {
    {VK_MEDIA_NEXT_TRACK, IDS_GHK_SHORT_FORWARD, IDS_KEY_NEXT_TRACK},
    {VK_MEDIA_PREV_TRACK, IDS_GHK_SHORT_REWIND, IDS_KEY_PREV_TRACK},
    {VK_MEDIA_STOP, IDS_GHK_SHORT_STOP, IDS_KEY_STOP},
    {VK_MEDIA_PLAY_PAUSE, IDS_GHK_SHORT_PLAY_PAUSE, IDS_KEY_PLAY_PAUSE},
};

namespace {

GHKSupp* g_hotKeys = nullptr;

// The entry of the list at the index, read; false when it is no record.
bool ReadEntry(const TypedValue& list, uint32_t index, CmdKeyRecord& entry)
{
    return entry.Parse(list.ListEntry(index)->GetStringValue());
}

// An empty list that is present: no hot keys at all, where an absent list means the defaults.
// (Removing a list's last entry leaves it absent.)
void SetEmptyPresent(TypedValue& list)
{
    list.Reset();
    list.MarkSet();
}

// The "Key" text as a key value: decimal digits that fit in 32 bits, else 0.
DWORD ParseKeyValue(const wchar_t* text)
{
    // Zero stands for "no usable key" throughout, so absent, malformed and too large texts give
    // the same answer. "5177353" gives 0x004F0009, that is virtual key 0x4F with FCONTROL and
    // FVIRTKEY.
    if (text == nullptr || *text == L'\0') {
        return 0;
    }
    unsigned long long value = 0;
    for (const wchar_t* p = text; *p; ++p) {
        if (!std::iswdigit(*p)) {
            return 0;
        }
        value = value * 10 + static_cast<unsigned>(*p - L'0');
        // Checked after each digit, so the value is below 2^32 before the next multiplication and
        // the 64-bit number cannot overflow, however long the text is.
        if (value > 0xFFFFFFFFull) {
            return 0;
        }
    }
    return static_cast<DWORD>(value);
}

UINT Modifiers(DWORD keyValue)
{
    // The accelerator flags and the MOD_ flags use different bits, so they are translated one by
    // one. FVIRTKEY has the same value as MOD_ALT, so passing the low byte on unchanged would add
    // Alt to a plain virtual key.
    UINT modifiers = 0;
    if (keyValue & FALT) {
        modifiers |= MOD_ALT;
    }
    if (keyValue & FCONTROL) {
        modifiers |= MOD_CONTROL;
    }
    if (keyValue & FSHIFT) {
        modifiers |= MOD_SHIFT;
    }
    return modifiers;
}

UINT VirtualKey(DWORD keyValue) { return HIWORD(keyValue); }

bool IsMediaKey(UINT virtualKey)
{
    // The four media key codes are consecutive, 0xB0 to 0xB3, so a range test covers the whole
    // table.
    return virtualKey >= VK_MEDIA_NEXT_TRACK && virtualKey <= VK_MEDIA_PLAY_PAUSE;
}

DWORD MediaKeyValue(UINT virtualKey) { return MakeKeyValue(virtualKey, FVIRTKEY | FNOINVERT); }

std::wstring SystemFailure(UINT textId, DWORD keyValue, DWORD code)
{
    // The caller hands in the error code because the resource and text calls made here could
    // replace the thread's last error.
    return FormatResString(textId, KeyValueText(keyValue).c_str(), static_cast<unsigned long>(code),
                           GetSystemErrorText(code).c_str());
}

}  // namespace

GHKSupp* GlobalHotKeys() { return g_hotKeys; }

void SetGlobalHotKeys(GHKSupp* hotKeys) { g_hotKeys = hotKeys; }

UINT HotKeyCommand(WPARAM hotKeyId)
{
    return g_hotKeys != nullptr ? g_hotKeys->CommandOfHotKeyId(hotKeyId) : 0;
}

std::wstring MediaKeyShortText(UINT virtualKey)
{
    for (const MediaKeyRow& row : MediaKeyTable) {
        if (row.virtualKey == virtualKey) {
            return LoadResText(row.shortTextId);
        }
    }
    return std::wstring();
}

GHKSupp::GHKSupp()
{
    InitListValue(m_list, L"GHKArr");
    InitListValue(m_saved, L"GHKArrSaved");
}

GHKSupp::~GHKSupp()
{
    m_list.Reset();
    m_saved.Reset();
}

void GHKSupp::Init()
{
    m_registered.clear();
    m_nextId = 0;
    const TypedValue& stored = AppSettings().Item(SETT_GlobalHotkeys);
    // Only a list that is absent takes the defaults: an empty one means no hot keys.
    if (stored.IsSet()) {
        m_list.CopyFrom(stored);
    } else {
        SetDefaults();
    }
    // Copied before RegisterAll runs, which may drop entries that name no command. The list then
    // differs from the saved copy, so the next Commit writes the shortened list.
    m_saved.CopyFrom(m_list);
    if (AppSettings().Item(SETT_HKG_Use).GetInt(0) != 0) {
        // The media keys follow their own setting, as the options dialog registers them.
        const bool multimedia = AppSettings().Item(SETT_HKG_Multimed).GetInt(1) != 0;
        const std::wstring failed = RegisterAll(multimedia);
        if (!failed.empty()) {
            TraceLine(0, L"Global hotkeys at start-up: %s", failed.c_str());
        }
    }
    TraceLine(0, L"Global hotkeys: %u registered", static_cast<unsigned>(m_registered.size()));
}

bool GHKSupp::IsModified() const { return !m_list.IsEqual(m_saved, 3); }

void GHKSupp::Commit()
{
    if (!IsModified()) {
        return;
    }
    // Settings and saved copy change together, so a later Cancel returns to what was last stored.
    AppSettings().Item(SETT_GlobalHotkeys).CopyFrom(m_list);
    m_saved.CopyFrom(m_list);
}

void GHKSupp::Cancel()
{
    if (IsModified()) {
        m_list.CopyFrom(m_saved);
    }
}

void GHKSupp::SetDefaults()
{
    // Starts from an empty list so that no earlier assignment survives; the two calls below then
    // leave exactly the two entries IsDefault expects.
    SetEmptyPresent(m_list);
    SetHotKey(ID_FILE_NEW, kDefaultCloseHotKey);
    SetHotKey(ID_FILE_OPEN, kDefaultOpenHotKey);
}

bool GHKSupp::IsDefault() const
{
    // The count rules out extra entries, and the keys are looked up by command, so the order of
    // the two entries does not matter.
    return m_list.IsSet() && m_list.ListCount() == 2 &&
           GetKeyOfCommand(ID_FILE_NEW) == kDefaultCloseHotKey &&
           GetKeyOfCommand(ID_FILE_OPEN) == kDefaultOpenHotKey;
}

bool GHKSupp::HasEntries() const { return m_list.ListCount() > 0; }

bool GHKSupp::HasCommand(UINT command) const
{
    const std::wstring name = CommandNameOfId(command);
    // A command without a stored name is turned away first; otherwise an empty name could match a
    // record whose command is empty.
    return !name.empty() && HasCommandName(name.c_str());
}

bool GHKSupp::HasCommandName(const wchar_t* storedName) const
{
    const uint32_t n = m_list.ListCount();
    for (uint32_t i = 0; i < n; ++i) {
        CmdKeyRecord entry;
        if (ReadEntry(m_list, i, entry) && entry.Cmd() == storedName) {
            return true;
        }
    }
    return false;
}

int GHKSupp::FindEntry(UINT command) const
{
    // Gives the position of the first entry naming the command, or -1. Unreadable entries are
    // passed over but still counted, so the result is a valid index into m_list.
    const std::wstring name = CommandNameOfId(command);
    if (name.empty()) {
        return -1;
    }
    const uint32_t n = m_list.ListCount();
    for (uint32_t i = 0; i < n; ++i) {
        CmdKeyRecord entry;
        if (ReadEntry(m_list, i, entry) && name == entry.Cmd()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

DWORD GHKSupp::GetKeyOfCommand(UINT command) const
{
    const int index = FindEntry(command);
    if (index < 0) {
        return 0;
    }
    CmdKeyRecord entry;
    // The result needs no check, since FindEntry has just read this same entry successfully.
    ReadEntry(m_list, static_cast<uint32_t>(index), entry);
    return ParseKeyValue(entry.Key().c_str());
}

UINT GHKSupp::FindCommandByKey(DWORD keyValue) const
{
    const uint32_t n = m_list.ListCount();
    for (uint32_t i = 0; i < n; ++i) {
        CmdKeyRecord entry;
        if (ReadEntry(m_list, i, entry) && ParseKeyValue(entry.Key().c_str()) == keyValue) {
            // The first entry with the key decides: if its name is no known command the answer is
            // 0, and later entries are not tried.
            return CommandIdOfName(entry.Cmd().c_str());
        }
    }
    return 0;
}

UINT GHKSupp::FindCommandByHotKey(UINT virtualKey, UINT hotKeyModifiers) const
{
    return FindCommandByKey(HotKeyToKeyValue(virtualKey, hotKeyModifiers));
}

void GHKSupp::SetHotKey(UINT command, DWORD keyValue)
{
    // Changes the list only; the key works once it is registered. Another entry may already hold
    // the same key, and both stay listed: when RegisterAll reaches the later one, Register takes
    // the key from the earlier command.
    const std::wstring name = CommandNameOfId(command);
    if (name.empty()) {
        return;
    }
    wchar_t keyText[16] = {};
    // The largest value, 4294967295, needs ten digits and the terminator, so 16 characters are
    // enough.
    std::swprintf(keyText, 16, L"%u", static_cast<unsigned>(keyValue));
    CmdKeyRecord entry;
    int index = FindEntry(command);
    if (index >= 0) {
        // Reads the existing record first so that only its key changes and the rest is written
        // back as it was.
        ReadEntry(m_list, static_cast<uint32_t>(index), entry);
    } else {
        // The count before the insertion is the index of the new last entry.
        index = static_cast<int>(m_list.ListCount());
        m_list.InsertListEntry(static_cast<uint32_t>(index));
        entry.SetCmd(name.c_str());
    }
    entry.SetKey(keyText);
    m_list.ListEntry(static_cast<uint32_t>(index))->SetStringValue(entry.ToText());
}

void GHKSupp::RemoveHotKey(UINT command)
{
    // Searches again after each removal because the indexes shift, and goes on until no duplicate
    // entry of the command is left.
    for (int index = FindEntry(command); index >= 0; index = FindEntry(command)) {
        m_list.RemoveListEntries(static_cast<uint32_t>(index), 1);
        // Without this, removing the last hot key would leave an absent list, which Init would
        // take as a request for the defaults.
        if (m_list.ListCount() == 0) {
            SetEmptyPresent(m_list);
        }
    }
}

std::wstring GHKSupp::GetStoredHotKeyText(UINT command) const
{
    const DWORD key = GetKeyOfCommand(command);
    return key != 0 ? KeyValueText(key) : std::wstring();
}

std::wstring GHKSupp::GetRegisteredHotKeyText(UINT command) const
{
    // Reads the live registrations, so a stored key that could not be registered gives no text
    // here, although GetStoredHotKeyText still shows it.
    for (const GHK_ASSIGNED_HK& hk : m_registered) {
        if (hk.command == command) {
            return KeyValueText(hk.keyValue);
        }
    }
    return std::wstring();
}

bool GHKSupp::IsCommandRegistered(UINT command) const
{
    for (const GHK_ASSIGNED_HK& hk : m_registered) {
        if (hk.command == command) {
            return true;
        }
    }
    return false;
}

UINT GHKSupp::CommandOfHotKeyId(WPARAM hotKeyId) const
{
    // RegisterAll records media keys with command 0, so their ids give 0 just as an unknown id
    // does.
    for (const GHK_ASSIGNED_HK& hk : m_registered) {
        if (static_cast<WPARAM>(hk.id) == hotKeyId) {
            return hk.command;
        }
    }
    return 0;
}

std::wstring GHKSupp::TestRegister(DWORD keyValue) const
{
    const HWND window = MainWindow();
    if (window == nullptr) {
        return std::wstring();
    }
    // Tries the key under an id of its own and releases it at once. Windows refuses keystrokes
    // that are already registered, so a key this program holds itself also counts as unavailable.
    // An empty answer means the key could be had, or that there is no window to test with.
    if (!::RegisterHotKey(window, kTestHotKeyId, Modifiers(keyValue), VirtualKey(keyValue))) {
        return SystemFailure(IDS_GHK_REGISTER_FAILED, keyValue, ::GetLastError());
    }
    // A failed release is only traced, because the question whether the key can be had is already
    // answered.
    if (!::UnregisterHotKey(window, kTestHotKeyId)) {
        TraceLine(0, L"UnregisterHotKey(test id) failed: %lu",
                  static_cast<unsigned long>(::GetLastError()));
    }
    return std::wstring();
}

std::wstring GHKSupp::GetUnavailableMediaKeysText() const
{
    std::wstring text;
    for (const MediaKeyRow& row : MediaKeyTable) {
        if (!TestRegister(MediaKeyValue(row.virtualKey)).empty()) {
            if (!text.empty()) {
                text += L"; ";
            }
            text += LoadResText(row.longTextId);
        }
    }
    return text;
}

std::wstring GHKSupp::GetConflictsText() const
{
    const AccelSupp* accel = AppAccelSupp();
    std::wstring text;
    if (accel == nullptr) {
        return text;
    }
    const uint32_t n = m_list.ListCount();
    for (uint32_t i = 0; i < n; ++i) {
        CmdKeyRecord entry;
        if (!ReadEntry(m_list, i, entry)) {
            continue;
        }
        const DWORD keyValue = ParseKeyValue(entry.Key().c_str());
        // Key value 0 comes from an unusable key text and is no conflict. The others must equal a
        // current shortcut exactly, flags included.
        if (keyValue != 0 && accel->FindCommandByKey(keyValue) != 0) {
            text += L"\"" + KeyValueText(keyValue) + L"\"\r\n";
        }
    }
    return text;
}

std::wstring GHKSupp::Register(GHK_ASSIGNED_HK& record)
{
    // An empty return text means success. The id is chosen here, whatever the caller put in.
    record.id = 0;
    const UINT virtualKey = VirtualKey(record.keyValue);
    // The hot key this command had under another key: replaced by the new one, so a command
    // never holds two keys and its text always names the key that works.
    int replaced = -1;
    // Media keys skip this search: RegisterAll gives them all command 0, so the second would
    // otherwise be taken as a new key for the first and replace it.
    if (!IsMediaKey(virtualKey)) {
        for (size_t i = 0; i < m_registered.size();) {
            const GHK_ASSIGNED_HK& hk = m_registered[i];
            if (hk.command == record.command) {
                if (hk.keyValue == record.keyValue) {
                    return std::wstring();
                }
                // The command keeps its id when its key changes. Example: A has id 1 and B id 2,
                // and A is given B's key. Row 0 sets id 1 and replaced 0, row 1 is released and
                // erased, and then id 1 is registered with the new key, leaving B without one.
                record.id = hk.id;
                replaced = static_cast<int>(i);
                ++i;
            } else if (hk.keyValue == record.keyValue) {
                // Another command holds this key, and it must be released first because Windows
                // would refuse the same keystrokes a second time. After the erase the next row has
                // moved to index i, so i stays.
                if (!::UnregisterHotKey(hk.window, hk.id)) {
                    return SystemFailure(IDS_GHK_UNREGISTER_FAILED, hk.keyValue,
                                         ::GetLastError());
                }
                if (replaced > static_cast<int>(i)) {
                    --replaced;
                }
                m_registered.erase(m_registered.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
    }
    if (replaced >= 0) {
        // A copy, because the old key's data is needed to restore it if the new key is refused.
        const GHK_ASSIGNED_HK old = m_registered[static_cast<size_t>(replaced)];
        if (!::UnregisterHotKey(old.window, old.id)) {
            return SystemFailure(IDS_GHK_UNREGISTER_FAILED, old.keyValue, ::GetLastError());
        }
        if (!::RegisterHotKey(record.window, record.id, Modifiers(record.keyValue), virtualKey)) {
            // Saved now, since the attempt to restore the old key can overwrite the last error.
            const DWORD code = ::GetLastError();
            // Back to the old key; the list keeps only what is really registered.
            if (!::RegisterHotKey(old.window, old.id, Modifiers(old.keyValue),
                                  VirtualKey(old.keyValue))) {
                m_registered.erase(m_registered.begin() + replaced);
            }
            return SystemFailure(IDS_GHK_REGISTER_FAILED, record.keyValue, code);
        }
        m_registered[static_cast<size_t>(replaced)] = record;
        return std::wstring();
    }
    if (record.id == 0) {
        // Ids count up from 1. A refused registration still uses up its number, so ids can have
        // gaps.
        record.id = ++m_nextId;
    }
    if (!::RegisterHotKey(record.window, record.id, Modifiers(record.keyValue), virtualKey)) {
        return SystemFailure(IDS_GHK_REGISTER_FAILED, record.keyValue, ::GetLastError());
    }
    m_registered.push_back(record);
    return std::wstring();
}

std::wstring GHKSupp::RegisterAll(bool multimedia)
{
    const HWND window = MainWindow();
    if (window == nullptr) {
        return std::wstring();
    }
    std::wstring failed;
    // The count is read again at each pass because entries can be removed. The index moves on only
    // past entries that stay; after a removal the next entry is already at i.
    for (uint32_t i = 0; i < m_list.ListCount();) {
        CmdKeyRecord entry;
        if (!ReadEntry(m_list, i, entry)) {
            ++i;
            continue;
        }
        const UINT command = CommandIdOfName(entry.Cmd().c_str());
        if (command == 0) {
            // Names no command: dropped, and gone from the settings at the next commit.
            m_list.RemoveListEntries(i, 1);
            if (m_list.ListCount() == 0) {
                SetEmptyPresent(m_list);
            }
            continue;
        }
        ++i;
        const DWORD keyValue = ParseKeyValue(entry.Key().c_str());
        const std::wstring name = CommandDisplayName(command);
        if (VirtualKey(keyValue) == 0) {
            // A damaged key text is reported like a key that could not be had, not registered
            // as some other key.
            failed += FormatResString(IDS_GHK_FAILED_LINE, name.c_str(), entry.Key().c_str());
            continue;
        }
        GHK_ASSIGNED_HK record = {window, static_cast<WORD>(command), 0, keyValue};
        // Only success or failure counts here: the summary lists command and key, not the system's
        // reason. One refused key does not stop the rest.
        if (!Register(record).empty()) {
            failed += FormatResString(IDS_GHK_FAILED_LINE, name.c_str(),
                                      KeyValueText(keyValue).c_str());
        }
    }
    if (multimedia) {
        for (const MediaKeyRow& row : MediaKeyTable) {
            GHK_ASSIGNED_HK record = {window, 0, 0, MediaKeyValue(row.virtualKey)};
            if (!Register(record).empty()) {
                failed += FormatResString(IDS_GHK_FAILED_LINE,
                                          LoadResText(row.shortTextId).c_str(),
                                          KeyValueText(record.keyValue).c_str());
            }
        }
    }
    return failed.empty() ? std::wstring() : FormatResString(IDS_GHK_FAILED_SET, failed.c_str());
}

std::wstring GHKSupp::UnregisterAll()
{
    std::wstring failed;
    std::vector<GHK_ASSIGNED_HK> kept;
    for (const GHK_ASSIGNED_HK& hk : m_registered) {
        // A key whose window is gone was released with it.
        if (!::IsWindow(hk.window) || ::UnregisterHotKey(hk.window, hk.id)) {
            continue;
        }
        failed += SystemFailure(IDS_GHK_UNREGISTER_FAILED, hk.keyValue, ::GetLastError());
        // Stays listed, so that a later call can still release it and its id is not handed
        // out twice.
        kept.push_back(hk);
    }
    m_registered.swap(kept);
    // Numbering restarts at 1 only when nothing is left; with a row kept, a new key could
    // otherwise receive the id that row still uses.
    if (m_registered.empty()) {
        m_nextId = 0;
    }
    return failed;
}
