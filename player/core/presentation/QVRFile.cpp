// The open presentation. A failed open gives its key back exactly once and forgets it, so a
// later close cannot give back an id that the registry has since handed to another reader.
#include "player/core/presentation/QVRFile.h"

#include "WinNT_SP/Include_VS2005/AnsweringWait.h"
#include "WinNT_SP/Include_VS2005/MyException.h"
#include "WinNT_SP/Include_VS2005/SupportStrings.h"
#include "WinNT_SP/Include_VS2005/TextFormat.h"
#include "WinNT_SP/Include_VS2005/TraceLog.h"
#include "platform/base/TimeUnits.h"
#include "player/core/playback/PlaybackReport.h"
#include "player/core/playback/SingleOpenFile.h"
#include "player/core/playback/VideoAudFmt.h"
#include "player/core/playback/VideoReader.h"
#include "player/core/playback/VideoVidFmt.h"
#include "player/core/playback/WMTag.h"
#include "player/core/settings/PlayOutput.h"

#include <algorithm>
#include <utility>

// Owns what belongs to one open presentation and drives its engine reader along the block
// timeline. Open closes what was there and has Read take a registry key, open a reader and hand
// both to the members, from where Close releases them. Seek and PlayNextBlock choose a block and a
// span for OpenBlockReader, which swaps the reader if the block needs another one and sets its
// range; PlayReader then starts it. StepFrame looks for a frame block by block, and
// StepFrameAndShow seeks to the result. Errors travel as text, with an empty string for success.
QVRFile::QVRFile(const ReaderNeeds& needs)
    : m_engine(*needs.engine), m_files(*needs.files), m_settings(*needs.settings)
{
}

QVRFile::~QVRFile() { Close(); }

// Serves the destructor, a new open and a failed one, so it has to cope with a half-filled object
// and with being called twice: each pointer is nulled after its delete and the key is zeroed once
// given back.
void QVRFile::Close()
{
    m_stillAt.reset();
    delete m_reader;
    m_reader = nullptr;
    if (m_key) {
        m_files.CloseSFile(m_key);
        m_key = 0;
    }
    m_blocks.Clear();
    delete m_bookmarks;
    m_bookmarks = nullptr;
    delete m_tags;
    m_tags = nullptr;
    delete m_audioFormat;
    m_audioFormat = nullptr;
    delete m_cameraFormat;
    m_cameraFormat = nullptr;
    delete m_screenFormat;
    m_screenFormat = nullptr;
    m_currentBlock = -1;
    m_blockOffset = 0;
    m_bookmarkNotice.clear();
}

std::wstring QVRFile::Open(const wchar_t* path)
{
    TraceLine(0, L"File open: %s", path);
    Close();
    // Reading the header, the end of the index and the markers takes long for a long
    // presentation on a busy machine: the worker reads them while this thread answers its
    // windows. The presentation is not anybody's until this returns.
    std::wstring error;
    AnsweringWait::Run([this, path, &error] { error = Read(path); });
    return error;
}

// Until LoadFileInfo adopts them, the key and the reader belong to this method alone. Whether they
// have reached m_key and m_reader decides who cleans up after an error.
std::wstring QVRFile::Read(const wchar_t* path)
{
    int key = 0;
    int64_t size = 0;
    std::wstring error = m_files.OpenSFile(&key, path, 0, -1, &size);
    if (!error.empty()) {
        return error;
    }
    VideoReader* reader = nullptr;
    try {
        reader = new VideoReader(m_engine, m_files);
        error = reader->Open(m_readerMode, path, 0, -1, 3);
        if (error.empty()) {
            error = LoadFileInfo(key, size, reader);
        }
    } catch (CException* e) {
        error = GetExceptionText(e);
        e->Delete();
    }
    if (!error.empty()) {
        TraceLine(0, L"OpenQVRFile exc %s", error.c_str());
        // An adopted reader is left to Close below; deleting it here as well would free it twice.
        if (reader != m_reader) {
            delete reader;
        }
        // Likewise the key: if it is in m_key, Close gives it back, otherwise it must be given
        // back here or it would stay held.
        if (m_key != key) {
            m_files.CloseSFile(key);
        }
        Close();
        return error;
    }
    TraceLine(0, L"File chars: A=(%6.5f, %s;%s); V1=(%6.5f, %s;%s); V2=(%6.5f, %s;%s)",
              m_reader->StreamDuration(0), m_formatTexts[0].c_str(), m_formatTexts[1].c_str(),
              m_reader->StreamDuration(1), m_formatTexts[3].c_str(), m_formatTexts[4].c_str(),
              m_reader->StreamDuration(2), m_formatTexts[6].c_str(), m_formatTexts[7].c_str());
    return std::wstring();
}

// Takes over the key first and the reader next, so that when a later step throws, both are already
// in the members for Close to release. The exception is turned into the returned text.
std::wstring QVRFile::LoadFileInfo(int key, int64_t fileSize, VideoReader* reader)
{
    try {
        m_key = key;
        SetFormats(reader);
        m_blocks.Build(this, key, fileSize, reader->Duration());
        delete m_bookmarks;
        m_bookmarks = new Bookmarks;
        std::wstring error;
        const std::wstring path = m_files.GetSFileName(key);
        ReadBMFromFile(m_bookmarks, &error, path.c_str());
        m_bookmarks->LeaveOutPastEnd(reader->Duration());
        m_bookmarkNotice = BookmarkDamageNotice(*m_bookmarks, path);
        // A bookmark error is only traced; the presentation still opens.
        if (!error.empty()) {
            TraceLine(0, L"Read BM err %s", error.c_str());
        } else {
            TraceLine(0, L"Read %i BM", m_bookmarks->Count());
        }
    } catch (CException* e) {
        const std::wstring text = GetExceptionText(e);
        e->Delete();
        TraceLine(0, L"OpenQVRFile exc %s", text.c_str());
        return text;
    }
    return std::wstring();
}

// Takes ownership of the reader without deleting an earlier one, which relies on Close having run
// before. A stream without a format text ends up without a format object.
void QVRFile::SetFormats(VideoReader* reader)
{
    m_reader = reader;
    if (!reader->AudioFormatText().empty()) {
        if (!m_audioFormat) {
            m_audioFormat = new VideoAudFmt(&m_engine);
        }
        m_audioFormat->SetText(reader->AudioFormatText().c_str());
    } else {
        delete m_audioFormat;
        m_audioFormat = nullptr;
    }
    VideoVidFmt** video[2] = {&m_cameraFormat, &m_screenFormat};
    const std::wstring* texts[2] = {&reader->CameraFormatText(), &reader->ScreenFormatText()};
    for (int i = 0; i < 2; ++i) {
        if (!texts[i]->empty()) {
            if (!*video[i]) {
                *video[i] = new VideoVidFmt(&m_engine);
            }
            (*video[i])->SetText(texts[i]->c_str());
        } else {
            delete *video[i];
            *video[i] = nullptr;
        }
    }
    // The nine texts lie in threes: audio in 0 to 2, camera in 3 to 5, screen in 6 to 8. HasVideo
    // and GetStreamFormat index into this layout.
    for (int k = 1; k <= 3; ++k) {
        if (m_audioFormat) {
            m_formatTexts[k - 1] = m_audioFormat->Description(k);
        }
        if (m_cameraFormat) {
            m_formatTexts[2 + k] = m_cameraFormat->Description(k);
        }
        if (m_screenFormat) {
            m_formatTexts[5 + k] = m_screenFormat->Description(k);
        }
    }
    if (!m_tags) {
        m_tags = new WMTag;
    }
    m_tags->CopyTags(&reader->Tags());
}

// The timeline position at which block index begins; skipped blocks add nothing, and an index of 0
// or below gives 0.
double QVRFile::PlayableBefore(int index) const
{
    double total = 0;
    for (int i = 0; i < index && i < m_blocks.Count(); ++i) {
        if (m_blocks.Block(i).IsPlayable()) {
            total += m_blocks.Block(i).duration;
        }
    }
    return total;
}

// Index must name an existing block. The current reader is kept when it already serves the mode,
// source and byte window, so blocks sharing a window share a reader.
std::wstring QVRFile::EnsureBlockReader(int index, VideoReader** replaced)
{
    const MediaBlock& b = m_blocks.Block(index);
    *replaced = nullptr;
    if (m_reader && !m_reader->IsOtherSource(m_readerMode, b.source, b.offset, b.length)) {
        return std::wstring();
    }
    auto* reader = new VideoReader(m_engine, m_files);
    const std::wstring error = reader->Open(m_readerMode, m_files.GetSFileName(b.source).c_str(),
                                            b.offset, b.length, 0);
    // m_reader changes only after a successful open: a failure leaves the earlier reader in use
    // and *replaced null.
    if (!error.empty()) {
        delete reader;
        return error;
    }
    *replaced = m_reader;
    m_reader = reader;
    return std::wstring();
}

// Converts source time to reader time and to presentation time. With a time base of 25, a
// sourceStart of 32, a block offset of 2 and 10 playable seconds before the block, the range
// starts at reader time 7 and position 12, so the report gets 5, the amount to add to reader time.
// A sourceStart of -1 means the start of the block.
std::wstring QVRFile::OpenBlockReader(int mode, BOOL show, double sourceStart, double span)
{
    m_readerMode = mode;
    VideoReader* setAside = nullptr;
    std::wstring error = EnsureBlockReader(m_currentBlock, &setAside);
    if (!error.empty()) {
        return error;
    }
    const MediaBlock& b = m_blocks.Block(m_currentBlock);
    const double start = sourceStart == -1 ? b.start : sourceStart;
    const int64_t readerStart = std::max<int64_t>(0, SecondsToRefTime(start - b.timeBase));
    const int64_t readerSpan = SecondsToRefTime(span);
    m_rangeStart = RefTimeToSeconds(readerStart);
    m_rangePosition = (sourceStart == -1 ? 0 : m_blockOffset) + PlayableBefore(m_currentBlock);
    if (m_report != nullptr) {
        m_report->RangeOffset(this, m_rangePosition - m_rangeStart);
    }
    error = m_reader->SetReadRange(readerStart, readerSpan);
    if (error.empty() && show) {
        error = ShowVideo();
    }
    // The earlier reader lives until the new one has its range and picture, and goes even if
    // either failed. It is null when no swap took place.
    delete setAside;
    return error;
}

// The order matters: FindBlock sets the current block and offset, GetPlaySpan needs both to find
// the span and the block after it, and OpenBlockReader reads them from the members. With an empty
// block list this succeeds without touching the reader.
std::wstring QVRFile::Seek(double position)
{
    // A still that failed was reported: playing does not ask for it again.
    m_stillAt = TimeGridSteps(position);
    if (m_blocks.Count() == 0) {
        return std::wstring();
    }
    double remaining = 0;
    const double source =
        m_blocks.FindBlock(position, &m_currentBlock, &m_blockOffset, &remaining);
    const double span = m_blocks.GetPlaySpan(m_blockOffset, m_currentBlock, &m_nextBlock);
    return OpenBlockReader(m_readerMode, m_blocks.Block(m_currentBlock).IsPlayable(), source,
                           span);
}

std::wstring QVRFile::PlayNextBlock(double speed, bool* ended)
{
    m_stillAt.reset();
    *ended = m_nextBlock < 0 || m_nextBlock >= m_blocks.Count();
    if (*ended) {
        return std::wstring();
    }
    // The next block must be taken over before GetPlaySpan overwrites m_nextBlock with the one
    // after the new span.
    m_currentBlock = m_nextBlock;
    const double span = m_blocks.GetPlaySpan(0, m_currentBlock, &m_nextBlock);
    m_blockOffset = 0;
    // With -1 the range begins at the block's start and its presentation position is simply the
    // playable time before it.
    std::wstring error = OpenBlockReader(m_readerMode, TRUE, -1, span);
    if (!error.empty()) {
        return error;
    }
    return PlayReader(speed);
}

// Needs a reader: callers check for one or have just opened it. The output settings are fetched
// anew at each start.
std::wstring QVRFile::PlayReader(double speed)
{
    // The pitch is always kept.
    const PlayOutput output = m_settings.Output();
    return m_reader->Play(output.device, TRUE, output.mute ? TRUE : FALSE, speed, output.volume);
}

std::wstring QVRFile::Play(double position, double speed)
{
    // An empty m_stillAt differs from every position, so the seek is left out only when the last
    // still was asked for at the same grid step.
    if (m_stillAt != TimeGridSteps(position)) {
        const std::wstring error = Seek(position);
        if (!error.empty()) {
            return error;
        }
    }
    m_stillAt.reset();
    return m_reader != nullptr ? PlayReader(speed) : std::wstring();
}

// Without a reader this succeeds and *stoppedAt stays -1.
std::wstring QVRFile::Stop(double* stoppedAt)
{
    *stoppedAt = -1;
    return m_reader != nullptr ? m_reader->Stop(stoppedAt) : std::wstring();
}

std::wstring QVRFile::Pause() { return m_reader != nullptr ? m_reader->Pause() : std::wstring(); }

std::wstring QVRFile::Resume() { return m_reader != nullptr ? m_reader->Resume() : std::wstring(); }

// A failed step gives -1 in *to. If only the seek after it fails, *to already holds the position
// found.
std::wstring QVRFile::StepFrameAndShow(BOOL backward, double from, double* to, bool* newReader)
{
    const VideoReader* before = m_reader;
    *newReader = false;
    double position = from;
    std::wstring error = StepFrame(backward, &position, from);
    if (!error.empty()) {
        *to = -1;
        return error;
    }
    *to = position;
    // The presentation moves there: the paused or stopped graph shows the new frame.
    error = Seek(position);
    *newReader = m_reader != before;
    return error;
}

std::vector<BM_Item> QVRFile::BookmarkList()
{
    return m_bookmarks != nullptr ? m_bookmarks->m_items : std::vector<BM_Item>();
}

// Fills the caller's object; when there are no tags it is left untouched.
bool QVRFile::GetTags(WMTag* tags)
{
    if (m_tags == nullptr) {
        return false;
    }
    tags->Assign(*m_tags);
    return true;
}

SourceFacts QVRFile::GetFacts()
{
    SourceFacts facts;
    FileFacts file;
    file.path = GetFilePath();
    file.shownDuration = GetDuration();
    for (StreamKind stream : kStreamKinds) {
        // The name is empty only when the stream is absent.
        const StreamFormat format = GetStreamFormat(stream);
        // The summary cannot tell an absent stream, since GetStreamFormat joins even two empty
        // texts into "; ".
        if (!format.name.empty()) {
            facts.formats[StreamIndex(stream)] = format.summary;
        }
    }
    if (!file.path.empty()) {
        GetFileSizeAndDateText(&file.size, &file.dateText, &file.sizeText, file.path.c_str());
        file.mainDuration = GetMainFileDuration();
    }
    facts.kind = std::move(file);
    return facts;
}

// Three values describe one point and must move together: t in source time, offset within the
// block, and x on the timeline. Each pass searches from that point and, finding no frame, moves
// all three to the near edge of the neighbouring playable block. When the blocks run out, the
// result is 0 going backward and the total duration going forward.
std::wstring QVRFile::StepFrame(BOOL backward, double* newPosition, double x)
{
    // The step reads frames around the position: the reader no longer stands at the still.
    m_stillAt.reset();
    if (m_blocks.Count() == 0) {
        *newPosition = x;
        return std::wstring();
    }
    VideoReader* const original = m_reader;
    VideoReader* openedHere = nullptr;
    // The reader in use when the step began goes once the presentation has another one.
    auto finish = [&]() {
        if (m_reader != original) {
            delete original;
        }
    };
    int block = 0;
    double offset = 0;
    double remaining = 0;
    double t = m_blocks.FindBlock(x, &block, &offset, &remaining);
    bool moved = false;
    double result = 0;
    for (;;) {
        int next = -1;
        const double span = m_blocks.GetPlaySpan(offset, block, &next);
        VideoReader* replaced = nullptr;
        std::wstring error = EnsureBlockReader(block, &replaced);
        if (!error.empty()) {
            finish();
            return error;
        }
        // A reader both opened and replaced within this step goes at once; the original one is
        // left to finish.
        if (replaced && replaced == openedHere) {
            delete replaced;
        }
        if (m_reader != original) {
            openedHere = m_reader;
        }
        const MediaBlock& b = m_blocks.Block(block);
        // All three are reader times. For a block starting at source time 30 with time base 25,
        // offset 2 and span 8, t is 32, e is 7, the range starts at 5, where the block begins, and
        // ends at 5 + 2 + 8 = 15.
        const int64_t e = SecondsToRefTime(t - b.timeBase);
        const int64_t rangeStart = e - SecondsToRefTime(offset);
        const int64_t rangeEnd = SecondsToRefTime(b.start - b.timeBase + offset + span);
        int64_t frame = -1;
        bool search = true;
        // After a move the frame at the block's edge may already be the one wanted. Only going
        // backward, when a frame lies exactly on the end of the earlier block, does the search go
        // on from there.
        if (moved) {
            BOOL found = FALSE;
            error = m_reader->GetFrameTime(e, &found, &frame);
            if (!error.empty()) {
                finish();
                return error;
            }
            search = frame == e && backward;
        }
        if (search) {
            error = m_reader->FindFrame(rangeStart, rangeEnd, e, backward, &frame);
            if (!error.empty()) {
                finish();
                return error;
            }
        }
        // A frame of -1 means none was found here. Otherwise its distance from e carries over to
        // the timeline: x 12, e 7 and a frame at 7.04 give 12.04.
        if (frame != -1) {
            result = x + RefTimeToSeconds(frame - e);
            break;
        }
        if (backward) {
            if (block == 0) {
                result = 0;
                break;
            }
            int prev = block - 1;
            while (prev >= 0 && !m_blocks.Block(prev).IsPlayable()) {
                --prev;
            }
            if (prev < 0) {
                *newPosition = 0;
                finish();
                return std::wstring();
            }
            // Backward goes one playable block at a time, as the range began at the block's own
            // start. Taking the offset from x gives the start of the block being left, which on
            // the timeline is the end of the earlier one.
            block = prev;
            const MediaBlock& p = m_blocks.Block(prev);
            t = p.start + p.duration;
            x -= offset;
            offset = p.duration;
        } else {
            if (next < 0 || next >= m_blocks.Count()) {
                result = GetDuration();
                break;
            }
            // Forward passes the whole span, since the range already covered the blocks joined in
            // it.
            block = next;
            x += span;
            t = m_blocks.Block(next).start;
            offset = 0;
        }
        moved = true;
    }
    result = RoundToTimeGrid(result);
    if (m_reader) {
        result = std::max(result, 0.0);
    }
    *newPosition = result;
    finish();
    return std::wstring();
}

std::wstring QVRFile::ShowVideo() { return m_reader ? m_reader->ShowVideo() : std::wstring(); }

double QVRFile::GetDuration() { return m_blocks.GetTotalDuration(false); }
// Counts only playable blocks whose source is the presentation's own key, where GetDuration counts
// those of other sources too.
double QVRFile::GetMainFileDuration() { return m_blocks.GetTotalDuration(true); }
std::wstring QVRFile::GetFilePath() { return m_files.GetSFileName(m_key); }

BOOL QVRFile::HasVideo()
{
    return (!m_formatTexts[3].empty() || !m_formatTexts[6].empty()) ? TRUE : FALSE;
}

// A non-empty tag text wins, then the file name without folder and last extension, so
// D:\talks\intro.v2.wmv gives "intro.v2", and last the untitled text.
std::wstring QVRFile::GetTitle()
{
    if (m_tags && m_tags->Text(3)[0]) {
        return m_tags->Text(3);
    }
    const std::wstring base = GetFileBaseName(GetFilePath());
    if (!base.empty()) {
        return base;
    }
    return UntitledText();
}

// Only the short parameters get a "-" when empty; name and parameters are passed on empty, which
// lets GetFacts recognise an absent stream by its name.
StreamFormat QVRFile::GetStreamFormat(StreamKind stream)
{
    const std::wstring* t = &m_formatTexts[3 * StreamIndex(stream)];
    StreamFormat format;
    format.name = t[0];
    format.parameters = t[1];
    format.shortParameters = t[2].empty() ? L"-" : t[2];
    format.summary = FormatNewString(L"%s; %s", t[0].c_str(), t[1].c_str());
    return format;
}

std::wstring OpenQVRFile(QVRFile* file, const wchar_t* path) { return file->Open(path); }
