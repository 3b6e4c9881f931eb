// AccelSupp: the player's keyboard shortcuts. The defaults are the frame's accelerator table as
// loaded; only the differences are stored ("Shortcuts"). The merged table is installed as the
// frame's accelerators, answers key and command questions, gives the texts menus and tips show,
// and carries the edit, commit and cancel steps of the shortcuts options page.
#pragma once

#include "WinNT_SP/Include_VS2005/TypedValue.h"
#include "player/shell/keys/CQ_ShortcutManager.h"

#include <windows.h>

#include <string>
#include <vector>

// One stored entry of "Shortcuts" (and of "GlobalHotkeys"): {"Cmd" stored command name, "Key"
// key values as unsigned decimal text joined by ','}. List entries hold its text form.
struct CmdKeyRecord {
    TypedValue v[4];

    CmdKeyRecord();
    ~CmdKeyRecord();
    CmdKeyRecord(const CmdKeyRecord&) = delete;
    CmdKeyRecord& operator=(const CmdKeyRecord&) = delete;

    // Reads an entry's text; false when it is no record.
    bool Parse(const wchar_t* text);
    // The record's text form (valid until the next change of the record).
    const wchar_t* ToText();
    std::wstring Cmd() const { return v[1].GetStringValue(); }
    std::wstring Key() const { return v[2].GetStringValue(); }
    void SetCmd(const wchar_t* name) { v[1].SetStringValue(name); }
    void SetKey(const wchar_t* keys) { v[2].SetStringValue(keys); }
};

// Ascending (unsigned) key values as "%u" joined by ','.
std::wstring FormatKeyList(std::vector<DWORD> keys);
// The key values of a "Key" text: at most three items, only runs of decimal digits that fit in
// 32 bits count. `tooMany` (when given) tells that the text held more than three items.
std::vector<DWORD> ParseKeyList(const wchar_t* text, bool* tooMany = nullptr);

class AccelSupp : public IShortcutTexts {
public:
    // The most keys one command can hold.
    static constexpr int kMaxKeys = 3;

    AccelSupp();
    virtual ~AccelSupp();
    AccelSupp(const AccelSupp&) = delete;
    AccelSupp& operator=(const AccelSupp&) = delete;

    // Once the frame exists: keeps the address of its table handle, takes its table as the
    // defaults, reads "Shortcuts", rebuilds and installs the effective table.
    void Init(HACCEL* frameTable);

    bool IsModified() const;
    // Installs the edited table and stores it in "Shortcuts" (when modified).
    void Commit();
    // Back to the committed list (when modified); the frame's table was never touched.
    void Cancel();
    bool IsDefault() const;
    void RestoreDefaults();

    // The command of the first current row with exactly that key value; 0 when none.
    UINT FindCommandByKey(DWORD keyValue) const;
    UINT FindCommandByHotKey(UINT virtualKey, UINT hotKeyModifiers) const;
    // Up to three key values of the command in table order, `excluded` left out.
    std::vector<DWORD> CollectKeys(UINT command, bool fromDefaults, DWORD excluded = 0) const;
    // The command's current keys, ascending, as key texts joined by ", ".
    std::wstring GetKeysText(UINT command) const;
    // The keys text, with the command's registered global hot key added while "HKG_Use" is on.
    std::wstring GetShortcutText(UINT command) override;

    // Gives the command the key (taken from any other command first). A command that already
    // holds three other keys is left as it is: false then, true when the key was assigned.
    bool AssignKey(UINT command, UINT virtualKey, UINT hotKeyModifiers);
    void RemoveKey(UINT command, DWORD keyValue, bool rebuild);
    // The command's keys as list-box items (text, item data = key value), in table order.
    void FillKeyList(UINT command, HWND listBox) const;

    // Drops entries equal to the defaults, then merges; true when stored entries remain.
    bool Rebuild();
    // Installs the current table as the frame's. The new table is made first: when that fails
    // the old one stays, the failure is traced and the answer is false. An empty current table
    // leaves the frame without accelerators.
    bool Apply();

    // The registered global hot key's text of a command (the hot-key object answers it); the
    // text is added to the shortcut text while global hot keys are in use.
    using HotKeyTextFn = std::wstring (*)(UINT command, void* context);
    void SetHotKeyTextSource(HotKeyTextFn fn, void* context);

    // Window-free state for the options page and the tests.
    const std::vector<ACCEL>& DefaultTable() const { return m_defaults; }
    const std::vector<ACCEL>& CurrentTable() const { return m_current; }
    // The working list ("AccelArr") and the committed one ("AccelArrSaved").
    TypedValue& Entries() { return m_accelArr; }
    const TypedValue& SavedEntries() const { return m_accelArrSaved; }
    HACCEL* FrameTable() const { return m_frameTable; }

protected:
    // The table maker; a test replaces it to see a failing creation.
    virtual HACCEL CreateTable(ACCEL* entries, int count);

private:
    void PruneDefaults();
    bool MergeTable();
    // Index of the first entry naming that stored command, -1 when none.
    int FindEntry(const std::wstring& storedName) const;
    std::wstring EntryKeyText(uint32_t index) const;
    void SetEntry(uint32_t index, const std::wstring& name, const std::wstring& keys);

    HACCEL* m_frameTable = nullptr;
    std::vector<ACCEL> m_defaults;
    std::vector<ACCEL> m_current;
    TypedValue m_accelArr;
    TypedValue m_accelArrSaved;
    HotKeyTextFn m_hotKeyText = nullptr;
    void* m_hotKeyContext = nullptr;
};

// The program's one shortcut object (owned by the application object; null before it exists
// and in tests that make none).
AccelSupp* AppAccelSupp();
void SetAppAccelSupp(AccelSupp* accel);
