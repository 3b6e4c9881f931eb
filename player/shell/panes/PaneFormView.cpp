// Pane views: controls that follow the pane's size, and the one-time set-up once there is room.
#include "player/shell/panes/PaneFormView.h"

IMPLEMENT_DYNAMIC(PaneFormView, CFormView)

BEGIN_MESSAGE_MAP(PaneFormView, CFormView)
    ON_WM_SIZE()
END_MESSAGE_MAP()

PaneFormView::PaneFormView(UINT templateId, const PaneNeeds& needs)
    : CFormView(templateId), m_needs(needs)
{
}
PaneFormView::~PaneFormView() = default;

void PaneFormView::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    if (m_laidOut != 0 && m_ready != 0) {
        return;
    }
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    if (client.right <= 0) {
        m_lastWidth = m_templateWidth;
        m_lastHeight = m_templateHeight;
    } else {
        ResizeControls(client.right - m_templateWidth, client.bottom - m_templateHeight);
        m_lastWidth = client.right;
        m_lastHeight = client.bottom;
    }
    m_laidOut = 1;
    InitPane();
}

BOOL PaneFormView::InitPane()
{
    if (m_ready != 0 || m_hWnd == nullptr) {
        return FALSE;
    }
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    if (client.right <= 0) {
        return FALSE;
    }
    m_ready = 1;
    return TRUE;
}

void PaneFormView::ResizeControls(int, int) {}

void PaneFormView::OnSize(UINT type, int cx, int cy)
{
    if (m_templateWidth < 0) {
        m_templateWidth = cx;
        m_templateHeight = cy;
    }
    if (m_laidOut != 0) {
        // Shifted by the change since the last placing, so the total follows the template
        // whatever the order of the size messages.
        ResizeControls(cx - m_lastWidth, cy - m_lastHeight);
        InitPane();
        m_lastWidth = cx;
        m_lastHeight = cy;
    }
    CFormView::OnSize(type, cx, cy);
}
