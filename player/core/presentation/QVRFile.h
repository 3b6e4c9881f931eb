// The presentation opened for playing: its key in the shared-file registry, the engine reader
// of the current media block, the stream formats, metadata texts, media blocks and bookmarks.
// Maps positions onto blocks, (re)opens the block's reader, plays on into the next block and
// steps single video frames across blocks.
#pragma once

#include "Common/QVRInterfaces.h"
#include "player/core/playback/PlayerState.h"
#include "player/core/playback/ReaderNeeds.h"
#include "player/core/presentation/Bookmarks.h"
#include "player/core/presentation/MediaBlockList.h"
#include "player/core/presentation/OpenFileTexts.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class VideoReader;
class VideoAudFmt;
class VideoVidFmt;
class WMTag;

class QVRFile : public IOpenPresentation {
public:
    // The engine serves the readers and format records, the registry shares the files, the
    // settings give each play its sound output.
    explicit QVRFile(const ReaderNeeds& needs);
    ~QVRFile() override;
    QVRFile(const QVRFile&) = delete;
    QVRFile& operator=(const QVRFile&) = delete;

    std::wstring Open(const wchar_t* path);
    void Close();
    // Shows the pictures at the position; the reader plays on from there.
    std::wstring Seek(double position);
    // The position one video frame from the given one, across blocks.
    std::wstring StepFrame(BOOL backward, double* newPosition, double position);
    std::wstring ShowVideo();

    // IPlaybackSource
    double GetDuration() override;
    BOOL HasDuration() override { return TRUE; }
    bool IsStream() const override { return false; }
    // The stream's description texts 1, 2 and 3 ("-" when empty) and "1; 2".
    StreamFormat GetStreamFormat(StreamKind stream) override;
    std::wstring GetDisplayTitle() override { return GetTitle(); }
    std::vector<BM_Item> BookmarkList() override;
    std::wstring BookmarkNotice() override { return m_bookmarkNotice; }
    // Its size and date are asked of the file system.
    SourceFacts GetFacts() override;
    bool GetTags(WMTag* tags) override;
    bool CanPlay() override { return m_reader != nullptr; }
    void SetReport(IPlaybackReport* report) override { m_report = report; }
    // Moves the reader to the position first unless the last still was shown there.
    std::wstring Play(double position, double speed) override;
    bool SpeedApplies() const override { return true; }
    std::wstring Stop(double* stoppedAt) override;
    std::wstring Pause() override;
    std::wstring Resume() override;
    std::wstring ShowPictureAt(double position) override { return Seek(position); }
    bool ShowsStill() override { return false; }

    // IOpenPresentation
    std::wstring GetFilePath() override;
    BOOL HasVideo() override;
    std::wstring StepFrameAndShow(BOOL backward, double from, double* to,
                                  bool* newReader) override;
    std::wstring PlayNextBlock(double speed, bool* ended) override;

    double GetMainFileDuration();
    std::wstring GetTitle();

    int Key() const { return m_key; }
    VideoReader* Reader() const { return m_reader; }
    const MediaBlockList& Blocks() const { return m_blocks; }
    const Bookmarks* GetBookmarks() const { return m_bookmarks; }
    const WMTag* Tags() const { return m_tags; }
    int CurrentBlock() const { return m_currentBlock; }
    int NextBlock() const { return m_nextBlock; }
    double BlockOffset() const { return m_blockOffset; }
    double RangeStart() const { return m_rangeStart; }
    double RangePosition() const { return m_rangePosition; }
    void SetReaderMode(int mode) { m_readerMode = mode; }
    // Test access: a timeline of more blocks than the open builds.
    MediaBlockList& EditBlocks() { return m_blocks; }

private:
    // The open's reading of the file, on whichever thread Open hands it to.
    std::wstring Read(const wchar_t* path);
    std::wstring LoadFileInfo(int key, int64_t fileSize, VideoReader* reader);
    void SetFormats(VideoReader* reader);
    // Opens a reader for block index when the current one reads another source; *replaced
    // receives the reader it set aside (the caller deletes it).
    std::wstring EnsureBlockReader(int index, VideoReader** replaced);
    std::wstring OpenBlockReader(int mode, BOOL show, double sourceStart, double span);
    double PlayableBefore(int index) const;
    // The reader plays from where it stands with the stored device, volume and mute.
    std::wstring PlayReader(double speed);

    IQVRVideo& m_engine;
    SingleOpenFile& m_files;
    IReaderSettings& m_settings;
    VideoReader* m_reader = nullptr;
    IPlaybackReport* m_report = nullptr;
    int m_key = 0;
    MediaBlockList m_blocks;
    int m_currentBlock = -1;
    int m_nextBlock = -1;
    double m_blockOffset = 0;
    VideoAudFmt* m_audioFormat = nullptr;
    VideoVidFmt* m_cameraFormat = nullptr;
    VideoVidFmt* m_screenFormat = nullptr;
    Bookmarks* m_bookmarks = nullptr;
    WMTag* m_tags = nullptr;
    double m_rangeStart = 0;
    double m_rangePosition = 0;
    int m_readerMode = -1;
    // Where the last still was asked for, in steps of the time grid; none once the reader has
    // moved on from there, by playing, a frame step or another block.
    std::optional<long long> m_stillAt;
    std::wstring m_formatTexts[9];
    std::wstring m_bookmarkNotice;
};

// OpenQVRFile of the player: opens path into file; error text, empty on success.
std::wstring OpenQVRFile(QVRFile* file, const wchar_t* path);
