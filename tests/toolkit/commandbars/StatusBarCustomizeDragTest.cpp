// The customise drag source: its capture loop fed with queued mouse and key messages while the
// real cursor stands over a registered bar (or nowhere), the effects it reports, the enter,
// over, leave and drop notices the bars get, and the cursors it shows.
#include "platform/framework/frame/CFrameWnd.h"
#include "tests/toolkit/commandbars/CommandBarTestBar.h"
#include "toolkit/commandbars/CUTKCommandBars.h"
#include "toolkit/commandbars/CUTKCustomizeDropSource.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// A bar that records the customise-drag notices it gets.
class TargetBar : public bartest::TestBar {
public:
    // Every notice is logged with a space after it, which is why the expected strings in the tests
    // end in a space too.
    void OnCustomizeDragEnter(CUTKControl*, CPoint) override { m_log += "enter "; }
    void OnCustomizeDragLeave() override { m_log += "leave "; }
    DWORD OnCustomizeDragOver(CUTKControl*, CPoint) override
    {
        m_log += "over ";
        // Returning 0 leaves the effect alone: the row with two moves gets an "over" and still
        // drops with effect 2.
        return 0;
    }
    void OnCustomizeDrop(CUTKControl*, DWORD& dropEffect, CPoint ptDrop, CPoint) override
    {
        // Logged before the change below, so the log shows the effect that came in and
        // DoDragDrop's result shows the one that went out: "drop2" in the log with 1 returned.
        m_log += "drop" + std::to_string(dropEffect) + " ";
        m_dropAt = ptDrop;
        if (m_changeEffectTo != 0)
            dropEffect = m_changeEffectTo;
    }
    std::string m_log;
    // A position that no drop in these tests produces, so an unset value cannot pass for a real
    // one.
    CPoint m_dropAt{-1, -1};
    // Zero means the bar accepts the effect it is given.
    DWORD m_changeEffectTo = 0;
};

// Builds everything one drag needs: a frame, the command bars sited on it, the drag source, and
// two bars registered as targets. Each test case makes its own, so logs and registrations start
// empty.
class DragHost {
public:
    DragHost()
    {
        m_frame = new CFrameWnd;
        m_frame->Create(nullptr, L"drag host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(20, 20, 620, 420));
        m_bars = new CUTKCommandBars;
        m_bars->SetSite(m_frame);
        m_source = new CUTKCustomizeDropSource(m_bars);
        for (int i = 0; i < 2; ++i) {
            // The first bar spans x 100 to 260 and the second 300 to 460, both y 100 to 140. The
            // point (150, 120) used by the tests is thus on the first bar only, and (50, 300) is
            // on neither.
            m_targets[i] = new TargetBar;
            bartest::CreateBarWindow(m_targets[i], m_frame->GetSafeHwnd(),
                                     CRect(100 + 200 * i, 100, 260 + 200 * i, 140));
            m_source->AddDropTarget(m_targets[i]);
        }
        ::SetForegroundWindow(m_frame->GetSafeHwnd());
        // Activating the frame may stack it over the bars it owns; put them back on top.
        for (TargetBar* bar : m_targets)
            ::SetWindowPos(bar->GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    ~DragHost()
    {
        // The source holds the bars as targets and was built on the command bars, so it goes
        // before either; the frame that hosts the bar windows goes last.
        delete m_source;
        for (TargetBar* bar : m_targets) {
            bar->DestroyWindow();
            bar->InternalRelease();
        }
        m_bars->InternalRelease();
        m_frame->DestroyWindow();
    }
    // The destructor destroys and releases through plain pointers, so a copy would do it a second
    // time.
    DragHost(const DragHost&) = delete;
    DragHost& operator=(const DragHost&) = delete;

    // The messages go to the frame and carry position 0. Which bar is hit depends on where the
    // real cursor stands, so PlaceCursor has to come before the drag.
    void Post(UINT message, WPARAM wParam = 0) { ::PostMessageW(m_frame->GetSafeHwnd(), message, wParam, 0); }

    CFrameWnd* m_frame = nullptr;
    CUTKCommandBars* m_bars = nullptr;
    CUTKCustomizeDropSource* m_source = nullptr;
    TargetBar* m_targets[2] = {};
};

void Flush()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        ::DispatchMessageW(&msg);
}

// Puts the pointer there and lets the moves it causes arrive and go before the drag starts.
void PlaceCursor(CPoint pt)
{
    ::SetCursorPos(pt.x, pt.y);
    // Twenty rounds of 10 ms give late mouse moves about 200 ms to arrive. One that came after the
    // drag began would add an "enter" or "over" that the expected logs do not have.
    for (int i = 0; i < 20; ++i) {
        ::Sleep(10);
        Flush();
    }
}

} // namespace

TEST(CustomizeDragSource, EffectsOfQueuedDrags)
{
    // The results wanted are 2 for a move, 1 for a copy, 0 for a release over no bar, and 5 for a
    // drag that was cancelled or never moved.
    struct Case {
        const char* name;
        CPoint cursor;  // screen
        std::vector<std::pair<UINT, WPARAM>> messages;
        DWORD want;
        const char* log0;  // notices of the first target
        DWORD changeTo = 0;
    } cases[] = {
        {"released before any move", {150, 120}, {{WM_LBUTTONUP, 0}}, 5, ""},
        {"moved onto a bar and released: a move", {150, 120},
         {{WM_MOUSEMOVE, MK_LBUTTON}, {WM_MOUSEMOVE, MK_LBUTTON}, {WM_LBUTTONUP, 0}}, 2,
         "enter over drop2 "},
        {"Ctrl held while moving: a copy", {150, 120},
         {{WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL}, {WM_LBUTTONUP, 0}}, 1, "enter drop1 "},
        {"Ctrl pressed after the move, without another move: a copy", {150, 120},
         {{WM_MOUSEMOVE, MK_LBUTTON}, {WM_KEYDOWN, VK_CONTROL}, {WM_LBUTTONUP, 0}}, 1,
         "enter drop1 "},
        {"Ctrl released again: a move", {150, 120},
         {{WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL}, {WM_KEYUP, VK_CONTROL}, {WM_LBUTTONUP, 0}}, 2,
         "enter drop2 "},
        {"the button found up on a move drops", {150, 120}, {{WM_MOUSEMOVE, 0}}, 2, "enter drop2 "},
        {"the target may change the effect", {150, 120},
         {{WM_MOUSEMOVE, MK_LBUTTON}, {WM_LBUTTONUP, 0}}, 1, "enter drop2 ", 1},
        {"released outside every bar: nothing", {50, 300},
         {{WM_MOUSEMOVE, MK_LBUTTON}, {WM_LBUTTONUP, 0}}, 0, ""},
        {"Escape cancels and the bar is left", {150, 120},
         {{WM_MOUSEMOVE, MK_LBUTTON}, {WM_KEYDOWN, VK_ESCAPE}}, 5, "enter leave "},
        {"the right button cancels", {150, 120},
         {{WM_MOUSEMOVE, MK_LBUTTON}, {WM_RBUTTONDOWN, MK_LBUTTON}}, 5, "enter leave "},
    };
    for (const Case& c : cases) {
        DragHost host;
        host.m_targets[0]->m_changeEffectTo = c.changeTo;
        PlaceCursor(c.cursor);
        // DoDragDrop runs its own message loop, so the whole drag is queued first, and each row
        // must finish with a message that ends it. In the second row the first move gives "enter",
        // the second "over", and the button release "drop2".
        for (const auto& m : c.messages)
            host.Post(m.first, m.second);
        const DWORD effect = host.m_source->DoDragDrop(nullptr, FALSE);
        EXPECT_EQ(effect, c.want) << c.name;
        EXPECT_EQ(host.m_targets[0]->m_log, c.log0) << c.name;
        // The second bar never lies under the cursor, so any notice here would mean the wrong
        // target was chosen.
        EXPECT_EQ(host.m_targets[1]->m_log, "") << c.name;
        // However the drag ended, the capture must be given back and the current target forgotten.
        EXPECT_EQ(::GetCapture(), nullptr) << c.name;
        EXPECT_EQ(host.m_source->GetTarget(), nullptr) << c.name;
        // Only a drop sets a position. It arrives relative to the bar, whose corner is at (100,
        // 100), so the cursor at (150, 120) becomes (50, 20).
        if (c.want == 2 || c.want == 1) {
            EXPECT_EQ(host.m_targets[0]->m_dropAt, CPoint(c.cursor.x - 100, c.cursor.y - 100)) << c.name;
        }
    }
}

TEST(CustomizeDragSource, QuitEndsTheDragAndIsPostedAgain)
{
    DragHost host;
    PlaceCursor(CPoint(150, 120));
    host.Post(WM_MOUSEMOVE, MK_LBUTTON);
    ::PostQuitMessage(9);
    EXPECT_EQ(host.m_source->DoDragDrop(nullptr, FALSE), 5u);
    // A bar entered before the quit was read is left again.
    EXPECT_TRUE(host.m_targets[0]->m_log == "" || host.m_targets[0]->m_log == "enter leave ")
        << host.m_targets[0]->m_log;
    EXPECT_EQ(::GetCapture(), nullptr);
    MSG msg;
    // An ASSERT because msg is filled only when a message is found; without one, the exit code
    // below would be read from an unset structure.
    ASSERT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 9u);
}

TEST(CustomizeDragSource, NothingWithoutManagerOrWindow)
{
    // Both sources lack something the drag needs: one has no command bars, the other has command
    // bars without a site. Nothing is queued for them, so they have to return at once instead of
    // waiting in the loop, and the result is 0, not the 5 of a cancelled drag.
    CUTKCustomizeDropSource lone(nullptr);
    EXPECT_EQ(lone.DoDragDrop(nullptr, FALSE), 0u);
    CUTKCommandBars* bars = new CUTKCommandBars;
    CUTKCustomizeDropSource siteless(bars);
    EXPECT_EQ(siteless.DoDragDrop(nullptr, FALSE), 0u);
    EXPECT_EQ(::GetCapture(), nullptr);
    bars->InternalRelease();
}

TEST(CustomizeDragSource, CursorsAndTargets)
{
    DragHost host;
    CUTKCustomizeDropSource& source = *host.m_source;
    // The three calls differ in the first two arguments: FALSE first gives the "none" cursor, and
    // with TRUE first the second argument picks move or copy.
    const HCURSOR none = source.ChooseCursor(FALSE, TRUE, FALSE);
    const HCURSOR move = source.ChooseCursor(TRUE, TRUE, FALSE);
    const HCURSOR copy = source.ChooseCursor(TRUE, FALSE, FALSE);
    EXPECT_NE(none, move);
    EXPECT_NE(move, copy);
    EXPECT_NE(none, copy);
    // The first argument outranks the third: without a place to drop, even a copy-only drag shows
    // the "none" cursor.
    EXPECT_EQ(source.ChooseCursor(FALSE, FALSE, TRUE), none);
    EXPECT_EQ(source.ChooseCursor(TRUE, TRUE, TRUE), copy) << "copy only shows the copy cursor";

    // The last registered bar over the point wins; a removed bar is no target.
    EXPECT_EQ(source.GetDropTargetCount(), 2);
    // The bar is already registered. Adding it again and removing it once must leave no entry for
    // it, so the count goes from 2 to 1.
    source.AddDropTarget(host.m_targets[0]);
    source.RemoveDropTarget(host.m_targets[0]);
    EXPECT_EQ(source.GetDropTargetCount(), 1);
    // The cursor stands on the removed bar, whose window is still there. The drag therefore ends
    // as if released over no bar: result 0 and an empty log.
    PlaceCursor(CPoint(150, 120));
    host.Post(WM_MOUSEMOVE, MK_LBUTTON);
    host.Post(WM_LBUTTONUP);
    EXPECT_EQ(source.DoDragDrop(nullptr, FALSE), 0u);
    EXPECT_EQ(host.m_targets[0]->m_log, "");
}
