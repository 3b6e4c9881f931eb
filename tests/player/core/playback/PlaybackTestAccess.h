// Sets up the playback facts for a test without a command's road (a source, playing, paused, a
// position), and counts the position writes of the controller's commands. The setters are the
// controller's own: only tests reach them, through here.
#pragma once

#include "player/core/playback/PlaybackController.h"

#include <memory>
#include <utility>

class PlaybackTestAccess {
public:
    explicit PlaybackTestAccess(CPlaybackController& playback) : m_playback(playback) {}

    // Installs a source without the owner's road (null: none) and hands back the previous one.
    std::unique_ptr<IOpenPresentation> ReplaceOpenFile(std::unique_ptr<IOpenPresentation> file)
    {
        return m_playback.ReplaceOpenFile(std::move(file));
    }
    NetReaderOwner ReplaceNetReader(NetReaderOwner reader)
    {
        return m_playback.ReplaceNetReader(std::move(reader));
    }
    void SetPosition(double seconds) { m_playback.MoveTo(seconds); }
    void MarkPlaying() { m_playback.MarkPlaying(); }
    void MarkStopped() { m_playback.MarkStopped(); }
    BOOL MarkPaused(BOOL paused) { return m_playback.MarkPaused(paused); }
    // The controller's writes of the position so far (a write that changes nothing is none).
    unsigned PositionWrites() const { return m_playback.m_positionWrites; }

private:
    CPlaybackController& m_playback;
};
