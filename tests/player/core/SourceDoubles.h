// Test doubles of the playback source, one a kind: an open presentation and a network stream
// that say nothing and do nothing unless a test overrides what it needs. Installed with the
// playback controller, they stand in for the readers behind every question the frame, the panes
// and the layout ask of what is open.
#pragma once

#include "player/core/playback/PlayerState.h"
#include "player/core/playback/WMTag.h"

#include <string>
#include <vector>

namespace playertest {

// Answers for what both kinds say.
template <class Kind>
class SourceDouble : public Kind {
public:
    BOOL HasDuration() override { return this->GetDuration() > 0; }
    StreamFormat GetStreamFormat(StreamKind) override { return {}; }
    std::wstring GetDisplayTitle() override { return std::wstring(); }
    std::vector<BM_Item> BookmarkList() override { return {}; }
    SourceFacts GetFacts() override { return {}; }
    bool GetTags(WMTag*) override { return false; }
    bool CanPlay() override { return false; }
    void SetReport(IPlaybackReport*) override {}
    std::wstring Play(double, double) override { return std::wstring(); }
    std::wstring Stop(double* stoppedAt) override
    {
        *stoppedAt = -1;
        return std::wstring();
    }
    std::wstring Pause() override { return std::wstring(); }
    std::wstring Resume() override { return std::wstring(); }
    std::wstring ShowPictureAt(double) override { return std::wstring(); }
    bool ShowsStill() override { return false; }
};

class FileDouble : public SourceDouble<IOpenPresentation> {
public:
    double GetDuration() override { return 0; }
    bool IsStream() const override { return false; }
    bool SpeedApplies() const override { return true; }
    std::wstring GetFilePath() override { return std::wstring(); }
    BOOL HasVideo() override { return FALSE; }
    std::wstring StepFrameAndShow(BOOL, double from, double* to, bool* newReader) override
    {
        *to = from;
        *newReader = false;
        return std::wstring();
    }
    std::wstring PlayNextBlock(double, bool* ended) override
    {
        *ended = true;
        return std::wstring();
    }
};

class StreamDouble : public SourceDouble<INetReaderState> {
public:
    double GetDuration() override { return 0; }
    bool IsStream() const override { return true; }
    bool SpeedApplies() const override { return false; }
    double GetStartPosition() override { return 0; }
    std::wstring GetURL() override { return std::wstring(); }
    BOOL IsBuffering() override { return FALSE; }
    int GetBufferingPercent() override { return -1; }
    void TakeStatusItems(std::vector<INET_STATUS_INFO>* items) override { items->clear(); }
};

}  // namespace playertest
