// Stand-ins for what a control asks of the libraries above it: the bar that holds it
// (IUTKControlSite), the command-bars manager (IUTKControlBarsSite), the thread's input
// (IUTKControlInput) and the bars' services (IUTKControlServices). Each answers from fields a
// test sets and writes down what it is asked to do, so the controls' tests run without the
// command bars linked.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "toolkit/controls/CUTKControl.h"
#include "toolkit/controls/CUTKControlAction.h"
#include "toolkit/controls/CUTKControlActions.h"
#include "toolkit/controls/CUTKControls.h"
#include "toolkit/controls/IUTKControlSite.h"

namespace orvane::test {

// What a stand-in was asked to do, in order ("SetPopuped -1", "Redraw animate").
using CallLog = std::vector<std::string>;

class FakeBarsSite final : public IUTKControlBarsSite {
public:
    FakeBarsSite() : m_actions(new CUTKControlActions(this)) {}
    ~FakeBarsSite() { m_actions->InternalRelease(); }
    FakeBarsSite(const FakeBarsSite&) = delete;
    FakeBarsSite& operator=(const FakeBarsSite&) = delete;

    BOOL customizeMode = FALSE;
    BOOL actionsEnabled = TRUE;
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
    CUTKControlAction* FindAction(int nID) const override { return m_actions->FindAction(nID); }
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
    CUTKControlActions* m_actions;
};

class FakeControlSite final : public IUTKControlSite {
public:
    FakeControlSite() : m_controls(new CUTKControls())
    {
        m_controls->SetParent(this);
    }
    ~FakeControlSite() { m_controls->InternalRelease(); }
    FakeControlSite(const FakeControlSite&) = delete;
    FakeControlSite& operator=(const FakeControlSite&) = delete;

    // What the bar answers.
    int type = utkBarTypeNormal;
    int position = utkBarTop;
    int defaultButtonStyle = 0;
    int popupedIndex = -1;
    int trackingMode = 0;
    BOOL customizeMode = FALSE;
    BOOL closeOnExecute = FALSE;
    UINT* returnCmd = nullptr;
    CWnd* ownerSite = nullptr;
    IUTKControlSite* rootParent = nullptr;  // null: the site is its own root
    IUTKControlBarsSite* barsSite = nullptr;
    CUTKControl* controlPopup = nullptr;
    CSize buttonSize{23, 22};
    CSize iconSize{16, 16};
    CallLog calls;

    // The site's collection: controls added to it have the site as their parent.
    CUTKControls* Controls() const { return m_controls; }

    CWnd* GetSiteWnd() const override { return nullptr; }
    IAccessible* GetSiteAccessible() override { return nullptr; }
    IUTKControlSite* GetParentCommandBar() const override { return nullptr; }
    IUTKControlSite* GetRootParent() const override
    {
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
    IUTKComboPopup* AsComboPopup() override { return nullptr; }

    void RelayMouseMove(UINT, CPoint) override {}
    void RelayLButtonDown(UINT, CPoint) override {}
    void RelayRButtonDown(UINT, CPoint) override {}
    void SetVisible(BOOL) override {}
    void SetTitle(LPCTSTR) override {}
    void SetSeveralColumns(BOOL) override {}
    BOOL LoadMenu(HMENU, BOOL) override { return FALSE; }
    void OnControlsChanged() override { calls.push_back("OnControlsChanged"); }
    void OnControlSelected(BOOL bSelected, CUTKControl* pControl) override
    {
        calls.push_back(std::string(bSelected ? "Selected " : "Unselected ") +
                        std::to_string(pControl != nullptr ? pControl->GetIndex() : -1));
    }
    void Redraw(LPCRECT, BOOL bAnimate) override
    {
        calls.push_back(bAnimate ? "Redraw animate" : "Redraw");
    }
    void SetPending(DWORD bits) override { calls.push_back("SetPending " + std::to_string(bits)); }
    void UpdatePending() override { calls.push_back("UpdatePending"); }
    void OnRecalcLayout() override {}
    BOOL SetTrackingMode(int bMode, BOOL bSelectFirst, BOOL) override
    {
        calls.push_back("SetTrackingMode " + std::to_string(bMode) + " " +
                        std::to_string(bSelectFirst));
        trackingMode = bMode;
        return TRUE;
    }
    BOOL SetSelected(int, int) override { return FALSE; }
    BOOL SetPopuped(int nPopuped, BOOL) override
    {
        calls.push_back("SetPopuped " + std::to_string(nPopuped));
        popupedIndex = nPopuped;
        return TRUE;
    }
    BOOL Popup(CUTKControl*, BOOL) override { return FALSE; }
    void SetLastPressedIndex(int) override {}
    void SetFocusReturnWnd(HWND) override {}
    void HideKeyboardTips() override {}
    void FilterToolTipMessage(UINT, WPARAM, LPARAM) override {}
    void ExpandBar() override {}
    DWORD InternalAddRef() override { return 1; }
    DWORD InternalRelease() override { return 1; }

private:
    CUTKControls* m_controls;
};

class FakeControlInput final : public IUTKControlInput {
public:
    CallLog calls;

    void LockTracking() override { ++m_locks; }
    void UnlockTracking() override { --m_locks; }
    int GetLockCount() const override { return m_locks; }
    void SendTrackLost() override { calls.push_back("SendTrackLost"); }
    void AddTrustedWindow(HWND) override {}
    void RemoveTrustedWindow(HWND) override {}
    void HookKeyboard(CUTKHookManagerHookAble*) override { calls.push_back("HookKeyboard"); }
    void UnhookKeyboard(CUTKHookManagerHookAble*) override { calls.push_back("UnhookKeyboard"); }
    void TakeKeyInHand() override { calls.push_back("TakeKeyInHand"); }

private:
    int m_locks = 0;
};

class FakeTextFieldBars final : public IUTKTextFieldBars {
public:
    IUTKControlSite* CreateComboList(CUTKControlComboBox*, BOOL) override { return nullptr; }
    UINT TrackFieldMenu(IUTKControlBarsSite*, const UTKMenuCommand*, int, UINT, CPoint,
                        CWnd*) override
    {
        return 0;
    }
};

// Installed for its lifetime in place of the command bars' services; the bar-list work it is
// asked for is written down.
class FakeControlServices final : public IUTKControlServices {
public:
    FakeControlServices() { UTKInstallControlServices(this); }
    ~FakeControlServices() { UTKInstallControlServices(nullptr); }
    FakeControlServices(const FakeControlServices&) = delete;
    FakeControlServices& operator=(const FakeControlServices&) = delete;

    FakeControlInput input;
    FakeTextFieldBars textFieldBars;
    CallLog calls;

    IUTKControlInput& Input() override { return input; }
    IUTKTextFieldBars& TextFieldBars() override { return textFieldBars; }
    IUTKControlSite* CreatePopupBar(IUTKControlBarsSite*) override { return nullptr; }
    IUTKControlSite* FindListedBar(CUTKCommandBarList*, UINT) override { return nullptr; }
    IUTKControlSite* CloneBar(IUTKControlSite*, BOOL) override { return nullptr; }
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
