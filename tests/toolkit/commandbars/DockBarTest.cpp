// Dock bars on real windows: a frame with its four dock bars and toolbars of fixed sizes docked
// into them, laid out by the frame; rows chosen by drop points, separators kept, stretched bars
// alone, and the room each dock bar takes.
#include "platform/framework/CInvalidArgException.h"
#include "platform/framework/frame/AfxFrameDefs.h"
#include "platform/framework/frame/CFrameWnd.h"
#include "toolkit/commandbars/CUTKDockBar.h"
#include "toolkit/commandbars/CUTKDockContext.h"
#include "toolkit/commandbars/CUTKToolBar.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A toolbar of fixed size: `length` along its dock bar and 26 across.
class FixedBar : public CUTKToolBar {
public:
    // The test picks the bar's own length here. It shows up as the bar's extent along the dock bar
    // unless the layout asks for stretching.
    explicit FixedBar(int length) : m_length(length) {}
    // Works along the dock bar first and swaps the axes last. With bit 0 of dwMode set the offered
    // nLength replaces m_length, which is how a stretched bar comes to fill the frame's width. A
    // bar of 120 gives 120 x 26 in a horizontal dock bar and 26 x 120 under LM_VERTDOCK.
    CSize CalcDockingLayout(int nLength, DWORD dwMode, int) override
    {
        const int along = (dwMode & 1) ? nLength : m_length;
        return (dwMode & LM_VERTDOCK) ? CSize(26, along) : CSize(along, 26);
    }
    int m_length;
};

// Runs parallel to kDockStyles. The shared index is the position used throughout these tests: 0
// top, 1 bottom, 2 left, 3 right.
constexpr UINT kDockIds[4] = {0xE81B, 0xE81C, 0xE81D, 0xE81E};
constexpr DWORD kDockStyles[4] = {CBRS_TOP, CBRS_BOTTOM, CBRS_LEFT, CBRS_RIGHT};

// Owns the windows of one test. Bars are made with MakeBar, docked by the test itself through
// m_docks, and then read back as rectangles or as the text of Rows.
class DockHost {
public:
    DockHost()
    {
        m_frame = new CFrameWnd;
        m_frame->Create(nullptr, L"dock host", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN,
                        CRect(30, 30, 630, 430));
        // The loop index doubles as the dock bar's position, so m_docks[i] can be addressed by the
        // same number that GetPosition returns.
        for (int i = 0; i < 4; ++i) {
            m_docks[i] = new CUTKDockBar;
            m_docks[i]->Create(m_frame, WS_CHILD | WS_VISIBLE | kDockStyles[i], kDockIds[i]);
        }
        // The view stand-in: the frame's left-over child.
        m_view = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10,
                                   m_frame->GetSafeHwnd(), reinterpret_cast<HMENU>(AFX_IDW_PANE_FIRST),
                                   nullptr, nullptr);
        // Gives the dock bars and the view their first places. Later changes to the docked bars
        // need another RecalcLayout before rectangles are compared.
        m_frame->RecalcLayout();
    }
    // Goes from the inside out: toolbars first, then the dock bars that are their parent windows,
    // then the frame. Destroying a parent window destroys its children too, so the reverse order
    // would take the toolbars' windows away before their own DestroyWindow.
    ~DockHost()
    {
        for (FixedBar* bar : m_bars) {
            bar->DestroyWindow();
            // Gives up the reference that MakeBar got from new; m_bars holds plain pointers and
            // releases nothing by itself.
            bar->InternalRelease();
        }
        for (CUTKDockBar* dock : m_docks)
            delete dock;
        m_frame->DestroyWindow();
    }
    // A copy would share the raw pointers, and the second destructor would destroy and release the
    // same objects again.
    DockHost(const DockHost&) = delete;
    DockHost& operator=(const DockHost&) = delete;

    // Creates the bar's window as a child of the dock bar but does not put it into the dock bar's
    // array; that takes a separate DockBar call. The order of calls matters, because a bar's index
    // in m_bars is the digit Rows prints for it.
    FixedBar* MakeBar(int length, int position = 0, DWORD flags = 0x3F)
    {
        auto* bar = new FixedBar(length);
        bar->SetFlags(flags);
        bar->SetBarPosition(position);
        bar->Create(m_docks[position], FALSE);
        m_bars.push_back(bar);
        return bar;
    }
    // Reads the real window and maps both corners from screen to the dock bar's client area, so
    // the result does not depend on where the frame stands on the screen.
    CRect RectIn(int position, CUTKToolBar* bar) const
    {
        CRect rc;
        ::GetWindowRect(bar->GetSafeHwnd(), &rc);
        ::MapWindowPoints(nullptr, m_docks[position]->GetSafeHwnd(), reinterpret_cast<LPPOINT>(&rc), 2);
        return rc;
    }
    // The same mapping as RectIn, but into the frame's client area, so that dock bars and view can
    // be compared with GetClientRect.
    CRect DockRect(int position) const
    {
        CRect rc;
        ::GetWindowRect(m_docks[position]->GetSafeHwnd(), &rc);
        ::MapWindowPoints(nullptr, m_frame->GetSafeHwnd(), reinterpret_cast<LPPOINT>(&rc), 2);
        return rc;
    }
    CRect ViewRect() const
    {
        CRect rc;
        ::GetWindowRect(m_view, &rc);
        ::MapWindowPoints(nullptr, m_frame->GetSafeHwnd(), reinterpret_cast<LPPOINT>(&rc), 2);
        return rc;
    }
    // A screen rectangle of the bar's size centred on a client point of the dock bar.
    CRect ScreenRectAt(int position, CPoint centre, CSize size) const
    {
        CPoint pt = centre;
        ::ClientToScreen(m_docks[position]->GetSafeHwnd(), &pt);
        // Right and bottom are left and top plus the full size, so an odd size loses no pixel to
        // the halving. An 80 x 26 bar centred on (300, 10) covers x 260 to 340 and y -3 to 23 in
        // the dock bar.
        return CRect(pt.x - size.cx / 2, pt.y - size.cy / 2, pt.x - size.cx / 2 + size.cx,
                     pt.y - size.cy / 2 + size.cy);
    }
    // The array as text: "|" for a separator, the bar's index in m_bars otherwise.
    std::string Rows(int position) const
    {
        // Bars between two separators form one row, written without a gap: "|20|1|" is a row with
        // bars 2 and 0 followed by a row with bar 1. The order is that of the array, which can
        // differ from the order on screen.
        std::string out;
        CUTKDockBar* dock = m_docks[position];
        for (int i = 0; i < dock->GetCount(); ++i) {
            CUTKToolBar* bar = dock->GetAt(i);
            if (bar == nullptr) {
                out += "|";
                continue;
            }
            for (size_t k = 0; k < m_bars.size(); ++k) {
                if (m_bars[k] == bar)
                    out += std::to_string(k);
            }
        }
        return out;
    }

    CFrameWnd* m_frame = nullptr;
    CUTKDockBar* m_docks[4] = {};
    HWND m_view = nullptr;
    // In order of creation, which fixes the digits in Rows; the destructor releases one reference
    // for each entry.
    std::vector<FixedBar*> m_bars;
};

} // namespace

// The position comes from the alignment style given to Create, and the window text follows from
// it.
TEST(DockBar, PositionsNamesAndStyles)
{
    DockHost host;
    const wchar_t* names[] = {L"utkBarTop", L"utkBarBottom", L"utkBarLeft", L"utkBarRight"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(host.m_docks[i]->GetPosition(), i);
        wchar_t text[32] = {};
        ::GetWindowTextW(host.m_docks[i]->GetSafeHwnd(), text, 32);
        EXPECT_STREQ(text, names[i]);
        wchar_t cls[32] = {};
        ::GetClassNameW(host.m_docks[i]->GetSafeHwnd(), cls, 32);
        EXPECT_STREQ(cls, L"UTKDockBar");
        EXPECT_TRUE(host.m_docks[i]->GetStyle() & WS_CLIPSIBLINGS);
        EXPECT_EQ(host.m_docks[i]->GetCount(), 1) << "a new dock bar holds its leading separator";
    }
    // Either half of a pair such as CBRS_TOP is enough: a bottom border alone already means the
    // top dock bar. A style that matches none of the first three positions ends up as 3.
    struct Case {
        DWORD style;
        int want;
    } cases[] = {
        {CBRS_ALIGN_TOP, 0}, {CBRS_BORDER_BOTTOM, 0}, {CBRS_ALIGN_BOTTOM, 1}, {CBRS_BORDER_TOP, 1},
        {CBRS_ALIGN_LEFT, 2}, {CBRS_BORDER_RIGHT, 2}, {CBRS_ALIGN_RIGHT, 3}, {0, 3},
        {CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM, 0},  // tested in that order
    };
    for (const Case& c : cases)
        EXPECT_EQ(CUTKDockBar::PositionOfStyle(c.style), c.want) << std::hex << c.style;
}

// The leading separator alone adds no thickness, so the view gets the whole client area.
TEST(DockBar, EmptyDockBarsTakeNoRoom)
{
    DockHost host;
    CRect client;
    host.m_frame->GetClientRect(&client);
    EXPECT_EQ(host.ViewRect(), client);
    EXPECT_EQ(host.DockRect(0).Height(), 0);
    EXPECT_EQ(host.DockRect(2).Width(), 0);
}

// Without a drop rectangle each bar goes into a new last row, so the top dock bar holds two rows
// of 26 and is 52 high. The left dock bar starts below it at y 52, and the view takes what is left
// from (26, 52).
TEST(DockBar, DockedRowsLaidOutByTheFrame)
{
    DockHost host;
    FixedBar* a = host.MakeBar(100);
    FixedBar* b = host.MakeBar(150);
    FixedBar* c = host.MakeBar(120, 2);
    host.m_docks[0]->DockBar(a, nullptr);
    host.m_docks[0]->DockBar(b, nullptr);
    host.m_docks[2]->DockBar(c, nullptr);
    EXPECT_EQ(host.Rows(0), "|0|1|");
    EXPECT_EQ(a->GetDockBar(), host.m_docks[0]);
    host.m_frame->RecalcLayout();

    CRect client;
    host.m_frame->GetClientRect(&client);
    EXPECT_EQ(host.DockRect(0), CRect(0, 0, client.right, 52));
    EXPECT_EQ(host.RectIn(0, a), CRect(0, 0, 100, 26));
    EXPECT_EQ(host.RectIn(0, b), CRect(0, 26, 150, 52));
    EXPECT_EQ(host.DockRect(2), CRect(0, 52, 26, client.bottom));
    EXPECT_EQ(host.RectIn(2, c), CRect(0, 0, 26, 120));
    EXPECT_EQ(host.ViewRect(), CRect(26, 52, client.right, client.bottom));
    // The context remembers the dock bar by its position, 0 or 2 here, and not by the window id
    // from kDockIds.
    EXPECT_EQ(a->GetDockContext()->m_uMRUDockID, 0);
    EXPECT_EQ(c->GetDockContext()->m_uMRUDockID, 2);

    // A hidden toolbar takes no room; its row closes up.
    a->SetVisible(FALSE);
    host.m_frame->RecalcLayout();
    // Only bar b's row still counts, so the height falls from 52 to 26.
    EXPECT_EQ(host.DockRect(0).Height(), 26);
    EXPECT_EQ(host.RectIn(0, b).top, 0);
}

TEST(DockBar, DropPointChoosesTheRow)
{
    // Two rows of one toolbar each (y 0-26 and 26-52); a third toolbar dropped at various
    // heights.
    struct Case {
        // Centre of the dropped rectangle in the dock bar's client area; the rectangle itself
        // reaches 13 pixels above and below it.
        int y;
        const char* want;
    } cases[] = {
        {10, "|20|1|"},   // inside the first row: its start
        {40, "|0|21|"},   // inside the second row
        {26, "|0|2|1|"},  // on the boundary: a row of its own between them
        {0, "|2|0|1|"},   // on the leading edge: a row before the first
        {60, "|0|1|2|"},  // below every row: a new last row
    };
    for (const Case& c : cases) {
        // A new host for each case, because a drop changes the rows that the next height would be
        // measured against.
        DockHost host;
        FixedBar* a = host.MakeBar(100);
        FixedBar* b = host.MakeBar(100);
        FixedBar* d = host.MakeBar(80);
        host.m_docks[0]->DockBar(a, nullptr);
        host.m_docks[0]->DockBar(b, nullptr);
        host.m_frame->RecalcLayout();
        // The heights in the table only mean what they say if the rows meet at y 26, so a wrong
        // layout stops the test here.
        ASSERT_EQ(host.RectIn(0, b), CRect(0, 26, 100, 52));
        const CRect drop = host.ScreenRectAt(0, CPoint(300, c.y), CSize(80, 26));
        host.m_docks[0]->DockBar(d, drop);
        EXPECT_EQ(host.Rows(0), c.want) << "drop at y " << c.y;
        CRect docked = drop;
        ::MapWindowPoints(nullptr, host.m_docks[0]->GetSafeHwnd(), reinterpret_cast<LPPOINT>(&docked), 2);
        // The remembered rectangle is in the dock bar's client coordinates, so the screen
        // rectangle is mapped before comparing. It is the place asked for, even where the row
        // finally chosen lies elsewhere.
        EXPECT_EQ(d->GetDockContext()->m_rectMRUDockPos, docked);
    }
}

// A bar centred on x 290 with a width of 100 stands at 240 to 340 and leaves a gap after the first
// bar. In the array it still comes first, as a drop inside a row goes to the row's start.
TEST(DockBar, DockedPlaceKeptAlongTheRowAndMovesWithinTheDockBar)
{
    DockHost host;
    FixedBar* a = host.MakeBar(100);
    FixedBar* b = host.MakeBar(100);
    host.m_docks[0]->DockBar(a, nullptr);
    host.m_docks[0]->DockBar(b, host.ScreenRectAt(0, CPoint(290, 13), CSize(100, 26)));
    host.m_frame->RecalcLayout();
    EXPECT_EQ(host.Rows(0), "|10|");
    EXPECT_EQ(host.RectIn(0, a), CRect(0, 0, 100, 26));
    EXPECT_EQ(host.RectIn(0, b), CRect(240, 0, 340, 26));

    // Docking it again at the same place changes nothing; at another row it moves there alone.
    CRect same;
    ::GetWindowRect(b->GetSafeHwnd(), &same);
    host.m_docks[0]->DockBar(b, same);
    EXPECT_EQ(host.Rows(0), "|10|");
    // With b taken out of it, the dock bar has one row, ending at y 26; a centre at y 40 is below
    // it and opens a new last row.
    host.m_docks[0]->DockBar(b, host.ScreenRectAt(0, CPoint(50, 40), CSize(100, 26)));
    EXPECT_EQ(host.Rows(0), "|0|1|");

    // Into another dock bar: out of this one, its empty row gone, re-parented.
    host.m_docks[1]->DockBar(b, nullptr);
    EXPECT_EQ(host.Rows(0), "|0|");
    EXPECT_EQ(host.Rows(1), "|1|");
    EXPECT_EQ(::GetParent(b->GetSafeHwnd()), host.m_docks[1]->GetSafeHwnd());
    EXPECT_EQ(b->GetDockBar(), host.m_docks[1]);
}

TEST(DockBar, StretchedToolbarStandsAlone)
{
    DockHost host;
    FixedBar* a = host.MakeBar(100);
    // The extra 0x40 is what makes this bar stretched; the other bars keep MakeBar's default.
    FixedBar* wide = host.MakeBar(100, 0, 0x3F | 0x40);
    FixedBar* b = host.MakeBar(100);
    host.m_docks[0]->DockBar(a, nullptr);
    host.m_docks[0]->DockBar(b, host.ScreenRectAt(0, CPoint(200, 13), CSize(100, 26)));
    EXPECT_EQ(host.Rows(0), "|20|");
    // The drop point is inside the only row, yet the stretched bar gets a row of its own in front
    // of it instead of joining bars 2 and 0.
    host.m_docks[0]->DockBar(wide, host.ScreenRectAt(0, CPoint(400, 13), CSize(100, 26)));
    EXPECT_EQ(host.Rows(0), "|1|20|");
    host.m_frame->RecalcLayout();
    CRect client;
    host.m_frame->GetClientRect(&client);
    EXPECT_EQ(host.RectIn(0, wide), CRect(0, 0, client.right, 26));
}

TEST(DockBar, RemovalDropsEmptyRowsAndBadIndexesAreRefused)
{
    DockHost host;
    FixedBar* a = host.MakeBar(100);
    FixedBar* b = host.MakeBar(100);
    FixedBar* stranger = host.MakeBar(100);
    host.m_docks[0]->DockBar(a, nullptr);
    host.m_docks[0]->DockBar(b, nullptr);
    // This bar's window is a child of the same dock bar, but it was never docked, so the array
    // does not hold it.
    EXPECT_FALSE(host.m_docks[0]->RemoveBar(stranger));
    EXPECT_FALSE(host.m_docks[0]->RemoveBar(nullptr)) << "the leading separator is no bar";
    EXPECT_TRUE(host.m_docks[0]->RemoveBar(a));
    EXPECT_EQ(host.Rows(0), "|1|");
    EXPECT_EQ(a->GetDockBar(), nullptr);
    EXPECT_EQ(host.m_docks[0]->FindBar(b), 1);
    // Passing 1, b's own index, as the second argument makes the search miss it.
    EXPECT_EQ(host.m_docks[0]->FindBar(b, 1), -1);

    BOOL thrown = FALSE;
    try {
        // The array now holds separator, bar, separator, so 3 is the first index past its end.
        host.m_docks[0]->GetAt(3);
    } catch (CException* e) {
        thrown = e->IsKindOf(RUNTIME_CLASS(CInvalidArgException));
        // Framework exceptions are thrown as pointers, and the handler that ends one has to free
        // it with Delete.
        e->Delete();
    }
    EXPECT_TRUE(thrown) << "an index outside the array is an error";

    // Stored indexes are clamped into the array, after the leading separator.
    EXPECT_EQ(host.m_docks[0]->InsertAt(-5, a), 1);
    const int count = host.m_docks[0]->GetCount();
    // The array has four entries by then, so 1000 becomes 4, the place just after the last one.
    // The null entry is a separator, hence the doubled bar at the end of the text.
    EXPECT_EQ(host.m_docks[0]->InsertAt(1000, nullptr), count);
    EXPECT_EQ(host.Rows(0), "|01||");
}

// Each drop goes to the start of the row, so the array reads c, b, a, while on screen the left
// edges are 10 for b, 120 for c and 250 for a. GetVisibleRow has to sort by place to return b, c,
// a.
TEST(DockBar, VisibleRowInScreenOrder)
{
    DockHost host;
    FixedBar* a = host.MakeBar(100);
    FixedBar* b = host.MakeBar(100);
    FixedBar* c = host.MakeBar(100);
    host.m_docks[0]->DockBar(a, host.ScreenRectAt(0, CPoint(300, 13), CSize(100, 26)));
    host.m_docks[0]->DockBar(b, host.ScreenRectAt(0, CPoint(60, 13), CSize(100, 26)));
    host.m_docks[0]->DockBar(c, host.ScreenRectAt(0, CPoint(170, 13), CSize(100, 26)));
    host.m_frame->RecalcLayout();
    EXPECT_EQ(host.Rows(0), "|210|");
    CUTKDockBar::CBarArray row;
    host.m_docks[0]->GetVisibleRow(2, row);
    ASSERT_EQ(row.GetSize(), 3);
    EXPECT_EQ(row[0], b);
    EXPECT_EQ(row[1], c);
    EXPECT_EQ(row[2], a);
    c->SetVisible(FALSE);
    // Index 1 is the hidden bar c itself: the row is still found from it, and only c is left out
    // of the result.
    host.m_docks[0]->GetVisibleRow(1, row);
    EXPECT_EQ(row.GetSize(), 2);
    // Unlike GetAt, an index outside the array is no error here; it leaves the result empty, and
    // the entries of the earlier call are gone.
    host.m_docks[0]->GetVisibleRow(99, row);
    EXPECT_EQ(row.GetSize(), 0);
}
