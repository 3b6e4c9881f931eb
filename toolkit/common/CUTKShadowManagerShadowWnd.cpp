// One shadow window: paints or renders its strip and follows its owner through the hook.
#include "toolkit/common/CUTKShadowManager.h"

#include "toolkit/common/CUTKColorManager.h"
#include "toolkit/common/CUTKHookManager.h"
#include "toolkit/common/ShadowPixels.h"

#include "platform/base/CSelectGuard.h"

#include <cstring>

// A strip gets its picture in one of two ways: WM_SIZE renders the layered bitmap in alpha mode,
// while WM_PAINT fills a solid strip. The owner's messages do not pass through this map; they
// reach OnHookMessage, which shows, hides or deletes the shadow.
BEGIN_MESSAGE_MAP(CUTKShadowManager::CShadowWnd, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_NCHITTEST()
    ON_WM_PAINT()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CUTKShadowManager::CShadowWnd::CShadowWnd(CUTKShadowManager* manager, HWND owner, LPVOID group,
                                          BOOL rectangleShadow)
    : m_owner(owner), m_group(group), m_rectangleShadow(rectangleShadow), m_manager(manager)
{
}

CUTKShadowManager::CShadowWnd::~CShadowWnd()
{
    // DestroyShadow normally destroys the window beforehand; this covers deletion while a window
    // is still attached.
    if (m_hWnd != nullptr) {
        DestroyWindow();
    }
}

int CUTKShadowManager::CShadowWnd::OnHookMessage(HWND hWnd, UINT message, WPARAM& wParam,
                                                 LPARAM& /*lParam*/, LRESULT& /*result*/)
{
    switch (message) {
    case WM_SHOWWINDOW:
        // SW_SHOWNA shows the strip without activating it, so the popup's focus is undisturbed.
        ShowWindow(wParam != 0 ? SW_SHOWNA : SW_HIDE);
        break;
    case WM_DESTROY:
        // Both calls end this object's life; the sink dispatching this message skips the slot
        // it leaves.
        GetHookManager()->RemoveHook(hWnd, this);
        // This deletes the object and may release the last manager reference, so no member may be
        // used afterwards.
        m_manager->DestroyShadow(this);
        return hookContinue;
    default:
        break;
    }
    return hookContinue;
}

BOOL CUTKShadowManager::CShadowWnd::OnEraseBkgnd(CDC* /*pDC*/)
{
    // Reports the background as erased, since OnPaint fills the whole client area.
    return TRUE;
}

LRESULT CUTKShadowManager::CShadowWnd::OnNcHitTest(CPoint /*point*/)
{
    // Lets mouse input fall through to windows of the same thread underneath.
    return HTTRANSPARENT;
}

void CUTKShadowManager::CShadowWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, m_manager->m_alphaShadows ? RGB(0, 0, 0)
                                                         : GetColorManager()->GetColor(16));
}

void CUTKShadowManager::CShadowWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // The window is created with size 0 by 0, so rendering waits for the first real size. A
    // cleared owner means the shadow is being destroyed.
    if (cx > 0 && cy > 0 && m_manager->m_alphaShadows &&
        m_manager->m_updateLayeredWindow != nullptr && m_owner != nullptr) {
        UpdateLayered(cx, cy);
    }
}

// Renders the strip into a 32-bit bitmap and hands it to the layered window. If a resource cannot
// be had it returns early, leaving the window's picture as it was.
void CUTKShadowManager::CShadowWnd::UpdateLayered(int cx, int cy)
{
    const std::vector<DWORD> pixels =
        ShadowPixels::Render(m_kind, cx, cy, (m_manager->m_options & optionAlways) != 0,
                             m_manager->m_shadowColor);
    HDC windowDC = ::GetDC(m_hWnd);
    CDC memoryDC;
    const BOOL created = memoryDC.CreateCompatibleDC(CDC::FromHandle(windowDC));
    ::ReleaseDC(m_hWnd, windowDC);
    if (!created || pixels.empty()) {
        return;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = cx;
    info.bmiHeader.biHeight = cy;  // bottom-up
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    CBitmap bitmap;
    if (!bitmap.Attach(::CreateDIBSection(memoryDC.m_hDC, &info, DIB_RGB_COLORS, &bits, nullptr,
                                          0)) ||
        bits == nullptr) {
        return;
    }
    auto* rows = static_cast<DWORD*>(bits);
    const size_t stride = static_cast<size_t>(cx);
    for (int y = 0; y < cy; ++y) {
        // The rendered rows are flipped for the bottom-up bitmap: with cy 3, row 0 lands in row 2
        // and row 2 in row 0.
        std::memcpy(rows + static_cast<size_t>(cy - 1 - y) * stride,
                    pixels.data() + static_cast<size_t>(y) * stride, stride * sizeof(DWORD));
    }
    // Declared after the DC and the bitmap, the guard is destroyed before either of them.
    CSelectGuard select(memoryDC.m_hDC, bitmap.m_hObject);
    SIZE size{cx, cy};
    POINT source{0, 0};
    // Constant alpha 255 leaves the blending to each pixel's own alpha; this mode expects colour
    // channels already multiplied by it.
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    // The null position leaves the window where it is; only its size and content are given.
    m_manager->m_updateLayeredWindow(m_hWnd, nullptr, nullptr, &size, memoryDC.m_hDC, &source, 0,
                                     &blend, ULW_ALPHA);
}

void CUTKShadowManager::CShadowWnd::ExcludeRect(const CRect& rect)
{
    const CRect window = [this] {
        CRect r;
        GetWindowRect(&r);
        return r;
    }();
    CRect cut;
    if (!cut.IntersectRect(&window, &rect)) {
        return;
    }
    // Window regions are relative to the window's corner. For a window at (100, 200), a cut from
    // (100, 200) to (120, 202) becomes (0, 0) to (20, 2).
    cut.OffsetRect(-window.left, -window.top);
    // Cuts add up: a shadow beside two popups of its group stays off both.
    CRgn region;
    CRgn removed;
    if (!region.CreateRectRgn(0, 0, window.Width(), window.Height()) ||
        !removed.CreateRectRgnIndirect(&cut)) {
        return;
    }
    // A later cut starts from a copy of the present region; starting from the full rectangle would
    // bring back areas cut earlier.
    if (m_regionSet) {
        ::GetWindowRgn(m_hWnd, static_cast<HRGN>(region.m_hObject));
    }
    ::CombineRgn(static_cast<HRGN>(region.m_hObject), static_cast<HRGN>(region.m_hObject),
                 static_cast<HRGN>(removed.m_hObject), RGN_DIFF);
    // The window owns the region from here on.
    ::SetWindowRgn(m_hWnd, static_cast<HRGN>(region.Detach()), TRUE);
    m_regionSet = TRUE;
}
