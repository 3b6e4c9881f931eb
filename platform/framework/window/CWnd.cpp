// CWnd core: handle maps, creation through the framework hook, the window procedure with its
// exception barrier, message-map dispatch, command and notification routing with reflection
// to controls, modal loops, tooltips and descendant walks.
#include "platform/framework/window/CWnd.h"

#include "platform/framework/window/AfxThreadData.h"
#include "platform/framework/window/CCmdUI.h"
#include "platform/framework/window/CDC.h"
#include "platform/framework/window/CFont.h"
#include "platform/framework/window/CHandleMap.h"
#include "platform/framework/window/CMenu.h"
#include "platform/framework/window/CRgn.h"
#include "platform/framework/window/CToolTipCtrl.h"
#include "platform/framework/window/CWinApp.h"

#include <cstdlib>
#include <new>

// Ties window handles to CWnd objects and routes their messages. Creation parks the object in the
// thread state's m_pWndInit, and either a CBT hook or the first message in AfxWndProc attaches it
// to the new handle. From then on AfxWndProc finds the object in the permanent map, AfxCallWndProc
// records the message and catches exceptions, and WindowProc tries the message maps before the
// previous or system procedure. Commands and notifications from controls are first reflected to
// the control's own object. WM_NCDESTROY ends the tie: the object is detached and PostNcDestroy is
// called last, where it may delete itself.
IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

const CWnd CWnd::wndTop(HWND_TOP);
// These wrap the special insertion values of SetWindowPos, not real windows. They are not entered
// in the map, so their destructors do not try to destroy anything.
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

namespace {

CHandleMap<CWnd, HWND>& WndMap()
{
    return AfxGetThreadData()->wndMap;
}

// Update-UI probe used before a menu or accelerator command runs: disabled commands are
// dropped, as the user could not have chosen them.
class CTestCmdUI : public CCmdUI {
public:
    // Records the handler's verdict for OnCommand to read; there is no menu item or control to
    // change.
    void Enable(BOOL bOn) override
    {
        m_bEnabled = bOn;
        m_bEnableChanged = TRUE;
    }
    // Check marks and texts have no bearing on whether a command may run, so handlers can set them
    // here without effect.
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}
    void SetText(LPCTSTR) override {}

    // Starts TRUE, so a command that has no update handler counts as enabled.
    BOOL m_bEnabled = TRUE;
};

// Relies on the seven WM_CTLCOLOR messages having consecutive numbers, from the message box to the
// static control.
bool IsCtlColor(UINT message)
{
    return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
}

}  // namespace

CWnd::CWnd() = default;

// Borrows the handle without entering it in the map. Such an object does not destroy the window
// when it goes away.
CWnd::CWnd(HWND hWnd) : m_hWnd(hWnd) {}

CWnd::~CWnd()
{
    // A permanent window still alive when its object goes away is destroyed with it.
    if (m_hWnd != nullptr && WndMap().LookupPermanent(m_hWnd) == this) {
        ::DestroyWindow(m_hWnd);
        // Normally WM_NCDESTROY has cleared m_hWnd by now. If the window could not be destroyed,
        // the map entry must still go, or it would point to a dead object.
        if (m_hWnd != nullptr) {
            Detach();
        }
    }
}

HWND CWnd::GetSafeHwnd() const
{
    // Callers pass optional windows as null objects; keep the compiler from assuming a
    // non-null this.
    const CWnd* self = this;
    // The empty asm claims to modify the pointer, so the optimiser has to treat its value as
    // unknown and keep the null test.
    asm("" : "+r"(self));
    return self == nullptr ? nullptr : self->m_hWnd;
}

// ---- handle maps ---------------------------------------------------------------------------

CWnd* CWnd::FromHandle(HWND hWnd)
{
    // May return a temporary wrapper, which the idle pass frees; use the pointer at once and don't
    // store it.
    return WndMap().FromHandle(hWnd);
}

// Finds objects tied to their window by Attach and makes no wrapper; null means that no such
// object exists for the handle.
CWnd* CWnd::FromHandlePermanent(HWND hWnd)
{
    return hWnd != nullptr ? WndMap().LookupPermanent(hWnd) : nullptr;
}

void CWnd::DeleteTempMap()
{
    WndMap().DeleteTemp();
}

size_t CWnd::GetTempMapCount()
{
    return WndMap().TemporaryCount();
}

// Keeps the tie one to one: a null handle, an object that already has a window and a handle that
// already has a permanent object are refused.
BOOL CWnd::Attach(HWND hWndNew)
{
    if (hWndNew == nullptr || m_hWnd != nullptr || FromHandlePermanent(hWndNew) != nullptr) {
        return FALSE;
    }
    m_hWnd = hWndNew;
    WndMap().SetPermanent(hWndNew, this);
    return TRUE;
}

// Leaves the window alive and its window procedure unchanged; UnsubclassWindow also restores the
// procedure.
HWND CWnd::Detach()
{
    HWND hWnd = m_hWnd;
    // An object that merely borrows the handle must not remove the entry of the object that owns
    // it.
    if (hWnd != nullptr && WndMap().LookupPermanent(hWnd) == this) {
        WndMap().RemoveHandle(hWnd);
    }
    m_hWnd = nullptr;
    return hWnd;
}

// ---- creation ------------------------------------------------------------------------------

LRESULT CALLBACK AfxCbtFilterHook(int code, WPARAM wParam, LPARAM lParam)
{
    // While installed, the hook runs for each window created on this thread, but acts only while
    // an object is waiting in m_pWndInit.
    AFX_THREAD_STATE* state = AfxGetThreadState();
    if (code == HCBT_CREATEWND && state->m_pWndInit != nullptr) {
        HWND hWnd = reinterpret_cast<HWND>(wParam);
        wchar_t cls[16] = {};
        ::GetClassNameW(hWnd, cls, 16);
        // Input-method windows can be created ahead of ours; they are not the window we wait
        // for.
        if (lstrcmpiW(cls, L"IME") != 0 && lstrcmpiW(cls, L"MSCTFIME UI") != 0) {
            CWnd* pWndInit = state->m_pWndInit;
            // Cleared before the object is attached, so a window created from PreSubclassWindow
            // cannot claim it again. AfxUnhookWindowCreate also reads null as success.
            state->m_pWndInit = nullptr;
            pWndInit->Attach(hWnd);
            pWndInit->PreSubclassWindow();
            auto oldProc = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hWnd, GWLP_WNDPROC));
            if (oldProc != AfxWndProc) {
                ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AfxWndProc));
                // The class's own procedure becomes the default handler used by DefWindowProc. It
                // is not stored when it is AfxWndProc itself, since passing messages on to that
                // would recurse without end.
                pWndInit->m_pfnSuper = oldProc;
            }
            // The window waited for is attached: the hook goes now, not after the creation
            // returns. Every hook call costs server round trips, and a dialog's controls would
            // each pass through it for nothing.
            const LRESULT result =
                ::CallNextHookEx(state->m_hHookOldCbtFilter, code, wParam, lParam);
            ::UnhookWindowsHookEx(state->m_hHookOldCbtFilter);
            // Null tells AfxUnhookWindowCreate that the hook is already gone.
            state->m_hHookOldCbtFilter = nullptr;
            return result;
        }
    }
    return ::CallNextHookEx(state->m_hHookOldCbtFilter, code, wParam, lParam);
}

void AfxHookWindowCreate(CWnd* pWnd)
{
    AFX_THREAD_STATE* state = AfxGetThreadState();
    // A hook that is still installed is reused; the object waiting for a window is simply the
    // latest one given.
    if (state->m_hHookOldCbtFilter == nullptr) {
        state->m_hHookOldCbtFilter =
            ::SetWindowsHookExW(WH_CBT, AfxCbtFilterHook, nullptr, ::GetCurrentThreadId());
    }
    state->m_pWndInit = pWnd;
}

BOOL AfxUnhookWindowCreate()
{
    AFX_THREAD_STATE* state = AfxGetThreadState();
    if (state->m_hHookOldCbtFilter != nullptr) {
        ::UnhookWindowsHookEx(state->m_hHookOldCbtFilter);
        state->m_hHookOldCbtFilter = nullptr;
    }
    // An object still waiting here was never attached. It is cleared so that an unrelated window
    // created later cannot take it, and FALSE reports the failure.
    if (state->m_pWndInit != nullptr) {
        state->m_pWndInit = nullptr;
        return FALSE;
    }
    return TRUE;
}

// Gives windows without a class a default one with an arrow cursor and double clicks. An override
// may change cs, whose values are what gets created, or return FALSE to stop the creation.
BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.lpszClass == nullptr) {
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW));
    }
    return TRUE;
}

namespace {

// True when the class's own procedure is the framework's: its windows reach AfxWndProc from
// their first message, which attaches the object waiting for them.
bool ClassRoutedByFramework(LPCTSTR className)
{
    // A system class such as EDIT has its own procedure and a class that is not found has none to
    // compare, so both take the hook path.
    WNDCLASSEXW info{};
    info.cbSize = sizeof info;
    return className != nullptr &&
           ::GetClassInfoExW(AfxGetInstanceHandle(), className, &info) != FALSE &&
           info.lpfnWndProc == AfxWndProc;
}

}  // namespace

// Attaches this object during CreateWindowEx, so that its handlers already receive the creation
// messages. Depending on the class, the CBT hook or AfxWndProc does the attaching.
BOOL CWnd::CreateWithHook(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName,
                          DWORD dwStyle, int x, int y, int cx, int cy, HWND hWndParent,
                          HMENU hMenu, LPVOID lpParam)
{
    if (ClassRoutedByFramework(lpszClassName)) {
        // No creation hook: installing and removing one are server calls under Wine, paid for
        // every window made.
        AfxGetThreadState()->m_pWndInit = this;
    } else {
        AfxHookWindowCreate(this);
    }
    HWND hWnd = ::CreateWindowExW(dwExStyle, lpszClassName, lpszWindowName, dwStyle, x, y, cx, cy,
                                  hWndParent, hMenu, AfxGetInstanceHandle(), lpParam);
    // Called on both paths: without a hook it still checks whether the waiting object was taken.
    if (!AfxUnhookWindowCreate()) {
        PostNcDestroy();  // never attached: let the owner clean up as after a destroy
    }
    // Judged by the local handle, since the object may have deleted itself in PostNcDestroy.
    return hWnd != nullptr;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName,
                    DWORD dwStyle, int x, int y, int nWidth, int nHeight, HWND hWndParent,
                    HMENU nIDorHMenu, LPVOID lpParam)
{
    // An object stands for one window at a time, and a second creation would lose the first
    // handle.
    if (m_hWnd != nullptr) {
        return FALSE;
    }
    CREATESTRUCT cs{};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = dwStyle;
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = lpParam;
    // On refusal PostNcDestroy runs as after a normal destruction, so an object that deletes
    // itself there is freed; the caller must not use it afterwards.
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    return CreateWithHook(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style, cs.x, cs.y, cs.cx,
                          cs.cy, cs.hwndParent, cs.hMenu, cs.lpCreateParams);
}

// Turns edges into a position and size: a rectangle (10, 20, 110, 70) gives x 10, y 20, width 100
// and height 50. The control id travels in the menu argument, as Windows expects for child
// windows.
BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName,
                    DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, CWnd::HwndOf(pParentWnd),
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

// Adds WS_CHILD whatever the caller passes; the context reaches the window as its creation
// parameter.
BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID,
                    pContext);
}

BOOL CWnd::DestroyWindow()
{
    if (m_hWnd == nullptr) {
        return FALSE;
    }
    // Asked before the call, because a permanent object may delete itself while its window is
    // destroyed. After that, members may be touched only for a borrowed handle.
    const bool permanent = FromHandlePermanent(m_hWnd) == this;
    HWND hWnd = m_hWnd;
    const BOOL ok = ::DestroyWindow(hWnd);
    // A permanent object was detached by WM_NCDESTROY (and may be gone already).
    if (!permanent) {
        m_hWnd = nullptr;
    }
    return ok;
}

// Takes over an existing window. The object is attached before the procedure is replaced, so the
// first message to reach AfxWndProc already finds it.
BOOL CWnd::SubclassWindow(HWND hWnd)
{
    if (!Attach(hWnd)) {
        return FALSE;
    }
    PreSubclassWindow();
    auto oldProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AfxWndProc)));
    // A window already run by AfxWndProc has no earlier procedure to keep; storing AfxWndProc as
    // its own default would loop.
    if (oldProc != AfxWndProc) {
        m_pfnSuper = oldProc;
    }
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    HWND hWndControl = ::GetDlgItem(CWnd::HwndOf(pParent), static_cast<int>(nID));
    return hWndControl != nullptr && SubclassWindow(hWndControl);
}

// Undoes SubclassWindow and returns the handle of the still living window. The procedure has to be
// restored first, because Detach clears m_hWnd.
HWND CWnd::UnsubclassWindow()
{
    if (m_hWnd == nullptr) {
        return nullptr;
    }
    if (m_pfnSuper != nullptr) {
        ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
        m_pfnSuper = nullptr;
    }
    return Detach();
}

// Called with m_hWnd already attached. During creation this comes before WM_CREATE, so child
// windows made in WM_CREATE do not exist yet.
void CWnd::PreSubclassWindow() {}

// The last call made on an object whose window is gone or was never attached. An override may
// delete the object, so the callers touch no members afterwards.
void CWnd::PostNcDestroy() {}

// GetParentFrame casts to CFrameWnd on a TRUE from here, so only classes derived from CFrameWnd
// may return it.
BOOL CWnd::IsFrameWnd() const
{
    return FALSE;
}

// Grows a client rectangle to the window rectangle around it, without counting a menu. With
// nAdjustType 0 the sunken client edge is left out of the sum.
void CWnd::CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType)
{
    DWORD dwExStyle = GetExStyle();
    if (nAdjustType == 0) {
        dwExStyle &= ~WS_EX_CLIENTEDGE;
    }
    ::AdjustWindowRectEx(lpClientRect, GetStyle(), FALSE, dwExStyle);
}

// ---- the window procedure ------------------------------------------------------------------

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // Answered before the object lookup, so a sender can tell that the window runs on this
    // procedure even when no object is attached.
    if (nMsg == WM_QUERYAFXWNDPROC) {
        return 1;
    }
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (pWnd == nullptr) {
        // The first message of a window of a framework class made without a hook: the object
        // waiting for it is attached, as the hook would have done.
        AFX_THREAD_STATE* state = AfxGetThreadState();
        // The object is claimed only when one is waiting, no hook is installed to attach it, and
        // the message can be a window's first. WM_GETMINMAXINFO may arrive ahead of WM_NCCREATE.
        if (state->m_pWndInit == nullptr || state->m_hHookOldCbtFilter != nullptr ||
            (nMsg != WM_GETMINMAXINFO && nMsg != WM_NCCREATE)) {
            return ::DefWindowProcW(hWnd, nMsg, wParam, lParam);
        }
        pWnd = state->m_pWndInit;
        // Cleared first, so windows created from PreSubclassWindow do not claim the same object.
        state->m_pWndInit = nullptr;
        pWnd->Attach(hWnd);
        pWnd->PreSubclassWindow();
    }
    return AfxCallWndProc(pWnd, hWnd, nMsg, wParam, lParam);
}

// The path for messages from the system and for direct calls such as those of
// SendMessageToDescendants. Both therefore get the message record and the exception barrier.
LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    AFX_THREAD_STATE* state = AfxGetThreadState();
    // Handlers send further messages that come through here again. Restoring the copy afterwards
    // lets the outer handler's Default and GetCurrentMessage see their own message.
    const MSG saved = state->m_lastSentMsg;
    state->m_lastSentMsg.hwnd = hWnd;
    state->m_lastSentMsg.message = nMsg;
    state->m_lastSentMsg.wParam = wParam;
    state->m_lastSentMsg.lParam = lParam;
    LRESULT lResult = 0;
    // No exception may cross the system's window-procedure frames.
    try {
        lResult = pWnd->WindowProc(nMsg, wParam, lParam);
    } catch (CException* e) {
        lResult = AfxProcessWndProcException(e, &state->m_lastSentMsg);
        // A caught framework exception belongs to this handler, which must release it once it has
        // been reported.
        e->Delete();
    } catch (const std::bad_alloc&) {
        // Turned into a framework exception so the thread's handler can treat it like the others.
        // It lives on the stack and needs no Delete.
        CMemoryException memory;
        lResult = AfxProcessWndProcException(&memory, &state->m_lastSentMsg);
    } catch (...) {
        CException unknown(FALSE);
        lResult = AfxProcessWndProcException(&unknown, &state->m_lastSentMsg);
    }
    state->m_lastSentMsg = saved;
    // A WM_NCDESTROY handler that did not pass the message on to CWnd::OnNcDestroy still
    // leaves no object attached to the dead window.
    if (nMsg == WM_NCDESTROY && CWnd::FromHandlePermanent(hWnd) == pWnd) {
        pWnd->OnNcDestroyDefault();
    }
    return lResult;
}

// Message maps come first; what they don't handle goes to the default procedure.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    if (!OnWndMsg(message, wParam, lParam, &lResult)) {
        lResult = DefWindowProc(message, wParam, lParam);
    }
    return lResult;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A subclassed window falls back to the procedure it had before, which keeps a standard
    // control working as that control.
    if (m_pfnSuper != nullptr) {
        return ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
    }
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

// Passes on the message as it arrived: a handler that has changed its own copies of the parameters
// does not affect what is sent. Valid only while a message is being handled.
LRESULT CWnd::Default()
{
    const MSG& msg = AfxGetThreadState()->m_lastSentMsg;
    return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

const MSG* CWnd::GetCurrentMessage()
{
    AFX_THREAD_STATE* state = AfxGetThreadState();
    // AfxCallWndProc fills in just the window, message and parameters; time and position are
    // looked up here on demand.
    state->m_lastSentMsg.time = static_cast<DWORD>(::GetMessageTime());
    const DWORD pos = static_cast<DWORD>(::GetMessagePos());
    // The signed cast matters on monitors left of or above the primary one: 0xFFF6 has to be -10,
    // not 65526.
    state->m_lastSentMsg.pt.x = static_cast<short>(LOWORD(pos));
    state->m_lastSentMsg.pt.y = static_cast<short>(HIWORD(pos));
    // Points to the thread's shared record, which the next message sent will overwrite.
    return &state->m_lastSentMsg;
}

// Returns TRUE when a handler took the message, with its result in *pResult; FALSE sends it on to
// the default procedure.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT lResult = 0;
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam)) {
            return FALSE;
        }
        // A handled WM_COMMAND reports 1, unless the caller of WindowProc changes it.
        lResult = 1;
    } else if (message == WM_NOTIFY) {
        auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
        // A notification without a header or a sending window cannot be routed and counts as not
        // handled.
        if (pNMHDR == nullptr || pNMHDR->hwndFrom == nullptr ||
            !OnNotify(wParam, lParam, &lResult)) {
            return FALSE;
        }
    } else {
        const bool ctlColor = IsCtlColor(message);
        const AFX_MSGMAP_ENTRY* found = nullptr;
        // The search goes from the derived class to its bases and ends at the first match, so a
        // derived entry hides those below it.
        for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr && found == nullptr;
             map = map->pfnGetBaseMap != nullptr ? map->pfnGetBaseMap() : nullptr) {
            for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->nSig != AfxSig_end; ++e) {
                // A single WM_CTLCOLOR entry serves the seven separate colour messages. Registered
                // messages are read through a pointer at run time, and the test against 0 keeps an
                // unregistered variable from matching WM_NULL.
                if ((e->nSig == AfxSig_msg &&
                     (e->nMessage == message || (ctlColor && e->nMessage == WM_CTLCOLOR))) ||
                    (e->nSig == AfxSig_regmsg && e->pnMessage != nullptr &&
                     *e->pnMessage == message && message != 0)) {
                    found = e;
                    break;
                }
            }
        }
        if (found == nullptr) {
            return FALSE;
        }
        AFX_MSGCALL call;
        call.message = message;
        call.wParam = wParam;
        call.lParam = lParam;
        // A handler may decline by returning false. The base maps are not tried then; the message
        // goes to the default procedure.
        if (!found->pfn(this, call)) {
            return FALSE;
        }
        lResult = call.result;
    }
    if (pResult != nullptr) {
        *pResult = lResult;
    }
    return TRUE;
}

// Commands without a control come from menus and accelerators and are probed for being enabled
// first. Notifications from a control are offered to that control's object before the command
// route.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
    int nCode = HIWORD(wParam);
    if (hWndCtrl == nullptr) {
        if (nID == 0) {
            return FALSE;
        }
        CTestCmdUI state;
        state.m_nID = nID;
        // Asks the command's own update handler along the normal command route, so the answer
        // matches the state a menu would show.
        OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &state, nullptr);
        if (!state.m_bEnabled) {
            return TRUE;  // a disabled command is swallowed
        }
        // The high word is 0 for a menu and 1 for an accelerator; both become the same command
        // code.
        nCode = CN_COMMAND;
    } else {
        // When the control's object handles its own notification, the parent's handlers are not
        // called.
        if (ReflectLastMsg(hWndCtrl)) {
            return TRUE;
        }
        if (nID == 0) {
            return FALSE;
        }
    }
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult)
{
    auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    HWND hWndCtrl = pNMHDR->hwndFrom;
    // Taken from the sending window, not from wParam, and cut to 16 bits: an id of -1 becomes
    // 65535.
    const UINT nID = static_cast<WORD>(::GetDlgCtrlID(hWndCtrl));
    const int nCode = static_cast<int>(pNMHDR->code);
    if (ReflectLastMsg(hWndCtrl, pResult)) {
        return TRUE;
    }
    AFX_NOTIFY notify{pResult, pNMHDR};
    // The code and WM_NOTIFY share one number, so command routing can tell notifications apart.
    // NM_CLICK is -2, giving low word 0xFFFE and 0x004EFFFE in total.
    return OnCmdMsg(nID, static_cast<int>(MAKELONG(nCode, WM_NOTIFY)), &notify, nullptr);
}

BOOL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult)
{
    // Controls without an attached object cannot handle reflected messages, so the parent goes on
    // as usual.
    CWnd* pWnd = FromHandlePermanent(hWndChild);
    if (pWnd == nullptr) {
        return FALSE;
    }
    return pWnd->SendChildNotifyLastMsg(pResult);
}

BOOL CWnd::SendChildNotifyLastMsg(LRESULT* pResult)
{
    // Reads the message from the thread record, not from parameters, so it must run while the
    // parent is still handling that message.
    const MSG& msg = AfxGetThreadState()->m_lastSentMsg;
    return OnChildNotify(msg.message, msg.wParam, msg.lParam, pResult);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

// Runs in the control's object on a message its parent received. The message number is moved up by
// WM_REFLECT_BASE, so the control's map can tell it from messages sent to the control itself.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT local = 0;
    // Handlers write a result without checking, so a caller that wants none gets a local to write
    // into.
    if (pResult == nullptr) {
        pResult = &local;
    }
    switch (message) {
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_PARENTNOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_COMPAREITEM:
        return OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, pResult);
    case WM_COMMAND: {
        const int nCode = HIWORD(wParam);
        // The qualified call keeps the search to the control's own maps; an override of OnCmdMsg
        // could route the command further. Id 0 is used because the control itself is the sender.
        if (CCmdTarget::OnCmdMsg(0, static_cast<int>(MAKELONG(nCode, WM_REFLECT_BASE + WM_COMMAND)),
                                 nullptr, nullptr)) {
            *pResult = 1;
            return TRUE;
        }
        return FALSE;
    }
    case WM_NOTIFY: {
        auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
        const int nCode = static_cast<int>(pNMHDR->code);
        AFX_NOTIFY notify{pResult, pNMHDR};
        return CCmdTarget::OnCmdMsg(
            0, static_cast<int>(MAKELONG(nCode, WM_REFLECT_BASE + WM_NOTIFY)), &notify, nullptr);
    }
    default:
        break;
    }
    if (IsCtlColor(message)) {
        // The seven colour messages become one with a type number counted from the message box:
        // WM_CTLCOLORSTATIC gives 6. The structure is on the stack and is valid during the call
        // only.
        AFX_CTLCOLOR ctl{m_hWnd, reinterpret_cast<HDC>(wParam), message - WM_CTLCOLORMSGBOX};
        return OnWndMsg(WM_REFLECT_BASE + WM_CTLCOLOR, 0, reinterpret_cast<LPARAM>(&ctl),
                        pResult);
    }
    return FALSE;
}

// ---- pre-translation, descendants, update UI -----------------------------------------------

BOOL CWnd::PreTranslateMessage(MSG* pMsg)
{
    // A module can replace the tooltip handling through this pointer; otherwise the window's own
    // filter runs.
    AFX_MODULE_THREAD_STATE* state = AfxGetModuleThreadState();
    if (state->m_pfnFilterToolTipMessage != nullptr) {
        state->m_pfnFilterToolTipMessage(pMsg, this);
    } else {
        FilterToolTipMessage(pMsg);
    }
    // Watching for tooltips does not consume the message, so it goes on to the parents and to
    // dispatch.
    return FALSE;
}

// Offers a message to the attached windows from its target upward. With a null stop window the
// climb goes on until GetParent finds nothing more.
BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    for (HWND hWnd = pMsg->hwnd; hWnd != nullptr; hWnd = ::GetParent(hWnd)) {
        CWnd* pWnd = FromHandlePermanent(hWnd);
        if (pWnd != nullptr && pWnd->PreTranslateMessage(pMsg)) {
            return TRUE;
        }
        // Tested after the window had its turn, so the stop window itself is included.
        if (hWnd == hWndStop) {
            break;
        }
    }
    return FALSE;
}

CWnd* CWnd::GetDescendantWindow(HWND hWnd, int nID, BOOL bOnlyPerm)
{
    // A direct child with the id is tried before the deeper search through the other children.
    if (HWND hChild = ::GetDlgItem(hWnd, nID)) {
        // A grandchild with the same id as its parent wins over the parent.
        if (::GetTopWindow(hChild) != nullptr) {
            if (CWnd* pWnd = GetDescendantWindow(hChild, nID, bOnlyPerm)) {
                return pWnd;
            }
        }
        // Without bOnlyPerm a match may come back as a temporary wrapper, which must not be
        // stored.
        CWnd* pWnd = bOnlyPerm ? FromHandlePermanent(hChild) : FromHandle(hChild);
        if (pWnd != nullptr) {
            return pWnd;
        }
    }
    // Second pass, depth first in Z order, for an id that sits below some other child.
    for (HWND hChild = ::GetTopWindow(hWnd); hChild != nullptr;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        if (CWnd* pWnd = GetDescendantWindow(hChild, nID, bOnlyPerm)) {
            return pWnd;
        }
    }
    return nullptr;
}

CWnd* CWnd::GetDescendantWindow(int nID, BOOL bOnlyPerm) const
{
    return GetDescendantWindow(m_hWnd, nID, bOnlyPerm);
}

void CWnd::SendMessageToDescendants(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam,
                                    BOOL bDeep, BOOL bOnlyPerm)
{
    for (HWND hChild = ::GetTopWindow(hWnd); hChild != nullptr;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        if (bOnlyPerm) {
            if (CWnd* pWnd = FromHandlePermanent(hChild)) {
                // Calls the object directly instead of through SendMessage, while keeping the
                // exception barrier and message record.
                AfxCallWndProc(pWnd, hChild, message, wParam, lParam);
            }
        } else {
            ::SendMessageW(hChild, message, wParam, lParam);
        }
        // The walk of a window without children ends at its first look for one.
        if (bDeep && ::IsWindow(hChild)) {
            // Checked because the handler may have destroyed the child. A child skipped for having
            // no object is still searched for descendants.
            SendMessageToDescendants(hChild, message, wParam, lParam, bDeep, bOnlyPerm);
        }
    }
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep,
                                    BOOL bOnlyPerm)
{
    SendMessageToDescendants(m_hWnd, message, wParam, lParam, bDeep, bOnlyPerm);
}

void CWnd::UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    // One object serves the whole walk, with the id and control set anew for each child.
    CCmdUI state;
    for (HWND hCtl = ::GetTopWindow(m_hWnd); hCtl != nullptr;
         hCtl = ::GetWindow(hCtl, GW_HWNDNEXT)) {
        state.m_nID = static_cast<UINT>(::GetDlgCtrlID(hCtl));
        state.m_pOther = FromHandle(hCtl);
        // Automatic check boxes, radio buttons and group boxes work without a handler.
        BOOL bDisable = bDisableIfNoHndler;
        if (::SendMessageW(hCtl, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON) {
            // The low four bits hold the button type: a style of 0x50010003 gives 3,
            // BS_AUTOCHECKBOX, which stays enabled without a handler.
            const LONG style = ::GetWindowLongW(hCtl, GWL_STYLE) & 0x0F;
            if (style == BS_AUTOCHECKBOX || style == BS_AUTO3STATE || style == BS_GROUPBOX ||
                style == BS_AUTORADIOBUTTON) {
                bDisable = FALSE;
            }
        }
        state.DoUpdate(pTarget, bDisable);
    }
}

// ---- modal loops ---------------------------------------------------------------------------

BOOL CWnd::ContinueModal()
{
    return (m_nFlags & WF_CONTINUEMODAL) != 0;
}

// Does not leave the loop at once: it stores the result and clears the flag that RunModalLoop
// tests after the current message.
void CWnd::EndModalLoop(int nResult)
{
    m_nModalResult = nResult;
    if (m_nFlags & WF_CONTINUEMODAL) {
        m_nFlags &= ~WF_CONTINUEMODAL;
        // Wakes a loop that is blocked in GetMessage, which would otherwise not look at the flag
        // until some other message arrived.
        PostMessage(WM_NULL);
    }
}

// Pumps messages until EndModalLoop is called, and returns its result, or -1 when the application
// quits. The object must outlive the loop, as its members are read after the window is gone.
int CWnd::RunModalLoop(DWORD dwFlags)
{
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    // A window that is already visible needs no delayed showing.
    BOOL bShowIdle = (dwFlags & MLF_SHOWONIDLE) && !(GetStyle() & WS_VISIBLE);
    HWND hWndParent = ::GetParent(m_hWnd);
    m_nFlags |= (WF_MODALLOOP | WF_CONTINUEMODAL);
    // This is the record AfxPumpMessage fills, so the tests after the pump look at the message
    // just fetched.
    MSG* pMsg = &AfxGetThreadState()->m_msgCur;
    HWND hWndSelf = m_hWnd;

    while (ContinueModal()) {
        while (bIdle && !::PeekMessageW(pMsg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (bShowIdle) {
                ShowWindow(SW_SHOWNORMAL);
                UpdateWindow();
                bShowIdle = FALSE;
            }
            // The parent hears of idleness once per idle run, when the count is still 0.
            if (!(dwFlags & MLF_NOIDLEMSG) && hWndParent != nullptr && lIdleCount == 0) {
                ::SendMessageW(hWndParent, WM_ENTERIDLE, MSGF_DIALOGBOX,
                               reinterpret_cast<LPARAM>(hWndSelf));
            }
            // A zero reply to WM_KICKIDLE means that no idle work is left. With MLF_NOKICKIDLE the
            // message is not sent and idling ends after one pass.
            if ((dwFlags & MLF_NOKICKIDLE) ||
                !::SendMessageW(hWndSelf, WM_KICKIDLE, MSGF_DIALOGBOX, lIdleCount++)) {
                bIdle = FALSE;
            }
            // The messages sent above may have ended the loop; pumping now could block although
            // the result is known.
            if (!ContinueModal()) {
                break;
            }
        }
        if (!ContinueModal()) {
            break;
        }
        if (!AfxPumpMessage()) {
            // The application is quitting: end the loop and leave WM_QUIT for the outer pump.
            ::PostQuitMessage(static_cast<int>(pMsg->wParam));
            m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
            return -1;
        }
        // A queue that is never empty would keep the window hidden, so the caret timer or a system
        // key also brings it up.
        if (bShowIdle && (pMsg->message == 0x118 || pMsg->message == WM_SYSKEYDOWN)) {
            ShowWindow(SW_SHOWNORMAL);
            UpdateWindow();
            bShowIdle = FALSE;
        }
        if (AfxIsIdleMessage(pMsg)) {
            bIdle = TRUE;
            lIdleCount = 0;
        }
    }
    m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
    return m_nModalResult;
}

// ---- relations -----------------------------------------------------------------------------

int CWnd::SetDlgCtrlID(int nID)
{
    // Returns the previous id, as the system call does.
    return static_cast<int>(::SetWindowLongPtrW(m_hWnd, GWLP_ID, nID));
}

CWnd* CWnd::GetParent() const
{
    // For a popup the system call reports its owner, so climbing with this can pass from a dialog
    // to the window that owns it.
    return FromHandle(::GetParent(m_hWnd));
}

CWnd* CWnd::SetParent(CWnd* pWndNewParent)
{
    return FromHandle(::SetParent(m_hWnd, CWnd::HwndOf(pWndNewParent)));
}

CWnd* CWnd::GetOwner() const
{
    HWND hOwner = ::GetWindow(m_hWnd, GW_OWNER);
    // Child windows have no owner in Windows; their parent takes that place.
    if (hOwner == nullptr && (GetStyle() & WS_CHILD)) {
        hOwner = ::GetParent(m_hWnd);
    }
    return FromHandle(hOwner);
}

void CWnd::SetOwner(CWnd* pOwnerWnd)
{
    ::SetWindowLongPtrW(m_hWnd, GWLP_HWNDPARENT,
                        reinterpret_cast<LONG_PTR>(CWnd::HwndOf(pOwnerWnd)));
}

CWnd* CWnd::GetParentOwner() const
{
    HWND hWnd = m_hWnd;
    HWND hParent = hWnd;
    // Climbs while the window is a child, with hParent running one step ahead. A button in a
    // top-level window without an owner gives that window; a window that is not a child gives
    // itself.
    while (hParent != nullptr && (::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD)) {
        hWnd = hParent;
        hParent = ::GetParent(hParent);
    }
    return FromHandle(hParent != nullptr ? hParent : hWnd);
}

// Stops at the first window that is not a child, so a control in a dialog gives the dialog and not
// the dialog's owner.
CWnd* CWnd::GetTopLevelParent() const
{
    if (m_hWnd == nullptr) {
        return nullptr;
    }
    HWND hWnd = m_hWnd;
    HWND hParent;
    while ((hParent = ::GetParent(hWnd)) != nullptr &&
           (::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD)) {
        hWnd = hParent;
    }
    return FromHandle(hWnd);
}

CWnd* CWnd::GetTopLevelOwner() const
{
    if (m_hWnd == nullptr) {
        return nullptr;
    }
    HWND hWnd = m_hWnd;
    HWND hOwner;
    // Unlike GetTopLevelParent, this goes on through owners, so a control in an owned dialog leads
    // to the window at the end of the owner chain.
    while ((hOwner = ::GetWindow(hWnd, GW_OWNER)) != nullptr || ::GetParent(hWnd) != nullptr) {
        hWnd = hOwner != nullptr ? hOwner : ::GetParent(hWnd);
    }
    return FromHandle(hWnd);
}

CFrameWnd* CWnd::GetParentFrame() const
{
    // Frame windows say so through IsFrameWnd; CFrameWnd derives from CWnd alone, so the
    // object address is the frame's address.
    for (CWnd* pWnd = GetParent(); pWnd != nullptr; pWnd = pWnd->GetParent()) {
        // A temporary wrapper is a plain CWnd and answers FALSE, so only frames with an attached
        // object are found. The search begins at the parent, not at this window.
        if (pWnd->IsFrameWnd()) {
            return reinterpret_cast<CFrameWnd*>(pWnd);
        }
    }
    return nullptr;
}

CFrameWnd* CWnd::GetTopLevelFrame() const
{
    if (m_hWnd == nullptr) {
        return nullptr;
    }
    CWnd* pFrame = IsFrameWnd() ? const_cast<CWnd*>(this)
                                : reinterpret_cast<CWnd*>(GetParentFrame());
    // Goes from frame to frame until one has no frame above it; the result is null when there was
    // none to start from.
    while (pFrame != nullptr) {
        CWnd* pNext = reinterpret_cast<CWnd*>(pFrame->GetParentFrame());
        if (pNext == nullptr) {
            break;
        }
        pFrame = pNext;
    }
    return reinterpret_cast<CFrameWnd*>(pFrame);
}

// Chooses an owner for modal UI: the given window, or else the main window, raised to the nearest
// window that is not a child.
HWND CWnd::GetSafeOwner_(HWND hParent, HWND* pWndTop)
{
    HWND hWnd = hParent;
    if (hWnd == nullptr) {
        CWnd* pMain = AfxGetMainWnd();
        hWnd = CWnd::HwndOf(pMain);
    }
    while (hWnd != nullptr && (::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD)) {
        hWnd = ::GetParent(hWnd);
    }
    HWND hWndTop = hWnd;
    // With no parent given, a dialog already open over the main window becomes the owner, so the
    // new box appears above it.
    if (hParent == nullptr && hWnd != nullptr) {
        hWnd = ::GetLastActivePopup(hWnd);
    }
    if (pWndTop != nullptr) {
        // The top window is disabled while the caller's modal UI runs; the caller enables it
        // again.
        if (hWndTop != nullptr && ::IsWindowEnabled(hWndTop) && hWndTop != hWnd) {
            *pWndTop = hWndTop;
            ::EnableWindow(hWndTop, FALSE);
        } else {
            *pWndTop = nullptr;
        }
    }
    // When the owner and the top window are the same, nothing was disabled here, as the modal box
    // disables its own owner.
    return hWnd;
}

CWnd* CWnd::GetSafeOwner(CWnd* pParent, HWND* pWndTop)
{
    return FromHandle(GetSafeOwner_(CWnd::HwndOf(pParent), pWndTop));
}

// Returns FALSE when the style already has the wanted value, and then neither sets it nor
// repositions the window.
BOOL CWnd::ModifyStyle(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    const DWORD style = static_cast<DWORD>(::GetWindowLongW(hWnd, GWL_STYLE));
    // Bits are removed before others are added, so a bit named in both ends up set.
    const DWORD newStyle = (style & ~dwRemove) | dwAdd;
    if (style == newStyle) {
        return FALSE;
    }
    ::SetWindowLongW(hWnd, GWL_STYLE, static_cast<LONG>(newStyle));
    // Style changes that affect the border need SWP_FRAMECHANGED in nFlags to show; 0 skips the
    // call.
    if (nFlags != 0) {
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    }
    return TRUE;
}

// Works as ModifyStyle does, on the extended style.
BOOL CWnd::ModifyStyleEx(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    const DWORD style = static_cast<DWORD>(::GetWindowLongW(hWnd, GWL_EXSTYLE));
    const DWORD newStyle = (style & ~dwRemove) | dwAdd;
    if (style == newStyle) {
        return FALSE;
    }
    ::SetWindowLongW(hWnd, GWL_EXSTYLE, static_cast<LONG>(newStyle));
    if (nFlags != 0) {
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    }
    return TRUE;
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyStyle(m_hWnd, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyStyleEx(m_hWnd, dwRemove, dwAdd, nFlags);
}

// ---- text, font, geometry, painting --------------------------------------------------------

void CWnd::GetWindowText(CString& rString) const
{
    // The reported length can be larger than the text, so it serves to size the buffer, with one
    // more place for the terminator.
    const int length = ::GetWindowTextLengthW(m_hWnd);
    LPTSTR buffer = rString.GetBuffer(length + 1);
    ::GetWindowTextW(m_hWnd, buffer, length + 1);
    // Sets the string's length from the terminator, not from the estimate above.
    rString.ReleaseBuffer();
}

int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    // Emptied first, so a missing control gives an empty string and a length of 0.
    rString.Empty();
    HWND hItem = ::GetDlgItem(m_hWnd, nID);
    if (hItem != nullptr) {
        // The object on the stack merely borrows the handle, so its destructor leaves the control
        // alone.
        CWnd(hItem).GetWindowText(rString);
    }
    return rString.GetLength();
}

// The window keeps using the font handle without owning it, so the font has to outlive its use
// there.
void CWnd::SetFont(CFont* pFont, BOOL bRedraw)
{
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont->GetSafeHandle()), bRedraw);
}

CFont* CWnd::GetFont() const
{
    return CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
}

// Treats the rectangle as two points, its upper left and lower right corners, and converts each.
void CWnd::ClientToScreen(LPRECT lpRect) const
{
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(lpRect));
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(lpRect) + 1);
    // Mirrored windows count x from the right, which turns the edges around; the swap keeps left
    // smaller than right.
    if (GetExStyle() & WS_EX_LAYOUTRTL) {
        std::swap(lpRect->left, lpRect->right);
    }
}

void CWnd::ScreenToClient(LPRECT lpRect) const
{
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(lpRect));
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(lpRect) + 1);
    // The same mirroring applies in this direction and needs the same swap.
    if (GetExStyle() & WS_EX_LAYOUTRTL) {
        std::swap(lpRect->left, lpRect->right);
    }
}

void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    const DWORD style = GetStyle();
    HWND hCenter = CWnd::HwndOf(pAlternateOwner);
    if (hCenter == nullptr) {
        // Without an alternative, a child is centred on its parent and another window on its
        // owner.
        hCenter = (style & WS_CHILD) ? ::GetParent(m_hWnd) : ::GetWindow(m_hWnd, GW_OWNER);
    }
    RECT rcDlg;
    GetWindowRect(&rcDlg);
    RECT rcArea;
    RECT rcCenter;
    // Top-level windows are placed in screen coordinates within a monitor's work area, children in
    // the client coordinates of their parent.
    if (!(style & WS_CHILD)) {
        if (hCenter != nullptr &&
            (!::IsWindowVisible(hCenter) || ::IsIconic(hCenter))) {
            // A hidden or minimised owner has no useful position; the window is then centred in
            // the work area.
            hCenter = nullptr;
        }
        MONITORINFO mi{};
        mi.cbSize = sizeof(mi);
        HMONITOR monitor = ::MonitorFromWindow(hCenter != nullptr ? hCenter : m_hWnd,
                                               MONITOR_DEFAULTTONEAREST);
        ::GetMonitorInfoW(monitor, &mi);
        rcArea = mi.rcWork;
        if (hCenter != nullptr) {
            ::GetWindowRect(hCenter, &rcCenter);
        } else {
            rcCenter = rcArea;
        }
    } else {
        HWND hParent = ::GetParent(m_hWnd);
        ::GetClientRect(hParent, &rcArea);
        ::GetClientRect(hCenter, &rcCenter);
        ::MapWindowPoints(hCenter, hParent, reinterpret_cast<LPPOINT>(&rcCenter), 2);
    }
    const int w = rcDlg.right - rcDlg.left;
    const int h = rcDlg.bottom - rcDlg.top;
    // A window 300 wide over an area from 0 to 800 gets x = 400 - 150 = 250.
    int x = (rcCenter.left + rcCenter.right) / 2 - w / 2;
    int y = (rcCenter.top + rcCenter.bottom) / 2 - h / 2;
    // The right edge is corrected before the left. A window 1000 wide in an area from 0 to 800
    // first gets x -200, then 0, so its left side stays reachable.
    if (x + w > rcArea.right) {
        x = rcArea.right - w;
    }
    if (x < rcArea.left) {
        x = rcArea.left;
    }
    // Same order for the height, which keeps the caption visible in a window that is too tall.
    if (y + h > rcArea.bottom) {
        y = rcArea.bottom - h;
    }
    if (y < rcArea.top) {
        y = rcArea.top;
    }
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void AfxRepositionWindow(AFX_SIZEPARENTPARAMS* lpLayout, HWND hWnd, LPCRECT lpRect)
{
    HWND hParent = ::GetParent(hWnd);
    RECT current;
    ::GetWindowRect(hWnd, &current);
    ::MapWindowPoints(nullptr, hParent, reinterpret_cast<LPPOINT>(&current), 2);
    // A window already in place is left alone, which spares it a needless move.
    if (::EqualRect(&current, lpRect)) {
        return;
    }
    if (lpLayout != nullptr && lpLayout->hDWP != nullptr) {
        // The call may return a different handle, which must replace the old one. If it returns
        // null, later windows of this layout are moved directly.
        lpLayout->hDWP = ::DeferWindowPos(lpLayout->hDWP, hWnd, nullptr, lpRect->left, lpRect->top,
                                          lpRect->right - lpRect->left,
                                          lpRect->bottom - lpRect->top,
                                          SWP_NOACTIVATE | SWP_NOZORDER);
    } else {
        ::SetWindowPos(hWnd, nullptr, lpRect->left, lpRect->top, lpRect->right - lpRect->left,
                       lpRect->bottom - lpRect->top, SWP_NOACTIVATE | SWP_NOZORDER);
    }
}

// Lets the control bars divide the client area and gives what remains to one window. The bars with
// attached objects receive WM_SIZEPARENT in Z order and share one layout record, so an earlier bar
// affects the room left for a later one.
void CWnd::RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlag,
                          LPRECT lpRectParam, LPCRECT lpRectClient, BOOL bStretch)
{
    AFX_SIZEPARENTPARAMS layout{};
    layout.bStretch = bStretch;
    // A null handle in query mode leaves no batch to add moves to. The 8 is a starting size that
    // Windows enlarges when needed.
    layout.hDWP = (nFlag & reposQuery) ? nullptr : ::BeginDeferWindowPos(8);
    if (lpRectClient != nullptr) {
        layout.rect = *lpRectClient;
    } else {
        GetClientRect(&layout.rect);
    }
    HWND hLeftOver = nullptr;
    for (HWND hChild = ::GetTopWindow(m_hWnd); hChild != nullptr;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        const UINT nID = static_cast<WORD>(::GetDlgCtrlID(hChild));
        // Tested before the range, so the left-over window is not asked as a bar even if its id
        // lies within it.
        if (nID == nIDLeftOver) {
            hLeftOver = hChild;
        } else if (nID >= nIDFirst && nID <= nIDLast && FromHandlePermanent(hChild) != nullptr) {
            ::SendMessageW(hChild, WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));
        }
    }
    // A query ends here, before anything is placed: the caller gets the remaining rectangle when
    // stretching, otherwise the total size with its origin at 0.
    if (nFlag & reposQuery) {
        if (lpRectParam != nullptr) {
            if (bStretch) {
                *lpRectParam = layout.rect;
            } else {
                lpRectParam->left = lpRectParam->top = 0;
                lpRectParam->right = layout.sizeTotal.cx;
                lpRectParam->bottom = layout.sizeTotal.cy;
            }
        }
        return;
    }
    if (nIDLeftOver != 0 && hLeftOver != nullptr && !(nFlag & reposNoPosLeftOver)) {
        // With reposExtra the parameter holds four margins, not a rectangle: left 10 and right 20
        // turn 0 to 800 into 10 to 780.
        if ((nFlag & reposExtra) && lpRectParam != nullptr) {
            layout.rect.left += lpRectParam->left;
            layout.rect.top += lpRectParam->top;
            layout.rect.right -= lpRectParam->right;
            layout.rect.bottom -= lpRectParam->bottom;
        }
        if (CWnd* pLeftOver = FromHandle(hLeftOver)) {
            // The remaining space is meant for the client area, so the window is enlarged by its
            // borders before it is placed.
            pLeftOver->CalcWindowRect(&layout.rect);
        }
        AfxRepositionWindow(&layout, hLeftOver, &layout.rect);
    }
    if (layout.hDWP != nullptr) {
        ::EndDeferWindowPos(layout.hDWP);
    }
}

void CWnd::InvalidateRgn(CRgn* pRgn, BOOL bErase)
{
    ::InvalidateRgn(m_hWnd, static_cast<HRGN>(pRgn->GetSafeHandle()), bErase);
}

BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, CRgn* prgnUpdate, UINT flags)
{
    return ::RedrawWindow(m_hWnd, lpRectUpdate,
                          static_cast<HRGN>(prgnUpdate->GetSafeHandle()), flags);
}

// The DC has to be given back with ReleaseDC. The wrapper may be temporary and must not be kept.
CDC* CWnd::GetDC()
{
    return CDC::FromHandle(::GetDC(m_hWnd));
}

CDC* CWnd::GetWindowDC()
{
    return CDC::FromHandle(::GetWindowDC(m_hWnd));
}

CDC* CWnd::GetDCEx(CRgn* prgnClip, DWORD flags)
{
    return CDC::FromHandle(
        ::GetDCEx(m_hWnd, static_cast<HRGN>(prgnClip->GetSafeHandle()), flags));
}

int CWnd::ReleaseDC(CDC* pDC)
{
    return ::ReleaseDC(m_hWnd, pDC->GetSafeHdc());
}

// Must be matched by EndPaint with the same structure, and belongs in the handling of WM_PAINT.
CDC* CWnd::BeginPaint(LPPAINTSTRUCT lpPaint)
{
    return CDC::FromHandle(::BeginPaint(m_hWnd, lpPaint));
}

void CWnd::Print(CDC* pDC, DWORD dwFlags) const
{
    SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(pDC->GetSafeHdc()),
                static_cast<LPARAM>(dwFlags));
}

void CWnd::PrintClient(CDC* pDC, DWORD dwFlags) const
{
    SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(pDC->GetSafeHdc()),
                static_cast<LPARAM>(dwFlags));
}

// Both ends of the range are included. 0 means that no button is checked, so 0 should not serve as
// a button id.
int CWnd::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const
{
    for (int nID = nIDFirstButton; nID <= nIDLastButton; ++nID) {
        if (IsDlgButtonChecked(nID)) {
            return nID;
        }
    }
    return 0;
}

CMenu* CWnd::GetMenu() const
{
    return CMenu::FromHandle(::GetMenu(m_hWnd));
}

BOOL CWnd::SetMenu(CMenu* pMenu)
{
    // A null menu removes the current one; the removed menu is not destroyed.
    return ::SetMenu(m_hWnd, pMenu != nullptr ? pMenu->m_hMenu : nullptr);
}

CMenu* CWnd::GetSystemMenu(BOOL bRevert) const
{
    // With bRevert TRUE Windows restores the standard system menu and returns no handle.
    return CMenu::FromHandle(::GetSystemMenu(m_hWnd, bRevert));
}

BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask)
{
    // Size and mask are filled in here, so the caller need not prepare them.
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    lpScrollInfo->fMask = nMask;
    return ::GetScrollInfo(m_hWnd, nBar, lpScrollInfo);
}

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    if (lpszCaption == nullptr) {
        lpszCaption = AfxGetAppName();
    }
    return ::MessageBoxW(GetSafeHwnd(), lpszText, lpszCaption, nType);
}

void CWnd::WinHelp(DWORD_PTR dwData, UINT nCmd)
{
    if (CWinApp* app = AfxGetApp()) {
        app->WinHelpInternal(dwData, nCmd);
    }
}

// ---- tooltips ------------------------------------------------------------------------------

BOOL CWnd::EnableToolTips(BOOL bEnable)
{
    // The earlier setting is returned so that a caller can put it back later.
    const BOOL old = (m_nFlags & WF_TOOLTIPS) != 0;
    if (bEnable) {
        m_nFlags |= WF_TOOLTIPS;
    } else {
        m_nFlags &= ~WF_TOOLTIPS;
        // Clearing the flag stops new tips; one already on the screen has to be switched off as
        // well.
        CancelToolTips();
    }
    return old;
}

BOOL CWnd::EnableTrackingToolTips(BOOL bEnable)
{
    const BOOL old = (m_nFlags & WF_TRACKINGTOOLTIPS) != 0;
    if (bEnable) {
        m_nFlags |= WF_TRACKINGTOOLTIPS;
    } else {
        m_nFlags &= ~WF_TRACKINGTOOLTIPS;
    }
    return old;
}

INT_PTR CWnd::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    // Default: the child control under the point, identified by its window handle.
    HWND hWndChild =
        ::ChildWindowFromPointEx(m_hWnd, point, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
    // The window's own surface is not a tool, so -1 is returned for it as for a point outside.
    if (hWndChild == nullptr || hWndChild == m_hWnd) {
        return -1;
    }
    const INT_PTR nHit = static_cast<WORD>(::GetDlgCtrlID(hWndChild));
    // The caller must set cbSize beforehand; a structure too small for these fields is left
    // untouched.
    if (pTI != nullptr && pTI->cbSize >= TTTOOLINFOW_V1_SIZE) {
        pTI->hwnd = m_hWnd;
        pTI->uId = reinterpret_cast<UINT_PTR>(hWndChild);
        pTI->uFlags |= TTF_IDISHWND;
        // The text is not supplied here: the tooltip window asks for it when it is about to
        // appear.
        pTI->lpszText = LPSTR_TEXTCALLBACKW;
        pTI->uFlags |= TTF_NOTBUTTON | TTF_CENTERTIP;
    }
    return nHit;
}

void CWnd::CancelToolTips(BOOL bKeys)
{
    AFX_MODULE_THREAD_STATE* state = AfxGetModuleThreadState();
    if (state->m_pToolTip != nullptr && state->m_pToolTip->m_hWnd != nullptr) {
        state->m_pToolTip->SendMessage(TTM_ACTIVATE, FALSE);
    }
    // With bKeys, the window holding the mouse capture is also told to give up what it is doing.
    if (bKeys && ::GetCapture() != nullptr) {
        ::SendMessageW(::GetCapture(), WM_CANCELMODE, 0, 0);
    }
}

// Follows the mouse and keeps one shared tooltip window per module thread state. m_pLastHit,
// m_nLastHit and m_pLastInfo remember the current tool, so the tooltip is changed only when the
// mouse reaches another one.
void CWnd::FilterToolTipMessage(MSG* pMsg)
{
    const UINT message = pMsg->message;
    const bool mouse = message == WM_MOUSEMOVE || message == WM_NCMOUSEMOVE ||
                       message == WM_LBUTTONUP || message == WM_RBUTTONUP ||
                       message == WM_MBUTTONUP || message == WM_MOUSELEAVE;
    // A window that has not enabled tips leaves here before any tooltip window is created.
    if (!mouse || !(m_nFlags & (WF_TOOLTIPS | WF_TRACKINGTOOLTIPS))) {
        return;
    }
    // Tips only while the user is not dragging.
    if (::GetKeyState(VK_LBUTTON) < 0 || ::GetKeyState(VK_RBUTTON) < 0 ||
        ::GetKeyState(VK_MBUTTON) < 0) {
        return;
    }
    AFX_MODULE_THREAD_STATE* state = AfxGetModuleThreadState();
    CWnd* pOwner = GetParentOwner();
    // A tooltip of another top-level window (or one destroyed with its owner) is replaced.
    if (state->m_pToolTip != nullptr && (state->m_pToolTip->m_hWnd == nullptr ||
                                         state->m_pToolTip->GetOwner() != pOwner)) {
        if (state->m_pToolTip->m_hWnd != nullptr) {
            state->m_pToolTip->DestroyWindow();
        }
        // The remembered tool belongs to the old tooltip window, so it is reset together with it;
        // otherwise the next hit could look unchanged and not be registered.
        delete state->m_pToolTip;
        delete state->m_pLastInfo;
        state->m_pLastInfo = nullptr;
        state->m_pToolTip = nullptr;
        state->m_pLastHit = nullptr;
        state->m_nLastHit = -1;
    }
    if (state->m_pToolTip == nullptr) {
        state->m_pToolTip = new CToolTipCtrl;
        // On failure the pointer returns to null, so the next suitable mouse message tries again.
        if (!state->m_pToolTip->Create(pOwner, TTS_ALWAYSTIP)) {
            delete state->m_pToolTip;
            state->m_pToolTip = nullptr;
            return;
        }
        // Stays switched off until a tool is hit.
        state->m_pToolTip->SendMessage(TTM_ACTIVATE, FALSE);
    }
    CToolTipCtrl* pToolTip = state->m_pToolTip;

    POINT pt;
    ::GetCursorPos(&pt);
    ::ScreenToClient(m_hWnd, &pt);
    TOOLINFO ti{};
    ti.cbSize = sizeof(TTTOOLINFOW);
    // Leaving the window counts as hitting nothing, wherever the cursor now is.
    const INT_PTR nHit = message == WM_MOUSELEAVE ? -1 : OnToolHitTest(CPoint(pt), &ti);
    // The window is compared too, since two windows may return the same hit number.
    const bool changed = state->m_nLastHit != nHit || state->m_pLastHit != this;
    if (changed) {
        if (state->m_pLastInfo != nullptr) {
            // The old tool is removed by means of the saved copy, as ti already describes the new
            // one.
            pToolTip->SendMessage(TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(state->m_pLastInfo));
        }
        if (nHit != -1) {
            if (state->m_pLastInfo == nullptr) {
                state->m_pLastInfo = new TOOLINFO{};
            }
            // These two flags are for the framework's own use and are taken out before the tooltip
            // window sees the structure.
            ti.uFlags &= ~(TTF_NOTBUTTON | TTF_ALWAYSTIP);
            pToolTip->SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
            *state->m_pLastInfo = ti;
            // The text may be freed below, so the saved copy must not keep a pointer to it.
            state->m_pLastInfo->lpszText = nullptr;
            pToolTip->SendMessage(TTM_ACTIVATE, TRUE);
        } else {
            pToolTip->SendMessage(TTM_ACTIVATE, FALSE);
            delete state->m_pLastInfo;
            state->m_pLastInfo = nullptr;
        }
        state->m_pLastHit = this;
        state->m_nLastHit = nHit;
    }
    // A text the hit test allocated has been copied by the tooltip window.
    if (ti.lpszText != nullptr && ti.lpszText != LPSTR_TEXTCALLBACKW) {
        // Released with free, so an override of OnToolHitTest has to allocate the text with malloc
        // or a relative such as _wcsdup.
        std::free(ti.lpszText);
    }
    if (nHit != -1) {
        MSG relay = *pMsg;
        pToolTip->SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relay));
    }
}

// ---- framework handlers --------------------------------------------------------------------

LRESULT CWnd::OnNcDestroyDefault()
{
    // The window's own procedure gets the message first, while the handle and m_pfnSuper are still
    // in place.
    const LRESULT result = Default();
    AFX_MODULE_THREAD_STATE* state = AfxGetModuleThreadState();
    // The tooltip code compares this address with later windows, and a new object could be given
    // the same one.
    if (state->m_pLastHit == this) {
        state->m_pLastHit = nullptr;
        state->m_nLastHit = -1;
    }
    if (m_nFlags & WF_CONTINUEMODAL) {
        EndModalLoop(IDCANCEL);  // the modal window went away under its loop
    }
    // Give the window back its original procedure before the object lets go of it.
    if (m_pfnSuper != nullptr &&
        reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC)) == AfxWndProc) {
        ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    }
    // The procedure is given back above only if AfxWndProc is still the current one, so that a
    // later subclassing by other code is not cut off.
    m_pfnSuper = nullptr;
    // Detach comes before PostNcDestroy, because the latter may delete this object; the result is
    // held in a local for the same reason.
    Detach();
    PostNcDestroy();
    return result;
}

void CWnd::OnNcDestroy()
{
    OnNcDestroyDefault();
}

LRESULT CWnd::OnDisplayTooltipText(WPARAM, LPARAM)
{
    return Default();
}

// As the last map before CCmdTarget, it is reached when no derived class has a matching entry, so
// a derived entry for one of these messages replaces the one here.
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_NCDESTROY()
    ON_WM_DRAWITEM()
    ON_WM_MEASUREITEM()
    ON_WM_DELETEITEM()
    ON_WM_COMPAREITEM()
    ON_WM_CTLCOLOR()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_PARENTNOTIFY()
END_MESSAGE_MAP()
