// CUTKRibbonSystemTheme: the ribbon painter of every theme without the Office 2007 images. It
// keeps the metrics of the image painter but takes its colours from the system and draws most
// faces from markup templates (RibbonMarkupTemplates.h), each parsed once per colour scheme in
// a markup context of its own and kept as a tree that every paint only lays out and renders;
// the rest is plain GDI in system colours.
#pragma once

#include "toolkit/common/CUTKRef.h"
#include "toolkit/ribbon/paint/CUTKRibbonPaintManager.h"
#include "toolkit/ribbon/paint/RibbonMarkupCache.h"

#include <windows.h>

#include <memory>

class CUTKMarkupContext;

class CUTKRibbonSystemTheme : public CUTKRibbonPaintManager {
public:
    explicit CUTKRibbonSystemTheme(CUTKPaintManager* owner);
    ~CUTKRibbonSystemTheme() override;

    void DrawGroupsBackground(CDC* pDC, CUTKRibbonTab* pTab, CRect rc) override;
    void DrawBarBackground(CDC* pDC, CUTKRibbonSite* pBar) override;
    void RefreshMetrics() override;
    void DrawGroup(CDC* pDC, CUTKRibbonGroup* pGroup) override;
    CSize DrawGroupPopupButton(CDC* pDC, CUTKControl* pControl, BOOL bDraw) override;
    CSize DrawGroupOptionButton(CDC* pDC, CUTKControl* pControl, BOOL bDraw) override;
    void DrawTab(CDC* pDC, CUTKRibbonTab* pTab) override;
    void DrawGroupPopupBackground(CDC* pDC, CUTKRibbonGroup* pGroup,
                                  CUTKCommandBar* pPopup) override;
    void DrawFrameCaption(CDC* pDC, CUTKRibbonSite* pBar, BOOL bActive) override;
    void DrawCaptionBar(CDC* pDC, CUTKRibbonSite* pBar) override;
    void DrawQuickAccessButton(CDC* pDC, CUTKControl* pControl) override;
    void DrawQuickAccessMoreButton(CDC* pDC, CUTKControl* pControl) override;
    void DrawGroupsScrollButton(CDC* pDC, CUTKControl* pControl, BOOL bLeft) override;
    void DrawMorePopupBackground(CDC* pDC, CUTKCommandBar* pPopup) override;
    void DrawSystemPopupBackground(CDC* pDC, CUTKCommandBar* pPopup) override;
    CSize DrawSystemPopupButton(CDC* pDC, CUTKControl* pControl) override;
    // Draws the segment of a joined group's control that is not hot; TRUE (the theme draws no
    // face of its own) when the control is idle, FALSE when the theme's pressed, checked or
    // open face goes over the segment.
    BOOL DrawGroupedButtonFace(CDC* pDC, IPaintedControl* pControl) override;

    // Faces: markup layers in place of the images (a contextual tab keeps its image).
    void DrawTabFace(CDC* pDC, CRect rc, int contextColor, const RibbonTabState& state,
                     BOOL bPressed) override;
    void DrawGroupFace(CDC* pDC, CRect rc, int contextColor, BOOL bHighlighted) override;
    BOOL DrawGroupedButtonSegment(CDC* pDC, CUTKControl* pControl) override;
    void DrawGroupButtonBack(CDC* pDC, CUTKControl* pControl, BOOL bOfGroup,
                             int contextColor) override;

    // Renders the markup's tree into the rectangle, parsing the text on its first use since
    // the colours last changed; nothing when it does not parse. Virtual so that tests can
    // count the layers drawn.
    virtual void DrawMarkup(CDC* pDC, CRect rc, LPCWSTR markup);
    // The system button in markup: the theme's toolbar button unless the ribbon shows the
    // round one.
    void DrawSystemButtonMarkup(CDC* pDC, CUTKControl* pControl, CRect rc);


    // The quick-access path's markup for a quick access rectangle width and height.
    static CString FormatQuickAccessPath(int width, int quickAccessHeight);

    CUTKMarkupContext* GetMarkupContext() const noexcept { return m_pMarkupContext; }
    // The parsed templates (emptied by RefreshMetrics, when the colours or the theme change).
    const RibbonMarkupCache& GetMarkupCache() const noexcept { return *m_pTemplates; }
    RibbonMarkupCache& GetMarkupCache() noexcept { return *m_pTemplates; }

protected:
    // The round button's markup face for its state, and its icon.
    void DrawSystemButtonMarkupFace(CDC* pDC, CUTKControl* pControl, CRect rc);
    // The quick access path under the caption row, into rc, when the bar shows quick access
    // controls above the ribbon.
    void DrawQuickAccessPath(CDC* pDC, CUTKRibbonSite* pBar, CRect rc);

    CUTKRef<CUTKMarkupContext> m_pMarkupContext;
    std::unique_ptr<RibbonMarkupCache> m_pTemplates;  // parsed in m_pMarkupContext
};
