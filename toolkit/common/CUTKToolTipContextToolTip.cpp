// The toolkit's own tooltip window: tools, timing, placement, the mouse hook, measuring and
// drawing.
#include "toolkit/common/CUTKToolTipContextToolTip.h"

#include "platform/base/CSelectGuard.h"
#include "toolkit/common/CUTKColorManager.h"
#include "toolkit/common/CUTKDrawHelpers.h"
#include "toolkit/common/CUTKResourceManager.h"
#include "toolkit/common/MultiMonitorApi.h"
#include "toolkit/common/OSVersionInfo.h"
#include "toolkit/common/TooltipImageSeam.h"
#include "toolkit/common/TooltipLayout.h"
#include "toolkit/common/TooltipThemeSeam.h"
#include "toolkit/common/UTKDrawFunctions.h"
#include "toolkit/common/text/UTKScriptText.h"

#include <cwchar>

namespace {

// One WH_MOUSE hook per thread's tips, owned by the window that shows a tip.
HHOOK g_hMouseHook = nullptr;
// Set and cleared together with the handle. The hook procedure is static and finds its window only
// through this pointer.
CUTKToolTipContextToolTip* g_pHookOwner = nullptr;

// The dispinfo buffer's size in characters.
constexpr size_t kDispInfoChars = sizeof(NMTTDISPINFOW{}.szText) / sizeof(wchar_t);

// Callers pass the tool's window, not the tip's: the host decides the reading direction of the
// tip.
bool IsRightToLeft(HWND window)
{
    return window != nullptr && (::GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
}

CString TextOfRecord(const TTTOOLINFOW* info, BOOL* callback)
{
    *callback = FALSE;
    CString text;
    // The callback marker is a special pointer value, not an address, so it must be ruled out
    // before the text is read. A null text gives an empty string.
    if (info->lpszText == LPSTR_TEXTCALLBACKW) {
        *callback = TRUE;
    } else if (info->lpszText != nullptr && IS_INTRESOURCE(info->lpszText)) {
        // A string-table id in the tool's module.
        CUTKResourceManager::LoadStringFromBlock(
            info->hinst, static_cast<UINT>(reinterpret_cast<UINT_PTR>(info->lpszText)), text);
    } else if (info->lpszText != nullptr) {
        text = info->lpszText;
    }
    return text;
}

}  // namespace

// A tool is identified by window and id together; text and rectangle do not count. Two missing
// tools are equal, whether null or without a window, which lets Relay compare "no tool under the
// mouse" with an empty pending tool directly.
BOOL CUTKToolTipContextToolTip::IsSameToolInfo(const TOOLITEM* a, const TOOLITEM* b) noexcept
{
    const bool aNone = a == nullptr || a->hWnd == nullptr;
    const bool bNone = b == nullptr || b->hWnd == nullptr;
    if (aNone || bNone) {
        return aNone && bNone;
    }
    return a->hWnd == b->hWnd && a->uId == b->uId;
}

CUTKToolTipContextToolTip::CUTKToolTipContextToolTip(CUTKToolTipContext* context)
    : m_pContext(context)
{
}

CUTKToolTipContextToolTip::~CUTKToolTipContextToolTip()
{
    // The window has to go while the object is still of this class: later, in the base destructor,
    // WM_DESTROY would no longer reach this WindowProc and Cleanup would not run.
    if (m_hWnd != nullptr) {
        DestroyWindow();
    }
    // Also covers an object whose window is already gone; otherwise g_pHookOwner could point at a
    // deleted object.
    RemoveMouseHook();
}

// There is no return value: after a failed registration or creation m_hWnd is simply still null,
// and the caller has to check it.
void CUTKToolTipContextToolTip::CreateToolTipWindow(CWnd* owner, DWORD style)
{
    UINT classStyle = CS_SAVEBITS | CS_OWNDC;
    if (!(style & UTK_TTS_NOSHADOW) && GetOSVersionInfo()->IsWinXPOrGreater()) {
        // The shadow is a property of the window class, not of the window. The class name is
        // derived from the class style, so tips with and without a shadow use different classes.
        classStyle |= CS_DROPSHADOW;
    }
    LPCTSTR className =
        AfxRegisterWndClass(classStyle, ::LoadCursorW(nullptr, IDC_ARROW), nullptr, nullptr);
    if (className == nullptr) {
        return;
    }
    if (CreateEx(WS_EX_TOOLWINDOW, className, nullptr, style | WS_POPUP, CW_USEDEFAULT,
                 CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CWnd::HwndOf(owner), nullptr)) {
        SetOwner(owner);
    }
}

int CUTKToolTipContextToolTip::GetMaxTipWidth() const
{
    const int width = m_pContext->GetMaxTipWidth();
    // -1 stands for the width of the primary screen. The setting is read from the context on each
    // call, so a change applies from the next measuring on.
    return width == -1 ? ::GetSystemMetrics(SM_CXSCREEN) : width;
}

DWORD CUTKToolTipContextToolTip::GetTickCountNow() const
{
    return ::GetTickCount();
}

BOOL CUTKToolTipContextToolTip::OwnsMouseHook() const noexcept
{
    return g_hMouseHook != nullptr && g_pHookOwner == this;
}

CString CUTKToolTipContextToolTip::GetToolText(TOOLITEM* item)
{
    // The host is asked only once for each callback: the answer is stored in the item and the flag
    // cleared. TTM_UPDATETIPTEXTW with the callback marker makes the next call ask again.
    if (item->bTextCallback) {
        NMTTDISPINFOW info{};
        info.hdr.hwndFrom = m_hWnd;
        info.hdr.idFrom = item->uId;
        info.hdr.code = TTN_GETDISPINFOW;
        // Offers the built-in buffer as the default place for the answer. The host may fill it,
        // point lpszText at its own string, or put a string id there; the branches below tell
        // these apart.
        info.lpszText = info.szText;
        info.uFlags = item->uFlags;
        ::SendMessageW(item->hWnd, WM_NOTIFY, item->uId, reinterpret_cast<LPARAM>(&info));
        CString text;
        if (info.lpszText == info.szText) {
            // The answer in our own buffer counts only within it, terminated or not.
            text = CString(info.szText, static_cast<int>(wcsnlen(info.szText, kDispInfoChars)));
        } else if (reinterpret_cast<UINT_PTR>(info.lpszText) > 0xFFFF) {
            text = info.lpszText;
        } else {
            CUTKResourceManager::LoadStringFromBlock(
                info.hinst, static_cast<UINT>(reinterpret_cast<UINT_PTR>(info.lpszText)), text);
        }
        // All text is measured and drawn with DT_NOPREFIX, which would show the ampersands, so
        // they are taken out here unless the style asks to keep them.
        if (!(m_pContext->GetToolTipStyle() & TTS_NOPREFIX)) {
            StripMnemonics(text);
        }
        item->strText = text;
        item->bTextCallback = FALSE;
    }
    return item->strText;
}

SIZE CUTKToolTipContextToolTip::GetImageSize() const
{
    return TooltipImageSeam::GetImageSize(m_pImage);
}

SIZE CUTKToolTipContextToolTip::CalcToolTipSize(TOOLITEM* tool)
{
    return CalcPlainSize(tool);
}

SIZE CUTKToolTipContextToolTip::CalcPlainSize(TOOLITEM* tool)
{
    const CString text = GetToolText(tool);
    // An empty text suppresses the whole tip, even when a title is set.
    if (text.IsEmpty()) {
        return SIZE{0, 0};
    }
    CClientDC dc(this);
    // The same font that OnPaintTip selects. Measuring with another one would give a window that
    // does not fit its text.
    CSelectGuard font(dc.m_hDC, m_pContext->GetFont()->m_hObject);
    SIZE title{0, 0};
    const bool hasTitle = !m_strTitle.IsEmpty();
    if (hasTitle) {
        // Limited to this block so that the text below is measured in the plain font again.
        CSelectGuard titleFont(dc.m_hDC, m_pContext->GetTitleFont()->m_hObject);
        CRect extent(0, 0, 0, 0);
        UTKScriptText::Draw(&dc, m_strTitle, &extent,
                            DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX | DT_EXPANDTABS);
        title = SIZE{extent.Width(), extent.Height()};
    }
    return TooltipLayout::CalcSize(
        GetMaxTipWidth(), m_pContext->GetMargin(), hasTitle ? &title : nullptr, GetImageSize(),
        [&](int limit) {
            CRect extent(0, 0, limit, 0);
            UTKScriptText::Draw(&dc, text, &extent,
                                DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
            return SIZE{extent.Width(), extent.Height()};
        });
}

void CUTKToolTipContextToolTip::DrawContent(CDC* dc, TOOLITEM* tool, CRect rect)
{
    DrawPlainContent(dc, tool, rect);
}

void CUTKToolTipContextToolTip::DrawPlainContent(CDC* dc, TOOLITEM* tool, CRect rect)
{
    const bool rtl = IsRightToLeft(tool->hWnd);
    UINT format = DT_NOPREFIX | DT_EXPANDTABS;
    if (rtl) {
        format |= DT_RIGHT | DT_RTLREADING;
    }
    const bool hasTitle = !m_strTitle.IsEmpty();
    int titleHeight = 0;
    if (hasTitle) {
        CSelectGuard titleFont(dc->m_hDC, m_pContext->GetTitleFont()->m_hObject);
        CRect extent(0, 0, 0, 0);
        UTKScriptText::Draw(dc, m_strTitle, &extent,
                            DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX | DT_EXPANDTABS);
        titleHeight = extent.Height();
    }
    const SIZE image = GetImageSize();
    TooltipLayout::Content c =
        TooltipLayout::LayoutContent(rect, m_pContext->GetMargin(), hasTitle, titleHeight, image);
    if (rtl) {
        // Mirror every part about the client rectangle's middle.
        const LONG sum = rect.left + rect.right;
        // Reflects left and right about the middle. In a client area from 0 to 200, a part from 10
        // to 60 moves to 140 to 190. The new left must be computed before r.right is overwritten.
        auto mirrorRect = [sum](RECT& r) {
            const LONG left = sum - r.right;
            r.right = sum - r.left;
            r.left = left;
        };
        mirrorRect(c.title);
        mirrorRect(c.text);
        // An image is placed by its left edge, so its width comes off as well: x 10 with width 16
        // in a 200 wide area becomes 174.
        c.smallImage.x = sum - c.smallImage.x - image.cx;
        c.largeImage.x = sum - c.largeImage.x - image.cx;
    }
    const bool hasImage = m_pImage != nullptr && image.cx > 0 && image.cy > 0;
    // At most one of the two image calls runs: a height up to and including kSmallImageHeight uses
    // the small position, anything taller the large one.
    if (hasImage && image.cy <= TooltipLayout::kSmallImageHeight) {
        TooltipImageSeam::DrawImage(dc, m_pImage, c.smallImage);
    }
    if (hasTitle) {
        CSelectGuard titleFont(dc->m_hDC, m_pContext->GetTitleFont()->m_hObject);
        UTKScriptText::Draw(dc, m_strTitle, &c.title, format | DT_SINGLELINE);
    }
    if (hasImage && image.cy > TooltipLayout::kSmallImageHeight) {
        TooltipImageSeam::DrawImage(dc, m_pImage, c.largeImage);
    }
    // Reads strText directly instead of calling GetToolText. This relies on the size calculation
    // having fetched any callback text before the tip was shown.
    UTKScriptText::Draw(dc, tool->strText, &c.text, format | DT_WORDBREAK);
}

void CUTKToolTipContextToolTip::DrawBackground(CDC* dc, TOOLITEM* /*tool*/, CRect rect)
{
    const DWORD style = m_pContext->GetToolTipStyle();
    if (style & UTK_TTS_OFFICE2007) {
        const COLORREF light =
            TooltipThemeSeam::GetWindowColor(L"TooltipLight", RGB(255, 255, 255));
        const COLORREF dark = TooltipThemeSeam::GetWindowColor(L"TooltipDark", RGB(201, 217, 239));
        GetDrawHelpers()->GradientFill(dc, &rect, light, dark, FALSE);
        // When the theme draws the frame itself, the plain border below is left out.
        if (TooltipThemeSeam::DrawTooltipFrame(dc, rect)) {
            return;
        }
        const COLORREF border =
            TooltipThemeSeam::GetWindowColor(L"TooltipBorder", RGB(118, 118, 118));
        dc->Draw3dRect(&rect, border, border);
        return;
    }
    dc->FillSolidRect(&rect, m_pContext->GetTipBkColor());
    // The framed style changes only the top and left edges; the right and bottom stay black in
    // both cases.
    const COLORREF topLeft =
        (style & UTK_TTS_FRAMED) ? GetColorManager()->GetColor(COLOR_BTNFACE) : RGB(0, 0, 0);
    dc->Draw3dRect(&rect, topLeft, RGB(0, 0, 0));
}

// Called at the end of ShowTool, when the current tool and the time of the change are already
// updated.
void CUTKToolTipContextToolTip::OnVisibilityChanged(BOOL /*shown*/) {}

// The same rule as CStandardToolTip::OnWindowFromPoint, for windows that are not common-controls
// tooltips. Keep the two in step, or a host's tools would be found by one kind of tip and not by
// another.
HWND CUTKToolTipContextToolTip::WindowFromPointRule(POINT point)
{
    HWND window = ::WindowFromPoint(point);
    if (window != nullptr && (::GetWindowLongW(window, GWL_STYLE) & WS_CHILD) &&
        ::SendMessageW(window, UTK_WM_TOOLTIPUSEPARENT, 0, 0) == 1) {
        return ::GetParent(window);
    }
    return window;
}

CUTKToolTipContextToolTip::TOOLITEM* CUTKToolTipContextToolTip::ToolFromCursor()
{
    // While a button is held no tool counts as under the mouse, so a relayed message during a drag
    // hides the tip. A negative key state means the key is down.
    if (::GetKeyState(VK_LBUTTON) < 0 || ::GetKeyState(VK_RBUTTON) < 0 ||
        ::GetKeyState(VK_MBUTTON) < 0) {
        return nullptr;
    }
    POINT cursor;
    if (!::GetCursorPos(&cursor)) {
        return nullptr;
    }
    // The first match in order of registration wins where tools overlap.
    for (const auto& item : m_arrTools) {
        if (!::IsWindow(item->hWnd)) {
            continue;
        }
        RECT area = item->rect;
        // With TTF_IDISHWND the id is a window handle and that window's screen rectangle is the
        // area. Otherwise the area is the stored rectangle, in client coordinates of the tool's
        // window and mapped to the screen.
        const bool isWindow = (item->uFlags & TTF_IDISHWND) != 0;
        if (isWindow) {
            ::GetWindowRect(reinterpret_cast<HWND>(item->uId), &area);
        } else {
            ::MapWindowPoints(item->hWnd, nullptr, reinterpret_cast<POINT*>(&area), 2);
        }
        if (!::PtInRect(&area, cursor)) {
            continue;
        }
        // A rectangle tool counts only if its own window is the one at the cursor, so another
        // window lying over it hides the tool. A window tool is matched by its area alone.
        if (isWindow || WindowFromPointRule(cursor) == item->hWnd) {
            return item.get();
        }
    }
    return nullptr;
}

CUTKToolTipContextToolTip::TOOLITEM* CUTKToolTipContextToolTip::FindTool(const TTTOOLINFOW* info)
{
    for (const auto& item : m_arrTools) {
        if (item->hWnd == info->hwnd && item->uId == info->uId) {
            return item.get();
        }
    }
    return nullptr;
}

void CUTKToolTipContextToolTip::KillDelayTimer()
{
    if (m_nDelayTimer != 0) {
        if (m_hWnd != nullptr) {
            KillTimer(m_nDelayTimer);
        }
        // WM_TIMER tests this field. KillTimer does not remove a timer message that is already
        // queued, and the zero makes such a message do nothing.
        m_nDelayTimer = 0;
    }
}

// A relayed message only triggers a new look at the mouse: the tool is found from the current
// cursor position, not from the position in the message. The outcome is to leave things as they
// are, start the initial delay, or change the tip at once through ShowTool.
void CUTKToolTipContextToolTip::Relay(const MSG* msg)
{
    if (!m_bActive || msg == nullptr) {
        return;
    }
    const UINT message = msg->message;
    const bool client = message >= WM_MOUSEFIRST && message <= WM_MOUSEWHEEL;
    const bool nonClient = message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONDBLCLK;
    if (!client && !nonClient) {
        return;
    }
    TOOLITEM* q = ToolFromCursor();
    if (message == WM_LBUTTONDOWN) {
        if (q != nullptr) {
            m_clickedTool = *q;
            q = nullptr;
        }
    } else if (q != nullptr && IsSameToolInfo(q, &m_clickedTool)) {
        q = nullptr;
    }
    // Leaving the tool that is waiting cancels its delay. Moving about within it does not, so the
    // delay runs from the first move over the tool and is not restarted.
    if (m_nDelayTimer != 0 && !IsSameToolInfo(q, &m_pendingTool)) {
        KillDelayTimer();
        m_pendingTool = TOOLITEM();
    }
    if (q != nullptr) {
        if (IsSameToolInfo(q, &m_currentTool)) {
            return;
        }
        // A new tool shows at once if the last change is more recent than the reshow delay. With
        // an initial delay of 500 and a reshow delay of 100, a change 60 ms ago shows it
        // immediately, while one 300 ms ago starts the 500 ms wait. Until m_bChanged is set there
        // is no last change to measure from.
        const DWORD elapsed = GetTickCountNow() - m_dwLastChange;
        if (!m_bChanged || elapsed >= static_cast<DWORD>(m_nReshowDelay)) {
            if (IsSameToolInfo(q, &m_pendingTool)) {
                return;
            }
            m_pendingTool = *q;
            // A tip still shown for another tool is left alone while this delay runs.
            m_nDelayTimer = SetTimer(kDelayTimer, static_cast<UINT>(m_nInitialDelay));
            return;
        }
    }
    // Reached with no tool, which hides the tip, or with a new tool inside the reshow delay.
    ShowTool(q);
}

void CUTKToolTipContextToolTip::ShowTool(TOOLITEM* tool, bool keepPending)
{
    if (tool != nullptr && tool->IsEmpty()) {
        tool = nullptr;
    }
    // Nothing changes, so the window, the hook and the time of the last change stay untouched.
    // Without this test each move over empty space would renew that time and upset the reshow
    // delay.
    if (tool == nullptr ? m_currentTool.IsEmpty() : IsSameToolInfo(tool, &m_currentTool)) {
        return;
    }
    SIZE size{0, 0};
    if (tool != nullptr) {
        size = CalcToolTipSize(tool);
        // A tool that measures to nothing takes the hiding path below, which also records the time
        // of the change.
        if (size.cx == 0 && size.cy == 0) {
            tool = nullptr;
        }
    }
    // Hidden first, so that the new region, place and size are not seen being applied to the old
    // tip.
    SetWindowPos(nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOZORDER |
                     SWP_NOOWNERZORDER);
    // The region was cut to the previous tip's size and would clip a larger one.
    if (m_bRegionSet) {
        SetWindowRgn(nullptr, FALSE);
        m_bRegionSet = FALSE;
    }
    if (tool != nullptr) {
        POINT cursor{0, 0};
        ::GetCursorPos(&cursor);
        // The left edge comes from the tool and the bottom from the excluded rectangle: with
        // rect.left 40 and rcExclude.bottom 22 the corner is (40, 22) in client coordinates. It is
        // used only when the excluded rectangle is not empty.
        POINT excludeCorner{tool->rect.left, tool->rcExclude.bottom};
        const bool hasExclude = !::IsRectEmpty(&tool->rcExclude);
        if (hasExclude) {
            ::ClientToScreen(tool->hWnd, &excludeCorner);
        }
        RECT workArea{};
        GetMultiMonitorApi()->GetWorkAreaFromCursor(&workArea);
        const RECT r = TooltipLayout::Place(size, cursor, TooltipLayout::CurrentCursorHeight(),
                                            IsRightToLeft(tool->hWnd),
                                            hasExclude ? &excludeCorner : nullptr, workArea);
        SetWindowPos(&CWnd::wndTop, r.left, r.top, size.cx, size.cy,
                     SWP_NOACTIVATE | SWP_NOOWNERZORDER);
        // The host is told after the window has its place and size but before it becomes visible.
        // The answer is ignored.
        NMHDR show{m_hWnd, tool->uId, static_cast<UINT>(TTN_SHOW)};
        ::SendMessageW(tool->hWnd, WM_NOTIFY, tool->uId, reinterpret_cast<LPARAM>(&show));
        if (m_pContext->GetToolTipStyle() & UTK_TTS_OFFICE2007) {
            // The four corner pixels are cut.
            HRGN region = ::CreateRectRgn(1, 0, size.cx - 1, 1);
            // The right and bottom edges of a region are exclusive. For a tip of 100 by 50 the top
            // row covers x 1 to 98, this part covers rows 1 to 48 in full, and row 49 again covers
            // x 1 to 98.
            HRGN middle = ::CreateRectRgn(0, 1, size.cx, size.cy - 1);
            HRGN bottom = ::CreateRectRgn(1, size.cy - 1, size.cx - 1, size.cy);
            ::CombineRgn(region, region, middle, RGN_OR);
            ::CombineRgn(region, region, bottom, RGN_OR);
            ::DeleteObject(middle);
            ::DeleteObject(bottom);
            // The window owns the region from here on.
            if (SetWindowRgn(region, FALSE) != 0) {
                m_bRegionSet = TRUE;
            } else {
                ::DeleteObject(region);
            }
        }
        SetWindowPos(nullptr, 0, 0, 0, 0,
                     SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
        Invalidate(FALSE);
        // The host gets no mouse messages once the mouse is over another window; the hook notices
        // that the mouse has left.
        InstallMouseHook();
        m_clickedTool = TOOLITEM();
        // A copy, so painting does not depend on the registered item, which may be updated or
        // deleted while the tip is up. It is taken after measuring and so holds the fetched text.
        m_currentTool = *tool;
    } else {
        RemoveMouseHook();
        if (!keepPending) {
            m_pendingTool = TOOLITEM();
        }
        m_currentTool = TOOLITEM();
    }
    // Hiding counts as a change too, which is why moving quickly from one tool to the next skips
    // the initial delay.
    m_dwLastChange = GetTickCountNow();
    m_bChanged = TRUE;
    OnVisibilityChanged(tool != nullptr);
}

void CUTKToolTipContextToolTip::InstallMouseHook()
{
    // The hook stays in place when the tip goes from one tool straight to another.
    if (g_hMouseHook != nullptr) {
        return;
    }
    // Limited to the calling thread, so the procedure sees the mouse messages of this thread's
    // windows only.
    g_hMouseHook = ::SetWindowsHookExW(WH_MOUSE, &MouseHookProc, nullptr, ::GetCurrentThreadId());
    if (g_hMouseHook != nullptr) {
        g_pHookOwner = this;
    }
}

void CUTKToolTipContextToolTip::RemoveMouseHook()
{
    // Only the owner may remove the hook. Hiding, cleanup and the destructor all call this, so a
    // repeated call must do nothing.
    if (g_hMouseHook == nullptr || g_pHookOwner != this) {
        return;
    }
    ::UnhookWindowsHookEx(g_hMouseHook);
    g_hMouseHook = nullptr;
    g_pHookOwner = nullptr;
}

LRESULT CALLBACK CUTKToolTipContextToolTip::MouseHookProc(int code, WPARAM wParam, LPARAM lParam)
{
    // The relay below may hide the tip and remove this hook: keep the handle for the chain.
    HHOOK hook = g_hMouseHook;
    CUTKToolTipContextToolTip* owner = g_pHookOwner;
    if (code == HC_ACTION && owner != nullptr && !owner->m_currentTool.IsEmpty()) {
        const auto* info = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
        // While the mouse is over the tool's own window the host's relayed messages are enough;
        // only other windows need the extra relay.
        if (WindowFromPointRule(info->pt) != owner->m_currentTool.hWnd) {
            MSG msg{};
            msg.hwnd = info->hwnd;
            // Whatever the real message was, Relay gets a plain move, which is enough to make it
            // look up the cursor again.
            msg.message = WM_MOUSEMOVE;
            msg.pt = info->pt;
            msg.lParam = MAKELPARAM(info->pt.x, info->pt.y);
            // Nothing may unwind through the system's hook call.
            try {
                owner->Relay(&msg);
            } catch (CException* e) {
                e->Delete();
                ::OutputDebugStringA(__FILE__ ": the mouse hook's relay failed\n");
            } catch (...) {
                ::OutputDebugStringA(__FILE__ ": the mouse hook's relay failed\n");
            }
        }
    }
    return ::CallNextHookEx(hook, code, wParam, lParam);
}

void CUTKToolTipContextToolTip::Cleanup()
{
    m_currentTool = TOOLITEM();
    m_clickedTool = TOOLITEM();
    m_pendingTool = TOOLITEM();
    m_arrTools.clear();
    m_strTitle.Empty();
    // Only forgotten, not deleted: the window does not own the image.
    m_pImage = nullptr;
    // Relay ignores everything from here until another TTM_ACTIVATE.
    m_bActive = FALSE;
    KillDelayTimer();
    RemoveMouseHook();
}

void CUTKToolTipContextToolTip::OnPaintTip()
{
    CPaintDC dc(this);
    CRect rect;
    GetClientRect(&rect);
    // The background covers the whole client area and must come first. The transparent mode set
    // below then lets the gradient show through behind the text.
    DrawBackground(&dc, &m_currentTool, rect);
    dc.SetTextColor(m_pContext->GetTipTextColor());
    dc.SetBkMode(TRANSPARENT);
    CSelectGuard font(dc.m_hDC, m_pContext->GetFont()->m_hObject);
    DrawContent(&dc, &m_currentTool, rect);
}

LRESULT CUTKToolTipContextToolTip::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case TTM_ADDTOOLW: {
        const auto* info = reinterpret_cast<const TTTOOLINFOW*>(lParam);
        if (info == nullptr || info->cbSize < TTTOOLINFOW_V1_SIZE) {
            return FALSE;
        }
        auto item = std::make_unique<TOOLITEM>();
        item->hWnd = info->hwnd;
        item->uFlags = info->uFlags;
        item->uId = info->uId;
        item->rect = info->rect;
        item->hInst = info->hinst;
        item->strText = TextOfRecord(info, &item->bTextCallback);
        // Only a record of exactly the V2 size is taken to carry a UTK_TOOLTIP_EXTRAINFO in
        // lParam. Just the excluded rectangle is copied; the strings in it are neither kept nor
        // freed here.
        if (info->cbSize == TTTOOLINFOW_V2_SIZE && info->lParam != 0) {
            item->rcExclude =
                reinterpret_cast<const UTK_TOOLTIP_EXTRAINFO*>(info->lParam)->rcExclude;
        }
        m_arrTools.push_back(std::move(item));
        return TRUE;
    }
    case TTM_DELTOOLW: {
        const auto* info = reinterpret_cast<const TTTOOLINFOW*>(lParam);
        if (info == nullptr) {
            return 0;
        }
        for (auto it = m_arrTools.begin(); it != m_arrTools.end(); ++it) {
            TOOLITEM* item = it->get();
            if (item->hWnd != info->hwnd || item->uId != info->uId) {
                continue;
            }
            if (IsSameToolInfo(item, &m_currentTool)) {
                // The context deletes the old tool after relaying the move onto the next one:
                // that one keeps waiting for its delay.
                Hide(true);
            }
            if (IsSameToolInfo(item, &m_clickedTool)) {
                m_clickedTool = TOOLITEM();
            }
            // A delay running for the deleted tool must end with it. A delay for a different tool
            // goes on.
            if (IsSameToolInfo(item, &m_pendingTool)) {
                KillDelayTimer();
                m_pendingTool = TOOLITEM();
            }
            // The item is still read by the comparisons above, so it is erased last. The loop must
            // end here because erasing invalidates the iterator.
            m_arrTools.erase(it);
            break;
        }
        return 0;
    }
    case TTM_UPDATETIPTEXTW: {
        const auto* info = reinterpret_cast<const TTTOOLINFOW*>(lParam);
        if (info == nullptr) {
            return 0;
        }
        if (TOOLITEM* item = FindTool(info)) {
            // Changes the registered item only. A tip already on screen paints from its own copy
            // and keeps the old text until it is shown again.
            item->strText = TextOfRecord(info, &item->bTextCallback);
        }
        return 0;
    }
    case TTM_ACTIVATE:
        // Switching on shows nothing by itself; the next relayed message does. Switching off also
        // drops a waiting tool, so no tip turns up afterwards.
        m_bActive = wParam != 0;
        if (!m_bActive) {
            KillDelayTimer();
            m_pendingTool = TOOLITEM();
            if (!m_currentTool.IsEmpty()) {
                Hide();
            }
        }
        return 0;
    case TTM_RELAYEVENT:
        Relay(reinterpret_cast<const MSG*>(lParam));
        return 0;
    case TTM_SETTITLEW:
        m_strTitle = lParam != 0 ? reinterpret_cast<LPCWSTR>(lParam) : L"";
        return 0;
    case TTM_SETDELAYTIME:
        // Only these two delays are kept, each from the low 16 bits, so at most 65535 ms. Other
        // kinds are accepted and ignored.
        if (wParam == TTDT_RESHOW) {
            m_nReshowDelay = LOWORD(lParam);
        } else if (wParam == TTDT_INITIAL) {
            m_nInitialDelay = LOWORD(lParam);
        }
        return 0;
    case TTM_WINDOWFROMPOINT:
        if (lParam == 0) {
            return 0;
        }
        return reinterpret_cast<LRESULT>(
            WindowFromPointRule(*reinterpret_cast<const POINT*>(lParam)));
    case UTK_TTM_SETIMAGE:
        m_pImage = reinterpret_cast<CUTKImageManagerIcon*>(lParam);
        return 0;
    case WM_PAINT:
        OnPaintTip();
        return 0;
    case WM_ERASEBKGND:
        // Painting covers the whole client area, so erasing first would only add flicker.
        return TRUE;
    case WM_NCHITTEST:
        // Lets the mouse through to the window of the same thread underneath, so a tip lying over
        // its own tool does not cut it off from the mouse.
        return HTTRANSPARENT;
    case WM_MOUSEACTIVATE:
        // A click on the tip must not take the activation away from the host.
        return MA_NOACTIVATE;
    case WM_MOUSEMOVE:
        Hide();
        return 0;
    case WM_TIMER:
        if (wParam == kDelayTimer && m_nDelayTimer != 0) {
            // The cursor is looked up afresh, since the mouse may have left without a relayed
            // message. The tip shows only if the waiting tool is still under it.
            TOOLITEM* q = ToolFromCursor();
            if (!m_pendingTool.IsEmpty() && q != nullptr && IsSameToolInfo(q, &m_pendingTool)) {
                ShowTool(q);
            }
            // A window timer repeats until it is killed, and one tick is all that is wanted,
            // whether or not a tip was shown.
            KillDelayTimer();
            m_pendingTool = TOOLITEM();
        }
        break;
    case WM_DESTROY:
        // Runs while the window handle is still valid, so the delay timer can still be killed.
        Cleanup();
        break;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
