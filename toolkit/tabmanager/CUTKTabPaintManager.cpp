/*
 * Holds the look shared by the attached tab managers and directs their layout and painting. It
 * owns one appearance set, which lays out and draws the tabs, and one colour set, which fills
 * backgrounds; both point back to this object for settings and fonts. Choosing an appearance also
 * installs that appearance's default colours, so a different colour has to be set afterwards.
 * Changes of appearance, colour, position or layout end in OnPropertyChanged, which passes the
 * news to each attached manager. The remaining methods are measuring and drawing helpers that turn
 * margins to the strip's side or shorten text to fit.
 */
#include "toolkit/tabmanager/CUTKTabPaintManager.h"

#include "toolkit/common/CUTKColorManager.h"
#include "toolkit/common/CUTKFontDC.h"
#include "toolkit/common/CUTKPenDC.h"
#include "toolkit/common/UTKDrawFunctions.h"
#include "toolkit/tabmanager/CUTKTabManager.h"
#include "toolkit/tabmanager/CUTKTabPaintManagerAppearanceSet.h"
#include "toolkit/tabmanager/CUTKTabPaintManagerAppearanceSets.h"
#include "toolkit/tabmanager/CUTKTabPaintManagerColorSet.h"
#include "toolkit/tabmanager/CUTKTabPaintManagerColorSets.h"

#include <algorithm>

namespace {

// Selects no new colours: CreateTabColorSet returns null for it and SetColorSet then keeps the
// present set. SetColor(512) still stores 512 and notifies the managers.
constexpr int kColorSetKeep = 512;

}  // namespace

// The caller owns the result. It is never null: 0 and any unknown number give the plain property
// page.
CUTKTabPaintManager::CAppearanceSet* CreateTabAppearanceSet(int appearance)
{
    using PM = CUTKTabPaintManager;
    switch (appearance) {
    case 1:
        return new PM::CAppearanceSetPropertyPageSelected();
    case 2:
        return new PM::CAppearanceSetPropertyPageFlat();
    case 3:
        return new PM::CAppearanceSetPropertyPage2003();
    case 4:
        return new PM::CAppearanceSetStateButtons();
    case 5:
        return new PM::CAppearanceSetVisualStudio();
    case 6:
        return new PM::CAppearanceSetFlat();
    case 7:
        return new PM::CAppearanceSetExcel();
    case 8:
        return new PM::CAppearanceSetVisio();
    case 9:
        return new PM::CAppearanceSetVisualStudio2005();
    case 10:
        return new PM::CAppearanceSetPropertyPage2007();
    case 11:
        return new PM::CAppearanceSetPropertyPageAccess2007();
    default:
        return new PM::CAppearanceSetPropertyPage();
    }
}

// The caller owns the result. Apart from the keep value, a number without a case of its own gives
// the default set; 6, for instance, is not read as 2 and 4 combined.
CUTKTabPaintManager::CColorSet* CreateTabColorSet(int color)
{
    switch (color) {
    case kColorSetKeep:
        return nullptr;
    case 2:
        return new CUTKTabPaintManager::CColorSetVisualStudio2003();
    case 4:
        return new CUTKTabPaintManager::CColorSetOffice2003();
    case 8:
        return new CUTKTabPaintManager::CColorSetWinNative();
    case 16:
        return new CUTKTabPaintManager::CColorSetVisualStudio2005();
    case 32:
        return new CUTKTabPaintManager::CColorSetOffice2007();
    case 64:
        return new CUTKTabPaintManager::CColorSetVisualStudio2008();
    case 128:
        return new CUTKTabPaintManager::CColorSetOffice2007Access();
    case 256:
        return new CUTKTabPaintManager::CColorSetVisualStudio2010();
    default:
        return new CUTKTabPaintManager::CColorSetDefault();
    }
}

CUTKTabPaintManager::CUTKTabPaintManager()
{
    const CUTKGlobalColorsFresh fresh;
    // Installs the first appearance set. The layout and drawing methods use m_pAppearanceSet
    // without a null check, and SetAppearanceSet never replaces it with null.
    SetAppearance(0);
    RefreshMetrics();
}

// Sets passed to SetAppearanceSet or SetColorSet belong to this object from then on and must come
// from new.
CUTKTabPaintManager::~CUTKTabPaintManager()
{
    delete m_pColorSet;
    delete m_pAppearanceSet;
}

void CUTKTabPaintManager::DrawTabControl(CUTKTabManager* manager, CDC* dc, CRect rect)
{
    m_pAppearanceSet->DrawTabControl(manager, dc, rect);
}

// Reduces rect to the area left for the page. The frame inset of 2, 1, 2, 2 is written for a strip
// at the top and is turned to the actual side. Without tabs the appearance takes nothing off.
void CUTKTabPaintManager::AdjustClientRect(CUTKTabManager* manager, CRect& rect)
{
    if (m_bStaticFrame) {
        DeflateRectForTabPosition(rect, 2, 1, 2, 2, m_nPosition);
    }
    if (manager->GetItemCount() > 0) {
        m_pAppearanceSet->AdjustClientRect(manager, rect);
    }
}

void CUTKTabPaintManager::RepositionTabControl(CUTKTabManager* manager, CDC* dc, CRect rect)
{
    // Everything an earlier layout left is reset first: the client area is the whole control
    // again, the header is empty and each tab is in row 0 of a single row. Otherwise old multi-row
    // results would survive a change of layout.
    manager->m_rcControl = rect;
    manager->m_rcClient = rect;
    manager->m_rcHeaderRect.SetRectEmpty();
    (void)manager->GetRowIndexer()->SetRowCount(1);
    for (int i = 0; i < manager->GetItemCount(); ++i) {
        manager->GetItem(i)->m_nRow = 0;
    }
    m_pAppearanceSet->RepositionTabControl(manager, dc, rect);
    // Runs after the appearance has laid out the tabs and works directly on the manager's client
    // rectangle.
    AdjustClientRect(manager, manager->m_rcClient);
}

void CUTKTabPaintManager::DrawNavigateButton(CDC* dc, CUTKTabManagerNavigateButton* button,
                                             CRect rect)
{
    m_pColorSet->FillNavigateButton(dc, button, rect);
    // Read only after FillNavigateButton, so a text colour the colour set leaves in the DC becomes
    // the colour of the glyph.
    const COLORREF text = dc->GetTextColor();
    CUTKPenDC pen(dc->m_hDC, text);
    CBrush brush;
    HGDIOBJ oldBrush = nullptr;
    // An enabled button gets a solid brush in the text colour. A disabled one gets the null brush,
    // so closed shapes drawn with it stay hollow. The old brush goes back before the local one is
    // destroyed, as GDI does not delete a selected brush.
    if (button->IsEnabled() && brush.CreateSolidBrush(text)) {
        oldBrush = ::SelectObject(dc->m_hDC, brush.m_hObject);
    } else {
        oldBrush = ::SelectObject(dc->m_hDC, ::GetStockObject(NULL_BRUSH));
    }
    button->DrawEntry(dc, rect);
    ::SelectObject(dc->m_hDC, oldBrush);
}

void CUTKTabPaintManager::RefreshMetrics()
{
    // The colour set and the appearance both start from the global colours: rebuilt once.
    const CUTKGlobalColorsFresh fresh;
    if (m_bUseSystemFont) {
        LOGFONTW font = {};
        if (GetIconLogFont(&font)) {
            // Passing TRUE keeps the system font in use, so the next refresh follows it again. If
            // the icon font cannot be read, the present fonts stay.
            SetFontIndirect(&font, TRUE);
        }
    }
    if (m_pColorSet != nullptr) {
        m_pColorSet->RefreshMetrics();
    }
    if (m_pAppearanceSet != nullptr) {
        m_pAppearanceSet->RefreshMetrics();
    }
}

void CUTKTabPaintManager::OnPropertyChanged()
{
    // A copy: a manager may detach itself while it re-lays out.
    const std::vector<CUTKTabManagerAtom*> managers = m_arrAttachedManagers;
    for (CUTKTabManagerAtom* manager : managers) {
        // A manager detached during an earlier callback is still in the copy. Its pointer is only
        // compared here, never followed, before it is skipped.
        if (IsAttached(manager)) {
            manager->OnPropertyChanged();
        }
    }
}

void CUTKTabPaintManager::DrawFocusRect(CDC* dc, CUTKTabManagerItem* item, CRect rect)
{
    (void)item;
    if (!m_bDrawFocusRect) {
        return;
    }
    rect.DeflateRect(3, 3);
    // Windows draws the focus rectangle by XOR using the DC's colours. Fixed black and white keep
    // the pattern independent of what was drawn before, and the old colours are put back for the
    // caller.
    const COLORREF oldText = dc->SetTextColor(RGB(0, 0, 0));
    const COLORREF oldBack = dc->SetBkColor(RGB(255, 255, 255));
    dc->DrawFocusRect(&rect);
    dc->SetTextColor(oldText);
    dc->SetBkColor(oldBack);
}

void CUTKTabPaintManager::SetAppearance(int appearance)
{
    m_nAppearance = appearance;
    SetAppearanceSet(CreateTabAppearanceSet(appearance));
}

// Takes ownership of set. Null leaves the current set in place but still notifies the managers.
void CUTKTabPaintManager::SetAppearanceSet(CAppearanceSet* set)
{
    if (set != nullptr) {
        delete m_pAppearanceSet;
        m_pAppearanceSet = set;
        // The back pointer comes before RefreshMetrics, so the new set can reach its paint manager
        // from there.
        set->m_pPaintManager = this;
        set->RefreshMetrics();
        // Replaces the current colours with the appearance's own. The managers are notified from
        // here and again at the end of this method.
        SetColor(set->GetDefaultColorSet());
    }
    OnPropertyChanged();
}

void CUTKTabPaintManager::SetColor(int color)
{
    m_nColor = color;
    SetColorSet(CreateTabColorSet(color));
}

// Takes ownership of set; null, which the keep value produces, changes no colours. The back
// pointer is again set before the metrics are refreshed.
void CUTKTabPaintManager::SetColorSet(CColorSet* set)
{
    if (set != nullptr) {
        delete m_pColorSet;
        m_pColorSet = set;
        set->m_pPaintManager = this;
        set->RefreshMetrics();
    }
    OnPropertyChanged();
}

void CUTKTabPaintManager::SetPosition(int position)
{
    m_nPosition = position;
    OnPropertyChanged();
}

void CUTKTabPaintManager::SetLayout(int layout)
{
    m_nLayout = layout;
    OnPropertyChanged();
}

void CUTKTabPaintManager::SetFontIndirect(const LOGFONT* font, BOOL useSystemFont)
{
    // Stored even when font is null, so a call with null and FALSE simply stops following the
    // system font and keeps the current fonts.
    m_bUseSystemFont = useSystemFont;
    if (font == nullptr) {
        return;
    }
    LOGFONT normal = *font;
    if (m_bClearTypeTextQuality) {
        normal.lfQuality = CLEARTYPE_QUALITY;
    }
    // A font object has to give up its old handle before a new font can be created in it.
    m_fntNormal.DeleteObject();
    m_fntBold.DeleteObject();
    m_fntVertical.DeleteObject();
    m_fntVerticalBold.DeleteObject();

    // The caller's weight is ignored: m_bBoldNormal alone decides how heavy the normal font and
    // the first vertical font are.
    normal.lfWeight = m_bBoldNormal ? FW_BOLD : FW_NORMAL;
    m_fntNormal.CreateFontIndirect(&normal);
    LOGFONT bold = normal;
    bold.lfWeight = FW_BOLD;
    m_fntBold.CreateFontIndirect(&bold);

    LOGFONT vertical = normal;
    CString face;
    GetDefaultFaceName(face, FALSE);
    // The copy is cut to LF_FACESIZE characters including the terminator, so a long face name
    // cannot overrun the array.
    lstrcpynW(vertical.lfFaceName, face, LF_FACESIZE);
    vertical.lfEscapement = 2700;
    vertical.lfOrientation = 900;
    // Small vertical text is raised to a height of 11: -9 becomes -11, while -12, zero and
    // positive heights stay as given.
    if (vertical.lfHeight >= -10 && vertical.lfHeight <= -1) {
        vertical.lfHeight = -11;
    }
    m_fntVertical.CreateFontIndirect(&vertical);
    vertical.lfWeight = FW_BOLD;
    m_fntVerticalBold.CreateFontIndirect(&vertical);
}

CFont* CUTKTabPaintManager::GetBoldFont(BOOL vertical)
{
    return vertical ? &m_fntVerticalBold : &m_fntBold;
}

// Either switch is enough, the one of this object or the global one of the colour manager.
BOOL CUTKTabPaintManager::IsLunaColorsDisabled() const
{
    return m_bDisableLunaColors || GetColorManager()->IsLunaColorsDisabled();
}

// Unless DT_NOPREFIX is given, mnemonic marks are removed first, so "&File" measures as wide as
// the "File" that appears. This works on a copy, because StripMnemonics changes its argument.
int CUTKTabPaintManager::GetTextWidth(CDC* dc, const CString& text, UINT format) const
{
    CString measured = text;
    if ((format & DT_NOPREFIX) == 0) {
        StripMnemonics(measured);
    }
    return dc->GetTextExtent(measured).cx;
}

// Finds how many characters to keep at each end so that both parts and the dots fit in space. The
// first guess is proportional and is then corrected by measuring. With 20 characters of 10 pixels,
// dots of 15 and a space of 115, room is 100, n is 100 * 20 / 200 = 10, and 5 characters stay at
// each end.
void CUTKTabPaintManager::SplitPathEllipsis(CDC* dc, const CString& text, int space,
                                            int& headCount, int& tailCount)
{
    const int length = text.GetLength();
    const int textWidth = dc->GetTextExtent(text).cx;
    const int room = space - dc->GetTextExtent(CString(L"...")).cx;
    auto partsWidth = [&](int n) {
        const int tail = n / 2;
        return dc->GetTextExtent(text.Left(n - tail)).cx + dc->GetTextExtent(text.Right(tail)).cx;
    };
    // The product is formed in 64 bits so that long texts cannot overflow it. A negative room
    // counts as zero, and a text without width avoids the division.
    int n = textWidth > 0 ? static_cast<int>(static_cast<long long>(std::max(room, 0)) * length /
                                             textWidth)
                          : 0;
    // n counts characters kept: never fewer than none, never more than the text has.
    n = std::clamp(n, 0, length);
    // Grows until the parts reach room, after which the second loop takes back what went beyond
    // it. Both are needed because characters differ in width and the guess can miss either way.
    while (n < length && partsWidth(n) < room) {
        ++n;
    }
    while (n > 0 && partsWidth(n) > room) {
        --n;
    }
    // An odd count favours the beginning: 7 kept characters give a head of 4 and a tail of 3.
    tailCount = n / 2;
    headCount = n - tailCount;
}

void CUTKTabPaintManager::DrawTextPathEllipsis(CDC* dc, CUTKTabManager* manager,
                                               const CString& text, CRect rect, UINT format)
{
    // DT_PATH_ELLIPSIS shortens at backslashes, so real paths are left to it. Other text is
    // shortened by hand in the middle.
    if (text.Find(L'\\') >= 0) {
        m_pAppearanceSet->DrawText(dc, manager, text, &rect, format | DT_PATH_ELLIPSIS);
        return;
    }
    const int space = rect.Width();
    if (GetTextWidth(dc, text, format) <= space) {
        m_pAppearanceSet->DrawText(dc, manager, text, &rect, format);
        return;
    }
    const CString dots(L"...");
    // The dots must be narrower than the space for any text to join them; otherwise they are drawn
    // alone. With a head of 3 and a tail of 2, "ABCDEFGHIJ" becomes "ABC...IJ".
    if (GetTextWidth(dc, dots, format) < space) {
        int head = 0;
        int tail = 0;
        SplitPathEllipsis(dc, text, space, head, tail);
        m_pAppearanceSet->DrawText(dc, manager, text.Left(head) + dots + text.Right(tail), &rect,
                                   format);
        return;
    }
    m_pAppearanceSet->DrawText(dc, manager, dots, &rect, format);
}

// Managers are not owned. Each must detach before it is destroyed, since OnPropertyChanged calls
// through these pointers. Null and repeated attachments are ignored, so a manager is notified once
// per change.
void CUTKTabPaintManager::AttachManager(CUTKTabManagerAtom* manager)
{
    if (manager != nullptr && !IsAttached(manager)) {
        m_arrAttachedManagers.push_back(manager);
    }
}

void CUTKTabPaintManager::DetachManager(CUTKTabManagerAtom* manager)
{
    m_arrAttachedManagers.erase(
        std::remove(m_arrAttachedManagers.begin(), m_arrAttachedManagers.end(), manager),
        m_arrAttachedManagers.end());
}

BOOL CUTKTabPaintManager::IsAttached(const CUTKTabManagerAtom* manager) const
{
    return std::find(m_arrAttachedManagers.begin(), m_arrAttachedManagers.end(), manager) !=
           m_arrAttachedManagers.end();
}

// The amounts are given as left, top, right, bottom for a strip at the top and are turned for the
// other sides: b always goes to the edge the strip lies on and d to the opposite one. Inflating
// (10, 10, 50, 50) by 1, 2, 3, 4 gives (9, 8, 53, 54) at the top, but (8, 9, 54, 53) on the left.
void CUTKTabPaintManager::InflateRectForTabPosition(CRect& rect, int a, int b, int c, int d,
                                                    int position)
{
    switch (position) {
    case positionLeft:
        rect.left -= b;
        rect.top -= a;
        rect.right += d;
        rect.bottom += c;
        break;
    case positionBottom:
        rect.left -= a;
        rect.top -= d;
        rect.right += c;
        rect.bottom += b;
        break;
    case positionRight:
        rect.left -= d;
        rect.top -= a;
        rect.right += b;
        rect.bottom += c;
        break;
    default:
        rect.left -= a;
        rect.top -= b;
        rect.right += c;
        rect.bottom += d;
        break;
    }
}

void CUTKTabPaintManager::DeflateRectForTabPosition(CRect& rect, int a, int b, int c, int d,
                                                    int position)
{
    InflateRectForTabPosition(rect, -a, -b, -c, -d, position);
}

void CUTKTabPaintManager::DeflateRectForTabPosition(CRect& rect, const RECT& margin,
                                                    int position)
{
    DeflateRectForTabPosition(rect, margin.left, margin.top, margin.right, margin.bottom,
                              position);
}

// The item margins are added first, so both limits apply to the full tab. A limit of 0 or less is
// off, and the maximum wins if the two conflict. With margins of 3 and 3 and a minimum of 40, a
// length of 20 becomes 26 and then 40.
int CUTKTabPaintManager::ClampLength(int length) const
{
    length += m_rcItemMargin.left + m_rcItemMargin.right;
    if (m_nMinTabWidth > 0) {
        length = std::max(length, m_nMinTabWidth);
    }
    if (m_nMaxTabWidth > 0) {
        length = std::min(length, m_nMaxTabWidth);
    }
    return length;
}

// A colour of -1 means no line, here and in the other line helpers, so colour tables can switch
// off single edges.
void CUTKTabPaintManager::HorizontalLine(CDC* dc, int x, int y, int length, COLORREF color)
{
    if (color != static_cast<COLORREF>(-1)) {
        dc->FillSolidRect(x, y, length, 1, color);
    }
}

void CUTKTabPaintManager::VerticalLine(CDC* dc, int x, int y, int length, COLORREF color)
{
    if (color != static_cast<COLORREF>(-1)) {
        dc->FillSolidRect(x, y, 1, length, color);
    }
}

// The pixel at (x2, y2) is not painted, because LineTo stops before its end point.
void CUTKTabPaintManager::Line(CDC* dc, int x1, int y1, int x2, int y2, COLORREF color)
{
    if (color == static_cast<COLORREF>(-1)) {
        return;
    }
    CUTKPenDC pen(dc->m_hDC, color);
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
}

// Each step is relative to the point before it: from (5, 5), the steps (0, 10) and (4, 0) lead to
// (5, 15) and (9, 15). The last point itself stays unpainted, so a closing pixel needs an extra
// step.
void CUTKTabPaintManager::DrawPolyLine(CDC* dc, COLORREF color, CPoint start, const POINT* steps,
                                       int count)
{
    if (color == static_cast<COLORREF>(-1)) {
        return;
    }
    CUTKPenDC pen(dc->m_hDC, color);
    dc->MoveTo(start);
    for (int i = 0; i < count; ++i) {
        start.Offset(steps[i].x, steps[i].y);
        dc->LineTo(start);
    }
}

// Draws one edge only, the one named by side: left and top in the first colour, right and bottom
// in the second. The right and bottom coordinates lie just outside the rectangle, hence the - 1.
void CUTKTabPaintManager::DrawSingleLineBorder(CDC* dc, CRect rect, int side, COLORREF first,
                                               COLORREF second)
{
    switch (side) {
    case positionLeft:
        VerticalLine(dc, rect.left, rect.top, rect.Height(), first);
        break;
    case positionBottom:
        HorizontalLine(dc, rect.left, rect.bottom - 1, rect.Width(), second);
        break;
    case positionRight:
        VerticalLine(dc, rect.right - 1, rect.top, rect.Height(), second);
        break;
    default:
        HorizontalLine(dc, rect.left, rect.top, rect.Width(), first);
        break;
    }
}
