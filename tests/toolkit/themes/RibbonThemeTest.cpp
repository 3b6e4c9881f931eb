// Theme 6, the ribbon command-bar theme: its settings, fonts and colours, and its drawing read
// back from 32-bit DIB sections over the probe set (office2007_probe.dll, every image state one
// flat colour, Office2007Probe.h), as tables of states: buttons, split buttons, check boxes and
// radio buttons, combo and edit fields, spin buttons, status bar switches and split; the
// regions of popups and keyboard tips on real windows.
#include "tests/toolkit/common/DrawCanvas.h"
#include "tests/toolkit/themes/Office2007Probe.h"
#include "tests/toolkit/themes/ScopedProbeSet.h"
#include "tests/toolkit/themes/ThemeDrawDoubles.h"
#include "toolkit/common/CUTKOffice2007Images.h"
#include "toolkit/common/CUTKShadowManager.h"
#include "toolkit/common/NonClientMetrics.h"
#include "toolkit/common/OSVersionInfo.h"
#include "toolkit/controls/CUTKControls.h"
#include "toolkit/controls/IUTKControlGroup.h"
#include "toolkit/themes/CUTKFramePaintManager.h"
#include "toolkit/themes/CUTKRibbonTheme.h"
#include "toolkit/themes/RibbonPainterSeam.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using orvane::test::DrawBar;
using orvane::test::DrawCanvas;
using orvane::test::TestControl;
using orvane::test::WindowBar;
using PM = CUTKPaintManager;

using office2007probe::ScopedProbeSet;

namespace {

// Every canvas starts filled with this, so a pixel that still has it was not drawn on.
constexpr COLORREF kPaper = RGB(1, 2, 3);
// All 32 bits set. RGB() leaves the top byte zero, so no colour made with it can equal this value.
constexpr COLORREF kNone = static_cast<COLORREF>(-1);
constexpr int kNo = -1;  // nothing of the image drawn

// A style text of this program ("RIBBONTHEMETEST_INI", RibbonThemeStyle.rc) and no images, or
// with a null name a module with neither.
class StyleModule {
public:
    explicit StyleModule(LPCWSTR style)
    {
        // kernel32 is loaded in every Windows process, so its handle is there without loading
        // anything. GetModuleHandleW adds no reference, and so the handle must not be freed.
        HMODULE module = style != nullptr ? ::GetModuleHandleW(nullptr)
                                          : ::GetModuleHandleW(L"kernel32.dll");
        found = GetOffice2007Images()->SetResourceModule(module, style, FALSE);
    }
    // The image set is shared by the whole process, so it is put back to no module for the next
    // test. Tests declare this object before their Theme: locals go in reverse order, and the
    // theme is released while its style is still set.
    ~StyleModule() { GetOffice2007Images()->SetResourceModule(nullptr, nullptr, FALSE); }
    StyleModule(const StyleModule&) = delete;
    StyleModule& operator=(const StyleModule&) = delete;
    BOOL found = FALSE;
};

// Theme 6 from the factory, refreshed, released at the end of the test.
struct Theme {
    // The cast is unchecked and relies on the factory answering with a CUTKRibbonTheme for this
    // number, which the first test confirms through the run-time class.
    Theme() : paint(static_cast<CUTKRibbonTheme*>(PM::CreateTheme(utkThemeRibbon)))
    {
        // Colours and fonts are read here, so a style or probe set must be in place before a Theme
        // is made, and colours a test sets by hand must come afterwards.
        paint->RefreshMetrics();
    }
    ~Theme() { paint->InternalRelease(); }
    Theme(const Theme&) = delete;
    Theme& operator=(const Theme&) = delete;
    CUTKRibbonTheme* operator->() const { return paint; }
    CUTKRibbonTheme* paint;
};

// The state of the probe image a pixel shows, kNo for a pixel of anything else.
int StateAt(const DrawCanvas& canvas, int x, int y, const char* image)
{
    int state = 0;
    int region = 0;
    // DecodeProbe's region is dropped here. A pixel of some other image also gives kNo, so kNo
    // alone does not mean that the pixel is unpainted.
    return office2007probe::DecodeProbe(image, canvas.At(x, y), &state, &region) ? state : kNo;
}

// A bar whose ribbon answers the test sets.
class RibbonBar : public DrawBar {
public:
    RibbonBar(int type, int position) : DrawBar(type, position) {}
    BOOL IsBarRibbon() const override { return m_ribbon; }
    BOOL IsRectInBarFrameCaption(const RECT& rc) const override
    {
        CRect meet;
        // IntersectRect fails on an empty result, so a rectangle that only touches the caption
        // does not count, and neither does any rectangle while the caption has its empty default.
        return m_ribbon && meet.IntersectRect(&rc, &m_caption);
    }
    BOOL IsBarSiteMaximized() const override { return m_maximized; }
    BOOL m_ribbon = FALSE;
    CRect m_caption{0, 0, 0, 0};
    BOOL m_maximized = FALSE;
};

// A control whose ribbon and field answers the test sets.
class RibbonControl : public TestControl {
public:
    RibbonControl(CUTKCommandBar* bar, int type, CRect rc) : TestControl(bar, type, L"", rc) {}
    BOOL IsControlQuickAccess() const override { return m_quickAccess; }
    // Joined implies grouped, so a test that sets only m_joined gets a consistent pair of answers.
    BOOL IsControlInRibbonGroup() const override { return m_inGroup || m_joined; }
    BOOL IsControlInJoinedGroup() const override { return m_joined; }
    BOOL IsControlRibbonGroupPopup() const override { return m_groupPopup; }
    BOOL IsControlBeginGroup() const override { return m_beginGroup; }
    IPaintedControl* GetControlNextInOrder() const override { return m_next; }
    BOOL IsEditField() const override { return m_editField; }
    int GetFieldLabelWidth() const override { return m_labelWidth; }
    BOOL HasFieldSpinButtons() const override { return m_spin; }
    BOOL IsFieldEditable() const override { return m_editable; }
    BOOL IsFieldFocused() const override { return m_focused; }
    // With the empty text passed to TestControl and no visible caption, the theme has no letters
    // to put over the pixels that are read back.
    BOOL IsCaptionVisible() const override { return FALSE; }

    BOOL m_quickAccess = FALSE;
    BOOL m_inGroup = FALSE;
    BOOL m_joined = FALSE;
    BOOL m_groupPopup = FALSE;
    IPaintedControl* m_next = nullptr;
    BOOL m_editField = FALSE;
    int m_labelWidth = 0;
    BOOL m_spin = FALSE;
    BOOL m_editable = FALSE;
    BOOL m_focused = FALSE;
};

// Joins a row's values into one string to name it in a failure: {1, 0, 4} becomes "1 0 4 ".
std::string Case(std::initializer_list<int> values)
{
    std::string text;
    for (int v : values) {
        text += std::to_string(v) + " ";
    }
    return text;
}

}  // namespace

TEST(RibbonTheme, FactoryMakesItWithItsSettings)
{
    StyleModule none(L"RIBBONTHEMETEST_INI");
    Theme theme;
    EXPECT_TRUE(theme->IsKindOf(RUNTIME_CLASS(CUTKRibbonTheme)));
    EXPECT_TRUE(theme->IsKindOf(RUNTIME_CLASS(CUTKOffice2007Theme)));
    EXPECT_EQ(theme->GetBaseTheme(), utkThemeRibbon);
    EXPECT_EQ(theme->m_nThemeNumber, utkThemeRibbon);
    CUTKFramePaintManager* frame = theme->GetFramePaintManager();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->m_bSkinStatusBar);
    EXPECT_EQ(frame->GetPaintManager(), theme.paint);
    EXPECT_TRUE(theme->m_bClearTypeTextQuality);
    EXPECT_EQ(theme->m_nSplitButtonDropDownWidth, 12);
    EXPECT_EQ(theme->m_nSplitButtonPopupWidth, 26);
    EXPECT_EQ(theme->m_nReservedMetric, 22);
    EXPECT_FALSE(theme->m_bShowLabelIcons);
    EXPECT_EQ(theme->m_rcReserved, CRect(0, 0, 0, 1));
    EXPECT_EQ(theme->m_strPreferredFace, CString(L"Segoe UI"));
    EXPECT_TRUE(theme->m_bPreferredFaceFound);
    EXPECT_EQ(theme->GetShadowManager()->m_options, CUTKShadowManager::optionAlways);
    EXPECT_EQ(theme->GetShadowManager()->m_shadowColor, RGB(0, 0, 0));
    CRect rc(1, 2, 3, 4);
    // The control may be null, and the rectangle must come back as it went in.
    theme->AdjustExcludeRect(rc, nullptr, FALSE);
    EXPECT_EQ(rc, CRect(1, 2, 3, 4));
}

TEST(RibbonTheme, FontsSizedFromTheMenuFontOrTheGivenSize)
{
    StyleModule none(nullptr);
    NonClientMetrics metrics;
    // The expected sizes in the first rows are worked out from a menu font of 11, so the test
    // stops at once where the system has another.
    ASSERT_EQ(metrics.lfMenuFont.lfHeight, -11) << "Wine's menu font";
    const BOOL segoe = CUTKPaintManager::FontExists(L"Segoe UI");
    // The preferred face is expected only where it is installed; elsewhere the regular font takes
    // the menu font's face, and the test follows the same choice.
    const CString face = segoe ? CString(L"Segoe UI") : CString(metrics.lfMenuFont.lfFaceName);
    struct Row {
        int given;  // the base size a caller sets (0: the menu font's)
        int size;   // s
        int textHeight, controlHeight, splitWidth;
    };
    // Divisions drop the remainder. For 16: 16 x 144 / 96 + 6 = 30 and 16 x 195 / 96 = 32 (from
    // 32.5). For 20: 30 + 6 = 36 and 40 (from 40.6). The given size replaces the menu font's only
    // from above 12.
    const Row rows[] = {
        {0, 11, 22, 22, 12},   // 11 x 144 / 96 + 6 = 22; 11 x 195 / 96 = 22
        {11, 11, 22, 22, 12},  // not above 11: the menu font's
        {12, 11, 22, 22, 12},  // 12 or less counts as 11
        {16, 16, 30, 32, 15},
        {20, 20, 36, 40, 18},
    };
    for (const Row& r : rows) {
        Theme theme;
        // Theme's constructor has already refreshed with the default size, so the fonts have to be
        // made again after the size is set.
        theme->m_nFontHeight = r.given;
        theme->RefreshFonts();
        const std::string what = "given " + std::to_string(r.given);
        EXPECT_EQ(theme->m_nTextHeight, r.textHeight) << what;
        EXPECT_EQ(theme->m_nFixedControlHeight, r.controlHeight) << what;
        EXPECT_EQ(theme->GetControlHeight(), r.textHeight) << what;
        EXPECT_EQ(theme->m_nSplitButtonDropDownWidth, r.splitWidth) << what;
        LOGFONTW regular{};
        ASSERT_NE(theme->m_fontRegular.GetLogFont(&regular), 0) << what;
        // Positive, so GDI takes it as a cell height, not a character height: 11 x 120 / 96 = 13,
        // 16 gives 20 and 20 gives 25.
        EXPECT_EQ(regular.lfHeight, r.size * 120 / 96) << what;
        EXPECT_EQ(regular.lfWeight, FW_NORMAL) << what;
        EXPECT_EQ(CString(regular.lfFaceName), face) << what;
        EXPECT_EQ(regular.lfQuality, 5) << what << " ClearType";
        LOGFONTW title{};
        ASSERT_NE(theme->m_fontIconTitle.GetLogFont(&title), 0) << what;
        EXPECT_EQ(title.lfHeight, r.size * 120 / 96) << what;
        // The title font keeps the menu font's face even where the regular font has Segoe UI; only
        // its size follows the given one.
        EXPECT_EQ(CString(title.lfFaceName), CString(metrics.lfMenuFont.lfFaceName)) << what;
        LOGFONTW bold{};
        ASSERT_NE(theme->m_fontIconTitleBold.GetLogFont(&bold), 0) << what;
        EXPECT_EQ(bold.lfWeight, FW_BOLD) << what;
        LOGFONTW status{};
        ASSERT_NE(theme->m_fontStatus.GetLogFont(&status), 0) << what;
        // The status font ignores the given size and keeps the system's status height in every
        // row.
        EXPECT_EQ(status.lfHeight, metrics.lfStatusFont.lfHeight) << what;
        EXPECT_EQ(status.lfQuality, 5) << what;
    }
}

TEST(RibbonTheme, RibbonKeysGoToTheirColoursAfterTheOffice2007Refresh)
{
    using office2007probe::ProbeKeyColor;
    ScopedProbeSet probe(nullptr, ScopedProbeSet::kNoModule);
    ASSERT_TRUE(probe.found);
    Theme theme;
    // Reads the standard value of an entry, the one a refresh fills in, apart from the custom
    // value that other tests set over it.
    auto index = [&](int i) { return theme->GetColorEntry(i)->GetStandardColor(); };
    EXPECT_EQ(index(46), ProbeKeyColor("Ribbon", "GroupClientText"));
    EXPECT_EQ(index(44), ProbeKeyColor("Ribbon", "MenuPopupText"));
    EXPECT_EQ(index(45), ProbeKeyColor("Ribbon", "ControlHighlightText"));
    // These four fixed greys are the same in the next test, whose style lacks the ribbon keys, so
    // the probe set gives them no colour of its own.
    EXPECT_EQ(index(60), RGB(141, 141, 141));
    EXPECT_EQ(index(35), RGB(167, 167, 167));
    EXPECT_EQ(index(43), RGB(134, 134, 134));
    EXPECT_EQ(index(41), RGB(250, 250, 250));
    EXPECT_EQ(theme->m_clrControlEditNormal, ProbeKeyColor("Ribbon", "ControlEditNormal"));
    EXPECT_EQ(theme->m_clrRibbonText, ProbeKeyColor("Ribbon", "RibbonText"));
    EXPECT_EQ(theme->m_clrRibbonGrayText, ProbeKeyColor("Ribbon", "RibbonGrayText"));
    EXPECT_EQ(theme->m_clrMenuPopupSeparator, ProbeKeyColor("Ribbon", "MenuPopupSeparator"));
    EXPECT_EQ(theme->m_clrMenuGripperShadow, ProbeKeyColor("Ribbon", "MenuPopupGripperShadow"));
    // One key fills both ends of this gradient, so the popup gripper comes out flat, while the
    // expanded gripper below has a key for each end.
    const COLORREF gripper = ProbeKeyColor("Ribbon", "MenuPopupGripper");
    EXPECT_EQ(theme->m_grcPopupGripper.clrLight.GetStandardColor(), gripper);
    EXPECT_EQ(theme->m_grcPopupGripper.clrDark.GetStandardColor(), gripper);
    EXPECT_EQ(theme->m_grcExpandedGripper.clrLight.GetStandardColor(),
              ProbeKeyColor("Ribbon", "MenuPopupExpandedGripperLight"));
    EXPECT_EQ(theme->m_grcExpandedGripper.clrDark.GetStandardColor(),
              ProbeKeyColor("Ribbon", "MenuPopupExpandedGripperDark"));
    EXPECT_EQ(theme->m_grcSecondPopuped.clrLight.GetStandardColor(), RGB(233, 238, 238));
    EXPECT_EQ(theme->m_grcSecondPopuped.clrDark.GetStandardColor(), RGB(233, 238, 238));
    EXPECT_EQ(theme->GetShadowManager()->m_shadowColor, RGB(0, 0, 0));
    // What the Office 2007 refresh read stays where this theme reads nothing.
    EXPECT_EQ(index(53), ProbeKeyColor("Toolbar", "ControlEditBorder"));
}

TEST(RibbonTheme, WithoutItsKeysTheKeysTakeTheirDefaults)
{
    StyleModule none(L"RIBBONTHEMETEST_INI");
    ASSERT_TRUE(none.found);
    Theme theme;
    auto index = [&](int i) { return theme->GetColorEntry(i)->GetStandardColor(); };
    // These text entries have no fallback colour: a missing key leaves kNone in them. A style
    // without ribbon keys therefore gives no usable text colour here, unlike the greys that
    // follow.
    for (int i : {46, 44, 45}) {
        EXPECT_EQ(index(i), kNone) << i;
    }
    EXPECT_EQ(index(60), RGB(141, 141, 141));
    EXPECT_EQ(index(35), RGB(167, 167, 167));
    EXPECT_EQ(index(43), RGB(134, 134, 134));
    EXPECT_EQ(index(41), RGB(250, 250, 250));
    EXPECT_EQ(theme->m_clrControlEditNormal, kNone);
    EXPECT_EQ(theme->m_clrRibbonText, kNone);
    // Gray text falls back to the same gray as entry 60, while the plain ribbon text above it has
    // no fallback.
    EXPECT_EQ(theme->m_clrRibbonGrayText, RGB(141, 141, 141));
    EXPECT_EQ(theme->m_clrMenuPopupSeparator, RGB(197, 197, 197));
    EXPECT_EQ(theme->m_clrMenuGripperShadow, RGB(197, 197, 197));
    EXPECT_EQ(theme->m_grcPopupGripper.clrLight.GetStandardColor(), kNone);
}

TEST(RibbonTheme, RectangleTextColoursByBarAndState)
{
    StyleModule none(L"RIBBONTHEMETEST_INI");
    Theme theme;
    const COLORREF indexes[] = {RGB(44, 0, 0), RGB(35, 0, 0), RGB(46, 0, 0), RGB(60, 0, 0)};
    const int numbers[] = {44, 35, 46, 60};
    // The red part of each colour is the entry's own number, so a failing comparison prints which
    // entry was used.
    for (int i = 0; i < 4; ++i) {
        theme->GetColorEntry(numbers[i])->SetCustomValue(indexes[i]);
    }
    theme->m_clrMenuBarText = RGB(7, 7, 7);
    struct Row {
        BOOL selected, pressed, enabled, checked, popuped;
        int barType;
        COLORREF text;
    };
    // Only the idle, enabled item of a menu bar takes m_clrMenuBarText; selected, it joins the
    // toolbar rule. Toolbars use 46 when enabled, whether or not pressed and checked, and 60 when
    // disabled. Popups use 44 and 35 in the same way, and selection changes neither.
    const Row rows[] = {
        {0, 0, 1, 0, 0, PM::kBarTypeMenuBar, RGB(7, 7, 7)},  // the menu bar's idle text
        {1, 0, 1, 0, 0, PM::kBarTypeMenuBar, RGB(46, 0, 0)},
        {0, 0, 0, 0, 0, PM::kBarTypeMenuBar, RGB(60, 0, 0)},
        {0, 0, 1, 0, 0, PM::kBarTypeNormal, RGB(46, 0, 0)},
        {0, 1, 1, 1, 0, PM::kBarTypeNormal, RGB(46, 0, 0)},
        {0, 0, 0, 0, 0, PM::kBarTypeNormal, RGB(60, 0, 0)},
        {0, 0, 1, 0, 0, PM::kBarTypePopup, RGB(44, 0, 0)},
        {1, 0, 1, 0, 0, PM::kBarTypePopup, RGB(44, 0, 0)},
        {1, 0, 0, 0, 0, PM::kBarTypePopup, RGB(35, 0, 0)},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(theme->GetRectangleTextColor(r.selected, r.pressed, r.enabled, r.checked,
                                               r.popuped, r.barType, PM::kBarTop),
                  r.text)
            << Case({r.selected, r.pressed, r.enabled, r.checked, r.popuped, r.barType});
    }
}

TEST(RibbonTheme, ControlTextColoursOnARibbonBar)
{
    StyleModule none(L"RIBBONTHEMETEST_INI");
    Theme theme;
    theme->m_clrRibbonText = RGB(10, 20, 30);
    theme->m_clrRibbonGrayText = RGB(40, 50, 60);
    theme->GetColorEntry(46)->SetCustomValue(RGB(46, 0, 0));
    theme->GetColorEntry(60)->SetCustomValue(RGB(60, 0, 0));
    RibbonBar bar(PM::kBarTypeNormal, PM::kBarTop);
    bar.m_ribbon = TRUE;
    bar.m_caption = CRect(0, 0, 300, 20);
    const bool win7 = GetOSVersionInfo()->IsWin7OrGreater() != FALSE;
    const COLORREF quickInCaption = RGB(0, 0, 0);  // black on Windows 7; black unmaximised
    struct Row {
        const char* what;
        bool ribbon;
        int type;
        int selected;
        BOOL enabled;
        bool inGroup, quickAccess, groupPopup;
        // The control spans top + 2 to top + 18: with 0 that is rows 2 to 18, inside the caption
        // of 0 to 20; with 30 it is 32 to 48, clear of it.
        int top;  // 0: in the caption
        COLORREF text;
    };
    // The ribbon colours hold for an idle or disabled button straight on a ribbon bar. A hot
    // button falls back to the base rule and entry 46, but a hot check box, radio button or group
    // popup keeps the ribbon text. Membership of a group also brings the base rule back.
    const Row rows[] = {
        {"idle button", true, PM::kControlButton, 0, 1, false, false, false, 30, RGB(10, 20, 30)},
        {"disabled button", true, PM::kControlButton, 0, 0, false, false, false, 30,
         RGB(40, 50, 60)},
        {"hot button: base rule", true, PM::kControlButton, 1, 1, false, false, false, 30,
         RGB(46, 0, 0)},
        {"hot check box", true, PM::kControlCheckBox, 1, 1, false, false, false, 30,
         RGB(10, 20, 30)},
        {"hot option", true, PM::kControlRadioButton, 1, 1, false, false, false, 30,
         RGB(10, 20, 30)},
        {"hot group popup", true, PM::kControlPopup, 1, 1, false, false, true, 30,
         RGB(10, 20, 30)},
        {"in a group: base rule", true, PM::kControlButton, 0, 1, true, false, false, 30,
         RGB(46, 0, 0)},
        {"not a ribbon: base rule", false, PM::kControlButton, 0, 1, false, false, false, 30,
         RGB(46, 0, 0)},
        {"quick access below the caption", true, PM::kControlButton, 0, 1, false, true, false,
         30, RGB(10, 20, 30)},
        {"quick access in the caption", true, PM::kControlButton, 0, 1, false, true, false, 0,
         quickInCaption},
    };
    for (const Row& r : rows) {
        // The bar is shared by the rows, so its ribbon answer is set again for each one, before
        // the control is asked for its colour.
        bar.m_ribbon = r.ribbon ? TRUE : FALSE;
        RibbonControl control(&bar, r.type, CRect(10, r.top + 2, 40, r.top + 18));
        control.m_selected = r.selected;
        control.m_enabled = r.enabled;
        control.m_inGroup = r.inGroup;
        control.m_quickAccess = r.quickAccess;
        control.m_groupPopup = r.groupPopup;
        EXPECT_EQ(theme->GetControlTextColor(&control), r.text) << r.what;
    }
    // Before Windows 7 a maximised frame's caption is dark: white text there.
    bar.m_ribbon = TRUE;
    bar.m_maximized = TRUE;
    RibbonControl quick(&bar, PM::kControlButton, CRect(10, 2, 40, 18));
    quick.m_quickAccess = TRUE;
    EXPECT_EQ(theme->GetControlTextColor(&quick), win7 ? RGB(0, 0, 0) : RGB(255, 255, 255));
}

TEST(RibbonTheme, EditBackColourByState)
{
    StyleModule none(L"RIBBONTHEMETEST_INI");
    Theme theme;
    // COLOR_BTNFACE is 15 and COLOR_WINDOW is 5, so the red parts again name the entries that were
    // used.
    theme->GetColorEntry(COLOR_BTNFACE)->SetCustomValue(RGB(15, 0, 0));
    theme->GetColorEntry(COLOR_WINDOW)->SetCustomValue(RGB(5, 0, 0));
    theme->GetColorEntry(41)->SetCustomValue(RGB(41, 0, 0));
    theme->m_clrControlEditNormal = RGB(99, 99, 99);
    DrawBar toolbar(PM::kBarTypeNormal, PM::kBarTop);
    DrawBar popup(PM::kBarTypePopup, PM::kBarPopup);
    struct Row {
        DrawBar* bar;
        BOOL enabled;
        int selected;
        COLORREF back;
    };
    // The rows follow the order of the tests: disabled wins even when selected (15), then selected
    // takes the window colour (5), and only an idle field depends on its bar: 41 on a popup,
    // m_clrControlEditNormal on a toolbar.
    const Row rows[] = {
        {&toolbar, 0, 1, RGB(15, 0, 0)}, {&toolbar, 1, 1, RGB(5, 0, 0)},
        {&popup, 1, 1, RGB(5, 0, 0)},    {&popup, 1, 0, RGB(41, 0, 0)},
        {&toolbar, 1, 0, RGB(99, 99, 99)},
    };
    for (const Row& r : rows) {
        RibbonControl edit(r.bar, PM::kControlEdit, CRect(0, 0, 80, 22));
        edit.m_enabled = r.enabled;
        edit.m_selected = r.selected;
        EXPECT_EQ(theme->GetControlEditBackColor(&edit), r.back)
            << Case({r.bar->GetBarType(), r.enabled, r.selected});
    }
}

TEST(RibbonTheme, ButtonFacesByStateAndHeight)
{
    ScopedProbeSet probe(nullptr, ScopedProbeSet::kNoModule);
    ASSERT_TRUE(probe.found);
    Theme theme;
    struct Row {
        int selected, pressed;
        BOOL enabled, checked, popuped;
        int state;  // of the 4-state strip (0 hot, 1 pressed, 2 checked, 3 checked and hot)
    };
    // An open popup shows as checked even when pressed, and a press with selection beats a check
    // mark. Pressed 1 without selection looks merely hot, while pressed 2 or 3 counts as pressed
    // by itself. A disabled button draws nothing for selected 1 but the hot face for selected 2 or
    // 3.
    const Row rows[] = {
        {1, 0, 1, 0, 0, 0},   {1, 1, 1, 0, 0, 1},   {0, 1, 1, 0, 0, 0},  {0, 0, 1, 0, 0, kNo},
        {0, 2, 1, 0, 0, 1},   {0, 3, 1, 0, 0, 1},   {0, 0, 1, 0, 1, 2},  {1, 1, 1, 0, 1, 2},
        {1, 0, 1, 1, 0, 3},   {0, 0, 1, 1, 0, 2},   {1, 1, 1, 1, 0, 1},  {0, 1, 1, 1, 0, 0},
        {2, 0, 0, 0, 0, 0},   {3, 1, 0, 1, 0, 0},   {1, 0, 0, 0, 0, kNo}, {0, 1, 0, 0, 1, kNo},
    };
    struct Size {
        int height;
        const char* image;
    };
    // The heights stand on both sides of the switch between strips: up to 32 the small strip is
    // stretched, from 33 the large one is used.
    for (const Size& size : {Size{22, "TOOLBARBUTTONS22"}, Size{32, "TOOLBARBUTTONS22"},
                             Size{33, "TOOLBARBUTTONS50"}, Size{50, "TOOLBARBUTTONS50"}}) {
        for (const Row& r : rows) {
            DrawCanvas canvas(60, 60, kPaper);
            theme->DrawRectangle(canvas.dc(), CRect(2, 2, 52, 2 + size.height), r.selected,
                                 r.pressed, r.enabled, r.checked, r.popuped, PM::kBarTypeNormal,
                                 PM::kBarTop);
            const std::string what = Case({size.height, r.selected, r.pressed, r.enabled,
                                           r.checked, r.popuped});
            // The sample is at the middle of the 50-wide button, x = 2 + 24, well away from the
            // image's borders.
            EXPECT_EQ(StateAt(canvas, 26, 2 + size.height / 2, size.image), r.state) << what;
            // kNo would also come from a face drawn out of the wrong strip, so the bare paper is
            // checked as well.
            if (r.state == kNo) {
                EXPECT_EQ(canvas.At(26, 2 + size.height / 2), kPaper) << what;
            }
        }
    }
}

TEST(RibbonTheme, MenuItemFacesOnPopupBars)
{
    ScopedProbeSet probe(nullptr, ScopedProbeSet::kNoModule);
    ASSERT_TRUE(probe.found);
    Theme theme;
    struct Row {
        int selected;
        BOOL enabled, checked;
        int height;
        const char* image;
        int state;
    };
    // A check mark's face comes before selection, and its state is 0 enabled, 1 disabled.
    // Otherwise the height picks the image, with 32 the last for the small one. A disabled item
    // has a face of its own for selected 2 and 3.
    const Row rows[] = {
        {0, 1, 1, 22, "MENUCHECKEDITEM", 0},
        {1, 1, 1, 22, "MENUCHECKEDITEM", 0},
        {0, 0, 1, 22, "MENUCHECKEDITEM", 1},
        {1, 1, 0, 22, "MENUSELECTEDITEM22", 0},
        {1, 1, 0, 32, "MENUSELECTEDITEM22", 0},
        {1, 1, 0, 33, "MENUSELECTEDITEM54", 0},
        {2, 0, 0, 22, "MENUSELECTEDDISABLEDITEM22", 0},
        {3, 0, 0, 40, "MENUSELECTEDDISABLEDITEM54", 0},
    };
    for (const Row& r : rows) {
        DrawCanvas canvas(60, 50, kPaper);
        theme->DrawRectangle(canvas.dc(), CRect(0, 0, 50, r.height), r.selected, FALSE,
                             r.enabled, r.checked, FALSE, PM::kBarTypePopup, PM::kBarPopup);
        EXPECT_EQ(StateAt(canvas, 25, r.height / 2, r.image), r.state)
            << r.image << " " << Case({r.selected, r.enabled, r.checked, r.height});
    }
    // A disabled item selected by the mouse has none of the images (the Office 2003 rule).
    DrawCanvas canvas(60, 50, kPaper);
    theme->DrawRectangle(canvas.dc(), CRect(0, 0, 50, 22), 1, FALSE, FALSE, FALSE, FALSE,
                         PM::kBarTypePopup, PM::kBarPopup);
    for (const char* image : {"MENUSELECTEDITEM22", "MENUSELECTEDDISABLEDITEM22"}) {
        EXPECT_EQ(StateAt(canvas, 25, 11, image), kNo) << image;
    }
}

namespace {

// enabled is an int because it carries 4 and 5 besides 0 and 1. Both strips begin with the hot
// state 0. When only the other part is hot, the button shows 5 and the drop-down 4; a part
// switched off by itself shows 4 on the button and 3 on the drop-down. An open popup gives the
// drop-down 2, and a checked idle button gives 2 to both.
struct SplitRow {
    int selected, pressed;
    BOOL popuped, checked;
    int enabled;
    int button, drop;  // states in the strips of 6 and 5
};

// Both parts of a split button, every state rule; E 4 and 5 enable one part only.
const SplitRow kSplitRows[] = {
    {0, 0, 0, 0, 1, kNo, kNo}, {4, 0, 0, 0, 1, 0, 4},   {5, 0, 0, 0, 1, 5, 0},
    {1, 0, 0, 0, 1, 5, 4},     {1, 1, 0, 0, 1, 1, 0},   {0, 1, 0, 0, 1, 5, 4},
    {0, 2, 0, 0, 1, 1, 0},     {0, 0, 1, 0, 1, 5, 2},   {4, 1, 1, 0, 1, 5, 2},
    {0, 0, 0, 1, 1, 2, 2},     {4, 0, 0, 1, 1, 3, 4},   {1, 1, 0, 1, 1, 1, 0},
    {0, 1, 0, 1, 1, 2, 4},     {0, 0, 0, 0, 0, kNo, kNo}, {2, 0, 0, 0, 0, 5, 4},
    {1, 1, 0, 0, 0, kNo, kNo}, {4, 0, 0, 0, 4, 0, 3},   {0, 0, 1, 0, 4, 5, 3},
    {0, 0, 0, 0, 4, kNo, kNo}, {5, 0, 0, 0, 5, 4, 0},   {0, 1, 0, 0, 5, 4, 4},
    {0, 0, 0, 1, 5, 2, 2},
};

}  // namespace

TEST(RibbonTheme, SplitButtonPartsByState)
{
    ScopedProbeSet probe(nullptr, ScopedProbeSet::kNoModule);
    ASSERT_TRUE(probe.found);
    Theme theme;
    RibbonBar bar(PM::kBarTypeNormal, PM::kBarTop);
    // Beside: the drop-down part the last 12 pixels; below: the last split drop-down height.
    const int dropHeight = theme->GetSplitDropDownHeight();
    struct Layout {
        int style;
        CRect rc;
        CPoint button, drop;
        const char* buttonImage;
        const char* dropImage;
    };
    // Beside, the drop-down part is columns 48 to 59, and (57, 3) is high enough to miss the arrow
    // at the middle. Below, one sample is 2 rows above the line between the parts and the other is
    // 2 rows from the bottom edge.
    const Layout layouts[] = {
        {PM::kButtonIcon, CRect(0, 0, 60, 22), CPoint(20, 11), CPoint(57, 3),
         "TOOLBARBUTTONSSPLIT22", "TOOLBARBUTTONSSPLITDROPDOWN22"},
        {PM::kButtonIconAndCaptionBelow, CRect(0, 0, 44, 66), CPoint(22, 66 - dropHeight - 2),
         CPoint(22, 64), "TOOLBARBUTTONSSPLIT50", "TOOLBARBUTTONSSPLITDROPDOWN50"},
    };
    for (const Layout& layout : layouts) {
        for (const SplitRow& r : kSplitRows) {
            RibbonControl split(&bar, PM::kControlSplitButtonPopup, layout.rc);
            split.m_style = layout.style;
            split.m_selected = r.selected;
            split.m_pressed = r.pressed;
            split.m_open = r.popuped;
            split.m_checked = r.checked;
            split.m_enabled = r.enabled;
            DrawCanvas canvas(70, 70, kPaper);
            theme->DrawSplitButtonFrame(canvas.dc(), &split, layout.rc);
            const std::string what =
                Case({layout.style, r.selected, r.pressed, r.popuped, r.checked, r.enabled});
            EXPECT_EQ(StateAt(canvas, layout.button.x, layout.button.y, layout.buttonImage),
                      r.button)
                << "button " << what;
            EXPECT_EQ(StateAt(canvas, layout.drop.x, layout.drop.y, layout.dropImage), r.drop)
                << "drop-down " << what;
            // The frame leaves the text colour in the DC, where later text drawing picks it up.
            // Any enabled value but 0 counts as enabled here, so 4 and 5 also get the normal text
            // colour.
            EXPECT_EQ(::GetTextColor(canvas.hdc()),
                      r.enabled != 0 ? RGB(21, 66, 139) : RGB(141, 141, 141))
                << what;
        }
    }
    // The drop-down glyph beside: at (right - 12 / 2 - 1, middle), disabled for E 4.
    struct Glyph {
        int selected;
        int enabled;
        int state;
    };
    // The arrow follows the drop-down part, not the whole button: enabled 4 switches off only that
    // part and gives the same disabled arrow, 3, as a button that is off altogether.
    for (const Glyph& g : {Glyph{0, 1, 0}, Glyph{4, 1, 1}, Glyph{0, 4, 3}, Glyph{0, 0, 3}}) {
        RibbonControl split(&bar, PM::kControlSplitButtonPopup, CRect(0, 0, 60, 22));
        split.m_selected = g.selected;
        split.m_enabled = g.enabled;
        DrawCanvas canvas(70, 30, kPaper);
        theme->DrawSplitButtonFrame(canvas.dc(), &split, CRect(0, 0, 60, 22));
        // x = 60 - 12 / 2 - 1 = 53.
        EXPECT_EQ(StateAt(canvas, 53, 10, "TOOLBARBUTTONDROPDOWNGLYPH"), g.state)
            << Case({g.selected, g.enabled});
        EXPECT_EQ(StateAt(canvas, 56, 10, "TOOLBARBUTTONDROPDOWNGLYPH"), kNo) << "5 wide";
    }
}

TEST(RibbonTheme, JoinedGroupSplitButtonsUseTheSpecialStripsOneStateHigher)
{
    ScopedProbeSet probe(nullptr, ScopedProbeSet::kNoModule);
    ASSERT_TRUE(probe.found);
    Theme theme;
    RibbonBar bar(PM::kBarTypeNormal, PM::kBarTop);
    const CRect rc(0, 0, 60, 22);
    // The same table serves again: in these strips each drawn state is one higher. Selected 4, for
    // example, gives 0 and 4 in the plain strips and 1 and 5 here. What draws nothing there still
    // draws nothing, so kNo is not moved up.
    for (const SplitRow& r : kSplitRows) {
        RibbonControl split(&bar, PM::kControlSplitButtonPopup, rc);
        split.m_joined = TRUE;
        // Caption below is drawn beside in a joined group.
        split.m_style = PM::kButtonIconAndCaptionBelow;
        split.m_selected = r.selected;
        split.m_pressed = r.pressed;
        split.m_open = r.popuped;
        split.m_checked = r.checked;
        split.m_enabled = r.enabled;
        DrawCanvas canvas(70, 30, kPaper);
        theme->DrawSplitButtonFrame(canvas.dc(), &split, rc);
        const std::string what =
            Case({r.selected, r.pressed, r.popuped, r.checked, r.enabled});
        // No group start, no wrap and no next control: the button part comes from the centre strip
        // and the drop-down part from the right one.
        EXPECT_EQ(StateAt(canvas, 20, 11, "TOOLBARBUTTONSSPECIALSPLITCENTER"),
                  r.button == kNo ? kNo : r.button + 1)
            << "button " << what;
        EXPECT_EQ(StateAt(canvas, 57, 3, "TOOLBARBUTTONSSPECIALSPLITDROPDOWNRIGHT"),
                  r.drop == kNo ? kNo : r.drop + 1)
            << "drop-down " << what;
    }
    // Which strip: the left one after a group or row start; the right one before the next
    // control starts one, or when none follows.
    RibbonControl after(&bar, PM::kControlButton, CRect(60, 0, 80, 22));
    // This one stands for a control on the next row: its wrap flag, not its position alone, marks
    // the row start that ends the joined run before it.
    RibbonControl wrapped(&bar, PM::kControlButton, CRect(0, 22, 20, 44));
    wrapped.m_wrap = TRUE;
    RibbonControl grouped(&bar, PM::kControlButton, CRect(60, 0, 80, 22));
    grouped.m_beginGroup = TRUE;
    // begin and wrap belong to the button drawn and choose its left edge; next decides the right
    // edge. The two sides are independent, so one button can use the left strip and the right one
    // together, as in the third row.
    struct Row {
        BOOL beginGroup, wrap;
        IPaintedControl* next;
        const char* buttonImage;
        const char* dropImage;
    };
    const Row rows[] = {
        {FALSE, FALSE, &after, "TOOLBARBUTTONSSPECIALSPLITCENTER",
         "TOOLBARBUTTONSSPECIALSPLITDROPDOWNCENTER"},
        {TRUE, FALSE, &after, "TOOLBARBUTTONSSPECIALSPLITLEFT",
         "TOOLBARBUTTONSSPECIALSPLITDROPDOWNCENTER"},
        {FALSE, TRUE, nullptr, "TOOLBARBUTTONSSPECIALSPLITLEFT",
         "TOOLBARBUTTONSSPECIALSPLITDROPDOWNRIGHT"},
        {FALSE, FALSE, &wrapped, "TOOLBARBUTTONSSPECIALSPLITCENTER",
         "TOOLBARBUTTONSSPECIALSPLITDROPDOWNRIGHT"},
        {FALSE, FALSE, &grouped, "TOOLBARBUTTONSSPECIALSPLITCENTER",
         "TOOLBARBUTTONSSPECIALSPLITDROPDOWNRIGHT"},
    };
    for (const Row& r : rows) {
        RibbonControl split(&bar, PM::kControlSplitButtonPopup, rc);
        split.m_joined = TRUE;
        split.m_beginGroup = r.beginGroup;
        split.m_wrap = r.wrap;
        split.m_next = r.next;
        // An idle, unchecked button would draw neither part, and the strips could not be told
        // apart.
        split.m_checked = TRUE;  // idle and checked: 2 + 1 in both strips
        DrawCanvas canvas(70, 30, kPaper);
        theme->DrawSplitButtonFrame(canvas.dc(), &split, rc);
        EXPECT_EQ(StateAt(canvas, 20, 11, r.buttonImage), 3) << r.buttonImage;
        EXPECT_EQ(StateAt(canvas, 57, 3, r.dropImage), 3) << r.dropImage;
    }
}

TEST(RibbonTheme, CheckBoxTwelveStatesAndRadioEight)
{
    ScopedProbeSet probe(nullptr, ScopedProbeSet::kNoModule);
    ASSERT_TRUE(probe.found);
    Theme theme;
    // The state is 4 times the check value plus 0 idle, 1 selected, 2 selected and pressed, or 3
    // disabled: indeterminate and selected is 8 + 1 = 9. Radio buttons have no indeterminate
    // images, so a check value of 2 counts as 1 and the same row gives 4 + 1 = 5. Pressed without
    // selected stays idle.
    struct Row {
        BOOL enabled, selected, pressed;
        int checked;  // 2 indeterminate
        int checkBox, radio;
    };
    const Row rows[] = {
        {1, 0, 0, 0, 0, 0},  {1, 0, 1, 0, 0, 0},  {1, 1, 0, 0, 1, 1},  {1, 1, 1, 0, 2, 2},
        {0, 0, 0, 0, 3, 3},  {0, 1, 1, 0, 3, 3},  {1, 0, 0, 1, 4, 4},  {1, 1, 0, 1, 5, 5},
        {1, 1, 1, 1, 6, 6},  {0, 0, 0, 1, 7, 7},  {1, 0, 0, 2, 8, 4},  {1, 1, 0, 2, 9, 5},
        {1, 1, 1, 2, 10, 6}, {0, 1, 0, 2, 11, 7},
    };
    for (const Row& r : rows) {
        const std::string what = Case({r.enabled, r.selected, r.pressed, r.checked});
        DrawCanvas box(20, 20, kPaper);
        // The returned size is the mark's own, 13 by 13, and the same whether it draws or only
        // measures.
        EXPECT_EQ(theme->DrawCheckBoxMark(box.dc(), CRect(2, 2, 15, 15), TRUE, r.selected,
                                          r.pressed, r.checked, r.enabled),
                  CSize(13, 13));
        EXPECT_EQ(StateAt(box, 8, 8, "TOOLBARBUTTONCHECKBOX"), r.checkBox) << what;
        DrawCanvas radio(20, 20, kPaper);
        EXPECT_EQ(theme->DrawRadioButtonMark(radio.dc(), CRect(2, 2, 15, 15), TRUE, r.selected,
                                             r.pressed, r.checked, r.enabled),
                  CSize(13, 13));
        EXPECT_EQ(StateAt(radio, 8, 8, "TOOLBARBUTTONRADIOBUTTON"), r.radio) << what;
    }
    // Measuring draws nothing.
    DrawCanvas canvas(20, 20, kPaper);
    EXPECT_EQ(theme->DrawCheckBoxMark(canvas.dc(), CRect(2, 2, 15, 15), FALSE, 1, 1, 1, 1),
              CSize(13, 13));
    EXPECT_EQ(canvas.At(8, 8), kPaper);
}

TEST(RibbonTheme, ComboFieldFillsAndDropButtonStates)
{
    ScopedProbeSet probe(nullptr, ScopedProbeSet::kNoModule);
    ASSERT_TRUE(probe.found);
    Theme theme;
    theme->GetColorEntry(COLOR_BTNFACE)->SetCustomValue(RGB(15, 0, 0));
    theme->GetColorEntry(COLOR_WINDOW)->SetCustomValue(RGB(5, 0, 0));
    theme->GetColorEntry(53)->SetCustomValue(RGB(53, 0, 0));
    theme->m_clrControlEditNormal = RGB(99, 99, 99);
    DrawBar toolbar(PM::kBarTypeNormal, PM::kBarTop);
    DrawBar popup(PM::kBarTypePopup, PM::kBarPopup);
    struct Row {
        DrawBar* bar;
        BOOL enabled;
        int selected;
        BOOL dropped, editable, focused;
        COLORREF face;
        int state;
    };
    // The face is 15 disabled, 5 when selected or dropped, and the edit colour when idle. For the
    // button, dropped (3) comes before selected, and selected splits in two: 2 if the field cannot
    // be edited, has the focus or is selected with 2, otherwise 1.
    const Row rows[] = {
        {&toolbar, 0, 0, 0, 0, 0, RGB(15, 0, 0), 4},
        {&toolbar, 1, 0, 1, 1, 0, RGB(5, 0, 0), 3},
        {&toolbar, 1, 1, 0, 0, 0, RGB(5, 0, 0), 2},  // not editable
        {&toolbar, 1, 1, 0, 1, 1, RGB(5, 0, 0), 2},  // focused
        {&toolbar, 1, 1, 0, 1, 0, RGB(5, 0, 0), 1},
        {&toolbar, 1, 2, 0, 1, 0, RGB(5, 0, 0), 2},
        {&toolbar, 1, 0, 0, 1, 0, RGB(99, 99, 99), 0},
        {&popup, 1, 0, 0, 1, 0, kPaper, 0},  // left unfilled on popups
    };
    // The field starts at 20 although the control starts at 0, so column 19 must stay paper: this
    // call draws the field and leaves the label's area alone.
    const CRect field(20, 0, 120, 22);
    for (const Row& r : rows) {
        RibbonControl combo(r.bar, PM::kControlComboBox, CRect(0, 0, 120, 22));
        combo.m_enabled = r.enabled;
        combo.m_selected = r.selected;
        combo.m_open = r.dropped;
        combo.m_editable = r.editable;
        combo.m_focused = r.focused;
        DrawCanvas canvas(130, 30, kPaper);
        theme->DrawComboBoxField(canvas.dc(), &combo, field, 15);
        const std::string what =
            Case({r.bar->GetBarType(), r.enabled, r.selected, r.dropped, r.editable, r.focused});
        EXPECT_EQ(canvas.At(50, 11), r.face) << what;
        // The frame takes entry 53 in every state; the corner and the bottom row are checked so
        // that a frame one pixel too small is noticed.
        EXPECT_EQ(canvas.At(20, 0), RGB(53, 0, 0)) << what;
        EXPECT_EQ(canvas.At(50, 21), RGB(53, 0, 0)) << what;
        EXPECT_EQ(canvas.At(19, 11), kPaper) << what;
        // The button: the last 15 pixels, the drop-down glyph at its centre.
        EXPECT_EQ(StateAt(canvas, 107, 2, "TOOLBARBUTTONSCOMBODROPDOWN"), r.state) << what;
        EXPECT_EQ(StateAt(canvas, 117, 19, "TOOLBARBUTTONSCOMBODROPDOWN"), r.state) << what;
        // The button begins at 120 - 15 = 105, so column 104 still belongs to the field.
        EXPECT_EQ(StateAt(canvas, 104, 2, "TOOLBARBUTTONSCOMBODROPDOWN"), kNo) << what;
        // The arrow has fewer states than the button: 3 disabled, 1 for both selected and dropped,
        // 0 idle.
        EXPECT_EQ(StateAt(canvas, 112, 10, "TOOLBARBUTTONDROPDOWNGLYPH"),
                  !r.enabled ? 3 : (r.selected || r.dropped ? 1 : 0))
            << what;
    }
}

TEST(RibbonTheme, EditFieldFillsAndSpinHalves)
{
    ScopedProbeSet probe(nullptr, ScopedProbeSet::kNoModule);
    ASSERT_TRUE(probe.found);
    Theme theme;
    theme->GetColorEntry(COLOR_BTNFACE)->SetCustomValue(RGB(15, 0, 0));
    theme->GetColorEntry(COLOR_WINDOW)->SetCustomValue(RGB(5, 0, 0));
    theme->GetColorEntry(32)->SetCustomValue(RGB(32, 0, 0));
    theme->GetColorEntry(53)->SetCustomValue(RGB(53, 0, 0));
    theme->m_clrControlEditNormal = RGB(99, 99, 99);
    DrawBar toolbar(PM::kBarTypeNormal, PM::kBarTop);
    struct Row {
        BOOL enabled;
        int selected, pressed;
        COLORREF face, frame;
        int upper, lower, up, down;  // spin strip states; arrow cells
    };
    // The strip holds both halves, 0 to 4 for the upper and 5 to 9 for the lower: idle, lit with
    // the field, hot itself, pressed, disabled. Selected 5 makes the lower half hot, so the upper
    // is 1 and the lower 5 + 2 = 7. Arrow cells run 0 to 3 and 4 to 7 and have no pressed one: a
    // pressed half uses its hot cell. The frame changes to entry 32 only when a disabled field is
    // selected.
    const Row rows[] = {
        {1, 0, 0, RGB(99, 99, 99), RGB(53, 0, 0), 0, 5, 0, 4},
        {1, 1, 0, RGB(5, 0, 0), RGB(53, 0, 0), 1, 6, 1, 5},
        {1, 4, 0, RGB(5, 0, 0), RGB(53, 0, 0), 2, 6, 2, 5},
        {1, 5, 0, RGB(5, 0, 0), RGB(53, 0, 0), 1, 7, 1, 6},
        {1, 4, 4, RGB(5, 0, 0), RGB(53, 0, 0), 3, 6, 2, 5},
        {1, 1, 4, RGB(5, 0, 0), RGB(53, 0, 0), 3, 6, 2, 5},
        {1, 5, 5, RGB(5, 0, 0), RGB(53, 0, 0), 1, 8, 1, 6},
        {0, 0, 0, RGB(15, 0, 0), RGB(53, 0, 0), 4, 9, 3, 7},
        {0, 2, 0, RGB(15, 0, 0), RGB(32, 0, 0), 4, 9, 3, 7},
    };
    // Label 20; the spin column 17 wide, one pixel in: (102, 1)-(119, 21), split at row 11.
    for (const Row& r : rows) {
        RibbonControl edit(&toolbar, PM::kControlEdit, CRect(0, 0, 120, 22));
        edit.m_editField = TRUE;
        edit.m_labelWidth = 20;
        edit.m_spin = TRUE;
        edit.m_enabled = r.enabled;
        edit.m_selected = r.selected;
        edit.m_pressed = r.pressed;
        DrawCanvas canvas(130, 30, kPaper);
        theme->DrawControlEdit(canvas.dc(), &edit, TRUE);
        const std::string what = Case({r.enabled, r.selected, r.pressed});
        EXPECT_EQ(canvas.At(50, 11), r.face) << what;
        EXPECT_EQ(canvas.At(50, 0), r.frame) << what;
        EXPECT_EQ(StateAt(canvas, 103, 2, "TOOLBARBUTTONSPINARROWSVERTICAL"), r.upper) << what;
        EXPECT_EQ(StateAt(canvas, 103, 19, "TOOLBARBUTTONSPINARROWSVERTICAL"), r.lower) << what;
        // Columns 101 and 119 are the first ones outside the spin column on either side.
        EXPECT_EQ(StateAt(canvas, 101, 2, "TOOLBARBUTTONSPINARROWSVERTICAL"), kNo) << what;
        EXPECT_EQ(StateAt(canvas, 119, 2, "TOOLBARBUTTONSPINARROWSVERTICAL"), kNo) << what;
        // Halves under 13 high take the small arrows, centred.
        EXPECT_EQ(StateAt(canvas, 110, 6, "TOOLBARBUTTONSPINARROWGLYPHS"), r.up) << what;
        EXPECT_EQ(StateAt(canvas, 110, 16, "TOOLBARBUTTONSPINARROWGLYPHS"), r.down) << what;
    }
    // On a popup bar the caption colour is set first (44 enabled, 45 selected, 35 disabled)
    // and an idle field is left unfilled.
    DrawBar popup(PM::kBarTypePopup, PM::kBarPopup);
    for (int i : {35, 44, 45}) {
        theme->GetColorEntry(i)->SetCustomValue(RGB(i, 1, 1));
    }
    struct Text {
        BOOL enabled;
        int selected;
        COLORREF text;
    };
    for (const Text& t : {Text{1, 0, RGB(44, 1, 1)}, Text{1, 1, RGB(45, 1, 1)},
                          Text{0, 0, RGB(35, 1, 1)}}) {
        RibbonControl edit(&popup, PM::kControlEdit, CRect(0, 0, 120, 22));
        edit.m_editField = TRUE;
        edit.m_labelWidth = 20;
        edit.m_enabled = t.enabled;
        edit.m_selected = t.selected;
        DrawCanvas canvas(130, 30, kPaper);
        theme->DrawControlEdit(canvas.dc(), &edit, TRUE);
        // The colour is read back from the DC after drawing, so it must still be set when
        // DrawControlEdit returns.
        EXPECT_EQ(::GetTextColor(canvas.hdc()), t.text) << Case({t.enabled, t.selected});
        if (t.enabled && !t.selected) {
            EXPECT_EQ(canvas.At(50, 11), kPaper);
        }
    }
}

namespace {

// A pane of switches on a status bar the test describes.
class SwitchPane : public IPaintedStatusPane {
public:
    IPaintedStatusBar* GetPaneStatusBar() const override { return m_bar; }
    int GetPaneIndex() const override { return m_index; }
    BOOL IsPanePressed() const override { return FALSE; }
    BOOL IsPaneChecked() const override { return FALSE; }
    BOOL IsPaneEnabled() const override { return m_enabled; }
    BOOL IsPaneButton() const override { return FALSE; }
    // Always wanted, so in the border test it is the place beside the divider alone that decides
    // whether one is drawn.
    BOOL HasPaneBorder() const override { return TRUE; }
    CRect GetPaneMargins() const override { return CRect(0, 0, 0, 0); }
    COLORREF GetPaneBackground() const override { return kNone; }
    COLORREF GetPaneTextColor() const override { return kNone; }
    HFONT GetPaneFont() const override { return nullptr; }
    CString GetPaneText() const override { return CString(); }
    CUTKMarkupUIElement* GetPaneMarkup() const override { return nullptr; }
    UINT GetPaneIconId() const override { return 0; }
    int GetPaneAlignment() const override { return 0; }
    int GetSwitchCount() const override { return static_cast<int>(m_switches.size()); }
    // The index is not checked: a caller has to stay below GetSwitchCount.
    PaintedSwitch GetSwitch(int index) const override { return m_switches[index]; }
    // The theme writes each width it works out back into the pane, which is how the test reads the
    // layout.
    void SetSwitchWidth(int index, int width) override { m_switches[index].width = width; }

    IPaintedStatusBar* m_bar = nullptr;
    int m_index = 0;
    BOOL m_enabled = TRUE;
    std::vector<PaintedSwitch> m_switches;
};

class StatusBar : public IPaintedStatusBar {
public:
    int GetHotPane() const override { return -1; }
    int GetPressedPane() const override { return -1; }
    BOOL IsDisabledTextDrawn() const override { return FALSE; }
    CUTKImageManager* GetPaneImageManager() const override { return nullptr; }
    CRect GetStatusClientRect() const override { return m_client; }
    int GetStatusDividerIndex() const override { return m_divider; }
    int GetStatusPaneCount() const override { return static_cast<int>(m_panes.size()); }
    BOOL GetStatusPaneRect(int index, CRect* rc) const override
    {
        // An index outside the panes answers FALSE and leaves *rc as it was, so a caller must look
        // at the result before it uses the rectangle.
        if (index < 0 || index >= GetStatusPaneCount()) {
            return FALSE;
        }
        *rc = m_panes[index];
        return TRUE;
    }
    CRect m_client{0, 0, 400, 22};
    int m_divider = -1;
    std::vector<CRect> m_panes;
};

PaintedSwitch Switch(BOOL hot, BOOL pressed, BOOL checked, BOOL enabled)
{
    PaintedSwitch item;
    item.id = 60000;  // no icon of that id anywhere
    item.hot = hot;
    item.pressed = pressed;
    item.checked = checked;
    item.enabled = enabled;
    return item;
}

}  // namespace

TEST(RibbonTheme, StatusSwitchWidthsAndColumns)
{
    StyleModule none(L"RIBBONTHEMETEST_INI");
    Theme theme;
    struct Width {
        int count;
        std::vector<int> widths;
        int total;
    };
    // The first and last switch are 19 wide and those between them 18, so three make 19 + 18 + 19
    // = 56 and four make 74. A single switch is both first and last and still 19.
    const Width widths[] = {
        {1, {19}, 19}, {2, {19, 19}, 38}, {3, {19, 18, 19}, 56}, {4, {19, 18, 18, 19}, 74},
    };
    for (const Width& w : widths) {
        SwitchPane pane;
        pane.m_switches.assign(w.count, Switch(FALSE, FALSE, FALSE, TRUE));
        // A null DC only measures, yet the widths are stored in the pane all the same.
        EXPECT_EQ(theme->DrawStatusBarSwitchPane(nullptr, CRect(0, 0, 0, 22), &pane), w.total);
        for (int i = 0; i < w.count; ++i) {
            EXPECT_EQ(pane.m_switches[i].width, w.widths[i]) << w.count << " switches, " << i;
        }
    }
    struct Column {
        int index, count, column, rightToLeft;
    };
    // Column 0 is for the first switch, 1 for those between, 2 for the last and 3 for a single
    // one. Right to left the column is 3 minus that: the first of two goes from 0 to 3, and the
    // last from 2 to 1.
    const Column columns[] = {
        {0, 1, 3, 0}, {0, 2, 0, 3}, {1, 2, 2, 1}, {0, 3, 0, 3}, {1, 3, 1, 2}, {2, 3, 2, 1},
        {2, 4, 1, 2},
    };
    for (const Column& c : columns) {
        EXPECT_EQ(CUTKRibbonTheme::GetSwitchColumn(c.index, c.count, FALSE), c.column)
            << c.index << " of " << c.count;
        EXPECT_EQ(CUTKRibbonTheme::GetSwitchColumn(c.index, c.count, TRUE), c.rightToLeft)
            << c.index << " of " << c.count << " right to left";
    }
}

TEST(RibbonTheme, StatusSwitchStatesDrawn)
{
    ScopedProbeSet probe(nullptr, ScopedProbeSet::kNoModule);
    ASSERT_TRUE(probe.found);
    Theme theme;
    struct Row {
        BOOL hot, pressed, checked, enabled, paneEnabled;
        int state;  // 0 normal, 1 checked, 2 pressed, 3 hot, 4 hot and checked, 5 disabled
    };
    // Disabled beats everything, whether it comes from the switch or from its pane. Pressed comes
    // next and hides the check mark, even without hot; only hot and checked have a state in
    // common.
    const Row rows[] = {
        {0, 0, 0, 1, 1, 0}, {0, 0, 1, 1, 1, 1}, {1, 1, 0, 1, 1, 2}, {0, 1, 1, 1, 1, 2},
        {1, 0, 0, 1, 1, 3}, {1, 0, 1, 1, 1, 4}, {1, 1, 1, 0, 1, 5}, {1, 0, 0, 1, 0, 5},
    };
    for (const Row& r : rows) {
        SwitchPane pane;
        pane.m_enabled = r.paneEnabled;
        // Idle neighbours on both sides show that a state stays with its own switch. From x = 4
        // the three cover 4 to 23, 23 to 41 and 41 to 60.
        pane.m_switches = {Switch(FALSE, FALSE, FALSE, TRUE),
                           Switch(r.hot, r.pressed, r.checked, r.enabled),
                           Switch(FALSE, FALSE, FALSE, TRUE)};
        DrawCanvas canvas(80, 22, kPaper);
        EXPECT_EQ(theme->DrawStatusBarSwitchPane(canvas.dc(), CRect(4, 0, 80, 22), &pane), 56);
        const std::string what = Case({r.hot, r.pressed, r.checked, r.enabled, r.paneEnabled});
        // The middle switch spans 23..40.
        EXPECT_EQ(StateAt(canvas, 31, 11, "STATUSBARSWITCHES"), r.state) << what;
        // The first switch is enabled itself, so it shows 5 only when the whole pane is disabled.
        EXPECT_EQ(StateAt(canvas, 10, 11, "STATUSBARSWITCHES"), r.paneEnabled ? 0 : 5) << what;
        EXPECT_EQ(canvas.At(2, 11), kPaper) << what;
        // 4 + 56 = 60 is the end of the last switch, so nothing may be drawn from there on.
        EXPECT_EQ(canvas.At(61, 11), kPaper) << what;
    }
}

TEST(RibbonTheme, StatusBarSplitsAfterTheDividerPane)
{
    // With no panes the split is placed from the right edge of the 400-wide client: two borders
    // and a scroll bar's width to the left of it. The metrics are asked for, as they differ
    // between systems.
    const int fallback =
        400 - 2 * ::GetSystemMetrics(SM_CXBORDER) - ::GetSystemMetrics(SM_CXVSCROLL);
    struct Row {
        int divider;
        std::vector<CRect> panes;
        int split;
    };
    const std::vector<CRect> three = {CRect(0, 2, 100, 20), CRect(104, 2, 200, 20),
                                      CRect(204, 2, 300, 20)};
    // The split is 3 left of the pane after the divider: 104 - 3 = 101 and 204 - 3 = 201. A
    // divider at or past the last pane uses the last, and -1 leads to pane 0, whose left edge 0
    // gives -3.
    const Row rows[] = {
        {0, three, 101},   // from the pane after the divider
        {1, three, 201},
        {2, three, 201},   // no pane after the last: the last
        {7, three, 201},
        {-1, three, -3},
        {0, {}, fallback},
    };
    for (const Row& r : rows) {
        StatusBar bar;
        bar.m_divider = r.divider;
        bar.m_panes = r.panes;
        EXPECT_EQ(CUTKRibbonTheme::GetStatusSplitPosition(&bar), r.split)
            << r.divider << " of " << r.panes.size();
    }

    ScopedProbeSet probe(nullptr, ScopedProbeSet::kNoModule);
    ASSERT_TRUE(probe.found);
    Theme theme;
    CUTKOffice2007Image* divider = theme->GetImage(L"STATUSBARDEVIDER");
    ASSERT_NE(divider, nullptr);
    // Read from the loaded image, so the place where the dark part begins is not tied to one
    // width.
    const int dividerWidth = divider->GetWidth();
    StatusBar bar;
    bar.m_divider = 0;
    bar.m_panes = three;
    DrawCanvas canvas(400, 22, kPaper);
    theme->FillStatusBar(canvas.dc(), &bar);
    // Light to 98, the divider from 98, dark after it.
    EXPECT_EQ(StateAt(canvas, 0, 11, "STATUSBARLIGHT"), 0);
    // The split is at 101 for divider 0, and the divider image starts 3 before it, at 98; column
    // 97 is the last light one.
    EXPECT_EQ(StateAt(canvas, 97, 11, "STATUSBARLIGHT"), 0);
    EXPECT_EQ(StateAt(canvas, 98, 11, "STATUSBARDEVIDER"), 0);
    EXPECT_EQ(StateAt(canvas, 98 + dividerWidth - 1, 21, "STATUSBARDEVIDER"), 0);
    EXPECT_EQ(StateAt(canvas, 98 + dividerWidth, 0, "STATUSBARDARK"), 0);
    EXPECT_EQ(StateAt(canvas, 399, 21, "STATUSBARDARK"), 0);

    // Pane borders left of the divider, separators up to it.
    struct Pane {
        int index;
        bool border, separator;
    };
    // With the divider at 1, a border needs an index below it and a separator an index up to it:
    // pane 0 gets both, pane 1 only the separator and pane 2 neither.
    bar.m_divider = 1;
    for (const Pane& p : {Pane{0, true, true}, Pane{1, false, true}, Pane{2, false, false}}) {
        SwitchPane pane;
        pane.m_bar = &bar;
        pane.m_index = p.index;
        DrawCanvas borders(120, 24, kPaper);
        theme->DrawStatusBarPaneBorder(borders.dc(), CRect(10, 4, 50, 22), &pane, FALSE);
        // The border is in the last column of the pane, 50 - 1, and column 47 further in must stay
        // paper.
        EXPECT_EQ(StateAt(borders, 49, 12, "STATUSBARSEPARATOR") == 0, p.border) << p.index;
        EXPECT_EQ(borders.At(47, 12), kPaper);
        theme->DrawStatusBarPaneSeparator(borders.dc(), CRect(70, 4, 110, 22), &pane);
        // The separator lies outside its rectangle, 2 to the left and starting 2 rows above it,
        // and leaves the rectangle's own first column alone.
        EXPECT_EQ(StateAt(borders, 68, 2, "STATUSBARSEPARATOR") == 0, p.separator) << p.index;
        EXPECT_EQ(borders.At(70, 12), kPaper);
    }
}

namespace {

// A hidden popup window of the given size.
class PopupWindow {
public:
    PopupWindow(int cx, int cy)
    {
        // Registering the same class name twice in a process fails, so the first window registers
        // it and later ones reuse it.
        static ATOM atom = 0;
        if (atom == 0) {
            WNDCLASSW wc = {};
            wc.lpfnWndProc = ::DefWindowProcW;
            wc.hInstance = ::GetModuleHandleW(nullptr);
            wc.lpszClassName = L"OrvaneRibbonThemeRegion";
            atom = ::RegisterClassW(&wc);
        }
        hwnd = ::CreateWindowExW(0, L"OrvaneRibbonThemeRegion", L"", WS_POPUP, 0, 0, cx, cy,
                                 nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    }
    ~PopupWindow() { ::DestroyWindow(hwnd); }
    PopupWindow(const PopupWindow&) = delete;
    PopupWindow& operator=(const PopupWindow&) = delete;
    HWND hwnd = nullptr;
};

class Tip : public IPaintedKeyboardTip {
public:
    CRect GetTipClientRect() const override { return m_client; }
    BOOL IsTipWindowEnabled() const override { return m_enabled; }
    CString GetTipWindowText() const override { return L"H"; }
    HWND GetTipWindowHandle() const override { return m_hwnd; }
    CRect m_client{0, 0, 24, 18};
    BOOL m_enabled = TRUE;
    // Only the region test gives the tip a window; the drawing tests leave it null and paint into
    // a canvas.
    HWND m_hwnd = nullptr;
};

// Which of the points the window's region holds; "none" when the window has no region.
std::string RegionPoints(HWND hwnd, std::initializer_list<POINT> points)
{
    // GetWindowRgn copies into a region that must already exist, and returns ERROR when the window
    // has none. The copy belongs to the caller, so it is deleted on both paths.
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    std::string inside;
    if (::GetWindowRgn(hwnd, region) == ERROR) {
        inside = "none";
    } else {
        for (const POINT& pt : points) {
            inside += ::PtInRegion(region, pt.x, pt.y) ? '1' : '0';
        }
    }
    ::DeleteObject(region);
    return inside;
}

}  // namespace

TEST(RibbonTheme, PopupAndTipRegionsLeaveOutTheCorners)
{
    StyleModule none(L"RIBBONTHEMETEST_INI");
    Theme theme;
    struct Row {
        int cx, cy;
        std::string inside;  // (0,0) (w-1,0) (0,h-1) (w-1,h-1) (1,0) (0,1) (w-1,h-2) centre
    };
    // Each digit answers for one point, 1 meaning inside. The four corners come first and must be
    // 0, and the points next to them and the centre must be 1, so exactly the corner pixels tested
    // are cut away. 3 by 3 shows that a small window keeps its edges.
    const Row rows[] = {
        {40, 20, "00001111"},
        {3, 3, "00001111"},
        {1, 20, "none"},   // smaller than 2 by 2: no region
        {20, 1, "none"},
    };
    for (const Row& r : rows) {
        PopupWindow window(r.cx, r.cy);
        ASSERT_NE(window.hwnd, nullptr);
        Tip tip;
        tip.m_hwnd = window.hwnd;
        // TRUE with a null DC shapes the window without painting; the drawing tests below pass
        // FALSE and a DC.
        theme->DrawKeyboardTip(nullptr, &tip, TRUE);
        const LONG w = r.cx;
        const LONG h = r.cy;
        EXPECT_EQ(RegionPoints(window.hwnd, {{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1},
                                             {1, 0}, {0, 1}, {w - 1, h - 2}, {w / 2, h / 2}}),
                  r.inside)
            << r.cx << " x " << r.cy;
    }
    // Popup bars (position 5) get it; other bars are left alone.
    for (int position : {PM::kBarPopup, PM::kBarTop, PM::kBarFloating}) {
        WindowBar bar(PM::kBarTypePopup, position, 30, 30);
        theme->SetCommandBarRegion(&bar);
        // Corner outside and centre inside, "01", shows a region with its corner cut; "none" shows
        // that the window was never given one.
        EXPECT_EQ(RegionPoints(bar.GetSafeHwnd(), {{0, 0}, {15, 15}}),
                  position == PM::kBarPopup ? "01" : "none")
            << position;
    }
}

TEST(RibbonTheme, KeyboardTipColoursFrameAndCaption)
{
    {
        // The style text of this program: light red to blue, a green border, no images.
        StyleModule style(L"RIBBONTHEMETEST_INI");
        ASSERT_TRUE(style.found);
        Theme theme;
        // COLOR_BTNTEXT is 18 and COLOR_GRAYTEXT 17. Black and a strong green are chosen because
        // the red to blue background contains neither, so caption pixels can be told from it.
        theme->GetColorEntry(COLOR_BTNTEXT)->SetCustomValue(RGB(0, 0, 0));
        theme->GetColorEntry(COLOR_GRAYTEXT)->SetCustomValue(RGB(0, 160, 0));
        auto count = [](const DrawCanvas& canvas, bool (*test)(COLORREF)) {
            int n = 0;
            // The count leaves out the outermost pixels: the border is green too and would be
            // taken for a disabled caption.
            for (int y = 1; y < 29; ++y) {
                for (int x = 1; x < 39; ++x) {
                    n += test(canvas.At(x, y)) ? 1 : 0;
                }
            }
            return n;
        };
        auto dark = [](COLORREF c) { return orvane::test::ColourDistance(c, RGB(0, 0, 0)) < 60; };
        auto green = [](COLORREF c) {
            return GetGValue(c) > GetRValue(c) && GetGValue(c) > GetBValue(c);
        };
        for (BOOL enabled : {TRUE, FALSE}) {
            Tip tip;
            tip.m_client = CRect(0, 0, 40, 30);
            tip.m_enabled = enabled;
            DrawCanvas canvas(40, 30, kPaper);
            theme->DrawKeyboardTip(canvas.dc(), &tip, FALSE);
            EXPECT_EQ(canvas.At(0, 0), RGB(0, 200, 0));
            EXPECT_EQ(canvas.At(39, 29), RGB(0, 200, 0));
            // Column 3 is near the left edge, away from the centred letter. The tolerance of 20
            // allows for the gradient having moved on a little by the second row.
            EXPECT_LT(orvane::test::ColourDistance(canvas.At(3, 1), RGB(250, 0, 0)), 20)
                << "light at the top";
            EXPECT_LT(orvane::test::ColourDistance(canvas.At(3, 28), RGB(0, 0, 250)), 20)
                << "dark at the bottom";
            // The caption in index 18, or 17 when the tip is disabled.
            EXPECT_EQ(count(canvas, dark) > 0, enabled != FALSE);
            // Letters of the other colour must be absent as well, so each state is checked against
            // both counts.
            EXPECT_EQ(count(canvas, green) > 0, enabled == FALSE);
        }
    }
    // The style's block has closed, so its destructor has already cleared the shared image set.
    // Were it still alive here, it would clear the probe set's module later, or be replaced by it
    // unseen.
    ScopedProbeSet probe(nullptr, ScopedProbeSet::kNoModule);
    ASSERT_TRUE(probe.found);
    Theme theme;
    Tip tip;
    tip.m_client = CRect(0, 0, 40, 30);
    DrawCanvas canvas(40, 30, kPaper);
    theme->DrawKeyboardTip(canvas.dc(), &tip, FALSE);
    // The frame image over the whole tip, its borders 3 wide.
    int state = 0;
    int region = 0;
    ASSERT_TRUE(office2007probe::DecodeProbe("TOOLTIPFRAME", canvas.At(0, 0), &state, &region));
    EXPECT_EQ(region, office2007probe::kTopLeft);
    // The decoded region tells which part of the frame image a pixel came from: the right border
    // at (39, 15) shows that the image was stretched to the tip's full width with its borders
    // kept.
    ASSERT_TRUE(office2007probe::DecodeProbe("TOOLTIPFRAME", canvas.At(39, 15), &state, &region));
    EXPECT_EQ(region, office2007probe::kRight);
}

TEST(RibbonTheme, WithoutImagesItsOwnPartsDrawNothing)
{
    StyleModule none(L"RIBBONTHEMETEST_INI");
    Theme theme;
    DrawBar toolbar(PM::kBarTypeNormal, PM::kBarTop);
    RibbonControl split(&toolbar, PM::kControlSplitButtonPopup, CRect(0, 0, 60, 22));
    // Hot, and with images both parts would be drawn; the states in the calls below are likewise
    // ones that draw something when the images are there.
    split.m_selected = 4;
    DrawCanvas canvas(120, 60, kPaper);
    theme->DrawRectangle(canvas.dc(), CRect(0, 0, 60, 22), 1, 1, 1, 0, 0, PM::kBarTypeNormal,
                         PM::kBarTop);
    theme->DrawSplitButtonFrame(canvas.dc(), &split, CRect(0, 0, 60, 22));
    theme->DrawCheckBoxMark(canvas.dc(), CRect(0, 30, 13, 43), TRUE, 1, 0, 1, 1);
    theme->DrawRadioButtonMark(canvas.dc(), CRect(20, 30, 33, 43), TRUE, 1, 0, 1, 1);
    // The split button stands in as the control, since the field's look depends on its state
    // answers, not on the combo type.
    theme->DrawComboBoxField(canvas.dc(), &split, CRect(0, 0, 100, 22), 15);
    StatusBar bar;
    theme->FillStatusBar(canvas.dc(), &bar);
    theme->DrawStatusBarGripper(canvas.dc(), CRect(0, 0, 120, 60));
    SwitchPane pane;
    pane.m_switches = {Switch(TRUE, FALSE, FALSE, TRUE)};
    theme->DrawStatusBarSwitchPane(canvas.dc(), CRect(0, 0, 19, 22), &pane);
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 120; ++x) {
            // ASSERT ends the test at the first painted pixel, so a filled canvas gives one
            // message and not 7200.
            ASSERT_EQ(canvas.At(x, y), kPaper) << x << "," << y;
        }
    }
}

namespace {

class Group : public IUTKControlGroup {
public:
    BOOL IsControlsGrouping() const override { return m_joined; }
    BOOL IsGroupVisible() const override { return TRUE; }
    BOOL m_joined = FALSE;
};

}  // namespace

TEST(RibbonTheme, ControlsAnswerTheQueriesFromTheirGroupAndCollection)
{
    DrawBar bar(PM::kBarTypeNormal, PM::kBarTop);
    CUTKControl* first = bar.GetControls()->Add(utkControlButton, 1);
    CUTKControl* second = bar.GetControls()->Add(utkControlButton, 2);
    CUTKControl* third = bar.GetControls()->Add(utkControlButton, 3);
    ASSERT_NE(third, nullptr);
    // The cast makes both sides the same interface pointer; the address of that base may differ
    // from the control's own.
    EXPECT_EQ(first->GetControlNextInOrder(), static_cast<IPaintedControl*>(second));
    EXPECT_EQ(third->GetControlNextInOrder(), nullptr) << "the search wraps to the front";
    // From here on the second control is passed over, so the first one's neighbour is the third.
    second->SetFlags(utkFlagSkipFocus);
    EXPECT_EQ(first->GetControlNextInOrder(), static_cast<IPaintedControl*>(third))
        << "keyboard order skips what takes no focus";

    Group group;
    EXPECT_FALSE(first->IsControlInRibbonGroup());
    first->SetControlGroup(&group);
    EXPECT_TRUE(first->IsControlInRibbonGroup());
    EXPECT_FALSE(first->IsControlInJoinedGroup());
    // Being in a group and being in a joined group are separate answers, and the control asks the
    // group each time: changing the group alone changes the control's answer.
    group.m_joined = TRUE;
    EXPECT_TRUE(first->IsControlInJoinedGroup());
    // The group is declared after the bar and so is destroyed before it. Taking it off the control
    // keeps the control from holding a pointer to a group that is gone.
    first->SetControlGroup(nullptr);
    EXPECT_FALSE(first->IsControlInJoinedGroup());
    EXPECT_FALSE(first->IsControlBeginGroup());
    first->m_beginGroup = TRUE;
    EXPECT_TRUE(first->IsControlBeginGroup());
    // A plain bar is no ribbon: nothing in its caption, no quick access.
    EXPECT_FALSE(bar.IsBarRibbon());
    EXPECT_FALSE(bar.IsRectInBarFrameCaption(CRect(0, 0, 100, 100)));
    EXPECT_FALSE(first->IsControlQuickAccess());
}

namespace {

// A creator that records how it was asked and makes no painter.
int g_asked = 0;
// The creator is a plain function pointer with no room for captured state, so what it saw goes
// into these globals.
BOOL g_fromImages = FALSE;

IUTKRibbonPainter* RecordingCreator(CUTKPaintManager* /*owner*/, BOOL bFromImages)
{
    ++g_asked;
    g_fromImages = bFromImages;
    // A null painter is a permitted answer, and the theme has to pass it on from GetRibbonPainter.
    return nullptr;
}

}  // namespace

TEST(RibbonTheme, AsksForTheRibbonPainterDrawnFromTheImagesWhenThereAreImages)
{
    // The creator is one setting for the whole program, so the old one is kept and put back at the
    // end for the tests that follow.
    const UTKRibbonPainterCreator before = UTKGetRibbonPainterCreator();
    UTKSetRibbonPainterCreator(&RecordingCreator);
    for (const BOOL withSet : {TRUE, FALSE}) {
        StyleModule style(withSet ? L"RIBBONTHEMETEST_INI" : nullptr);
        ASSERT_EQ(style.found, withSet);
        // Cleared before the theme exists, so a question asked already during its making or
        // refresh is counted too.
        g_asked = 0;
        {
            Theme theme;
            EXPECT_EQ(theme->GetRibbonPainter(), nullptr);
        }
        // Making, refreshing and querying the theme together ask exactly once.
        EXPECT_EQ(g_asked, 1);
        // Without an image set the ribbon is drawn in system colours.
        EXPECT_EQ(g_fromImages, withSet);
    }
    UTKSetRibbonPainterCreator(before);
}

TEST(RibbonTheme, WithoutAnImageSetItDrawsAsTheOffice2003Theme)
{
    StyleModule none(nullptr);
    ASSERT_FALSE(none.found);
    Theme theme;
    // Made directly and not through Theme, whose type is the ribbon theme, so it is refreshed here
    // and released by hand at the end.
    PM* office2003 = PM::CreateTheme(utkThemeOffice2003);
    office2003->RefreshMetrics();
    // All colour entries are compared first: a difference found here names its index, which a
    // differing pixel could not do.
    for (int i = 0; i < PM::kColorCount; ++i) {
        EXPECT_EQ(theme->GetColor(i), office2003->GetColor(i)) << "index " << i;
    }
    // Menu bar, popup menu with its items in every state, toolbar buttons, status bar: the
    // same pixels as theme 2, nothing black.
    auto drawAll = [](PM* paint, DrawCanvas& canvas) {
        // The menu bar takes rows 0 to 22. The origin is then moved down by 30 so that the popup,
        // 120 by 90, lies below it in rows 30 to 120, and the item faces go to its right from
        // column 130.
        WindowBar menu(PM::kBarTypeMenuBar, PM::kBarTop, 200, 22);
        paint->FillCommandBarEntry(canvas.dc(), &menu);
        WindowBar popup(PM::kBarTypePopup, PM::kBarPopup, 120, 90);
        ::SetViewportOrgEx(canvas.hdc(), 0, 30, nullptr);
        paint->FillCommandBarEntry(canvas.dc(), &popup);
        paint->DrawPopupBarGutter(canvas.dc(), 0, 0, 20, 90, FALSE);
        // The low three bits are selected, pressed and checked; 0 to 7 are popup items and 8 to 15
        // toolbar buttons. State 5, binary 101, is a selected and checked popup item that is not
        // pressed.
        for (int state = 0; state < 16; ++state) {
            const int barType = state < 8 ? PM::kBarTypePopup : PM::kBarTypeNormal;
            paint->DrawRectangle(canvas.dc(), CRect(130, (state % 8) * 10, 190, (state % 8) * 10 + 9),
                                 state & 1, (state >> 1) & 1, TRUE, (state >> 2) & 1, FALSE, barType,
                                 barType == PM::kBarTypePopup ? PM::kBarPopup : PM::kBarTop);
        }
        ::SetViewportOrgEx(canvas.hdc(), 0, 0, nullptr);
    };
    // Both canvases start with the same size and colour, so places that neither theme paints agree
    // as well.
    DrawCanvas mine(200, 130, kPaper);
    DrawCanvas theirs(200, 130, kPaper);
    drawAll(theme.paint, mine);
    drawAll(office2003, theirs);
    for (int y = 0; y < 130; ++y) {
        for (int x = 0; x < 200; ++x) {
            ASSERT_EQ(mine.At(x, y), theirs.At(x, y)) << x << "," << y;
        }
    }
    for (const BOOL enabled : {TRUE, FALSE}) {
        for (const int barType : {PM::kBarTypeMenuBar, PM::kBarTypeNormal, PM::kBarTypePopup}) {
            const COLORREF text =
                theme->GetRectangleTextColor(FALSE, FALSE, enabled, FALSE, FALSE, barType, PM::kBarTop);
            EXPECT_EQ(text, office2003->GetRectangleTextColor(FALSE, FALSE, enabled, FALSE, FALSE,
                                                              barType, PM::kBarTop));
            // Two themes that both answered kNone would pass the comparison above, so a real
            // colour is asked for separately.
            EXPECT_NE(text, kNone);
        }
    }
    office2003->InternalRelease();
}
