// CUTKOffice2007Theme: theme 5, the Office 2003 theme re-coloured from the Office 2007 style
// text at every metrics refresh and partly drawn from the Office 2007 images: status bar,
// message bar, workspace, status pane borders and gripper. It owns the image frame painter and
// swaps in the Office 2007 gallery, slider and progress painters. A key the style text lacks
// leaves its colour -1, and whatever this class draws in such a colour is left undrawn. A
// program that links no image set at all gets the Office 2003 theme it derives from, in that
// theme's colours, with the markup-drawn ribbon and the system frame, never black bars.
#pragma once

#include "toolkit/themes/CUTKOffice2003Theme.h"

class CUTKOffice2007Image;
class CUTKOffice2007Images;

class CUTKOffice2007Theme : public CUTKOffice2003Theme {
    DECLARE_DYNAMIC(CUTKOffice2007Theme)

public:
    CUTKOffice2007Theme();
    // Empties the shared image cache: the next user of the set loads its images again.
    ~CUTKOffice2007Theme() override;

    CUTKOffice2007Images* GetImageSet() const noexcept { return m_pImages; }
    // Whether the process carries an image set (a style text was found); without one this
    // theme and the ribbon theme draw as the Office 2003 theme.
    BOOL HasImageSet() const;
    // The set's image of that name, null when it has none.
    CUTKOffice2007Image* GetImage(LPCWSTR imageName) const;
    // For painters that have no theme at hand.
    static CUTKOffice2007Images* GetImages();
    static CUTKOffice2007Image* LoadImage(LPCWSTR imageName);

    COLORREF GetRectangleTextColor(BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked,
                                   BOOL bPopuped, int barType, int barPosition) override;
    void DrawStatusBarPaneBorder(CDC* pDC, CRect rc, IPaintedStatusPane* pPane,
                                 BOOL bGripperPane) override;
    void DrawStatusBarGripper(CDC* pDC, CRect rcClient) override;
    void FillMessageBar(CDC* pDC, CUTKMessageBar* pBar) override;
    void DrawMessageBarButton(CDC* pDC, CUTKMessageBarButton* pButton) override;
    void FillStatusBar(CDC* pDC, IPaintedStatusBar* pBar) override;
    void RefreshMetrics() override;
    int GetBaseTheme() override { return utkThemeOffice2007; }
    // The image frame painter, made and refreshed on first request, deleted with the theme.
    CUTKFramePaintManager* GetFramePaintManager() override;
    // The ribbon painter drawn from the images, made on first request, released with the theme.
    IUTKRibbonPainter* GetRibbonPainter() override;
    void FillWorkspace(CDC* pDC, CRect rc) override;
    // The workspace less rcExclude: "WORKSPACETOPLEFT" along the top, the workspace gradient
    // below it; nothing without that image. The DC's clip is as it was afterwards.
    void FillWorkspace(CDC* pDC, CRect rc, CRect rcExclude);

    // Colours read from the style text (-1 when the key is missing).
    COLORREF m_clrMenuBarText = static_cast<COLORREF>(-1);
    COLORREF m_clrStatusBarShadow = static_cast<COLORREF>(-1);
    CUTKPaintManagerColorGradient m_grcStatusBarUpper;
    CUTKPaintManagerColorGradient m_grcStatusBarLower;
    COLORREF m_clrWorkspaceClientTop = static_cast<COLORREF>(-1);
    COLORREF m_clrWorkspaceClientMiddle = static_cast<COLORREF>(-1);
    COLORREF m_clrWorkspaceClientBottom = static_cast<COLORREF>(-1);
    CUTKPaintManagerColorGradient m_grcMessageBar;
    COLORREF m_clrMessageBarFrame = static_cast<COLORREF>(-1);
    COLORREF m_clrMessageBarFace = static_cast<COLORREF>(-1);

protected:
    CUTKOffice2007Images* m_pImages = nullptr;  // the process-wide set, not owned

private:
    // The style text's colour of a key, -1 when it has none.
    COLORREF ReadColor(LPCWSTR section, LPCWSTR key) const;
    // A "...Dark"/"...Light" pair into a gradient, light first.
    void ReadGradient(CUTKPaintManagerColorGradient& gradient, LPCWSTR section, LPCWSTR dark,
                      LPCWSTR light, float factor = 0.5f) const;
    void ReadIndex(int index, LPCWSTR section, LPCWSTR key);
};
