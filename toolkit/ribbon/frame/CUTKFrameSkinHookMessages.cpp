// The frame hook's window messages: the non-client size, paint, activation and hit test, the
// caption buttons' hot and pressed tracking, WM_PRINT of the non-client area, and the region
// kept in step with the window's size.
#include "toolkit/ribbon/frame/CUTKFrameSkinHook.h"

#include "platform/framework/frame/FrameworkFrame.h"
#include "toolkit/commandbars/CUTKCommandBar.h"
#include "toolkit/common/CUTKHookManager.h"
#include "toolkit/common/ModalDragWait.h"
#include "toolkit/ribbon/site/CUTKRibbonSite.h"
#include "toolkit/themes/CUTKFramePaintManager.h"

#include <windowsx.h>

#include <algorithm>

namespace {

bool Inside(const RECT& rc, POINT pt) noexcept
{
    return pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom;
}

// Sent when the desktop starts or stops composing (WM_DWMCOMPOSITIONCHANGED).
constexpr UINT kDwmCompositionChanged = 0x031E;

// Sent by a visual-styles system to draw its own caption or frame over ours.
constexpr UINT kNcUahDrawCaption = 0x00AE;
constexpr UINT kNcUahDrawFrame = 0x00AF;

bool IsButtonHit(LRESULT hit) noexcept
{
    return hit == HTCLOSE || hit == HTMAXBUTTON || hit == HTMINBUTTON;
}

// A window DC released on every path.
class WindowDC {
public:
    explicit WindowDC(HWND hWnd) : m_hWnd(hWnd), m_hdc(::GetWindowDC(hWnd)) {}
    ~WindowDC()
    {
        if (m_hdc != nullptr) {
            ::ReleaseDC(m_hWnd, m_hdc);
        }
    }
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    HDC Get() const noexcept { return m_hdc; }

private:
    HWND m_hWnd;
    HDC m_hdc;
};

// A DC state saved for a drawing and put back on every path.
class SavedDC {
public:
    explicit SavedDC(HDC hdc) : m_hdc(hdc), m_saved(::SaveDC(hdc)) {}
    ~SavedDC()
    {
        if (m_saved != 0) {
            ::RestoreDC(m_hdc, m_saved);
        }
    }
    SavedDC(const SavedDC&) = delete;
    SavedDC& operator=(const SavedDC&) = delete;

private:
    HDC m_hdc;
    int m_saved;
};

// A memory DC over the hook's paint bitmap, selected out and freed on every path.
class BufferDC {
public:
    BufferDC(HDC like, HBITMAP bitmap) : m_dc(::CreateCompatibleDC(like))
    {
        if (m_dc != nullptr && bitmap != nullptr) {
            m_old = ::SelectObject(m_dc, bitmap);
        }
    }
    ~BufferDC()
    {
        if (m_old != nullptr) {
            ::SelectObject(m_dc, m_old);
        }
        if (m_dc != nullptr) {
            ::DeleteDC(m_dc);
        }
    }
    BufferDC(const BufferDC&) = delete;
    BufferDC& operator=(const BufferDC&) = delete;

    bool Ok() const noexcept { return m_old != nullptr; }
    HDC Dc() const noexcept { return m_dc; }

private:
    HDC m_dc;
    HGDIOBJ m_old = nullptr;
};

}  // namespace

int CUTKFrameSkinHook::OnHookMessage(HWND hWnd, UINT message, WPARAM& wParam, LPARAM& lParam,
                                     LRESULT& result)
{
    if (hWnd != m_hwndFrame || m_hwndFrame == nullptr) {
        return hookContinue;
    }
    // Without a frame painter the window keeps its own frame.
    if (GetFramePaintManager() == nullptr) {
        if (message == WM_DESTROY) {
            DetachFrame(FALSE);
        }
        return hookContinue;
    }
    const BOOL iconic = ::IsIconic(hWnd);
    switch (message) {
    case WM_NCCALCSIZE:
        if (iconic) {
            return hookContinue;
        }
        result = 0;
        OnNcCalcSize(wParam != 0, reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam));
        return hookHandled;
    case WM_NCPAINT:
        // A glass frame is the system's to draw.
        if (iconic || m_bDwmEnabled) {
            return hookContinue;
        }
        OnNcPaint();
        result = 0;
        return hookHandled;
    case WM_NCACTIVATE:
        if (m_bDwmEnabled) {
            m_bActive = wParam != 0;
            RedrawRibbonCaption();
            return hookContinue;
        }
        result = OnNcActivate(wParam, lParam);
        return hookHandled;
    case kDwmCompositionChanged:
        RecalcFrameLayout();
        RedrawFrame();
        return hookContinue;
    case WM_NCHITTEST:
        if (iconic) {
            return hookContinue;
        }
        result = OnNcHitTest(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return hookHandled;
    case WM_NCMOUSEMOVE:
        OnNcMouseMove(static_cast<LRESULT>(wParam));
        if (IsButtonHit(static_cast<LRESULT>(wParam))) {
            result = 0;
            return hookHandled;
        }
        return hookContinue;
    case WM_NCMOUSELEAVE:
        m_bTrackingLeave = FALSE;
        SetButtonState(0, m_nPressedButton);
        return hookContinue;
    case WM_MOUSEMOVE:
        if (m_nHotButton != 0 && m_nPressedButton == 0) {
            SetButtonState(0, 0);
        }
        return hookContinue;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
        if (!IsButtonHit(static_cast<LRESULT>(wParam))) {
            return hookContinue;
        }
        // The default would track and draw the system's own buttons.
        result = 0;
        OnNcButtonDown(static_cast<LRESULT>(wParam));
        return hookHandled;
    case WM_NCLBUTTONUP:
        if (!IsButtonHit(static_cast<LRESULT>(wParam))) {
            return hookContinue;
        }
        result = 0;
        return hookHandled;
    case WM_PRINT:
        if (iconic || (lParam & PRF_NONCLIENT) == 0) {
            return hookContinue;
        }
        OnPrint(reinterpret_cast<HDC>(wParam), lParam, result);
        return hookHandled;
    case WM_SETTEXT:
    case WM_SETICON:
        // The default procedure draws its own caption for a new title or icon: ours goes over
        // it at once. A ribbon drawing the caption lays its text out again.
        result = CallPrevious(message, wParam, lParam);
        RepaintNonClient();
        if (m_pRibbonBar != nullptr && !IsFrameCaptionVisible()) {
            DelayRecalcFrameLayout();
        }
        return hookHandled;
    case kNcUahDrawCaption:
    case kNcUahDrawFrame:
        result = 0;
        return hookHandled;
    case WM_WINDOWPOSCHANGED: {
        RECT rc{};
        ::GetWindowRect(hWnd, &rc);
        UpdateFrameRegion(rc.right - rc.left, rc.bottom - rc.top, FALSE);
        return hookContinue;
    }
    case WM_STYLECHANGED:
        m_nFrameBorder = BorderOf(GetFrameStyle(FALSE), GetFrameStyle(TRUE));
        m_szFrameRegion = CSize(0, 0);
        return hookContinue;
    case kIdleUpdateCmdUI:
        if (m_bDelayReclalcLayout) {
            RecalcFrameLayout();
        }
        return hookContinue;
    case WM_DESTROY:
        // The last touch of this object: an auto-delete hook goes with the removal.
        DetachFrame(FALSE);
        return hookContinue;
    default:
        return hookContinue;
    }
}

LRESULT CUTKFrameSkinHook::CallPrevious(UINT message, WPARAM wParam, LPARAM lParam) const
{
    CUTKHookManager::CHookSink* sink = GetHookManager()->Lookup(m_hwndFrame);
    if (sink == nullptr) {
        return ::DefWindowProcW(m_hwndFrame, message, wParam, lParam);
    }
    return sink->IsUnicode()
               ? ::CallWindowProcW(sink->GetPreviousProc(), m_hwndFrame, message, wParam, lParam)
               : ::CallWindowProcA(sink->GetPreviousProc(), m_hwndFrame, message, wParam, lParam);
}

BOOL CUTKFrameSkinHook::OnNcCalcSize(BOOL /*bCalcValidRects*/, NCCALCSIZE_PARAMS* params)
{
    // Both forms carry the proposed window rectangle first, in the parent's coordinates; it
    // becomes the client rectangle.
    RECT& rc = params->rgrc[0];
    m_nFrameBorder = BorderOf(GetFrameStyle(FALSE), GetFrameStyle(TRUE));
    FrameSkinMetrics m;
    m.width = rc.right - rc.left;
    m.height = rc.bottom - rc.top;
    m.border = m_nFrameBorder;
    m.captionBottom = GetClientTop();
    RECT client = FrameSkinLayout::ClientRect(m);
    ::OffsetRect(&client, rc.left, rc.top);
    rc = client;
    return TRUE;
}

void CUTKFrameSkinHook::RefreshButtons()
{
    m_buttons = FrameSkinLayout::LayoutButtons(GetMetrics());
}

void CUTKFrameSkinHook::DrawNonClient(CDC* pDC)
{
    CUTKFramePaintManager* frame = GetFramePaintManager();
    if (frame == nullptr) {
        return;
    }
    const HDC hdc = pDC->GetSafeHdc();
    const FrameSkinMetrics m = GetMetrics();
    m_buttons = FrameSkinLayout::LayoutButtons(m);
    if (m.width <= 0 || m.height <= 0) {
        return;
    }
    const bool rtl = (m.exStyle & WS_EX_LAYOUTRTL) != 0;

    // Drawn off the screen first: the window shows one finished picture, and what the painter
    // leaves undrawn is the same ground in the window and in a printed copy.
    if (!EnsurePaintBitmap(m.width, m.height)) {
        return;
    }
    BufferDC buffer(hdc, m_hPaintBitmap);
    if (!buffer.Ok()) {
        return;
    }
    // A mirrored frame draws mirrored into any DC, as its window DC does by itself.
    ::SetLayout(buffer.Dc(), rtl ? LAYOUT_RTL : 0);
    const COLORREF ground = m_bActive ? frame->m_clrFrameBorderActive[0]
                                      : frame->m_clrFrameBorderInactive[0];
    FillPaintBitmap(ground != CLR_NONE
                        ? ground
                        : ::GetSysColor(m_bActive ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER));
    {
        CDC cdc;
        cdc.Attach(buffer.Dc());
        struct Release {
            CDC& dc;
            ~Release() { dc.Detach(); }
        } release{cdc};
        frame->DrawFrame(&cdc, this);
    }

    SavedDC saved(hdc);
    if (rtl && (::GetLayout(hdc) & LAYOUT_RTL) == 0) {
        ::SetLayout(hdc, LAYOUT_RTL);
    }
    // The four bands around the client area only: a copy to the screen costs by its size.
    const RECT client = FrameSkinLayout::ClientRect(m);
    const RECT bands[] = {
        {0, 0, m.width, client.top},
        {0, client.top, client.left, m.height},
        {client.right, client.top, m.width, m.height},
        {client.left, client.bottom, client.right, m.height},
    };
    for (const RECT& band : bands) {
        if (band.right > band.left && band.bottom > band.top) {
            ::BitBlt(hdc, band.left, band.top, band.right - band.left, band.bottom - band.top,
                     buffer.Dc(), band.left, band.top, SRCCOPY);
        }
    }
}

BOOL CUTKFrameSkinHook::EnsurePaintBitmap(int cx, int cy)
{
    if (m_hPaintBitmap != nullptr && m_szPaintBitmap == CSize(cx, cy)) {
        return TRUE;
    }
    FreePaintBitmap();
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = cx;
    info.bmiHeader.biHeight = -cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    // Made for no device: a section made for a window's DC may be kept in step with the
    // display page by page.
    m_hPaintBitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (m_hPaintBitmap == nullptr) {
        return FALSE;
    }
    m_pPaintBits = static_cast<DWORD*>(bits);
    m_szPaintBitmap = CSize(cx, cy);
    return TRUE;
}

void CUTKFrameSkinHook::FillPaintBitmap(COLORREF color)
{
    // Straight into the pixels, which GDI has finished with.
    ::GdiFlush();
    const DWORD pixel = (static_cast<DWORD>(GetRValue(color)) << 16) |
                        (static_cast<DWORD>(GetGValue(color)) << 8) | GetBValue(color);
    std::fill(m_pPaintBits,
              m_pPaintBits + static_cast<size_t>(m_szPaintBitmap.cx) * m_szPaintBitmap.cy, pixel);
}

void CUTKFrameSkinHook::OnNcPaint()
{
    WindowDC dc(m_hwndFrame);
    if (dc.Get() == nullptr) {
        return;
    }
    CDC cdc;
    cdc.Attach(dc.Get());
    struct Release {
        CDC& dc;
        ~Release() { dc.Detach(); }
    } release{cdc};
    DrawNonClient(&cdc);
}

void CUTKFrameSkinHook::RepaintNonClient()
{
    if (m_hwndFrame == nullptr || !::IsWindowVisible(m_hwndFrame) || ::IsIconic(m_hwndFrame) ||
        GetFramePaintManager() == nullptr) {
        return;
    }
    OnNcPaint();
}

LRESULT CUTKFrameSkinHook::OnNcActivate(WPARAM wParam, LPARAM lParam)
{
    BOOL active = wParam != 0;
    // A framework frame keeps its caption active while one of its floating windows is.
    CWnd* window = CWnd::FromHandlePermanent(m_hwndFrame);
    if (window != nullptr && window->IsFrameWnd() &&
        static_cast<CFrameWnd*>(window)->m_bKeepCaptionActive) {
        active = TRUE;
    }
    m_bActive = active;
    // The frame and the default procedure see the change (the default draws its caption,
    // which ours replaces at once).
    const LRESULT result = CallPrevious(WM_NCACTIVATE, wParam, lParam);
    if (m_hwndFrame != nullptr) {
        RepaintNonClient();
        RedrawRibbonCaption();
    }
    return result;
}

void CUTKFrameSkinHook::RedrawRibbonCaption()
{
    // The caption row is the ribbon's to draw, in its active or inactive face.
    if (m_pRibbonBar != nullptr && m_pRibbonBar->GetRibbonWindow() != nullptr &&
        !IsFrameCaptionVisible()) {
        m_pRibbonBar->RedrawRibbon(FALSE);
    }
}

POINT CUTKFrameSkinHook::ScreenToWindowPoint(POINT screen) const
{
    RECT rc{};
    ::GetWindowRect(m_hwndFrame, &rc);
    if ((GetFrameStyle(TRUE) & WS_EX_LAYOUTRTL) != 0) {
        return POINT{rc.right - 1 - screen.x, screen.y - rc.top};
    }
    return POINT{screen.x - rc.left, screen.y - rc.top};
}

LRESULT CUTKFrameSkinHook::OnNcHitTest(POINT screen) const
{
    const FrameSkinMetrics m = GetMetrics();
    const FrameSkinLayout::Buttons buttons = FrameSkinLayout::LayoutButtons(m);
    return FrameSkinLayout::HitTest(m, buttons, ScreenToWindowPoint(screen));
}

FrameSkinButtonPlace* CUTKFrameSkinHook::FindButton(int id)
{
    for (FrameSkinButtonPlace& button : m_buttons) {
        if (button.id == id) {
            return &button;
        }
    }
    return nullptr;
}

void CUTKFrameSkinHook::SetButtonState(int hot, int pressed)
{
    if (hot == m_nHotButton && pressed == m_nPressedButton) {
        return;
    }
    m_nHotButton = hot;
    m_nPressedButton = pressed;
    RepaintNonClient();
}

void CUTKFrameSkinHook::OnNcMouseMove(LRESULT hit)
{
    RefreshButtons();
    int hot = 0;
    if (IsButtonHit(hit)) {
        for (const FrameSkinButtonPlace& button : m_buttons) {
            if (button.visible && button.enabled && FrameSkinLayout::HitCodeOf(button.id) == hit) {
                hot = button.id;
            }
        }
    }
    if (hot != 0 && !m_bTrackingLeave) {
        TRACKMOUSEEVENT track{};
        track.cbSize = sizeof(track);
        track.dwFlags = TME_LEAVE | TME_NONCLIENT;
        track.hwndTrack = m_hwndFrame;
        m_bTrackingLeave = ::TrackMouseEvent(&track);
    }
    SetButtonState(hot, m_nPressedButton);
}

BOOL CUTKFrameSkinHook::OnNcButtonDown(LRESULT hit)
{
    RefreshButtons();
    const FrameSkinButtonPlace* found = nullptr;
    for (const FrameSkinButtonPlace& button : m_buttons) {
        if (button.visible && FrameSkinLayout::HitCodeOf(button.id) == hit) {
            found = &button;
        }
    }
    if (found == nullptr || !found->enabled) {
        return FALSE;
    }
    const int id = found->id;
    const RECT place = found->rc;
    const HWND hWnd = m_hwndFrame;
    const std::shared_ptr<bool> alive = m_alive;

    // Whatever ends the loop (a release, a cancel, a lost capture, a destroyed frame, an
    // exception), the capture is given up and the button drawn up again.
    struct LoopEnd {
        CUTKFrameSkinHook* hook;
        HWND hWnd;
        std::shared_ptr<bool> alive;
        ~LoopEnd()
        {
            if (::GetCapture() == hWnd) {
                ::ReleaseCapture();
            }
            if (*alive && hook->m_hwndFrame == hWnd) {
                hook->SetButtonState(0, 0);
            }
        }
    } loopEnd{this, hWnd, alive};

    // A point of a mouse message, on the screen: client coordinates of the message's window,
    // or the screen itself for a non-client message.
    auto screenOf = [](const MSG& msg) {
        POINT pt{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
        if (msg.message < WM_NCMOUSEMOVE || msg.message > WM_NCXBUTTONDBLCLK) {
            ::ClientToScreen(msg.hwnd, &pt);
        }
        return pt;
    };
    auto insideAt = [&](POINT screen) { return Inside(place, ScreenToWindowPoint(screen)); };
    bool released = false;
    POINT releasedAt{};

    ModalLoop loop;
    loop.capture = hWnd;
    loop.holds = [&] { return *alive && m_hwndFrame == hWnd; };
    loop.waitMs = ModalLoop::kDragPollMs;
    // A release that went to another thread's window ends the press without a command.
    loop.endOnReleaseElsewhere = true;
    loop.onMessage = [&](MSG& msg) {
        switch (msg.message) {
        case WM_MOUSEMOVE:
        case WM_NCMOUSEMOVE:
            SetButtonState(insideAt(screenOf(msg)) ? id : 0, id);
            return LoopMessage::handled;
        case WM_LBUTTONUP:
        case WM_NCLBUTTONUP:
            // A quick click's release may have been queued before the capture was taken, as
            // a non-client message.
            released = true;
            releasedAt = screenOf(msg);
            return LoopMessage::end;
        case WM_CANCELMODE:
        case WM_RBUTTONDOWN:
        case WM_NCRBUTTONDOWN:
            return LoopMessage::end;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            return msg.wParam == VK_ESCAPE ? LoopMessage::end : LoopMessage::handled;
        default:
            return LoopMessage::dispatch;
        }
    };
    SetButtonState(id, id);
    ::SetCapture(hWnd);
    static_cast<void>(loop.Run());
    const bool fire = released && *alive && m_hwndFrame == hWnd && insideAt(releasedAt);
    if (!fire) {
        return TRUE;
    }
    POINT cursor{};
    ::GetCursorPos(&cursor);
    // Drawn up before the command runs: it may minimise, close or destroy the frame, after
    // which nothing of this object is touched.
    SetButtonState(0, 0);
    ::SendMessageW(hWnd, WM_SYSCOMMAND, static_cast<WPARAM>(id), MAKELPARAM(cursor.x, cursor.y));
    return TRUE;
}

void CUTKFrameSkinHook::OnPrint(HDC hdc, LPARAM flags, LRESULT& result)
{
    result = 0;
    if ((flags & PRF_CHECKVISIBLE) != 0 && !::IsWindowVisible(m_hwndFrame)) {
        return;
    }
    {
        CDC cdc;
        cdc.Attach(hdc);
        struct Release {
            CDC& dc;
            ~Release() { dc.Detach(); }
        } release{cdc};
        DrawNonClient(&cdc);
    }
    const LPARAM rest = flags & ~static_cast<LPARAM>(PRF_NONCLIENT);
    if ((rest & (PRF_CLIENT | PRF_CHILDREN | PRF_ERASEBKGND)) == 0) {
        return;
    }
    // The client part as the window prints it, moved to where it lies in the window.
    const FrameSkinMetrics m = GetMetrics();
    const RECT client = FrameSkinLayout::ClientRect(m);
    SavedDC saved(hdc);
    ::OffsetViewportOrgEx(hdc, client.left, client.top, nullptr);
    // Clipped to the client area: an erase fills whatever the DC lets it.
    ::IntersectClipRect(hdc, 0, 0, client.right - client.left, client.bottom - client.top);
    result = CallPrevious(WM_PRINT, reinterpret_cast<WPARAM>(hdc), rest);
}
