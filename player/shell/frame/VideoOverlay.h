// The window the engine draws one video into. On Windows that is the target itself (the view or
// the second video pane's frame). Wine shows Direct3D video only in top-level windows, so there
// an owned borderless window is kept over the target through moves, sizes, minimise, docking
// and splitter drags, and just above its frame in the Z-order; the main window gets holes where
// such windows lie, except where an auto-hidden pane of the frame is slid out over them.
#pragma once

#include "platform/framework/frame/FrameworkFrame.h"

#include <windows.h>

#include <vector>

// Posted to the main frame: put the overlays over their targets again once a move, a show or a
// hide is complete; with wParam kTakeActivation the frame also takes the activation back from
// an overlay that holds it; with kTakeActivation or kRestack the frame's windows, when they are in
// front, are also raised on the screen one by one.
constexpr UINT WM_APP_PLACE_OVERLAYS = WM_APP + 12;
constexpr WPARAM kTakeActivation = 1;
constexpr WPARAM kRestack = 2;

class VideoOverlay : public CWnd {
public:
    VideoOverlay() = default;
    ~VideoOverlay() override;
    VideoOverlay(const VideoOverlay&) = delete;
    VideoOverlay& operator=(const VideoOverlay&) = delete;

    // True when running under Wine, where the overlays are taken.
    static bool Needed();

    // Binds the overlay to its target; under Wine creates the owned window (owner: the target's
    // top-level window). FALSE when the window could not be made.
    BOOL Attach(CWnd* target);
    void Detach();
    // The window to hand to the engine: the overlay under Wine, else the target.
    HWND VideoWindow() const;
    // Names the overlay after the video it shows (empty: none), so it can be told apart.
    void SetVideoName(const wchar_t* name);
    // Puts every overlay of the frame over its target again, just above the frame in the
    // Z-order, and recuts the frame's holes and the overlays' own regions. With restack, the
    // shown windows the frame owns, when nothing but topmost windows lies over them, are raised
    // again one by one, lowest first, so the screen stacks them as the Z-order does.
    static void PlaceAll(HWND frame, bool restack = false);
    // True for the window of an overlay.
    static bool IsOverlay(HWND window);

    BOOL PreTranslateMessage(MSG* msg) override;
    void OnPaint();
    int OnMouseActivate(CWnd* topLevel, UINT hitTest, UINT message);
    void OnActivate(UINT state, CWnd* other, BOOL minimized);

protected:
    DECLARE_MESSAGE_MAP()

private:
    // The overlay's screen rectangle over the target; empty when the target is not shown.
    RECT TargetRect() const;

    // Cuts the given screen rectangles out of the overlay (none: the whole window shows).
    void CutOut(const RECT& place, const std::vector<RECT>& covers);

    HWND m_target = nullptr;
    std::vector<RECT> m_cut;  // overlay-relative rectangles cut out of its region
};

// The frame's holes: the region of the frame with the given screen rectangles cut out and the
// covers (screen rectangles of what the frame slides over its videos) kept in, applied only
// when it changed (a new region moves the frame's window again). Kept per frame.
void CutFrameHoles(HWND frame, const RECT* holes, int count, const std::vector<RECT>& covers = {});
