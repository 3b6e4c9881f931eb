// The command tables, the walk of the main menu into display names, and key texts.
#include "player/shell/commands/CommandList.h"

#include "WinNT_SP/Include_VS2005/SupportStrings.h"
#include "player/shell/commands/CommandIds.h"

#include <algorithm>
#include <cwchar>

// Translates between command ids and three kinds of text: the short names of this table, the trace
// symbols of kSymbols, and display names taken from the main menu. BuildCommandList walks the menu
// once into a shared list, which CommandList and CommandDisplayName then read, so it has to run
// before them. The list is filled without a lock. The remaining functions turn keys and their
// modifiers into readable text, with KeyValueText unpacking a stored key value and KeyText
// composing the words. Lookups take the first matching row, so ids and names in a table should
// stay unique.
const CommandNameEntry CommandNameTable[kCommandNameCount] = {
    {L"FileNew", ID_FILE_NEW},
    {L"FileOpen", ID_FILE_OPEN},
    {L"OpenURL", ID_FILE_OPEN_URL},
    {L"FileProp", ID_FILE_PROP},
    {L"FileExit", ID_APP_EXIT},
    {L"VideoMode", ID_VIEW_VIDEO},
    {L"VideoCam", ID_VIEW_VIDEO_ONLY_CAMERA},
    {L"VideoScr", ID_VIEW_VIDEO_ONLY_SCREEN},
    {L"VideoCamUp", ID_VIEW_VIDEO_CAMERA_UP},
    {L"VideoCamL", ID_VIEW_VIDEO_CAMERA_LEFT},
    {L"ViewBMHide", ID_VIEW_BM_HIDE},
    {L"ViewBMVis", ID_VIEW_BM_VISIBLE},
    {L"ViewBML", ID_VIEW_BM_LEFT},
    {L"ViewBMR", ID_VIEW_BM_RIGHT},
    {L"ViewBMT", ID_VIEW_BM_TOP},
    {L"ViewBMB", ID_VIEW_BM_BOTTOM},
    {L"ViewVol", ID_VIEW_SHOW_VOL},
    {L"ViewFullScr", ID_VIEW_FULLSCREEN},
    {L"GoBeg", ID_PLAY_GO_TOSTART},
    {L"GoL", ID_PLAY_GO_TOLEFT},
    {L"GoLFr", ID_PLAY_GO_TOLEFT_FRAME},
    {L"GoRFr", ID_PLAY_GO_TORIGHT_FRAME},
    {L"GoR", ID_PLAY_GO_TORIGHT},
    {L"GoEnd", ID_PLAY_GO_TOEND},
    {L"Jump", ID_PLAY_GO_JUMP},
    {L"AddJump", ID_PLAY_GO_ADD_CURR_POS},
    {L"StepLess", ID_PLAY_GO_STEP_LESS},
    {L"StepMore", ID_PLAY_GO_STEP_MORE},
    {L"StepEdit", ID_PLAY_GO_STEPLIST_EDIT},
    {L"Play", ID_PLAY_PLAY},
    {L"Pause", ID_PLAY_PAUSE},
    {L"Stop", ID_PLAY_STOP},
    {L"SpeedLess", ID_PLAY_SPEED_LESS},
    {L"Speed01", ID_PLAY_SPEED_01},
    {L"SpeedLast", ID_PLAY_SPEED_LAST_USED},
    {L"SpeedMore", ID_PLAY_SPEED_MORE},
    {L"SpeedEdit", ID_PLAY_SPEED_EDIT},
    {L"BMGoTo", ID_BM_GOTO},
    {L"BMSelPos", ID_BM_SELFORCURPOS},
    {L"BMCopy", ID_BM_COPY},
    {L"OptSet", ID_OPTIONS_SETTINGS},
    {L"VolUp", ID_OPTIONS_VOLUME_UP},
    {L"VolDown", ID_OPTIONS_VOLUME_DOWN},
    {L"VolMute", ID_OPTIONS_VOLUME_MUTE},
    {L"SysMix", ID_OPTIONS_SYS_MIXER},
    {L"SysSet", ID_OPTIONS_SYS_SETTINGS},
};

namespace {

// One id and the fixed text CommandSymbolName returns for it. The table opens with a row for id 0
// and an empty name, which CommandSymbolCount leaves out.
struct SymbolEntry {
    UINT id;
    const wchar_t* name;
};

// Trace names of every command the frame and the control panel may see.
constexpr SymbolEntry kSymbols[] = {
    {0, L""},
    {ID_FILE_NEW, L"FILE_NEW"},
    {ID_FILE_OPEN, L"FILE_OPEN"},
    {ID_FILE_OPEN_URL, L"FILE_OPEN_URL"},
    {ID_FILE_PROP, L"FILE_PROP"},
    {ID_APP_EXIT, L"APP_EXIT"},
    {ID_VIEW_VIDEO, L"VIEW_VIDEO"},
    {ID_VIEW_VIDEO_ONLY_CAMERA, L"VIEW_VIDEO_ONLY_CAMERA"},
    {ID_VIEW_VIDEO_ONLY_SCREEN, L"VIEW_VIDEO_ONLY_SCREEN"},
    {ID_VIEW_VIDEO_CAMERA_UP, L"VIEW_VIDEO_CAMERA_UP"},
    {ID_VIEW_VIDEO_CAMERA_LEFT, L"VIEW_VIDEO_CAMERA_LEFT"},
    {ID_VIEW_BM_HIDE, L"VIEW_BM_HIDE"},
    {ID_VIEW_BM_VISIBLE, L"VIEW_BM_VISIBLE"},
    {ID_VIEW_BM_LEFT, L"VIEW_BM_LEFT"},
    {ID_VIEW_BM_RIGHT, L"VIEW_BM_RIGHT"},
    {ID_VIEW_BM_TOP, L"VIEW_BM_TOP"},
    {ID_VIEW_BM_BOTTOM, L"VIEW_BM_BOTTOM"},
    {ID_VIEW_SHOW_VOL, L"VIEW_SHOW_VOL"},
    {ID_VIEW_FULLSCREEN, L"VIEW_FULLSCREEN"},
    {ID_PLAY_GO_TOSTART, L"PLAY_GO_TOSTART"},
    {ID_PLAY_GO_TOLEFT, L"PLAY_GO_TOLEFT"},
    {ID_PLAY_GO_TOLEFT_FRAME, L"PLAY_GO_TOLEFT_FRAME"},
    {ID_PLAY_GO_TORIGHT_FRAME, L"PLAY_GO_TORIGHT_FRAME"},
    {ID_PLAY_GO_TORIGHT, L"PLAY_GO_TORIGHT"},
    {ID_PLAY_GO_TOEND, L"PLAY_GO_TOEND"},
    {ID_PLAY_GO_JUMP, L"PLAY_GO_JUMP"},
    {ID_PLAY_GO_ADD_CURR_POS, L"PLAY_GO_ADD_CURR_POS"},
    {ID_PLAY_GO_STEP_LESS, L"PLAY_GO_STEP_LESS"},
    {ID_PLAY_GO_STEP_MORE, L"PLAY_GO_STEP_MORE"},
    {ID_PLAY_GO_STEPLIST_EDIT, L"PLAY_GO_STEPLIST_EDIT"},
    {ID_PLAY_PLAY, L"PLAY_PLAY"},
    {ID_PLAY_PAUSE, L"PLAY_PAUSE"},
    {ID_PLAY_STOP, L"PLAY_STOP"},
    {ID_PLAY_SPEED_LESS, L"PLAY_SPEED_LESS"},
    {ID_PLAY_SPEED_01, L"PLAY_SPEED_01"},
    {ID_PLAY_SPEED_LAST_USED, L"PLAY_SPEED_LAST_USED"},
    {ID_PLAY_SPEED_MORE, L"PLAY_SPEED_MORE"},
    {ID_PLAY_SPEED_EDIT, L"PLAY_SPEED_EDIT"},
    {ID_BM_GOTO, L"BM_GOTO"},
    {ID_BM_SELFORCURPOS, L"BM_SELFORCURPOS"},
    {ID_BM_COPY, L"BM_COPY"},
    {ID_OPTIONS_SETTINGS, L"OPTIONS_SETTINGS"},
    {ID_OPTIONS_VOLUME_UP, L"OPTIONS_VOLUME_UP"},
    {ID_OPTIONS_VOLUME_DOWN, L"OPTIONS_VOLUME_DOWN"},
    {ID_OPTIONS_VOLUME_MUTE, L"OPTIONS_VOLUME_MUTE"},
    {ID_OPTIONS_SYS_MIXER, L"OPTIONS_SYS_MIXER"},
    {ID_OPTIONS_SYS_SETTINGS, L"OPTIONS_SYS_SETTINGS"},
    {IDOK, L"OK"},
    {IDCANCEL, L"CANCEL"},
    {ID_HELP_DEBUG_FILES, L"HELP_DEGUG_FILES"},
    {ID_PLAYR_JUMP_POPUPCMD, L"PLAYR_JUMP_POPUPCMD"},
    {ID_HELP_HOMEPAGE, L"HELP_HOMEPAGE"},
    {ID_OPEN_MAIN_WND, L"OPEN_MAIN_WND"},
    {ID_FILE_MRU_FILE1 + 0, L"FILE_MRU_FILE1"},
    {ID_FILE_MRU_FILE1 + 1, L"FILE_MRU_FILE2"},
    {ID_FILE_MRU_FILE1 + 2, L"FILE_MRU_FILE3"},
    {ID_FILE_MRU_FILE1 + 3, L"FILE_MRU_FILE4"},
    {ID_FILE_MRU_FILE1 + 4, L"FILE_MRU_FILE5"},
    {ID_FILE_MRU_FILE1 + 5, L"FILE_MRU_FILE6"},
    {ID_FILE_MRU_FILE1 + 6, L"FILE_MRU_FILE7"},
    {ID_FILE_MRU_FILE1 + 7, L"FILE_MRU_FILE8"},
    {ID_FILE_MRU_FILE1 + 8, L"FILE_MRU_FILE9"},
    {ID_FILE_MRU_FILE1 + 9, L"FILE_MRU_FILE10"},
    {ID_FILE_MRU_FILE1 + 10, L"FILE_MRU_FILE11"},
    {ID_FILE_MRU_FILE1 + 11, L"FILE_MRU_FILE12"},
    {ID_FILE_MRU_FILE1 + 12, L"FILE_MRU_FILE13"},
    {ID_FILE_MRU_FILE1 + 13, L"FILE_MRU_FILE14"},
    {ID_FILE_MRU_FILE1 + 14, L"FILE_MRU_FILE15"},
    {ID_FILE_MRU_FILE1 + 15, L"FILE_MRU_FILE16"},
    {ID_APP_ABOUT, L"APP_ABOUT"},
    {ID_HELP_FINDER, L"HELP_FINDER"},
    {ID_HELP, L"HELP"},
    {IDC_BUTTON_PLAY, L"BUTTON_PLAY"},
    {IDC_BUTTON_SPEED_MORE, L"BUTTON_SPEED_MORE"},
    {IDC_BUTTON_SPEED_LESS, L"BUTTON_SPEED_LESS"},
    {IDC_BUTTON_STOP, L"BUTTON_STOP"},
    {IDC_BUTTON_PAUSE, L"BUTTON_PAUSE"},
    {IDC_BUTTON_TOSTART, L"BUTTON_TOSTART"},
    {IDC_BUTTON_TOLEFT, L"BUTTON_TOLEFT"},
    {IDC_BUTTON_TORIGHT, L"BUTTON_TORIGHT"},
    {IDC_BUTTON_TOEND, L"BUTTON_TOEND"},
    {IDC_BUTTON_FRAME_L, L"BUTTON_FRAME_L"},
    {IDC_BUTTON_FRAME_R, L"BUTTON_FRAME_R"},
};

// Created empty on first use and filled by BuildCommandList; being empty is what marks it as not
// yet built.
std::vector<QVR_COMMAND>& TheCommandList()
{
    static std::vector<QVR_COMMAND> list;
    return list;
}

// A template's text before its "%s" and the blanks or opening bracket that lead to it, with
// its mnemonic: "&Left by" is not the start of "L&eft by one frame".
std::wstring TemplateLead(UINT id)
{
    std::wstring lead = LoadResText(id);
    // Without a "%s", find returns npos, the largest size_t, and min keeps the whole text. "Back
    // (%s)" is cut to "Back (" here and to "Back" by the loop below.
    lead.resize(std::min(lead.size(), lead.find(L"%s")));
    while (!lead.empty() && (lead.back() == L' ' || lead.back() == L'(')) {
        lead.pop_back();
    }
    return lead;
}

bool StartsWith(const std::wstring& text, const std::wstring& lead)
{
    // An empty lead must not match: a text resource that could not be loaded would otherwise fit
    // every menu item.
    return !lead.empty() && text.compare(0, lead.size(), lead) == 0;
}

// The texts the frame writes into the step items at run time go back to one fixed form, so a
// command keeps its display name whatever step was shown when the list was built.
std::wstring NormaliseRewrittenText(const std::wstring& text)
{
    for (const UINT id : {IDS_LEFT_BY, IDS_RIGHT_BY}) {
        if (StartsWith(text, TemplateLead(id))) {
            // For a template that ends in "%s" the added blank keeps the dots in the name:
            // WalkMenu strips "..." only at the very end of a text, and here a blank follows it.
            return FormatResString(id, L"...") + L" ";
        }
    }
    for (const UINT id : {IDS_USE_PREV_STEP_MENU, IDS_USE_NEXT_STEP_MENU}) {
        const std::wstring lead = TemplateLead(id);
        if (StartsWith(text, lead)) {
            // The step shown behind the lead is dropped altogether.
            return lead;
        }
    }
    return text;
}

// Path segments are joined with '&', which no item text keeps after its mnemonics are removed.
void WalkMenu(HMENU menu, std::wstring* path, std::vector<QVR_COMMAND>* out)
{
    // GetMenuItemCount gives -1 for a bad handle, so the loop does not run.
    for (int position = 0; position < ::GetMenuItemCount(menu); ++position) {
        // An item that opens a submenu yields -1 as its id and a separator 0. Neither is excluded
        // below, so submenus are still entered.
        const UINT id = ::GetMenuItemID(menu, position);
        if (IsExcludedCommand(id)) {
            continue;
        }
        wchar_t buffer[1025] = {};
        ::GetMenuStringW(menu, static_cast<UINT>(position), buffer, 1024, MF_BYPOSITION);
        std::wstring text = buffer;
        // Separators have no text and drop out here.
        if (text.empty()) {
            continue;
        }
        // A menu text carries its shortcut behind a tab: "&Open...\tCtrl+O" is cut to "&Open...".
        const size_t tab = text.find(L'\t');
        if (tab != std::wstring::npos) {
            text.resize(tab);
        }
        // Has to come after the shortcut is cut and before the mnemonics go, because the templates
        // it compares with still contain their '&'.
        text = NormaliseRewrittenText(text);
        std::erase(text, L'&');
        // "Open..." becomes "Open"; the dots only announce a dialog.
        if (text.size() >= 3 && text.compare(text.size() - 3, 3, L"...") == 0) {
            text.resize(text.size() - 3);
        }
        if (HMENU sub = ::GetSubMenu(menu, position)) {
            *path += L'&';
            *path += text;
            // The path is shared by all levels: the submenu's own text is appended for the walk
            // below it and taken off again afterwards. Cutting at the last '&' is right because
            // each level restores what it added.
            WalkMenu(sub, path, out);
            path->resize(path->rfind(L'&'));
        }
        // Submenu heads and items without an id are not commands and get no entry, though a
        // submenu's text is part of its items' names.
        if (id != 0 && id != static_cast<UINT>(-1)) {
            const std::wstring joined = *path + L'&' + text;
            std::wstring name;
            // Starts at 1 to skip the leading joiner: "&File&Open" becomes "File - Open".
            for (size_t i = 1; i < joined.size(); ++i) {
                if (joined[i] == L'&') {
                    name += L" - ";
                } else {
                    name += joined[i];
                }
            }
            out->push_back(QVR_COMMAND{static_cast<WORD>(id), name});
        }
    }
}

}  // namespace

// Commands that are kept out of the command list, and so have no display name. WalkMenu tests this
// before looking for a submenu.
bool IsExcludedCommand(UINT id)
{
    switch (id) {
    case IDCANCEL:
    case ID_HELP_DEBUG_FILES:
    case ID_PLAYR_JUMP_POPUPCMD:
    case ID_HELP_HOMEPAGE:
    case ID_OPEN_MAIN_WND:
    case ID_APP_ABOUT:
    case ID_HELP_FINDER:
    case ID_HELP:
        return true;
    default:
        // The sixteen recent-file items, both ends included.
        return id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_FILE1 + 15;
    }
}

// The comparison is exact, upper and lower case included. Null and unknown names give 0, the value
// for "no command".
UINT CommandIdOfName(const wchar_t* name)
{
    if (name == nullptr) {
        return 0;
    }
    for (const CommandNameEntry& row : CommandNameTable) {
        if (std::wcscmp(row.name, name) == 0) {
            return row.id;
        }
    }
    return 0;
}

// The reverse of CommandIdOfName; an id without a row gives an empty string.
std::wstring CommandNameOfId(UINT id)
{
    for (const CommandNameEntry& row : CommandNameTable) {
        if (row.id == id) {
            return row.name;
        }
    }
    return std::wstring();
}

// Returns a fresh list and leaves the shared one alone, so it can be used on any menu at any time.
// A null menu gives an empty list.
std::vector<QVR_COMMAND> WalkCommandMenu(HMENU menu)
{
    std::vector<QVR_COMMAND> list;
    std::wstring path;
    if (menu != nullptr) {
        WalkMenu(menu, &path, &list);
    }
    return list;
}

void BuildCommandList(HMENU menu)
{
    std::vector<QVR_COMMAND>& list = TheCommandList();
    // The first successful walk fixes the names; later calls ignore their menu. A walk that found
    // nothing leaves the list empty, so the next call tries again.
    if (list.empty()) {
        list = WalkCommandMenu(menu);
    }
}

void BuildCommandList()
{
    // Saves loading the menu resource when the list is already there.
    if (!TheCommandList().empty()) {
        return;
    }
    HMENU menu = ::LoadMenuW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINFRAME));
    BuildCommandList(menu);
    // A loaded menu that belongs to no window is not freed by Windows. The list holds copies of
    // the texts, so the menu can go at once.
    if (menu != nullptr) {
        ::DestroyMenu(menu);
    }
}

// A reference to the shared list, not a copy; it is empty until BuildCommandList has run.
const std::vector<QVR_COMMAND>& CommandList() { return TheCommandList(); }

std::wstring CommandDisplayName(UINT id)
{
    for (const QVR_COMMAND& command : TheCommandList()) {
        // Entries store the id as a WORD, so the argument is cut to 16 bits before the comparison.
        // No match gives an empty string.
        if (command.id == static_cast<WORD>(id)) {
            return command.name;
        }
    }
    return std::wstring();
}

// Meant for traces, so it never returns null: an id without a row gives "?", and id 0 gives the
// empty name of the first row. The texts are literals and need no freeing.
const wchar_t* CommandSymbolName(UINT id)
{
    for (const SymbolEntry& entry : kSymbols) {
        if (entry.id == id) {
            return entry.name;
        }
    }
    return L"?";
}

int CommandSymbolCount() { return static_cast<int>(std::size(kSymbols)) - 1; }

// Fixed English names, independent of the interface language, unlike the resource texts in
// KeyText. Another key gives its number in decimal: 65 becomes "65".
std::wstring MediaKeyName(UINT virtualKey)
{
    switch (virtualKey) {
    case VK_VOLUME_MUTE:
        return L"VOLUME_MUTE";
    case VK_VOLUME_DOWN:
        return L"VOLUME_DOWN";
    case VK_VOLUME_UP:
        return L"VOLUME_UP";
    case VK_MEDIA_NEXT_TRACK:
        return L"MEDIA_NEXT_TRACK";
    case VK_MEDIA_PREV_TRACK:
        return L"MEDIA_PREV_TRACK";
    case VK_MEDIA_STOP:
        return L"MEDIA_STOP";
    case VK_MEDIA_PLAY_PAUSE:
        return L"MEDIA_PLAY_PAUSE";
    default:
        return std::to_wstring(virtualKey);
    }
}

// Hot-key controls and accelerators number their modifiers differently, so each bit is translated:
// Ctrl+Shift arrives as 2 + 1 = 3 and leaves as FCONTROL + FSHIFT = 12, plus FVIRTKEY and
// FNOINVERT, 15 in all. The extended-key bit has no accelerator flag and is dropped.
DWORD HotKeyToKeyValue(UINT virtualKey, UINT hotKeyModifiers)
{
    UINT flags = FVIRTKEY | FNOINVERT;
    if (hotKeyModifiers & HOTKEYF_ALT) {
        flags |= FALT;
    }
    if (hotKeyModifiers & HOTKEYF_CONTROL) {
        flags |= FCONTROL;
    }
    if (hotKeyModifiers & HOTKEYF_SHIFT) {
        flags |= FSHIFT;
    }
    return MakeKeyValue(virtualKey, flags);
}

// Names a key as the active keyboard layout does, apart from Enter. If Windows has no name for it,
// the zeroed buffer yields an empty string.
std::wstring KeyboardKeyName(UINT virtualKey)
{
    if (virtualKey == VK_RETURN) {
        return L"Enter";
    }
    // The scan code alone (no extended bit), as the key-name call reads it from bits 16-23.
    const UINT scanCode = ::MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
    wchar_t name[32] = {};
    ::GetKeyNameTextW(static_cast<LONG>((scanCode & 0xFF) << 16), name, 32);
    return name;
}

// Modifiers come in the fixed order Ctrl, Alt, Shift, so equal combinations give equal texts
// whatever the order of the flags.
std::wstring KeyText(UINT virtualKey, UINT accelFlags)
{
    std::wstring text;
    if (accelFlags & FCONTROL) {
        text += L"Ctrl+";
    }
    if (accelFlags & FALT) {
        text += L"Alt+";
    }
    if (accelFlags & FSHIFT) {
        text += L"Shift+";
    }
    // Navigation keys need names of their own: they share scan codes with the number pad, and
    // KeyboardKeyName, which passes no extended bit, would name the pad's key. Media keys take
    // their names from the resources.
    switch (virtualKey) {
    case VK_PRIOR:
        text += L"PgUp";
        break;
    case VK_NEXT:
        text += L"PgDown";
        break;
    case VK_END:
        text += L"End";
        break;
    case VK_HOME:
        text += L"Home";
        break;
    case VK_LEFT:
        text += L"Left";
        break;
    case VK_UP:
        text += L"Up";
        break;
    case VK_RIGHT:
        text += L"Right";
        break;
    case VK_DOWN:
        text += L"Down";
        break;
    case VK_INSERT:
        text += L"Ins";
        break;
    case VK_DELETE:
        text += L"Del";
        break;
    case VK_MEDIA_NEXT_TRACK:
        text += LoadResText(IDS_KEY_NEXT_TRACK);
        break;
    case VK_MEDIA_PREV_TRACK:
        text += LoadResText(IDS_KEY_PREV_TRACK);
        break;
    case VK_MEDIA_STOP:
        text += LoadResText(IDS_KEY_STOP);
        break;
    case VK_MEDIA_PLAY_PAUSE:
        text += LoadResText(IDS_KEY_PLAY_PAUSE);
        break;
    default:
        text += KeyboardKeyName(virtualKey);
        break;
    }
    // The settings keep key texts in comma-separated lists.
    for (wchar_t& c : text) {
        // Ctrl with the comma key becomes "Ctrl+<", which cannot be mistaken for a separator; a
        // full stop becomes '>' in the same way.
        if (c == L',') {
            c = L'<';
        } else if (c == L'.') {
            c = L'>';
        }
    }
    return text;
}

// Expects the key in the high word and the accelerator flags in the low byte: 0x0025000B is
// VK_LEFT with FVIRTKEY, FNOINVERT and FCONTROL, and gives "Ctrl+Left".
std::wstring KeyValueText(DWORD keyValue)
{
    return KeyText(HIWORD(keyValue), LOBYTE(LOWORD(keyValue)));
}
