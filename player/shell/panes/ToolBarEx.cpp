// The pane toolbar made in place of a placeholder, with 32-bit images from a strip resource.
#include "player/shell/panes/ToolBarEx.h"

#include "imaging/UTKImageFunctions.h"

#include <commctrl.h>

IMPLEMENT_DYNAMIC(ToolBarEx, CToolBar)

BEGIN_MESSAGE_MAP(ToolBarEx, CToolBar)
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

ToolBarEx::ToolBarEx() = default;
ToolBarEx::~ToolBarEx() = default;

int ToolBarEx::ImageCountOfStrip(int width, int height)
{
    if (height <= 0 || width <= 0) {
        return 0;
    }
    return width / height;
}

BOOL ToolBarEx::CreateInPlace(CWnd* parent, CWnd* placeholder, UINT toolBarId, UINT imageId)
{
    if (parent == nullptr || placeholder == nullptr || placeholder->m_hWnd == nullptr) {
        return FALSE;
    }
    if (!CreateEx(parent, TBSTYLE_FLAT | TBSTYLE_TRANSPARENT | TBSTYLE_TOOLTIPS,
                  WS_CHILD | WS_VISIBLE | CBRS_ALIGN_BOTTOM, CRect(0, 0, 0, 0), AFX_IDW_TOOLBAR)) {
        return FALSE;
    }
    // The buttons come from the toolbar resource; its pictures are the PNG strip's, so a
    // bitmap of the same id (which the plain load wants as well) need not exist.
    if (!LoadToolBar(toolBarId) && GetCount() == 0) {
        return FALSE;
    }
    SetExtendedStyle(TBSTYLE_EX_DRAWDDARROWS);
    for (INT_PTR i = 0; i < m_dropDownIds.GetSize(); ++i) {
        const int index = CommandToIndex(m_dropDownIds[i]);
        if (index >= 0) {
            SetButtonStyle(index, GetButtonStyle(index) | TBSTYLE_DROPDOWN);
        }
    }
    const CSize size = CalcFixedLayout(FALSE, TRUE);
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    ::GetWindowPlacement(placeholder->m_hWnd, &placement);
    placement.rcNormalPosition.right = placement.rcNormalPosition.left + size.cx;
    placement.rcNormalPosition.bottom = placement.rcNormalPosition.top + size.cy;
    ::SetWindowPlacement(placeholder->m_hWnd, &placement);
    ::SetWindowPlacement(m_hWnd, &placement);
    placeholder->ShowWindow(SW_HIDE);
    (void)SetImages(imageId);
    return TRUE;
}

void ToolBarEx::StyleTips()
{
    if (m_tipsStyled) {
        return;
    }
    // Wine's toolbar makes its tip window only when asked for it or when the mouse first moves
    // over the bar: asked for at creation, every pane bar made a top-level window that the
    // start-up waited for.
    if (CToolTipCtrl* tips = GetToolTips()) {
        if (tips->m_hWnd != nullptr) {
            tips->ModifyStyle(0, TTS_ALWAYSTIP);
            m_tipsStyled = true;
        }
    }
}

void ToolBarEx::OnMouseMove(UINT flags, CPoint point)
{
    StyleTips();
    CToolBar::OnMouseMove(flags, point);
}

BOOL ToolBarEx::SetImages(UINT imageId)
{
    BOOL alpha = FALSE;
    HBITMAP strip = LoadResourceBitmap(imageId, &alpha);
    if (strip == nullptr) {
        return FALSE;
    }
    BITMAP header{};
    ::GetObjectW(strip, sizeof(header), &header);
    const int height = header.bmHeight < 0 ? -header.bmHeight : header.bmHeight;
    const int count = ImageCountOfStrip(header.bmWidth, height);
    // A strip without height or narrower than one square image has no images: the toolbar
    // keeps the ones it has (the count would divide by the height).
    if (count <= 0) {
        ::DeleteObject(strip);
        return FALSE;
    }
    CImageList images;
    if (!images.Create(height, height, ILC_COLOR32 | ILC_MASK, count, 1)) {
        ::DeleteObject(strip);
        return FALSE;
    }
    CBitmap bitmap;
    bitmap.Attach(strip);
    const int added = images.Add(&bitmap, RGB(0xC0, 0xC0, 0xC0));
    bitmap.DeleteObject();
    if (added < 0) {
        images.DeleteImageList();
        return FALSE;
    }
    SendMessage(TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images.m_hImageList));
    m_images.DeleteImageList();
    m_images.Attach(images.Detach());
    return TRUE;
}
