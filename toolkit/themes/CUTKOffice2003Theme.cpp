// The Office 2003 theme's members and colours: system-colour defaults, the blue, olive and
// silver rows, the gripper image, and the highlight gradients of buttons. Bar faces are in
// CUTKOffice2003ThemeBars.cpp, grippers and separators in CUTKOffice2003ThemeGrippers.cpp,
// the expand button and item in CUTKOffice2003ThemeExpand.cpp.
#include "toolkit/themes/CUTKOffice2003Theme.h"

#include "platform/base/CSelectGuard.h"
#include "toolkit/common/CUTKColorManager.h"
#include "toolkit/common/CUTKDrawHelpers.h"
#include "toolkit/common/CUTKShadowManager.h"

// Fills the theme's colour members and draws its button highlights. RefreshMetrics runs the base
// refresh, writes defaults mixed from system colours, replaces them with one of three fixed rows
// when the current system theme has one, then rebuilds the gripper image from the result.
// m_bSchemeColors records whether a row was applied, and DrawRectangle reads it to choose between
// gradient highlights and the base theme's drawing. Later steps of RefreshMetrics read members
// that earlier ones set, so their order matters.
IMPLEMENT_DYNAMIC(CUTKOffice2003Theme, CUTKOfficeTheme)

namespace {

// Pure green marks the transparent pixels. GripperShadeColor returns it for shade 255 and
// RebuildGripperImage hands it to the image list as the mask, so both have to use this one value.
constexpr COLORREF kGripperMask = RGB(0, 255, 0);

// The gripper image's shades, one line per column (x), top to bottom; 255 is masked.
constexpr unsigned char kGripperShades[16][16] = {
    {255, 255, 255, 255, 252, 234, 198, 180, 180, 180, 198, 252, 255, 255, 255, 255},
    {255, 255, 255, 234, 234, 234, 234, 198, 180, 144, 126, 126, 198, 255, 255, 255},
    {255, 255, 234, 252, 252, 234, 234, 198, 180, 144, 126, 108, 90, 144, 255, 255},
    {255, 234, 252, 252, 252, 234, 234, 198, 180, 144, 126, 108, 90, 54, 126, 255},
    {234, 252, 252, 252, 252, 234, 234, 198, 180, 144, 126, 108, 90, 54, 36, 234},
    {234, 252, 252, 252, 252, 234, 234, 198, 180, 144, 126, 108, 72, 54, 36, 90},
    {234, 234, 234, 234, 234, 234, 198, 180, 144, 144, 126, 108, 72, 36, 18, 36},
    {198, 234, 234, 234, 198, 198, 198, 180, 144, 126, 126, 72, 54, 36, 18, 18},
    {198, 198, 198, 198, 198, 180, 180, 144, 126, 126, 108, 72, 54, 18, 18, 0},
    {198, 180, 180, 180, 180, 180, 144, 126, 126, 108, 90, 54, 36, 18, 0, 0},
    {198, 144, 144, 144, 144, 144, 126, 126, 108, 108, 72, 54, 36, 18, 0, 54},
    {252, 144, 126, 126, 126, 126, 108, 108, 90, 90, 54, 36, 18, 0, 0, 180},
    {255, 198, 108, 108, 108, 108, 90, 90, 90, 72, 54, 36, 18, 0, 72, 255},
    {255, 255, 180, 108, 90, 90, 90, 72, 72, 54, 36, 18, 0, 54, 255, 255},
    {255, 255, 255, 198, 90, 72, 72, 72, 54, 36, 36, 18, 108, 255, 255, 255},
    {255, 255, 255, 255, 252, 180, 108, 72, 54, 90, 126, 234, 255, 255, 255, 255},
};

// The member names give the order of the fill, not the brightness: it starts at light (top or
// left) and ends at dark. The blue dock bar face, for example, runs from RGB(158, 190, 245) to the
// paler RGB(196, 218, 250).
struct Gradient {
    COLORREF light;
    COLORREF dark;
    float factor;
};

// One colour scheme's values; the colour-table entries are written as standard values.
struct SchemeRow {
    // The three rows below are initialised by position, so a member added or moved here has to be
    // added or moved in each of them too.
    Gradient dockBarFace;
    COLORREF toolBarShadow;
    Gradient toolBarFace;
    COLORREF floatingCaption;
    Gradient popuped;
    Gradient expandButton;
    Gradient expandedGripper;
    Gradient secondPopuped;
    COLORREF statusPaneBorder;
    COLORREF shadow;
    Gradient barFace;
    COLORREF tearOffGripper;
    COLORREF colors[18];
};

// Entry i of a row's colors goes to colour index kSchemeIndexes[i], so the two arrays must keep
// the same order and length. In the blue row colors[9], RGB(0, 45, 150), lands on index 43, the
// frame of controls whose popup is open.
constexpr int kSchemeIndexes[18] = {53, 51, 52, 12, 56, 38, 39, 40, 41,
                                    43, 31, 32, 37, 50, 33, 36, 30, 47};

constexpr SchemeRow kBlue = {
    {RGB(158, 190, 245), RGB(196, 218, 250), 0.5f},
    RGB(59, 97, 156),
    {RGB(221, 236, 254), RGB(129, 169, 226), 0.75f},
    RGB(42, 102, 201),
    {RGB(227, 239, 255), RGB(147, 181, 231), 0.5f},
    {RGB(117, 166, 241), RGB(0, 53, 145), 0.75f},
    {RGB(203, 221, 246), RGB(121, 161, 220), 0.5f},
    {RGB(227, 239, 254), RGB(129, 169, 226), 0.5f},
    RGB(211, 211, 211),
    RGB(22, 30, 54),
    {RGB(233, 236, 242), RGB(97, 122, 172), 0.5f},
    RGB(169, 199, 240),
    {RGB(203, 225, 252), RGB(216, 231, 252), RGB(158, 190, 245), RGB(144, 153, 174),
     RGB(189, 211, 247), RGB(39, 65, 118), RGB(106, 140, 203), RGB(109, 150, 208),
     RGB(246, 246, 246), RGB(0, 45, 150), RGB(255, 238, 194), RGB(0, 0, 128), RGB(0, 0, 128),
     RGB(0, 0, 128), RGB(254, 128, 62), RGB(255, 192, 111), RGB(196, 219, 249), RGB(0, 0, 0)},
};

constexpr SchemeRow kOlive = {
    {RGB(217, 217, 167), RGB(242, 241, 228), 0.5f},
    RGB(96, 128, 88),
    {RGB(244, 247, 222), RGB(183, 198, 145), 0.3f},
    RGB(116, 134, 94),
    {RGB(236, 240, 213), RGB(194, 206, 159), 0.5f},
    {RGB(176, 194, 140), RGB(96, 119, 107), 0.3f},
    {RGB(230, 230, 209), RGB(164, 180, 120), 0.3f},
    {RGB(236, 240, 213), RGB(184, 198, 147), 0.5f},
    RGB(211, 211, 211),
    RGB(31, 34, 25),
    {RGB(243, 244, 240), RGB(131, 144, 113), 0.5f},
    RGB(197, 212, 159),
    {RGB(216, 227, 182), RGB(226, 231, 191), RGB(171, 192, 138), RGB(151, 160, 123),
     RGB(222, 227, 189), RGB(81, 94, 51), RGB(96, 128, 88), RGB(159, 174, 122),
     RGB(244, 244, 238), RGB(117, 141, 94), RGB(255, 238, 194), RGB(63, 93, 56),
     RGB(63, 93, 56), RGB(63, 93, 56), RGB(254, 128, 62), RGB(255, 192, 111),
     RGB(209, 222, 173), RGB(0, 0, 0)},
};

constexpr SchemeRow kSilver = {
    {RGB(215, 215, 229), RGB(243, 243, 247), 0.5f},
    RGB(124, 124, 148),
    {RGB(249, 249, 255), RGB(156, 155, 183), 0.75f},
    RGB(122, 121, 153),
    {RGB(233, 231, 241), RGB(186, 185, 205), 0.5f},
    {RGB(179, 178, 200), RGB(118, 116, 146), 0.75f},
    {RGB(215, 215, 226), RGB(133, 131, 162), 0.5f},
    {RGB(232, 232, 241), RGB(176, 174, 197), 0.5f},
    RGB(236, 234, 218),
    RGB(36, 32, 41),
    {RGB(247, 245, 249), RGB(122, 121, 153), 0.5f},
    RGB(192, 192, 211),
    {RGB(214, 211, 231), RGB(223, 223, 234), RGB(177, 176, 195), RGB(155, 154, 179),
     RGB(214, 215, 231), RGB(84, 84, 117), RGB(110, 109, 143), RGB(168, 167, 190),
     RGB(253, 250, 255), RGB(124, 124, 148), RGB(255, 238, 194), RGB(75, 75, 111),
     RGB(75, 75, 111), RGB(75, 75, 111), RGB(254, 128, 62), RGB(255, 192, 111),
     RGB(219, 218, 228), RGB(0, 0, 0)},
};

// Scheme 4 (royale) and 5 (aero) take the blue row.
const SchemeRow* SchemeRowOf(int scheme)
{
    switch (scheme) {
    case 1:
    case 4:
    case 5:
        return &kBlue;
    case 2:
        return &kOlive;
    case 3:
        return &kSilver;
    // Null tells RefreshMetrics to keep the values mixed from system colours and to leave
    // m_bSchemeColors FALSE.
    default:
        return nullptr;
    }
}

void Set(CUTKPaintManagerColorGradient& gradient, const Gradient& value)
{
    gradient.SetStandardValue(value.light, value.dark, value.factor);
}

}  // namespace

CUTKOffice2003Theme::CUTKOffice2003Theme()
{
    // RefreshMetrics does not touch these three gradients, so checked, pressed and selected
    // buttons get the same fill in the blue, olive and silver schemes; only their frame colours
    // follow the row.
    m_grcCheckedHighlight.SetStandardValue(RGB(255, 213, 140), RGB(255, 173, 85), 0.5f);
    m_grcPressedHighlight.SetStandardValue(RGB(254, 142, 75), RGB(255, 207, 139), 0.5f);
    m_grcSelectedHighlight.SetStandardValue(RGB(255, 242, 200), RGB(255, 212, 151), 0.5f);
    m_bSingleLineSeparators = FALSE;
    m_iconsInfo.bUseFadedIcons = FALSE;
    m_iconsInfo.bIconsWithShadow = FALSE;
}

CUTKOffice2003Theme::~CUTKOffice2003Theme()
{
    m_ilGripper.DeleteImageList();
}

void CUTKOffice2003Theme::RefreshMetrics()
{
    // Runs first so that the values below are written over the base class's and not the other way
    // round.
    CUTKOfficeTheme::RefreshMetrics();
    // There may be no main window at this point; a null handle is passed then instead of calling
    // through a null pointer.
    CWnd* mainWnd = AfxGetMainWnd();
    m_themeStatusBar.OpenThemeData(mainWnd != nullptr ? mainWnd->GetSafeHwnd() : nullptr,
                                   L"STATUS");

    // a and b are colour indexes, not colours; GetColor resolves them before they are mixed.
    auto mix = [this](int a, int b, int weight) {
        return CUTKColorManager::MixColors(GetColor(a), GetColor(b), weight);
    };
    m_grcExpandedGripper.SetStandardValue(mix(COLOR_WINDOW, 42, 550), GetColor(42));
    m_grcToolBarFace.SetStandardValue(mix(COLOR_BTNFACE, COLOR_WINDOW, 205),
                                      GetColor(COLOR_BTNFACE));
    m_grcDockBarFace.SetStandardValue(GetColor(COLOR_BTNFACE),
                                      mix(COLOR_BTNFACE, COLOR_WINDOW, 205));
    m_clrTearOffGripper.SetStandardValue(GetColor(30));
    m_clrToolBarShadow.SetStandardValue(GetColor(30));
    m_clrFloatingCaption.SetStandardValue(GetColor(COLOR_BTNSHADOW));
    m_grcPopuped.SetStandardValue(GetColor(41), mix(COLOR_WINDOW, COLOR_BTNFACE, 550));
    m_grcSecondPopuped.SetStandardValue(GetColor(41), mix(COLOR_WINDOW, COLOR_BTNFACE, 550));
    m_grcExpandButton.SetStandardValue(mix(51, COLOR_BTNSHADOW, 51), GetColor(COLOR_BTNSHADOW));
    m_clrStatusPaneBorder.SetStandardValue(mix(COLOR_BTNFACE, COLOR_WINDOW, 70));
    // Index 55 is in neither kSchemeIndexes nor the greys further down, so this value stays
    // whichever row is applied.
    m_arrColor[55].SetStandardValue(GetColorManager()->GetGradient(1).clrDark.GetColor());
    // Cleared on every refresh, so that switching from a scheme with a row to one without turns
    // the gradient highlights off again.
    m_bSchemeColors = FALSE;

    // These solid fills last only when no scheme row applies, since the row sets all four
    // gradients again.
    if (GetColorManager()->IsLowResolution()) {
        const COLORREF face = GetColor(COLOR_BTNFACE);
        m_grcToolBarFace.SetStandardSolid(face);
        m_grcDockBarFace.SetStandardSolid(face);
        m_grcPopuped.SetStandardSolid(face);
        m_grcExpandButton.SetStandardSolid(face);
    }

    if (const SchemeRow* row = SchemeRowOf(GetCurrentSystemTheme())) {
        Set(m_grcDockBarFace, row->dockBarFace);
        m_clrToolBarShadow.SetStandardValue(row->toolBarShadow);
        Set(m_grcToolBarFace, row->toolBarFace);
        m_clrFloatingCaption.SetStandardValue(row->floatingCaption);
        Set(m_grcPopuped, row->popuped);
        Set(m_grcExpandButton, row->expandButton);
        Set(m_grcExpandedGripper, row->expandedGripper);
        Set(m_grcSecondPopuped, row->secondPopuped);
        m_clrStatusPaneBorder.SetStandardValue(row->statusPaneBorder);
        if (m_pShadowManager != nullptr) {
            m_pShadowManager->m_shadowColor = row->shadow;
        }
        Set(m_grcBarFace, row->barFace);
        m_clrTearOffGripper.SetStandardValue(row->tearOffGripper);
        SetColors(18, kSchemeIndexes, row->colors);
        m_bSchemeColors = TRUE;
    }

    if (m_bSchemeColors) {
        // Index 61 outlines floating bars and takes the floating caption's colour so that the two
        // match. This has to follow the step that sets m_clrFloatingCaption; with the blue row's
        // caption it is RGB(42, 102, 201).
        const int greys[] = {58, 60, 35, 61};
        const COLORREF greyColors[] = {RGB(141, 141, 141), RGB(141, 141, 141),
                                       RGB(141, 141, 141), m_clrFloatingCaption.GetColor()};
        SetColors(4, greys, greyColors);
    }

    // Copied after the low-resolution and scheme steps so that the popup gutter gets the toolbar
    // face's final colours. The gripper image comes last for the same reason: it reads
    // m_grcSecondPopuped.
    m_grcPopupGripper.SetStandardFrom(m_grcToolBarFace);
    RebuildGripperImage();
}

// Coordinates outside the table give 255, the masked shade, so a caller may ask for points around
// the image without checking bounds first.
int CUTKOffice2003Theme::GripperShade(int x, int y) noexcept
{
    if (x < 0 || x > 15 || y < 0 || y > 15) {
        return 255;
    }
    return kGripperShades[x][y];
}

// Blends each channel on a straight line between the two colours. With light 227, dark 129 and
// shade 180 the result is 129 - (129 - 227) * 180 / 255 = 129 + 69 = 198. Shade 255 would come out
// as light, but it is answered with the mask before the blend, so masked pixels do not depend on
// the scheme.
COLORREF CUTKOffice2003Theme::GripperShadeColor(int shade, COLORREF light, COLORREF dark) noexcept
{
    if (shade == 255) {
        return kGripperMask;
    }
    // The product is formed before the division because shade / 255 alone would be 0 in whole
    // numbers for every shade blended here.
    auto channel = [shade](int l, int d) { return d - (d - l) * shade / 255; };
    return RGB(channel(GetRValue(light), GetRValue(dark)),
               channel(GetGValue(light), GetGValue(dark)),
               channel(GetBValue(light), GetBValue(dark)));
}

// The old image goes before anything else is tried, so an early return leaves the list empty
// instead of keeping a gripper in the previous scheme's colours. m_grcSecondPopuped must already
// hold its final values.
void CUTKOffice2003Theme::RebuildGripperImage()
{
    m_ilGripper.DeleteImageList();
    const COLORREF light = m_grcSecondPopuped.clrLight.GetColor();
    const COLORREF dark = m_grcSecondPopuped.clrDark.GetColor();
    if (light == CLR_INVALID || dark == CLR_INVALID) {
        return;
    }
    HDC screen = ::GetDC(nullptr);
    if (screen == nullptr) {
        return;
    }
    CBitmap bitmap;
    // The bitmap is made from the screen DC because one made compatible with a new memory DC would
    // be monochrome. If creation fails, Attach gets a null handle and returns FALSE, which the
    // test below catches.
    const BOOL made = bitmap.Attach(::CreateCompatibleBitmap(screen, 16, 16));
    HDC memory = ::CreateCompatibleDC(screen);
    ::ReleaseDC(nullptr, screen);
    if (!made || memory == nullptr) {
        if (memory != nullptr) {
            ::DeleteDC(memory);
        }
        return;
    }
    {
        // The braces end the guard's life early: the bitmap has to be out of the DC before the DC
        // is deleted and before Add, which needs a bitmap that is not selected anywhere.
        CSelectGuard select(memory, bitmap.m_hObject);
        // One counter walks all 256 pixels column by column: i = 37 gives x = 2 and y = 5, where
        // the table holds shade 234.
        for (int i = 0; i < 256; ++i) {
            const int x = i / 16;
            const int y = i % 16;
            ::SetPixelV(memory, x, y, GripperShadeColor(kGripperShades[x][y], light, dark));
        }
    }
    ::DeleteDC(memory);
    if (m_ilGripper.Create(16, 16, ILC_COLOR24 | ILC_MASK, 1, 0)) {
        m_ilGripper.Add(&bitmap, kGripperMask);
    }
}

void CUTKOffice2003Theme::FillGradient(CDC* pDC, CRect rc,
                                       const CUTKPaintManagerColorGradient& gradient,
                                       BOOL bHorizontal)
{
    // Dropping empty rectangles here lets callers pass computed ones unchecked, such as a toolbar
    // band that has shrunk to nothing.
    if (pDC == nullptr || rc.IsRectEmpty() || gradient.clrLight.GetColor() == CLR_INVALID ||
        gradient.clrDark.GetColor() == CLR_INVALID) {
        return;
    }
    GetDrawHelpers()->GradientFillColorGradient(pDC, &rc, gradient, bHorizontal, nullptr);
}

void CUTKOffice2003Theme::FillHighlight(CDC* pDC, CRect rc,
                                        const CUTKPaintManagerColorGradient& gradient,
                                        int frameColor, int barPosition)
{
    // On left and right bars the gradient runs across the bar's width instead of down. The frame
    // follows the fill because the fill covers the whole rectangle, edges included.
    FillGradient(pDC, rc, gradient, barPosition == kBarLeft || barPosition == kBarRight);
    FrameColor(pDC, rc, frameColor);
}

// Picks one look by testing the states in a fixed order: open popup, then the cases left to the
// base theme, then enabled controls, then disabled ones. An enabled control that is neither
// checked, pressed nor selected draws nothing here, so the bar's face shows through.
void CUTKOffice2003Theme::DrawRectangle(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed,
                                        BOOL bEnabled, BOOL bChecked, BOOL bPopuped, int barType,
                                        int barPosition)
{
    if (pDC == nullptr) {
        return;
    }
    // An open popup wins over every other state, even disabled, and is drawn this way with or
    // without a scheme row.
    if (bPopuped) {
        FillGradient(pDC, rc, m_grcPopuped, FALSE);
        FrameColor(pDC, rc, 43);
        return;
    }
    if (!m_bSchemeColors || barType == kBarTypePopup || barPosition < kBarTop ||
        barPosition > kBarFloating) {
        CUTKOfficeTheme::DrawRectangle(pDC, rc, bSelected, bPressed, bEnabled, bChecked,
                                       bPopuped, barType, barPosition);
        return;
    }
    // These two press values show the pressed look on their own, while any other press needs the
    // control to be selected as well.
    const BOOL keyboardPress = bPressed == kPressedExecuting || bPressed == 3;
    if (bEnabled) {
        // The checked branches apply only while nothing is pressed; a checked control being
        // pressed falls through to the branches below. With bChecked 1, a selected control gets
        // the pressed gradient framed in index 50, an unselected one the checked gradient framed
        // in index 37.
        if (bChecked == 2 && !bPressed) {
            if (bSelected) {
                FillHighlight(pDC, rc, m_grcPressedHighlight, 50, barPosition);
            } else {
                FillFramed(pDC, rc, 50, 51);
            }
        } else if (bChecked == 1 && !bPressed) {
            FillHighlight(pDC, rc, bSelected ? m_grcPressedHighlight : m_grcCheckedHighlight,
                          bSelected ? 50 : 37, barPosition);
        } else if (keyboardPress || (bSelected && bPressed)) {
            FillHighlight(pDC, rc, m_grcPressedHighlight, 50, barPosition);
        } else if (bSelected || bPressed) {
            // Reached when just one of the two states is set, such as bPressed with bSelected 0,
            // because both together were taken by the branch above.
            FillHighlight(pDC, rc, m_grcSelectedHighlight, 32, barPosition);
        }
        return;
    }
    // A disabled control reacts only to the two keyboard selection values; selected in any other
    // way, it shows nothing unless it is checked.
    if (bSelected == kSelectedKeyboard || bSelected == kSelectedKeyboardAlt) {
        FillHighlight(pDC, rc, bChecked ? m_grcPressedHighlight : m_grcSelectedHighlight, 50,
                      barPosition);
    } else if (bChecked) {
        FillHighlight(pDC, rc, m_grcCheckedHighlight, 58, barPosition);
    }
}
