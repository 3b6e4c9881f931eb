// The frame painters drawn headless: a fake frame hook over a hidden window whose borders the
// test chooses, drawn into 32-bit DIB sections. Regions compared with EqualRgn (the system
// merges rows), border columns, icon and title places, the document/title split of prefixed
// captions, the icon chain against a window that does not answer, and the system frame's
// markup caption and glyphs.
#include "platform/framework/frame/AfxFrameDefs.h"
#include "platform/framework/frame/CDocument.h"
#include "platform/framework/frame/CFrameWnd.h"
#include "tests/toolkit/common/DrawCanvas.h"
#include "tests/toolkit/themes/PaintManagerTestDouble.h"
#include "tests/toolkit/themes/SkinFrameDouble.h"
#include "toolkit/themes/CUTKFramePaintManager.h"
#include "toolkit/themes/CUTKRibbonSystemFrameTheme.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <cstdlib>
#include <thread>
#include <vector>

using orvane::test::ColourDistance;
using orvane::test::InkPart;
using orvane::test::DrawCanvas;
using orvane::test::FakeSkinFrame;
using orvane::test::SkinFrameWindow;
using orvane::test::TestPaintManager;

namespace {

// Paints frames through a fake frame over a hidden window and checks the result pixel by pixel, or
// as a region. A test gives the fake frame its window, borders, caption height and buttons, calls
// the painter, and scans the canvas for colours it chose or took from the system. Border and
// caption colours set by hand have to follow RefreshMetrics, which writes the same members. The
// icon chain also needs a window on a second thread, since only a message sent across threads can
// meet a window that does not answer. The last tests follow the painter's lifetime and its GDI
// handles.
constexpr COLORREF kBack = RGB(1, 2, 3);
// The four active and four inactive colours all differ, so one pixel tells both the colour index
// and the activity the painter used.
constexpr COLORREF kActive[4] = {RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200), RGB(200, 200, 0)};
constexpr COLORREF kInactive[4] = {RGB(100, 0, 0), RGB(0, 100, 0), RGB(0, 0, 100),
                                   RGB(100, 100, 0)};

// Call this after RefreshMetrics: without a style text the refresh sets these members to CLR_NONE
// and would wipe out the test's colours.
void SetBorderColours(CUTKFramePaintManager& painter)
{
    for (int i = 0; i < 4; ++i) {
        painter.m_clrFrameBorderActive[i] = kActive[i];
        painter.m_clrFrameBorderInactive[i] = kInactive[i];
    }
}

// The bounding box of the pixels that differ from the background.
CRect PaintedBox(DrawCanvas& canvas, const CRect& area, COLORREF background)
{
    // The box starts inside out, so the first painted pixel sets all four edges. Right and bottom
    // are exclusive: a lone pixel at (7, 3) gives 7, 3, 8, 4.
    CRect box(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (canvas.At(x, y) != background) {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
        }
    }
    // If nothing was painted the edges still hold their start values, and the caller gets an empty
    // rectangle instead.
    return box.left == INT_MAX ? CRect() : box;
}

// Leaks show through the handle table (GetGuiResources answers 0 under Wine): objects made
// and deleted give their slots back, so the slots the next objects take form the same set
// after every round (in whatever order the drawing freed them); a leaked object keeps its slot
// out of that set.
std::set<WORD> ProbeSlots()
{
    std::vector<HBRUSH> probes;
    std::set<WORD> slots;
    // The 64 brushes are alive together, so they take 64 different slots. Deleting each one inside
    // the loop could hand the same slot out again and again.
    for (int i = 0; i < 64; ++i) {
        probes.push_back(::CreateSolidBrush(RGB(9, 9, 9)));
        // The low word of a GDI handle is its index in the handle table. The high word changes
        // when a slot is used again, so whole handles would differ between rounds even without a
        // leak.
        slots.insert(LOWORD(reinterpret_cast<UINT_PTR>(probes.back())));
    }
    for (HBRUSH probe : probes) {
        ::DeleteObject(probe);
    }
    return slots;
}

}  // namespace

// The size given to GetFrameRegion, what the fake frame answers, and the rectangles whose union
// the region must equal.
struct RegionCase {
    const char* name;
    int width;
    int height;
    int border;
    BOOL statusBar;
    BOOL maximized;
    std::vector<RECT> expected;  // empty: no region
};

// The four top rows lose 4, 2, 1 and 1 pixels at each side. The bottom corners are rounded only in
// the row that has both a status bar and a border of 4; with a border of 3 they stay square. A
// maximised frame, or one under 8 pixels in either direction, gets no region.
TEST(FramePaintManager, RegionRoundsTheCornersOfRestoredFrames)
{
    // Shared by the 800 by 600 cases. The last rectangle stops at row 596, so each case supplies
    // the four bottom rows itself.
    const std::vector<RECT> top = {
        {4, 0, 796, 1}, {2, 1, 798, 2}, {1, 2, 799, 3}, {1, 3, 799, 4}, {0, 4, 800, 596}};
    auto with = [&](std::initializer_list<RECT> bottom) {
        std::vector<RECT> all = top;
        all.insert(all.end(), bottom);
        return all;
    };
    // In the 8 by 8 case the top row loses 4 pixels at each side, so its rectangle runs from 4 to
    // 4 and adds nothing to the union.
    const RegionCase cases[] = {
        {"restored", 800, 600, 4, FALSE, FALSE, with({{0, 596, 800, 600}})},
        {"status bar", 800, 600, 4, TRUE, FALSE,
         with({{1, 596, 799, 598}, {2, 598, 798, 599}, {4, 599, 796, 600}})},
        {"status bar, thin border", 800, 600, 3, TRUE, FALSE, with({{0, 596, 800, 600}})},
        {"maximised", 800, 600, 4, FALSE, TRUE, {}},
        {"7 wide", 7, 600, 4, FALSE, FALSE, {}},
        {"7 high", 800, 7, 4, FALSE, FALSE, {}},
        {"8 by 8",
         8,
         8,
         4,
         FALSE,
         FALSE,
         {{4, 0, 4, 1}, {2, 1, 6, 2}, {1, 2, 7, 3}, {1, 3, 7, 4}, {0, 4, 8, 8}}},
    };
    TestPaintManager owner;
    CUTKFramePaintManager painter(&owner);
    for (const RegionCase& c : cases) {
        SCOPED_TRACE(c.name);
        SkinFrameWindow window(c.width, c.height, CRect(4, 23, 4, 4));
        if (c.maximized) {
            // The style bit alone: a real maximise would change the window's size.
            ::SetWindowLongW(window.hwnd(), GWL_STYLE, WS_POPUP | WS_SYSMENU | WS_MAXIMIZE);
        }
        FakeSkinFrame frame;
        frame.window = window.hwnd();
        frame.border = c.border;
        frame.statusBar = c.statusBar;
        frame.statusHeight = 22;
        // The region belongs to the caller, so each round deletes it after the comparison.
        HRGN region = painter.GetFrameRegion(&frame, c.width, c.height);
        if (c.expected.empty()) {
            EXPECT_EQ(region, nullptr);
        } else {
            ASSERT_NE(region, nullptr);
            // Starts as an empty region, so that OR-ing the rectangles in one by one gives exactly
            // their union.
            HRGN expected = ::CreateRectRgn(0, 0, 0, 0);
            for (const RECT& rc : c.expected) {
                HRGN part = ::CreateRectRgnIndirect(&rc);
                ::CombineRgn(expected, expected, part, RGN_OR);
                ::DeleteObject(part);
            }
            EXPECT_TRUE(::EqualRgn(region, expected));
            ::DeleteObject(expected);
        }
        if (region != nullptr) {
            ::DeleteObject(region);
        }
    }
}

// The columns count from the outer edge inwards and serve both sides, mirrored on the right. The
// list needs at least as many entries as the border is wide, since the test indexes it without a
// check.
struct BorderCase {
    const char* name;
    BOOL flat;
    BOOL active;
    int border;
    // Expected colour index of columns 0 .. border - 1 (-1: untouched).
    std::vector<int> columns;
};

// A raised border runs 0, 1, 2 and then repeats 3 up to the inside. A flat one runs 0, 1, repeats
// 2, and keeps 3 for the innermost column: six columns give 0, 1, 2, 2, 2, 3, and three give 0, 1,
// 3 with no 2 at all.
TEST(FramePaintManager, SideAndBottomBordersColumnByColumn)
{
    const BorderCase cases[] = {
        {"raised, active", FALSE, TRUE, 6, {0, 1, 2, 3, 3, 3}},
        {"raised, inactive", FALSE, FALSE, 6, {0, 1, 2, 3, 3, 3}},
        {"flat, active", TRUE, TRUE, 6, {0, 1, 2, 2, 2, 3}},
        {"flat, inactive", TRUE, FALSE, 6, {0, 1, 2, 2, 2, 3}},
        {"raised, two columns", FALSE, TRUE, 2, {0, 1}},
        {"flat, three columns", TRUE, TRUE, 3, {0, 1, 3}},
    };
    constexpr int kWidth = 120;
    constexpr int kHeight = 90;
    constexpr int kCaption = 26;
    constexpr int kBottom = 5;
    TestPaintManager owner;
    CUTKFramePaintManager painter(&owner);
    painter.RefreshMetrics();
    SetBorderColours(painter);
    for (const BorderCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Set for each case after the single RefreshMetrics above, which would put the flag back
        // to FALSE.
        painter.m_bFlatFrame = c.flat;
        SkinFrameWindow window(kWidth, kHeight, CRect(c.border, kCaption, c.border, kBottom));
        FakeSkinFrame frame;
        frame.window = window.hwnd();
        frame.active = c.active;
        frame.border = c.border;
        frame.captionHeight = kCaption;
        // With the caption left to the ribbon, the caption rows stay untouched, so the background
        // check just above the caption's bottom edge holds.
        frame.captionVisible = FALSE;
        DrawCanvas canvas(kWidth, kHeight, kBack);
        painter.DrawFrame(canvas.dc(), &frame);

        const COLORREF* colours = c.active ? kActive : kInactive;
        // Row 36 lies between the caption, which ends at 26, and the bottom border, which starts
        // at 85, so only the side borders reach it.
        const int y = kCaption + 10;
        for (int x = 0; x < c.border; ++x) {
            SCOPED_TRACE(x);
            EXPECT_EQ(canvas.At(x, y), colours[c.columns[static_cast<size_t>(x)]]);
            // The right border is the mirror image: column 119 matches column 0, and 118 matches
            // 1.
            EXPECT_EQ(canvas.At(kWidth - 1 - x, y), colours[c.columns[static_cast<size_t>(x)]]);
        }
        EXPECT_EQ(canvas.At(c.border, y), kBack);
        EXPECT_EQ(canvas.At(kWidth - 1 - c.border, y), kBack);
        EXPECT_EQ(canvas.At(0, kCaption - 1), kBack) << "nothing above the caption bottom";
        // Bottom row, then the bottom border inside the outer columns.
        EXPECT_EQ(canvas.At(kWidth / 2, kHeight - 1), colours[0]);
        if (c.flat) {
            // The bottom border covers rows 85 to 89. Its innermost row has colour 3 and the
            // outermost colour 0; between them a flat frame shows colour 2.
            EXPECT_EQ(canvas.At(kWidth / 2, kHeight - kBottom), colours[3]);
            EXPECT_EQ(canvas.At(kWidth / 2, kHeight - 2), colours[2]);
            // The side border would give column 1 colour 1, so colour 2 here shows that the bottom
            // border reaches across the side columns and leaves out only column 0.
            EXPECT_EQ(canvas.At(1, kHeight - 2), colours[2]);
        } else {
            EXPECT_EQ(canvas.At(kWidth / 2, kHeight - kBottom), colours[3]);
            // In a raised frame the same pixel has colour 3, again instead of the side border's
            // colour 1.
            EXPECT_EQ(canvas.At(1, kHeight - 2), colours[3]);
        }
        EXPECT_EQ(canvas.At(kWidth / 2, kHeight - kBottom - 1), kBack);
        EXPECT_EQ(frame.ribbonCaptionDraws, 1);
    }
}

// An index set to CLR_NONE leaves its column as it was and does not shift its neighbours: columns
// 0 and 2 keep the background, while 1 and 3 have their usual colours. The outermost bottom row
// would use colour 0 in a restored frame; maximised it has to be colour 3.
TEST(FramePaintManager, MissingColoursDrawNothingAndMaximisedBottomIsActiveColourThree)
{
    TestPaintManager owner;
    CUTKFramePaintManager painter(&owner);
    painter.RefreshMetrics();
    SetBorderColours(painter);
    painter.m_clrFrameBorderActive[2] = CLR_NONE;
    painter.m_clrFrameBorderActive[0] = CLR_NONE;
    SkinFrameWindow window(100, 80, CRect(4, 24, 4, 4));
    ::SetWindowLongW(window.hwnd(), GWL_STYLE, WS_POPUP | WS_SYSMENU | WS_MAXIMIZE);
    FakeSkinFrame frame;
    frame.window = window.hwnd();
    frame.captionHeight = 24;
    frame.captionVisible = FALSE;
    DrawCanvas canvas(100, 80, kBack);
    painter.DrawFrame(canvas.dc(), &frame);
    EXPECT_EQ(canvas.At(0, 40), kBack);
    EXPECT_EQ(canvas.At(1, 40), kActive[1]);
    EXPECT_EQ(canvas.At(2, 40), kBack);
    EXPECT_EQ(canvas.At(3, 40), kActive[3]);
    EXPECT_EQ(canvas.At(50, 79), kActive[3]);
}

// Finds the icon by its corner pixels and the title by the first and last column holding its
// colour. The title starts at 7 without an icon; with a 16 pixel icon it starts at 28, which is
// the icon's 7 and 16 plus a gap of 5.
TEST(FramePaintManager, IconAndTitlePlaces)
{
    constexpr int kWidth = 300;
    constexpr int kCaption = 30;
    constexpr COLORREF kText = RGB(250, 250, 250);
    TestPaintManager owner;
    CUTKFramePaintManager painter(&owner);
    painter.RefreshMetrics();
    // Both activities get the same text colour, so the scan below has one colour to look for.
    painter.m_clrFrameCaptionTextActive = kText;
    painter.m_clrFrameCaptionTextInActive = kText;

    const int iconCx = ::GetSystemMetrics(SM_CXSMICON);
    const int iconCy = ::GetSystemMetrics(SM_CYSMICON);
    // Rows of a 1-bit bitmap are padded to 16 bits: an icon 16 wide needs 2 bytes a row, one 20
    // wide needs 4. Zero bits make the whole icon opaque.
    std::vector<BYTE> andMask(static_cast<size_t>(iconCy * ((iconCx + 15) / 16) * 2), 0);
    // The alpha byte is zero in each pixel, so the icon's shape comes from the mask and not from
    // alpha.
    std::vector<DWORD> colour(static_cast<size_t>(iconCx * iconCy), 0x00C80000);  // red
    HBITMAP mask = ::CreateBitmap(iconCx, iconCy, 1, 1, andMask.data());
    HBITMAP bits = ::CreateBitmap(iconCx, iconCy, 1, 32, colour.data());
    ICONINFO info = {TRUE, 0, 0, mask, bits};
    // CreateIconIndirect copies both bitmaps, so they can be deleted straight away; the icon
    // itself lives until the end of the test.
    HICON icon = ::CreateIconIndirect(&info);
    ::DeleteObject(mask);
    ::DeleteObject(bits);
    ASSERT_NE(icon, nullptr);

    struct Case {
        const char* name;
        BOOL withIcon;
        int titleLeft;
    } const cases[] = {{"no icon", FALSE, 7}, {"icon", TRUE, iconCx + 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkinFrameWindow window(kWidth, 100, CRect(4, kCaption, 4, 4));
        window.m_smallIcon = c.withIcon ? icon : nullptr;
        // Without an icon of its own a system-menu window shows the system's logo.
        if (!c.withIcon) {
            ::SetWindowLongW(window.hwnd(), GWL_STYLE, WS_POPUP);
        }
        ::SetWindowTextW(window.hwnd(), L"WWWW");
        FakeSkinFrame frame;
        frame.window = window.hwnd();
        frame.captionHeight = kCaption;
        UTKSkinCaptionButton close;
        close.id = SC_CLOSE;
        close.rc = CRect(kWidth - 30, 6, kWidth - 8, 26);
        close.bVisible = TRUE;
        frame.buttons.push_back(close);
        DrawCanvas canvas(kWidth, 100, kBack);
        painter.DrawFrame(canvas.dc(), &frame);

        if (c.withIcon) {
            // For a caption of 30 and a 16 pixel icon this is (30 - 4 - 16) / 2 + 4 - 1 = 8:
            // centred below the 4 pixel border, then one row up. The four samples fix the icon's
            // first and last pixel and the background beside and above it.
            const int y = (kCaption - 4 - iconCy) / 2 + 4 - 1;
            EXPECT_EQ(canvas.At(7, y), RGB(200, 0, 0));
            EXPECT_EQ(canvas.At(7 + iconCx - 1, y + iconCy - 1), RGB(200, 0, 0));
            EXPECT_EQ(canvas.At(6, y), kBack);
            EXPECT_EQ(canvas.At(7, y - 1), kBack);
        }
        // The title: text pixels from its left edge, never under the buttons' border gap.
        int first = INT_MAX;
        int last = -1;
        for (int y = 4; y < kCaption - 3; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                // The match is exact, so pixels blended at the edge of a smoothed letter do not
                // count. That is why the left edge is allowed two pixels of play.
                if (canvas.At(x, y) == kText) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
            }
        }
        // Without this stop a missing title would leave first at INT_MAX and last at -1, and the
        // check on the right edge would pass.
        ASSERT_NE(last, -1);
        EXPECT_GE(first, c.titleLeft);
        EXPECT_LE(first, c.titleLeft + 2);
        // The close button starts at 270, and the border's 4 pixels before it stay free, so the
        // text has to end before column 266.
        EXPECT_LT(last, kWidth - 30 - 4);
    }
    ::DestroyIcon(icon);
}

namespace {

class TitledDocument : public CDocument {};

// A frame whose active document the test decides.
class PrefixFrame : public CFrameWnd {
public:
    CDocument* GetActiveDocument() override { return m_pDocument; }
    // Not owned: the test points it at a document on its stack, or at null to play a frame without
    // one.
    CDocument* m_pDocument = nullptr;
};

}  // namespace

// The title gets its own colour when four things hold together: the prefix style, an active
// document, left-to-right layout and an active caption. Each row after the first takes one of them
// away and expects the whole caption in one colour.
TEST(FramePaintManager, PrefixedTitleDrawnApartInTheTitleColour)
{
    constexpr COLORREF kText = RGB(255, 255, 255);
    constexpr COLORREF kTitle = RGB(0, 255, 0);
    constexpr COLORREF kInactiveText = RGB(255, 0, 255);
    TestPaintManager owner;
    CUTKFramePaintManager painter(&owner);
    painter.RefreshMetrics();
    painter.m_clrFrameCaptionTextActive = kText;
    painter.m_clrFrameCaptionTextActiveTitle = kTitle;
    painter.m_clrFrameCaptionTextInActive = kInactiveText;

    TitledDocument document;
    PrefixFrame frame;
    ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), L"Report - Viewer", WS_POPUP,
                               CRect(0, 0, 300, 60), nullptr, 0));
    // The window text ends in this title, which puts the split between "Report - " and "Viewer".
    frame.m_strTitle = L"Viewer";

    struct Case {
        const char* name;
        BOOL prefix;
        BOOL document;
        BOOL rtl;
        BOOL active;
        int width;
        bool split;  // the title drawn apart, in the title colour
    } const cases[] = {
        {"split", TRUE, TRUE, FALSE, TRUE, 300, true},
        {"inactive", TRUE, TRUE, FALSE, FALSE, 300, false},
        {"no prefix style", FALSE, TRUE, FALSE, TRUE, 300, false},
        {"no document", TRUE, FALSE, FALSE, TRUE, 300, false},
        {"right to left", TRUE, TRUE, TRUE, TRUE, 300, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first argument is what to remove and the second what to add, so each case clears
        // what the case before it set.
        frame.ModifyStyle(c.prefix ? 0 : FWS_PREFIXTITLE, c.prefix ? FWS_PREFIXTITLE : 0);
        frame.ModifyStyleEx(c.rtl ? 0 : WS_EX_LAYOUTRTL, c.rtl ? WS_EX_LAYOUTRTL : 0);
        frame.m_pDocument = c.document ? &document : nullptr;
        DrawCanvas canvas(c.width, 30, kBack);
        // Called without a fake frame: the text and the styles come from the window handle, and
        // the activity from the last argument.
        painter.DrawCaptionText(canvas.dc(), CRect(0, 0, c.width, 30), frame.m_hWnd, c.active);
        const COLORREF text = c.active ? kText : kInactiveText;
        int lastText = -1;
        int firstTitle = INT_MAX;
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < c.width; ++x) {
                if (canvas.At(x, y) == text) {
                    lastText = std::max(lastText, x);
                } else if (canvas.At(x, y) == kTitle) {
                    firstTitle = std::min(firstTitle, x);
                }
            }
        }
        ASSERT_NE(lastText, -1);
        if (c.split) {
            ASSERT_NE(firstTitle, INT_MAX);
            // The title has to start to the right of the last pixel of the document part, so the
            // two pieces may not overlap.
            EXPECT_GT(firstTitle, lastText);
        } else {
            // INT_MAX means that no pixel of the title colour was found.
            EXPECT_EQ(firstTitle, INT_MAX);
        }
    }

    // A title that would start within 5 pixels of the right edge is left out.
    frame.ModifyStyle(0, FWS_PREFIXTITLE);
    // The last case left the frame right to left, which would suppress the split.
    frame.ModifyStyleEx(WS_EX_LAYOUTRTL, 0);
    frame.m_pDocument = &document;
    CDC measure;
    measure.Attach(::CreateCompatibleDC(nullptr));
    // The prefix has to be measured in the painter's own caption font, or the widths below would
    // not match what it draws.
    HGDIOBJ old = ::SelectObject(measure.m_hDC, painter.m_fontFrameCaption.m_hObject);
    SIZE prefix{0, 0};
    ::GetTextExtentPoint32W(measure.m_hDC, L"Report - ", 9, &prefix);
    ::SelectObject(measure.m_hDC, old);
    measure.DeleteDC();
    for (int extra : {4, 8}) {
        SCOPED_TRACE(extra);
        // The title would start 2 pixels after the prefix, so extra is the room left from there to
        // the right edge. With 4 the title is dropped, with 8 it is drawn.
        const int width = prefix.cx + 2 + extra;
        // The canvas is 40 pixels wider than the caption rectangle and the scan covers all of it,
        // so title pixels past the edge would be found too.
        DrawCanvas canvas(width + 40, 30, kBack);
        painter.DrawCaptionText(canvas.dc(), CRect(0, 0, width, 30), frame.m_hWnd, TRUE);
        bool title = false;
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < width + 40; ++x) {
                // At least half the title colour, smoothed or not.
                title = title || InkPart(canvas.At(x, y), kTitle, kBack) >= 0.5;
            }
        }
        EXPECT_EQ(title, extra > 5);
    }
    frame.DestroyWindow();
}

namespace {

// A window on a thread of its own that answers WM_QUERYDRAGICON only after `answerAfter`
// (or at once with the icon given), so the caller sees a hung window.
class DragIconWindow {
public:
    // The window has to be created on the new thread, because a window's messages are handled by
    // the thread that made it. The constructor waits for the ready event, so m_hwnd is set when
    // the caller first reads it.
    DragIconWindow(DWORD style, DWORD exStyle, HICON classIcon, HICON dragIcon, bool hang)
        : m_dragIcon(dragIcon), m_hang(hang)
    {
        // A manual-reset event stays set once the destructor has signalled it, so a query that
        // arrives later does not block.
        m_release = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
        HANDLE ready = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
        m_thread = std::thread([this, style, exStyle, classIcon, ready]() {
            WNDCLASSEXW wc = {sizeof(wc)};
            wc.lpfnWndProc = &Proc;
            wc.hInstance = ::GetModuleHandleW(nullptr);
            wc.hIconSm = classIcon;
            // The small icon belongs to the window class, and registering a name a second time
            // fails and keeps the first class. Windows with and without a class icon therefore
            // need two names.
            wc.lpszClassName = classIcon != nullptr ? L"OrvaneDragIconIcon" : L"OrvaneDragIcon";
            ::RegisterClassExW(&wc);
            // The last argument comes back in WM_NCCREATE, where Proc stores it for later
            // messages.
            m_hwnd = ::CreateWindowExW(exStyle, wc.lpszClassName, L"", style, 0, 0, 100, 60,
                                       nullptr, nullptr, wc.hInstance, this);
            ::SetEvent(ready);
            MSG msg;
            // GetMessageW returns 0 for WM_QUIT and -1 for an error; both end the loop and with it
            // the thread.
            while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
                ::DispatchMessageW(&msg);
            }
        });
        ::WaitForSingleObject(ready, 10000);
        ::CloseHandle(ready);
    }
    // The order matters. The event first frees a thread still held in the query, which can then
    // take the posted WM_CLOSE and leave its loop. Only after the join is the event closed, since
    // the window procedure may wait on it until then.
    ~DragIconWindow()
    {
        ::SetEvent(m_release);
        ::PostMessageW(m_hwnd, WM_CLOSE, 0, 0);
        m_thread.join();
        ::CloseHandle(m_release);
    }
    HWND hwnd() const { return m_hwnd; }
    // Whether the window's thread is still held inside WM_QUERYDRAGICON.
    bool StillHung() const { return m_inQuery && ::WaitForSingleObject(m_release, 0) != 0; }

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // Null until WM_NCCREATE has stored the pointer. Some messages come before that one, which
        // is why the query branch tests for it.
        auto* self = reinterpret_cast<DragIconWindow*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (message == WM_NCCREATE) {
            self = static_cast<DragIconWindow*>(
                reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
            ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        }
        if (self != nullptr && message == WM_QUERYDRAGICON) {
            if (self->m_hang) {
                // Raised before the wait and lowered after it, so the other thread can tell a
                // query still being held from one already answered.
                self->m_inQuery = true;
                // Bounded so that a caller without a time-out fails instead of hanging.
                ::WaitForSingleObject(self->m_release, 10000);
                self->m_inQuery = false;
            }
            // A null icon is a valid answer and sends the caller on to the next step of its chain.
            return reinterpret_cast<LRESULT>(self->m_dragIcon);
        }
        // Quitting here ends the message loop; without it the join in the destructor would not
        // return.
        if (message == WM_CLOSE) {
            ::DestroyWindow(hwnd);
            ::PostQuitMessage(0);
            return 0;
        }
        return ::DefWindowProcW(hwnd, message, wParam, lParam);
    }

    HICON m_dragIcon;
    bool m_hang;
    volatile bool m_inQuery = false;
    HANDLE m_release = nullptr;
    HWND m_hwnd = nullptr;
    std::thread m_thread;
};

}  // namespace

// The order is the window's own icon, the class icon, the drag icon, then the system logo. Tool
// windows, windows without a system menu and dialog frames get none, even when a drag icon is on
// offer.
TEST(FramePaintManager, SmallIconChain)
{
    // These are shared system icons: loading one again gives the same handle, so they can be
    // compared by handle and need no destroying.
    HICON own = ::LoadIconW(nullptr, IDI_QUESTION);
    HICON drag = ::LoadIconW(nullptr, IDI_WARNING);
    HICON logo = ::LoadIconW(nullptr, IDI_WINLOGO);
    HICON classIcon = ::LoadIconW(nullptr, IDI_INFORMATION);
    // WS_CAPTION already contains WS_DLGFRAME together with WS_BORDER. The dialog frame case below
    // has WS_DLGFRAME without WS_BORDER, and that is what sets it apart.
    constexpr DWORD kFrame = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;

    EXPECT_EQ(CUTKFramePaintManager::GetFrameSmallIcon(nullptr), nullptr);
    EXPECT_EQ(CUTKFramePaintManager::GetFrameLargeIcon(nullptr), nullptr);
    {
        SkinFrameWindow window(100, 60, CRect(4, 20, 4, 4), WS_POPUP | WS_SYSMENU);
        window.m_smallIcon = own;
        EXPECT_EQ(CUTKFramePaintManager::GetFrameSmallIcon(window.hwnd()), own);
        ::SetWindowLongW(window.hwnd(), GWL_EXSTYLE, WS_EX_TOOLWINDOW);
        EXPECT_EQ(CUTKFramePaintManager::GetFrameSmallIcon(window.hwnd()), nullptr);
        ::SetWindowLongW(window.hwnd(), GWL_EXSTYLE, 0);
        ::SetWindowLongW(window.hwnd(), GWL_STYLE, WS_POPUP);
        EXPECT_EQ(CUTKFramePaintManager::GetFrameSmallIcon(window.hwnd()), nullptr);
    }
    // Each row offers the icons from its own step onward: the class icon row also has a drag icon,
    // which must lose.
    struct Case {
        const char* name;
        DWORD style;
        DWORD exStyle;
        HICON classIcon;
        HICON dragIcon;
        HICON expected;
    } const cases[] = {
        {"class icon", kFrame, 0, classIcon, drag, classIcon},
        {"drag icon", kFrame, 0, nullptr, drag, drag},
        {"logo", kFrame, 0, nullptr, nullptr, logo},
        {"dialog frame", WS_POPUP | WS_DLGFRAME | WS_SYSMENU, 0, nullptr, drag, nullptr},
        {"modal frame", kFrame, WS_EX_DLGMODALFRAME, nullptr, drag, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DragIconWindow window(c.style, c.exStyle, c.classIcon, c.dragIcon, false);
        EXPECT_EQ(CUTKFramePaintManager::GetFrameSmallIcon(window.hwnd()), c.expected);
    }
    // A window whose thread does not answer: the logo after the time-out, the window still
    // hung when the answer comes back.
    DragIconWindow hung(kFrame, 0, nullptr, drag, true);
    // The window does have a drag icon to give, so getting the logo shows that the call gave up
    // waiting and did not merely receive a null answer.
    EXPECT_EQ(CUTKFramePaintManager::GetFrameSmallIcon(hung.hwnd()), logo);
    // The window holds the query for up to 10 seconds. A call that had waited it out would find
    // the query already finished, and this would be false.
    EXPECT_TRUE(hung.StillHung());
}

TEST(RibbonSystemFrameTheme, ColoursFromTheCaptionColours)
{
    TestPaintManager owner;
    CUTKRibbonSystemFrameTheme painter(&owner);
    // Set before the refresh, so the FALSE expected below has to come from RefreshMetrics and not
    // from the member's start value.
    painter.m_bFlatFrame = TRUE;
    painter.RefreshMetrics();
    EXPECT_EQ(painter.m_clrFrameBorderActive[0], ::GetSysColor(COLOR_ACTIVECAPTION));
    EXPECT_EQ(painter.m_clrFrameBorderInactive[0], ::GetSysColor(COLOR_INACTIVECAPTION));
    // Index 0 takes the plain caption colour; the three inner ones take the gradient colour of the
    // same activity.
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(painter.m_clrFrameBorderActive[i], ::GetSysColor(COLOR_GRADIENTACTIVECAPTION));
        EXPECT_EQ(painter.m_clrFrameBorderInactive[i],
                  ::GetSysColor(COLOR_GRADIENTINACTIVECAPTION));
    }
    EXPECT_EQ(painter.m_clrFrameCaptionTextActive, ::GetSysColor(COLOR_CAPTIONTEXT));
    EXPECT_EQ(painter.m_clrFrameCaptionTextActiveTitle, ::GetSysColor(COLOR_CAPTIONTEXT));
    EXPECT_EQ(painter.m_clrFrameCaptionTextInActive, ::GetSysColor(COLOR_INACTIVECAPTIONTEXT));
    EXPECT_FALSE(painter.m_bFlatFrame);
    EXPECT_GE(painter.m_nFrameCaptionHeight, 17);
    EXPECT_NE(painter.m_fontFrameCaption.m_hObject, nullptr);
}

// Samples the middle column at three heights of the caption and works out the lowest one from the
// gradient's stops. The tolerance of 24 allows for rounding and for rows that do not fall exactly
// on a stop.
TEST(RibbonSystemFrameTheme, MarkupCaptionInTheCaptionGradient)
{
    constexpr int kWidth = 200;
    constexpr int kCaption = 30;
    TestPaintManager owner;
    CUTKRibbonSystemFrameTheme painter(&owner);
    painter.RefreshMetrics();
    for (BOOL active : {TRUE, FALSE}) {
        SCOPED_TRACE(active ? "active" : "inactive");
        SkinFrameWindow window(kWidth, 80, CRect(4, kCaption, 4, 4), WS_POPUP);
        FakeSkinFrame frame;
        frame.window = window.hwnd();
        frame.active = active;
        frame.captionHeight = kCaption;
        DrawCanvas canvas(kWidth, 80, kBack);
        painter.DrawFrame(canvas.dc(), &frame);
        const COLORREF caption =
            ::GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
        const COLORREF gradient =
            ::GetSysColor(active ? COLOR_GRADIENTACTIVECAPTION : COLOR_GRADIENTINACTIVECAPTION);
        // The gradient starts at the gradient colour, is the caption colour a fifth down and
        // goes back toward the gradient colour below.
        EXPECT_LE(ColourDistance(canvas.At(kWidth / 2, 1), gradient), 24);
        EXPECT_LE(ColourDistance(canvas.At(kWidth / 2, kCaption / 5), caption), 24);
        // Row 27 has its centre at 27.5 / 30 = 0.917 of the height. From the stop at 0.2, over a
        // length of 1.3, that is 0.55 of the way back to the gradient colour. That stretch ends at
        // 1.5, below the caption, so the gradient colour is not fully reached again.
        const double t = (kCaption - 3 + 0.5) / kCaption;
        const double f = (t - 0.2) / 1.3;
        // Adding a half before the cut to int rounds to the nearest value, also when b is smaller
        // than a, because the blend itself stays positive.
        auto mix = [f](int a, int b) { return static_cast<int>(a + (b - a) * f + 0.5); };
        const COLORREF lower = RGB(mix(GetRValue(caption), GetRValue(gradient)),
                                   mix(GetGValue(caption), GetGValue(gradient)),
                                   mix(GetBValue(caption), GetBValue(gradient)));
        EXPECT_LE(ColourDistance(canvas.At(kWidth / 2, kCaption - 3), lower), 24);
        EXPECT_EQ(canvas.At(kWidth / 2, kCaption + 5), kBack);
    }
}

TEST(RibbonSystemFrameTheme, RibbonCaptionLeavesTheInsideToTheRibbon)
{
    constexpr int kWidth = 200;
    constexpr int kCaption = 28;
    TestPaintManager owner;
    CUTKRibbonSystemFrameTheme painter(&owner);
    painter.RefreshMetrics();
    // The ribbon's frame: the client area starts below the top border.
    SkinFrameWindow window(kWidth, 80, CRect(4, 4, 4, 4), WS_POPUP);
    FakeSkinFrame frame;
    frame.window = window.hwnd();
    // The caption keeps its full 28 rows although the client area starts at row 4, so the gradient
    // in the side borders still runs over 28: row 28 / 5 = 5 has the caption colour.
    frame.captionHeight = kCaption;
    frame.captionVisible = FALSE;
    DrawCanvas canvas(kWidth, 80, kBack);
    painter.DrawFrame(canvas.dc(), &frame);
    EXPECT_EQ(frame.ribbonCaptionDraws, 1);
    const COLORREF caption = ::GetSysColor(COLOR_ACTIVECAPTION);
    EXPECT_LE(ColourDistance(canvas.At(2, kCaption / 5), caption), 24);
    EXPECT_LE(ColourDistance(canvas.At(kWidth / 2, 3), ::GetSysColor(COLOR_GRADIENTACTIVECAPTION)),
              24);
    // Columns 4 and 195 are the first ones inside the borders. They stay untouched, while column
    // 196 belongs to the right border and must be painted.
    EXPECT_EQ(canvas.At(4, kCaption / 2), kBack);
    EXPECT_EQ(canvas.At(kWidth / 2, kCaption - 1), kBack);
    EXPECT_EQ(canvas.At(kWidth - 5, kCaption / 2), kBack);
    EXPECT_NE(canvas.At(kWidth - 4, kCaption / 2), kBack);
}

// The glyph's box is 9 pixels for a button 20 wide and 11 from 21 on. The test bounds the painted
// pixels instead of matching them, so it does not depend on the exact strokes.
TEST(RibbonSystemFrameTheme, GlyphBoxNarrowsBelow21Pixels)
{
    TestPaintManager owner;
    CUTKRibbonSystemFrameTheme painter(&owner);
    painter.RefreshMetrics();
    const COLORREF text = ::GetSysColor(COLOR_CAPTIONTEXT);
    // The glyph is drawn in the caption text colour, so a black text needs a white canvas to be
    // seen; any other text colour gets black.
    const COLORREF back = text == RGB(0, 0, 0) ? RGB(255, 255, 255) : RGB(0, 0, 0);
    struct Case {
        int id;
        int width;
        int box;
    } const cases[] = {{SC_CLOSE, 20, 9},     {SC_CLOSE, 21, 11},   {SC_MINIMIZE, 20, 9},
                       {SC_MINIMIZE, 24, 11}, {SC_MAXIMIZE, 20, 9}, {SC_MAXIMIZE, 24, 11},
                       {SC_RESTORE, 20, 9},   {SC_RESTORE, 24, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.width);
        DrawCanvas canvas(40, 40, back);
        const CRect button(5, 5, 5 + c.width, 5 + 22);
        painter.DrawFrameCaptionButton(canvas.dc(), button, c.id, FALSE, FALSE, TRUE);
        const CRect drawn = PaintedBox(canvas, CRect(0, 0, 40, 40), back);
        ASSERT_FALSE(drawn.IsRectEmpty());
        // The box is centred with halves rounded down: a button 24 wide with a box of 11 puts its
        // left edge at 5 + 6 = 11, and the height of 22 puts its top at 5 + 5 = 10.
        const CRect box(CPoint(button.left + (c.width - c.box) / 2, button.top + (22 - c.box) / 2),
                        CSize(c.box, c.box));
        CRect outer = box;
        // Two pixels of play on each side leave room for stroke width and smoothing.
        outer.InflateRect(2, 2);
        // PtInRect leaves out the right and bottom edges, so the last painted pixel is tested and
        // not the exclusive corner.
        EXPECT_TRUE(outer.PtInRect(drawn.TopLeft()) &&
                    outer.PtInRect(CPoint(drawn.right - 1, drawn.bottom - 1)))
            << drawn.left << "," << drawn.top << "," << drawn.right << "," << drawn.bottom;
        // The other bound: a box of 11 needs at least 8 painted columns, so a stray dot inside the
        // box does not pass.
        EXPECT_GE(drawn.Width(), c.box - 3);
    }
    // Any other command draws no glyph and, not hot, nothing at all.
    DrawCanvas canvas(40, 40, back);
    painter.DrawFrameCaptionButton(canvas.dc(), CRect(5, 5, 30, 27), SC_CONTEXTHELP, FALSE, FALSE,
                                   TRUE);
    EXPECT_TRUE(PaintedBox(canvas, CRect(0, 0, 40, 40), back).IsRectEmpty());
    // Hot and pressed faces fill the button.
    painter.DrawFrameCaptionButton(canvas.dc(), CRect(5, 5, 30, 27), SC_CONTEXTHELP, TRUE, TRUE,
                                   TRUE);
    // The canvas was still blank after the call before, so whatever shows now is the face drawn
    // for the hot and pressed button.
    EXPECT_FALSE(PaintedBox(canvas, CRect(0, 0, 40, 40), back).IsRectEmpty());
}

// In a right-to-left DC a button's glyph and face land inside the button's mirrored place, as
// the frame's borders and images do, not at its left-to-right place.
TEST(RibbonSystemFrameTheme, MirroredButtonsDrawAtTheirMirroredPlace)
{
    TestPaintManager owner;
    CUTKRibbonSystemFrameTheme painter(&owner);
    painter.RefreshMetrics();
    const COLORREF text = ::GetSysColor(COLOR_CAPTIONTEXT);
    const COLORREF back = text == RGB(0, 0, 0) ? RGB(255, 255, 255) : RGB(0, 0, 0);
    for (int id : {SC_CLOSE, SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE}) {
        for (BOOL hot : {FALSE, TRUE}) {
            SCOPED_TRACE(testing::Message() << id << " hot " << hot);
            DrawCanvas canvas(120, 40, back);
            ::SetLayout(canvas.dc()->m_hDC, LAYOUT_RTL);
            // Logical 5..29 is physical 91..114 of a 120-pixel mirrored DC.
            painter.DrawFrameCaptionButton(canvas.dc(), CRect(5, 5, 29, 27), id, hot, FALSE,
                                           TRUE);
            ::SetLayout(canvas.dc()->m_hDC, 0);
            const CRect drawn = PaintedBox(canvas, CRect(0, 0, 120, 40), back);
            ASSERT_FALSE(drawn.IsRectEmpty());
            // A mirrored DC puts logical column x at 119 - x, so columns 5 to 28 land on 114 down
            // to 91. A glyph left at its unmirrored place would start near 5 and fail here.
            EXPECT_GE(drawn.left, 91) << drawn.left << "," << drawn.right;
            EXPECT_LE(drawn.right, 115) << drawn.left << "," << drawn.right;
        }
    }
}

TEST(RibbonSystemFrameTheme, BasePaintManagerMakesItOnceAndRefreshesIt)
{
    // Made on the heap, because InternalRelease at the end destroys it; the paint managers on the
    // stack in the other tests are not released that way.
    auto* owner = new TestPaintManager();
    CUTKFramePaintManager* painter = owner->GetFramePaintManager();
    ASSERT_NE(painter, nullptr);
    EXPECT_NE(dynamic_cast<CUTKRibbonSystemFrameTheme*>(painter), nullptr);
    // The painter is kept after the first request: a second one must return the same object, so
    // pointers to it stay good as long as the paint manager lives.
    EXPECT_EQ(owner->GetFramePaintManager(), painter);
    EXPECT_GE(painter->m_nFrameCaptionHeight, 17) << "refreshed when made";
    EXPECT_EQ(painter->GetPaintManager(), owner);
    // A height the painter cannot have after a refresh, so the check below shows that the paint
    // manager passed its own refresh on.
    painter->m_nFrameCaptionHeight = 0;
    owner->RefreshMetrics();
    EXPECT_GE(painter->m_nFrameCaptionHeight, 17) << "refreshed with its paint manager";
    // The painter goes with its paint manager: its caption font is deleted.
    const HGDIOBJ font = painter->m_fontFrameCaption.m_hObject;
    // Shows that the handle is a live font before the release; otherwise the 0 expected afterwards
    // would prove nothing.
    ASSERT_EQ(::GetObjectType(font), static_cast<DWORD>(OBJ_FONT));
    // From here on both owner and painter are gone, so only the saved font handle may still be
    // looked at.
    owner->InternalRelease();
    EXPECT_EQ(::GetObjectType(font), 0u);
}

TEST(FramePaintManager, EveryGdiObjectFreed)
{
    TestPaintManager owner;
    CUTKFramePaintManager image(&owner);
    image.RefreshMetrics();
    SetBorderColours(image);
    image.m_clrFrameCaptionTextActive = RGB(255, 255, 255);
    CUTKRibbonSystemFrameTheme system(&owner);
    system.RefreshMetrics();
    SkinFrameWindow window(160, 90, CRect(4, 26, 4, 4));
    ::SetWindowTextW(window.hwnd(), L"Frame");
    window.m_smallIcon = ::LoadIconW(nullptr, IDI_QUESTION);
    FakeSkinFrame frame;
    frame.window = window.hwnd();
    frame.captionHeight = 26;
    frame.statusBar = TRUE;
    frame.statusHeight = 20;
    for (int id : {SC_MINIMIZE, SC_MAXIMIZE, SC_CLOSE}) {
        UTKSkinCaptionButton button;
        button.id = id;
        // The buttons stand in steps of 25 from the right edge with a gap of 2: close covers 135
        // to 158, maximise 110 to 133 and minimise 85 to 108.
        button.rc = CRect(160 - 25 * (id == SC_CLOSE      ? 1
                                      : id == SC_MAXIMIZE ? 2
                                                          : 3),
                          5,
                          160 -
                              25 * (id == SC_CLOSE      ? 0
                                    : id == SC_MAXIMIZE ? 1
                                                        : 2) -
                              2,
                          24);
        button.bVisible = TRUE;
        // One button is hot and pressed, so the drawing of faces is part of the leak check as well
        // as that of plain glyphs.
        button.bSelected = id == SC_CLOSE;
        button.bPressed = id == SC_CLOSE;
        button.bEnabled = TRUE;
        frame.buttons.push_back(button);
    }
    DrawCanvas canvas(160, 90, kBack);
    // One round takes both painters through the visible caption, the ribbon caption and the
    // region. The region is deleted here since it belongs to the caller; left alone it would count
    // as a leak.
    auto drawAll = [&]() {
        for (CUTKFramePaintManager* painter : {static_cast<CUTKFramePaintManager*>(&image),
                                               static_cast<CUTKFramePaintManager*>(&system)}) {
            for (BOOL visible : {TRUE, FALSE}) {
                frame.captionVisible = visible;
                painter->DrawFrame(canvas.dc(), &frame);
            }
            HRGN region = painter->GetFrameRegion(&frame, 160, 90);
            ::DeleteObject(region);
        }
    };
    const HDC dc = canvas.hdc();
    // The DC's state before any drawing. The painters must hand back the font, text colour and
    // background mode as they found them.
    const HGDIOBJ font = ::GetCurrentObject(dc, OBJ_FONT);
    const COLORREF textColour = ::GetTextColor(dc);
    const int mode = ::GetBkMode(dc);
    // Two rounds come before the slots are recorded, so that objects a painter makes once and
    // keeps already have their slots and do not look like leaks.
    drawAll();
    drawAll();
    const std::set<WORD> slots = ProbeSlots();
    for (int i = 0; i < 5; ++i) {
        drawAll();
        // An object leaked in a round keeps its slot, so the 64 probes have to take another one in
        // its place and the sets differ.
        EXPECT_EQ(ProbeSlots(), slots) << "round " << i;
    }
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_FONT), font);
    EXPECT_EQ(::GetTextColor(dc), textColour);
    EXPECT_EQ(::GetBkMode(dc), mode);
}
