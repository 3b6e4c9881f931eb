// The skinned frame's geometry without windows: the client area, which caption buttons the
// styles ask for and where, and the hit-test code of points all over an 800 x 600 frame,
// mirrored frames included.
#include "toolkit/ribbon/frame/FrameSkinLayout.h"

#include <gtest/gtest.h>

namespace {

// WS_OVERLAPPEDWINDOW carries the caption, system menu, sizing border and both the minimise and
// maximise boxes, so a case built on it starts with everything switched on and other bits only
// take away.
constexpr DWORD kOverlapped = WS_OVERLAPPEDWINDOW;

// Builds the frame the expected numbers rest on. With a border of 4 and the caption ending at 23,
// the caption band runs from y 4 to 23 and the client area is 4, 23 to 796, 596. Changing a value
// here shifts the expected rectangles and hit points below.
FrameSkinMetrics Metrics(DWORD style, DWORD exStyle = 0)
{
    FrameSkinMetrics m;
    m.width = 800;
    m.height = 600;
    m.border = 4;
    m.captionBottom = 23;
    m.style = style;
    m.exStyle = exStyle;
    return m;
}

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(FrameSkinLayout, TheClientAreaLiesBelowTheCaptionInsideTheBordersAndNeverInverts)
{
    EXPECT_TRUE(SameRect(FrameSkinLayout::ClientRect(Metrics(kOverlapped)), RECT{4, 23, 796, 596}));
    // Insets alone would turn this frame inside out: the right edge would be 6 - 4 = 2, left of 4,
    // and the bottom 20 - 4 = 16, above 23. Only the ordering of the edges is checked, not where
    // they end up.
    FrameSkinMetrics tiny = Metrics(kOverlapped);
    tiny.width = 6;
    tiny.height = 20;
    const RECT rc = FrameSkinLayout::ClientRect(tiny);
    EXPECT_GE(rc.right, rc.left);
    EXPECT_GE(rc.bottom, rc.top);
}

struct ButtonCase {
    const char* name;
    DWORD style;
    DWORD exStyle;
    bool closeEnabled;
    // Expected per slot (close, maximise/restore, minimise): visible, enabled, id.
    bool visible[3];
    // Compared only for visible slots, so the values given for hidden buttons have no effect.
    bool enabled[3];
    // Checked even when the middle button is hidden: a maximised child shows no buttons but must
    // still carry SC_RESTORE.
    int middleId;
};

TEST(FrameSkinLayout, TheStylesChooseTheButtons)
{
    // Either box style brings up both buttons, with the one not asked for greyed. A tool window
    // drops both despite its box styles, while a missing system menu or WS_CHILD hides all three.
    const ButtonCase cases[] = {
        {"overlapped", kOverlapped, 0, true, {true, true, true}, {true, true, true}, SC_MAXIMIZE},
        {"maximised", kOverlapped | WS_MAXIMIZE, 0, true, {true, true, true}, {true, true, true},
         SC_RESTORE},
        {"close greyed", kOverlapped, 0, false, {true, true, true}, {false, true, true},
         SC_MAXIMIZE},
        {"minimise box only", WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0, true,
         {true, true, true}, {true, false, true}, SC_MAXIMIZE},
        {"no boxes", WS_CAPTION | WS_SYSMENU, 0, true, {true, false, false}, {true, false, false},
         SC_MAXIMIZE},
        {"tool window", kOverlapped, WS_EX_TOOLWINDOW, true, {true, false, false},
         {true, true, true}, SC_MAXIMIZE},
        {"no system menu", WS_CAPTION | WS_THICKFRAME | WS_MAXIMIZEBOX, 0, true,
         {false, false, false}, {true, true, false}, SC_MAXIMIZE},
        {"maximised child", WS_CHILD | kOverlapped | WS_MAXIMIZE, 0, true, {false, false, false},
         {true, true, true}, SC_RESTORE},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.name);
        FrameSkinMetrics m = Metrics(c.style, c.exStyle);
        m.closeEnabled = c.closeEnabled;
        const FrameSkinLayout::Buttons buttons = FrameSkinLayout::LayoutButtons(m);
        EXPECT_EQ(buttons[0].id, SC_CLOSE);
        EXPECT_EQ(buttons[1].id, c.middleId);
        EXPECT_EQ(buttons[2].id, SC_MINIMIZE);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(buttons[i].visible, c.visible[i]) << i;
            if (buttons[i].visible) {
                EXPECT_EQ(buttons[i].enabled, c.enabled[i]) << i;
            }
        }
    }
}

TEST(FrameSkinLayout, ButtonsAreSquaresInTheCaptionFromTheRightWithCloseApart)
{
    const FrameSkinLayout::Buttons b = FrameSkinLayout::LayoutButtons(Metrics(kOverlapped));
    // Caption 19 high: squares of 16 from y 5, the close button ending 2 inside the border.
    EXPECT_TRUE(SameRect(b[0].rc, RECT{778, 5, 794, 21}));
    // Close starts at 778, which leaves a gap of 2 after 776, whereas maximise and minimise share
    // the edge at 760.
    EXPECT_TRUE(SameRect(b[1].rc, RECT{760, 5, 776, 21}));
    EXPECT_TRUE(SameRect(b[2].rc, RECT{744, 5, 760, 21}));

    // Without the maximise and minimise buttons the close button keeps its place.
    const FrameSkinLayout::Buttons tool =
        FrameSkinLayout::LayoutButtons(Metrics(kOverlapped, WS_EX_TOOLWINDOW));
    EXPECT_TRUE(SameRect(tool[0].rc, b[0].rc));

    // A caption too low for a button shows none.
    FrameSkinMetrics low = Metrics(kOverlapped);
    // Leaves a caption 2 high, from y 4 to 6.
    low.captionBottom = low.border + 2;
    for (const FrameSkinButtonPlace& button : FrameSkinLayout::LayoutButtons(low)) {
        EXPECT_FALSE(button.visible);
    }
}

// The point is logical, measured from the frame's leading edge, so only codes that name a left or
// right side differ between the two columns.
struct HitCase {
    POINT pt;
    LRESULT code;
    LRESULT mirrored;  // the same logical point in a WS_EX_LAYOUTRTL frame
};

TEST(FrameSkinLayout, EveryPartOfTheFrameAnswersItsHitTestCode)
{
    // Corners reach along the edges beyond the 4 x 4 border square: 10, 1 is still top left, and
    // 798, 590 is bottom right although the bottom border starts at 596. Width is exclusive, so x
    // 800 is already outside.
    const HitCase cases[] = {
        {{-1, 10}, HTNOWHERE, HTNOWHERE},
        {{800, 10}, HTNOWHERE, HTNOWHERE},
        {{400, 300}, HTCLIENT, HTCLIENT},
        {{786, 13}, HTCLOSE, HTCLOSE},
        {{768, 13}, HTMAXBUTTON, HTMAXBUTTON},
        {{750, 13}, HTMINBUTTON, HTMINBUTTON},
        {{777, 13}, HTCAPTION, HTCAPTION},  // the gap before the close button
        {{400, 12}, HTCAPTION, HTCAPTION},
        {{10, 12}, HTSYSMENU, HTSYSMENU},
        {{30, 12}, HTCAPTION, HTCAPTION},
        {{400, 1}, HTTOP, HTTOP},
        {{400, 598}, HTBOTTOM, HTBOTTOM},
        {{1, 300}, HTLEFT, HTRIGHT},
        {{798, 300}, HTRIGHT, HTLEFT},
        {{1, 1}, HTTOPLEFT, HTTOPRIGHT},
        {{10, 1}, HTTOPLEFT, HTTOPRIGHT},
        {{1, 10}, HTTOPLEFT, HTTOPRIGHT},
        {{798, 1}, HTTOPRIGHT, HTTOPLEFT},
        {{1, 598}, HTBOTTOMLEFT, HTBOTTOMRIGHT},
        {{798, 598}, HTBOTTOMRIGHT, HTBOTTOMLEFT},
        {{798, 590}, HTBOTTOMRIGHT, HTBOTTOMLEFT},
    };
    for (const bool rtl : {false, true}) {
        const FrameSkinMetrics m = Metrics(kOverlapped, rtl ? WS_EX_LAYOUTRTL : 0);
        // HitTest takes the button places from its caller, so they are laid out from the same
        // metrics it is given.
        const FrameSkinLayout::Buttons buttons = FrameSkinLayout::LayoutButtons(m);
        for (const HitCase& c : cases) {
            EXPECT_EQ(FrameSkinLayout::HitTest(m, buttons, c.pt), rtl ? c.mirrored : c.code)
                << "rtl " << rtl << " at " << c.pt.x << "," << c.pt.y;
        }
    }
}

TEST(FrameSkinLayout, AFrameThatCannotBeSizedAnswersBorderAndATooWindowNoIcon)
{
    // Without WS_THICKFRAME the edges and even the corner give HTBORDER, a code that starts no
    // sizing in Windows.
    const FrameSkinMetrics fixed = Metrics(WS_CAPTION | WS_SYSMENU);
    const FrameSkinLayout::Buttons buttons = FrameSkinLayout::LayoutButtons(fixed);
    EXPECT_EQ(FrameSkinLayout::HitTest(fixed, buttons, POINT{1, 300}), HTBORDER);
    EXPECT_EQ(FrameSkinLayout::HitTest(fixed, buttons, POINT{1, 1}), HTBORDER);

    // This style still includes WS_THICKFRAME, so it is WS_MAXIMIZE that turns the left edge from
    // HTLEFT into HTBORDER.
    const FrameSkinMetrics maximised = Metrics(kOverlapped | WS_MAXIMIZE);
    EXPECT_EQ(FrameSkinLayout::HitTest(maximised, FrameSkinLayout::LayoutButtons(maximised),
                                       POINT{1, 300}),
              HTBORDER);

    // The same point, 10, 12, gives HTSYSMENU in the ordinary frame; here it counts as plain
    // caption.
    const FrameSkinMetrics tool = Metrics(kOverlapped, WS_EX_TOOLWINDOW);
    EXPECT_EQ(FrameSkinLayout::HitTest(tool, FrameSkinLayout::LayoutButtons(tool), POINT{10, 12}),
              HTCAPTION);
}

}  // namespace
