// The Visual Studio 2008 theme's members and colours: the Whidbey refresh, the popup
// selection in the highlight colours, then the rows of the colour manager's current scheme
// (Royale takes the blue row, Aero a full set of its own).
#include "toolkit/themes/CUTKVisualStudio2008Theme.h"

#include "toolkit/common/CUTKColorManager.h"
#include "toolkit/common/CUTKShadowManager.h"

// Layers this theme's colours over the Whidbey ones and leaves them in members that the drawing
// methods read later. Each refresh runs from general to specific: the Whidbey refresh, then popup
// colours taken from the system colours, then the fixed colours of the current scheme. Later
// values replace earlier ones, so the order decides the result. The Whidbey refresh has rows for
// the Luna schemes only, which is why the Aero row here also covers bars, dock bars and toolbars.
CUTKVisualStudio2008Theme::CUTKVisualStudio2008Theme()
{
    // DrawCommandBarSeparator adds this to the gripper width, so a popup separator starts 9 pixels
    // past the gripper.
    m_nTextGap = 10;
    m_pShadowManager->m_options = 1;
}

void CUTKVisualStudio2008Theme::RefreshMetrics()
{
    // Has to run first: it sets the popup gripper from the toolbar face and fills the colour
    // indexes that GetColor and MixIndexes read below.
    CUTKWhidbeyTheme::RefreshMetrics();

    m_grcPopupGripper.SetStandardValue(MixIndexes(COLOR_BTNFACE, COLOR_WINDOW, 40),
                                       GetColor(COLOR_BTNFACE));
    // A solid system highlight with its matching text colour is what remains when no scheme row
    // applies. The rows replace fill, border and text together, because their pale gradients need
    // black text.
    m_grcPopupSelection.SetStandardSolid(GetColor(COLOR_HIGHLIGHT));
    m_clrPopupSelectionBorder.SetStandardValue(GetColor(COLOR_HIGHLIGHT));
    m_clrPopupSelectionText.SetStandardValue(GetColor(COLOR_HIGHLIGHTTEXT));

    const COLORREF black = RGB(0, 0, 0);
    // Royale shares the blue row here but has none in the Whidbey refresh, so its bars and
    // toolbars keep the defaults set there.
    switch (GetColorManager()->GetCurrentSystemTheme()) {
    case CUTKColorManager::schemeLunaBlue:
    case CUTKColorManager::schemeRoyale: {
        m_clrPopupSelectionBorder.SetStandardValue(RGB(152, 181, 226));
        m_grcPopupSelection.SetStandardValue(RGB(239, 243, 250), RGB(193, 210, 238));
        m_clrPopupSelectionText.SetStandardValue(black);
        m_grcPopupGripper.SetStandardSolid(RGB(241, 241, 241));
        m_grcExpandedGripper.SetStandardSolid(RGB(215, 227, 234));
        const int index = 56;
        const COLORREF value = RGB(221, 231, 238);
        // SetColors takes a count and two parallel arrays; the addresses of the two constants
        // stand in for arrays of one.
        SetColors(1, &index, &value);
        break;
    }
    case CUTKColorManager::schemeLunaOlive:
        m_clrPopupSelectionBorder.SetStandardValue(RGB(147, 160, 112));
        m_grcPopupSelection.SetStandardValue(RGB(239, 242, 227), RGB(194, 207, 158));
        m_clrPopupSelectionText.SetStandardValue(black);
        m_grcPopupGripper.SetStandardValue(RGB(247, 246, 239), RGB(233, 230, 214));
        break;
    case CUTKColorManager::schemeLunaSilver: {
        m_clrPopupSelectionBorder.SetStandardValue(RGB(255, 192, 111));
        m_grcPopupSelection.SetStandardValue(RGB(255, 246, 204), RGB(255, 194, 115));
        m_clrPopupSelectionText.SetStandardValue(black);
        m_grcPopupGripper.SetStandardValue(RGB(232, 233, 242), RGB(193, 193, 211));
        // Index 39 is the dark line of the popup separators and of the gutter edge. The Whidbey
        // silver row already gives it this same value.
        const int index = 39;
        const COLORREF value = RGB(110, 109, 143);
        SetColors(1, &index, &value);
        m_grcPopuped.SetStandardValue(RGB(232, 233, 241), RGB(192, 191, 209));
        break;
    }
    case CUTKColorManager::schemeAero: {
        m_clrPopupSelectionBorder.SetStandardValue(RGB(150, 217, 249));
        m_grcPopupSelection.SetStandardValue(RGB(241, 248, 251), RGB(186, 228, 246));
        m_clrPopupSelectionText.SetStandardValue(black);
        m_grcPopupGripper.SetStandardValue(RGB(244, 247, 252), RGB(212, 216, 230));
        m_grcPopuped.SetStandardValue(RGB(255, 255, 255), RGB(118, 184, 219));

        m_grcDockBarFace.SetStandardValue(RGB(233, 236, 250), RGB(244, 247, 252));
        m_clrToolBarShadow.SetStandardValue(RGB(181, 190, 206));
        m_grcToolBarFace.SetStandardValue(RGB(250, 250, 253), RGB(196, 203, 219), 0.75f);
        m_clrFloatingCaption.SetStandardValue(RGB(128, 128, 128));
        m_grcExpandButton.SetStandardValue(RGB(195, 202, 218), RGB(233, 236, 250), 0.75f);
        m_clrStatusPaneBorder.SetStandardValue(RGB(160, 160, 180));
        m_pShadowManager->m_shadowColor = black;
        m_grcBarFace.SetStandardValue(RGB(244, 247, 252), RGB(113, 124, 152));
        const int face = 53;
        const COLORREF faceValue = RGB(240, 240, 240);
        SetColors(1, &face, &faceValue);
        // Indexes and values pair up by position, so both arrays and the count of 13 must change
        // together. For example, the sixth entry gives index 31 the value RGB(182, 228, 247), and
        // the seventh gives index 32, the menu bar's frame, RGB(41, 153, 255).
        const int indexes[] = {38, 39, 40, 41, 43, 31, 32, 50, 37, 33, 36, 30, 47};
        const COLORREF values[] = {
            RGB(160, 160, 180), RGB(160, 160, 180), RGB(128, 128, 128), RGB(240, 240, 240),
            RGB(160, 160, 160), RGB(182, 228, 247), RGB(41, 153, 255),  RGB(41, 153, 255),
            RGB(48, 127, 177),  RGB(206, 237, 250), RGB(206, 237, 250), RGB(233, 236, 250),
            black};
        SetColors(13, indexes, values);
        m_grcCheckedHighlight.SetStandardValue(RGB(237, 248, 253), RGB(129, 192, 224));
        m_grcPressedHighlight.SetStandardValue(RGB(228, 245, 252), RGB(124, 177, 204));
        m_grcSelectedHighlight.SetStandardValue(RGB(237, 248, 253), RGB(129, 192, 224));
        // Makes DrawMenuBarSelection fill with the m_grcSelectedHighlight gradient set above
        // instead of the flat colour 31.
        m_bSchemeColors = TRUE;
        break;
    }
    default:
        // None keeps the highlight colours set above.
        break;
    }
}
