// CUTKOffice2007Theme: construction, the image set and the metrics refresh that reads every
// colour of the Office 2007 style text into the members the inherited drawing uses.
#include "toolkit/themes/CUTKOffice2007Theme.h"

#include "toolkit/common/CUTKOffice2007Images.h"
#include "toolkit/common/CUTKShadowManager.h"
#include "toolkit/themes/CUTKFramePaintManager.h"

// Turns the Office 2003 theme into the Office 2007 one mainly by replacing its data rather than
// its drawing code. The constructor sets options, picks the painters and attaches the shared image
// set; RefreshMetrics then runs the base refresh and overwrites gradients and indexed colours with
// values read through ReadColor, ReadGradient and ReadIndex. Inherited drawing picks the new
// colours up from the same members. The frame painter is made on first request.
IMPLEMENT_DYNAMIC(CUTKOffice2007Theme, CUTKOffice2003Theme)

namespace {

// Shares its value with CLR_INVALID, which DrawExpandGlyph in the base theme tests for before
// drawing.
constexpr COLORREF kNoColor = static_cast<COLORREF>(-1);

}  // namespace

CUTKOffice2007Theme::CUTKOffice2007Theme()
{
    // Both ends start as missing, so these gradients draw nothing until RefreshMetrics has filled
    // them.
    m_grcStatusBarUpper.SetStandardValue(kNoColor, kNoColor);
    m_grcStatusBarLower.SetStandardValue(kNoColor, kNoColor);
    m_grcMessageBar.SetStandardValue(kNoColor, kNoColor);
    // The shadow manager has to exist by now from the base class construction.
    m_pShadowManager->m_options =
        CUTKShadowManager::optionAlways | CUTKShadowManager::optionClipExclusion;
    // The colours come from the style text, never from a Windows XP scheme.
    m_nSystemTheme = 0;
    // The base theme's DrawStatusBarPaneBorder tests this flag, so the native border is used there
    // when that version is called in a themed application.
    m_bThemedStatusBar = TRUE;
    m_nCaptionOption = 1;
    UseOffice2007Painters();
    m_pImages = GetOffice2007Images();
}

CUTKOffice2007Theme::~CUTKOffice2007Theme()
{
    // The set belongs to the process, so its cache is emptied but the object is not deleted.
    if (m_pImages != nullptr) {
        m_pImages->RemoveAll();
    }
}

// Null can mean either no set or no such image, so callers check the result before use.
CUTKOffice2007Image* CUTKOffice2007Theme::GetImage(LPCWSTR imageName) const
{
    return m_pImages != nullptr ? m_pImages->LoadFile(imageName) : nullptr;
}

CUTKOffice2007Images* CUTKOffice2007Theme::GetImages()
{
    return GetOffice2007Images();
}

CUTKOffice2007Image* CUTKOffice2007Theme::LoadImage(LPCWSTR imageName)
{
    return GetOffice2007Images()->LoadFile(imageName);
}

CUTKFramePaintManager* CUTKOffice2007Theme::GetFramePaintManager()
{
    // The image painter instead of the base's system one; the base deletes it.
    if (m_pFramePaintManager == nullptr) {
        // The member is assigned before RefreshMetrics runs, so a call back into this getter
        // during the refresh would find the same painter rather than make a second one.
        m_pFramePaintManager = new CUTKFramePaintManager(this);
        m_pFramePaintManager->RefreshMetrics();
    }
    return m_pFramePaintManager;
}

IUTKRibbonPainter* CUTKOffice2007Theme::GetRibbonPainter()
{
    return EnsureRibbonPainter(TRUE);
}

COLORREF CUTKOffice2007Theme::ReadColor(LPCWSTR section, LPCWSTR key) const
{
    return m_pImages != nullptr ? m_pImages->GetImageColor(section, key, kNoColor) : kNoColor;
}

void CUTKOffice2007Theme::ReadGradient(CUTKPaintManagerColorGradient& gradient, LPCWSTR section,
                                       LPCWSTR dark, LPCWSTR light, float factor) const
{
    const COLORREF darkColor = ReadColor(section, dark);
    const COLORREF lightColor = ReadColor(section, light);
    // The keys arrive dark first but the gradient takes light first. If one key is missing, that
    // end becomes -1, and this theme's own gradient fill then skips the whole area.
    gradient.SetStandardValue(lightColor, darkColor, factor);
}

// The caller keeps index within m_arrColor; the highest one used here is 61.
void CUTKOffice2007Theme::ReadIndex(int index, LPCWSTR section, LPCWSTR key)
{
    m_arrColor[index].SetStandardValue(ReadColor(section, key));
}

void CUTKOffice2007Theme::RefreshMetrics()
{
    // The base refresh must come first: it would otherwise write its own colours over the ones
    // read below.
    CUTKOffice2003Theme::RefreshMetrics();

    m_clrStatusTextColor = ReadColor(L"StatusBar", L"StatusBarText");
    m_clrStatusBarShadow = ReadColor(L"StatusBar", L"StatusBarShadow");
    ReadGradient(m_grcStatusBarUpper, L"StatusBar", L"StatusBarFaceTopDark",
                 L"StatusBarFaceTopLight");
    ReadGradient(m_grcStatusBarLower, L"StatusBar", L"StatusBarFaceBottomDark",
                 L"StatusBarFaceBottomLight");
    m_grcDockBarFace.SetStandardSolid(ReadColor(L"Toolbar", L"DockBarFace"));
    ReadGradient(m_grcToolBarFace, L"Toolbar", L"ToolbarFaceDark", L"ToolbarFaceLight", 0.75f);
    m_clrToolBarShadow.SetStandardValue(ReadColor(L"Toolbar", L"ToolbarFaceShadow"));
    ReadGradient(m_grcExpandButton, L"Toolbar", L"ControlToolbarExpandDark",
                 L"ControlToolbarExpandLight", 0.75f);
    ReadGradient(m_grcPopuped, L"Toolbar", L"ControlHighlightPopupedDark",
                 L"ControlHighlightPopupedLight");
    ReadGradient(m_grcPopupGripper, L"Toolbar", L"MenuPopupGripperDark", L"MenuPopupGripperLight");
    ReadGradient(m_grcExpandedGripper, L"Toolbar", L"MenuPopupExpandedGripperDark",
                 L"MenuPopupExpandedGripperLight");
    // Has to follow the reading of m_grcPopuped, or it would take over what the base refresh left
    // there.
    m_grcSecondPopuped = m_grcPopuped;
    m_pShadowManager->m_shadowColor = RGB(0, 0, 0);

    m_clrTearOffGripper.SetStandardValue(ReadColor(L"Toolbar", L"MenuPopupTearOffGripper"));
    m_clrMenuBarText = ReadColor(L"Toolbar", L"MenuBarText");
    // The tear-off gripper uses this index for its outer rim.
    m_arrColor[41].SetStandardValue(RGB(246, 246, 246));

    ReadIndex(43, L"Toolbar", L"MenuPopupBorder");
    // Index 38 is the dark dot of the inherited grippers.
    ReadIndex(38, L"Toolbar", L"ToolbarGripper");
    // The expand button picks 45 or 46 for its glyph, so here the glyph is black whether the
    // button is hot or not.
    for (int index : {44, 45, 46}) {
        m_arrColor[index].SetStandardValue(RGB(0, 0, 0));
    }
    for (int index : {60, 58, 35}) {
        m_arrColor[index].SetStandardValue(RGB(141, 141, 141));
    }

    ReadIndex(54, L"Window", L"WindowFrame");
    m_clrFloatingCaption.SetStandardValue(ReadColor(L"Toolbar", L"FloatingBarGripper"));
    m_clrFloatingCaptionText.SetStandardValue(ReadColor(L"Toolbar", L"FloatingBarGripperText"));
    ReadIndex(61, L"Toolbar", L"FloatingBarBorder");
    ReadIndex(COLOR_APPWORKSPACE, L"Workspace", L"AppWorkspace");
    ReadIndex(51, L"Window", L"ButtonFace");
    // Copies the toolbar shadow, so it must stay after that colour has been read.
    m_arrColor[52].SetStandardValue(m_clrToolBarShadow.GetColor());

    ReadIndex(30, L"Toolbar", L"ToolbarFace");
    // Besides the toolbar separators, this index colours the status bar's pane borders and gripper
    // dots in this theme.
    ReadIndex(39, L"Toolbar", L"ToolbarSeparator");
    ReadIndex(40, L"Toolbar", L"ControlDisabledIcon");
    m_clrWorkspaceClientTop = ReadColor(L"Workspace", L"WorkspaceClientTop");
    m_clrWorkspaceClientMiddle = ReadColor(L"Workspace", L"WorkspaceClientMiddle");
    m_clrWorkspaceClientBottom = ReadColor(L"Workspace", L"WorkspaceClientBottom");
    // Indexes 31, 32, 33 and 50 are read by DrawMessageBarButton for its hot and pressed looks.
    ReadIndex(31, L"Window", L"HighlightSelected");
    ReadIndex(32, L"Window", L"HighlightSelectedBorder");
    ReadIndex(33, L"Window", L"HighlightPressed");
    ReadIndex(50, L"Window", L"HighlightPressedBorder");
    ReadIndex(36, L"Window", L"HighlightChecked");
    ReadIndex(37, L"Window", L"HighlightCheckedBorder");
    m_arrColor[47].SetStandardValue(RGB(0, 0, 0));
    // Makes the inherited expand button and dialog bar gripper use the highlight gradients filled
    // below instead of the flat indexes 31 and 36.
    m_bSchemeColors = TRUE;

    ReadGradient(m_grcSelectedHighlight, L"Window", L"HighlightSelectedDark",
                 L"HighlightSelectedLight");
    ReadGradient(m_grcCheckedHighlight, L"Window", L"HighlightCheckedDark",
                 L"HighlightCheckedLight");
    ReadGradient(m_grcPressedHighlight, L"Window", L"HighlightPressedDark",
                 L"HighlightPressedLight");
    ReadIndex(56, L"Toolbar", L"ControlLabel");
    ReadIndex(53, L"Toolbar", L"ControlEditBorder");
    ReadGradient(m_grcBarFace, L"Toolbar", L"ControlDisabledIconDark", L"ControlDisabledIconLight");
    ReadGradient(m_grcMessageBar, L"MessageBar", L"MessageBarDark", L"MessageBarLight");
    m_clrMessageBarFrame = ReadColor(L"MessageBar", L"MessageBarFrame");
    m_clrInfoTextColor = ReadColor(L"MessageBar", L"MessageBarText");
    m_clrMessageBarFace = ReadColor(L"MessageBar", L"MessageBar");

    // Kept last so that the image is rebuilt with the new colours in place.
    RebuildGripperImage();
}
