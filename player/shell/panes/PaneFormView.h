// The base of the pane views: a form whose controls move by the change of size since the form's
// template size, and which tells the subclass once the pane has room for its set-up. The two
// pane forms of the main frame (bookmarks 132, volume and level 141) are plain forms for now.
#pragma once

#include "platform/framework/frame/FrameworkFrame.h"
#include "player/shell/panes/PaneHost.h"

#include <windows.h>

#include <string>

class PaneFormView : public CFormView {
    DECLARE_DYNAMIC(PaneFormView)

public:
    PaneFormView(UINT templateId, const PaneNeeds& needs);
    ~PaneFormView() override;
    PaneFormView(const PaneFormView&) = delete;
    PaneFormView& operator=(const PaneFormView&) = delete;

    void OnInitialUpdate() override;
    // True once: the first call that finds a client area with a positive width.
    virtual BOOL InitPane();
    // Moves or sizes the controls by the change of the view's size; the base does nothing.
    virtual void ResizeControls(int dx, int dy);

    void OnSize(UINT type, int cx, int cy);

    // The form's size in the template (the first WM_SIZE); -1 before.
    SIZE TemplateSize() const { return SIZE{m_templateWidth, m_templateHeight}; }
    bool IsReady() const { return m_ready != 0; }
    // The frame that made the pane; null before and once the frame's window is gone.
    void SetHost(IPaneHost* host) { m_host = host; }

protected:
    DECLARE_MESSAGE_MAP()

    int m_templateWidth = -1;
    int m_templateHeight = -1;
    int m_lastWidth = 0;
    int m_lastHeight = 0;
    int m_laidOut = 0;
    int m_ready = 0;
    std::wstring m_tipText;  // lent to tooltip notifications by subclasses
    IPaneHost* m_host = nullptr;
    const PaneNeeds m_needs;
};
