// The docking panes' frames.
#include "player/shell/panes/PaneFrame.h"

#include "player/core/program/PlayerResource.h"
#include "player/shell/panes/PaneFormView.h"

// Holds one pane view inside a docking pane. The view comes in through the constructor and gets
// its window in OnCreateClient, while the frame's own window is being created; from then on the
// destructor no longer deletes it. The outer size worked out at that moment is what FrameWidth and
// FrameHeight report.
IMPLEMENT_DYNAMIC(PaneFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(PaneFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

PaneFrame::~PaneFrame() { delete m_view; }

int PaneFrame::OnCreate(LPCREATESTRUCT cs)
{
    if (CFrameWnd::OnCreate(cs) == -1) {
        return -1;
    }
    // Help asked for in a pane goes to the main window's topic.
    m_nIDHelp = IDR_MAINFRAME;
    return 0;
}

BOOL PaneFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext* context)
{
    PaneFormView* view = m_view;
    // Cleared before Create, because a view whose window fails deletes itself and the destructor
    // would otherwise delete it again.
    m_view = nullptr;
    if (view == nullptr || !view->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 0, 0),
                                         this, AFX_IDW_PANE_FIRST, context)) {
        return FALSE;
    }
    const SIZE form = view->TemplateSize();
    RECT outer{0, 0, form.cx, form.cy};
    ::AdjustWindowRectEx(&outer, GetStyle(), FALSE, GetExStyle());
    // With borders, AdjustWindowRectEx moves left and top below zero, so the size is the
    // difference and not right and bottom alone.
    m_frameWidth = outer.right - outer.left;
    m_frameHeight = outer.bottom - outer.top;
    SetActiveView(view, TRUE);
    return TRUE;
}

void PaneFrame::OnDestroy()
{
    CFrameWnd::OnDestroy();
}
