// The player's keyboard shortcuts: defaults merged with the stored differences, the frame's
// accelerators, the shortcut texts and the options page's edit steps.
#include "player/shell/keys/AccelSupp.h"

#include "WinNT_SP/Include_VS2005/ListText.h"
#include "WinNT_SP/Include_VS2005/MessageBoxLayer.h"
#include "WinNT_SP/Include_VS2005/SystemErrorText.h"
#include "WinNT_SP/Include_VS2005/TraceLog.h"
#include "player/core/settings/Sett.h"
#include "player/shell/commands/CommandList.h"

#include <windows.h>

#include <algorithm>

namespace {

// Merges the frame's built-in accelerators with the user's stored differences and serves the
// result to the frame, the menu texts and the options page. Init copies the defaults and the
// stored list; each edit changes only the working list and rebuilds the merged table from it.
// Commit then hands that table to the frame and the list to the settings, while Cancel returns to
// the last saved list. Init has to come first, since lookups and edits read the tables it fills.
AccelSupp* g_appAccelSupp = nullptr;

DWORD KeyValueOf(const ACCEL& row)
{
    // A key value holds the key in the high word and the fVirt flags in the low byte: Ctrl+S (key
    // 0x53, FVIRTKEY | FCONTROL = 9) is 0x530009, stored as 5439497.
    return MakeKeyValue(row.key, row.fVirt);
}

bool Contains(const std::vector<DWORD>& keys, DWORD key)
{
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

}  // namespace

AccelSupp* AppAccelSupp() { return g_appAccelSupp; }

// Only the pointer is kept and nothing here deletes the object, so it must be cleared or replaced
// before the object goes.
void SetAppAccelSupp(AccelSupp* accel) { g_appAccelSupp = accel; }

// ---- stored entries -------------------------------------------------------------------------

CmdKeyRecord::CmdKeyRecord()
{
    InitStringValue(v[1], L"Cmd");
    InitStringValue(v[2], L"Key");
    InitEndMarker(v[3]);
    // The header spans all four values: itself, the two strings and the end marker. Parsing, text
    // output and the reset all go through it.
    InitRecordHeader(v[0], nullptr, 4, false);
}

CmdKeyRecord::~CmdKeyRecord() { v[0].Reset(); }

bool CmdKeyRecord::Parse(const wchar_t* text)
{
    return v[0].Parse(text != nullptr ? text : L"") >= 0;
}

const wchar_t* CmdKeyRecord::ToText() { return v[0].ToText(0); }

std::wstring FormatKeyList(std::vector<DWORD> keys)
{
    // Sorted so that the same set of keys always gives the same text; PruneDefaults compares these
    // texts. Ctrl+S and Ctrl+C come out as "4390921,5439497" in either order.
    std::sort(keys.begin(), keys.end());
    std::wstring text;
    for (size_t i = 0; i < keys.size(); ++i) {
        if (i > 0) {
            text += L',';
        }
        text += std::to_wstring(static_cast<unsigned long>(keys[i]));
    }
    return text;
}

std::vector<DWORD> ParseKeyList(const wchar_t* text, bool* tooMany)
{
    ListTextItem items[AccelSupp::kMaxKeys] = {};
    const int found = SplitListText(text, L',', L'"', AccelSupp::kMaxKeys, items);
    if (tooMany != nullptr) {
        *tooMany = found > AccelSupp::kMaxKeys;
    }
    std::vector<DWORD> keys;
    // The count found can exceed the array, so it is cut to the array's size before indexing.
    // Callers that must not accept a shortened list ask for tooMany.
    const int usable = std::min(found, AccelSupp::kMaxKeys);
    for (int i = 0; i < usable; ++i) {
        // Items that are not numbers are dropped silently; the remaining keys still count.
        if (items[i].isNumber) {
            keys.push_back(items[i].number);
        }
    }
    return keys;
}

// ---- life -----------------------------------------------------------------------------------

AccelSupp::AccelSupp()
{
    InitListValue(m_accelArr, L"AccelArr");
    InitListValue(m_accelArrSaved, L"AccelArrSaved");
}

AccelSupp::~AccelSupp()
{
    m_accelArr.Reset();
    m_accelArrSaved.Reset();
}

void AccelSupp::Init(HACCEL* frameTable)
{
    m_frameTable = frameTable;
    // The defaults are copied out here because Apply below replaces the loaded table and destroys
    // it. The pointer to the frame's handle is kept, so the handle variable must outlive this
    // object's use of it.
    m_defaults.clear();
    const HACCEL loaded = frameTable != nullptr ? *frameTable : nullptr;
    if (loaded != nullptr) {
        const int count = ::CopyAcceleratorTableW(loaded, nullptr, 0);
        if (count > 0) {
            m_defaults.resize(static_cast<size_t>(count));
            const int copied = ::CopyAcceleratorTableW(loaded, m_defaults.data(), count);
            // The second call may copy fewer rows than were counted; the clamp also keeps a bad
            // result from resizing the vector out of range.
            m_defaults.resize(static_cast<size_t>(std::clamp(copied, 0, count)));
        }
    }
    m_accelArr.CopyFrom(AppSettings().Item(SETT_Shortcuts));
    // Taken before Rebuild prunes the working list: a stored entry that merely repeats the
    // defaults leaves the two lists different, and the next Commit stores the list without it.
    m_accelArrSaved.CopyFrom(m_accelArr);
    Rebuild();
    Apply();
}

void AccelSupp::SetHotKeyTextSource(HotKeyTextFn fn, void* context)
{
    m_hotKeyText = fn;
    m_hotKeyContext = context;
}

// ---- edit, commit, cancel -------------------------------------------------------------------

bool AccelSupp::IsModified() const { return !m_accelArr.IsEqual(m_accelArrSaved, 3); }

void AccelSupp::Commit()
{
    if (!IsModified()) {
        return;
    }
    Apply();
    AppSettings().Item(SETT_Shortcuts).CopyFrom(m_accelArr);
    // The committed list becomes the state that a later Cancel returns to.
    m_accelArrSaved.CopyFrom(m_accelArr);
}

void AccelSupp::Cancel()
{
    if (!IsModified()) {
        return;
    }
    // The frame's own table needs no restoring: edits only rebuild the merged table, and it
    // reaches the frame through Apply.
    m_accelArr.CopyFrom(m_accelArrSaved);
    Rebuild();
}

// An empty list means pure defaults, because Rebuild drops entries that equal them.
bool AccelSupp::IsDefault() const { return m_accelArr.ListCount() == 0; }

void AccelSupp::RestoreDefaults()
{
    // Like other edits this stays pending: Cancel brings the entries back, Commit makes the change
    // last.
    m_accelArr.SetListSize(0);
    Rebuild();
}

// ---- questions ------------------------------------------------------------------------------

UINT AccelSupp::FindCommandByKey(DWORD keyValue) const
{
    for (const ACCEL& row : m_current) {
        // Bits 8 to 15 of the key value are ignored. The first matching row wins, and 0 means that
        // no command has the key.
        if (row.fVirt == (keyValue & 0xFF) && row.key == (keyValue >> 16)) {
            return row.cmd;
        }
    }
    return 0;
}

UINT AccelSupp::FindCommandByHotKey(UINT virtualKey, UINT hotKeyModifiers) const
{
    return FindCommandByKey(HotKeyToKeyValue(virtualKey, hotKeyModifiers));
}

std::vector<DWORD> AccelSupp::CollectKeys(UINT command, bool fromDefaults, DWORD excluded) const
{
    const std::vector<ACCEL>& table = fromDefaults ? m_defaults : m_current;
    std::vector<DWORD> keys;
    for (const ACCEL& row : table) {
        if (row.cmd != static_cast<WORD>(command)) {
            continue;
        }
        const DWORD key = KeyValueOf(row);
        // Tested before the limit below, so the excluded key does not use up one of the kMaxKeys
        // places.
        if (excluded != 0 && key == excluded) {
            continue;
        }
        if (keys.size() == static_cast<size_t>(kMaxKeys)) {
            break;
        }
        keys.push_back(key);
    }
    return keys;
}

std::wstring AccelSupp::GetKeysText(UINT command) const
{
    std::vector<DWORD> keys = CollectKeys(command, false);
    std::sort(keys.begin(), keys.end());
    std::wstring text;
    for (DWORD key : keys) {
        if (!text.empty()) {
            text += L", ";
        }
        text += KeyValueText(key);
    }
    return text;
}

std::wstring AccelSupp::GetShortcutText(UINT command)
{
    std::wstring keys = GetKeysText(command);
    // The hot key is added only when the setting is on and a text source was given; otherwise the
    // accelerator keys stand alone.
    if (AppSettings().Item(SETT_HKG_Use).GetInt(0) == 0 || m_hotKeyText == nullptr) {
        return keys;
    }
    const std::wstring hotKey = m_hotKeyText(command, m_hotKeyContext);
    if (hotKey.empty()) {
        return keys;
    }
    if (keys.empty()) {
        return hotKey;
    }
    return keys + L", " + hotKey;
}

void AccelSupp::FillKeyList(UINT command, HWND listBox) const
{
    for (const ACCEL& row : m_current) {
        if (row.cmd != static_cast<WORD>(command)) {
            continue;
        }
        const std::wstring text = KeyText(row.key, row.fVirt);
        const LRESULT index =
            ::SendMessageW(listBox, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        // The index returned is where the list box put the row, so the key value lands on the
        // right item even in a sorted box. A negative result means the row was not added.
        if (index >= 0) {
            ::SendMessageW(listBox, LB_SETITEMDATA, static_cast<WPARAM>(index),
                           static_cast<LPARAM>(KeyValueOf(row)));
        }
    }
}

// ---- entries of the working list ------------------------------------------------------------

int AccelSupp::FindEntry(const std::wstring& storedName) const
{
    const uint32_t count = m_accelArr.ListCount();
    for (uint32_t i = 0; i < count; ++i) {
        CmdKeyRecord record;
        // Entries that do not parse are passed over. With two entries for one name, the first is
        // the one found and edited.
        if (record.Parse(m_accelArr.ListEntry(i)->GetStringValue()) &&
            record.Cmd() == storedName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::wstring AccelSupp::EntryKeyText(uint32_t index) const
{
    CmdKeyRecord record;
    if (!record.Parse(m_accelArr.ListEntry(index)->GetStringValue())) {
        return std::wstring();
    }
    return record.Key();
}

void AccelSupp::SetEntry(uint32_t index, const std::wstring& name, const std::wstring& keys)
{
    CmdKeyRecord record;
    record.SetCmd(name.c_str());
    record.SetKey(keys.c_str());
    m_accelArr.ListEntry(index)->SetStringValue(record.ToText());
}

bool AccelSupp::AssignKey(UINT command, UINT virtualKey, UINT hotKeyModifiers)
{
    const std::wstring name = CommandNameOfId(command);
    if (name.empty()) {
        return false;
    }
    const DWORD key = HotKeyToKeyValue(virtualKey, hotKeyModifiers);
    const int found = FindEntry(name);
    // The keys the command holds now: its entry's list if it has one, since an entry replaces the
    // defaults, else its rows in the merged table.
    const std::vector<DWORD> held = found >= 0
                                        ? ParseKeyList(EntryKeyText(static_cast<uint32_t>(found)).c_str())
                                        : CollectKeys(command, false);
    // A fourth key would be dropped after its owner lost it: refuse before anything changes.
    if (held.size() >= static_cast<size_t>(kMaxKeys) && !Contains(held, key)) {
        return false;
    }
    if (const UINT owner = FindCommandByKey(key)) {
        // Taken from its present owner without a rebuild, as the list is only half changed here.
        // The owner may be this same command; the key is then removed and added again below.
        RemoveKey(owner, key, false);
    }
    // Looked up again because RemoveKey may just have appended an entry for this very command.
    int index = FindEntry(name);
    std::vector<DWORD> keys;
    if (index < 0) {
        keys = CollectKeys(command, false, key);
        index = static_cast<int>(m_accelArr.ListCount());
        m_accelArr.InsertListEntry(static_cast<uint32_t>(index));
    } else {
        keys = ParseKeyList(EntryKeyText(static_cast<uint32_t>(index)).c_str());
    }
    if (keys.size() < static_cast<size_t>(kMaxKeys)) {
        keys.push_back(key);
    }
    SetEntry(static_cast<uint32_t>(index), name, FormatKeyList(keys));
    Rebuild();
    return true;
}

void AccelSupp::RemoveKey(UINT command, DWORD keyValue, bool rebuild)
{
    const std::wstring name = CommandNameOfId(command);
    if (name.empty()) {
        return;
    }
    const int index = FindEntry(name);
    if (index < 0) {
        const uint32_t added = m_accelArr.ListCount();
        m_accelArr.InsertListEntry(added);
        // An entry replaces all of a command's defaults, so the keys that stay must be written
        // too. Removing the last one leaves an empty "Key", which means no shortcut, whereas a
        // missing entry means the defaults.
        SetEntry(added, name, FormatKeyList(CollectKeys(command, false, keyValue)));
    } else {
        std::wstring text;
        // The stored order is kept, so a sorted list stays sorted and can still match the
        // defaults' text in PruneDefaults.
        for (DWORD key : ParseKeyList(EntryKeyText(static_cast<uint32_t>(index)).c_str())) {
            if (key == keyValue) {
                continue;
            }
            if (!text.empty()) {
                text += L',';
            }
            text += std::to_wstring(static_cast<unsigned long>(key));
        }
        SetEntry(static_cast<uint32_t>(index), name, text);
    }
    // A caller passing false must call Rebuild itself; until then lookups still see the old table.
    if (rebuild) {
        Rebuild();
    }
}

// ---- merge ----------------------------------------------------------------------------------

bool AccelSupp::Rebuild()
{
    // Pruning comes first, so the merge and its result, true while entries remain, count only real
    // differences.
    PruneDefaults();
    return MergeTable();
}

void AccelSupp::PruneDefaults()
{
    for (uint32_t i = 0; i < m_accelArr.ListCount();) {
        CmdKeyRecord record;
        if (record.Parse(m_accelArr.ListEntry(i)->GetStringValue())) {
            const UINT command = CommandIdOfName(record.Cmd().c_str());
            // An unknown name has no default keys: its entry goes only when its "Key" is empty.
            if (record.Key() == FormatKeyList(CollectKeys(command, true))) {
                m_accelArr.RemoveListEntries(i, 1);
                // The next entry has moved into this index, so it is not advanced.
                continue;
            }
        }
        ++i;
    }
}

bool AccelSupp::MergeTable()
{
    const uint32_t count = m_accelArr.ListCount();
    if (count == 0) {
        m_current = m_defaults;
        return false;
    }
    std::vector<bool> removed(m_defaults.size(), false);
    std::vector<ACCEL> added;
    for (uint32_t i = 0; i < count; ++i) {
        CmdKeyRecord record;
        if (!record.Parse(m_accelArr.ListEntry(i)->GetStringValue())) {
            continue;
        }
        const UINT command = CommandIdOfName(record.Cmd().c_str());
        if (command == 0) {
            continue;
        }
        bool tooMany = false;
        const std::vector<DWORD> keys = ParseKeyList(record.Key().c_str(), &tooMany);
        // An entry with too many keys is ignored whole, as are unreadable ones and unknown
        // commands: none of them removes a default row.
        if (tooMany) {
            continue;
        }
        for (size_t r = 0; r < m_defaults.size(); ++r) {
            // A default row goes when its command has an entry or when an entry claims its key. If
            // Ctrl+S belongs to A and Ctrl+P to B, an entry giving B 5439497 (Ctrl+S) removes both
            // rows and adds one, Ctrl+S for B. Rows are only marked here, so the indexes hold for
            // the entries that follow.
            if (m_defaults[r].cmd == static_cast<WORD>(command) ||
                Contains(keys, KeyValueOf(m_defaults[r]))) {
                removed[r] = true;
            }
        }
        for (DWORD key : keys) {
            ACCEL row{};
            row.fVirt = static_cast<BYTE>(key & 0xFF);
            row.key = static_cast<WORD>(key >> 16);
            row.cmd = static_cast<WORD>(command);
            added.push_back(row);
        }
    }
    m_current.clear();
    for (size_t r = 0; r < m_defaults.size(); ++r) {
        if (!removed[r]) {
            m_current.push_back(m_defaults[r]);
        }
    }
    m_current.insert(m_current.end(), added.begin(), added.end());
    return true;
}

// ---- the frame's table ----------------------------------------------------------------------

HACCEL AccelSupp::CreateTable(ACCEL* entries, int count)
{
    return ::CreateAcceleratorTableW(entries, count);
}

bool AccelSupp::Apply()
{
    if (m_frameTable == nullptr) {
        return false;
    }
    HACCEL table = nullptr;
    // With no rows left the handle stays null and the frame ends up without accelerators; Windows
    // does not create an empty table.
    if (!m_current.empty()) {
        std::vector<ACCEL> rows = m_current;
        table = CreateTable(rows.data(), static_cast<int>(rows.size()));
        if (table == nullptr) {
            // Read at once, before another call can overwrite the error code. The frame keeps its
            // old table, as that is destroyed only after the new one exists.
            const DWORD code = ::GetLastError();
            TraceLine(0, L"Shortcuts: %s",
                      FormatSystemError(code, L"CreateAcceleratorTable(...)").c_str());
            return false;
        }
    }
    const HACCEL old = *m_frameTable;
    if (old != nullptr && old != table && !::DestroyAcceleratorTable(old)) {
        ShowSystemErrorMessage(::GetLastError(), L"DestroyAcceleratorTable(...)");
    }
    *m_frameTable = table;
    return true;
}
