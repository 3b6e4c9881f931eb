// The tab paint manager's metrics and factories: fonts, text rows, tab-relative rectangles,
// the middle ellipsis, tab measuring per layout and the colour table.
#include "tests/toolkit/tabmanager/TabHost.h"
#include "toolkit/common/CUTKColorManager.h"

#include <windows.h>

#include <gtest/gtest.h>

using orvane::test::TabHost;
using PM = CUTKTabPaintManager;

// Checks the sizes, fonts and colours the paint manager works out, without opening a window. Text
// is measured on memory or screen DCs with the manager's own font, so expected widths are made of
// a measured part and fixed paddings and hold for whatever font the system supplies. Tab widths
// come from DrawSingleButton with its last argument FALSE and an empty rectangle, which measures
// instead of drawing. Layout, margins and limits stay set on the manager between calls, so a test
// that changes them in turn puts them back before the next step.
TEST(TabPaintManager, InflateRectForTabPositionTurnsTheMargins)
{
    struct Case {
        int position;
        CRect expected;
    };
    // a = 1 near end, b = 2 tab side, c = 3 far end, d = 4 opposite side, on (100,100,200,200).
    const Case cases[] = {
        {PM::positionTop, CRect(99, 98, 203, 204)},
        {PM::positionLeft, CRect(98, 99, 204, 203)},
        {PM::positionBottom, CRect(99, 96, 203, 202)},
        {PM::positionRight, CRect(96, 99, 202, 203)},
    };
    for (const Case& c : cases) {
        CRect rect(100, 100, 200, 200);
        // For the left position the near end is the top and the tab side is the left: top 100 - 1
        // = 99, left 100 - 2 = 98, bottom 200 + 3 = 203, right 200 + 4 = 204.
        PM::InflateRectForTabPosition(rect, 1, 2, 3, 4, c.position);
        EXPECT_EQ(rect, c.expected) << "position " << c.position;
        // Works on the inflated rectangle, so the two calls must be exact inverses in every
        // position.
        PM::DeflateRectForTabPosition(rect, 1, 2, 3, 4, c.position);
        EXPECT_EQ(rect, CRect(100, 100, 200, 200)) << "position " << c.position;
    }
}

TEST(TabPaintManager, VerticalFontsNeverSmallerThanEleven)
{
    struct Case {
        LONG height;
        LONG vertical;
    };
    // A negative height is a character height, and only those are held to 11 at least: -5 becomes
    // -11, -12 stays. A positive cell height and 0, the default height, pass unchanged.
    for (const Case& c : {Case{-1, -11}, Case{-5, -11}, Case{-10, -11}, Case{-11, -11},
                          Case{-12, -12}, Case{12, 12}, Case{0, 0}}) {
        PM paint;
        LOGFONTW font = {};
        font.lfHeight = c.height;
        lstrcpyW(font.lfFaceName, L"Arial");
        paint.SetFontIndirect(&font, FALSE);
        LOGFONTW vertical = {};
        ASSERT_NE(paint.GetVerticalFont()->GetLogFont(&vertical), 0);
        EXPECT_EQ(vertical.lfHeight, c.vertical) << "height " << c.height;
        // Angles are in tenths of a degree counterclockwise, so 2700 makes the line of text run
        // downwards.
        EXPECT_EQ(vertical.lfEscapement, 2700);
        EXPECT_EQ(vertical.lfOrientation, 900);
        LOGFONTW normal = {};
        ASSERT_NE(paint.GetFont()->GetLogFont(&normal), 0);
        // The limit belongs to the vertical font alone: a height of -5 is still -5 here.
        EXPECT_EQ(normal.lfHeight, c.height);
        // The weight was passed as 0 and comes back as a definite FW_NORMAL.
        EXPECT_EQ(normal.lfWeight, FW_NORMAL);
        LOGFONTW bold = {};
        // TRUE asks for the vertical bold font, hence the same escapement as above.
        ASSERT_NE(paint.GetBoldFont(TRUE)->GetLogFont(&bold), 0);
        EXPECT_EQ(bold.lfWeight, FW_BOLD);
        EXPECT_EQ(bold.lfEscapement, 2700);
    }
}

TEST(TabPaintManager, TextRowHeightFollowsTheSpaceHeight)
{
    struct Case {
        int space;
        int row;
    };
    // The cases fit a row of the space height plus 3, but at least 18: 13 gives 16 and is raised
    // to 18, 15 gives 18 exactly, 16 gives 19.
    for (const Case& c : {Case{13, 18}, Case{14, 18}, Case{15, 18}, Case{16, 19}, Case{20, 23}}) {
        EXPECT_EQ(PM::CAppearanceSet::TextRowHeightFor(c.space), c.row) << c.space;
    }
    // The installed set measured the paint manager's own font.
    PM paint;
    // Repeats the measurement by hand on the screen DC and expects the same row height from the
    // installed set.
    HDC screen = ::GetDC(nullptr);
    HGDIOBJ old = ::SelectObject(screen, paint.GetFont()->m_hObject);
    SIZE space = {};
    ::GetTextExtentPoint32W(screen, L" ", 1, &space);
    ::SelectObject(screen, old);
    ::ReleaseDC(nullptr, screen);
    EXPECT_EQ(paint.GetAppearanceSet()->GetTextRowHeight(), PM::CAppearanceSet::TextRowHeightFor(space.cy));
}

TEST(TabPaintManager, PathEllipsisKeepsBothEndsAndStaysInRange)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    PM paint;
    HGDIOBJ old = ::SelectObject(dc.m_hDC, paint.GetFont()->m_hObject);
    const CString text(L"abcdefghijklmnopqrstuvwxyz0123456789");
    const int dots = dc.GetTextExtent(CString(L"...")).cx;
    const int full = dc.GetTextExtent(text).cx;
    // From no room at all, through exactly the dots with nothing beside them, to more than the
    // whole text needs.
    for (int space : {-20, 0, dots, dots + 10, full / 2, full - 1, full + 50}) {
        // Both start at -1, so a call that left them unset would fail the check on the tail.
        int head = -1;
        int tail = -1;
        PM::SplitPathEllipsis(&dc, text, space, head, tail);
        const std::string what = "space " + std::to_string(space);
        EXPECT_GE(tail, 0) << what;
        EXPECT_LE(head + tail, text.GetLength()) << what;
        // The two ends share the characters evenly, and an odd one goes to the head: 7 kept
        // characters are 4 and 3.
        EXPECT_TRUE(head == tail || head == tail + 1) << what << " " << head << "/" << tail;
        const int room = space - dots;
        const int used = dc.GetTextExtent(text.Left(head)).cx + dc.GetTextExtent(text.Right(tail)).cx;
        // With nothing kept the room may be negative, as for a space of -20, and a width of 0
        // would then wrongly fail.
        if (head + tail > 0) {
            EXPECT_LE(used, room) << what;
        }
        // The split must also be the largest that fits. One character more is shared out by the
        // same rule, and its width has to exceed the room.
        if (head + tail < text.GetLength()) {
            const int more = head + tail + 1;
            const int wider = dc.GetTextExtent(text.Left(more - more / 2)).cx +
                              dc.GetTextExtent(text.Right(more / 2)).cx;
            EXPECT_GT(wider, room) << what << ": one more character would still fit";
        }
    }
    ::SelectObject(dc.m_hDC, old);
}

TEST(TabPaintManager, MeasuringFollowsTheLayout)
{
    TabHost host;
    // The host reports this icon size for its tabs, so 16 pixels of width come from the icon until
    // it is set to 0 below.
    host.m_iconSize = CSize(16, 16);
    CUTKTabManagerItem* first = host.AddItem(-1);
    CUTKTabManagerItem* second = host.AddItem(-1);
    first->SetCaption(L"A much longer caption");
    second->SetCaption(L"Short");
    host.SetCurSel(1);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    PM* paint = host.m_paint;

    paint->SetLayout(PM::layoutFixed);
    EXPECT_EQ(paint->DrawSingleButton(&dc, first, CRect(), FALSE), 70);
    paint->m_rcItemMargin.SetRect(1, 0, 2, 0);
    // The left and right margins are added to the fixed width: 70 + 1 + 2 = 73.
    EXPECT_EQ(paint->DrawSingleButton(&dc, first, CRect(), FALSE), 73);
    // The minimum lifts 73 to 90; the maximum below cuts the same 73 to 60. A limit of 0 is off,
    // so each is cleared before the next step.
    paint->m_nMinTabWidth = 90;
    EXPECT_EQ(paint->DrawSingleButton(&dc, first, CRect(), FALSE), 90);
    paint->m_nMinTabWidth = 0;
    paint->m_nMaxTabWidth = 60;
    EXPECT_EQ(paint->DrawSingleButton(&dc, first, CRect(), FALSE), 60);
    paint->m_nMaxTabWidth = 0;
    // Without this the margin of 3 would be part of every width below.
    paint->m_rcItemMargin.SetRectEmpty();

    // Compressed: the others are icon-sized, the selected one as wide as the widest caption.
    paint->SetLayout(PM::layoutCompressed);
    EXPECT_EQ(paint->DrawSingleButton(&dc, first, CRect(), FALSE), 16 + 8);
    HGDIOBJ old = ::SelectObject(dc.m_hDC, paint->GetFont()->m_hObject);
    const int widest = dc.GetTextExtent(CString(L"A much longer caption")).cx;
    const int shortWidth = dc.GetTextExtent(CString(L"Short")).cx;
    ::SelectObject(dc.m_hDC, old);
    // The selected tab's own caption is the short one, yet it gets the width of the longest, plus
    // 6 on each side and the icon.
    EXPECT_EQ(paint->DrawSingleButton(&dc, second, CRect(), FALSE), widest + 6 + 6 + 16);

    paint->SetLayout(PM::layoutAutoSize);
    // Here each tab goes by its own caption, so the same tab shrinks to the short text.
    EXPECT_EQ(paint->DrawSingleButton(&dc, second, CRect(), FALSE), shortWidth + 6 + 6 + 16);
    host.m_iconSize = CSize(0, 0);
    EXPECT_EQ(paint->DrawSingleButton(&dc, second, CRect(), FALSE), shortWidth + 6 + 6);
}

TEST(TabPaintManager, TabCloseButtonCountsOnlyOnTheSelectedTabInModeOne)
{
    TabHost host;
    host.SetCloseButtonMode(1);
    CUTKTabManagerItem* first = host.AddItem(-1);
    CUTKTabManagerItem* second = host.AddItem(-1);
    first->SetCaption(L"Tab");
    second->SetCaption(L"Tab");
    host.SetCurSel(0);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    const int selected = host.m_paint->DrawSingleButton(&dc, first, CRect(), FALSE);
    const int other = host.m_paint->DrawSingleButton(&dc, second, CRect(), FALSE);
    // The captions are equal, so the difference is the close button alone: 14 pixels and a gap of
    // 3, together 17.
    EXPECT_EQ(selected - other, 14 + 3);
}

TEST(TabPaintManager, FactoriesKeepTheCurrentSetFor512AndDefaultOtherwise)
{
    PM paint;
    EXPECT_EQ(paint.GetColor(), 1);
    EXPECT_NE(dynamic_cast<PM::CColorSetDefault*>(paint.GetColorSet()), nullptr);
    paint.SetColor(8);
    PM::CColorSet* native = paint.GetColorSet();
    EXPECT_NE(dynamic_cast<PM::CColorSetWinNative*>(native), nullptr);
    paint.SetColor(512);
    // Compared by address: 512 must leave the very same object installed, not build another of its
    // kind.
    EXPECT_EQ(paint.GetColorSet(), native);
    paint.SetColor(3);
    EXPECT_EQ(dynamic_cast<PM::CColorSetWinNative*>(paint.GetColorSet()), nullptr);
    paint.SetAppearance(0);
    EXPECT_EQ(paint.GetColor(), 1) << "an appearance brings its default colour set";
    PM::CAppearanceSet* appearance = paint.GetAppearanceSet();
    // Null is ignored, so the manager is not left without an appearance set.
    paint.SetAppearanceSet(nullptr);
    EXPECT_EQ(paint.GetAppearanceSet(), appearance);
}

TEST(TabPaintManager, DefaultColourTableAndACustomColourSurvivingRefresh)
{
    PM paint;
    PM::CColorSet* colors = paint.GetColorSet();
    // Goes through the colour manager, so that expected and actual values have the same source.
    auto sys = [](int index) { return GetColorManager()->GetColor(index); };
    struct Case {
        const char* name;
        const CUTKPaintManagerColor* color;
        COLORREF expected;
    };
    const Case cases[] = {
        {"frame border", &colors->m_clrFrameBorder, sys(COLOR_BTNSHADOW)},
        {"control face", &colors->m_clrControlFace, sys(COLOR_BTNFACE)},
        {"normal text", &colors->m_clrButtonText, sys(COLOR_BTNTEXT)},
        {"hot text", &colors->m_clrHighlightText, RGB(0, 0, 128)},
        {"disabled text", &colors->m_clrDisabledText, sys(COLOR_GRAYTEXT)},
        {"3D highlight", &colors->m_csPropertyPage3DHighlight, sys(COLOR_BTNHIGHLIGHT)},
        {"3D dark shadow", &colors->m_csPropertyPage3DDarkShadow, sys(COLOR_3DDKSHADOW)},
        {"fourth further", &colors->m_clrFurther[3], sys(COLOR_WINDOW)},
        {"fourth copy", &colors->m_clrFurtherCopy[3], static_cast<COLORREF>(-1)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.color->GetColor(), c.expected) << c.name;
    }
    // As a COLORREF this is 0xFFFFFFFE, outside the range of RGB values, so it cannot be mistaken
    // for a real colour.
    EXPECT_EQ(colors->m_clrStateSelectedFill.clrLight.GetColor(), static_cast<COLORREF>(-2));
    // A custom value wins over the standard one and outlives the refresh, while the standard
    // colour stays readable beside it.
    colors->m_clrFrameBorder.SetCustomValue(RGB(12, 34, 56));
    paint.RefreshMetrics();
    EXPECT_EQ(colors->m_clrFrameBorder.GetColor(), RGB(12, 34, 56));
    EXPECT_EQ(colors->m_clrFrameBorder.GetStandardColor(), sys(COLOR_BTNSHADOW));
}
