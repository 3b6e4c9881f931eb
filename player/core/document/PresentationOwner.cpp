// Opening and closing through one install, so that every way in stops, installs, writes the
// start position and resets the speed alike, and the readers made here get what the program
// handed.
#include "player/core/document/PresentationOwner.h"

#include "player/core/playback/PlaybackController.h"
#include "player/core/presentation/QVRFile.h"
#include "player/core/program/PlayerShell.h"

#include <utility>

CPresentationOwner::CPresentationOwner(CPlaybackController& playback, const ReaderNeeds& needs,
                                       ILifeSettings& life)
    : m_playback(playback), m_needs(needs), m_life(life)
{
}

LifeOutcome CPresentationOwner::OpenFile(const std::wstring& path, IPlayerShell* shell)
{
    auto file = std::make_unique<QVRFile>(m_needs);
    file->SetReaderMode(0);
    const std::wstring error = OpenQVRFile(file.get(), path.c_str());
    if (!error.empty()) {
        LifeOutcome out;
        out.errors.push_back(error);
        m_playback.TellOpenFailure(error);
        return out;
    }
    return Install(std::move(file), NetReaderOwner(), shell);
}

std::unique_ptr<IAddressOpening> CPresentationOwner::BeginAddressOpen(const std::wstring& url,
                                                                      HWND window, UINT message,
                                                                      std::wstring* error)
{
    return ::BeginAddressOpen(m_needs, url, window, message, &m_playback, error);
}

LifeOutcome CPresentationOwner::OpenStream(NetReaderOwner stream, IPlayerShell* shell)
{
    if (!stream) {
        return LifeOutcome();
    }
    return Install(nullptr, std::move(stream), shell);
}

LifeOutcome CPresentationOwner::Close(IPlayerShell* shell)
{
    return Install(nullptr, NetReaderOwner(), shell);
}

double CPresentationOwner::ResetSpeed()
{
    return m_playback.ResetSpeed(m_life.RetainSpeed(), m_life.NormalSpeed());
}

LifeOutcome CPresentationOwner::Install(std::unique_ptr<IOpenPresentation> file,
                                        NetReaderOwner stream, IPlayerShell* shell)
{
    IOpenPresentation* openedFile = file.get();
    IPlaybackSource* opened = file ? static_cast<IPlaybackSource*>(file.get()) : stream.get();
    LifeOutcome out;
    out.refresh = true;
    {
        Uninstalled previous;
        // The controller stops what plays and writes the start: the install's one write.
        const PlaybackOutcome stopped =
            m_playback.Install(std::move(file), std::move(stream), &previous);
        out.errors = stopped.errors;
    }  // what was open goes here, outside the state's lock
    ResetSpeed();
    if (shell != nullptr) {
        shell->FitVideoWindows();
    }
    if (openedFile != nullptr) {
        const std::wstring pictureError = openedFile->ShowPictureAt(0.0);
        if (!pictureError.empty()) {
            // No decoder takes a video, or its format is damaged: the open fails with the one
            // message, instead of every play saying it again.
            LifeOutcome closed = Close(shell);
            m_playback.TellFailure(pictureError);
            closed.done = false;
            closed.errors.insert(closed.errors.begin(), out.errors.begin(), out.errors.end());
            closed.errors.push_back(pictureError);
            closed.notice.clear();
            return closed;
        }
    }
    out.done = true;
    if (opened != nullptr) {
        out.notice = opened->BookmarkNotice();
    }
    return out;
}
