// Dialogs: template lookup, creation through the framework hook, the modal loop and the
// standard OK/Cancel/help handling.
#include "platform/framework/window/CDialog.h"

#include "platform/framework/window/CFont.h"
#include "platform/framework/window/CWinApp.h"

// Runs dialog boxes built from templates, modal or modeless. Create and DoModal both end in
// CreateDlgIndirect, which ties the new window to this object; WM_INITDIALOG then arrives during
// creation and leads through HandleInitDialog and OnInitDialog to UpdateData(FALSE), which fills
// the controls. OnOK saves them with UpdateData(TRUE) and calls EndDialog if that succeeds. For a
// modal dialog EndDialog stops the loop, and DoModal then hides and destroys the window. m_nFlags
// and m_nModalResult carry the modal state between these calls.
IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
    ON_COMMAND(ID_HELP, OnHelp)
    ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
    ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
    ON_WM_HELPINFO()
END_MESSAGE_MAP()

INT_PTR CALLBACK AfxDlgProc(HWND, UINT, WPARAM, LPARAM)
{
    // Everything is handled by the framework window procedure in front of the dialog class.
    return FALSE;
}

// Leaves the template unset, so DoModal returns -1 until InitModalIndirect or a template member
// has supplied one.
CDialog::CDialog() = default;

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDHelp(nIDTemplate),
      m_lpszTemplateName(MAKEINTRESOURCEW(nIDTemplate)),
      m_pParentWnd(pParentWnd)
{
}

// Keeps the pointer and not a copy, so a name string must stay valid until DoModal has looked it
// up.
CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName), m_pParentWnd(pParentWnd)
{
    // A name made with MAKEINTRESOURCE carries a number in the pointer: 130 becomes help id 130. A
    // real string leaves the help id at 0.
    if (IS_INTRESOURCE(lpszTemplateName)) {
        m_nIDHelp = static_cast<UINT>(reinterpret_cast<UINT_PTR>(lpszTemplateName));
    }
}

CDialog::~CDialog()
{
    // Destroys the window if the permanent map still ties it to this object. The derived part is
    // already gone here, so virtual calls made during the destruction reach no further than
    // CDialog.
    if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this) {
        DestroyWindow();
    }
}

// Returns null when neither module has the template; *phInst is written on success alone. The
// pointer refers to resource memory and is not to be freed.
LPCDLGTEMPLATE CDialog::FindTemplate(LPCTSTR lpszTemplateName, HINSTANCE* phInst) const
{
    // The resource module first (it may hold translated dialogs), then the instance.
    HINSTANCE candidates[] = {AfxGetResourceHandle(), AfxGetInstanceHandle()};
    for (HINSTANCE hInst : candidates) {
        HRSRC hRsrc = ::FindResourceW(hInst, lpszTemplateName, MAKEINTRESOURCEW(5));
        if (hRsrc == nullptr) {
            continue;
        }
        HGLOBAL hRes = ::LoadResource(hInst, hRsrc);
        if (hRes == nullptr) {
            continue;
        }
        *phInst = hInst;
        return static_cast<LPCDLGTEMPLATE>(::LockResource(hRes));
    }
    return nullptr;
}

BOOL CDialog::CreateDlgIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd,
                                HINSTANCE hInst)
{
    // Returns before the hook is set, so PostNcDestroy does not run on this path.
    if (lpDialogTemplate == nullptr) {
        return FALSE;
    }
    // Windows sends messages to the dialog before CreateDialogIndirectParamW returns, so the
    // object has to be hooked beforehand for its handlers to receive them.
    AfxHookWindowCreate(this);
    HWND hWnd = ::CreateDialogIndirectParamW(hInst, lpDialogTemplate, CWnd::HwndOf(pParentWnd),
                                             AfxDlgProc, 0);
    // A hook still pending means no window was ever attached, so no window destruction will
    // trigger PostNcDestroy; it is called here so that its cleanup still happens.
    if (!AfxUnhookWindowCreate()) {
        PostNcDestroy();
    }
    return hWnd != nullptr;
}

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
{
    m_lpszTemplateName = lpszTemplateName;
    // A help id that is already set is kept, even when a different template is created.
    if (IS_INTRESOURCE(lpszTemplateName) && m_nIDHelp == 0) {
        m_nIDHelp = static_cast<UINT>(reinterpret_cast<UINT_PTR>(lpszTemplateName));
    }
    if (pParentWnd == nullptr) {
        pParentWnd = AfxGetMainWnd();
    }
    m_pParentWnd = pParentWnd;
    HINSTANCE hInst = nullptr;
    LPCDLGTEMPLATE lpTemplate = FindTemplate(lpszTemplateName, &hInst);
    return CreateDlgIndirect(lpTemplate, pParentWnd, hInst);
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    return Create(MAKEINTRESOURCEW(nIDTemplate), pParentWnd);
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd)
{
    if (pParentWnd == nullptr) {
        pParentWnd = AfxGetMainWnd();
    }
    m_pParentWnd = pParentWnd;
    return CreateDlgIndirect(lpDialogTemplate, pParentWnd, AfxGetInstanceHandle());
}

// Stores the template for a later DoModal. The memory is not copied and must stay valid until
// then. The name is cleared because DoModal prefers a name to a stored template.
BOOL CDialog::InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd)
{
    m_lpDialogTemplate = lpDialogTemplate;
    m_lpszTemplateName = nullptr;
    m_pParentWnd = pParentWnd;
    return TRUE;
}

INT_PTR CDialog::DoModal()
{
    HINSTANCE hInst = AfxGetInstanceHandle();
    LPCDLGTEMPLATE lpTemplate = m_lpDialogTemplate;
    if (m_lpszTemplateName != nullptr) {
        lpTemplate = FindTemplate(m_lpszTemplateName, &hInst);
    }
    // An object that already has a window, such as a modeless dialog, cannot be run modally as
    // well.
    if (lpTemplate == nullptr || m_hWnd != nullptr) {
        return -1;
    }
    // Owner: the given parent's top-level window, else the main window's active popup.
    HWND hWndParent = CWnd::GetSafeOwner_(CWnd::HwndOf(m_pParentWnd), &m_hWndTop);
    // Records whether this call disabled the parent. One that was already disabled, say by an
    // outer modal dialog, must stay so afterwards.
    BOOL bEnableParent = FALSE;
    if (hWndParent != nullptr && hWndParent != ::GetDesktopWindow() &&
        ::IsWindowEnabled(hWndParent)) {
        ::EnableWindow(hWndParent, FALSE);
        bEnableParent = TRUE;
    }
    m_nModalResult = -1;
    // Set before creation so that EndDialog works from inside OnInitDialog; the test after
    // creation then skips the loop.
    m_nFlags |= WF_CONTINUEMODAL;
    if (CreateDlgIndirect(lpTemplate, CWnd::FromHandle(hWndParent), hInst) &&
        (m_nFlags & WF_CONTINUEMODAL)) {
        DWORD dwFlags = MLF_SHOWONIDLE;
        if (GetStyle() & DS_NOIDLEMSG) {
            dwFlags |= MLF_NOIDLEMSG;
        }
        RunModalLoop(dwFlags);
    }
    m_nFlags &= ~WF_CONTINUEMODAL;
    // The dialog is hidden first, then the parent enabled and activated, and the window destroyed
    // last. If it were destroyed while the parent was still disabled, Windows could activate some
    // other application's window.
    if (m_hWnd != nullptr) {
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    }
    if (bEnableParent) {
        ::EnableWindow(hWndParent, TRUE);
    }
    if (hWndParent != nullptr && ::GetActiveWindow() == m_hWnd) {
        ::SetActiveWindow(hWndParent);
    }
    // Members are read after this call, so a class used with DoModal must not delete itself when
    // its window goes away.
    DestroyWindow();
    if (m_hWndTop != nullptr) {
        ::EnableWindow(m_hWndTop, TRUE);
        m_hWndTop = nullptr;
    }
    return m_nModalResult;
}

void CDialog::EndDialog(int nResult)
{
    // WF_CONTINUEMODAL covers the time before the loop has started, and WF_MODALLOOP the loop
    // itself.
    if (m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL)) {
        EndModalLoop(nResult);
    }
    if (m_hWnd != nullptr) {
        ::EndDialog(m_hWnd, nResult);
    }
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM)
{
    Default();
    // Style and position are taken before OnInitDialog, which may move or even destroy the window.
    const DWORD style = GetStyle();
    RECT before{};
    ::GetWindowRect(m_hWnd, &before);
    const LRESULT result = OnInitDialog();
    // A popup dialog opens centred on its owner, unless its initialisation moved it: the
    // template's position alone puts it at the top-left of the screen. A dialog that only
    // changed its size (one that hides a part of itself) is centred at its new size.
    RECT after{};
    // Compares the top-left corner alone: a dialog going from 400x300 to 400x200 at the same
    // corner is centred, one moved by a pixel is not. Visible and child dialogs stay where they
    // are.
    if ((style & WS_CHILD) == 0 && ::IsWindow(m_hWnd) && !::IsWindowVisible(m_hWnd) &&
        ::GetWindowRect(m_hWnd, &after) && before.left == after.left &&
        before.top == after.top) {
        CenterWindow();
    }
    // TRUE lets Windows focus the first control in tab order; FALSE keeps the focus that
    // OnInitDialog has set.
    return result;
}

BOOL CDialog::OnInitDialog()
{
    // A failed exchange leaves the dialog up: the validation already told the user.
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE)) {
        return;
    }
    EndDialog(IDOK);
}

// Skips UpdateData, so the members keep the values they had before the user's last edits.
void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::OnSetFont(CFont*) {}

void CDialog::DoDataExchange(CDataExchange*) {}

// Runs DoDataExchange once in the given direction and turns exceptions into FALSE. There is no
// rollback: if the second of two fields fails, the first member already holds its new value.
BOOL CDialog::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (CUserException* e) {
        e->Delete();  // the user has been told already
        return FALSE;
    } catch (CException* e) {
        wchar_t text[512] = {};
        // The text is copied out before Delete, because the exception object is gone when the
        // message box opens.
        if (!e->GetErrorMessage(text, 512)) {
            lstrcpynW(text, L"The dialog's data could not be exchanged.", 512);
        }
        e->Delete();
        AfxMessageBox(text, MB_ICONSTOP);
        return FALSE;
    }
    return TRUE;
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
    if (pWndCtrl != nullptr && pWndCtrl->m_hWnd != nullptr) {
        SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(pWndCtrl->m_hWnd), 1);
    }
}

void CDialog::NextDlgCtl() const
{
    SendMessage(WM_NEXTDLGCTL, 0, 0);
}

void CDialog::PrevDlgCtl() const
{
    SendMessage(WM_NEXTDLGCTL, 1, 0);
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    // The base class goes first, so its handling takes precedence over the dialog keys.
    if (CWnd::PreTranslateMessage(pMsg)) {
        return TRUE;
    }
    // Escape in a multi-line edit still cancels the dialog.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_CANCEL) &&
        (::GetWindowLongW(pMsg->hwnd, GWL_STYLE) & ES_MULTILINE)) {
        wchar_t cls[16] = {};
        ::GetClassNameW(pMsg->hwnd, cls, 16);
        // The style bit tested above has other meanings in other window classes, so the class name
        // has to confirm an edit control.
        if (lstrcmpiW(cls, L"Edit") == 0) {
            HWND hCancel = ::GetDlgItem(m_hWnd, IDCANCEL);
            // A dialog without a Cancel button can still be cancelled this way; a disabled button
            // blocks it.
            if (hCancel == nullptr || ::IsWindowEnabled(hCancel)) {
                SendMessage(WM_COMMAND, IDCANCEL, 0);
                return TRUE;
            }
        }
    }
    // IsDialogMessageW is given keyboard messages alone; others go back to the loop for normal
    // dispatch.
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST) {
        return FALSE;
    }
    return ::IsDialogMessageW(m_hWnd, pMsg);
}

// A context passed in lParam wins; otherwise one is built from the dialog's help id. With neither,
// FALSE reports that no help was asked for.
LRESULT CDialog::OnCommandHelp(WPARAM, LPARAM lParam)
{
    if (lParam == 0 && m_nIDHelp != 0) {
        lParam = HID_BASE_RESOURCE + m_nIDHelp;
    }
    if (lParam != 0) {
        if (CWinApp* app = AfxGetApp()) {
            app->WinHelpInternal(static_cast<DWORD_PTR>(lParam), HELP_CONTEXT);
        }
        return TRUE;
    }
    return FALSE;
}

void CDialog::OnHelp()
{
    // Sent as a message with no context, so a derived class that maps WM_COMMANDHELP can answer it
    // before OnCommandHelp does.
    SendMessage(WM_COMMANDHELP, 0, 0);
}

BOOL CDialog::OnHelpInfo(HELPINFO* lpHelpInfo)
{
    // F1 in a dialog of its own asks for the dialog's help, as its Help button does; a dialog
    // inside another window (a page, a panel) leaves the request to that window.
    if ((GetStyle() & WS_CHILD) != 0) {
        return CWnd::OnHelpInfo(lpHelpInfo);
    }
    SendMessage(WM_COMMAND, ID_HELP, 0);
    return TRUE;
}
