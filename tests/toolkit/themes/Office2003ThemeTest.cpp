// The Office 2003 theme: the colour scheme rows by selection (royale and aero blue, none for
// scheme 0 or with the colours switched off), the 8-bit branch, the gripper image against its
// shade table, highlight gradients by state, dotted grippers, two-line separators, bar faces,
// the expand button, and that a missing colour draws nothing and drawing keeps no GDI object.
#include "tests/toolkit/themes/OfficeThemeTestSupport.h"
#include "toolkit/common/CUTKColorManager.h"
#include "toolkit/common/CUTKShadowManager.h"
#include "toolkit/themes/StatusBarRecords.h"

#include <windows.h>

#include <gtest/gtest.h>

using namespace orvane::test::office;
using orvane::test::CountColour;
using orvane::test::DrawBar;
using orvane::test::DrawCanvas;
using orvane::test::TestControl;
using orvane::test::WindowBar;

namespace {

// Holds the expected ends and factor of a gradient as plain values, so that the scheme rows can be
// compile-time constants and ExpectGradient can compare them with the theme's live colour objects.
struct Gradient {
    COLORREF light, dark;
    float factor;
};

// The rows a selection applies, as the member and colour-table values they must produce.
struct SchemeExpectation {
    // The rows below fill this struct by position, so a field that is moved, added or removed here
    // shifts every later value of a row without any type error, as neighbouring fields are mostly
    // of the same type. Two fields serve twice: toolBarFace is also checked against the popup
    // gripper, and floatingCaption against table index 61.
    Gradient dockBarFace;
    COLORREF toolBarShadow;
    Gradient toolBarFace;
    COLORREF floatingCaption;
    Gradient popuped, expandButton, expandedGripper, secondPopuped;
    COLORREF statusPaneBorder, shadow;
    Gradient barFace;
    COLORREF tearOffGripper;
    // The number in a name is the colour table index it is compared with. i32 stands for three
    // entries, 32, 37 and 50, which a scheme row must give the same value.
    COLORREF i53, i51, i52, i12, i56, i38, i39, i40, i41, i43, i31, i32, i33, i36, i30;
};

// Shared by selections 1, 4 and 5, so changing a value here changes what three cases expect. Its
// i43, RGB(0, 45, 150), is repeated as a literal in the colours-off test and has to be kept in
// step.
constexpr SchemeExpectation kBlueRow = {
    {RGB(158, 190, 245), RGB(196, 218, 250), 0.5f}, RGB(59, 97, 156),
    {RGB(221, 236, 254), RGB(129, 169, 226), 0.75f}, RGB(42, 102, 201),
    {RGB(227, 239, 255), RGB(147, 181, 231), 0.5f}, {RGB(117, 166, 241), RGB(0, 53, 145), 0.75f},
    {RGB(203, 221, 246), RGB(121, 161, 220), 0.5f}, {RGB(227, 239, 254), RGB(129, 169, 226), 0.5f},
    RGB(211, 211, 211), RGB(22, 30, 54), {RGB(233, 236, 242), RGB(97, 122, 172), 0.5f},
    RGB(169, 199, 240), RGB(203, 225, 252), RGB(216, 231, 252), RGB(158, 190, 245),
    RGB(144, 153, 174), RGB(189, 211, 247), RGB(39, 65, 118), RGB(106, 140, 203),
    RGB(109, 150, 208), RGB(246, 246, 246), RGB(0, 45, 150), RGB(255, 238, 194), RGB(0, 0, 128),
    RGB(254, 128, 62), RGB(255, 192, 111), RGB(196, 219, 249)};

// Unlike the other two rows, this one uses a factor of 0.3 for the toolbar face, the expand button
// and the expanded gripper, so a theme that took one factor for all rows would fail here. i31, i33
// and i36 are the same in all three rows.
constexpr SchemeExpectation kOliveRow = {
    {RGB(217, 217, 167), RGB(242, 241, 228), 0.5f}, RGB(96, 128, 88),
    {RGB(244, 247, 222), RGB(183, 198, 145), 0.3f}, RGB(116, 134, 94),
    {RGB(236, 240, 213), RGB(194, 206, 159), 0.5f}, {RGB(176, 194, 140), RGB(96, 119, 107), 0.3f},
    {RGB(230, 230, 209), RGB(164, 180, 120), 0.3f}, {RGB(236, 240, 213), RGB(184, 198, 147), 0.5f},
    RGB(211, 211, 211), RGB(31, 34, 25), {RGB(243, 244, 240), RGB(131, 144, 113), 0.5f},
    RGB(197, 212, 159), RGB(216, 227, 182), RGB(226, 231, 191), RGB(171, 192, 138),
    RGB(151, 160, 123), RGB(222, 227, 189), RGB(81, 94, 51), RGB(96, 128, 88),
    RGB(159, 174, 122), RGB(244, 244, 238), RGB(117, 141, 94), RGB(255, 238, 194),
    RGB(63, 93, 56), RGB(254, 128, 62), RGB(255, 192, 111), RGB(209, 222, 173)};

// Used by selection 3, and its toolbar face is used again by the 8-bit test to show that a scheme
// overrides the solid faces.
constexpr SchemeExpectation kSilverRow = {
    {RGB(215, 215, 229), RGB(243, 243, 247), 0.5f}, RGB(124, 124, 148),
    {RGB(249, 249, 255), RGB(156, 155, 183), 0.75f}, RGB(122, 121, 153),
    {RGB(233, 231, 241), RGB(186, 185, 205), 0.5f}, {RGB(179, 178, 200), RGB(118, 116, 146), 0.75f},
    {RGB(215, 215, 226), RGB(133, 131, 162), 0.5f}, {RGB(232, 232, 241), RGB(176, 174, 197), 0.5f},
    RGB(236, 234, 218), RGB(36, 32, 41), {RGB(247, 245, 249), RGB(122, 121, 153), 0.5f},
    RGB(192, 192, 211), RGB(214, 211, 231), RGB(223, 223, 234), RGB(177, 176, 195),
    RGB(155, 154, 179), RGB(214, 215, 231), RGB(84, 84, 117), RGB(110, 109, 143),
    RGB(168, 167, 190), RGB(253, 250, 255), RGB(124, 124, 148), RGB(255, 238, 194),
    RGB(75, 75, 111), RGB(254, 128, 62), RGB(255, 192, 111), RGB(219, 218, 228)};

// Compares the three parts separately with EXPECT, so one wrong end does not hide the others. The
// text and the selection go into each message because the calls come from a loop, where the
// failing line alone would not tell which gradient or case it was.
void ExpectGradient(const CUTKPaintManagerColorGradient& actual, const Gradient& expected,
                    const char* what, int selection)
{
    EXPECT_EQ(actual.clrLight.GetColor(), expected.light) << what << ", selection " << selection;
    EXPECT_EQ(actual.clrDark.GetColor(), expected.dark) << what << ", selection " << selection;
    EXPECT_FLOAT_EQ(actual.fGradientFactor, expected.factor) << what << ", selection " << selection;
}

// Reads both colours from the theme's own table at the time of the call, so the expected mix
// follows the system colours of the machine that runs the test and needs no fixed RGB values.
COLORREF Mix(PM* paint, int a, int b, int weight)
{
    return CUTKColorManager::MixColors(paint->GetColor(a), paint->GetColor(b), weight);
}

// What selection 0 (and the colours-off switch) leaves: the system-colour defaults.
void ExpectSystemDefaults(const Theme& theme, const char* what)
{
    // Every expectation below is worked out from table entries or from the colour manager, not
    // from constants, because the defaults vary with the system colours. Callers must pass a theme
    // that still has its computed colours, since replaced entries would no longer fit these mixes.
    CUTKOffice2003Theme* t = theme.Office2003();
    PM* p = theme.get();
    EXPECT_FALSE(t->m_bSchemeColors) << what;
    EXPECT_EQ(t->m_grcToolBarFace.clrLight.GetColor(), Mix(p, 15, 5, 205)) << what;
    EXPECT_EQ(t->m_grcToolBarFace.clrDark.GetColor(), p->GetColor(15)) << what;
    // The dock bar face runs the opposite way to the toolbar face: plain index 15 is its light end
    // and the mix of 15 and 5 its dark end. Swapping the two ends would fail both checks.
    EXPECT_EQ(t->m_grcDockBarFace.clrLight.GetColor(), p->GetColor(15)) << what;
    EXPECT_EQ(t->m_grcDockBarFace.clrDark.GetColor(), Mix(p, 15, 5, 205)) << what;
    EXPECT_EQ(t->m_grcExpandedGripper.clrLight.GetColor(), Mix(p, 5, 42, 550)) << what;
    EXPECT_EQ(t->m_grcExpandedGripper.clrDark.GetColor(), p->GetColor(42)) << what;
    EXPECT_EQ(t->m_grcPopuped.clrLight.GetColor(), p->GetColor(41)) << what;
    EXPECT_EQ(t->m_grcPopuped.clrDark.GetColor(), Mix(p, 5, 15, 550)) << what;
    EXPECT_EQ(t->m_grcSecondPopuped.clrDark.GetColor(), Mix(p, 5, 15, 550)) << what;
    EXPECT_EQ(t->m_grcExpandButton.clrLight.GetColor(), Mix(p, 51, 16, 51)) << what;
    EXPECT_EQ(t->m_grcExpandButton.clrDark.GetColor(), p->GetColor(16)) << what;
    EXPECT_EQ(t->m_clrToolBarShadow.GetColor(), p->GetColor(30)) << what;
    EXPECT_EQ(t->m_clrTearOffGripper.GetColor(), p->GetColor(30)) << what;
    EXPECT_EQ(t->m_clrFloatingCaption.GetColor(), p->GetColor(16)) << what;
    EXPECT_EQ(t->m_clrStatusPaneBorder.GetColor(), Mix(p, 15, 5, 70)) << what;
    // Index 55 comes from the colour manager's gradient 1, not from a mix of table entries, so it
    // is looked up there.
    EXPECT_EQ(p->GetColor(55), GetColorManager()->GetGradient(1).clrDark.GetColor()) << what;
    // RGB(141, 141, 141) is what index 58 becomes when a scheme applies, as the row test checks,
    // so finding it here would mean that the scheme path had run.
    EXPECT_NE(p->GetColor(58), RGB(141, 141, 141)) << what;
    for (CUTKPaintManagerColorGradient* g : {&t->m_grcToolBarFace, &t->m_grcDockBarFace,
                                             &t->m_grcPopuped, &t->m_grcExpandButton}) {
        EXPECT_FLOAT_EQ(g->fGradientFactor, 0.5f) << what;
    }
}

}  // namespace

// Builds a new theme for each selection and compares its gradients, single colours, shadow colour
// and table entries with the row for that selection. A null row stands for the system defaults,
// which have a check of their own.
TEST(Office2003Theme, SchemeRowsBySelection)
{
    struct Case {
        int selection;
        const SchemeExpectation* row;
    };
    // Royale (4) and aero (5) take the blue row; Wine detects scheme 0, so the selection is set.
    const Case cases[] = {{0, nullptr},  {1, &kBlueRow},  {2, &kOliveRow},
                          {3, &kSilverRow}, {4, &kBlueRow}, {5, &kBlueRow}};
    for (const Case& c : cases) {
        // The last argument is false so that the colours are those the theme worked out for
        // itself. The drawing tests leave it out and compare pixels with marker colours such as
        // UniqueColour(39) instead.
        Theme theme(utkThemeOffice2003, c.selection, false);
        CUTKOffice2003Theme* t = theme.Office2003();
        // Has to be an ASSERT, because the lines below go through the pointer and a null one would
        // crash the whole test run.
        ASSERT_NE(t, nullptr);
        if (c.row == nullptr) {
            ExpectSystemDefaults(theme, "selection 0");
            continue;
        }
        const SchemeExpectation& r = *c.row;
        const int s = c.selection;
        EXPECT_TRUE(t->m_bSchemeColors) << s;
        ExpectGradient(t->m_grcDockBarFace, r.dockBarFace, "dock bar face", s);
        ExpectGradient(t->m_grcToolBarFace, r.toolBarFace, "toolbar face", s);
        ExpectGradient(t->m_grcPopuped, r.popuped, "popuped", s);
        ExpectGradient(t->m_grcExpandButton, r.expandButton, "expand button", s);
        ExpectGradient(t->m_grcExpandedGripper, r.expandedGripper, "expanded gripper", s);
        ExpectGradient(t->m_grcSecondPopuped, r.secondPopuped, "second popuped", s);
        ExpectGradient(t->m_grcBarFace, r.barFace, "bar face", s);
        // The popup gripper has no value of its own in the row. It must equal the toolbar face,
        // factor included, so it would go stale if the copy were made before the row was applied.
        ExpectGradient(t->m_grcPopupGripper, r.toolBarFace, "popup gripper copies toolbar face", s);
        EXPECT_EQ(t->m_clrToolBarShadow.GetColor(), r.toolBarShadow) << s;
        EXPECT_EQ(t->m_clrFloatingCaption.GetColor(), r.floatingCaption) << s;
        EXPECT_EQ(t->m_clrStatusPaneBorder.GetColor(), r.statusPaneBorder) << s;
        EXPECT_EQ(t->m_clrTearOffGripper.GetColor(), r.tearOffGripper) << s;
        EXPECT_EQ(t->GetShadowManager()->m_shadowColor, r.shadow) << s;
        const struct {
            int index;
            COLORREF colour;
        } table[] = {{53, r.i53}, {51, r.i51}, {52, r.i52}, {12, r.i12}, {56, r.i56},
                     {38, r.i38}, {39, r.i39}, {40, r.i40}, {41, r.i41}, {43, r.i43},
                     {31, r.i31}, {32, r.i32}, {37, r.i32}, {50, r.i32}, {33, r.i33},
                     {36, r.i36}, {30, r.i30}, {47, RGB(0, 0, 0)},
                     // the scheme flag greys the disabled colours and takes the caption's
                     {58, RGB(141, 141, 141)}, {60, RGB(141, 141, 141)},
                     {35, RGB(141, 141, 141)}, {61, r.floatingCaption}};
        for (const auto& entry : table) {
            // Goes through GetColor on the table and not through members, which covers the entries
            // that have no member to look at. The index is put in the message because all entries
            // share this one line.
            EXPECT_EQ(t->GetColor(entry.index), entry.colour)
                << "index " << entry.index << ", selection " << s;
        }
    }
}

TEST(Office2003Theme, ColoursOffSwitchAppliesNoRow)
{
    // The switch and the system theme are state of the colour manager and outlive a theme object,
    // so the test sets both before building a theme and puts them back at the end for the tests
    // that follow.
    CUTKColorManager* colours = GetColorManager();
    colours->SetSystemTheme(1);
    colours->DisableLunaColors(TRUE);
    {
        // Selection 7 is not one of the values 0 to 5 of the row test. With system theme 1 set it
        // ends in the blue row once the switch is back on, so the defaults found here are due to
        // the switch and not to the selection.
        Theme theme(utkThemeOffice2003, 7, false);
        ExpectSystemDefaults(theme, "colours off");
    }
    colours->DisableLunaColors(FALSE);
    {
        // The same selection with the switch on takes the blue row.
        Theme theme(utkThemeOffice2003, 7, false);
        EXPECT_TRUE(theme.Office2003()->m_bSchemeColors);
        // Index 43 is i43 of the blue row. One distinctive entry is enough here, since the row
        // test compares the full row.
        EXPECT_EQ(theme->GetColor(43), RGB(0, 45, 150));
    }
    colours->SetSystemTheme(CUTKColorManager::schemeAuto);
}

namespace {

// Kept at namespace scope because the hook is a plain function pointer and cannot carry a value of
// its own. ScreenDepth writes it and TestBitsPerPixel reads it.
int g_bitsPerPixel = 32;
int TestBitsPerPixel()
{
    return g_bitsPerPixel;
}

// Sets the screen depth the colour manager sees for the scope.
class ScreenDepth {
public:
    // Stores the depth before the hook is installed, so the hook can never answer with an older
    // value, even if the colour manager asks for the depth during SetHooks.
    explicit ScreenDepth(int bits)
    {
        g_bitsPerPixel = bits;
        CUTKColorManager::SystemHooks hooks;
        hooks.pfnScreenBitsPerPixel = &TestBitsPerPixel;
        GetColorManager()->SetHooks(hooks);
    }
    // Installs default hooks and does not bring back the ones found at the start, so two of these
    // objects must not be nested: the end of the inner one would also end the outer one's depth.
    ~ScreenDepth() { GetColorManager()->SetHooks(CUTKColorManager::SystemHooks()); }
    // A copy would run the destructor a second time and take the hook away while the first object
    // was still in scope, so copying is ruled out.
    ScreenDepth(const ScreenDepth&) = delete;
    ScreenDepth& operator=(const ScreenDepth&) = delete;
};

}  // namespace

// A solid face shows as a gradient whose two ends are equal. The test checks that for selection 0,
// then checks with selection 3 that a scheme row replaces the solid faces even at a depth of 8.
TEST(Office2003Theme, EightBitDisplayMakesFacesSolidUnlessASchemeApplies)
{
    // Declared ahead of both themes and outside their blocks, so the hook is in place while they
    // work out their colours and stays until they are gone.
    ScreenDepth depth(8);
    {
        Theme theme(utkThemeOffice2003, 0, false);
        CUTKOffice2003Theme* t = theme.Office2003();
        const COLORREF face = theme->GetColor(15);
        for (CUTKPaintManagerColorGradient* g : {&t->m_grcToolBarFace, &t->m_grcDockBarFace,
                                                 &t->m_grcPopuped, &t->m_grcExpandButton}) {
            EXPECT_EQ(g->clrLight.GetColor(), face);
            EXPECT_EQ(g->clrDark.GetColor(), face);
        }
        // Gradients the branch leaves alone.
        EXPECT_EQ(t->m_grcExpandedGripper.clrDark.GetColor(), theme->GetColor(42));
        EXPECT_EQ(t->m_grcPopupGripper.clrLight.GetColor(), face);
    }
    {
        Theme theme(utkThemeOffice2003, 3, false);
        ExpectGradient(theme.Office2003()->m_grcToolBarFace, kSilverRow.toolBarFace,
                       "toolbar face over the 8-bit branch", 3);
    }
}

// Sets two known colours, rebuilds the image and draws it on paper, so that each pixel can be
// worked out from its shade. The two colours differ by 240, 160 and 10 in red, green and blue,
// which makes a mixed-up channel show.
TEST(Office2003Theme, GripperImageFollowsTheShadeTable)
{
    Theme theme(utkThemeOffice2003, 0, false);
    CUTKOffice2003Theme* t = theme.Office2003();
    const COLORREF light = RGB(250, 200, 100);
    const COLORREF dark = RGB(10, 40, 90);
    t->m_grcSecondPopuped.clrLight.SetCustomValue(light);
    t->m_grcSecondPopuped.clrDark.SetCustomValue(dark);
    // The image holds finished pixels, so changing the two colours has no effect on it until it is
    // rebuilt.
    t->RebuildGripperImage();
    // Stops the test if there is not exactly one image, since the drawing below asks for image 0.
    ASSERT_EQ(t->m_ilGripper.GetImageCount(), 1);

    DrawCanvas canvas(16, 16, kPaper);
    ASSERT_TRUE(t->m_ilGripper.Draw(canvas.dc(), 0, CPoint(0, 0), ILD_NORMAL));
    // Spot values of the table (x, y, shade): a shaded disc over a masked background.
    const struct {
        int x, y, shade;
    } spots[] = {{0, 0, 255}, {0, 4, 252}, {4, 0, 234}, {8, 15, 0}, {15, 9, 90},
                 {7, 7, 180}, {12, 14, 72}, {15, 15, 255}, {3, 13, 54}, {10, 15, 54}};
    auto expected = [&](int shade) {
        // Shade 0 gives the dark colour and larger shades move towards the light one. The division
        // truncates towards zero, which decides the last unit: for red at shade 90, (10 - 250) *
        // 90 / 255 is -21600 / 255 = -84, and 10 + 84 gives 94. Rounding in another way would miss
        // the drawn value by one.
        auto channel = [shade](int l, int d) { return d - (d - l) * shade / 255; };
        return RGB(channel(GetRValue(light), GetRValue(dark)),
                   channel(GetGValue(light), GetGValue(dark)),
                   channel(GetBValue(light), GetBValue(dark)));
    };
    for (const auto& spot : spots) {
        // Shade 255 is not the light colour here but a masked pixel, which must leave the paper
        // showing through.
        EXPECT_EQ(canvas.At(spot.x, spot.y), spot.shade == 255 ? kPaper : expected(spot.shade))
            << "(" << spot.x << ", " << spot.y << ")";
    }
    // Counts paper pixels over the full 16 by 16 image, which guards the outline that the ten spot
    // values cannot cover. With 40 masked pixels, 216 of the 256 must be drawn.
    int masked = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            masked += canvas.At(x, y) == kPaper ? 1 : 0;
        }
    }
    EXPECT_EQ(masked, 40);
}

// Draws one rectangle per state on fresh paper and reads two pixels, one inside for the fill and
// one on the corner for the frame. The states are table driven because the outcome depends on
// combinations and not on one flag alone.
TEST(Office2003Theme, HighlightGradientsByState)
{
    Theme theme(utkThemeOffice2003, 1);
    CUTKOffice2003Theme* t = theme.Office2003();
    // The expected fills hold when a scheme applies; without one the same states give other
    // colours, which the next test covers. Stopping here avoids a long list of misleading
    // failures.
    ASSERT_TRUE(t->m_bSchemeColors);
    struct Case {
        int selected, pressed, enabled, checked, popuped, barType, position;
        COLORREF fill;  // kPaper: nothing
        int frame;      // index, -1 none
    };
    constexpr int T = PM::kBarTypeNormal;
    // The third column, enabled, changes how selected is read. Among the disabled rows, selected 1
    // draws nothing, while 2 with checked gives the pressed gradient and 3 without checked gives
    // the selected one. Among the enabled rows, pressed 2 gives the pressed gradient without any
    // selection, but pressed 1 needs selected as well.
    const Case cases[] = {
        {1, 0, 1, 2, 0, T, 0, kPressedHighlight, 50},
        {0, 0, 1, 2, 0, T, 0, UniqueColour(51), 50},
        {1, 0, 1, 1, 0, T, 1, kPressedHighlight, 50},
        {0, 0, 1, 1, 0, T, 4, kCheckedHighlight, 37},
        {0, 2, 1, 0, 0, T, 0, kPressedHighlight, 50},
        {1, 1, 1, 0, 0, T, 2, kPressedHighlight, 50},
        {1, 0, 1, 0, 0, T, 3, kSelectedHighlight, 32},
        // pressed but not selected: the selected gradient, not the pressed one
        {0, 1, 1, 0, 0, T, 0, kSelectedHighlight, 32},
        {0, 0, 1, 0, 0, T, 0, kPaper, -1},
        {2, 0, 0, 1, 0, T, 0, kPressedHighlight, 50},
        {3, 0, 0, 0, 0, T, 0, kSelectedHighlight, 50},
        {0, 0, 0, 1, 0, T, 0, kCheckedHighlight, 58},
        {1, 1, 0, 0, 0, T, 0, kPaper, -1},
        // popuped: the popuped gradient framed in 43, popup items included
        {1, 0, 1, 0, 1, T, 0, kPopuped, 43},
        {1, 0, 1, 0, 1, PM::kBarTypePopup, 5, kPopuped, 43},
        // popup items and position 5 keep the Office fills
        {1, 0, 1, 0, 0, PM::kBarTypePopup, 5, UniqueColour(31), 32},
        {1, 0, 1, 0, 0, T, 5, UniqueColour(31), 32},
    };
    for (const Case& c : cases) {
        DrawCanvas canvas(40, 30, kPaper);
        theme->DrawRectangle(canvas.dc(), CRect(5, 5, 35, 25), c.selected, c.pressed, c.enabled,
                             c.checked, c.popuped, c.barType, c.position);
        EXPECT_EQ(canvas.At(15, 15), c.fill)
            << "selected " << c.selected << " pressed " << c.pressed << " enabled " << c.enabled
            << " checked " << c.checked << " popuped " << c.popuped << " bar type " << c.barType
            << " position " << c.position;
        // The corner (5, 5) belongs to the frame, and IndexAt turns its colour back into a table
        // index. A frame of -1 means that the corner must still be paper.
        EXPECT_EQ(IndexAt(canvas, 5, 5), c.frame == -1 ? kPaperIndex : c.frame) << "frame";
    }
}

// The counterpart of the test above for a theme without scheme colours: selected, pressed and
// checked items get flat table colours 31, 33 and 36 in place of the gradients. The popuped state
// keeps its gradient and its frame in 43 either way.
TEST(Office2003Theme, WithoutSchemeHighlightsAreTheOfficeFills)
{
    Theme theme(utkThemeOffice2003, 0);
    ASSERT_FALSE(theme.Office2003()->m_bSchemeColors);
    struct Case {
        int selected, pressed, checked, popuped;
        COLORREF fill;
        int frame;
    };
    const Case cases[] = {{1, 0, 0, 0, UniqueColour(31), 32},
                          {1, 1, 0, 0, UniqueColour(33), 50},
                          {0, 0, 1, 0, UniqueColour(36), 37},
                          {1, 0, 0, 1, kPopuped, 43}};
    for (const Case& c : cases) {
        DrawCanvas canvas(40, 30, kPaper);
        theme->DrawRectangle(canvas.dc(), CRect(5, 5, 35, 25), c.selected, c.pressed, TRUE,
                             c.checked, c.popuped, PM::kBarTypeNormal, PM::kBarTop);
        EXPECT_EQ(canvas.At(15, 15), c.fill);
        EXPECT_EQ(IndexAt(canvas, 5, 5), c.frame);
    }
}

TEST(Office2003Theme, SeparatorsHaveALightLineUnlessSingleLine)
{
    Theme theme(utkThemeOffice2003);
    CUTKOffice2003Theme* t = theme.Office2003();
    DrawBar toolbar(PM::kBarTypeNormal, PM::kBarTop);
    DrawBar floating(PM::kBarTypeNormal, PM::kBarFloating);
    DrawBar right(PM::kBarTypeNormal, PM::kBarRight);
    // A null device context with FALSE asks for the size alone, and no control is needed for that.
    // A floating bar answers with no height, a docked one with 6 both ways.
    EXPECT_EQ(theme->DrawCommandBarSeparator(nullptr, &floating, nullptr, FALSE), CSize(6, 0));
    EXPECT_EQ(theme->DrawCommandBarSeparator(nullptr, &toolbar, nullptr, FALSE), CSize(6, 6));
    const CRect rc(40, 40, 100, 60);
    const CRect row(10, 30, 150, 70);
    struct Case {
        DrawBar* bar;
        BOOL wrap, single;
        CRect dark, light;  // light empty: none
    };
    // The expected lines follow from rc and row. For a docked bar without wrap, the dark line is
    // at x = 40 - 4 = 36 and runs from 30 + 4 = 34 to 70 - 4 = 66, and the light line is the same
    // one moved by one pixel both ways. The wrapped docked rows keep their light line although
    // single is TRUE, and a wrapped separator on a floating bar draws nothing.
    const Case cases[] = {
        {&toolbar, FALSE, FALSE, CRect(36, 34, 37, 66), CRect(37, 35, 38, 67)},
        {&toolbar, FALSE, TRUE, CRect(36, 34, 37, 66), CRect()},
        {&floating, FALSE, FALSE, CRect(36, 34, 37, 66), CRect(37, 35, 38, 67)},
        {&toolbar, TRUE, TRUE, CRect(14, 26, 150, 27), CRect(15, 27, 150, 28)},
        {&floating, TRUE, FALSE, CRect(), CRect()},
        {&right, FALSE, FALSE, CRect(14, 36, 146, 37), CRect(15, 37, 147, 38)},
        {&right, FALSE, TRUE, CRect(14, 36, 146, 37), CRect()},
        {&right, TRUE, TRUE, CRect(152, 34, 153, 70), CRect(153, 35, 154, 70)},
    };
    for (const Case& c : cases) {
        // The theme object is shared by all cases, so the flag is set in every round and not just
        // in those that want it on.
        t->m_bSingleLineSeparators = c.single;
        TestControl control(c.bar, utkControlButton, L"", rc);
        control.SetRowRect(row);
        control.m_wrap = c.wrap;
        DrawCanvas canvas(200, 100, kPaper);
        theme->DrawCommandBarSeparator(canvas.dc(), c.bar, &control, TRUE);
        const CRect all(0, 0, 200, 100);
        const int position = c.bar->GetBarPosition();
        EXPECT_EQ(CountColour(canvas, c.dark, UniqueColour(39)),
                  c.dark.Width() * c.dark.Height())
            << "dark, position " << position << " wrap " << c.wrap << " single " << c.single;
        // Together with the count inside the rectangle this proves an exact match: the line fills
        // its rectangle and no pixel of that colour lies outside it. For an empty rectangle both
        // counts must be 0. The light line is checked in the same way with index 20.
        EXPECT_EQ(CountColour(canvas, all, UniqueColour(39)),
                  c.dark.Width() * c.dark.Height());
        EXPECT_EQ(CountColour(canvas, all, UniqueColour(20)),
                  c.light.Width() * c.light.Height())
            << "light, position " << position << " wrap " << c.wrap << " single " << c.single;
        EXPECT_EQ(CountColour(canvas, c.light, UniqueColour(20)),
                  c.light.Width() * c.light.Height());
    }
}

TEST(Office2003Theme, DottedGrippers)
{
    Theme theme(utkThemeOffice2003);
    {
        // The gripper is measured on a real window here, so the bar's height of 26 sets how many
        // dots fit. If the window could not be made, the pixel checks would mean nothing, hence
        // the ASSERT that follows.
        WindowBar bar(PM::kBarTypeNormal, PM::kBarTop, 200, 26);
        ASSERT_NE(bar.GetSafeHwnd(), nullptr);
        EXPECT_EQ(theme->DrawCommandBarGripper(nullptr, &bar, FALSE), CSize(6, 0));
        DrawCanvas canvas(200, 26, kPaper);
        EXPECT_EQ(theme->DrawCommandBarGripper(canvas.dc(), &bar, TRUE), CSize(0, 0));
        // Dots for y = 8 to 20 (while y - 3 < 26 - 7): index 38 at (6, y - 3), 5 at (7, y - 2).
        for (int y : {8, 12, 16, 20}) {
            // For y = 8 the dark dot has its corners at (6, 5) and (7, 6), and the light one shows
            // at (8, 7). The shared pixel (7, 6) is dark, which fixes the drawing order as light
            // first and dark after it.
            EXPECT_EQ(IndexAt(canvas, 6, y - 3), 38) << y;
            EXPECT_EQ(IndexAt(canvas, 7, y - 2), 38) << "the dark dot lies over the light";
            EXPECT_EQ(IndexAt(canvas, 8, y - 1), 5) << y;
            EXPECT_EQ(IndexAt(canvas, 5, y - 3), kPaperIndex);
        }
        // The next step would be y = 24, and 24 - 3 = 21 is not below 26 - 7 = 19, so its dark dot
        // at (6, 21) must be absent.
        EXPECT_EQ(IndexAt(canvas, 6, 21), kPaperIndex) << "no fifth dot";
    }
    {
        WindowBar bar(PM::kBarTypeNormal, PM::kBarLeft, 26, 200);
        EXPECT_EQ(theme->DrawCommandBarGripper(nullptr, &bar, FALSE), CSize(0, 9));
        DrawCanvas canvas(26, 200, kPaper);
        EXPECT_EQ(theme->DrawCommandBarGripper(canvas.dc(), &bar, TRUE), CSize(0, 0));
        // On a left bar the dots run along the width of 26. They start at x = 5 and move by 4, so
        // the fourth is at 17 and the place of a fifth, 21, stays paper.
        EXPECT_EQ(IndexAt(canvas, 5, 6), 38);
        EXPECT_EQ(IndexAt(canvas, 7, 8), 5);
        EXPECT_EQ(IndexAt(canvas, 17, 6), 38);
        EXPECT_EQ(IndexAt(canvas, 21, 6), kPaperIndex);
    }
}

// Probes single pixels at the edges of the fill, because the shape is what can go wrong: a strip
// on the left and the top row are left out, the corners are cut, and the shadow runs along the
// last row, 25, from x = 5 to 117.
TEST(Office2003Theme, DockedToolbarGradientRoundedCornersAndShadow)
{
    Theme theme(utkThemeOffice2003, 1);
    WindowBar bar(PM::kBarTypeNormal, PM::kBarTop, 120, 26);
    DrawCanvas canvas(120, 26, kPaper);
    theme->FillCommandBarEntry(canvas.dc(), &bar);
    EXPECT_EQ(canvas.At(60, 10), kToolBarFace);
    EXPECT_EQ(canvas.At(60, 1), kToolBarFace);
    EXPECT_EQ(canvas.At(60, 0), UniqueColour(15)) << "the top row keeps the face";
    EXPECT_EQ(canvas.At(1, 10), UniqueColour(15)) << "the left strip is left out";
    EXPECT_EQ(canvas.At(3, 1), UniqueColour(15)) << "a rounded corner";
    EXPECT_EQ(canvas.At(119, 24), UniqueColour(15)) << "a rounded corner";
    EXPECT_EQ(canvas.At(4, 1), kToolBarFace);
    EXPECT_EQ(canvas.At(5, 25), kToolBarShadow) << "the shadow line";
    EXPECT_EQ(canvas.At(117, 25), kToolBarShadow);
    EXPECT_EQ(canvas.At(118, 25), UniqueColour(15));
    EXPECT_EQ(canvas.At(4, 25), UniqueColour(15));
    // The clip is as it was: a fill afterwards reaches the corners.
    canvas.dc()->FillSolidRect(CRect(0, 0, 120, 26), kPaper);
    EXPECT_EQ(canvas.At(3, 1), kPaper);
}

TEST(Office2003Theme, BordersGuttersAndExpandItem)
{
    Theme theme(utkThemeOffice2003);
    DrawBar top(PM::kBarTypeNormal, PM::kBarTop);
    DrawBar left(PM::kBarTypeNormal, PM::kBarLeft);
    // A top bar has 4 on its left side where a left bar has 2; the other three sides are the same.
    EXPECT_EQ(theme->GetCommandBarBorders(&top), CRect(4, 2, 2, 2));
    EXPECT_EQ(theme->GetCommandBarBorders(&left), CRect(2, 2, 2, 2));

    DrawCanvas canvas(40, 40, kPaper);
    // The arguments are left, top, width and height, so this gutter ends at x = 2 + 10 - 1 = 11
    // and y = 3 + 20 - 1 = 22, and x = 12 must still be paper. The last argument chooses between
    // the popup gripper gradient and the expanded one.
    theme->DrawPopupBarGutter(canvas.dc(), 2, 3, 10, 20, FALSE);
    theme->DrawPopupBarGutter(canvas.dc(), 20, 3, 10, 20, TRUE);
    EXPECT_EQ(canvas.At(2, 3), kPopupGripper);
    EXPECT_EQ(canvas.At(11, 22), kPopupGripper);
    EXPECT_EQ(canvas.At(12, 22), kPaper);
    EXPECT_EQ(canvas.At(25, 10), kExpandedGripper);

    DrawBar popup(PM::kBarTypePopup, PM::kBarPopup);
    TestControl expand(&popup, utkControlButton, L"", CRect(0, 0, 100, 18));
    // Measuring and drawing both return the control's height of 18, unlike the command bar
    // gripper, which returns an empty size when it draws.
    EXPECT_EQ(theme->DrawSpecialControl(nullptr, 1, &expand, &popup, FALSE, nullptr),
              CSize(0, 18));
    DrawCanvas item(100, 18, kPaper);
    EXPECT_EQ(theme->DrawSpecialControl(item.dc(), 1, &expand, &popup, TRUE, nullptr),
              CSize(0, 18));
    // The chevrons: (cx - 2, top + 5) to (cx, top + 7) to (cx + 3, top + 4), four pixels lower
    // again; cx 50.
    EXPECT_EQ(item.At(48, 5), RGB(0, 0, 0));
    EXPECT_EQ(item.At(50, 7), RGB(0, 0, 0));
    EXPECT_EQ(item.At(50, 12), RGB(0, 0, 0));
}

// Takes away the colours that highlights and marks are drawn with, then runs the drawing over
// clean paper and expects every pixel to be unchanged.
TEST(Office2003Theme, MissingColourDrawsNothing)
{
    Theme theme(utkThemeOffice2003, 1);
    CUTKOffice2003Theme* t = theme.Office2003();
    for (int index : {30, 31, 32, 33, 36, 37, 43, 50, 51, 58}) {
        // Both the custom and the standard value are made invalid, so that neither is left to
        // supply a colour.
        theme->GetColorEntry(index)->SetCustomValue(CLR_INVALID);
        theme->GetColorEntry(index)->SetStandardValue(CLR_INVALID);
    }
    for (CUTKPaintManagerColorGradient* g :
         {&t->m_grcSelectedHighlight, &t->m_grcPressedHighlight, &t->m_grcCheckedHighlight,
          &t->m_grcPopuped}) {
        // Only the light end is made invalid, which shows that one missing end is enough to keep a
        // gradient from being drawn.
        g->clrLight.SetCustomValue(CLR_INVALID);
        g->clrLight.SetStandardValue(CLR_INVALID);
    }
    DrawCanvas canvas(40, 30, kPaper);
    // The five low bits of state are the five flags, from selected in bit 0 to popuped in bit 4,
    // so 32 rounds cover all combinations. State 13, for example, is 8 + 4 + 1: checked, enabled
    // and selected. The canvas is not cleared in between, so a stray pixel from any round is still
    // there for the count at the end.
    for (int state = 0; state < 32; ++state) {
        for (int type : {PM::kBarTypeNormal, PM::kBarTypePopup}) {
            theme->DrawRectangle(canvas.dc(), CRect(5, 5, 35, 25), state & 1, (state >> 1) & 1,
                                 (state >> 2) & 1, (state >> 3) & 1, (state >> 4) & 1, type,
                                 PM::kBarTop);
        }
    }
    EXPECT_EQ(CountColour(canvas, CRect(0, 0, 40, 30), kPaper), 40 * 30);
    DrawCanvas marks(20, 20, kPaper);
    theme->DrawCheckBoxMark(marks.dc(), CRect(0, 0, 13, 13), TRUE, 1, 0, 0, 1);
    theme->DrawRadioButtonMark(marks.dc(), CRect(0, 0, 13, 13), TRUE, 1, 0, 0, 1);
    EXPECT_EQ(CountColour(marks, CRect(0, 0, 20, 20), kPaper), 20 * 20);
}

TEST(Office2003Theme, DrawingLeavesNoGdiObjectBehind)
{
    Theme theme(utkThemeOffice2003, 2);
    WindowBar bar(PM::kBarTypeNormal, PM::kBarTop, 200, 26);
    WindowBar popupBar(PM::kBarTypePopup, PM::kBarPopup, 200, 100);
    TestControl button(&bar, utkControlSplitButtonPopup, L"Open", CRect(10, 2, 60, 24));
    TestControl item(&popupBar, utkControlSplitButtonPopup, L"Item", CRect(2, 2, 198, 24));
    TestControl expand(&bar, utkControlButton, L"", CRect(188, 1, 200, 26));
    item.m_checked = TRUE;
    // Created before the first probe and kept to the end, so the canvas's own GDI objects do not
    // change the handle table between the rounds that are compared.
    DrawCanvas canvas(200, 100, kPaper);
    auto paintAll = [&]() {
        theme->FillCommandBarEntry(canvas.dc(), &bar);
        theme->DrawCommandBarGripper(canvas.dc(), &bar, TRUE);
        theme->FillCommandBarEntry(canvas.dc(), &popupBar);
        theme->DrawCommandBarGripper(canvas.dc(), &popupBar, TRUE);
        // Runs the drawing unselected and selected, since the two take different brushes and pens.
        // A drawing method added to the theme has to be called in here to be covered by the leak
        // check.
        for (int selected : {0, 1}) {
            button.m_selected = selected;
            item.m_selected = selected;
            expand.m_selected = selected;
            theme->DrawControl(canvas.dc(), &button, TRUE);
            theme->DrawSplitButtonFrame(canvas.dc(), &button, button.GetRect());
            theme->DrawControl(canvas.dc(), &item, TRUE);
            theme->DrawSpecialControl(canvas.dc(), 0, &expand, &bar, TRUE, nullptr);
            theme->DrawSpecialControl(canvas.dc(), 1, &item, &popupBar, TRUE, nullptr);
            theme->DrawTearOffGripper(canvas.dc(), CRect(0, 0, 120, 9), selected, TRUE);
            theme->DrawStatusBarGripper(canvas.dc(), CRect(0, 0, 200, 22));
            theme->DrawCheckBoxMark(canvas.dc(), CRect(0, 0, 13, 13), TRUE, selected, 0, 1, 1);
            theme->DrawRadioButtonMark(canvas.dc(), CRect(0, 0, 13, 13), TRUE, selected, 0, 1, 1);
        }
    };
    // GetGuiResources answers 0 under Wine: a leak shows as the next object made landing in
    // another slot of the handle table than after the first rounds.
    const auto probeSlot = orvane::test::NextGdiSlot;
    // Two rounds run before the slot is noted, so that objects made once and then kept are already
    // in the table and do not count as a leak.
    paintAll();
    paintAll();
    const WORD slot = probeSlot();
    for (int i = 0; i < 5; ++i) {
        paintAll();
        // Checked after each round rather than once at the end, so the message tells at which
        // repetition the slot first moved.
        EXPECT_EQ(probeSlot(), slot) << "round " << i;
    }
}

TEST(Office2003Theme, ExpandButtonPlacedAtTheBarEndAndFacedByState)
{
    Theme theme(utkThemeOffice2003, 1);
    {
        WindowBar left(PM::kBarTypeNormal, PM::kBarLeft, 26, 200);
        TestControl expand(&left, utkControlButton, L"", CRect());
        // The measuring call returns an empty size, yet it places the control: on a bar 200 high
        // it moves the empty rectangle to the last 12 pixels, 188 to 200, across the full width of
        // 26.
        EXPECT_EQ(theme->DrawSpecialControl(nullptr, 0, &expand, &left, FALSE, nullptr),
                  CSize(0, 0));
        EXPECT_EQ(expand.GetRect(), CRect(0, 188, 26, 200));
    }
    WindowBar bar(PM::kBarTypeNormal, PM::kBarTop, 200, 26);
    TestControl expand(&bar, utkControlButton, L"", CRect());
    theme->DrawSpecialControl(nullptr, 0, &expand, &bar, FALSE, nullptr);
    // The pixel positions in the loop are taken from this rectangle, so the test stops if the
    // button was not placed there. The drawing calls below depend on the measuring call having
    // been made first.
    ASSERT_EQ(expand.GetRect(), CRect(188, 1, 200, 26));
    struct Case {
        int selected;
        BOOL open;
        COLORREF face;
        int glyph;
    };
    // The open state wins over the selected one for the face, and it also brings the glyph back
    // from index 45 to 46.
    const Case cases[] = {{0, FALSE, kExpandButton, 46},
                          {1, FALSE, kSelectedHighlight, 45},
                          {1, TRUE, kPressedHighlight, 46}};
    for (const Case& c : cases) {
        expand.m_selected = c.selected;
        expand.m_open = c.open;
        DrawCanvas canvas(200, 30, kPaper);
        BOOL hidden = FALSE;
        theme->DrawSpecialControl(canvas.dc(), 0, &expand, &bar, TRUE, &hidden);
        EXPECT_EQ(canvas.At(190, 5), c.face) << "selected " << c.selected << " open " << c.open;
        // The corner (188, 1) is faced although (188, 10) in the same column is not, so the column
        // is left out along its middle and not over its whole height.
        EXPECT_EQ(canvas.At(188, 1), c.face);
        // The rounded end and the column facing the toolbar are left as they were.
        EXPECT_EQ(canvas.At(199, 1), kPaper);
        EXPECT_EQ(canvas.At(199, 25), kPaper);
        EXPECT_EQ(canvas.At(188, 10), kPaper);
        // The glyph's bar at bottom - 10 from cx - 2, over its shadow one pixel lower.
        EXPECT_EQ(IndexAt(canvas, 193, 16), c.glyph);
        // The bar's bottom is 26, which puts the glyph's bar on row 16 and its shadow in index 20
        // on row 17.
        EXPECT_EQ(IndexAt(canvas, 197, 17), 20);
    }
}

TEST(Office2003Theme, MessageBarFloatingAndPopupFills)
{
    Theme theme(utkThemeOffice2003, 1);
    {
        CUTKMessageBar message;
        // The two rectangles are set by hand, so the fill can be tested without a window. The
        // frame sits at the padding: its last pixel is at 200 - 5 - 1 = 194 and 30 - 5 - 1 = 24.
        message.m_rcClient = CRect(0, 0, 200, 30);
        message.m_rcPadding = CRect(5, 5, 5, 5);
        DrawCanvas canvas(200, 30, kPaper);
        theme->FillMessageBar(canvas.dc(), &message);
        EXPECT_EQ(canvas.At(1, 1), kDockBarFace);
        EXPECT_EQ(canvas.At(5, 5), kToolBarShadow);
        EXPECT_EQ(canvas.At(194, 24), kToolBarShadow);
        EXPECT_EQ(IndexAt(canvas, 6, 6), 24);
    }
    {
        WindowBar popup(PM::kBarTypePopup, PM::kBarPopup, 100, 60);
        DrawCanvas canvas(100, 60, kPaper);
        theme->FillCommandBarEntry(canvas.dc(), &popup);
        // The corner shows the popup's border in 43 and the middle its background in 41.
        EXPECT_EQ(IndexAt(canvas, 0, 0), 43);
        EXPECT_EQ(IndexAt(canvas, 50, 30), 41);
    }
    struct Case {
        DWORD flags;
        COLORREF body;  // at (50, 45)
    };
    // Any of the flags 0x1 to 0x8 frames a floating toolbar and fills its body row by row.
    const Case cases[] = {{0x1, kToolBarFace}, {0x8, kToolBarFace}, {0x0, UniqueColour(30)},
                          {0x10, UniqueColour(30)}};
    for (const Case& c : cases) {
        WindowBar floating(PM::kBarTypeNormal, PM::kBarFloating, 100, 60);
        // The flags have to be set before the fill, which chooses the body by them. 0x10 lies just
        // above the range and must behave like no flags at all.
        floating.SetFlags(c.flags);
        DrawCanvas canvas(100, 60, kPaper);
        theme->FillCommandBarEntry(canvas.dc(), &floating);
        EXPECT_EQ(canvas.At(50, 45), c.body) << "flags " << c.flags;
        // The three diagonal pixels show that the frame is at least three pixels thick at the
        // corner, with or without the flags.
        EXPECT_EQ(IndexAt(canvas, 0, 0), 61) << "flags " << c.flags;
        EXPECT_EQ(IndexAt(canvas, 1, 1), 61) << "flags " << c.flags;
        EXPECT_EQ(IndexAt(canvas, 2, 2), 61) << "flags " << c.flags;
        EXPECT_EQ(IndexAt(canvas, 50, 8), 30) << "caption row, flags " << c.flags;
    }
}

TEST(Office2003Theme, TearOffGripper)
{
    Theme theme(utkThemeOffice2003, 1);
    CUTKOffice2003Theme* t = theme.Office2003();
    // The measuring call needs no device context and answers with the rectangle's height of 9, the
    // same size that drawing returns.
    EXPECT_EQ(theme->DrawTearOffGripper(nullptr, CRect(0, 0, 120, 9), FALSE, FALSE), CSize(0, 9));
    for (BOOL selected : {FALSE, TRUE}) {
        DrawCanvas canvas(130, 12, kPaper);
        EXPECT_EQ(theme->DrawTearOffGripper(canvas.dc(), CRect(0, 0, 120, 9), selected, TRUE),
                  CSize(0, 9));
        // The area (1, 1, 121, 10) in index 41, inside it the face; dot pairs from x = 32.
        EXPECT_EQ(IndexAt(canvas, 1, 1), 41) << selected;
        EXPECT_EQ(IndexAt(canvas, 120, 9), 41) << selected;
        // Without selection the inner colour is m_clrTearOffGripper, which is no table entry, so
        // IndexAt answers kOther and the colour itself is compared further down. With selection
        // the inner area has a frame in 32 around a fill in 31.
        EXPECT_EQ(IndexAt(canvas, 2, 2), selected ? 32 : kOther) << selected;
        if (selected) {
            EXPECT_EQ(IndexAt(canvas, 10, 7), 31);
        } else {
            EXPECT_EQ(canvas.At(10, 7), t->m_clrTearOffGripper.GetColor());
        }
        // For x = 32 the dark dot starts at x - 3 = 29 and the light one shows at x - 1 = 31. The
        // last pair has its dark dot at 89, and 93, one step of 4 further on, must be free.
        EXPECT_EQ(IndexAt(canvas, 29, 4), 38) << selected;
        EXPECT_EQ(IndexAt(canvas, 31, 6), 20) << selected;
        EXPECT_EQ(IndexAt(canvas, 89, 4), 38) << "the last pair, " << selected;
        EXPECT_NE(IndexAt(canvas, 93, 4), 38) << selected;
    }
}

TEST(Office2003Theme, StatusBarGripperAndPaneBorders)
{
    Theme theme(utkThemeOffice2003, 1);
    CUTKOffice2003Theme* t = theme.Office2003();
    DrawCanvas canvas(40, 20, kPaper);
    theme->DrawStatusBarGripper(canvas.dc(), CRect(0, 0, 30, 20));
    if (t->m_themeStatusBar.IsAppThemed()) {
        // The visual style's gripper over the rightmost 18 pixels only.
        EXPECT_EQ(CountColour(canvas, CRect(0, 0, 12, 20), kPaper), 12 * 20);
    } else {
        // Diagonals in 16 with one in 20 beside them, for o = 0, 5, 10, from the bottom row.
        EXPECT_EQ(IndexAt(canvas, 29, 19), 16);
        EXPECT_EQ(IndexAt(canvas, 28, 19), 16);
        EXPECT_EQ(IndexAt(canvas, 29, 18), 16);
        EXPECT_EQ(IndexAt(canvas, 27, 19), 20);
        EXPECT_EQ(IndexAt(canvas, 29, 17), 20);
        // In the bottom row, the line in 20 lies at 27 - o, which gives columns 27, 22 and 17,
        // while column 25 is part of the group for o = 5. Column 16 is past the last group and
        // column 30 is outside the rectangle.
        EXPECT_EQ(IndexAt(canvas, 25, 19), 16);
        EXPECT_EQ(IndexAt(canvas, 22, 19), 20);
        EXPECT_EQ(IndexAt(canvas, 17, 19), 20);
        EXPECT_EQ(IndexAt(canvas, 16, 19), kPaperIndex);
        EXPECT_EQ(IndexAt(canvas, 30, 19), kPaperIndex);
    }
    // Without the themed status bar option panes are framed in the status pane border colour.
    ASSERT_FALSE(t->m_bThemedStatusBar);
    DrawCanvas pane(40, 20, kPaper);
    theme->DrawStatusBarPaneBorder(pane.dc(), CRect(2, 2, 30, 18), nullptr, FALSE);
    EXPECT_EQ(pane.At(2, 2), t->m_clrStatusPaneBorder.GetColor());
    // The right and bottom of the rectangle are exclusive, so the far corner of the frame is (29,
    // 17). The pixel in the middle shows that the border is a frame and not a fill.
    EXPECT_EQ(pane.At(29, 17), t->m_clrStatusPaneBorder.GetColor());
    EXPECT_EQ(pane.At(10, 10), kPaper);
}
