// The owner of a presentation's life headless, over the source doubles and a controller of its
// own: a file and a stream each opened, played to their end and closed; the end of the last
// block stops inside the controller's command without a call to the shell; a failed open keeps
// what was open; a first picture that fails closes; a close gives the reader back.
#include "player/core/document/PresentationOwner.h"

#include "player/core/playback/PlaybackController.h"
#include "player/core/playback/SpeedPlay.h"
#include "tests/player/core/FakeShell.h"
#include "tests/player/core/SourceDoubles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using playertest::FakeShell;

// What the doubles did: how often they played and whether they were given back.
struct Counts {
    int plays = 0;
    int stops = 0;
    int released = 0;
};

// A source double of either kind that counts its plays and stops.
template <class Kind>
class Counted : public Kind {
public:
    explicit Counted(Counts& counts) : m_counts(counts) {}
    double GetDuration() override { return 20; }
    bool CanPlay() override { return true; }
    std::wstring Play(double, double) override
    {
        ++m_counts.plays;
        return std::wstring();
    }
    std::wstring Stop(double* stoppedAt) override
    {
        ++m_counts.stops;
        *stoppedAt = -1;
        return std::wstring();
    }

protected:
    Counts& m_counts;
};

class CountedFile final : public Counted<playertest::FileDouble> {
public:
    CountedFile(Counts& counts, int blocks, std::wstring pictureError = std::wstring())
        : Counted(counts), m_blocksLeft(blocks - 1), m_pictureError(std::move(pictureError))
    {
    }
    ~CountedFile() override { ++m_counts.released; }
    std::wstring ShowPictureAt(double) override { return m_pictureError; }
    std::wstring BookmarkNotice() override { return L"notice of the file"; }
    std::wstring PlayNextBlock(double, bool* ended) override
    {
        *ended = m_blocksLeft == 0;
        if (!*ended) {
            --m_blocksLeft;
            ++m_counts.plays;
        }
        return std::wstring();
    }

private:
    int m_blocksLeft;
    std::wstring m_pictureError;
};

class CountedStream final : public Counted<playertest::StreamDouble> {
public:
    explicit CountedStream(Counts& counts) : Counted(counts) {}
    void Discard() override
    {
        ++m_counts.released;
        delete this;
    }
};

class PresentationOwnerTest : public testing::Test {
protected:
    void SetUp() override { list.LoadFromText(L""); }

    // An opener that builds a file of `blocks` blocks, or fails for a path naming "bad".
    PresentationOpener Opener(Counts& counts, int blocks,
                              std::wstring pictureError = std::wstring())
    {
        return [&counts, blocks,
                pictureError](const std::wstring& path,
                              std::wstring* error) -> std::unique_ptr<IOpenPresentation> {
            if (path.find(L"bad") != std::wstring::npos) {
                *error = L"Not a presentation.";
                return nullptr;
            }
            return std::make_unique<CountedFile>(counts, blocks, pictureError);
        };
    }

    PlayerState state;
    SpeedPlay list;
    CPlaybackController playback{state, list};
    FakeShell shell;
    CPresentationOwner owner{playback, &shell};
};

const std::vector<std::wstring> kRefreshed = {L"Stop", L"ResetSpeed", L"RefreshBookmarks",
                                              L"UpdatePosition"};

TEST_F(PresentationOwnerTest, AFileOpensPlaysToItsLastBlockAndCloses)
{
    Counts counts;
    const LifeOutcome opened = owner.OpenFile(L"C:\\Talks\\good.wmv", Opener(counts, 2));
    ASSERT_TRUE(opened.done);
    EXPECT_TRUE(opened.errors.empty());
    EXPECT_EQ(opened.notice, L"notice of the file");
    ASSERT_NE(state.OpenFile(), nullptr);
    EXPECT_EQ(shell.calls, kRefreshed);

    ASSERT_TRUE(playback.Play(1.0).errors.empty());
    ASSERT_TRUE(state.Playing());
    shell.calls.clear();
    EXPECT_TRUE(playback.PlayNextBlock().errors.empty());
    EXPECT_TRUE(state.Playing()) << "the second block plays on";
    EXPECT_EQ(counts.plays, 2);
    const PlaybackOutcome ended = playback.PlayNextBlock();
    EXPECT_FALSE(state.Playing()) << "after the last block the playing stops";
    EXPECT_TRUE(ended.resetSpeed);
    EXPECT_EQ(counts.stops, 1);
    EXPECT_TRUE(shell.calls.empty()) << "the end of the last block calls no shell";

    const LifeOutcome closed = owner.Close();
    EXPECT_TRUE(closed.done);
    EXPECT_EQ(state.OpenFile(), nullptr);
    EXPECT_EQ(state.GetPositionValue(), 0);
    EXPECT_EQ(counts.released, 1) << "the close gives the presentation back";
    EXPECT_EQ(shell.calls, kRefreshed);
}

TEST_F(PresentationOwnerTest, AStreamOpensPlaysToItsEndAndCloses)
{
    Counts counts;
    const LifeOutcome opened = owner.OpenStream(NetReaderOwner(new CountedStream(counts)));
    ASSERT_TRUE(opened.done);
    ASSERT_NE(state.NetReader(), nullptr);
    EXPECT_EQ(state.OpenFile(), nullptr);
    EXPECT_EQ(shell.calls, kRefreshed);

    ASSERT_TRUE(playback.Play(1.0).errors.empty());
    ASSERT_TRUE(state.Playing());
    shell.calls.clear();
    playback.EndOfStream();
    EXPECT_FALSE(state.Playing());
    EXPECT_TRUE(shell.calls.empty());

    owner.Close();
    EXPECT_EQ(state.NetReader(), nullptr);
    EXPECT_EQ(state.GetPositionValue(), 0);
    EXPECT_EQ(counts.released, 1) << "the close gives the reader back";
}

// Each kind replaces the other, and the one replaced is given back; the position stands at the
// start of the new one.
TEST_F(PresentationOwnerTest, EachKindReplacesTheOther)
{
    Counts fileCounts;
    Counts streamCounts;
    ASSERT_TRUE(owner.OpenFile(L"C:\\Talks\\good.wmv", Opener(fileCounts, 1)).done);
    playback.FollowDrag(5);  // moved away from the start
    ASSERT_TRUE(owner.OpenStream(NetReaderOwner(new CountedStream(streamCounts))).done);
    EXPECT_EQ(state.OpenFile(), nullptr);
    EXPECT_EQ(fileCounts.released, 1);
    EXPECT_EQ(state.GetPositionValue(), 0);
    ASSERT_TRUE(owner.OpenFile(L"C:\\Talks\\other.wmv", Opener(fileCounts, 1)).done);
    EXPECT_EQ(state.NetReader(), nullptr);
    EXPECT_EQ(streamCounts.released, 1);
    EXPECT_NE(state.OpenFile(), nullptr);
}

TEST_F(PresentationOwnerTest, AFailedOpenKeepsWhatWasOpen)
{
    Counts counts;
    ASSERT_TRUE(owner.OpenFile(L"C:\\Talks\\good.wmv", Opener(counts, 1)).done);
    IOpenPresentation* open = state.OpenFile();
    ASSERT_TRUE(playback.Play(1.0).errors.empty());
    shell.calls.clear();

    const LifeOutcome failed = owner.OpenFile(L"C:\\Talks\\bad.wmv", Opener(counts, 1));
    EXPECT_FALSE(failed.done);
    EXPECT_EQ(failed.errors, std::vector<std::wstring>{L"Not a presentation."});
    EXPECT_TRUE(failed.notice.empty());
    EXPECT_EQ(state.OpenFile(), open);
    EXPECT_TRUE(state.Playing());
    EXPECT_EQ(counts.released, 0);
    EXPECT_TRUE(shell.calls.empty());
}

// What cannot show its first picture cannot play either: the open fails with that one message
// and leaves nothing open.
TEST_F(PresentationOwnerTest, AFirstPictureThatFailsCloses)
{
    Counts counts;
    const LifeOutcome out =
        owner.OpenFile(L"C:\\Talks\\good.wmv", Opener(counts, 1, L"No decoder takes it."));
    EXPECT_FALSE(out.done);
    ASSERT_FALSE(out.errors.empty());
    EXPECT_EQ(out.errors.back(), L"No decoder takes it.");
    EXPECT_TRUE(out.notice.empty());
    EXPECT_EQ(state.OpenFile(), nullptr);
    EXPECT_EQ(counts.released, 1);
}

// Without a shell (at exit, when the frame is gone) the close itself stops what plays.
TEST_F(PresentationOwnerTest, WithoutAShellTheCloseStopsWhatPlays)
{
    Counts counts;
    CPresentationOwner alone(playback, nullptr);
    ASSERT_TRUE(alone.OpenFile(L"C:\\Talks\\good.wmv", Opener(counts, 1)).done);
    ASSERT_TRUE(playback.Play(1.0).errors.empty());
    ASSERT_TRUE(state.Playing());
    alone.Close();
    EXPECT_FALSE(state.Playing());
    EXPECT_EQ(counts.stops, 1);
    EXPECT_EQ(counts.released, 1);
    EXPECT_TRUE(shell.calls.empty());
}

}  // namespace
