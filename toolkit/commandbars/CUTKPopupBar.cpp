// The popup bar: its window, opening for a control or at a point, where it goes (through the
// window-free PopupPlacement), its menu layout with hidden commands and scrolling, the shadow
// and the appearance animation, and closing, which destroys the window but keeps the object.
#include "toolkit/commandbars/CUTKPopupBar.h"

#include "platform/framework/frame/AfxFrameDefs.h"
#include "platform/framework/window/CClientDC.h"
#include "platform/framework/window/CWindowDC.h"
#include "toolkit/commandbars/CUTKCommandBars.h"
#include "toolkit/commandbars/CUTKCommandBarsOptions.h"
#include "toolkit/commandbars/CUTKMouseManager.h"
#include "toolkit/commandbars/UTKNestedRuntimeClass.h"
#include "toolkit/commandbars/CUTKToolBar.h"
#include "toolkit/common/CUTKColorManager.h"
#include "toolkit/common/CUTKShadowManager.h"
#include "toolkit/common/CUTKToolTipContext.h"
#include "toolkit/common/MultiMonitorApi.h"
#include "toolkit/common/SoundManager.h"
#include "toolkit/common/UTKDrawFunctions.h"
#include "toolkit/controls/CUTKControl.h"
#include "toolkit/controls/CUTKControlPopup.h"
#include "toolkit/controls/CUTKControls.h"
#include "toolkit/themes/CUTKPaintManager.h"

#include <algorithm>
#include <cstdlib>

// Opens a bar of commands in its own top-level window, either for a control on a parent bar or at
// a screen point, and destroys that window again when tracking ends while the object stays usable.
// Popup drives an opening: it creates the window, lets the owner fill the bar, works out direction
// and anchor, lays out, places, starts tracking and then shows the result. The anchor, exclude
// rectangle and placement flags are shared state, which UpdateFlags or PopupAt sets and
// CalcPopupRect reads and partly overwrites. A change while open goes through OnRecalcLayout,
// which repeats the layout and placement steps and does nothing during a layout.
IMPLEMENT_SERIAL(CUTKPopupBar, CUTKCommandBar, kUtkControlSchema)
IMPLEMENT_SERIAL(CUTKPopupToolBar, CUTKPopupBar, kUtkControlSchema)
UTK_IMPLEMENT_NESTED_DYNCREATE(CUTKPopupBar, CControlExpandButton, CUTKControlButton)

namespace {

constexpr wchar_t kPopupBarClass[] = L"UTKPopupBar";
constexpr wchar_t kPopupBarSaveBitsClass[] = L"UTKPopupBarSB";
// MFS_SYNCACTIVE is kept in the window style so that OnFloatStatus can read it back with GetStyle.
constexpr DWORD kPopupStyle = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | MFS_SYNCACTIVE;
constexpr DWORD kPopupToolBarLayout = 0x100;

} // namespace

// ---- the expand item ----

CUTKPopupBar::CControlExpandButton::CControlExpandButton()
{
    // CalcDynamicLayout and SetSelected recognise the expand item by this id, so it must not be
    // given to an ordinary command.
    m_id = kExpandItemId;
    m_controlType = utkControlButton;
    m_flags |= 0x5A;
    m_temporary = TRUE;
}

void CUTKPopupBar::CControlExpandButton::OnExecute()
{
    // Only a popup bar has hidden commands to show; other bars ignore it.
    if (IUTKControlSite* bar = GetParentSite()) {
        bar->ExpandBar();
    }
}

// Measuring and drawing share one paint manager call, told apart by the fifth argument: FALSE
// here, TRUE in Draw. CalcDynamicLayout reserves the returned height at the bottom of the menu, so
// without a paint manager that strip is 14 pixels high.
CSize CUTKPopupBar::CControlExpandButton::GetSize(CDC* pDC)
{
    CUTKPaintManager* paint = GetPaintManager();
    return paint != nullptr
               ? paint->DrawSpecialControl(pDC, 1, this, GetControlBar(), FALSE, nullptr)
               : CSize(16, 14);
}

void CUTKPopupBar::CControlExpandButton::Draw(CDC* pDC)
{
    if (CUTKPaintManager* paint = GetPaintManager()) {
        paint->DrawSpecialControl(pDC, 1, this, GetControlBar(), TRUE, nullptr);
    }
}

// ---- the popup bar ----

BEGIN_MESSAGE_MAP(CUTKPopupBar, CUTKCommandBar)
    ON_MESSAGE(WM_MOUSEACTIVATE, OnMouseActivateMessage)
    ON_MESSAGE(WM_NCACTIVATE, OnNcActivateMessage)
    ON_MESSAGE(WM_FLOATSTATUS, OnFloatStatus)
    ON_MESSAGE(WM_MOUSEMOVE, OnMouseMoveMessage)
    ON_MESSAGE(WM_TIMER, OnTimerMessage)
    ON_MESSAGE(WM_LBUTTONDOWN, OnLButtonDownMessage)
END_MESSAGE_MAP()

CUTKPopupBar::CUTKPopupBar()
{
    // The type decides more than looks: GetBorders asks the theme for menus, and CalcPopupRect
    // lets this type scroll. CUTKPopupToolBar overrides it in its own constructor, which runs
    // after this one.
    m_barType = utkBarTypePopup;
    m_barPosition = utkBarPopup;
    m_nMRUWidth = 0;
}

// The window of a kept torn-off bar does not close with this popup's window, so it is destroyed
// here if it still exists.
CUTKPopupBar::~CUTKPopupBar()
{
    if (m_pTornBarKept != nullptr && m_pTornBarKept->GetSafeHwnd() != nullptr) {
        m_pTornBarKept->DestroyWindow();
    }
}

// The bar comes back without a window. Popup makes one through Create for each opening, and
// closing destroys it again.
CUTKPopupBar* CUTKPopupBar::CreatePopupBar(CUTKCommandBars* pCommandBars)
{
    auto* bar = new CUTKPopupBar;
    bar->SetCommandBars(pCommandBars);
    return bar;
}

void CUTKPopupBar::SetTearOffPopup(LPCWSTR caption, UINT nID, int width)
{
    m_bTearOffPopup = TRUE;
    m_strTearOffCaption = caption != nullptr ? caption : L"";
    m_nTearOffID = nID;
    m_nTearOffWidth = width;
}

// Does nothing when the window already exists, so Popup can call it each time. The window starts
// hidden with zero size at the origin; UpdateLocation later gives it its place and shows it.
BOOL CUTKPopupBar::Create()
{
    if (m_hWnd != nullptr) {
        return TRUE;
    }
    CUTKCommandBarsOptions* options = GetCommandBarsOptions();
    // The save-bits choice is part of the window class style, which is fixed once a class is
    // registered. Two class names therefore exist, and the option picks between them at each
    // creation. Without options, save bits is on.
    const BOOL saveBits = options == nullptr || options->bUseSaveBits;
    const wchar_t* className = saveBits ? kPopupBarSaveBitsClass : kPopupBarClass;
    RegisterWndClass(AfxGetInstanceHandle(), className,
                     CS_DBLCLKS | (saveBits ? CS_SAVEBITS : 0));
    CWnd* site = GetSite();
    DWORD exStyle = WS_EX_TOOLWINDOW;
    // The layout direction comes from the command bars manager when there is one. A bar without a
    // manager takes it from the extended style of its site window.
    if (CUTKCommandBars* bars = GetCommandBars()) {
        if (bars->IsLayoutRTL()) {
            exStyle |= WS_EX_LAYOUTRTL;
        }
    } else if (site != nullptr && site->GetSafeHwnd() != nullptr &&
               (site->GetExStyle() & WS_EX_LAYOUTRTL) != 0) {
        exStyle |= WS_EX_LAYOUTRTL;
    }
    // For a WS_POPUP window this handle is the owner, not a parent: the popup stays above the site
    // window and is destroyed with it, but its coordinates are screen coordinates.
    HWND parent = site != nullptr ? site->GetSafeHwnd() : nullptr;
    return CreateEx(exStyle, className, m_strTitle, kPopupStyle, 0, 0, 0, 0, parent, nullptr);
}

// Sets the placement state that UpdateFlags would otherwise derive from a control. Popup gets a
// null control, so UpdateFlags returns early and these values survive. PopupAt(100, 200, nullptr)
// gives the anchor (100, 200) and the empty exclude rectangle (100, 200, 100, 200).
BOOL CUTKPopupBar::PopupAt(int x, int y, LPCRECT lpExclude)
{
    m_ptPopup = CPoint(x, y);
    m_rcExclude = lpExclude != nullptr ? CRect(*lpExclude) : CRect(x, y, x, y);
    return Popup(nullptr, FALSE);
}

// Returns FALSE when the window cannot be created, or is gone after the owner's handler or the
// idle update has run. The control is stored first because GetParentCommandBar, and with it the
// whole placement, is derived from it.
BOOL CUTKPopupBar::Popup(CUTKControl* pControl, BOOL bSelectFirst)
{
    m_pControlPopup = pControl;
    if (!Create()) {
        return FALSE;
    }
    // A tip shown or still pending for the control under the pointer (the one right-clicked
    // for a context menu, say) does not stay or come up over the menu.
    if (CUTKToolTipContext* tips = GetToolTipContext()) {
        tips->TakeDownToolTip();
    }
    // Held until the popup is complete. Each return below has to call UnlockRedraw, or the bar
    // would stay locked.
    LockRedraw();
    if (CWnd* owner = GetOwnerSite(); owner != nullptr && owner->GetSafeHwnd() != nullptr) {
        // Sent, not posted, so the owner's handler has finished before the layout below and can
        // still add or remove controls. It may also close windows, which is why the handles are
        // tested again further down.
        owner->SendMessage(UTK_WM_INITPOPUP, 0, reinterpret_cast<LPARAM>(this));
    }
    m_bTearOffSelected = FALSE;
    m_bHasHidden = FALSE;
    // Customizing shows every command from the start. Otherwise the thread's flag decides:
    // ExpandBar sets it, so menus opened after one was expanded come up expanded too while it
    // stays set.
    m_bExpanded = IsCustomizeMode() ? TRUE : GetThreadMouseManager()->IsMenusExpanded();

    // The order matters: UpdateFlags finds the anchor and exclude rectangle, the layout gives the
    // size, and UpdateLocation needs both to choose the final place.
    UpdateFlags();
    const CSize size = CalcDynamicLayout(0, 0);
    UpdateLocation(size);

    CUTKCommandBar* parentBar = GetParentCommandBar();
    if (m_hWnd == nullptr || (parentBar != nullptr && parentBar->GetSafeHwnd() == nullptr)) {
        if (m_hWnd != nullptr) {
            DestroyWindow();
        }
        UnlockRedraw();
        return FALSE;
    }
    SetTrackingMode(TRUE, bSelectFirst, bSelectFirst);
    // The relayout mark is cleared for this one update and set again at the end, once the popup
    // has been shown.
    ClearPending(kPendingRelayout);
    OnIdleUpdate(TRUE, 0);
    // The command update can run handlers that close the popup, so the window is checked again
    // before it is drawn.
    if (m_hWnd == nullptr || !::IsWindow(m_hWnd)) {
        UnlockRedraw();
        return FALSE;
    }
    ShowAnimated();

    if (m_barPosition == utkBarPopup && !IsCustomizeMode()) {
        if (CUTKShadowManager* shadows = GetShadowCaster(GetPaintManager())) {
            shadows->RemoveShadow(this);
            shadows->SetShadow(this, m_rcExclude, m_bRecurse ? GetRootParent() : nullptr);
        }
    }
    SetPending(kPendingRelayout);
    UnlockRedraw();
    return TRUE;
}

// Gives a popup control the chance to change the rectangle its menu must not cover. For other
// controls, and when there is none, the rectangle stays as it is.
void CUTKPopupBar::AdjustExcludeRect(CRect& rc, BOOL bVertical)
{
    if (auto* popup = DYNAMIC_DOWNCAST(CUTKControlPopup, m_pControlPopup)) {
        popup->AdjustExcludeRect(rc, bVertical);
    }
}

// Derives direction, exclude rectangle and anchor from the control and its parent bar. Flags start
// from zero because CalcPopupRect stores its own result in them, so a relayout begins from the
// wish and not from the last outcome. Without a control or parent bar nothing changes, which keeps
// the values set by PopupAt.
void CUTKPopupBar::UpdateFlags()
{
    CUTKCommandBar* parentBar = GetParentCommandBar();
    if (m_pControlPopup == nullptr || parentBar == nullptr) {
        return;
    }
    m_popupFlags = 0;
    if ((m_pControlPopup->GetFlags() & 0x04) != 0 || IsLayoutRTL()) {
        m_popupFlags = kFlagLeft;
    }
    const int position = parentBar->GetPosition();
    const BOOL floatingMenu = position == utkBarFloating && parentBar->GetType() == utkBarTypePopup;
    if (parentBar->IsPopupBar() && (parentBar->GetFlags() & 0x200000) != 0) {
        m_popupFlags |= kFlagBelow;
    } else if (position == utkBarRight) {
        // A plain assignment: a bar docked at the right edge opens its menus to the left, never
        // below.
        m_popupFlags = kFlagLeft;
    } else if (position == utkBarLeft || position == utkBarPopup || floatingMenu) {
        // A submenu takes over the left direction of its parent menu. Since CalcPopupRect writes
        // the placement result back to the flags, a parent that ended up opening to the left
        // passes this on, and the cascade keeps going the same way.
        auto* parentPopup = DYNAMIC_DOWNCAST(CUTKPopupBar, parentBar);
        if (parentPopup != nullptr && parentPopup->GetType() == utkBarTypePopup &&
            (parentPopup->m_popupFlags & kFlagLeft) != 0) {
            m_popupFlags = kFlagLeft;
        }
    } else {
        m_popupFlags |= kFlagBelow;
    }
    CRect rc = m_pControlPopup->GetRect();
    // The list of a combo box on a bar that is not a popup opens below even when the bar is docked
    // vertically, and it uses the control's full, unadjusted rectangle.
    if (m_pControlPopup->GetType() == utkControlComboBox && !parentBar->IsPopupBar()) {
        m_popupFlags |= kFlagBelow;
    } else {
        const BOOL vertical = position == utkBarLeft || position == utkBarRight ||
                              position == utkBarPopup || floatingMenu;
        AdjustExcludeRect(rc, vertical);
    }
    // Control rectangles are in client coordinates of the parent bar, while placement works on the
    // screen. For a control at (100, 50, 160, 72) on the screen the anchor is (100, 72) when
    // opening below and (160, 50) when opening at the side.
    parentBar->ClientToScreen(&rc);
    m_rcExclude = rc;
    m_ptPopup = (m_popupFlags & kFlagBelow) != 0 ? CPoint(rc.left, rc.bottom)
                                                 : CPoint(rc.right, rc.top);
}

// The monitor is chosen by the exclude rectangle, so a menu opens on the monitor of its control.
// When that rectangle is empty, as after PopupAt without one, a one-pixel rectangle at the anchor
// is used. If no monitor information is available, the work area of the primary monitor is
// returned.
RECT CUTKPopupBar::GetWorkArea() const
{
    const CRect probe = m_rcExclude.IsRectEmpty()
                            ? CRect(m_ptPopup.x, m_ptPopup.y, m_ptPopup.x + 1, m_ptPopup.y + 1)
                            : m_rcExclude;
    HMONITOR monitor = ::MonitorFromRect(&probe, MONITOR_DEFAULTTONEAREST);
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (monitor == nullptr || !::GetMonitorInfoW(monitor, &info)) {
        RECT work{};
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        return work;
    }
    return PopupPlacement::ChooseWorkArea(info.rcMonitor, info.rcWork, m_rcExclude, m_ptPopup);
}

// Collects the input for PopupPlacement and returns the window rectangle in screen coordinates. It
// also has lasting effects: the flags and exclude rectangle are replaced by the placement result,
// the controls may be laid out again, and scrolling may start.
CRect CUTKPopupBar::CalcPopupRect(CPoint pt, CSize sz)
{
    PopupPlacement::Input in;
    in.exclude = m_rcExclude;
    in.anchor = pt;
    in.size = sz;
    in.flags = m_popupFlags;
    in.workArea = GetWorkArea();
    CUTKCommandBarsOptions* options = GetCommandBarsOptions();
    in.fixedPlacement = options != nullptr && options->bPopupPlacementFlag;
    in.rowRestricted = IsRowRestrictedDrop();
    in.isMenu = m_barType == utkBarTypePopup;
    in.maximumHeight = m_nMaxHeight;
    CUTKCommandBar* parentBar = GetParentCommandBar();
    // A second rectangle, adjusted as for a vertical bar, is handed over in case the menu has to
    // go beside its control. A combo box on a bar that is not a menu passes none.
    if (m_pControlPopup != nullptr && parentBar != nullptr &&
        !(m_pControlPopup->GetType() == utkControlComboBox &&
          parentBar->GetType() != utkBarTypePopup)) {
        CRect side = m_pControlPopup->GetRect();
        AdjustExcludeRect(side, TRUE);
        parentBar->ClientToScreen(&side);
        in.hasSideExclude = TRUE;
        in.sideExclude = side;
    }
    PopupPlacement::Result out = PopupPlacement::Calc(in);
    m_popupFlags = out.flags;
    m_rcExclude = out.exclude;
    CRect rc(out.rect);
    // When the placement asks for a certain height, the controls are laid out for it and placed
    // once more; just the size differs in the second call. The m_bInLayout test keeps this from
    // starting a layout inside a running one.
    if (out.relayoutHeight > 0 && !m_bInLayout) {
        const CSize again = CalcDynamicLayout(out.relayoutHeight, 0);
        in.size = again;
        out = PopupPlacement::Calc(in);
        rc = out.rect;
    }
    // CalcDynamicLayout has switched scrolling off, so it is entered afresh here, from the top of
    // the list, and just for bars of the menu type.
    if (out.scroll && m_barType == utkBarTypePopup && m_barPosition == utkBarPopup) {
        m_bScrolling = TRUE;
        m_nFirstVisible = 0;
        LayoutScrollWindow(rc.Height());
    }
    return rc;
}

// The first showing puts the window on top of the topmost windows; later calls keep its z-order.
// It is never activated, so the keyboard focus stays where it was.
void CUTKPopupBar::UpdateLocation(CSize sz)
{
    if (m_hWnd == nullptr) {
        return;
    }
    const CRect rc = CalcPopupRect(m_ptPopup, sz);
    const BOOL visible = (GetStyle() & WS_VISIBLE) != 0;
    SetWindowPos(visible ? nullptr : &CWnd::wndTopMost, rc.left, rc.top, rc.Width(), rc.Height(),
                 SWP_NOACTIVATE | SWP_SHOWWINDOW | (visible ? SWP_NOZORDER : 0));
}

// Turns the option into an effect from 2 to 4, or 5 for none. Option 0 follows the system:
// animation on with fade off gives 3, with fade on 4, animation off 5. Option 1 uses the random
// pick: 0 gives 4, 1 gives 3, other values give 2. Option values 2 to 4 pass through, and the
// rest, such as 7, become 5.
int CUTKPopupBar::ResolveAnimation(int option, BOOL menuAnimation, BOOL menuFade, int randomPick)
{
    int kind = option;
    if (option == 0) {
        kind = !menuAnimation ? 5 : (menuFade ? 4 : 3);
    } else if (option == 1) {
        kind = randomPick == 0 ? 4 : (randomPick == 1 ? 3 : 2);
    }
    return kind >= 2 && kind <= 4 ? kind : 5;
}

void CUTKPopupBar::ShowAnimated()
{
    if (m_hWnd == nullptr) {
        return;
    }
    CUTKCommandBar* parentBar = GetParentCommandBar();
    CUTKPaintManager* paint = GetPaintManager();
    const BOOL childWindow = ::GetWindow(m_hWnd, GW_CHILD) != nullptr;
    int kind = 5;
    CUTKCommandBarsOptions* options = GetCommandBarsOptions();
    // Animation needs an options object, no hosted child windows and no customizing. With a parent
    // bar it also needs that the bar was entered by mouse; that mark is cleared at the end, so the
    // next popup of the same bar appears at once unless the mark is set again.
    if (options != nullptr && !childWindow && !IsCustomizeMode() &&
        (parentBar == nullptr || parentBar->IsEnteredByMouse())) {
        BOOL animation = FALSE;
        BOOL fade = FALSE;
        ::SystemParametersInfoW(SPI_GETMENUANIMATION, 0, &animation, 0);
        ::SystemParametersInfoW(SPI_GETMENUFADE, 0, &fade, 0);
        kind = ResolveAnimation(options->animationType, animation, fade, std::rand() % 3);
    }
    if (kind >= 2 && kind <= 4 && paint != nullptr) {
        if (m_pControlPopup != nullptr) {
            // The control, its bar and the site are painted up to date first, because the screen
            // under the popup is copied next and would otherwise carry stale content into the
            // animation.
            m_pControlPopup->RedrawParent(FALSE);
        }
        if (parentBar != nullptr && parentBar->GetSafeHwnd() != nullptr) {
            parentBar->UpdateWindow();
        }
        if (CWnd* site = GetSite(); site != nullptr && site->GetSafeHwnd() != nullptr) {
            site->UpdateWindow();
        }
        CRect client;
        GetClientRect(&client);
        CWindowDC windowDC(this);
        CDC memDC;
        memDC.CreateCompatibleDC(&windowDC);
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(&windowDC, client.Width(), client.Height());
        CBitmap* oldBitmap = memDC.SelectObject(&bitmap);
        // The finished popup is drawn off screen; AnimateExpansion then brings this image into the
        // window step by step.
        DrawCommandBar(&memDC, client);
        CRect window;
        GetWindowRect(&window);
        // The window is first filled with what the screen shows at its place, so that the effect
        // starts from the background and not from an empty window.
        HDC screen = ::GetDC(nullptr);
        ::BitBlt(windowDC.GetSafeHdc(), 0, 0, window.Width(), window.Height(), screen,
                 window.left, window.top, SRCCOPY);
        ::ReleaseDC(nullptr, screen);
        paint->SetCommandBarRegion(this);
        paint->AnimateExpansion(&windowDC, &memDC, client, kind);
        // A bitmap cannot be deleted while it is selected into a device context, so the old one
        // goes back before the local objects are destroyed.
        memDC.SelectObject(oldBitmap);
    } else if (paint != nullptr) {
        paint->SetCommandBarRegion(this);
    }
    if (parentBar != nullptr) {
        parentBar->SetEnteredByMouse(FALSE);
    }
}

// The choice for a popup that grows while open. It follows the same options as ShowAnimated but
// does not ask how the parent bar was entered.
int CUTKPopupBar::ExpandAnimationKind()
{
    CUTKCommandBarsOptions* options = GetCommandBarsOptions();
    if (options == nullptr || m_hWnd == nullptr || ::GetWindow(m_hWnd, GW_CHILD) != nullptr ||
        IsCustomizeMode()) {
        return 5;
    }
    BOOL animation = FALSE;
    BOOL fade = FALSE;
    ::SystemParametersInfoW(SPI_GETMENUANIMATION, 0, &animation, 0);
    ::SystemParametersInfoW(SPI_GETMENUFADE, 0, &fade, 0);
    return ResolveAnimation(options->animationType, animation, fade, std::rand() % 3);
}

// Draws the popup in its present state off screen and lets the paint manager reveal it. Returns
// the number of steps, or 0 when there is nothing to draw on or to draw, in which case the target
// stays untouched.
int CUTKPopupBar::DrawExpandAnimation(CDC* pDestDC, BOOL bExpandDown)
{
    CUTKPaintManager* paint = GetPaintManager();
    if (pDestDC == nullptr || paint == nullptr || m_hWnd == nullptr) {
        return 0;
    }
    CRect client;
    GetClientRect(&client);
    if (client.IsRectEmpty()) {
        return 0;
    }
    CDC memDC;
    if (!memDC.CreateCompatibleDC(pDestDC)) {
        return 0;
    }
    CBitmap bitmap;
    if (!bitmap.CreateCompatibleBitmap(pDestDC, client.Width(), client.Height())) {
        return 0;
    }
    CBitmap* oldBitmap = memDC.SelectObject(&bitmap);
    DrawCommandBar(&memDC, client);
    const int steps = paint->AnimateExpandedItems(this, pDestDC, &memDC, bExpandDown);
    memDC.SelectObject(oldBitmap);
    return steps;
}

// Grows the open popup with an effect. The screen copy is taken before the window is hidden, so it
// holds the old popup together with its surroundings. The window then moves without a redraw, gets
// that copy as its first content, and the animation draws over it.
void CUTKPopupBar::MoveAnimatedExpanding(const CRect& rcOld, const CRect& rcNew)
{
    // What lies under the grown popup, taken before the window moves there.
    HDC screen = ::GetDC(nullptr);
    CDC underDC;
    CBitmap under;
    // Attach fails for a null handle, so a failed creation stops the chain. The animation then
    // still runs, but without the copied background.
    const BOOL haveUnder = screen != nullptr && underDC.Attach(::CreateCompatibleDC(screen)) &&
                           under.Attach(::CreateCompatibleBitmap(screen, rcNew.Width(),
                                                                 rcNew.Height()));
    CBitmap* oldUnder = nullptr;
    if (haveUnder) {
        oldUnder = underDC.SelectObject(&under);
        ::BitBlt(underDC.GetSafeHdc(), 0, 0, rcNew.Width(), rcNew.Height(), screen, rcNew.left,
                 rcNew.top, SRCCOPY);
    }
    if (screen != nullptr)
        ::ReleaseDC(nullptr, screen);

    ShowWindow(SW_HIDE);
    if (CWnd* site = GetSite(); site != nullptr && site->GetSafeHwnd() != nullptr)
        site->UpdateWindow();
    SetWindowPos(nullptr, rcNew.left, rcNew.top, rcNew.Width(), rcNew.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW | SWP_SHOWWINDOW);
    if (CUTKPaintManager* paint = GetPaintManager())
        paint->SetCommandBarRegion(this);
    {
        // The inner block releases the window's device context before the closing redraw. The
        // direction comes from the bottom edges: growing from 300 to 380 expands downwards, while
        // an unchanged bottom means the popup grew upwards.
        CWindowDC windowDC(this);
        if (haveUnder) {
            ::BitBlt(windowDC.GetSafeHdc(), 0, 0, rcNew.Width(), rcNew.Height(),
                     underDC.GetSafeHdc(), 0, 0, SRCCOPY);
        }
        (void)DrawExpandAnimation(&windowDC, rcNew.bottom > rcOld.bottom);
    }
    if (oldUnder != nullptr)
        underDC.SelectObject(oldUnder);
    // The window was shown without a paint: make sure the final image is what stays.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
}

// Start and end of tracking; a refusal by the base class leaves everything as it was. At the end
// the object lives on, but its window, its timers and its link to the control are gone.
BOOL CUTKPopupBar::SetTrackingMode(int bMode, BOOL bSelectFirst, BOOL bKeyboard)
{
    if (!CUTKCommandBar::SetTrackingMode(bMode, bSelectFirst, bKeyboard)) {
        return FALSE;
    }
    CWnd* site = GetSite();
    if (bMode != 0) {
        if (m_hWnd != nullptr) {
            ::NotifyWinEvent(EVENT_SYSTEM_MENUPOPUPSTART, m_hWnd, OBJID_CLIENT, CHILDID_SELF);
        }
    } else {
        // The accessibility event and the shadow removal need a valid handle, so both come before
        // DestroyWindow.
        if (m_hWnd != nullptr) {
            ::NotifyWinEvent(EVENT_SYSTEM_MENUPOPUPEND, m_hWnd, OBJID_CLIENT, CHILDID_SELF);
            if (CUTKPaintManager* paint = GetPaintManager()) {
                if (CUTKShadowManager* shadows = paint->GetShadowManager()) {
                    shadows->RemoveShadow(this);
                }
            }
            KillTimer(kScrollDownTimerId);
            KillTimer(kScrollUpTimerId);
            KillTimer(kExpandItemTimerId);
            DestroyWindow();
        }
        m_bScrolling = FALSE;
        // The parent bar is found through m_pControlPopup, and the owner may still ask for that
        // control while handling the message below. The pointer is therefore cleared last.
        if (CUTKCommandBar* parentBar = GetParentCommandBar()) {
            parentBar->SetPopuped(-1);
        }
        if (site != nullptr && site->GetSafeHwnd() != nullptr) {
            site->SendMessage(UTK_WM_UNINITPOPUP, 0, reinterpret_cast<LPARAM>(this));
        }
        ::Sleep(1);
        m_pControlPopup = nullptr;
    }
    if (site != nullptr && site->GetSafeHwnd() != nullptr) {
        site->UpdateWindow();
    }
    return TRUE;
}

// Besides changing the hot control, this runs the delayed expansion and follows the selection in a
// scrolled menu.
BOOL CUTKPopupBar::SetSelected(int nSelected, int reason)
{
    const BOOL changed = CUTKCommandBar::SetSelected(nSelected, reason);
    if (m_hWnd == nullptr) {
        return changed;
    }
    CUTKControl* hot = GetControl(m_nSelected);
    CUTKCommandBarsOptions* options = GetCommandBarsOptions();
    // The delay starts when the mouse makes the expand item hot and the option allows it. Any
    // other selection stops the timer, so passing briefly over the item does not expand the menu.
    if (hot != nullptr && hot->GetID() == kExpandItemId && reason == utkSelectMouse &&
        options != nullptr && options->bShowFullAfterDelay) {
        SetTimer(kExpandItemTimerId, kExpandItemDelay, nullptr);
    } else {
        KillTimer(kExpandItemTimerId);
    }
    // utkHideDynamic marks a control that scrolling has put out of sight, for instance when the
    // keyboard moves past the shown range. The loop below also ends once the hot control is the
    // first one shown, even if it does not fit.
    if (m_bScrolling && hot != nullptr && (hot->GetHideFlags() & utkHideDynamic) != 0) {
        CRect client;
        GetClientRect(&client);
        if (m_nSelected < m_nFirstVisible) {
            m_nFirstVisible = m_nSelected;
            LayoutScrollWindow(client.Height());
        } else {
            // Scroll until the hot control is the last one shown.
            while (m_nEndVisible <= m_nSelected && m_nFirstVisible < m_nSelected) {
                ++m_nFirstVisible;
                LayoutScrollWindow(client.Height());
            }
        }
        Redraw(nullptr, FALSE);
    }
    return changed;
}

BOOL CUTKPopupBar::IsVisible() const
{
    return m_hWnd != nullptr && ::IsWindowVisible(m_hWnd);
}

void CUTKPopupBar::DelayRedraw()
{
    Redraw(nullptr, FALSE);
}

// Brings an open popup in line with changed controls or flags. It returns early without a window
// or tracking, and during a layout, because changes made by CalcDynamicLayout itself would
// otherwise start it again.
void CUTKPopupBar::OnRecalcLayout()
{
    if (m_hWnd == nullptr || m_nTracking == 0 || m_bInLayout) {
        return;
    }
    UpdateShortcuts();
    UpdateFlags();
    const CSize size = CalcDynamicLayout(0, 0);
    const CRect rc = CalcPopupRect(m_ptPopup, size);
    CRect current;
    GetWindowRect(&current);
    // An unchanged rectangle needs a repaint and no move. An expansion still takes the full path,
    // since the sound and the reset of m_bExpanding are at its end.
    if (!m_bExpanding && rc == current) {
        Redraw(nullptr, FALSE);
        return;
    }
    CUTKPaintManager* paint = GetPaintManager();
    if (paint != nullptr && paint->GetShadowManager() != nullptr) {
        // The shadow belongs to the old rectangle, so it goes before the window moves and is set
        // anew afterwards.
        paint->GetShadowManager()->RemoveShadow(this);
    }
    const int kind = m_bExpanding && paint != nullptr ? ExpandAnimationKind() : 5;
    if (kind >= 2 && kind <= 4) {
        MoveAnimatedExpanding(current, rc);
    } else {
        SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (m_bExpanding) {
        GetSoundManager()->PlaySystemSound(SoundManager::soundMenuPopup);
    }
    if (paint != nullptr) {
        // For the animated kinds MoveAnimatedExpanding has already set the region.
        if (kind < 2 || kind > 4)
            paint->SetCommandBarRegion(this);
        CUTKShadowManager* shadows = !IsCustomizeMode() ? GetShadowCaster(paint) : nullptr;
        if (shadows != nullptr) {
            shadows->SetShadow(this, m_rcExclude, m_bRecurse ? GetRootParent() : nullptr);
        }
    }
    Redraw(nullptr, FALSE);
    m_bExpanding = FALSE;
}

// A shadow is drawn when both this bar and the paint manager want one; null means none.
// SetTrackingMode and OnRecalcLayout ask the paint manager directly when removing, so a shadow
// goes away even if a flag was switched off in the meantime.
CUTKShadowManager* CUTKPopupBar::GetShadowCaster(const CUTKPaintManager* paint) const
{
    return m_bShowShadow && paint != nullptr && paint->m_bShowShadow ? paint->GetShadowManager()
                                                                     : nullptr;
}

// Null for a popup opened at a point, and again after tracking has ended, because the parent is
// known just through the control.
CUTKCommandBar* CUTKPopupBar::GetParentCommandBar() const
{
    return m_pControlPopup != nullptr ? CUTKCommandBar::FromSite(m_pControlPopup->GetParentSite())
                                      : nullptr;
}

BOOL CUTKPopupBar::IsPopupBar() const
{
    return TRUE;
}

CRect CUTKPopupBar::GetBorders()
{
    if (m_barType == utkBarTypeNormal) {
        return m_rcBorders;
    }
    CUTKPaintManager* paint = GetPaintManager();
    return paint != nullptr ? paint->GetCommandBarBorders(this) : CRect(3, 3, 3, 3);
}

int CUTKPopupBar::GetPopupResizeMode() const
{
    return m_nResizeMode;
}

// The base class draws first and the scroll arrows and grippers go on top. Their rectangles come
// from the layout, so it has to run before drawing.
void CUTKPopupBar::DrawCommandBar(CDC* pDC, CRect rcClipBox)
{
    CUTKCommandBar::DrawCommandBar(pDC, rcClipBox);
    if (pDC == nullptr) {
        return;
    }
    CUTKPaintManager* paint = GetPaintManager();
    if (m_bScrolling && paint != nullptr) {
        const COLORREF arrow = GetColorManager()->GetColor(18);
        for (const ScrollArea* area : {&m_scrollUp, &m_scrollDown}) {
            if (area->rc.IsRectEmpty()) {
                continue;
            }
            const CPoint c = area->rc.CenterPoint();
            if (area == &m_scrollUp) {
                // A triangle six pixels wide and three high around the centre of the band. For a
                // centre of (50, 10) the corners are (47, 11), (53, 11) and the tip (50, 8).
                CUTKPaintManager::Triangle(pDC, CPoint(c.x - 3, c.y + 1), CPoint(c.x + 3, c.y + 1),
                                           CPoint(c.x, c.y - 2), arrow);
            } else {
                CUTKPaintManager::Triangle(pDC, CPoint(c.x - 3, c.y - 1), CPoint(c.x + 3, c.y - 1),
                                           CPoint(c.x, c.y + 2), arrow);
            }
        }
    }
    if (m_bTearOffPopup && GetControlCount() > 0 && paint != nullptr) {
        paint->DrawTearOffGripper(pDC, m_rcTearOffGripper, m_bTearOffSelected, TRUE);
    }
    if (!m_rcResizeGripper.IsRectEmpty() && m_nResizeMode != 0 && paint != nullptr) {
        paint->DrawPopupResizeGripper(pDC, m_rcResizeGripper, m_nResizeMode);
    }
}

// Ctrl+Down expands the menu at once, and so does Down when the next control would not lie after
// the current one: from item 6 back to item 0, for example. Expanding comes before the base class
// handles the key, so the key already acts on the full list.
int CUTKPopupBar::OnHookKeyDown(UINT nChar, LPARAM lParam)
{
    if (nChar == VK_DOWN && m_bHasHidden && !m_bExpanded && m_pControls != nullptr) {
        const int next = m_pControls->GetNext(m_nSelected, +1);
        if (::GetKeyState(VK_CONTROL) < 0 || (m_nSelected >= 0 && next <= m_nSelected)) {
            ExpandBar();
        }
    }
    return CUTKCommandBar::OnHookKeyDown(nChar, lParam);
}

// Returns the size the popup needs and sets the controls' rectangles and hide flags on the way.
// nLength is the height asked for by CalcPopupRect, or 0 for a free layout. Space for the tear-off
// gripper and the expand item is gained by enlarging the borders, so the control layout need not
// know about either.
CSize CUTKPopupBar::CalcDynamicLayout(int nLength, DWORD)
{
    if (m_pControls == nullptr) {
        return CSize(0, 0);
    }
    CUTKPaintManager* paint = GetPaintManager();
    CClientDC dc(m_hWnd != nullptr ? this : nullptr);
    CFont* font = paint != nullptr ? paint->GetCommandBarFont(this) : nullptr;
    CFont* oldFont = font != nullptr ? dc.SelectObject(font) : nullptr;
    CRect borders = GetBorders();

    // While the flag is set, OnRecalcLayout returns and CalcPopupRect does not lay out again. The
    // previous value is restored at the end, so that a nested call does not end the outer layout's
    // protection; it also skips the reset of the hidden states.
    const BOOL nested = m_bInLayout;
    m_bInLayout = TRUE;
    CUTKControl* expandItem = nullptr;
    for (int i = 0; i < m_pControls->GetCount(); ++i) {
        CUTKControl* control = m_pControls->GetAt(i);
        if (control != nullptr && control->GetID() == kExpandItemId &&
            control->IsKindOf(RUNTIME_CLASS(CControlExpandButton))) {
            expandItem = control;
        }
    }
    if (!nested) {
        // Hidden-until-expanded states: only a manager hides rarely used commands; without one,
        // or with full menus always on, every command shows.
        CUTKCommandBarsOptions* options = GetCommandBarsOptions();
        const BOOL fullMenus = options == nullptr || options->bAlwaysShowFullMenus;
        int others = 0;
        for (int i = 0; i < m_pControls->GetCount(); ++i) {
            CUTKControl* control = m_pControls->GetAt(i);
            if (control == nullptr || control == expandItem) {
                continue;
            }
            // Hide flags left by an earlier collapsed or scrolled layout are removed first;
            // otherwise those controls would be missing from the new one.
            control->SetHideFlags(control->GetHideFlags() & ~(utkHideExpand | utkHideDynamic));
            if (fullMenus) {
                control->SetHiddenUntilExpand(FALSE);
            }
            if (control->IsVisible() && !control->IsHiddenUntilExpand()) {
                ++others;
            }
        }
        m_bHasHidden = FALSE;
        if (fullMenus) {
            m_bExpanded = TRUE;
        } else if (others > 0 && !m_bExpanded) {
            // At least one other command must stay visible. With five commands, two of them hidden
            // until expanded, those two are hidden and the expand item appears. If all five are of
            // that kind, none is hidden, since the menu would consist of the expand item alone.
            for (int i = 0; i < m_pControls->GetCount(); ++i) {
                CUTKControl* control = m_pControls->GetAt(i);
                if (control != nullptr && control != expandItem && control->IsHiddenUntilExpand()) {
                    control->SetHideFlags(control->GetHideFlags() | utkHideExpand);
                    m_bHasHidden = TRUE;
                }
            }
        }
        UpdateShortcuts();
    }
    if (m_bTearOffPopup && paint != nullptr) {
        borders.top += paint->DrawTearOffGripper(&dc, CRect(0, 0, 0, 0), FALSE, FALSE).cy;
    }
    int expandHeight = 0;
    if (m_bHasHidden) {
        if (expandItem == nullptr) {
            // The item is made when it is first needed; later layouts find it by id and class in
            // the search above.
            expandItem = m_pControls->AddControl(new CControlExpandButton, kExpandItemId, L"", -1, TRUE);
        }
        if (expandItem != nullptr) {
            // The item is hidden during the layout, so it gets no ordinary row, and its height is
            // added to the bottom border instead. With a height of 200, a border of 3 and an item
            // 14 high, the bottom border becomes 17 and the item takes the rows from 183 to 197.
            expandItem->SetHideFlags(utkHideGeneric);
            expandHeight = expandItem->GetSize(&dc).cy;
            borders.bottom += expandHeight;
        }
    } else if (expandItem != nullptr) {
        expandItem->SetHideFlags(utkHideGeneric);
    }
    const CSize size = m_pControls->CalcPopupLayout(&dc, nLength, GetFixedWidth(), borders);
    if (expandItem != nullptr && m_bHasHidden) {
        expandItem->SetHideFlags(0);
        expandItem->SetRect(CRect(borders.left, size.cy - borders.bottom,
                                  size.cx - GetBorders().right, size.cy - borders.bottom + expandHeight));
    }
    const CRect plain = GetBorders();
    if (m_bTearOffPopup) {
        // borders.top already includes the gripper's height and plain.top does not, so the gripper
        // fills exactly the strip between them.
        m_rcTearOffGripper.SetRect(plain.left, plain.top, size.cx - plain.right, borders.top);
    }
    if (oldFont != nullptr) {
        dc.SelectObject(oldFont);
    }
    m_bInLayout = nested;
    if (m_bScrolling) {
        m_bScrolling = FALSE;  // CalcPopupRect enters scrolling again when it must
    }
    return size;
}

// Chooses which controls a popup of the given height shows, beginning at m_nFirstVisible. The
// shown ones form the range from m_nFirstVisible up to, but not including, m_nEndVisible; the
// others get utkHideDynamic.
void CUTKPopupBar::LayoutScrollWindow(int height)
{
    if (m_pControls == nullptr) {
        return;
    }
    const CRect borders = GetBorders();
    const int count = m_pControls->GetCount();
    // Keeps the index valid after controls were removed; an empty list gives 0.
    m_nFirstVisible = std::clamp(m_nFirstVisible, 0, std::max(0, count - 1));
    // Rectangles as laid out for the full list: the shown window is shifted up to the top band.
    int shift = 0;
    if (CUTKControl* first = m_pControls->GetAt(m_nFirstVisible)) {
        // Moves the first shown control directly below the top border, or below the upper band
        // once something is scrolled off. With a top of 65 and a border of 3 the shift is 62 less
        // the band height, so the control lands at 3 plus the band height.
        shift = first->GetRect().top - borders.top - (m_nFirstVisible > 0 ? kScrollBandHeight : 0);
    }
    const int limit = height - borders.bottom;
    m_nEndVisible = m_nFirstVisible;
    for (int i = 0; i < count; ++i) {
        CUTKControl* control = m_pControls->GetAt(i);
        if (control == nullptr) {
            continue;
        }
        CRect rc = control->GetRect();
        rc.OffsetRect(0, -shift);
        const BOOL last = i == count - 1;
        // The last control may use the space down to the border, because once it is shown there is
        // nothing further to scroll to. The others must leave room for the lower band.
        const int bottomLimit = last ? limit : limit - kScrollBandHeight;
        // Comparing with m_nEndVisible keeps the shown range unbroken: after the first control
        // that does not fit, a smaller one further down is not shown either.
        BOOL shown = i >= m_nFirstVisible && rc.bottom <= bottomLimit && i == m_nEndVisible;
        if (shown) {
            control->SetRect(rc);
            m_nEndVisible = i + 1;
            control->SetHideFlags(control->GetHideFlags() & ~utkHideDynamic);
        } else if (i < m_nFirstVisible || i >= m_nEndVisible) {
            control->SetHideFlags(control->GetHideFlags() | utkHideDynamic);
        }
    }
    CRect client(0, 0, 0, height);
    if (m_hWnd != nullptr) {
        GetClientRect(&client);
    }
    const int width = client.Width();
    // An empty rectangle means that there is nothing more in that direction; drawing and mouse
    // handling skip such a band.
    m_scrollUp.rc = m_nFirstVisible > 0 ? CRect(borders.left, borders.top, width - borders.right,
                                                borders.top + kScrollBandHeight)
                                        : CRect(0, 0, 0, 0);
    m_scrollDown.rc = m_nEndVisible < count
                          ? CRect(borders.left, height - borders.bottom - kScrollBandHeight,
                                  width - borders.right, height - borders.bottom)
                          : CRect(0, 0, 0, 0);
}

// Moves the shown range by one step for the scroll timers. At either end of the list it returns
// without a layout or a repaint.
void CUTKPopupBar::ScrollBy(int delta)
{
    if (!m_bScrolling || m_pControls == nullptr) {
        return;
    }
    const int count = m_pControls->GetCount();
    if ((delta < 0 && m_nFirstVisible == 0) || (delta > 0 && m_nEndVisible >= count)) {
        return;
    }
    // Relay the full list out first so every rectangle is in its unshifted place.
    CRect client;
    GetClientRect(&client);
    const int first = m_nFirstVisible + delta;
    // CalcDynamicLayout switches scrolling off, so the state is saved and put back around it. The
    // new first index is also computed beforehand, and LayoutScrollWindow limits it to the list.
    const BOOL scrolling = m_bScrolling;
    CalcDynamicLayout(0, 0);
    m_bScrolling = scrolling;
    m_nFirstVisible = std::max(0, first);
    LayoutScrollWindow(client.Height());
    Redraw(nullptr, FALSE);
}

// Shows the hidden commands of a collapsed menu; without such commands, or once expanded, it does
// nothing. Both flags must be set before OnRecalcLayout: m_bExpanded makes the layout include the
// commands, and m_bExpanding selects the animation and the sound.
void CUTKPopupBar::ExpandBar()
{
    if (m_bExpanded || !m_bHasHidden) {
        return;
    }
    FilterToolTipMessage(WM_CANCELMODE, 0, 0);
    m_bExpanding = TRUE;
    m_bExpanded = TRUE;
    // The open submenu and the hot control are dropped first, because the controls are about to
    // change place.
    SetPopuped(-1);
    SetSelected(-1, utkSelectMouse);
    OnRecalcLayout();
    GetThreadMouseManager()->SetMenusExpanded(TRUE);
}

// Both members are indices into the control list and may mean another control after a change. They
// are reset directly, without the side effects of SetSelected and SetPopuped, before the layout
// uses the new list.
void CUTKPopupBar::OnControlsChanged()
{
    m_nSelected = -1;
    m_nPopuped = -1;
    OnRecalcLayout();
}

// The popup's own settings are taken over when the source is a popup bar too; for other bars the
// base class copy is all. State of an opening, such as the anchor, the control and scrolling, is
// not copied here.
void CUTKPopupBar::Copy(CUTKCommandBar* pCommandBar, BOOL bRecursive)
{
    CUTKCommandBar::Copy(pCommandBar, bRecursive);
    if (auto* source = DYNAMIC_DOWNCAST(CUTKPopupBar, pCommandBar)) {
        m_bTearOffPopup = source->m_bTearOffPopup;
        m_strTearOffCaption = source->m_strTearOffCaption;
        m_nTearOffID = source->m_nTearOffID;
        m_nTearOffWidth = source->m_nTearOffWidth;
        m_bShowShadow = source->m_bShowShadow;
        m_rcBorders = source->m_rcBorders;
        m_bDoubleGripper = source->m_bDoubleGripper;
        m_bContextMenu = source->m_bContextMenu;
    }
}

// The object is created from the runtime class, so a derived bar yields its own type. It gets its
// command bars manager before the contents are copied. Returns null when the object cannot be
// created.
CUTKCommandBar* CUTKPopupBar::Clone(BOOL bRecursive)
{
    auto* bar = static_cast<CUTKCommandBar*>(GetRuntimeClass()->CreateObject());
    if (bar != nullptr) {
        bar->SetCommandBars(GetCommandBars());
        bar->Copy(this, bRecursive);
    }
    return bar;
}

// Destroying a window destroys its children too, so hosted control windows are hidden and moved to
// the site first. Returns FALSE when there is no window.
BOOL CUTKPopupBar::DestroyWindow()
{
    if (m_hWnd == nullptr) {
        return FALSE;
    }
    // Hosted windows outlive the popup: they go back to the site, hidden.
    CWnd* site = GetSite();
    HWND siteWnd = site != nullptr ? site->GetSafeHwnd() : nullptr;
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child != nullptr;) {
        // The next sibling is read before SetParent, which takes the child out of this chain;
        // afterwards the walk would continue among the site's children.
        HWND next = ::GetWindow(child, GW_HWNDNEXT);
        ::ShowWindow(child, SW_HIDE);
        ::SetParent(child, siteWnd);
        child = next;
    }
    return CUTKCommandBar::DestroyWindow();
}

// A click must reach the popup without activating it, so that the frame keeps the activation and
// the focus while a menu is open.
LRESULT CUTKPopupBar::OnMouseActivateMessage(WPARAM, LPARAM)
{
    return MA_NOACTIVATE;
}

LRESULT CUTKPopupBar::OnNcActivateMessage(WPARAM wParam, LPARAM)
{
    if (wParam != 0) {
        return 0;
    }
    return Default();
}

// The framework asks with FS_SYNCACTIVE which windows belong to an active frame. A nonzero answer
// lets the frame's caption keep its active look along with this popup.
LRESULT CUTKPopupBar::OnFloatStatus(WPARAM wParam, LPARAM)
{
    return (GetStyle() & MFS_SYNCACTIVE) != 0 && (wParam & FS_SYNCACTIVE) != 0;
}

LRESULT CUTKPopupBar::OnMouseMoveMessage(WPARAM wParam, LPARAM lParam)
{
    // The casts to short keep the sign: coordinates left of or above the client area are negative
    // and would otherwise turn into large positive values.
    const CPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    if (m_nTrackLock > 0) {
        return 0;
    }
    CUTKCommandBar* parentBar = GetParentCommandBar();
    CRect client;
    GetClientRect(&client);
    // On the way into a submenu the mouse may cross other items of the parent menu and make them
    // hot. Once it is inside, the item that opened this popup is selected again.
    if (parentBar != nullptr && m_pControlPopup != nullptr && client.PtInRect(pt) &&
        parentBar->GetSelectedIndex() != m_pControlPopup->GetIndex()) {
        parentBar->SetSelected(m_pControlPopup->GetIndex(), utkSelectMouse);
    }
    if (m_bScrolling) {
        for (ScrollArea* area : {&m_scrollDown, &m_scrollUp}) {
            if (!area->rc.IsRectEmpty() && area->rc.PtInRect(pt)) {
                // The timer starts once, on entering the band, and an open submenu is closed
                // because its item is about to move. Leaving the band stops the timer, and the
                // zero in the field allows the next start.
                if (area->timer == 0) {
                    SetPopuped(-1);
                    area->timer = SetTimer(area->id, kScrollDelay, nullptr);
                }
            } else if (area->timer != 0) {
                KillTimer(area->id);
                area->timer = 0;
            }
        }
    }
    OnMouseMove(static_cast<UINT>(wParam), pt);
    return 0;
}

// The scroll timers keep running and move one control per tick. The expand timer is stopped on its
// first tick, so it fires once per delay.
LRESULT CUTKPopupBar::OnTimerMessage(WPARAM wParam, LPARAM)
{
    switch (wParam) {
    case kScrollDownTimerId:
        ScrollBy(+1);
        return 0;
    case kScrollUpTimerId:
        ScrollBy(-1);
        return 0;
    case kExpandItemTimerId:
        KillTimer(kExpandItemTimerId);
        ExpandBar();
        return 0;
    default:
        OnTimer(wParam);
        return 0;
    }
}

// ---- the popup toolbar ----

CUTKPopupToolBar::CUTKPopupToolBar()
{
    // With the normal type GetBorders returns the bar's own m_rcBorders, and CalcPopupRect does
    // not start menu scrolling.
    m_barType = utkBarTypeNormal;
}

CUTKPopupToolBar* CUTKPopupToolBar::CreatePopupToolBar(CUTKCommandBars* pCommandBars)
{
    auto* bar = new CUTKPopupToolBar;
    bar->SetCommandBars(pCommandBars);
    return bar;
}

// Lays the controls out as a toolbar at the width m_nMRUWidth. Both parameters are ignored, so a
// height asked for by CalcPopupRect has no influence, and neither the expand item nor the tear-off
// strip is handled here.
CSize CUTKPopupToolBar::CalcDynamicLayout(int, DWORD)
{
    if (m_pControls == nullptr) {
        return CSize(0, 0);
    }
    UpdateShortcuts();
    CUTKPaintManager* paint = GetPaintManager();
    CClientDC dc(m_hWnd != nullptr ? this : nullptr);
    CFont* font = paint != nullptr ? paint->GetCommandBarFont(this) : nullptr;
    CFont* oldFont = font != nullptr ? dc.SelectObject(font) : nullptr;
    DWORD mode = LM_HORZ | LM_COMMIT | kPopupToolBarLayout;
    const CSize size = m_pControls->CalcToolBarLayout(&dc, m_nMRUWidth, mode, GetBorders());
    if (oldFont != nullptr) {
        dc.SelectObject(oldFont);
    }
    return size;
}

// The base version suffices, because it creates the copy from the runtime class and so yields a
// CUTKPopupToolBar.
CUTKCommandBar* CUTKPopupToolBar::Clone(BOOL bRecursive)
{
    return CUTKPopupBar::Clone(bRecursive);
}
