// What the themes read of a bar (IPaintedBar): each answer is the bar's own, through its virtual
// operations where a bar class may answer differently.
#include "toolkit/commandbars/CUTKCommandBar.h"

#include "toolkit/controls/CUTKControl.h"
#include "toolkit/themes/CUTKPaintManager.h"

// The themes compare with the paint manager's numbers.
static_assert(CUTKPaintManager::kBarTypeMenuBar == utkBarTypeMenuBar);
// A number changed on one side alone stops the build here, rather than letting a theme take one
// bar type or position for another at run time.
static_assert(CUTKPaintManager::kBarTypeNormal == utkBarTypeNormal);
static_assert(CUTKPaintManager::kBarTypePopup == utkBarTypePopup);
static_assert(CUTKPaintManager::kBarTop == utkBarTop);
static_assert(CUTKPaintManager::kBarBottom == utkBarBottom);
static_assert(CUTKPaintManager::kBarLeft == utkBarLeft);
static_assert(CUTKPaintManager::kBarRight == utkBarRight);
static_assert(CUTKPaintManager::kBarFloating == utkBarFloating);
static_assert(CUTKPaintManager::kBarPopup == utkBarPopup);

int CUTKCommandBar::GetBarType() const
{
    return GetType();
}

int CUTKCommandBar::GetBarPosition() const
{
    return GetPosition();
}

CString CUTKCommandBar::GetBarTitle() const
{
    return GetTitle();
}

HWND CUTKCommandBar::GetBarWindow() const
{
    return GetSafeHwnd();
}

// The rectangle starts as (0, 0, 0, 0) and stays so while the bar has no window, so a theme that
// asks early gets an empty area and no call is made on a missing handle.
CRect CUTKCommandBar::GetBarClientRect() const
{
    CRect client(0, 0, 0, 0);
    if (GetSafeHwnd() != nullptr) {
        GetClientRect(&client);
    }
    return client;
}

BOOL CUTKCommandBar::IsBarKeyboardCuesVisible() const
{
    return IsKeyboardCuesVisible();
}

BOOL CUTKCommandBar::IsBarDialogBar() const
{
    return IsDialogBar();
}

BOOL CUTKCommandBar::IsBarDoubleIconColumn() const
{
    return IsDoubleIconColumn();
}

BOOL CUTKCommandBar::IsBarTextBelowIcons() const
{
    return IsTextBelowIcons();
}

BOOL CUTKCommandBar::IsBarControlsHidden() const
{
    return IsControlsHidden();
}

int CUTKCommandBar::GetBarTextOrientation() const
{
    return GetTextOrientation();
}

CSize CUTKCommandBar::GetBarIconSize() const
{
    return GetIconSize();
}

CSize CUTKCommandBar::GetBarLargeIconSize() const
{
    return GetLargeIconSize(TRUE);
}

int CUTKCommandBar::GetBarControlCount() const
{
    return GetControlCount();
}

// The CUTKControl pointer converts to its IPaintedControl base here, which needs the full class
// definition from CUTKControl.h; a null result stays null through the conversion.
IPaintedControl* CUTKCommandBar::GetBarControl(int index) const
{
    return GetControl(index);
}

DWORD CUTKCommandBar::GetBarStyleBits() const
{
    return GetBarStyle();
}

DWORD CUTKCommandBar::GetBarFlagBits() const
{
    return GetFlags();
}

IPaintedControl* CUTKCommandBar::GetBarPopupOwner() const
{
    return GetControlPopup();
}

CFont* CUTKCommandBar::GetBarCaptionFont() const
{
    return GetCaptionFont();
}

BOOL CUTKCommandBar::IsBarRibbon() const
{
    return IsRibbonBar();
}

BOOL CUTKCommandBar::IsBarFrameGlassCaption() const
{
    return IsFrameGlassCaption();
}

BOOL CUTKCommandBar::IsRectInBarFrameCaption(const RECT& rc) const
{
    return IsRectInFrameCaption(rc);
}

// Reads the site's live window style through Win32, so the answer follows the window and not a
// stored flag. A site whose style holds WS_MAXIMIZE gives TRUE.
BOOL CUTKCommandBar::IsBarSiteMaximized() const
{
    const CWnd* site = GetSite();
    // The tests run left to right: no site, or a site without a window, ends in FALSE before the
    // style is read.
    return site != nullptr && site->GetSafeHwnd() != nullptr &&
           (::GetWindowLongW(site->GetSafeHwnd(), GWL_STYLE) & WS_MAXIMIZE) != 0;
}
