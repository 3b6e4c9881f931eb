// A caption drag with the real X pointer (xdotool through tab_real_input.sh), translucent
// preview and docking stickers on: the cross appears over the other pane's container, the
// release on its left arm docks the dragged pane to its left. The requests are written from a
// timer, so they go on while the drag loop holds the thread; screenshots of the held drag go to
// ORVANE_SHOT_DIR when it is set. Without the script the test skips. Themed and classic.
#include "platform/base/CHandle.h"
#include "tests/toolkit/dockingpane/TabbedHostFrame.h"
#include "tests/toolkit/dockingpane/XInputDriver.h"
#include "toolkit/dockingpane/CUTKDockingPane.h"
#include "toolkit/dockingpane/CUTKDockingPaneDragContext.h"
#include "toolkit/dockingpane/CUTKDockingPaneSticker.h"
#include "toolkit/dockingpane/CUTKDockingPaneTabbedContainer.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using orvane::test::TabbedHostFrame;

namespace {

// The result goes into the screenshot names, so a themed and a classic run write different files.
// An unset variable and an empty one both count as themed.
std::string RunName()
{
    const char* run = std::getenv("ORVANE_THEME_RUN");
    return run != nullptr && *run != '\0' ? run : "themed";
}

std::string Pt(CPoint point)
{
    return std::to_string(point.x) + " " + std::to_string(point.y);
}

// Fails the process instead of hanging when the drag does not end.
class Watchdog {
public:
    // The thread starts waiting as soon as it is built. A signalled event ends it quietly; a
    // timeout ends the whole process with code 3.
    explicit Watchdog(DWORD ms)
        : m_done(::CreateEventW(nullptr, TRUE, FALSE, nullptr)), m_thread([this, ms] {
              if (::WaitForSingleObject(m_done, ms) == WAIT_TIMEOUT) {
                  std::fprintf(stderr, "watchdog: the real-input drag did not end\n");
                  // TerminateProcess runs no destructors and flushes no streams, so the message is
                  // pushed out first.
                  std::fflush(stderr);
                  ::TerminateProcess(::GetCurrentProcess(), 3);
              }
          })
    {
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
    // The event must be set before the join, or the join would wait out the full time and the
    // process would be ended. Without the join, destroying a running std::thread would call
    // std::terminate.
    ~Watchdog()
    {
        ::SetEvent(m_done);
        m_thread.join();
    }

private:
    // Declared before m_thread because members are initialised in this order, and the thread waits
    // on the event from its first moment.
    CHandle m_done;
    std::thread m_thread;
};

// Steps run from a timer: an action goes to the driver script and the next step waits for its
// answer; a probe runs in the test. Timers are served inside the drag loop too.
class RequestQueue {
public:
    struct Step {
        std::string action;           // empty: a probe
        std::function<void()> probe;
    };

    // Builds a message-only window whose timer drives the steps. Whatever loop dispatches messages
    // on this thread, the test's own or the nested drag loop, also delivers WM_TIMER to Proc, so
    // the script advances in both.
    explicit RequestQueue(std::vector<Step> steps) : m_steps(std::move(steps))
    {
        WNDCLASSW cls = {};
        cls.lpfnWndProc = Proc;
        cls.hInstance = ::GetModuleHandleW(nullptr);
        cls.lpszClassName = L"DockingDragRequestQueue";
        ::RegisterClassW(&cls);
        m_window = ::CreateWindowW(cls.lpszClassName, L"", 0, 0, 0, 1, 1, HWND_MESSAGE, nullptr,
                                   cls.hInstance, nullptr);
        ::SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        ::SetTimer(m_window, 1, 30, nullptr);
    }
    // The window keeps a raw pointer to this object, so a copy or a move would leave it pointing
    // at the wrong one.
    RequestQueue(const RequestQueue&) = delete;
    RequestQueue& operator=(const RequestQueue&) = delete;
    ~RequestQueue() { ::DestroyWindow(m_window); }

    // m_next already counts a step when its request is written, so the waiting flag is needed as
    // well: after the last action the queue is done once its answer has been seen. The settling
    // ticks after that answer are not waited for here.
    bool Done() const { return m_next == m_steps.size() && !m_waiting; }
    bool Failed() const { return m_failed; }

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // Messages sent while the window is being created come before the pointer is stored, so
        // self is still null for them and they go to the default procedure.
        auto* self = reinterpret_cast<RequestQueue*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
        if (message != WM_TIMER || self == nullptr) {
            return ::DefWindowProcW(window, message, wParam, lParam);
        }
        self->Tick();
        if (self->Done()) {
            ::KillTimer(window, wParam);
        }
        return 0;
    }

    // One tick does at most one thing: looks for an answer, counts down the settling time, or
    // starts the next step. It never blocks, since a wait here would stop the drag loop that
    // dispatched the timer.
    void Tick()
    {
        const std::wstring dir = orvane::test::XInputDir();
        if (m_waiting) {
            const std::wstring done = dir + L"/done";
            // The script answers by creating this file. It is deleted once seen, so that the next
            // action does not take an old answer for its own.
            if (::GetFileAttributesW(done.c_str()) == INVALID_FILE_ATTRIBUTES) {
                return;
            }
            ::DeleteFileW(done.c_str());
            m_waiting = false;
            // Eight ticks of 30 ms count this down to zero and the ninth starts the next step,
            // roughly 270 ms after the answer was seen.
            m_settle = 8;  // let the events the action caused be handled first
            return;
        }
        if (m_settle > 0) {
            --m_settle;
            return;
        }
        if (m_next == m_steps.size()) {
            return;
        }
        // The index moves on before the step runs, so a tick served from within a probe would not
        // run the same probe twice.
        Step& step = m_steps[m_next++];
        if (step.action.empty()) {
            if (step.probe) {
                step.probe();
            }
            return;
        }
        // The request is written under a temporary name and then renamed, so the script cannot
        // pick up a half-written line.
        const std::wstring temp = dir + L"/request.tmp";
        const std::wstring request = dir + L"/request";
        FILE* file = _wfopen(temp.c_str(), L"wb");
        if (file == nullptr) {
            m_failed = true;
            return;
        }
        std::fprintf(file, "%s\n", step.action.c_str());
        std::fclose(file);
        // A failure sticks: a later successful move does not clear it, and the test's loop stops
        // on it.
        m_failed = m_failed || !::MoveFileExW(temp.c_str(), request.c_str(),
                                              MOVEFILE_REPLACE_EXISTING);
        m_waiting = true;
    }

    std::vector<Step> m_steps;
    size_t m_next = 0;
    bool m_waiting = false;
    int m_settle = 0;
    bool m_failed = false;
    HWND m_window = nullptr;
};

TEST(DockingDragRealInput, StickerCrossDocksLeftOfTheContainerOnItsLeftArm)
{
    if (orvane::test::XInputDir().empty()) {
        GTEST_SKIP() << "needs the X input driver (tab_real_input.sh)";
    }
    // Built before the frame and so destroyed after it, which puts the frame's teardown under the
    // same time limit.
    Watchdog watchdog(60000);
    TabbedHostFrame frame;
    ASSERT_TRUE(frame.CreateHost(CRect(60, 60, 760, 560)));
    ::SetWindowPos(frame.m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    CUTKDockingPaneManager* manager = frame.m_pManager;
    manager->m_bAlphaDockingContext = TRUE;
    manager->m_bShowDockingContextStickers = TRUE;
    CUTKDockingPane* bottom = manager->CreatePane(4002, CRect(0, 0, 200, 140), 3);
    CUTKDockingPane* right = manager->CreatePane(4000, CRect(0, 0, 220, 140), 1);
    ASSERT_NE(bottom, nullptr);
    ASSERT_NE(right, nullptr);
    bottom->SetTitle(L"Volume and level");
    right->SetTitle(L"Bookmarks");
    ::SetForegroundWindow(frame.m_hWnd);
    frame.PumpFor(300);

    auto container = [](CUTKDockingPane* pane) {
        return static_cast<CUTKDockingPaneTabbedContainer*>(pane->GetContainer());
    };
    auto screenRect = [](HWND window) {
        CRect rect;
        ::GetWindowRect(window, &rect);
        return rect;
    };
    // The container is kept as a pointer for comparing with what the context reports during the
    // drag; its rectangle is read now because the drop changes the layout.
    CUTKDockingPaneTabbedContainer* target = container(right);
    const CRect targetRect = screenRect(target->m_hWnd);
    const CRect bottomRect = screenRect(container(bottom)->m_hWnd);
    const CPoint from(bottomRect.left + 60, bottomRect.top + 7);
    const CPoint centre = targetRect.CenterPoint();
    // A point on the cross's left arm: for a centre at x 500 the pointer ends at 468, at the same
    // height.
    const CPoint leftArm(centre.x - 32, centre.y);
    const CRect frameRect = screenRect(frame.m_hWnd);
    // Left, top, width and height, with a trailing space so that a file name can follow directly.
    // A frame from 60,60 to 760,560 gives "60 60 700 500 ".
    const std::string shotArea = std::to_string(frameRect.left) + " " +
                                 std::to_string(frameRect.top) + " " +
                                 std::to_string(frameRect.Width()) + " " +
                                 std::to_string(frameRect.Height()) + " ";
    CUTKDockingPaneContext* context = manager->GetDockingContext();

    // These start at values the expectations reject, so a probe that never ran cannot pass for a
    // good drag.
    BOOL tracking = FALSE;
    CUTKDockingPaneBase* stickerTarget = nullptr;
    int stickers = 0;
    CUTKDockingPaneBase* dropTarget = nullptr;
    int direction = -1;
    UINT highlighted = 0;
    // Press, glide to the centre, probe and shoot, glide to the arm, probe and shoot, release. The
    // probes sit before the release because they read the state of a drag in progress.
    std::vector<RequestQueue::Step> steps = {
        {"down " + Pt(from), nullptr},
        {"glide " + Pt(from) + " " + Pt(centre) + " 10", nullptr},
        {"", [&] {
             tracking = context->IsTracking();
             stickerTarget = context->GetStickerTarget();
             stickers = static_cast<int>(context->GetStickers().GetCount());
         }},
        {"shot " + shotArea + "docking-drag-real-cross-" + RunName() + ".png", nullptr},
        {"glide " + Pt(centre) + " " + Pt(leftArm) + " 3", nullptr},
        {"", [&] {
             dropTarget = context->GetDropTarget();
             direction = context->GetDirection();
             if (!context->GetStickers().IsEmpty()) {
                 highlighted = context->GetStickers().GetHead()->GetHighlighted();
             }
         }},
        {"shot " + shotArea + "docking-drag-real-left-arm-" + RunName() + ".png", nullptr},
        {"up", nullptr},
    };
    {
        RequestQueue queue(std::move(steps));
        // The drag loop runs nested inside one of these PumpFor calls, so the condition is not
        // looked at again until the drag has ended.
        while (!queue.Done() && !queue.Failed()) {
            frame.PumpFor(20);
        }
        ASSERT_FALSE(queue.Failed());
        // Done turns true as soon as the release is answered; this gives the drop and the new
        // layout time to be carried out.
        frame.PumpFor(400);
    }
    EXPECT_TRUE(tracking);
    EXPECT_EQ(stickerTarget, target);
    // One cross over the target and four stickers for the edges of the frame.
    EXPECT_EQ(stickers, 5);
    EXPECT_EQ(dropTarget, target);
    EXPECT_EQ(direction, 0);
    EXPECT_EQ(highlighted, static_cast<UINT>(StickerRegion::kPartLeft));
    EXPECT_FALSE(context->IsTracking());
    EXPECT_EQ(::GetCapture(), nullptr);

    // Docked left of the other pane: one parent, side by side, as high as it.
    const CRect docked = screenRect(container(bottom)->m_hWnd);
    const CRect other = screenRect(container(right)->m_hWnd);
    EXPECT_EQ(container(bottom)->GetContainer(), container(right)->GetContainer());
    // Not an equality, because a gap such as a splitter bar may lie between the two.
    EXPECT_LE(docked.right, other.left);
    EXPECT_EQ(docked.top, other.top);
    EXPECT_EQ(docked.bottom, other.bottom);
    EXPECT_TRUE(context->GetStickers().IsEmpty());
    EXPECT_TRUE(orvane::test::DriveXInput(
        "shot " + shotArea + "docking-drag-real-docked-" + RunName() + ".png",
        [&frame](DWORD ms) { frame.PumpFor(ms); }, 200));
}

}  // namespace
