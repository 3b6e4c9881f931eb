// The owner of a presentation's life headless, over a controller, a shared-file registry, reader
// settings and life settings of the test's own and the engine double: a file it reads through
// what it is handed and a stream each opened, played to their end and closed; the end of the
// last block stops inside the controller's command; a failed open keeps what was open; a first
// picture that fails closes; opening while something plays writes the position once and resets
// the speed as the life settings say; an address's open begins with the reader settings it is
// handed; a program exits cleanly while an address's open still waits on its server. The shell
// fails the test when a command is called on it: the owner only has it fit its video windows,
// and its outcome says what to refresh.
#include "player/core/document/PresentationOwner.h"

#include "player/core/playback/PlaybackController.h"
#include "player/core/playback/SingleOpenFile.h"
#include "player/core/playback/SpeedPlay.h"
#include "player/core/presentation/QVRFile.h"
#include "player/core/settings/NetworkingSettings.h"
#include "tests/player/core/FakeShell.h"
#include "tests/player/core/OwnerDoubles.h"
#include "tests/player/core/SourceDoubles.h"
#include "tests/player/core/playback/PlaybackTestAccess.h"
#include "tests/support/ChildCase.h"
#include "tests/support/EngineDouble.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using orvane::test::EngineDouble;
using orvane::test::ReaderDouble;
using playertest::CommandlessShell;

std::wstring Sample() { return orvane::test::MediaPath(L"sample.wmv"); }

// What the stream doubles did: how often they played and stopped, and whether they were given
// back.
struct Counts {
    int plays = 0;
    int stops = 0;
    int released = 0;
};

class CountedStream final : public playertest::StreamDouble {
public:
    explicit CountedStream(Counts& counts) : m_counts(counts) {}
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
    std::wstring BookmarkNotice() override { return L"notice of the stream"; }
    void Discard() override
    {
        ++m_counts.released;
        delete this;
    }

private:
    Counts& m_counts;
};

const std::vector<std::wstring> kFitted = {L"FitVideoWindows"};

class PresentationOwnerTest : public testing::Test, protected playertest::OwnerRig {
protected:
    void SetUp() override { list.LoadFromText(L""); }

    // The file the owner installed, as the presentation it made.
    QVRFile* OpenedFile() { return dynamic_cast<QVRFile*>(state.OpenFile()); }

    CommandlessShell shell;
};

// The file is read through the registry it is handed, never the program's, plays with the
// output its settings give, and gives every instance back at its close.
TEST_F(PresentationOwnerTest, AFileOpensThroughWhatItIsHandedPlaysToItsLastBlockAndCloses)
{
    const int programs = GetSOF().InstanceCount();
    const LifeOutcome opened = owner.OpenFile(Sample(), &shell);
    ASSERT_TRUE(opened.done);
    EXPECT_TRUE(opened.refresh);
    EXPECT_TRUE(opened.errors.empty());
    ASSERT_NE(OpenedFile(), nullptr);
    EXPECT_EQ(OpenedFile()->GetFilePath(), Sample());
    EXPECT_GT(files.InstanceCount(), 0);
    EXPECT_EQ(GetSOF().InstanceCount(), programs);
    EXPECT_EQ(shell.calls, kFitted);
    EXPECT_EQ(engine.readers.back()->shows, 1) << "the first picture is shown";

    // Two blocks: 10 s from the start, then 5 s from 20 s of the file.
    MediaBlock later = OpenedFile()->Blocks().Block(0);
    OpenedFile()->EditBlocks().Build(OpenedFile(), later.source, later.length, 10);
    later.start = 20;
    later.duration = 5;
    OpenedFile()->EditBlocks().Append(later);
    ASSERT_TRUE(playback.Play(1.0).errors.empty());
    ASSERT_TRUE(state.Playing());
    EXPECT_EQ(settings.outputAsks, 1);
    shell.calls.clear();
    EXPECT_TRUE(playback.PlayNextBlock().errors.empty());
    EXPECT_TRUE(state.Playing()) << "the second block plays on";
    EXPECT_EQ(settings.outputAsks, 2);
    const PlaybackOutcome ended = playback.PlayNextBlock();
    EXPECT_FALSE(state.Playing()) << "after the last block the playing stops";
    EXPECT_TRUE(ended.resetSpeed);
    EXPECT_TRUE(shell.calls.empty()) << "the end of the last block calls no shell";

    const LifeOutcome closed = owner.Close(&shell);
    EXPECT_TRUE(closed.done);
    EXPECT_TRUE(closed.refresh);
    EXPECT_EQ(state.OpenFile(), nullptr);
    EXPECT_EQ(state.GetPositionValue(), 0);
    EXPECT_EQ(files.InstanceCount(), 0) << "the close gives the presentation's files back";
    EXPECT_EQ(engine.readersAlive, 0);
    EXPECT_EQ(shell.calls, kFitted);
}

TEST_F(PresentationOwnerTest, AStreamOpensPlaysToItsEndAndCloses)
{
    Counts counts;
    const LifeOutcome opened = owner.OpenStream(NetReaderOwner(new CountedStream(counts)), &shell);
    ASSERT_TRUE(opened.done);
    EXPECT_TRUE(opened.refresh);
    EXPECT_EQ(opened.notice, L"notice of the stream");
    ASSERT_NE(state.NetReader(), nullptr);
    EXPECT_EQ(state.OpenFile(), nullptr);
    EXPECT_EQ(shell.calls, kFitted);

    ASSERT_TRUE(playback.Play(1.0).errors.empty());
    ASSERT_TRUE(state.Playing());
    shell.calls.clear();
    playback.EndOfStream();
    EXPECT_FALSE(state.Playing());
    EXPECT_TRUE(shell.calls.empty());

    owner.Close(&shell);
    EXPECT_EQ(state.NetReader(), nullptr);
    EXPECT_EQ(state.GetPositionValue(), 0);
    EXPECT_EQ(counts.released, 1) << "the close gives the reader back";
}

// Each kind replaces the other, and the one replaced is given back; the position stands at the
// start of the new one.
TEST_F(PresentationOwnerTest, EachKindReplacesTheOther)
{
    Counts streamCounts;
    ASSERT_TRUE(owner.OpenFile(Sample(), &shell).done);
    playback.FollowDrag(5);  // moved away from the start
    ASSERT_TRUE(owner.OpenStream(NetReaderOwner(new CountedStream(streamCounts)), &shell).done);
    EXPECT_EQ(state.OpenFile(), nullptr);
    EXPECT_EQ(files.InstanceCount(), 0);
    EXPECT_EQ(engine.readersAlive, 0);
    EXPECT_EQ(state.GetPositionValue(), 0);
    ASSERT_TRUE(owner.OpenFile(Sample(), &shell).done);
    EXPECT_EQ(state.NetReader(), nullptr);
    EXPECT_EQ(streamCounts.released, 1);
    EXPECT_NE(state.OpenFile(), nullptr);
}

TEST_F(PresentationOwnerTest, AFailedOpenKeepsWhatWasOpen)
{
    ASSERT_TRUE(owner.OpenFile(Sample(), &shell).done);
    IOpenPresentation* open = state.OpenFile();
    ASSERT_TRUE(playback.Play(1.0).errors.empty());
    const int instances = files.InstanceCount();
    shell.calls.clear();

    const LifeOutcome failed = owner.OpenFile(Sample() + L".none", &shell);
    EXPECT_FALSE(failed.done);
    EXPECT_FALSE(failed.refresh) << "nothing changed: nothing to draw";
    ASSERT_EQ(failed.errors.size(), 1u);
    EXPECT_FALSE(failed.errors[0].empty());
    EXPECT_TRUE(failed.notice.empty());
    EXPECT_EQ(state.OpenFile(), open);
    EXPECT_TRUE(state.Playing());
    EXPECT_EQ(files.InstanceCount(), instances) << "the failed open gave back what it took";
    EXPECT_TRUE(shell.calls.empty());
}

// What cannot show its first picture cannot play either: the open fails with that one message
// and leaves nothing open.
TEST_F(PresentationOwnerTest, AFirstPictureThatFailsCloses)
{
    engine.showError = L"No decoder takes it.";
    const LifeOutcome out = owner.OpenFile(Sample(), &shell);
    EXPECT_FALSE(out.done);
    EXPECT_TRUE(out.refresh) << "it was installed and closed again";
    ASSERT_FALSE(out.errors.empty());
    EXPECT_EQ(out.errors.back(), L"No decoder takes it.");
    EXPECT_TRUE(out.notice.empty());
    EXPECT_EQ(state.OpenFile(), nullptr);
    EXPECT_EQ(files.InstanceCount(), 0);
    EXPECT_EQ(engine.readersAlive, 0);
}

// Without a shell (at exit, when the frame is gone) the close itself stops what plays.
TEST_F(PresentationOwnerTest, WithoutAShellTheCloseStopsWhatPlays)
{
    ASSERT_TRUE(owner.OpenFile(Sample(), nullptr).done);
    ASSERT_TRUE(playback.Play(1.0).errors.empty());
    ASSERT_TRUE(state.Playing());
    ReaderDouble& reader = *engine.readers.back();
    const int stops = reader.stops;
    owner.Close(nullptr);
    EXPECT_FALSE(state.Playing());
    EXPECT_EQ(reader.stops, stops + 1);
    EXPECT_EQ(files.InstanceCount(), 0);
}

// Opening while a presentation plays stops it inside the install: the position is written once
// (to the new start), the speed goes back as the life settings say, and no command of the shell
// runs (which wrote the position where the stop left it and drew a second time).
TEST_F(PresentationOwnerTest, OpeningWhilePlayingWritesThePositionOnceAndResetsTheSpeed)
{
    const struct {
        const char* name;
        bool retain;
        double speed;  // after the open
    } cases[] = {
        {"the speed goes back to normal", false, 1.0},
        {"the speed is retained", true, 2.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        life.retain = c.retain;
        ASSERT_TRUE(owner.OpenFile(Sample(), &shell).done);
        playback.ChooseSpeed(2.0);
        ASSERT_TRUE(playback.Play(2.0).errors.empty());
        PlaybackTestAccess(playback).SetPosition(3.0);  // where the engine reported it
        ASSERT_TRUE(state.Playing());
        const unsigned writes = PlaybackTestAccess(playback).PositionWrites();
        const int asks = life.asks;
        shell.calls.clear();

        const LifeOutcome opened = owner.OpenFile(Sample(), &shell);
        ASSERT_TRUE(opened.done);
        EXPECT_TRUE(opened.refresh) << "the shell draws once, after";
        EXPECT_FALSE(state.Playing());
        EXPECT_EQ(state.GetPositionValue(), 0);
        EXPECT_EQ(PlaybackTestAccess(playback).PositionWrites() - writes, 1u);
        EXPECT_EQ(state.Speed(), c.speed);
        EXPECT_EQ(life.asks - asks, 1) << "the life settings are read at the install";
        EXPECT_EQ(shell.calls, kFitted);
    }
}

// An address's reader is made with the needs the owner was handed: its open reads the proxies
// from the test's settings. A text that is no address is refused before a reader reads them.
TEST_F(PresentationOwnerTest, AnAddressOpenBeginsWithTheSettingsItIsHanded)
{
    std::wstring error;
    std::unique_ptr<IAddressOpening> refused =
        owner.BeginAddressOpen(L"no address", nullptr, 0, &error);
    EXPECT_EQ(refused, nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(settings.networkingAsks, 0);

    error.clear();
    // Port 9 of the loopback answers no one: the open ends by itself, and going out of scope
    // closes it.
    std::unique_ptr<IAddressOpening> opening =
        owner.BeginAddressOpen(L"http://127.0.0.1:9/talk.wmv", nullptr, 0, &error);
    EXPECT_EQ(settings.networkingAsks, 1);
    EXPECT_EQ(state.NetReader(), nullptr) << "begun is not installed";
}

}  // namespace

namespace {

// The child's open and the server it waits on, for its exit hook (never destroyed: the open's
// threads use the rig until the process ends).
playertest::OwnerRig* g_exitRig = nullptr;
IAddressOpening* g_exitOpening = nullptr;
orvane::test::LoopbackHttpServer* g_exitServer = nullptr;

// Registered before the runtime's first use, so it runs after all the exit does to what came
// later: the server lets the connection go, the runtime's worker wakes in its library and fails
// the open, and the process goes on to end only once the open has.
void EndTheOpenAfterTheExitsWork()
{
    delete g_exitServer;
    if (g_exitOpening == nullptr) {
        return;  // the case failed before its open began
    }
    const DWORD begin = GetTickCount();
    while (g_exitOpening->IsRunning() && GetTickCount() - begin < 60000) {
        Sleep(20);
    }
    if (g_exitOpening->IsRunning()) {
        std::fputs("the open still ran a minute after its server let the connection go\n", stderr);
        std::fflush(stderr);
        ExitProcess(3);
    }
}

}  // namespace

// Runs only as the child of the exit test, which asks for it by name (disabled: no run of the
// program takes it by itself): the case returns while the runtime's worker waits on a server
// that never answers, and the program exits.
TEST(PresentationOwnerExit, DISABLED_ExitsWhileAnAddressOpenWaits)
{
    if (GetEnvironmentVariableW(L"ORVANE_EXIT_CHILD", nullptr, 0) == 0) {
        GTEST_SKIP() << "child process only";
    }
    std::atexit(EndTheOpenAfterTheExitsWork);
    g_exitServer = new orvane::test::LoopbackHttpServer("/talk.wmv", {});
    g_exitServer->NeverAnswer();
    g_exitRig = new playertest::OwnerRig;
    // No proxy: the default, the browser's, is the prefix's, which other entries may set.
    PROXY_SETTINGS pair[2];
    NetworkingSettings::SetDefaults(pair);
    pair[0].proxyType = NetworkingSettings::kDirect;
    g_exitRig->settings.networking = FormatNetworkingSettings(pair);
    std::wstring error;
    const std::wstring url =
        L"http://127.0.0.1:" + std::to_wstring(g_exitServer->Port()) + L"/talk.wmv";
    g_exitOpening = g_exitRig->owner.BeginAddressOpen(url, nullptr, 0, &error).release();
    ASSERT_NE(g_exitOpening, nullptr) << error;
    // Until the request is in: the runtime's worker then waits for the answer in its library.
    const DWORD begin = GetTickCount();
    while (g_exitServer->RequestLines().empty() && GetTickCount() - begin < 60000) {
        Sleep(20);
    }
    ASSERT_FALSE(g_exitServer->RequestLines().empty()) << "the runtime sent no request";
    ASSERT_TRUE(g_exitOpening->IsRunning());
}

// A program that exits while an address's open still waits on its server (the runtime's worker
// inside the runtime's library) exits cleanly: the runtime stays loaded under that worker until
// the process ends.
TEST(PresentationOwnerExit, AnExitLeavesTheRuntimeUnderAnOpenStillWaiting)
{
    const std::optional<DWORD> code = orvane::test::RunChildCases(
        L"PresentationOwnerExit.DISABLED_*", L"ORVANE_EXIT_CHILD", 150000);
    ASSERT_TRUE(code.has_value()) << "the child did not start or did not end";
    EXPECT_EQ(*code, 0u) << "exit code " << std::hex << *code
                         << " (c0000005: a thread ran into the runtime unloaded under it; 3: the "
                            "open never ended)";
}
