// The ribbon bar's caption row: the caption buttons and the caption text when the bar draws
// its frame's caption through a frame hook, the headers over runs of contextual tabs, the
// glass and caption queries the themes ask, and the frame hook the bar owns.
#include "toolkit/ribbon/bar/CUTKRibbonBar.h"

#include "toolkit/commandbars/UTKNestedRuntimeClass.h"
#include "toolkit/controls/CUTKControls.h"
#include "toolkit/ribbon/bar/CUTKRibbonBarCaptionButton.h"
#include "toolkit/ribbon/bar/CUTKRibbonQuickAccessPopups.h"
#include "toolkit/ribbon/bar/ContextHeaderFit.h"
#include "toolkit/ribbon/frame/CUTKFrameSkinHook.h"
#include "toolkit/ribbon/groups/CUTKRibbonControlTab.h"
#include "toolkit/ribbon/groups/CUTKRibbonTab.h"
#include "toolkit/ribbon/groups/CUTKRibbonTabContextHeader.h"
#include "toolkit/ribbon/paint/CUTKRibbonPaintManager.h"
#include "toolkit/themes/CUTKFramePaintManager.h"
#include "toolkit/themes/CUTKPaintManager.h"

#include <algorithm>
#include <vector>

// Lays out and runs the part of the ribbon that stands in for the frame's caption. LayoutCaption
// cuts m_rcCaptionFree down from both ends, first for the quick access toolbar and then for each
// caption button, and places the window title in what is left. LayoutContextHeaders works from the
// same two rectangles and may move the title again, so it has to come after LayoutCaption. A click
// on a caption button goes to the site window as a posted system command. SetFrameHook changes the
// owned hook and first removes the buttons that point at the old one.
UTK_IMPLEMENT_NESTED_DYNCREATE(CUTKRibbonBar, CControlCaptionButton, CUTKControlButton)

namespace {

// Where the caption text may start: clear of the system button and the frame's icon.
constexpr int kCaptionTextLeft = 70;
// Room the system's own caption buttons take on a glass frame.
constexpr int kGlassButtonsWidth = 100;

}  // namespace

// ---- caption buttons ----------------------------------------------------------------------

CUTKRibbonBar::CControlCaptionButton::CControlCaptionButton(CUTKFrameSkinHook* pFrameHook)
    : m_pFrameHook(pFrameHook)
{
    SetFlags(kCaptionButtonFlags);
}

// The size is whatever rectangle AddCaptionButton last set, so it means nothing before the first
// caption layout.
CSize CUTKRibbonBar::CControlCaptionButton::GetSize(CDC*)
{
    // The caption layout gives the square; the button has no size of its own.
    return GetRect().Size();
}

// Reaches the frame painter through the parent site's paint manager and draws nothing if a link of
// that chain is missing.
void CUTKRibbonBar::CControlCaptionButton::Draw(CDC* pDC)
{
    IUTKControlSite* bar = GetParentSite();
    CUTKPaintManager* paint = bar != nullptr ? bar->GetPaintManager() : nullptr;
    CUTKFramePaintManager* frame = paint != nullptr ? paint->GetFramePaintManager() : nullptr;
    if (frame == nullptr || pDC == nullptr) {
        return;
    }
    // Without a hook the frame counts as active. With one, an inactive frame makes the painter
    // receive FALSE for enabled, even when the button itself is enabled.
    const BOOL active = m_pFrameHook == nullptr || m_pFrameHook->IsFrameActive();
    frame->DrawFrameCaptionButton(pDC, GetRect(), GetID(), GetSelected() != 0, GetPressed(),
                                  GetEnabled() && active);
}

// The command is posted, not sent, so this handler has returned before the frame acts on it.
// SC_CLOSE may destroy the frame and this button with it, which must not happen while the button
// is still executing.
void CUTKRibbonBar::CControlCaptionButton::OnExecute()
{
    IUTKControlSite* bar = GetParentSite();
    CWnd* site = bar != nullptr ? bar->GetSite() : nullptr;
    if (site != nullptr && site->GetSafeHwnd() != nullptr) {
        ::PostMessageW(site->GetSafeHwnd(), WM_SYSCOMMAND, static_cast<WPARAM>(GetID()), 0);
    }
}

// Creates, keeps or removes the button for one system command, then cuts its square off the right
// end of rcCaption. The order of calls is therefore the order of buttons from right to left. With
// a row 20 high ending at 500, the first button takes 480 to 500 and the next one 460 to 480. A
// button that is not wanted returns early and takes no room.
void CUTKRibbonBar::AddCaptionButton(int nID, BOOL bVisible, BOOL bEnabled, CRect& rcCaption)
{
    CUTKControls* controls = GetControls();
    if (controls == nullptr) {
        return;
    }
    CUTKControl* button = controls->FindControlById(nID);
    // An existing button is reused on later layouts, so the tooltip is read from the system menu
    // only when the button is created.
    if (button == nullptr && bVisible) {
        auto* created = new CControlCaptionButton(m_pFrameHook);
        button = controls->AddControl(created, nID);
        if (button == nullptr) {
            return;
        }
        button->SetID(nID);
        button->SetCaption(L"");
        button->SetDescription(L"");
        CString tip;
        CWnd* site = GetSite();
        HMENU menu = site != nullptr && site->GetSafeHwnd() != nullptr
                         ? ::GetSystemMenu(site->GetSafeHwnd(), FALSE)
                         : nullptr;
        wchar_t text[256] = {};
        if (menu != nullptr &&
            ::GetMenuStringW(menu, static_cast<UINT>(nID), text, 255, MF_BYCOMMAND) > 0) {
            tip = text;
            // System menu texts carry their shortcut after a tab: "Close", tab, "Alt+F4" gives the
            // tooltip "Close".
            const int tab = tip.Find(L'\t');
            if (tab >= 0) {
                tip = tip.Left(tab);
            }
        }
        button->SetTooltip(tip);
    } else if (button != nullptr && !bVisible) {
        controls->Remove(button);
        return;
    }
    if (button == nullptr) {
        return;
    }
    const int size = rcCaption.Height();
    button->SetRect(CRect(rcCaption.right - size, rcCaption.top, rcCaption.right,
                          rcCaption.bottom));
    rcCaption.right -= size;
    button->SetEnabled(bEnabled);
}

// ---- caption ----------------------------------------------------------------------------

void CUTKRibbonBar::LayoutCaption()
{
    if (m_pFrameHook == nullptr) {
        return;
    }
    const CRect kept = m_rcQuickAccess;
    const BOOL quickAbove = m_bQuickAccessVisible && !m_bShowQuickAccessBelow;
    if (!quickAbove) {
        m_rcCaptionFree.left += kCaptionTextLeft;
    } else {
        CUTKControl* customize = m_pQuickAccessCustomizeButton;
        // The free row starts after the toolbar and its customise button. A toolbar ending at 200
        // with a visible button 12 wide gives 200 + 12 + 2 = 214; without the button it gives 212.
        m_rcCaptionFree.left = m_rcQuickAccess.right +
                               (customize != nullptr && customize->IsVisible()
                                    ? customize->GetRect().Width() + 2
                                    : 12);
    }
    // This trimming comes before the buttons because their side is the height of the row: a row
    // from 0 to 30 with a top offset of 4 becomes 4 to 27, so the buttons are 23 square.
    m_rcCaptionFree.top += GetFrameTopOffset();
    m_rcCaptionFree.bottom -= 3;

    const DWORD style = m_pFrameHook->GetFrameStyle(FALSE);
    const DWORD exStyle = m_pFrameHook->GetFrameStyle(TRUE);
    const BOOL maximized = (style & WS_MAXIMIZE) != 0;
    const BOOL maxBox = (style & WS_MAXIMIZEBOX) != 0;
    const BOOL minBox = (style & WS_MINIMIZEBOX) != 0;
    const BOOL sysMenu = (style & WS_SYSMENU) != 0;
    const BOOL toolWindow = (exStyle & WS_EX_TOOLWINDOW) != 0;
    // A maximised child window gets none of the four buttons here.
    const BOOL maximizedChild = maximized && (style & WS_CHILD) != 0;
    // One of the two box styles is enough to show both buttons; the missing one is then drawn
    // disabled, since maxBox and minBox are passed as the enabled state below.
    const BOOL minMax = !toolWindow && sysMenu && (maxBox || minBox) && !maximizedChild;
    BOOL closeEnabled = TRUE;
    if (HWND frame = m_pFrameHook->GetFrameWindow()) {
        if (HMENU menu = ::GetSystemMenu(frame, FALSE)) {
            const UINT state = ::GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND);
            // GetMenuState returns -1 when the menu has no such item, which has every flag bit
            // set. It is tested first so that a missing item does not read as greyed.
            closeEnabled = state == static_cast<UINT>(-1) || (state & (MF_GRAYED | MF_DISABLED)) == 0;
        }
    }
    const BOOL glass = IsFrameGlassCaption();
    AddCaptionButton(SC_CLOSE, sysMenu && !glass && !maximizedChild, closeEnabled,
                     m_rcCaptionFree);
    // Restore and maximise exclude each other and share the place beside close. The call for the
    // unwanted one removes its button, so the two swap when the frame is maximised or restored.
    AddCaptionButton(SC_RESTORE, minMax && maximized && !glass, maxBox, m_rcCaptionFree);
    AddCaptionButton(SC_MAXIMIZE, minMax && !maximized && !glass, maxBox, m_rcCaptionFree);
    AddCaptionButton(SC_MINIMIZE, minMax && !glass, minBox, m_rcCaptionFree);
    // On glass the four calls above have removed the bar's own buttons, and this fixed width keeps
    // the title clear of the system's.
    if (glass) {
        m_rcCaptionFree.right -= kGlassButtonsWidth;
    }

    const CRect area(m_rcCaptionText.left + kCaptionTextLeft, m_rcCaptionFree.top,
                     m_rcCaptionFree.right, m_rcCaptionFree.bottom);
    m_strWindowText.Empty();
    int textWidth = 0;
    if (HWND frame = m_pFrameHook->GetFrameWindow()) {
        wchar_t text[512] = {};
        ::GetWindowTextW(frame, text, 511);
        m_strWindowText = text;
        CUTKFramePaintManager* painter = m_pFrameHook->GetFramePaintManager();
        // A null window gives the screen's device context, so the title can be measured before the
        // bar has a window.
        CClientDC dc(GetSafeHwnd() != nullptr ? this : nullptr);
        HGDIOBJ old = nullptr;
        if (painter != nullptr && painter->m_fontFrameCaption.GetSafeHandle() != nullptr) {
            // The width must come from the font the caption is drawn with. The old font is
            // selected back before the device context is released.
            old = ::SelectObject(dc.GetSafeHdc(), painter->m_fontFrameCaption.GetSafeHandle());
        }
        SIZE extent{0, 0};
        ::GetTextExtentPoint32W(dc.GetSafeHdc(), m_strWindowText, m_strWindowText.GetLength(),
                                &extent);
        textWidth = extent.cx;
        if (old != nullptr) {
            ::SelectObject(dc.GetSafeHdc(), old);
        }
    }
    m_rcCaptionText = ContextHeaderFit::CentreCaptionText(area, textWidth, kept, m_rcCaptionFree);
}

// The bar owns the headers. The tabs drop their pointers first, so no tab is left with a deleted
// header.
void CUTKRibbonBar::DeleteContextHeaders()
{
    for (int i = 0; i < GetTabCount(); ++i) {
        if (CUTKRibbonTab* tab = GetTab(i)) {
            tab->SetContextHeader(nullptr);
        }
    }
    for (CUTKRibbonTabContextHeader* header : m_contextHeaders) {
        delete header;
    }
    m_contextHeaders.clear();
}

// Rebuilds the headers from nothing on each layout: one for each run of contextual tabs, fitted
// together into the free caption row. If they do not fit, none is shown.
void CUTKRibbonBar::LayoutContextHeaders()
{
    DeleteContextHeaders();
    const BOOL captionShown = m_pFrameHook != nullptr || m_bCaptionWithoutHook;
    if (!captionShown || GetTabCount() == 0) {
        return;
    }
    // LayoutCaption returns at once without a hook, so the room for the toolbar is taken here in
    // that case.
    if (m_bQuickAccessVisible && !m_bShowQuickAccessBelow && m_pFrameHook == nullptr) {
        CUTKControl* customize = m_pQuickAccessCustomizeButton;
        m_rcCaptionFree.left = m_rcQuickAccess.right +
                               (customize != nullptr && customize->IsVisible()
                                    ? customize->GetRect().Width() + 2
                                    : 12);
    }

    CUTKRibbonTabContextHeader* current = nullptr;
    for (int i = 0; i < GetTabCount(); ++i) {
        CUTKRibbonTab* tab = GetTab(i);
        // A hidden tab is passed over without ending the run, so contextual tabs on either side of
        // it can still share a header.
        if (tab == nullptr || !tab->IsVisible()) {
            continue;
        }
        if (!CUTKRibbonTabContextHeader::IsContextTab(tab)) {
            // A visible ordinary tab ends the run; contextual tabs after it start a new header.
            current = nullptr;
            continue;
        }
        const CRect rcTab = tab->GetRect();
        if (current != nullptr && current->Continues(tab)) {
            current->m_rcRect.right = rcTab.right;
            current->Append(tab);
            continue;
        }
        current = new CUTKRibbonTabContextHeader(tab);
        current->m_rcRect.SetRect(rcTab.left, m_rcCaption.top + 4, rcTab.right,
                                  m_rcCaption.bottom);
        m_contextHeaders.push_back(current);
    }
    if (m_contextHeaders.empty()) {
        return;
    }

    std::vector<RECT> rects;
    for (const CUTKRibbonTabContextHeader* header : m_contextHeaders) {
        rects.push_back(header->m_rcRect);
    }
    // The fit works on plain copies of the rectangles, which go back to the headers only when it
    // succeeds.
    if (!ContextHeaderFit::FitHeaders(rects, m_rcCaptionFree.left, m_rcCaptionFree.right)) {
        DeleteContextHeaders();
        return;
    }
    for (size_t i = 0; i < m_contextHeaders.size(); ++i) {
        m_contextHeaders[i]->m_rcRect = CRect(rects[i]);
    }
    // The headers are in tab order, so the first left and the last right edge enclose them all.
    // The list is known not to be empty here.
    const CRect span(rects.front().left, m_rcCaption.top + 6, rects.back().right,
                     m_rcCaption.bottom);
    m_rcCaptionText = CRect(ContextHeaderFit::MoveTextOffHeaders(
        m_rcCaptionText, span, m_rcCaptionFree.left, m_rcCaptionFree.right));
}

// ---- queries of the themes ----------------------------------------------------------------

BOOL CUTKRibbonBar::IsFrameGlassCaption() const
{
    return m_pFrameHook != nullptr && m_pFrameHook->m_bDwmEnabled;
}

// Tells whether a rectangle touches the part drawn on glass; without a glass frame the answer is
// FALSE. With a caption from 0 to 30 and tabs 24 high, a flat frame extends that part down to 54.
BOOL CUTKRibbonBar::IsRectInRibbonCaption(const RECT& rc) const
{
    if (!IsFrameGlassCaption()) {
        return FALSE;
    }
    // A flat frame draws the tab row on the glass too.
    CRect caption = m_rcCaption;
    const CUTKRibbonPaintManager* painter = GetRibbonPaintManager();
    if (painter != nullptr && painter->IsFlatFrame()) {
        caption.bottom += GetTabsHeight();
    }
    CRect meet;
    return meet.IntersectRect(caption, CRect(rc));
}

BOOL CUTKRibbonBar::IsRectInFrameCaption(const RECT& rc) const
{
    // The caption counts as the bar's own only while the hook points back at this bar and the
    // frame does not show its own caption.
    if (m_pFrameHook == nullptr || m_pFrameHook->m_pRibbonBar != this ||
        m_pFrameHook->IsFrameCaptionVisible()) {
        return FALSE;
    }
    CRect meet;
    return meet.IntersectRect(&m_rcCaption, &rc);
}

// ---- the frame hook ----------------------------------------------------------------------

void CUTKRibbonBar::SetFrameHook(CUTKFrameSkinHook* pFrameHook)
{
    if (m_pFrameHook == pFrameHook) {
        return;
    }
    // The caption buttons hold the old hook: they go with it.
    if (CUTKControls* controls = GetControls()) {
        // Runs from the end because each removal shifts the controls after it.
        for (int i = controls->GetCount() - 1; i >= 0; --i) {
            CUTKControl* control = controls->GetAt(i);
            if (control != nullptr && dynamic_cast<CControlCaptionButton*>(control) != nullptr) {
                controls->Remove(control);
            }
        }
    }
    CUTKFrameSkinHook* old = m_pFrameHook;
    m_pFrameHook = pFrameHook;
    if (old != nullptr) {
        // The link back to the bar is cleared before the delete, so the dying hook no longer
        // refers to this bar.
        old->m_pRibbonBar = nullptr;
        delete old;
    }
    if (pFrameHook != nullptr) {
        pFrameHook->m_pRibbonBar = this;
        CWnd* site = GetSite();
        if (!pFrameHook->IsAttached() && site != nullptr && site->GetSafeHwnd() != nullptr) {
            pFrameHook->Attach(site->GetSafeHwnd());
        } else {
            pFrameHook->RecalcFrameLayout();
            pFrameHook->RedrawFrame();
        }
    } else {
        DeleteContextHeaders();
    }
    RelayoutBar();
}
