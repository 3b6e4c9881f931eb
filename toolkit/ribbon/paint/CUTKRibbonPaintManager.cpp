// CUTKRibbonPaintManager: construction, the creator the themes make ribbon painters with,
// metrics and the tab strip's paint manager.
#include "toolkit/ribbon/paint/CUTKRibbonPaintManager.h"

#include "toolkit/common/CUTKOffice2007Image.h"
#include "toolkit/common/CUTKOffice2007Images.h"
#include "toolkit/common/NonClientMetrics.h"
#include "toolkit/common/UTKTrace.h"
#include "toolkit/ribbon/paint/CUTKRibbonSystemTheme.h"
#include "toolkit/ribbon/site/RibbonPopupPainter.h"
#include "toolkit/tabmanager/CUTKTabPaintManagerColorSet.h"
#include "toolkit/themes/CUTKOffice2007Theme.h"
#include "toolkit/themes/CUTKPaintManager.h"
#include "toolkit/themes/RibbonPainterSeam.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Sets up the ribbon painter and keeps the heights, font and colours that its drawing reads.
// Themes make painters through CreateRibbonPainter once InstallCreator has registered it, and
// FromTheme gives a theme's painter back as its real class. The constructor prepares little more
// than the tab strip's paint manager; the other metrics keep the header's starting values until
// RefreshMetrics reads them from the system, the owning theme and the image set. The small drawing
// functions at the end take a missing colour or image as a request to draw nothing.
IUTKRibbonPainter* CreateRibbonPainter(CUTKPaintManager* owner, BOOL bFromImages)
{
    if (bFromImages) {
        return new CUTKRibbonPaintManager(owner);
    }
    return new CUTKRibbonSystemTheme(owner);
}

}  // namespace

// CreateTabPaintManager is virtual, but a call made during construction reaches this class's
// version even when a derived painter is being built, so an override has no say in the manager
// created here.
CUTKRibbonPaintManager::CUTKRibbonPaintManager(CUTKPaintManager* owner) : m_pPaintManager(owner)
{
    m_fontRibbon.m_bStandardFont = TRUE;
    m_pTabPaintManager = UTKAdoptRef(CreateTabPaintManager());
    if (m_pTabPaintManager != nullptr) {
        m_pTabPaintManager->RefreshMetrics();
    }
}

CUTKRibbonPaintManager::~CUTKRibbonPaintManager()
{
    // The tab manager's appearance set keeps a plain pointer to this painter, so this reference is
    // dropped while the painter's members still exist.
    m_pTabPaintManager.Reset();
    m_fontRibbon.DeleteObject();
}

// The static_cast checks nothing at run time, so whatever the installed creator returns must be
// this class or one derived from it. A null painter stays null.
CUTKRibbonPaintManager* CUTKRibbonPaintManager::FromTheme(CUTKPaintManager* theme)
{
    // The ribbon's creator makes every ribbon painter a theme holds.
    return static_cast<CUTKRibbonPaintManager*>(RibbonPopupPainter::ForTheme(theme));
}

void CUTKRibbonPaintManager::InstallCreator()
{
    UTKSetRibbonPainterCreator(&CreateRibbonPainter);
}

// The menu font height may be negative, as LOGFONT heights often are, hence the absolute value. A
// theme height replaces it only above 11. Heights up to 12 become 11, which scales to 16 and is
// then raised to 17; 13 gives 13 * 144 / 96 = 19, and 16 gives 24. The result is never below 17.
int CUTKRibbonPaintManager::GroupCaptionHeightFor(int menuFontHeight,
                                                  int themeFontHeight) noexcept
{
    int h = std::abs(menuFontHeight);
    if (themeFontHeight > 11) {
        h = themeFontHeight;
    }
    if (h <= 12) {
        h = 11;
    }
    return std::max(h * 144 / 96, 17);
}

// An edit height of 22, which GetEditHeight also returns without a theme, gives 23; 23 gives 25.
int CUTKRibbonPaintManager::TabsHeightFor(int editHeight) noexcept
{
    return editHeight > 22 ? editHeight + 2 : 23;
}

// Must run again when the theme, the image set or the system metrics change, since the getters
// return the stored values. One LOGFONT serves both the ribbon font and the tab font, so it is
// settled before either is set.
void CUTKRibbonPaintManager::RefreshMetrics()
{
    const NonClientMetrics metrics;
    m_nGroupCaptionHeight =
        GroupCaptionHeightFor(metrics.lfMenuFont.lfHeight, GetThemeFontHeight());

    LOGFONT logFont = {};
    CFont* regular = m_pPaintManager != nullptr ? &m_pPaintManager->m_fontRegular : nullptr;
    // Covers a painter without an owner, a theme font not created yet and a font that cannot be
    // read; the stock GUI font then supplies the LOGFONT.
    if (regular == nullptr || regular->m_hObject == nullptr ||
        regular->GetLogFont(&logFont) == 0) {
        ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(logFont), &logFont);
    }
    m_fontRibbon.SetStandardFont(&logFont);

    m_nTabsHeight = TabsHeightFor(GetEditHeight());

    CUTKOffice2007Images* images = GetOffice2007Images();
    const COLORREF none = CLR_NONE;
    // CLR_NONE marks a colour the image set lacks. FillRect and HorizontalLine skip it, and the
    // group caption text is not drawn in it.
    m_clrRibbonFace = images->GetImageColor(L"Ribbon", L"RibbonFace", none);
    m_clrRibbonInactiveFace = images->GetImageColor(L"Ribbon", L"RibbonInactiveFace", none);

    if (m_pTabPaintManager != nullptr) {
        // Comes before the font and text colours, so that the ribbon's values are applied on top
        // of whatever the tab manager sets in its own refresh.
        m_pTabPaintManager->RefreshMetrics();
        m_pTabPaintManager->SetFontIndirect(&logFont, TRUE);
        if (CUTKTabPaintManager::CColorSet* colors = m_pTabPaintManager->GetColorSet()) {
            const COLORREF normal = images->GetImageColor(L"Ribbon", L"TabNormalText", none);
            colors->m_clrButtonText.SetStandardValue(normal);
            colors->m_clrHighlightText.SetStandardValue(normal);
            colors->m_clrSelectedText.SetStandardValue(
                images->GetImageColor(L"Ribbon", L"TabSelectedText", none));
        }
    }

    m_clrGroupCaptionText = images->GetImageColor(L"Ribbon", L"GroupCaptionText", none);
    m_clrMinimizedFrameEdgeHighLight =
        images->GetImageColor(L"Ribbon", L"MinimizedFrameEdgeHighLight", none);
    m_clrMinimizedFrameEdgeShadow =
        images->GetImageColor(L"Ribbon", L"MinimizedFrameEdgeShadow", none);
    m_clrRecentFileListEdgeShadow =
        images->GetImageColor(L"Ribbon", L"RecentFileListEdgeShadow", none);
    m_clrRecentFileListEdgeHighLight =
        images->GetImageColor(L"Ribbon", L"RecentFileListEdgeHighLight", none);

    // One pixel more than the system caption and at least 18: a system height of 22 gives 23, one
    // of 15 gives 18.
    m_nCaptionHeight = std::max(::GetSystemMetrics(SM_CYCAPTION) + 1, 18);

    m_nGroupSpacing = images->GetImageInt(L"Ribbon", L"GroupSpacing", 2);
    m_bFlatFrame = images->GetImageInt(L"Window", L"FlatFrame", 0);
    m_clrFileButtonText = images->GetImageColor(L"Ribbon", L"FileButtonText", none);
    m_rcFileButtonMargin = images->GetImageRect(L"Ribbon", L"FileButtonMargin", CRect(0, 0, 0, 0));
}

// The appearance set receives a plain pointer to this painter, so a manager made here must not be
// used for drawing after the painter is gone.
CUTKTabPaintManager* CUTKRibbonPaintManager::CreateTabPaintManager()
{
    auto* paint = new CUTKTabPaintManager();
    paint->SetAppearanceSet(new CRibbonAppearanceSet(this));
    // Tabs shrink to fit; a tab is never scrolled into view.
    paint->SetLayout(CUTKTabPaintManager::layoutSizeToFit);
    paint->SetColorSet(new CRibbonColorSet());
    paint->m_bHotTracking = TRUE;
    paint->m_bFillBackground = FALSE;
    paint->m_bStaticFrame = FALSE;
    paint->m_nClientFrame = 1;
    paint->m_bStripPrefix = TRUE;
    // A tab squeezed below its caption's width ends the caption in an ellipsis: centred and
    // clipped, it would show neither its start nor, right to left, its first word.
    paint->m_bDrawTextEndEllipsis = TRUE;
    paint->m_bDrawFocusRect = FALSE;
    paint->m_bClipHeader = FALSE;
    paint->m_rcItemMargin.SetRect(0, 2, 0, 2);
    paint->m_rcButtonMargin.SetRect(4, 0, 4, 0);
    paint->m_nExtraLength = 21;
    // Copied when the manager is created; this class's RefreshMetrics does not copy it again.
    paint->m_bClearTypeTextQuality =
        m_pPaintManager != nullptr ? m_pPaintManager->m_bClearTypeTextQuality : FALSE;
    return paint;
}

CUTKOffice2007Image* CUTKRibbonPaintManager::LoadImage(LPCWSTR name)
{
    return CUTKOffice2007Theme::LoadImage(name);
}

void CUTKRibbonPaintManager::FillRect(CDC* pDC, const CRect& rc, COLORREF clr)
{
    if (pDC != nullptr && clr != CLR_NONE && !rc.IsRectEmpty()) {
        pDC->FillSolidRect(rc, clr);
    }
}

void CUTKRibbonPaintManager::HorizontalLine(CDC* pDC, int x0, int y, int x1, COLORREF clr)
{
    if (clr != CLR_NONE) {
        CUTKPaintManager::HorizontalLine(pDC, x0, y, x1, clr);
    }
}

int CUTKRibbonPaintManager::GetEditHeight() const
{
    return m_pPaintManager != nullptr ? m_pPaintManager->GetControlHeight() : 22;
}

int CUTKRibbonPaintManager::GetThemeFontHeight() const
{
    return m_pPaintManager != nullptr ? m_pPaintManager->m_nFontHeight : 0;
}

// Nonzero flags take precedence over the colour key: the key is then handed on with them, even as
// CLR_NONE. Only with zero flags does CLR_NONE select the plain draw. A null image is an ordinary
// case, so callers may pass on what LoadImage returned without testing it.
BOOL CUTKRibbonPaintManager::DrawImageState(CDC* pDC, CUTKOffice2007Image* pImage,
                                            const CRect& rc, int state, int count,
                                            const CRect& margins, COLORREF transparent,
                                            DWORD flags)
{
    if (pDC == nullptr || pImage == nullptr) {
        return FALSE;
    }
    const CRect source = pImage->GetSource(state, count);
    if (flags != 0) {
        pImage->DrawImageFlags(pDC, rc, source, margins, transparent, flags);
    } else if (transparent != CLR_NONE) {
        pImage->DrawImageTransparent(pDC, rc, source, margins, transparent);
    } else {
        pImage->DrawImagePart(pDC, rc, source, margins);
    }
    return TRUE;
}

BOOL CUTKRibbonPaintManager::DrawImageState(CDC* pDC, LPCWSTR name, const CRect& rc, int state,
                                            int count, const CRect& margins,
                                            COLORREF transparent, DWORD flags)
{
    return DrawImageState(pDC, LoadImage(name), rc, state, count, margins, transparent, flags);
}
