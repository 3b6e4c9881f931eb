// The shortcut manager's table, key names and shortcut texts. Formatting and parsing of keys
// are in CUTKShortcutManagerText.cpp, storage in CUTKShortcutManagerExchange.cpp, the key
// translation in CUTKShortcutManagerTranslate.cpp.
#include "toolkit/commandbars/CUTKShortcutManager.h"

#include "platform/framework/frame/CFrameWnd.h"

#include <windows.h>

#include <vector>

namespace {

// Names virtual keys, turns shortcuts into text and finds the text to show for a command. The key
// map is filled once, during construction, and later only read here. A lookup goes from
// GetShortcut to FindShortcut, which formats each of the command's entries with FormatAccel and
// keeps the best one. The manager owns a current table and an optional original: Reset copies the
// original back, and its presence also stops an empty current table from being answered by the
// frame's accelerators.
struct KeyName {
    WORD vk;
    LPCWSTR name;
};

// Named keys, in the order they are entered after the digits and letters.
constexpr KeyName kNamedKeys[] = {
    {0x01, L"Left Button"}, {0x02, L"Right Button"}, {0x03, L"Ctrl+Break"},
    {0x04, L"Middle Button"}, {0x08, L"Backspace"}, {0x09, L"Tab"}, {0x0C, L"Clear"},
    {0x0D, L"Enter"}, {0x10, L"Shift"}, {0x11, L"Ctrl"}, {0x12, L"Alt"}, {0x13, L"Pause"},
    {0x14, L"Caps Lock"}, {0x1B, L"Esc"}, {0x20, L"Space"}, {0x21, L"Page Up"},
    {0x22, L"Page Down"}, {0x23, L"End"}, {0x24, L"Home"}, {0x25, L"Left Arrow"},
    {0x26, L"Up Arrow"}, {0x27, L"Right Arrow"}, {0x28, L"Down Arrow"}, {0x29, L"Select"},
    {0x2A, L"Print"}, {0x2B, L"Execute"}, {0x2C, L"Snapshot"}, {0x2D, L"Ins"}, {0x2E, L"Del"},
    {0x2F, L"Help"}, {0x5B, L"Win"}, {0x5C, L"Win"}, {0x5D, L"Application"},
    {0x6A, L"Num *"}, {0x6B, L"Num +"}, {0x6C, L"Separator"}, {0x6D, L"Num -"},
    {0x6E, L"Num ."}, {0x6F, L"Num /"},
};

constexpr KeyName kLastKeys[] = {
    {0x90, L"Num Lock"}, {0xF6, L"Attn"}, {0xF7, L"Crsel"}, {0xF8, L"Exsel"}, {0xF9, L"Ereof"},
    {0xFA, L"Play"}, {0xFB, L"Zoom"}, {0xFC, L"No Name"}, {0xFD, L"Pa1"}, {0xFE, L"Oem Clear"},
};

} // namespace

CUTKShortcutManager::CUTKShortcutManager(CUTKCommandBars* commandBars)
    : m_pAccelTable(std::make_unique<CUTKShortcutManagerAccelTable>(this)),
      m_pCommandBars(commandBars)
{
    // The bucket count is set while the map is still empty, before InitKeyNames fills it.
    m_mapVirtualKeys.InitHashTable(17);
    InitKeyNames();
}

CUTKShortcutManager::~CUTKShortcutManager()
{
    // Entries keep a plain pointer to this manager, so both tables are dropped while it is still
    // whole.
    m_pAccelTable.reset();
    m_pOriginalAccelTable.reset();
    m_mapVirtualKeys.RemoveAll();
}

void CUTKShortcutManager::InitKeyNames()
{
    // Digit and letter key codes equal their characters, so 0x41 gives "A" without a list.
    for (WORD vk = 0x30; vk <= 0x39; ++vk) {
        m_mapVirtualKeys.SetAt(vk, CString(static_cast<wchar_t>(vk)));
    }
    for (WORD vk = 0x41; vk <= 0x5A; ++vk) {
        m_mapVirtualKeys.SetAt(vk, CString(static_cast<wchar_t>(vk)));
    }
    // Names are not unique: 0x5B and 0x5C both become "Win", so a name alone does not tell those
    // two keys apart.
    for (const KeyName& key : kNamedKeys) {
        m_mapVirtualKeys.SetAt(key.vk, key.name);
    }
    // Covers F1 to F12 (i = 4 gives VK_F1 + 4, "F5"). Higher function keys get no table name.
    for (WORD i = 0; i < 12; ++i) {
        CString name;
        name.Format(L"F%u", i + 1u);
        m_mapVirtualKeys.SetAt(static_cast<WORD>(VK_F1 + i), name);
    }
    for (WORD i = 0; i < 10; ++i) {
        CString name;
        name.Format(L"Num %u", static_cast<unsigned>(i));
        m_mapVirtualKeys.SetAt(static_cast<WORD>(VK_NUMPAD0 + i), name);
    }
    // Scroll Lock goes in between the first entry of kLastKeys and the rest, which is why the loop
    // below starts at 1.
    m_mapVirtualKeys.SetAt(0x90, kLastKeys[0].name);
    m_mapVirtualKeys.SetAt(0x91, L"Scrl Lock");
    for (size_t i = 1; i < sizeof(kLastKeys) / sizeof(kLastKeys[0]); ++i) {
        m_mapVirtualKeys.SetAt(kLastKeys[i].vk, kLastKeys[i].name);
    }
}

CString CUTKShortcutManager::GetTableKeyName(UINT vk) const
{
    CString name;
    // The map is keyed by WORD. Without this test 0x10041 would be cut to 0x41 and come back as
    // "A".
    if (vk <= 0xFFFF) {
        m_mapVirtualKeys.Lookup(static_cast<WORD>(vk), name);
    }
    return name;
}

CString CUTKShortcutManager::GetKeyName(UINT vk)
{
    CString name;
    // The flag only decides which source is asked first; the other fills in when that one has no
    // name. F13, for example, is missing from the table and so gets the layout's name. The result
    // is empty when neither knows the key.
    if (m_bUseSystemKeyNameText) {
        name = GetKeyLayoutName(vk);
        if (name.IsEmpty()) {
            name = GetTableKeyName(vk);
        }
    } else {
        name = GetTableKeyName(vk);
        if (name.IsEmpty()) {
            name = GetKeyLayoutName(vk);
        }
    }
    return name;
}

CString CUTKShortcutManager::FormatAccel(CUTKShortcutManagerAccel* accel, int* priority)
{
    if (accel == nullptr) {
        if (priority != nullptr) {
            *priority = 0;
        }
        return CString();
    }
    const UTK_SHORTCUTMANAGER_ACCEL& record = accel->m_accel;
    CString text = CKeyHelper(record.key[0], this).Format();
    if (record.key[1].key != 0) {
        text += L", ";
        text += CKeyHelper(record.key[1], this).Format();
    }
    if (priority != nullptr) {
        // Only the first keystroke is ranked, and Ctrl is tested before Alt and Shift:
        // Ctrl+Shift+F5 gives 3, and so does Ctrl+K, Ctrl+D. UTK_FWINKEY is not in the mask, so a
        // first key with just that flag ranks as plain, 4.
        const BYTE flags = record.key[0].fVirt;
        if ((flags & (FCONTROL | FALT | FSHIFT)) == 0) {
            *priority = 4;
        } else if (flags & FCONTROL) {
            *priority = 3;
        } else if (flags & FALT) {
            *priority = 2;
        } else {
            *priority = 1;
        }
    }
    return text;
}

BOOL CUTKShortcutManager::IsValidAccel(CUTKShortcutManagerAccel* accel)
{
    if (accel == nullptr) {
        return FALSE;
    }
    const UTK_SHORTCUTMANAGER_ACCEL::KEY& key = accel->m_accel.key[0];
    // Looks at the first keystroke only. Ctrl+Esc passes, as does a chord with Escape as its
    // second key, or character 27 without FVIRTKEY.
    const BOOL plainEscape = key.key == VK_ESCAPE && (key.fVirt & FVIRTKEY) != 0 &&
                             (key.fVirt & (FSHIFT | FCONTROL | FALT)) == 0;
    return !(plainEscape && !m_bAllowEscapeShortcut);
}

BOOL CUTKShortcutManager::OnExtension1(LPARAM)
{
    return FALSE;
}

BOOL CUTKShortcutManager::OnExtension2(LPARAM)
{
    return FALSE;
}

CUTKShortcutManagerAccelTable* CUTKShortcutManager::GetAccelTable()
{
    return m_pAccelTable.get();
}

void CUTKShortcutManager::Reset()
{
    // Copy builds new entries and releases the old ones, so entry pointers taken from the table
    // earlier must not be used after a reset.
    if (m_pOriginalAccelTable) {
        GetAccelTable()->Copy(*m_pOriginalAccelTable);
    }
}

void CUTKShortcutManager::DisableShortcuts(BOOL disable)
{
    // A count, not a flag, so calls nest and must be paired: TRUE, TRUE, FALSE leaves it at 1.
    m_nDisableShortcuts += disable ? 1 : -1;
}

void CUTKShortcutManager::SetAccels(const ACCEL* accels, int count)
{
    // Replaces the current table only; the original stays as it was for Reset.
    GetAccelTable()->CopyAccels(accels, count);
}

void CUTKShortcutManager::SetAccels(const UTK_SHORTCUTMANAGER_ACCEL* accels, int count)
{
    GetAccelTable()->CopyAccels(accels, count);
}

BOOL CUTKShortcutManager::FindShortcut(CUTKShortcutManagerAccelTable& table, int cmd,
                                       CString& text)
{
    CString best;
    // Lies below every priority FormatAccel gives, so a value still negative after the loop means
    // that no entry belongs to the command.
    int bestPriority = -1;
    for (int i = 0; i < table.GetCount(); ++i) {
        CUTKShortcutManagerAccel* accel = table.GetAt(i);
        if (accel->m_accel.cmd != cmd) {
            continue;
        }
        int priority = 0;
        const CString formatted = FormatAccel(accel, &priority);
        if (!text.IsEmpty() && formatted == text) {
            return TRUE; // the caller's text is one of the command's shortcuts: kept
        }
        // The strict comparison keeps the earlier entry on a tie: with Ctrl+C before Ctrl+Ins,
        // both 3, Ctrl+C stays, while a plain F5, 4, would replace it.
        if (priority > bestPriority) {
            bestPriority = priority;
            best = formatted;
        }
    }
    if (bestPriority < 0) {
        text.Empty();
        return FALSE;
    }
    text = best;
    return TRUE;
}

BOOL CUTKShortcutManager::GetShortcut(int cmd, CString& text)
{
    CUTKShortcutManagerAccelTable* table = GetAccelTable();
    if (table != nullptr && table->GetCount() > 0) {
        return FindShortcut(*table, cmd, text);
    }
    // With an original table present, an empty current table means there are no shortcuts, so the
    // frame is not asked.
    if (m_pOriginalAccelTable) {
        return FALSE;
    }
    // No table of our own: the site frame's accelerators answer.
    CFrameWnd* frame = GetSiteFrame();
    if (frame == nullptr || frame->m_hAccelTable == nullptr) {
        return FALSE;
    }
    // With a null buffer the call only returns the number of entries, which sizes the vector.
    const int count = ::CopyAcceleratorTableW(frame->m_hAccelTable, nullptr, 0);
    if (count <= 0) {
        return FALSE;
    }
    std::vector<ACCEL> accels(static_cast<size_t>(count));
    const int copied = ::CopyAcceleratorTableW(frame->m_hAccelTable, accels.data(), count);
    // Only this command's entries become table entries (a menu asks for every command).
    CUTKShortcutManagerAccelTable frameTable(this);
    for (int i = 0; i < copied; ++i) {
        // ACCEL commands are 16 bits wide. Without the range test, command 0x10064 would be cut to
        // 0x64 and pick up another command's entry.
        if (accels[static_cast<size_t>(i)].cmd == static_cast<WORD>(cmd) && cmd >= 0 &&
            cmd <= 0xFFFF) {
            frameTable.Add(CUTKShortcutManagerAccel::FromAccel(accels[static_cast<size_t>(i)]));
        }
    }
    return FindShortcut(frameTable, cmd, text);
}
