// The Office theme drawn into 32-bit DIB sections and read back by colour index: text and
// fill/border tables by state, separators, check and radio marks, split buttons, popup items,
// docked toolbars, combo box fields, list items, gutters, disabled icons, and the factory's
// themes 1 and 2.
#include "tests/toolkit/themes/OfficeThemeTestSupport.h"
#include "toolkit/common/CUTKImageManager.h"
#include "toolkit/common/CUTKImageManagerIcon.h"
#include "toolkit/common/CUTKShadowManager.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

using namespace orvane::test::office;
using orvane::test::CountColour;
using orvane::test::DrawBar;
using orvane::test::DrawCanvas;
using orvane::test::MakeSquareIcon;
using orvane::test::TestControl;
using orvane::test::WindowBar;

// Calls the colour lookup directly, so no canvas is needed: the state and the bar's type and
// position go in, one colour comes out. The last three rows show the weight of type and position.
// With identical states, a normal bar gives index 46 at position 0 but 44 at position 5, and type
// 0 at position 4 gives 46 again.
TEST(OfficeTheme, TextColourByState)
{
    Theme theme(utkThemeOffice);
    constexpr int P = PM::kBarTypePopup;
    constexpr int T = PM::kBarTypeNormal;
    const StateCase cases[] = {
        // popup bars
        {0, 0, 0, 0, 0, P, 5, 35}, {1, 0, 0, 0, 0, P, 5, 35}, {1, 0, 1, 0, 0, P, 5, 45},
        {0, 0, 1, 1, 0, P, 5, 44}, {0, 0, 1, 0, 1, P, 5, 44},
        // other bars
        {1, 1, 0, 1, 1, T, 0, 60}, {1, 0, 1, 0, 1, T, 0, 46}, {0, 2, 1, 0, 0, T, 0, 47},
        {0, 3, 1, 0, 0, T, 0, 47}, {1, 1, 1, 0, 0, T, 0, 47}, {1, 0, 1, 1, 0, T, 0, 47},
        {0, 0, 1, 1, 0, T, 0, 45}, {1, 0, 1, 0, 0, T, 0, 45}, {0, 1, 1, 0, 0, T, 0, 45},
        {0, 0, 1, 0, 0, T, 0, 46}, {0, 0, 1, 0, 0, T, 5, 44}, {0, 0, 1, 0, 0, 0, 4, 46},
    };
    for (const StateCase& c : cases) {
        const COLORREF answer = theme->GetRectangleTextColor(c.selected, c.pressed, c.enabled,
                                                             c.checked, c.popuped, c.barType,
                                                             c.position);
        // Compares whole colours rather than palette numbers, because the lookup returns a
        // COLORREF. The message prints the full state, since the loop runs on after a failure and
        // several rows may be reported together.
        EXPECT_EQ(answer, UniqueColour(c.expected))
            << "selected " << c.selected << " pressed " << c.pressed << " enabled " << c.enabled
            << " checked " << c.checked << " popuped " << c.popuped << " bar type " << c.barType
            << " position " << c.position << ": expected index " << c.expected;
    }
}

// Draws one rectangle per row with the bar type held at normal, then samples its inside, two
// opposite corners and the first pixel beyond it. Fill and frame are separate answers: a disabled,
// checked item at position 5 keeps frame 58 but has no fill, while at position 0 it has fill 36 in
// the same frame.
TEST(OfficeTheme, RectangleFillAndBorderByState)
{
    Theme theme(utkThemeOffice);
    // The first six fields are passed to DrawRectangle in this order, with the bar type put in
    // before the position. A row with its values swapped would still compile, as they are all
    // plain integers.
    struct Case {
        int selected, pressed, enabled, checked, popuped, position;
        int fill, frame;  // -1 none
    };
    const Case cases[] = {
        // disabled
        {2, 0, 0, 0, 0, 5, 41, 32}, {3, 0, 0, 1, 0, 0, 33, 32}, {2, 0, 0, 0, 0, 0, 31, 32},
        {0, 0, 0, 1, 0, 0, 36, 58}, {0, 0, 0, 1, 0, 5, -1, 58}, {1, 1, 0, 0, 1, 0, -1, -1},
        // enabled
        {0, 0, 1, 0, 1, 0, 30, 43}, {1, 1, 1, 1, 1, 0, 30, 43}, {0, 0, 1, 1, 0, 0, 36, 37},
        {0, 0, 1, 2, 0, 0, 51, 37}, {1, 0, 1, 1, 0, 0, 33, 50}, {0, 2, 1, 0, 0, 0, 33, 50},
        {0, 3, 1, 0, 0, 0, 33, 50}, {1, 1, 1, 0, 0, 0, 33, 50}, {1, 0, 1, 0, 0, 0, 31, 32},
        {0, 1, 1, 0, 0, 0, 31, 32}, {0, 0, 1, 0, 0, 0, -1, -1},
    };
    for (const Case& c : cases) {
        // A new canvas for each row, because a row expecting -1 would otherwise read the pixels of
        // the row before it.
        DrawCanvas canvas(40, 30, kPaper);
        theme->DrawRectangle(canvas.dc(), CRect(5, 5, 35, 25), c.selected, c.pressed, c.enabled,
                             c.checked, c.popuped, PM::kBarTypeNormal, c.position);
        // Without a frame the corner pixel shows whatever the fill left there, so the fill index
        // is expected. In the rows with frame -1 the fill is -1 as well, and the corners must
        // still be paper.
        const int frame = c.frame != -1 ? c.frame : c.fill;
        EXPECT_EQ(IndexAt(canvas, 15, 15), c.fill)
            << "fill: selected " << c.selected << " pressed " << c.pressed << " enabled "
            << c.enabled << " checked " << c.checked << " popuped " << c.popuped << " position "
            << c.position;
        EXPECT_EQ(IndexAt(canvas, 5, 5), frame) << "frame, same case";
        // The right and bottom edges of a CRect are exclusive: for (5, 5, 35, 25) the last pixel
        // drawn is (34, 24), and (35, 25) must stay untouched.
        EXPECT_EQ(IndexAt(canvas, 34, 24), frame) << "frame, same case";
        EXPECT_EQ(IndexAt(canvas, 35, 25), kPaperIndex);
    }
}

// Checks the two uses of DrawCommandBarSeparator. With FALSE it measures and returns the space a
// separator takes; with TRUE it draws and returns an empty size. The drawn line must cover an
// exact one-pixel-thick rectangle and nothing else.
TEST(OfficeTheme, SeparatorsInPopupsAndToolbars)
{
    Theme theme(utkThemeOffice);
    DrawBar popup(PM::kBarTypePopup, PM::kBarPopup);
    DrawBar toolbar(PM::kBarTypeNormal, PM::kBarTop);
    DrawBar left(PM::kBarTypeNormal, PM::kBarLeft);
    // Measuring needs neither a device context nor a control, so both are null here. The bar alone
    // decides between 3 and 6 pixels.
    EXPECT_EQ(theme->DrawCommandBarSeparator(nullptr, &popup, nullptr, FALSE), CSize(3, 3));
    EXPECT_EQ(theme->DrawCommandBarSeparator(nullptr, &toolbar, nullptr, FALSE), CSize(6, 6));

    // The popup line starts to the right of the gutter and the text gap. Both are read from the
    // theme so that the expected rectangle follows its metrics instead of fixed numbers.
    const int gutter = theme->GetPopupBarGripperWidth(&popup);
    const int gap = theme->m_nTextGap;
    struct Case {
        DrawBar* bar;
        BOOL wrap;
        CRect on, off;  // a pixel rectangle in index 39, a pixel just outside it
    };
    // The control and its row have different edges on all four sides, so the position of a line
    // shows which rectangle it was taken from. The unwrapped toolbar line has x = 36, 4 left of
    // the control, but runs from y = 30 to 70 like the row. The wrapped one lies at y = 26, 4
    // above the row, and spans the row's width.
    const CRect rc(40, 40, 100, 60);
    const CRect row(10, 30, 150, 70);
    // On a left-docked bar the directions turn round: the unwrapped separator is horizontal, at y
    // = 36, 4 above the control. The wrapped one is vertical at x = 152, 2 right of the row, and
    // starts at y = 34, 4 below the row's top.
    const Case cases[] = {
        {&popup, FALSE, CRect(40 + gutter + gap - 1, 38, 101, 39), CRect(101, 38, 102, 39)},
        {&popup, TRUE, CRect(38, 29, 39, 71), CRect(38, 71, 39, 72)},
        {&toolbar, FALSE, CRect(36, 30, 37, 70), CRect(36, 70, 37, 71)},
        {&toolbar, TRUE, CRect(10, 26, 150, 27), CRect(150, 26, 151, 27)},
        {&left, FALSE, CRect(10, 36, 150, 37), CRect(10, 35, 150, 36)},
        {&left, TRUE, CRect(152, 34, 153, 70), CRect(152, 33, 153, 34)},
    };
    for (const Case& c : cases) {
        // The separator belongs to the control that follows it, so the row rectangle and the wrap
        // flag must be set on that control before drawing.
        TestControl control(c.bar, utkControlButton, L"", rc);
        control.SetRowRect(row);
        control.m_wrap = c.wrap;
        DrawCanvas canvas(200, 100, kPaper);
        EXPECT_EQ(theme->DrawCommandBarSeparator(canvas.dc(), c.bar, &control, TRUE), CSize(0, 0));
        const int position = c.bar->GetBarPosition();
        // The rectangle is one pixel thick, so its area is the length of the line. For the
        // unwrapped toolbar case that is 1 x 40 = 40 pixels, and a single gap makes the count fall
        // short.
        EXPECT_EQ(CountColour(canvas, c.on, UniqueColour(39)),
                  c.on.Width() * c.on.Height())
            << "position " << position << " wrap " << c.wrap;
        EXPECT_EQ(IndexAt(canvas, c.off.left, c.off.top), kPaperIndex)
            << "position " << position << " wrap " << c.wrap;
        // The same count over the whole canvas: with the line already found complete inside its
        // rectangle, an equal total means that no pixel of index 39 lies elsewhere.
        EXPECT_EQ(CountColour(canvas, CRect(0, 0, 200, 100), UniqueColour(39)),
                  c.on.Width() * c.on.Height())
            << "one line only";
    }
}

// Both marks share one table because they take the same arguments and return the same size. Three
// pixels describe a mark: its border, a point inside but away from the tick or dot, and a point on
// the tick or dot.
TEST(OfficeTheme, CheckAndRadioMarks)
{
    Theme theme(utkThemeOffice);
    const CRect box(0, 0, 13, 13);
    // Where nothing is ticked, the mark index repeats the inside index, since the sampled point
    // then shows plain fill. A disabled check box leaves its inside as paper, whereas a disabled
    // radio button is filled with 51. A checked value of 2 draws the tick in 35 even when the box
    // is enabled.
    struct Case {
        BOOL radio;
        int selected, pressed, checked, enabled;
        int border, inside, mark;  // indexes; -1 paper
    };
    const Case cases[] = {
        {FALSE, 0, 0, 0, 1, 52, 5, 5},    {FALSE, 1, 0, 1, 1, 32, 31, 18},
        {FALSE, 1, 1, 0, 1, 32, 33, 33},  {FALSE, 0, 1, 0, 1, 32, 31, 31},
        {FALSE, 0, 0, 1, 0, 35, -1, 35},  {FALSE, 0, 0, 2, 1, 52, 5, 35},
        {TRUE, 0, 0, 0, 1, 52, 5, 5},     {TRUE, 1, 1, 1, 1, 32, 33, 18},
        {TRUE, 0, 1, 0, 1, 32, 31, 31},   {TRUE, 0, 0, 1, 0, 35, 51, 35},
    };
    for (const Case& c : cases) {
        DrawCanvas canvas(20, 20, kPaper);
        const CSize size =
            c.radio ? theme->DrawRadioButtonMark(canvas.dc(), box, TRUE, c.selected, c.pressed,
                                                 c.checked, c.enabled)
                    : theme->DrawCheckBoxMark(canvas.dc(), box, TRUE, c.selected, c.pressed,
                                              c.checked, c.enabled);
        // Drawing returns the size too, unlike the separator, which returns an empty size when it
        // draws.
        EXPECT_EQ(size, CSize(13, 13));
        const char* kind = c.radio ? "radio" : "check box";
        EXPECT_EQ(IndexAt(canvas, 6, 0), c.border) << kind << " border, case selected "
                                                   << c.selected << " checked " << c.checked;
        EXPECT_EQ(IndexAt(canvas, 2, 9), c.inside) << kind << " inside";
        // The tick passes through (5, 7) (centre 6, t from 7); the dot covers (6, 6).
        EXPECT_EQ(IndexAt(canvas, c.radio ? 6 : 5, c.radio ? 6 : 7), c.mark) << kind << " mark";
        EXPECT_EQ(IndexAt(canvas, 13, 13), kPaperIndex);
    }
    DrawCanvas canvas(20, 20, kPaper);
    // The states are all set here so that a border would surely appear if the FALSE argument were
    // ignored.
    EXPECT_EQ(theme->DrawCheckBoxMark(canvas.dc(), box, FALSE, 1, 1, 1, 1), CSize(13, 13));
    EXPECT_EQ(IndexAt(canvas, 6, 0), kPaperIndex) << "measuring draws nothing";
}

// The button part and the arrow part are filled separately. When selected and pressed, the button
// turns to 33 while the arrow stays at 31. An open popup removes the division: even x = 28, where
// the arrow's frame otherwise stands, has the common fill 30.
TEST(OfficeTheme, SplitButtonOnToolbar)
{
    Theme theme(utkThemeOffice);
    DrawBar bar(PM::kBarTypeNormal, PM::kBarTop);
    const CRect rc(0, 0, 40, 22);
    struct Case {
        int selected, pressed, popuped;
        int buttonFill, arrowFill, arrowFrame;  // at (5, 10), (34, 4), (28, 10)
    };
    const Case cases[] = {
        {1, 0, 0, 31, 31, 32},
        {1, 1, 0, 33, 31, 32},
        {0, 0, 0, -1, -1, -1},
        // popuped: the whole rectangle as one popuped face
        {1, 0, 1, 30, 30, 30},
    };
    for (const Case& c : cases) {
        TestControl control(&bar, utkControlSplitButtonPopup, L"", rc);
        // The frame method receives only the control and the rectangle, so the states reach it
        // through these members and must be set before the call.
        control.m_selected = c.selected;
        control.m_pressed = c.pressed;
        control.m_open = c.popuped;
        DrawCanvas canvas(50, 30, kPaper);
        theme->DrawSplitButtonFrame(canvas.dc(), &control, rc);
        EXPECT_EQ(IndexAt(canvas, 5, 10), c.buttonFill) << "selected " << c.selected;
        EXPECT_EQ(IndexAt(canvas, 34, 4), c.arrowFill) << "selected " << c.selected;
        EXPECT_EQ(IndexAt(canvas, 28, 10), c.arrowFrame) << "selected " << c.selected;
    }
}

// With the caption below, the button is divided from top to bottom: the button part above, one
// divider row, then the drop-down part. The sample points are computed from the theme's drop-down
// height.
TEST(OfficeTheme, SplitButtonWithCaptionBelow)
{
    Theme theme(utkThemeOffice);
    DrawBar bar(PM::kBarTypeNormal, PM::kBarTop);
    const CRect rc(0, 0, 40, 70);
    const int m = theme->GetSplitDropDownHeight();
    // Keeps the sample at y = 5 above the divider. At the largest height allowed, 59, the divider
    // is row 70 - 59 - 1 = 10; a larger height would bring it down to the sample. The assertion
    // stops the test because the later checks would then mean nothing.
    ASSERT_LT(m, 60);
    const int divider = 70 - m - 1;
    struct Case {
        int pressed;
        int button, dividerRow, split;  // at (10, 5), (10, divider), (10, divider + 3)
    };
    // Selected: one face with the divider; pressed too: the button part alone pressed, its
    // frame over the divider row.
    const Case cases[] = {{0, 31, 32, 31}, {1, 33, 50, 31}};
    for (const Case& c : cases) {
        TestControl control(&bar, utkControlSplitButtonPopup, L"", rc);
        // This style selects the stacked layout. Apart from the taller rectangle, the control is
        // set up like the one in the toolbar test, which divides the button from side to side.
        control.SetStyle(PM::kButtonIconAndCaptionBelow);
        control.m_selected = 1;
        control.m_pressed = c.pressed;
        DrawCanvas canvas(50, 80, kPaper);
        theme->DrawSplitButtonFrame(canvas.dc(), &control, rc);
        EXPECT_EQ(IndexAt(canvas, 10, 5), c.button) << "pressed " << c.pressed;
        EXPECT_EQ(IndexAt(canvas, 10, divider), c.dividerRow) << "pressed " << c.pressed;
        // The row just above must still have the button's fill, which fixes the line to a single
        // row. When pressed, this also shows that frame index 50 takes the divider's own row and
        // does not sit one row higher.
        EXPECT_EQ(IndexAt(canvas, 10, divider - 1), c.button) << "pressed " << c.pressed;
        EXPECT_EQ(IndexAt(canvas, 10, divider + 3), c.split) << "pressed " << c.pressed;
    }
}

// Each block draws one kind of popup item on its own canvas through DrawControl, the general entry
// point, and checks the parts it is made of. The captions are short or empty, and the samples lie
// away from the text.
TEST(OfficeTheme, PopupItems)
{
    Theme theme(utkThemeOffice);
    DrawBar bar(PM::kBarTypePopup, PM::kBarPopup);
    const CRect rc(0, 0, 150, 24);
    const int cy = 12;
    {
        TestControl control(&bar, utkControlPopup, L"X", rc);
        control.m_selected = 1;
        DrawCanvas canvas(160, 30, kPaper);
        theme->DrawControl(canvas.dc(), &control, TRUE);
        EXPECT_EQ(IndexAt(canvas, 0, 0), 32) << "selected item frame";
        EXPECT_EQ(IndexAt(canvas, 120, 3), 31) << "selected item fill";
        EXPECT_EQ(IndexAt(canvas, rc.right - 8, cy), 45) << "arrow in the selected text colour";
        // The arrow points right and narrows to its tip at x = 142 on the middle row. Three pixels
        // further left it also reaches three rows up, to (139, 9), and one pixel beyond the tip
        // the fill 31 returns.
        EXPECT_EQ(IndexAt(canvas, rc.right - 11, cy - 3), 45);
        EXPECT_EQ(IndexAt(canvas, rc.right - 7, cy), 31);
    }
    {
        TestControl control(&bar, utkControlSplitButtonPopup, L"X", rc);
        control.m_selected = 1;
        control.m_open = TRUE;
        DrawCanvas canvas(160, 30, kPaper);
        theme->DrawControl(canvas.dc(), &control, TRUE);
        // The column 20 pixels from the right edge, x = 130, is the left edge of the arrow part.
        // Here it has frame colour 32; in the closed item below, the same column holds the
        // divider.
        EXPECT_EQ(IndexAt(canvas, rc.right - 20, 10), 32) << "open list: the arrow part framed";
        EXPECT_EQ(IndexAt(canvas, rc.right - 15, 3), 33) << "and filled";
        EXPECT_EQ(IndexAt(canvas, rc.right - 8, cy), 47) << "arrow";
    }
    {
        TestControl control(&bar, utkControlSplitButtonPopup, L"X", rc);
        DrawCanvas canvas(160, 30, kPaper);
        theme->DrawControl(canvas.dc(), &control, TRUE);
        EXPECT_EQ(IndexAt(canvas, rc.right - 20, 10), 16) << "closed: a divider line";
        // The divider stops short of the item's top edge, so the first row stays paper. An item
        // that is neither selected nor open has no fill of its own.
        EXPECT_EQ(IndexAt(canvas, rc.right - 20, 0), kPaperIndex);
        EXPECT_EQ(IndexAt(canvas, rc.right - 8, cy), 44) << "arrow in the item text colour";
    }
    {
        // Bars with the gripper style (the default) fill labels right of the gutter.
        const int gutter = theme->GetPopupBarGripperWidth(&bar);
        // With no gutter the sample at gutter - 1 would fall outside the canvas, and the label
        // would look the same with and without the gripper style.
        ASSERT_GT(gutter, 0);
        TestControl control(&bar, utkControlLabel, L"", rc);
        DrawCanvas canvas(160, 30, kPaper);
        theme->DrawControl(canvas.dc(), &control, TRUE);
        EXPECT_EQ(IndexAt(canvas, gutter - 1, 10), kPaperIndex);
        EXPECT_EQ(IndexAt(canvas, gutter, 10), 56);
        EXPECT_EQ(IndexAt(canvas, 149, 23), 56);
        DrawBar plain(PM::kBarTypePopup, PM::kBarPopup);
        plain.SetBarStyle(0);
        TestControl onPlain(&plain, utkControlLabel, L"", rc);
        // The canvas is used again, so the first label must be wiped; otherwise its pixels could
        // pass for those of the second.
        canvas.Fill(kPaper);
        theme->DrawControl(canvas.dc(), &onPlain, TRUE);
        EXPECT_EQ(IndexAt(canvas, 0, 10), 56) << "without it, from the left edge";
    }
    {
        // A checked item without an icon: the icon box as a checked rectangle with a mark.
        TestControl control(&bar, utkControlButton, L"", rc);
        control.m_checked = TRUE;
        DrawCanvas canvas(160, 30, kPaper);
        theme->DrawControl(canvas.dc(), &control, TRUE);
        const CSize icon = theme->GetControlIconSize(&control);
        // The icon cell is at least as wide as the text is high, and the box is centred in it at
        // icon width plus 4. For a 16 pixel icon and text 24 high, the cell is 28 wide, its centre
        // 14 and half the box 10, so the left frame is at x = 4. With text 13 high, the cell is 20
        // wide and the box starts at 0.
        const int cellWidth = std::max<int>(icon.cx + 4, theme->m_nTextHeight + 4);
        const int centre = cellWidth / 2;
        const int half = (icon.cx + 4) / 2;
        EXPECT_EQ(IndexAt(canvas, centre - half, cy), 37) << "box frame";
        // Two pixels inside the frame and six rows above the middle, where the mark does not
        // reach. Indexes 37 and 36 are the frame and fill that DrawRectangle gives an enabled,
        // checked item on a normal bar.
        EXPECT_EQ(IndexAt(canvas, centre - half + 2, cy - 6), 36) << "box fill";
        // Index 36 is far from black, so the mark is black: a plain colour of 0, which the
        // glyph reads as index 0 (black unless a test gives it a colour of its own).
        EXPECT_EQ(IndexAt(canvas, centre - 2, cy + 1), 0) << "the mark";
    }
}

// The face, index 30, is inset by one pixel on a 120 x 26 bar, so its corners are at x = 1 and
// 118, y = 1 and 24. Each of these pixels is left in the surrounding colour 15, which rounds the
// face.
TEST(OfficeTheme, DockedToolbarCornersOverTheFace)
{
    Theme theme(utkThemeOffice);
    WindowBar bar(PM::kBarTypeNormal, PM::kBarTop, 120, 26);
    // The expected colours hold for a bar that is not flat, so this is settled before anything is
    // drawn.
    ASSERT_FALSE(theme->IsFlatToolBar(&bar));
    DrawCanvas canvas(120, 26, kPaper);
    theme->FillCommandBarEntry(canvas.dc(), &bar);
    for (POINT p : {POINT{1, 1}, POINT{118, 1}, POINT{1, 24}, POINT{118, 24}, POINT{0, 0}}) {
        EXPECT_EQ(IndexAt(canvas, p.x, p.y), 15) << p.x << ", " << p.y;
    }
    // Directly beside the corner the face has begun, so the rounding takes one pixel in this row
    // and no more.
    EXPECT_EQ(IndexAt(canvas, 2, 1), 30);
    EXPECT_EQ(IndexAt(canvas, 60, 13), 30);
}

// Checks that both numbers lead to a theme that reports its own number, then the settings in which
// the two differ: the first gives icons a shadow, the second does not and uses disabled icons
// instead.
TEST(OfficeThemes, FactoryMakesThemOneAndTwo)
{
    for (int number : {utkThemeOffice, utkThemeOffice2003}) {
        PM* made = PM::CreateTheme(number);
        EXPECT_EQ(made->GetBaseTheme(), number);
        EXPECT_EQ(made->m_nThemeNumber, number);
        // The factory's result is a bare pointer here, so its reference is given back by hand. The
        // checks above use EXPECT, which carries on after a failure, so this line is still
        // reached.
        made->InternalRelease();
    }
    Theme office(utkThemeOffice, 0, false);
    EXPECT_TRUE(office->m_bFlatMenuBar);
    EXPECT_EQ(office->m_nTextGap, 8);
    EXPECT_FALSE(office->m_bEmbossedDisabledText);
    EXPECT_TRUE(office->GetIconDrawOptions()->bIconsWithShadow);
    EXPECT_EQ(office->GetShadowManager()->m_options, 3);
    Theme office2003(utkThemeOffice2003, 0, false);
    EXPECT_FALSE(office2003->GetIconDrawOptions()->bUseFadedIcons);
    EXPECT_FALSE(office2003->GetIconDrawOptions()->bIconsWithShadow);
    EXPECT_TRUE(office2003->GetIconDrawOptions()->bUseDisabledIcons);
}

// Draws the field on its own, without the rest of the combo box, and samples its corner, its
// inside and its drop-down button. The inside is index 5 in the enabled cases; when disabled but
// selected, inside and button both have index 15.
TEST(OfficeTheme, ComboBoxField)
{
    Theme theme(utkThemeOffice);
    // DrawComboBoxField is called through the Office class, not the base theme pointer. The cast
    // also checks that the factory made that class, and the assertion prevents a call through
    // null.
    auto* office = dynamic_cast<CUTKOfficeTheme*>(theme.get());
    ASSERT_NE(office, nullptr);
    DrawBar toolbar(PM::kBarTypeNormal, PM::kBarTop);
    DrawBar popup(PM::kBarTypePopup, PM::kBarPopup);
    const CRect field(0, 0, 100, 22);
    struct Case {
        DrawBar* bar;
        int selected, enabled;
        int corner, inside, button;  // at (0, 0), (10, 10), (88, 3)
    };
    // An unselected field on a toolbar has no frame and no button face, so both samples stay
    // paper. The same state on a popup bar gives 53 for both.
    const Case cases[] = {
        {&toolbar, 1, 1, 32, 5, 31},
        {&toolbar, 0, 1, kPaperIndex, 5, kPaperIndex},
        {&popup, 0, 1, 53, 5, 53},
        {&toolbar, 2, 0, kPaperIndex, 15, 15},
    };
    for (const Case& c : cases) {
        TestControl combo(c.bar, utkControlComboBox, L"", field);
        combo.m_selected = c.selected;
        combo.m_enabled = c.enabled;
        DrawCanvas canvas(110, 30, kPaper);
        office->DrawComboBoxField(canvas.dc(), &combo, field, 15);
        EXPECT_EQ(IndexAt(canvas, 0, 0), c.corner) << "selected " << c.selected;
        EXPECT_EQ(IndexAt(canvas, 10, 10), c.inside) << "selected " << c.selected;
        EXPECT_EQ(IndexAt(canvas, 88, 3), c.button) << "selected " << c.selected;
    }
    // Disabled and not selected by the keyboard: framed in 40 from one pixel in.
    TestControl combo(&toolbar, utkControlComboBox, L"", field);
    combo.m_selected = 0;
    combo.m_enabled = FALSE;
    DrawCanvas canvas(110, 30, kPaper);
    office->DrawComboBoxField(canvas.dc(), &combo, field, 15);
    // The frame is inset at the side only: it already covers the top row at x = 1, while x = 0
    // remains paper.
    EXPECT_EQ(IndexAt(canvas, 1, 0), 40);
    EXPECT_EQ(IndexAt(canvas, 0, 0), kPaperIndex);
}

// A list row consists of an icon column and a row area, with a divider for split buttons. The test
// measures first, then uses the measured column width to place its samples, so they follow the
// theme's font height.
TEST(OfficeTheme, ListItems)
{
    Theme theme(utkThemeOffice);
    DrawBar bar(PM::kBarTypePopup, PM::kBarPopup);
    const CRect rc(0, 0, 150, 24);
    const CSize measured = theme->DrawListBoxControl(nullptr, nullptr, rc, FALSE, FALSE, nullptr);
    const int column = measured.cx;
    // With no icon given, 16 pixels are assumed. Text 13 high gives a column of 16 + 4 = 20 and a
    // height of 22; text 24 high gives 28 and 24.
    EXPECT_EQ(column, std::max<int>(16, theme->m_nTextHeight) + 4);
    EXPECT_EQ(measured.cy, std::max<int>(16 + 6, theme->m_nTextHeight));
    struct Case {
        int type;
        BOOL selected;
        int gutter, row, divider;  // at (1, 5), (column + 3, 2), (130, 5)
    };
    const Case cases[] = {
        {utkControlButton, FALSE, 30, 41, 41},
        {utkControlButton, TRUE, 31, 31, 31},
        {utkControlSplitButtonPopup, FALSE, 30, 41, 16},
        {utkControlSplitButtonPopup, TRUE, 31, 31, 32},
    };
    for (const Case& c : cases) {
        TestControl control(&bar, c.type, L"", rc);
        DrawCanvas canvas(160, 30, kPaper);
        // The drawing call must return the same size as the measuring call, although this one has
        // a control and the other had none.
        EXPECT_EQ(theme->DrawListBoxControl(canvas.dc(), &control, rc, c.selected, TRUE, nullptr),
                  measured);
        EXPECT_EQ(IndexAt(canvas, 1, 5), c.gutter) << "type " << c.type << " selected "
                                                   << c.selected;
        EXPECT_EQ(IndexAt(canvas, column + 3, 2), c.row);
        // x = 130 is 20 pixels from the right edge, where a split button has its divider. A plain
        // button shows its row fill there, so the first two rows repeat the row index.
        EXPECT_EQ(IndexAt(canvas, 130, 5), c.divider);
        if (c.selected) {
            EXPECT_EQ(IndexAt(canvas, 0, 0), 32) << "selected rows are framed";
        }
    }
}

// The gutter is one pixel further left than the bar's border and exactly as wide as the gripper
// measure. With a left border of 2 and a gutter of 20 it would cover x = 1 to 20, leaving 21 as
// paper. From top to bottom it stays within the borders.
TEST(OfficeTheme, PopupGutterUnderTheGripperOfPopupBars)
{
    Theme theme(utkThemeOffice);
    WindowBar popup(PM::kBarTypePopup, PM::kBarPopup, 100, 60);
    const int gutter = theme->GetPopupBarGripperWidth(&popup);
    // The four members are used as border widths, not as the corners of an area. That is why the
    // bottom one is subtracted from the bar's height of 60 to find the first row below the gutter.
    const CRect borders = theme->GetCommandBarBorders(&popup);
    DrawCanvas canvas(100, 60, kPaper);
    EXPECT_EQ(theme->DrawCommandBarGripper(canvas.dc(), &popup, TRUE), CSize(0, 0));
    EXPECT_EQ(IndexAt(canvas, borders.left - 1, 30), 30);
    EXPECT_EQ(IndexAt(canvas, borders.left - 2 + gutter, borders.top), 30);
    EXPECT_EQ(IndexAt(canvas, borders.left - 1 + gutter, 30), kPaperIndex);
    EXPECT_EQ(IndexAt(canvas, borders.left - 1, borders.top - 1), kPaperIndex);
    EXPECT_EQ(IndexAt(canvas, borders.left - 1, 60 - borders.bottom), kPaperIndex);
    // The expanded gutter of items hidden until the menu expanded is index 42.
    theme->DrawPopupBarGutter(canvas.dc(), 50, 0, 5, 5, TRUE);
    EXPECT_EQ(IndexAt(canvas, 52, 2), 42);
}

// Tests when an icon is replaced by a flat silhouette in index 40: when it is disabled, and also
// when it is enabled with a checked value of 2. A generated disabled image takes precedence over
// the silhouette for the disabled icon.
TEST(OfficeTheme, DisabledAndIndeterminateIcons)
{
    Theme theme(utkThemeOffice);
    // Points at the options the theme itself draws with, so the assignments in the loop change the
    // next DrawImage call. All three are set in each pass, because a value would otherwise carry
    // over from the previous case.
    UTK_ICONS_INFO* options = theme->GetIconDrawOptions();
    struct Case {
        BOOL enabled;
        int checked;
        BOOL disabledIcons, generated;
        bool silhouette;  // the square in index 40
    };
    const Case cases[] = {
        {FALSE, 0, FALSE, FALSE, true},
        {TRUE, 2, FALSE, FALSE, true},
        {TRUE, 2, TRUE, FALSE, true},
        // a disabled image made from the bar face colours replaces the silhouette
        {FALSE, 0, FALSE, TRUE, false},
        {TRUE, 0, FALSE, FALSE, false},
    };
    for (const Case& c : cases) {
        // A manager and an icon for each case, so that no image prepared under one set of options
        // can be used under the next.
        CUTKImageManager images;
        CUTKImageManagerIcon* icon = MakeSquareIcon(images, 601);
        ASSERT_NE(icon, nullptr);
        options->bUseDisabledIcons = c.disabledIcons;
        options->bOfficeStyleDisabledIcons = c.generated;
        options->bUseFadedIcons = FALSE;
        DrawCanvas canvas(40, 40, kPaper);
        theme->DrawImage(canvas.dc(), CPoint(10, 10), CSize(16, 16), icon, FALSE, FALSE,
                         c.enabled, c.checked, FALSE, TRUE);
        // Compares two truth values: cases without a silhouette only need a colour other than
        // index 40, whatever it is. The icon starts at (10, 10), so (14, 14) and (21, 21) are
        // points 4 and 11 of the image, inside the square, while (12, 12) lies in its transparent
        // margin.
        EXPECT_EQ(IndexAt(canvas, 14, 14) == 40, c.silhouette)
            << "enabled " << c.enabled << " checked " << c.checked;
        EXPECT_EQ(IndexAt(canvas, 21, 21) == 40, c.silhouette);
        EXPECT_EQ(IndexAt(canvas, 12, 12), kPaperIndex) << "the mask stays transparent";
    }
}
