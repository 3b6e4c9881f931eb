// Global hot keys: system-wide keys registered on the main window, so that a command runs while
// another program is active, and the four media keys registered without modifiers. Keeps the
// assignments ("GlobalHotkeys"), what is registered under which id, and the edit, commit and
// cancel operations of the options page.
#pragma once

#include "WinNT_SP/Include_VS2005/TypedValue.h"

#include <windows.h>

#include <string>
#include <vector>

// One registered hot key: the window it was registered on, its command (0 for a media key),
// its hot-key id and its key value.
struct GHK_ASSIGNED_HK {
    HWND window;
    WORD command;
    int id;
    DWORD keyValue;
};

// The media keys, in registration order, with their short and long text ids.
struct MediaKeyRow {
    UINT virtualKey;
    UINT shortTextId;
    UINT longTextId;
};
constexpr int kMediaKeyCount = 4;
extern const MediaKeyRow MediaKeyTable[kMediaKeyCount];

// Reserved for test registrations, which are released at once.
constexpr int kTestHotKeyId = 0xBFFE;
// The default assignments: Ctrl+Shift+N closes, Ctrl+Shift+O opens.
constexpr DWORD kDefaultCloseHotKey = 5111823;
constexpr DWORD kDefaultOpenHotKey = 5177359;

// Message texts (string table).
#define IDS_GHK_FAILED_LINE 123
#define IDS_GHK_SHORT_FORWARD 124
#define IDS_GHK_SHORT_REWIND 125
#define IDS_GHK_SHORT_STOP 126
#define IDS_GHK_SHORT_PLAY_PAUSE 127
#define IDS_GHK_FAILED_SET 129
#define IDS_GHK_UNREGISTER_FAILED 130
#define IDS_GHK_REGISTER_FAILED 131

class GHKSupp {
public:
    GHKSupp();
    virtual ~GHKSupp();
    GHKSupp(const GHKSupp&) = delete;
    GHKSupp& operator=(const GHKSupp&) = delete;

    // Start-up, once the main window exists: the stored list (or the defaults when the settings
    // hold none), and the registrations when global hot keys are in use.
    void Init();

    // Edits of the working list, for the options page.
    bool IsModified() const;
    void Commit();
    void Cancel();
    void SetDefaults();
    bool IsDefault() const;
    bool HasEntries() const;
    bool HasCommand(UINT command) const;
    bool HasCommandName(const wchar_t* storedName) const;
    DWORD GetKeyOfCommand(UINT command) const;
    UINT FindCommandByKey(DWORD keyValue) const;
    UINT FindCommandByHotKey(UINT virtualKey, UINT hotKeyModifiers) const;
    void SetHotKey(UINT command, DWORD keyValue);
    void RemoveHotKey(UINT command);
    std::wstring GetStoredHotKeyText(UINT command) const;

    // What is registered now.
    std::wstring GetRegisteredHotKeyText(UINT command) const;
    bool IsCommandRegistered(UINT command) const;
    UINT CommandOfHotKeyId(WPARAM hotKeyId) const;
    const std::vector<GHK_ASSIGNED_HK>& Registered() const { return m_registered; }

    // Registration; each returns an error text, empty on success.
    std::wstring TestRegister(DWORD keyValue) const;
    std::wstring GetUnavailableMediaKeysText() const;
    std::wstring GetConflictsText() const;
    std::wstring Register(GHK_ASSIGNED_HK& record);
    std::wstring RegisterAll(bool multimedia);
    std::wstring UnregisterAll();

    TypedValue& WorkingList() { return m_list; }
    const TypedValue& WorkingList() const { return m_list; }

    // The window the keys are registered on (the program hands over the main frame's before
    // Init); null until one is given, and nothing is registered then.
    HWND MainWindow() const { return m_window; }
    void SetWindow(HWND window) { m_window = window; }

private:
    int FindEntry(UINT command) const;

    std::vector<GHK_ASSIGNED_HK> m_registered;
    int m_nextId = 0;
    TypedValue m_list;
    TypedValue m_saved;
    HWND m_window = nullptr;
};

// The program's hot-key object (owned by the application object; null before it exists).
GHKSupp* GlobalHotKeys();
void SetGlobalHotKeys(GHKSupp* hotKeys);

// The key text of a media key's short ("Play/Pause") or long name; empty for other keys.
std::wstring MediaKeyShortText(UINT virtualKey);
