// CUTKPaintManager: construction and destruction, the colour table, the metrics refresh and
// the slots whose look is the same in every theme (fills of dock, message and status bars).
#include "toolkit/themes/CUTKPaintManager.h"

#include "toolkit/common/CUTKColorManager.h"
#include "toolkit/common/CUTKImageManager.h"
#include "toolkit/common/CUTKShadowManager.h"
#include "toolkit/common/UTKTrace.h"
#include "toolkit/themes/CUTKRibbonSystemFrameTheme.h"
#include "toolkit/themes/StatusBarRecords.h"

#include <vssym32.h>

// Builds, refreshes and tears down the state that command-bar themes share, and paints plain
// system-colour versions of several bar surfaces. Construction makes the owned painters but loads
// no colours or fonts; RefreshMetrics fills the colour table and then the values derived from it.
// Frame and ribbon painters are made on first request instead and, once made, join every later
// RefreshMetrics. The painter maker and the ribbon creator come from process-wide slots: the maker
// must be installed before a paint manager is constructed, while the creator may arrive later.
IMPLEMENT_DYNAMIC(CUTKPaintManager, CCmdTarget)

namespace {

// Returns a reference so that the setter can assign through it. The null start value is a
// constant, so the slot can be used even while other static objects are being constructed.
IUTKOwnedPainterMaker*& OwnedPainterMakerSlot()
{
    static IUTKOwnedPainterMaker* maker = nullptr;
    return maker;
}

}  // namespace

CUTKPaintManager::CUTKPaintManager()
    : m_strPreferredFace(L"Tahoma")
{
    // The painters receive this object while only its base part exists: a virtual call made back
    // from their constructors would not reach a derived theme, and no font or colour is loaded
    // yet.
    CreateOwnedPainters();

    HMODULE user32 = ::GetModuleHandleW(L"USER32");
    // Looked up at run time; if either step fails the pointer stays null and
    // IsLayeredWindowsSupported answers FALSE.
    if (user32 != nullptr) {
        m_pfnSetLayeredWindowAttributes = reinterpret_cast<PFNSETLAYEREDWINDOWATTRIBUTES>(
            reinterpret_cast<void*>(::GetProcAddress(user32, "SetLayeredWindowAttributes")));
    }
    m_pShadowManager.Attach(new CUTKShadowManager());
    // Icons made for the previous theme (faded, shadow, disabled images) are made again.
    GetImageManager()->RefreshAll();
}

// The ribbon painter is given up by releasing its reference, the frame painter by deletion. The
// three owned painters go after this body, when their holders are destroyed, and still call their
// maker then, so the maker must outlive this object.
CUTKPaintManager::~CUTKPaintManager()
{
    if (m_pRibbonPainter != nullptr) {
        m_pRibbonPainter->ReleasePainter();
        m_pRibbonPainter = nullptr;
    }
    delete m_pFramePaintManager;
    m_pFramePaintManager = nullptr;
    m_pShadowManager.Reset();
    m_themeStatusBar.CloseThemeData();
    m_themeButton.CloseThemeData();
}

// Lets one int parameter carry either a table index or a plain colour. Values 0 to 62 are read as
// indexes, so RGB(0, 0, 0) means entry 0 here; -1 comes back as CLR_INVALID.
COLORREF CUTKPaintManager::GetColor(int index) const noexcept
{
    if (index < 0 || index >= kColorCount) {
        return static_cast<COLORREF>(index);
    }
    return m_arrColor[index].GetColor();
}

CUTKPaintManagerColor* CUTKPaintManager::GetColorEntry(int index) noexcept
{
    return index >= 0 && index < kColorCount ? &m_arrColor[index] : nullptr;
}

// Both arrays must hold count elements. Indexes outside the table are skipped without stopping the
// rest.
void CUTKPaintManager::SetColors(int count, const int* indexes, const COLORREF* colors)
{
    if (indexes == nullptr || colors == nullptr) {
        return;
    }
    for (int i = 0; i < count; ++i) {
        if (CUTKPaintManagerColor* entry = GetColorEntry(indexes[i])) {
            entry->SetStandardValue(colors[i]);
        }
    }
}

void CUTKPaintManager::RefreshColors()
{
    CUTKColorManager* colorManager = GetColorManager();
    colorManager->RefreshColors();
    for (int i = 0; i < kColorCount; ++i) {
        m_arrColor[i].SetStandardValue(colorManager->GetColor(i));
    }
}

// Selection 7 follows the colour manager's current scheme, or gives 0 when Luna colours are
// disabled; 6 takes the detected scheme; any other value is itself the answer.
int CUTKPaintManager::GetCurrentSystemTheme() const
{
    CUTKColorManager* colorManager = GetColorManager();
    if (m_nSystemTheme == 7) {
        return colorManager->IsLunaColorsDisabled() ? 0 : colorManager->GetCurrentSystemTheme();
    }
    if (m_nSystemTheme == 6) {
        return colorManager->GetDetectedWinTheme();
    }
    return m_nSystemTheme;
}

// The order matters: the text, caption and gradient colours below are read from the table that
// RefreshColors has just filled. May be called again at any time the settings change.
void CUTKPaintManager::RefreshMetrics()
{
    RefreshFonts();
    RefreshColors();

    m_clrStatusTextColor = GetColor(COLOR_BTNTEXT);
    m_clrInfoTextColor = GetColor(COLOR_INFOTEXT);
    m_clrFloatingCaption.SetStandardValue(GetColor(COLOR_BTNSHADOW));
    m_clrFloatingCaptionText.SetStandardValue(GetColor(COLOR_BTNHIGHLIGHT));
    m_grcBarFace.SetStandardValue(GetColor(COLOR_BTNFACE), GetColor(COLOR_BTNSHADOW), 0.5f);

    // Closed even when theming is switched off, so that a handle from an earlier refresh does not
    // linger; reopening picks up the visual style now in force.
    m_themeStatusBar.CloseThemeData();
    if (m_bThemedStatusBar) {
        m_themeStatusBar.OpenThemeData(nullptr, L"STATUS");
        COLORREF text = 0;
        // The visual style's text colour replaces the button text colour set above only if it can
        // be read.
        if (m_themeStatusBar.IsAppThemed() &&
            SUCCEEDED(m_themeStatusBar.GetThemeColor(SP_PANE, 0, TMT_TEXTCOLOR, &text))) {
            m_clrStatusTextColor = text;
        }
    }
    m_themeButton.CloseThemeData();
    if (m_bThemedCheckBox) {
        m_themeButton.OpenThemeData(nullptr, L"BUTTON");
    }

    RefreshOwnedPainters();
    // Not created here: a painter nobody has requested stays null, and gets its first refresh when
    // it is made.
    if (m_pFramePaintManager != nullptr) {
        m_pFramePaintManager->RefreshMetrics();
    }
    if (m_pRibbonPainter != nullptr) {
        m_pRibbonPainter->RefreshPainterMetrics();
    }
}

// Drawn in the two pixels left of the given rectangle: for a left edge at 100 it covers 98 and 99,
// so the caller must leave that room before the pane.
void CUTKPaintManager::DrawStatusBarPaneSeparator(CDC* pDC, CRect rc, IPaintedStatusPane* /*pPane*/)
{
    if (pDC == nullptr) {
        return;
    }
    Draw3dRect(pDC, CRect(rc.left - 2, rc.top, rc.left, rc.bottom), COLOR_BTNSHADOW,
               COLOR_BTNHIGHLIGHT);
}

void CUTKPaintManager::FillMessageBar(CDC* pDC, CUTKMessageBar* pBar)
{
    if (pDC == nullptr || pBar == nullptr) {
        return;
    }
    pDC->FillSolidRect(pBar->m_rcClient, GetColor(COLOR_BTNFACE));
    CRect message = pBar->GetMessageRect();
    // Without a message rectangle the bar is left as plain button face.
    if (!message.IsRectEmpty()) {
        DrawFilledRect(pDC, message, COLOR_BTNSHADOW, COLOR_INFOBK);
    }
}

void CUTKPaintManager::FillStatusBar(CDC* pDC, IPaintedStatusBar* pBar)
{
    if (pDC == nullptr || pBar == nullptr) {
        return;
    }
    const CRect client = pBar->GetStatusClientRect();
    // Any failure on the way, including the theme drawing itself, falls through to the solid fill,
    // so the bar does not stay unpainted.
    if (m_bThemedStatusBar && m_themeStatusBar.IsAppThemed() &&
        SUCCEEDED(m_themeStatusBar.DrawThemeBackground(*pDC, 0, 0, &client, nullptr))) {
        return;
    }
    pDC->FillSolidRect(client, GetColor(COLOR_BTNFACE));
}

void CUTKPaintManager::SetCommandBarRegion(IPaintedBar* /*pBar*/) {}

// Empty, so a theme that shows a gutter has to override it.
void CUTKPaintManager::DrawPopupBarGutter(CDC* /*pDC*/, int /*x*/, int /*y*/, int /*cx*/,
                                          int /*cy*/, BOOL /*bExpanded*/)
{
}

void CUTKPaintManager::ReservedOperation()
{
}

void CUTKPaintManager::FillWorkspace(CDC* pDC, CRect rc)
{
    if (pDC != nullptr) {
        pDC->FillSolidRect(rc, GetColor(COLOR_APPWORKSPACE));
    }
}

// Affects paint managers constructed afterwards; existing ones keep the maker they stored.
void UTKSetOwnedPainterMaker(IUTKOwnedPainterMaker* maker) { OwnedPainterMakerSlot() = maker; }

IUTKOwnedPainterMaker* UTKGetOwnedPainterMaker() { return OwnedPainterMakerSlot(); }

// The painter classes are only forward-declared in the header, so deletion goes through the maker.
// A unique_ptr does not call its deleter for a null pointer, so the maker is not tested here.
void CUTKPaintManager::OwnedPainterDeleter::operator()(
    CUTKControlGalleryPaintManager* painter) const noexcept
{
    maker->DeletePainter(painter);
}

void CUTKPaintManager::OwnedPainterDeleter::operator()(
    CUTKSliderPaintManager* painter) const noexcept
{
    maker->DeletePainter(painter);
}

void CUTKPaintManager::OwnedPainterDeleter::operator()(
    CUTKProgressPaintManager* painter) const noexcept
{
    maker->DeletePainter(painter);
}

namespace {

// Reports the missing maker but still answers null, and the paint manager is built without the
// three painters.
IUTKOwnedPainterMaker* OwnedPainterMaker()
{
    IUTKOwnedPainterMaker* maker = UTKGetOwnedPainterMaker();
    if (maker == nullptr) {
        UTKTraceErrorAndAssert(L"UTK themes",
                               L"a paint manager wants its gallery, slider and progress painters, "
                               L"but no maker is installed (UTKInstallControlPainters at start)");
    }
    return maker;
}

}  // namespace

void CUTKPaintManager::CreateOwnedPainters()
{
    m_pPainterMaker = OwnedPainterMaker();
    if (m_pPainterMaker != nullptr) {
        // Assigning a whole holder also moves this deleter in, which is what later lets
        // UseOffice2007Painters replace just the pointers with reset.
        const OwnedPainterDeleter deleter{m_pPainterMaker};
        m_pGalleryPaintManager = OwnedPainter<CUTKControlGalleryPaintManager>(
            m_pPainterMaker->MakeGalleryPainter(this, FALSE), deleter);
        m_pSliderPaintManager = OwnedPainter<CUTKSliderPaintManager>(
            m_pPainterMaker->MakeSliderPainter(this, FALSE), deleter);
        m_pProgressPaintManager = OwnedPainter<CUTKProgressPaintManager>(
            m_pPainterMaker->MakeProgressPainter(this, FALSE), deleter);
    }
}

void CUTKPaintManager::UseOffice2007Painters()
{
    // Without a maker the construction said so already.
    if (m_pPainterMaker != nullptr) {
        // Each new painter is made before reset deletes the old one, so for a moment both exist
        // for this paint manager. Pointers obtained earlier from the getters are invalid
        // afterwards.
        m_pGalleryPaintManager.reset(m_pPainterMaker->MakeGalleryPainter(this, TRUE));
        m_pSliderPaintManager.reset(m_pPainterMaker->MakeSliderPainter(this, TRUE));
        m_pProgressPaintManager.reset(m_pPainterMaker->MakeProgressPainter(this, TRUE));
        // The theme's own refresh follows; until then they hold the metrics of their
        // construction.
        RefreshOwnedPainters();
    }
}

void CUTKPaintManager::RefreshOwnedPainters()
{
    if (m_pPainterMaker != nullptr) {
        m_pPainterMaker->RefreshPainters(m_pGalleryPaintManager.get(),
                                         m_pSliderPaintManager.get(),
                                         m_pProgressPaintManager.get());
    }
    // Frame and ribbon painters are refreshed here once they can exist.
}

// Null when no maker was installed at construction, as for the slider and progress painters; the
// painter stays owned by this object.
CUTKControlGalleryPaintManager* CUTKPaintManager::GetGalleryPaintManager()
{
    return m_pGalleryPaintManager.get();
}

CUTKSliderPaintManager* CUTKPaintManager::GetSliderPaintManager()
{
    return m_pSliderPaintManager.get();
}

CUTKProgressPaintManager* CUTKPaintManager::GetProgressPaintManager()
{
    return m_pProgressPaintManager.get();
}

CUTKFramePaintManager* CUTKPaintManager::GetFramePaintManager()
{
    if (m_pFramePaintManager == nullptr) {
        m_pFramePaintManager = new CUTKRibbonSystemFrameTheme(this);
        m_pFramePaintManager->RefreshMetrics();
    }
    return m_pFramePaintManager;
}

IUTKRibbonPainter* CUTKPaintManager::GetRibbonPainter()
{
    return EnsureRibbonPainter(FALSE);
}

// bFromImages counts only for the call that makes the painter; later calls get the same one
// whatever they pass. A theme that wants the image version must therefore ask before
// GetRibbonPainter has made the other.
IUTKRibbonPainter* CUTKPaintManager::EnsureRibbonPainter(BOOL bFromImages)
{
    if (m_pRibbonPainter == nullptr) {
        UTKRibbonPainterCreator creator = UTKGetRibbonPainterCreator();
        // Nothing is stored on this path, so a request after a creator is installed still succeeds
        // in making one.
        if (creator == nullptr) {
            return nullptr;
        }
        m_pRibbonPainter = creator(this, bFromImages);
        if (m_pRibbonPainter != nullptr) {
            m_pRibbonPainter->RefreshPainterMetrics();
        }
    }
    return m_pRibbonPainter;
}

namespace {
UTKRibbonPainterCreator g_ribbonPainterCreator = nullptr;
}  // namespace

void UTKSetRibbonPainterCreator(UTKRibbonPainterCreator creator)
{
    g_ribbonPainterCreator = creator;
}

UTKRibbonPainterCreator UTKGetRibbonPainterCreator()
{
    return g_ribbonPainterCreator;
}
