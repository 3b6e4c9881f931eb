// What a test hands the main frame it makes without a window, as the program hands its own:
// the program's controller and settings, a presentation's owner over the engine double and the
// core's setting doubles, the document over that owner, and a tray tip that counts the frame's
// refreshes of its position display (the frame writes the tip once at each).
#pragma once

#include "player/core/document/PresentationOwner.h"
#include "player/core/document/QVRDoc.h"
#include "player/core/playback/PlaybackController.h"
#include "player/core/playback/SingleOpenFile.h"
#include "player/core/settings/Sett.h"
#include "player/shell/frame/MainFrame.h"
#include "player/shell/tray/TrayTip.h"
#include "tests/player/core/OwnerDoubles.h"
#include "tests/support/EngineDouble.h"

#include <memory>

namespace shelltest {

class TipCount final : public ITrayTip {
public:
    unsigned updates = 0;
    void UpdateTip() override { ++updates; }
};

struct FrameRig {
    orvane::test::EngineDouble engine;
    SingleOpenFile files;
    playertest::ReaderSettingsDouble readerSettings;
    playertest::LifeSettingsDouble life;
    CPresentationOwner owner{ThePlayback(), ReaderNeeds{&engine, &files, &readerSettings}, life};
    QVRDoc document{owner};
    TipCount tip;

    std::unique_ptr<CMainFrame> MakeFrame()
    {
        return std::make_unique<CMainFrame>(
            FrameNeeds{ThePlayback(), owner, document, AppSettings(), tip});
    }
};

}  // namespace shelltest
