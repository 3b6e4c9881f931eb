// The frame hook's attachment and the operations the frame painters and a ribbon call: paint
// managers, caption height, status bar, region and relayout. Its window messages are in
// CUTKFrameSkinHookMessages.cpp.
#include "toolkit/ribbon/frame/CUTKFrameSkinHook.h"

#include "platform/framework/frame/FrameworkFrame.h"
#include "toolkit/commandbars/CUTKCommandBar.h"
#include "toolkit/commandbars/CUTKCommandBars.h"
#include "toolkit/common/CUTKHookManager.h"
#include "toolkit/common/CUTKWinThemeWrapper.h"
#include "toolkit/ribbon/site/CUTKRibbonSite.h"
#include "toolkit/ribbon/site/IUTKRibbonCaptionPainter.h"
#include "toolkit/ribbon/site/RibbonPopupPainter.h"
#include "toolkit/themes/CUTKFramePaintManager.h"
#include "toolkit/themes/CUTKPaintManager.h"

#include <algorithm>

namespace {

// The status bar's child id in a framework frame (AFX_IDW_STATUS_BAR).
constexpr int kStatusBarId = 0xE801;
// The frame painters' caption when there is no painter to ask.
constexpr int kMinCaptionHeight = 17;

}  // namespace

// A new hook is attached to nothing: until Attach succeeds, m_hwndFrame stays null and the methods
// that need a frame return early or give defaults. The shared m_alive flag outlives the hook, so
// code that keeps a copy can tell after a call whether the hook still exists.
CUTKFrameSkinHook::CUTKFrameSkinHook(CUTKCommandBars* pCommandBars)
    : m_pCommandBars(pCommandBars), m_alive(std::make_shared<bool>(true))
{
}

// The alive flag falls before Detach, because restoring the frame sends window messages and
// whatever runs then must already see the hook as gone.
CUTKFrameSkinHook::~CUTKFrameSkinHook()
{
    *m_alive = false;
    Detach();
    // Detach returns at once when no frame is attached, so the bitmap is freed here for that case
    // too.
    FreePaintBitmap();
}

// May be called repeatedly, since the handle is cleared. The pointer to the bits is only dropped,
// not freed, and must not be used after this.
void CUTKFrameSkinHook::FreePaintBitmap()
{
    if (m_hPaintBitmap != nullptr) {
        ::DeleteObject(m_hPaintBitmap);
    }
    m_hPaintBitmap = nullptr;
    m_pPaintBits = nullptr;
    m_szPaintBitmap = CSize(0, 0);
}

BOOL CUTKFrameSkinHook::Attach(HWND hWnd)
{
    // One hook serves one frame at a time, and only a window of the calling thread, whose messages
    // arrive on that same thread.
    if (m_hwndFrame != nullptr || !::IsWindow(hWnd) ||
        ::GetWindowThreadProcessId(hWnd, nullptr) != ::GetCurrentThreadId()) {
        return FALSE;
    }
    CUTKHookManager* hooks = GetHookManager();
    hooks->SetHook(hWnd, this);
    // Whether the hook took is read back from the manager. On failure m_hwndFrame is still null,
    // so there is no frame state to undo.
    CUTKHookManager::CHookSink* sink = hooks->Lookup(hWnd);
    if (sink == nullptr || sink->FindClient(this) < 0) {
        return FALSE;
    }
    // Set before the styles are read, as GetFrameStyle returns 0 without a frame and the border
    // would come out wrong.
    m_hwndFrame = hWnd;
    m_bActive = ::GetActiveWindow() == hWnd;
    m_nFrameBorder = BorderOf(GetFrameStyle(FALSE), GetFrameStyle(TRUE));
    m_nHotButton = 0;
    m_nPressedButton = 0;
    // The layout comes first because it decides m_bDwmEnabled, which the region update inside
    // RedrawFrame reads to choose between glass and a shaped window.
    RecalcFrameLayout();
    RedrawFrame();
    return TRUE;
}

void CUTKFrameSkinHook::Detach()
{
    DetachFrame(TRUE);
}

// With bRestore the window gets its system frame back: no glass margins, no region, a recalculated
// and repainted border. Without it only the hook's own state and registration go. A second call
// finds no frame and does nothing.
void CUTKFrameSkinHook::DetachFrame(BOOL bRestore)
{
    const HWND hWnd = m_hwndFrame;
    if (hWnd == nullptr) {
        return;
    }
    // Cleared first: the messages the restoring calls send pass the hook by.
    m_hwndFrame = nullptr;
    m_szFrameRegion = CSize(0, 0);
    m_bDelayReclalcLayout = FALSE;
    m_nHotButton = 0;
    m_nPressedButton = 0;
    m_bTrackingLeave = FALSE;
    FreePaintBitmap();
    // Kept aside because the member is cleared before the restoring calls, while the glass still
    // has to be taken back below.
    const BOOL wasGlass = m_bDwmEnabled;
    m_bDwmEnabled = FALSE;
    if (bRestore && ::IsWindow(hWnd)) {
        if (wasGlass) {
            CUTKWinThemeWrapper wrapper;
            static_cast<void>(wrapper.DwmExtendFrameIntoClientArea(hWnd, 0, 0, 0, 0));
        }
        ::SetWindowRgn(hWnd, nullptr, FALSE);
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        ::RedrawWindow(hWnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE);
    }
    // Last: a sink deletes an auto-delete client as it lets it go.
    GetHookManager()->RemoveHook(hWnd, this);
}

// Where command bars are set, GetPaintManager asks them first, so the manager given here is stored
// but not used for painting. An attached frame is laid out again either way, as caption height and
// region may depend on the manager.
void CUTKFrameSkinHook::SetPaintManager(CUTKPaintManager* pPaintManager)
{
    m_pPaintManager = pPaintManager;
    if (m_hwndFrame != nullptr) {
        RecalcFrameLayout();
        RedrawFrame();
    }
}

// Measures the side border by letting the system grow a client rectangle: a left edge moved from 0
// to -8 means a border of 8. The caption and the rectangle's size don't matter, since only the
// left edge is read.
int CUTKFrameSkinHook::BorderOf(DWORD style, DWORD exStyle)
{
    RECT rc{0, 0, 100, 100};
    ::AdjustWindowRectEx(&rc, style, FALSE, exStyle);
    return std::max(0, static_cast<int>(-rc.left));
}

// Without a frame the style is 0, so every test for a style bit fails.
DWORD CUTKFrameSkinHook::GetFrameStyle(BOOL bExtended) const
{
    if (m_hwndFrame == nullptr) {
        return 0;
    }
    return static_cast<DWORD>(::GetWindowLongW(m_hwndFrame, bExtended ? GWL_EXSTYLE : GWL_STYLE));
}

// The command bars' answer is final, even when it is null; the hook's own manager and then the
// global one count only for a hook without command bars.
CUTKPaintManager* CUTKFrameSkinHook::GetPaintManager() const
{
    if (m_pCommandBars != nullptr) {
        return m_pCommandBars->GetPaintManager();
    }
    if (m_pPaintManager) {
        return m_pPaintManager.Get();
    }
    return CUTKPaintManager::GetGlobalPaintManager();
}

CUTKFramePaintManager* CUTKFrameSkinHook::GetFramePaintManager() const
{
    CUTKPaintManager* paint = GetPaintManager();
    return paint != nullptr ? paint->GetFramePaintManager() : nullptr;
}

BOOL CUTKFrameSkinHook::IsMDIMaximized() const
{
    return (GetFrameStyle(FALSE) & WS_MAXIMIZE) != 0 &&
           (GetFrameStyle(TRUE) & WS_EX_MDICHILD) != 0;
}

// TRUE means the frame paints its own caption, FALSE that the ribbon does. GetClientTop,
// GetCaptionHeight and the glass margins all build on this answer.
BOOL CUTKFrameSkinHook::IsFrameCaptionVisible() const
{
    CUTKRibbonSite* bar = m_pRibbonBar;
    // Both bits must be set: a minimised child shows its own caption, while a minimised top-level
    // frame goes on to the ribbon's test.
    if (bar == nullptr ||
        (GetFrameStyle(FALSE) & (WS_MINIMIZE | WS_CHILD)) == (WS_MINIMIZE | WS_CHILD)) {
        return TRUE;
    }
    // The ribbon draws the caption while it is shown, docked at the top.
    const BOOL drawn = bar->IsDockedAtTop() && bar->IsRibbonShown();
    return !drawn;
}

void CUTKFrameSkinHook::DrawRibbonFrameCaption(CDC* pDC)
{
    CUTKRibbonSite* bar = m_pRibbonBar;
    if (pDC == nullptr || bar == nullptr || bar->GetRibbonWindow() == nullptr ||
        m_hwndFrame == nullptr) {
        return;
    }
    IUTKRibbonCaptionPainter* ribbon = RibbonPopupPainter::CaptionPainter(bar->GetPaintManager());
    if (ribbon == nullptr) {
        return;
    }
    // The caption row as the bar draws it, moved from the bar's client area to where the bar
    // lies in the frame window: its parts over the borders show there.
    CRect rcFrame;
    ::GetWindowRect(m_hwndFrame, &rcFrame);
    POINT origin{0, 0};
    ::ClientToScreen(bar->GetRibbonWindow(), &origin);
    // With the frame's left at 100 and the bar's at 108 the shift is 8. In a mirrored window the
    // client origin is the right-hand corner, so the distance is taken from the frame's right
    // edge: 900 - 892 is 8 as well.
    const int x = (GetFrameStyle(TRUE) & WS_EX_LAYOUTRTL) != 0 ? rcFrame.right - origin.x
                                                               : origin.x - rcFrame.left;
    const int saved = ::SaveDC(pDC->GetSafeHdc());
    ::OffsetViewportOrgEx(pDC->GetSafeHdc(), x, origin.y - rcFrame.top, nullptr);
    ribbon->DrawFrameCaption(pDC, bar, m_bActive);
    ::RestoreDC(pDC->GetSafeHdc(), saved);
    // Drawn after RestoreDC, so this call works from the frame window's origin and not from the
    // bar's shifted one.
    ribbon->DrawFrameBorderBesideTabs(pDC, bar);
}

BOOL CUTKFrameSkinHook::IsGlassWanted() const
{
    if (m_pRibbonBar == nullptr) {
        return FALSE;
    }
    CUTKWinThemeWrapper wrapper;
    return wrapper.IsCompositionEnabled();
}

// The distance from the window's top to its client area. When the ribbon draws the caption, that
// row lies inside the client area, so only the border is left above it, and under glass nothing.
int CUTKFrameSkinHook::GetClientTop() const
{
    if (IsFrameCaptionVisible()) {
        return GetCaptionHeight();
    }
    return m_bDwmEnabled ? 0 : m_nFrameBorder;
}

// Posted rather than sent, so the layout doesn't run inside the caller's own message. The mark
// stays until RecalcFrameLayout or DetachFrame clears it; without a frame only the mark is set.
void CUTKFrameSkinHook::DelayRecalcFrameLayout()
{
    m_bDelayReclalcLayout = TRUE;
    if (m_hwndFrame != nullptr) {
        ::PostMessageW(m_hwndFrame, kIdleUpdateCmdUI, 0, 0);
    }
}

// The height includes the top border: a border of 8 and a ribbon caption of 25 give 33.
int CUTKFrameSkinHook::GetCaptionHeight() const
{
    if (m_pRibbonBar != nullptr && !IsFrameCaptionVisible()) {
        return m_nFrameBorder + m_pRibbonBar->GetCaptionHeight();
    }
    const CUTKFramePaintManager* frame = GetFramePaintManager();
    // A painter height of 0 or less counts as unset; the system's caption height then applies, but
    // never below 17.
    const int caption = frame != nullptr && frame->m_nFrameCaptionHeight > 0
                            ? frame->m_nFrameCaptionHeight
                            : std::max(::GetSystemMetrics(SM_CYCAPTION), kMinCaptionHeight);
    return m_nFrameBorder + caption;
}

BOOL CUTKFrameSkinHook::HasSkinnedStatusBar(int* height) const
{
    const CUTKFramePaintManager* frame = GetFramePaintManager();
    const CUTKPaintManager* paint = GetPaintManager();
    if (frame == nullptr || !frame->m_bSkinStatusBar || paint == nullptr ||
        !paint->m_bThemedStatusBar || m_hwndFrame == nullptr) {
        return FALSE;
    }
    const HWND statusBar = ::GetDlgItem(m_hwndFrame, kStatusBarId);
    // Reads the bar's own style bit, which IsWindowVisible would not do alone: it also asks the
    // parents, so a bar in a frame not yet shown would be missed.
    if (statusBar == nullptr || (::GetWindowLongW(statusBar, GWL_STYLE) & WS_VISIBLE) == 0) {
        return FALSE;
    }
    // The height is optional, and is left untouched whenever the answer is FALSE.
    if (height != nullptr) {
        RECT rc{};
        ::GetWindowRect(statusBar, &rc);
        *height = rc.bottom - rc.top;
    }
    return TRUE;
}

// Shapes the window for an outer size of cx by cy, in one of two ways: under glass it clears the
// region and sets the margins, otherwise it sets a region by window state. It also refreshes
// m_nFrameBorder, which the caption heights are built on.
void CUTKFrameSkinHook::UpdateFrameRegion(int cx, int cy, BOOL bForce)
{
    if (m_bInUpdateRegion || m_hwndFrame == nullptr) {
        return;
    }
    // An unchanged size needs no new region. RecalcFrameLayout and DetachFrame reset the
    // remembered size to 0 by 0 so that the next real size passes.
    if (!bForce && m_szFrameRegion == CSize(cx, cy)) {
        return;
    }
    // SetWindowRgn moves the window through its position messages, which come back here.
    struct Guard {
        // Holds a reference to the member, so the flag falls on every way out, including the early
        // return for glass.
        BOOL& flag;
        ~Guard() { flag = FALSE; }
    } guard{m_bInUpdateRegion};
    m_bInUpdateRegion = TRUE;

    const DWORD style = GetFrameStyle(FALSE);
    const DWORD exStyle = GetFrameStyle(TRUE);
    m_nFrameBorder = BorderOf(style, exStyle);
    if (m_bDwmEnabled) {
        // The system draws a glass frame; the ribbon's caption lies on the glass the frame
        // extends into its client area.
        if ((style & WS_MAXIMIZE) == 0) {
            // Must come before GetCaptionHeight below, which adds this border: 4 and a ribbon
            // caption of 25 make a top margin of 29. A maximised frame keeps its measured border.
            m_nFrameBorder = 4;
        }
        const BOOL captionVisible = IsFrameCaptionVisible();
        int top = captionVisible ? 0 : GetCaptionHeight();
        const CUTKFramePaintManager* frame = GetFramePaintManager();
        // A flat frame carries the glass on behind the tabs and one pixel more: 29 with tabs 23
        // high becomes 53.
        if (!captionVisible && frame != nullptr && frame->m_bFlatFrame && m_pRibbonBar != nullptr) {
            top += m_pRibbonBar->GetTabsHeight() + 1;
        }
        CUTKWinThemeWrapper wrapper;
        static_cast<void>(wrapper.DwmExtendFrameIntoClientArea(m_hwndFrame, 0, top, 0, 0));
        ::SetWindowRgn(m_hwndFrame, nullptr, TRUE);
        m_szFrameRegion = CSize(cx, cy);
        return;
    }
    // A null region leaves the window its full rectangle, so a case that sets nothing below
    // removes any earlier shape.
    HRGN region = nullptr;
    // A region needs room for its borders; a window this small shows without one.
    if (cx < 8 || cy < 8 || IsMDIMaximized()) {
        region = nullptr;
    } else if ((style & WS_MAXIMIZE) != 0) {
        // The borders of a maximised frame lie off the screen; the window shows without them.
        const int e = m_nFrameBorder - ((exStyle & WS_EX_CLIENTEDGE) != 0 ? 2 : 0);
        // The measured border counts the 2 pixels of a client edge, which stay visible: 10 becomes
        // 8, and a window 1000 wide shows from 8 to 992.
        region = ::CreateRectRgn(e, e, cx - e, cy - e);
    } else if (CUTKFramePaintManager* frame = GetFramePaintManager()) {
        region = frame->GetFrameRegion(this, cx, cy);
    }
    // The system owns the region from here; when it refuses it, it is ours to free.
    if (!::SetWindowRgn(m_hwndFrame, region, TRUE) && region != nullptr) {
        ::DeleteObject(region);
    }
    // Remembered even when the system refused the region, so the same size is not tried again
    // unless forced.
    m_szFrameRegion = CSize(cx, cy);
}

// Lays the frame out afresh in a fixed order: forget the region's size, decide on glass, have the
// system recalculate the border, lay out the contents, then redraw the ribbon.
void CUTKFrameSkinHook::RecalcFrameLayout()
{
    m_szFrameRegion = CSize(0, 0);
    m_bDelayReclalcLayout = FALSE;
    const HWND hWnd = m_hwndFrame;
    if (hWnd == nullptr) {
        return;
    }
    // Decided before SetWindowPos, whose SWP_FRAMECHANGED makes the system ask for the client area
    // at once; GetClientTop depends on this flag.
    m_bDwmEnabled = IsGlassWanted();
    ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    // Looks up only an existing framework object and makes no temporary one, so a window made
    // without the framework gives null and takes the other branch.
    CWnd* window = CWnd::FromHandlePermanent(hWnd);
    if (window != nullptr && window->IsFrameWnd()) {
        static_cast<CFrameWnd*>(window)->RecalcLayout();
    } else {
        // A window that is no framework frame is sent its present client size again, which prompts
        // it to arrange its children although nothing has changed in size.
        RECT rc{};
        ::GetClientRect(hWnd, &rc);
        ::SendMessageW(hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(rc.right, rc.bottom));
    }
    if (m_pRibbonBar != nullptr && m_pRibbonBar->GetRibbonWindow() != nullptr) {
        m_pRibbonBar->RedrawRibbon(FALSE);
    }
}

void CUTKFrameSkinHook::RedrawFrame()
{
    if (m_hwndFrame == nullptr || !::IsWindow(m_hwndFrame)) {
        return;
    }
    RECT rc{};
    ::GetWindowRect(m_hwndFrame, &rc);
    // Uses the outer window size, as regions are measured from the window's corner, and forces the
    // update because style or theme may have changed at the same size.
    UpdateFrameRegion(rc.right - rc.left, rc.bottom - rc.top, TRUE);
    RepaintNonClient();
}

// Counts hidden buttons too, so callers of GetCaptionButton go through 0 to this count less one
// and check bVisible.
int CUTKFrameSkinHook::GetCaptionButtonCount() const
{
    return FrameSkinLayout::kButtonCount;
}

BOOL CUTKFrameSkinHook::GetCaptionButton(int index, UTKSkinCaptionButton* button) const
{
    if (button == nullptr || index < 0 || index >= FrameSkinLayout::kButtonCount) {
        return FALSE;
    }
    const FrameSkinButtonPlace& place = m_buttons[static_cast<size_t>(index)];
    button->id = place.id;
    button->rc = CRect(place.rc);
    button->bVisible = place.visible;
    button->bEnabled = place.enabled;
    // Hot and pressed are kept as ids, not indexes. Both also need the button visible, so one that
    // was hidden under the mouse is not drawn highlighted.
    button->bSelected = place.visible && m_nHotButton == place.id;
    button->bPressed = place.visible && m_nPressedButton == place.id;
    return TRUE;
}

// Gathers what the button layout needs in window coordinates; without a frame the caller gets the
// default metrics.
FrameSkinMetrics CUTKFrameSkinHook::GetMetrics() const
{
    FrameSkinMetrics m;
    if (m_hwndFrame == nullptr) {
        return m;
    }
    RECT rc{};
    ::GetWindowRect(m_hwndFrame, &rc);
    m.width = rc.right - rc.left;
    m.height = rc.bottom - rc.top;
    m.style = GetFrameStyle(FALSE);
    m.exStyle = GetFrameStyle(TRUE);
    m.border = m_nFrameBorder;
    m.captionBottom = GetClientTop();
    m.smallIconWidth = ::GetSystemMetrics(SM_CXSMICON);
    if (HMENU sysMenu = ::GetSystemMenu(m_hwndFrame, FALSE)) {
        const UINT state = ::GetMenuState(sysMenu, SC_CLOSE, MF_BYCOMMAND);
        // GetMenuState gives -1 when the menu has no close item. That value has all bits set and
        // would look greyed, so it is tested first and counts as enabled.
        m.closeEnabled = state == static_cast<UINT>(-1) || (state & (MF_GRAYED | MF_DISABLED)) == 0;
    }
    return m;
}
