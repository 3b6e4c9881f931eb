// The Office 2007 theme: every style key read into its target (a style text of distinct values
// linked into this program), and the theme's own drawing read back from 32-bit DIB sections:
// status bar rows, pane borders and gripper, message bar and its buttons, the workspace. The
// same drawing with no style text and no images draws nothing and keeps the DC as it was.
#include "tests/toolkit/common/DrawCanvas.h"
#include "tests/toolkit/themes/Office2007Probe.h"
#include "tests/toolkit/themes/ThemeDrawDoubles.h"
#include "tests/toolkit/themes/ScopedProbeSet.h"
#include "toolkit/common/CUTKOffice2007Images.h"
#include "toolkit/common/CUTKShadowManager.h"
#include "toolkit/controls/CUTKControlGalleryOffice2007Theme.h"
#include "toolkit/controls/CUTKProgressOffice2007Theme.h"
#include "toolkit/controls/CUTKSliderOffice2007Theme.h"
#include "toolkit/themes/CUTKFramePaintManager.h"
#include "toolkit/themes/CUTKOffice2007Theme.h"
#include "toolkit/themes/CUTKRibbonSystemFrameTheme.h"
#include "toolkit/themes/StatusBarRecords.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using orvane::test::DrawCanvas;
using orvane::test::WindowBar;
using PM = CUTKPaintManager;

using office2007probe::ScopedProbeSet;

namespace {

// The background each canvas starts with. The style keys' colours and the colours the tests set by
// hand all differ from it, so a pixel still showing it was not touched by the drawing.
constexpr COLORREF kPaper = RGB(1, 2, 3);
// What a colour target holds when its key is missing. RGB() leaves the top byte 0 while this value
// has all bits set, so it cannot be mistaken for a real colour, black and white included.
constexpr COLORREF kNone = static_cast<COLORREF>(-1);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Installs a resource module in the process-wide image set for one test; afterwards the set
// has no module (nothing found, nothing drawn).
class StyleModule {
public:
    // The last argument stays FALSE because the handles come from GetModuleHandleW, which adds no
    // reference. Nothing is owned here, so the set must not free the module when it is replaced.
    StyleModule(HMODULE module, LPCWSTR styleName)
    {
        found = GetOffice2007Images()->SetResourceModule(module, styleName, FALSE);
    }
    // Declare the guard before any Theme in a test: locals are destroyed in reverse order, so the
    // theme is then released while its module is still installed.
    ~StyleModule() { GetOffice2007Images()->SetResourceModule(nullptr, nullptr, FALSE); }
    // A copy would reset the process-wide set when it died, while the original still counted on
    // its module.
    StyleModule(const StyleModule&) = delete;
    StyleModule& operator=(const StyleModule&) = delete;
    BOOL found = FALSE;
};

// The style text of Office2007ThemeStyle.rc in this program.
StyleModule* TestStyle()
{
    // The caller owns the returned guard; the tests hold it in a unique_ptr so that the set is
    // reset even when an ASSERT leaves the test early.
    return new StyleModule(::GetModuleHandleW(nullptr), L"OFFICE2007THEMETEST_INI");
}

// Which state and region of the image a pixel shows; state -1 for a pixel of something else.
struct ProbeHit {
    int state = -1;
    int region = -1;
};

// Maps a canvas pixel back to the part of the probe image it came from. The region means something
// only when the state is not -1.
ProbeHit Probe(const char* image, COLORREF pixel)
{
    ProbeHit hit;
    // DecodeProbe gets the addresses of both fields, so after a failure the state is put back to
    // -1 in case it was written on the way.
    if (!office2007probe::DecodeProbe(image, pixel, &hit.state, &hit.region)) {
        hit.state = -1;
    }
    return hit;
}

// A module with neither a style text nor any of the images.
HMODULE EmptyModule()
{
    // kernel32 is loaded in every Win32 process, so this gives a real module handle without
    // loading anything, and there is nothing to free afterwards.
    return ::GetModuleHandleW(L"kernel32.dll");
}

// An image set whose style text names none of the theme's keys: every colour is missing.
StyleModule* KeylessStyle()
{
    // Unlike EmptyModule, this style is found, so the theme runs with an image set while each key
    // lookup falls back to its default. Tests that set colours by hand start from here, so no
    // other colour gets into the picture.
    return new StyleModule(::GetModuleHandleW(nullptr), L"OFFICE2007KEYLESS_INI");
}

// Theme 5 made by the factory and refreshed, released at the end of the test.
struct Theme {
    // The cast is unchecked and relies on the factory's answer for this theme number, which the
    // first test confirms with IsKindOf. The style module has to be installed before this runs,
    // because RefreshMetrics reads the colours; tests change members only after construction.
    Theme() : paint(static_cast<CUTKOffice2007Theme*>(PM::CreateTheme(utkThemeOffice2007)))
    {
        paint->RefreshMetrics();
    }
    // Gives back the reference from CreateTheme. The cache test relies on this release: it closes
    // the scope and then expects no cached images.
    ~Theme() { paint->InternalRelease(); }
    // Two copies would release the same theme twice.
    Theme(const Theme&) = delete;
    Theme& operator=(const Theme&) = delete;
    CUTKOffice2007Theme* operator->() const { return paint; }
    CUTKOffice2007Theme* paint;
};

// The smallest status bar the painter accepts: no pane is hot or pressed and there is no image
// manager, so the rectangle is the only thing that differs between tests.
class StatusBar : public IPaintedStatusBar {
public:
    explicit StatusBar(CRect rc) : m_rc(rc) {}
    int GetHotPane() const override { return -1; }
    int GetPressedPane() const override { return -1; }
    BOOL IsDisabledTextDrawn() const override { return FALSE; }
    CUTKImageManager* GetPaneImageManager() const override { return nullptr; }
    CRect GetStatusClientRect() const override { return m_rc; }

private:
    CRect m_rc;
};

// The value of the n-th key of the test style text.
COLORREF KeyColour(int n)
{
    // For the numbers in use, 1 to 55, each channel stays within a byte and no two numbers share a
    // colour. Key 7 gives RGB(7, 107, 193), so a key read into the wrong target, or light and dark
    // swapped, shows up as a wrong value.
    return RGB(n, 100 + n, 200 - n);
}

// Looks at the top left width x height pixels and stops at the first one that was painted.
bool IsPaper(DrawCanvas& canvas, int width, int height)
{
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (canvas.At(x, y) != kPaper) {
                return false;
            }
        }
    }
    return true;
}

using Getter = std::function<COLORREF(CUTKOffice2007Theme*)>;

// One key and the place its value must reach. The section and key texts label failures and, in the
// probe test, also look up the expected colour; the getter hides which kind of member holds the
// value.
struct KeyCase {
    const char* section;
    const char* key;  // DockBarFace fills both colours: "(first)" and "(second)"
    int number;       // its place in the style text; its colour is KeyColour(number)
    Getter target;
};

// For colours kept in the theme's numbered table. The index is captured by value, so the getter
// stays usable after this function returns.
Getter Index(int index)
{
    return [index](CUTKOffice2007Theme* t) { return t->GetColorEntry(index)->GetStandardColor(); };
}

// A pointer to a member of a base class converts to one of the derived class, so the gradients the
// theme inherits can be passed here just like its own.
Getter Light(CUTKPaintManagerColorGradient CUTKOffice2007Theme::*member)
{
    return [member](CUTKOffice2007Theme* t) { return (t->*member).clrLight.GetStandardColor(); };
}

Getter Dark(CUTKPaintManagerColorGradient CUTKOffice2007Theme::*member)
{
    return [member](CUTKOffice2007Theme* t) { return (t->*member).clrDark.GetStandardColor(); };
}

// For members that are bare COLORREFs; Standard serves those wrapped in a colour object, whose
// standard value has to be asked for.
Getter Plain(COLORREF CUTKOffice2007Theme::*member)
{
    return [member](CUTKOffice2007Theme* t) { return t->*member; };
}

Getter Standard(CUTKPaintManagerColor CUTKOffice2007Theme::*member)
{
    return [member](CUTKOffice2007Theme* t) { return (t->*member).GetStandardColor(); };
}

using T = CUTKOffice2007Theme;

// Every key of the style text with the target it is read into.
const KeyCase kKeys[] = {
    {"StatusBar", "StatusBarText", 1, Plain(&T::m_clrStatusTextColor)},
    {"StatusBar", "StatusBarShadow", 2, Plain(&T::m_clrStatusBarShadow)},
    {"StatusBar", "StatusBarFaceTopDark", 3, Dark(&T::m_grcStatusBarUpper)},
    {"StatusBar", "StatusBarFaceTopLight", 4, Light(&T::m_grcStatusBarUpper)},
    {"StatusBar", "StatusBarFaceBottomDark", 5, Dark(&T::m_grcStatusBarLower)},
    {"StatusBar", "StatusBarFaceBottomLight", 6, Light(&T::m_grcStatusBarLower)},
    {"Toolbar", "DockBarFace (first)", 7, Light(&T::m_grcDockBarFace)},
    {"Toolbar", "DockBarFace (second)", 7, Dark(&T::m_grcDockBarFace)},
    {"Toolbar", "ToolbarFaceDark", 8, Dark(&T::m_grcToolBarFace)},
    {"Toolbar", "ToolbarFaceLight", 9, Light(&T::m_grcToolBarFace)},
    {"Toolbar", "ToolbarFaceShadow", 10, Standard(&T::m_clrToolBarShadow)},
    {"Toolbar", "ControlToolbarExpandDark", 11, Dark(&T::m_grcExpandButton)},
    {"Toolbar", "ControlToolbarExpandLight", 12, Light(&T::m_grcExpandButton)},
    {"Toolbar", "ControlHighlightPopupedDark", 13, Dark(&T::m_grcPopuped)},
    {"Toolbar", "ControlHighlightPopupedLight", 14, Light(&T::m_grcPopuped)},
    {"Toolbar", "MenuPopupGripperDark", 15, Dark(&T::m_grcPopupGripper)},
    {"Toolbar", "MenuPopupGripperLight", 16, Light(&T::m_grcPopupGripper)},
    {"Toolbar", "MenuPopupExpandedGripperDark", 17, Dark(&T::m_grcExpandedGripper)},
    {"Toolbar", "MenuPopupExpandedGripperLight", 18, Light(&T::m_grcExpandedGripper)},
    {"Toolbar", "MenuPopupTearOffGripper", 19, Standard(&T::m_clrTearOffGripper)},
    {"Toolbar", "MenuBarText", 20, Plain(&T::m_clrMenuBarText)},
    {"Toolbar", "MenuPopupBorder", 21, Index(43)},
    {"Toolbar", "ToolbarGripper", 22, Index(38)},
    {"Toolbar", "FloatingBarGripper", 23, Standard(&T::m_clrFloatingCaption)},
    {"Toolbar", "FloatingBarGripperText", 24, Standard(&T::m_clrFloatingCaptionText)},
    {"Toolbar", "FloatingBarBorder", 25, Index(61)},
    {"Toolbar", "ToolbarFace", 26, Index(30)},
    {"Toolbar", "ToolbarSeparator", 27, Index(39)},
    {"Toolbar", "ControlDisabledIcon", 28, Index(40)},
    {"Toolbar", "ControlLabel", 29, Index(56)},
    {"Toolbar", "ControlEditBorder", 30, Index(53)},
    {"Toolbar", "ControlDisabledIconDark", 31, Dark(&T::m_grcBarFace)},
    {"Toolbar", "ControlDisabledIconLight", 32, Light(&T::m_grcBarFace)},
    {"Window", "WindowFrame", 33, Index(54)},
    {"Window", "ButtonFace", 34, Index(51)},
    {"Window", "HighlightSelected", 35, Index(31)},
    {"Window", "HighlightSelectedBorder", 36, Index(32)},
    {"Window", "HighlightPressed", 37, Index(33)},
    {"Window", "HighlightPressedBorder", 38, Index(50)},
    {"Window", "HighlightChecked", 39, Index(36)},
    {"Window", "HighlightCheckedBorder", 40, Index(37)},
    {"Window", "HighlightSelectedDark", 41, Dark(&T::m_grcSelectedHighlight)},
    {"Window", "HighlightSelectedLight", 42, Light(&T::m_grcSelectedHighlight)},
    {"Window", "HighlightCheckedDark", 43, Dark(&T::m_grcCheckedHighlight)},
    {"Window", "HighlightCheckedLight", 44, Light(&T::m_grcCheckedHighlight)},
    {"Window", "HighlightPressedDark", 45, Dark(&T::m_grcPressedHighlight)},
    {"Window", "HighlightPressedLight", 46, Light(&T::m_grcPressedHighlight)},
    {"Workspace", "AppWorkspace", 47, Index(COLOR_APPWORKSPACE)},
    {"Workspace", "WorkspaceClientTop", 48, Plain(&T::m_clrWorkspaceClientTop)},
    {"Workspace", "WorkspaceClientMiddle", 49, Plain(&T::m_clrWorkspaceClientMiddle)},
    {"Workspace", "WorkspaceClientBottom", 50, Plain(&T::m_clrWorkspaceClientBottom)},
    {"MessageBar", "MessageBarDark", 51, Dark(&T::m_grcMessageBar)},
    {"MessageBar", "MessageBarLight", 52, Light(&T::m_grcMessageBar)},
    {"MessageBar", "MessageBarFrame", 53, Plain(&T::m_clrMessageBarFrame)},
    {"MessageBar", "MessageBarText", 54, Plain(&T::m_clrInfoTextColor)},
    {"MessageBar", "MessageBar", 55, Plain(&T::m_clrMessageBarFace)},
};

}  // namespace

// The keyless style is enough here because only the make-up of the theme is checked: its class,
// its flags, its painters and where its images come from.
TEST(Office2007Theme, FactoryMakesItWithItsSettings)
{
    std::unique_ptr<StyleModule> style(KeylessStyle());
    ASSERT_TRUE(style->found);
    Theme theme;
    EXPECT_TRUE(theme->IsKindOf(RUNTIME_CLASS(CUTKOffice2007Theme)));
    EXPECT_TRUE(theme->IsKindOf(RUNTIME_CLASS(CUTKOffice2003Theme)));
    EXPECT_EQ(theme->GetBaseTheme(), utkThemeOffice2007);
    EXPECT_EQ(theme->m_nThemeNumber, utkThemeOffice2007);
    EXPECT_TRUE(theme->HasImageSet());
    EXPECT_EQ(theme->m_nSystemTheme, 0);
    EXPECT_TRUE(theme->m_bThemedStatusBar);
    EXPECT_EQ(theme->m_nCaptionOption, 1);
    EXPECT_EQ(theme->GetShadowManager()->m_options, 3);
    EXPECT_EQ(theme->GetShadowManager()->m_shadowColor, RGB(0, 0, 0));
    EXPECT_EQ(theme->GetImageSet(), GetOffice2007Images());
    EXPECT_EQ(CUTKOffice2007Theme::GetImages(), GetOffice2007Images());
    // The set counts as present because its style text was found, even though it has none of these
    // images. A missing image is a null pointer, not a missing set.
    EXPECT_EQ(theme->GetImage(L"WORKSPACETOPLEFT"), nullptr);
    EXPECT_EQ(CUTKOffice2007Theme::LoadImage(L"FRAMECAPTIONCLOSE17"), nullptr);
    // The gallery, slider and progress painters are the image-drawn ones.
    EXPECT_NE(dynamic_cast<CUTKControlGalleryOffice2007Theme*>(theme->GetGalleryPaintManager()),
              nullptr);
    EXPECT_NE(dynamic_cast<CUTKSliderOffice2007Theme*>(theme->GetSliderPaintManager()), nullptr);
    EXPECT_NE(dynamic_cast<CUTKProgressOffice2007Theme*>(theme->GetProgressPaintManager()),
              nullptr);
    // Its frame painter draws from the images, not in system colours; made once.
    CUTKFramePaintManager* frame = theme->GetFramePaintManager();
    // An ASSERT, because the lines below call through the pointer.
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(dynamic_cast<CUTKRibbonSystemFrameTheme*>(frame), nullptr);
    EXPECT_EQ(frame->GetPaintManager(), theme.paint);
    EXPECT_EQ(theme->GetFramePaintManager(), frame);
    // Refreshing reads the colours again but must keep the same frame painter object, so a pointer
    // taken earlier stays good.
    theme->RefreshMetrics();
    EXPECT_EQ(theme->GetFramePaintManager(), frame);
}

// Runs the same checks for a module that holds no style and for no module at all, then compares
// the theme with a real Office 2003 theme in colours, pixels and text colour.
TEST(Office2007Theme, WithoutAnImageSetItIsTheOffice2003ThemeItDerivesFrom)
{
    // A program that links no image set (the player, the bars host).
    for (HMODULE module : {EmptyModule(), static_cast<HMODULE>(nullptr)}) {
        StyleModule none(module, nullptr);
        ASSERT_FALSE(none.found);
        Theme theme;
        EXPECT_EQ(theme->GetBaseTheme(), utkThemeOffice2007);
        EXPECT_FALSE(theme->HasImageSet());
        // The scheme-following colours, painters and system frame painter of theme 2.
        EXPECT_EQ(theme->m_nSystemTheme, 7);
        EXPECT_EQ(dynamic_cast<CUTKControlGalleryOffice2007Theme*>(theme->GetGalleryPaintManager()),
                  nullptr);
        EXPECT_EQ(dynamic_cast<CUTKSliderOffice2007Theme*>(theme->GetSliderPaintManager()),
                  nullptr);
        EXPECT_NE(dynamic_cast<CUTKRibbonSystemFrameTheme*>(theme->GetFramePaintManager()),
                  nullptr);
        // Themes are given up through InternalRelease rather than delete, hence the custom
        // deleter. The comparison theme is refreshed too, as the Theme helper does for its own, so
        // both start from the same point.
        std::unique_ptr<PM, void (*)(PM*)> office2003(PM::CreateTheme(utkThemeOffice2003),
                                                      [](PM* p) { p->InternalRelease(); });
        office2003->RefreshMetrics();
        for (int i = 0; i < PM::kColorCount; ++i) {
            EXPECT_EQ(theme->GetColor(i), office2003->GetColor(i)) << "index " << i;
        }
        // Bars, menus, status and message bars draw as theme 2 draws them: pixel for pixel.
        auto drawAll = [](PM* paint, DrawCanvas& canvas) {
            // Each bar draws from its own origin, and the viewport origin moves it to a free band
            // of the canvas: menu bar at row 0, popup at 30, status bar at 100, message bar at
            // 130. The bands don't overlap, so a differing pixel points to one kind of drawing.
            WindowBar menu(PM::kBarTypeMenuBar, PM::kBarTop, 200, 22);
            paint->FillCommandBarEntry(canvas.dc(), &menu);
            WindowBar popup(PM::kBarTypePopup, PM::kBarPopup, 120, 60);
            ::SetViewportOrgEx(canvas.hdc(), 0, 30, nullptr);
            paint->FillCommandBarEntry(canvas.dc(), &popup);
            // The low three bits of the state go to the first, second and fourth flags, while the
            // third stays TRUE and the fifth FALSE. State 5 (binary 101) therefore sets the first
            // and fourth. Each rectangle is 7 rows high with one free row before the next.
            for (int state = 0; state < 8; ++state) {
                paint->DrawRectangle(canvas.dc(), CRect(130, state * 8, 190, state * 8 + 7),
                                     state & 1, (state >> 1) & 1, TRUE, (state >> 2) & 1, FALSE,
                                     PM::kBarTypePopup, PM::kBarPopup);
            }
            ::SetViewportOrgEx(canvas.hdc(), 0, 100, nullptr);
            StatusBar status(CRect(0, 0, 200, 22));
            paint->FillStatusBar(canvas.dc(), &status);
            ::SetViewportOrgEx(canvas.hdc(), 0, 130, nullptr);
            CUTKMessageBar bar;
            bar.m_rcClient = CRect(0, 0, 200, 36);
            bar.m_rcPadding = CRect(6, 5, 6, 5);
            bar.m_buttons.resize(2);
            bar.m_buttons[0].m_nID = 100;
            bar.m_buttons[1].m_nID = SC_CLOSE;
            // No button rectangle is given by hand in this test, so the placing comes before
            // anything is drawn.
            bar.PlaceButtons({60, 0});
            paint->FillMessageBar(canvas.dc(), &bar);
            for (CUTKMessageBarButton& button : bar.m_buttons) {
                paint->DrawMessageBarButton(canvas.dc(), &button);
            }
            ::SetViewportOrgEx(canvas.hdc(), 0, 0, nullptr);
            // Its rectangle is in canvas coordinates, so the origin is moved back to 0,0 first;
            // otherwise rows 170 to 200 would land below the bitmap.
            paint->FillWorkspace(canvas.dc(), CRect(0, 170, 200, 200));
        };
        DrawCanvas mine(200, 200, kPaper);
        DrawCanvas theirs(200, 200, kPaper);
        drawAll(theme.paint, mine);
        drawAll(office2003.get(), theirs);
        int black = 0;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 200; ++x) {
                // An ASSERT, so one wrong band gives a single message with its first pixel instead
                // of thousands.
                ASSERT_EQ(mine.At(x, y), theirs.At(x, y)) << x << "," << y;
                black += mine.At(x, y) == RGB(0, 0, 0) ? 1 : 0;
            }
        }
        // Two equal canvases would also pass if both themes painted black by mistake. The limit is
        // 40000 / 50 = 800 black pixels, 2 percent of the canvas.
        EXPECT_LT(black, 200 * 200 / 50) << "no black bars";
        // The flags describe an idle, enabled menu bar caption, the one case in which the theme
        // uses a text colour of its own when it has an image set.
        EXPECT_EQ(theme->GetRectangleTextColor(FALSE, FALSE, TRUE, FALSE, FALSE,
                                               PM::kBarTypeMenuBar, PM::kBarTop),
                  office2003->GetRectangleTextColor(FALSE, FALSE, TRUE, FALSE, FALSE,
                                                    PM::kBarTypeMenuBar, PM::kBarTop));
    }
}

// Each key has its own colour in the style text, so comparing every target with its key's colour
// proves both that the key was read and that it went to the right place.
TEST(Office2007Theme, EveryStyleKeyIsReadIntoItsTarget)
{
    std::unique_ptr<StyleModule> style(TestStyle());
    ASSERT_TRUE(style->found);
    Theme theme;
    for (const KeyCase& c : kKeys) {
        // DockBarFace appears twice in the table with the same number, so both ends of that
        // gradient must show RGB(7, 107, 193).
        EXPECT_EQ(c.target(theme.paint), KeyColour(c.number)) << c.section << "/" << c.key;
    }
    // Factors, copies and the fixed values between the reads.
    EXPECT_EQ(theme->m_grcToolBarFace.fGradientFactor, 0.75f);
    EXPECT_EQ(theme->m_grcExpandButton.fGradientFactor, 0.75f);
    EXPECT_EQ(theme->m_grcPopuped.fGradientFactor, 0.5f);
    // No key names this second gradient: it must equal m_grcPopuped, with key 14 as its light end
    // and key 13 as its dark end. It follows that the copy is taken after those two keys are read.
    EXPECT_EQ(theme->m_grcSecondPopuped.clrLight.GetStandardColor(), KeyColour(14));
    EXPECT_EQ(theme->m_grcSecondPopuped.clrDark.GetStandardColor(), KeyColour(13));
    // Key 10 reaches two places, m_clrToolBarShadow and table entry 52.
    EXPECT_EQ(theme->GetColorEntry(52)->GetStandardColor(), KeyColour(10)) << "toolbar shadow";
}

// The counterpart of the test above: with the same table of targets, a value left over from a base
// theme or a default would show up as something other than kNone.
TEST(Office2007Theme, WithoutItsKeysEveryTargetIsUnsetAndTheFixedValuesStay)
{
    std::unique_ptr<StyleModule> none(KeylessStyle());
    ASSERT_TRUE(none->found);
    Theme theme;
    for (const KeyCase& c : kKeys) {
        EXPECT_EQ(c.target(theme.paint), kNone) << c.section << "/" << c.key;
    }
    struct Fixed {
        int index;
        COLORREF colour;
    };
    // Colours the theme sets without asking the style text. Entry 52 is listed with kNone because
    // it repeats the toolbar shadow, whose key is missing here.
    const Fixed fixed[] = {{41, RGB(246, 246, 246)},
                           {44, 0},
                           {45, 0},
                           {46, 0},
                           {47, 0},
                           {60, RGB(141, 141, 141)},
                           {58, RGB(141, 141, 141)},
                           {35, RGB(141, 141, 141)},
                           {52, kNone}};
    for (const Fixed& f : fixed) {
        EXPECT_EQ(theme->GetColorEntry(f.index)->GetStandardColor(), f.colour) << f.index;
    }
    EXPECT_TRUE(theme->m_bSchemeColors);
    EXPECT_EQ(theme->GetShadowManager()->m_shadowColor, RGB(0, 0, 0));
}

TEST(Office2007Theme, IdleMenuBarCaptionsInTheMenuBarTextColour)
{
    std::unique_ptr<StyleModule> style(TestStyle());
    Theme theme;
    const COLORREF menuText = KeyColour(20);
    struct Case {
        BOOL selected, pressed, enabled, checked, popuped;
        int barType;
        bool menuBarText;
    };
    // The first case is the idle one. The next five each change one of its flags, and the last two
    // keep the flags but change the bar type, so each condition is shown to matter on its own.
    const Case cases[] = {
        {0, 0, 1, 0, 0, PM::kBarTypeMenuBar, true},  {1, 0, 1, 0, 0, PM::kBarTypeMenuBar, false},
        {0, 1, 1, 0, 0, PM::kBarTypeMenuBar, false}, {0, 0, 1, 1, 0, PM::kBarTypeMenuBar, false},
        {0, 0, 1, 0, 1, PM::kBarTypeMenuBar, false}, {0, 0, 0, 0, 0, PM::kBarTypeMenuBar, false},
        {0, 0, 1, 0, 0, PM::kBarTypeNormal, false},  {0, 0, 1, 0, 0, PM::kBarTypePopup, false},
    };
    for (const Case& c : cases) {
        const COLORREF text = theme->GetRectangleTextColor(
            c.selected, c.pressed, c.enabled, c.checked, c.popuped, c.barType, PM::kBarTop);
        // The qualified name bypasses virtual dispatch, so the base class answers for the same
        // object and the same colours.
        const COLORREF office = theme->CUTKOfficeTheme::GetRectangleTextColor(
            c.selected, c.pressed, c.enabled, c.checked, c.popuped, c.barType, PM::kBarTop);
        EXPECT_EQ(text, c.menuBarText ? menuText : office)
            << "selected " << c.selected << " pressed " << c.pressed << " enabled " << c.enabled
            << " checked " << c.checked << " popuped " << c.popuped << " bar " << c.barType;
        // Keeps the comparison meaningful: if the base colour happened to equal the menu bar text
        // colour, both outcomes would look the same.
        EXPECT_NE(office, menuText);
    }
}

TEST(Office2007Theme, StatusBarRowsOfTheShadowAndBothGradients)
{
    std::unique_ptr<StyleModule> none(KeylessStyle());
    Theme theme;
    // The shadow is pure green, the upper gradient pure red and the lower pure blue, so the
    // non-zero channel of a pixel tells which of the three painted its row.
    theme->m_clrStatusBarShadow = RGB(0, 200, 0);
    theme->m_grcStatusBarUpper.clrLight.SetCustomValue(RGB(250, 0, 0));
    theme->m_grcStatusBarUpper.clrDark.SetCustomValue(RGB(120, 0, 0));
    theme->m_grcStatusBarLower.clrLight.SetCustomValue(RGB(0, 0, 250));
    theme->m_grcStatusBarLower.clrDark.SetCustomValue(RGB(0, 0, 120));
    DrawCanvas canvas(40, 24, kPaper);
    StatusBar bar(CRect(0, 2, 40, 22));  // 20 rows from row 2
    theme->FillStatusBar(canvas.dc(), &bar);
    EXPECT_EQ(canvas.At(5, 0), kPaper);
    EXPECT_EQ(canvas.At(5, 1), kPaper);
    EXPECT_EQ(canvas.At(5, 2), RGB(0, 200, 0));
    // Row 0 is the shadow, rows 1 to 8 belong to the upper gradient and rows 9 to 19 to the lower.
    // Both dark ends are 120, so any blend of a gradient's two ends stays at or above that limit.
    for (int row = 1; row < 20; ++row) {
        const COLORREF c = canvas.At(5, 2 + row);
        const bool upper = GetRValue(c) >= 120 && GetGValue(c) == 0 && GetBValue(c) == 0;
        const bool lower = GetBValue(c) >= 120 && GetRValue(c) == 0 && GetGValue(c) == 0;
        EXPECT_EQ(upper, row <= 8) << "row " << row;
        EXPECT_EQ(lower, row >= 9) << "row " << row;
    }
    EXPECT_EQ(canvas.At(5, 3), RGB(250, 0, 0)) << "each gradient starts with its light colour";
    // The bar starts at canvas row 2, so its row 9, the first of the lower gradient, is canvas row
    // 11; the last is row 21.
    EXPECT_EQ(canvas.At(5, 11), RGB(0, 0, 250));
    EXPECT_GT(GetBValue(canvas.At(5, 11)), GetBValue(canvas.At(5, 21)));
    EXPECT_EQ(canvas.At(39, 21), canvas.At(0, 21));
    // The bottom of the rectangle is exclusive: row 22 must not be painted.
    EXPECT_EQ(canvas.At(5, 22), kPaper);

    // A bar lower than the upper gradient: the gradient stops at its bottom.
    DrawCanvas low(40, 10, kPaper);
    // Six rows leave only rows 1 to 5 after the shadow, fewer than the eight of a full upper
    // gradient. No blue may appear, since the lower gradient has no room, and row 6 must stay
    // untouched.
    StatusBar lowBar(CRect(0, 0, 40, 6));
    theme->FillStatusBar(low.dc(), &lowBar);
    EXPECT_EQ(low.At(5, 0), RGB(0, 200, 0));
    for (int row = 1; row < 6; ++row) {
        EXPECT_EQ(GetBValue(low.At(5, row)), 0) << "row " << row;
        EXPECT_GE(GetRValue(low.At(5, row)), 120) << "row " << row;
    }
    EXPECT_EQ(low.At(5, 6), kPaper);
}

TEST(Office2007Theme, PaneBorderAndGripperInTheSeparatorColour)
{
    std::unique_ptr<StyleModule> none(KeylessStyle());
    Theme theme;
    const COLORREF separator = RGB(90, 60, 30);
    theme->GetColorEntry(39)->SetCustomValue(separator);

    DrawCanvas pane(40, 24, kPaper);
    // The rectangle's right edge is 30, so the separator runs down column 29, its last inside
    // column, and the white line down column 30, just outside. At 20 rows high the lines cover 18,
    // rows 2 to 19.
    theme->DrawStatusBarPaneBorder(pane.dc(), CRect(0, 2, 30, 22), nullptr, FALSE);
    for (int y = 2; y < 20; ++y) {
        EXPECT_EQ(pane.At(29, y), separator) << y;
        EXPECT_EQ(pane.At(30, y), kWhite) << y;
    }
    EXPECT_EQ(pane.At(29, 20), kPaper) << "height - 2 rows long";
    EXPECT_EQ(pane.At(29, 1), kPaper);
    EXPECT_EQ(pane.At(28, 10), kPaper);
    DrawCanvas gripperPane(40, 24, kPaper);
    // With the last argument TRUE the pane must get no lines at all, not even the white one.
    theme->DrawStatusBarPaneBorder(gripperPane.dc(), CRect(0, 2, 30, 22), nullptr, TRUE);
    EXPECT_TRUE(IsPaper(gripperPane, 40, 24));

    DrawCanvas gripper(30, 24, kPaper);
    theme->DrawStatusBarGripper(gripper.dc(), CRect(0, 0, 28, 22));
    int dots = 0;
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 30; ++x) {
            dots += gripper.At(x, y) == separator ? 1 : 0;
        }
    }
    // Six dots of 2 x 2 pixels make 24. A white square overlapping a dot would lower the count, so
    // this also shows that the white squares lie beneath the coloured ones.
    EXPECT_EQ(dots, 6 * 4);
    struct Dot {
        int x, y;
    };
    // Rows of three, two and one dots, each a 2 x 2 square over a white one a pixel lower right.
    const Dot at[] = {{25, 19}, {21, 19}, {17, 19}, {25, 15}, {21, 15}, {25, 11}};
    // Dots stand 4 pixels apart, counted from the lower right corner. For the one at 25,19 the
    // white square ends at 27,21, the last pixel inside the 28 x 22 rectangle.
    for (const Dot& d : at) {
        EXPECT_EQ(gripper.At(d.x, d.y), separator) << d.x << "," << d.y;
        EXPECT_EQ(gripper.At(d.x + 1, d.y + 1), separator);
        EXPECT_EQ(gripper.At(d.x + 2, d.y + 2), kWhite);
        EXPECT_EQ(gripper.At(d.x + 2, d.y + 1), kWhite);
    }
    // These two places would hold dots if the rows were all equally long; they prove the stair
    // shape.
    EXPECT_EQ(gripper.At(17, 15), kPaper);
    EXPECT_EQ(gripper.At(21, 11), kPaper);
}

TEST(Office2007Theme, MessageBarFaceFrameAndGradient)
{
    std::unique_ptr<StyleModule> none(KeylessStyle());
    Theme theme;
    theme->m_clrMessageBarFace = RGB(10, 200, 10);
    theme->m_clrMessageBarFrame = RGB(200, 10, 10);
    theme->m_grcMessageBar.clrLight.SetCustomValue(RGB(250, 250, 0));
    theme->m_grcMessageBar.clrDark.SetCustomValue(RGB(100, 100, 0));
    CUTKMessageBar bar;
    bar.m_rcClient = CRect(0, 0, 200, 40);
    // The padding shrinks the 200 x 40 client to columns 4 to 195 and rows 3 to 36. The frame lies
    // on the outermost of these pixels, the face colour stays outside it, and the gradient fills
    // rows 4 to 35.
    bar.m_rcPadding = CRect(4, 3, 4, 3);
    DrawCanvas canvas(200, 40, kPaper);
    theme->FillMessageBar(canvas.dc(), &bar);
    EXPECT_EQ(canvas.At(0, 0), RGB(10, 200, 10));
    EXPECT_EQ(canvas.At(3, 20), RGB(10, 200, 10));
    EXPECT_EQ(canvas.At(4, 20), RGB(200, 10, 10));
    EXPECT_EQ(canvas.At(195, 20), RGB(200, 10, 10));
    EXPECT_EQ(canvas.At(100, 3), RGB(200, 10, 10));
    EXPECT_EQ(canvas.At(100, 36), RGB(200, 10, 10));
    EXPECT_EQ(canvas.At(100, 4), RGB(250, 250, 0)) << "light at the top";
    EXPECT_GT(GetRValue(canvas.At(100, 4)), GetRValue(canvas.At(100, 35)));
    // Both gradient colours have no blue while the frame has 10, so row 35 is still gradient and
    // not yet frame.
    EXPECT_EQ(GetBValue(canvas.At(100, 35)), 0);
}

// Checks which flag wins when both are set, and that the two kinds of button differ. For the close
// button pressed beats hot, and idle draws nothing; for other buttons hot beats pressed, and
// pressed alone looks the same as idle.
TEST(Office2007Theme, MessageBarButtonsByKindAndState)
{
    std::unique_ptr<StyleModule> none(KeylessStyle());
    Theme theme;
    theme->m_clrMessageBarFrame = RGB(200, 10, 10);
    const COLORREF hotFace = RGB(250, 240, 150);
    const COLORREF hotBorder = RGB(40, 40, 140);
    const COLORREF pressedFace = RGB(240, 130, 60);
    const COLORREF pressedBorder = RGB(20, 90, 20);
    // Entries 31 and 32 are the hot face and border, 33 and 50 the pressed ones. All four differ
    // from each other and from the frame colour, so a mixed-up entry cannot pass.
    theme->GetColorEntry(31)->SetCustomValue(hotFace);
    theme->GetColorEntry(32)->SetCustomValue(hotBorder);
    theme->GetColorEntry(33)->SetCustomValue(pressedFace);
    theme->GetColorEntry(50)->SetCustomValue(pressedBorder);
    struct Case {
        UINT id;
        BOOL hot, pressed;
        COLORREF face, border;
    };
    const Case cases[] = {
        {SC_CLOSE, FALSE, TRUE, pressedFace, pressedBorder},
        {SC_CLOSE, TRUE, TRUE, pressedFace, pressedBorder},
        {SC_CLOSE, TRUE, FALSE, hotFace, hotBorder},
        {SC_CLOSE, FALSE, FALSE, kPaper, kPaper},
        {100, FALSE, TRUE, kWhite, RGB(200, 10, 10)},
        {100, TRUE, TRUE, hotFace, hotBorder},
        {100, TRUE, FALSE, hotFace, hotBorder},
        {100, FALSE, FALSE, kWhite, RGB(200, 10, 10)},
    };
    for (const Case& c : cases) {
        CUTKMessageBarButton button;
        button.m_nID = c.id;
        button.m_bHot = c.hot;
        button.m_bPressed = c.pressed;
        // Right and bottom are exclusive: the border is expected at 10,10 and 29,29, and the
        // pixels at 9,9 and 30,30 must stay untouched.
        button.m_rcButton = CRect(10, 10, 30, 30);
        DrawCanvas canvas(40, 40, kPaper);
        theme->DrawMessageBarButton(canvas.dc(), &button);
        const std::string what = "id " + std::to_string(c.id) + " hot " + std::to_string(c.hot) +
                                 " pressed " + std::to_string(c.pressed);
        // The centre of a close button can show its face only because this style has no glyph
        // image that would be drawn there.
        EXPECT_EQ(canvas.At(20, 20), c.face) << what;
        EXPECT_EQ(canvas.At(10, 10), c.border) << what;
        EXPECT_EQ(canvas.At(29, 29), c.border) << what;
        EXPECT_EQ(canvas.At(9, 9), kPaper) << what;
        EXPECT_EQ(canvas.At(30, 30), kPaper) << what;
    }
}

// A missing colour must mean no drawing, not a fill with the value -1. One canvas takes all calls
// without being cleared, so a stray pixel from any of them remains to be found at the end.
TEST(Office2007Theme, WithoutItsKeysAndImagesNothingIsDrawn)
{
    {
        std::unique_ptr<StyleModule> none(KeylessStyle());
        Theme theme;
        DrawCanvas canvas(120, 80, kPaper);
        StatusBar status(CRect(0, 0, 120, 22));
        // (The pane borders' and gripper's white lines are fixed colours, not keys.)
        theme->FillStatusBar(canvas.dc(), &status);
        CUTKMessageBar bar;
        bar.m_rcClient = CRect(0, 0, 120, 40);
        bar.m_rcPadding = CRect(4, 3, 4, 3);
        bar.m_buttons.resize(2);
        bar.m_buttons[0].m_nID = SC_CLOSE;
        bar.m_buttons[0].m_rcButton = CRect(90, 10, 110, 30);
        bar.m_buttons[1].m_nID = 100;
        bar.m_buttons[1].m_rcButton = CRect(10, 10, 40, 30);
        theme->FillMessageBar(canvas.dc(), &bar);
        for (CUTKMessageBarButton& button : bar.m_buttons) {
            // All four combinations are drawn over each other, because each one looks up its own
            // colours and each must cope with them missing.
            for (BOOL hot : {FALSE, TRUE}) {
                for (BOOL pressed : {FALSE, TRUE}) {
                    button.m_bHot = hot;
                    button.m_bPressed = pressed;
                    theme->DrawMessageBarButton(canvas.dc(), &button);
                }
            }
        }
        // Called with and without an excluded rectangle; neither way may paint when the image and
        // the three colours are missing.
        theme->FillWorkspace(canvas.dc(), CRect(0, 0, 120, 80), CRect(10, 10, 20, 20));
        theme->FillWorkspace(canvas.dc(), CRect(0, 0, 120, 80));
        // Non-close buttons have a white face of their own; the rest is left undrawn.
        for (int y = 0; y < 80; ++y) {
            for (int x = 0; x < 120; ++x) {
                // This is the rectangle of button 100. It must be white right out to its edge,
                // since the border colour is missing as well and so no border is drawn over the
                // face.
                const bool white = x >= 10 && x < 40 && y >= 10 && y < 30;
                ASSERT_EQ(canvas.At(x, y), white ? kWhite : kPaper) << x << "," << y;
            }
        }
    }
}

TEST(Office2007Theme, WorkspaceKeepsTheCallersClipOnEveryPath)
{
    std::unique_ptr<StyleModule> none(KeylessStyle());
    Theme theme;
    DrawCanvas canvas(100, 100, kPaper);
    // This clip overlaps the rectangle excluded below, so an exclusion left behind in the DC would
    // change the region. SelectClipRgn works on a copy, so this handle stays the test's own to
    // compare with and to delete.
    HRGN before = ::CreateRectRgn(5, 5, 60, 70);
    ::SelectClipRgn(canvas.hdc(), before);
    theme->FillWorkspace(canvas.dc(), CRect(0, 0, 100, 100), CRect(20, 20, 40, 40));
    // GetClipRgn copies into a region that must already exist, hence the empty one. It answers 1
    // when the DC has a clip and 0 when it has none.
    HRGN after = ::CreateRectRgn(0, 0, 0, 0);
    ASSERT_EQ(::GetClipRgn(canvas.hdc(), after), 1);
    EXPECT_TRUE(::EqualRgn(before, after));
    ::DeleteObject(after);
    ::DeleteObject(before);
    // A DC without a clip has none afterwards.
    DrawCanvas plain(100, 100, kPaper);
    theme->FillWorkspace(plain.dc(), CRect(0, 0, 100, 100), CRect(20, 20, 40, 40));
    HRGN noClip = ::CreateRectRgn(0, 0, 0, 0);
    // 0 means no clip at all. Putting back a region of the whole canvas would look the same on
    // screen but would give 1 here.
    EXPECT_EQ(::GetClipRgn(plain.hdc(), noClip), 0);
    ::DeleteObject(noClip);
}

TEST(Office2007Theme, PaintsAgainAndAgainWithoutKeepingGdiObjects)
{
    ScopedProbeSet probe(nullptr, ScopedProbeSet::kNoModule);
    ASSERT_TRUE(probe.found);
    Theme theme;
    DrawCanvas canvas(120, 80, kPaper);
    HDC dc = canvas.hdc();
    HRGN clip = ::CreateRectRgn(0, 0, 110, 70);
    ::SelectClipRgn(dc, clip);
    // Taken before any drawing, so an object that a paint call selects and doesn't put back is
    // noticed at the end.
    const HGDIOBJ pen = ::GetCurrentObject(dc, OBJ_PEN);
    const HGDIOBJ brush = ::GetCurrentObject(dc, OBJ_BRUSH);
    const HGDIOBJ bitmap = ::GetCurrentObject(dc, OBJ_BITMAP);
    ::SetBkColor(dc, RGB(2, 2, 2));
    StatusBar status(CRect(0, 0, 120, 22));
    CUTKMessageBar bar;
    bar.m_rcClient = CRect(0, 0, 120, 40);
    bar.m_buttons.resize(1);
    bar.m_buttons[0].m_nID = SC_CLOSE;
    bar.m_buttons[0].m_rcButton = CRect(90, 10, 110, 30);
    bar.m_buttons[0].m_bPressed = TRUE;
    auto drawAll = [&]() {
        theme->FillStatusBar(canvas.dc(), &status);
        theme->DrawStatusBarPaneBorder(canvas.dc(), CRect(0, 0, 40, 22), nullptr, FALSE);
        theme->DrawStatusBarGripper(canvas.dc(), CRect(0, 0, 120, 22));
        theme->FillMessageBar(canvas.dc(), &bar);
        theme->DrawMessageBarButton(canvas.dc(), &bar.m_buttons[0]);
        theme->FillWorkspace(canvas.dc(), CRect(0, 0, 120, 80), CRect(10, 10, 20, 20));
    };
    // GetGuiResources answers 0 under Wine: a kept object shows as the next object made
    // landing in another slot of the handle table (see the Default theme's test).
    const auto probeSlot = orvane::test::NextGdiSlot;
    // Two rounds come first so that images and other objects which are made once and then kept
    // already exist when the slot is noted.
    drawAll();
    drawAll();
    const WORD slot = probeSlot();
    // Each round must leave the next free slot where it was; an object kept by one round would
    // occupy it and move the next one elsewhere.
    for (int i = 0; i < 5; ++i) {
        drawAll();
        EXPECT_EQ(probeSlot(), slot) << "round " << i;
    }
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_PEN), pen);
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_BRUSH), brush);
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_BITMAP), bitmap);
    // Solid fills are often made through the DC's background colour, so it was set to an unusual
    // value first to reveal a call that doesn't put it back.
    EXPECT_EQ(::GetBkColor(dc), RGB(2, 2, 2));
    HRGN after = ::CreateRectRgn(0, 0, 0, 0);
    ASSERT_EQ(::GetClipRgn(dc, after), 1);
    EXPECT_TRUE(::EqualRgn(clip, after));
    ::DeleteObject(after);
    ::DeleteObject(clip);
}

TEST(Office2007Theme, MessageBarCloseGlyphIsTheFirstOfFiveStatesCentred)
{
    ScopedProbeSet probe(nullptr, ScopedProbeSet::kNoModule);
    ASSERT_TRUE(probe.found);
    Theme theme;
    CUTKOffice2007Image* glyph = theme->GetImage(L"FRAMECAPTIONCLOSE17");
    ASSERT_NE(glyph, nullptr);
    // The strip holds five states one above the other, so one state is as wide as the image and a
    // fifth of its height.
    const CSize state(glyph->GetWidth(), glyph->GetExtent().cy / 5);
    ASSERT_GT(state.cy, 0);
    // Odd leftovers: the offsets are halved toward zero.
    const CRect rc(10, 10, 10 + state.cx + 7, 10 + state.cy + 5);
    // The button is 7 wider and 5 higher than the glyph: 7 / 2 = 3 to the left and 5 / 2 = 2
    // above, with the odd pixel going to the right and bottom.
    const CPoint at(rc.left + 3, rc.top + 2);
    for (BOOL hot : {FALSE, TRUE}) {
        for (BOOL pressed : {FALSE, TRUE}) {
            CUTKMessageBarButton button;
            button.m_nID = SC_CLOSE;
            button.m_rcButton = rc;
            button.m_bHot = hot;
            button.m_bPressed = pressed;
            DrawCanvas canvas(rc.right + 10, rc.bottom + 10, kPaper);
            theme->DrawMessageBarButton(canvas.dc(), &button);
            int drawn = 0;
            for (int y = 0; y < rc.bottom + 10; ++y) {
                for (int x = 0; x < rc.right + 10; ++x) {
                    // Pixels of the face, the border or the bare canvas don't decode as part of
                    // the glyph and are skipped.
                    const ProbeHit hit = Probe("FRAMECAPTIONCLOSE17", canvas.At(x, y));
                    if (hit.state < 0) {
                        continue;
                    }
                    ++drawn;
                    EXPECT_EQ(hit.state, 0);
                    EXPECT_EQ(hit.region, office2007probe::kCentre);
                    EXPECT_TRUE(CRect(at, state).PtInRect(CPoint(x, y))) << x << "," << y;
                }
            }
            // Together with the position check this proves that the glyph is drawn whole and at
            // its own size: each canvas pixel is visited once, every hit lies in the expected
            // rectangle, and the hits are exactly enough to fill it.
            EXPECT_EQ(drawn, state.cx * state.cy) << "hot " << hot << " pressed " << pressed;
        }
    }
}

TEST(Office2007Theme, WorkspaceImageOnTopThenTwoThirdsAndOneThirdGradients)
{
    ScopedProbeSet probe(nullptr, ScopedProbeSet::kNoModule);
    ASSERT_TRUE(probe.found);
    Theme theme;
    CUTKOffice2007Image* top = theme->GetImage(L"WORKSPACETOPLEFT");
    ASSERT_NE(top, nullptr);
    const CSize image = top->GetExtent();
    // 260 rows below the image: 173 in the first gradient, 87 in the second.
    const int height = image.cy + 260;
    const int width = image.cx + 100;
    const COLORREF first = RGB(255, 0, 0);
    const COLORREF middle = RGB(0, 0, 255);
    theme->m_clrWorkspaceClientTop = first;
    theme->m_clrWorkspaceClientMiddle = middle;
    theme->m_clrWorkspaceClientBottom = middle;  // the second gradient solid
    // Four extra rows below the workspace show whether anything is painted past its bottom edge.
    DrawCanvas canvas(width, height + 4, kPaper);
    // It starts 20 rows below the image, inside the first gradient, and ends at column 30, away
    // from the column where the rows are counted.
    const CRect excluded(10, image.cy + 20, 30, image.cy + 40);
    theme->FillWorkspace(canvas.dc(), CRect(0, 0, width, height), excluded);

    // The image's last column stretches to the right edge.
    const int y = image.cy / 2;
    EXPECT_EQ(Probe("WORKSPACETOPLEFT", canvas.At(0, y)).region, office2007probe::kLeft);
    // Columns up to the last but one decode as the left region and the last as the centre. Finding
    // the centre again at the window's right edge shows that only this last column was stretched.
    EXPECT_EQ(Probe("WORKSPACETOPLEFT", canvas.At(image.cx - 2, y)).region, office2007probe::kLeft);
    EXPECT_EQ(Probe("WORKSPACETOPLEFT", canvas.At(image.cx - 1, y)).region,
              office2007probe::kCentre);
    EXPECT_EQ(Probe("WORKSPACETOPLEFT", canvas.At(width - 1, y)).region, office2007probe::kCentre);
    EXPECT_EQ(Probe("WORKSPACETOPLEFT", canvas.At(width - 1, image.cy - 1)).state, 0);

    int firstRows = 0;
    int secondRows = 0;
    // The second gradient has the same colour at both ends, so a row exactly in that colour counts
    // as the second gradient and any other row as the first.
    for (int row = image.cy; row < height; ++row) {
        (canvas.At(width - 5, row) == middle ? secondRows : firstRows) += 1;
    }
    EXPECT_EQ(firstRows, 173);
    EXPECT_EQ(secondRows, 87);
    EXPECT_EQ(canvas.At(width - 5, image.cy), first);
    // The last row of the first gradient must not yet reach the middle colour, or the count above
    // would give it to the second.
    EXPECT_NE(canvas.At(width - 5, image.cy + 172), middle);
    EXPECT_EQ(canvas.At(width - 5, image.cy + 173), middle);
    EXPECT_EQ(canvas.At(width - 5, height), kPaper);
    // The excluded rectangle is left as it was.
    EXPECT_EQ(canvas.At(excluded.left, excluded.top), kPaper);
    EXPECT_EQ(canvas.At(excluded.right - 1, excluded.bottom - 1), kPaper);
    // The column at the excluded rectangle's right edge already lies outside it and must be
    // painted.
    EXPECT_NE(canvas.At(excluded.right, excluded.top), kPaper);
}

TEST(Office2007Theme, ReplacingTheThemeEmptiesTheImageCache)
{
    ScopedProbeSet probe(nullptr, ScopedProbeSet::kNoModule);
    ASSERT_TRUE(probe.found);
    {
        // The inner scope releases the theme while the probe set is still installed, so an empty
        // cache afterwards comes from the theme's end and not from a change of module.
        Theme theme;
        DrawCanvas canvas(200, 200, kPaper);
        theme->FillWorkspace(canvas.dc(), CRect(0, 0, 200, 200));
        EXPECT_GE(GetOffice2007Images()->GetCachedCount(), 1);
    }
    EXPECT_EQ(GetOffice2007Images()->GetCachedCount(), 0);
    // The next user loads the image again.
    EXPECT_NE(CUTKOffice2007Theme::LoadImage(L"WORKSPACETOPLEFT"), nullptr);
    // Exactly one: the reload started from an empty cache, and asking for an image works without
    // any theme object.
    EXPECT_EQ(GetOffice2007Images()->GetCachedCount(), 1);
}

TEST(Office2007Theme, SwitchingToAndFromItKeepsNoGdiObjectsAndDropsTheImages)
{
    ScopedProbeSet probe(nullptr, ScopedProbeSet::kNoModule);
    ASSERT_TRUE(probe.found);
    DrawCanvas canvas(200, 120, kPaper);
    StatusBar status(CRect(0, 0, 200, 22));
    CUTKMessageBarButton close;
    close.m_nID = SC_CLOSE;
    close.m_rcButton = CRect(150, 30, 180, 50);
    // One round switches to this theme, draws with it, switches to Office 2003 and draws with
    // that. Drawing comes before each check because images are loaded only when they are asked
    // for.
    auto round = [&]() {
        PM::SetTheme(utkThemeOffice2007);
        // The cast holds only because SetTheme has just installed this very theme; after the next
        // SetTheme the pointer must not be used.
        auto* theme = static_cast<CUTKOffice2007Theme*>(PM::GetGlobalPaintManager());
        theme->FillWorkspace(canvas.dc(), CRect(0, 0, 200, 120), CRect(10, 10, 20, 20));
        theme->DrawMessageBarButton(canvas.dc(), &close);
        theme->FillStatusBar(canvas.dc(), &status);
        // At least two: the workspace image and the close button's glyph.
        EXPECT_GE(GetOffice2007Images()->GetCachedCount(), 2);
        PM::SetTheme(utkThemeOffice2003);
        EXPECT_EQ(GetOffice2007Images()->GetCachedCount(), 0);
        PM::GetGlobalPaintManager()->FillStatusBar(canvas.dc(), &status);
    };
    // GetGuiResources answers 0 under Wine, and switching themes frees objects in an order
    // that moves single slots around; objects kept every round instead push up the highest
    // slot that a batch of new objects reaches once the free slots are used up.
    auto highWater = []() {
        // All 300 brushes are alive at once, so they use up the free low slots before the highest
        // one is read. Deleting each as it was made would hand out the same slot again and measure
        // nothing.
        std::vector<HBRUSH> brushes(300);
        WORD highest = 0;
        for (HBRUSH& brush : brushes) {
            brush = ::CreateSolidBrush(RGB(9, 9, 9));
            // The low word of a GDI handle is its slot in the handle table.
            highest = std::max(highest, LOWORD(reinterpret_cast<UINT_PTR>(brush)));
        }
        for (HBRUSH brush : brushes) {
            ::DeleteObject(brush);
        }
        return highest;
    };
    round();
    round();
    const WORD before = highWater();
    for (int i = 0; i < 100; ++i) {
        round();
    }
    // One object kept per round would add about 100 slots, far beyond the 20 allowed for slots
    // that merely moved.
    EXPECT_LE(highWater(), before + 20) << "100 rounds";
    // Switching leaves a global paint manager behind, so it is ended here, before the probe set
    // goes out of scope.
    PM::Done();
}

TEST(Office2007Theme, TheProbeStyleTextGivesEveryTargetItsKeysColour)
{
    // The probe text spells the vocabulary independently of this file's style text.
    ScopedProbeSet probe(nullptr, ScopedProbeSet::kNoModule);
    ASSERT_TRUE(probe.found);
    Theme theme;
    for (const KeyCase& c : kKeys) {
        std::string key = c.key;
        // Cuts off the note after the space: "DockBarFace (first)" becomes "DockBarFace". Without
        // a space, find gives npos and substr returns the whole key.
        key = key.substr(0, key.find(' '));
        EXPECT_EQ(c.target(theme.paint), office2007probe::ProbeKeyColor(c.section, key.c_str()))
            << c.section << "/" << c.key;
    }
}

TEST(Office2007Theme, WithoutItsKeysTheInheritedDrawingUsesOnlyTheFixedColours)
{
    std::unique_ptr<StyleModule> none(KeylessStyle());
    Theme theme;
    // Every key is missing: only the colours the theme sets itself may show (the grey of
    // indexes 35, 58 and 60 frames disabled checked items).
    const COLORREF fixedGrey = RGB(141, 141, 141);
    int greyStates = 0;
    for (int barType : {PM::kBarTypeMenuBar, PM::kBarTypeNormal, PM::kBarTypePopup}) {
        // The five low bits are the five flags, so all 32 combinations run for each of the three
        // bar types, 96 drawings in all.
        for (int state = 0; state < 32; ++state) {
            DrawCanvas canvas(40, 30, kPaper);
            theme->DrawRectangle(canvas.dc(), CRect(5, 5, 35, 25), state & 1, (state >> 1) & 1,
                                 (state >> 2) & 1, (state >> 3) & 1, (state >> 4) & 1, barType,
                                 barType == PM::kBarTypePopup ? PM::kBarPopup : PM::kBarTop);
            bool grey = false;
            for (int y = 0; y < 30; ++y) {
                for (int x = 0; x < 40; ++x) {
                    const COLORREF c = canvas.At(x, y);
                    grey = grey || c == fixedGrey;
                    // Any third colour would mean that a missing key was painted as if it held a
                    // value, or that a colour of the base theme came through.
                    ASSERT_TRUE(c == kPaper || c == fixedGrey)
                        << "bar " << barType << " state " << state << " at " << x << "," << y;
                }
            }
            greyStates += grey ? 1 : 0;
        }
    }
    // Without this the test would also pass if DrawRectangle never drew anything.
    EXPECT_GT(greyStates, 0);
    DrawCanvas gutter(40, 30, kPaper);
    // The two gutters fill the left and right halves of the canvas, one for each value of the last
    // argument, so a single look at the whole canvas covers both.
    theme->DrawPopupBarGutter(gutter.dc(), 0, 0, 20, 30, FALSE);
    theme->DrawPopupBarGutter(gutter.dc(), 20, 0, 20, 30, TRUE);
    EXPECT_TRUE(IsPaper(gutter, 40, 30));
}
