// Owned video windows kept over their targets under Wine, and the holes in the main window.
#include "player/shell/frame/VideoOverlay.h"

#include "player/core/playback/VideoLibrary.h"
#include "toolkit/dockingpane/CUTKDockingPaneAutoHideWnd.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

std::vector<VideoOverlay*>& Overlays()
{
    static std::vector<VideoOverlay*> overlays;
    return overlays;
}

struct FrameHoles {
    HWND frame = nullptr;
    std::vector<RECT> holes;   // frame-relative
    std::vector<RECT> covers;  // frame-relative
    SIZE size = {};
    bool regionSet = false;
};

bool SameRects(const std::vector<RECT>& a, const std::vector<RECT>& b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](const RECT& x, const RECT& y) { return ::EqualRect(&x, &y); });
}

// Screen rectangles of the frame's auto-hidden panes that are out (whole, also while they
// slide): they lie over the videos' places, so the videos give way to them there.
std::vector<RECT> SlidOutPanes(HWND frame)
{
    std::vector<RECT> covers;
    for (HWND child = ::GetWindow(frame, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(child)) {
            continue;
        }
        auto* slide =
            dynamic_cast<CUTKDockingPaneAutoHideWnd*>(CWnd::FromHandlePermanent(child));
        if (slide == nullptr) {
            continue;
        }
        RECT full = slide->GetFullRect();
        ::MapWindowPoints(frame, nullptr, reinterpret_cast<POINT*>(&full), 2);
        covers.push_back(full);
    }
    return covers;
}

std::vector<FrameHoles>& Holes()
{
    static std::vector<FrameHoles> holes;
    return holes;
}

// Wine's X11 driver raises a window on the screen only when a change of the Z-order leaves it
// the highest shown window; placed below another it is not restacked there at all. Raising the
// frame moves its owned windows to the top first and the frame after them, so only the highest
// of them comes up on the screen, the others (a video) stay under the program that was in
// front, though the Z-order has them over it. Raised again lowest first, each becomes the
// highest in turn, and the screen takes the same order.
void RaiseOwnedOnScreen(HWND frame)
{
    std::vector<HWND> owned;  // shown, lowest first
    HWND w = ::GetWindow(frame, GW_HWNDPREV);
    for (; w != nullptr; w = ::GetWindow(w, GW_HWNDPREV)) {
        if (!::IsWindowVisible(w)) {
            continue;
        }
        if (::GetWindow(w, GW_OWNER) != frame) {
            break;
        }
        owned.push_back(w);
    }
    if (w != nullptr && (::GetWindowLongW(w, GWL_EXSTYLE) & WS_EX_TOPMOST) == 0) {
        return;  // another window lies over them: they are not in front
    }
    for (HWND window : owned) {
        ::SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

// True when the window is already shown at rect (shown) or already hidden (not shown).
bool AlreadyPlaced(HWND window, bool shown, const RECT& rect)
{
    if ((::IsWindowVisible(window) != FALSE) != shown) {
        return false;
    }
    RECT now{};
    return !shown || (::GetWindowRect(window, &now) && ::EqualRect(&now, &rect));
}

}  // namespace

BEGIN_MESSAGE_MAP(VideoOverlay, CWnd)
    ON_WM_PAINT()
    ON_WM_MOUSEACTIVATE()
    ON_WM_ACTIVATE()
END_MESSAGE_MAP()

bool VideoOverlay::Needed()
{
    static const bool wine =
        ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
    return wine;
}

VideoOverlay::~VideoOverlay()
{
    Detach();
}

BOOL VideoOverlay::Attach(CWnd* target)
{
    Detach();
    m_target = target->GetSafeHwnd();
    if (!Needed()) {
        return TRUE;
    }
    LPCTSTR videoClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW),
                                             static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    HWND owner = ::GetAncestor(m_target, GA_ROOT);
    const DWORD style = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    const DWORD exStyle = WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;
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
        HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
        DestroyWindow();
        PlaceAll(owner);
    }
    m_target = nullptr;
}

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

bool VideoOverlay::IsOverlay(HWND window)
{
    const auto& list = Overlays();
    return std::any_of(list.begin(), list.end(),
                       [window](const VideoOverlay* o) { return o->m_hWnd == window; });
}

void VideoOverlay::PlaceAll(HWND frame, bool restack)
{
    if (frame == nullptr) {
        return;
    }
    std::vector<VideoOverlay*> mine;
    std::vector<RECT> places;
    for (VideoOverlay* overlay : Overlays()) {
        if (overlay->m_hWnd != nullptr && ::GetWindow(overlay->m_hWnd, GW_OWNER) == frame) {
            mine.push_back(overlay);
            places.push_back(overlay->TargetRect());
        }
    }
    // No video window and no holes left to close: nothing to place, restack or cut (the frame
    // and its view are laid out many times before any video opens).
    if (mine.empty() && std::none_of(Holes().begin(), Holes().end(),
                                     [frame](const FrameHoles& h) { return h.frame == frame; })) {
        return;
    }
    // Owned windows should stay above their owner, but Wine raises only the owner when it is
    // brought to the front: the shown overlays go back just above the frame (below its dialogs
    // and menus) when another window came between.
    std::vector<HWND> run;
    HWND above = ::GetWindow(frame, GW_HWNDPREV);
    while (above != nullptr && IsOverlay(above)) {
        run.push_back(above);
        above = ::GetWindow(above, GW_HWNDPREV);
    }
    bool ordered = true;
    for (size_t i = 0; i < mine.size(); ++i) {
        if (places[i].right > places[i].left &&
            std::find(run.begin(), run.end(), mine[i]->m_hWnd) == run.end()) {
            ordered = false;
        }
    }
    // A topmost window (a tip) is no place to insert after: the overlay would become topmost.
    HWND insertAfter = HWND_TOP;
    if (above != nullptr && (::GetWindowLongW(above, GWL_EXSTYLE) & WS_EX_TOPMOST) == 0) {
        insertAfter = above;
    }
    const std::vector<RECT> covers = SlidOutPanes(frame);
    std::vector<RECT> holes;
    for (size_t i = 0; i < mine.size(); ++i) {
        VideoOverlay* overlay = mine[i];
        const RECT rect = places[i];
        const bool shown = rect.right > rect.left;
        UINT flags = SWP_NOACTIVATE | (shown ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);
        if (ordered || !shown) {
            flags |= SWP_NOZORDER;
        }
        if (shown) {
            overlay->CutOut(rect, covers);
            holes.push_back(rect);
        }
        // Every layout of the frame comes here, most of them leaving the videos where they
        // are: a window already shown in place and in order is not moved again.
        if ((flags & SWP_NOZORDER) != 0 && AlreadyPlaced(overlay->m_hWnd, shown, rect)) {
            continue;
        }
        ::SetWindowPos(overlay->m_hWnd, insertAfter, rect.left, rect.top, rect.right - rect.left,
                       rect.bottom - rect.top, flags);
    }
    if (restack && !mine.empty()) {
        RaiseOwnedOnScreen(frame);
    }
    CutFrameHoles(frame, holes.data(), static_cast<int>(holes.size()), covers);
}

void VideoOverlay::CutOut(const RECT& place, const std::vector<RECT>& covers)
{
    std::vector<RECT> cut;
    for (const RECT& cover : covers) {
        RECT part;
        if (::IntersectRect(&part, &cover, &place)) {
            ::OffsetRect(&part, -place.left, -place.top);
            cut.push_back(part);
        }
    }
    if (SameRects(cut, m_cut)) {
        return;
    }
    m_cut = cut;
    if (cut.empty()) {
        ::SetWindowRgn(m_hWnd, nullptr, TRUE);
        return;
    }
    HRGN region = ::CreateRectRgn(0, 0, place.right - place.left, place.bottom - place.top);
    for (const RECT& part : cut) {
        HRGN piece = ::CreateRectRgnIndirect(&part);
        ::CombineRgn(region, region, piece, RGN_DIFF);
        ::DeleteObject(piece);
    }
    if (!::SetWindowRgn(m_hWnd, region, TRUE)) {
        ::DeleteObject(region);  // the system owns it only when it was taken
    }
}

void CutFrameHoles(HWND frame, const RECT* holes, int count, const std::vector<RECT>& covers)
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
        all.push_back(FrameHoles{frame, {}, {}, {}, false});
        it = all.end() - 1;
    }
    RECT frameRect;
    ::GetWindowRect(frame, &frameRect);
    std::vector<RECT> relative(holes, holes + count);
    for (RECT& hole : relative) {
        ::OffsetRect(&hole, -frameRect.left, -frameRect.top);
    }
    std::vector<RECT> kept(covers);
    for (RECT& cover : kept) {
        ::OffsetRect(&cover, -frameRect.left, -frameRect.top);
    }
    const SIZE size{frameRect.right - frameRect.left, frameRect.bottom - frameRect.top};
    const bool same = SameRects(relative, it->holes) && SameRects(kept, it->covers) &&
                      size.cx == it->size.cx && size.cy == it->size.cy;
    if (same) {
        return;
    }
    it->holes = relative;
    it->covers = kept;
    it->size = size;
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
    // What slides over the videos is the frame's own: it stays in.
    for (const RECT& cover : kept) {
        HRGN keep = ::CreateRectRgnIndirect(&cover);
        ::CombineRgn(region, region, keep, RGN_OR);
        ::DeleteObject(keep);
    }
    if (::SetWindowRgn(frame, region, TRUE)) {
        it->regionSet = true;
    } else {
        ::DeleteObject(region);  // the system owns it only when it was taken
    }
}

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

void VideoOverlay::OnActivate(UINT state, CWnd* other, BOOL minimized)
{
    CWnd::OnActivate(state, other, minimized);
    // Wine can hand the activation to an overlay when the active window goes (the full-screen
    // window when full screen ends): the frame takes it back once this change is over.
    if (state != WA_INACTIVE) {
        if (HWND owner = ::GetWindow(m_hWnd, GW_OWNER); owner != nullptr) {
            ::PostMessageW(owner, WM_APP_PLACE_OVERLAYS, kTakeActivation, 0);
        }
    }
}

void VideoOverlay::OnPaint()
{
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    ::FillRect(dc, &rc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    wchar_t name[32] = {};
    ::GetWindowTextW(m_hWnd, name, 32);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, RGB(96, 96, 96));
    ::DrawTextW(dc, name, -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    ::EndPaint(m_hWnd, &ps);
}
