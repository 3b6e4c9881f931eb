// CQ_ToolTipContext: the player's tooltip context. Beside the toolkit's filter it serves the
// player's bars through FilterBarToolTipMessage, which shows a bar's tip also while the player's
// window is inactive (the bars mark every tool so) and raises it above other windows.
#pragma once

#include "toolkit/common/CUTKToolTipContext.h"

#include <windows.h>
#include <commctrl.h>

class CQ_ToolTipContext : public CUTKToolTipContext {
    DECLARE_DYNCREATE(CQ_ToolTipContext)

public:
    CQ_ToolTipContext();
    ~CQ_ToolTipContext() override;

    // The tooltip window the bar filter uses (null before the first tip); for tests.
    CWnd* GetBarToolTipWindow() const noexcept { return m_pBarToolTip; }
    // The tool registered last by the bar filter (cbSize 0 while there is none).
    const TTTOOLINFOW& GetBarLastToolInfo() const noexcept { return m_barLastInfo; }

private:
    friend void FilterBarToolTipMessage(CUTKToolTipContext* context, CWnd* bar, MSG* msg);

    // Makes sure the bar tooltip window exists for the owner and is set up; FALSE when it
    // cannot be made.
    BOOL EnsureBarToolTip(HWND owner);
    void DestroyBarToolTip();

    // The bar filter keeps its own window and last tool: the toolkit's are the toolkit
    // filter's, which deactivates a shown tip while the window is inactive.
    CWnd* m_pBarToolTip = nullptr;
    DWORD m_barToolTipStyle = 0;
    TTTOOLINFOW m_barLastInfo{};
};

// Whether the bar filter acts on a message (mouse and key messages); the others skip the cursor
// query, which costs a server round trip under Wine.
BOOL IsBarToolTipMessage(UINT message);

// The tooltip filter of the player's bars: `msg` holds the bar's window, the message, its
// parameters and the cursor position in screen coordinates. A context that is not the player's
// gets the toolkit's filter.
void FilterBarToolTipMessage(CUTKToolTipContext* context, CWnd* bar, MSG* msg);

// A bar's window message through the filter above (only those it acts on), with the cursor
// position read now; nothing without a context.
void RelayBarToolTipMessage(CUTKToolTipContext* context, CWnd* bar, UINT message, WPARAM wParam,
                            LPARAM lParam);
