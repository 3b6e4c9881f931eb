// The control panel in the program with the real engine on the sample and real input: each
// button runs its command (traced "TrCt-%i %s"), icons and enables follow the states (pixels),
// a slider drag changes only the time text and its release seeks (paused ends stopped), the
// step combo with its editor entry, the speed menu on a right click, tips with the shortcut
// texts, the pointer resting on the position slider while playing, the frame's shortcuts after
// a click in the panel, and the menus from the keyboard after one.
#include "tests/player/PlayerTestEnv.h"
#include "tests/player/shell/ProgramSession.h"
#include "tests/player/shell/ShellSubclassTestShot.h"
#include "tests/player/shell/frame/PopupBarItems.h"
#include "tests/support/TestEnv.h"

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace playertest;
using namespace shelltest;

constexpr DWORD kStepMs = 10000;

// Panel controls.
constexpr int kToStart = 2348;
constexpr int kLeft = 2349;
constexpr int kFrameLeft = 2354;
constexpr int kStepCombo = 2350;
constexpr int kFrameRight = 2355;
constexpr int kRight = 2351;
constexpr int kToEnd = 2352;
constexpr int kSlower = 1025;
constexpr int kPlay = 1003;
constexpr int kFaster = 1021;
constexpr int kPause = 1893;
constexpr int kStop = 1314;
constexpr int kSlider = 2364;
constexpr int kTime = 2365;
constexpr int kTitle = 1007;
constexpr int kStatus = 1011;

// Pixels of an icon's ink: dark (40, 40, 48) or strongly coloured, as only an enabled icon is
// drawn (a disabled one is embossed in greys); and of the playing state's green (40, 150, 60).
// DIB pixels are 0x00RRGGBB.
struct Ink {
    int dark = 0;
    int green = 0;
};

Ink InkOf(HWND window)
{
    Ink ink;
    for (DWORD p : ScreenPixels(Rect(window))) {
        const int r = (p >> 16) & 0xFF;
        const int g = (p >> 8) & 0xFF;
        const int b = p & 0xFF;
        const int high = r > g ? (r > b ? r : b) : (g > b ? g : b);
        const int low = r < g ? (r < b ? r : b) : (g < b ? g : b);
        if (high < 80 || high - low > 60) {
            ++ink.dark;
        }
        if (g > 120 && r < 90 && b < 100) {
            ++ink.green;
        }
    }
    return ink;
}

// A new picture of the test pattern differs in thousands of pixels at the size shown; two looks
// at one picture agree to the pixel.
constexpr int kNewPicture = 500;
constexpr int kSamePicture = 20;

std::vector<DWORD> SettledPicture(HWND window)
{
    return SettledPixels(window, 12, kSamePicture);
}

// One run of the program on the sample, opened, with its main window in front and its panel.
class Session {
public:
    explicit Session(const wchar_t* name, const std::wstring& settings = L"",
                     const wchar_t* media = L"sample.wmv")
        : program(name, Quoted(orvane::test::MediaPath(media)), Engine::Real, settings),
          run(program.run)
    {
        if (program.main != nullptr && program.WaitOpened()) {
            panel = ControlPanel(program.main);
            program.Front();
        }
    }

    int Close() { return program.Close(); }
    HWND Main() const { return program.main; }
    HWND Item(int id) const { return ::GetDlgItem(panel, id); }

    // Clicks a panel button and waits for the panel's trace of it.
    bool ClickButton(int id, const wchar_t* symbol)
    {
        const std::wstring end = std::wstring(symbol) + L" end";
        const size_t before = CountOf(ReadTrace(run), end);
        ::Sleep(300);
        Click(Centre(Item(id)));
        return WaitCount(run, end, before + 1, kStepMs);
    }

    // Waits until the panel's control shows the enable state.
    bool WaitEnabled(int id, bool enabled)
    {
        return WaitFor([&] { return (::IsWindowEnabled(Item(id)) != FALSE) == enabled; }, 10000);
    }

    shelltest::ProgramSession program;
    const PlayerRun& run;
    HWND panel = nullptr;
};

TEST(ControlsDlgProgram, EachButtonRunsItsCommand)
{
    Session s(L"panel-buttons");
    ASSERT_NE(s.panel, nullptr) << "the presentation opens in the panel's frame";
    const struct {
        int id;
        const wchar_t* symbol;
        const wchar_t* effect;
    } steps[] = {
        {kToEnd, L"BUTTON_TOEND", L"Seek 20.046"},
        {kToStart, L"BUTTON_TOSTART", L"Seek 0.000"},
        {kRight, L"BUTTON_TORIGHT", L"Seek 0.100"},
        {kLeft, L"BUTTON_TOLEFT", L"Seek 0.000"},
        // A frame step moves the presentation without a seek of its own: its effect shows in
        // the buttons and the camera's picture (checked below).
        {kFrameRight, L"BUTTON_FRAME_R", L""},
        {kFrameLeft, L"BUTTON_FRAME_L", L""},
        {kPlay, L"BUTTON_PLAY", L"Play from 0.000 x1"},
        {kFaster, L"BUTTON_SPEED_MORE", L"Speed play: 1.5"},
        {kSlower, L"BUTTON_SPEED_LESS", L"Speed play: 1\r"},
        {kPause, L"BUTTON_PAUSE", L"Paused"},
        {kPause, L"BUTTON_PAUSE", L"Continued"},
        {kStop, L"BUTTON_STOP", L"Stop at"},
    };
    HWND camera = ShownVideoWindow(s.Main(), L"Camera");
    ASSERT_NE(camera, nullptr);
    // The camera's picture before the frame steps, at the start.
    std::vector<DWORD> atStart;
    std::vector<std::wstring> order;
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(step.symbol, step.symbol + wcslen(step.symbol)));
        ASSERT_TRUE(s.WaitEnabled(step.id, true)) << "the button is enabled";
        if (step.id == kFrameRight) {
            atStart = SettledPicture(camera);
        }
        ASSERT_TRUE(s.ClickButton(step.id, step.symbol));
        if (step.id == kFrameRight) {
            EXPECT_TRUE(s.WaitEnabled(kFrameLeft, true)) << "one frame on from the start";
            EXPECT_TRUE(WaitFor([&] {
                return DifferingPixels(ClientPixels(camera), atStart, 12) > kNewPicture;
            })) << "the next picture shows";
        } else if (step.id == kFrameLeft) {
            EXPECT_TRUE(s.WaitEnabled(kFrameLeft, false)) << "back at the start";
            EXPECT_LE(DifferingPixels(SettledPicture(camera), atStart, 12), kSamePicture)
                << "the first picture shows again";
        }
        order.push_back(std::wstring(step.symbol) + L" bgn");
        order.push_back(step.effect);
        order.push_back(std::wstring(step.symbol) + L" end");
    }
    EXPECT_EQ(0, s.Close());
    const std::wstring trace = ReadTrace(s.run);
    ExpectInOrder(trace, order);
    EXPECT_NE(std::wstring::npos, trace.find(L"TrCt-1 BUTTON_TOEND bgn"))
        << "the panel numbers its messages";
}

TEST(ControlsDlgProgram, IconsAndEnablesFollowThePlayState)
{
    Session s(L"panel-icons");
    ASSERT_NE(s.panel, nullptr);
    ASSERT_TRUE(s.WaitEnabled(kPlay, true));
    MoveTo(POINT{5, 5});
    ::Sleep(500);
    const Ink stopStopped = InkOf(s.Item(kStop));
    const Ink pauseStopped = InkOf(s.Item(kPause));
    const Ink playStopped = InkOf(s.Item(kPlay));
    EXPECT_FALSE(::IsWindowEnabled(s.Item(kStop)));
    EXPECT_FALSE(::IsWindowEnabled(s.Item(kPause)));
    EXPECT_TRUE(::IsWindowEnabled(s.Item(kPlay)));
    EXPECT_FALSE(::IsWindowEnabled(s.Item(kToStart))) << "at the start";
    EXPECT_GT(playStopped.dark, 10) << "an enabled icon is drawn in its ink";
    EXPECT_LT(stopStopped.dark, 5) << "a disabled one in greys";
    EXPECT_EQ(0, pauseStopped.green);

    ASSERT_TRUE(s.ClickButton(kPlay, L"BUTTON_PLAY"));
    ASSERT_TRUE(s.WaitEnabled(kStop, true));
    ASSERT_TRUE(s.WaitEnabled(kToStart, true)) << "the position moved on";
    MoveTo(POINT{5, 5});
    ::Sleep(500);
    const Ink stopPlaying = InkOf(s.Item(kStop));
    const Ink pausePlaying = InkOf(s.Item(kPause));
    EXPECT_FALSE(::IsWindowEnabled(s.Item(kPlay))) << "no quick speed switch: play is off";
    EXPECT_GT(stopPlaying.dark, stopStopped.dark + 10) << "stop is drawn enabled";
    EXPECT_LT(InkOf(s.Item(kPlay)).dark, 5) << "play greyed while playing";
    EXPECT_GT(pausePlaying.green, 10) << "the pause button shows the playing state's icon";
    const RECT frame = Rect(s.Main());
    shelltest::Shot(ClassicRun() ? L"shell-panel-playing-classic.bmp"
                                 : L"shell-panel-playing.bmp",
                    frame);

    ASSERT_TRUE(s.ClickButton(kPause, L"BUTTON_PAUSE"));
    MoveTo(POINT{5, 5});
    ::Sleep(500);
    const Ink pausePaused = InkOf(s.Item(kPause));
    EXPECT_EQ(0, pausePaused.green) << "paused: the pause state's icon";
    EXPECT_GT(pausePaused.dark, 10);
    ASSERT_TRUE(s.ClickButton(kStop, L"BUTTON_STOP"));
    ASSERT_TRUE(s.WaitEnabled(kStop, false));
    MoveTo(POINT{5, 5});
    ::Sleep(500);
    EXPECT_LT(InkOf(s.Item(kStop)).dark, stopPlaying.dark) << "stop greyed again";
    EXPECT_EQ(0, s.Close());
}

TEST(ControlsDlgProgram, DraggingChangesOnlyTheTimeAndReleaseSeeksPausedEndsStopped)
{
    Session s(L"panel-drag");
    ASSERT_NE(s.panel, nullptr);
    ASSERT_TRUE(s.ClickButton(kPlay, L"BUTTON_PLAY"));
    ::Sleep(800);
    ASSERT_TRUE(s.ClickButton(kPause, L"BUTTON_PAUSE"));
    ASSERT_TRUE(WaitTrace(s.run, L"Paused", kStepMs));
    ::Sleep(500);
    ASSERT_TRUE(::IsWindowEnabled(s.Item(kToEnd)));
    const std::wstring title = Text(s.Item(kTitle));

    // Press in the middle of the channel (the slider jumps there and the drag begins), then
    // move past its right end while holding.
    HWND slider = s.Item(kSlider);
    const RECT bar = Rect(slider);
    const POINT from{(bar.left + bar.right) / 2, (bar.top + bar.bottom) / 2};
    const POINT to{bar.right + 20, from.y};
    MoveTo(from);
    ::Sleep(150);
    MouseButton(MOUSEEVENTF_LEFTDOWN);
    MoveTo(POINT{from.x + (to.x - from.x) / 8, from.y});
    ASSERT_TRUE(WaitTrace(s.run, L"Stop at", kStepMs)) << "a drag while paused stops first";
    ::Sleep(300);
    const std::wstring statusAfterStop = Text(s.Item(kStatus));
    for (int i = 2; i <= 8; ++i) {
        MoveTo(POINT{from.x + (to.x - from.x) * i / 8, from.y});
        ::Sleep(120);
    }
    ::Sleep(500);
    const std::wstring timeDragged = Text(s.Item(kTime));
    EXPECT_EQ(0u, timeDragged.find(L"20.0 / 20.0")) << "the time follows the thumb";
    EXPECT_TRUE(::IsWindowEnabled(s.Item(kToEnd))) << "buttons wait for the release";
    EXPECT_EQ(240, ::SendMessageW(slider, TBM_GETPOS, 0, 0));
    EXPECT_EQ(statusAfterStop, Text(s.Item(kStatus)));
    EXPECT_EQ(title, Text(s.Item(kTitle)));
    MouseButton(MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(s.WaitEnabled(kToEnd, false)) << "after the release everything follows";
    ::Sleep(500);
    EXPECT_FALSE(::IsWindowEnabled(s.Item(kStop))) << "paused ends stopped";
    EXPECT_EQ(L"Stopped", Text(s.Item(kStatus)));
    EXPECT_EQ(0, s.Close());
    const std::wstring trace = ReadTrace(s.run);
    ExpectInOrder(trace, {L"Paused", L"Stop at", L"Seek 20.046"});
    const size_t stop = trace.find(L"Stop at");
    EXPECT_EQ(std::wstring::npos, trace.find(L"Play from", stop)) << "nothing plays again";
    EXPECT_EQ(std::wstring::npos, trace.find(L"Continued", stop));
}

// The step combo: a chosen step is kept as "SliderStep"; the last entry opens the editor of
// the step list, and leaving it puts the chosen step back.
TEST(ControlsDlgProgram, StepComboChoosesAStepAndOpensTheEditor)
{
    Session s(L"panel-steps");
    ASSERT_NE(s.panel, nullptr);
    HWND combo = s.Item(kStepCombo);
    const int count = static_cast<int>(::SendMessageW(combo, CB_GETCOUNT, 0, 0));
    ASSERT_GT(count, 2);
    const int selected = static_cast<int>(::SendMessageW(combo, CB_GETCURSEL, 0, 0));
    ASSERT_LT(selected, count - 2);
    // Open the list by a click and take the entry below by the keyboard.
    Click(Centre(combo));
    ::Sleep(500);
    Press(VK_DOWN);
    Press(VK_RETURN);
    ::Sleep(500);
    EXPECT_EQ(selected + 1, ::SendMessageW(combo, CB_GETCURSEL, 0, 0));
    // The new step moves the position: right by step from the start goes past the first step.
    ASSERT_TRUE(s.ClickButton(kRight, L"BUTTON_TORIGHT"));
    EXPECT_EQ(std::wstring::npos, ReadTrace(s.run).find(L"Seek 0.100"));

    // The editor entry, last in the list.
    Click(Centre(combo));
    ::Sleep(500);
    Press(VK_END);
    Press(VK_RETURN);
    HWND editor = nullptr;
    for (int i = 0; i < 100 && editor == nullptr; ++i) {
        ::Sleep(100);
        HWND active = ::GetForegroundWindow();
        if (active != s.Main() && active != nullptr && ::GetWindow(active, GW_OWNER) == s.Main()) {
            editor = active;
        }
    }
    ASSERT_NE(editor, nullptr) << "the step list editor opens";
    Press(VK_ESCAPE);
    EXPECT_TRUE(WaitFor([&] { return !::IsWindow(editor); }, 10000)) << "the editor closes";
    ::Sleep(300);
    EXPECT_EQ(selected + 1, ::SendMessageW(combo, CB_GETCURSEL, 0, 0))
        << "cancelled: the chosen step stays";
    EXPECT_EQ(0, s.Close());
    EXPECT_FALSE(shelltest::SavedSetting(s.run, L"SliderStep").empty()) << "the step is kept";
}

// The speed menu pops up under the play button on a right click. (Choosing from it by keys is
// not yet settled under Wine: the keys have not reached the menu.)
TEST(ControlsDlgProgram, RightClickOpensTheSpeedMenu)
{
    Session s(L"panel-speedmenu");
    ASSERT_NE(s.panel, nullptr);
    ASSERT_TRUE(s.WaitEnabled(kPlay, true));
    RightClick(Centre(s.Item(kPlay)));
    ASSERT_TRUE(WaitFor([] { return VisibleMenu() != nullptr; }, 5000)) << "the speed menu pops up";
    HWND menu = VisibleMenu();
    const RECT button = Rect(s.Item(kPlay));
    const RECT popup = Rect(menu);
    EXPECT_EQ(button.left, popup.left) << "under the button";
    EXPECT_EQ(button.bottom, popup.top);
    // A click outside dismisses it without a choice.
    Click(POINT{5, 5});
    EXPECT_TRUE(WaitFor([&] { return !::IsWindowVisible(menu); }, 5000)) << "the menu goes";
    EXPECT_EQ(0, s.Close());
    EXPECT_EQ(std::wstring::npos, ReadTrace(s.run).find(L"Play from")) << "nothing chosen";
}

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// The names of a menu's shown items without their mnemonic marks.
std::vector<std::wstring> ShownItemNames(HWND bar)
{
    std::vector<std::wstring> names;
    for (const PopupItem& item : PopupBarItems(bar)) {
        if (item.visible) {
            std::wstring name;
            for (wchar_t c : item.name) {
                if (c != L'&') {
                    name.push_back(c);
                }
            }
            names.push_back(name);
        }
    }
    return names;
}

// A speed list shown under a panel button, as a user sees it: the system's menu of another
// process tells nothing of its items across processes under Wine, so its rows are read from its
// pixels. Each band of rows with ink is an entry (one line of text) or the separator (a line
// across the menu); an entry drawn in black is offered, one drawn in grey is not.
struct SpeedEntry {
    bool separator = false;
    bool grey = false;
    RECT place{};
};

std::vector<SpeedEntry> SpeedEntries(HWND menuWindow)
{
    RECT client{};
    ::GetClientRect(menuWindow, &client);
    ::MapWindowPoints(menuWindow, nullptr, reinterpret_cast<POINT*>(&client), 2);
    // Off the frame's edges, which are drawn in the same colours as the text.
    const RECT inside{client.left + 3, client.top + 2, client.right - 3, client.bottom - 2};
    const std::vector<DWORD> pixels = ScreenPixels(inside);
    const int w = inside.right - inside.left;
    const int h = inside.bottom - inside.top;
    struct Row {
        int dark = 0;  // black text
        int grey = 0;  // grey text or an etched line
        int span = 0;  // from the first inked pixel to the last
    };
    std::vector<Row> rows(static_cast<size_t>(h > 0 ? h : 0));
    const DWORD background = pixels.empty() ? 0 : pixels[0] & 0xFFFFFF;
    for (int y = 0; y < h; ++y) {
        int first = -1;
        int last = -1;
        for (int x = 0; x < w; ++x) {
            const DWORD p = pixels[static_cast<size_t>(y) * w + x] & 0xFFFFFF;
            if (p == background) {
                continue;
            }
            const int r = (p >> 16) & 0xFF;
            const int g = (p >> 8) & 0xFF;
            const int b = p & 0xFF;
            const int level = (r + g + b) / 3;
            Row& row = rows[static_cast<size_t>(y)];
            if (level < 60) {
                ++row.dark;
            } else if (level < 200) {
                ++row.grey;
            } else {
                continue;  // the etch's light half
            }
            first = first < 0 ? x : first;
            last = x;
        }
        rows[static_cast<size_t>(y)].span = first < 0 ? 0 : last - first + 1;
    }
    std::vector<SpeedEntry> entries;
    for (int y = 0; y < h;) {
        if (rows[static_cast<size_t>(y)].dark + rows[static_cast<size_t>(y)].grey == 0) {
            ++y;
            continue;
        }
        int dark = 0;
        int grey = 0;
        int widest = 0;
        const int top = y;
        for (; y < h && rows[static_cast<size_t>(y)].dark + rows[static_cast<size_t>(y)].grey > 0;
             ++y) {
            dark += rows[static_cast<size_t>(y)].dark;
            grey += rows[static_cast<size_t>(y)].grey;
            widest = std::max(widest, rows[static_cast<size_t>(y)].span);
        }
        SpeedEntry entry;
        entry.separator = y - top <= 2 && widest > w * 3 / 4;
        entry.grey = !entry.separator && dark < 5;
        entry.place = RECT{inside.left, inside.top + top, inside.right, inside.top + y};
        entries.push_back(entry);
    }
    return entries;
}

// Hides what stands over the menu: the tip of the button it was opened from, which the menu's
// tracking leaves shown, covers its first entry.
void HideWindowsOver(HWND menu)
{
    const RECT under = Rect(menu);
    const DWORD process = playertest::ProcessOf(menu);
    playertest::FirstWindow([&](HWND window) {
        RECT both{};
        const RECT over = Rect(window);
        if (window != menu && playertest::ProcessOf(window) == process &&
            ::IsWindowVisible(window) && ::IntersectRect(&both, &under, &over) &&
            playertest::ClassOf(window) != L"#32768" &&
            (::GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0) {
            ::ShowWindow(window, SW_HIDE);
        }
        return false;
    });
}

// The process's popup bar whose items include the text (null when none shows).
HWND ShownPopupBarWith(DWORD process, const std::wstring& text)
{
    HWND found = nullptr;
    playertest::FirstWindow([&](HWND window) {
        if (found == nullptr && playertest::ProcessOf(window) == process &&
            ::IsWindowVisible(window) &&
            playertest::ClassOf(window).rfind(L"UTKPopupBar", 0) == 0) {
            for (const std::wstring& name : ShownItemNames(window)) {
                if (name.find(text) != std::wstring::npos) {
                    found = window;
                }
            }
        }
        return false;
    });
    return found;
}

POINT Middle(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// Right-clicks the panel button and returns the speed list it shows (empty when none shows).
std::vector<SpeedEntry> OpenSpeedList(Session& s, int button, HWND* menuWindow)
{
    *menuWindow = nullptr;
    RightClick(Centre(s.Item(button)));
    if (!WaitFor([] { return VisibleMenu() != nullptr; }, 5000)) {
        return {};
    }
    *menuWindow = VisibleMenu();
    // The pointer goes off the button and the menu: the button's tip, which would cover the
    // first entry, goes with it, and no entry is lit.
    const RECT menu = Rect(*menuWindow);
    MoveTo(POINT{menu.right + 60, menu.bottom + 60});
    ::Sleep(300);
    HideWindowsOver(*menuWindow);
    // Read once the list's picture has settled: under load its repaint after the tip went can
    // come late, and a half-drawn list reads as fewer entries (seen once in a whole run).
    std::vector<SpeedEntry> read = SpeedEntries(*menuWindow);
    WaitFor(
        [&] {
            ::Sleep(150);
            std::vector<SpeedEntry> again = SpeedEntries(*menuWindow);
            const bool same = !again.empty() && again.size() == read.size() &&
                              std::equal(again.begin(), again.end(), read.begin(),
                                         [](const SpeedEntry& a, const SpeedEntry& b) {
                                             return a.separator == b.separator &&
                                                    a.grey == b.grey &&
                                                    EqualRect(&a.place, &b.place);
                                         });
            read = std::move(again);
            return same;
        },
        3000);
    return read;
}

// The list under the panel's speed buttons (a right click on Play when stopped, on "-" or "+"
// when playing) greys only the speed playing, and a click on any other entry plays at its
// speed: it is the only place that offers 0.35, 0.5, 2 and 3 directly. (Its texts are the speed
// menu's, SpeedMenuTest.)
TEST(ControlsDlgProgram, TheSpeedListSetsTheSpeedClicked)
{
    // An hour long: at 3x it plays on through the whole case.
    Session s(L"panel-speedlist", L"", L"hour-300-markers.wmv");
    ASSERT_NE(s.panel, nullptr);
    ASSERT_TRUE(s.WaitEnabled(kPlay, true));
    const std::vector<double> speeds = {0.35, 0.5, 0.7, 1, 1.5, 2, 3};
    const struct Step {
        const char* name;
        int button;  // right-clicked
        double playing;  // the speed playing, 0 when stopped
        int chosen;  // the entry clicked
        const wchar_t* effect;  // the trace's line for it
    } steps[] = {
        {"stopped, Play", kPlay, 0, 1, L"Play from 0.000 x0.5"},
        {"at 0.5, faster", kFaster, 0.5, 6, L"Speed play: 3\r"},
        {"at 3, slower", kSlower, 3, 5, L"Speed play: 2\r"},
        {"at 2, slower", kSlower, 2, 0, L"Speed play: 0.35\r"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        ASSERT_TRUE(s.WaitEnabled(step.button, true));
        HWND menu = nullptr;
        const std::vector<SpeedEntry> entries = OpenSpeedList(s, step.button, &menu);
        ASSERT_NE(menu, nullptr) << "the speed list pops up";
        shelltest::Shot((L"shell-panel-speed-list-" + std::to_wstring(&step - steps) + L".bmp")
                            .c_str(),
                        Rect(menu));
        ASSERT_EQ(entries.size(), speeds.size() + 2) << "the speeds, a line and the editor";
        for (size_t i = 0; i < speeds.size(); ++i) {
            EXPECT_FALSE(entries[i].separator) << i;
            EXPECT_EQ(speeds[i] == step.playing, entries[i].grey)
                << "x" << speeds[i] << ": only the speed playing is greyed";
        }
        EXPECT_TRUE(entries[speeds.size()].separator);
        EXPECT_FALSE(entries.back().grey) << "the list's editor";
        const std::wstring trace = ReadTrace(s.run);
        Click(Middle(entries[static_cast<size_t>(step.chosen)].place));
        EXPECT_TRUE(WaitFor([&] { return !::IsWindowVisible(menu); }, 5000)) << "the list goes";
        EXPECT_TRUE(WaitCount(s.run, step.effect, CountOf(trace, step.effect) + 1, kStepMs))
            << "x" << speeds[static_cast<size_t>(step.chosen)] << " did nothing";
        // Playing at the new speed before the next right click.
        WaitCount(s.run, L"WMT_STARTED", CountOf(trace, L"WMT_STARTED") + 1, kStepMs);
        ::Sleep(800);
    }
    EXPECT_EQ(0, s.Close());
}

// The speed list opened by a right click on "+", with its tip shown, or still to come (the
// pointer just arrived and clicked at once): no tip of the program comes over the list (the
// tip's place is below the pointer, where the list opens: it covered the first entry).
TEST(ControlsDlgProgram, TheButtonsTipLeavesTheSpeedListClear)
{
    Session s(L"panel-tip-list");
    ASSERT_NE(s.panel, nullptr);
    HWND faster = s.Item(kFaster);
    ASSERT_TRUE(s.WaitEnabled(kFaster, true));
    const DWORD process = playertest::ProcessOf(faster);
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "its tip shown" : "its tip to come");
        const POINT at = Centre(faster);
        if (shown) {
            ASSERT_FALSE(HoverTip(faster).empty()) << "the + button shows its tip";
        } else {
            // Off the panel, then onto the button and clicked at once.
            MoveTo(POINT{at.x, at.y - 200});
            WaitFor([&] { return ShownTip(process).empty(); }, 3000);
            MoveTo(at);
        }
        RightClick(POINT{at.x + 1, at.y});
        ASSERT_TRUE(WaitFor([] { return VisibleMenu() != nullptr; }, 5000))
            << "the list pops up";
        HWND menu = VisibleMenu();
        const RECT list = Rect(menu);
        // Looked at for longer than a tip's delay.
        HWND over = nullptr;
        RECT covered{};
        for (int look = 0; look < 15 && over == nullptr; ++look) {
            ::Sleep(100);
            over = playertest::FirstWindow([&](HWND window) {
                const RECT r = Rect(window);
                return playertest::ProcessOf(window) == process && ::IsWindowVisible(window) &&
                       _wcsicmp(playertest::ClassOf(window).c_str(), TOOLTIPS_CLASSW) == 0 &&
                       ::IntersectRect(&covered, &list, &r);
            });
        }
        shelltest::Shot((std::wstring(L"shell-panel-speed-list-tip-") +
                         (shown ? L"shown" : L"to-come") + L".bmp")
                            .c_str(),
                        RECT{list.left - 40, list.top - 60, list.right + 40, list.bottom + 10});
        EXPECT_EQ(over, nullptr) << "a tip (\"" << Narrow(Text(over)) << "\") covers the list from "
                                 << covered.top << " to " << covered.bottom << " (the list "
                                 << list.top << " to " << list.bottom << ")";
        Press(VK_ESCAPE);
        EXPECT_TRUE(WaitFor([&] { return !::IsWindowVisible(menu); }, 5000)) << "the list goes";
        ::Sleep(500);
    }
    EXPECT_EQ(0, s.Close());
}

// Play > Playback speed while a file plays at 3x: each entry names the speed it would set
// (slower is 2, a fast speed; faster has none, and the last used speed is the one playing), and
// each sets it.
TEST(ControlsDlgProgram, ThePlaybackSpeedMenuNamesTheSpeedEachEntrySets)
{
    Session s(L"panel-speedmenu-3x", L"", L"hour-300-markers.wmv");
    ASSERT_NE(s.panel, nullptr);
    ASSERT_TRUE(s.WaitEnabled(kPlay, true));
    // Started at 3x from the panel's list.
    HWND list = nullptr;
    const std::vector<SpeedEntry> entries = OpenSpeedList(s, kPlay, &list);
    ASSERT_EQ(entries.size(), 9u);
    Click(Middle(entries[6].place));
    ASSERT_TRUE(WaitTrace(s.run, L"Play from 0.000 x3", kStepMs));
    ASSERT_TRUE(s.WaitEnabled(kStop, true));
    const DWORD process = s.program.ProcessId();
    s.program.MenuKeys('P', {'S'});
    HWND speedMenu = nullptr;
    ASSERT_TRUE(WaitFor(
        [&] {
            speedMenu = ShownPopupBarWith(process, L"Edit list of playback speed values");
            return speedMenu != nullptr;
        },
        5000))
        << "Play > Playback speed opens";
    ::Sleep(500);
    const std::vector<std::wstring> names = ShownItemNames(speedMenu);
    RECT shot = Rect(speedMenu);
    const RECT frame = Rect(s.Main());
    ::UnionRect(&shot, &shot, &frame);
    shelltest::Shot(L"shell-speed-menu-3x.bmp", shot);
    const std::vector<std::wstring> expected = {
        L"Decrease playback speed [x2]", L"Set normal playback speed [x1]",
        L"Set last used playback speed [x3]", L"Increase playback speed",
        L"Edit list of playback speed values..."};
    EXPECT_EQ(expected, names);
    Press(VK_ESCAPE);
    Press(VK_ESCAPE);
    Press(VK_ESCAPE);
    // Each entry by its key, and what it set.
    const struct {
        WORD key;
        const wchar_t* effect;
    } choices[] = {
        {'D', L"Speed play: 2\r"},
        {'N', L"Speed play: 1\r"},
        {'L', L"Speed play: 2\r"},
        {'I', L"Speed play: 3\r"},
    };
    for (const auto& choice : choices) {
        SCOPED_TRACE(static_cast<char>(choice.key));
        const std::wstring trace = ReadTrace(s.run);
        const size_t before = CountOf(trace, choice.effect);
        const size_t started = CountOf(trace, L"WMT_STARTED");
        s.program.MenuKeys('P', {'S', choice.key});
        EXPECT_TRUE(WaitCount(s.run, choice.effect, before + 1, kStepMs));
        // Playing again at the new speed: keys pressed while the videos restart can be lost.
        WaitCount(s.run, L"WMT_STARTED", started + 1, kStepMs);
        ::Sleep(800);
    }
    EXPECT_EQ(0, s.Close());
}

TEST(ControlsDlgProgram, TipsCarryTheShortcuts)
{
    Session s(L"panel-tips");
    ASSERT_NE(s.panel, nullptr);
    const std::wstring toEnd = HoverTip(s.Item(kToEnd));
    EXPECT_EQ(0u, toEnd.find(L"To end (")) << std::string(toEnd.begin(), toEnd.end());
    EXPECT_NE(std::wstring::npos, toEnd.find(L"End)"));
    // Right by names the step as the step box and the Go menu do.
    const std::wstring right = HoverTip(s.Item(kRight));
    EXPECT_EQ(L"Right by " + Text(s.Item(kStepCombo)) + L" (Ctrl+Right)", right)
        << std::string(right.begin(), right.end());
    const std::wstring stop = HoverTip(s.Item(kStop));
    EXPECT_TRUE(stop.empty() || stop.find(L"Stop") != 0) << "a disabled button offers no tip";
    EXPECT_EQ(0, s.Close());
}

// The pointer resting on the position slider while the thumb moves under it (the slider's hot
// states and tips; with the theme library missing, Wine's trackbar ended the program here).
TEST(ControlsDlgProgram, PointerRestingOnThePositionSliderWhilePlaying)
{
    Session s(L"panel-slider-rest");
    ASSERT_NE(s.panel, nullptr);
    HWND slider = s.Item(kSlider);
    RECT thumb = {};
    ::SendMessageW(slider, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
    ::MapWindowPoints(slider, nullptr, reinterpret_cast<POINT*>(&thumb), 2);
    // On the thumb first, then a little ahead of it, where it arrives while playing.
    MoveTo(POINT{thumb.left - 20, thumb.top - 40});
    ::Sleep(200);
    MoveTo(POINT{(thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2});
    ::Sleep(1500);
    ASSERT_TRUE(s.ClickButton(kPlay, L"BUTTON_PLAY"));
    const POINT ahead{thumb.right + (thumb.right - thumb.left) * 2, (thumb.top + thumb.bottom) / 2};
    MoveTo(ahead);
    const LRESULT start = ::SendMessageW(slider, TBM_GETPOS, 0, 0);
    RECT now = {};
    EXPECT_TRUE(WaitFor(
        [&] {
            ::SendMessageW(slider, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&now));
            ::MapWindowPoints(slider, nullptr, reinterpret_cast<POINT*>(&now), 2);
            return now.left > ahead.x;
        },
        2 * kStepMs))
        << "the thumb passes under the pointer at " << ahead.x << ": it is at " << now.left
        << ", position " << ::SendMessageW(slider, TBM_GETPOS, 0, 0) << " from " << start;
    ::Sleep(1000);
    EXPECT_EQ(WAIT_TIMEOUT, ::WaitForSingleObject(s.program.process, 0)) << "the program runs on";
    EXPECT_GT(::SendMessageW(slider, TBM_GETPOS, 0, 0), start) << "and goes on playing";
    MoveTo(POINT{5, 5});
    EXPECT_EQ(0, s.Close());
}

TEST(ControlsDlgProgram, ShortcutsWorkAfterAClickOnAPanelButton)
{
    Session s(L"panel-keys");
    ASSERT_NE(s.panel, nullptr);
    ASSERT_TRUE(s.ClickButton(kToEnd, L"BUTTON_TOEND"));
    ASSERT_TRUE(s.ClickButton(kToStart, L"BUTTON_TOSTART"));
    ASSERT_TRUE(s.ClickButton(kRight, L"BUTTON_TORIGHT"));
    // Ctrl+Right is the frame's; the panel's dialog keys would take the arrow otherwise.
    Press(VK_RIGHT, {VK_CONTROL});
    ASSERT_TRUE(WaitTrace(s.run, L"PLAY_GO_TORIGHT end", kStepMs));
    EXPECT_EQ(0, s.Close());
    ExpectInOrder(ReadTrace(s.run), {L"BUTTON_TORIGHT bgn", L"Seek 0.100", L"BUTTON_TORIGHT end",
                                     L"PLAY_GO_TORIGHT bgn", L"Seek 0.200"});
}

BOOL CALLBACK FindSelectedBarItem(HWND window, LPARAM found)
{
    if (playertest::ClassOf(window) == L"UTKToolBar" && ::IsWindowVisible(window)) {
        for (const PopupItem& item : PopupBarItems(window)) {
            if (item.selected) {
                *reinterpret_cast<bool*>(found) = true;
                return FALSE;
            }
        }
    }
    return TRUE;
}

// Whether one of the frame's bars has an item the keyboard is on: the menu bar after Alt or F10.
bool BarItemSelected(HWND main)
{
    bool found = false;
    ::EnumChildWindows(main, FindSelectedBarItem, reinterpret_cast<LPARAM>(&found));
    return found;
}

// After a click on a panel button or on the panel's texts, or with the keyboard in the step
// box, the menus are reached from the keyboard as anywhere in the window: Alt+P and Alt, then P
// open Play; F10 enters the menu bar, whose first menu Down opens. Without a menu key the arrows
// stay the step box's. The clicked button keeps no focus for Return to press.
TEST(ControlsDlgProgram, MenusAnswerTheKeyboardAfterAClickInThePanel)
{
    Session s(L"panel-menukeys");
    ASSERT_NE(s.panel, nullptr);
    const DWORD process = s.program.ProcessId();
    ASSERT_TRUE(s.WaitEnabled(kFrameRight, true));
    const LRESULT step = ::SendMessageW(s.Item(kStepCombo), CB_GETCURSEL, 0, 0);
    const struct {
        const char* name;
        int clicked;                 // the panel control clicked first
        std::vector<WORD> held;      // keys held while the last one is pressed
        std::vector<WORD> keys;      // pressed in turn, each once
        const wchar_t* firstItem;    // the opened menu's first item; none: no menu opens
        int stepMove;                // how far the keys move the step box's choice
        bool dropsList;              // the keys drop the step box's list
    } cases[] = {
        {"texts, Alt+P", kTitle, {VK_MENU}, {'P'}, L"Play"},
        {"texts, Alt then P", kTitle, {}, {VK_MENU, 'P'}, L"Play"},
        {"texts, F10 then Down", kTitle, {}, {VK_F10, VK_DOWN}, L"Open..."},
        {"button, Alt+P", kFrameRight, {VK_MENU}, {'P'}, L"Play"},
        {"button, Alt then P", kFrameRight, {}, {VK_MENU, 'P'}, L"Play"},
        {"button, F10 then Down", kFrameRight, {}, {VK_F10, VK_DOWN}, L"Open..."},
        {"step box, Alt+P", kStepCombo, {VK_MENU}, {'P'}, L"Play"},
        {"step box, Alt then P", kStepCombo, {}, {VK_MENU, 'P'}, L"Play"},
        {"step box, F10 then Down", kStepCombo, {}, {VK_F10, VK_DOWN}, L"Open..."},
        // Without a menu key the arrows stay the step box's.
        {"step box, Down", kStepCombo, {}, {VK_DOWN}, nullptr, 1},
        {"step box, Up", kStepCombo, {}, {VK_UP}, nullptr, -1},
        {"step box, Alt+Down", kStepCombo, {VK_MENU}, {VK_DOWN}, nullptr, 0, true},
        {"step box, F4", kStepCombo, {}, {VK_F4}, nullptr, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HWND combo = s.Item(kStepCombo);
        const LRESULT before = ::SendMessageW(combo, CB_GETCURSEL, 0, 0);
        if (c.clicked == kFrameRight) {
            ASSERT_TRUE(s.WaitEnabled(kFrameRight, true));
            ASSERT_TRUE(s.ClickButton(kFrameRight, L"BUTTON_FRAME_R"));
        } else if (c.clicked == kStepCombo) {
            // A click drops the list and Escape closes it, leaving the keyboard in the box.
            Click(Centre(combo));
            ASSERT_TRUE(WaitFor([&] { return ::SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != 0; },
                                5000)) << "the step list drops";
            Press(VK_ESCAPE);
            ASSERT_TRUE(WaitFor([&] {
                return ::SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) == 0 &&
                       FocusIn(s.Main()) == combo;
            }, 5000)) << "the step box keeps the keyboard";
        } else {
            Click(Centre(s.Item(c.clicked)));
        }
        SettleFocus(s.Main());
        for (size_t i = 0; i < c.keys.size(); ++i) {
            if (i + 1 == c.keys.size()) {
                Press(c.keys[i], c.held);
            } else {
                Press(c.keys[i]);
                ASSERT_TRUE(WaitFor([&] { return BarItemSelected(s.Main()); }, 5000))
                    << "the menu bar takes the keyboard";
            }
        }
        if (c.dropsList) {
            EXPECT_TRUE(WaitFor([&] { return ::SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != 0; },
                                5000)) << "the step list drops";
            Press(VK_ESCAPE);
            EXPECT_TRUE(WaitFor([&] { return ::SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) == 0; },
                                5000));
        }
        if (c.firstItem == nullptr) {
            EXPECT_TRUE(WaitFor([&] {
                return ::SendMessageW(combo, CB_GETCURSEL, 0, 0) == before + c.stepMove;
            }, 5000)) << "the arrow moves the step";
            EXPECT_FALSE(BarItemSelected(s.Main())) << "the menu bar leaves the arrow alone";
            continue;
        }
        HWND bar = nullptr;
        EXPECT_TRUE(WaitFor([&] { return (bar = ShownPopupBar(process)) != nullptr; }, 5000))
            << "a menu opens";
        if (bar != nullptr && c.clicked == kFrameRight && !c.held.empty()) {
            SettledPixels(bar, 12, kSamePicture);
            shelltest::Shot(ClassicRun() ? L"shell-panel-click-alt-p-classic.bmp"
                                         : L"shell-panel-click-alt-p.bmp",
                            Rect(s.Main()));
        }
        if (bar != nullptr) {
            const std::vector<std::wstring> names = ShownItemNames(bar);
            ASSERT_FALSE(names.empty());
            EXPECT_EQ(0u, names[0].find(c.firstItem)) << Narrow(names[0]);
        }
        Press(VK_ESCAPE);
        Press(VK_ESCAPE);
        ASSERT_TRUE(WaitFor([&] { return ShownPopupBar(process) == nullptr; }, 5000));
        // The menu bar leaves its keyboard mode on the second Escape; a third would reach
        // nothing that acts on it.
        ASSERT_TRUE(WaitFor([&] { return !BarItemSelected(s.Main()); }, 5000))
            << "the menu bar lets the keyboard go";
        EXPECT_EQ(before, ::SendMessageW(combo, CB_GETCURSEL, 0, 0))
            << "the keys went to the menus, not to the step box";
    }
    EXPECT_EQ(step, ::SendMessageW(s.Item(kStepCombo), CB_GETCURSEL, 0, 0))
        << "the arrows went to the menus, not to the step box";

    // Return after a click on a button runs nothing: paused at a frame, nothing plays.
    ASSERT_TRUE(s.ClickButton(kFrameRight, L"BUTTON_FRAME_R"));
    // The keyboard goes back once the click is done, by a message the panel posts itself.
    EXPECT_TRUE(WaitFor([&] {
        HWND focus = FocusIn(s.Main());
        return focus != nullptr && ::GetParent(focus) != s.panel;
    }, 5000)) << "the clicked button keeps no focus";
    const size_t panelCommands = CountOf(ReadTrace(s.run), L"TrCt-");
    Press(VK_RETURN);
    // Keys are handled in turn: once the frame has run the shortcut pressed after Return, Return
    // has had its turn too.
    const size_t shortcuts = CountOf(ReadTrace(s.run), L"PLAY_GO_TORIGHT end");
    Press(VK_RIGHT, {VK_CONTROL});
    ASSERT_TRUE(WaitCount(s.run, L"PLAY_GO_TORIGHT end", shortcuts + 1, kStepMs));
    EXPECT_EQ(panelCommands, CountOf(ReadTrace(s.run), L"TrCt-")) << "no panel button ran";
    // Nor do the arrows walk the panel into the step box and change the step.
    for (WORD key : {VK_UP, VK_UP, VK_UP, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN}) {
        Press(key);
    }
    SettleFocus(s.Main());
    EXPECT_EQ(step, ::SendMessageW(s.Item(kStepCombo), CB_GETCURSEL, 0, 0));
    EXPECT_EQ(0, s.Close());
    const std::wstring trace = ReadTrace(s.run);
    EXPECT_EQ(std::wstring::npos, trace.find(L"Play from")) << "nothing played";
}

}  // namespace
