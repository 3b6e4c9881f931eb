// The volume and level pane in the program, with real input: the slider moved by keys stores
// "PlayVol", sets the engine's volume and shows the text; the volume keys move the slider; the
// meters move while the sample plays and fall when it pauses (pixels); the mute button's
// picture and check follow F7 and its own click; the mixer button fails cleanly; the tips; and
// damaged stored volumes clamped before slider and engine; and the meters moving again after
// the window went to the tray and came back (by a click on the icon or by its menu).
#include "tests/player/PlayerTestEnv.h"
#include "tests/player/shell/ProgramSession.h"
#include "tests/player/shell/ShellSubclassTestShot.h"
#include "tests/player/shell/TrayTestInput.h"
#include "tests/support/TestEnv.h"
#include "tests/player/EngineLibraryCheck.h"

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace playertest;
using namespace shelltest;

constexpr DWORD kStepMs = 8000;

constexpr int kSlider = 1526;
constexpr int kVolumeText = 1529;
constexpr int kReadOut = 1530;
constexpr int kLeftMeter = 1323;
constexpr int kRightMeter = 1324;
constexpr int kVolumeLabel = 1715;
constexpr UINT kMuteCommand = 32861;
constexpr UINT kMixerCommand = 32864;
constexpr UINT kPauseCommand = 32807;

// Lit segments are saturated (green, yellow, red); the unlit ones grey, the border black.
int LitPixels(HWND meter)
{
    int lit = 0;
    for (DWORD p : ScreenPixels(Rect(meter))) {
        const int r = (p >> 16) & 0xFF;
        const int g = (p >> 8) & 0xFF;
        const int b = p & 0xFF;
        const int high = std::max(r, std::max(g, b));
        const int low = std::min(r, std::min(g, b));
        if (high - low > 100) {
            ++lit;
        }
    }
    return lit;
}

// The pane's toolbar that holds the command's button.
HWND PaneBar(HWND view, UINT command)
{
    return FirstWindow(
        [command](HWND window) {
            return _wcsicmp(ClassOf(window).c_str(), TOOLBARCLASSNAMEW) == 0 &&
                   ::SendMessageW(window, TB_COMMANDTOINDEX, command, 0) >= 0;
        },
        view);
}

// One run of the program with the volume pane's form (the window that holds the slider).
class Session : public ProgramSession {
public:
    Session(const wchar_t* name, const std::wstring& args, Engine engine,
            const std::wstring& settings = L"")
        : ProgramSession(name, args, engine, settings)
    {
        if (main != nullptr) {
            view = WindowHolding(main, kSlider);
        }
    }

    HWND Item(int id) const { return ::GetDlgItem(view, id); }
    int SliderPosition() const
    {
        return static_cast<int>(::SendMessageW(Item(kSlider), TBM_GETPOS, 0, 0));
    }

    HWND view = nullptr;
};

// Arrow keys on the focused slider until it stands at the position (whichever arrow raises it).
bool MoveSliderTo(Session& s, int target)
{
    WORD up = VK_RIGHT;
    WORD down = VK_LEFT;
    bool checked = false;
    for (int i = 0; i < 80 && s.SliderPosition() != target; ++i) {
        const int before = s.SliderPosition();
        Press(before < target ? up : down);
        WaitFor([&] { return s.SliderPosition() != before; }, 1000);
        if (!checked && s.SliderPosition() != before) {
            checked = true;
            if ((s.SliderPosition() > before) != (before < target)) {
                std::swap(up, down);
            }
        }
    }
    return s.SliderPosition() == target;
}

// The real engine, which `make test` always builds: a run without it fails to start the program.
Engine BestEngine()
{
    EXPECT_TRUE(EngineLibraryThere());
    return Engine::Real;
}

TEST(VolumePane, SliderStoresTheVolumeSetsTheEngineAndShowsTheText)
{
    Session s(L"volpane-slider", L"", BestEngine(), L"<PlayVol>0.5</PlayVol>");
    ASSERT_NE(s.main, nullptr);
    ASSERT_NE(s.view, nullptr) << "the volume pane's form";
    EXPECT_EQ(s.SliderPosition(), 35);
    EXPECT_EQ(Text(s.Item(kVolumeText)), L"-6 dB, 50%");
    EXPECT_EQ(::SendMessageW(s.Item(kSlider), TBM_GETRANGEMAX, 0, 0), 41);
    EXPECT_NE(::GetWindowLongW(s.Item(kSlider), GWL_STYLE) & TBS_DOWNISLEFT, 0);

    // The slider takes the focus by a click on it (which moves it to the clicked point).
    s.Front();
    Click(Centre(s.Item(kSlider)));

    struct Step {
        int position;
        const wchar_t* traced;
        const wchar_t* text;
    };
    const Step steps[] = {
        {0, L"VolPane: slider 0, volume 0, engine -10000", L"min, 0%"},
        {41, L"VolPane: slider 41, volume 1, engine 0", L"+0 dB, 100%"},
        {21, L"VolPane: slider 21, volume 0.1, engine -2000", L"-20 dB, 10%"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.position);
        ASSERT_TRUE(MoveSliderTo(s, step.position)) << "at " << s.SliderPosition();
        EXPECT_TRUE(WaitTrace(s.run, step.traced, kStepMs));
        EXPECT_TRUE(WaitFor([&] { return Text(s.Item(kVolumeText)) == step.text; }, kStepMs))
            << Text(s.Item(kVolumeText)).c_str();
    }

    // The volume keys of the frame move the pane's slider and text as well.
    s.Front();
    Press(VK_F9);
    EXPECT_TRUE(WaitFor([&] { return s.SliderPosition() == 22; }, kStepMs));
    EXPECT_TRUE(WaitFor([&] { return Text(s.Item(kVolumeText)) == L"-19 dB, 11%"; }, kStepMs))
        << Text(s.Item(kVolumeText)).c_str();
    Press(VK_F8);
    EXPECT_TRUE(WaitFor([&] { return s.SliderPosition() == 21; }, kStepMs));

    EXPECT_EQ(0, s.Close());
    EXPECT_NEAR(std::atof(s.Setting("PlayVol").c_str()), 0.1, 0.0001) << s.Setting("PlayVol");
}

struct DamagedCase {
    const char* name;
    const wchar_t* stored;
    int slider;
    const wchar_t* text;
    double saved;
};

const DamagedCase kDamaged[] = {
    {"AboveOne", L"5", 41, L"+0 dB, 100%", 1.0},
    {"BelowZero", L"-3", 0, L"min, 0%", 0.0},
    {"Infinite", L"1e999", 41, L"+0 dB, 100%", 1.0},
};

class DamagedVolume : public testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedVolume, IsClampedBeforeSliderAndEngine)
{
    const DamagedCase& c = GetParam();
    ASSERT_TRUE(EngineLibraryThere());
    const std::wstring args = Quoted(orvane::test::MediaPath(L"sample.wmv")) + L" /P";
    Session s(L"volpane-damaged", args, BestEngine(),
              std::wstring(L"<PlayVol>") + c.stored + L"</PlayVol>");
    ASSERT_NE(s.main, nullptr);
    ASSERT_NE(s.view, nullptr);
    EXPECT_EQ(s.SliderPosition(), c.slider);
    EXPECT_EQ(Text(s.Item(kVolumeText)), c.text);
    EXPECT_TRUE(WaitTrace(s.run, L"VolPane: stored volume ", kStepMs));
    // Playback starts with the mended value; it runs a moment before the program closes (a
    // close at the very start of playback is not what this case is about).
    EXPECT_TRUE(WaitTrace(s.run, L"Play from", kProgramStartMs));
    ::Sleep(1500);
    EXPECT_EQ(0, s.Close());
    EXPECT_NEAR(std::atof(s.Setting("PlayVol").c_str()), c.saved, 0.0001) << s.Setting("PlayVol");
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedVolume, testing::ValuesIn(kDamaged),
                         [](const testing::TestParamInfo<DamagedCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(VolumePane, MetersMoveWhilePlayingAndFallWhenPaused)
{
    ASSERT_TRUE(EngineLibraryThere());
    Session s(L"volpane-meters", Quoted(orvane::test::MediaPath(L"sample.wmv")) + L" /P",
              Engine::Real);
    ASSERT_NE(s.main, nullptr);
    ASSERT_NE(s.view, nullptr);
    ASSERT_TRUE(WaitTrace(s.run, L"File chars:", kProgramStartMs));
    const HWND left = s.Item(kLeftMeter);
    const HWND right = s.Item(kRightMeter);

    // Playing: lit segments on both meters, changing from one look to the next.
    std::vector<int> seen;
    int most = 0;
    bool shot = false;
    for (int i = 0; i < 60; ++i) {
        const int l = LitPixels(left);
        const int r = LitPixels(right);
        most = std::max(most, std::min(l, r));
        if (std::find(seen.begin(), seen.end(), l) == seen.end()) {
            seen.push_back(l);
        }
        if (!shot && l > 0 && r > 0 && i > 10) {
            shelltest::Shot(L"shell-volume-meters.bmp", Rect(s.main));
            shot = true;
        }
        ::Sleep(100);
    }
    EXPECT_GT(most, 0) << "both meters lit while playing";
    EXPECT_GE(seen.size(), 3u) << "the left meter moves";
    EXPECT_FALSE(Text(s.Item(kReadOut)).empty()) << "the read-out shows the loudest level";
    EXPECT_NE(Text(s.Item(kReadOut)).find(L'%'), std::wstring::npos);

    // Paused: the meters fall to nothing once the held peaks have gone.
    ::PostMessageW(s.main, WM_COMMAND, kPauseCommand, 0);
    EXPECT_TRUE(WaitFor([&] { return LitPixels(left) == 0 && LitPixels(right) == 0; }, 5000))
        << LitPixels(left) << " " << LitPixels(right);
    EXPECT_EQ(0, s.Close());
}

// Minimised into the tray while the sample plays, then brought back by real clicks on the
// icon or on its menu: the meters and the read-out show the sound again, as before.
struct TrayCase {
    const char* name;
    bool byMenu;  // the menu's first item, "Open main window", instead of the icon click
};

class MetersAfterTray : public testing::TestWithParam<TrayCase> {};

TEST_P(MetersAfterTray, MoveAgainOnceRestored)
{
    ASSERT_TRUE(EngineLibraryThere());
    const TrayCase& c = GetParam();
    const size_t icons = orvane::test::TrayIconWindows().size();
    Session s(c.byMenu ? L"volpane-tray-menu" : L"volpane-tray-icon",
              Quoted(orvane::test::MediaPath(L"sample.wmv")) + L" /P", Engine::Real,
              L"<MinimizeToTray>1</MinimizeToTray>");
    ASSERT_NE(s.main, nullptr);
    ASSERT_NE(s.view, nullptr);
    ASSERT_TRUE(WaitTrace(s.run, L"Play from", kProgramStartMs));
    const HWND left = s.Item(kLeftMeter);
    const HWND right = s.Item(kRightMeter);
    auto lit = [&] { return LitPixels(left) > 0 && LitPixels(right) > 0; };
    ASSERT_TRUE(WaitFor(lit, kStepMs)) << "the meters move before the tray";
    ASSERT_TRUE(WaitFor([&] { return orvane::test::TrayIconWindows().size() > icons; }));

    // The control panel's position slider (the other trackbar of the frame).
    const HWND position = FirstWindow(
        [&](HWND w) {
            return _wcsicmp(ClassOf(w).c_str(), TRACKBAR_CLASSW) == 0 && w != s.Item(kSlider);
        },
        s.main);
    ASSERT_NE(position, nullptr);
    ::SendMessageW(s.main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindowVisible(s.main); })) << "into the tray";
    // In the tray until the second half of the sample: by then a stream decoded ahead of its
    // sound has handed over its last block long ago.
    ASSERT_TRUE(WaitFor(
        [&] {
            const LRESULT max = ::SendMessageW(position, TBM_GETRANGEMAX, 0, 0);
            return max > 0 && ::SendMessageW(position, TBM_GETPOS, 0, 0) * 2 > max;
        },
        15000))
        << "playback goes on in the tray";
    const HWND icon = orvane::test::TrayIconWindows().back();
    if (c.byMenu) {
        orvane::test::ClickAt(Centre(icon), true);
        HWND menu = nullptr;
        ASSERT_TRUE(WaitFor([&] {
            menu = FirstWindow([&](HWND w) {
                return ClassOf(w) == L"#32768" && ProcessOf(w) == s.ProcessId() &&
                       ::IsWindowVisible(w);
            });
            return menu != nullptr;
        })) << "the tray's menu";
        const RECT items = Rect(menu);
        orvane::test::ClickAt(POINT{(items.left + items.right) / 2, items.top + 12}, false);
    } else {
        orvane::test::ClickAt(Centre(icon), false);
    }
    ASSERT_TRUE(WaitFor([&] { return ::IsWindowVisible(s.main) != FALSE; })) << "restored";
    EXPECT_TRUE(WaitFor(lit, kStepMs)) << "the meters move again after the tray";
    EXPECT_TRUE(WaitFor([&] { return !Text(s.Item(kReadOut)).empty(); }, kStepMs))
        << "the read-out shows the level again";
    if (lit()) {
        const std::wstring name = std::wstring(L"shell-volume-meters-after-tray") +
                                  (c.byMenu ? L"-menu" : L"") +
                                  (orvane::test::ClassicRun() ? L"-classic.bmp" : L".bmp");
        shelltest::Shot(name.c_str(), Rect(s.main));
    }
    EXPECT_EQ(0, s.Close());
}

const TrayCase kTrayCases[] = {
    {"IconClick", false},
    {"MenuOpenMainWindow", true},
};

INSTANTIATE_TEST_SUITE_P(Cases, MetersAfterTray, testing::ValuesIn(kTrayCases),
                         [](const testing::TestParamInfo<TrayCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(VolumePane, MuteButtonFollowsF7AndItsOwnClick)
{
    Session s(L"volpane-mute", L"", BestEngine());
    ASSERT_NE(s.main, nullptr);
    ASSERT_NE(s.view, nullptr);
    const HWND bar = PaneBar(s.view, kMuteCommand);
    ASSERT_NE(bar, nullptr) << "the mute bar";
    EXPECT_EQ(::SendMessageW(bar, TB_BUTTONCOUNT, 0, 0), 1) << "one button stays";
    const HWND mixer = PaneBar(s.view, kMixerCommand);
    ASSERT_NE(mixer, nullptr);
    EXPECT_LE(Rect(bar).right, Rect(mixer).left) << "the mute bar leaves the mixer button free";
    EXPECT_EQ(::SendMessageW(bar, TB_GETBITMAP, kMuteCommand, 0), 0);
    EXPECT_EQ(::SendMessageW(bar, TB_ISBUTTONCHECKED, kMuteCommand, 0), 0);
    const std::vector<DWORD> sounding = ScreenPixels(Rect(bar));

    auto muted = [&] {
        return ::SendMessageW(bar, TB_GETBITMAP, kMuteCommand, 0) == 1 &&
               ::SendMessageW(bar, TB_ISBUTTONCHECKED, kMuteCommand, 0) != 0;
    };
    auto sounds = [&] {
        return ::SendMessageW(bar, TB_GETBITMAP, kMuteCommand, 0) == 0 &&
               ::SendMessageW(bar, TB_ISBUTTONCHECKED, kMuteCommand, 0) == 0;
    };

    // F7 elsewhere in the frame: the picture and the check follow at the next idle update.
    s.Front();
    Press(VK_F7);
    EXPECT_TRUE(WaitFor(muted, kStepMs));
    ::Sleep(300);
    const std::vector<DWORD> mutedPixels = ScreenPixels(Rect(bar));
    EXPECT_NE(mutedPixels, sounding) << "the muted picture shows";
    s.Front();
    Press(VK_F7);
    EXPECT_TRUE(WaitFor(sounds, kStepMs));
    MoveTo(POINT{0, 0});
    ::Sleep(300);
    EXPECT_EQ(ScreenPixels(Rect(bar)), sounding) << "back to the sounding picture";

    // Its own click runs the frame's mute command.
    const RECT barRect = Rect(bar);
    SCOPED_TRACE(testing::Message() << "bar " << barRect.left << "," << barRect.top << " "
                                    << barRect.right << "," << barRect.bottom);
    Click(Centre(bar));
    EXPECT_TRUE(WaitFor(muted, kStepMs));
    EXPECT_TRUE(WaitTrace(s.run, L"mute 1", kStepMs));
    EXPECT_EQ(0, s.Close());
    EXPECT_EQ(s.Setting("PlayMute"), "1");
}

TEST(VolumePane, MixerButtonFailsCleanlyWithoutAMixer)
{
    Session s(L"volpane-mixer", L"", BestEngine());
    ASSERT_NE(s.main, nullptr);
    ASSERT_NE(s.view, nullptr);
    const HWND bar = PaneBar(s.view, kMixerCommand);
    ASSERT_NE(bar, nullptr) << "the mixer bar";
    EXPECT_NE(::SendMessageW(bar, TB_ISBUTTONENABLED, kMixerCommand, 0), 0);
    s.Front();
    Click(Centre(bar));
    // No volume mixer exists here: its error is shown (answered by the test's setting) and the
    // program goes on.
    EXPECT_TRUE(WaitTrace(s.run, L"SndVol", kStepMs));
    const std::wstring trace = ReadTrace(s.run);
    EXPECT_NE(trace.find(L"Mess: "), std::wstring::npos);
    EXPECT_TRUE(::IsWindow(s.main));
    EXPECT_EQ(0, s.Close());
}

TEST(VolumePane, TipsOfTheSliderAndTheButtonsAndNoneForALabel)
{
    Session s(L"volpane-tips", L"", BestEngine());
    ASSERT_NE(s.main, nullptr);
    ASSERT_NE(s.view, nullptr);
    s.Front();
    const DWORD process = s.ProcessId();
    struct Hover {
        HWND window;
        const wchar_t* start;  // the tip begins so; null: no tip
    };
    const Hover hovers[] = {
        {s.Item(kSlider), L"Playing volume"},
        {PaneBar(s.view, kMuteCommand), L"Mute"},
        {PaneBar(s.view, kMixerCommand), L"System mixer"},
        {s.Item(kVolumeLabel), nullptr},
    };
    for (const Hover& h : hovers) {
        ASSERT_NE(h.window, nullptr);
        MoveTo(POINT{0, 0});
        ::Sleep(400);
        POINT p = Centre(h.window);
        MoveTo(p);
        ++p.x;
        MoveTo(p);
        if (h.start == nullptr) {
            ::Sleep(2000);
            EXPECT_EQ(ShownTip(process), L"") << "no tip over the label";
            continue;
        }
        std::wstring tip;
        EXPECT_TRUE(WaitFor(
            [&] {
                tip = ShownTip(process);
                return tip.rfind(h.start, 0) == 0;
            },
            kStepMs))
            << h.start << " / " << tip.c_str();
    }
    // The mute tip carries its shortcut.
    MoveTo(POINT{0, 0});
    ::Sleep(400);
    MoveTo(Centre(PaneBar(s.view, kMuteCommand)));
    std::wstring tip;
    EXPECT_TRUE(WaitFor(
        [&] {
            tip = ShownTip(process);
            return tip.find(L"F7") != std::wstring::npos;
        },
        kStepMs))
        << tip.c_str();
    EXPECT_EQ(0, s.Close());
}

}  // namespace
