// The items a gallery shows and the collection that holds them. A gallery has no item list of
// its own: the collection rides on the gallery's action (its attached object), so every gallery
// bound to one command shows the same items. Items are pictures from the collection's image
// manager, plain colour swatches, or text; labels are group headings spanning a whole row.
#pragma once

#include "platform/framework/Framework.h"
#include "platform/framework/window/FrameworkWindows.h"
#include "toolkit/common/CUTKRef.h"

#include <windows.h>

#include <vector>

class CDC;
class CUTKControlGallery;
class CUTKControlGalleryItems;
class CUTKImageManager;

class CUTKControlGalleryItem : public CCmdTarget {
    DECLARE_DYNAMIC(CUTKControlGalleryItem)

public:
    CUTKControlGalleryItem();
    ~CUTKControlGalleryItem() override;

    // Width and height; a width of 0 takes the whole row. The item's own size when set, else
    // the collection's item size (a label is as wide as the row).
    virtual CSize GetSize();
    // Draws the item: a label through the gallery painter, else the highlight for the state,
    // then the swatch, the image or the caption.
    virtual void Draw(CDC* pDC, CUTKControlGallery* gallery, CRect rc, BOOL enabled, BOOL selected,
                      BOOL pressed, BOOL checked);

    int GetID() const { return m_id; }
    void SetID(int id) { m_id = id; }
    int GetIndex() const { return m_index; }
    // The image id, or the item id when no image id is set (negative).
    int GetImageID() const { return m_imageId < 0 ? m_id : m_imageId; }
    void SetImageID(int imageId) { m_imageId = imageId; }
    CString GetCaption() const { return m_caption; }
    void SetCaption(LPCWSTR caption) { m_caption = caption ? caption : L""; }
    CString GetToolTip() const { return m_tooltip; }
    void SetToolTip(LPCWSTR tooltip) { m_tooltip = tooltip ? tooltip : L""; }
    CString GetDescription() const { return m_description; }
    void SetDescription(LPCWSTR description) { m_description = description ? description : L""; }
    BOOL IsLabel() const { return m_label; }
    void SetLabel(BOOL label) { m_label = label; }
    BOOL GetEnabled() const { return m_enabled; }
    void SetEnabled(BOOL enabled) { m_enabled = enabled; }
    // A size of its own; (-1, -1) returns to the collection's.
    void SetSize(CSize size) { m_size = size; }
    // A swatch colour filled into the item; CLR_NONE draws the image or the caption instead.
    COLORREF GetColor() const { return m_color; }
    void SetColor(COLORREF color) { m_color = color; }
    CUTKControlGalleryItems* GetItems() const { return m_items; }

private:
    friend class CUTKControlGalleryItems;

    int m_id = 0;
    int m_index = -1;
    int m_imageId = -1;
    CString m_caption;
    CString m_tooltip;
    CString m_description;
    BOOL m_label = FALSE;
    BOOL m_enabled = TRUE;
    CSize m_size{-1, -1};
    COLORREF m_color = CLR_NONE;
    CUTKControlGalleryItems* m_items = nullptr;  // not owned
};

class CUTKControlGalleryItems : public CCmdTarget {
    DECLARE_DYNAMIC(CUTKControlGalleryItems)

public:
    CUTKControlGalleryItems();
    ~CUTKControlGalleryItems() override;

    // Adds an item (or a label) at the end; the collection holds it.
    CUTKControlGalleryItem* AddItem(int id, LPCWSTR caption = nullptr);
    CUTKControlGalleryItem* AddLabel(LPCWSTR caption);
    // Takes over the caller's reference; an index outside the list appends.
    CUTKControlGalleryItem* InsertItem(int index, CUTKControlGalleryItem* item);
    void Remove(int index);
    void RemoveAll();

    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    // Null outside the list.
    CUTKControlGalleryItem* GetItem(int index) const;

    CSize GetItemSize() const { return m_itemSize; }
    void SetItemSize(CSize size);
    // The images of the items (tooltips and drawing); the collection holds a reference.
    CUTKImageManager* GetImageManager() const { return m_imageManager; }
    void SetImageManager(CUTKImageManager* imageManager);
    // When set, a change of selection redraws only the rectangles of the changed items.
    BOOL IsClipItems() const { return m_clipItems; }
    void SetClipItems(BOOL clip) { m_clipItems = clip; }

    // TRUE when it drew the item itself; the item's own drawing is skipped then.
    virtual BOOL PreDrawItem(CDC* pDC, CUTKControlGallery* gallery, CUTKControlGalleryItem* item,
                             CRect rc, BOOL enabled, BOOL selected, BOOL pressed, BOOL checked);

    // Counts every change of the list or the sizes, so galleries know when to lay out again.
    DWORD GetChangeCount() const { return m_changes; }

private:
    void Renumber();

    std::vector<CUTKRef<CUTKControlGalleryItem>> m_items;
    CSize m_itemSize{20, 20};
    CUTKRef<CUTKImageManager> m_imageManager;
    BOOL m_clipItems = TRUE;
    DWORD m_changes = 0;
};
