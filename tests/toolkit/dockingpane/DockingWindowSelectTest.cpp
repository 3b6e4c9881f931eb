// The window chooser and the keyboard hook in a real frame with real keys through X (xdotool,
// driven by window_select_input.sh; Wine's key state follows X when the focus moves to the
// chooser, so a held Ctrl stays held): Ctrl+Tab opens the chooser on the active pane, Tab
// moves, releasing Ctrl activates the chosen pane; Escape accepts as any other key; Alt+F7
// starts among the panes; a press outside cancels; a pane closed meanwhile is not activated;
// the chooser destroyed from outside ends its run; every end gives back the frame, the capture
// and the focus; the hook comes with the first manager and goes with the last, or with its
// thread's object; in an MDI frame Ctrl+Tab picks the child after the active one and
// Ctrl+Shift+Tab the last one. Themed and classic.
#include "tests/toolkit/dockingpane/RealInputSupport.h"
#include "tests/toolkit/dockingpane/TabbedHostFrame.h"
#include "tests/toolkit/dockingpane/XInputDriver.h"
#include "platform/framework/frame/CMDIFrameWnd.h"
#include "toolkit/dockingpane/CUTKDockingPane.h"
#include "toolkit/dockingpane/CUTKDockingPaneKeyboardHook.h"
#include "toolkit/dockingpane/CUTKDockingPaneManager.h"
#include "toolkit/dockingpane/CUTKDockingPaneWindowSelect.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using orvane::test::TabbedHostFrame;
using namespace orvane::test::realinput;

namespace {

CUTKDockingPaneKeyboardHook* Hook()
{
    return CUTKDockingPaneKeyboardHook::GetThreadHook();
}

// One step of a run: called on every tick until it answers true.
using Step = std::function<bool()>;

// An X action for the script, asked for without waiting: the step is done once the script
// answered. Nothing here pumps messages, so a step may run inside the chooser's modal loop.
Step X(const std::string& action)
{
    auto asked = std::make_shared<bool>(false);
    return [action, asked] {
        const std::wstring dir = orvane::test::XInputDir();
        const std::wstring done = dir + L"/done";
        if (!*asked) {
            const std::wstring temp = dir + L"/request.tmp";
            if (FILE* file = _wfopen(temp.c_str(), L"wb")) {
                std::fprintf(file, "%s\n", action.c_str());
                std::fclose(file);
            }
            ::MoveFileExW(temp.c_str(), (dir + L"/request").c_str(), MOVEFILE_REPLACE_EXISTING);
            *asked = true;
            return false;
        }
        if (::GetFileAttributesW(done.c_str()) == INVALID_FILE_ATTRIBUTES)
            return false;
        ::DeleteFileW(done.c_str());
        return true;
    };
}

Step Do(std::function<void()> action)
{
    return [action] {
        action();
        return true;
    };
}

// Runs the steps on the ticks of a message-only window of this thread.
class StepRunner {
public:
    explicit StepRunner(std::vector<Step> steps) : m_steps(std::move(steps))
    {
        WNDCLASSW cls = {};
        cls.lpfnWndProc = Proc;
        cls.hInstance = ::GetModuleHandleW(nullptr);
        cls.lpszClassName = L"WindowSelectTestSteps";
        ::RegisterClassW(&cls);
        m_window = ::CreateWindowW(cls.lpszClassName, L"", 0, 0, 0, 1, 1, HWND_MESSAGE, nullptr,
                                   cls.hInstance, nullptr);
        ::SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        ::SetTimer(m_window, 1, 40, nullptr);
    }
    StepRunner(const StepRunner&) = delete;
    StepRunner& operator=(const StepRunner&) = delete;
    ~StepRunner() { ::DestroyWindow(m_window); }
    bool Done() const { return m_next == m_steps.size(); }

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self = reinterpret_cast<StepRunner*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
        if (message != WM_TIMER || self == nullptr)
            return ::DefWindowProcW(window, message, wParam, lParam);
        // A step that pumps would be re-entered; none does, but a tick inside one is skipped.
        if (!self->m_running && !self->Done()) {
            self->m_running = true;
            if (self->m_steps[self->m_next]())
                ++self->m_next;
            self->m_running = false;
        }
        if (self->Done())
            ::KillTimer(window, wParam);
        return 0;
    }

    std::vector<Step> m_steps;
    size_t m_next = 0;
    bool m_running = false;
    HWND m_window = nullptr;
};

// What a step saw of the open chooser.
struct Seen {
    bool open = false;
    int selected = -1;
    int items = 0;
    bool frameEnabled = true;
    bool captured = false;
    bool topmost = false;
    CString caption;
};

class DockingWindowSelectTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (orvane::test::XInputDir().empty())
            GTEST_SKIP() << "needs the X key driver (window_select_input.sh)";
        ASSERT_TRUE(m_frame.CreateHost(CRect(40, 40, 740, 540)));
        m_manager = m_frame.m_pManager;
        const int ids[3] = {4000, 4001, 4002};
        const int sides[3] = {1, 0, 3};
        const wchar_t* titles[3] = {L"Bookmarks", L"Playlist", L"Volume and level"};
        for (int i = 0; i < 3; ++i) {
            m_panes[i] = m_manager->CreatePane(ids[i], CRect(0, 0, 170, 120), sides[i]);
            ASSERT_NE(m_panes[i], nullptr);
            m_panes[i]->SetTitle(titles[i]);
            m_manager->ShowPane(m_panes[i], FALSE);
        }
        m_frame.RecalcLayout();
        m_frame.Pump();
        ::SetForegroundWindow(m_frame.m_hWnd);
        ::SetCursorPos(5, 700);
        m_manager->ShowPane(m_panes[0], TRUE);
        m_frame.Pump();
        ASSERT_EQ(m_manager->GetActivePane(), m_panes[0]);
        m_manager->SetKeyboardNavigation(navigationSelectWindows | navigationSelectPanes);
        ASSERT_NE(Hook()->GetHook(), nullptr);
    }

    void TearDown() override
    {
        if (orvane::test::XInputDir().empty())
            return;
        m_frame.Pump();
        EXPECT_EQ(Hook()->GetOpenPopup(), nullptr);
        EXPECT_EQ(::GetCapture(), nullptr);
        if (m_frame.m_hWnd != nullptr) {
            EXPECT_TRUE(::IsWindowEnabled(m_frame.m_hWnd));
            m_manager->SetKeyboardNavigation(0);
        }
        EXPECT_EQ(Hook()->GetHook(), nullptr) << "the hook goes with the last manager";
    }

    // Runs the steps, pumping the frame meanwhile.
    void Run(std::vector<Step> steps)
    {
        StepRunner runner(std::move(steps));
        while (!runner.Done()) {
            m_frame.Pump();
            ::Sleep(10);
        }
        m_frame.PumpFor(150);
    }

    // A step that records the open chooser.
    Step Look(Seen& seen)
    {
        return Do([this, &seen] {
            CUTKDockingPaneWindowSelect* popup = Hook()->GetOpenPopup();
            seen.open = popup != nullptr && popup->GetSafeHwnd() != nullptr;
            if (!seen.open)
                return;
            CUTKDockingPaneWindowSelect::CItem* item = popup->GetSelectedItem();
            seen.selected = item != nullptr ? item->nIndex : -1;
            seen.caption = item != nullptr ? popup->GetItemCaption(item) : CString();
            seen.items = static_cast<int>(popup->GetItemCount());
            seen.frameEnabled = ::IsWindowEnabled(m_frame.m_hWnd) != FALSE;
            seen.captured = ::GetCapture() == popup->GetSafeHwnd();
            seen.topmost = (popup->GetExStyle() & WS_EX_TOPMOST) != 0;
            popup->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        });
    }

    // A screenshot of the frame with whatever lies over it.
    Step Shot(const std::string& name)
    {
        CRect frame;
        m_frame.GetWindowRect(&frame);
        char action[160];
        std::snprintf(action, sizeof(action), "shot %ld %ld %d %d %s-%s.png", frame.left,
                      frame.top, frame.Width(), frame.Height(), name.c_str(), RunName().c_str());
        return X(action);
    }

    static std::vector<Step> CtrlTab()
    {
        return {X("keydown ctrl"), X("key Tab")};
    }

    bool FocusIn(int pane) const
    {
        const HWND window = m_frame.WindowOf(m_panes[pane]->GetID());
        const HWND focus = ::GetFocus();
        return window != nullptr && (focus == window || ::IsChild(window, focus));
    }

    Watchdog m_watchdog{60000};
    TabbedHostFrame m_frame;
    CUTKDockingPaneManager* m_manager = nullptr;
    CUTKDockingPane* m_panes[3] = {};
};

std::vector<Step> Then(std::vector<Step> first, std::vector<Step> more)
{
    for (Step& step : more)
        first.push_back(std::move(step));
    return first;
}

TEST_F(DockingWindowSelectTest, CtrlTabTabAndCtrlReleaseActivateTheChosenPane)
{
    Seen opened;
    Seen moved;
    Run(Then(CtrlTab(), {Look(opened), X("key Tab"), Look(moved), Shot("docking-window-select"),
                         X("keyup ctrl")}));
    ASSERT_TRUE(opened.open) << "Ctrl+Tab opened the chooser";
    EXPECT_EQ(opened.items, 4) << "three panes and the main window";
    EXPECT_EQ(opened.selected, 0) << "it starts on the active pane";
    EXPECT_FALSE(opened.frameEnabled) << "the frame waits while it runs";
    EXPECT_TRUE(opened.captured);
    EXPECT_TRUE(opened.topmost);
    ASSERT_TRUE(moved.open) << "Tab with Ctrl held keeps it open";
    EXPECT_EQ(moved.selected, 1);
    EXPECT_EQ(moved.caption, CString(L"Playlist"));
    // Released Ctrl: the chooser is gone and the chosen pane has the focus.
    EXPECT_EQ(Hook()->GetOpenPopup(), nullptr);
    EXPECT_TRUE(::IsWindowEnabled(m_frame.m_hWnd));
    EXPECT_TRUE(FocusIn(1));
    EXPECT_EQ(m_manager->GetActivePane(), m_panes[1]);
}

TEST_F(DockingWindowSelectTest, TabWrapsOverThePanesAndTheMainWindow)
{
    Seen seen;
    Run(Then(CtrlTab(), {X("key Tab"), X("key Tab"), X("key Tab"), Look(seen), X("key Tab"),
                         X("keyup ctrl")}));
    ASSERT_TRUE(seen.open);
    EXPECT_EQ(seen.selected, 3) << "the main window after the last pane";
    // One more Tab wrapped to the first pane, which was active: it keeps the focus.
    EXPECT_EQ(Hook()->GetOpenPopup(), nullptr);
    EXPECT_TRUE(FocusIn(0));
}

TEST_F(DockingWindowSelectTest, ShiftTabGoesBack)
{
    Seen seen;
    Run(Then(CtrlTab(), {X("key shift+Tab"), Look(seen), X("keyup ctrl")}));
    ASSERT_TRUE(seen.open);
    EXPECT_EQ(seen.selected, 3) << "back from the first pane wraps to the main window";
    EXPECT_TRUE(FocusIn(0)) << "the main window needs nothing; the focus goes back";
}

TEST_F(DockingWindowSelectTest, EscapeAcceptsLikeAnyOtherKey)
{
    Seen seen;
    Run(Then(CtrlTab(), {X("key Tab"), X("key Tab"), Look(seen), X("key Escape"),
                         X("keyup ctrl")}));
    ASSERT_TRUE(seen.open);
    EXPECT_EQ(seen.selected, 2);
    EXPECT_EQ(Hook()->GetOpenPopup(), nullptr);
    EXPECT_TRUE(FocusIn(2));
}

TEST_F(DockingWindowSelectTest, AltF7StartsAmongThePanes)
{
    Seen seen;
    Run({X("keydown alt"), X("key F7"), Look(seen), X("keyup alt")});
    ASSERT_TRUE(seen.open);
    EXPECT_EQ(seen.selected, 1) << "the pane after the active one";
    EXPECT_EQ(Hook()->GetOpenPopup(), nullptr) << "releasing Alt ends it";
    EXPECT_TRUE(FocusIn(1));
}

TEST_F(DockingWindowSelectTest, HeldModifiersRepeatingEndNothing)
{
    Seen seen;
    Run(Then(CtrlTab(),
             {Do([] {
                  // A held key repeats: bit 30 says it was down already.
                  if (CUTKDockingPaneWindowSelect* popup = Hook()->GetOpenPopup()) {
                      popup->SendMessage(WM_KEYDOWN, VK_CONTROL, 0x401D0001);
                      popup->SendMessage(WM_KEYDOWN, VK_SHIFT, 0x402A0001);
                  }
              }),
              Look(seen), X("keyup ctrl")}));
    EXPECT_TRUE(seen.open);
    EXPECT_EQ(seen.selected, 0);
}

TEST_F(DockingWindowSelectTest, AltF6MovesToTheNextPane)
{
    m_manager->SetKeyboardNavigation(navigationNextPane);
    Run({X("keydown alt"), X("key F6"), X("keyup alt")});
    EXPECT_EQ(m_manager->GetActivePane(), m_panes[1]);
    EXPECT_TRUE(FocusIn(1));
    Run({X("keydown alt"), X("key shift+F6"), X("keyup alt")});
    EXPECT_EQ(m_manager->GetActivePane(), m_panes[0]);
}

TEST_F(DockingWindowSelectTest, PressOutsideCancels)
{
    Seen seen;
    Run(Then(CtrlTab(), {X("key Tab"), Look(seen), X("click 60 480"), X("keyup ctrl")}));
    ASSERT_TRUE(seen.open);
    EXPECT_EQ(seen.selected, 1);
    EXPECT_EQ(Hook()->GetOpenPopup(), nullptr);
    EXPECT_TRUE(FocusIn(0)) << "the focus went back where it was";
    EXPECT_EQ(m_manager->GetActivePane(), m_panes[0]);
}

TEST_F(DockingWindowSelectTest, APaneClosedMeanwhileIsNotActivated)
{
    Seen seen;
    Run(Then(CtrlTab(), {X("key Tab"), Look(seen), Do([this] { m_manager->ClosePane(m_panes[1]); }),
                         X("keyup ctrl")}));
    ASSERT_TRUE(seen.open);
    EXPECT_EQ(seen.selected, 1);
    EXPECT_TRUE(m_panes[1]->IsClosed()) << "choosing it did not open it again";
    EXPECT_TRUE(FocusIn(0));
}

TEST_F(DockingWindowSelectTest, DestroyedFromOutsideEndsTheRun)
{
    Seen seen;
    Run(Then(CtrlTab(), {Look(seen), Do([] {
                             if (CUTKDockingPaneWindowSelect* popup = Hook()->GetOpenPopup())
                                 popup->DestroyWindow();
                         }),
                         X("keyup ctrl")}));
    ASSERT_TRUE(seen.open);
    EXPECT_EQ(Hook()->GetOpenPopup(), nullptr);
    EXPECT_TRUE(::IsWindowEnabled(m_frame.m_hWnd));
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_TRUE(FocusIn(0));
}

TEST_F(DockingWindowSelectTest, WithoutOptionsTheKeysPassAndTheHookGoes)
{
    m_manager->SetKeyboardNavigation(0);
    EXPECT_EQ(Hook()->GetHook(), nullptr);
    EXPECT_EQ(Hook()->GetManagerCount(), 0);
    Seen seen;
    Run(Then(CtrlTab(), {Look(seen), X("keyup ctrl")}));
    EXPECT_FALSE(seen.open);

    // Back on, then the frame goes: its manager leaves the hook, which goes with it.
    m_manager->SetKeyboardNavigation(navigationSelectWindows);
    EXPECT_NE(Hook()->GetHook(), nullptr);
    EXPECT_EQ(Hook()->GetManagerCount(), 1);
    m_frame.DestroyWindow();
    EXPECT_EQ(Hook()->GetManagerCount(), 0);
    EXPECT_EQ(Hook()->GetHook(), nullptr);
}


// An MDI frame with a docking manager and three children made by the system's MDI client; the
// last one made is the active one, on top of the z-order.
class MdiHost : public CMDIFrameWnd {
public:
    ~MdiHost() override
    {
        if (m_hWnd != nullptr)
            DestroyWindow();
        delete m_pManager;
    }

    BOOL Build()
    {
        if (!Create(nullptr, L"MDI host", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE,
                    CRect(40, 40, 740, 540), nullptr, nullptr))
            return FALSE;
        CLIENTCREATESTRUCT client = {};
        client.idFirstChild = 0xFF00;
        m_hWndMDIClient = ::CreateWindowExW(WS_EX_CLIENTEDGE, L"MDICLIENT", nullptr,
                                            WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 680,
                                            440, m_hWnd, reinterpret_cast<HMENU>(0xE900),
                                            ::GetModuleHandleW(nullptr), &client);
        if (m_hWndMDIClient == nullptr)
            return FALSE;
        WNDCLASSW cls = {};
        cls.lpfnWndProc = ::DefMDIChildProcW;
        cls.hInstance = ::GetModuleHandleW(nullptr);
        cls.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        cls.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        cls.lpszClassName = L"WindowSelectTestChild";
        ::RegisterClassW(&cls);
        const wchar_t* titles[3] = {L"First.txt", L"Second.txt", L"Third.txt"};
        for (int i = 0; i < 3; ++i) {
            MDICREATESTRUCTW create = {};
            create.szClass = cls.lpszClassName;
            create.szTitle = titles[i];
            create.hOwner = cls.hInstance;
            create.x = create.y = CW_USEDEFAULT;
            create.cx = 300;
            create.cy = 200;
            m_children[i] = reinterpret_cast<HWND>(::SendMessageW(
                m_hWndMDIClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&create)));
            if (m_children[i] == nullptr)
                return FALSE;
        }
        m_pManager = new CUTKDockingPaneManager;
        return m_pManager->InstallDockingPanes(this);
    }

    HWND Active() const
    {
        return reinterpret_cast<HWND>(::SendMessageW(m_hWndMDIClient, WM_MDIGETACTIVE, 0, 0));
    }

    void PostNcDestroy() override {}

    void Pump()
    {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        if (m_hWnd != nullptr)
            SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    }

    CUTKDockingPaneManager* m_pManager = nullptr;
    HWND m_children[3] = {};
};

class DockingWindowSelectMdiTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (orvane::test::XInputDir().empty())
            GTEST_SKIP() << "needs the X key driver (window_select_input.sh)";
        ASSERT_TRUE(m_host.Build());
        ::SetForegroundWindow(m_host.m_hWnd);
        m_host.Pump();
        ASSERT_EQ(m_host.Active(), m_host.m_children[2]);
        ::SetFocus(m_host.m_children[2]);
        m_host.m_pManager->SetKeyboardNavigation(navigationSelectWindows);
        m_host.Pump();
    }

    void Run(std::vector<Step> steps)
    {
        StepRunner runner(std::move(steps));
        while (!runner.Done()) {
            m_host.Pump();
            ::Sleep(10);
        }
        for (int i = 0; i < 10; ++i) {
            m_host.Pump();
            ::Sleep(10);
        }
    }

    Step Look(Seen& seen)
    {
        return Do([&seen] {
            CUTKDockingPaneWindowSelect* popup = Hook()->GetOpenPopup();
            seen.open = popup != nullptr && popup->GetSafeHwnd() != nullptr;
            if (!seen.open)
                return;
            CUTKDockingPaneWindowSelect::CItem* item = popup->GetSelectedItem();
            seen.selected = item != nullptr ? item->nIndex : -1;
            seen.caption = item != nullptr ? popup->GetItemCaption(item) : CString();
            seen.items = static_cast<int>(popup->GetItemCount());
        });
    }

    Watchdog m_watchdog{60000};
    MdiHost m_host;
};

TEST_F(DockingWindowSelectMdiTest, CtrlTabChoosesTheChildAfterTheActiveOne)
{
    Seen opened;
    Seen moved;
    Run({X("keydown ctrl"), X("key Tab"), Look(opened), X("key Tab"), Look(moved),
         X("keyup ctrl")});
    ASSERT_TRUE(opened.open);
    EXPECT_EQ(opened.items, 3);
    EXPECT_EQ(opened.selected, 1) << "the child after the active one in z-order";
    EXPECT_EQ(opened.caption, CString(L"Second.txt"));
    ASSERT_TRUE(moved.open);
    EXPECT_EQ(moved.caption, CString(L"First.txt"));
    EXPECT_EQ(m_host.Active(), m_host.m_children[0]) << "releasing Ctrl activates it";
    const HWND focus = ::GetFocus();
    EXPECT_TRUE(focus == m_host.m_children[0] || ::IsChild(m_host.m_children[0], focus));
    m_host.m_pManager->SetKeyboardNavigation(0);
}

TEST_F(DockingWindowSelectMdiTest, CtrlShiftTabChoosesTheLastInZOrder)
{
    Seen opened;
    Run({X("keydown ctrl"), X("keydown shift"), X("key Tab"), Look(opened), X("keyup shift"),
         X("keyup ctrl")});
    ASSERT_TRUE(opened.open);
    EXPECT_EQ(opened.caption, CString(L"First.txt"));
    EXPECT_EQ(m_host.Active(), m_host.m_children[0]);
    m_host.m_pManager->SetKeyboardNavigation(0);
}

TEST(DockingKeyboardHook, GoesWithItsObjectEvenWhenAManagerNeverLeft)
{
    // The thread's hook object is freed when its thread ends; a second one of this thread
    // stands for it here, so that its end can be watched.
    TabbedHostFrame frame;
    ASSERT_TRUE(frame.CreateHost(CRect(60, 60, 400, 300)));
    HHOOK installed = nullptr;
    {
        CUTKDockingPaneKeyboardHook hook;
        hook.RegisterManager(frame.m_pManager, TRUE);
        installed = hook.GetHook();
        ASSERT_NE(installed, nullptr);
        EXPECT_EQ(hook.GetManagerCount(), 1);
        hook.RegisterManager(frame.m_pManager, TRUE);
        EXPECT_EQ(hook.GetManagerCount(), 1) << "a manager is registered once";
        EXPECT_EQ(hook.GetHook(), installed);
    }
    // The object took the hook with it: there is nothing left to remove.
    EXPECT_FALSE(::UnhookWindowsHookEx(installed));
}

}  // namespace
