// How big the second video's pane is made when a layout docks it, window-free: the size stored
// for that side, else (the first time on that side) 10/16 of what the view has there, the
// split the program starts with.
#pragma once

class VideoPaneSplit {
public:
    // The pane's size across its side: stored when it is one (above 0), else 10/16 of the
    // view's extent along that side (its height for the pane docked below it, its width for
    // the pane on its right), truncated; 90 when neither is known.
    static int Size(int stored, int viewExtent);
    // The size the video pane gets when nothing is stored and the view is unknown.
    static constexpr int kFallback = 90;
};
