// CUTKFramePaintManager: the image painter of skinned frames.
#include "toolkit/themes/CUTKFramePaintManager.h"

#include <algorithm>

CUTKFramePaintManager::CUTKFramePaintManager(CUTKPaintManager* owner)
    : m_pPaintManager(owner)
{
}

CUTKFramePaintManager::~CUTKFramePaintManager() = default;

HRGN CUTKFramePaintManager::GetFrameRegion(IUTKSkinFrame* /*frame*/, int /*width*/,
                                           int /*height*/)
{
    return nullptr;
}

void CUTKFramePaintManager::DrawFrame(CDC* /*pDC*/, IUTKSkinFrame* /*frame*/) {}

void CUTKFramePaintManager::DrawFrameCaptionButton(CDC* /*pDC*/, CRect /*rc*/, int /*id*/,
                                                   BOOL /*bSelected*/, BOOL /*bPressed*/,
                                                   BOOL /*bEnabled*/)
{
}

void CUTKFramePaintManager::RefreshMetrics()
{
    m_nFrameCaptionHeight = std::max(::GetSystemMetrics(SM_CYCAPTION), 17);
}

void CUTKFramePaintManager::DrawCaptionText(CDC* /*pDC*/, CRect /*rc*/, HWND /*frame*/,
                                            BOOL /*bActive*/)
{
}

HICON CUTKFramePaintManager::GetFrameSmallIcon(HWND /*frame*/)
{
    return nullptr;
}

HICON CUTKFramePaintManager::GetFrameLargeIcon(HWND /*frame*/)
{
    return nullptr;
}
