// What a theme is handed: read-only views of the control, bar, status pane, dock bar and
// keyboard tip it draws. The command bars and controls implement them, so the themes read
// nothing else of those classes; numbers (control types, styles, selection, bar types and
// positions) are those of CUTKPaintManager's constants.
#pragma once

#include "platform/framework/Framework.h"
#include "platform/framework/window/FrameworkWindows.h"

#include <windows.h>

class CUTKImageManager;
class CUTKImageManagerIcon;
class CUTKMarkupUIElement;
class IPaintedBar;

class IPaintedControl {
public:
    virtual ~IPaintedControl() = default;

    virtual int GetControlType() const = 0;
    virtual int GetControlStyle() const = 0;
    virtual int GetControlId() const = 0;
    virtual CString GetControlCaption() const = 0;
    virtual CString GetControlDescription() const = 0;
    virtual CString GetControlShortcutText() const = 0;
    // The text an MDI button draws in the Marlett font.
    virtual CString GetControlParameter() const = 0;
    virtual CRect GetControlRect() const = 0;
    // The row the control was laid out in, and whether it starts a new row.
    virtual CRect GetControlRowRect() const = 0;
    virtual BOOL IsControlWrapped() const = 0;
    // 0 disabled; split-button popups also 4 (arrow part disabled) and 5 (button part).
    virtual BOOL GetControlEnabled() const = 0;
    virtual int GetControlSelected() const = 0;
    virtual int GetControlPressed() const = 0;
    virtual BOOL GetControlChecked() const = 0;
    virtual BOOL IsControlPopupOpen() const = 0;
    virtual BOOL IsControlCaptionVisible() const = 0;
    virtual BOOL IsControlVisible() const = 0;
    virtual BOOL IsControlHiddenUntilExpand() const = 0;
    virtual BOOL IsControlDefaultItem() const = 0;
    virtual BOOL IsControlInRibbonCaption() const = 0;
    // Whether the control opens a bar of its own (its drop-down glyph is drawn).
    virtual BOOL HasControlPopupBar() const = 0;
    virtual int GetControlIconId() const = 0;
    virtual CUTKImageManagerIcon* GetControlImage(int width) const = 0;
    virtual CSize GetControlButtonSize() const = 0;
    // The control's own icon size; the paint manager's GetControlIconSize picks the bar's
    // large icons for captions below.
    virtual CSize GetControlOwnIconSize() const = 0;
    // The width and height set on the control (0: measured).
    virtual int GetControlFixedWidth() const = 0;
    virtual int GetControlFixedHeight() const = 0;
    // The bar the control is on, null before it is placed on one.
    virtual IPaintedBar* GetControlBar() const = 0;
    // The one thing a theme sets: where a bar's expand button goes when it is measured.
    virtual void PlaceControl(CRect rc) = 0;

    // Edit fields (IsEditField) answer the rest; other controls keep these answers.
    virtual BOOL IsEditField() const { return FALSE; }
    // The caption part left of the field.
    virtual int GetFieldLabelWidth() const { return 0; }
    virtual BOOL HasFieldSpinButtons() const { return FALSE; }
    virtual CRect GetFieldSpinButtonsRect() const { return CRect(0, 0, 0, 0); }
    // The field draws its own icon into the rectangle.
    virtual void DrawFieldIcon(CDC* pDC, CRect rc) { (void)pDC, (void)rc; }
    // Whether the field has the input focus; a combo box whether its text can be typed in.
    virtual BOOL IsFieldFocused() const { return FALSE; }
    virtual BOOL IsFieldEditable() const { return FALSE; }

    // ---- ribbon queries (the ribbon's bars and controls answer; others keep FALSE)
    // Whether the control stands in its bar's quick access toolbar.
    virtual BOOL IsControlQuickAccess() const { return FALSE; }
    // Whether the control belongs to a ribbon group, and to one whose controls are joined.
    virtual BOOL IsControlInRibbonGroup() const { return FALSE; }
    virtual BOOL IsControlInJoinedGroup() const { return FALSE; }
    // Whether the control stands for a collapsed ribbon group.
    virtual BOOL IsControlRibbonGroupPopup() const { return FALSE; }
    // The begin-group mark.
    virtual BOOL IsControlBeginGroup() const { return FALSE; }
    // The next control in keyboard order when it lies after this one; null when the search
    // wraps or finds none.
    virtual IPaintedControl* GetControlNextInOrder() const { return nullptr; }
};

class IPaintedBar {
public:
    virtual ~IPaintedBar() = default;

    virtual int GetBarType() const = 0;
    virtual int GetBarPosition() const = 0;
    virtual CString GetBarTitle() const = 0;
    // The bar's window, null for a bar without one.
    virtual HWND GetBarWindow() const = 0;
    // The client rectangle; empty without a window.
    virtual CRect GetBarClientRect() const = 0;
    virtual BOOL IsBarKeyboardCuesVisible() const = 0;
    virtual BOOL IsBarDialogBar() const = 0;
    virtual BOOL IsBarDoubleIconColumn() const = 0;
    virtual BOOL IsBarTextBelowIcons() const = 0;
    // Whether controls did not fit and the expand button shows the hidden mark.
    virtual BOOL IsBarControlsHidden() const = 0;
    // The orientation set on the bar (0: by its position).
    virtual int GetBarTextOrientation() const = 0;
    virtual CSize GetBarIconSize() const = 0;
    virtual CSize GetBarLargeIconSize() const = 0;
    virtual int GetBarControlCount() const = 0;
    virtual IPaintedControl* GetBarControl(int index) const = 0;

    // ---- bar style, flags, popup owner and caption font (for the Office themes)
    // The style word (0x200000 large-button rows, 0x400000 gutter under a floating caption).
    virtual DWORD GetBarStyleBits() const { return 0; }
    // The flags word (0x1..0x8 frame a floating Office 2003 toolbar).
    virtual DWORD GetBarFlagBits() const { return 0; }
    // The control that opened this popup bar, null for none.
    virtual IPaintedControl* GetBarPopupOwner() const { return nullptr; }
    // The floating caption's font, null when the bar has none of its own.
    virtual CFont* GetBarCaptionFont() const { return nullptr; }

    // ---- ribbon queries (a ribbon bar answers; others keep FALSE)
    virtual BOOL IsBarRibbon() const { return FALSE; }
    // Whether the bar draws into a frame caption made of glass.
    virtual BOOL IsBarFrameGlassCaption() const { return FALSE; }
    // Whether a rectangle (bar client) meets the frame caption the bar draws into.
    virtual BOOL IsRectInBarFrameCaption(const RECT& rc) const { (void)rc; return FALSE; }
    // Whether the frame the bar sits in is maximised.
    virtual BOOL IsBarSiteMaximized() const { return FALSE; }
};

class IPaintedStatusBar {
public:
    virtual ~IPaintedStatusBar() = default;

    virtual int GetHotPane() const = 0;
    virtual int GetPressedPane() const = 0;
    virtual BOOL IsDisabledTextDrawn() const = 0;
    virtual CUTKImageManager* GetPaneImageManager() const = 0;
    virtual CRect GetStatusClientRect() const = 0;
    // The pane index the bar's light part ends before (-1 none), the drawn panes' count and a
    // drawn pane's rectangle (FALSE outside the count).
    virtual int GetStatusDividerIndex() const { return -1; }
    virtual int GetStatusPaneCount() const { return 0; }
    virtual BOOL GetStatusPaneRect(int index, CRect* rc) const { (void)index, (void)rc; return FALSE; }
};

// One switch of a pane of switches; its icon is the image manager's icon of the id.
struct PaintedSwitch {
    UINT id = 0;
    int width = 0;  // 0 until the pane is measured
    BOOL hot = FALSE;
    BOOL pressed = FALSE;
    BOOL checked = FALSE;
    BOOL enabled = TRUE;
};

class IPaintedStatusPane {
public:
    virtual ~IPaintedStatusPane() = default;

    // The status bar the pane is on, null for a pane on none.
    virtual IPaintedStatusBar* GetPaneStatusBar() const = 0;
    // The place among the drawn panes.
    virtual int GetPaneIndex() const = 0;
    virtual BOOL IsPanePressed() const = 0;
    virtual BOOL IsPaneChecked() const = 0;
    virtual BOOL IsPaneEnabled() const = 0;
    virtual BOOL IsPaneButton() const = 0;
    virtual BOOL HasPaneBorder() const = 0;
    virtual CRect GetPaneMargins() const = 0;
    // -1 for none.
    virtual COLORREF GetPaneBackground() const = 0;
    virtual COLORREF GetPaneTextColor() const = 0;
    // Null: the DC's font.
    virtual HFONT GetPaneFont() const = 0;
    virtual CString GetPaneText() const = 0;
    // Markup drawn instead of the text, or null.
    virtual CUTKMarkupUIElement* GetPaneMarkup() const = 0;
    // 0 no icon.
    virtual UINT GetPaneIconId() const = 0;
    // 0 left, 1 centre, 2 right.
    virtual int GetPaneAlignment() const = 0;
    // A pane of switches has at least one.
    virtual int GetSwitchCount() const = 0;
    virtual PaintedSwitch GetSwitch(int index) const = 0;
    // Measuring a pane of switches records each switch's width.
    virtual void SetSwitchWidth(int index, int width) = 0;
};

class IPaintedDockBar {
public:
    virtual ~IPaintedDockBar() = default;

    virtual CRect GetDockClientRect() const = 0;
    // ---- window style (for the Office themes: bits 0x4100 fill with one colour)
    virtual DWORD GetDockWindowStyle() const { return 0; }
};

class IPaintedKeyboardTip {
public:
    virtual ~IPaintedKeyboardTip() = default;

    virtual CRect GetTipClientRect() const = 0;
    virtual BOOL IsTipWindowEnabled() const = 0;
    virtual CString GetTipWindowText() const = 0;
    // The tip's window, for a theme that gives it a region; null for none.
    virtual HWND GetTipWindowHandle() const { return nullptr; }
};
