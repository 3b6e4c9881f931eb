// The combo box's list popup: the list-box window, opening below the combo and closing by
// hiding (the window lives as long as the list), mouse and key handling for the combo, the
// buffered painting with the theme's frame, copying and the saved items.
#include "toolkit/commandbars/CUTKControlComboBoxList.h"

#include "platform/framework/window/CPaintDC.h"
#include "platform/framework/window/CWindowDC.h"
#include "toolkit/commandbars/CUTKCommandBars.h"
#include "toolkit/commandbars/CUTKMouseManager.h"
#include "toolkit/common/CUTKBufferDC.h"
#include "toolkit/common/CUTKColorManager.h"
#include "toolkit/common/CUTKFontDC.h"
#include "toolkit/common/CUTKImageManager.h"
#include "toolkit/common/CUTKImageManagerIcon.h"
#include "toolkit/common/CUTKPropExchange.h"
#include "toolkit/common/CUTKRef.h"
#include "toolkit/common/CUTKShadowManager.h"
#include "toolkit/controls/CUTKControlComboBox.h"
#include "toolkit/controls/CUTKControlComboBoxEditCtrl.h"
#include "toolkit/controls/ComboBoxRules.h"
#include "toolkit/themes/CUTKPaintManager.h"
#include "toolkit/common/text/UTKScriptText.h"

#include <windows.h>

#include <vector>

// Runs a LISTBOX window, created on first need, as the drop-down of a combo box. Popup gives it
// font and reading direction, starts tracking, which brings the selection in step with the combo's
// text, and then sizes and places it. The list box itself holds the items and the current
// selection. Mouse moves and keys change that selection, and the combo hears of it through
// OnSelChanged and of the final choice through OnExecute. Leaving tracking hides the window and
// clears m_pControlPopup, so the items are still there at the next opening.
IMPLEMENT_SERIAL(CUTKControlComboBoxList, CUTKControlComboBoxPopupBar, kUtkControlSchema)

namespace {

constexpr DWORD kGripperStyle = 0x400000;
// Used as a mask: either bit being set is enough for CreateListWindow to try the child-then-popup
// creation.
constexpr DWORD kOwnerDrawStyles = 0x30;
constexpr DWORD kChildListStyle = WS_CHILD | WS_CLIPCHILDREN | WS_VSCROLL | LBS_NOTIFY;
constexpr DWORD kPopupListStyle = WS_POPUP | WS_CLIPCHILDREN | WS_VSCROLL;
constexpr DWORD kListExStyle = WS_EX_CLIENTEDGE | WS_EX_TOOLWINDOW;
constexpr DWORD kRtlExStyles = WS_EX_RIGHT | WS_EX_RTLREADING | WS_EX_LEFTSCROLLBAR;
constexpr int kListSchemaIconId = 23;

// The high bit tells whether the key is down; the mask leaves out the low bit, which is the toggle
// state.
BOOL IsKeyDown(int vk) { return (::GetKeyState(vk) & 0x8000) != 0; }

} // namespace

CUTKControlComboBoxList::CUTKControlComboBoxList()
{
    m_barPosition = utkBarListBox;
    m_dwStyle = 0;
}

CUTKControlComboBoxList::~CUTKControlComboBoxList() = default;

BOOL CUTKControlComboBoxList::CreateListWindow()
{
    // An existing window counts as success, so callers that need the list can call this every
    // time. The plain queries do not create it and answer -1, 0 or empty text instead.
    if (m_hWnd != nullptr) {
        return TRUE;
    }
    // The gripper bit is kept out of the styles given to the list box, while m_dwStyle itself
    // keeps it.
    const DWORD listStyles = m_dwStyle & ~kGripperStyle;
    CWnd* site = m_ownerCombo != nullptr ? m_ownerCombo->GetSite() : nullptr;
    HWND siteWnd = site != nullptr ? site->GetSafeHwnd() : nullptr;
    // This is only a starting size; Popup works out the real one at each opening.
    const CRect rc(0, 0, 0, 50);
    BOOL created = FALSE;
    if ((listStyles & kOwnerDrawStyles) != 0 && siteWnd != nullptr) {
        // Created as the site's child so that the site answers the owner-draw measuring of
        // the creation, then turned into a popup the site owns.
        created = CreateEx(kListExStyle, L"LISTBOX", nullptr, listStyles | kChildListStyle, rc,
                           site, kListWindowId);
        if (created) {
            ::SetParent(m_hWnd, nullptr);
            // SetParent leaves WS_CHILD and WS_POPUP as they were, so they are swapped by hand
            // after it. With the window no longer a child, the handle set next acts as its owner,
            // not its parent.
            ModifyStyle(WS_CHILD, WS_POPUP);
            ::SetWindowLongPtrW(m_hWnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(siteWnd));
        }
    } else {
        created = CreateEx(kListExStyle, L"LISTBOX", nullptr, listStyles | kPopupListStyle, rc,
                           nullptr, 0);
    }
    if (created) {
        ApplyItemIconHeight();
    }
    return created;
}

// CreateListWindow is the only caller, so the icon flag and id take effect only if they are set
// before the window exists. Copy assigns them first for this reason.
void CUTKControlComboBoxList::ApplyItemIconHeight()
{
    if (!m_itemIcons || m_listIconId == -1 || m_hWnd == nullptr) {
        return;
    }
    CUTKImageManager* images = GetImageManager();
    CUTKImageManagerIcon* icon = images != nullptr ? images->GetImage(m_listIconId, 0) : nullptr;
    if (icon != nullptr) {
        // The row is the icon's height plus 4 pixels: an icon 16 pixels high gives rows of 20.
        SendMessage(LB_SETITEMHEIGHT, 0, icon->GetHeight() + 4);
    }
}

// ---- list operations ----

int CUTKControlComboBoxList::GetCurSel() const
{
    // The list box answers LB_ERR, which is -1, when nothing is selected, so no window and no
    // selection look the same to callers.
    return m_hWnd != nullptr ? static_cast<int>(::SendMessageW(m_hWnd, LB_GETCURSEL, 0, 0)) : -1;
}

int CUTKControlComboBoxList::FindString(int start, LPCWSTR text) const
{
    if (m_hWnd == nullptr) {
        return -1;
    }
    // The search begins with the item after start, so -1 begins at the first item. It matches the
    // beginning of an item's text, where FindStringExact wants the whole of it.
    return static_cast<int>(::SendMessageW(m_hWnd, LB_FINDSTRING, static_cast<WPARAM>(start),
                                           reinterpret_cast<LPARAM>(text)));
}

int CUTKControlComboBoxList::FindStringExact(int start, LPCWSTR text) const
{
    if (m_hWnd == nullptr) {
        return -1;
    }
    return static_cast<int>(::SendMessageW(m_hWnd, LB_FINDSTRINGEXACT, static_cast<WPARAM>(start),
                                           reinterpret_cast<LPARAM>(text)));
}

int CUTKControlComboBoxList::SetTopIndex(int index)
{
    return m_hWnd != nullptr ? static_cast<int>(SendMessage(LB_SETTOPINDEX, index, 0)) : -1;
}

void CUTKControlComboBoxList::SetCurSel(int index)
{
    if (m_hWnd != nullptr) {
        SendMessage(LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    }
}

void CUTKControlComboBoxList::GetText(int index, CString& text) const
{
    // Emptied first, so a missing window, a negative index or a failed query leaves the caller
    // with an empty string and not its old text.
    text.Empty();
    if (m_hWnd == nullptr || index < 0) {
        return;
    }
    const LRESULT length = ::SendMessageW(m_hWnd, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == LB_ERR || length < 0) {
        return;
    }
    // The extra element holds the terminator: an item of 5 characters gets a buffer of 6.
    std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1);
    if (::SendMessageW(m_hWnd, LB_GETTEXT, static_cast<WPARAM>(index),
                       reinterpret_cast<LPARAM>(buffer.data())) != LB_ERR) {
        buffer[static_cast<size_t>(length)] = 0;
        text = buffer.data();
    }
}

int CUTKControlComboBoxList::AddString(LPCWSTR text)
{
    // Items are kept nowhere but in the window, so adding one before the first opening has to
    // create it.
    if (!CreateListWindow()) {
        return LB_ERR;
    }
    return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
}

int CUTKControlComboBoxList::GetCount() const
{
    return m_hWnd != nullptr ? static_cast<int>(::SendMessageW(m_hWnd, LB_GETCOUNT, 0, 0)) : 0;
}

void CUTKControlComboBoxList::ResetContent()
{
    if (m_hWnd != nullptr) {
        SendMessage(LB_RESETCONTENT, 0, 0);
    }
}

int CUTKControlComboBoxList::GetItemHeight() const
{
    return m_hWnd != nullptr ? static_cast<int>(::SendMessageW(m_hWnd, LB_GETITEMHEIGHT, 0, 0))
                             : 0;
}

// ---- opening and closing ----

BOOL CUTKControlComboBoxList::Popup(CUTKControl* pControl, BOOL)
{
    if (!CreateListWindow()) {
        return FALSE;
    }
    // Set before tracking starts, because SetTrackingMode finds the combo through this member.
    m_pControlPopup = pControl;
    auto* combo = dynamic_cast<CUTKControlComboBox*>(pControl);
    if (CUTKPaintManager* paint = GetPaintManager()) {
        SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(paint->m_fontRegular.GetSafeHandle()),
                    TRUE);
    }
    // The message goes out before the height is worked out from GetCount, so items added while it
    // is handled are counted in the size.
    if (CWnd* owner = GetOwnerSite(); owner != nullptr && owner->GetSafeHwnd() != nullptr) {
        owner->SendMessage(kInitPopupMessage, 0, reinterpret_cast<LPARAM>(this));
    }
    CUTKCommandBars* bars = GetCommandBars();
    if (bars != nullptr && bars->IsLayoutRTL()) {
        // Right-to-left lists use the text and scroll bar styles without mirroring the window. The
        // other branch has to clear them, because the same window is used again after a change of
        // direction.
        ModifyStyleEx(WS_EX_LAYOUTRTL, kRtlExStyles);
    } else {
        ModifyStyleEx(kRtlExStyles, 0);
    }
    SetTrackingMode(TRUE, FALSE, FALSE);
    // Starting to track notifies the combo's site, and the code run there may close the list
    // again. Closing clears m_pControlPopup, so a null here means there is nothing left to place.
    if (m_hWnd == nullptr || m_pControlPopup == nullptr) {
        return FALSE;
    }
    // A fixed width wins over the control's own: with m_nFixedWidth at 0, a control 120 pixels
    // wide opens a list 120 wide.
    const int width = m_nFixedWidth > 0 ? m_nFixedWidth : pControl->GetRect().Width();
    const int rows = combo != nullptr ? combo->GetDropDownItemCount()
                                      : CUTKControlComboBox::kDefaultDropDownItemCount;
    const int height = ComboBoxRules::ListHeight(GetItemHeight(), GetCount(), rows);
    UpdateFlags();
    UpdateLocation(CSize(width, height));
    EnableWindow(TRUE);
    // The list casts the shadow the theme gives the other popups.
    if (CUTKShadowManager* shadows = GetShadowCaster(GetPaintManager())) {
        // The window outlives each opening, so an earlier shadow is taken off before one is set
        // for the new place.
        shadows->RemoveShadow(this);
        shadows->SetShadow(this, m_rcExclude, nullptr);
    }
    return TRUE;
}

BOOL CUTKControlComboBoxList::SetTrackingMode(int bMode, BOOL bSelectFirst, BOOL bKeyboard)
{
    // The bar's own tracking: the list is never animated and closes by hiding.
    if (!CUTKCommandBar::SetTrackingMode(bMode, bSelectFirst, bKeyboard)) {
        return FALSE;
    }
    CUTKMouseManager* mouse = GetThreadMouseManager();
    CUTKControl* control = m_pControlPopup;
    auto* combo = dynamic_cast<CUTKControlComboBox*>(control);
    if (bMode != 0) {
        // The leaving branch gives this lock back with UnlockTracking. A return added before that
        // call would leave tracking locked after the list has closed.
        mouse->LockTracking();
        if (combo != nullptr) {
            combo->SyncListWithText();
            combo->NotifySite(kUtkNotifyComboDropDown);
        }
        return TRUE;
    }
    if (combo != nullptr) {
        combo->NotifySite(kUtkNotifyComboCloseUp);
    }
    mouse->UnlockTracking();
    if (CUTKPaintManager* paint = GetPaintManager();
        paint != nullptr && paint->GetShadowManager() != nullptr) {
        paint->GetShadowManager()->RemoveShadow(this);
    }
    if (m_hWnd != nullptr) {
        ShowWindow(SW_HIDE);
    }
    if (control != nullptr && control->GetParentSite() != nullptr) {
        control->GetParentSite()->SetPopuped(-1);
    }
    // Cleared last, so that code run by the close-up notice can still reach the combo through this
    // member.
    m_pControlPopup = nullptr;
    return TRUE;
}

// ---- keys and the wheel ----

int CUTKControlComboBoxList::OnHookKeyDown(UINT nChar, LPARAM lParam)
{
    auto* combo = dynamic_cast<CUTKControlComboBox*>(m_pControlPopup);
    if (combo == nullptr) {
        return CUTKPopupBar::OnHookKeyDown(nChar, lParam);
    }
    CUTKControlComboBoxEditCtrl* edit = combo->GetEditCtrl();
    // During composition, Return, Escape and Tab skip the switch below, so Return does not execute
    // the combo in the middle of a composed word.
    if (edit != nullptr && edit->GetSafeHwnd() != nullptr && edit->IsComposing()) {
        return ProcessHookKeyDown(combo, nChar, lParam) ? 1 : 0;
    }
    switch (nChar) {
    case VK_ESCAPE:
        // A focused combo gets 0 back, which leaves the key unhandled here; otherwise the popup
        // bar deals with Escape.
        return combo->IsFocused() ? 0 : CUTKPopupBar::OnHookKeyDown(nChar, lParam);
    case VK_TAB:
        return 0;
    case VK_RETURN:
        // No OnSelChanged is needed here, since ProcessHookKeyDown has already reported each
        // selection change made by a key.
        combo->OnExecute();
        return 1;
    default:
        return ProcessHookKeyDown(combo, nChar, lParam) ? 1 : 0;
    }
}

BOOL CUTKControlComboBoxList::ProcessHookKeyDown(CUTKControlComboBox* combo, UINT key,
                                                 LPARAM keyData)
{
    if (m_hWnd == nullptr || combo == nullptr) {
        return FALSE;
    }
    const int before = GetCurSel();
    const HWND editWnd = combo->GetEditHwnd();
    const BOOL hasEdit = editWnd != nullptr;
    // The route depends on the key, on whether Alt is down and on whether the combo has an edit
    // window. Only Ignore returns FALSE; on the other routes the key counts as used even if the
    // selection stays put.
    switch (ComboBoxRules::RouteListKey(key, IsKeyDown(VK_MENU), hasEdit)) {
    case ComboBoxRules::ListKeyRoute::Ignore:
        return FALSE;
    case ComboBoxRules::ListKeyRoute::ListDefault:
        // The key goes straight to the list box's own procedure, so the selection moves although
        // the keyboard focus is elsewhere.
        DefWindowProc(WM_KEYDOWN, key, keyData);
        break;
    case ComboBoxRules::ListKeyRoute::ListDialog: {
        MSG msg{};
        msg.hwnd = m_hWnd;
        msg.message = WM_KEYDOWN;
        msg.wParam = key;
        msg.lParam = keyData;
        ::IsDialogMessageW(m_hWnd, &msg);
        // A typed letter became a WM_CHAR for the list: the list box picks the item by it. One
        // queued message taken at once, no loop.
        MSG typed{};
        if (::PeekMessageW(&typed, m_hWnd, WM_CHAR, WM_CHAR, PM_REMOVE)) {
            DefWindowProc(WM_CHAR, typed.wParam, typed.lParam);
        }
        break;
    }
    }
    if (GetCurSel() != before) {
        combo->OnSelChanged();
        // With an edit field, its whole text is selected after the change, so the next typed
        // character replaces it.
        if (hasEdit) {
            ::SendMessageW(editWnd, EM_SETSEL, 0, -1);
            ::SendMessageW(editWnd, EM_SCROLLCARET, 0, 0);
        }
    }
    return TRUE;
}

int CUTKControlComboBoxList::OnHookMessage(HWND hWnd, UINT message, WPARAM& wParam,
                                           LPARAM& lParam, LRESULT& result)
{
    // Wheel messages are sent on to the list whatever window they were meant for, since the list
    // does not take the focus when clicked. Reporting them as handled keeps them from scrolling
    // something else as well.
    if (message == WM_MOUSEWHEEL && m_nTracking != 0 && m_hWnd != nullptr) {
        result = DefWindowProc(WM_MOUSEWHEEL, wParam, lParam);
        return hookHandled;
    }
    return CUTKControlComboBoxPopupBar::OnHookMessage(hWnd, message, wParam, lParam, result);
}

// ---- the window ----

LRESULT CUTKControlComboBoxList::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The list box does its own work; only what the popup needs is handled here, never the
    // bar's own message map (the window is no bar window).
    switch (message) {
    case WM_PAINT:
        // A non-zero wParam is a device context supplied by the caller, and the list box then
        // draws into it directly, without the buffer or the themed selection.
        if (wParam == 0) {
            OnListPaint();
            return 0;
        }
        break;
    case WM_NCPAINT:
        // The list box draws its own border and scroll bar first; the themed frame then goes over
        // the border.
        DefWindowProc(message, wParam, lParam);
        OnListNcPaint();
        return 0;
    case WM_MOUSEACTIVATE:
        // A click leaves activation where it was, so typing in the combo can go on while the list
        // is open.
        return MA_NOACTIVATE;
    case WM_MOUSEMOVE:
        DefWindowProc(message, wParam, lParam);
        OnListMouseMove(CPoint(static_cast<short>(LOWORD(lParam)),
                               static_cast<short>(HIWORD(lParam))));
        return 0;
    // Presses are swallowed because the pointer's move has already selected the item and the
    // choice is made on release. The list box therefore never starts its own press handling.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        return 0;
    case WM_LBUTTONUP:
        OnListLButtonUp();
        return 0;
    default:
        break;
    }
    LRESULT result = 0;
    if (message == WM_DRAWITEM || message == WM_MEASUREITEM) {
        if (OnChildNotify(message, wParam, lParam, &result)) {
            return result;
        }
    }
    return DefWindowProc(message, wParam, lParam);
}

BOOL CUTKControlComboBoxList::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam,
                                            LRESULT* pResult)
{
    if (message == WM_DRAWITEM) {
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    } else if (message == WM_MEASUREITEM) {
        MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
    } else {
        return CUTKControlComboBoxPopupBar::OnChildNotify(message, wParam, lParam, pResult);
    }
    if (pResult != nullptr) {
        *pResult = TRUE;
    }
    return TRUE;
}

void CUTKControlComboBoxList::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    if (m_ownerCombo != nullptr && drawItem != nullptr) {
        m_ownerCombo->DrawListItem(drawItem);
    }
}

void CUTKControlComboBoxList::MeasureItem(LPMEASUREITEMSTRUCT measureItem)
{
    // m_ownerCombo is used here, not m_pControlPopup, because measuring can happen while the
    // window is being created, before Popup has set the latter.
    if (m_ownerCombo != nullptr && measureItem != nullptr) {
        m_ownerCombo->MeasureListItem(measureItem);
    }
}

void CUTKControlComboBoxList::OnListPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    // Declared after the paint DC, so it is destroyed first, while that DC is still open.
    CUTKBufferDC buffer(paint.GetSafeHdc(), client);
    buffer.FillSolidRect(client, GetColorManager()->GetColor(COLOR_WINDOW));
    // This calls the list box's own procedure, not WindowProc, so painting does not re-enter
    // OnListPaint.
    DefWindowProc(WM_PAINT, reinterpret_cast<WPARAM>(buffer.GetSafeHdc()), 0);
    DrawThemedSelection(&buffer, client);
}

void CUTKControlComboBoxList::DrawThemedSelection(CDC* dc, const CRect& client)
{
    // The selected item is highlighted as the theme highlights a menu item, not in the
    // system's selection colour; owner-drawn lists draw their items themselves.
    CUTKPaintManager* paint = GetPaintManager();
    const int selected = GetCurSel();
    if (paint == nullptr || selected < 0 ||
        (GetStyle() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0) {
        return;
    }
    CRect item;
    // A selected item scrolled out of view has a rectangle that misses the client area, and
    // nothing is drawn for it.
    if (SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(selected),
                    reinterpret_cast<LPARAM>(&item)) == LB_ERR ||
        !CRect().IntersectRect(item, client)) {
        return;
    }
    CString text;
    GetText(selected, text);
    // The list box has already painted this row in the system's selection colours, so it is wiped
    // before the themed highlight and the text are drawn again.
    dc->FillSolidRect(item, GetColorManager()->GetColor(COLOR_WINDOW));
    paint->DrawRectangle(dc, item, TRUE, FALSE, TRUE, FALSE, FALSE, utkBarTypePopup,
                         utkBarPopup);
    CFont* font = CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT, 0, 0)));
    CUTKFontDC fontScope(dc, font);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(paint->GetRectangleTextColor(TRUE, FALSE, TRUE, FALSE, FALSE,
                                                  utkBarTypePopup, utkBarPopup));
    CRect textRect = item;
    textRect.left += 2;
    UTKScriptText::Draw(dc, text, textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void CUTKControlComboBoxList::OnListNcPaint()
{
    CWindowDC dc(this);
    CRect rc;
    GetWindowRect(&rc);
    // The window DC starts at the window's own corner, so the screen rectangle is moved to the
    // origin: (300,200)-(420,330) becomes (0,0)-(120,130).
    rc.OffsetRect(-rc.left, -rc.top);
    CUTKPaintManager* paint = GetPaintManager();
    const COLORREF frame = paint != nullptr ? paint->GetColor(43)
                                            : GetColorManager()->GetColor(COLOR_BTNSHADOW);
    dc.Draw3dRect(rc, frame, frame);
    // The second ring lies one pixel further in and takes the window colour, so the frame shows as
    // a single line.
    rc.DeflateRect(1, 1);
    const COLORREF inner = GetColorManager()->GetColor(COLOR_WINDOW);
    dc.Draw3dRect(rc, inner, inner);
}

void CUTKControlComboBoxList::OnListMouseMove(CPoint point)
{
    CRect client;
    GetClientRect(&client);
    if (!client.PtInRect(point)) {
        return;
    }
    const LRESULT hit = SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y));
    if (HIWORD(hit) != 0) {
        return; // outside every item
    }
    const int item = static_cast<int>(LOWORD(hit));
    // Setting the selection only when the item changes avoids repainting on each small move within
    // a row. The combo is not told here: hovering moves the highlight only, and the release
    // reports it.
    if (item != GetCurSel()) {
        SetCurSel(item);
    }
}

void CUTKControlComboBoxList::OnListLButtonUp()
{
    auto* combo = dynamic_cast<CUTKControlComboBox*>(m_pControlPopup);
    if (combo == nullptr) {
        return;
    }
    // The combo may be released by what its execution does.
    const auto comboHold = UTKHoldRef(combo);
    // Hovering did not report its selection, so the combo has to learn of the item before it
    // executes.
    combo->OnSelChanged();
    combo->OnExecute();
}

// ---- copying and saved state ----

void CUTKControlComboBoxList::Copy(CUTKCommandBar* pCommandBar, BOOL bRecursive)
{
    CUTKPopupBar::Copy(pCommandBar, bRecursive);
    auto* source = DYNAMIC_DOWNCAST(CUTKControlComboBoxList, pCommandBar);
    // Copying a list onto itself would add all its items a second time.
    if (source == nullptr || source == this) {
        return;
    }
    m_listIconId = source->m_listIconId;
    m_itemIcons = source->m_itemIcons;
    if (!CreateListWindow()) {
        return;
    }
    const int count = source->GetCount();
    for (int i = 0; i < count; ++i) {
        CString text;
        source->GetText(i, text);
        // The returned index is used, not i, because a sorted list chooses the position itself:
        // adding "a" after "b" gives 0, not 1.
        const int index = AddString(text);
        if (index >= 0) {
            // The item data is copied as a bare value, so if it holds a pointer, both lists refer
            // to the same object.
            SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(index),
                        ::SendMessageW(source->m_hWnd, LB_GETITEMDATA, static_cast<WPARAM>(i), 0));
        }
    }
}

void CUTKControlComboBoxList::DoPropExchange(CUTKPropExchange* pPX)
{
    CUTKPopupBar::DoPropExchange(pPX);
    if (pPX == nullptr) {
        return;
    }
    // The same test guards storing and loading, so data with schema 23 or lower neither contains
    // the icon id nor is searched for it, and m_listIconId keeps its value.
    if (pPX->m_nSchema > kListSchemaIconId) {
        (void)ExchangeIntPropDefault(pPX, L"ListIconId", m_listIconId, -1);
    }
    const auto items = UTKAdoptRef(pPX->GetSection(L"Items"));
    if (!items) {
        return;
    }
    if (pPX->IsStoring()) {
        // A list whose window was never created is stored with a count of 0. Only the texts are
        // saved; item data, which Copy carries over, is not.
        const int count = m_hWnd != nullptr ? GetCount() : 0;
        items->WriteCount(static_cast<DWORD>(count));
        for (int i = 0; i < count; ++i) {
            CString name;
            name.Format(L"Item%i", i);
            CString text;
            GetText(i, text);
            // Written even when empty: a missing item ends the list when it is read back.
            (void)ExchangeStringProp(items.Get(), name, text);
        }
        return;
    }
    // Everything is read first: a section cut short or damaged leaves the list as it was, and
    // reading stops at the first missing item whatever the stored count says.
    const DWORD count = items->ReadCount();
    std::vector<CString> texts;
    // The fixed limit applies besides the stored count, so an absurdly large count cannot keep the
    // loop running.
    for (DWORD i = 0; i < count && i < kMaxStoredItems; ++i) {
        CString name;
        name.Format(L"Item%i", static_cast<int>(i));
        CString text;
        if (!ExchangeStringProp(items.Get(), name, text)) {
            break;
        }
        texts.push_back(text);
    }
    if (!CreateListWindow()) {
        return;
    }
    // The old items go only once the new texts are read and a window exists, so loading replaces
    // the list and does not add to it.
    ResetContent();
    for (const CString& text : texts) {
        AddString(text);
    }
}
