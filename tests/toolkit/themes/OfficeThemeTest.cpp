// The Office and Office 2003 themes drawn into 32-bit DIB sections and read back: every colour
// index gets a colour of its own, so a pixel names the index it was drawn with. Text and
// fill/border tables by state, the colour scheme rows by selection, the 8-bit branch, the
// gripper image against its shade table, separators, grippers, marks, split buttons, popup
// items and bars, and that a missing colour draws nothing.
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/toolkit/themes/ThemeDrawDoubles.h"
#include "toolkit/common/CUTKColorManager.h"
#include "toolkit/common/CUTKShadowManager.h"
#include "toolkit/themes/CUTKOffice2003Theme.h"
#include "toolkit/themes/CUTKOfficeTheme.h"
#include "toolkit/themes/StatusBarRecords.h"

#include <algorithm>

using orvane::test::DrawBar;
using orvane::test::DrawCanvas;
using orvane::test::TestControl;
using PM = CUTKPaintManager;

namespace {

constexpr COLORREF kPaper = RGB(1, 2, 3);
constexpr int kPaperIndex = -1;
constexpr int kOther = -99;

COLORREF UniqueColour(int index)
{
    return RGB(3 + index * 4, 250 - index * 3, 60 + index);
}

// The index whose unique colour the pixel shows, kPaperIndex for the paper, kOther else.
int IndexAt(const DrawCanvas& canvas, int x, int y)
{
    const COLORREF c = canvas.At(x, y);
    if (c == kPaper) {
        return kPaperIndex;
    }
    for (int i = 0; i < PM::kColorCount; ++i) {
        if (UniqueColour(i) == c) {
            return i;
        }
    }
    return kOther;
}

// Gradient colours of the Office 2003 members, each solid so that a pixel names the member.
constexpr COLORREF kSelectedHighlight = RGB(201, 1, 255);
constexpr COLORREF kPressedHighlight = RGB(202, 1, 255);
constexpr COLORREF kCheckedHighlight = RGB(203, 1, 255);
constexpr COLORREF kPopuped = RGB(204, 1, 255);
constexpr COLORREF kToolBarFace = RGB(205, 1, 255);
constexpr COLORREF kDockBarFace = RGB(206, 1, 255);
constexpr COLORREF kExpandButton = RGB(207, 1, 255);
constexpr COLORREF kPopupGripper = RGB(208, 1, 255);
constexpr COLORREF kExpandedGripper = RGB(209, 1, 255);
constexpr COLORREF kToolBarShadow = RGB(210, 1, 255);

void Solid(CUTKPaintManagerColorGradient& gradient, COLORREF colour)
{
    gradient.clrLight.SetCustomValue(colour);
    gradient.clrDark.SetCustomValue(colour);
}

// A theme made by number at a colour scheme selection, refreshed, with every colour index
// unique (and for Office 2003 every gradient solid in a colour of its own).
class Theme {
public:
    explicit Theme(int number, int selection = 0, bool unique = true)
        : m_paint(PM::CreateTheme(number))
    {
        m_paint->m_nSystemTheme = selection;
        m_paint->RefreshMetrics();
        if (!unique) {
            return;
        }
        for (int i = 0; i < PM::kColorCount; ++i) {
            m_paint->GetColorEntry(i)->SetCustomValue(UniqueColour(i));
        }
        if (auto* office2003 = Office2003()) {
            Solid(office2003->m_grcSelectedHighlight, kSelectedHighlight);
            Solid(office2003->m_grcPressedHighlight, kPressedHighlight);
            Solid(office2003->m_grcCheckedHighlight, kCheckedHighlight);
            Solid(office2003->m_grcPopuped, kPopuped);
            Solid(office2003->m_grcToolBarFace, kToolBarFace);
            Solid(office2003->m_grcDockBarFace, kDockBarFace);
            Solid(office2003->m_grcExpandButton, kExpandButton);
            Solid(office2003->m_grcPopupGripper, kPopupGripper);
            Solid(office2003->m_grcExpandedGripper, kExpandedGripper);
            office2003->m_clrToolBarShadow.SetCustomValue(kToolBarShadow);
        }
    }
    ~Theme() { m_paint->InternalRelease(); }
    Theme(const Theme&) = delete;
    Theme& operator=(const Theme&) = delete;

    PM* operator->() const { return m_paint; }
    PM* get() const { return m_paint; }
    CUTKOffice2003Theme* Office2003() const { return dynamic_cast<CUTKOffice2003Theme*>(m_paint); }

private:
    PM* m_paint;
};

// A bar window of the given size, so the slots that read the client rectangle have one.
class WindowBar : public DrawBar {
public:
    WindowBar(int type, int position, int cx, int cy) : DrawBar(type, position)
    {
        static ATOM atom = 0;
        if (atom == 0) {
            WNDCLASSW wc = {};
            wc.lpfnWndProc = ::DefWindowProcW;
            wc.hInstance = ::GetModuleHandleW(nullptr);
            wc.lpszClassName = L"OrvaneOfficeThemeBar";
            atom = ::RegisterClassW(&wc);
        }
        CreateEx(0, L"OrvaneOfficeThemeBar", L"Bar", WS_POPUP, CRect(0, 0, cx, cy), nullptr, 0);
    }
    ~WindowBar() override
    {
        if (GetSafeHwnd() != nullptr) {
            DestroyWindow();
        }
    }
};

struct StateCase {
    int selected, pressed, enabled, checked, popuped, barType, position;
    int expected;  // index
};

}  // namespace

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
        EXPECT_EQ(answer, UniqueColour(c.expected))
            << "selected " << c.selected << " pressed " << c.pressed << " enabled " << c.enabled
            << " checked " << c.checked << " popuped " << c.popuped << " bar type " << c.barType
            << " position " << c.position << ": expected index " << c.expected;
    }
}

TEST(OfficeTheme, RectangleFillAndBorderByState)
{
    Theme theme(utkThemeOffice);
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
        DrawCanvas canvas(40, 30, kPaper);
        theme->DrawRectangle(canvas.dc(), CRect(5, 5, 35, 25), c.selected, c.pressed, c.enabled,
                             c.checked, c.popuped, PM::kBarTypeNormal, c.position);
        const int frame = c.frame != -1 ? c.frame : c.fill;
        EXPECT_EQ(IndexAt(canvas, 15, 15), c.fill)
            << "fill: selected " << c.selected << " pressed " << c.pressed << " enabled "
            << c.enabled << " checked " << c.checked << " popuped " << c.popuped << " position "
            << c.position;
        EXPECT_EQ(IndexAt(canvas, 5, 5), frame) << "frame, same case";
        EXPECT_EQ(IndexAt(canvas, 34, 24), frame) << "frame, same case";
        EXPECT_EQ(IndexAt(canvas, 35, 25), kPaperIndex);
    }
}

namespace {

struct Gradient {
    COLORREF light, dark;
    float factor;
};

// The rows a selection applies, as the member and colour-table values they must produce.
struct SchemeExpectation {
    Gradient dockBarFace;
    COLORREF toolBarShadow;
    Gradient toolBarFace;
    COLORREF floatingCaption;
    Gradient popuped, expandButton, expandedGripper, secondPopuped;
    COLORREF statusPaneBorder, shadow;
    Gradient barFace;
    COLORREF tearOffGripper;
    COLORREF i53, i51, i52, i12, i56, i38, i39, i40, i41, i43, i31, i32, i33, i36, i30;
};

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

void ExpectGradient(const CUTKPaintManagerColorGradient& actual, const Gradient& expected,
                    const char* what, int selection)
{
    EXPECT_EQ(actual.clrLight.GetColor(), expected.light) << what << ", selection " << selection;
    EXPECT_EQ(actual.clrDark.GetColor(), expected.dark) << what << ", selection " << selection;
    EXPECT_FLOAT_EQ(actual.fGradientFactor, expected.factor) << what << ", selection " << selection;
}

COLORREF Mix(PM* paint, int a, int b, int weight)
{
    return CUTKColorManager::MixColors(paint->GetColor(a), paint->GetColor(b), weight);
}

// What selection 0 (and the colours-off switch) leaves: the system-colour defaults.
void ExpectSystemDefaults(const Theme& theme, const char* what)
{
    CUTKOffice2003Theme* t = theme.Office2003();
    PM* p = theme.get();
    EXPECT_FALSE(t->m_bSchemeColors) << what;
    EXPECT_EQ(t->m_grcToolBarFace.clrLight.GetColor(), Mix(p, 15, 5, 205)) << what;
    EXPECT_EQ(t->m_grcToolBarFace.clrDark.GetColor(), p->GetColor(15)) << what;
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
    EXPECT_EQ(p->GetColor(55), GetColorManager()->GetGradient(1).clrDark.GetColor()) << what;
    EXPECT_NE(p->GetColor(58), RGB(141, 141, 141)) << what;
    for (CUTKPaintManagerColorGradient* g : {&t->m_grcToolBarFace, &t->m_grcDockBarFace,
                                             &t->m_grcPopuped, &t->m_grcExpandButton}) {
        EXPECT_FLOAT_EQ(g->fGradientFactor, 0.5f) << what;
    }
}

}  // namespace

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
        Theme theme(utkThemeOffice2003, c.selection, false);
        CUTKOffice2003Theme* t = theme.Office2003();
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
            EXPECT_EQ(t->GetColor(entry.index), entry.colour)
                << "index " << entry.index << ", selection " << s;
        }
    }
}

TEST(Office2003Theme, ColoursOffSwitchAppliesNoRow)
{
    CUTKColorManager* colours = GetColorManager();
    colours->SetSystemTheme(1);
    colours->DisableLunaColors(TRUE);
    {
        Theme theme(utkThemeOffice2003, 7, false);
        ExpectSystemDefaults(theme, "colours off");
    }
    colours->DisableLunaColors(FALSE);
    {
        // The same selection with the switch on takes the blue row.
        Theme theme(utkThemeOffice2003, 7, false);
        EXPECT_TRUE(theme.Office2003()->m_bSchemeColors);
        EXPECT_EQ(theme->GetColor(43), RGB(0, 45, 150));
    }
    colours->SetSystemTheme(CUTKColorManager::schemeAuto);
}

namespace {

int g_bitsPerPixel = 32;
int TestBitsPerPixel()
{
    return g_bitsPerPixel;
}

// Sets the screen depth the colour manager sees for the scope.
class ScreenDepth {
public:
    explicit ScreenDepth(int bits)
    {
        g_bitsPerPixel = bits;
        CUTKColorManager::SystemHooks hooks;
        hooks.pfnScreenBitsPerPixel = &TestBitsPerPixel;
        GetColorManager()->SetHooks(hooks);
    }
    ~ScreenDepth() { GetColorManager()->SetHooks(CUTKColorManager::SystemHooks()); }
    ScreenDepth(const ScreenDepth&) = delete;
    ScreenDepth& operator=(const ScreenDepth&) = delete;
};

}  // namespace

TEST(Office2003Theme, EightBitDisplayMakesFacesSolidUnlessASchemeApplies)
{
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

TEST(Office2003Theme, GripperImageFollowsTheShadeTable)
{
    Theme theme(utkThemeOffice2003, 0, false);
    CUTKOffice2003Theme* t = theme.Office2003();
    const COLORREF light = RGB(250, 200, 100);
    const COLORREF dark = RGB(10, 40, 90);
    t->m_grcSecondPopuped.clrLight.SetCustomValue(light);
    t->m_grcSecondPopuped.clrDark.SetCustomValue(dark);
    t->RebuildGripperImage();
    ASSERT_EQ(t->m_ilGripper.GetImageCount(), 1);

    DrawCanvas canvas(16, 16, kPaper);
    ASSERT_TRUE(t->m_ilGripper.Draw(canvas.dc(), 0, CPoint(0, 0), ILD_NORMAL));
    // Spot values of the table (x, y, shade): a shaded disc over a masked background.
    const struct {
        int x, y, shade;
    } spots[] = {{0, 0, 255}, {0, 4, 252}, {4, 0, 234}, {8, 15, 0}, {15, 9, 90},
                 {7, 7, 180}, {12, 14, 72}, {15, 15, 255}, {3, 13, 54}, {10, 15, 54}};
    auto expected = [&](int shade) {
        auto channel = [shade](int l, int d) { return d - (d - l) * shade / 255; };
        return RGB(channel(GetRValue(light), GetRValue(dark)),
                   channel(GetGValue(light), GetGValue(dark)),
                   channel(GetBValue(light), GetBValue(dark)));
    };
    for (const auto& spot : spots) {
        EXPECT_EQ(canvas.At(spot.x, spot.y), spot.shade == 255 ? kPaper : expected(spot.shade))
            << "(" << spot.x << ", " << spot.y << ")";
    }
    int masked = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            masked += canvas.At(x, y) == kPaper ? 1 : 0;
        }
    }
    EXPECT_EQ(masked, 40);
}

TEST(Office2003Theme, HighlightGradientsByState)
{
    Theme theme(utkThemeOffice2003, 1);
    CUTKOffice2003Theme* t = theme.Office2003();
    ASSERT_TRUE(t->m_bSchemeColors);
    struct Case {
        int selected, pressed, enabled, checked, popuped, barType, position;
        COLORREF fill;  // kPaper: nothing
        int frame;      // index, -1 none
    };
    constexpr int T = PM::kBarTypeNormal;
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
        EXPECT_EQ(IndexAt(canvas, 5, 5), c.frame == -1 ? kPaperIndex : c.frame) << "frame";
    }
}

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

TEST(OfficeTheme, SeparatorsInPopupsAndToolbars)
{
    Theme theme(utkThemeOffice);
    DrawBar popup(PM::kBarTypePopup, PM::kBarPopup);
    DrawBar toolbar(PM::kBarTypeNormal, PM::kBarTop);
    DrawBar left(PM::kBarTypeNormal, PM::kBarLeft);
    EXPECT_EQ(theme->DrawCommandBarSeparator(nullptr, &popup, nullptr, FALSE), CSize(3, 3));
    EXPECT_EQ(theme->DrawCommandBarSeparator(nullptr, &toolbar, nullptr, FALSE), CSize(6, 6));

    const int gutter = theme->GetPopupBarGripperWidth(&popup);
    const int gap = theme->m_nTextGap;
    struct Case {
        DrawBar* bar;
        BOOL wrap;
        CRect on, off;  // a pixel rectangle in index 39, a pixel just outside it
    };
    const CRect rc(40, 40, 100, 60);
    const CRect row(10, 30, 150, 70);
    const Case cases[] = {
        {&popup, FALSE, CRect(40 + gutter + gap - 1, 38, 101, 39), CRect(101, 38, 102, 39)},
        {&popup, TRUE, CRect(38, 29, 39, 71), CRect(38, 71, 39, 72)},
        {&toolbar, FALSE, CRect(36, 30, 37, 70), CRect(36, 70, 37, 71)},
        {&toolbar, TRUE, CRect(10, 26, 150, 27), CRect(150, 26, 151, 27)},
        {&left, FALSE, CRect(10, 36, 150, 37), CRect(10, 35, 150, 36)},
        {&left, TRUE, CRect(152, 34, 153, 70), CRect(152, 33, 153, 34)},
    };
    for (const Case& c : cases) {
        TestControl control(c.bar, utkControlButton, L"", rc);
        control.SetRowRect(row);
        control.m_wrap = c.wrap;
        DrawCanvas canvas(200, 100, kPaper);
        EXPECT_EQ(theme->DrawCommandBarSeparator(canvas.dc(), c.bar, &control, TRUE), CSize(0, 0));
        const int position = c.bar->GetBarPosition();
        EXPECT_EQ(orvane::test::CountColour(canvas, c.on, UniqueColour(39)),
                  c.on.Width() * c.on.Height())
            << "position " << position << " wrap " << c.wrap;
        EXPECT_EQ(IndexAt(canvas, c.off.left, c.off.top), kPaperIndex)
            << "position " << position << " wrap " << c.wrap;
        EXPECT_EQ(orvane::test::CountColour(canvas, CRect(0, 0, 200, 100), UniqueColour(39)),
                  c.on.Width() * c.on.Height())
            << "one line only";
    }
}

TEST(Office2003Theme, SeparatorsHaveALightLineUnlessSingleLine)
{
    Theme theme(utkThemeOffice2003);
    CUTKOffice2003Theme* t = theme.Office2003();
    DrawBar toolbar(PM::kBarTypeNormal, PM::kBarTop);
    DrawBar floating(PM::kBarTypeNormal, PM::kBarFloating);
    DrawBar right(PM::kBarTypeNormal, PM::kBarRight);
    EXPECT_EQ(theme->DrawCommandBarSeparator(nullptr, &floating, nullptr, FALSE), CSize(6, 0));
    EXPECT_EQ(theme->DrawCommandBarSeparator(nullptr, &toolbar, nullptr, FALSE), CSize(6, 6));
    const CRect rc(40, 40, 100, 60);
    const CRect row(10, 30, 150, 70);
    struct Case {
        DrawBar* bar;
        BOOL wrap, single;
        CRect dark, light;  // light empty: none
    };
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
        t->m_bSingleLineSeparators = c.single;
        TestControl control(c.bar, utkControlButton, L"", rc);
        control.SetRowRect(row);
        control.m_wrap = c.wrap;
        DrawCanvas canvas(200, 100, kPaper);
        theme->DrawCommandBarSeparator(canvas.dc(), c.bar, &control, TRUE);
        const CRect all(0, 0, 200, 100);
        const int position = c.bar->GetBarPosition();
        EXPECT_EQ(orvane::test::CountColour(canvas, c.dark, UniqueColour(39)),
                  c.dark.Width() * c.dark.Height())
            << "dark, position " << position << " wrap " << c.wrap << " single " << c.single;
        EXPECT_EQ(orvane::test::CountColour(canvas, all, UniqueColour(39)),
                  c.dark.Width() * c.dark.Height());
        EXPECT_EQ(orvane::test::CountColour(canvas, all, UniqueColour(20)),
                  c.light.Width() * c.light.Height())
            << "light, position " << position << " wrap " << c.wrap << " single " << c.single;
        EXPECT_EQ(orvane::test::CountColour(canvas, c.light, UniqueColour(20)),
                  c.light.Width() * c.light.Height());
    }
}

TEST(Office2003Theme, DottedGrippers)
{
    Theme theme(utkThemeOffice2003);
    {
        WindowBar bar(PM::kBarTypeNormal, PM::kBarTop, 200, 26);
        ASSERT_NE(bar.GetSafeHwnd(), nullptr);
        EXPECT_EQ(theme->DrawCommandBarGripper(nullptr, &bar, FALSE), CSize(6, 0));
        DrawCanvas canvas(200, 26, kPaper);
        EXPECT_EQ(theme->DrawCommandBarGripper(canvas.dc(), &bar, TRUE), CSize(0, 0));
        // Dots for y = 8 to 20 (while y - 3 < 26 - 7): index 38 at (6, y - 3), 5 at (7, y - 2).
        for (int y : {8, 12, 16, 20}) {
            EXPECT_EQ(IndexAt(canvas, 6, y - 3), 38) << y;
            EXPECT_EQ(IndexAt(canvas, 7, y - 2), 38) << "the dark dot lies over the light";
            EXPECT_EQ(IndexAt(canvas, 8, y - 1), 5) << y;
            EXPECT_EQ(IndexAt(canvas, 5, y - 3), kPaperIndex);
        }
        EXPECT_EQ(IndexAt(canvas, 6, 21), kPaperIndex) << "no fifth dot";
    }
    {
        WindowBar bar(PM::kBarTypeNormal, PM::kBarLeft, 26, 200);
        EXPECT_EQ(theme->DrawCommandBarGripper(nullptr, &bar, FALSE), CSize(0, 9));
        DrawCanvas canvas(26, 200, kPaper);
        EXPECT_EQ(theme->DrawCommandBarGripper(canvas.dc(), &bar, TRUE), CSize(0, 0));
        EXPECT_EQ(IndexAt(canvas, 5, 6), 38);
        EXPECT_EQ(IndexAt(canvas, 7, 8), 5);
        EXPECT_EQ(IndexAt(canvas, 17, 6), 38);
        EXPECT_EQ(IndexAt(canvas, 21, 6), kPaperIndex);
    }
}

TEST(OfficeTheme, CheckAndRadioMarks)
{
    Theme theme(utkThemeOffice);
    const CRect box(0, 0, 13, 13);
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
    EXPECT_EQ(theme->DrawCheckBoxMark(canvas.dc(), box, FALSE, 1, 1, 1, 1), CSize(13, 13));
    EXPECT_EQ(IndexAt(canvas, 6, 0), kPaperIndex) << "measuring draws nothing";
}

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

TEST(OfficeTheme, SplitButtonWithCaptionBelow)
{
    Theme theme(utkThemeOffice);
    DrawBar bar(PM::kBarTypeNormal, PM::kBarTop);
    const CRect rc(0, 0, 40, 70);
    const int m = theme->GetSplitDropDownHeight();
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
        control.SetStyle(PM::kButtonIconAndCaptionBelow);
        control.m_selected = 1;
        control.m_pressed = c.pressed;
        DrawCanvas canvas(50, 80, kPaper);
        theme->DrawSplitButtonFrame(canvas.dc(), &control, rc);
        EXPECT_EQ(IndexAt(canvas, 10, 5), c.button) << "pressed " << c.pressed;
        EXPECT_EQ(IndexAt(canvas, 10, divider), c.dividerRow) << "pressed " << c.pressed;
        EXPECT_EQ(IndexAt(canvas, 10, divider - 1), c.button) << "pressed " << c.pressed;
        EXPECT_EQ(IndexAt(canvas, 10, divider + 3), c.split) << "pressed " << c.pressed;
    }
}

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
        EXPECT_EQ(IndexAt(canvas, rc.right - 11, cy - 3), 45);
        EXPECT_EQ(IndexAt(canvas, rc.right - 7, cy), 31);
    }
    {
        TestControl control(&bar, utkControlSplitButtonPopup, L"X", rc);
        control.m_selected = 1;
        control.m_open = TRUE;
        DrawCanvas canvas(160, 30, kPaper);
        theme->DrawControl(canvas.dc(), &control, TRUE);
        EXPECT_EQ(IndexAt(canvas, rc.right - 20, 10), 32) << "open list: the arrow part framed";
        EXPECT_EQ(IndexAt(canvas, rc.right - 15, 3), 33) << "and filled";
        EXPECT_EQ(IndexAt(canvas, rc.right - 8, cy), 47) << "arrow";
    }
    {
        TestControl control(&bar, utkControlSplitButtonPopup, L"X", rc);
        DrawCanvas canvas(160, 30, kPaper);
        theme->DrawControl(canvas.dc(), &control, TRUE);
        EXPECT_EQ(IndexAt(canvas, rc.right - 20, 10), 16) << "closed: a divider line";
        EXPECT_EQ(IndexAt(canvas, rc.right - 20, 0), kPaperIndex);
        EXPECT_EQ(IndexAt(canvas, rc.right - 8, cy), 44) << "arrow in the item text colour";
    }
    {
        TestControl control(&bar, utkControlLabel, L"", rc);
        DrawCanvas canvas(160, 30, kPaper);
        theme->DrawControl(canvas.dc(), &control, TRUE);
        EXPECT_EQ(IndexAt(canvas, 0, 10), 56) << "a label fills from its left edge";
        EXPECT_EQ(IndexAt(canvas, 149, 23), 56);
    }
    {
        // A checked item without an icon: the icon box as a checked rectangle with a mark.
        TestControl control(&bar, utkControlButton, L"", rc);
        control.m_checked = TRUE;
        DrawCanvas canvas(160, 30, kPaper);
        theme->DrawControl(canvas.dc(), &control, TRUE);
        const CSize icon = theme->GetControlIconSize(&control);
        const int cellWidth = std::max<int>(icon.cx + 4, theme->m_nTextHeight + 4);
        const int centre = theme->m_nTextGap / 2 + cellWidth / 2;
        const int half = (icon.cx + 4) / 2;
        EXPECT_EQ(IndexAt(canvas, centre - half, cy), 37) << "box frame";
        EXPECT_EQ(IndexAt(canvas, centre - half + 2, cy - 6), 36) << "box fill";
        const COLORREF mark = canvas.At(centre - 2, cy + 1);
        EXPECT_TRUE(mark == RGB(0, 0, 0) || mark == RGB(255, 255, 255))
            << "the mark is black or white";
    }
}

TEST(OfficeTheme, DockedToolbarCornersOverTheFace)
{
    Theme theme(utkThemeOffice);
    WindowBar bar(PM::kBarTypeNormal, PM::kBarTop, 120, 26);
    ASSERT_FALSE(theme->IsFlatToolBar(&bar));
    DrawCanvas canvas(120, 26, kPaper);
    theme->FillCommandBarEntry(canvas.dc(), &bar);
    for (POINT p : {POINT{1, 1}, POINT{118, 1}, POINT{1, 24}, POINT{118, 24}, POINT{0, 0}}) {
        EXPECT_EQ(IndexAt(canvas, p.x, p.y), 15) << p.x << ", " << p.y;
    }
    EXPECT_EQ(IndexAt(canvas, 2, 1), 30);
    EXPECT_EQ(IndexAt(canvas, 60, 13), 30);
}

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
    EXPECT_EQ(theme->GetCommandBarBorders(&top), CRect(4, 2, 2, 2));
    EXPECT_EQ(theme->GetCommandBarBorders(&left), CRect(2, 2, 2, 2));

    DrawCanvas canvas(40, 40, kPaper);
    theme->DrawPopupBarGutter(canvas.dc(), 2, 3, 10, 20, FALSE);
    theme->DrawPopupBarGutter(canvas.dc(), 20, 3, 10, 20, TRUE);
    EXPECT_EQ(canvas.At(2, 3), kPopupGripper);
    EXPECT_EQ(canvas.At(11, 22), kPopupGripper);
    EXPECT_EQ(canvas.At(12, 22), kPaper);
    EXPECT_EQ(canvas.At(25, 10), kExpandedGripper);

    DrawBar popup(PM::kBarTypePopup, PM::kBarPopup);
    TestControl expand(&popup, utkControlButton, L"", CRect(0, 0, 100, 18));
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

TEST(Office2003Theme, MissingColourDrawsNothing)
{
    Theme theme(utkThemeOffice2003, 1);
    CUTKOffice2003Theme* t = theme.Office2003();
    for (int index : {30, 31, 32, 33, 36, 37, 43, 50, 51, 58}) {
        theme->GetColorEntry(index)->SetCustomValue(CLR_INVALID);
        theme->GetColorEntry(index)->SetStandardValue(CLR_INVALID);
    }
    for (CUTKPaintManagerColorGradient* g :
         {&t->m_grcSelectedHighlight, &t->m_grcPressedHighlight, &t->m_grcCheckedHighlight,
          &t->m_grcPopuped}) {
        g->clrLight.SetCustomValue(CLR_INVALID);
        g->clrLight.SetStandardValue(CLR_INVALID);
    }
    DrawCanvas canvas(40, 30, kPaper);
    for (int state = 0; state < 32; ++state) {
        for (int type : {PM::kBarTypeNormal, PM::kBarTypePopup}) {
            theme->DrawRectangle(canvas.dc(), CRect(5, 5, 35, 25), state & 1, (state >> 1) & 1,
                                 (state >> 2) & 1, (state >> 3) & 1, (state >> 4) & 1, type,
                                 PM::kBarTop);
        }
    }
    EXPECT_EQ(orvane::test::CountColour(canvas, CRect(0, 0, 40, 30), kPaper), 40 * 30);
    DrawCanvas marks(20, 20, kPaper);
    theme->DrawCheckBoxMark(marks.dc(), CRect(0, 0, 13, 13), TRUE, 1, 0, 0, 1);
    theme->DrawRadioButtonMark(marks.dc(), CRect(0, 0, 13, 13), TRUE, 1, 0, 0, 1);
    EXPECT_EQ(orvane::test::CountColour(marks, CRect(0, 0, 20, 20), kPaper), 20 * 20);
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
    DrawCanvas canvas(200, 100, kPaper);
    auto paintAll = [&]() {
        theme->FillCommandBarEntry(canvas.dc(), &bar);
        theme->DrawCommandBarGripper(canvas.dc(), &bar, TRUE);
        theme->FillCommandBarEntry(canvas.dc(), &popupBar);
        theme->DrawCommandBarGripper(canvas.dc(), &popupBar, TRUE);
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
    auto probeSlot = []() {
        HBRUSH probe = ::CreateSolidBrush(RGB(9, 9, 9));
        const WORD slot = LOWORD(reinterpret_cast<UINT_PTR>(probe));
        ::DeleteObject(probe);
        return slot;
    };
    paintAll();
    paintAll();
    const WORD slot = probeSlot();
    for (int i = 0; i < 5; ++i) {
        paintAll();
        EXPECT_EQ(probeSlot(), slot) << "round " << i;
    }
}

TEST(OfficeThemes, FactoryMakesThemOneAndTwo)
{
    for (int number : {utkThemeOffice, utkThemeOffice2003}) {
        PM* made = PM::CreateTheme(number);
        EXPECT_EQ(made->GetBaseTheme(), number);
        EXPECT_EQ(made->m_nThemeNumber, number);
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
