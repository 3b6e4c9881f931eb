// The press-and-hold loop on a real window, driven by posted input: release inside and
// outside, the repeat timer 4269 (posted ticks and the real timer), and the ways the loop ends
// early (WM_QUIT posted again, the window destroyed, the capture taken, the bar gone).
#include "toolkit/controls/ControlPressLoop.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Private messages let a test post an event that then happens inside the loop, when the loop
// dispatches it to the window procedure.
constexpr UINT kDestroyMe = WM_APP + 1;
constexpr UINT kStealCapture = WM_APP + 2;

// The second window that can take the capture. It is made on the same thread because SetCapture
// works only for the calling thread's windows.
HWND g_other = nullptr;

LRESULT CALLBACK PressWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kDestroyMe) {
        ::DestroyWindow(hwnd);
        return 0;
    }
    if (message == kStealCapture) {
        ::SetCapture(g_other);
        return 0;
    }
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

class PressWindow {
public:
    PressWindow()
    {
        // Every PressWindow registers the same class. After the first one the call fails because
        // the class exists, and the windows are created from that class.
        WNDCLASSW wc{};
        wc.lpfnWndProc = PressWindowProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"OrvanePressLoopTest";
        ::RegisterClassW(&wc);
        m_window = ::CreateWindowExW(0, wc.lpszClassName, L"press", WS_POPUP | WS_VISIBLE, 200,
                                     200, 300, 40, nullptr, nullptr, wc.hInstance, nullptr);
        g_other = ::CreateWindowExW(0, wc.lpszClassName, L"other", WS_POPUP | WS_VISIBLE, 600,
                                    200, 50, 40, nullptr, nullptr, wc.hInstance, nullptr);
    }
    ~PressWindow()
    {
        // One test destroys the window while the loop runs, so the handle may be gone by now.
        if (::IsWindow(m_window)) {
            ::DestroyWindow(m_window);
        }
        ::DestroyWindow(g_other);
        g_other = nullptr;
    }
    void Post(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        ::PostMessageW(m_window, message, wParam, lParam);
    }
    // Positions are client coordinates of the pressed window, the same as those of kButton.
    void Move(int x, int y) const { Post(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y)); }
    void Up(int x, int y) const { Post(WM_LBUTTONUP, 0, MAKELPARAM(x, y)); }
    HWND m_window = nullptr;
};

class Sink : public IControlPressSink {
public:
    bool IsPressSelected() override { return m_selected; }
    void SetPressSelected(bool selected) override
    {
        // Counts real changes only, so setting the same state again on every move does not alter
        // the number.
        if (selected != m_selected) {
            ++m_changes;
        }
        m_selected = selected;
    }
    void ExecuteRepeat() override
    {
        ++m_executed;
        if (m_onExecute) {
            m_onExecute(m_executed);
        }
    }
    bool HasBar() override { return m_hasBar; }

    // Starts selected, as a button is at the moment of the press.
    bool m_selected = true;
    bool m_hasBar = true;
    int m_executed = 0;
    int m_changes = 0;
    std::function<void(int)> m_onExecute;
};

const RECT kButton{10, 5, 40, 35};

} // namespace

// The release is accepted only if the pointer is over the button at that time, so leaving and
// coming back still counts. The interval of 0 means no repeating, which is why nothing is executed
// during the loop.
TEST(ControlPressLoop, ReleaseTable)
{
    struct Case {
        const char* name;
        std::function<void(const PressWindow&)> input;
        bool accepted;
        bool selectedAfter;
    };
    const Case cases[] = {
        {"release without moving", [](const PressWindow& w) { w.Up(20, 20); }, true, true},
        {"moved outside and released there",
         [](const PressWindow& w) {
             w.Move(100, 20);
             w.Up(100, 20);
         },
         false, false},
        {"outside, back inside, released",
         [](const PressWindow& w) {
             w.Move(100, 20);
             w.Move(30, 10);
             w.Up(30, 10);
         },
         true, true},
        {"moved inside only",
         [](const PressWindow& w) {
             w.Move(12, 7);
             w.Up(12, 7);
         },
         true, true},
    };
    for (const Case& c : cases) {
        PressWindow window;
        Sink sink;
        // All input is posted before Run starts and waits in the queue of this thread, so the loop
        // reads it in a fixed order without a second thread.
        c.input(window);
        const auto result = ControlPressLoop::Run(window.m_window, kButton, 0, sink);
        EXPECT_EQ(result.accepted, c.accepted) << c.name;
        EXPECT_FALSE(result.quit) << c.name;
        EXPECT_FALSE(result.lost) << c.name;
        EXPECT_EQ(sink.m_selected, c.selectedAfter) << c.name;
        EXPECT_EQ(sink.m_executed, 0) << c.name;
        EXPECT_EQ(::GetCapture(), nullptr) << c.name;
    }
}

TEST(ControlPressLoop, RepeatExecutesOnPressAndOnEachTickWhileSelected)
{
    PressWindow window;
    Sink sink;
    window.Post(WM_TIMER, ControlPressLoop::kRepeatTimer);
    window.Post(WM_TIMER, ControlPressLoop::kRepeatTimer);
    window.Post(WM_TIMER, 77); // another timer is only dispatched
    window.Move(200, 20);      // outside: ticks do nothing
    window.Post(WM_TIMER, ControlPressLoop::kRepeatTimer);
    window.Move(20, 20);
    window.Post(WM_TIMER, ControlPressLoop::kRepeatTimer);
    window.Up(20, 20);
    // Windows generates WM_TIMER only when no other message is waiting, so the real timer adds no
    // ticks while the posted input is being read and the count stays exact.
    const auto result = ControlPressLoop::Run(window.m_window, kButton, 100, sink);
    EXPECT_TRUE(result.accepted);
    EXPECT_EQ(sink.m_executed, 1 + 2 + 1); // at once, two ticks, one tick back inside
    // Once when the pointer leaves the button and once when it returns.
    EXPECT_EQ(sink.m_changes, 2);
    // The loop killed its timer: nothing is left to kill.
    EXPECT_FALSE(::KillTimer(window.m_window, ControlPressLoop::kRepeatTimer));
}

// One execution comes at the press and three from timer ticks. The release is posted from inside
// the fourth, and as a posted message it is read before another timer tick is generated.
TEST(ControlPressLoop, RealRepeatTimerKeepsExecutingUntilRelease)
{
    PressWindow window;
    Sink sink;
    sink.m_onExecute = [&window](int count) {
        if (count == 4) {
            window.Up(20, 20);
        }
    };
    const auto result = ControlPressLoop::Run(window.m_window, kButton, 100, sink);
    EXPECT_TRUE(result.accepted);
    EXPECT_EQ(sink.m_executed, 4); // the release stops it: no execute after it
    EXPECT_FALSE(::KillTimer(window.m_window, ControlPressLoop::kRepeatTimer));
}

// Nothing is accepted in any of these endings, and exactly one of quit and lost is set. A quit is
// posted again with its exit code, so that the message loop outside can end as well.
TEST(ControlPressLoop, EndsOnQuitWindowCaptureOrBar)
{
    struct Case {
        const char* name;
        std::function<void(PressWindow&, Sink&)> setup;
        bool quit;
    };
    const Case cases[] = {
        {"WM_QUIT", [](PressWindow&, Sink&) { ::PostQuitMessage(7); }, true},
        {"window destroyed", [](PressWindow& w, Sink&) { w.Post(kDestroyMe); }, false},
        {"capture taken", [](PressWindow& w, Sink&) { w.Post(kStealCapture); }, false},
        {"bar gone",
         [](PressWindow&, Sink& s) { s.m_onExecute = [&s](int) { s.m_hasBar = false; }; }, false},
    };
    for (const Case& c : cases) {
        PressWindow window;
        Sink sink;
        c.setup(window, sink);
        if (!c.quit) {
            // Input after the event that ends the loop stays unread. (WM_QUIT comes only once
            // the queue is empty, so nothing can follow it.)
            window.Post(WM_TIMER, ControlPressLoop::kRepeatTimer);
        }
        const auto result = ControlPressLoop::Run(window.m_window, kButton, 100, sink);
        EXPECT_FALSE(result.accepted) << c.name;
        EXPECT_EQ(result.quit, c.quit) << c.name;
        EXPECT_EQ(result.lost, !c.quit) << c.name;
        // Only the execution at the press counts. A second one would mean that the loop had read
        // the tick posted after its end.
        EXPECT_EQ(sink.m_executed, 1) << c.name;
        // Compared with the window and not with null, because in the stolen case the other window
        // rightly keeps the capture.
        EXPECT_NE(::GetCapture(), window.m_window) << c.name;
        MSG msg;
        // Taking the message out also matters for the next round, whose loop would otherwise end
        // at once on the old WM_QUIT.
        const bool quitSeen = ::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
        EXPECT_EQ(quitSeen, c.quit) << c.name;
        if (quitSeen) {
            EXPECT_EQ(msg.wParam, 7u) << c.name;
        }
        // Empties the queue so that unread input from this round does not reach the next one.
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::DispatchMessageW(&msg); // WM_PAINT stays queued until it is handled
        }
        ::ReleaseCapture();
    }
}
