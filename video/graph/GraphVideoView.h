// What a playback graph asks of the view that shows its pictures: a renderer for a video pin in
// a slot (0 camera, 1 screen) and whether the slot has a window. The engine's view controller
// is it.
#pragma once

#include <windows.h>

#include <strmif.h>

#include <string>

class GraphVideoView {
public:
    // Connects a renderer in the slot's window after the pin; empty on success, else the text
    // to tell.
    virtual std::wstring InsertVideoRender(IPin* output, IGraphBuilder* graph, int index) = 0;
    virtual HWND GetBoardWindow(int index) const = 0;

protected:
    ~GraphVideoView() = default;
};
