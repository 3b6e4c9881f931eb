// The sticker windows and the drag context's part that shows them (see the header).
#include "toolkit/dockingpane/CUTKDockingPaneSticker.h"

#include "toolkit/common/CUTKColorManager.h"
#include "toolkit/common/CUTKResourceManager.h"
#include "toolkit/dockingpane/CUTKDockingPaneClientContainer.h"
#include "toolkit/dockingpane/CUTKDockingPaneDragContext.h"
#include "toolkit/dockingpane/CUTKDockingPaneManager.h"

#include <windows.h>

namespace {

// The gap is measured to the sticker's near side, so at the right and bottom edges its own size is
// subtracted too.
constexpr int kEdgeInset = 16;  // single stickers sit this far inside the docked area

int ColourScheme()
{
    return GetColorManager()->GetCurrentSystemTheme();
}

}  // namespace

// ---- the window ---------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CUTKDockingPaneContextStickerWnd, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
END_MESSAGE_MAP()

CUTKDockingPaneContextStickerWnd::CUTKDockingPaneContextStickerWnd(
    CUTKDockingPaneContext* context, UINT kind)
    : m_pContext(context), m_nKind(kind)
{
}

// Any value other than 0 counts as style 1, and so does a missing context or manager. Drawing, hit
// testing and the window region take the style from here, so they refer to the same images.
int CUTKDockingPaneContextStickerWnd::GetStyle() const
{
    CUTKDockingPaneManager* manager = m_pContext != nullptr ? m_pContext->GetManager() : nullptr;
    return manager != nullptr && manager->m_nStickerStyle == 0 ? 0 : 1;
}

StickerRegion::BitmapSource CUTKDockingPaneContextStickerWnd::GetBitmapSource() const
{
    CUTKDockingPaneContext* context = m_pContext;
    // The function captures the context pointer and not the sticker, so it may outlive the sticker
    // but not the context. Without a context it yields no bitmap.
    return [context](UINT id) { return context != nullptr ? context->GetStickerBitmap(id) : nullptr; };
}

void CUTKDockingPaneContextStickerWnd::SetHighlighted(UINT part)
{
    // Pointer moves within one part end here and cause no repaint.
    if (part == m_nHighlighted) {
        return;
    }
    m_nHighlighted = part;
    if (m_hWnd != nullptr) {
        Invalidate(FALSE);
        // Paints at once instead of waiting for the queue to run dry, so the lit part keeps up
        // with the pointer during a drag.
        UpdateWindow();
    }
}

void CUTKDockingPaneContextStickerWnd::DrawSticker(CDC* dc)
{
    if (dc == nullptr) {
        return;
    }
    StickerRegion::DrawPieces(
        dc->GetSafeHdc(),
        StickerRegion::GetDrawList(m_nKind, m_nHighlighted, GetStyle(), ColourScheme()),
        GetBitmapSource());
}

// Zero also stands for a missing window and for a point outside the client area. The geometry gets
// the same kind, style and images as the drawing, so what is hit is what is seen.
UINT CUTKDockingPaneContextStickerWnd::HitTestSticker(CPoint screenPoint)
{
    if (m_hWnd == nullptr) {
        return 0;
    }
    CPoint point = screenPoint;
    ScreenToClient(&point);
    CRect client;
    GetClientRect(&client);
    if (!client.PtInRect(point)) {
        return 0;
    }
    return StickerRegion::HitTest(m_nKind, GetStyle(), point, GetBitmapSource());
}

BOOL CUTKDockingPaneContextStickerWnd::OnEraseBkgnd(CDC* dc)
{
    (void)dc;
    return TRUE;
}

void CUTKDockingPaneContextStickerWnd::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    // Drawn into a buffer first: the parts overlap the background.
    HDC buffer = ::CreateCompatibleDC(paint.GetSafeHdc());
    HBITMAP bitmap = ::CreateCompatibleBitmap(paint.GetSafeHdc(), client.Width(), client.Height());
    // Either object can fail alone, so whichever exists is freed. The sticker is then drawn
    // straight to the screen, at the price of some flicker.
    if (buffer == nullptr || bitmap == nullptr) {
        if (bitmap != nullptr) {
            ::DeleteObject(bitmap);
        }
        if (buffer != nullptr) {
            ::DeleteDC(buffer);
        }
        DrawSticker(&paint);
        return;
    }
    // The previous bitmap is remembered because GDI does not delete a bitmap that is still
    // selected into a device context; it goes back in before the clean-up.
    HGDIOBJ old = ::SelectObject(buffer, bitmap);
    ::PatBlt(buffer, 0, 0, client.Width(), client.Height(), BLACKNESS);
    StickerRegion::DrawPieces(
        buffer, StickerRegion::GetDrawList(m_nKind, m_nHighlighted, GetStyle(), ColourScheme()),
        GetBitmapSource());
    ::BitBlt(paint.GetSafeHdc(), 0, 0, client.Width(), client.Height(), buffer, 0, 0, SRCCOPY);
    ::SelectObject(buffer, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(buffer);
}

// ---- the drag context's stickers ----------------------------------------------------------------

HBITMAP CUTKDockingPaneContext::GetStickerBitmap(UINT id)
{
    auto found = m_mapStickerBitmaps.find(id);
    if (found == m_mapStickerBitmaps.end()) {
        // A failed load is stored as null, so a missing image is tried once and not again at each
        // paint. The map keeps the CBitmap, so callers must not delete the handle they receive.
        auto* bitmap = new CBitmap();
        if (!GetResourceManager()->LoadBitmap(bitmap, id)) {
            delete bitmap;
            bitmap = nullptr;
        }
        found = m_mapStickerBitmaps.emplace(id, bitmap).first;
    }
    return found->second != nullptr ? static_cast<HBITMAP>(*found->second) : nullptr;
}

void CUTKDockingPaneContext::DestroyStickers()
{
    while (!m_lstStickers.IsEmpty()) {
        CUTKDockingPaneContextStickerWnd* sticker = m_lstStickers.RemoveHead();
        // A sticker whose window could not be created is in the list as well, so the handle is
        // checked before it is destroyed.
        if (sticker->m_hWnd != nullptr) {
            sticker->DestroyWindow();
        }
        delete sticker;
    }
    m_bStickersShown = FALSE;
    // While the drag goes on, the regions survive so that the next target can reuse them. After
    // it, they are deleted one by one and the map is emptied, which leaves no dangling pointers
    // behind.
    if (!m_bTracking) {
        // The shapes are kept for one drag only.
        for (POSITION pos = m_mapStickerRegions.GetStartPosition(); pos != nullptr;) {
            UINT kind = 0;
            CRgn* region = nullptr;
            m_mapStickerRegions.GetNextAssoc(pos, kind, region);
            delete region;
        }
        m_mapStickerRegions.RemoveAll();
    }
}

// Makes one popup, shapes it with a region cached by kind and shows it. Null is returned without a
// site, for a kind that is no sticker, or when the window cannot be created.
CUTKDockingPaneContextStickerWnd* CUTKDockingPaneContext::CreateStickerWindow(const CRect& rect,
                                                                              UINT kind)
{
    CWnd* site = GetSite();
    if (site == nullptr || !StickerRegion::IsSticker(kind)) {
        return nullptr;
    }
    auto* sticker = new CUTKDockingPaneContextStickerWnd(this, kind);
    // Listed before the window is created, so DestroyStickers frees the object even on the failing
    // path below.
    m_lstStickers.AddTail(sticker);
    LPCTSTR cls = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW));
    // Topmost like the translucent preview, so the stickers stay visible above it.
    if (!sticker->CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, cls, L"", WS_POPUP, rect, site, 0)) {
        return nullptr;
    }
    CRgn* shape = nullptr;
    if (!m_mapStickerRegions.Lookup(kind, shape) || shape == nullptr) {
        const int style = sticker->GetStyle();
        HRGN region = StickerRegion::CreateStickerRegion(
            kind, style, GetColorManager()->GetCurrentSystemTheme(), sticker->GetBitmapSource());
        // Without a region the sticker is returned still hidden, because showing it is the last
        // step of this method.
        if (region == nullptr) {
            return sticker;
        }
        // The cached shape belongs to the map and is deleted by DestroyStickers.
        shape = new CRgn();
        shape->Attach(region);
        m_mapStickerRegions.SetAt(kind, shape);
    }
    // The window owns the copy it is given.
    HRGN copy = ::CreateRectRgn(0, 0, 0, 0);
    ::CombineRgn(copy, static_cast<HRGN>(*shape), nullptr, RGN_COPY);
    // The system takes over the region only when the call succeeds; after a failure the copy is
    // still ours to delete.
    if (::SetWindowRgn(sticker->m_hWnd, copy, FALSE) == 0) {
        ::DeleteObject(copy);
    }
    // Shown without activation, so the popup does not take the focus away from the window being
    // dragged over.
    sticker->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                          SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    return sticker;
}

// Called to bring the stickers in line with the current target: an empty rectangle removes them,
// an unchanged target keeps them, and a new one rebuilds the cross and the edge stickers.
void CUTKDockingPaneContext::UpdateStickers()
{
    if (m_rcSticker.IsRectEmpty()) {
        DestroyStickers();
        m_pShownStickerTarget = nullptr;
        return;
    }
    const int style = m_pManager->m_nStickerStyle == 0 ? 0 : 1;
    // Measured with all parts, whichever are allowed, so the cross keeps one size and centre. For
    // a rectangle from 100 to 500 and a cross 90 wide, the centre is 300 and the left side 255.
    const CSize crossSize = StickerRegion::GetStickerSize(StickerRegion::kCross | StickerRegion::kAllParts, style);
    const CPoint centre((m_rcSticker.left + m_rcSticker.right) / 2,
                        (m_rcSticker.top + m_rcSticker.bottom) / 2);
    const CRect cross(CPoint(centre.x - crossSize.cx / 2, centre.y - crossSize.cy / 2), crossSize);
    // The target decides, not the rectangle, which keeps the popups from being made again at each
    // mouse move.
    if (m_pStickerTarget == m_pShownStickerTarget && m_bStickersShown) {
        return;
    }
    DestroyStickers();
    if (m_pStickerTarget != nullptr) {
        // Indexed by direction: 0 left, 1 right, 2 top, 3 bottom. The table of single stickers
        // below uses the same numbers.
        static const UINT parts[] = {StickerRegion::kPartLeft, StickerRegion::kPartRight,
                                     StickerRegion::kPartTop, StickerRegion::kPartBottom};
        UINT kind = StickerRegion::kCross;
        for (int direction = 0; direction < 4; ++direction) {
            if (IsAllowed(actionDocking, m_pStickerTarget, direction)) {
                kind |= parts[direction];
            }
        }
        // The centre part stands for attaching to the target, which is not offered over the client
        // container. Attaching has no direction, hence -1.
        if (m_pStickerTarget != m_pManager->GetClientContainer() &&
            IsAllowed(actionAttaching, m_pStickerTarget, -1)) {
            kind |= StickerRegion::kPartCentre;
        }
        CreateStickerWindow(cross, kind);
    }
    CUTKDockingPaneBase* top = m_pManager->GetTopContainer();
    if (top != nullptr) {
        const CRect area = top->GetWindowRect();
        const CPoint middle((area.left + area.right) / 2, (area.top + area.bottom) / 2);
        struct Single {
            int direction;
            UINT kind;
        };
        const Single singles[] = {{2, StickerRegion::kPartTop},
                                  {0, StickerRegion::kPartLeft},
                                  {3, StickerRegion::kPartBottom},
                                  {1, StickerRegion::kPartRight}};
        for (const Single& single : singles) {
            if (!IsAllowed(actionDocking, top, single.direction)) {
                continue;
            }
            const CSize size = StickerRegion::GetStickerSize(single.kind, style);
            CPoint at;
            switch (single.direction) {
            case 2:
                at = CPoint(middle.x - size.cx / 2, area.top + kEdgeInset);
                break;
            case 0:
                at = CPoint(area.left + kEdgeInset, middle.y - size.cy / 2);
                break;
            case 3:
                // With the area ending at 800 and a sticker 30 high, it starts at 800 - 30 - 16 =
                // 754 and ends at 784, which is 16 inside.
                at = CPoint(middle.x - size.cx / 2, area.bottom - size.cy - kEdgeInset);
                break;
            default:
                at = CPoint(area.right - size.cx - kEdgeInset, middle.y - size.cy / 2);
                break;
            }
            CreateStickerWindow(CRect(at, size), single.kind);
        }
    }
    // Remembered even when the target is null, so edge stickers shown without a cross are not
    // rebuilt at the next call either.
    m_pShownStickerTarget = m_pStickerTarget;
    m_bStickersShown = TRUE;
}
