// The full-screen panel's time box, window-free: the widest text it can be asked to show for a
// presentation, and where the box, its group frame and the slider beside them go so that such a
// text fits whole.
#pragma once

#include <windows.h>

#include <string>

class PanelTimeBox {
public:
    // The widest "position / duration" text for this duration: the position as long as the
    // duration, every digit an 8 (the widest in the panel's fonts); without a duration (a live
    // stream) a position of hours.
    static std::wstring WidestText(double duration);

    struct Rects {
        RECT text;    // the time box
        RECT group;   // the frame around it
        RECT slider;  // the position slider left of the frame
    };
    // The rectangles (panel client coordinates) with the time box wide and tall enough for a
    // text of this size: box and frame grow to the left, their right edges staying, the slider
    // giving up what they take with the gap between them kept; a taller text grows the box
    // about its middle within the frame. Rectangles already large enough stay as they are.
    static Rects Fit(const Rects& now, SIZE text);
};
