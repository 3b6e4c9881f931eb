// The level meters' windows (see SndImageStatic.h).
#include "player/shell/panes/SndImageStatic.h"

#include "platform/base/CSelectGuard.h"
#include "platform/framework/window/CPaintDC.h"

// Draws the held bitmap through a memory device context and frees it when the window goes. Because
// the background is reported as erased without being drawn, OnPaint alone fills the window, and
// without a bitmap the old pixels stay.
IMPLEMENT_DYNAMIC(SndImageStatic, CStatic)

BEGIN_MESSAGE_MAP(SndImageStatic, CStatic)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

void SndImageStatic::OnPaint()
{
    // Made before the early returns, because it validates the window's update region; without it
    // Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    const HBITMAP bitmap = GetBitmap();
    if (bitmap == nullptr) {
        return;
    }
    RECT client;
    GetClientRect(&client);
    const HDC memory = ::CreateCompatibleDC(dc.m_hDC);
    if (memory == nullptr) {
        return;
    }
    {
        CSelectGuard select(memory, bitmap);
        ::BitBlt(dc.m_hDC, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
    }
    ::DeleteDC(memory);
}

BOOL SndImageStatic::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void SndImageStatic::OnDestroy()
{
    // SetBitmap returns the bitmap held so far, so it is detached from the control before it is
    // deleted.
    if (const HBITMAP last = SetBitmap(nullptr)) {
        ::DeleteObject(last);
    }
    CStatic::OnDestroy();
}
