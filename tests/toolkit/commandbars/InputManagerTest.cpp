// The per-thread keyboard and mouse managers on real windows under Xvfb: hooks that exist only
// while sinks do, the sinks' answers, Alt and deactivation closing tracked bars, clicks
// outside, on trusted windows and inside locked bars, the nested close, the mouse-leave watch,
// and real input through SendInput (thread hooks never see posted input).
#include "toolkit/commandbars/CUTKCommandBar.h"
#include "toolkit/commandbars/CUTKKeyboardManager.h"
#include "toolkit/commandbars/CUTKMouseManager.h"
#include "toolkit/common/CUTKHookManagerHookAble.h"

#include "tests/toolkit/common/RealInput.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace realinput = orvane::test::realinput;

// Each round empties the queue and then waits up to 10 ms for more input, so the default 10 rounds
// take about 100 ms on an idle thread. Timer ticks, real input and the thread hooks get their turn
// here; a test that expects one of them has to pump first.
void Pump(int rounds = 10)
{
    for (int i = 0; i < rounds; ++i) {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

// ---- a plain window that records what it gets ----

struct Recorder {
    // Kept in arrival order and without the parameters; sent and posted messages end up in the
    // same list.
    std::vector<UINT> messages;
    int Count(UINT message) const
    {
        int n = 0;
        for (UINT m : messages) {
            n += m == message ? 1 : 0;
        }
        return n;
    }
};

// Works as a default window that also notes each message identifier, so recording does not change
// how the window behaves.
LRESULT CALLBACK RecordingProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The pointer is null while CreateWindowExW runs and again once the destructor has cleared it,
    // so messages of creation and destruction are not recorded.
    if (auto* recorder = reinterpret_cast<Recorder*>(::GetWindowLongPtrW(wnd, GWLP_USERDATA))) {
        recorder->messages.push_back(message);
    }
    return ::DefWindowProcW(wnd, message, wParam, lParam);
}

class TestWindow {
public:
    TestWindow(int x, int y, int cx, int cy, DWORD style = WS_POPUP | WS_VISIBLE,
               HWND parent = nullptr)
    {
        // The class is registered once per process; a second RegisterClassW under the same name
        // would fail.
        static bool registered = false;
        if (!registered) {
            WNDCLASSW wc{};
            wc.lpfnWndProc = RecordingProc;
            wc.hInstance = ::GetModuleHandleW(nullptr);
            wc.lpszClassName = L"OrvaneInputTestWindow";
            wc.hCursor = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
            wc.hbrBackground = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
            ::RegisterClassW(&wc);
            registered = true;
        }
        // The window belongs to the calling thread, so that thread's hooks see its messages and
        // that thread has to pump and destroy it.
        m_wnd = ::CreateWindowExW(0, L"OrvaneInputTestWindow", L"input test", style, x, y, cx,
                                  cy, parent, nullptr, ::GetModuleHandleW(nullptr), nullptr);
        ::SetWindowLongPtrW(m_wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&m_recorder));
    }
    // The window may already be gone, for instance together with its parent, hence the check. The
    // recorder is unhooked before DestroyWindow so that the messages of the teardown do not go
    // into it.
    ~TestWindow()
    {
        if (::IsWindow(m_wnd)) {
            ::SetWindowLongPtrW(m_wnd, GWLP_USERDATA, 0);
            ::DestroyWindow(m_wnd);
        }
    }
    // The window holds the address of m_recorder in its user data, so a copy would share the
    // window while the messages went on to the first object.
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    HWND Wnd() const { return m_wnd; }
    // The result is in screen coordinates for child windows too, as the hooks and SetCursorPos
    // expect. A popup at (100, 100) sized 120 by 80 has the rectangle (100, 100, 220, 180) and
    // gives (160, 140).
    POINT Center() const
    {
        RECT rc{};
        ::GetWindowRect(m_wnd, &rc);
        return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    }
    Recorder& Messages() { return m_recorder; }

private:
    HWND m_wnd = nullptr;
    Recorder m_recorder;
};

// ---- a tracked bar: a command bar over a plain window, recording what the managers do ----

class TestBar : public CUTKCommandBar {
public:
    // Several bars can share one `closed` vector, which then shows the order in which they were
    // closed. The vector is not owned, and null means no log.
    explicit TestBar(std::vector<TestBar*>* closed = nullptr) : m_closed(closed) {}
    // Takes the bar off the manager's list before the object goes, as the manager holds plain
    // pointers.
    ~TestBar() override { Leave(); }

    void AttachWindow(HWND wnd) { Attach(wnd); }
    // Can run more than once: detaching depends on m_hWnd, and a bar that is not tracked may be
    // removed as well. The window stays alive and remains with its TestWindow, so another bar can
    // attach to it afterwards. It does not count as a lost tracking and writes nothing to the log.
    void Leave()
    {
        if (m_hWnd != nullptr) {
            Detach();
        }
        GetThreadMouseManager()->RemoveTrackedBar(this);
    }

    // Leaving tracking removes the bar (and, when asked, the bars it closes with it).
    void OnTrackLost() override
    {
        // Counted and logged before the stayTracked test, so a bar that refuses to leave still
        // shows that it was asked.
        ++trackLost;
        if (m_closed != nullptr) {
            m_closed->push_back(this);
        }
        if (stayTracked) {
            return;
        }
        // The bar goes off the list before its children are closed, so the manager's list can
        // shrink by several entries during one call. The walk in the manager has to cope with
        // that.
        GetThreadMouseManager()->RemoveTrackedBar(this);
        // The children are called directly and not through the manager, and their own children
        // follow in the same way. The links must not form a circle, or the recursion would not
        // end.
        for (TestBar* child : closesWithIt) {
            child->OnTrackLost();
        }
    }
    void ResetSelection() override { ++resets; }
    // Takes screen coordinates. A bar without a window holds no point, so every click counts as
    // outside it. PtInRect leaves out the right and bottom edges: a bar from x = 100 with width
    // 120 holds 219 but not 220.
    BOOL IsPointInBar(CPoint ptScreen) const override
    {
        if (m_hWnd == nullptr) {
            return FALSE;
        }
        RECT rc{};
        ::GetWindowRect(m_hWnd, &rc);
        return ::PtInRect(&rc, ptScreen);
    }

    int trackLost = 0;
    int resets = 0;
    // Makes OnTrackLost return without removing the bar, which leaves the removal to the manager.
    BOOL stayTracked = FALSE;
    std::vector<TestBar*> closesWithIt;

private:
    std::vector<TestBar*>* m_closed;
};

// Owns test bars (command bars are reference counted).
class Bars {
public:
    // Each bar leaves its window and the manager's list before its reference is given up. Where
    // bars are attached to windows, declare Bars after the windows, so that the bars detach while
    // the windows still exist, or call Leave by hand.
    ~Bars()
    {
        for (TestBar* bar : m_bars) {
            bar->Leave();
            bar->InternalRelease();
        }
    }
    // The caller gets a plain pointer that it must not release; it is good until the Bars object
    // goes.
    TestBar* New(std::vector<TestBar*>* closed = nullptr)
    {
        m_bars.push_back(new TestBar(closed));
        return m_bars.back();
    }

private:
    std::vector<TestBar*> m_bars;
};

// Leaves the thread's mouse manager as a test found it.
class MouseManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_manager = GetThreadMouseManager();
        // A bar left over from an earlier test would change what counts as the first tracked bar
        // and which clicks are outside, so the test stops here.
        ASSERT_EQ(0, m_manager->GetTrackedCount());
        m_manager->SetIgnoreLButtonUp(FALSE);
        // The value is unlike the points the tests use, so the first move of a test is not taken
        // for a repetition of the last one.
        CUTKMouseManager::SetLastMousePosition(POINT{-1, -1});
    }
    void TearDown() override
    {
        m_manager->SendTrackLost();
        // Each removal shortens the array, so the first entry is taken until none is left instead
        // of counting an index upwards.
        while (m_manager->GetTrustedArray().GetSize() > 0) {
            m_manager->RemoveTrustedWindow(m_manager->GetTrustedArray()[0]);
        }
        // Locks are counted, so each LockTracking needs its own UnlockTracking; a test that
        // stopped halfway may have left some.
        while (m_manager->GetLockCount() > 0) {
            m_manager->UnlockTracking();
        }
        // The selected bar was owned by the test body and is gone by now, so the manager must not
        // keep its pointer.
        m_manager->SetSelected(nullptr);
        // A null window ends the watch, so that no window of this test is still watched when the
        // next one starts.
        m_manager->TrackMouseLeave(nullptr);
    }
    CUTKMouseManager* m_manager = nullptr;
};

// ---- keyboard manager ----

class AnsweringSink : public CUTKHookManagerHookAble {
public:
    // The answers, as the tests below show them: 0 passes the key to the next older sink, 2 lets
    // it through to the window, and other values swallow it. The tag goes into `calls` so that a
    // test can see who was asked and in what order.
    AnsweringSink(int answer, std::vector<int>* calls, int tag)
        : m_answer(answer), m_calls(calls), m_tag(tag)
    {
    }
    int OnHookMessage(HWND, UINT message, WPARAM& wParam, LPARAM&, LRESULT&) override
    {
        if (m_calls != nullptr) {
            m_calls->push_back(m_tag);
        }
        lastMessage = message;
        lastKey = wParam;
        // Runs after the call has been recorded, so a callback that unregisters this very sink
        // does not lose the record.
        if (onCall) {
            onCall();
        }
        return m_answer;
    }
    void SetAnswer(int answer) { m_answer = answer; }

    UINT lastMessage = 0;
    WPARAM lastKey = 0;
    // Lets a test change the manager from inside the walk over its sinks; empty means nothing
    // extra happens.
    std::function<void()> onCall;

private:
    int m_answer;
    std::vector<int>* m_calls;
    int m_tag;
};

TEST(KeyboardManager, HooksExistOnlyWhileSinksDo)
{
    CUTKKeyboardManager manager;
    AnsweringSink a(0, nullptr, 1);
    AnsweringSink b(0, nullptr, 2);
    EXPECT_FALSE(manager.IsKeyboardHooked());
    EXPECT_FALSE(manager.IsCallWndHooked());
    manager.HookKeyboard(&a);
    EXPECT_TRUE(manager.IsKeyboardHooked());
    EXPECT_TRUE(manager.IsCallWndHooked());
    // Registering the same sink again is ignored, so the count stays at 1 and a single unhook is
    // enough to take it away.
    manager.HookKeyboard(&a);
    EXPECT_EQ(1, manager.GetSinkCount());
    manager.HookKeyboard(&b);
    EXPECT_EQ(2, manager.GetSinkCount());
    manager.UnhookKeyboard(&a);
    // The second removal finds nothing. It must not take `b` away in its place, as the hooks have
    // to stay while `b` is registered.
    manager.UnhookKeyboard(&a);
    EXPECT_EQ(1, manager.GetSinkCount());
    EXPECT_TRUE(manager.IsKeyboardHooked());
    manager.UnhookKeyboard(&b);
    EXPECT_EQ(0, manager.GetSinkCount());
    EXPECT_FALSE(manager.IsKeyboardHooked());
    EXPECT_FALSE(manager.IsCallWndHooked());
    // Unhooking a sink that never registered changes nothing.
    manager.UnhookKeyboard(&b);
    EXPECT_FALSE(manager.IsKeyboardHooked());
}

TEST(KeyboardManager, SinksAnswerNewestFirst)
{
    // Answers are listed from the oldest sink to the newest, while the calls run the other way.
    // For {2, 0} the newest sink, tag 2, answers 0 and passes; tag 1 then answers 2 and the key
    // goes through, so the calls are {2, 1} and consumed is FALSE. For {2, 1, 0} tag 3 passes, tag
    // 2 swallows and tag 1 is not asked.
    const struct {
        const char* what;
        std::vector<int> answers; // oldest first
        // TRUE means the key is kept from the window. With no sink, or with none that handles the
        // key, the result is TRUE as well.
        BOOL consumed;
        std::vector<int> called; // tags (index + 1) in call order
    } cases[] = {
        {"no sink", {}, TRUE, {}},
        {"not handled", {0}, TRUE, {1}},
        {"handled", {1}, TRUE, {1}},
        {"handled, let through", {2}, FALSE, {1}},
        {"any other answer swallows", {7}, TRUE, {1}},
        {"newest answers first", {1, 2}, FALSE, {2}},
        {"older one asked when the newest passes", {2, 0}, FALSE, {2, 1}},
        {"none handles", {0, 0, 0}, TRUE, {3, 2, 1}},
        {"middle one swallows", {2, 1, 0}, TRUE, {3, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CUTKKeyboardManager manager;
        std::vector<int> calls;
        // The manager keeps plain pointers, so the sinks live on the heap, where their addresses
        // stay the same while the vector grows.
        std::vector<std::unique_ptr<AnsweringSink>> sinks;
        for (size_t i = 0; i < c.answers.size(); ++i) {
            sinks.push_back(
                std::make_unique<AnsweringSink>(c.answers[i], &calls, static_cast<int>(i + 1)));
            manager.HookKeyboard(sinks.back().get());
        }
        EXPECT_EQ(c.consumed, manager.ProcessKeyboardHooks(WM_KEYDOWN, 'Q', 0x100001));
        EXPECT_EQ(c.called, calls);
        // The sinks are destroyed before the manager, which was declared earlier, so they have to
        // be unregistered first.
        for (auto& sink : sinks) {
            manager.UnhookKeyboard(sink.get());
        }
    }
}

TEST(KeyboardManager, SinkUnregisteringDuringTheWalk)
{
    CUTKKeyboardManager manager;
    std::vector<int> calls;
    AnsweringSink older(0, &calls, 1);
    AnsweringSink newer(0, &calls, 2);
    manager.HookKeyboard(&older);
    manager.HookKeyboard(&newer);
    // The newest takes itself and the older one away: the older one is no longer asked.
    newer.onCall = [&] {
        manager.UnhookKeyboard(&newer);
        manager.UnhookKeyboard(&older);
    };
    // The newest sink answers 0, but by then the list is empty, and an unhandled key counts as
    // consumed. A walk that went on with its old list or index would also call the older sink and
    // record {2, 1}.
    EXPECT_TRUE(manager.ProcessKeyboardHooks(WM_KEYDOWN, 'Q', 0));
    EXPECT_EQ(std::vector<int>{2}, calls);
    EXPECT_FALSE(manager.IsKeyboardHooked());
}

TEST_F(MouseManagerTest, AltClosesTrackedBarsAutoRepeatDoesNot)
{
    Bars bars;
    TestBar* bar = bars.New();
    // The thread's own manager is used here, not a local one, since Alt has to reach the bars
    // tracked by the thread's mouse manager.
    CUTKKeyboardManager* keyboard = GetThreadKeyboardManager();
    // Answer 2 lets keys through, so a swallowed key in the table comes from the Alt handling and
    // not from the sink.
    AnsweringSink sink(2, nullptr, 1);
    keyboard->HookKeyboard(&sink);

    // These are bits of the lParam that a keyboard hook receives: bit 29 is set while Alt is down,
    // bit 30 when the key was already down before the message, and bit 31 on a release.
    constexpr LPARAM kAlt = 1 << 29;
    constexpr LPARAM kRepeat = 1 << 30;
    constexpr LPARAM kUp = static_cast<LPARAM>(0x80000000u);
    // `lock` is the number of LockTracking calls held during the key, as a capture would hold
    // them. Only the first row closes the bar: an Alt press with no repeat bit and no lock, which
    // is swallowed before the sinks are asked. With a lock held, the same press goes to the sink
    // instead.
    const struct {
        const char* what;
        WPARAM key;
        LPARAM data;
        int lock;
        BOOL swallowed;
        bool closed;
        bool offered;
    } cases[] = {
        {"first Alt press", VK_MENU, kAlt, 0, TRUE, true, false},
        {"auto-repeated Alt", VK_MENU, kAlt | kRepeat, 0, FALSE, false, false},
        {"Alt during a capture", VK_MENU, kAlt, 1, FALSE, false, true},
        {"Alt+F offered to the sinks", 'F', kAlt, 0, FALSE, false, true},
        {"plain key offered", 'F', 0, 0, FALSE, false, true},
        {"key release ignored", 'F', kUp, 0, FALSE, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // One bar serves the whole table, so its counter starts again for each row.
        bar->trackLost = 0;
        m_manager->AddTrackedBar(bar);
        for (int i = 0; i < c.lock; ++i) {
            m_manager->LockTracking();
        }
        // None of the keys in the table is 0, so a 0 after the call means that the sink was not
        // asked.
        sink.lastKey = 0;
        EXPECT_EQ(c.swallowed, keyboard->OnHookKey(c.key, c.data));
        EXPECT_EQ(c.closed ? 1 : 0, bar->trackLost);
        EXPECT_EQ(c.offered ? c.key : 0u, sink.lastKey);
        for (int i = 0; i < c.lock; ++i) {
            m_manager->UnlockTracking();
        }
        // In the rows that do not close it the bar is still tracked. Taking it off lets the next
        // row begin with an empty list.
        m_manager->RemoveTrackedBar(bar);
    }
    keyboard->UnhookKeyboard(&sink);
    // Without sinks nothing is looked at.
    m_manager->AddTrackedBar(bar);
    bar->trackLost = 0;
    EXPECT_FALSE(keyboard->OnHookKey(VK_MENU, kAlt));
    EXPECT_EQ(0, bar->trackLost);
}

TEST_F(MouseManagerTest, DeactivationClosesTrackedBars)
{
    Bars bars;
    TestBar* bar = bars.New();
    TestWindow window(50, 50, 100, 100);
    AnsweringSink sink(0, nullptr, 1);
    // Registering a sink is what installs the window-procedure hook; the sink's answer plays no
    // part in this test.
    GetThreadKeyboardManager()->HookKeyboard(&sink);
    m_manager->AddTrackedBar(bar);
    // Through the real window-procedure hook: activation gained changes nothing, lost closes.
    ::SendMessageW(window.Wnd(), WM_ACTIVATEAPP, TRUE, 0);
    EXPECT_EQ(0, bar->trackLost);
    ::SendMessageW(window.Wnd(), WM_ACTIVATEAPP, FALSE, 0);
    EXPECT_EQ(1, bar->trackLost);
    EXPECT_EQ(0, m_manager->GetTrackedCount());
    GetThreadKeyboardManager()->UnhookKeyboard(&sink);
    // Without sinks the hook is gone: nothing closes.
    m_manager->AddTrackedBar(bar);
    ::SendMessageW(window.Wnd(), WM_ACTIVATEAPP, FALSE, 0);
    // The count is still the 1 from the deactivation above, so the bar tracked again was not asked
    // a second time.
    EXPECT_EQ(1, bar->trackLost);
}

// Real key presses reach the focused edit only when a sink lets them through.
class KeyInput : public MouseManagerTest {
protected:
    void SetUp() override
    {
        MouseManagerTest::SetUp();
        m_frame = std::make_unique<TestWindow>(100, 100, 300, 200,
                                               WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        m_edit = ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10,
                                   200, 24, m_frame->Wnd(), nullptr,
                                   ::GetModuleHandleW(nullptr), nullptr);
        // Activation can take effect late, so it is asked for up to 20 times with about 30 ms of
        // pumping after each. The loop gives up without an error; a test that needs the focus
        // checks it itself.
        for (int i = 0; i < 20 && ::GetForegroundWindow() != m_frame->Wnd(); ++i) {
            ::SetForegroundWindow(m_frame->Wnd());
            Pump(3);
        }
        ::SetFocus(m_edit);
        Pump();
    }
    void TearDown() override
    {
        // Destroying the frame takes the edit control with it, as that is its child.
        m_frame.reset();
        MouseManagerTest::TearDown();
    }
    static void Key(WORD vk, bool up)
    {
        realinput::Send({realinput::KeyInput(vk, up)});
    }
    // The thread's keyboard hook runs while Pump takes the keys from the queue, so the sinks have
    // answered and the edit has its text when this returns.
    static void Press(WORD vk)
    {
        Key(vk, false);
        Key(vk, true);
        Pump();
    }
    std::wstring EditText() const
    {
        wchar_t text[64] = {};
        ::GetWindowTextW(m_edit, text, 64);
        return text;
    }

    std::unique_ptr<TestWindow> m_frame;
    HWND m_edit = nullptr;
};

TEST_F(KeyInput, SinkDecidesWhetherTheKeyReachesTheFocusedEdit)
{
    ASSERT_EQ(m_edit, ::GetFocus());
    Press('A');
    // Checks the way from the keyboard to the edit first. Without it, a missing letter later on
    // could just as well mean that no input arrived.
    ASSERT_EQ(L"a", EditText()) << "typing reaches the edit without sinks";

    AnsweringSink sink(1, nullptr, 1);
    GetThreadKeyboardManager()->HookKeyboard(&sink);
    Press('B');
    EXPECT_EQ(L"a", EditText()) << "a swallowing sink keeps the key from the edit";
    EXPECT_EQ(static_cast<WPARAM>('B'), sink.lastKey);
    // Press also sends a release, but releases are not offered to the sinks, so the press is still
    // the last message seen.
    EXPECT_EQ(static_cast<UINT>(WM_KEYDOWN), sink.lastMessage);

    sink.SetAnswer(2);
    Press('C');
    EXPECT_EQ(L"ac", EditText()) << "answer 2 lets the key through";
    sink.SetAnswer(0);
    Press('D');
    EXPECT_EQ(L"ac", EditText()) << "no sink handling it: swallowed";
    GetThreadKeyboardManager()->UnhookKeyboard(&sink);
    Press('E');
    // With the last sink gone the hook is gone too. Of the five letters, B and D were swallowed,
    // which leaves "ace".
    EXPECT_EQ(L"ace", EditText());
}

TEST_F(KeyInput, RealAltClosesTheTrackedBars)
{
    Bars bars;
    TestBar* bar = bars.New();
    AnsweringSink sink(2, nullptr, 1);
    GetThreadKeyboardManager()->HookKeyboard(&sink);
    m_manager->AddTrackedBar(bar);
    Press(VK_MENU);
    EXPECT_EQ(1, bar->trackLost);
    EXPECT_EQ(0, m_manager->GetTrackedCount());
    GetThreadKeyboardManager()->UnhookKeyboard(&sink);
}

// ---- mouse manager ----

TEST_F(MouseManagerTest, TrackedListSelectionAndLocks)
{
    Bars bars;
    TestBar* a = bars.New();
    TestBar* b = bars.New();
    TestBar* selected = bars.New();
    // The selected bar need not be tracked; it is told to reset its selection when tracking
    // starts.
    m_manager->SetSelected(selected);
    m_manager->AddTrackedBar(a);
    EXPECT_EQ(1, selected->resets) << "the first tracked bar clears the old hot control";
    m_manager->AddTrackedBar(a);
    m_manager->AddTrackedBar(b);
    // Adding `a` again and adding `b` reset nothing more, since the list was no longer empty. The
    // repeated add is dropped as well, so the count is 2 and not 3.
    EXPECT_EQ(1, selected->resets);
    EXPECT_EQ(2, m_manager->GetTrackedCount());

    // TRUE adds a lock to each bar tracked at the moment and FALSE takes it back, so the two calls
    // belong in pairs.
    m_manager->LockTrackRecurse(TRUE);
    EXPECT_EQ(1, a->GetTrackLock());
    EXPECT_EQ(1, b->GetTrackLock());
    EXPECT_TRUE(m_manager->IsTrackedLock(a));
    m_manager->LockTrackRecurse(FALSE);
    EXPECT_EQ(0, b->GetTrackLock());

    const struct {
        const char* what;
        const CUTKCommandBar* bar;
        // While something is tracked, a null or untracked bar counts as locked. With an empty list
        // the same null gives FALSE, as checked at the end of the test.
        BOOL locked;
    } cases[] = {{"tracked", a, FALSE}, {"null", nullptr, TRUE}, {"not tracked", selected, TRUE}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.locked, m_manager->IsTrackedLock(c.bar)) << c.what;
    }
    m_manager->SetIgnoreLButtonUp(TRUE);
    m_manager->RemoveTrackedBar(b);
    // Taking off one bar is enough to clear the flag, even though `a` is still tracked.
    EXPECT_FALSE(m_manager->IsIgnoreLButtonUp());
    m_manager->RemoveTrackedBar(a);
    EXPECT_FALSE(m_manager->IsTrackedLock(nullptr)) << "nothing tracked: nothing locked";
    EXPECT_EQ(-1, CUTKMouseManager::GetLastMousePosition().x) << "the position is refreshed";
}

TEST_F(MouseManagerTest, SendTrackLostClosesEveryBarOnce)
{
    Bars bars;
    std::vector<TestBar*> closed;
    TestBar* a = bars.New(&closed);
    TestBar* b = bars.New(&closed);
    TestBar* stubborn = bars.New(&closed);
    stubborn->stayTracked = TRUE;
    m_manager->AddTrackedBar(a);
    m_manager->AddTrackedBar(stubborn);
    m_manager->AddTrackedBar(b);
    m_manager->SendTrackLost();
    // Bars are asked in the order in which they were added. Two of them remove themselves during
    // the walk, and still none is skipped or asked twice.
    EXPECT_EQ((std::vector<TestBar*>{a, stubborn, b}), closed);
    EXPECT_EQ(0, m_manager->GetTrackedCount()) << "a bar that stays is taken off all the same";
}

TEST_F(MouseManagerTest, NestedCloseLooksAgainAtTheSameIndex)
{
    // Numbers are indexes in tracking order. In the second row, bar 1 closes and takes bar 2 with
    // it, so the list {0, 1, 2, 3} becomes {0, 3} and bar 3 now stands at index 1. Looking at
    // index 1 again finds it, while moving on to index 2 would miss it. In the third row, locked
    // bar 2 moves to index 1 and is stepped over, and bar 3 is then closed at index 2.
    const struct {
        const char* what;
        std::vector<int> locks;
        std::vector<std::vector<int>> closesWithIt;
        std::vector<int> closed;
        std::vector<int> left;
    } cases[] = {
        {"outer locked, two inner popups", {1, 0, 0}, {{}, {}, {}}, {1, 2}, {0}},
        {"inner popup closes its child with it", {1, 0, 0, 0}, {{}, {2}, {}, {}}, {1, 2, 3},
         {0}},
        {"locked bars stay", {1, 0, 1, 0}, {{}, {}, {}, {}}, {1, 3}, {0, 2}},
        {"outer not locked: nothing", {0, 0}, {{}, {}}, {}, {0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Bars bars;
        std::vector<TestBar*> closed;
        std::vector<TestBar*> all;
        for (size_t i = 0; i < c.locks.size(); ++i) {
            all.push_back(bars.New(&closed));
            all.back()->SetTrackLock(c.locks[i]);
            m_manager->AddTrackedBar(all.back());
        }
        // Needs a loop of its own, since a bar can name children that come after it and exist only
        // once the first loop is done.
        for (size_t i = 0; i < c.closesWithIt.size(); ++i) {
            for (int child : c.closesWithIt[i]) {
                all[i]->closesWithIt.push_back(all[static_cast<size_t>(child)]);
            }
        }
        m_manager->SendTrackLostRecurse();
        std::vector<TestBar*> expectedClosed;
        for (int i : c.closed) {
            expectedClosed.push_back(all[static_cast<size_t>(i)]);
        }
        EXPECT_EQ(expectedClosed, closed);
        // Has to stop the test on a mismatch, as the loop below reads the manager's array by these
        // indexes.
        ASSERT_EQ(static_cast<int>(c.left.size()), m_manager->GetTrackedCount());
        for (size_t i = 0; i < c.left.size(); ++i) {
            EXPECT_EQ(all[static_cast<size_t>(c.left[i])], m_manager->GetTrackArray()[i]);
        }
        // Clears the locks and then closes what is left, so the next row starts with nothing
        // tracked. The log was compared before this and may grow again.
        for (TestBar* bar : all) {
            bar->SetTrackLock(0);
        }
        m_manager->SendTrackLost();
    }
}

TEST_F(MouseManagerTest, HookSwallowsRepeatedMovesAndTheIgnoredRelease)
{
    Bars bars;
    TestBar* bar = bars.New();
    const POINT p{5, 7};
    // Not tracking: a repeated move goes on.
    EXPECT_FALSE(m_manager->OnHookMouse(WM_MOUSEMOVE, p));
    EXPECT_FALSE(m_manager->OnHookMouse(WM_MOUSEMOVE, p));
    EXPECT_EQ(5, CUTKMouseManager::GetLastMousePosition().x);
    EXPECT_EQ(7, CUTKMouseManager::GetLastMousePosition().y);
    m_manager->AddTrackedBar(bar);
    // The point is still the (5, 7) stored by the moves above. Once a bar is tracked, the same
    // point again is no real movement and is swallowed, in the client area or outside it.
    EXPECT_TRUE(m_manager->OnHookMouse(WM_MOUSEMOVE, p));
    EXPECT_TRUE(m_manager->OnHookMouse(WM_NCMOUSEMOVE, p));
    EXPECT_FALSE(m_manager->OnHookMouse(WM_MOUSEMOVE, POINT{6, 7}));
    // The ignored release is swallowed once; a button press clears the flag.
    m_manager->SetIgnoreLButtonUp(TRUE);
    EXPECT_TRUE(m_manager->OnHookMouse(WM_LBUTTONUP, POINT{6, 7}));
    // The flag covers a single release; if it stayed set, the next click would lose its release
    // too.
    EXPECT_FALSE(m_manager->IsIgnoreLButtonUp());
    m_manager->SetIgnoreLButtonUp(TRUE);
    EXPECT_TRUE(m_manager->OnHookMouse(WM_NCLBUTTONUP, POINT{6, 7}));
    m_manager->SetIgnoreLButtonUp(TRUE);
    // The point lies far from the test windows, as only the effect of a press on the flag matters
    // here.
    m_manager->OnHookMouse(WM_RBUTTONDOWN, POINT{-5000, -5000});
    EXPECT_FALSE(m_manager->IsIgnoreLButtonUp());
}

TEST_F(MouseManagerTest, ClicksOutsideInsideAndOnTrustedWindows)
{
    TestWindow barWindow(100, 100, 120, 80);
    TestWindow other(400, 100, 120, 80);
    TestWindow trusted(600, 100, 120, 80);
    TestWindow hiddenTrusted(800, 100, 120, 80, WS_POPUP);
    // A window of an input method's class (CS_IME), such as a candidate list.
    WNDCLASSW ime{};
    ime.style = CS_IME;
    ime.lpfnWndProc = ::DefWindowProcW;
    ime.hInstance = ::GetModuleHandleW(nullptr);
    ime.lpszClassName = L"OrvaneInputTestIme";
    ::RegisterClassW(&ime);
    HWND imeWnd = ::CreateWindowExW(0, L"OrvaneInputTestIme", L"", WS_POPUP | WS_VISIBLE, 100,
                                    400, 120, 80, nullptr, nullptr, ime.hInstance, nullptr);
    ASSERT_NE(nullptr, imeWnd);
    // The centre of the window made above, written out because it is not a TestWindow: 100 + 120 /
    // 2 and 400 + 80 / 2.
    const POINT onIme{160, 440};
    Pump();
    // A capture lock holds back the closing on a release but not on a press. The hidden trusted
    // window does not protect its place, so a press there closes the bar like one on an empty
    // spot.
    const struct {
        const char* what;
        UINT message;
        POINT at;
        int barLock;
        int captureLock;
        bool closed;
    } cases[] = {
        {"press outside", WM_LBUTTONDOWN, other.Center(), 0, 0, true},
        {"right press outside", WM_RBUTTONDOWN, other.Center(), 0, 0, true},
        {"non-client press outside", WM_NCLBUTTONDOWN, other.Center(), 0, 0, true},
        {"release outside", WM_LBUTTONUP, other.Center(), 0, 0, true},
        {"release outside during a capture", WM_LBUTTONUP, other.Center(), 0, 1, false},
        {"press outside during a capture", WM_LBUTTONDOWN, other.Center(), 0, 1, true},
        {"move outside", WM_MOUSEMOVE, other.Center(), 0, 0, false},
        {"press inside", WM_LBUTTONDOWN, barWindow.Center(), 0, 0, false},
        {"press on a trusted window", WM_LBUTTONDOWN, trusted.Center(), 0, 0, false},
        {"press where a hidden trusted window is", WM_LBUTTONDOWN, hiddenTrusted.Center(), 0, 0,
         true},
        {"press on an input method's window", WM_LBUTTONDOWN, onIme, 0, 0, false},
    };
    m_manager->AddTrustedWindow(trusted.Wnd());
    m_manager->AddTrustedWindow(hiddenTrusted.Wnd());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Bars bars;
        TestBar* bar = bars.New();
        // Every row attaches a new bar to the same window, which is possible because Leave
        // detaches the previous one at the end of its row.
        bar->AttachWindow(barWindow.Wnd());
        bar->SetTrackLock(c.barLock);
        m_manager->AddTrackedBar(bar);
        for (int i = 0; i < c.captureLock; ++i) {
            m_manager->LockTracking();
        }
        // The hook lets these messages go on even when it closes the bar, so a click that closes a
        // popup still reaches what was clicked.
        EXPECT_FALSE(m_manager->OnHookMouse(c.message, c.at));
        EXPECT_EQ(c.closed ? 1 : 0, bar->trackLost);
        for (int i = 0; i < c.captureLock; ++i) {
            m_manager->UnlockTracking();
        }
        m_manager->SendTrackLost();
        bar->Leave();
    }
    m_manager->RemoveTrustedWindow(trusted.Wnd());
    EXPECT_EQ(1, static_cast<int>(m_manager->GetTrustedArray().GetSize()));
    ::DestroyWindow(imeWnd);
}

TEST_F(MouseManagerTest, PressInsideALockedBarClosesTheNestedPopups)
{
    TestWindow outerWindow(100, 100, 120, 80);
    Pump();
    Bars bars;
    std::vector<TestBar*> closed;
    TestBar* outer = bars.New(&closed);
    // Has no window and so holds no point: the press can only be found inside `outer`.
    TestBar* inner = bars.New(&closed);
    outer->AttachWindow(outerWindow.Wnd());
    outer->SetTrackLock(1);
    m_manager->AddTrackedBar(outer);
    m_manager->AddTrackedBar(inner);
    // A move inside does nothing; a press closes the popups of the nested tracking. (The
    // pointer may rest there already: the real hook then saw this point last.)
    CUTKMouseManager::SetLastMousePosition(POINT{-1, -1});
    EXPECT_FALSE(m_manager->OnHookMouse(WM_MOUSEMOVE, outerWindow.Center()));
    EXPECT_TRUE(closed.empty());
    EXPECT_FALSE(m_manager->OnHookMouse(WM_LBUTTONDOWN, outerWindow.Center()));
    // The outer bar holds the nested tracking and stays because of its lock, while the unlocked
    // bar above it is closed.
    EXPECT_EQ(std::vector<TestBar*>{inner}, closed);
    // The press also resets the stored position, so a move that follows at the same place is not
    // swallowed as a repetition.
    EXPECT_EQ(0, CUTKMouseManager::GetLastMousePosition().x);
    EXPECT_EQ(1, m_manager->GetTrackedCount());
    outer->SetTrackLock(0);
}

TEST_F(MouseManagerTest, PreviewTrackingClick)
{
    TestWindow barWindow(100, 100, 120, 80);
    TestWindow lockedWindow(300, 100, 120, 80);
    TestWindow other(500, 100, 120, 80);
    TestWindow trusted(700, 100, 120, 80);
    Pump();
    Bars bars;
    TestBar* tracking = bars.New();
    TestBar* locked = bars.New();
    tracking->AttachWindow(barWindow.Wnd());
    locked->AttachWindow(lockedWindow.Wnd());
    // Stands for a bar that has opened a nested tracking. The unlocked `tracking` bar treats a
    // press in it as a press outside.
    locked->SetTrackLock(1);
    m_manager->AddTrackedBar(locked);
    m_manager->AddTrackedBar(tracking);
    m_manager->AddTrustedWindow(trusted.Wnd());
    const struct {
        const char* what;
        UINT message;
        POINT at;
        BOOL leaves;
    } cases[] = {
        {"press in the tracking bar", WM_LBUTTONDOWN, barWindow.Center(), FALSE},
        {"press in a locked bar", WM_LBUTTONDOWN, lockedWindow.Center(), TRUE},
        {"press outside", WM_RBUTTONDOWN, other.Center(), TRUE},
        {"middle press outside", WM_MBUTTONDOWN, other.Center(), TRUE},
        {"non-client press outside", WM_NCLBUTTONDOWN, other.Center(), TRUE},
        {"press on a trusted window", WM_LBUTTONDOWN, trusted.Center(), FALSE},
        {"a move is no click", WM_MOUSEMOVE, other.Center(), FALSE},
        {"a release is no click", WM_LBUTTONUP, other.Center(), FALSE},
    };
    for (const auto& c : cases) {
        ::SetCursorPos(c.at.x, c.at.y);
        // The message carries no position, so the answer has to come from the real cursor, which
        // was moved to the row's point just before.
        MSG msg{};
        msg.message = c.message;
        EXPECT_EQ(c.leaves, m_manager->PreviewTrackingClick(tracking, &msg)) << c.what;
    }
    EXPECT_FALSE(m_manager->PreviewTrackingClick(tracking, nullptr));
    locked->SetTrackLock(0);
    // The rule itself: a locked holder counts as outside only for an unlocked tracking bar.
    EXPECT_TRUE(CUTKMouseManager::IsClickOutside(0, FALSE, 0));
    // The same case as the press in the locked bar above: the bar under the point has lock 1, the
    // tracking bar has lock 0, and the click counts as outside. With lock 1 on both it no longer
    // does.
    EXPECT_TRUE(CUTKMouseManager::IsClickOutside(1, TRUE, 0));
    EXPECT_FALSE(CUTKMouseManager::IsClickOutside(1, TRUE, 1));
    EXPECT_FALSE(CUTKMouseManager::IsClickOutside(0, TRUE, 0));
}

TEST_F(MouseManagerTest, MouseLeaveWatch)
{
    TestWindow first(100, 100, 100, 100);
    TestWindow second(300, 100, 100, 100);
    ::SetCursorPos(first.Center().x, first.Center().y);
    m_manager->TrackMouseLeave(first.Wnd());
    // Watching the same window again goes on with the running watch and must not send it a
    // WM_MOUSELEAVE.
    m_manager->TrackMouseLeave(first.Wnd());
    EXPECT_EQ(first.Wnd(), m_manager->GetMouseLeaveWnd());
    EXPECT_EQ(0, first.Messages().Count(WM_MOUSELEAVE));
    // A second window: the first one hears it at once (sent, not posted).
    ::SetCursorPos(second.Center().x, second.Center().y);
    m_manager->TrackMouseLeave(second.Wnd());
    // Checked without pumping in between, so a message that was merely posted would not have
    // arrived yet.
    EXPECT_EQ(1, first.Messages().Count(WM_MOUSELEAVE));
    EXPECT_EQ(second.Wnd(), m_manager->GetMouseLeaveWnd());
    // While the cursor stays over the top-level window the watch goes on.
    Pump(8);
    EXPECT_EQ(0, second.Messages().Count(WM_MOUSELEAVE));
    EXPECT_EQ(second.Wnd(), m_manager->GetMouseLeaveWnd());
    // The cursor leaves: the next tick posts WM_MOUSELEAVE once and ends the watch.
    ::SetCursorPos(700, 700);
    // Waits for the watch to end by itself, for at most about a second, so that a tick that fails
    // to come leads to a failed check and not to a hang.
    for (int i = 0; i < 100 && m_manager->GetMouseLeaveWnd() != nullptr; ++i) {
        Pump(1);
    }
    // The posted WM_MOUSELEAVE may still be in the queue when the watch ends. The longer pumping
    // also gives a second, unwanted one time to show up.
    Pump(8);
    EXPECT_EQ(1, second.Messages().Count(WM_MOUSELEAVE));
    EXPECT_EQ(1, first.Messages().Count(WM_MOUSELEAVE)) << "the old watch must not fire again";
    EXPECT_EQ(nullptr, m_manager->GetMouseLeaveWnd());
}

TEST_F(MouseManagerTest, MouseLeaveOfAChildWhoseTopWindowIsInactive)
{
    TestWindow top(100, 100, 200, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    TestWindow child(10, 10, 100, 100, WS_CHILD | WS_VISIBLE, top.Wnd());
    TestWindow active(500, 100, 200, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    for (int i = 0; i < 20 && ::GetForegroundWindow() != active.Wnd(); ++i) {
        ::SetForegroundWindow(active.Wnd());
        Pump(3);
    }
    // The case depends on `top` not being the active window; without that, the watch would go on
    // while the cursor rests on the child.
    ASSERT_EQ(active.Wnd(), ::GetForegroundWindow());
    const POINT over = child.Center();
    ::SetCursorPos(over.x, over.y);
    m_manager->TrackMouseLeave(child.Wnd());
    for (int i = 0; i < 100 && m_manager->GetMouseLeaveWnd() != nullptr; ++i) {
        Pump(1);
    }
    Pump(3);
    // The cursor is still over the child and has not moved. The watch ends because the top-level
    // window above the child is not active.
    EXPECT_EQ(1, child.Messages().Count(WM_MOUSELEAVE));
}

TEST_F(MouseManagerTest, DestroyedWindowsAreLeftAlone)
{
    // Held by pointers so that the windows can be destroyed in the middle of the test while the
    // manager still has their handles.
    auto trusted = std::make_unique<TestWindow>(100, 100, 100, 100);
    auto watched = std::make_unique<TestWindow>(300, 100, 100, 100);
    // Read while the window exists, since a destroyed window has no rectangle to ask for.
    const POINT where = trusted->Center();
    m_manager->AddTrustedWindow(trusted->Wnd());
    m_manager->TrackMouseLeave(watched->Wnd());
    trusted.reset();
    watched.reset();
    Bars bars;
    TestBar* bar = bars.New();
    TestWindow barWindow(500, 500, 50, 50);
    bar->AttachWindow(barWindow.Wnd());
    m_manager->AddTrackedBar(bar);
    // The point is (150, 150), well away from the bar's window at (500, 500), so nothing but the
    // entry of the destroyed window could keep the bar open.
    m_manager->OnHookMouse(WM_LBUTTONDOWN, where);
    EXPECT_EQ(1, bar->trackLost) << "a destroyed trusted window protects nothing";
    // The watch of a destroyed window went with its timer; a new watch starts normally.
    TestWindow next(100, 300, 50, 50);
    m_manager->TrackMouseLeave(next.Wnd()); // nothing is sent to the destroyed window
    EXPECT_EQ(next.Wnd(), m_manager->GetMouseLeaveWnd());
    // Needed by hand here: barWindow was declared after `bars` and is destroyed first, so the bar
    // has to let go of it now.
    bar->Leave();
}

TEST(MousePosition, OneValueForBothCoordinates)
{
    // Writers store (n, -n) pairs; a reader must never see x of one with y of another.
    std::atomic<bool> stop{false};
    std::atomic<int> torn{0};
    // The starting value fits the rule x == -y as well, so reads made before the first write do
    // not count as torn.
    CUTKMouseManager::SetLastMousePosition(POINT{0, 0});
    std::vector<std::thread> writers;
    for (int w = 0; w < 2; ++w) {
        writers.emplace_back([&, w] {
            for (LONG n = 1; !stop; ++n) {
                // Gives the two writers different numbers: for n = 3, writer 0 stores (6, -6) and
                // writer 1 stores (7, -7). A mixed read such as (6, -7) breaks the rule and is
                // counted.
                const LONG v = n * 2 + w;
                CUTKMouseManager::SetLastMousePosition(POINT{v, -v});
            }
        });
    }
    for (int i = 0; i < 200000; ++i) {
        const POINT p = CUTKMouseManager::GetLastMousePosition();
        if (p.x != -p.y) {
            ++torn;
        }
    }
    // The writers loop until they see this flag and use locals of the test by reference, so they
    // have to be stopped and joined before it returns.
    stop = true;
    for (auto& t : writers) {
        t.join();
    }
    EXPECT_EQ(0, torn.load());
    // The position is shared by the whole process, so the writers' last value must not stay behind
    // for other tests.
    CUTKMouseManager::SetLastMousePosition(POINT{-1, -1});
}

TEST(ThreadManagers, EachThreadHasItsOwn)
{
    CUTKMouseManager* mainMouse = GetThreadMouseManager();
    CUTKKeyboardManager* mainKeyboard = GetThreadKeyboardManager();
    EXPECT_EQ(mainMouse, GetThreadMouseManager());
    ASSERT_NE(nullptr, mainMouse->GetHook()) << "the mouse hook lives as long as the manager";
    CUTKMouseManager* otherMouse = nullptr;
    CUTKKeyboardManager* otherKeyboard = nullptr;
    HHOOK otherHook = nullptr;
    // Asking for the managers on the new thread creates that thread's own pair, which ends with
    // the thread. After the join the pointers are compared but no longer followed, which is why
    // the hook handle is copied out in here.
    std::thread([&] {
        otherMouse = GetThreadMouseManager();
        otherKeyboard = GetThreadKeyboardManager();
        otherHook = otherMouse->GetHook();
        otherMouse->LockTracking();
    }).join();
    EXPECT_NE(mainMouse, otherMouse);
    EXPECT_NE(mainKeyboard, otherKeyboard);
    EXPECT_NE(nullptr, otherHook);
    EXPECT_NE(mainMouse->GetHook(), otherHook);
    EXPECT_EQ(0, mainMouse->GetLockCount()) << "the other thread's lock is its own";
    // The ended thread's manager took its hook away with it.
    EXPECT_FALSE(::UnhookWindowsHookEx(otherHook));
}

// Real clicks through the thread's mouse hook.
class MouseInput : public MouseManagerTest {
protected:
    static void ClickAt(POINT p)
    {
        realinput::MoveAndButtons(p, {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP});
        // The thread's mouse hook runs when the queued clicks are retrieved, so the counters can
        // be checked after this returns.
        Pump(15);
    }
};

TEST_F(MouseInput, RealClickOutsideClosesOnATrustedWindowDoesNot)
{
    // Without a hook the two clicks that must not close the bar would pass for the wrong reason.
    ASSERT_NE(nullptr, m_manager->GetHook());
    TestWindow barWindow(100, 100, 120, 80);
    TestWindow other(400, 100, 120, 80);
    TestWindow trusted(600, 100, 120, 80);
    Pump();
    m_manager->AddTrustedWindow(trusted.Wnd());
    Bars bars;
    TestBar* bar = bars.New();
    bar->AttachWindow(barWindow.Wnd());
    m_manager->AddTrackedBar(bar);
    // The clicks that must leave the bar open come first, since the one outside takes it off the
    // list and ends the tracking.
    ClickAt(trusted.Center());
    EXPECT_EQ(0, bar->trackLost);
    EXPECT_GE(trusted.Messages().Count(WM_LBUTTONDOWN), 1) << "the click was delivered";
    ClickAt(barWindow.Center());
    EXPECT_EQ(0, bar->trackLost);
    ClickAt(other.Center());
    EXPECT_EQ(1, bar->trackLost);
    EXPECT_EQ(0, m_manager->GetTrackedCount());
    bar->Leave();
}

TEST_F(MouseInput, RealReleaseAfterAnExpansionIsSwallowed)
{
    TestWindow target(100, 100, 120, 80);
    Pump();
    const POINT p = target.Center();
    ::SetCursorPos(p.x, p.y);
    realinput::Button(MOUSEEVENTF_LEFTDOWN);
    // The press has to pass through the hook before the flag is set, because a button press clears
    // it. Without this pumping, the press and the release would be handled together and the
    // release would get through.
    Pump(10);
    m_manager->SetIgnoreLButtonUp(TRUE); // as a popup that expanded on this press does
    realinput::Button(MOUSEEVENTF_LEFTUP);
    Pump(10);
    EXPECT_EQ(1, target.Messages().Count(WM_LBUTTONDOWN));
    // The window saw the press but not its release, which the hook swallowed using up the flag.
    EXPECT_EQ(0, target.Messages().Count(WM_LBUTTONUP));
    EXPECT_FALSE(m_manager->IsIgnoreLButtonUp());
}

} // namespace
