// The docking pane manager on the player's main road, with real windows: a frame with a view,
// theme 3, pane 4002 docked at the bottom and 4000 at the right, windows attached on
// notification 1. Rectangles after frame resizes, the order of notifications, closing kept by
// the owner, reopening in the last holder, tabbing both panes, activation, themes, installation,
// the manager's accessible object and how the captions' titles read on the screen.
#include "tests/support/TestEnv.h"
#include "tests/toolkit/common/ContrastRatio.h"
#include "tests/toolkit/common/DrawCanvas.h"
#include "tests/toolkit/common/ThemeRun.h"
#include "tests/toolkit/dockingpane/DockingManagerTestHost.h"
#include "toolkit/dockingpane/CUTKDockingPane.h"
#include "toolkit/dockingpane/CUTKDockingPaneDefaultTheme.h"
#include "toolkit/dockingpane/CUTKDockingPaneManager.h"
#include "toolkit/dockingpane/CUTKDockingPanePaintManager.h"
#include "toolkit/dockingpane/CUTKDockingPaneTabbedContainer.h"
#include "toolkit/dockingpane/CUTKDockingPaneWinNativeTheme.h"
#include "toolkit/tabmanager/CUTKTabPaintManagerColorSets.h"

#include <windows.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <thread>
#include <typeinfo>
#include <vector>

using dockingtest::HostFrame;

namespace {

// Each test starts from a freshly built frame with its own manager and two panes already laid out.
// Tests act on the manager, then call RecalcLayout and Pump where windows must settle, and read
// the result as client rectangles or as notices recorded by the host.
class DockingManager : public ::testing::Test {
protected:
    // The order matters: the manager is taken from the host only after CreateHost succeeded, and
    // the closing RecalcLayout and Pump are what give the panes their places and windows before a
    // test body runs. A failed ASSERT here keeps the test body from running at all, so tests may
    // use the three pointers unchecked.
    void SetUp() override
    {
        ASSERT_TRUE(m_host.CreateHost(CRect(20, 20, 820, 620), TRUE));
        m_manager = m_host.m_pManager;
        m_bottom = m_manager->CreatePane(4002, CRect(0, 0, 200, 120), 3);
        m_right = m_manager->CreatePane(4000, CRect(0, 0, 200, 120), 1);
        ASSERT_NE(m_bottom, nullptr);
        ASSERT_NE(m_right, nullptr);
        m_host.RecalcLayout();
        m_host.Pump();
    }

    CRect ViewRect() const { return m_host.ClientRectOf(m_host.m_view.GetSafeHwnd()); }
    // Gives an empty rectangle when no window was recorded for the ID. The tests also count on an
    // empty result for a hidden window, so IsRectEmpty serves as "not shown" for closed panes and
    // for tabs that are not selected.
    CRect PaneRect(int id) const
    {
        auto found = m_host.m_windows.find(id);
        return found == m_host.m_windows.end() ? CRect() : m_host.ClientRectOf(found->second);
    }
    // The notices from index first on, as (code, value) pairs.
    std::vector<std::pair<WPARAM, int>> NoticesFrom(size_t first) const
    {
        // Callers note m_notices.size() before they act and pass it as first, which leaves out
        // everything SetUp caused. What value means depends on the code: for
        // DOCKINGPANE_SHOWWINDOW the tests find a pane ID in it, for DOCKINGPANE_ACTION an action
        // number.
        std::vector<std::pair<WPARAM, int>> out;
        for (size_t i = first; i < m_host.m_notices.size(); ++i)
            out.push_back({m_host.m_notices[i].code, m_host.m_notices[i].value});
        return out;
    }

    HostFrame m_host;
    // These are borrowed pointers, never deleted by the fixture. The manager comes from the host
    // and the panes from the manager's CreatePane.
    CUTKDockingPaneManager* m_manager = nullptr;
    CUTKDockingPane* m_bottom = nullptr;
    CUTKDockingPane* m_right = nullptr;
};

}  // namespace

TEST_F(DockingManager, PanesKeepTheirPlacesThroughFrameResizes)
{
    ASSERT_EQ(m_host.m_windows.count(4002), 1u) << "window attached on notification 1";
    ASSERT_EQ(m_host.m_windows.count(4000), 1u);
    EXPECT_EQ(m_bottom->GetOptions(), 0x24u);
    // The run shrinks and grows the frame and ends at the size it began with, so a layout squeezed
    // to 420 x 360 must still hold when the frame is enlarged again.
    const CSize sizes[] = {{800, 600}, {640, 480}, {1000, 720}, {420, 360}, {800, 600}};
    for (const CSize& size : sizes) {
        m_host.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
        m_host.Pump();
        // The sizes above are those of the whole window with its borders, so the bounds for the
        // parts are read from the client area after each resize.
        CRect client;
        m_host.GetClientRect(&client);
        const CRect view = ViewRect();
        const CRect bottom = PaneRect(4002);
        const CRect right = PaneRect(4000);
        SCOPED_TRACE(testing::Message() << size.cx << "x" << size.cy);
        ASSERT_FALSE(view.IsRectEmpty());
        ASSERT_FALSE(bottom.IsRectEmpty());
        ASSERT_FALSE(right.IsRectEmpty());
        // 4000 spans the right side; 4002 lies under the view, left of 4000.
        EXPECT_GE(right.left, view.right);
        EXPECT_GE(right.left, bottom.right);
        EXPECT_GE(bottom.top, view.bottom);
        EXPECT_LE(bottom.left - view.left, 8);
        // The pane's window may start up to 29 pixels below the view's top and still pass.
        // Together with the next check, that its lower edge lies below the top of 4002, this shows
        // that 4000 runs past the corner beside both others.
        EXPECT_LT(right.top, view.top + 30);
        EXPECT_GT(right.bottom, bottom.top);
        for (const CRect& part : {view, bottom, right}) {
            EXPECT_GE(part.left, client.left);
            EXPECT_GE(part.top, client.top);
            EXPECT_LE(part.right, client.right);
            EXPECT_LE(part.bottom, client.bottom);
        }
        CRect overlap;
        // IntersectRect returns zero when there is no common area. Right and bottom edges are
        // exclusive, so neighbours that merely touch pass: a view ending at x = 600 and a pane
        // starting at 600 do not overlap.
        EXPECT_FALSE(overlap.IntersectRect(&view, &bottom));
        EXPECT_FALSE(overlap.IntersectRect(&view, &right));
        EXPECT_FALSE(overlap.IntersectRect(&bottom, &right));
    }
}

namespace {

// The frame's client pixels as its window surface holds them (children included).
std::vector<DWORD> ClientPixels(HWND frame)
{
    RECT client;
    ::GetClientRect(frame, &client);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = client.right;
    // The negative height makes the bitmap top-down, so the pixel at (x, y) is element y * width +
    // x of the returned vector.
    info.bmiHeader.biHeight = -client.bottom;
    info.bmiHeader.biPlanes = 1;
    // At 32 bits a pixel fills one DWORD and rows need no padding, which is what lets the whole
    // bitmap be copied below as one run of width * height elements.
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC memory = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    // A cache DC asked for without DCX_CLIPCHILDREN does not cut out the child windows, whatever
    // the frame's own style says. With them clipped, the views and panes would be missing from the
    // comparison.
    HDC window = ::GetDCEx(frame, nullptr, DCX_CACHE);
    ::BitBlt(memory, 0, 0, client.right, client.bottom, window, 0, 0, SRCCOPY);
    ::ReleaseDC(frame, window);
    ::GdiFlush();
    // The pixels are read straight from the bitmap's memory, so the GdiFlush before this is
    // needed: GDI may batch drawing calls, and the blit could otherwise still be pending.
    const auto* first = static_cast<const DWORD*>(bits);
    // The copy must be made before DeleteObject, which frees the memory that bits points to. The
    // cast widens the width first so that the product is computed as size_t; a 640 x 480 client
    // gives 307200 elements.
    std::vector<DWORD> pixels(first, first + static_cast<size_t>(client.right) * client.bottom);
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
    ::DeleteObject(bitmap);
    return pixels;
}

}  // namespace

// The layout moves its windows without erasing at each move: what the frame shows once the
// queued paints are done must be what a full repaint of every window shows.
TEST_F(DockingManager, ResizedFrameShowsWhatAFullRepaintShows)
{
    CUTKDockingPane* left = m_manager->CreatePane(4003, CRect(0, 0, 160, 120), 0);
    CUTKDockingPane* top = m_manager->CreatePane(4004, CRect(0, 0, 200, 90), 2, left);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(top, nullptr);
    // The fifth pane shares the container of 4002, so the picture compared also holds a container
    // with more than one pane, besides the additional containers of 4003 and 4004.
    m_manager->AttachPane(m_manager->CreatePane(4005, CRect(0, 0, 200, 120), 1), m_bottom);
    m_host.RecalcLayout();
    m_host.Pump();
    const CSize sizes[] = {{640, 480}, {1000, 720}, {420, 360}, {900, 500}, {800, 600}};
    for (const CSize& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.cx << "x" << size.cy);
        m_host.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
        m_host.Pump();
        // This picture has to be taken before RedrawWindow, which paints over any stale pixels.
        // RDW_UPDATENOW repaints before the call returns, so the second picture needs no Pump in
        // between.
        const std::vector<DWORD> shown = ClientPixels(m_host.m_hWnd);
        ::RedrawWindow(m_host.m_hWnd, nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        const std::vector<DWORD> repainted = ClientPixels(m_host.m_hWnd);
        ASSERT_EQ(shown.size(), repainted.size());
        // Two empty pictures would compare as equal without showing anything, so the test stops
        // here in that case.
        ASSERT_FALSE(shown.empty());
        size_t differing = 0;
        // The mask drops the top byte, which carries no colour: 0xFF3C3C3C and 0x003C3C3C count as
        // the same pixel. Counting all differences instead of stopping at the first puts the
        // extent of the damage in the failure message.
        for (size_t i = 0; i < shown.size(); ++i)
            differing += (shown[i] & 0xFFFFFFu) != (repainted[i] & 0xFFFFFFu) ? 1 : 0;
        EXPECT_EQ(differing, 0u);
    }
}

TEST_F(DockingManager, ShownNoticeComesBeforeActivation)
{
    const size_t first = m_host.m_notices.size();
    m_manager->ShowPane(m_right, TRUE);
    m_host.Pump();
    const auto notices = NoticesFrom(first);
    const auto shown = std::find(notices.begin(), notices.end(),
                                 std::make_pair(WPARAM(DOCKINGPANE_SHOWWINDOW), 4000));
    const auto activated = std::find(notices.begin(), notices.end(),
                                     std::make_pair(WPARAM(DOCKINGPANE_ACTION),
                                                    int(actionActivated)));
    // Both searches must have succeeded before the positions are compared. A missing activation
    // would otherwise stand at the end of the list, and the order check would pass with no
    // activation at all.
    ASSERT_NE(shown, notices.end());
    ASSERT_NE(activated, notices.end());
    EXPECT_LT(shown - notices.begin(), activated - notices.begin());
    EXPECT_EQ(m_manager->GetActivePane(), m_right);
}

TEST_F(DockingManager, CloseKeptByTheOwnerThenClosedThenReopenedInItsLastHolder)
{
    const UTK_DOCKINGPANE_INFO* info = m_manager->GetLiveLayout()->FindPaneInfo(m_bottom);
    ASSERT_NE(info, nullptr);
    // The container is remembered before anything is closed. Later it is compared by address only,
    // to show that reopening puts the pane back into this very object and not into a new one in
    // the same place.
    CUTKDockingPaneTabbedContainer* holder = info->pLastHolder;
    ASSERT_NE(holder, nullptr);

    // The host's answer decides the fate of a close request: with -1 the pane stays open, with 0
    // it closes. The notice is sent in either case, so receiving it does not mean that the pane
    // has gone.
    m_host.m_closeAnswer = -1;
    size_t first = m_host.m_notices.size();
    m_manager->ClosePane(m_bottom);
    m_host.Pump();
    EXPECT_FALSE(m_bottom->IsClosed());
    ASSERT_FALSE(NoticesFrom(first).empty());
    EXPECT_EQ(NoticesFrom(first).front(), std::make_pair(WPARAM(DOCKINGPANE_PANECLOSED), 4002));
    EXPECT_FALSE(PaneRect(4002).IsRectEmpty());

    m_host.m_closeAnswer = 0;
    m_manager->ClosePane(m_bottom);
    m_host.RecalcLayout();
    m_host.Pump();
    EXPECT_TRUE(m_bottom->IsClosed());
    EXPECT_TRUE(PaneRect(4002).IsRectEmpty()) << "a closed pane's window is hidden";
    EXPECT_EQ(m_manager->FindPane(4002), m_bottom) << "the pane stays in the pane list";
    // Taken while the pane is closed, when the view has its room. After reopening, the view must
    // be less high than this, which shows that the pane takes its space back.
    const CRect viewWithout = ViewRect();

    first = m_host.m_notices.size();
    m_manager->ShowPane(m_bottom, TRUE);
    m_host.RecalcLayout();
    m_host.Pump();
    EXPECT_FALSE(m_bottom->IsClosed());
    EXPECT_EQ(static_cast<CUTKDockingPaneBase*>(m_bottom->GetContainer()),
              static_cast<CUTKDockingPaneBase*>(holder));
    const CRect bottom = PaneRect(4002);
    EXPECT_FALSE(bottom.IsRectEmpty());
    EXPECT_GE(bottom.top, ViewRect().bottom);
    EXPECT_LT(ViewRect().Height(), viewWithout.Height());
    // The list is kept in a variable because NoticesFrom returns a new vector on each call;
    // iterators for the search and for its end must come from the same one.
    const auto notices = NoticesFrom(first);
    EXPECT_NE(std::find(notices.begin(), notices.end(),
                        std::make_pair(WPARAM(DOCKINGPANE_SHOWWINDOW), 4002)),
              notices.end());
}

TEST_F(DockingManager, AttachPaneTabsBothPanesInOneContainer)
{
    m_manager->AttachPane(m_bottom, m_right);
    m_manager->GetLiveLayout()->Normalize();
    m_host.RecalcLayout();
    m_host.Pump();
    ASSERT_NE(m_bottom->GetContainer(), nullptr);
    EXPECT_EQ(m_bottom->GetContainer(), m_right->GetContainer());
    auto* tabbed = static_cast<CUTKDockingPaneTabbedContainer*>(m_right->GetContainer());
    EXPECT_EQ(tabbed->GetPaneCount(), 2);
    EXPECT_EQ(tabbed->GetSelected(), m_bottom) << "the attached pane is selected";
    // Tabbed panes share one area and show only the selected pane's window, so 4002 has a place
    // now while 4000, though still open, has none.
    EXPECT_FALSE(PaneRect(4002).IsRectEmpty());
    EXPECT_TRUE(PaneRect(4000).IsRectEmpty());
    // The emptied container and the splitters it leaves are gone; the client keeps its place.
    const CRect view = ViewRect();
    const CRect tabbed4002 = PaneRect(4002);
    CRect overlap;
    EXPECT_FALSE(view.IsRectEmpty());
    EXPECT_FALSE(overlap.IntersectRect(&view, &tabbed4002));
    EXPECT_GE(tabbed4002.left, view.right);
    // The holders follow the pane into its new container.
    EXPECT_EQ(m_manager->GetLiveLayout()->FindPaneInfo(m_bottom)->pDockingHolder, tabbed);
}

// A new visual style reaches the manager as WM_THEMECHANGED: the tab faces kept from the old
// one are dropped, not blitted in the new one. The classic run keeps nothing to drop.
TEST_F(DockingManager, ThemeChangeDropsTheKeptTabFaces)
{
    m_manager->AttachPane(m_bottom, m_right);
    m_manager->GetLiveLayout()->Normalize();
    m_host.RecalcLayout();
    m_host.Pump();
    auto* colors = dynamic_cast<CUTKTabPaintManager::CColorSetWinNative*>(
        m_manager->GetPaintManager()->GetPaneTabPaintManager()->GetColorSet());
    ASSERT_NE(colors, nullptr) << "theme 3 draws its pane tabs in the native colour set";
    // The reference is used again after WM_THEMECHANGED, so the message has to empty this cache in
    // place; the colour set that holds it must outlive the message.
    CUTKThemePartCache& kept = colors->GetPartCache();
    // Parts are kept from their second use on.
    for (int paint = 0; paint < 2; ++paint) {
        ::RedrawWindow(m_host.GetSafeHwnd(), nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
    if (orvane::test::ClassicRun()) {
        EXPECT_EQ(kept.GetEntryCount(), 0u) << "nothing is kept without a visual style";
        return;
    }
    ASSERT_GT(kept.GetEntryCount(), 0u);
    // SendMessage returns only after the manager has handled the message. The counts are read at
    // once, with no Pump before them, since a repaint could fill the cache again.
    m_manager->SendMessage(WM_THEMECHANGED);
    EXPECT_EQ(kept.GetEntryCount(), 0u);
    EXPECT_EQ(kept.GetByteCount(), 0u);
}

TEST_F(DockingManager, ActivationNoticesAndRefusalFlag)
{
    // Clears any activation left from the setup, so that the first call counted below really is a
    // change.
    m_manager->SetActivePane(FALSE, m_manager->GetActivePane());
    size_t first = m_host.m_notices.size();
    // Activating 4000 gives one notice and repeating it gives none. Moving to 4002 gives two, the
    // deactivation of the old pane before the activation of the new one, and the last call gives
    // one more deactivation. That makes four notices for four calls, compared as a whole list so
    // that an extra one fails too.
    m_manager->SetActivePane(TRUE, m_right);
    m_manager->SetActivePane(TRUE, m_right);
    m_manager->SetActivePane(TRUE, m_bottom);
    m_manager->SetActivePane(FALSE, m_bottom);
    const std::vector<std::pair<WPARAM, int>> expected = {
        {DOCKINGPANE_ACTION, actionActivated},
        {DOCKINGPANE_ACTION, actionDeactivated},
        {DOCKINGPANE_ACTION, actionActivated},
        {DOCKINGPANE_ACTION, actionDeactivated},
    };
    EXPECT_EQ(NoticesFrom(first), expected);
    EXPECT_EQ(m_manager->GetActivePane(), nullptr);

    EXPECT_FALSE(m_manager->NotifyAction(actionDocking, m_right));
    m_right->SetEnabled(PaneEnabled);
    EXPECT_TRUE(m_manager->NotifyAction(actionDocking, m_right))
        << "a pane without enabled actions starts refused";
}

TEST_F(DockingManager, ThemesInstallationAndAccessibleObject)
{
    using namespace UTKDockingPanePaintThemes;
    EXPECT_NE(dynamic_cast<CUTKDockingPaneWinNativeTheme*>(m_manager->GetPaintManager()), nullptr);
    // Switching from theme 3 to these changes the type of the paint manager, so it is a different
    // object afterwards: a pointer from GetPaintManager must not be kept across SetTheme. The
    // typeid comparison demands the exact class, where dynamic_cast would accept a derived one.
    for (int theme : {13, 25, 0}) {
        m_manager->SetTheme(theme);
        EXPECT_EQ(m_manager->GetPaintManager()->m_nThemeNumber, theme);
        EXPECT_EQ(typeid(*m_manager->GetPaintManager()), typeid(CUTKDockingPaneDefaultTheme))
            << theme;
    }
    m_manager->SetTheme(3);

    EXPECT_FALSE(m_manager->InstallDockingPanes(&m_host)) << "installed once only";
    // This manager is never installed in a frame, so lookups and theme questions have to work
    // without a window or any panes.
    CUTKDockingPaneManager fresh;
    EXPECT_EQ(fresh.FindPane(4000), nullptr);
    // The default theme is made when first asked for, and one chosen first replaces it unmade.
    EXPECT_EQ(fresh.GetCurrentTheme(), 0);
    EXPECT_EQ(typeid(*fresh.GetPaintManager()), typeid(CUTKDockingPaneDefaultTheme));
    EXPECT_EQ(fresh.GetPaintManager()->m_nThemeNumber, 0);
    CUTKDockingPaneManager chosen;
    chosen.SetTheme(3);
    EXPECT_NE(dynamic_cast<CUTKDockingPaneWinNativeTheme*>(chosen.GetPaintManager()), nullptr);
    EXPECT_EQ(chosen.GetPaintManager()->m_nThemeNumber, 3);
    EXPECT_FALSE(fresh.InstallDockingPanes(nullptr));
    EXPECT_EQ(m_manager->GetDlgCtrlID(), 0);
    EXPECT_FALSE(m_manager->IsWindowVisible());

    long count = 0;
    EXPECT_EQ(m_manager->get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, 2);
    VARIANT child;
    child.vt = VT_I4;
    // Children are numbered from 1, one for each of the two panes. So 1 yields an object, 3 lies
    // past the end and is refused, and 0 stands for the manager itself.
    child.lVal = 1;
    IDispatch* dispatch = nullptr;
    ASSERT_EQ(m_manager->get_accChild(child, &dispatch), S_OK);
    ASSERT_NE(dispatch, nullptr);
    // The object came with a reference that belongs to the caller and has to be given back.
    dispatch->Release();
    child.lVal = 3;
    EXPECT_EQ(m_manager->get_accChild(child, &dispatch), E_INVALIDARG);
    child.lVal = 0;
    BSTR name = nullptr;
    ASSERT_EQ(m_manager->get_accName(child, &name), S_OK);
    EXPECT_STREQ(name, L"UTKDockingPaneManager");
    ::SysFreeString(name);
    // Child 2 exists, yet its name is refused here: the manager answers for its own name only.
    child.lVal = 2;
    EXPECT_EQ(m_manager->get_accName(child, &name), E_INVALIDARG);
}

TEST_F(DockingManager, SavedLayoutAppliedAgainRestoresTheArrangement)
{
    CUTKDockingPaneLayout saved(m_manager);
    m_manager->GetLayout(&saved);
    ASSERT_TRUE(saved.IsValid());
    const CRect bottomBefore = PaneRect(4002);
    m_host.m_closeAnswer = 0;
    m_manager->ClosePane(m_bottom);
    m_host.RecalcLayout();
    m_host.Pump();
    m_manager->SetLayout(&saved);
    m_host.RecalcLayout();
    m_host.Pump();
    // The pane is looked up by its ID again, so the checks do not rely on m_bottom still being the
    // pane in use after SetLayout.
    CUTKDockingPane* bottom = m_manager->FindPane(4002);
    ASSERT_NE(bottom, nullptr);
    EXPECT_FALSE(bottom->IsClosed());
    EXPECT_TRUE(bottom->HasWindow()) << "the window comes back through notification 1";
    EXPECT_EQ(PaneRect(4002), bottomBefore);
}

// Layouts set one after another move the application's windows between container windows that
// are handed on, made and destroyed: every window lives on, the selected panes show theirs in
// their container and the rest wait hidden, closed panes' under the frame.
TEST_F(DockingManager, PaneWindowsLiveThroughLayoutsThatRearrangeTheirContainers)
{
    CUTKDockingPane* third = m_manager->CreatePane(4001, CRect(0, 0, 200, 120), 1);
    ASSERT_NE(third, nullptr);
    m_manager->AttachPane(third, m_bottom);
    m_host.RecalcLayout();
    m_host.Pump();
    // First arrangement: 4001 and 4002 share a container and 4000 has its own, so two panes are
    // selected and two windows show.
    CUTKDockingPaneLayout twoContainers(m_manager);
    m_manager->GetLayout(&twoContainers);
    m_manager->AttachPane(m_right, m_manager->FindPane(4002));
    m_host.RecalcLayout();
    m_host.Pump();
    // Second arrangement: 4000 has joined the others, so all three share one container and one
    // window shows.
    CUTKDockingPaneLayout oneContainer(m_manager);
    m_manager->GetLayout(&oneContainer);
    m_host.m_closeAnswer = 0;
    m_manager->ClosePane(4001);
    m_host.RecalcLayout();
    m_host.Pump();
    // Third arrangement: 4001 is closed, 4002 and 4000 remain tabbed together, and again one
    // window shows.
    CUTKDockingPaneLayout oneClosed(m_manager);
    m_manager->GetLayout(&oneClosed);

    std::map<int, CRect> placed;
    struct Step {
        const char* name;
        CUTKDockingPaneLayout* layout;
    };
    // The order makes the two-container layout follow both others, once after all panes were
    // tabbed and once more at the end, so containers have to be made anew as well as given up.
    const Step steps[] = {{"two containers", &twoContainers}, {"one container", &oneContainer},
                          {"two containers again", &twoContainers}, {"one closed", &oneClosed},
                          {"one container again", &oneContainer},
                          {"two containers at last", &twoContainers}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        m_manager->SetLayout(step.layout);
        m_host.RecalcLayout();
        m_host.Pump();
        int shown = 0;
        for (const auto& [id, window] : m_host.m_windows) {
            SCOPED_TRACE(id);
            // Windows destroy their children with them. An application window left inside a
            // container that is being destroyed would die too, and this check would catch it.
            ASSERT_TRUE(::IsWindow(window));
            CUTKDockingPane* pane = m_manager->FindPane(id);
            ASSERT_NE(pane, nullptr);
            if (pane->IsClosed() || !pane->IsSelected()) {
                EXPECT_FALSE(::IsWindowVisible(window));
                if (pane->IsClosed()) {
                    EXPECT_EQ(::GetParent(window), m_host.m_hWnd);
                }
                continue;
            }
            ++shown;
            EXPECT_EQ(pane->GetHandle(), window);
            EXPECT_TRUE(::IsWindowVisible(window));
            EXPECT_EQ(::GetParent(window), pane->GetContainer()->GetPaneHwnd());
            EXPECT_FALSE(PaneRect(id).IsRectEmpty());
        }
        EXPECT_EQ(shown, step.layout == &twoContainers ? 2 : 1);
        // The same layout places the windows where it did the first time.
        if (step.layout == &twoContainers) {
            for (int id : {4000, 4001, 4002}) {
                // The first step only stores the places, so its comparison holds by itself; the
                // third and sixth steps are the real checks. A pane hidden behind its neighbour's
                // tab stores an empty rectangle, so the selection has to come back as well.
                if (placed.count(id) == 0)
                    placed[id] = PaneRect(id);
                EXPECT_EQ(PaneRect(id), placed[id]) << id;
            }
        }
    }
}

TEST(DockingManagerOle, UninitialisesOleOnlyAfterItsOwnInitialisationSucceeded)
{
    // A thread already in the multithreaded apartment: OleInitialize fails there, so the
    // manager must leave the thread's COM count alone when it goes.
    HRESULT again = E_FAIL;
    std::thread worker([&again] {
        if (FAILED(::CoInitializeEx(nullptr, COINIT_MULTITHREADED)))
            return;
        { CUTKDockingPaneManager manager; }
        // The result tells whether the thread's COM count survived the manager. S_FALSE means COM
        // was still initialised, with the count going from 1 to 2; had the manager taken the count
        // to 0, this call would return S_OK.
        again = ::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        if (SUCCEEDED(again))
            ::CoUninitialize();
        ::CoUninitialize();
    });
    // The join must come before the result is read, because the thread writes to a local variable
    // of this function.
    worker.join();
    EXPECT_EQ(again, S_FALSE) << "the thread's own initialisation still holds";
}

// The captions' titles against their bands as the screen shows them, the player's two panes
// with the player's titles, each inactive and active: readable, at 4.5 : 1 at least.
TEST_F(DockingManager, CaptionTitlesReadAgainstTheirBands)
{
    m_bottom->SetTitle(L"Volume and Level");
    m_right->SetTitle(L"Bookmarks");
    ::SetWindowPos(m_host.m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ::SetForegroundWindow(m_host.m_hWnd);
    // Windows may bring the frame to the front with a delay, so this waits up to 100 x 20 ms,
    // about two seconds. Pixels are later read from the screen itself, where another window on top
    // would be measured instead.
    for (int i = 0; i < 100 && ::GetForegroundWindow() != m_host.m_hWnd; ++i) {
        m_host.Pump();
        ::Sleep(20);
    }
    ASSERT_EQ(::GetForegroundWindow(), m_host.m_hWnd);
    CUTKDockingPanePaintManager* paint = m_manager->GetPaintManager();
    const struct {
        const char* name;
        CUTKDockingPane* pane;
        bool active;
    } cases[] = {{"Volume and Level, inactive", m_bottom, false},
                 {"Bookmarks, inactive", m_right, false},
                 {"Volume and Level, active", m_bottom, true},
                 {"Bookmarks, active", m_right, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A pane is active while the focus is in it.
        ::SetFocus(c.active ? c.pane->GetHandle() : m_host.m_view.GetSafeHwnd());
        m_host.Pump();
        auto* container = static_cast<CUTKDockingPaneTabbedContainer*>(c.pane->GetContainer());
        ASSERT_NE(container, nullptr);
        // Confirms that the focus change has reached the container, since otherwise the colours of
        // the wrong state would be measured under this name.
        ASSERT_EQ(container->IsActive() != FALSE, c.active);
        ::RedrawWindow(m_host.m_hWnd, nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        m_host.Pump();
        CRect band;
        paint->GetCaptionRect(container, band);
        ASSERT_FALSE(band.IsRectEmpty());
        container->ClientToScreen(&band);
        // The title's part of the band: clear of its edges and of the buttons at its end.
        const CRect title(band.left + 3, band.top + 2, band.left + band.Width() / 2,
                          band.bottom - 2);
        // As an example, a band from 100,50 to 300,70 gives a title area from 103,52 to 200,68,
        // thus 97 x 16 = 1552 pixels. The vector outlives the canvas, which is released at the end
        // of the block below.
        std::vector<COLORREF> pixels;
        {
            orvane::test::DrawCanvas shot(title.Width(), title.Height(), RGB(1, 2, 3));
            // The DC of the whole screen takes screen coordinates, which is why the band was
            // converted first, and it yields what a user sees there.
            HDC screen = ::GetDC(nullptr);
            ::BitBlt(shot.hdc(), 0, 0, title.Width(), title.Height(), screen, title.left,
                     title.top, SRCCOPY);
            ::ReleaseDC(nullptr, screen);
            for (int y = 0; y < shot.Height(); ++y) {
                for (int x = 0; x < shot.Width(); ++x) {
                    pixels.push_back(shot.At(x, y));
                }
            }
        }
        const orvane::test::TextContrast text = orvane::test::MeasureTextContrast(pixels);
        std::printf("%s caption, %s: text #%02X%02X%02X on #%02X%02X%02X, %.2f : 1\n",
                    orvane::test::ClassicRun() ? "classic" : "themed", c.name,
                    GetRValue(text.ink), GetGValue(text.ink), GetBValue(text.ink),
                    GetRValue(text.background), GetGValue(text.background),
                    GetBValue(text.background), text.ratio);
        // Guards the ratio check: a band without a drawn title has no text whose contrast could be
        // judged.
        EXPECT_GE(text.strokes, 20) << "the title is drawn";
        // The message prints the raw COLORREF values, whose lowest byte is red. Pure red therefore
        // reads ff here but #FF0000 in the line printed above.
        EXPECT_GE(text.ratio, 4.5) << "text " << std::hex << text.ink << " on "
                                    << text.background;
    }
}
