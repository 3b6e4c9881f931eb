/*
 * Holds the state of one tab and draws its icon. Setters ignore an unchanged value; otherwise they
 * store it and ask the owning manager for a new layout or, for a colour, a redraw. The manager
 * pointer is null for a tab outside a strip, and then only the stored value changes. DrawImage
 * paints the icon upright or sends it through DrawRotatedImage, which turns pixels in two
 * off-screen bitmaps.
 */
#include "toolkit/tabmanager/CUTKTabManagerItem.h"

#include "toolkit/common/CUTKDrawHelpers.h"
#include "toolkit/tabmanager/CUTKTabManager.h"
#include "toolkit/tabmanager/CUTKTabPaintManager.h"
#include "toolkit/tabmanager/TabIconSeam.h"
#include "toolkit/tabmanager/TabMarkupSeam.h"

#include <cstdint>

CUTKTabManagerItem::CUTKTabManagerItem() = default;

CUTKTabManagerItem::~CUTKTabManagerItem()
{
    DeleteButtons();
}

void CUTKTabManagerItem::DeleteButtons()
{
    // Taken out first: a button's destructor looks at its manager's hot button.
    std::vector<CUTKTabManagerNavigateButton*> buttons;
    buttons.swap(m_arrButtons);
    for (CUTKTabManagerNavigateButton* button : buttons) {
        delete button;
    }
}

void CUTKTabManagerItem::SetVisible(BOOL visible)
{
    if (m_bVisible != visible) {
        m_bVisible = visible;
        Reposition();
    }
}

// The tab may live on through references held elsewhere, but from here on it acts as detached. The
// destructor's later DeleteButtons then finds an empty list.
void CUTKTabManagerItem::OnRemoved()
{
    DeleteButtons();
    m_pTabManager = nullptr;
}

void CUTKTabManagerItem::SetCaption(const CString& caption)
{
    if (m_strCaption == caption) {
        return;
    }
    m_strCaption = caption;
    // The old markup is dropped first so that it can't outlast its text. It stays null when the
    // tab has no manager or the manager has no markup context at this moment.
    m_pMarkupCaption = nullptr;
    if (m_pTabManager != nullptr) {
        if (CUTKMarkupContext* context = m_pTabManager->GetMarkupContext()) {
            m_pMarkupCaption = TabMarkupParseText(context, caption);
        }
    }
    Reposition();
}

CString CUTKTabManagerItem::GetCaption() const
{
    return m_pTabManager != nullptr ? m_pTabManager->GetItemCaption(this) : m_strCaption;
}

COLORREF CUTKTabManagerItem::GetColor() const
{
    return m_pTabManager != nullptr ? m_pTabManager->GetItemColor(this)
                                    : CUTKTabManager::ResolveAutomaticColor(m_clrItem);
}

void CUTKTabManagerItem::SetColor(COLORREF color)
{
    if (m_clrItem != color) {
        m_clrItem = color;
        if (m_pTabManager != nullptr) {
            // A colour doesn't affect sizes, so the tab's own rectangle is redrawn without a new
            // layout.
            m_pTabManager->RedrawControl(&m_rcItem, FALSE);
        }
    }
}

void CUTKTabManagerItem::SetEnabled(BOOL enabled)
{
    if (m_bEnabled != enabled) {
        m_bEnabled = enabled;
        Reposition();
    }
}

// Goes straight to OnItemClick, so OnBeforeItemClick gets no chance to refuse.
void CUTKTabManagerItem::Select()
{
    if (m_pTabManager != nullptr) {
        m_pTabManager->OnItemClick(this);
    }
}

// Relies on m_nIndex being current. The strip's reference is released in the call, so the tab may
// be gone on return unless the caller holds one.
void CUTKTabManagerItem::Remove()
{
    if (m_pTabManager != nullptr) {
        (void)m_pTabManager->DeleteItem(m_nIndex);
    }
}

void CUTKTabManagerItem::Reposition()
{
    if (m_pTabManager != nullptr) {
        m_pTabManager->Reposition();
    }
}

void CUTKTabManagerItem::SetRect(int left, int top, int right, int bottom)
{
    m_rcItem.SetRect(left, top, right, bottom);
    // An empty rectangle contains no point, so the buttons can't be hit at their old places until
    // they are positioned again.
    for (CUTKTabManagerNavigateButton* button : m_arrButtons) {
        button->SetRect(0, 0, 0, 0);
    }
}

BOOL CUTKTabManagerItem::IsSelected() const
{
    return m_pTabManager != nullptr && m_pTabManager->GetSelectedItem() == this;
}

BOOL CUTKTabManagerItem::IsHot() const
{
    return m_pTabManager != nullptr && m_pTabManager->GetHotItem() == this;
}

// The order sets the priority: disabled beats hot, and hot beats selected, so a selected tab under
// the mouse gets the hot icon.
int CUTKTabManagerItem::IconState() const
{
    if (!m_bEnabled) {
        return tabIconDisabled;
    }
    if (IsHot()) {
        return tabIconHot;
    }
    return IsSelected() ? tabIconChecked : tabIconNormal;
}

void CUTKTabManagerItem::DrawImage(CDC* dc, CRect rect, CUTKImageManagerIcon* icon)
{
    if (m_pTabManager == nullptr || dc == nullptr) {
        return;
    }
    CUTKTabPaintManager* paint = m_pTabManager->GetPaintManager();
    const int position = m_pTabManager->GetPosition();
    // Only a square can be turned in place. If the rotated drawing fails, the icon is drawn
    // upright instead.
    if (rect.Width() == rect.Height() && paint != nullptr && paint->m_bRotateImageOnVerticalDraw &&
        (position == CUTKTabPaintManager::positionLeft ||
         position == CUTKTabPaintManager::positionRight)) {
        if (DrawRotatedImage(dc, rect, icon)) {
            return;
        }
    }
    (void)TabIconDraw(icon, dc, rect.TopLeft(), rect.Size(), IconState());
}

namespace {

// A square 32-bit DIB section with its pixels; the bitmap is deleted with the object.
class SquareDib {
public:
    explicit SquareDib(int side) : m_side(side)
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = side;
        // A positive height makes the bitmap bottom-up, so y = 0 in At is the lowest line. Rows of
        // 32-bit pixels need no padding, which is why At can multiply by the side alone.
        info.bmiHeader.biHeight = side;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        m_bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        m_bits = static_cast<uint32_t*>(bits);
    }
    ~SquareDib()
    {
        if (m_bitmap != nullptr) {
            ::DeleteObject(m_bitmap);
        }
    }
    // A copy would delete the same bitmap twice.
    SquareDib(const SquareDib&) = delete;
    SquareDib& operator=(const SquareDib&) = delete;
    BOOL IsValid() const { return m_bitmap != nullptr && m_bits != nullptr; }
    HBITMAP Bitmap() const { return m_bitmap; }
    uint32_t& At(int x, int y) { return m_bits[y * m_side + x]; }

private:
    int m_side;
    HBITMAP m_bitmap = nullptr;
    uint32_t* m_bits = nullptr;
};

}  // namespace

// Turns a copy of the background one way, draws the icon upright on it and turns the result back.
// The background ends as it was, and the icon lies a quarter turn anticlockwise. On FALSE nothing
// has been drawn to dc.
BOOL CUTKTabManagerItem::DrawRotatedImage(CDC* dc, CRect rect, CUTKImageManagerIcon* icon)
{
    const int side = rect.Width();
    if (dc == nullptr || side <= 0 || side != rect.Height()) {
        return FALSE;
    }
    SquareDib first(side);
    SquareDib second(side);
    if (!first.IsValid() || !second.IsValid()) {
        return FALSE;
    }
    CDC memory;
    if (!memory.CreateCompatibleDC(dc)) {
        return FALSE;
    }
    HGDIOBJ old = memory.SelectObject(first.Bitmap());
    // GDI may batch this copy, so the flush after it must come before the pixels are read
    // directly; the icon drawing below needs the same.
    memory.BitBlt(0, 0, side, side, dc, rect.left, rect.top, SRCCOPY);
    ::GdiFlush();
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // With a side of 4, pixel (1, 0) goes to (0, 2). The second loop reads (0, 2) back
            // into (1, 0), so the two mappings must stay exact inverses.
            second.At(y, side - 1 - x) = first.At(x, y);
        }
    }
    memory.SelectObject(second.Bitmap());
    (void)TabIconDraw(icon, &memory, CPoint(0, 0), CSize(side, side), IconState());
    ::GdiFlush();
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            first.At(x, y) = second.At(y, side - 1 - x);
        }
    }
    // Takes the bitmaps out of the memory DC before first is drawn, since a bitmap can be selected
    // into only one DC at a time.
    memory.SelectObject(old);
    dc->DrawState(rect.TopLeft(), rect.Size(), first.Bitmap(), DST_BITMAP);
    return TRUE;
}
