// The tooltip context: settings, the lazily made tooltip window, and the filter that registers
// the tool under the mouse with it.
#include "toolkit/common/CUTKToolTipContext.h"

#include "toolkit/common/CUTKColorManager.h"
#include "toolkit/common/CUTKModuleHandle.h"
#include "toolkit/common/CUTKResourceManager.h"
#include "toolkit/common/CUTKToolTipContextKinds.h"
#include "toolkit/common/CUTKToolTipContextToolTip.h"
#include "toolkit/common/TooltipImageSeam.h"
#include "toolkit/common/UTKDrawFunctions.h"
#include "toolkit/common/UTKTrace.h"

#include <cstddef>
#include <cstdlib>
#include <cwchar>

namespace {

// The module filter serves the context installed last.
CUTKToolTipContext* g_pActiveContext = nullptr;

// The form of NONCLIENTMETRICS without the padded border width.
constexpr UINT kNonClientMetricsSize = offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth);

// The copy comes from malloc because Filter releases texts with std::free. The text must not be
// null; the result is null when memory runs out.
LPWSTR HeapCopy(LPCWSTR text)
{
    const size_t length = std::wcslen(text);
    auto* copy = static_cast<LPWSTR>(std::malloc((length + 1) * sizeof(wchar_t)));
    if (copy != nullptr) {
        std::wmemcpy(copy, text, length + 1);
    }
    return copy;
}

// A text pointer the filter may read and free: not a callback marker nor a resource id.
bool IsOwnText(LPCWSTR text)
{
    // IS_INTRESOURCE is true for pointer values below 0x10000, so a string id such as 5 cast to a
    // pointer is neither read nor freed.
    return text != nullptr && text != LPSTR_TEXTCALLBACKW && !IS_INTRESOURCE(text);
}

// The record's size is the signal: lParam is taken as a pointer to the extra fields only at the V2
// size, which Filter sets when titles or images are on. Any other size gives null.
UTK_TOOLTIP_EXTRAINFO* ExtraOf(const TOOLINFO* record)
{
    if (record->cbSize != TTTOOLINFOW_V2_SIZE) {
        return nullptr;
    }
    return reinterpret_cast<UTK_TOOLTIP_EXTRAINFO*>(record->lParam);
}

}  // namespace

CUTKToolTipContext::CUTKToolTipContext()
    : m_dwComCtlVersion(::GetComCtlVersion()), m_nMaxTipWidth(::GetSystemMetrics(SM_CXSCREEN) / 2)
{
    NONCLIENTMETRICSW metrics{};
    // The shorter size is accepted by Windows versions that do not know the padded border field,
    // where the full structure would make the call fail.
    metrics.cbSize = kNonClientMetricsSize;
    LOGFONTW font{};
    if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, kNonClientMetricsSize, &metrics, 0)) {
        font = metrics.lfStatusFont;
    }
    // Both fonts share the status bar face. If the metrics could not be read the record is still
    // zeroed, and GDI picks a default face.
    font.lfCharSet = GetResourceManager()->GetFontCharset();
    font.lfWeight = FW_NORMAL;
    m_fntTip.CreateFontIndirect(&font);
    font.lfWeight = FW_BOLD;
    m_fntTitle.CreateFontIndirect(&font);
}

CUTKToolTipContext::~CUTKToolTipContext()
{
    // The window goes before the fonts: it was handed m_fntTip by WM_SETFONT, which does not pass
    // ownership.
    DestroyToolTip();
    // The framework hook stays installed, so the pointer must not outlive this object; with null,
    // FrameworkFilter falls back to the window's own handling.
    if (g_pActiveContext == this) {
        g_pActiveContext = nullptr;
    }
    m_fntTip.DeleteObject();
    m_fntTitle.DeleteObject();
}

void CUTKToolTipContext::DestroyToolTip()
{
    // The next window knows no tool: the tool under the mouse must be registered again.
    m_lastInfo = TTTOOLINFOW{};
    if (m_pToolTip != nullptr) {
        // The object can be without a window, for instance after Filter destroyed it on a change
        // of owner or after its creation failed.
        if (m_pToolTip->m_hWnd != nullptr) {
            m_pToolTip->DestroyWindow();
        }
        delete m_pToolTip;
        m_pToolTip = nullptr;
    }
}

// Makes only the C++ object; CreateToolTipSystemWindow gives it a window later. The context owns
// the result and frees it with delete in DestroyToolTip, so a markup maker must return an object
// made with new. Null is allowed and makes Filter give up on that message.
CWnd* CUTKToolTipContext::CreateToolTip(CWnd* /*owner*/)
{
    switch (m_nKind) {
    case kindFramed:
    case kindOffice2007:
        return new CUTKToolTipContextToolTip(this);
    case kindRichEdit:
        return new CRichEditToolTip(this);
    case kindLuna:
        return new CLunaToolTip(this);
    case kindHTML:
        return new CHTMLToolTip(this);
    case kindMarkup:
        if (m_pfnMarkupToolTipMaker != nullptr) {
            return m_pfnMarkupToolTipMaker(this);
        }
        UTKTraceError(L"CUTKToolTipContext",
                      L"a markup tip without the markup window's maker (CUTKMarkupToolTip::Install) "
                      L"shows as plain text");
        return new CUTKToolTipContextToolTip(this);
    default:
        return new CStandardToolTip;
    }
}

// Returns the host's hit code, -1 for no tool. Texts the host puts in the record or its extra
// fields are released by Filter with std::free, so they must come from malloc, as those of
// FillToolInfo do.
INT_PTR CUTKToolTipContext::OnToolHitTest(CWnd* host, CPoint point, TOOLINFO* record)
{
    return host->OnToolHitTest(point, record);
}

void CUTKToolTipContext::SetStyle(int kind)
{
    // A balloon request that the system cannot serve leaves the present kind in place.
    if (kind == m_nKind || (kind == kindBalloon && !IsBalloonSupported())) {
        return;
    }
    m_nKind = kind;
    // Needed even though ModifyToolTipStyle also destroys the tip: that happens only when style
    // bits change, and going from standard to balloon changes none.
    DestroyToolTip();
    if (kind == kindFramed) {
        ModifyToolTipStyle(0, UTK_TTS_FRAMED | UTK_TTS_NOSHADOW);
    } else {
        ModifyToolTipStyle(UTK_TTS_FRAMED | UTK_TTS_NOSHADOW, 0);
    }
    if (kind == kindOffice2007) {
        ModifyToolTipStyle(0, UTK_TTS_OFFICE2007);
    } else {
        ModifyToolTipStyle(UTK_TTS_OFFICE2007, 0);
    }
}

void CUTKToolTipContext::ModifyToolTipStyle(DWORD remove, DWORD add)
{
    // Removal comes first, so a bit named in both arguments ends up set.
    const DWORD style = (m_dwStyle & ~remove) | add;
    if (style == m_dwStyle) {
        return;
    }
    m_dwStyle = style;
    // The style is handed over only when the window is created, so a change takes effect through a
    // new window at the next tracked mouse message.
    DestroyToolTip();
}

COLORREF CUTKToolTipContext::GetTipBkColor() const
{
    // -1 marks a colour not set. It cannot clash with an RGB value, whose top byte is zero.
    if (m_clrTipBack != static_cast<COLORREF>(-1)) {
        return m_clrTipBack;
    }
    return GetColorManager()->GetColor(COLOR_INFOBK);
}

COLORREF CUTKToolTipContext::GetTipTextColor() const
{
    // A colour set by the caller wins over the Office 2007 grey, which in turn wins over the
    // system colour.
    if (m_clrTipText != static_cast<COLORREF>(-1)) {
        return m_clrTipText;
    }
    if (m_dwStyle & UTK_TTS_OFFICE2007) {
        return RGB(76, 76, 76);
    }
    return GetColorManager()->GetColor(COLOR_INFOTEXT);
}

void CUTKToolTipContext::FilterToolTipMessage(CWnd* host, UINT message, WPARAM wParam,
                                              LPARAM lParam)
{
    // Hosts pass every message of their window procedure here; only mouse and key messages
    // can change a tip, and the cursor and button queries below each cost a server round trip
    // under Wine, which a layout or paint pass over many windows would pay per message.
    if (!IsTrackedMouseMessage(message) && !IsClientButtonOrKey(message)) {
        return;
    }
    // A window procedure has no MSG at hand, so one is put together. Its point is where the cursor
    // is now, which may differ from where it was when the message was posted.
    MSG msg{};
    msg.hwnd = host->GetSafeHwnd();
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = static_cast<DWORD>(::GetMessageTime());
    ::GetCursorPos(&msg.pt);
    // FALSE skips the IsServedHost check: the host passed the message itself, so there is no doubt
    // whom it is for.
    Filter(host, &msg, FALSE);
}

void CUTKToolTipContext::FilterToolTipMessage(CWnd* host, MSG* msg)
{
    Filter(host, msg, FALSE);
}

CUTKToolTipContext* CUTKToolTipContext::GetActiveContext() noexcept
{
    return g_pActiveContext;
}

void CUTKToolTipContext::InstallToolTipFilter()
{
    g_pActiveContext = this;
    // The hook sits in the module state of the calling thread, so it filters messages of that
    // thread only, while the active context is a single global.
    AfxGetModuleThreadState()->m_pfnFilterToolTipMessage = &CUTKToolTipContext::FrameworkFilter;
}

void CUTKToolTipContext::FrameworkFilter(MSG* msg, CWnd* window)
{
    if (g_pActiveContext != nullptr) {
        g_pActiveContext->Filter(window, msg, TRUE);
    } else {
        window->FilterToolTipMessage(msg);
    }
}

// Hides the tip but keeps its tool registered. As Filter activates only when it registers a tool,
// the tip then stays away while the mouse moves within the same tool.
void CUTKToolTipContext::DeactivateToolTip()
{
    if (m_pToolTip != nullptr && m_pToolTip->m_hWnd != nullptr) {
        m_pToolTip->SendMessage(TTM_ACTIVATE, FALSE);
    }
}

// Unlike DeactivateToolTip this also forgets the tool, so the next mouse move over it registers
// and activates it again.
void CUTKToolTipContext::TakeDownToolTip()
{
    if (m_pToolTip == nullptr || m_pToolTip->m_hWnd == nullptr) {
        return;
    }
    m_pToolTip->SendMessage(TTM_ACTIVATE, FALSE);
    // The size is zero while nothing has been registered, and the window is null after a miss the
    // host left unfilled; neither names a tool to delete.
    if (m_lastInfo.cbSize >= TTTOOLINFOW_V1_SIZE && m_lastInfo.hwnd != nullptr) {
        m_pToolTip->SendMessage(TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&m_lastInfo));
    }
    m_lastInfo = TTTOOLINFOW{};
}

// Walks from the message's window up through its parents. The host is served when the first
// window met that enabled tooltips is the host, or (hostReached) when the walk meets the host.
BOOL CUTKToolTipContext::IsServedHost(CWnd* host, HWND messageWindow, BOOL hostReached)
{
    for (HWND wnd = messageWindow; wnd != nullptr; wnd = ::GetParent(wnd)) {
        // Windows without a permanent CWnd give null and are passed over, so a plain control
        // inside the host does not end the walk.
        CWnd* candidate = CWnd::FromHandlePermanent(wnd);
        const bool enabled = candidate != nullptr &&
                             (candidate->m_nFlags & (WF_TOOLTIPS | WF_TRACKINGTOOLTIPS)) != 0;
        if (wnd == host->m_hWnd) {
            // hostReached waives only the flag on the host itself. An enabled window met below the
            // host still ends the walk with FALSE.
            return hostReached || enabled;
        }
        if (enabled) {
            return FALSE;
        }
        // GetParent returns the owner for a popup, so without this stop a message in a popup could
        // be credited to the window that owns it.
        if (!(::GetWindowLongW(wnd, GWL_STYLE) & WS_CHILD)) {
            break;
        }
    }
    return FALSE;
}

void CUTKToolTipContext::RelayToolTipMessage(CWnd* toolTip, MSG* msg)
{
    if (toolTip == nullptr || toolTip->m_hWnd == nullptr || msg == nullptr) {
        return;
    }
    // The caller's message is still to be dispatched, so the window and coordinates are changed in
    // a copy.
    MSG copy = *msg;
    POINT point = msg->pt;
    // The tip is asked which window lies at the screen point, since that may not be the one the
    // message was sent to.
    copy.hwnd = reinterpret_cast<HWND>(
        toolTip->SendMessage(TTM_WINDOWFROMPOINT, 0, reinterpret_cast<LPARAM>(&point)));
    // Client mouse messages carry client coordinates. WM_NCMOUSEMOVE falls outside this range and
    // keeps screen coordinates, as non-client messages do.
    if (msg->message >= WM_MOUSEFIRST && msg->message <= WM_MOUSEWHEEL && copy.hwnd != nullptr) {
        ::ScreenToClient(copy.hwnd, &point);
    }
    copy.lParam = MAKELPARAM(point.x, point.y);
    toolTip->SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&copy));
}

// Climbs out of child windows to the first window that is not one, which Filter uses as the tip's
// owner. Null gives null, and a child without a parent is returned itself.
HWND CUTKToolTipContext::ParentOwnerOf(HWND window)
{
    while (window != nullptr && (::GetWindowLongW(window, GWL_STYLE) & WS_CHILD)) {
        HWND parent = ::GetParent(window);
        if (parent == nullptr) {
            break;
        }
        window = parent;
    }
    return window;
}

// Button releases count as moves, so the tool under the mouse is looked up again once a click
// ends.
bool CUTKToolTipContext::IsTrackedMouseMessage(UINT message)
{
    return message == WM_MOUSEMOVE || message == WM_NCMOUSEMOVE || message == WM_MOUSELEAVE ||
           message == WM_LBUTTONUP || message == WM_RBUTTONUP || message == WM_MBUTTONUP;
}

bool CUTKToolTipContext::IsClientButtonOrKey(UINT message, UINT lastKey)
{
    switch (message) {
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONDBLCLK:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONDBLCLK:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        return true;
    default:
        // The key range runs from WM_KEYFIRST to lastKey inclusive, so the caller decides how many
        // key messages hide the tip.
        return message >= WM_KEYFIRST && message <= lastKey;
    }
}

void CUTKToolTipContext::FillToolInfo(TOOLINFO* record, HWND window, CRect rect, INT_PTR hit,
                                      LPCWSTR text)
{
    // A record with no size set is left untouched, so callers must fill cbSize first.
    if (record == nullptr || record->cbSize < TTTOOLINFOW_V1_SIZE) {
        return;
    }
    record->hwnd = window;
    record->rect = rect;
    // Together with the window this identifies the tool: Filter compares both to tell whether the
    // mouse is still on the same one.
    record->uId = static_cast<UINT_PTR>(hit);
    record->lpszText = HeapCopy(text != nullptr ? text : L"");
}

void CUTKToolTipContext::FillToolInfoEx(TOOLINFO* record, HWND window, CRect rect, INT_PTR hit,
                                        LPCWSTR text, LPCWSTR title, LPCWSTR description,
                                        CUTKImageManager* imageManager)
{
    FillToolInfo(record, window, rect, hit, text);
    // FillToolInfo returns silently on a null record, so it must be tested again before ExtraOf
    // reads it.
    if (record == nullptr) {
        return;
    }
    UTK_TOOLTIP_EXTRAINFO* extra = ExtraOf(record);
    if (extra == nullptr) {
        return;
    }
    // Title and description go in as a pair or not at all; with either missing, Filter shows the
    // plain text and clears the title.
    if (description != nullptr && *description != 0 && title != nullptr && *title != 0) {
        extra->lpszDescription = HeapCopy(description);
        extra->lpszTitle = HeapCopy(title);
    }
    // Only borrowed: the image manager is neither copied nor freed here or in Filter.
    extra->pImageManager = imageManager;
}

BOOL CUTKToolTipContext::CreateToolTipSystemWindow(CWnd* owner)
{
    // TTS_NOPREFIX is given to the window whatever m_dwStyle says. Filter looks at m_dwStyle
    // instead and strips the mnemonics itself when the flag is absent there.
    const DWORD style = m_dwStyle | TTS_ALWAYSTIP | TTS_NOPREFIX;
    if (auto* own = dynamic_cast<CUTKToolTipContextToolTip*>(m_pToolTip)) {
        own->CreateToolTipWindow(owner, style);
    } else if (auto* standard = dynamic_cast<CToolTipCtrl*>(m_pToolTip)) {
        standard->Create(owner, style | (m_nKind == kindBalloon ? TTS_BALLOON : 0));
    } else {
        return FALSE;
    }
    if (m_pToolTip->m_hWnd == nullptr) {
        return FALSE;
    }
    m_pToolTip->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_fntTip.m_hObject), TRUE);
    // Setting a maximum width also lets the control break text into several lines.
    m_pToolTip->SendMessage(TTM_SETMAXTIPWIDTH, 0, m_nMaxTipWidth);
    m_pToolTip->SendMessage(TTM_SETMARGIN, 0, reinterpret_cast<LPARAM>(&m_rcMargin));
    if (m_clrTipBack != static_cast<COLORREF>(-1)) {
        m_pToolTip->SendMessage(TTM_SETTIPBKCOLOR, m_clrTipBack);
    }
    if (m_clrTipText != static_cast<COLORREF>(-1)) {
        m_pToolTip->SendMessage(TTM_SETTIPTEXTCOLOR, m_clrTipText);
    }
    const struct {
        int delay;
        WPARAM code;
    } delays[] = {{m_nReshowDelay, TTDT_RESHOW},
                  {m_nInitialDelay, TTDT_INITIAL},
                  {m_nAutoPopDelay, TTDT_AUTOPOP}};
    for (const auto& d : delays) {
        // -1 leaves the control's own delay. The message takes milliseconds in the low word, so
        // 65535 is the longest.
        if (d.delay != -1) {
            m_pToolTip->SendMessage(TTM_SETDELAYTIME, d.code, LOWORD(d.delay));
        }
    }
    // The window starts inactive; Filter activates it once a tool has been registered.
    m_pToolTip->SendMessage(TTM_ACTIVATE, FALSE);
    return TRUE;
}

// Finds the tool under the mouse and compares it with m_lastInfo: the same tool only gets the
// message relayed, a new one is added before the old is deleted, and a miss hides the tip. The
// returns all come before the hit test, so the texts it allocates always reach the frees at the
// end.
void CUTKToolTipContext::Filter(CWnd* host, MSG* msg, BOOL frameworkCall)
{
    if (host == nullptr || host->m_hWnd == nullptr || msg == nullptr) {
        return;
    }
    const UINT message = msg->message;
    const bool tracked = IsTrackedMouseMessage(message);
    const bool buttonDown = ::GetKeyState(VK_LBUTTON) < 0 || ::GetKeyState(VK_RBUTTON) < 0 ||
                            ::GetKeyState(VK_MBUTTON) < 0;
    // While a button is held, even mouse moves stop here, so no tip appears during a drag.
    if (!tracked || buttonDown) {
        if (frameworkCall && !IsServedHost(host, msg->hwnd, TRUE)) {
            return;
        }
        if (IsClientButtonOrKey(message)) {
            DeactivateToolTip();
        }
        return;
    }
    if (frameworkCall && !IsServedHost(host, msg->hwnd, FALSE)) {
        return;
    }
    const BOOL active = IsTopParentActive(host->m_hWnd);
    // A tip left showing when its top window loses activation is hidden without a hit test; its
    // tool stays registered.
    if (m_pToolTip != nullptr && m_pToolTip->m_hWnd != nullptr && m_pToolTip->IsWindowVisible() &&
        !active) {
        m_pToolTip->SendMessage(TTM_ACTIVATE, FALSE);
        return;
    }
    HWND ownerWnd = ParentOwnerOf(host->m_hWnd);
    CWnd* owner = CWnd::FromHandle(ownerWnd);
    // The owner is fixed when the window is created, so a host under another top window needs a
    // new one. The object is kept and given its new window below.
    if (m_pToolTip != nullptr && m_pToolTip->m_hWnd != nullptr &&
        ::GetWindow(m_pToolTip->m_hWnd, GW_OWNER) != ownerWnd) {
        m_pToolTip->DestroyWindow();
    }
    // The window may have been destroyed just above or along with its owner. Without this reset
    // the tool would pass for registered, and messages would be relayed to a new window that does
    // not know it.
    if (m_pToolTip != nullptr && m_pToolTip->m_hWnd == nullptr) {
        m_lastInfo = TTTOOLINFOW{};
    }
    if (m_pToolTip == nullptr) {
        m_pToolTip = CreateToolTip(owner);
        if (m_pToolTip == nullptr) {
            return;
        }
    }
    if (m_pToolTip->m_hWnd == nullptr && !CreateToolTipSystemWindow(owner)) {
        return;
    }

    // Hit test.
    POINT point = msg->pt;
    ::ScreenToClient(host->m_hWnd, &point);
    UTK_TOOLTIP_EXTRAINFO extra{};
    TTTOOLINFOW record{};
    // The V2 size tells FillToolInfoEx that lParam points to the extra fields; at the V1 size it
    // leaves them alone.
    record.cbSize =
        (m_bShowTitleAndDescription || m_bShowImage) ? TTTOOLINFOW_V2_SIZE : TTTOOLINFOW_V1_SIZE;
    record.lParam = reinterpret_cast<LPARAM>(&extra);
    const INT_PTR hit = OnToolHitTest(host, CPoint(point), &record);

    // A description that only repeats the title is dropped, and the tool then shows its plain text
    // without a title.
    if (m_bShowTitleAndDescription && extra.lpszDescription != nullptr &&
        extra.lpszTitle != nullptr && std::wcscmp(extra.lpszDescription, extra.lpszTitle) == 0) {
        std::free(extra.lpszDescription);
        extra.lpszDescription = nullptr;
    }
    if (!(m_dwStyle & TTS_NOPREFIX)) {
        if (IsOwnText(record.lpszText)) {
            StripMnemonicsInPlace(record.lpszText);
        }
        if (extra.lpszTitle != nullptr) {
            StripMnemonicsInPlace(extra.lpszTitle);
        }
    }

    CWnd* tip = m_pToolTip;
    const bool hasLast = m_lastInfo.cbSize != 0;
    const bool sameTool = hasLast && record.uId == m_lastInfo.uId && record.hwnd == m_lastInfo.hwnd;
    bool registered = false;
    // Nothing changed since the last message. Two misses in a row whose records stay zeroed also
    // match here, and nothing is sent.
    if (sameTool && ::EqualRect(&record.rect, &m_lastInfo.rect)) {
        if (hit != -1) {
            RelayToolTipMessage(tip, msg);
        }
    } else {
        // The same tool with a new rectangle, say a button that moved, must be deleted before it
        // is added again: both share window and id, so deleting afterwards would remove the new
        // one.
        if (sameTool && m_lastInfo.cbSize >= TTTOOLINFOW_V1_SIZE) {
            tip->SendMessage(TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&m_lastInfo));
        }
        // A miss is remembered like a tool: the code below deletes the previous tool and stores
        // this record.
        if (hit == -1) {
            tip->SendMessage(TTM_ACTIVATE, FALSE);
        } else {
            // The two cleared flags are MFC's own and mean nothing to the control. The record
            // keeps them for the test before activation, and keeps the original text pointer,
            // which must be freed.
            TTTOOLINFOW copy = record;
            copy.uFlags &= ~(TTF_NOTBUTTON | TTF_ALWAYSTIP);
            tip->SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&copy));
            const bool titled =
                m_nKind != kindRichEdit && m_nKind != kindHTML && m_nKind != kindMarkup;
            // Only the standard kind depends on the common controls version for its title; the
            // other titled kinds skip that test.
            if (titled && (m_dwComCtlVersion >= 0x50050 || m_nKind != kindStandard)) {
                if (m_bShowTitleAndDescription && extra.lpszDescription != nullptr &&
                    extra.lpszTitle != nullptr) {
                    tip->SendMessage(TTM_SETTITLEW, static_cast<WPARAM>(m_nTitleIcon),
                                     reinterpret_cast<LPARAM>(extra.lpszTitle));
                    // The tool was added with its plain text; under a title the description takes
                    // its place.
                    copy.lpszText = extra.lpszDescription;
                    tip->SendMessage(TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&copy));
                } else {
                    // The title belongs to the window and not to the tool, so the previous tool's
                    // would otherwise remain.
                    tip->SendMessage(TTM_SETTITLEW, 0, 0);
                }
            }
            if (m_bShowImage) {
                CUTKImageManagerIcon* image = nullptr;
                if (extra.pImageManager != nullptr) {
                    // The image is the hit code counted from the base: with a base of 100, hit 3
                    // asks for image 103.
                    image = TooltipImageSeam::GetImage(
                        extra.pImageManager, static_cast<UINT>(m_nImageBase + hit), m_nImageWidth);
                }
                tip->SendMessage(UTK_TTM_SETIMAGE, 0, reinterpret_cast<LPARAM>(image));
            }
            // In an inactive top window only tools flagged TTF_ALWAYSTIP bring up the tip. It is
            // then raised without taking activation.
            if ((record.uFlags & TTF_ALWAYSTIP) || active) {
                tip->SendMessage(TTM_ACTIVATE, TRUE);
                tip->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0,
                                  SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
            }
        }
        registered = true;
    }
    if (registered) {
        // The message that found the tool is relayed now that the tool is known, so the control
        // can start its delay without waiting for another move.
        RelayToolTipMessage(tip, msg);
        // A different previous tool goes only now, after its successor is in place; the same tool
        // was already deleted before it was added again.
        if (!sameTool && hasLast && m_lastInfo.cbSize >= TTTOOLINFOW_V1_SIZE) {
            tip->SendMessage(TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&m_lastInfo));
        }
        m_lastInfo = record;
    }
    // The window keeps copies of the texts; the last record keeps none.
    if (IsOwnText(record.lpszText) && record.hinst == nullptr) {
        std::free(record.lpszText);
    }
    // The text has just been freed and lParam points to a local of this call, so neither may stay
    // in the member, which is later sent with TTM_DELTOOLW.
    m_lastInfo.lpszText = nullptr;
    m_lastInfo.lParam = 0;
    std::free(extra.lpszDescription);
    std::free(extra.lpszTitle);
}
