// Opening and closing through one install, so that every way in stops, installs, writes the
// start position and refreshes alike.
#include "player/core/document/PresentationOwner.h"

#include "player/core/playback/PlaybackController.h"
#include "player/core/program/PlayerShell.h"

#include <utility>

CPresentationOwner::CPresentationOwner(CPlaybackController& playback, IPlayerShell* shell)
    : m_playback(playback), m_shell(shell)
{
}

LifeOutcome CPresentationOwner::OpenFile(const std::wstring& path,
                                         const PresentationOpener& opener)
{
    std::wstring error;
    std::unique_ptr<IOpenPresentation> file = opener(path, &error);
    if (!file) {
        LifeOutcome out;
        out.errors.push_back(error);
        m_playback.TellFailure(error);
        return out;
    }
    return Install(std::move(file), NetReaderOwner());
}

LifeOutcome CPresentationOwner::OpenStream(NetReaderOwner stream)
{
    if (!stream) {
        return LifeOutcome();
    }
    return Install(nullptr, std::move(stream));
}

LifeOutcome CPresentationOwner::Close() { return Install(nullptr, NetReaderOwner()); }

LifeOutcome CPresentationOwner::Install(std::unique_ptr<IOpenPresentation> file,
                                        NetReaderOwner stream)
{
    if (m_shell != nullptr) {
        // The frame's own stop command: it shows what stopping says.
        m_shell->OnStop();
    }
    IOpenPresentation* openedFile = file.get();
    IPlaybackSource* opened = file ? static_cast<IPlaybackSource*>(file.get()) : stream.get();
    LifeOutcome out;
    {
        Uninstalled previous;
        const PlaybackOutcome stopped =
            m_playback.Install(std::move(file), std::move(stream), &previous);
        out.errors = stopped.errors;
    }  // what was open goes here, outside the state's lock
    if (m_shell != nullptr) {
        // Before the presentation shows its first picture, so that it shows in its own window.
        m_shell->FitVideoWindows();
    }
    if (openedFile != nullptr) {
        const std::wstring pictureError = openedFile->ShowPictureAt(0.0);
        if (!pictureError.empty()) {
            // No decoder takes a video, or its format is damaged: the open fails with the one
            // message, instead of every play saying it again.
            LifeOutcome closed = Close();
            m_playback.TellFailure(pictureError);
            closed.done = false;
            closed.errors.insert(closed.errors.begin(), out.errors.begin(), out.errors.end());
            closed.errors.push_back(pictureError);
            closed.notice.clear();
            return closed;
        }
    }
    if (m_shell != nullptr) {
        m_shell->ResetSpeed();
        m_shell->RefreshBookmarks();
        m_shell->UpdatePosition();
    }
    out.done = true;
    if (opened != nullptr) {
        out.notice = opened->BookmarkNotice();
    }
    return out;
}
