// The document over an owner of the test's own (its controller, registry and settings, the
// engine double): titles, a refused missing path, failed opens (a file that is not there, one the
// engine refuses) that keep the previous presentation, the new-document command, and the shell
// drawing once after an open, also one made while a presentation plays.
#include "player/core/document/QVRDoc.h"

#include "player/core/playback/PlaybackController.h"
#include "player/core/playback/PlayerState.h"
#include "player/core/playback/SingleOpenFile.h"
#include "player/core/playback/SpeedPlay.h"
#include "tests/player/core/FakeShell.h"
#include "tests/player/core/OwnerDoubles.h"
#include "tests/player/core/playback/PlaybackTestAccess.h"
#include "tests/support/EngineDouble.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using playertest::FakeShell;
using playertest::ShellScope;

std::wstring Sample() { return orvane::test::MediaPath(L"sample.wmv"); }

std::wstring Title(QVRDoc& doc) { return static_cast<LPCTSTR>(doc.GetTitle()); }

const std::vector<std::wstring> kDrawnOnce = {L"FitVideoWindows", L"RefreshBookmarks",
                                              L"UpdatePosition"};

class DocTest : public testing::Test, protected playertest::OwnerRig {
protected:
    void SetUp() override
    {
        SetEnvironmentVariableW(L"ORVANE_MSGBOX_ANSWER", L"1");
        list.LoadFromText(L"");
        doc.SetShell(&shell);
    }
    void TearDown() override { SetEnvironmentVariableW(L"ORVANE_MSGBOX_ANSWER", nullptr); }

    FakeShell shell;
    QVRDoc doc{owner};
};

TEST(DocTitle, NameThenPath)
{
    EXPECT_EQ(QVRDoc::TitleFor(L"C:\\Talks\\a.wmv"), L"a.wmv (C:\\Talks\\a.wmv)");
    EXPECT_EQ(QVRDoc::TitleFor(L"Untitled"), L"Untitled");
    EXPECT_EQ(QVRDoc::TitleFor(L"\\a.wmv"), L"\\a.wmv");
}

TEST_F(DocTest, ProgressTitles)
{
    doc.SetOpenProgress(45);
    EXPECT_EQ(Title(doc), L"45.0%");
    doc.SetOpenProgress(100);
    EXPECT_EQ(Title(doc), L"100.0%");
    doc.SetOpenProgress(-1);
    EXPECT_EQ(Title(doc), L"Untitled");
}

// The refusal is told to the controller the manager was handed, not to the program's.
TEST_F(DocTest, MissingPathIsRefused)
{
    ShellScope scope(shell);
    QVRDocManager manager(playback);
    const std::wstring programFailure = ThePlayerState().FailureSentence();
    EXPECT_EQ(manager.OpenDocumentFile(L"C:\\no\\such\\file.wmv"), nullptr);
    EXPECT_EQ(state.OpenFile(), nullptr);
    EXPECT_EQ(state.Still(), StillWord::kFailed);
    EXPECT_NE(state.FailureSentence().find(L"file.wmv"), std::wstring::npos)
        << "the status line names the file";
    EXPECT_EQ(ThePlayerState().FailureSentence(), programFailure);
    EXPECT_TRUE(shell.calls.empty()) << "nothing stopped";
}

// A file that is not there and one the engine refuses: what plays stays, nothing is drawn.
TEST_F(DocTest, FailedOpenKeepsThePreviousPresentation)
{
    ASSERT_TRUE(doc.OnOpenDocument(Sample().c_str()));
    IOpenPresentation* open = state.OpenFile();
    EXPECT_EQ(Title(doc), QVRDoc::TitleFor(Sample()));
    ASSERT_TRUE(playback.Play(1.0).errors.empty());
    const struct {
        const char* name;
        std::wstring path;
        const wchar_t* engineError;
    } cases[] = {
        {"no such file", Sample() + L".none", nullptr},
        {"refused by the engine", Sample(), L"Not a presentation."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine.nextOpenError = c.engineError;
        shell.calls.clear();
        EXPECT_FALSE(doc.OnOpenDocument(c.path.c_str()));
        EXPECT_EQ(state.OpenFile(), open);
        EXPECT_TRUE(state.Playing());
        EXPECT_TRUE(shell.calls.empty());
        EXPECT_EQ(Title(doc), QVRDoc::TitleFor(Sample()));
    }
}

TEST_F(DocTest, NewDocumentClosesAndResets)
{
    ASSERT_TRUE(doc.OnOpenDocument(Sample().c_str()));
    shell.calls.clear();
    EXPECT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(state.OpenFile(), nullptr);
    EXPECT_EQ(files.InstanceCount(), 0);
    EXPECT_EQ(Title(doc), L"Untitled");
    EXPECT_EQ(shell.calls, kDrawnOnce);
}

// An open made while a presentation plays stops it inside the owner's install: the shell runs
// no stop or speed command of its own and draws once, after.
TEST_F(DocTest, OpeningWhilePlayingDrawsOnce)
{
    ASSERT_TRUE(doc.OnOpenDocument(Sample().c_str()));
    EXPECT_EQ(shell.calls, kDrawnOnce);
    ASSERT_TRUE(playback.Play(1.0).errors.empty());
    PlaybackTestAccess(playback).SetPosition(4.0);
    shell.calls.clear();
    const unsigned writes = PlaybackTestAccess(playback).PositionWrites();
    ASSERT_TRUE(doc.OnOpenDocument(Sample().c_str()));
    EXPECT_FALSE(state.Playing());
    EXPECT_EQ(PlaybackTestAccess(playback).PositionWrites() - writes, 1u);
    EXPECT_EQ(shell.calls, kDrawnOnce);
}

}  // namespace
