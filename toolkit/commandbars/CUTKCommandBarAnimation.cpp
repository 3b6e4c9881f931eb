// CUTKCommandBarAnimation: cached painting of a bar and the six-step cross-fade of the parts
// that change. Every bitmap made here is a 32-bit top-down DIB section, freed on every path;
// a failed bitmap leaves the area unanimated.
#include "toolkit/commandbars/CUTKCommandBarAnimation.h"

#include "platform/framework/window/CDC.h"
#include "toolkit/commandbars/CUTKCommandBar.h"
#include "toolkit/common/CUTKBufferDC.h"
#include "toolkit/themes/CUTKPaintManager.h"

#include <cstring>

namespace {

// A memory DC with a bitmap selected, both restored and freed on every exit.
class CMemoryDCScope {
public:
    // If either the DC or the bitmap is missing, m_hOld stays null and Get() returns null, so
    // callers have a single value to test for both failures.
    CMemoryDCScope(HDC hdcRef, HBITMAP hbm) : m_hdc(::CreateCompatibleDC(hdcRef))
    {
        if (m_hdc != nullptr && hbm != nullptr)
            m_hOld = ::SelectObject(m_hdc, hbm);
    }
    // The old bitmap goes back in before the DC is deleted, which also releases the caller's
    // bitmap. The caller deletes that bitmap itself, and must let this scope end first.
    ~CMemoryDCScope()
    {
        if (m_hdc == nullptr)
            return;
        if (m_hOld != nullptr)
            ::SelectObject(m_hdc, m_hOld);
        ::DeleteDC(m_hdc);
    }
    // A copy would delete the same DC a second time, so copying is ruled out.
    CMemoryDCScope(const CMemoryDCScope&) = delete;
    CMemoryDCScope& operator=(const CMemoryDCScope&) = delete;
    HDC Get() const { return m_hOld != nullptr ? m_hdc : nullptr; }

private:
    HDC m_hdc;
    HGDIOBJ m_hOld = nullptr;
};

// The DC of the bar's client area, released on every exit.
class CClientDCScope {
public:
    explicit CClientDCScope(HWND hwnd) : m_hwnd(hwnd), m_hdc(::GetDC(hwnd)) {}
    ~CClientDCScope()
    {
        if (m_hdc != nullptr)
            ::ReleaseDC(m_hwnd, m_hdc);
    }
    CClientDCScope(const CClientDCScope&) = delete;
    CClientDCScope& operator=(const CClientDCScope&) = delete;
    HDC Get() const { return m_hdc; }

private:
    HWND m_hwnd;
    HDC m_hdc;
};

// Draws the bar into a DC clipped to a rectangle.
void DrawBarClipped(CUTKCommandBar* pBar, HDC hdc, const CRect& rcClip)
{
    // Saving and restoring the DC state removes the clip again, so the caller can go on to copy
    // areas outside rcClip.
    const int saved = ::SaveDC(hdc);
    ::IntersectClipRect(hdc, rcClip.left, rcClip.top, rcClip.right, rcClip.bottom);
    CDC dc;
    dc.Attach(hdc);
    pBar->DrawCommandBar(&dc, rcClip);
    // The HDC belongs to the caller and is still needed by RestoreDC, so the wrapper must let go
    // of it before it is destroyed.
    dc.Detach();
    ::RestoreDC(hdc, saved);
}

} // namespace

// The pixel pointers need no freeing of their own: their memory belongs to the DIB sections and
// goes with them.
CUTKCommandBarAnimation::CAnimateInfo::~CAnimateInfo()
{
    if (hbmNew != nullptr)
        ::DeleteObject(hbmNew);
    if (hbmOld != nullptr)
        ::DeleteObject(hbmOld);
}

CUTKCommandBarAnimation::CUTKCommandBarAnimation(CUTKCommandBar* pBar) : m_pBar(pBar) {}

CUTKCommandBarAnimation::~CUTKCommandBarAnimation()
{
    // This reaches through m_pBar for the window if the timer is still running, so the bar has to
    // outlive this object.
    RemoveAll();
    DeleteCache();
}

BOOL CUTKCommandBarAnimation::IsAnimationActive() const
{
    if (m_bEnabled)
        return TRUE;
    CUTKPaintManager* pPaintManager = m_pBar->GetPaintManager();
    return pPaintManager != nullptr && pPaintManager->m_bEnableAnimation;
}

void CUTKCommandBarAnimation::BlendStep(const BYTE* pNew, const BYTE* pOld, BYTE* pOut,
                                       size_t nBytes, int step)
{
    // At step 1 the weight is 42, so new 200 over old 100 gives (8400 + 21300) / 256 = 116; at
    // step 5 it is 212 and gives 182. The weights add up to 255 but the divisor is 256, so equal
    // bytes of 200 come out as 199. The exact colours arrive with the last step, which DrawStep
    // copies from the cache.
    const int a = StepAlpha(step);
    for (size_t i = 0; i < nBytes; ++i)
        pOut[i] = static_cast<BYTE>((pNew[i] * a + pOld[i] * (255 - a)) / 256);
}

HBITMAP CUTKCommandBarAnimation::CreateDIB(int cx, int cy, BYTE** ppBits)
{
    *ppBits = nullptr;
    // An empty client area, as in a collapsed bar, ends here as an ordinary failure, and callers
    // fall back to painting without the bitmap.
    if (cx <= 0 || cy <= 0)
        return nullptr;
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = cx;
    // The negative height puts the top row first in memory. At 32 bits a pixel the rows carry no
    // padding, so an image is exactly cx * cy * 4 bytes, which the comparison and the blending
    // rely on.
    bmi.bmiHeader.biHeight = -cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* pBits = nullptr;
    HBITMAP hbm = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    if (hbm == nullptr || pBits == nullptr) {
        if (hbm != nullptr)
            ::DeleteObject(hbm);
        return nullptr;
    }
    *ppBits = static_cast<BYTE*>(pBits);
    return hbm;
}

void CUTKCommandBarAnimation::DeleteCache()
{
    if (m_hbmCache != nullptr)
        ::DeleteObject(m_hbmCache);
    m_hbmCache = nullptr;
    m_szCache = CSize(0, 0);
}

void CUTKCommandBarAnimation::RemoveAll()
{
    for (CAnimateInfo* p : m_animations)
        delete p;
    m_animations.clear();
    // The timer is killed only while its window exists, but the id is cleared either way, so that
    // the next StartAnimation sets a fresh timer.
    if (m_nTimer != 0) {
        HWND hwnd = m_pBar->GetSafeHwnd();
        if (hwnd != nullptr && ::IsWindow(hwnd))
            ::KillTimer(hwnd, CUTKCommandBar::kAnimationTimerId);
        m_nTimer = 0;
    }
}

void CUTKCommandBarAnimation::OnDestroyWindow()
{
    RemoveAll();
    DeleteCache();
}

void CUTKCommandBarAnimation::RedrawRect(LPCRECT lpRect, BOOL bAnimate)
{
    HWND hwnd = m_pBar->GetSafeHwnd();
    if (hwnd == nullptr || !::IsWindow(hwnd))
        return;
    // With a rectangle, a cache and animation active, the change is drawn off screen now and the
    // cache brought up to date. Otherwise the area is only invalidated and OnPaint does the
    // drawing.
    if (lpRect != nullptr && m_hbmCache != nullptr && IsAnimationActive()) {
        CRect rcClient;
        ::GetClientRect(hwnd, &rcClient);
        CRect rc;
        if (!rc.IntersectRect(lpRect, &rcClient))
            return;
        BYTE* pDrawBits = nullptr;
        // The bitmap covers the whole client area, although only rc changes, so that the bar can
        // draw at its usual client coordinates.
        HBITMAP hbmDraw = CreateDIB(rcClient.Width(), rcClient.Height(), &pDrawBits);
        if (hbmDraw == nullptr) {
            ::InvalidateRect(hwnd, &rc, FALSE);
            // Without this flag OnPaint would take the cache as current and copy the outdated
            // image back to the window.
            m_bInvalidateAll = TRUE;
            return;
        }
        CClientDCScope window(hwnd);
        {
            // Both scopes must close before hbmDraw is deleted below, because GDI does not delete
            // a bitmap that is still selected into a DC.
            CMemoryDCScope draw(window.Get(), hbmDraw);
            CMemoryDCScope cache(window.Get(), m_hbmCache);
            if (draw.Get() != nullptr && cache.Get() != nullptr) {
                // Start from the cached image so that parts outside the clip stay as they are.
                ::BitBlt(draw.Get(), 0, 0, rcClient.Width(), rcClient.Height(), cache.Get(), 0, 0, SRCCOPY);
                DrawBarClipped(m_pBar, draw.Get(), rc);
                if (bAnimate) {
                    // Ownership passes to m_animations through StartAnimation; on the other branch
                    // the object is deleted here.
                    auto* pInfo = new CAnimateInfo();
                    pInfo->rc = rc;
                    pInfo->hbmNew = CreateDIB(rc.Width(), rc.Height(), &pInfo->pNewBits);
                    pInfo->hbmOld = CreateDIB(rc.Width(), rc.Height(), &pInfo->pOldBits);
                    BOOL ok = pInfo->hbmNew != nullptr && pInfo->hbmOld != nullptr;
                    if (ok) {
                        CMemoryDCScope fresh(window.Get(), pInfo->hbmNew);
                        // The old image has to be taken from the cache before the new drawing
                        // overwrites the cache a few lines down.
                        CMemoryDCScope old(window.Get(), pInfo->hbmOld);
                        ok = fresh.Get() != nullptr && old.Get() != nullptr;
                        if (ok) {
                            ::BitBlt(fresh.Get(), 0, 0, rc.Width(), rc.Height(), draw.Get(), rc.left, rc.top, SRCCOPY);
                            ::BitBlt(old.Get(), 0, 0, rc.Width(), rc.Height(), cache.Get(), rc.left, rc.top, SRCCOPY);
                        }
                    }
                    ::GdiFlush();
                    ::BitBlt(cache.Get(), rc.left, rc.top, rc.Width(), rc.Height(), draw.Get(), rc.left, rc.top, SRCCOPY);
                    // The pixels are read directly from memory, which requires the GdiFlush above
                    // to have completed the batched copies. An area of 100 by 20 compares 8000
                    // bytes; if nothing differs, no fade starts.
                    const size_t bytes = static_cast<size_t>(rc.Width()) * static_cast<size_t>(rc.Height()) * 4;
                    if (ok && std::memcmp(pInfo->pNewBits, pInfo->pOldBits, bytes) != 0) {
                        StartAnimation(pInfo, window.Get());
                    } else {
                        // With no pair of images to blend, the new image goes straight to the
                        // window.
                        if (!ok)
                            ::BitBlt(window.Get(), rc.left, rc.top, rc.Width(), rc.Height(), draw.Get(), rc.left, rc.top, SRCCOPY);
                        delete pInfo;
                    }
                } else {
                    for (size_t i = 0; i < m_animations.size();) {
                        CAnimateInfo* pInfo = m_animations[i];
                        CRect rcCommon;
                        rcCommon.IntersectRect(&pInfo->rc, &rc);
                        // The intersection equals the fade's own area only when rc covers it
                        // completely; such a fade is dropped. One that is partly covered keeps
                        // running with rc excluded, so its later steps cannot paint over the new
                        // content. A fade spanning x 0 to 50 is dropped for an equally tall rc of
                        // 0 to 60, but only clipped for 30 to 60.
                        if (rcCommon == pInfo->rc) {
                            delete pInfo;
                            m_animations.erase(m_animations.begin() + static_cast<std::ptrdiff_t>(i));
                            continue;
                        }
                        if (!rcCommon.IsRectEmpty())
                            pInfo->excluded.push_back(rc);
                        ++i;
                    }
                    ::BitBlt(cache.Get(), rc.left, rc.top, rc.Width(), rc.Height(), draw.Get(), rc.left, rc.top, SRCCOPY);
                    ::BitBlt(window.Get(), rc.left, rc.top, rc.Width(), rc.Height(), draw.Get(), rc.left, rc.top, SRCCOPY);
                }
            }
        }
        ::DeleteObject(hbmDraw);
        return;
    }
    // A null rectangle means the whole bar: dropping the cache makes OnPaint redraw the full
    // client area. With a rectangle the cache stays, and OnPaint redraws only the clip box.
    if (lpRect == nullptr)
        DeleteCache();
    m_bInvalidateAll = TRUE;
    ::InvalidateRect(hwnd, lpRect, FALSE);
}

// Takes ownership of pInfo. Fades lying wholly inside its area are deleted; partly covered ones
// stay ahead of it in the list, so on each tick the newer fade is drawn over them.
void CUTKCommandBarAnimation::StartAnimation(CAnimateInfo* pInfo, HDC hdcWindow)
{
    for (size_t i = 0; i < m_animations.size();) {
        CAnimateInfo* pOld = m_animations[i];
        CRect rcCommon;
        rcCommon.IntersectRect(&pOld->rc, &pInfo->rc);
        if (rcCommon == pOld->rc) {
            delete pOld;
            m_animations.erase(m_animations.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
    m_animations.push_back(pInfo);
    HWND hwnd = m_pBar->GetSafeHwnd();
    // One timer serves all running fades, so it is set only when none is active.
    if (m_nTimer == 0)
        m_nTimer = ::SetTimer(hwnd, CUTKCommandBar::kAnimationTimerId, kTimerPeriod, nullptr);
    // The first step is shown at once instead of a timer period later.
    DrawStep(pInfo, hdcWindow);
}

void CUTKCommandBarAnimation::DrawStep(CAnimateInfo* pInfo, HDC hdcWindow)
{
    const CRect& rc = pInfo->rc;
    // Steps 1 to 5 are blends and step 6 is the finished image. With step 1 drawn at the start,
    // step 6 falls on the fifth tick, about 250 ms later. It is copied from the cache, so it
    // includes anything drawn into the area since the fade began.
    if (pInfo->nStep >= kSteps) {
        CMemoryDCScope cache(hdcWindow, m_hbmCache);
        if (cache.Get() != nullptr)
            ::BitBlt(hdcWindow, rc.left, rc.top, rc.Width(), rc.Height(), cache.Get(), rc.left, rc.top, SRCCOPY);
    } else {
        BYTE* pBits = nullptr;
        HBITMAP hbmStep = CreateDIB(rc.Width(), rc.Height(), &pBits);
        // If the bitmap fails, only this step goes undrawn; the count below still advances, so the
        // fade comes to its end.
        if (hbmStep != nullptr) {
            BlendStep(pInfo->pNewBits, pInfo->pOldBits, pBits,
                      static_cast<size_t>(rc.Width()) * static_cast<size_t>(rc.Height()) * 4, pInfo->nStep);
            {
                CMemoryDCScope step(hdcWindow, hbmStep);
                if (step.Get() != nullptr)
                    ::BitBlt(hdcWindow, rc.left, rc.top, rc.Width(), rc.Height(), step.Get(), 0, 0, SRCCOPY);
            }
            ::DeleteObject(hbmStep);
        }
    }
    // After the final image the count stands at 7, above kSteps, which is how OnAnimationTimer
    // recognises a finished fade.
    ++pInfo->nStep;
}

void CUTKCommandBarAnimation::OnAnimationTimer()
{
    HWND hwnd = m_pBar->GetSafeHwnd();
    if (hwnd == nullptr || !::IsWindow(hwnd)) {
        RemoveAll();
        return;
    }
    {
        CClientDCScope window(hwnd);
        if (window.Get() != nullptr) {
            for (CAnimateInfo* pInfo : m_animations) {
                // The state is saved for each fade separately, so that the areas excluded from one
                // do not clip the next.
                const int saved = ::SaveDC(window.Get());
                for (const CRect& rcOut : pInfo->excluded)
                    ::ExcludeClipRect(window.Get(), rcOut.left, rcOut.top, rcOut.right, rcOut.bottom);
                DrawStep(pInfo, window.Get());
                ::RestoreDC(window.Get(), saved);
            }
        }
    }
    // Finished fades are removed in a second pass, so the list does not change while the loop
    // above walks through it.
    for (size_t i = 0; i < m_animations.size();) {
        if (m_animations[i]->nStep > kSteps) {
            delete m_animations[i];
            m_animations.erase(m_animations.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
    if (m_animations.empty() && m_nTimer != 0) {
        ::KillTimer(hwnd, CUTKCommandBar::kAnimationTimerId);
        m_nTimer = 0;
    }
}

void CUTKCommandBarAnimation::OnPaint(CDC& paintDC)
{
    HWND hwnd = m_pBar->GetSafeHwnd();
    CRect rcClient;
    ::GetClientRect(hwnd, &rcClient);
    // After a resize the cached image no longer matches the client area, so it is rebuilt below.
    if (m_hbmCache != nullptr && m_szCache != rcClient.Size())
        DeleteCache();
    CRect rcPaint;
    if (::GetClipBox(paintDC.GetSafeHdc(), &rcPaint) == ERROR || rcPaint.IsRectEmpty())
        rcPaint = rcClient;

    // With neither caching nor animation in use the bar is drawn afresh on each paint, and the
    // cache and any remaining fades are released.
    if (!m_bAlwaysCached && !IsAnimationActive()) {
        DeleteCache();
        {
            CUTKBufferDC buffer(paintDC.GetSafeHdc(), rcPaint);
            m_pBar->DrawCommandBar(&buffer, rcPaint);
        }
        RemoveAll();
        m_bInvalidateAll = FALSE;
        return;
    }
    if (m_bInvalidateAll || m_hbmCache == nullptr) {
        if (m_hbmCache == nullptr) {
            BYTE* pBits = nullptr;
            m_hbmCache = CreateDIB(rcClient.Width(), rcClient.Height(), &pBits);
            m_szCache = m_hbmCache != nullptr ? rcClient.Size() : CSize(0, 0);
            // A new bitmap holds no image yet, so all of it must be drawn, not just the clip box;
            // later paints would otherwise copy blank areas.
            rcPaint = rcClient;
        }
        CMemoryDCScope cache(paintDC.GetSafeHdc(), m_hbmCache);
        if (cache.Get() != nullptr) {
            DrawBarClipped(m_pBar, cache.Get(), rcPaint);
            ::BitBlt(paintDC.GetSafeHdc(), rcPaint.left, rcPaint.top, rcPaint.Width(), rcPaint.Height(),
                     cache.Get(), rcPaint.left, rcPaint.top, SRCCOPY);
        } else {
            // No bitmap: paint directly, unanimated.
            m_pBar->DrawCommandBar(&paintDC, rcPaint);
        }
        // The bar has just been drawn in its current state; a fade left running would blend its
        // older image over it.
        RemoveAll();
    } else {
        // Nothing has changed since the last drawing, so the cache is copied as it is and running
        // fades continue on their next tick.
        CMemoryDCScope cache(paintDC.GetSafeHdc(), m_hbmCache);
        if (cache.Get() != nullptr)
            ::BitBlt(paintDC.GetSafeHdc(), 0, 0, m_szCache.cx, m_szCache.cy, cache.Get(), 0, 0, SRCCOPY);
    }
    m_bInvalidateAll = FALSE;
}
