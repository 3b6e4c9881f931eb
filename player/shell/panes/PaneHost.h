// What the main frame's child windows (the docking panes' views and the control panel) ask of
// the frame that made them: the core's shell interface, the playback controller and the few
// frame operations that are the shell's own. The frame hands itself over when it makes them
// and takes itself back when its window goes, so a child never looks the frame up; what they
// read for themselves (PaneNeeds) they are handed when they are made.
#pragma once

#include "player/core/playback/PlaybackController.h"
#include "player/core/playback/PlayerState.h"
#include "player/core/program/PlayerShell.h"
#include "player/core/settings/Sett.h"

#include <windows.h>

// What the panes and the control panel read for themselves, handed when they are made and
// outliving them (a pane still stores its column widths after the frame let go of it): the
// playback facts and the settings they keep.
struct PaneNeeds {
    const PlayerState& state;
    Sett& settings;
};

class IPaneHost {
public:
    virtual IPlayerShell& Shell() = 0;
    virtual CPlaybackController& Playback() = 0;
    // Moves playback to the position and shows it.
    virtual void SeekTo(double position) = 0;
    virtual void OnMute() = 0;
    virtual void OnSystemMixer() = 0;
    // False while the position slider is dragged: only the time text follows.
    virtual bool IsFullRefresh() const = 0;
    // Whether the position slider is being dragged.
    virtual bool IsDragging() const = 0;

protected:
    ~IPaneHost() = default;
};
