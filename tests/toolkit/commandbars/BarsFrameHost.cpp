// The host frame built the way the player builds its main frame.
#include "tests/toolkit/commandbars/BarsFrameHost.h"

#include "platform/framework/frame/AfxFrameDefs.h"
#include "toolkit/commandbars/CUTKDialogBar.h"

#include <algorithm>
#include <cstdio>

// Builds a managed frame window and records the traffic that reaches it, so that its bars can be
// driven and checked from outside. CreateHost runs once: window, view, command bars manager, bars,
// then the saved layout, and it ends with a layout and an idle pass. After that OnCommand and
// OnWndMsg log what arrives, while OnCmdMsg answers update requests from the id lists copied out
// of the options. The profile name kept by CreateHost is what later makes WM_CLOSE save the bars.
CBarsManagedFrame::CBarsManagedFrame() = default;
CBarsManagedFrame::~CBarsManagedFrame() = default;

void CBarsManagedFrame::FixInPlace(CUTKCommandBar* pBar)
{
    if (pBar == nullptr) {
        return;
    }
    pBar->SetStyleBit22(FALSE);
    pBar->ModifyFlags(utkFlagStretched, utkFlagAlignAny | utkFlagFloating);
    if (auto* pToolBar = DYNAMIC_DOWNCAST(CUTKToolBar, pBar)) {
        pToolBar->SetShowExpandButton(FALSE);
    }
    pBar->SetCloseable(FALSE);
}

BOOL CBarsManagedFrame::CreateHost(const RECT& rc, const Options& options)
{
    if (!Create(nullptr, L"Command bars host",
                WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, rc, nullptr,
                MAKEINTRESOURCEW(options.menuId))) {
        return FALSE;
    }
    // Create, unlike LoadFrame, fills in neither the default menu nor the accelerator table, so
    // both are set by hand. The menu is read before SetMenu below gives it to the menu bar.
    m_hMenuDefault = ::GetMenu(m_hWnd);
    m_bCommandUpdates = options.commandUpdates;
    m_disabledIds = options.disabledIds;
    m_checkedIds = options.checkedIds;
    if (options.frameAccelerators) {
        m_hAccelTable = ::LoadAcceleratorsW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(128));
    }
    // The 10 by 10 size is only a start: the framework's layout gives the pane with this id
    // whatever room the bars leave.
    if (!m_view.CreateEx(WS_EX_CLIENTEDGE, L"STATIC", L"", WS_CHILD | WS_VISIBLE,
                         CRect(0, 0, 10, 10), this, AFX_IDW_PANE_FIRST)) {
        return FALSE;
    }
    if (!InitCommandBars()) {
        return FALSE;
    }
    m_pMenuBar = m_pCommandBars->SetMenu(L"Menu Bar", options.menuId);
    if (m_pMenuBar == nullptr) {
        return FALSE;
    }
    FixInPlace(m_pMenuBar);
    m_pToolBar = m_pCommandBars->Add(L"Standard", utkBarTop);
    if (m_pToolBar == nullptr || !m_pToolBar->LoadToolBar(128)) {
        return FALSE;
    }
    FixInPlace(m_pToolBar);
    if (options.secondToolBar) {
        m_pSecondBar = m_pCommandBars->Add(L"Second", utkBarTop);
        if (m_pSecondBar == nullptr || !m_pSecondBar->LoadToolBar(130)) {
            return FALSE;
        }
        // This bar skips FixInPlace, which is why it stays movable. It needs its id before the
        // load below, which matches bars by id.
        m_pSecondBar->SetBarID(300);
    }
    if (options.dialogBar && !CreateDialogBar()) {
        return FALSE;
    }
    // Once every bar exists, as the frame base expects: the saved layout finds them by id.
    if (options.profileName != nullptr) {
        m_strProfileName = options.profileName;
        LoadCommandBars(m_strProfileName, TRUE);
    }
    RecalcLayout();
    Idle();
    return TRUE;
}

BOOL CBarsManagedFrame::CreateDialogBar()
{
    auto* pBar = DYNAMIC_DOWNCAST(
        CUTKDialogBar, m_pCommandBars->Add(L"", utkBarBottom, RUNTIME_CLASS(CUTKDialogBar)));
    // Null covers both a failed Add and a bar of another class.
    if (pBar == nullptr) {
        return FALSE;
    }
    m_pDialogBar = pBar;
    // As the player's control panel bar: no caption, gripper, sizing or close button.
    pBar->SetBarID(200);
    pBar->SetStyleBit22(FALSE);
    pBar->SetCloseable(FALSE);
    pBar->SetShowExpandButton(FALSE);
    pBar->SetCaptionVisible(FALSE);
    pBar->SetResizable(FALSE);
    pBar->SetFlags(66);
    pBar->ModifyStyle(0, WS_CLIPCHILDREN | WS_CLIPSIBLINGS);
    if (!m_panel.Create(130, pBar)) {
        return FALSE;
    }
    // The panel's size as created from its template becomes the bar's size, so the panel must
    // exist before SetSize.
    CRect rc;
    m_panel.GetWindowRect(&rc);
    pBar->SetSize(rc.Width(), rc.Height());
    m_panel.ShowWindow(SW_SHOW);
    pBar->SetChild(&m_panel);
    return TRUE;
}

void CBarsManagedFrame::Idle()
{
    if (m_hWnd != nullptr) {
        // SendMessageToDescendants leaves out the frame itself, so the frame gets its own message
        // first.
        SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
        SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
        if (m_nIdleFlags & idleLayout) {
            RecalcLayout();
        }
    }
}

BOOL CBarsManagedFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Menu commands carry 0 in the high word and accelerators 1, both with a null lParam. An
    // accelerator for id 500 arrives as MAKEWPARAM(500, 1) and is logged as 500. Returning TRUE
    // stops it here, so it is recorded but not routed to a handler.
    if (HIWORD(wParam) <= 1 && lParam == 0) {
        const UINT id = LOWORD(wParam);
        m_commands.push_back(id);
        if (m_bPrintCommands) {
            std::printf("command %u\n", id);
            std::fflush(stdout);
        }
        return TRUE;
    }
    return CUTKFrameWnd::OnCommand(wParam, lParam);
}

BOOL CBarsManagedFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra,
                                 AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The frame's own handlers (the toolkit's commands among them) come first.
    if (CUTKFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) {
        return TRUE;
    }
    if (m_bCommandUpdates && nCode == CN_UPDATE_COMMAND_UI && pExtra != nullptr &&
        pHandlerInfo == nullptr && nID != 0) {
        auto* cmdUI = static_cast<CCmdUI*>(pExtra);
        const auto listed = [nID](const std::vector<UINT>& ids) {
            return std::find(ids.begin(), ids.end(), nID) != ids.end();
        };
        if (listed(m_checkedIds)) {
            cmdUI->SetCheck(1);
        }
        // Enable is called for listed and unlisted ids alike, so an id in neither list comes out
        // enabled.
        cmdUI->Enable(!listed(m_disabledIds));
        return TRUE;
    }
    return FALSE;
}

BOOL CBarsManagedFrame::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_SYSCOMMAND) {
        m_sysCommands.emplace_back(wParam, lParam);
    } else if (message == WM_SYSKEYDOWN && wParam == VK_MENU) {
        ++m_sysKeysDown;
    } else if (message == WM_CLOSE && !m_strProfileName.IsEmpty()) {
        // Before the frame goes: floating bars are destroyed with it.
        SaveCommandBars(m_strProfileName);
    }
    return CUTKFrameWnd::OnWndMsg(message, wParam, lParam, pResult);
}

void CBarsManagedFrame::PostNcDestroy()
{
    // Without the flag the object outlives its window and its records can still be read; its owner
    // must then destroy it.
    if (m_bDeleteOnDestroy) {
        delete this;
    }
}
