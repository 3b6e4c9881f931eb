// Owned video windows kept over their targets under Wine, and the holes in the main window.
#include "player/shell/VideoOverlay.h"

#include "player/core/VideoLibrary.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Gives video a window of its own when the program runs under Wine, and otherwise lets it use the
// target window directly. Attach creates a hidden popup owned by the target's top-level window and
// enters it in this shared list; PlaceAll then moves each popup of one frame over its target and
// passes the visible rectangles to CutFrameHoles, which cuts them out of the frame. PlaceAll has
// to be called after Attach and whenever the layout changes, since nothing else here shows or
// moves the popups. The lists hold plain pointers and handles and have no lock.
std::vector<VideoOverlay*>& Overlays()
{
    static std::vector<VideoOverlay*> overlays;
    return overlays;
}

// What was last cut out of one frame, kept so that an unchanged layout can be recognised.
// regionSet tells whether the window really carries a region that must be taken off later.
struct FrameHoles {
    HWND frame = nullptr;
    std::vector<RECT> holes;  // frame-relative
    SIZE size = {};
    bool regionSet = false;
};

std::vector<FrameHoles>& Holes()
{
    static std::vector<FrameHoles> holes;
    return holes;
}

}  // namespace

BEGIN_MESSAGE_MAP(VideoOverlay, CWnd)
    ON_WM_PAINT()
    ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

bool VideoOverlay::Needed()
{
    // Wine's ntdll exports this function and Windows' does not. The answer cannot change while the
    // process runs, so it is looked up once.
    static const bool wine =
        ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
    return wine;
}

// The list holds a bare pointer to this object, which has to leave it before the memory goes.
VideoOverlay::~VideoOverlay()
{
    Detach();
}

BOOL VideoOverlay::Attach(CWnd* target)
{
    // Makes a second Attach possible: the old popup and its list entry go before new ones are
    // made.
    Detach();
    m_target = target->GetSafeHwnd();
    if (!Needed()) {
        return TRUE;
    }
    LPCTSTR videoClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW),
                                             static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // The top-level window, not the direct parent, becomes the owner; PlaceAll finds a frame's
    // overlays by this owner.
    HWND owner = ::GetAncestor(m_target, GA_ROOT);
    const DWORD style = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    const DWORD exStyle = WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;
    // Created without WS_VISIBLE and with a nominal 10 by 10 size; PlaceAll sets the real
    // rectangle and shows it.
    if (!CreateEx(exStyle, videoClass, L"", style, 0, 0, 10, 10, owner, nullptr)) {
        m_target = nullptr;
        return FALSE;
    }
    Overlays().push_back(this);
    return TRUE;
}

void VideoOverlay::Detach()
{
    auto& list = Overlays();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    if (m_hWnd != nullptr) {
        // The owner has to be read while the window still exists. PlaceAll then works without this
        // overlay and closes the hole it left in the frame.
        HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
        DestroyWindow();
        PlaceAll(owner);
    }
    m_target = nullptr;
}

// The window to draw video into: the popup if there is one, otherwise the target, which is null
// when nothing is attached.
HWND VideoOverlay::VideoWindow() const
{
    return m_hWnd != nullptr ? m_hWnd : m_target;
}

void VideoOverlay::SetVideoName(const wchar_t* name)
{
    if (m_hWnd != nullptr) {
        ::SetWindowTextW(m_hWnd, name);
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
    }
}

// Screen coordinates, as a popup needs them. An empty rectangle means "hide": no target, a hidden
// or minimised window, or a client area without width or height.
RECT VideoOverlay::TargetRect() const
{
    RECT rect{};
    if (m_target == nullptr || !::IsWindowVisible(m_target)) {
        return rect;
    }
    HWND frame = ::GetAncestor(m_target, GA_ROOT);
    if (::IsIconic(frame)) {
        return rect;
    }
    RECT client;
    ::GetClientRect(m_target, &client);
    if (client.right <= 0 || client.bottom <= 0) {
        return rect;
    }
    POINT origin{0, 0};
    ::ClientToScreen(m_target, &origin);
    return RECT{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
}

void VideoOverlay::PlaceAll(HWND frame)
{
    if (frame == nullptr) {
        return;
    }
    std::vector<RECT> holes;
    for (VideoOverlay* overlay : Overlays()) {
        if (overlay->m_hWnd == nullptr || ::GetWindow(overlay->m_hWnd, GW_OWNER) != frame) {
            continue;
        }
        const RECT rect = overlay->TargetRect();
        const bool shown = rect.right > rect.left;
        const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (shown ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);
        ::SetWindowPos(overlay->m_hWnd, nullptr, rect.left, rect.top, rect.right - rect.left,
                       rect.bottom - rect.top, flags);
        if (shown) {
            holes.push_back(rect);
        }
    }
    // Called with a count of 0 as well, since that is how holes of overlays now hidden are closed.
    CutFrameHoles(frame, holes.data(), static_cast<int>(holes.size()));
}

// holes are in screen coordinates and need not be valid when count is 0.
void CutFrameHoles(HWND frame, const RECT* holes, int count)
{
    // Wine keeps no owner-above-owned order among its X windows, so the frame may lie over
    // its video windows: it gets holes where they are.
    auto& all = Holes();
    auto it = std::find_if(all.begin(), all.end(),
                           [frame](const FrameHoles& h) { return h.frame == frame; });
    if (it == all.end()) {
        if (count == 0) {
            return;
        }
        all.push_back(FrameHoles{frame, {}, {}, false});
        it = all.end() - 1;
    }
    RECT frameRect;
    ::GetWindowRect(frame, &frameRect);
    std::vector<RECT> relative(holes, holes + count);
    // Window regions count from the window's top left corner: with the frame at (100, 50), a hole
    // at (300, 200)-(700, 500) becomes (200, 150)-(600, 450).
    for (RECT& hole : relative) {
        ::OffsetRect(&hole, -frameRect.left, -frameRect.top);
    }
    const SIZE size{frameRect.right - frameRect.left, frameRect.bottom - frameRect.top};
    // A mere move of the frame leaves the relative holes equal and avoids a redraw. The size has
    // to match too, because the region is cut from the old size and would clip a frame that has
    // grown.
    const bool same = relative.size() == it->holes.size() &&
                      std::equal(relative.begin(), relative.end(), it->holes.begin(),
                                 [](const RECT& a, const RECT& b) { return ::EqualRect(&a, &b); }) &&
                      size.cx == it->size.cx && size.cy == it->size.cy;
    if (same) {
        return;
    }
    it->holes = relative;
    it->size = size;
    // A null region gives the frame its full rectangle back, and the entry goes with it.
    if (relative.empty()) {
        if (it->regionSet) {
            ::SetWindowRgn(frame, nullptr, TRUE);
        }
        all.erase(it);
        return;
    }
    HRGN region = ::CreateRectRgn(0, 0, size.cx, size.cy);
    for (const RECT& hole : relative) {
        HRGN cut = ::CreateRectRgnIndirect(&hole);
        ::CombineRgn(region, region, cut, RGN_DIFF);
        ::DeleteObject(cut);
    }
    if (::SetWindowRgn(frame, region, TRUE)) {
        it->regionSet = true;
    } else {
        ::DeleteObject(region);  // the system owns it only when it was taken
    }
}

// The engine sees the message first, and what it takes goes no further. Without an engine the
// usual MFC handling applies.
BOOL VideoOverlay::PreTranslateMessage(MSG* msg)
{
    if (IQVRVideo* engine = VideoEngine()) {
        if (engine->PreTranslateMessage(m_hWnd, msg)) {
            return TRUE;
        }
    }
    return CWnd::PreTranslateMessage(msg);
}

int VideoOverlay::OnMouseActivate(CWnd*, UINT, UINT)
{
    // Clicks leave the frame active, so its menus and keys keep working.
    return MA_NOACTIVATE;
}

void VideoOverlay::OnPaint()
{
    PAINTSTRUCT ps;
    // BeginPaint also marks the area as painted; without it Windows would keep sending WM_PAINT.
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    ::FillRect(dc, &rc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // The window text is the name set by SetVideoName, cut here to 31 characters and a terminator.
    wchar_t name[32] = {};
    ::GetWindowTextW(m_hWnd, name, 32);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, RGB(96, 96, 96));
    ::DrawTextW(dc, name, -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    ::EndPaint(m_hWnd, &ps);
}
