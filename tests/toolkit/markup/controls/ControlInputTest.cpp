// Buttons and scroll bars in a real host window with real mouse input (SendInput, the shared
// pointer: a desktop test). A scroll bar's press runs a modal loop inside the dispatch of the
// button-down message, so the steps of a press (moves, checks, the release) come from a script
// that a thread timer drives: its ticks are dispatched by whichever loop is running. Each step
// waits (bounded) for its condition, then acts. Runs themed and with the visual style
// off; with ORVANE_SHOT_DIR set, the showcase window is written there mid-drag.
#include "tests/player/shell/ShellSubclassTestShot.h"
#include "tests/toolkit/common/RealInput.h"
#include "tests/toolkit/markup/LayoutTestElements.h"
#include "toolkit/markup/controls/CUTKMarkupButton.h"
#include "toolkit/markup/controls/CUTKMarkupCheckBox.h"
#include "toolkit/markup/controls/CUTKMarkupRadioButton.h"
#include "toolkit/markup/controls/CUTKMarkupScrollBar.h"
#include "toolkit/markup/controls/CUTKMarkupScrollViewer.h"
#include "toolkit/markup/elements/CUTKMarkupStackPanel.h"
#include "toolkit/markup/elements/CUTKMarkupUniformGrid.h"
#include "toolkit/markup/host/CUTKMarkupContext.h"
#include "toolkit/markup/host/Markup.h"
#include "toolkit/markup/object/CUTKMarkupBool.h"
#include "toolkit/markup/object/CUTKMarkupEnum.h"
#include "toolkit/markup/object/CUTKMarkupInt.h"
#include "toolkit/markup/object/CUTKMarkupRoutedEvent.h"

#include <windows.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using markuptest::FixedElement;
namespace realinput = orvane::test::realinput;

namespace {

// Messages seen by Pump that nobody dispatches: WM_QUIT and its exit code.
int g_quitCode = -1;

// Empties the thread's queue and returns without blocking. The null window also lets messages
// through that belong to no window, such as the ticks of Script's thread timer; DispatchMessageW
// then calls the timer's callback.
void Pump()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // PeekMessageW takes the quit off the queue and dispatching it would do nothing, so
            // its exit code is kept here for the test that posts one. Pumping goes on afterwards.
            g_quitCode = static_cast<int>(msg.wParam);
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// Pumps until the condition holds, at most a few seconds (a bound, not a measured time).
template <class F>
bool WaitFor(F condition, DWORD limitMs = 5000)
{
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it is
    // 32 ms.
    const DWORD start = GetTickCount();
    // The condition is tested before anything is pumped, so one that already holds dispatches no
    // message. A condition that is false for good makes this a plain "pump for that long", which
    // the tests use to let input arrive or to show that nothing happens. It runs many times, so
    // its side effects repeat.
    while (!condition()) {
        if (GetTickCount() - start > limitMs) {
            return false;
        }
        Pump();
        Sleep(5);
    }
    return true;
}

void SendKey(WORD key, bool up)
{
    realinput::Send({realinput::KeyInput(key, up)});
}

// A host window that hands its messages to its markup context with its root, paints the root
// and tells its markup of its size.
class Host {
public:
    // The window is a popup without a frame, so its client area starts at this screen point and
    // MoveTo and ScreenRect can simply add the offsets.
    static constexpr int kLeft = 100;
    static constexpr int kTop = 120;

    Host(int width, int height) : m_width(width), m_height(height)
    {
        WNDCLASSW wc{};
        wc.lpfnWndProc = &Proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"MarkupControlHost";
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        // The class is registered again for each host. From the second one on the call fails
        // because the name is taken, and the earlier registration, with the same window procedure,
        // serves the new window.
        RegisterClassW(&wc);
        // The last argument hands this object to Proc, which stores it with the window. Topmost
        // keeps other windows from covering the host: the mouse input is real and goes to whatever
        // lies under the pointer.
        m_hWnd = CreateWindowExW(WS_EX_TOPMOST, L"MarkupControlHost", L"", WS_POPUP | WS_VISIBLE,
                                 kLeft, kTop, width, height, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), this);
        // The context needs the window handle, so it comes second. Messages sent while the window
        // is being created find no context and get the default handling in Proc.
        context = MarkupCreateContext(m_hWnd);
        SetForegroundWindow(m_hWnd);
        Pump();
    }
    ~Host()
    {
        // The tree goes first, then its context, then the window. With the context gone, Proc
        // leaves the messages of the destruction to the default handling.
        root = nullptr;
        context = nullptr;
        // A test may have destroyed the window already, as the one that does so in the middle of a
        // press.
        if (IsWindow(m_hWnd)) {
            DestroyWindow(m_hWnd);
        }
        Pump();
    }
    // The window keeps a pointer to this object, so it must stay where it is; a copy would also
    // destroy the same window twice.
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Holds the root, lays it out and shows it.
    void Show(CUTKRef<CUTKMarkupUIElement> element)
    {
        root = std::move(element);
        // The element is measured with the constructor's size and rendered once through a window
        // DC, with the same call and rectangle as in WM_PAINT. The repaint that follows is
        // dispatched before the return, so callers can read positions and send input at once.
        MarkupMeasureElement(root, m_width, m_height);
        RECT rect = {0, 0, m_width, m_height};
        HDC dc = GetDC(m_hWnd);
        MarkupRenderElement(root, dc, &rect);
        ReleaseDC(m_hWnd, dc);
        InvalidateRect(m_hWnd, nullptr, FALSE);
        Pump();
    }
    // The pointer to a client point (absolute, so that every step is exact).
    void MoveTo(int x, int y) const
    {
        // This only puts input into the system. The element learns of the move when a later pump,
        // or a bar's own loop, dispatches the mouse message, so tests wait before they look at the
        // result.
        realinput::SendMouseMove(POINT{kLeft + x, kTop + y});
    }
    HWND Handle() const noexcept { return m_hWnd; }
    RECT ScreenRect() const { return RECT{kLeft, kTop, kLeft + m_width, kTop + m_height}; }
    // Whether a press-and-hold loop is running for a bar: the host holds the Win32 capture.
    bool HasCapture() const { return GetCapture() == m_hWnd; }

    CUTKRef<CUTKMarkupContext> context;
    CUTKRef<CUTKMarkupUIElement> root;
    // Off: WM_CAPTURECHANGED does not reach the context, as in a host that does not route it.
    bool routeCaptureChanged = true;

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // Stores the object passed to CreateWindowExW, so that later messages find their host. The
        // message itself goes on to the default handling below, because the context is still null,
        // and that lets the creation continue.
        if (message == WM_NCCREATE) {
            auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
            SetWindowLongPtrW(window, GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        }
        auto* host = reinterpret_cast<Host*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        // Covers messages that arrive before the pointer is stored, those during creation before
        // the context exists, and those after the destructor has cleared it.
        if (host == nullptr || host->context == nullptr) {
            return DefWindowProcW(window, message, wParam, lParam);
        }
        if (message == WM_NCDESTROY) {
            // Later calls for this window must not find the host any more. The local pointer is
            // still good, so the context gets this message too.
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        }
        if (message == WM_PAINT) {
            PAINTSTRUCT ps;
            // BeginPaint and EndPaint run even without a root: they mark the area as painted, and
            // without them the system would ask for the paint again and again.
            HDC dc = BeginPaint(window, &ps);
            if (host->root != nullptr) {
                RECT rect = {0, 0, host->m_width, host->m_height};
                MarkupRenderElement(host->root, dc, &rect);
            }
            EndPaint(window, &ps);
            return 0;
        }
        if (message == WM_CAPTURECHANGED && !host->routeCaptureChanged) {
            return 0;
        }
        LRESULT result = 0;
        // A press on a scroll bar stays inside this call until it ends. Its own loop dispatches
        // further messages meanwhile, so this procedure is entered again from within itself.
        if (host->context->OnWndMsg(host->root, message, wParam, lParam, &result)) {
            return result;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    int m_width;
    int m_height;
    HWND m_hWnd = nullptr;
};

// Steps run from a thread timer: each waits for its condition (at most a few seconds), then
// acts. The timer's ticks are dispatched by the test's pump and by a bar's own loop alike.
class Script {
public:
    // An empty ready means that the step runs at the next tick; an empty act makes it a mere wait.
    struct Step {
        std::string name;
        std::function<bool()> ready;
        std::function<void()> act;
    };

    Script& Then(std::string name, std::function<void()> act,
                 std::function<bool()> ready = nullptr)
    {
        m_steps.push_back(Step{std::move(name), std::move(ready), std::move(act)});
        return *this;
    }
    Script& Wait(std::string name, std::function<bool()> ready)
    {
        return Then(std::move(name), nullptr, std::move(ready));
    }
    // A step that waits a span of time: only for checking that something does NOT happen.
    Script& Pause(DWORD ms)
    {
        // The deadline is set when the first step runs, not when the script is built. Both
        // closures live in separate steps, so they share the value through the pointer.
        auto until = std::make_shared<DWORD>(0);
        Then("start pause", [until, ms] { *until = GetTickCount() + ms; });
        // The signed difference works across a wrap of the tick count: 400 ms before the deadline
        // it is -400, at the deadline 0. The span has to stay below the 5 seconds after which Tick
        // gives a waiting step up.
        return Wait("pause", [until] { return static_cast<LONG>(GetTickCount() - *until) >= 0; });
    }

    // Runs every step; true when all ran, else failure() names the step that timed out. The
    // mouse button is released at the end in every case.
    bool Run()
    {
        // The callback of a thread timer gets no user pointer, so the running script is found
        // through this static. Only one script can run at a time.
        s_current = this;
        m_index = 0;
        m_stepStart = GetTickCount();
        // Without a window the timer belongs to the thread, so its ticks go on even after the host
        // window has been destroyed.
        const UINT_PTR timer = SetTimer(nullptr, 0, 10, &Tick);
        // While a bar's loop runs, this wait is stuck inside Pump and cannot look at its own
        // limit. Tick's limit for each step is what ends such a press; the 30 seconds are for the
        // script as a whole.
        const bool done = WaitFor([this] { return m_index >= m_steps.size() || !m_failure.empty(); },
                                  30000);
        KillTimer(nullptr, timer);
        // KillTimer does not take back a tick that is already in the queue; with the pointer
        // cleared, such a tick returns at once.
        s_current = nullptr;
        if (!done && m_failure.empty()) {
            m_failure = "script did not finish";
        }
        if (GetAsyncKeyState(VK_LBUTTON) < 0) {
            realinput::Button(MOUSEEVENTF_LEFTUP);
        }
        // Gives the release time to be dispatched while the host still exists, so that it does not
        // reach the next test.
        WaitFor([] { return false; }, 50);
        return m_failure.empty();
    }
    const std::string& failure() const noexcept { return m_failure; }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        Script* s = s_current;
        // A step may dispatch messages (a press): its own ticks must not re-enter it.
        if (s == nullptr || s->m_busy || s->m_index >= s->m_steps.size() || !s->m_failure.empty()) {
            return;
        }
        // This refers into the vector, so no step may be added while the script runs: growing the
        // vector would move the steps.
        Step& step = s->m_steps[s->m_index];
        // A step that is not ready is tried again at the next tick. The condition is therefore a
        // poll, and may do work of its own, such as recording values or sending a key again.
        if (step.ready && !step.ready()) {
            if (GetTickCount() - s->m_stepStart > 5000) {
                s->m_failure = "timed out at step '" + step.name + "'";
                // On a timeout the button is let go from here because a bar's loop may still be
                // running and waiting for it; otherwise Run would not get control back to report
                // the failure.
                realinput::Button(MOUSEEVENTF_LEFTUP);
            }
            return;
        }
        ++s->m_index;
        // The limit of the next step counts from here, before the act, so the time the act itself
        // takes is part of it.
        s->m_stepStart = GetTickCount();
        if (step.act) {
            s->m_busy = true;
            step.act();
            s->m_busy = false;
        }
    }

    static inline Script* s_current = nullptr;
    std::vector<Step> m_steps;
    std::size_t m_index = 0;
    DWORD m_stepStart = 0;
    bool m_busy = false;
    std::string m_failure;
};

// Counts the events it is invoked for, by name.
class EventLog : public CUTKMarkupDelegate {
public:
    explicit EventLog(std::vector<std::string>* log) : m_pLog(log) {}
    void Invoke(CUTKMarkupInputElement*, CUTKMarkupRoutedEventArgs* args) override
    {
        std::string name;
        for (const char16_t* c = args->GetEvent()->GetName(); *c != 0; ++c) {
            name += static_cast<char>(*c);
        }
        // Handlers that share one vector write into it in the order of the calls, so a test can
        // check the sequence across several controls.
        m_pLog->push_back(name);
    }

private:
    std::vector<std::string>* m_pLog;
};

// The factory is asked for T's own class, which is what makes the static cast valid. The result is
// a raw pointer; the tests give the root of a tree to the host through UTKAdoptRef and keep plain
// pointers to what the tree holds.
template <class T>
T* Create(CUTKMarkupContext* context)
{
    return static_cast<T*>(context->CreateMarkupObject(T::GetClassType()));
}

void SetContent(CUTKMarkupContentControl* control, CUTKMarkupUIElement* content)
{
    control->SetValue(CUTKMarkupContentControl::s_contentProperty, content);
}

bool IsMouseOver(CUTKMarkupInputElement* element)
{
    // A missing value, or one of another type, reads as "not over".
    const auto* value =
        MarkupCast<CUTKMarkupBool>(element->GetValue(CUTKMarkupInputElement::s_isMouseOverProperty));
    return value != nullptr && value->GetValue();
}

}  // namespace

// ---- buttons --------------------------------------------------------------------------------

class Buttons : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* panel = Create<CUTKMarkupStackPanel>(host.context);
        button = Create<CUTKMarkupButton>(host.context);
        SetContent(button, new FixedElement(80, 20));
        panel->GetChildren()->Add(button);
        button->AddHandler(CUTKMarkupButtonBase::s_clickEvent, new EventLog(&events));
        host.Show(UTKAdoptRef(panel));
        // The pointer is shared with the desktop and stays where the last test left it. It is put
        // below the button first, so that each test starts without hover.
        host.MoveTo(150, 80);
        Pump();
    }

    Host host{200, 100};
    CUTKMarkupButton* button = nullptr;  // held by the tree
    std::vector<std::string> events;
};

TEST_F(Buttons, PressAndReleaseOverTheButtonClicks)
{
    host.MoveTo(40, 14);
    ASSERT_TRUE(WaitFor([&] { return IsMouseOver(button); }));
    realinput::Button(MOUSEEVENTF_LEFTDOWN);
    // Input arrives later than it is sent, so each state is waited for. Only then are the values
    // that belong to it checked once.
    ASSERT_TRUE(WaitFor([&] { return button->IsPressed(); }));
    EXPECT_TRUE(button->IsPressInProgress());
    EXPECT_EQ(host.context->GetCapture(), button);
    realinput::Button(MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(WaitFor([&] { return events.size() == 1; }));
    EXPECT_EQ(events[0], "Click");
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(host.context->GetCapture(), nullptr);
    // The pointer has not moved, so the hover must outlive both the release and the loss of the
    // capture.
    EXPECT_TRUE(IsMouseOver(button));
}

TEST_F(Buttons, DraggedOutAndReleasedOutsideThereIsNoClick)
{
    host.MoveTo(40, 14);
    ASSERT_TRUE(WaitFor([&] { return IsMouseOver(button); }));
    realinput::Button(MOUSEEVENTF_LEFTDOWN);
    ASSERT_TRUE(WaitFor([&] { return button->IsPressed(); }));
    // Out: the pressed look goes, the hover look stays while the button holds the mouse.
    host.MoveTo(100, 80);
    ASSERT_TRUE(WaitFor([&] { return !button->IsPressed(); }));
    // The two flags part here: IsPressed follows the pointer, while IsPressInProgress stays true
    // until the button is released, wherever the pointer is.
    EXPECT_TRUE(button->IsPressInProgress());
    EXPECT_TRUE(IsMouseOver(button));
    // Back in: pressed again.
    host.MoveTo(60, 10);
    ASSERT_TRUE(WaitFor([&] { return button->IsPressed(); }));
    host.MoveTo(150, 90);
    ASSERT_TRUE(WaitFor([&] { return !button->IsPressed(); }));
    realinput::Button(MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(WaitFor([&] { return !button->IsPressInProgress(); }));
    // An unwanted click could still be on its way, so messages are pumped a little longer before
    // the log is checked to be empty.
    WaitFor([] { return false; }, 100);
    EXPECT_TRUE(events.empty());
    // The hover was held by the capture alone while the pointer was outside; it must go with the
    // release.
    EXPECT_FALSE(IsMouseOver(button));
    EXPECT_EQ(host.context->GetCapture(), nullptr);
}

TEST(ToggleButtons, ClicksCycleThreeAndTwoStates)
{
    Host host(200, 100);
    auto* panel = Create<CUTKMarkupStackPanel>(host.context);
    auto* three = Create<CUTKMarkupCheckBox>(host.context);
    three->SetValue(CUTKMarkupToggleButton::s_isThreeStateProperty,
                    CUTKMarkupBool::CreateTrueValue());
    SetContent(three, new FixedElement(80, 20));
    auto* two = Create<CUTKMarkupCheckBox>(host.context);
    SetContent(two, new FixedElement(80, 20));
    panel->GetChildren()->Add(three);
    panel->GetChildren()->Add(two);
    std::vector<std::string> events;
    for (CUTKMarkupCheckBox* box : {three, two}) {
        for (const CUTKMarkupRoutedEvent* event :
             {CUTKMarkupToggleButton::s_checkedEvent, CUTKMarkupToggleButton::s_uncheckedEvent,
              CUTKMarkupToggleButton::s_indeterminateEvent}) {
            box->AddHandler(event, new EventLog(&events));
        }
    }
    host.Show(UTKAdoptRef(panel));
    // The boxes are 20 high and stacked, so y = 10 hits the first and y = 30 the second. The short
    // pump lets the move arrive before the press. Success means that the shared log has grown,
    // whichever of the three events it was.
    const auto click = [&](int y) {
        host.MoveTo(40, y);
        WaitFor([] { return false; }, 30);
        const std::size_t before = events.size();
        realinput::Button(MOUSEEVENTF_LEFTDOWN);
        realinput::Button(MOUSEEVENTF_LEFTUP);
        return WaitFor([&] { return events.size() > before; });
    };
    std::vector<int> states;
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(click(10));
        states.push_back(three->GetIsChecked());
    }
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(click(30));
        states.push_back(two->GetIsChecked());
    }
    // From unchecked, four clicks take the three-state box through 1, 2, 0 and 1: checked,
    // indeterminate, unchecked, checked. The two-state box skips the 2 and gives 1, 0, 1.
    EXPECT_EQ(states, (std::vector<int>{1, 2, 0, 1, 1, 0, 1}));
    EXPECT_EQ(events, (std::vector<std::string>{"Checked", "Indeterminate", "Unchecked", "Checked",
                                                "Checked", "Unchecked", "Checked"}));
}

TEST(RadioButtons, EachPanelIsAGroup)
{
    Host host(200, 100);
    auto* grid = Create<CUTKMarkupUniformGrid>(host.context);
    std::vector<CUTKMarkupRadioButton*> radios;
    for (int column = 0; column < 2; ++column) {
        auto* panel = Create<CUTKMarkupStackPanel>(host.context);
        for (int row = 0; row < 2; ++row) {
            auto* radio = Create<CUTKMarkupRadioButton>(host.context);
            SetContent(radio, new FixedElement(60, 20));
            panel->GetChildren()->Add(radio);
            // The buttons are stored panel by panel, so the index is column * 2 + row: column 1,
            // row 0 is radios[2], clicked at (130, 10).
            radios.push_back(radio);
        }
        grid->GetChildren()->Add(panel);
    }
    grid->SetValue(CUTKMarkupUniformGrid::s_columnsProperty, new CUTKMarkupInt(2));
    host.Show(UTKAdoptRef(grid));
    // Columns 100 wide; rows 20 high.
    const auto click = [&](int column, int row) {
        host.MoveTo(column * 100 + 30, row * 20 + 10);
        WaitFor([] { return false; }, 30);
        CUTKMarkupRadioButton* radio = radios[column * 2 + row];
        realinput::Button(MOUSEEVENTF_LEFTDOWN);
        realinput::Button(MOUSEEVENTF_LEFTUP);
        // A checked state alone is not enough: the press must be over as well, or the next click
        // could begin before this one has ended.
        return WaitFor([&] { return radio->GetIsChecked() == 1 && !radio->IsPressInProgress(); });
    };
    const auto states = [&] {
        std::vector<int> out;
        for (auto* r : radios) {
            out.push_back(r->GetIsChecked());
        }
        return out;
    };
    ASSERT_TRUE(click(0, 0));
    EXPECT_EQ(states(), (std::vector<int>{1, 0, 0, 0}));
    ASSERT_TRUE(click(0, 1));
    EXPECT_EQ(states(), (std::vector<int>{0, 1, 0, 0}));
    ASSERT_TRUE(click(1, 0));
    // The first panel keeps its choice when a button in the second is checked, although no group
    // is set anywhere: the parent panel decides who excludes whom.
    EXPECT_EQ(states(), (std::vector<int>{0, 1, 1, 0}));
    ASSERT_TRUE(click(1, 1));
    EXPECT_EQ(states(), (std::vector<int>{0, 1, 0, 1}));
}

// ---- scroll bars ----------------------------------------------------------------------------

// A viewer filling a 200 x 100 host (or the given height) over content 50 x 600: the vertical
// bar is the host's right 17 pixels.
class ScrollBars : public ::testing::Test {
protected:
    // Each test calls this itself, since the height decides whether the thumb can move. The
    // default of 100 leaves 600 - 100 = 500 positions to scroll.
    void Build(int height = 100)
    {
        host = std::make_unique<Host>(200, height);
        viewer = Create<CUTKMarkupScrollViewer>(host->context);
        SetContent(viewer, new FixedElement(50, 600));
        host->Show(UTKAdoptRef(viewer));
        bar = viewer->GetBar(1);
        ASSERT_NE(bar, nullptr);
        // The width comes from the system settings. With 17 pixels the bar starts at 183 and its
        // middle is at 183 + 8 = 191.
        barLeft = 200 - GetSystemMetrics(SM_CXVSCROLL);
        barX = barLeft + GetSystemMetrics(SM_CXVSCROLL) / 2;
        host->MoveTo(60, 50);
        Pump();
    }
    void TearDown() override
    {
        // A test that stops early can leave the button down. It is released while the host still
        // exists, so that the next test does not begin in the middle of a press.
        if (GetAsyncKeyState(VK_LBUTTON) < 0) {
            realinput::Button(MOUSEEVENTF_LEFTUP);
        }
        host.reset();
    }
    // A press that runs the bar's loop until the script releases (or ends) it.
    std::function<void()> Press()
    {
        // The helpers from here on return callables instead of acting, so that a script can run
        // them when their step comes. Sending the press returns at once; the bar's loop begins
        // when a pump dispatches the message.
        return [] { realinput::Button(MOUSEEVENTF_LEFTDOWN); };
    }
    std::function<void()> Release()
    {
        return [] { realinput::Button(MOUSEEVENTF_LEFTUP); };
    }
    std::function<void()> Move(int x, int y)
    {
        return [this, x, y] { host->MoveTo(x, y); };
    }
    std::function<bool()> OffsetIs(int value)
    {
        return [this, value] { return viewer->GetOffset(1) == value; };
    }
    // The tracking state exists only while the bar handles a press, so null means that its loop is
    // over.
    bool Tracking() const { return bar->GetTracking() != nullptr; }

    std::unique_ptr<Host> host;
    CUTKMarkupScrollViewer* viewer = nullptr;  // held by the host
    CUTKMarkupScrollBar* bar = nullptr;        // held by the viewer
    int barLeft = 0;
    int barX = 0;
};

TEST_F(ScrollBars, HoldingAnArrowRepeatsWhileThePointerStaysOnIt)
{
    Build();
    std::vector<DWORD> changes;  // tick counts of the offset's changes while held
    int last = 0;
    int offMark = 0;
    Script script;
    script.Then("to the arrow", Move(barX, 92))
        .Then("press", [&] {
            // The first entry is the time of the press and not a change of the offset. The step
            // from 0 to 16 is left out too, so changes[1] is the first repeat.
            changes.push_back(GetTickCount());
            realinput::Button(MOUSEEVENTF_LEFTDOWN);
        })
        .Wait("one line at once", [&] {
            // One line is 16. The first repeat comes much later than one tick, so this exact value
            // is seen before the offset moves on.
            if (viewer->GetOffset(1) != 16) {
                return false;
            }
            last = 16;
            return true;
        })
        .Wait("repeats", [&] {
            const int now = viewer->GetOffset(1);
            // The condition runs at each tick and notes the time whenever the offset has changed.
            // It holds at 80, which is five lines.
            if (now != last) {
                changes.push_back(GetTickCount());
                last = now;
            }
            return now >= 16 * 5;
        })
        .Then("off the arrow", Move(barX, 50))
        .Wait("off", [&] { return bar->GetTracking() != nullptr && !bar->GetTracking()->inside; })
        .Then("mark off", [&] { offMark = viewer->GetOffset(1); })
        .Pause(400)
        .Wait("no repeat off the arrow", [&] { return viewer->GetOffset(1) == offMark; })
        .Then("back on", Move(barX, 93))
        .Wait("one line at once again", [&] { return viewer->GetOffset(1) == offMark + 16; })
        .Then("release", Release())
        .Wait("loop over", [&] { return !Tracking(); });
    ASSERT_TRUE(script.Run()) << script.failure();
    EXPECT_EQ(host->context->GetCapture(), nullptr);
    EXPECT_FALSE(host->HasCapture());
    // The press and the changes to 32, 48, 64 and 80 make five entries; four are enough because
    // two repeats can fall between two ticks. The figures below also need this: they read
    // changes[1] and divide by the size less 2.
    ASSERT_GE(changes.size(), 4u);
    // The figures (not asserted: timing): from the press, the first repeat after 4/5 of the
    // double-click time, then every tenth of it; seen at the script's 10 ms ticks.
    std::printf("double-click time %u ms: first repeat %lu ms after the press, then every %lu ms\n",
                GetDoubleClickTime(), static_cast<unsigned long>(changes[1] - changes[0]),
                static_cast<unsigned long>((changes.back() - changes[1]) / (changes.size() - 2)));
    // The pointer still rests on the lower arrow after the release, so that part must remain the
    // current one.
    EXPECT_EQ(bar->GetPositions().part, CUTKMarkupScrollBar::PartSecondArrow);
}

TEST_F(ScrollBars, ADraggedThumbSnapsBackFarFromTheBarAndResumes)
{
    Build();
    // A reference, so later steps see the positions as they change; grab is computed once, before
    // the thumb moves. Taking the thumb at its middle and moving 30 pixels shifts it by 30, which
    // is about 500 * 30 / 55 = 273 positions.
    const MarkupScrollBarPositions& p = bar->GetPositions();
    const int grab = (p.thumbStart + p.thumbEnd) / 2;
    int dragged = 0;
    Script script;
    script.Then("to the thumb", Move(barX, grab))
        .Then("press", Press())
        .Wait("dragging", [&] { return bar->GetTracking() != nullptr && bar->GetTracking()->dragging; })
        .Then("drag down", Move(barX, grab + 30))
        .Wait("scrolled", [&] { return viewer->GetOffset(1) > 0; })
        .Then("mark", [&] { dragged = viewer->GetOffset(1); })
        // Far across the bar (8 bar widths and more to the left): the thumb goes back.
        .Then("stray", Move(10, grab + 30))
        .Wait("snapped back", OffsetIs(0))
        .Wait("thumb back", [&] { return bar->GetPositions().thumbStart == p.dragThumbStart; })
        .Then("come back", Move(barX, grab + 30))
        .Wait("resumed", [&] { return viewer->GetOffset(1) == dragged; })
        .Then("release", Release())
        .Wait("loop over", [&] { return !Tracking(); });
    ASSERT_TRUE(script.Run()) << script.failure();
    // The position the thumb stands for: 30 pixels of a 55-pixel track over 500 positions.
    EXPECT_EQ(dragged, bar->PosFromPixel(p.trackStart + 30));
    // The release must keep the position reached after coming back, not the one the thumb had
    // while it was snapped back.
    EXPECT_EQ(viewer->GetOffset(1), dragged);
    EXPECT_EQ(host->context->GetCapture(), nullptr);
}

TEST_F(ScrollBars, ShiftClickPutsTheThumbsCentreUnderThePointer)
{
    Build();
    const MarkupScrollBarPositions& p = bar->GetPositions();
    const int y = 70;  // in the page area after the thumb
    ASSERT_EQ(bar->HitTestPart(barX - barLeft, y), CUTKMarkupScrollBar::PartPageAfter);
    // The start of the thumb goes half its length above the pointer. With 17-pixel arrows and an
    // 11-pixel thumb it is at 70 - 5 = 65, that is 48 of 55 pixels along the track, or about 436
    // of 500.
    const int expected = bar->PosFromPixel(y - p.thumbLength / 2);
    // The Shift key goes to the foreground window's thread: until the host is there, the bar
    // reads Shift up and pages instead of jumping.
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == host->Handle(); }));
    Script script;
    script.Then("to the page area", Move(barX, y))
        .Then("shift down", [] { SendKey(VK_SHIFT, false); })
        // Wine takes the keyboard's state from the X server's as the window gets the X focus,
        // which never saw a key sent as input: a Shift sent before that is let go again, so it
        // is sent again until it has stayed down a while.
        .Wait("shift held", [since = DWORD{0}]() mutable {
            // The key's state is read at each tick. Whenever it is found up, the key is sent again
            // and the count starts over; since is 0 as long as no unbroken hold has begun.
            if (::GetAsyncKeyState(VK_SHIFT) >= 0) {
                SendKey(VK_SHIFT, false);
                since = 0;
                return false;
            }
            if (since == 0) {
                since = ::GetTickCount();
            }
            // The lambda is mutable and its copy in the step keeps since between ticks, so this
            // measures 200 ms of Shift seen down without a gap.
            return ::GetTickCount() - since >= 200;
        })
        .Then("press", Press())
        .Wait("jumped", OffsetIs(expected))
        .Then("release", Release())
        .Wait("loop over", [&] { return !Tracking(); })
        .Then("shift up", [] { SendKey(VK_SHIFT, true); });
    const bool ran = script.Run();
    // Shift is let go on every path before the assertion can leave the test, because a script that
    // failed halfway would leave the key down for the whole desktop. After a full run this is a
    // second release, which changes nothing.
    SendKey(VK_SHIFT, true);
    ASSERT_TRUE(ran) << script.failure();
    EXPECT_EQ(viewer->GetOffset(1), expected);
    // One page of a 100-pixel view ends far below 300, so this tells a jump from an ordinary page
    // step.
    EXPECT_GT(expected, 300);
}

TEST_F(ScrollBars, AThumbFillingTheTrackIgnoresPresses)
{
    Build(40);
    const MarkupScrollBarPositions& p = bar->GetPositions();
    // Makes sure that the height gives the case meant here: with 17-pixel arrows, 40 pixels leave
    // only 6 between them, and the thumb takes them all.
    ASSERT_GE(p.thumbLength, p.downArrowStart - p.upArrowEnd);
    ASSERT_EQ(bar->HitTestPart(barX - barLeft, p.thumbStart + 1), CUTKMarkupScrollBar::PartThumb);
    host->MoveTo(barX, p.thumbStart + 1);
    WaitFor([] { return false; }, 30);
    // No script is needed, because this press should not start a loop. If it did, the pump below
    // would not come back until the button was released.
    realinput::Button(MOUSEEVENTF_LEFTDOWN);
    // The press is handled at once (no loop): the pump comes back and nothing holds the mouse.
    WaitFor([] { return false; }, 100);
    EXPECT_FALSE(Tracking());
    EXPECT_EQ(host->context->GetCapture(), nullptr);
    EXPECT_FALSE(host->HasCapture());
    realinput::Button(MOUSEEVENTF_LEFTUP);
    WaitFor([] { return false; }, 50);
    EXPECT_EQ(viewer->GetOffset(1), 0);
}

// Ways a press ends other than by its release: the loop returns, nothing is left captured and
// the bar still works afterwards.
TEST_F(ScrollBars, TrackingEndsWhenTheHostIsDestroyed)
{
    Build();
    HWND window = host->Handle();
    Script script;
    // An offset of 16 shows that the press has done its first step and the loop is running. The
    // window is then destroyed from a tick which that loop itself dispatches, so the loop has to
    // return although its host is gone.
    script.Then("to the arrow", Move(barX, 92))
        .Then("press", Press())
        .Wait("held", [&] { return Tracking() && viewer->GetOffset(1) == 16; })
        .Then("destroy the host", [&] { DestroyWindow(window); })
        .Wait("loop over", [&] { return !Tracking(); });
    ASSERT_TRUE(script.Run()) << script.failure();
    EXPECT_FALSE(IsWindow(window));
    // The context is held by the Host object and not by the window, so it can still be asked after
    // the window is gone.
    EXPECT_EQ(host->context->GetCapture(), nullptr);
}

TEST_F(ScrollBars, TrackingEndsOnQuitAndLeavesTheQuitForTheOuterLoop)
{
    Build();
    // The value is global and may be left from an earlier test; without the reset an old 7 would
    // pass for the new quit.
    g_quitCode = -1;
    Script script;
    // The quit is posted while the bar's loop is reading messages. That loop has to end and also
    // pass the quit on, because Pump outside must record the 7; if the loop swallowed it, the last
    // step would time out.
    script.Then("to the arrow", Move(barX, 92))
        .Then("press", Press())
        .Wait("held", [&] { return Tracking() && viewer->GetOffset(1) == 16; })
        .Then("quit", [] { PostQuitMessage(7); })
        .Wait("loop over", [&] { return !Tracking(); })
        .Wait("quit seen outside", [] { return g_quitCode == 7; });
    ASSERT_TRUE(script.Run()) << script.failure();
    EXPECT_EQ(host->context->GetCapture(), nullptr);
    EXPECT_FALSE(host->HasCapture());
}

TEST_F(ScrollBars, TrackingEndsWhenTheHostLosesTheCaptureUnnoticed)
{
    Build();
    // The host drops WM_CAPTURECHANGED from here on, so the context is not told when the capture
    // moves. The loop has to find out by itself that the host no longer holds it.
    host->routeCaptureChanged = false;
    // A small hidden window of the same thread, needed only as somebody else to hold the capture.
    HWND other = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    Script script;
    script.Then("to the arrow", Move(barX, 92))
        .Then("press", Press())
        .Wait("held", [&] { return Tracking() && viewer->GetOffset(1) == 16; })
        .Then("capture elsewhere", [&] { SetCapture(other); })
        .Wait("loop over", [&] { return !Tracking(); })
        .Then("release", Release());
    const bool ran = script.Run();
    // The cleanup comes before the assertion, which would leave the test at once. The capture went
    // to the other window and has to be given up before that window is destroyed.
    ReleaseCapture();
    DestroyWindow(other);
    ASSERT_TRUE(ran) << script.failure();
    EXPECT_EQ(host->context->GetCapture(), nullptr);
}

TEST_F(ScrollBars, ABarDroppedByItsViewerDuringTheLoopEndsIt)
{
    Build();
    // Setting the visibility makes the viewer let go of the bar. This extra reference keeps the
    // object alive, so that it can still be examined after the loop has ended.
    bar->AddRef();
    CUTKMarkupScrollBar* held = bar;
    Script script;
    script.Then("to the arrow", Move(barX, 92))
        .Then("press", Press())
        .Wait("held", [&] { return Tracking() && viewer->GetOffset(1) == 16; })
        // A re-measure inside the loop that drops the bar (a layout change, a paint).
        .Then("drop the bar", [&] {
            viewer->SetValue(CUTKMarkupScrollViewer::s_verticalScrollBarVisibilityProperty,
                             CUTKMarkupEnum::CreateValue(CUTKMarkupScrollViewer::Disabled));
        })
        .Wait("loop over", [&] { return held->GetTracking() == nullptr; })
        .Then("release", Release());
    const bool ran = script.Run();
    // Expected and not asserted, so that the test runs on to the Release at its end whatever
    // happened.
    EXPECT_TRUE(ran) << script.failure();
    EXPECT_EQ(viewer->GetBar(1), nullptr);
    EXPECT_EQ(held->GetLogicalParent(), nullptr);
    // Only the reference taken above may be left; a higher count would mean that the viewer, the
    // context or the ended loop still holds the bar.
    EXPECT_EQ(held->GetRefCount(), 1);
    EXPECT_EQ(host->context->GetCapture(), nullptr);
    EXPECT_EQ(viewer->GetOffset(1), 0);
    held->Release();
}

// ---- the picture ----------------------------------------------------------------------------

namespace {

// A grid with a gradient border holding shapes, push buttons, check boxes and radio buttons,
// and a scroll viewer over a column of gradient borders.
const wchar_t kShowcase[] =
    L"<Grid Background='#F4F4F4'>"
    L"<Grid.ColumnDefinitions><ColumnDefinition Width='*'/><ColumnDefinition Width='170'/>"
    L"</Grid.ColumnDefinitions>"
    L"<Grid.RowDefinitions><RowDefinition Height='Auto'/><RowDefinition Height='*'/>"
    L"</Grid.RowDefinitions>"
    L"<Border Grid.ColumnSpan='2' Margin='6' Padding='6' BorderThickness='2' CornerRadius='6' "
    L"BorderBrush='#406080'>"
    L"<Border.Background><LinearGradientBrush StartPoint='0,0' EndPoint='1,0'>"
    L"<GradientStop Color='#FFFFFF' Offset='0'/><GradientStop Color='#90B8E0' Offset='1'/>"
    L"</LinearGradientBrush></Border.Background>"
    L"<StackPanel Orientation='Horizontal'>"
    L"<Ellipse Width='24' Height='24' Fill='Orange' Stroke='Black'/>"
    L"<Rectangle Width='40' Height='24' Fill='SeaGreen' Margin='8,0,0,0'/>"
    L"<Path Data='M 0 24 L 12 0 L 24 24 Z' Fill='Crimson' Margin='8,0,0,0'/>"
    L"</StackPanel></Border>"
    L"<StackPanel Grid.Row='1' Margin='6'>"
    L"<Button Margin='0,0,0,4'>Play</Button>"
    L"<Button Margin='0,0,0,4' Background='#C8DCF0'>Pause (background)</Button>"
    L"<CheckBox IsChecked='True' Margin='0,2,0,2'>Loop</CheckBox>"
    L"<CheckBox IsThreeState='True' IsChecked='' Margin='0,2,0,2'>Shuffle (indeterminate)</CheckBox>"
    L"<RadioButton IsChecked='True' Margin='0,2,0,2'>Camera</RadioButton>"
    L"<RadioButton Margin='0,2,0,2'>Screen</RadioButton>"
    L"</StackPanel>"
    L"<ScrollViewer Grid.Row='1' Grid.Column='1' Margin='6'><StackPanel>"
    L"<Border Height='50' Margin='2' BorderThickness='1' BorderBrush='Black'><Border.Background>"
    L"<LinearGradientBrush StartPoint='0,0' EndPoint='0,1'><GradientStop Color='Gold' Offset='0'/>"
    L"<GradientStop Color='OrangeRed' Offset='1'/></LinearGradientBrush></Border.Background></Border>"
    L"<Border Height='50' Margin='2' BorderThickness='1' BorderBrush='Black'><Border.Background>"
    L"<LinearGradientBrush StartPoint='0,0' EndPoint='1,1'><GradientStop Color='PaleGreen' Offset='0'/>"
    L"<GradientStop Color='DarkGreen' Offset='1'/></LinearGradientBrush></Border.Background></Border>"
    L"<Border Height='50' Margin='2' BorderThickness='1' BorderBrush='Black'><Border.Background>"
    L"<LinearGradientBrush StartPoint='0,0' EndPoint='1,0'><GradientStop Color='LightBlue' Offset='0'/>"
    L"<GradientStop Color='Navy' Offset='1'/></LinearGradientBrush></Border.Background></Border>"
    L"<Border Height='50' Margin='2' BorderThickness='1' BorderBrush='Black'><Border.Background>"
    L"<LinearGradientBrush StartPoint='0,0' EndPoint='0,1'><GradientStop Color='Plum' Offset='0'/>"
    L"<GradientStop Color='Purple' Offset='1'/></LinearGradientBrush></Border.Background></Border>"
    L"<Border Height='50' Margin='2' BorderThickness='1' BorderBrush='Black'><Border.Background>"
    L"<LinearGradientBrush StartPoint='0,0' EndPoint='1,1'><GradientStop Color='LightYellow' Offset='0'/>"
    L"<GradientStop Color='Olive' Offset='1'/></LinearGradientBrush></Border.Background></Border>"
    L"<Border Height='50' Margin='2' BorderThickness='1' BorderBrush='Black'><Border.Background>"
    L"<LinearGradientBrush StartPoint='0,0' EndPoint='1,0'><GradientStop Color='MistyRose' Offset='0'/>"
    L"<GradientStop Color='Firebrick' Offset='1'/></LinearGradientBrush></Border.Background></Border>"
    L"<Border Height='50' Margin='2' BorderThickness='1' BorderBrush='Black'><Border.Background>"
    L"<LinearGradientBrush StartPoint='0,0' EndPoint='0,1'><GradientStop Color='Lavender' Offset='0'/>"
    L"<GradientStop Color='SlateBlue' Offset='1'/></LinearGradientBrush></Border.Background></Border>"
    L"<Border Height='50' Margin='2' BorderThickness='1' BorderBrush='Black'><Border.Background>"
    L"<LinearGradientBrush StartPoint='0,0' EndPoint='1,1'><GradientStop Color='Honeydew' Offset='0'/>"
    L"<GradientStop Color='Teal' Offset='1'/></LinearGradientBrush></Border.Background></Border>"
    L"</StackPanel></ScrollViewer>"
    L"</Grid>";

CUTKMarkupScrollViewer* FindViewer(CUTKMarkupVisual* visual)
{
    // Searches depth first and tests the visual itself before its children, so the first viewer in
    // tree order is found, however deep in panels and borders. The argument must not be null; null
    // comes back when the subtree has no viewer.
    if (auto* viewer = MarkupCast<CUTKMarkupScrollViewer>(visual)) {
        return viewer;
    }
    const int count = visual->GetVisualChildrenCount();
    for (int i = 0; i < count; ++i) {
        if (CUTKMarkupScrollViewer* found = FindViewer(visual->GetVisualChild(i))) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

TEST(Showcase, ScrollViewerMidDrag)
{
    Host host(420, 250);
    CUTKRef<CUTKMarkupUIElement> root = MarkupParseText(host.context, kShowcase);
    // A text that cannot be parsed skips the test with the context's own message instead of
    // failing it, because the elements it uses may be absent from a build.
    if (root == nullptr) {
        GTEST_SKIP() << "the showcase needs grid, border and shapes, not in this build: "
                     << std::string(host.context->GetLastError().begin(),
                                    host.context->GetLastError().end());
    }
    host.Show(root);
    CUTKMarkupScrollViewer* viewer = FindViewer(root);
    ASSERT_NE(viewer, nullptr);
    CUTKMarkupScrollBar* bar = viewer->GetBar(1);
    ASSERT_NE(bar, nullptr);
    // The column holds eight borders of 50 + 2 * 2 = 54 pixels, 432 in all, more than the
    // 250-pixel window can show, so there is something to drag.
    ASSERT_TRUE(bar->IsScrollable());
    const RECT where = host.context->GetClientBoundingRect(bar);
    const MarkupScrollBarPositions& p = bar->GetPositions();
    const int x = (where.left + where.right) / 2;
    // The positions are relative to the bar, so its top in the client area is added to get a point
    // for MoveTo.
    const int grab = where.top + (p.thumbStart + p.thumbEnd) / 2;
    // Asked without a buffer, the function returns the size it would need, which is not zero for a
    // variable that exists, even with an empty value. The result only chooses the picture's file
    // name.
    const bool classic = GetEnvironmentVariableW(L"ORVANE_THEME_RUN", nullptr, 0) != 0;
    Script script;
    script.Then("to the thumb", [&] { host.MoveTo(x, grab); })
        .Then("press", [] { realinput::Button(MOUSEEVENTF_LEFTDOWN); })
        .Wait("dragging", [&] { return bar->GetTracking() != nullptr && bar->GetTracking()->dragging; })
        .Then("drag", [&] { host.MoveTo(x, grab + 30); })
        .Wait("scrolled", [&] { return viewer->GetOffset(1) > 0; })
        .Then("picture", [&] {
            // Paints at once, still inside the bar's loop, so the picture shows the thumb where it
            // has been dragged and does not depend on a later WM_PAINT.
            RedrawWindow(host.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            shelltest::Shot(classic ? L"markup-controls-classic-mid-drag.bmp"
                                    : L"markup-controls-themed-mid-drag.bmp",
                            host.ScreenRect());
        })
        .Then("release", [] { realinput::Button(MOUSEEVENTF_LEFTUP); })
        .Wait("loop over", [&] { return bar->GetTracking() == nullptr; });
    ASSERT_TRUE(script.Run()) << script.failure();
    EXPECT_GT(viewer->GetOffset(1), 0);
    // Staying short of the maximum shows that the 30 pixels led to a place in the middle and not
    // to the end of the track.
    EXPECT_LT(viewer->GetOffset(1), viewer->GetMaxOffset(1));
}
