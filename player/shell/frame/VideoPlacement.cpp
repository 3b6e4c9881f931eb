// The two video windows' videos for a layout and a presentation.
#include "player/shell/frame/VideoPlacement.h"

#include "player/shell/frame/VideoLayout.h"

VideoPlacement PlaceVideos(int userLayout, PresentationVideos videos)
{
    int layout = userLayout;
    if (videos.camera != videos.screen) {
        // One video: the view shows it, and the other window, which would stay black beside
        // it, is not opened.
        layout = videos.camera ? VIEW_VIDEO_ONLY_CAMERA : VIEW_VIDEO_ONLY_SCREEN;
    }
    VideoPlacement placement;
    placement.layout = layout;
    switch (layout) {
    case VIEW_VIDEO_ONLY_CAMERA:
        placement.view = VideoSource::Camera;
        break;
    case VIEW_VIDEO_ONLY_SCREEN:
        placement.view = VideoSource::Screen;
        break;
    case VIEW_VIDEO_CAMERA_UP:
    case VIEW_VIDEO_CAMERA_LEFT:
        placement.view = VideoSource::Camera;
        placement.panel = VideoSource::Screen;
        placement.panelShown = true;
        break;
    default:
        break;
    }
    return placement;
}
