// The docking panes' frames.
#include "player/shell/panes/PaneFrame.h"

#include "player/core/program/PlayerResource.h"
#include "player/shell/panes/PaneFormView.h"

IMPLEMENT_DYNCREATE(PaneFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(PaneFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

PaneFrame::~PaneFrame() = default;

int PaneFrame::OnCreate(LPCREATESTRUCT cs)
{
    if (CFrameWnd::OnCreate(cs) == -1) {
        return -1;
    }
    // Help asked for in a pane goes to the main window's topic.
    m_nIDHelp = IDR_MAINFRAME;
    return 0;
}

BOOL PaneFrame::OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context)
{
    if (!CFrameWnd::OnCreateClient(cs, context)) {
        return FALSE;
    }
    CWnd* child = GetWindow(GW_CHILD);
    auto* view = dynamic_cast<PaneFormView*>(child);
    if (view == nullptr) {
        return TRUE;
    }
    const SIZE form = view->TemplateSize();
    RECT outer{0, 0, form.cx, form.cy};
    ::AdjustWindowRectEx(&outer, GetStyle(), FALSE, GetExStyle());
    m_frameWidth = outer.right - outer.left;
    m_frameHeight = outer.bottom - outer.top;
    SetActiveView(view, TRUE);
    return TRUE;
}

void PaneFrame::OnDestroy()
{
    CFrameWnd::OnDestroy();
}
