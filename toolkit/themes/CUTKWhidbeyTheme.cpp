// The Whidbey theme's colours: the Office 2003 refresh with no scheme row (its selection is
// none), then the rows of the colour manager's current scheme, which this theme follows even
// when the scheme colours are switched off for the Office 2003 family.
#include "toolkit/themes/CUTKWhidbeyTheme.h"

#include "toolkit/common/CUTKColorManager.h"

// Builds the theme's colours in layers on each refresh. The Office 2003 refresh lays the base, an
// expand button colour is mixed from system colours, and then the row of the current Windows XP
// scheme replaces what it names. The popup gripper is derived last from whichever toolbar face
// resulted. Derived themes call this refresh first and then put their own values on top.
IMPLEMENT_DYNAMIC(CUTKWhidbeyTheme, CUTKOffice2003Theme)

CUTKWhidbeyTheme::CUTKWhidbeyTheme()
{
    // Any other selection could leave Office 2003 scheme colours showing under Royale and Aero,
    // which have no row below to replace them.
    m_nSystemTheme = 0;
    m_bSingleLineSeparators = TRUE;
}

// The mix is worked out from the colours as they stand at the call, so it has to be made again on
// each refresh.
COLORREF CUTKWhidbeyTheme::MixIndexes(int a, int b, int weight) const
{
    return CUTKColorManager::MixColors(GetColor(a), GetColor(b), weight);
}

void CUTKWhidbeyTheme::RefreshMetrics()
{
    CUTKOffice2003Theme::RefreshMetrics();

    CUTKColorManager* colors = GetColorManager();
    // Low resolution gets a plain face colour instead of a gradient, though a Luna row below still
    // replaces it.
    if (colors->IsLowResolution()) {
        m_grcExpandButton.SetStandardSolid(GetColor(COLOR_BTNFACE));
    } else {
        m_grcExpandButton.SetStandardValue(MixIndexes(COLOR_WINDOW, COLOR_BTNFACE, 550),
                                           GetColor(COLOR_BTNSHADOW));
    }

    switch (colors->GetCurrentSystemTheme()) {
    case CUTKColorManager::schemeLunaBlue:
    case CUTKColorManager::schemeLunaOlive: {
        // Blue and olive share the toolbar, dock bar and gripper colours; they differ in the end
        // of the expand button's gradient, the bar face and the four indexes only olive sets.
        const BOOL olive = colors->GetCurrentSystemTheme() == CUTKColorManager::schemeLunaOlive;
        m_grcToolBarFace.SetStandardValue(RGB(250, 249, 245), RGB(192, 192, 168), 0.75f);
        if (olive) {
            m_grcExpandButton.SetStandardValue(RGB(238, 237, 234), RGB(176, 172, 158), 0.75f);
        } else {
            m_grcExpandButton.SetStandardValue(RGB(238, 237, 234), RGB(152, 152, 126), 0.75f);
        }
        m_grcDockBarFace.SetStandardValue(RGB(229, 229, 215), RGB(244, 241, 231));
        m_clrToolBarShadow.SetStandardValue(RGB(163, 163, 124));
        m_grcExpandedGripper.SetStandardSolid(RGB(204, 199, 186));
        // Takes over the toolbar face, so it must come after that is set a few lines above.
        m_grcSecondPopuped.SetStandardFrom(m_grcToolBarFace);
        if (olive) {
            m_grcBarFace.SetStandardValue(RGB(236, 233, 216), RGB(172, 168, 153));
            const int indexes[] = {31, 33, 36, 47};
            const COLORREF values[] = {RGB(182, 198, 141), RGB(147, 160, 112),
                                       RGB(182, 198, 141), RGB(255, 255, 255)};
            SetColors(4, indexes, values);
        } else {
            m_grcBarFace.SetStandardValue(RGB(247, 245, 249), RGB(122, 121, 153));
        }
        break;
    }
    case CUTKColorManager::schemeLunaSilver: {
        m_grcToolBarFace.SetStandardValue(RGB(243, 244, 250), RGB(153, 151, 181), 0.75f);
        m_grcExpandButton.SetStandardValue(RGB(179, 178, 200), RGB(118, 116, 146), 0.75f);
        m_grcDockBarFace.SetStandardValue(RGB(215, 215, 229), RGB(243, 243, 247));
        m_clrToolBarShadow.SetStandardValue(RGB(124, 124, 148));
        m_grcExpandedGripper.SetStandardValue(RGB(215, 215, 226), RGB(133, 131, 162));
        m_grcSecondPopuped.SetStandardValue(RGB(232, 232, 241), RGB(176, 174, 197));
        m_grcBarFace.SetStandardValue(RGB(247, 245, 249), RGB(122, 121, 153));
        // Each index takes the value at the same place, 31 the first and 61 the last, so a new
        // entry goes into both arrays at the same position and raises the count of 13.
        const int indexes[] = {31, 33, 36, 47, 32, 37, 50, 35, 60, 38, 39, 30, 61};
        const COLORREF values[] = {
            RGB(255, 238, 194), RGB(254, 128, 62),  RGB(255, 192, 111), RGB(0, 0, 0),
            RGB(75, 75, 111),   RGB(75, 75, 111),   RGB(75, 75, 111),   RGB(141, 141, 141),
            RGB(141, 141, 141), RGB(84, 84, 117),   RGB(110, 109, 143), RGB(219, 218, 228),
            RGB(122, 121, 153)};
        SetColors(13, indexes, values);
        m_clrTearOffGripper.SetStandardValue(RGB(192, 192, 211));
        m_clrFloatingCaption.SetStandardValue(RGB(122, 121, 153));
        break;
    }
    default:
        // None, Royale and Aero keep the system-colour defaults.
        break;
    }

    // Stays after the switch so that it follows the chosen row: under silver the popup gripper
    // runs from RGB(243, 244, 250) to RGB(153, 151, 181). Set any earlier, it would keep the
    // toolbar face of the Office 2003 refresh.
    m_grcPopupGripper.SetStandardFrom(m_grcToolBarFace);
    RebuildGripperImage();
}
