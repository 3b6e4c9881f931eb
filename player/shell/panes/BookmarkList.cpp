// The bookmark pane's list with its names drawn by script (BookmarkList.h).
#include "player/shell/panes/BookmarkList.h"

#include "platform/base/CSelectGuard.h"
#include "toolkit/common/text/UTKScriptText.h"

#include <string>

namespace {

// The longest name a cell shows; the list keeps no more either.
constexpr int kNameLimit = 1024;

}  // namespace

// Custom draw narrows from the list to its rows and then to their cells, each stage asking for the
// next. At the cell stage only the name column goes to DrawName, whose answer decides whether the
// list skips its own painting. DrawName returns false before it has painted anything, so the list
// can still draw the cell normally.
BEGIN_MESSAGE_MAP(BookmarkList, CListCtrlEx)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnNameDraw)
END_MESSAGE_MAP()

void BookmarkList::OnNameDraw(NMHDR* header, LRESULT* result)
{
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(header);
    switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        *result = CDRF_NOTIFYITEMDRAW;
        return;
    case CDDS_ITEMPREPAINT:
        *result = CDRF_NOTIFYSUBITEMDRAW;
        return;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
        *result = draw->iSubItem == kNameColumn && DrawName(*draw) ? CDRF_SKIPDEFAULT
                                                                    : CDRF_DODEFAULT;
        return;
    default:
        *result = CDRF_DODEFAULT;
        return;
    }
}

bool BookmarkList::DrawName(const NMLVCUSTOMDRAW& draw)
{
    const int row = static_cast<int>(draw.nmcd.dwItemSpec);
    std::wstring name(kNameLimit, L'\0');
    LVITEMW item{};
    item.iSubItem = kNameColumn;
    item.pszText = name.data();
    item.cchTextMax = kNameLimit;
    // The message returns the number of characters copied. The buffer size includes the
    // terminating null, so at most 1023 characters of a name arrive.
    const auto length = static_cast<int>(
        SendMessage(LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item)));
    name.resize(static_cast<size_t>(length > 0 ? length : 0));
    const HDC dc = draw.nmcd.hdc;
    // The list's font has to be in the device context before NeedsScripts is asked, since that
    // call is given the context to judge the name with.
    CSelectGuard font(dc, reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT)));
    if (!UTKScriptText::NeedsScripts(dc, name.c_str(), static_cast<int>(name.size()))) {
        return false;
    }
    RECT cell{};
    // LVM_GETSUBITEMRECT takes its input through the rectangle: top holds the column index and
    // left the part wanted. Both are overwritten by the result.
    cell.top = kNameColumn;
    cell.left = LVIR_LABEL;
    if (SendMessage(LVM_GETSUBITEMRECT, static_cast<WPARAM>(row),
                    reinterpret_cast<LPARAM>(&cell)) == 0) {
        return false;
    }
    // The list's own colours: the highlight for a selected row while the list has the focus,
    // the face colour for one it keeps showing without it.
    const bool selected =
        (SendMessage(LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_SELECTED) & LVIS_SELECTED) !=
        0;
    COLORREF text = static_cast<COLORREF>(SendMessage(LVM_GETTEXTCOLOR));
    COLORREF back = static_cast<COLORREF>(SendMessage(LVM_GETTEXTBKCOLOR));
    // Without a text background of its own, a cell takes the list's background colour.
    if (back == CLR_NONE || back == CLR_DEFAULT) {
        back = static_cast<COLORREF>(SendMessage(LVM_GETBKCOLOR));
    }
    if (selected && ::GetFocus() == m_hWnd) {
        text = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
        back = ::GetSysColor(COLOR_HIGHLIGHT);
    } else if (selected && (GetStyle() & LVS_SHOWSELALWAYS) != 0) {
        text = ::GetSysColor(COLOR_BTNTEXT);
        back = ::GetSysColor(COLOR_BTNFACE);
    }
    if (text == CLR_DEFAULT) {
        text = ::GetSysColor(COLOR_WINDOWTEXT);
    }
    // If there is still no real colour, nothing is filled and what lies under the cell stays
    // visible.
    if (back != CLR_NONE && back != CLR_DEFAULT) {
        // An opaque ExtTextOut with no text fills the rectangle with the background colour. The
        // fill covers the whole cell, because the list will not paint it once this returns true.
        const COLORREF oldBack = ::SetBkColor(dc, back);
        ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &cell, nullptr, 0, nullptr);
        ::SetBkColor(dc, oldBack);
    }
    // Colour and mode are put back afterwards, as the context belongs to the list's paint cycle.
    const COLORREF oldText = ::SetTextColor(dc, text);
    const int oldMode = ::SetBkMode(dc, TRANSPARENT);
    RECT label = cell;
    // The text is inset on both sides: a cell from 100 to 200 gets its text between 106 and 194,
    // with an ellipsis if it is too long.
    label.left += kTextIndent;
    label.right -= kTextIndent;
    UTKScriptText::Draw(dc, name.c_str(), static_cast<int>(name.size()), &label,
                        DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    ::SetBkMode(dc, oldMode);
    ::SetTextColor(dc, oldText);
    return true;
}
