// What a control needs of the bar that holds it (IUTKControlSite), of the command-bars manager
// above the bar (IUTKControlBarsSite) and of the thread's mouse and keyboard managers
// (IUTKControlInput), and for text fields the combo box's drop-down (IUTKComboPopup) and what the
// command bars make for them (IUTKTextFieldBars). Controls reach their bar only through these;
// the command bars implement them, and the program installs their services
// (IUTKControlServices) when it starts (UTKInstallCommandBars); a test may put a stand-in in
// their place. The controls' library stands
// below the command bars': the bar classes named here are only handed through to callers above.
#pragma once

#include "platform/framework/CRect.h"
#include "platform/framework/CStringT.h"
#include "platform/framework/window/CWnd.h"

#include <windows.h>
#include <oleacc.h>

class CUTKCommandBar;
class CUTKCommandBarList;
class CUTKCommandBars;
class CUTKControlComboBoxList;
class CUTKControlComboBoxPopupBar;
class CUTKControl;
class CUTKControlAction;
class CUTKControlComboBox;
class CUTKControls;
class CUTKHookManagerHookAble;
class CUTKImageManager;
class CUTKPaintManager;
class IPaintedBar;
class IUTKComboPopup;
class IUTKControlBarsSite;

// Values of a bar's "Type".
enum UTKBarType {
    utkBarTypeMenuBar = 0,
    utkBarTypeNormal = 1,
    utkBarTypePopup = 2,
};

// Values of a bar's "Position".
enum UTKBarPosition {
    utkBarTop = 0,
    utkBarBottom = 1,
    utkBarLeft = 2,
    utkBarRight = 3,
    utkBarFloating = 4,
    utkBarPopup = 5,
    utkBarListBox = 6,
    utkBarNone = 7,
};

// Bits of a bar's "Style".
enum UTKBarStyle : DWORD {
    utkBarStyleLargeUncentred = 0x200000,
    utkBarStyleGripper = 0x400000,
};

// Selection reasons given to a bar's SetSelected.
enum UTKSelectReason {
    utkSelectMouse = 0,
    utkSelectKeyboard = 1,
    utkSelectKeyboardNext = 2,
    utkSelectKeyboardPrev = 3,
};

// The bar that holds a control, as the control sees it: first what a control asks of its bar,
// then what it asks the bar to do. What only bars ask (saved bar lists, copies, whether a bar
// closes) is the command bar's own; a control that takes part in it goes through the services
// below (UTKCloneBar...).
class IUTKControlSite {
public:
    // Bits of the pending word (SetPending).
    static constexpr DWORD kPendingRelayout = 0x1;
    static constexpr DWORD kPendingRedraw = 0x2;
    // The bar window's hover timer (a control may start it for its own hover).
    static constexpr UINT_PTR kHoverTimerId = 112223;

    // ---- What a control asks ----

    // The bar's window object and its accessible object.
    virtual CWnd* GetSiteWnd() const = 0;
    HWND GetSiteHwnd() const { return GetSiteWnd()->GetSafeHwnd(); }
    virtual IAccessible* GetSiteAccessible() = 0;

    // The chain: the bar whose popup this bar is, the outermost bar, the owner window that
    // receives notifications, and the manager (null without one).
    virtual IUTKControlSite* GetParentCommandBar() const = 0;
    virtual IUTKControlSite* GetRootParent() const = 0;
    virtual CWnd* GetOwnerSite() const = 0;
    virtual CWnd* GetSite() const = 0;
    virtual IUTKControlBarsSite* GetBarsSite() const = 0;
    virtual CUTKPaintManager* GetPaintManager() const = 0;
    virtual CUTKImageManager* GetImageManager() const = 0;
    virtual BOOL IsCustomizeMode() const = 0;
    virtual BOOL IsCustomizable() const = 0;

    // What the bar is.
    virtual int GetType() const = 0;
    virtual int GetPosition() const = 0;
    virtual UINT GetBarID() const = 0;
    virtual DWORD GetBarStyle() const = 0;
    virtual BOOL IsPopupBar() const = 0;
    virtual BOOL IsVisible() const = 0;
    virtual int GetWidth() const = 0;
    virtual CString GetTitle() const = 0;
    // Whether the bar is one the toolbar list names (a closeable toolbar with the context menu).
    virtual BOOL IsToolbarListed() const = 0;

    // Sizes and layout values the controls measure with.
    virtual CSize GetButtonSize() const = 0;
    virtual CSize GetIconSize() const = 0;
    virtual CSize GetLargeIconSize(BOOL bAskPaintManager) const = 0;
    virtual int GetDefaultButtonStyle() const = 0;
    virtual CSize GetControlSpacing() const = 0;
    virtual CRect GetBorders() = 0;
    virtual BOOL IsWidthLimited() const = 0;

    // The controls.
    virtual CUTKControls* GetControls() const = 0;
    virtual CUTKControl* GetControl(int nIndex) const = 0;
    virtual CUTKControl* GetSelectedControl() const = 0;
    virtual int GetDefaultItem(UINT gmdiFlags = 0, BOOL bByPos = TRUE) const = 0;

    // Tracking state.
    virtual int GetTrackingMode() const = 0;
    virtual int GetPopupedIndex() const = 0;
    virtual BOOL IsHoverPopup() const = 0;
    virtual BOOL IsCloseOnExecute() const = 0;
    virtual UINT* GetReturnCmd() const = 0;
    virtual HWND GetFocusReturnWnd() const = 0;

    // Popup bars: the control that opened the bar (null for other bars), whether its hidden
    // commands are shown, whether it casts the shadow that joins it to that control; the bar as
    // the paint manager draws it, and as a combo box's drop-down (null for any other bar).
    virtual CUTKControl* GetControlPopup() const = 0;
    virtual BOOL IsExpanded() const = 0;
    virtual BOOL HasHiddenCommands() const = 0;
    virtual BOOL IsShowShadow() const = 0;
    virtual IPaintedBar* GetPaintedBar() = 0;
    virtual IUTKComboPopup* AsComboPopup() = 0;

    // A ribbon bar answers these; every other bar has no caption of its own and no quick access.
    // Whether a rectangle (bar client) lies in the bar's glass caption.
    virtual BOOL IsRectInRibbonCaption(const RECT&) const { return FALSE; }
    // Whether the control stands in the bar's quick access toolbar.
    virtual BOOL IsQuickAccessSite(const CUTKControl*) const { return FALSE; }

    // ---- What a control asks the bar to do ----

    // Pointer input a control's own window passes on to the bar (bar client coordinates).
    virtual void RelayMouseMove(UINT nFlags, CPoint point) = 0;
    virtual void RelayLButtonDown(UINT nFlags, CPoint point) = 0;
    virtual void RelayRButtonDown(UINT nFlags, CPoint point) = 0;

    // The bar's contents and state (the toolbar list, a popup built from a menu).
    virtual void SetVisible(BOOL bVisible) = 0;
    virtual void SetTitle(LPCTSTR lpszTitle) = 0;
    virtual void SetSeveralColumns(BOOL b) = 0;
    virtual BOOL LoadMenu(HMENU hMenu, BOOL bRemoveOld = TRUE) = 0;
    virtual void OnControlsChanged() = 0;
    virtual void OnControlSelected(BOOL bSelected, CUTKControl* pControl) = 0;

    // Redraw and relayout.
    virtual void Redraw(LPCRECT lpRect = nullptr, BOOL bAnimate = TRUE) = 0;
    virtual void SetPending(DWORD bits) = 0;
    virtual void UpdatePending() = 0;
    virtual void OnRecalcLayout() = 0;

    // Tracking, selection and popups.
    virtual BOOL SetTrackingMode(int bMode, BOOL bSelectFirst = TRUE, BOOL bKeyboard = FALSE) = 0;
    virtual BOOL SetSelected(int nSelected, int reason = utkSelectKeyboard) = 0;
    virtual BOOL SetPopuped(int nPopuped, BOOL bKeyboard = FALSE) = 0;
    virtual BOOL Popup(CUTKControl* pControl, BOOL bSelectFirst = FALSE) = 0;
    virtual void SetLastPressedIndex(int index) = 0;
    virtual void SetFocusReturnWnd(HWND hwnd) = 0;
    virtual void HideKeyboardTips() = 0;
    virtual void FilterToolTipMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    // Shows a popup bar's hidden commands (other bars have none).
    virtual void ExpandBar() = 0;

    // The bar's reference count: a popup control holds its bar by one reference (CUTKRef).
    virtual DWORD InternalAddRef() = 0;
    virtual DWORD InternalRelease() = 0;

protected:
    ~IUTKControlSite() = default;
};

// The command-bars manager as a control sees it.
class IUTKControlBarsSite {
public:
    virtual CWnd* GetSite() const = 0;
    virtual CUTKPaintManager* GetPaintManager() const = 0;
    virtual CUTKImageManager* GetImageManager() const = 0;
    virtual BOOL IsCustomizeMode() const = 0;
    virtual BOOL IsCustomizeAvail() const = 0;
    virtual BOOL IsCustomizeAll() const = 0;
    virtual CUTKControl* GetDragControl() const = 0;
    virtual void SetDragControl(CUTKControl* pControl) = 0;
    virtual BOOL IsActionsEnabled() const = 0;
    virtual CUTKControlAction* FindAction(int nID) const = 0;
    virtual CUTKControlAction* CreateAction(int nID) = 0;
    virtual void SetCommandUsed(UINT nID) = 0;
    virtual void ClosePopups() const = 0;
    virtual BOOL OnFrameAccel(UINT chAccel) = 0;
    virtual void RecalcFrameLayout(BOOL bDelay = FALSE) = 0;
    // The manager's bars (toolbars and the menu bar), by index.
    virtual int GetBarCount() const = 0;
    virtual IUTKControlSite* GetBarSite(int nIndex) const = 0;

    // Popup bars.
    // A new empty popup bar of the manager, one reference for the caller.
    virtual IUTKControlSite* CreatePopupBar() = 0;
    // Shows a popup bar at a screen point as a context menu of the owner and runs it until it
    // closes (the command-bars manager's TrackPopupMenu).
    virtual UINT TrackPopupBar(IUTKControlSite* popup, UINT flags, int x, int y, CWnd* owner) = 0;

protected:
    ~IUTKControlBarsSite() = default;
};

// The thread's mouse and keyboard managers as a control uses them: the tracking lock that
// keeps popups open while a control holds the pointer, trusted windows, the keyboard hook.
class IUTKControlInput {
public:
    virtual void LockTracking() = 0;
    virtual void UnlockTracking() = 0;
    virtual int GetLockCount() const = 0;
    virtual void SendTrackLost() = 0;
    virtual void AddTrustedWindow(HWND wnd) = 0;
    virtual void RemoveTrustedWindow(HWND wnd) = 0;
    virtual void HookKeyboard(CUTKHookManagerHookAble* sink) = 0;
    virtual void UnhookKeyboard(CUTKHookManagerHookAble* sink) = 0;
    virtual void TakeKeyInHand() = 0;

protected:
    ~IUTKControlInput() = default;
};

// The calling thread's input services; the command bars provide them (IUTKControlServices).
IUTKControlInput& UTKControlInput();

// Text fields.

// A combo box's drop-down as the combo sees it: the list operations it asks, the items of a
// list drop-down, and the combo it calls back. A drop-down that is no list has no items (-1 from
// AddString, a count of 0, no icons).
class IUTKComboPopup {
public:
    // The combo whose drop-down this is (not held), kept while the drop-down is closed.
    virtual CUTKControlComboBox* GetOwnerCombo() const = 0;
    virtual void SetOwnerCombo(CUTKControlComboBox* combo) = 0;
    // Selection, searches, the top item and item texts.
    virtual int GetCurSel() const = 0;
    virtual int FindString(int start, LPCWSTR text) const = 0;
    virtual int FindStringExact(int start, LPCWSTR text) const = 0;
    virtual int SetTopIndex(int index) = 0;
    virtual void SetCurSel(int index) = 0;
    virtual void GetText(int index, CString& text) const = 0;
    // A key of the focused combo that moves in the drop-down; TRUE when it was taken.
    virtual BOOL ProcessHookKeyDown(CUTKControlComboBox* combo, UINT key, LPARAM keyData) = 0;
    // The items of a list drop-down (its window is made when missing).
    virtual int AddString(LPCWSTR text) = 0;
    virtual int GetCount() const = 0;
    virtual void ResetContent() = 0;
    // The image id of the first item's icon; -1 without item icons.
    virtual int GetListIconId() const = 0;

protected:
    ~IUTKComboPopup() = default;
};

// One command of a text field's context menu.
struct UTKMenuCommand {
    UINT id = 0;
    CString text;
    BOOL enabled = TRUE;
};

// What the command bars make for a text field, which may have no manager at hand: a combo box's
// list drop-down and the field's context menu.
class IUTKTextFieldBars {
public:
    // A new list drop-down calling back combo, its items' icons following the item height when
    // itemIcons is set; the caller takes its one reference.
    virtual IUTKControlSite* CreateComboList(CUTKControlComboBox* combo, BOOL itemIcons) = 0;
    // Tracks the commands as a popup menu of bars (none when null) at a screen point, owned by
    // owner; the caret of the field stays visible meanwhile. Answers the command chosen, 0 for
    // none.
    virtual UINT TrackFieldMenu(IUTKControlBarsSite* bars, const UTKMenuCommand* commands,
                                int count, UINT flags, CPoint point, CWnd* owner) = 0;

protected:
    ~IUTKTextFieldBars() = default;
};

// What the command bars provide where no bar is at hand: the thread's input, the makers for text
// fields and the popup bars below. The program installs them when it starts
// (UTKInstallCommandBars, toolkit/commandbars/ControlSiteBridge.h); asked before that, they
// say so in the trace and assert, and the input does nothing and nothing is made or found.
class IUTKControlServices {
public:
    virtual IUTKControlInput& Input() = 0;
    virtual IUTKTextFieldBars& TextFieldBars() = 0;
    virtual IUTKControlSite* CreatePopupBar(IUTKControlBarsSite* bars) = 0;
    virtual IUTKControlSite* FindListedBar(CUTKCommandBarList* list, UINT barId) = 0;
    // What a bar does with another bar, asked by the control between them.
    virtual IUTKControlSite* CloneBar(IUTKControlSite* bar, BOOL recursive) = 0;
    virtual void GenerateBarList(IUTKControlSite* bar, DWORD& nextId, CUTKCommandBarList* list,
                                 void* param) = 0;
    virtual void RestoreBarList(IUTKControlSite* bar, CUTKCommandBarList* list) = 0;
    virtual IUTKControlBarsSite* FindFrameBarsSite(CWnd* frame) = 0;
    // The combo box's drop-down (null when it is none of the kind).
    virtual CUTKControlComboBoxPopupBar* ComboPopupOf(IUTKControlSite* site) = 0;
    virtual CUTKControlComboBoxList* ComboListOf(IUTKControlSite* site) = 0;

protected:
    ~IUTKControlServices() = default;
};

// Null takes them away again.
void UTKInstallControlServices(IUTKControlServices* services);
// The installed services; when none are, a trace line, an assertion and a stand-in that does
// nothing.
IUTKControlServices& UTKControlServices();

// The command bars' makers for text fields.
IUTKTextFieldBars& UTKTextFieldBars();
// Popup bars where no bar or manager is at hand to ask: a new empty popup bar of the manager
// (null: of none), one reference for the caller; the bar of a saved bar list with that id
// (null when the list has none); the manager of a frame window, found through its bars (null
// when it has none). The command bars provide them.
IUTKControlSite* UTKCreatePopupBar(IUTKControlBarsSite* bars);
IUTKControlSite* UTKFindListedBar(CUTKCommandBarList* list, UINT barId);
// A popup control's bar in the bars' own work the control takes part in: a copy of the bar (of
// its controls' bars too when recursive), one reference for the caller, null without services;
// numbering the bar and its popups into a saved bar list; taking them back from one.
IUTKControlSite* UTKCloneBar(IUTKControlSite* bar, BOOL recursive);
void UTKGenerateBarList(IUTKControlSite* bar, DWORD& nextId, CUTKCommandBarList* list,
                        void* param);
void UTKRestoreBarList(IUTKControlSite* bar, CUTKCommandBarList* list);
IUTKControlBarsSite* UTKFindFrameBarsSite(CWnd* frame);
