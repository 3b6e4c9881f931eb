// The one owner of a presentation's life, made once by the program after the engine and the
// settings and handed to the document and the frame. It makes the readers (a presentation file's
// and an address's) with what the program filled for them, and installs what opened through the
// controller in place of what was open (only on success): what plays stops, the position stands
// at the start (one write), the speed goes back as the life settings say and a file shows its
// first picture. A close (a new document, the program's exit) goes the same way. It calls nothing
// of the shell that comes back into the controller: the outcome says what the shell refreshes and
// tells, and the shell draws once. Its one call of the shell, the fit of the video windows, comes
// before the first picture, so that the picture shows in its own window. Window-free.
#pragma once

#include "player/core/document/LifeSettings.h"
#include "player/core/network/AddressOpening.h"
#include "player/core/playback/PlayerState.h"
#include "player/core/playback/ReaderNeeds.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

class CPlaybackController;
class IPlayerShell;

// What an open or a close ends with: whether it was done, whether what is open changed (the
// shell then refreshes its bookmarks and the position, once), the errors to show in order, and
// the notice to tell once it is over (a damaged bookmark list).
struct LifeOutcome {
    bool done = false;
    bool refresh = false;
    std::vector<std::wstring> errors;
    std::wstring notice;
};

class CPresentationOwner {
public:
    // None is owned: the controller installs, the needs go to every reader made, the life
    // settings are read at each install.
    CPresentationOwner(CPlaybackController& playback, const ReaderNeeds& needs,
                       ILifeSettings& life);
    CPresentationOwner(const CPresentationOwner&) = delete;
    CPresentationOwner& operator=(const CPresentationOwner&) = delete;

    CPlaybackController& Playback() { return m_playback; }

    // Reads the presentation file at path and installs it. What was open stays when it cannot be
    // read; one that cannot show its first picture cannot play either, and is closed. The shell
    // (null: none) fits its video windows to it first.
    LifeOutcome OpenFile(const std::wstring& path, IPlayerShell* shell);
    // Begins the open of url with a network reader of its own making, which reports to the
    // controller from its start; its status items are announced by posting message to window.
    // Null and the error text when it cannot even begin.
    std::unique_ptr<IAddressOpening> BeginAddressOpen(const std::wstring& url, HWND window,
                                                      UINT message, std::wstring* error);
    // Installs the stream of an address that opened (null: nothing is done).
    LifeOutcome OpenStream(NetReaderOwner stream, IPlayerShell* shell);
    LifeOutcome Close(IPlayerShell* shell);
    // The speed back to normal unless the life settings retain it (after a file stopped, an
    // install, or a change of the option); what is stored comes back.
    double ResetSpeed();

private:
    LifeOutcome Install(std::unique_ptr<IOpenPresentation> file, NetReaderOwner stream,
                        IPlayerShell* shell);

    CPlaybackController& m_playback;
    const ReaderNeeds m_needs;
    ILifeSettings& m_life;
};
