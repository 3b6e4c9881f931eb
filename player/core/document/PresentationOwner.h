// The one road of a presentation's life: a presentation file or a network stream, once built, is
// installed through the controller in place of what was open, with the position at its start,
// and a close goes the same way. The shell (null: none, as at exit) is told to stop what plays
// before and to fit its video windows and refresh after; what the user must be told comes back
// as the outcome. Window-free.
#pragma once

#include "player/core/playback/PlayerState.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CPlaybackController;
class IPlayerShell;

// What an open or a close ends with: whether it was done, the errors to show in order, and the
// notice to tell once it is over (a damaged bookmark list).
struct LifeOutcome {
    bool done = false;
    std::vector<std::wstring> errors;
    std::wstring notice;
};

// Builds a presentation from its path: null and the error text when it cannot be read.
using PresentationOpener =
    std::function<std::unique_ptr<IOpenPresentation>(const std::wstring& path, std::wstring*)>;

class CPresentationOwner {
public:
    CPresentationOwner(CPlaybackController& playback, IPlayerShell* shell);

    // Builds the presentation with the opener and installs it; it shows its first picture. What
    // was open stays when it cannot be read; one that cannot show its first picture cannot play
    // either, and is closed.
    LifeOutcome OpenFile(const std::wstring& path, const PresentationOpener& opener);
    // Installs a stream that opened.
    LifeOutcome OpenStream(NetReaderOwner stream);
    LifeOutcome Close();

private:
    LifeOutcome Install(std::unique_ptr<IOpenPresentation> file, NetReaderOwner stream);

    CPlaybackController& m_playback;
    IPlayerShell* m_shell;
};
