// CUTKMarkupScrollBar: the scroll bars a scroll viewer makes for itself. They behave like the
// Windows scroll bar: arrows scroll by a line with auto-repeat, the page areas by a page, the
// thumb drags and snaps back when the pointer strays too far, Shift-click jumps; every request
// goes to the viewer as a Windows scroll code (SB_LINEUP 0 to SB_ENDSCROLL 8). The geometry
// and hit testing are this file's .cpp; the press tracking (CUTKMarkupScrollBarTrack.cpp) runs
// in the press loop of the context's window, and the drawing (CUTKMarkupScrollBarRender.cpp)
// goes through the control's theme painter.
// CUTKMarkupScrollBarGripper is the square between two bars.
#pragma once

#include "toolkit/markup/controls/CUTKMarkupControl.h"
#include "toolkit/markup/elements/CUTKMarkupEventArgs.h"

#include <cstdint>
#include <memory>

class IUTKMarkupPressLoop;

// The scroll information in the layout of the Windows SCROLLINFO record.
struct MarkupScrollInfo {
    std::uint32_t cbSize = 0;
    std::uint32_t fMask = 0;
    int nMin = 0;
    int nMax = 0;
    std::uint32_t nPage = 0;
    int nPos = 0;
    int nTrackPos = 0;
};

// The bar's geometry along its axis (top to bottom, or left to right) and across it, computed
// from the scroll information; pixels in the bar's own coordinates.
struct MarkupScrollBarPositions {
    int minPos = 0;
    int maxPos = 0;
    int page = 0;
    int pos = 0;
    int start = 0;
    int end = 0;
    int crossStart = 0;
    int crossEnd = 0;
    int thumbLength = 0;
    int upArrowEnd = 0;      // end of the first arrow
    int downArrowStart = 0;  // start of the second arrow
    int dragThumbStart = 0;  // thumb start when a thumb drag began
    int thumbEnd = 0;
    int thumbStart = 0;
    int popupStart = 0;   // always 0: no popup part
    int trackLength = 0;  // room in which the thumb start moves
    int trackStart = 0;   // first position of the thumb start
    MarkupRect barRect;
    int part = 0;  // hit part under the pointer, 0 for none
    int vertical = 1;
};

class CUTKMarkupScrollBar : public CUTKMarkupControl {
    MARKUP_DECLARE_TYPE()
public:
    enum Part {
        PartNone = 0,
        PartFirstArrow = 60,
        PartSecondArrow = 61,
        PartPageBefore = 62,
        PartPageAfter = 63,
        PartThumb = 64,
        PartPopup = 65,
    };
    enum Orientation { Horizontal = 0, Vertical = 1 };
    static constexpr unsigned kTrackTimerId = 63345;

    // A press being tracked: exists from a left-button press on an enabled bar until the press
    // ends.
    struct Tracking {
        bool inside = false;  // the pointer is inside the tracking rectangle
        MarkupRect trackRect;
        int command = -1;  // SB_LINEUP .. SB_THUMBPOSITION, -1 until known
        std::uintptr_t timerId = 0;
        int dragOffset = 0;  // thumb start minus the pointer
        int lastThumbStart = 0;
        int startPos = 0;
        int lastPos = 0;
        IUTKMarkupPressLoop* loop = nullptr;  // the context's, for the length of the press
        bool dragging = false;
        bool ended = false;  // EndTracking ran
    };

    CUTKMarkupScrollBar();
    ~CUTKMarkupScrollBar() override;

    void OnMouseLeave(CUTKMarkupMouseEventArgs* args) override;
    void OnMouseEnter(CUTKMarkupMouseEventArgs* args) override;
    void OnMouseMove(CUTKMarkupMouseEventArgs* args) override;
    void OnMouseLeftButtonUp(CUTKMarkupMouseButtonEventArgs* args) override;
    void OnMouseLeftButtonDown(CUTKMarkupMouseButtonEventArgs* args) override;
    void OnRender(CUTKMarkupDrawingContext* dc) override;
    MarkupSize MeasureOverride(CUTKMarkupDrawingContext* dc, int availableWidth,
                               int availableHeight) override;
    MarkupSize ArrangeOverride(int finalWidth, int finalHeight) override;

    int GetOrientation() const noexcept { return m_orientation; }
    void SetOrientation(int orientation) noexcept { m_orientation = orientation; }
    // Takes the record when its range, page or position changed; the next arrange then
    // computes the geometry again.
    void SetScrollData(const MarkupScrollInfo& info);
    const MarkupScrollInfo& GetScrollData() const noexcept { return m_scrollInfo; }
    void CalcPositions(const MarkupRect& rect);
    const MarkupScrollBarPositions& GetPositions() const noexcept { return m_positions; }
    // The range holds more than a page.
    bool IsScrollable() const noexcept;
    // Scrollable and not switched off through IsEnabled.
    bool IsBarEnabled() const;
    // The part at a point of the bar's own coordinates, 0 when disabled or outside.
    int HitTestPart(int x, int y) const;
    int PosFromPixel(int pixel) const noexcept;
    void MoveThumb(int pixel);
    // Passes a scroll code to the viewer that holds the bar, if any.
    void NotifyViewer(int code, int position);
    const Tracking* GetTracking() const noexcept { return m_pTracking.get(); }

    // Press tracking (CUTKMarkupScrollBarTrack.cpp).
    // Runs the press to its end in the press loop the context makes for its window (nothing
    // without one); the point is in the bar's coordinates.
    void TrackPress(int x, int y);
    // message 0 stands for a timer tick.
    void TrackButton(unsigned message, int x, int y);
    void TrackThumb(unsigned message, int x, int y);
    void EndTracking();
    void OnTrackTimer();

    // Window-free geometry: the positions for a rectangle and scroll information with the
    // arrow metric along the axis; vistaThumb: the thumb is at least 10 pixels (else at
    // least half the arrow metric).
    static MarkupScrollBarPositions ComputePositions(const MarkupRect& rect, bool vertical,
                                                     const MarkupScrollInfo& info,
                                                     int arrowMetric, bool vistaThumb) noexcept;
    static int HitTestPositions(const MarkupScrollBarPositions& positions, int x, int y) noexcept;
    static int PosFromPixel(const MarkupScrollBarPositions& positions, int pixel) noexcept;

private:
    // The bar's top-left corner in the host window's client area.
    MarkupPoint GetOriginInHost() const;
    // The loop's pointer in the bar's coordinates.
    MarkupPoint PointerInBar(const IUTKMarkupPressLoop& loop) const;
    void RenderParts(CUTKMarkupDrawingContext* dc);
    void StartTimer(unsigned delay);
    void StopTimer();

    int m_orientation = Vertical;
    MarkupScrollBarPositions m_positions;
    std::unique_ptr<Tracking> m_pTracking;
    MarkupScrollInfo m_scrollInfo;
};

class CUTKMarkupScrollBarGripper : public CUTKMarkupUIElement {
    MARKUP_DECLARE_TYPE()
public:
    // Fills its layout slot with the button face colour.
    void OnRender(CUTKMarkupDrawingContext* dc) override;
};
