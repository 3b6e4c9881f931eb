// The Native XP theme against the visual-style parts drawn by the test itself through
// uxtheme into a reference DC (toolbar button states, split buttons, popup-menu parts), and in
// the classic run (visual style off) against the Default theme pixel for pixel. Also status-bar
// panes, switches and grippers and message-bar buttons drawn from their records, and the bar
// fills and grippers that read a client rectangle, on bar windows made with CreateEx.
#include "tests/toolkit/common/ThemeRun.h"
#include "tests/toolkit/themes/ThemeDrawDoubles.h"
#include "tests/toolkit/themes/UxThemeReference.h"
#include "toolkit/commandbars/CUTKStatusBar.h"
#include "toolkit/markup/host/Markup.h"
#include "toolkit/themes/CUTKNativeXPTheme.h"
#include "toolkit/themes/StatusBarRecords.h"
#include "tests/support/RunKind.h"

#include <windows.h>

#include <gtest/gtest.h>

using orvane::test::ClassicRun;
using orvane::test::CountColour;
using orvane::test::CountInk;
using orvane::test::DrawBar;
using orvane::test::DrawCanvas;
using orvane::test::SamePixels;
using orvane::test::TestColours;
using orvane::test::TestControl;
using orvane::test::ThemeHolder;
using orvane::test::UxThemeReference;
using orvane::test::WindowBar;
using PM = CUTKPaintManager;

namespace {

// Each canvas starts in this colour, so a pixel that still has it counts as not painted. The odd
// value makes it unlikely that a drawn colour matches it by chance.
constexpr COLORREF kPaper = RGB(1, 2, 3);

// The cast is unchecked, so the holder must have been made with number 3; with another theme,
// calls through the result would be undefined.
CUTKNativeXPTheme* Native(ThemeHolder& holder)
{
    return static_cast<CUTKNativeXPTheme*>(holder.paint);
}

}  // namespace

TEST(NativeThemeDraw, ThemedOnlyWithVisualStyles)
{
    // ThemeHolder picks the theme by number: 3 is the native theme, and 0, used further down, is
    // the default one it is compared with.
    ThemeHolder theme(3);
    EXPECT_EQ(theme->GetBaseTheme(), 3);
    // This test runs in both kinds of run, and only these two answers change with it.
    EXPECT_EQ(Native(theme)->IsThemed(), ClassicRun() ? FALSE : TRUE);
    EXPECT_EQ(Native(theme)->IsMenuThemeActive(), ClassicRun() ? FALSE : TRUE);
    // Flags the theme sets whether or not styles are active.
    EXPECT_TRUE(theme->GetIconDrawOptions()->bUseFadedIcons);
    EXPECT_TRUE(theme->m_bBoldCheckMarks);
    EXPECT_TRUE(theme->m_bPopupItemHighlightStyle);
    EXPECT_TRUE(theme->m_bThemedStatusBar);
    // Selected popup items therefore keep the normal menu text colour, which the last test checks
    // through GetRectangleTextColor.
    EXPECT_EQ(Native(theme)->m_nHighlightedTextColorIndex, COLOR_MENUTEXT);
}

TEST(NativeThemeDraw, ToolbarButtonStatesEqualTheVisualStyleParts)
{
    // The expected pictures come from uxtheme parts, which need an active visual style, so this
    // comparison has no meaning in the classic run.
    ORVANE_THEMED_RUN_ONLY();
    ThemeHolder theme(3);
    UxThemeReference toolbar(L"TOOLBAR");
    ASSERT_TRUE(toolbar.IsOpen());
    // The first five fields go straight into DrawRectangle; state is the state number that the
    // reference must draw for that combination.
    struct Case {
        int selected, pressed, enabled, checked, popuped;
        int state;
    };
    // Rows that are easy to get wrong: pressed 2 gives state 3 even without selection, an open
    // popup looks pressed (3), and disabled gives 4 unless the button is also checked, which gives
    // 3.
    const Case cases[] = {
        {0, 0, 1, 0, 0, 1}, {1, 0, 1, 0, 0, 2}, {1, 1, 1, 0, 0, 3}, {0, 2, 1, 0, 0, 3},
        {0, 0, 1, 0, 1, 3}, {0, 0, 1, 1, 0, 5}, {1, 0, 1, 1, 0, 6}, {0, 0, 0, 0, 0, 4},
        {0, 0, 0, 1, 0, 3},
        // Indeterminate and enabled counts as unchecked.
        {0, 0, 1, 2, 0, 1}, {1, 0, 1, 2, 0, 2}, {1, 1, 1, 2, 0, 3},
    };
    // The rectangle stays two pixels clear of each canvas edge, so painting outside it also shows
    // up as a difference.
    const CRect rc(2, 2, 30, 26);
    int painted = 0;
    for (const Case& c : cases) {
        DrawCanvas drawn(32, 28, kPaper);
        DrawCanvas expected(32, 28, kPaper);
        theme->DrawRectangle(drawn.dc(), rc, c.selected, c.pressed, c.enabled, c.checked,
                             c.popuped, PM::kBarTypeNormal, PM::kBarTop);
        ASSERT_TRUE(toolbar.Draw(expected.hdc(), 1, c.state, rc));
        // Counts the cases where the reference itself changed a pixel. Without this, two blank
        // canvases would compare equal and the test would prove nothing.
        painted += CountColour(expected, CRect(0, 0, 32, 28), kPaper) < 32 * 28 ? 1 : 0;
        int x = 0;
        int y = 0;
        EXPECT_TRUE(SamePixels(drawn, expected, 32, 28, &x, &y))
            << "state " << c.state << " (selected " << c.selected << " pressed " << c.pressed
            << " enabled " << c.enabled << " checked " << c.checked << ") differs at " << x
            << "," << y;
        // The mapping is also checked without drawing, so a failure shows whether the state was
        // chosen wrongly or the part was painted wrongly.
        EXPECT_EQ(CUTKNativeXPTheme::ToolbarButtonState(c.selected, c.pressed, c.enabled,
                                                         c.checked, c.popuped),
                  c.state);
    }
    // Nine of the twelve cases use states 2, 3, 5 or 6. Asking for six leaves room for a style
    // that paints nothing in some of them.
    EXPECT_GE(painted, 6) << "the hot, pressed and checked states paint something";
}

TEST(NativeThemeDraw, SplitButtonDropDownIsTheRightmostTwelvePixelsAlsoWithCaptionBelow)
{
    ORVANE_THEMED_RUN_ONLY();
    ThemeHolder theme(3);
    UxThemeReference toolbar(L"TOOLBAR");
    DrawBar bar(PM::kBarTypeNormal, PM::kBarTop);
    // The caption-below style is included because the drop-down must stay a full-height strip at
    // the right there too, and not move under the icon.
    for (int style : {utkButtonIcon, utkButtonIconAndCaptionBelow}) {
        TestControl split(&bar, utkControlSplitButtonPopup, L"Go", CRect(0, 0, 60, 50));
        split.SetStyle(style);
        // Selected and not pressed, which is why both reference parts below are drawn in state 2.
        split.m_selected = 1;
        DrawCanvas drawn(64, 54, kPaper);
        DrawCanvas expected(64, 54, kPaper);
        theme->DrawSplitButtonFrame(drawn.dc(), &split, CRect(0, 0, 60, 50));
        // The control is 60 wide and the drop-down takes 12, so the split falls at 60 - 12 = 48:
        // part 3 fills 0 to 48 and part 4 fills 48 to 60.
        toolbar.Draw(expected.hdc(), 3, 2, CRect(0, 0, 48, 50));
        toolbar.Draw(expected.hdc(), 4, 2, CRect(48, 0, 60, 50));
        // Makes sure the reference paints something in the 12 by 50 strip; otherwise a missing
        // drop-down would still compare equal.
        EXPECT_LT(CountColour(expected, CRect(48, 0, 60, 50), kPaper), 12 * 50);
        EXPECT_TRUE(SamePixels(drawn, expected, 64, 54)) << "style " << style;
    }
}

TEST(NativeThemeDraw, PopupMenuPartsEqualTheVisualStyleParts)
{
    ORVANE_THEMED_RUN_ONLY();
    ThemeHolder theme(3);
    UxThemeReference menu(L"MENU");
    ASSERT_TRUE(menu.IsOpen());
    const CRect rc(2, 2, 90, 24);
    // The name picks the theme call made in the loop, while part and state say what the reference
    // draws from the MENU class.
    struct Case {
        const char* name;
        int part;
        int state;
    };
    // Check mark, radio dot and disabled check share part 11 and differ only in state, so a mix-up
    // between them shows up only if the style draws those states differently.
    const Case cases[] = {{"item", 14, 2}, {"check background", 12, 2}, {"gutter", 13, 0},
                          {"check mark", 11, 1}, {"radio dot", 11, 3}, {"disabled check", 11, 2}};
    for (const Case& c : cases) {
        DrawCanvas drawn(100, 30, kPaper);
        DrawCanvas expected(100, 30, kPaper);
        // A std::string makes the comparisons below work on the text; comparing the const char
        // pointers would compare addresses.
        const std::string name = c.name;
        if (name == "item") {
            theme->DrawRectangle(drawn.dc(), rc, TRUE, FALSE, TRUE, FALSE, FALSE,
                                 PM::kBarTypePopup, PM::kBarPopup);
        } else if (name == "check background") {
            theme->DrawRectangle(drawn.dc(), rc, FALSE, FALSE, TRUE, TRUE, FALSE,
                                 PM::kBarTypePopup, PM::kBarPopup);
        } else if (name == "gutter") {
            theme->DrawPopupBarGutter(drawn.dc(), rc.left, rc.top, rc.Width(), rc.Height(), FALSE);
        } else if (name == "check mark") {
            theme->DrawCheckMark(drawn.dc(), rc, TRUE, 0);
        } else if (name == "radio dot") {
            theme->DrawRadioDot(drawn.dc(), rc, TRUE, 0);
        } else {
            theme->DrawCheckMark(drawn.dc(), rc, FALSE, 0);
        }
        menu.Draw(expected.hdc(), c.part, c.state, rc);
        // Each part has to leave a mark on the reference, or the equality check after it would
        // pass on two empty canvases.
        EXPECT_LT(CountColour(expected, CRect(0, 0, 100, 30), kPaper), 100 * 30) << c.name;
        EXPECT_TRUE(SamePixels(drawn, expected, 100, 30)) << c.name;
    }

    // The separator sits above its control, after the gutter.
    DrawBar popup(PM::kBarTypePopup, PM::kBarPopup);
    // The control starts at x 3 and y 40, away from the canvas origin, so the separator has to be
    // placed from the control's own rectangle.
    TestControl item(&popup, utkControlButton, L"Exit", CRect(3, 40, 150, 62));
    DrawCanvas drawn(160, 70, kPaper);
    DrawCanvas expected(160, 70, kPaper);
    theme->DrawCommandBarSeparator(drawn.dc(), &popup, &item, TRUE);
    // The gutter width is asked from the theme instead of being written as a number, so the
    // expected left edge follows whatever width the theme reports.
    const int gutter = theme->GetPopupBarGripperWidth(&popup);
    // The line runs from the control's left plus the gutter to its right edge at 150. It is 6 high
    // and ends at 38, two pixels above the control's top at 40.
    menu.Draw(expected.hdc(), 15, 0, CRect(3 + gutter, 32, 150, 38));
    EXPECT_TRUE(SamePixels(drawn, expected, 160, 70));
}

TEST(NativeThemeDraw, ClassicRunEqualsTheDefaultThemePixelForPixel)
{
    // Equality with the default theme is required only while the visual style is off; with it on,
    // the native theme draws uxtheme parts instead.
    ORVANE_CLASSIC_RUN_ONLY();
    ThemeHolder native(3);
    ThemeHolder classic(0);
    DrawBar toolbar(PM::kBarTypeNormal, PM::kBarTop);
    DrawBar left(PM::kBarTypeNormal, PM::kBarLeft);
    int compared = 0;
    // The loops go through every combination of the listed input values instead of chosen cases,
    // so an input that only one of the two themes handles specially is found.
    for (int selected = 0; selected <= 3; ++selected) {
        for (int pressed = 0; pressed <= 2; ++pressed) {
            for (int checked = 0; checked <= 2; ++checked) {
                for (int popuped = 0; popuped <= 1; ++popuped) {
                    for (int enabled = 0; enabled <= 1; ++enabled) {
                        for (int barType : {PM::kBarTypeMenuBar, PM::kBarTypeNormal}) {
                            DrawCanvas a(40, 30, kPaper);
                            DrawCanvas b(40, 30, kPaper);
                            // A margin of five pixels on each side lets the comparison catch
                            // frames or shadows that one theme draws outside the rectangle.
                            native->DrawRectangle(a.dc(), CRect(5, 5, 35, 25), selected, pressed,
                                                  enabled, checked, popuped, barType, PM::kBarTop);
                            classic->DrawRectangle(b.dc(), CRect(5, 5, 35, 25), selected,
                                                   pressed, enabled, checked, popuped, barType,
                                                   PM::kBarTop);
                            EXPECT_TRUE(SamePixels(a, b, 40, 30));
                            // The text colour leaves no trace in the pixels, because DrawRectangle
                            // is given no text, so it is compared separately for the same inputs.
                            EXPECT_EQ(native->GetRectangleTextColor(selected, pressed, enabled,
                                                                    checked, popuped, barType,
                                                                    PM::kBarTop),
                                      classic->GetRectangleTextColor(selected, pressed, enabled,
                                                                     checked, popuped, barType,
                                                                     PM::kBarTop));
                            ++compared;
                        }
                    }
                }
            }
        }
    }
    // Guards against a loop that silently runs short: 4 * 3 * 3 * 2 * 2 * 2 = 288 combinations.
    EXPECT_EQ(compared, 4 * 3 * 3 * 2 * 2 * 2);

    // Split buttons, separators and the gutter width.
    TestControl split(&toolbar, utkControlSplitButtonPopup, L"Go", CRect(10, 2, 60, 26));
    split.m_selected = 1;
    // The row runs from 0 to 28 while the control runs from 2 to 26, so a theme that used one
    // rectangle where the other uses the second could not pass unnoticed.
    split.SetRowRect(CRect(0, 0, 200, 28));
    DrawCanvas a(70, 30, kPaper);
    DrawCanvas b(70, 30, kPaper);
    // Frame and separator share one canvas per theme. Both themes must draw them in the same
    // order, since a later stroke can cover an earlier one.
    native->DrawSplitButtonFrame(a.dc(), &split, split.GetRect());
    native->DrawCommandBarSeparator(a.dc(), &toolbar, &split, TRUE);
    classic->DrawSplitButtonFrame(b.dc(), &split, split.GetRect());
    classic->DrawCommandBarSeparator(b.dc(), &toolbar, &split, TRUE);
    EXPECT_TRUE(SamePixels(a, b, 70, 30));
    DrawBar popup(PM::kBarTypePopup, PM::kBarPopup);
    EXPECT_EQ(native->GetPopupBarGripperWidth(&popup), classic->GetPopupBarGripperWidth(&popup));
}

TEST(StatusBarDraw, SwitchesMeasureEighteenPixelsEach)
{
    ThemeHolder theme(0);
    CUTKStatusBar bar;
    CUTKStatusBarPane pane;
    pane.m_pStatusBar = &bar;
    pane.m_switches.resize(3);
    // A wrong width is stored beforehand to show that the call writes nWidth itself and does not
    // add up old values, which would give something other than 54.
    pane.m_switches[1].nWidth = 40;
    // With a null DC and an empty rectangle the call only measures: three switches of 18 give 54,
    // and the widths are stored in the records.
    EXPECT_EQ(theme->DrawStatusBarSwitchPane(nullptr, CRect(0, 0, 0, 0), &pane), 54);
    for (const UTK_STATUSBAR_SWITCH& item : pane.m_switches) {
        EXPECT_EQ(item.nWidth, 18);
    }
    // Drawn: a checked switch shows the checkerboard face, the others stay paper.
    pane.m_switches[1].bChecked = TRUE;
    DrawCanvas canvas(80, 22, kPaper);
    // Drawing returns the same total as measuring. The switches cover 0 to 18, 18 to 36 and 36 to
    // 54, so x 9 and 45 lie in the unchecked ones and 18 to 35 in the checked one.
    EXPECT_EQ(theme->DrawStatusBarSwitchPane(canvas.dc(), CRect(0, 0, 80, 22), &pane), 54);
    EXPECT_EQ(canvas.At(9, 10), kPaper);
    EXPECT_EQ(canvas.At(18, 0), TestColours::k16);  // sunken frame of the second switch
    EXPECT_EQ(canvas.At(35, 21), TestColours::k20);
    EXPECT_EQ(canvas.At(45, 10), kPaper);
}

TEST(StatusBarDraw, ClassicGripperLinesAndThemedStatusParts)
{
    {
        ThemeHolder theme(0);
        DrawCanvas canvas(60, 22, kPaper);
        theme->DrawStatusBarGripper(canvas.dc(), CRect(0, 0, 60, 22));
        const int w = 60;
        const int h = 22;
        // The three ridges are four pixels apart, and each shows two dark pixels and one light one
        // on the row above the bottom. For offset 0 these are x 57, 56 and 55; for offset 4 they
        // are 53, 52 and 51.
        for (int o : {0, 4, 8}) {
            EXPECT_EQ(canvas.At(w - o - 3, h - 2), TestColours::k16) << o;
            EXPECT_EQ(canvas.At(w - o - 4, h - 2), TestColours::k16) << o;
            EXPECT_EQ(canvas.At(w - o - 5, h - 2), TestColours::k20) << o;
        }
        // The outermost corner and a point left of the ridges must stay paper, so the gripper
        // neither fills its rectangle nor reaches the last pixel.
        EXPECT_EQ(canvas.At(w - 1, h - 1), kPaper);
        EXPECT_EQ(canvas.At(30, 5), kPaper);
    }
    ThemeHolder native(3);
    DrawCanvas drawn(60, 22, kPaper);
    DrawCanvas expected(60, 22, kPaper);
    // Gripper and pane border go onto one canvas; they do not overlap, as the border ends at x 30
    // and the gripper starts at 42.
    native->DrawStatusBarGripper(drawn.dc(), CRect(0, 0, 60, 22));
    CUTKStatusBarPane pane;
    native->DrawStatusBarPaneBorder(drawn.dc(), CRect(0, 0, 30, 22), &pane, FALSE);
    if (ClassicRun()) {
        // The same point as offset 0 in the block above: 60 - 3 = 57 and 22 - 2 = 20.
        EXPECT_EQ(drawn.At(57, 20), TestColours::k16);
        EXPECT_EQ(drawn.At(0, 0), TestColours::k16);  // sunken pane border
        return;
    }
    UxThemeReference status(L"STATUS");
    ASSERT_TRUE(status.IsOpen());
    // The gripper part is 18 wide and sits at the right edge: 60 - 18 = 42.
    status.Draw(expected.hdc(), 3, 0, CRect(42, 0, 60, 22));
    status.Draw(expected.hdc(), 1, 0, CRect(0, 0, 30, 22));
    EXPECT_TRUE(SamePixels(drawn, expected, 60, 22));
}

TEST(StatusBarDraw, PaneTextColourByState)
{
    ThemeHolder theme(0);
    // Gives the theme's status text a colour that no pane below sets for itself, so its presence
    // shows that the pane fell back to the theme.
    theme->m_clrStatusTextColor = TestColours::k18;
    CUTKStatusBar bar;
    // Inputs are the pane's enabled flag, its own text colour and the bar's disabled-text flag;
    // ink is the one colour that may then appear.
    struct Case {
        BOOL enabled;
        COLORREF own;
        BOOL drawDisabled;
        COLORREF ink;  // 0: no text
    };
    // An own colour of -1 means none, so the theme's colour is used. A disabled pane ignores its
    // own red and turns k17, or shows no text at all when the bar does not draw disabled text.
    const Case cases[] = {
        {TRUE, static_cast<COLORREF>(-1), FALSE, TestColours::k18},
        {TRUE, RGB(200, 0, 0), FALSE, RGB(200, 0, 0)},
        {FALSE, RGB(200, 0, 0), TRUE, TestColours::k17},
        {FALSE, RGB(200, 0, 0), FALSE, 0},
    };
    for (const Case& c : cases) {
        CUTKStatusBarPane pane;
        pane.m_pStatusBar = &bar;
        pane.m_bEnabled = c.enabled;
        pane.m_clrText = c.own;
        pane.m_strText = L"Ready";
        // This flag belongs to the bar and not to the pane, so it has to be set again in every
        // pass or the previous case would leak into this one.
        bar.m_bDrawDisabledText = c.drawDisabled;
        DrawCanvas canvas(80, 20, kPaper);
        ::SelectObject(canvas.hdc(), theme->m_fontRegular.m_hObject);
        theme->DrawStatusBarPane(canvas.dc(), CRect(0, 0, 80, 20), &pane);
        const CRect all(0, 0, 80, 20);
        if (c.ink == 0) {
            EXPECT_EQ(CountColour(canvas, all, kPaper), 80 * 20);
        } else {
            // A few pixels of the exact colour are enough; a precise count would depend on the
            // font and on how its edges are smoothed.
            EXPECT_GT(CountColour(canvas, all, c.ink), 5);
            for (COLORREF other : {TestColours::k18, TestColours::k17, RGB(200, 0, 0)}) {
                if (other != c.ink) {
                    // The other two colours must be wholly absent, which rules out a second copy
                    // of the text, such as a shadow, in one of them.
                    EXPECT_EQ(CountColour(canvas, all, other), 0);
                }
            }
        }
    }
    // Markup content is drawn in the pane's text colour; bold text is drawn wider than plain.
    struct Ink {
        int solid = 0;    // pixels at least nine tenths of the way to the text colour
        int columns = 0;  // from the first column with half of it to the last
    };
    // Parses the markup, draws it in a pane whose own colour is red, and returns how much ink it
    // left, so that two texts can be compared by width.
    auto markupInk = [&](const wchar_t* markupText) {
        CUTKStatusBarPane pane;
        pane.m_pStatusBar = &bar;
        pane.m_clrText = RGB(200, 0, 0);
        CUTKRef<CUTKMarkupContext> context = MarkupCreateContext(nullptr);
        pane.m_pMarkupUIElement = MarkupParseText(context, markupText);
        // The test gives up its own reference to the context before drawing, so the pane has to
        // manage with what the parsed element keeps.
        context = nullptr;
        EXPECT_NE(pane.m_pMarkupUIElement, nullptr);
        DrawCanvas canvas(120, 20, kPaper);
        ::SelectObject(canvas.hdc(), theme->m_fontRegular.m_hObject);
        theme->DrawStatusBarPane(canvas.dc(), CRect(0, 0, 120, 20), &pane);
        const CRect all(0, 0, 120, 20);
        // The theme's text colour must not show, since the markup has to take the pane's own
        // colour.
        EXPECT_EQ(CountInk(canvas, 0, 0, 120, 20, TestColours::k18, kPaper, 0.9), 0);
        Ink ink;
        ink.solid = CountInk(canvas, 0, 0, 120, 20, RGB(200, 0, 0), kPaper, 0.9);
        // Starting at 120 and -1 keeps last below first when no column has ink, so the width comes
        // out as 0 instead of a false number.
        int first = 120;
        int last = -1;
        for (int x = 0; x < 120; ++x) {
            // Half strength also accepts smoothed glyph edges, which the 0.9 limit would miss.
            // With ink from column 4 to column 33, for example, the width is 33 - 4 + 1 = 30.
            if (CountInk(canvas, x, 0, x + 1, 20, RGB(200, 0, 0), kPaper, 0.5) > 0) {
                first = x < first ? x : first;
                last = x;
            }
        }
        ink.columns = last >= first ? last - first + 1 : 0;
        return ink;
    };
    const Ink plainInk = markupInk(L"<TextBlock>Ready</TextBlock>");
    EXPECT_GT(plainInk.solid, 5);
    const Ink boldInk = markupInk(L"<TextBlock><Bold>Ready</Bold></TextBlock>");
    EXPECT_GT(boldInk.solid, 5);
    // Both texts are the same word in the same base font, so a wider result can only come from the
    // bold element being applied.
    EXPECT_GT(boldInk.columns, plainInk.columns);

    // A pane with its own background fills one pixel inside.
    CUTKStatusBarPane filled;
    filled.m_pStatusBar = &bar;
    filled.m_clrBackground = RGB(0, 200, 0);
    DrawCanvas canvas(40, 20, kPaper);
    theme->DrawStatusBarPane(canvas.dc(), CRect(0, 0, 40, 20), &filled);
    // On a 40 by 20 pane the fill covers 1 to 38 across and 1 to 18 down; (0, 0) and (39, 19) are
    // the untouched border corners.
    EXPECT_EQ(canvas.At(0, 0), kPaper);
    EXPECT_EQ(canvas.At(1, 1), RGB(0, 200, 0));
    EXPECT_EQ(canvas.At(38, 18), RGB(0, 200, 0));
    EXPECT_EQ(canvas.At(39, 19), kPaper);
}

TEST(MessageBarDraw, ButtonsFromTheirRecords)
{
    ThemeHolder theme(0);
    CUTKMessageBar bar;
    bar.m_rcClient = CRect(0, 0, 300, 40);
    bar.m_rcPadding = CRect(4, 3, 4, 3);
    bar.m_buttons.resize(2);
    bar.m_buttons[0].m_nID = 100;
    bar.m_buttons[0].m_rcButton = CRect(10, 10, 60, 30);
    bar.m_buttons[1].m_nID = SC_CLOSE;
    bar.m_buttons[1].m_rcButton = CRect(270, 10, 290, 30);
    // Left, top and bottom are the client rectangle less the padding: 0 + 4, 0 + 3 and 40 - 3. The
    // right edge is not just 300 - 4 = 296 but lies 18 further in, at 278.
    EXPECT_EQ(bar.GetMessageRect(), CRect(4, 3, 278, 37));
    EXPECT_EQ(bar.FindButton(SC_CLOSE), &bar.m_buttons[1]);
    // An ID that no button carries gives null, so callers have to test the result before using it.
    EXPECT_EQ(bar.FindButton(7), nullptr);

    struct Case {
        BOOL hot;
        BOOL pressed;
        COLORREF topLeft;
        COLORREF bottomRight;
    };
    // An idle button has a flat frame with equal corners, a hot one looks raised with the light
    // corner at top left, and a pressed one swaps the two colours.
    const Case cases[] = {{FALSE, FALSE, TestColours::k16, TestColours::k16},
                          {TRUE, FALSE, TestColours::k20, TestColours::k16},
                          {TRUE, TRUE, TestColours::k16, TestColours::k20}};
    for (const Case& c : cases) {
        bar.m_buttons[0].m_bHot = c.hot;
        bar.m_buttons[0].m_bPressed = c.pressed;
        DrawCanvas canvas(300, 40, kPaper);
        theme->DrawMessageBarButton(canvas.dc(), &bar.m_buttons[0]);
        EXPECT_EQ(canvas.At(10, 10), c.topLeft);
        // Rectangles exclude their right and bottom edges, so the last pixel of a button ending at
        // (60, 30) is (59, 29).
        EXPECT_EQ(canvas.At(59, 29), c.bottomRight);
        EXPECT_EQ(canvas.At(30, 20), TestColours::k15);
    }
    // The idle close button draws only its cross, with the DC's pen.
    DrawCanvas canvas(300, 40, kPaper);
    // Red is not used for any frame or face here, so red pixels can only come from the cross. The
    // old pen is selected back before the deletion, because GDI does not delete a pen that is
    // still selected into a DC.
    HPEN pen = ::CreatePen(PS_SOLID, 1, RGB(200, 0, 0));
    HGDIOBJ old = ::SelectObject(canvas.hdc(), pen);
    theme->DrawMessageBarButton(canvas.dc(), &bar.m_buttons[1]);
    ::SelectObject(canvas.hdc(), old);
    ::DeleteObject(pen);
    // The centre of the button rectangle 270 to 290 by 10 to 30; the cross reaches four pixels
    // left of it and three up and down.
    const int cx = 280;
    const int cy = 20;
    EXPECT_EQ(canvas.At(cx - 4, cy - 3), RGB(200, 0, 0));
    EXPECT_EQ(canvas.At(cx - 4, cy + 3), RGB(200, 0, 0));
    EXPECT_EQ(canvas.At(cx, cy), RGB(200, 0, 0));
    // The corner stays paper, which shows that the idle close button gets neither frame nor fill.
    EXPECT_EQ(canvas.At(270, 10), kPaper);
}

TEST(BarWindowDraw, DefaultFillGripperAndFloatingCaption)
{
    ThemeHolder theme(0);
    {
        WindowBar bar(PM::kBarTypeNormal, PM::kBarFloating, 120, 40);
        // The fill and the gripper take their size from the client rectangle, so without a real
        // window the pixel checks below would mean nothing.
        ASSERT_NE(bar.GetSafeHwnd(), nullptr);
        bar.SetTitle(L"Tools");
        DrawCanvas canvas(120, 40, kPaper);
        theme->FillCommandBarEntry(canvas.dc(), &bar);
        // The floating frame has two rings: the outer one is k15 and k21 at its corners, the inner
        // one k20 and k16. The middle is plain k15 again.
        EXPECT_EQ(canvas.At(0, 0), TestColours::k15);
        EXPECT_EQ(canvas.At(119, 39), TestColours::k21);
        EXPECT_EQ(canvas.At(1, 1), TestColours::k20);
        EXPECT_EQ(canvas.At(118, 38), TestColours::k16);
        EXPECT_EQ(canvas.At(60, 20), TestColours::k15);
        const CSize caption = theme->DrawCommandBarGripper(canvas.dc(), &bar, TRUE);
        // The caption leaves three pixels free on each side for the frame, so it is 114 wide on a
        // bar of 120.
        EXPECT_EQ(caption.cx, 120 - 6);
        EXPECT_EQ(canvas.At(4, 4), TestColours::k2);  // floating caption colour 2
    }
    {
        WindowBar bar(PM::kBarTypeNormal, PM::kBarTop, 200, 28);
        DrawCanvas canvas(200, 28, kPaper);
        // A bar docked at the top loses only width to its gripper, hence 6 by 0. The canvas is not
        // filled first, so the gripper's own extent can be read against the paper.
        EXPECT_EQ(theme->DrawCommandBarGripper(canvas.dc(), &bar, TRUE), CSize(6, 0));
        EXPECT_EQ(canvas.At(3, 3), TestColours::k20);
        EXPECT_EQ(canvas.At(5, 24), TestColours::k16);
        // The gripper covers rows 3 to 24 of the 28; row 25 is the first one below it and must be
        // untouched.
        EXPECT_EQ(canvas.At(3, 25), kPaper);
    }
}

TEST(BarWindowDraw, NativeFillUsesTheVisualStyleParts)
{
    ThemeHolder theme(3);
    WindowBar popup(PM::kBarTypePopup, PM::kBarPopup, 120, 80);
    DrawCanvas drawn(120, 80, kPaper);
    theme->FillCommandBarEntry(drawn.dc(), &popup);
    DrawCanvas expected(120, 80, kPaper);
    if (ClassicRun()) {
        ThemeHolder classic(0);
        // The default theme fills from the same popup window, so both pictures are based on one
        // client rectangle.
        classic->FillCommandBarEntry(expected.dc(), &popup);
    } else {
        UxThemeReference menu(L"MENU");
        menu.Draw(expected.hdc(), 10, 0, CRect(0, 0, 120, 80));
        // The background goes on top of the border part, three pixels in from each side (120 - 3 =
        // 117, 80 - 3 = 77). Drawn in the other order, the border part could cover it.
        menu.Draw(expected.hdc(), 9, 0, CRect(3, 3, 117, 77));
    }
    EXPECT_TRUE(SamePixels(drawn, expected, 120, 80));
}

TEST(BarWindowDraw, ClassicRunFillsAndGrippersEqualTheDefaultTheme)
{
    ORVANE_CLASSIC_RUN_ONLY();
    ThemeHolder native(3);
    ThemeHolder classic(0);
    // One bar for each layout that may take its own path: docked across, docked upright, floating
    // with a caption, popup and menu bar.
    const struct {
        int type;
        int position;
        int cx;
        int cy;
    } bars[] = {{PM::kBarTypeNormal, PM::kBarTop, 200, 28},
                {PM::kBarTypeNormal, PM::kBarLeft, 28, 200},
                {PM::kBarTypeNormal, PM::kBarFloating, 120, 50},
                {PM::kBarTypePopup, PM::kBarPopup, 120, 80},
                {PM::kBarTypeMenuBar, PM::kBarTop, 200, 22}};
    for (const auto& b : bars) {
        WindowBar bar(b.type, b.position, b.cx, b.cy);
        bar.SetTitle(L"Tools");
        DrawCanvas a(b.cx, b.cy, kPaper);
        DrawCanvas c(b.cx, b.cy, kPaper);
        native->FillCommandBarEntry(a.dc(), &bar);
        classic->FillCommandBarEntry(c.dc(), &bar);
        // The gripper is drawn over the fill just made, and the sizes it returns are compared too,
        // since a wrong size would not show in the pixels.
        EXPECT_EQ(native->DrawCommandBarGripper(a.dc(), &bar, TRUE),
                  classic->DrawCommandBarGripper(c.dc(), &bar, TRUE));
        EXPECT_TRUE(SamePixels(a, c, b.cx, b.cy)) << "position " << b.position;
    }
}

TEST(BarWindowDraw, DialogBarGripperAndThemedFloatingCaption)
{
    ThemeHolder classic(0);
    WindowBar dialog(PM::kBarTypeNormal, PM::kBarTop, 200, 30);
    dialog.m_dialogBar = TRUE;
    classic->m_nTextHeight = 16;
    // With a null DC and drawing off, the call only reports its size. Text height 16 gives 22 and
    // 20 gives 24, so four more pixels of text add only two: the height is not the text plus a
    // fixed margin.
    EXPECT_EQ(classic->DrawCommandBarGripper(nullptr, &dialog, FALSE), CSize(6, 22));
    classic->m_nTextHeight = 20;
    EXPECT_EQ(classic->DrawCommandBarGripper(nullptr, &dialog, FALSE), CSize(6, 24));

    if (ClassicRun()) {
        return;
    }
    // The themed floating caption is drawn three pixels taller than the height it reports.
    ThemeHolder native(3);
    WindowBar floating(PM::kBarTypeNormal, PM::kBarFloating, 120, 60);
    DrawCanvas drawn(120, 60, kPaper);
    const CSize caption = native->DrawCommandBarGripper(drawn.dc(), &floating, TRUE);
    // The themed caption spans the whole bar width, unlike the default theme's, which stays three
    // pixels clear of each side.
    EXPECT_EQ(caption.cx, 120);
    EXPECT_GE(caption.cy, 15);
    DrawCanvas expected(120, 60, kPaper);
    UxThemeReference window(L"WINDOW");
    // The height comes from the size just reported, so the check pins down the three extra pixels
    // without depending on the caption's actual height.
    window.Draw(expected.hdc(), 2, 1, CRect(0, 0, 120, caption.cy + 3));
    EXPECT_TRUE(SamePixels(drawn, expected, 120, 60));
}

TEST(BarWindowDraw, PrintClientDrawsFillGripperAndCaptionThroughThePaintManager)
{
    for (int number : {0, 3}) {
        ThemeHolder theme(number);
        for (int position : {PM::kBarFloating, PM::kBarTop}) {
            WindowBar bar(PM::kBarTypeNormal, position, 160, position == PM::kBarTop ? 28 : 60);
            bar.SetTitle(L"Tools");
            // The expected picture is drawn with a gripper, so the bar needs this style to paint
            // one of its own.
            bar.SetBarStyle(utkBarStyleGripper);
            theme.paint->InternalAddRef();  // the bar releases the reference it is given
            bar.SetPaintManager(theme.paint);
            // The canvases take the size of the real client area, so that the comparison does not
            // depend on the window having exactly the size asked for.
            CRect client;
            bar.GetClientRect(&client);
            DrawCanvas printed(client.Width(), client.Height(), kPaper);
            DrawCanvas expected(client.Width(), client.Height(), kPaper);
            // WM_PRINTCLIENT carries the target DC in wParam, so the bar paints into the test's
            // canvas instead of onto the screen.
            bar.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(printed.hdc()),
                            PRF_CLIENT);
            // The fill has to come before the gripper, as it would otherwise paint over it.
            theme->FillCommandBarEntry(expected.dc(), &bar);
            theme->DrawCommandBarGripper(expected.dc(), &bar, TRUE);
            // Shows that the message really painted something and was not simply ignored.
            EXPECT_LT(CountColour(printed, client, kPaper), client.Width() * client.Height());
            EXPECT_TRUE(SamePixels(printed, expected, client.Width(), client.Height()))
                << "theme " << number << " position " << position;
            // Takes the theme off the bar while both still exist, so the reference added above is
            // given back before the holder goes away.
            bar.SetPaintManager(nullptr);
        }
    }
}

TEST(NativeThemeDraw, RebarBackgroundAndToolbarTextColours)
{
    ThemeHolder theme(3);
    CUTKNativeXPTheme* native = Native(theme);
    WindowBar bar(PM::kBarTypeNormal, PM::kBarTop, 150, 26);
    DrawCanvas drawn(150, 26, kPaper);
    DrawCanvas expected(150, 26, kPaper);
    // No visual style means a plain k15 face; otherwise the whole client rectangle is the REBAR
    // background.
    native->FillRebarBackground(drawn.dc(), &bar, nullptr);
    if (ClassicRun()) {
        expected.Fill(TestColours::k15);
    } else {
        UxThemeReference rebar(L"REBAR");
        rebar.Draw(expected.hdc(), 0, 0, CRect(0, 0, 150, 26));
    }
    EXPECT_TRUE(SamePixels(drawn, expected, 150, 26));

    // Hot and pressed toolbar text takes the style's colours of those states when it has them.
    COLORREF hot = TestColours::k18;
    COLORREF pressed = TestColours::k18;
    if (!ClassicRun()) {
        UxThemeReference toolbar(L"TOOLBAR");
        COLORREF color = 0;
        // A style need not define a text colour for a state. Color then returns false and the
        // expectation stays at k18, the value the theme has to fall back to.
        if (toolbar.Color(1, 2, 3803, &color)) {
            hot = color;
        }
        if (toolbar.Color(1, 3, 3803, &color)) {
            pressed = color;
        }
    }
    EXPECT_EQ(native->GetRectangleTextColor(TRUE, FALSE, TRUE, FALSE, FALSE, PM::kBarTypeNormal,
                                            PM::kBarTop),
              hot);
    EXPECT_EQ(native->GetRectangleTextColor(TRUE, TRUE, TRUE, FALSE, FALSE, PM::kBarTypeNormal,
                                            PM::kBarTop),
              pressed);
    // Disabled wins over selected and pressed, so the text is k17 whatever colours the style has
    // for those states.
    EXPECT_EQ(native->GetRectangleTextColor(TRUE, TRUE, FALSE, FALSE, FALSE, PM::kBarTypeNormal,
                                            PM::kBarTop),
              TestColours::k17);
    // Popup items at the popup position: menu text, grey when disabled.
    if (!ClassicRun()) {
        // A selected popup item keeps k7, the menu text colour. This is checked only with visual
        // styles, since the classic run follows the default theme's colours.
        EXPECT_EQ(native->GetRectangleTextColor(TRUE, FALSE, TRUE, FALSE, FALSE,
                                                PM::kBarTypePopup, PM::kBarPopup),
                  TestColours::k7);
    }
    // Disabled popup text is k17 in both kinds of run, so this check stands outside the condition.
    EXPECT_EQ(native->GetRectangleTextColor(FALSE, FALSE, FALSE, FALSE, FALSE, PM::kBarTypePopup,
                                            PM::kBarPopup),
              TestColours::k17);
}
