// CUTKRibbonBar: keyboard tips. The first level numbers the quick access toolbar and letters
// the tabs and the system button; the second letters the controls of the selected tab's groups
// (on the ribbon or on one of its popups), a collapsed group by "Z". Choosing a tab goes a
// level down; choosing a control hidden in a collapsed group opens the group and runs it there.
#include "toolkit/ribbon/bar/CUTKRibbonBar.h"

#include "toolkit/commandbars/CUTKCommandBarKeyboardTip.h"
#include "toolkit/commandbars/CUTKCommandBars.h"
#include "toolkit/common/CUTKFontDC.h"
#include "toolkit/common/CUTKRef.h"
#include "toolkit/common/UTKDrawFunctions.h"
#include "toolkit/common/UTKLayoutText.h"
#include "toolkit/controls/CUTKControl.h"
#include "toolkit/ribbon/groups/CUTKRibbonControlTab.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroup.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroupControlPopup.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroupOption.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroups.h"
#include "toolkit/ribbon/groups/CUTKRibbonScrollableBar.h"
#include "toolkit/ribbon/groups/CUTKRibbonTab.h"
#include "toolkit/ribbon/paint/CUTKRibbonPaintManager.h"
#include "toolkit/ribbon/popups/CUTKRibbonQuickAccessControls.h"
#include "toolkit/ribbon/site/RibbonIds.h"
#include "toolkit/ribbon/site/RibbonNavigation.h"
#include "toolkit/tabmanager/CUTKTabPaintManager.h"
#include "toolkit/themes/CUTKPaintManager.h"

#include <vector>

namespace {

// Tips of quick access controls and tabs are centred on their anchor across only; the system
// button's tip is centred both ways on the middle of the button.
constexpr DWORD kAlignCentre = CUTKCommandBarKeyboardTip::kAlignCentre;
constexpr DWORD kAlignBoth = CUTKCommandBarKeyboardTip::kAlignCentre |
                             CUTKCommandBarKeyboardTip::kAlignVCentre;
// The option button is left out of the tips when hidden by its own flag.
constexpr DWORD kHiddenFlag = 0x01;
// The prefix of a collapsed group's tip.
constexpr wchar_t kGroupPopupPrefix[] = L"Z";
// A check box's caption starts after its 13-pixel mark (3 before it, 5 after).
constexpr int kCheckTextLeft = 21;

int CentreX(const CRect& rc) { return (rc.left + rc.right) / 2; }

// A caption's width (mnemonic marks left out) and its font's line height; nothing without a
// window or a font.
CSize CaptionTextSize(CWnd* pWnd, CFont* pFont, CString caption)
{
    if (pFont == nullptr || pFont->GetSafeHandle() == nullptr || pWnd->GetSafeHwnd() == nullptr) {
        return CSize(0, 0);
    }
    // The caption is passed by value, so the clean-up here changes only this copy and the caller's
    // text keeps its mnemonic marks.
    caption = UTKLayoutText::Line(caption);
    StripMnemonics(caption);
    CClientDC dc(pWnd);
    // Declared after dc and so destroyed before it, while the device context still exists.
    CUTKFontDC font(&dc, pFont);
    TEXTMETRICW tm{};
    if (!::GetTextMetricsW(dc.GetSafeHdc(), &tm)) {
        return CSize(0, 0);
    }
    // An empty caption has width 0 but still reports the line height of the font.
    return CSize(caption.IsEmpty() ? 0 : dc.GetTextExtent(caption).cx, tm.tmHeight);
}

} // namespace

// Builds the tips for the level the command bars are at and hands each one to them. The anchors of
// quick access controls and the system button stay in the bar's client coordinates, while those of
// tabs are converted to the screen.
void CUTKRibbonBar::CreateKeyboardTips()
{
    CUTKCommandBars* pCommandBars = GetCommandBars();
    if (pCommandBars == nullptr) {
        return;
    }
    // Any level other than 1 takes this branch, and without a selected tab it adds no tips.
    if (pCommandBars->GetKeyboardTipsLevel() != 1) {
        if (CUTKRibbonTab* pTab = GetSelectedTab()) {
            CreateGroupKeyboardTips(this, pTab->GetGroups());
        }
        return;
    }

    // The quick access toolbar by number, in its order.
    int position = 0;
    for (int i = 0; m_pQuickAccessControls != nullptr && i < m_pQuickAccessControls->GetCount();
         ++i) {
        CUTKControl* pControl = m_pQuickAccessControls->GetAt(i);
        if (pControl == nullptr || !pControl->IsVisible()) {
            continue;
        }
        // The position advances for visible controls only, so the numbers have no gaps: if the
        // second of three controls is hidden, the third gets the second number.
        const CString number = RibbonNavigation::QuickAccessTipText(position++);
        // An empty text means there is no number for this position, so the loop ends and the
        // remaining controls go without a tip.
        if (number.IsEmpty()) {
            break;
        }
        // The anchor is the middle of the control across and 11 pixels above its bottom edge: a
        // rectangle from x 10 to 32 with its bottom at 26 gives the point (21, 15).
        const CRect rc = pControl->GetRect();
        auto* pTip = new CUTKCommandBarKeyboardTip(pCommandBars, pControl, pControl->GetCaption(),
                                                   CPoint(CentreX(rc), rc.bottom - 11),
                                                   kAlignCentre, pControl->GetEnabled());
        pTip->SetTipText(number);
        pCommandBars->AddKeyboardTip(pTip);
    }

    // The tabs by the letters of their captions. A tab is no control: its anchor is given on
    // the screen.
    if (m_bTabsVisible && m_pTabControl != nullptr) {
        // Either manager may be missing. The font is then null and CaptionTextSize returns an
        // empty size, but the tabs still get their tips.
        CUTKRibbonPaintManager* pPaint = GetRibbonPaintManager();
        CUTKTabPaintManager* pTabs = pPaint != nullptr ? pPaint->GetTabPaintManager() : nullptr;
        CFont* pTabFont = pTabs != nullptr ? pTabs->GetFont() : nullptr;
        for (int i = 0; i < GetTabCount(); ++i) {
            CUTKRibbonTab* pTab = GetTab(i);
            // A disabled tab gets no tip at all, whereas a disabled quick access control or system
            // button gets one that is told it is disabled.
            if (pTab == nullptr || !pTab->IsVisible() || !pTab->IsEnabled() ||
                pTab->GetCaption().IsEmpty()) {
                continue;
            }
            const CRect rcTab = pTab->GetRect();
            CPoint anchor = RibbonNavigation::PlaceTabTip(rcTab);
            // The caption's box is worked out in client coordinates like the anchor; both are
            // converted below, so they stay in the same system.
            CRect ink = RibbonNavigation::TabCaptionInk(
                rcTab, CaptionTextSize(this, pTabFont, pTab->GetCaption()));
            ClientToScreen(&anchor);
            ClientToScreen(&ink);
            auto* pTip = new CUTKCommandBarKeyboardTip(pCommandBars, pTab, pTab->GetCaption(),
                                                       anchor, kAlignCentre, TRUE);
            pTip->AddInk(ink);
            // A tab's own key text is set only when it has one; otherwise the tip is left with the
            // caption it was built from.
            if (!pTab->GetKeyboardTip().IsEmpty()) {
                pTip->SetTipText(pTab->GetKeyboardTip());
            }
            pCommandBars->AddKeyboardTip(pTip);
        }
    }

    if (m_pSystemButton != nullptr && m_pSystemButton->IsVisible()) {
        const CRect rc = m_pSystemButton->GetRect();
        auto* pTip = new CUTKCommandBarKeyboardTip(pCommandBars, m_pSystemButton,
                                                   m_pSystemButton->GetCaption(), rc.CenterPoint(),
                                                   kAlignBoth, m_pSystemButton->GetEnabled());
        const CString tip = m_pSystemButton->GetKeyboardTip();
        if (!tip.IsEmpty()) {
            pTip->SetTipText(tip);
        }
        pCommandBars->AddKeyboardTip(pTip);
    }
}

void CUTKRibbonBar::CreateGroupKeyboardTips(CUTKCommandBar* pOn, CUTKRibbonGroups* pGroups)
{
    if (pOn == nullptr || pGroups == nullptr) {
        return;
    }
    for (int i = 0; i < pGroups->GetCount(); ++i) {
        CUTKRibbonGroup* pGroup = pGroups->GetAt(i);
        if (pGroup != nullptr) {
            // Groups that are not visible are visited too. Their tips are created, and the flag
            // passed here has a say in whether they show.
            CreateGroupKeyboardTips(pOn, pGroup, pGroup->IsVisible());
        }
    }
}

// Works in three steps: find the area of pOn that shows groups, collect the boxes of the captions
// drawn in the group, then make a tip for each control with every box known to it. The boxes must
// be complete before the first tip is made.
void CUTKRibbonBar::CreateGroupKeyboardTips(CUTKCommandBar* pOn, CUTKRibbonGroup* pGroup,
                                            BOOL bGroupVisible)
{
    CUTKCommandBars* pCommandBars = pOn != nullptr ? pOn->GetCommandBars() : nullptr;
    if (pCommandBars == nullptr || pGroup == nullptr) {
        return;
    }
    // The ribbon's own paint manager supplies the group metrics even when pOn is a popup, while
    // the font of the control captions comes from the paint manager of pOn.
    CUTKRibbonPaintManager* pPaint = GetRibbonPaintManager();
    const int captionHeight = pPaint != nullptr ? pPaint->GetGroupCaptionHeight() : 0;
    // Stays empty if pOn is neither this bar nor a scrollable bar and has no window. It serves as
    // the limit for placing tips and for deciding which of them are visible.
    CRect groupsArea(0, 0, 0, 0);
    if (pOn == this) {
        groupsArea = GetGroupsRect();
    } else if (CUTKRibbonScrollableBar* pScrollable =
                   CUTKRibbonScrollableBar::GetScrollableBar(pOn)) {
        groupsArea = pScrollable->GetGroupsRect();
    } else if (pOn->GetSafeHwnd() != nullptr) {
        pOn->GetClientRect(&groupsArea);
    }
    const CRect rcGroup = pGroup->GetRect();

    // The captions drawn in the group, which no tip covers: the group's own below its rows
    // and those of its controls that show theirs.
    std::vector<CRect> ink;
    CUTKPaintManager* pBarPaint = pOn->GetPaintManager();
    if (pPaint != nullptr) {
        ink.push_back(RibbonNavigation::GroupCaptionInk(
            rcGroup, captionHeight, pGroup->IsOptionButtonVisible(),
            CaptionTextSize(pOn, pPaint->GetRibbonFont(), pGroup->GetCaption())));
    }
    const int textLeft = pOn->GetButtonSize().cx - 1;
    const int strip = pBarPaint != nullptr ? pBarPaint->GetSplitDropDownHeight() : 0;
    for (int i = 0; i < pGroup->GetCount(); ++i) {
        CUTKControl* pControl = pGroup->GetAt(i);
        // Only a caption that is really drawn takes up room, so hidden controls and those showing
        // just an icon add no box. They may still get a tip further down.
        if (pControl == nullptr || !pControl->IsVisible() || !pControl->IsCaptionVisible() ||
            pControl->GetCaption().IsEmpty()) {
            continue;
        }
        const int type = pControl->GetType();
        const CRect rc = pControl->GetRect();
        const RibbonNavigation::GroupTipKind kind = RibbonNavigation::ClassifyGroupTip(
            FALSE, type, pControl->GetStyle(), rc, rcGroup, captionHeight);
        // The caption of a check box or radio button starts after the fixed mark, other captions
        // one pixel short of the button width: with buttons 23 wide, at 22 and not at 21.
        const BOOL mark = kind == RibbonNavigation::GroupTipKind::CheckOrRadio;
        CFont* pFont = pBarPaint != nullptr ? &pBarPaint->m_fontRegular : nullptr;
        ink.push_back(RibbonNavigation::ControlCaptionInk(
            kind, rc, mark ? kCheckTextLeft : textLeft, strip,
            CaptionTextSize(pOn, pFont, pControl->GetCaption()),
            pControl->GetCaption().Find(L' ') >= 0));
    }

    // Makes one tip for a control of the group. A null control is accepted, so the caller can pass
    // the popup button without testing it, and a control with neither a caption nor a key text
    // gets no tip because there is nothing to take a letter from.
    auto addTip = [&](CUTKControl* pControl, BOOL inCaption, LPCWSTR lpszPrefix) {
        if (pControl == nullptr) {
            return;
        }
        const CString caption = pControl->GetCaption();
        const CString own = pControl->GetKeyboardTip();
        if (caption.IsEmpty() && own.IsEmpty()) {
            return;
        }
        const CRect rc = pControl->GetRect();
        const RibbonNavigation::GroupTipKind kind = RibbonNavigation::ClassifyGroupTip(
            inCaption, pControl->GetType(), pControl->GetStyle(), rc, rcGroup, captionHeight);
        // The control's kind and the group's rectangle decide the anchor and the alignment
        // together, so both must come from the same place result.
        const RibbonNavigation::GroupTipPlace place = RibbonNavigation::PlaceGroupTip(
            kind, rc, rcGroup, captionHeight, groupsArea.bottom);
        auto* pTip = new CUTKCommandBarKeyboardTip(pCommandBars, pControl, caption, place.pt,
                                                   place.align, pControl->GetEnabled());
        for (const CRect& box : ink) {
            pTip->AddInk(box);
        }
        pTip->SetInkBounds(groupsArea);
        // A key text of the control's own wins over the prefix, so a collapsed group with its own
        // text does not start with the prefix.
        if (!own.IsEmpty()) {
            pTip->SetTipText(own);
        } else if (lpszPrefix != nullptr) {
            pTip->SetPresetText(lpszPrefix);
        }
        // A tip that cannot be seen is still added. OnKeyboardTip relies on this: a control hidden
        // for lack of room is reached through its invisible tip and run in the group's popup.
        pTip->SetTipVisible(RibbonNavigation::IsGroupTipVisible(bGroupVisible,
                                                                pControl->IsVisible(), rc,
                                                                groupsArea));
        pCommandBars->AddKeyboardTip(pTip);
    };

    for (int i = 0; i < pGroup->GetCount(); ++i) {
        addTip(pGroup->GetAt(i), FALSE, nullptr);
    }
    CUTKRibbonGroupOption* pOption = pGroup->GetOptionButton();
    // Only the flag is tested here; an option button hidden for another reason still gets its tip,
    // whose visibility addTip works out.
    if (pOption != nullptr && (pOption->GetHideFlags() & kHiddenFlag) == 0) {
        addTip(pOption, TRUE, nullptr);
    }
    addTip(pGroup->GetPopupButton(), FALSE, kGroupPopupPrefix);
}

// Sorts the chosen tip by its target: a tab is selected and opened, a control is run, and a tip
// with neither goes to the menu bar's handling.
void CUTKRibbonBar::OnKeyboardTip(CUTKCommandBarKeyboardTip* pTip)
{
    if (pTip == nullptr) {
        return;
    }
    CUTKCommandBars* pCommandBars = GetCommandBars();
    if (auto* pTab = dynamic_cast<CUTKRibbonTab*>(pTip->GetOwnerTarget())) {
        if (m_pTabControl == nullptr || pCommandBars == nullptr) {
            return;
        }
        // The tab has to be selected before the next tips are shown, because CreateKeyboardTips
        // takes the second level from GetSelectedTab.
        m_pTabControl->SetSelectedItem(pTab);
        EnterTabStripTracking();
        // A minimized bar does not show the groups itself, so the tab's popup is opened instead of
        // the second level on this bar.
        if (m_bMinimized) {
            m_pTabControl->ShowTabPopup(TRUE);
        } else {
            pCommandBars->ShowKeyboardTips(this, 2);
        }
        return;
    }
    CUTKControl* pControl = pTip->GetControlOwner();
    if (pControl == nullptr) {
        CUTKMenuBar::OnKeyboardTip(pTip);
        return;
    }
    // Held: running the command may take the control out of the bar.
    const auto hold = UTKHoldRef(pControl);
    // The flags must equal the no-room flag exactly. A control that is also hidden for another
    // reason is not run in the popup, and the visibility test below then stops it as well.
    if (!pTip->IsTipVisible() && pControl->GetHideFlags() == kRibbonHideNoRoom) {
        if (RunInGroupPopup(pControl)) {
            return;
        }
    }
    if (pControl->IsVisible()) {
        pControl->OnKeyboardActivate();
    }
}

// Returns FALSE only if the control has no group or its group has no popup button, so the caller
// may try the control itself. Once the popup button has been activated the result is TRUE, even
// when no control was run.
BOOL CUTKRibbonBar::RunInGroupPopup(CUTKControl* pControl)
{
    CUTKRibbonGroup* pGroup = CUTKRibbonGroup::FromControl(pControl);
    CUTKRibbonGroupControlPopup* pButton = pGroup != nullptr ? pGroup->GetPopupButton() : nullptr;
    if (pButton == nullptr) {
        return FALSE;
    }
    // The tips of this level go with the popup that opens.
    const int position = pGroup->IndexOf(pControl);
    EnsureControlVisible(pButton);
    pButton->OnKeyboardActivate();
    // The popup's bar is looked up only after the activation that should open it, and the test
    // below covers the case where no window came up.
    CUTKCommandBar* pPopup = CUTKCommandBar::FromSite(pButton->GetCommandBarSite());
    CUTKCommandBars* pCommandBars = GetCommandBars();
    // The control's index in its group is used as its index in the popup: the third control,
    // position 2, runs the popup's control 2. A position of -1 or one past the popup's last
    // control leaves the popup open and runs nothing.
    if (pPopup == nullptr || pPopup->GetSafeHwnd() == nullptr || pCommandBars == nullptr ||
        position < 0 || position >= pPopup->GetControlCount()) {
        return TRUE;
    }
    pCommandBars->ShowKeyboardTips(pPopup, 1);
    if (CUTKControl* pTarget = pPopup->GetControl(position)) {
        // The command may close the popup and release its controls, so the target is held until
        // the call returns.
        const auto targetHold = UTKHoldRef(pTarget);
        pTarget->OnKeyboardActivate();
    }
    return TRUE;
}
