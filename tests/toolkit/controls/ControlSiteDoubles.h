// Stand-ins for what a control asks of the libraries above it: the bar that holds it
// (IUTKControlSite), the command-bars manager (IUTKControlBarsSite), the thread's input
// (IUTKControlInput), the bars' services (IUTKControlServices) and a combo box's list drop-down
// (IUTKComboPopup). Each answers from fields a test sets and writes down what it is asked to
// do, so the controls' tests run without the command bars linked.
#pragma once

#include "toolkit/controls/CUTKControl.h"
#include "toolkit/controls/CUTKControlAction.h"
#include "toolkit/controls/CUTKControlActions.h"
#include "toolkit/controls/CUTKControlComboBox.h"
#include "toolkit/controls/CUTKControls.h"
#include "toolkit/controls/IUTKControlSite.h"

#include <windows.h>

#include <cwchar>
#include <string>
#include <vector>

namespace orvane::test {

// What a stand-in was asked to do, in order ("SetPopuped -1", "Redraw animate").
using CallLog = std::vector<std::string>;

// The calls as one line, comma-separated, for a test's expectations.
inline std::string Joined(const CallLog& calls)
{
    // Puts the separator before every call but the first: two calls give "Redraw, UpdatePending"
    // and an empty log gives an empty string.
    std::string text;
    for (const std::string& call : calls) {
        text += (text.empty() ? "" : ", ") + call;
    }
    return text;
}

// Command-bars manager with a real action collection behind it, so FindAction and CreateAction
// work together as a control expects. Most of the other answers are fixed at nothing, zero or
// FALSE.
class FakeBarsSite final : public IUTKControlBarsSite {
public:
    // The collection is given this object while it is still being built. m_actions is declared
    // last, so the other fields are already set at that point.
    FakeBarsSite() : m_actions(new CUTKControlActions(this)) {}
    ~FakeBarsSite() { m_actions->InternalRelease(); }
    // Not copyable, because two copies would each release the same collection.
    FakeBarsSite(const FakeBarsSite&) = delete;
    FakeBarsSite& operator=(const FakeBarsSite&) = delete;

    // A test changes these between calls, and the control sees the new answer the next time it
    // asks.
    BOOL customizeMode = FALSE;
    BOOL actionsEnabled = TRUE;
    // Command ids reported as used, in order and with repeats. They are kept here and not in
    // calls.
    std::vector<UINT> usedCommands;
    // What it was asked to do (a const ask writes here too).
    mutable CallLog calls;

    CUTKControlActions* Actions() const { return m_actions; }

    CWnd* GetSite() const override { return nullptr; }
    CUTKPaintManager* GetPaintManager() const override { return nullptr; }
    CUTKImageManager* GetImageManager() const override { return nullptr; }
    BOOL IsCustomizeMode() const override { return customizeMode; }
    BOOL IsCustomizeAvail() const override { return FALSE; }
    BOOL IsCustomizeAll() const override { return FALSE; }
    CUTKControl* GetDragControl() const override { return nullptr; }
    void SetDragControl(CUTKControl*) override {}
    BOOL IsActionsEnabled() const override { return actionsEnabled; }
    // Looks in the real collection and writes nothing down, so lookups do not disturb the expected
    // log.
    CUTKControlAction* FindAction(int nID) const override { return m_actions->FindAction(nID); }
    // Logs the request and then really adds the action, so a later FindAction with the same id can
    // return it.
    CUTKControlAction* CreateAction(int nID) override
    {
        calls.push_back("CreateAction " + std::to_string(nID));
        return m_actions->Add(nID);
    }
    void SetCommandUsed(UINT nID) override { usedCommands.push_back(nID); }
    void ClosePopups() const override { calls.push_back("ClosePopups"); }
    BOOL OnFrameAccel(UINT) override { return FALSE; }
    void RecalcFrameLayout(BOOL) override {}
    int GetBarCount() const override { return 0; }
    IUTKControlSite* GetBarSite(int) const override { return nullptr; }
    IUTKControlSite* CreatePopupBar() override { return nullptr; }
    UINT TrackPopupBar(IUTKControlSite*, UINT, int, int, CWnd*) override { return 0; }

private:
    // Owns the reference taken with new until the destructor gives it back.
    CUTKControlActions* m_actions;
};

// Bar with a real control collection. It answers from its public fields, and the two setters
// SetTrackingMode and SetPopuped write to those same fields, so a control that changes the state
// reads the change back.
class FakeControlSite final : public IUTKControlSite {
public:
    FakeControlSite() : m_controls(new CUTKControls())
    {
        // Done in the constructor, before a test can add a control, so that added controls find
        // their parent.
        m_controls->SetParent(this);
    }
    ~FakeControlSite() { m_controls->InternalRelease(); }
    // Not copyable: a copy would release the same collection again, and the collection's parent
    // would still be the first site.
    FakeControlSite(const FakeControlSite&) = delete;
    FakeControlSite& operator=(const FakeControlSite&) = delete;

    // What the bar answers.
    int type = utkBarTypeNormal;
    // Kept apart from type: a test that stands for a popup sets both, as FakeComboList does.
    int position = utkBarTop;
    int defaultButtonStyle = 0;
    // -1 means that no control has its popup open. SetPopuped overwrites it.
    int popupedIndex = -1;
    // SetTrackingMode overwrites this, so a test can set a starting mode and read the final one
    // here.
    int trackingMode = 0;
    BOOL customizeMode = FALSE;
    BOOL closeOnExecute = FALSE;
    // Handed out as it is by GetReturnCmd. The site itself does not write through it.
    UINT* returnCmd = nullptr;
    // Answers both GetOwnerSite and GetSite, so a test cannot give the two different windows.
    CWnd* ownerSite = nullptr;
    CWnd* siteWnd = nullptr;  // the bar's own window, where fields place their edit windows
    IUTKControlSite* rootParent = nullptr;  // null: the site is its own root
    IUTKControlBarsSite* barsSite = nullptr;
    CUTKControl* controlPopup = nullptr;
    CSize buttonSize{23, 22};
    CSize iconSize{16, 16};
    IUTKComboPopup* comboPopup = nullptr;  // set when the site is a combo box's drop-down
    CallLog calls;

    // The site's collection: controls added to it have the site as their parent.
    CUTKControls* Controls() const { return m_controls; }

    CWnd* GetSiteWnd() const override { return siteWnd; }
    IAccessible* GetSiteAccessible() override { return nullptr; }
    IUTKControlSite* GetParentCommandBar() const override { return nullptr; }
    IUTKControlSite* GetRootParent() const override
    {
        // The interface asks for a non-const site from a const method, so the site has to cast
        // away const to name itself as the root.
        return rootParent != nullptr ? rootParent : const_cast<FakeControlSite*>(this);
    }
    CWnd* GetOwnerSite() const override { return ownerSite; }
    CWnd* GetSite() const override { return ownerSite; }
    IUTKControlBarsSite* GetBarsSite() const override { return barsSite; }
    CUTKPaintManager* GetPaintManager() const override { return nullptr; }
    CUTKImageManager* GetImageManager() const override { return nullptr; }
    BOOL IsCustomizeMode() const override { return customizeMode; }
    BOOL IsCustomizable() const override { return TRUE; }
    int GetType() const override { return type; }
    int GetPosition() const override { return position; }
    UINT GetBarID() const override { return 0; }
    DWORD GetBarStyle() const override { return 0; }
    // Follows from type alone, so a test that changes type needs no second field for this answer.
    BOOL IsPopupBar() const override { return type == utkBarTypePopup; }
    BOOL IsVisible() const override { return TRUE; }
    int GetWidth() const override { return 0; }
    CString GetTitle() const override { return CString(); }
    BOOL IsToolbarListed() const override { return FALSE; }
    CSize GetButtonSize() const override { return buttonSize; }
    CSize GetIconSize() const override { return iconSize; }
    CSize GetLargeIconSize(BOOL) const override { return CSize(32, 32); }
    int GetDefaultButtonStyle() const override { return defaultButtonStyle; }
    CSize GetControlSpacing() const override { return CSize(0, 0); }
    CRect GetBorders() override { return CRect(0, 0, 0, 0); }
    BOOL IsWidthLimited() const override { return FALSE; }
    CUTKControls* GetControls() const override { return m_controls; }
    // Goes to the real collection, so the index means the same as in Controls().
    CUTKControl* GetControl(int nIndex) const override { return m_controls->GetAt(nIndex); }
    CUTKControl* GetSelectedControl() const override { return nullptr; }
    int GetDefaultItem(UINT, BOOL) const override { return -1; }
    int GetTrackingMode() const override { return trackingMode; }
    int GetPopupedIndex() const override { return popupedIndex; }
    BOOL IsHoverPopup() const override { return FALSE; }
    BOOL IsCloseOnExecute() const override { return closeOnExecute; }
    UINT* GetReturnCmd() const override { return returnCmd; }
    HWND GetFocusReturnWnd() const override { return nullptr; }
    CUTKControl* GetControlPopup() const override { return controlPopup; }
    BOOL IsExpanded() const override { return TRUE; }
    BOOL HasHiddenCommands() const override { return FALSE; }
    BOOL IsShowShadow() const override { return FALSE; }
    IPaintedBar* GetPaintedBar() override { return nullptr; }
    IUTKComboPopup* AsComboPopup() override { return comboPopup; }

    void RelayMouseMove(UINT, CPoint) override {}
    void RelayLButtonDown(UINT, CPoint) override {}
    void RelayRButtonDown(UINT, CPoint) override {}
    void SetVisible(BOOL) override {}
    void SetTitle(LPCTSTR) override {}
    void SetSeveralColumns(BOOL) override {}
    BOOL LoadMenu(HMENU, BOOL) override { return FALSE; }
    void OnControlsChanged() override { calls.push_back("OnControlsChanged"); }
    // Logs the control's index, as in "Selected 2", or -1 for a null control.
    void OnControlSelected(BOOL bSelected, CUTKControl* pControl) override
    {
        calls.push_back(std::string(bSelected ? "Selected " : "Unselected ") +
                        std::to_string(pControl != nullptr ? pControl->GetIndex() : -1));
    }
    // Logs whether animation was asked for. The rectangle is left out, so a test cannot tell a
    // partial redraw from a full one.
    void Redraw(LPCRECT, BOOL bAnimate) override
    {
        calls.push_back(bAnimate ? "Redraw animate" : "Redraw");
    }
    void SetPending(DWORD bits) override { calls.push_back("SetPending " + std::to_string(bits)); }
    void UpdatePending() override { calls.push_back("UpdatePending"); }
    void OnRecalcLayout() override {}
    // Logs the mode and the select-first flag, as in "SetTrackingMode 1 0". The third argument is
    // not recorded.
    BOOL SetTrackingMode(int bMode, BOOL bSelectFirst, BOOL) override
    {
        calls.push_back("SetTrackingMode " + std::to_string(bMode) + " " +
                        std::to_string(bSelectFirst));
        trackingMode = bMode;
        return TRUE;
    }
    // Refuses and logs nothing, so a selection cannot be followed through this call.
    BOOL SetSelected(int, int) override { return FALSE; }
    // Records the index and reports success, but opens or closes nothing and tells no control. A
    // test that needs the popup itself to react has to drive it separately.
    BOOL SetPopuped(int nPopuped, BOOL) override
    {
        calls.push_back("SetPopuped " + std::to_string(nPopuped));
        popupedIndex = nPopuped;
        return TRUE;
    }
    // Refuses to open, unlike the recording bar that counts such requests in the press tests.
    BOOL Popup(CUTKControl*, BOOL) override { return FALSE; }
    void SetLastPressedIndex(int) override {}
    void SetFocusReturnWnd(HWND) override {}
    void HideKeyboardTips() override {}
    void FilterToolTipMessage(UINT, WPARAM, LPARAM) override {}
    void ExpandBar() override {}
    // The site is not counted: it lives as long as the C++ object that holds it. A control may
    // therefore release it without destroying it, which lets FakeComboList keep one as a plain
    // member.
    DWORD InternalAddRef() override { return 1; }
    DWORD InternalRelease() override { return 1; }

private:
    CUTKControls* m_controls;
};

// Stands for the thread's input. Lock calls change a balance and the remaining recorded requests
// go to the log in order.
class FakeControlInput final : public IUTKControlInput {
public:
    CallLog calls;

    // Kept as a count and not logged. A test expects 0 once each lock has been undone; a negative
    // value means more unlocks than locks.
    void LockTracking() override { ++m_locks; }
    void UnlockTracking() override { --m_locks; }
    int GetLockCount() const override { return m_locks; }
    void SendTrackLost() override { calls.push_back("SendTrackLost"); }
    void AddTrustedWindow(HWND) override {}
    void RemoveTrustedWindow(HWND) override {}
    // The log holds the call but not the object, so it shows the order of hooking and unhooking
    // and not who asked.
    void HookKeyboard(CUTKHookManagerHookAble*) override { calls.push_back("HookKeyboard"); }
    void UnhookKeyboard(CUTKHookManagerHookAble*) override { calls.push_back("UnhookKeyboard"); }
    void TakeKeyInHand() override { calls.push_back("TakeKeyInHand"); }

private:
    int m_locks = 0;
};

// A list drop-down as a combo box sees it: items in a vector, a selection and a top item, the
// searches of a list box (from the item after start round to it, case ignored), and the keys
// the combo hands it: the arrows, Home and End move the selection and the owner combo is told,
// as a list box's owner is; every other key is only written down.
class FakeComboPopup final : public IUTKComboPopup {
public:
    std::vector<CString> items;
    // -1 means that nothing is selected, as with a list box.
    int selection = -1;
    int top = 0;
    // Returned unchanged by GetListIconId.
    int listIconId = -1;
    CUTKControlComboBox* owner = nullptr;
    // What it was asked to change ("SetCurSel 2", "SetTopIndex 1", "key 40").
    CallLog calls;

    CUTKControlComboBox* GetOwnerCombo() const override { return owner; }
    void SetOwnerCombo(CUTKControlComboBox* combo) override { owner = combo; }
    int GetCurSel() const override { return selection; }
    int FindString(int start, LPCWSTR text) const override { return Find(start, text, false); }
    int FindStringExact(int start, LPCWSTR text) const override
    {
        return Find(start, text, true);
    }
    // Logs the request even when it fails. An index outside the list returns LB_ERR and leaves top
    // as it was.
    int SetTopIndex(int index) override
    {
        calls.push_back("SetTopIndex " + std::to_string(index));
        if (index < 0 || index >= Count()) {
            return LB_ERR;
        }
        top = index;
        return 0;
    }
    // An index outside the list clears the selection. The owner is not told here, as it is for a
    // selection made by key.
    void SetCurSel(int index) override
    {
        calls.push_back("SetCurSel " + std::to_string(index));
        selection = index >= 0 && index < Count() ? index : -1;
    }
    // An index outside the list gives empty text, so a caller may pass -1 when nothing is
    // selected.
    void GetText(int index, CString& text) const override
    {
        text = index >= 0 && index < Count() ? items[static_cast<size_t>(index)] : CString();
    }
    // Moves the selection for the four keys and calls OnSelChanged on the combo passed in, if the
    // selection really changed. It returns TRUE for other keys as well.
    BOOL ProcessHookKeyDown(CUTKControlComboBox* combo, UINT key, LPARAM) override
    {
        calls.push_back("key " + std::to_string(key));
        // Kept to detect a change: Down on the last item leaves the selection where it was, so the
        // combo hears nothing.
        const int before = selection;
        // Is -1 for an empty list, which makes Down and End yield -1, no selection, without a
        // special case.
        const int last = Count() - 1;
        if (key == VK_DOWN) {
            selection = selection < last ? selection + 1 : last;
        } else if (key == VK_UP) {
            // With nothing selected, Up goes to the first item, or stays at -1 if the list is
            // empty.
            selection = selection > 0 ? selection - 1 : (last >= 0 ? 0 : -1);
        } else if (key == VK_HOME) {
            selection = last >= 0 ? 0 : -1;
        } else if (key == VK_END) {
            selection = last;
        }
        if (selection != before && combo != nullptr) {
            combo->OnSelChanged();
        }
        return TRUE;
    }
    // Adds at the end without sorting and returns the new item's index, so items keep the order in
    // which they were added.
    int AddString(LPCWSTR text) override
    {
        items.emplace_back(text);
        return Count() - 1;
    }
    int GetCount() const override { return Count(); }
    // Puts back the starting state of the list. Items, selection and top item go together, so no
    // index points past the end.
    void ResetContent() override
    {
        calls.push_back("ResetContent");
        items.clear();
        selection = -1;
        top = 0;
    }
    int GetListIconId() const override { return listIconId; }

private:
    int Count() const { return static_cast<int>(items.size()); }
    // Search behind FindString and FindStringExact: the first compares the start of each item, the
    // second the whole text. The text must not be null, since its length is taken first.
    int Find(int start, LPCWSTR text, bool exact) const
    {
        const size_t length = std::wcslen(text);
        // Runs once per item and not at all for an empty list, so the remainder below is not taken
        // by zero.
        for (int step = 1; step <= Count(); ++step) {
            // Adding Count() keeps the sum from going negative when start is -1. With 3 items,
            // start -1 visits 0, 1, 2, and start 2 visits 0, 1, 2 as well, with the start item
            // last.
            const int index = (start + step + Count()) % Count();
            const CString& item = items[static_cast<size_t>(index)];
            // The length test keeps an item shorter than the text from matching. Empty text
            // matches the first item visited.
            const bool found =
                exact ? ::_wcsicmp(item, text) == 0
                      : static_cast<size_t>(item.GetLength()) >= length &&
                            ::_wcsnicmp(item, text, length) == 0;
            if (found) {
                return index;
            }
        }
        return LB_ERR;
    }
};

// A combo box's list drop-down: the bar the combo holds and the list it sees through it.
struct FakeComboList {
    // Makes the bar report itself as a list popup and links it to the list, so a combo that holds
    // the bar can reach the items through AsComboPopup.
    FakeComboList()
    {
        bar.type = utkBarTypePopup;
        bar.position = utkBarListBox;
        bar.comboPopup = &popup;
    }
    // Not copyable: the copy's bar would still point at the first object's popup.
    FakeComboList(const FakeComboList&) = delete;
    FakeComboList& operator=(const FakeComboList&) = delete;

    FakeComboPopup popup;
    FakeControlSite bar;
    // Set by CreateComboList, so a test can check what the combo asked for.
    BOOL itemIcons = FALSE;  // as the combo asked for it
};

// Lends combo boxes a list that the test owns. The list has to outlive the combo that uses it.
class FakeTextFieldBars final : public IUTKTextFieldBars {
public:
    // The drop-down handed to the next combo box made; none while null.
    FakeComboList* comboList = nullptr;

    // Makes the asking combo the list's owner before handing out the bar. The same list is lent
    // again on the next request, and its owner is then replaced. With no list set the combo gets
    // null.
    IUTKControlSite* CreateComboList(CUTKControlComboBox* combo, BOOL itemIcons) override
    {
        if (comboList == nullptr) {
            return nullptr;
        }
        comboList->popup.SetOwnerCombo(combo);
        comboList->itemIcons = itemIcons;
        return &comboList->bar;
    }
    UINT TrackFieldMenu(IUTKControlBarsSite*, const UTKMenuCommand*, int, UINT, CPoint,
                        CWnd*) override
    {
        // 0 means that no menu command was chosen.
        return 0;
    }
};

// Installed for its lifetime in place of the command bars' services; the bar-list work it is
// asked for is written down.
class FakeControlServices final : public IUTKControlServices {
public:
    // The members are built before this body runs, so a caller that reaches the services through
    // the installed pointer finds them ready.
    FakeControlServices() { UTKInstallControlServices(this); }
    // Leaves no services installed instead of putting earlier ones back, so a test should have one
    // of these at a time and let it outlive the controls that use it.
    ~FakeControlServices() { UTKInstallControlServices(nullptr); }
    // Not copyable, because the end of a copy would uninstall the services while the first object
    // is still in use.
    FakeControlServices(const FakeControlServices&) = delete;
    FakeControlServices& operator=(const FakeControlServices&) = delete;

    FakeControlInput input;
    FakeTextFieldBars textFieldBars;
    // Bar-list requests. Input requests are in input.calls, so the order between the two logs is
    // not recorded.
    CallLog calls;

    IUTKControlInput& Input() override { return input; }
    IUTKTextFieldBars& TextFieldBars() override { return textFieldBars; }
    IUTKControlSite* CreatePopupBar(IUTKControlBarsSite*) override { return nullptr; }
    IUTKControlSite* FindListedBar(CUTKCommandBarList*, UINT) override { return nullptr; }
    IUTKControlSite* CloneBar(IUTKControlSite*, BOOL) override { return nullptr; }
    // Logs the id it was given and then advances the caller's counter by one: called with 5 it
    // writes "GenerateBarList 5" and leaves 6. Successive calls therefore show different ids.
    void GenerateBarList(IUTKControlSite*, DWORD& nextId, CUTKCommandBarList*, void*) override
    {
        calls.push_back("GenerateBarList " + std::to_string(nextId));
        ++nextId;
    }
    void RestoreBarList(IUTKControlSite*, CUTKCommandBarList*) override
    {
        calls.push_back("RestoreBarList");
    }
    IUTKControlBarsSite* FindFrameBarsSite(CWnd*) override { return nullptr; }
    CUTKControlComboBoxPopupBar* ComboPopupOf(IUTKControlSite*) override { return nullptr; }
    CUTKControlComboBoxList* ComboListOf(IUTKControlSite*) override { return nullptr; }
};

}  // namespace orvane::test
