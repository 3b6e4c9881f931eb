// Which video each of the two video windows shows, window-free: the view (the main frame's client
// area) and the second video pane. A presentation with both videos, or with none, shows the
// layout the user chose; one with a single video shows it alone in the view, whatever the
// layout, and the second pane is closed for it (the user's layout stays chosen, for the next
// presentation with two).
#pragma once

// A video of the presentation, by the engine's stream index; None for no video.
enum class VideoSource : int { None = -1, Camera = 0, Screen = 1 };

// The videos a presentation has, as the engine tells them apart: the video stream numbered 2 is
// the camera, the other one the screen.
struct PresentationVideos {
    bool camera = false;
    bool screen = false;
};

struct VideoPlacement {
    int layout = 0;                        // the layout shown (0..3, as the View > Video menu)
    VideoSource view = VideoSource::None;   // what the view shows
    VideoSource panel = VideoSource::None;  // what the second video pane shows
    bool panelShown = false;               // whether the second video pane is open
};

// The placement for the user's layout and the open presentation's videos. A layout out of
// 0..3 shows no video in either window (the pane closed) unless the presentation has one video.
VideoPlacement PlaceVideos(int userLayout, PresentationVideos videos);
