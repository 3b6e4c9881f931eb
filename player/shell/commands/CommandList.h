// The player's commands by name and number: the stored names under which shortcuts and hot keys
// are kept, the display names built from the main menu's texts, the symbolic names of the
// traces, and the packed key values with their texts ("Ctrl+Shift+N").
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// One entry of the command list: a command and its display name ("Play - Go - To Start").
struct QVR_COMMAND {
    WORD id;
    std::wstring name;
};

struct CommandNameEntry {
    const wchar_t* name;
    WORD id;
};

// The 46 commands that can carry a shortcut or a hot key, in their fixed order.
constexpr int kCommandNameCount = 46;
extern const CommandNameEntry CommandNameTable[kCommandNameCount];

// Ids that never enter the command list (dialog results, help, recent files, the jump items).
bool IsExcludedCommand(UINT id);
// The id of the first row with exactly that stored name (case matters); 0 when none.
UINT CommandIdOfName(const wchar_t* name);
// The stored name of the first row with that id; empty when none.
std::wstring CommandNameOfId(UINT id);

// Walks a menu into a command list in menu order (the normalised texts of the items that
// the frame rewrites at run time, submenus joined by " - ").
std::vector<QVR_COMMAND> WalkCommandMenu(HMENU menu);
// Fills the process-wide command list from the program's main menu (resource 128) the first
// time; later calls keep what it holds.
void BuildCommandList();
// Same, from a given menu (the main frame's menu bar or a test's).
void BuildCommandList(HMENU menu);
const std::vector<QVR_COMMAND>& CommandList();
// The display name of the command (compared as 16-bit ids); empty when none or not built.
std::wstring CommandDisplayName(UINT id);

// The trace name of a command id ("PLAY_PLAY", "" for 0, "?" for an unknown id).
const wchar_t* CommandSymbolName(UINT id);
// The number of names the symbol table holds besides the empty one of id 0.
int CommandSymbolCount();
// The trace name of a multimedia virtual key; other keys give their decimal number.
std::wstring MediaKeyName(UINT virtualKey);
// A key's name as its keyboard writes it, from the system's key-name call, except Enter,
// which Wine's call names Return; empty where the system has no name.
std::wstring KeyboardKeyName(UINT virtualKey);

// Key values: the virtual key in the high word, the accelerator flags in the low byte.
constexpr DWORD MakeKeyValue(UINT virtualKey, UINT accelFlags)
{
    return (static_cast<DWORD>(virtualKey & 0xFFFF) << 16) | (accelFlags & 0xFF);
}
// A hot-key control's key and HOTKEYF_ modifiers as a key value (with FVIRTKEY | FNOINVERT).
DWORD HotKeyToKeyValue(UINT virtualKey, UINT hotKeyModifiers);
// "Ctrl+Alt+Shift+" and the key's name; ',' and '.' become '<' and '>'.
std::wstring KeyText(UINT virtualKey, UINT accelFlags);
std::wstring KeyValueText(DWORD keyValue);
