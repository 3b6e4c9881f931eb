// The player's tooltip context and the tooltip filter of the player's bars.
#include "player/shell/frame/CQ_ToolTipContext.h"

#include "toolkit/common/CUTKToolTipContextToolTip.h"
#include "toolkit/common/TooltipImageSeam.h"
#include "toolkit/common/UTKDrawFunctions.h"

#include <cstdlib>
#include <cwchar>

// The toolkit's context has no run-time class record of its own; the player's is recorded
// under the command target so it can still be created by name.
CObject* CQ_ToolTipContext::CreateObject() { return new CQ_ToolTipContext; }
IMPLEMENT_RUNTIMECLASS_(CQ_ToolTipContext, CCmdTarget, 0xFFFF, CQ_ToolTipContext::CreateObject)

namespace {

// A text pointer the filter may read and free: not a callback marker nor a resource id.
bool IsOwnText(LPCWSTR text)
{
    // LPSTR_TEXTCALLBACKW is the value -1 and a resource id fits in 16 bits, so neither points at
    // a string; freeing or rewriting either would touch memory that is not the filter's.
    return text != nullptr && text != LPSTR_TEXTCALLBACKW && !IS_INTRESOURCE(text);
}

// The player's bars take the whole key range up to WM_UNICHAR's neighbour 0x109.
bool IsButtonDownOrKey(UINT message)
{
    return CUTKToolTipContext::IsClientButtonOrKey(message, 0x109);
}

// The toolkit's relay takes a writable MSG, so it gets a copy and the caller's record stays as it
// was.
void Relay(CWnd* tip, const MSG* msg)
{
    MSG copy = *msg;
    CUTKToolTipContext::RelayToolTipMessage(tip, &copy);
}

}  // namespace

// Joins two groups that FilterBarToolTipMessage treats differently: tracked mouse messages lead to
// a hit test, while buttons and keys only hide the tip.
BOOL IsBarToolTipMessage(UINT message)
{
    return (CUTKToolTipContext::IsTrackedMouseMessage(message) || IsButtonDownOrKey(message))
               ? TRUE
               : FALSE;
}

CQ_ToolTipContext::CQ_ToolTipContext() = default;

CQ_ToolTipContext::~CQ_ToolTipContext()
{
    DestroyBarToolTip();
}

// The last tool is forgotten together with the window it was registered in. With a stale record,
// the next hit on that tool would look already registered and would be relayed to a new window
// that does not know it.
void CQ_ToolTipContext::DestroyBarToolTip()
{
    m_barLastInfo = TTTOOLINFOW{};
    if (m_pBarToolTip != nullptr) {
        if (m_pBarToolTip->m_hWnd != nullptr) {
            m_pBarToolTip->DestroyWindow();
        }
        delete m_pBarToolTip;
        m_pBarToolTip = nullptr;
    }
}

// Handles three states: no object, an object without a window, and a live window, which is
// returned as it is. An object whose window could not be made is kept, and the next call tries
// again with it.
BOOL CQ_ToolTipContext::EnsureBarToolTip(HWND owner)
{
    // A changed style word or kind needs a new window, as the toolkit's own does.
    const DWORD style = GetToolTipStyle() | TTS_ALWAYSTIP | TTS_NOPREFIX;
    // The kind is mixed into the top byte, so a change of kind alone also gives a different value:
    // kind 2 flips 0x02000000 in the style word.
    const DWORD styleAndKind = style ^ (static_cast<DWORD>(GetStyle()) << 24);
    if (m_pBarToolTip != nullptr && m_barToolTipStyle != styleAndKind) {
        DestroyBarToolTip();
    }
    // The window went away by itself and took its registered tools along, so the record of the
    // last one no longer holds.
    if (m_pBarToolTip != nullptr && m_pBarToolTip->m_hWnd == nullptr) {
        m_barLastInfo = TTTOOLINFOW{};
    }
    CWnd* ownerWnd = CWnd::FromHandle(owner);
    if (m_pBarToolTip == nullptr) {
        m_pBarToolTip = CreateToolTip(ownerWnd);
        if (m_pBarToolTip == nullptr) {
            return FALSE;
        }
    }
    if (m_pBarToolTip->m_hWnd != nullptr) {
        return TRUE;
    }
    // An object of neither type gets no window here, which the handle test below turns into FALSE.
    if (auto* own = dynamic_cast<CUTKToolTipContextToolTip*>(m_pBarToolTip)) {
        own->CreateToolTipWindow(ownerWnd, style);
    } else if (auto* standard = dynamic_cast<CToolTipCtrl*>(m_pBarToolTip)) {
        standard->Create(ownerWnd, style | (GetStyle() == kindBalloon ? TTS_BALLOON : 0));
    }
    if (m_pBarToolTip->m_hWnd == nullptr) {
        return FALSE;
    }
    // The shift binds tighter than the exclusive or, so this is the same formula as styleAndKind.
    // It is recorded only once the window exists.
    m_barToolTipStyle = style ^ static_cast<DWORD>(GetStyle()) << 24;
    m_pBarToolTip->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(GetFont()->m_hObject), TRUE);
    m_pBarToolTip->SendMessage(TTM_SETMAXTIPWIDTH, 0, GetMaxTipWidth());
    RECT margin = GetMargin();
    m_pBarToolTip->SendMessage(TTM_SETMARGIN, 0, reinterpret_cast<LPARAM>(&margin));
    // A new window starts switched off; the filter switches it on when it has registered a tool to
    // show.
    m_pBarToolTip->SendMessage(TTM_ACTIVATE, FALSE);
    return TRUE;
}

void RelayBarToolTipMessage(CUTKToolTipContext* context, CWnd* bar, UINT message, WPARAM wParam,
                            LPARAM lParam)
{
    if (!IsBarToolTipMessage(message) || context == nullptr || bar == nullptr) {
        return;
    }
    MSG msg{};
    msg.hwnd = bar->m_hWnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    ::GetCursorPos(&msg.pt);
    FilterBarToolTipMessage(context, bar, &msg);
}

// Hit-tests the bar, compares the result with the last tool, and then either relays the message or
// exchanges the registered tool. The strings filled in by the hit test belong to this function, so
// both ways out after the hit test free them.
void FilterBarToolTipMessage(CUTKToolTipContext* context, CWnd* bar, MSG* msg)
{
    if (context == nullptr || bar == nullptr || bar->m_hWnd == nullptr || msg == nullptr) {
        return;
    }
    auto* self = dynamic_cast<CQ_ToolTipContext*>(context);
    if (self == nullptr) {
        context->FilterToolTipMessage(bar, msg);
        return;
    }
    const UINT message = msg->message;
    if (!CUTKToolTipContext::IsTrackedMouseMessage(message)) {
        // Only the branch that adds a tool switches the tip on again, so after a click or key it
        // stays hidden until the pointer reaches another tool or the tool's rectangle changes.
        if (IsButtonDownOrKey(message) && self->m_pBarToolTip != nullptr &&
            self->m_pBarToolTip->m_hWnd != nullptr) {
            self->m_pBarToolTip->SendMessage(TTM_ACTIVATE, FALSE);
        }
        return;
    }
    if (::GetKeyState(VK_LBUTTON) < 0 || ::GetKeyState(VK_RBUTTON) < 0 ||
        ::GetKeyState(VK_MBUTTON) < 0) {
        return;
    }
    const BOOL active = IsTopParentActive(bar->m_hWnd);
    const HWND owner = CUTKToolTipContext::ParentOwnerOf(bar->m_hWnd);
    // The tip window was made for one owner, so a bar that now sits under another top-level window
    // needs a new one.
    if (self->m_pBarToolTip != nullptr && self->m_pBarToolTip->m_hWnd != nullptr &&
        ::GetWindow(self->m_pBarToolTip->m_hWnd, GW_OWNER) != owner) {
        self->DestroyBarToolTip();
    }
    if (!self->EnsureBarToolTip(owner)) {
        return;
    }

    POINT point = msg->pt;
    ::ScreenToClient(bar->m_hWnd, &point);
    UTK_TOOLTIP_EXTRAINFO extra{};
    TTTOOLINFOW record{};
    const BOOL titled = self->IsShowTitleAndDescription();
    // The V1 size ends before lParam. CQ_ToolBar stores its control through lParam only when it
    // sees the V2 size, so the larger one is used when titles or images are wanted.
    record.cbSize = (titled || self->IsShowImage()) ? TTTOOLINFOW_V2_SIZE : TTTOOLINFOW_V1_SIZE;
    record.lParam = reinterpret_cast<LPARAM>(&extra);
    const INT_PTR hit = self->OnToolHitTest(bar, CPoint(point), &record);
    // The hit test may have destroyed the window (a bar relayout, a theme change).
    if (!self->EnsureBarToolTip(owner)) {
        if (IsOwnText(record.lpszText) && record.hinst == nullptr) {
            std::free(record.lpszText);
        }
        std::free(extra.lpszDescription);
        std::free(extra.lpszTitle);
        return;
    }
    // Equal texts would show twice, as title and as body. Without the description, the code below
    // falls back to the plain text and clears the title.
    if (titled && extra.lpszDescription != nullptr && extra.lpszTitle != nullptr &&
        std::wcscmp(extra.lpszDescription, extra.lpszTitle) == 0) {
        std::free(extra.lpszDescription);
        extra.lpszDescription = nullptr;
    }
    // The window itself always has TTS_NOPREFIX and leaves ampersands in place, so they are
    // removed here when the context's own style does not ask to keep them.
    if (!(self->GetToolTipStyle() & TTS_NOPREFIX)) {
        if (IsOwnText(record.lpszText)) {
            StripMnemonicsInPlace(record.lpszText);
        }
        if (extra.lpszDescription != nullptr) {
            StripMnemonicsInPlace(extra.lpszDescription);
        }
    }

    CWnd* tip = self->m_pBarToolTip;
    TTTOOLINFOW& last = self->m_barLastInfo;
    const bool hasLast = last.cbSize != 0;
    const bool sameTool = hasLast && record.uId == last.uId && record.hwnd == last.hwnd;
    if (sameTool && ::EqualRect(&record.rect, &last.rect)) {
        if (hit != -1) {
            Relay(tip, msg);
        }
    } else {
        // The same tool with a moved rectangle must be removed before it is added again, as both
        // share one id and window. A different old tool is removed after the new one is in place.
        if (sameTool) {
            tip->SendMessage(TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&last));
        }
        if (hit == -1) {
            tip->SendMessage(TTM_ACTIVATE, FALSE);
        } else {
            TTTOOLINFOW copy = record;
            // These two flags are MFC's own and mean nothing to the tooltip control. The test for
            // TTF_ALWAYSTIP below reads the untouched record.
            copy.uFlags &= ~(TTF_NOTBUTTON | TTF_ALWAYSTIP);
            tip->SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&copy));
            const int kind = self->GetStyle();
            if (kind != CUTKToolTipContext::kindRichEdit && kind != CUTKToolTipContext::kindHTML &&
                kind != CUTKToolTipContext::kindMarkup) {
                if (titled && extra.lpszDescription != nullptr && extra.lpszTitle != nullptr) {
                    tip->SendMessage(TTM_SETTITLEW, TTI_INFO,
                                     reinterpret_cast<LPARAM>(extra.lpszTitle));
                    copy.lpszText = extra.lpszDescription;
                    tip->SendMessage(TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&copy));
                } else {
                    // The title belongs to the window and not to a tool, so the previous tool's
                    // title has to be cleared.
                    tip->SendMessage(TTM_SETTITLEW, 0, 0);
                }
            }
            if (self->IsShowImage()) {
                CUTKImageManagerIcon* image = nullptr;
                if (extra.pImageManager != nullptr) {
                    image = TooltipImageSeam::GetImage(extra.pImageManager,
                                                       static_cast<UINT>(hit), 1);
                }
                tip->SendMessage(UTK_TTM_SETIMAGE, 0, reinterpret_cast<LPARAM>(image));
            }
            // No deactivation while the player's window is inactive: the bars' tools carry
            // TTF_ALWAYSTIP, so their tip shows and stays above other windows.
            if ((record.uFlags & TTF_ALWAYSTIP) || active) {
                tip->SendMessage(TTM_ACTIVATE, TRUE);
                tip->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0,
                                  SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
            }
        }
        Relay(tip, msg);
        if (!sameTool && hasLast) {
            tip->SendMessage(TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&last));
        }
        last = record;
    }
    if (IsOwnText(record.lpszText) && record.hinst == nullptr) {
        std::free(record.lpszText);
    }
    // The text is freed by now and lParam pointed at a local, so the kept record serves only to
    // identify the tool by id, window and rectangle.
    last.lpszText = nullptr;
    last.lParam = 0;
    std::free(extra.lpszDescription);
    std::free(extra.lpszTitle);
}
