// CUTKRibbonSystemFrameTheme: the skinned frame in system colours, drawn with markup.
#include "toolkit/themes/CUTKRibbonSystemFrameTheme.h"

#include "toolkit/markup/Markup.h"

CUTKRibbonSystemFrameTheme::CUTKRibbonSystemFrameTheme(CUTKPaintManager* owner)
    : CUTKFramePaintManager(owner)
    , m_pMarkupContext(MarkupCreateContext(nullptr))
{
}

CUTKRibbonSystemFrameTheme::~CUTKRibbonSystemFrameTheme()
{
    MarkupReleaseContext(&m_pMarkupContext);
}

void CUTKRibbonSystemFrameTheme::DrawFrame(CDC* /*pDC*/, IUTKSkinFrame* /*frame*/) {}

void CUTKRibbonSystemFrameTheme::DrawFrameCaptionButton(CDC* /*pDC*/, CRect /*rc*/, int /*id*/,
                                                        BOOL /*bSelected*/, BOOL /*bPressed*/,
                                                        BOOL /*bEnabled*/)
{
}

void CUTKRibbonSystemFrameTheme::RefreshMetrics()
{
    CUTKFramePaintManager::RefreshMetrics();
    m_bFlatFrame = FALSE;
}

void CUTKRibbonSystemFrameTheme::DrawMarkup(CDC* /*pDC*/, CRect /*rc*/, LPCWSTR /*markup*/) {}
