// The toolkit's general modal loop, driven by messages posted to a window of the test's thread:
// what reaches the handler and the window, in which order, and how the loop ends (the handler,
// the turn callback, a lost capture, a quit request, a release that went elsewhere).
#include "toolkit/common/ModalDragWait.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// What the window and the handler saw, one letter each: P a paint, D a message dispatched to
// the window, C a character at the window; m a move, k a key, c a character at the handler.
std::string g_log;

LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        ::BeginPaint(window, &paint);
        ::EndPaint(window, &paint);
        g_log += 'P';
        return 0;
    }
    case WM_CHAR:
        g_log += 'C';
        return 0;
    case WM_APP + 1:
        g_log += 'D';
        return 0;
    default:
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
}

// Messages the cases post.
constexpr UINT kLoseCapture = WM_APP;      // the handler gives up the capture
constexpr UINT kToWindow = WM_APP + 1;     // passed on to the window
constexpr UINT kEndLater = WM_APP + 2;     // ends the loop after what is queued behind it
constexpr UINT kLetGo = WM_APP + 3;        // what the loop holds goes

class ModalLoopTest : public testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = RecordingProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"ModalLoopTestWindow";
        ::RegisterClassW(&wc);
        m_window = ::CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP | WS_VISIBLE, 100, 100,
                                     120, 80, nullptr, nullptr, wc.hInstance, nullptr);
        ASSERT_NE(nullptr, m_window);
        Drain();
        g_log.clear();
    }
    void TearDown() override
    {
        ::ReleaseCapture();
        ::DestroyWindow(m_window);
        Drain();
    }
    static void Drain()
    {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message != WM_QUIT) {
                ::DispatchMessageW(&msg);
            }
        }
    }
    void Post(UINT message, WPARAM wParam = 0) const
    {
        ::PostMessageW(m_window, message, wParam, MAKELPARAM(10, 10));
    }
    // The handler of the cases: moves and characters are logged and taken, keys logged and
    // passed on, the release ends the loop.
    LoopMessage Handle(const MSG& msg)
    {
        switch (msg.message) {
        case WM_MOUSEMOVE:
            g_log += 'm';
            return LoopMessage::handled;
        case WM_KEYDOWN:
            g_log += 'k';
            return LoopMessage::dispatch;
        case WM_CHAR:
            g_log += 'c';
            return LoopMessage::handled;
        case WM_LBUTTONUP:
            return LoopMessage::end;
        case kLoseCapture:
            ::ReleaseCapture();
            return LoopMessage::handled;
        case kLetGo:
            m_held = false;
            return LoopMessage::handled;
        case kEndLater:
            if (msg.wParam == 0) {
                Post(kEndLater, 1);
                return LoopMessage::handled;
            }
            return LoopMessage::end;
        default:
            return LoopMessage::dispatch;
        }
    }

    HWND m_window = nullptr;
    bool m_held = true;
};

// A quit request left in the queue, or -1; the rest is dispatched (a paint left waiting
// comes again until it is).
int TakeQuit()
{
    MSG msg;
    int code = -1;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            code = static_cast<int>(msg.wParam);
        } else {
            ::DispatchMessageW(&msg);
        }
    }
    return code;
}

TEST_F(ModalLoopTest, EndsAndDeliversAsTheCaseSays)
{
    enum Setup { none, invalidate };
    struct Case {
        const char* what;
        // m move, u release, q quit 7, l capture lost, g let go, d to window, k key A, e end
        const char* posts;
        Setup setup;
        bool capture;
        int paints;
        bool translate;
        bool releaseElsewhere;
        bool repostQuit;
        ModalLoopEnd end;
        const char* log;
        int quitLeft;  // the quit code found in the queue afterwards, or -1
    } cases[] = {
        {"moves, then the release ends it", "mmum", none, true, 0, false, false, true,
         ModalLoopEnd::ended, "mm", -1},
        {"other messages reach the window", "dmdu", none, true, 0, false, false, true,
         ModalLoopEnd::ended, "DmD", -1},
        {"a quit ends it and is posted again", "mq", none, true, 0, false, false, true,
         ModalLoopEnd::quit, "m", 7},
        {"a quit taken for the caller", "q", none, true, 0, false, false, false,
         ModalLoopEnd::quit, "", -1},
        {"the capture lost while handling", "lmu", none, true, 0, false, false, true,
         ModalLoopEnd::captureLost, "", -1},
        {"what the loop holds goes", "gmu", none, true, 0, false, false, true,
         ModalLoopEnd::captureLost, "", -1},
        {"without a capture the loop runs all the same", "mu", none, false, 0, false, false, true,
         ModalLoopEnd::ended, "m", -1},
        {"paints wait behind posted messages", "mu", invalidate, true, 0, false, false, true,
         ModalLoopEnd::ended, "m", -1},
        {"paints first when asked", "mu", invalidate, true, ModalLoop::kAllPaints, false, false,
         true, ModalLoopEnd::ended, "Pm", -1},
        {"a quit met among the paints", "q", invalidate, true, 1, false, false, true,
         ModalLoopEnd::quit, "", 7},
        {"keys translated when asked", "ke", none, true, 0, true, false, true,
         ModalLoopEnd::ended, "kc", -1},
        {"keys not translated otherwise", "ke", none, true, 0, false, false, true,
         ModalLoopEnd::ended, "k", -1},
        // The button is up here and nothing posted is a real release.
        {"a release elsewhere after the queued moves", "mm", none, true, 0, false, true, true,
         ModalLoopEnd::buttonReleased, "mm", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_log.clear();
        if (c.setup == invalidate) {
            ::InvalidateRect(m_window, nullptr, FALSE);
        }
        for (const char* p = c.posts; *p != '\0'; ++p) {
            switch (*p) {
            case 'm': Post(WM_MOUSEMOVE, MK_LBUTTON); break;
            case 'u': Post(WM_LBUTTONUP); break;
            case 'q': ::PostQuitMessage(7); break;
            case 'l': Post(kLoseCapture); break;
            case 'g': Post(kLetGo); break;
            case 'd': Post(kToWindow); break;
            case 'k': ::PostMessageW(m_window, WM_KEYDOWN, 'A', 0x001E0001); break;
            case 'e': Post(kEndLater); break;
            default: FAIL() << *p;
            }
        }
        if (c.capture) {
            ::SetCapture(m_window);
        }
        ModalLoop loop;
        loop.capture = c.capture ? m_window : nullptr;
        loop.paintsPerTurn = c.paints;
        loop.translate = c.translate;
        loop.endOnReleaseElsewhere = c.releaseElsewhere;
        loop.repostQuit = c.repostQuit;
        m_held = true;
        loop.holds = [&] { return m_held; };
        loop.onMessage = [&](MSG& msg) { return Handle(msg); };
        // A case that would wait for ever fails instead.
        int turns = 0;
        loop.waitMs = 100;
        loop.onTurn = [&] { return ++turns < 50; };
        const ModalLoopResult result = loop.Run();
        EXPECT_EQ(c.end, result.end);
        if (c.end == ModalLoopEnd::quit) {
            EXPECT_EQ(7u, result.quitCode);
        }
        EXPECT_EQ(c.log, g_log);
        EXPECT_EQ(nullptr, ::GetCapture()) << "the capture is given up";
        EXPECT_EQ(c.quitLeft, TakeQuit());
        ::ValidateRect(m_window, nullptr);
    }
}

TEST_F(ModalLoopTest, TurnsComeRoundWhileNothingIsQueued)
{
    // The turn callback runs again after each wait, however the wait is told.
    for (const bool told : {false, true}) {
        SCOPED_TRACE(told ? "nextWait" : "waitMs");
        ::SetCapture(m_window);
        int turns = 0;
        int waits = 0;
        ModalLoop loop;
        loop.capture = m_window;
        loop.onTurn = [&] { return ++turns < 3; };
        if (told) {
            loop.nextWait = [&] {
                ++waits;
                return DWORD{10};
            };
        } else {
            loop.waitMs = 10;
        }
        const ModalLoopResult result = loop.Run();
        EXPECT_EQ(ModalLoopEnd::stopped, result.end);
        EXPECT_EQ(3, turns);
        EXPECT_EQ(told ? 2 : 0, waits);
        EXPECT_EQ(nullptr, ::GetCapture());
    }
}

TEST_F(ModalLoopTest, CaptureKeptWhenTheCallerGivesItUp)
{
    ::SetCapture(m_window);
    Post(WM_LBUTTONUP);
    ModalLoop loop;
    loop.capture = m_window;
    loop.releaseCapture = false;
    loop.onMessage = [&](MSG& msg) { return Handle(msg); };
    EXPECT_EQ(ModalLoopEnd::ended, loop.Run().end);
    EXPECT_EQ(m_window, ::GetCapture());
}

TEST_F(ModalLoopTest, PendingPaintsUpToTheLimit)
{
    HWND second =
        ::CreateWindowExW(0, L"ModalLoopTestWindow", L"", WS_POPUP | WS_VISIBLE, 300, 100, 120,
                          80, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(nullptr, second);
    Drain();
    for (const int limit : {1, 2}) {
        g_log.clear();
        ::InvalidateRect(m_window, nullptr, FALSE);
        ::InvalidateRect(second, nullptr, FALSE);
        WPARAM code = 0;
        EXPECT_TRUE(DispatchPendingPaints(limit, code));
        EXPECT_EQ(std::string(static_cast<size_t>(limit), 'P'), g_log);
        ::ValidateRect(m_window, nullptr);
        ::ValidateRect(second, nullptr);
    }
    ::PostQuitMessage(4);
    WPARAM code = 0;
    EXPECT_FALSE(DispatchPendingPaints(ModalLoop::kAllPaints, code));
    EXPECT_EQ(4u, code);
    EXPECT_EQ(-1, TakeQuit()) << "the pump took the quit request";
    ::DestroyWindow(second);
}

}  // namespace
