// The Playback page in the program with the real engine, by real clicks and keys: the devices
// and the two speed boxes as stored, the engine's page inside the placeholder and in the Tab
// order, a change there enabling Apply, Apply storing "PlayDev" and "PlayVid" and the engine
// rendering with the chosen renderer at once; a device change keeping the choice; the speed
// options acting on the next Play and the next open. Themed and classic.
#include "player/core/program/HandOver.h"
#include "tests/player/PlayerTestEnv.h"
#include "tests/player/shell/options/OptionsPageTestHelpers.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

namespace {

using namespace pagetest;
using playertest::WaitTrace;
using shelltest::CountOf;
using shelltest::Press;
using shelltest::ProgramSession;
using shelltest::Quoted;
using shelltest::WaitCount;

constexpr int kDevice = 1458;
constexpr int kRetain = 2268;
constexpr int kQuick = 2271;
constexpr int kEnginePlace = 1044;
constexpr int kRestore = 1578;
constexpr int kApply = 5;
constexpr int kRenderer = 1196;  // the engine page's renderer combo
constexpr int kNoteBox = 1210;   // the engine page's note box and its note
constexpr int kNote = 1200;
constexpr DWORD kStepMs = 10000;

const wchar_t* const kOnPlaybackPage = L"<SettingsTab>1</SettingsTab>";
const wchar_t* const kPlayVidApplied = L"PlayVid=(";

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// The settings file's "PlayVid" block (the engine's record is stored as nested elements).
std::string SavedPlayVid(const ProgramSession& s)
{
    const std::string text = s.SettingsText();
    const size_t start = text.find("<PlayVid>");
    const size_t end = text.find("</PlayVid>");
    return start != std::string::npos && end != std::string::npos && end > start
               ? text.substr(start, end - start)
               : std::string();
}

const std::wstring& Sample()
{
    static const std::wstring path = orvane::test::MediaPath(L"sample.wmv");
    return path;
}

struct PlaybackPage {
    HWND dialog = nullptr;
    HWND page = nullptr;
    HWND Item(int id) const { return ::GetDlgItem(page, id); }
    // The engine's page: the dialog inside the placeholder.
    HWND Engine() const { return ::GetWindow(Item(kEnginePlace), GW_CHILD); }
    HWND Renderer() const { return ::GetDlgItem(Engine(), kRenderer); }
};

PlaybackPage OpenPage(ProgramSession& s)
{
    PlaybackPage p;
    p.dialog = OpenSettings(s);
    if (p.dialog != nullptr) {
        ChoosePage(p.dialog, 1);
        p.page = PageWithControl(p.dialog, kDevice);
    }
    return p;
}

// File > Close, then the sample handed over as another copy of the program does (the framework
// would not open the document it already has); true when it was opened for the count-th time.
bool Reopen(ProgramSession& s, size_t count)
{
    const size_t done = s.CommandsDone();
    const std::wstring before = s.Trace();
    const size_t started = CountOf(before, L"WMT_STARTED");
    const size_t messages = CountOf(before, L"Mess: ");
    s.MenuKeys('F', {'C'});
    s.WaitCommandAfter(done);  // closed
    HAND_OVER_RECORD record = {};
    wcsncpy(record.path, Sample().c_str(), kHandOverPathChars - 1);
    COPYDATASTRUCT data = {};
    data.dwData = kHandOverTag;
    data.cbData = sizeof record;
    data.lpData = &record;
    DWORD_PTR answer = 0;
    ::SendMessageTimeoutW(s.main, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data),
                          SMTO_ABORTIFHUNG, 10000, &answer);
    if (!WaitCount(s.run, L"File chars:", count, 30000)) {
        return false;
    }
    // Built and streaming, or the engine said why not (a renderer Wine lacks).
    return shelltest::WaitFor(
        [&] {
            const std::wstring trace = s.Trace();
            return CountOf(trace, L"WMT_STARTED") > started || CountOf(trace, L"Mess: ") > messages;
        },
        30000);
}

TEST(OptionsPlayback, DevicesEnginePageTabOrderAndApply)
{
    ProgramSession s(L"options-playback", L"", playertest::Engine::Real, kOnPlaybackPage);
    ASSERT_NE(s.main, nullptr);
    PlaybackPage p = OpenPage(s);
    ASSERT_NE(p.dialog, nullptr) << "the settings dialog opened";
    DialogGuard guard{p.dialog};
    ASSERT_NE(p.page, nullptr);
    ASSERT_TRUE(::IsWindowVisible(p.page)) << "the tree selects the playback page";

    // Unset settings: the first device, both boxes off, the defaults, nothing to apply.
    const std::vector<std::wstring> devices = ComboTexts(p.Item(kDevice));
    ASSERT_FALSE(devices.empty()) << "Wine reports at least one audio device";
    EXPECT_EQ(ComboSelection(p.Item(kDevice)), 0);
    EXPECT_FALSE(Checked(p.Item(kRetain)));
    EXPECT_FALSE(Checked(p.Item(kQuick)));
    EXPECT_FALSE(Enabled(p.Item(kRestore))) << "at the defaults";
    EXPECT_FALSE(Enabled(::GetDlgItem(p.dialog, kApply))) << "opening changes nothing";

    // The engine page lives inside the placeholder, which is a control parent.
    HWND place = p.Item(kEnginePlace);
    EXPECT_NE(::GetWindowLongW(place, GWL_EXSTYLE) & WS_EX_CONTROLPARENT, 0);
    ASSERT_NE(p.Engine(), nullptr) << "the engine created its page";
    ASSERT_NE(p.Renderer(), nullptr);
    EXPECT_TRUE(::IsWindowVisible(p.Renderer()));
    EXPECT_EQ(ComboTexts(p.Renderer()),
              (std::vector<std::wstring>{L"Automatically select", L"EVR", L"VMR9", L"VMR7"}));
    ShotOf(p.dialog, shelltest::ClassicRun() ? L"options-playback-classic.bmp"
                                             : L"options-playback-themed.bmp");
    // The engine page's note and its box lie whole inside the placeholder and the page.
    RECT placeRect{};
    RECT pageRect{};
    ::GetWindowRect(place, &placeRect);
    ::GetWindowRect(p.page, &pageRect);
    for (int id : {kNoteBox, kNote}) {
        HWND part = ::GetDlgItem(p.Engine(), id);
        ASSERT_NE(part, nullptr) << id;
        const RECT r = shelltest::Rect(part);
        EXPECT_LE(r.bottom, placeRect.bottom) << id << " clipped by the placeholder";
        EXPECT_LE(r.bottom, pageRect.bottom) << id << " clipped by the page";
    }

    // A click on the quick box changes the working settings; Tab goes on into the engine page.
    ClickOn(p.Item(kQuick));
    EXPECT_TRUE(Checked(p.Item(kQuick)));
    EXPECT_TRUE(Enabled(::GetDlgItem(p.dialog, kApply)));
    EXPECT_TRUE(Enabled(p.Item(kRestore)));
    EXPECT_EQ(FocusIn(p.dialog), p.Item(kQuick));
    Press(VK_TAB);
    ::Sleep(300);
    EXPECT_EQ(FocusIn(p.dialog), p.Renderer()) << "the engine page joins the Tab order";
    Press(VK_TAB, {VK_SHIFT});
    ::Sleep(300);
    EXPECT_EQ(FocusIn(p.dialog), p.Item(kQuick)) << "and Shift+Tab leads back";
    ClickOn(p.Item(kQuick));
    EXPECT_FALSE(Checked(p.Item(kQuick)));
    EXPECT_FALSE(Enabled(::GetDlgItem(p.dialog, kApply))) << "back to what is stored";

    // A change in the engine's page reaches the host: Apply and "Restore defaults" follow.
    ChooseComboEntry(p.Renderer(), 3);
    EXPECT_EQ(ComboSelection(p.Renderer()), 3);
    EXPECT_TRUE(Enabled(::GetDlgItem(p.dialog, kApply))) << "an engine page change";
    EXPECT_TRUE(Enabled(p.Item(kRestore)));

    // Another device stores its name; Apply saves, traces and hands "PlayVid" to the engine.
    const bool twoDevices = devices.size() >= 2;
    if (twoDevices) {
        ChooseComboEntry(p.Item(kDevice), 1);
        EXPECT_EQ(ComboSelection(p.Item(kDevice)), 1);
    }
    ClickOn(::GetDlgItem(p.dialog, kApply));
    ASSERT_TRUE(WaitTrace(s.run, kPlayVidApplied, kStepMs));
    EXPECT_FALSE(Enabled(::GetDlgItem(p.dialog, kApply))) << "applied";
    const std::string playVid = SavedPlayVid(s);
    EXPECT_NE(playVid.find("<AutoRender>0</AutoRender>"), std::string::npos) << playVid;
    EXPECT_NE(playVid.find("<VideoRender>2</VideoRender>"), std::string::npos) << playVid;
    EXPECT_EQ(s.Setting("PlayDev"), twoDevices ? Narrow(devices[1]) : std::string());
    EXPECT_EQ(s.Setting("PlayParams"), "(PreserveTone=1,RetainSpeed=0,QuickSpeedSwitch=0)");

    // A device change keeps the chosen entry (the list is enumerated again).
    const UINT deviceChange = ::RegisterWindowMessageW(L"winmm_devicechange");
    ::PostMessageW(p.dialog, deviceChange, 0, 0);
    ::Sleep(800);
    EXPECT_EQ(ComboTexts(p.Item(kDevice)), devices);
    EXPECT_EQ(ComboSelection(p.Item(kDevice)), twoDevices ? 1 : 0);
    EXPECT_FALSE(Enabled(::GetDlgItem(p.dialog, kApply))) << "the same choice, nothing new";

    // The first entry stores an empty name; "Restore defaults" resets the engine page too.
    ClickOn(p.Item(kRestore));
    EXPECT_EQ(ComboSelection(p.Item(kDevice)), 0);
    EXPECT_EQ(ComboSelection(p.Renderer()), 0);
    EXPECT_FALSE(Enabled(p.Item(kRestore)));
    ASSERT_TRUE(CloseBy(p.dialog, IDOK));
    EXPECT_EQ(s.Setting("PlayDev"), "");
    EXPECT_NE(SavedPlayVid(s).find("<AutoRender>1</AutoRender>"), std::string::npos);
    EXPECT_EQ(0, s.Close());
}

// The renderer chosen on the engine page is the one the next opened presentation is built with,
// without a restart: the engine got the applied text.
TEST(OptionsPlayback, AppliedRendererIsUsedByTheNextOpen)
{
    ProgramSession s(L"options-playback-renderer", Quoted(Sample()), playertest::Engine::Real,
                     kOnPlaybackPage);
    ASSERT_NE(s.main, nullptr);
    ASSERT_TRUE(WaitTrace(s.run, L"File chars:", 30000));
    ASSERT_TRUE(WaitTrace(s.run, L"VMR9: OK", kStepMs)) << "the automatic choice first";
    ASSERT_TRUE(s.WaitStreaming(1));
    {
        PlaybackPage p = OpenPage(s);
        ASSERT_NE(p.dialog, nullptr);
        DialogGuard guard{p.dialog};
        ASSERT_NE(p.Renderer(), nullptr);
        ChooseComboEntry(p.Renderer(), 3);  // VMR7
        ASSERT_TRUE(CloseBy(p.dialog, IDOK));
    }
    ASSERT_TRUE(WaitTrace(s.run, kPlayVidApplied, kStepMs));
    const size_t vmr9 = CountOf(s.Trace(), L"VMR9: OK");
    ASSERT_TRUE(Reopen(s, 2));
    // Wine's VMR7 lacks the windowless clipping window: the engine then says it cannot load
    // that renderer. Either way it built VMR7, not its automatic choice.
    ASSERT_TRUE(shelltest::WaitFor(
        [&] {
            const std::wstring trace = s.Trace();
            return CountOf(trace, L"VMR7: OK") > 0 ||
                   CountOf(trace, L"Cannot load the Video Renderer filter (VMR7)") > 0;
        },
        kStepMs))
        << "the next open builds the renderer applied";
    EXPECT_EQ(CountOf(s.Trace(), L"VMR9: OK"), vmr9) << "no automatic choice any more";
    EXPECT_EQ(0, s.Close());
}

// "QuickSpeedSwitch" and "RetainSpeed" set on the page act at once: Play while playing goes to
// the last speed, and the speed survives opening the presentation again; both off, Play while
// playing does nothing and a new open plays at normal speed.
TEST(OptionsPlayback, SpeedOptionsActOnTheNextPlayAndOpen)
{
    ProgramSession s(L"options-playback-speed", Quoted(Sample()), playertest::Engine::Real,
                     std::wstring(kOnPlaybackPage) + L"<SpeedPlayLast>1.5</SpeedPlayLast>");
    ASSERT_NE(s.main, nullptr);
    ASSERT_TRUE(s.WaitOpened());
    {
        PlaybackPage p = OpenPage(s);
        ASSERT_NE(p.dialog, nullptr);
        DialogGuard guard{p.dialog};
        ClickOn(p.Item(kRetain));
        ClickOn(p.Item(kQuick));
        ASSERT_TRUE(CloseBy(p.dialog, IDOK));
    }
    ASSERT_TRUE(
        WaitTrace(s.run, L"PlayParams=(PreserveTone=1,RetainSpeed=1,QuickSpeedSwitch=1)", kStepMs));

    s.MenuKeys('P', {'Y'});
    ASSERT_TRUE(WaitCount(s.run, L"Play from 0.000 x1\r", 1, kStepMs));
    s.MenuKeys('P', {'Y'});
    ASSERT_TRUE(WaitTrace(s.run, L"Speed play: 1.5", kStepMs)) << "Play toggles the speed";
    ASSERT_TRUE(WaitCount(s.run, L"x1.5\r", 1, kStepMs));
    // Closed and opened again, the sample keeps the speed.
    ASSERT_TRUE(Reopen(s, 2));
    s.MenuKeys('P', {'Y'});
    ASSERT_TRUE(WaitCount(s.run, L"Play from 0.000 x1.5\r", 1, kStepMs)) << "retained";

    {
        PlaybackPage p = OpenPage(s);
        ASSERT_NE(p.dialog, nullptr);
        DialogGuard guard{p.dialog};
        EXPECT_TRUE(Checked(p.Item(kRetain)));
        EXPECT_TRUE(Checked(p.Item(kQuick)));
        ClickOn(p.Item(kRetain));
        ClickOn(p.Item(kQuick));
        ASSERT_TRUE(CloseBy(p.dialog, IDOK));
    }
    ASSERT_TRUE(
        WaitTrace(s.run, L"PlayParams=(PreserveTone=1,RetainSpeed=0,QuickSpeedSwitch=0)", kStepMs));
    const size_t speedLines = CountOf(s.Trace(), L"Speed play:");
    s.MenuKeys('P', {'Y'});
    ::Sleep(1500);
    Press(VK_ESCAPE);
    Press(VK_ESCAPE);
    EXPECT_EQ(CountOf(s.Trace(), L"Speed play:"), speedLines) << "Play is disabled while playing";
    ASSERT_TRUE(Reopen(s, 3));
    s.MenuKeys('P', {'Y'});
    ASSERT_TRUE(WaitCount(s.run, L"Play from 0.000 x1\r", 2, kStepMs)) << "normal speed again";
    EXPECT_EQ(0, s.Close());
}

}  // namespace
