// The gallery's items collection and its items: storage, sizes and the default item drawing.
#include "toolkit/controls/CUTKControlGalleryItems.h"

#include "toolkit/common/CUTKImageManager.h"
#include "toolkit/controls/CUTKControlGallery.h"
#include "toolkit/controls/CUTKControlGalleryPaintManager.h"
#include "toolkit/themes/CUTKPaintManager.h"
#include "toolkit/common/text/UTKScriptText.h"

// Stores gallery items and draws one item at a time. The collection keeps counted references,
// while each item holds a plain pointer back to it, from which it takes the default size and the
// images. Insertion and removal keep that pointer and the item's index in step with the list. They
// also raise the change count, as does a new common size, so that a layout made earlier can be
// recognised as stale.
IMPLEMENT_DYNAMIC(CUTKControlGalleryItem, CCmdTarget)
IMPLEMENT_DYNAMIC(CUTKControlGalleryItems, CCmdTarget)

CUTKControlGalleryItem::CUTKControlGalleryItem() = default;

CUTKControlGalleryItem::~CUTKControlGalleryItem() = default;

// An own size counts only when both parts are zero or more: (40, -1) falls through to the
// collection's size, 20 by 20 by default. It is tested before the label case, so a label can be
// given another height than 19. An item outside a collection measures (0, 0).
CSize CUTKControlGalleryItem::GetSize()
{
    if (m_size.cx >= 0 && m_size.cy >= 0) {
        return m_size;
    }
    if (m_label) {
        return CSize(0, 19);
    }
    return m_items != nullptr ? m_items->GetItemSize() : CSize(0, 0);
}

void CUTKControlGalleryItem::Draw(CDC* pDC, CUTKControlGallery* gallery, CRect rc, BOOL enabled,
                                  BOOL selected, BOOL pressed, BOOL checked)
{
    if (pDC == nullptr || gallery == nullptr) {
        return;
    }
    CUTKPaintManager* paint = gallery->GetPaintManager();
    if (paint == nullptr) {
        return;
    }
    if (m_label) {
        if (auto* painter = paint->GetGalleryPaintManager()) {
            painter->DrawLabel(pDC, this, rc);
        }
        return;
    }
    IUTKControlSite* bar = gallery->GetParentSite();
    // A gallery without a parent site is drawn in popup style.
    const int barType = bar != nullptr ? bar->GetType() : utkBarTypePopup;
    const int barPosition = bar != nullptr ? bar->GetPosition() : utkBarPopup;
    if (selected || pressed || checked) {
        // The highlight goes down first, so that the swatch, image or caption lies on top of it.
        paint->DrawRectangle(pDC, rc, selected, pressed, enabled, checked, FALSE, barType,
                             barPosition);
    }
    CRect inner = rc;
    // Leaves a rim of highlight visible round the content: a 20 by 20 item keeps 14 by 14 for its
    // swatch or image.
    inner.DeflateRect(3, 3);
    if (m_color != CLR_NONE) {
        pDC->FillSolidRect(&inner, enabled ? m_color : ::GetSysColor(COLOR_BTNFACE));
        // A thin frame keeps pale swatches apart from the face.
        const COLORREF frame = ::GetSysColor(COLOR_BTNSHADOW);
        pDC->FillSolidRect(inner.left, inner.top, inner.Width(), 1, frame);
        // The bottom and right edges of a rectangle are exclusive, hence the - 1: with inner
        // running from 3 to 17, the last row is 16.
        pDC->FillSolidRect(inner.left, inner.bottom - 1, inner.Width(), 1, frame);
        pDC->FillSolidRect(inner.left, inner.top, 1, inner.Height(), frame);
        pDC->FillSolidRect(inner.right - 1, inner.top, 1, inner.Height(), frame);
        return;
    }
    CUTKImageManager* images = m_items != nullptr ? m_items->GetImageManager() : nullptr;
    const int imageId = GetImageID();
    // With no image id set this is the item's own id, so an item whose id is 0 goes on to its
    // caption. So does one whose image the manager can't find.
    if (images != nullptr && imageId > 0) {
        const CSize size(inner.Width(), inner.Height());
        if (CUTKImageManagerIcon* icon = images->GetImage(static_cast<UINT>(imageId), size.cx)) {
            paint->DrawImage(pDC, inner.TopLeft(), size, icon, selected, pressed, enabled, checked,
                             FALSE, FALSE);
            return;
        }
    }
    if (!m_caption.IsEmpty()) {
        const int oldMode = pDC->SetBkMode(TRANSPARENT);
        const COLORREF oldColor = pDC->SetTextColor(paint->GetRectangleTextColor(
            selected, pressed, enabled, checked, FALSE, barType, barPosition));
        CFont* oldFont = pDC->SelectObject(&paint->m_fontRegular);
        UTKScriptText::Draw(pDC->GetSafeHdc(), m_caption, m_caption.GetLength(), &inner,
                            DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
        // The device context belongs to the caller, so font, colour and mode go back as they were.
        pDC->SelectObject(oldFont);
        pDC->SetTextColor(oldColor);
        pDC->SetBkMode(oldMode);
    }
}

CUTKControlGalleryItems::CUTKControlGalleryItems() = default;

CUTKControlGalleryItems::~CUTKControlGalleryItems()
{
    // Items may outlive the collection through references held elsewhere, so their back pointers
    // have to be cleared here.
    RemoveAll();
    SetImageManager(nullptr);
}

CUTKControlGalleryItem* CUTKControlGalleryItems::AddItem(int id, LPCWSTR caption)
{
    auto* item = new CUTKControlGalleryItem();
    item->SetID(id);
    item->SetCaption(caption);
    item->SetToolTip(caption);
    // The reference that comes with new passes to the list; releasing it here as well would free
    // the item too early.
    return InsertItem(GetItemCount(), item);
}

CUTKControlGalleryItem* CUTKControlGalleryItems::AddLabel(LPCWSTR caption)
{
    auto* item = new CUTKControlGalleryItem();
    item->SetLabel(TRUE);
    item->SetCaption(caption);
    return InsertItem(GetItemCount(), item);
}

CUTKControlGalleryItem* CUTKControlGalleryItems::InsertItem(int index, CUTKControlGalleryItem* item)
{
    if (item == nullptr) {
        return nullptr;
    }
    if (index < 0 || index > GetItemCount()) {
        index = GetItemCount();
    }
    item->m_items = this;
    // Adopts the caller's reference without adding another, so the list's release on removal
    // balances it.
    m_items.insert(m_items.begin() + index, UTKAdoptRef(item));
    Renumber();
    return item;
}

void CUTKControlGalleryItems::Remove(int index)
{
    if (index < 0 || index >= GetItemCount()) {
        return;
    }
    // Moving the reference out first keeps the item alive past the erase, so its back pointer can
    // still be cleared.
    CUTKRef<CUTKControlGalleryItem> item = std::move(m_items[static_cast<size_t>(index)]);
    m_items.erase(m_items.begin() + index);
    item->m_items = nullptr;
    item.Reset();  // the list's reference
    Renumber();
}

void CUTKControlGalleryItems::RemoveAll()
{
    std::vector<CUTKRef<CUTKControlGalleryItem>> items;
    // Empties the list before any item is released, so code run by an item's destruction finds no
    // half-cleared collection.
    items.swap(m_items);
    for (CUTKRef<CUTKControlGalleryItem>& item : items) {
        item->m_items = nullptr;
        item.Reset();
    }
    ++m_changes;
}

CUTKControlGalleryItem* CUTKControlGalleryItems::GetItem(int index) const
{
    if (index < 0 || index >= GetItemCount()) {
        return nullptr;
    }
    return m_items[static_cast<size_t>(index)].Get();
}

void CUTKControlGalleryItems::SetItemSize(CSize size)
{
    m_itemSize = size;
    ++m_changes;
}

void CUTKControlGalleryItems::SetImageManager(CUTKImageManager* imageManager)
{
    if (imageManager == m_imageManager) {
        return;
    }
    m_imageManager = imageManager;
}

BOOL CUTKControlGalleryItems::PreDrawItem(CDC*, CUTKControlGallery*, CUTKControlGalleryItem*, CRect,
                                          BOOL, BOOL, BOOL, BOOL)
{
    // By default nothing is drawn here, which leaves the work to the item's own Draw.
    return FALSE;
}

// Restores the rule that an item's index equals its position: after an insert at 1, the former
// items 1 and 2 become 2 and 3. It walks the whole list on each insert or removal.
void CUTKControlGalleryItems::Renumber()
{
    for (size_t i = 0; i < m_items.size(); ++i) {
        m_items[i]->m_index = static_cast<int>(i);
    }
    ++m_changes;
}
