// The callback object against a fake shell: command gating, layouts, icons, position and
// end-of-play reports from another thread, asynchronous errors, the sentences said in the status
// line, and the settings slots.
#include "player/core/playback/CommandStates.h"
#include "player/core/playback/PlaybackController.h"
#include "player/core/playback/PlayerState.h"
#include "player/core/playback/VideoQVRInst.h"
#include "player/core/settings/Sett.h"
#include "tests/player/core/FakeShell.h"
#include "tests/player/core/SourceDoubles.h"
#include "tests/support/ComPrinters.h"
#include "tests/player/core/playback/PlaybackTestAccess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <thread>

namespace {

using playertest::FakeShell;
using playertest::ShellScope;

// Plays the engine's part against the callback object and watches what reaches the main frame, the
// shared player state and the frame's window. Commands run frame handlers if their flag is set;
// reports of position, end and errors go into the player state, and the last two also post a
// window message, even from another thread. Without a main frame such calls are refused or
// ignored, so most tests first open a ShellScope and call SetShell. The state is shared by the
// program, and the fixture resets it after each test.
class FakeFile final : public playertest::FileDouble {
public:
    double GetDuration() override { return 20; }
    std::wstring GetFilePath() override { return L"C:\\a.wmv"; }
    BOOL HasVideo() override { return TRUE; }
};

// Longer than the 20 s file, so that a start position of 20 s still lies inside the stream.
class FakeNet final : public playertest::StreamDouble {
public:
    double GetDuration() override { return 30; }
    BOOL HasDuration() override { return TRUE; }
    double GetStartPosition() override { return 0; }
    std::wstring GetURL() override { return L"http://h/t.wmv"; }
    BOOL IsBuffering() override { return FALSE; }
    int GetBufferingPercent() override { return -1; }
};

// A window whose posted messages the test can count.
class MessageWindow {
public:
    MessageWindow()
    {
        // Not created visible; it exists to give posted messages a queue, that of the thread that
        // creates it.
        window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                 nullptr, nullptr);
    }
    ~MessageWindow() { DestroyWindow(window); }
    // The destructor destroys the window, so a copy would destroy the same handle twice.
    MessageWindow(const MessageWindow&) = delete;
    MessageWindow& operator=(const MessageWindow&) = delete;
    // Removes what it counts, so a call tells how many messages came since the last one. It must
    // run on the thread that made the window, because PeekMessageW reads the calling thread's
    // queue; posting may come from elsewhere.
    int Count(UINT message)
    {
        int n = 0;
        MSG msg;
        while (PeekMessageW(&msg, window, message, message, PM_REMOVE)) {
            ++n;
        }
        return n;
    }
    HWND window;
};

class CallbackTest : public testing::Test {
protected:
    void SetUp() override
    {
        inst = new VideoQVRInst;
        shell.window = messages.window;
        shell.duration = 20;
    }
    void TearDown() override
    {
        // The object was made with new and is given up through Destroy, not delete.
        inst->Destroy();
        PlayerState& state = ThePlayerState();
        PlaybackTestAccess(ThePlayback()).ReplaceOpenFile(nullptr);
        PlaybackTestAccess(ThePlayback()).ReplaceNetReader(nullptr);
        // Throws away an error that a test left behind. While one is waiting, a new error posts no
        // message, and the next test would miss it.
        state.TakeAsyncError(nullptr, nullptr);
        PlaybackTestAccess(ThePlayback()).SetPosition(-1);
        state.settingsLoaded = FALSE;
        TheCommandStates() = COMMAND_STATES{};
    }
    VideoQVRInst* inst = nullptr;
    FakeShell shell;
    MessageWindow messages;
};

struct RunCase {
    UINT command;
    // Index of the command flag that must be set for the handler to run.
    int flag;
    const wchar_t* handler;
};

// A command's number is not its flag's index: command 0 asks for flag 7. Pause appears twice
// because either flag 8 or flag 9 lets it run.
TEST_F(CallbackTest, RunCommandRunsOnlyEnabledHandlers)
{
    const RunCase cases[] = {
        {0, 7, L"Stop"},          {1, 2, L"Play"},          {2, 3, L"SpeedLess"},
        {3, 4, L"SpeedMore"},     {4, 8, L"Pause"},         {4, 9, L"Pause"},
        {5, 12, L"GoLeft"},       {6, 13, L"GoRight"},      {7, 10, L"GoToStart"},
        {8, 11, L"GoToEnd"},      {9, 14, L"GoLeftFrame"},  {10, 15, L"GoRightFrame"},
    };
    EXPECT_FALSE(inst->RunCommand(0, 0, 0)) << "no main frame";
    ShellScope scope(shell);
    inst->SetShell(&shell);
    for (const RunCase& c : cases) {
        // Clears the flags first, so that the one set below is the sole reason why the command now
        // runs. The call before it shows that a disabled command reaches no handler.
        TheCommandStates() = COMMAND_STATES{};
        shell.calls.clear();
        EXPECT_FALSE(inst->RunCommand(c.command, 0, 0)) << c.command;
        EXPECT_TRUE(shell.calls.empty());
        TheCommandStates().flags[c.flag] = 1;
        EXPECT_TRUE(inst->RunCommand(c.command, 0, 0)) << c.command;
        ASSERT_EQ(shell.calls.size(), 1u);
        EXPECT_EQ(shell.calls[0], c.handler);
    }
    // The number after the layout commands 11 and 12 is unknown and is refused.
    EXPECT_FALSE(inst->RunCommand(13, 0, 0));
}

// The setting and the engine number two of the layouts the other way round: setting 2 is the
// engine's 3, and 3 is its 2. An unknown value ends at the engine's 2 when read and at CameraLeft
// when set. No command flag is set here, so layouts are not gated.
TEST_F(CallbackTest, LayoutCommands)
{
    ShellScope scope(shell);
    inst->SetShell(&shell);
    const struct {
        int setting;
        int engine;
    } reads[] = {{0, 0}, {1, 1}, {2, 3}, {3, 2}, {7, 2}};
    for (const auto& r : reads) {
        AppSettings().Item(SETT_VideoViewMode).SetInt(r.setting);
        // Starts at a value that is no layout, so a result that was not written shows up.
        int layout = -1;
        // Command 11 returns the layout through a pointer passed in its first parameter.
        EXPECT_TRUE(inst->RunCommand(11, reinterpret_cast<INT_PTR>(&layout), 0));
        EXPECT_EQ(layout, r.engine) << r.setting;
    }
    EXPECT_FALSE(inst->RunCommand(11, 0, 0)) << "no result pointer";
    const struct {
        int engine;
        const wchar_t* handler;
    } sets[] = {{0, L"OnlyCamera"}, {1, L"OnlyScreen"}, {3, L"CameraUp"}, {2, L"CameraLeft"},
                {9, L"CameraLeft"}, {-1, L"CameraLeft"}};
    for (const auto& s : sets) {
        shell.calls.clear();
        EXPECT_TRUE(inst->RunCommand(12, s.engine, 0));
        ASSERT_EQ(shell.calls.size(), 1u);
        EXPECT_EQ(shell.calls[0], s.handler) << s.engine;
    }
}

TEST_F(CallbackTest, IconIds)
{
    // The picture index equals the id up to 10 and then skips some pictures, so id 11 is picture
    // 12. Ids 17 to 19 reuse the pictures 4, 9 and 15.
    const int expected[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 15, 16, 19, 21};
    for (UINT id = 0; id < 17; ++id) {
        EXPECT_EQ(VideoQVRInst::IconIndexForId(id), expected[id]) << id;
    }
    EXPECT_EQ(VideoQVRInst::IconIndexForId(17), 4);
    EXPECT_EQ(VideoQVRInst::IconIndexForId(18), 9);
    EXPECT_EQ(VideoQVRInst::IconIndexForId(19), 15);
    EXPECT_EQ(VideoQVRInst::IconIndexForId(20), -1);
    EXPECT_EQ(inst->GetIcon(20), nullptr);
}

TEST_F(CallbackTest, PositionReports)
{
    PlayerState& state = ThePlayerState();
    inst->OnPosition(3.0);
    EXPECT_DOUBLE_EQ(state.GetPositionValue(), -1) << "no main frame";
    ShellScope scope(shell);
    inst->SetShell(&shell);
    inst->OnPosition(3.0);
    EXPECT_DOUBLE_EQ(state.GetPositionValue(), -1) << "nothing open";
    PlaybackTestAccess(ThePlayback()).ReplaceOpenFile(std::make_unique<FakeFile>());
    // The engine counts from the start of the played range, so the offset is added: 3.0000026 + 10
    // is 13.0000026. That comes out as 13.000005, the nearest multiple of 0.000005.
    ThePlayback().RangeOffset(state.OpenFile(), 10.0);
    inst->OnPosition(3.0000026);
    EXPECT_DOUBLE_EQ(state.GetPositionValue(), 13.000005);
    // Stored only: the frame's timer draws it, so a playing stream is not drawn twice a tick.
    EXPECT_EQ(std::count(shell.calls.begin(), shell.calls.end(), L"UpdatePosition"), 0);
    EXPECT_DOUBLE_EQ(inst->GetPosition(), 13.000005);
    // The file with its offset of 10 stays open, so 13 here would mean that the wrong source was
    // used; 3 + 20 gives 23.
    PlaybackTestAccess(ThePlayback()).ReplaceNetReader(NetReaderOwner(new FakeNet));
    ThePlayback().NetStartPosition(state.NetReader(), 20.0);  // inside the fake stream's 30 s
    inst->OnPosition(3.0);
    EXPECT_DOUBLE_EQ(state.GetPositionValue(), 23.0) << "a network stream takes precedence";
}

TEST_F(CallbackTest, PlayEndFromAnotherThread)
{
    PlayerState& state = ThePlayerState();
    ShellScope scope(shell);
    inst->SetShell(&shell);
    EXPECT_FALSE(inst->OnPlayEnd(5.0)) << "no presentation open";
    PlaybackTestAccess(ThePlayback()).ReplaceOpenFile(std::make_unique<FakeFile>());
    PlaybackTestAccess(ThePlayback()).SetPosition(2.0);
    BOOL posted = FALSE;
    // The join comes before the checks, so posted is written and the message is in the queue when
    // they look.
    std::thread([&] { posted = inst->OnPlayEnd(-1); }).join();
    EXPECT_TRUE(posted);
    EXPECT_DOUBLE_EQ(state.GetPositionValue(), 2.0) << "-1 leaves the position";
    EXPECT_EQ(messages.Count(WM_APP + 6), 1);
    // A real end position is stored before the frame hears of the end; the message is posted in
    // both cases.
    std::thread([&] { posted = inst->OnPlayEnd(19.5); }).join();
    EXPECT_DOUBLE_EQ(state.GetPositionValue(), 19.5);
    EXPECT_EQ(messages.Count(WM_APP + 6), 1);
}

TEST_F(CallbackTest, PlayEndRacesWithClosingThePresentation)
{
    // The engine's thread reports the end while the user interface replaces the presentation:
    // the report reads only the locked copies, never the object being deleted. A presentation
    // is open before the engine starts, so that the two overlap however the threads are run
    // (an engine done before the first open reports nothing).
    ShellScope scope(shell);
    inst->SetShell(&shell);
    PlaybackTestAccess(ThePlayback()).ReplaceOpenFile(std::make_unique<FakeFile>());
    std::thread engine([&] {
        for (int i = 0; i < 2000; ++i) {
            inst->OnPlayEnd(1.0);
        }
    });
    for (int i = 0; i < 2000; ++i) {
        PlaybackTestAccess(ThePlayback()).ReplaceOpenFile(std::make_unique<FakeFile>());
        ThePlayback().RangeOffset(ThePlayerState().OpenFile(), i);
    }
    // The engine's thread uses inst and the open presentation, so it has to finish before the
    // presentation is closed and the messages are counted.
    engine.join();
    PlaybackTestAccess(ThePlayback()).ReplaceOpenFile(nullptr);
    EXPECT_GT(messages.Count(WM_APP + 6), 0);
}

TEST_F(CallbackTest, AsyncErrorsAreNotLostBeforeTheyAreShown)
{
    inst->OnAsyncError(E_FAIL, L"ignored without a frame");
    EXPECT_FALSE(ThePlayerState().TakeAsyncError(nullptr, nullptr));
    ShellScope scope(shell);
    inst->SetShell(&shell);
    std::thread([&] { inst->OnAsyncError(E_FAIL, L"first"); }).join();
    // The threads run one after the other, which fixes the order of the two texts.
    std::thread([&] { inst->OnAsyncError(E_ABORT, L"second"); }).join();
    EXPECT_EQ(messages.Count(WM_APP + 4), 1) << "one message for errors not yet taken";
    HRESULT code = S_OK;
    std::wstring text;
    ASSERT_TRUE(ThePlayerState().TakeAsyncError(&code, &text));
    // The code of the first error is kept, while the texts are joined line by line.
    EXPECT_HR(E_FAIL, code);
    EXPECT_EQ(text, L"first\r\nsecond");
    // Taking the errors emptied the store, so this one posts a message again and comes without the
    // older texts.
    inst->OnAsyncError(E_ABORT, L"third");
    EXPECT_EQ(messages.Count(WM_APP + 4), 1);
    ASSERT_TRUE(ThePlayerState().TakeAsyncError(&code, &text));
    EXPECT_EQ(text, L"third");
}

// A sentence the engine says while the presentation plays on (MBX_SAY) takes no box: the status
// line says it after the play's word, once however often it comes, and both sentences when two
// come; a stop keeps it (it is still true of the open), the next open or a close lets it go.
TEST_F(CallbackTest, ASaidSentenceGoesToTheStatusLineOnceUntilTheNextOpen)
{
    ShellScope scope(shell);
    inst->SetShell(&shell);
    const std::wstring offRealTime = L"The sound device does not play in real time.";
    const std::wstring lost = L"The sound device was lost while playing.";
    PlaybackTestAccess(ThePlayback()).ReplaceOpenFile(std::make_unique<FakeFile>());
    PlaybackTestAccess(ThePlayback()).MarkPlaying();
    // The count is compared before and after; a change tells the refresh that the status line has
    // something new to draw.
    const unsigned before = ThePlayerState().StillCount();
    EXPECT_EQ(inst->MessageBox(nullptr, offRealTime.c_str(), MBX_NO_LOG | MBX_SAY,
                               MB_OK | MB_ICONINFORMATION, 0),
              IDOK);
    EXPECT_NE(ThePlayerState().StillCount(), before) << "the next refresh shows it";
    EXPECT_EQ(GetStatusText(), L"Playing " + offRealTime);
    inst->MessageBox(nullptr, offRealTime.c_str(), MBX_SAY, MB_OK, 0);
    EXPECT_EQ(GetStatusText(), L"Playing " + offRealTime) << "said once";
    inst->MessageBox(nullptr, lost.c_str(), MBX_SAY, MB_OK, 0);
    EXPECT_EQ(GetStatusText(), L"Playing " + offRealTime + L" " + lost);
    // The stop changes the leading word and leaves both sentences in place.
    ThePlayback().Stop();
    EXPECT_EQ(GetStatusText(), L"Stopped " + offRealTime + L" " + lost);
    Uninstalled previous;
    ThePlayback().Install(std::make_unique<FakeFile>(), nullptr, &previous);
    EXPECT_EQ(ThePlayerState().Notice(), L"");
    // Checks just that the sentence is gone, not how the status of the newly installed file reads.
    EXPECT_EQ(GetStatusText().find(offRealTime), std::wstring::npos) << GetStatusText();
}

TEST_F(CallbackTest, VideoSettings)
{
    EXPECT_EQ(inst->GetVideoSettings(), nullptr) << "settings not loaded yet";
    ThePlayerState().settingsLoaded = TRUE;
    // Starts from an unset item, so that IsSet at the end proves that SetVideoSettings stored the
    // text.
    AppSettings().Item(SETT_VideoInt).Reset();
    InitTextValue(AppSettings().Item(SETT_VideoInt), L"VideoInt");
    ASSERT_NE(inst->GetVideoSettings(), nullptr);
    EXPECT_STREQ(inst->GetVideoSettings(), L"");
    inst->SetVideoSettings(L"{A=1}");
    EXPECT_STREQ(inst->GetVideoSettings(), L"{A=1}");
    EXPECT_TRUE(AppSettings().Item(SETT_VideoInt).IsSet());
}

TEST_F(CallbackTest, SettingsListSlots)
{
    TypedValue& list = AppSettings().Item(SETT_FmtPresets);
    // The preset list is shared with the rest of the program, so it is emptied before entries are
    // counted.
    list.RemoveListEntries(0, list.ListCount());
    EXPECT_EQ(inst->GetListCount(0), 0);
    EXPECT_EQ(inst->GetListCount(1), 0);
    inst->SetListItem(0, L"Low", L"{Rate=1}");
    inst->SetListItem(0, L"High", L"{Rate=9}");
    EXPECT_EQ(inst->GetListCount(0), 2);
    EXPECT_STREQ(inst->GetListItemName(0, 1), L"High");
    EXPECT_STREQ(inst->GetListItemValue(0, 1), L"{Rate=9}");
    // A known name has its value replaced in place: the count stays 2 and "Low" stays at index 0.
    inst->SetListItem(0, L"Low", L"{Rate=2}");
    EXPECT_EQ(inst->GetListCount(0), 2);
    EXPECT_STREQ(inst->GetListItemValue(0, 0), L"{Rate=2}");
    // Bad input gives the empty text, never the text of the call before.
    EXPECT_STREQ(inst->GetListItemName(0, 0), L"Low");
    EXPECT_STREQ(inst->GetListItemName(0, 2), L"");
    EXPECT_STREQ(inst->GetListItemValue(0, -1), L"");
    EXPECT_STREQ(inst->GetListItemName(5, 0), L"");
    // Storing an empty value removes the entry, and the later ones move up: "High" goes from index
    // 1 to 0. A null value does the same below.
    inst->SetListItem(0, L"Low", L"");
    EXPECT_EQ(inst->GetListCount(0), 1);
    EXPECT_STREQ(inst->GetListItemName(0, 0), L"High");
    inst->SetListItem(0, L"High", nullptr);
    EXPECT_EQ(inst->GetListCount(0), 0);
}

TEST_F(CallbackTest, HelpAndMinimizeNeedAFrame)
{
    EXPECT_EQ(inst->ShowHelp(1), 0);
    EXPECT_FALSE(inst->MinimizeRestore(TRUE));
    // Has no result to check; without a frame the call must simply return.
    inst->OnAudioData(0, nullptr, nullptr, 0);
    EXPECT_DOUBLE_EQ(inst->GetDuration(), 0);
    ShellScope scope(shell);
    inst->SetShell(&shell);
    EXPECT_DOUBLE_EQ(inst->GetDuration(), 20);
    inst->OnAudioData(0, nullptr, nullptr, 0);
    EXPECT_EQ(shell.calls.back(), L"AudioLevel");
    inst->OnSliderScroll(4, 10, nullptr);
    // The last recorded call is still the one from the audio data, which shows that the scroll was
    // not passed on.
    EXPECT_EQ(shell.calls.back(), L"AudioLevel") << "no slider window: only traced";
    inst->OnSliderScroll(4, 10, messages.window);
    EXPECT_EQ(shell.calls.back(), L"Slider");
}

}  // namespace
