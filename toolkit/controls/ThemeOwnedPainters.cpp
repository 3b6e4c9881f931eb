// The painters of galleries, sliders and progress bars that every paint manager owns: made,
// refreshed and deleted here, where their classes are complete, so the themes hold them by
// name only and include no control header.
#include "toolkit/themes/CUTKPaintManager.h"

#include "toolkit/controls/CUTKControlGalleryOffice2007Theme.h"
#include "toolkit/controls/CUTKControlGalleryPaintManager.h"
#include "toolkit/controls/CUTKProgressOffice2007Theme.h"
#include "toolkit/controls/CUTKProgressPaintManager.h"
#include "toolkit/controls/CUTKSliderOffice2007Theme.h"
#include "toolkit/controls/CUTKSliderPaintManager.h"

void CUTKPaintManager::OwnedPainterDeleter::operator()(
    CUTKControlGalleryPaintManager* painter) const noexcept
{
    delete painter;
}

void CUTKPaintManager::OwnedPainterDeleter::operator()(
    CUTKSliderPaintManager* painter) const noexcept
{
    delete painter;
}

void CUTKPaintManager::OwnedPainterDeleter::operator()(
    CUTKProgressPaintManager* painter) const noexcept
{
    delete painter;
}

void CUTKPaintManager::CreateOwnedPainters()
{
    m_pGalleryPaintManager.reset(new CUTKControlGalleryPaintManager(this));
    m_pSliderPaintManager.reset(new CUTKSliderPaintManager(this));
    m_pProgressPaintManager.reset(new CUTKProgressPaintManager(this));
}

void CUTKPaintManager::UseOffice2007Painters()
{
    m_pGalleryPaintManager.reset(new CUTKControlGalleryOffice2007Theme(this));
    m_pSliderPaintManager.reset(new CUTKSliderOffice2007Theme(this));
    m_pProgressPaintManager.reset(new CUTKProgressOffice2007Theme(this));
    // The theme's own refresh follows; until then they hold the metrics of their construction.
    RefreshOwnedPainters();
}

void CUTKPaintManager::RefreshOwnedPainters()
{
    m_pGalleryPaintManager->RefreshMetrics();
    m_pSliderPaintManager->RefreshMetrics();
    m_pProgressPaintManager->RefreshMetrics();
    // Frame and ribbon painters are refreshed here once they can exist.
}
