// The quick access toolbar's customise drop-down and overflow button, and the command-list
// entry of the customise menu. Both popups build a new popup bar each time they open.
#include "toolkit/ribbon/bar/CUTKRibbonQuickAccessPopups.h"

#include "toolkit/commandbars/CUTKPopupBar.h"
#include "toolkit/commandbars/UTKNestedRuntimeClass.h"
#include "toolkit/ribbon/paint/CUTKRibbonPaintManager.h"
#include "toolkit/ribbon/popups/CUTKRibbonQuickAccessControls.h"
#include "toolkit/ribbon/site/RibbonIds.h"

// Sizes, draws and opens two quick access buttons, and lets a menu entry add a command to the
// toolbar or take it off. Each button keeps a plain pointer to the ribbon bar that made it and
// checks it through MakerWhileIn before sizing, drawing or opening. When the check fails, the size
// falls back to a height of 22, nothing is drawn and no new popup is built. Opening goes through
// SetQuickAccessPopuped, which asks the bar for the popup's contents. The menu entry changes the
// quick access list and then has the ribbon laid out again.
IMPLEMENT_DYNCREATE(CUTKRibbonBarControlQuickAccessPopup, CUTKControlPopup)
UTK_IMPLEMENT_NESTED_DYNCREATE(CUTKRibbonBar, CControlQuickAccessMorePopup, CUTKControlPopup)
UTK_IMPLEMENT_NESTED_DYNCREATE(CUTKRibbonBar, CControlQuickAccessCommand, CUTKControlButton)

namespace {

// Opens or closes a quick-access popup: a new popup bar from `build` replaces the previous one.
template <class Build>
BOOL SetQuickAccessPopuped(CUTKControlPopup* control, CUTKRibbonBar* ribbon, BOOL popuped,
                           Build build)
{
    // Only the step from closed to open builds a bar. Closing, or opening what is already open,
    // goes straight to the base class and keeps the present bar.
    if (popuped && !control->m_popuped) {
        // The previous bar is let go before the new one is built, so when the build fails the
        // control has no bar and the popup stays closed.
        control->SetCommandBar(nullptr);
        CUTKPopupBar* bar = ribbon != nullptr ? build(ribbon) : nullptr;
        if (bar == nullptr) {
            return FALSE;
        }
        control->AttachCommandBar(bar);  // the control takes the new bar's reference
    }
    // Qualified because the buttons' own SetPopuped overrides call this helper; a virtual call
    // would come straight back here without end.
    return control->CUTKControlPopup::SetPopuped(popuped);
}

}  // namespace

CSize CUTKRibbonBarControlQuickAccessPopup::SizeForControlHeight(int controlHeight)
{
    // The width keeps the ratio 13 to 22 and is rounded down: heights of 18 and 22 both give 13 by
    // 22, and 30 gives 17 by 30. The multiplication has to come first, since 13 / 22 is 0 in whole
    // numbers.
    const int h = controlHeight < 22 ? 22 : controlHeight;
    return CSize(h * 13 / 22, h);
}

CUTKRibbonBar* CUTKRibbonBarControlQuickAccessPopup::MakerWhileIn(const CUTKControl* control,
                                                                  CUTKRibbonBar* maker)
{
    // A copy or a stray reference may outlive its place: the maker is asked only while it is
    // the bar at the root of the control's chain.
    return maker != nullptr && control->GetRootSite() == maker ? maker : nullptr;
}

CUTKRibbonBarControlQuickAccessPopup::CUTKRibbonBarControlQuickAccessPopup()
{
    // Set in the default constructor, to which the other one delegates, so buttons made by
    // run-time class and those made for a bar start out alike.
    m_flags = kRibbonFlagMenuItem | kRibbonFlagNoQuickAccess;
    m_controlType = utkControlPopup;
}

CUTKRibbonBarControlQuickAccessPopup::CUTKRibbonBarControlQuickAccessPopup(CUTKRibbonBar* ribbon)
    : CUTKRibbonBarControlQuickAccessPopup()
{
    m_ribbon = ribbon;
}

CSize CUTKRibbonBarControlQuickAccessPopup::GetSize(CDC*)
{
    CUTKRibbonBar* ribbon = MakerWhileIn(this, m_ribbon);
    return SizeForControlHeight(ribbon != nullptr ? ribbon->GetButtonSize().cy : 22);
}

void CUTKRibbonBarControlQuickAccessPopup::Draw(CDC* pDC)
{
    CUTKRibbonBar* ribbon = MakerWhileIn(this, m_ribbon);
    // Without a reachable maker or a ribbon paint manager the button is left undrawn.
    if (CUTKRibbonPaintManager* painter = ribbon != nullptr ? ribbon->GetRibbonPaintManager()
                                                             : nullptr) {
        painter->DrawQuickAccessButton(pDC, this);
    }
}

BOOL CUTKRibbonBarControlQuickAccessPopup::SetPopuped(BOOL popuped)
{
    // The button passes itself to the menu builder. The lambda is called before
    // SetQuickAccessPopuped returns, so capturing this does not outlast the button.
    return SetQuickAccessPopuped(this, MakerWhileIn(this, m_ribbon), popuped,
                                 [this](CUTKRibbonBar* ribbon) {
        return ribbon->CreateQuickAccessCustomizeMenu(this);
    });
}

CUTKControl* CUTKRibbonBarControlQuickAccessPopup::Clone(BOOL recursive)
{
    // The clone takes over the maker's pointer unchecked. That works because MakerWhileIn ignores
    // it until the clone sits under that same bar.
    auto* clone = new CUTKRibbonBarControlQuickAccessPopup(m_ribbon);
    clone->Copy(this, recursive);
    return clone;
}

CUTKRibbonBar::CControlQuickAccessMorePopup::CControlQuickAccessMorePopup()
{
    m_flags = kRibbonFlagMenuItem | kRibbonFlagNoQuickAccess;
    m_controlType = utkControlPopup;
}

CUTKRibbonBar::CControlQuickAccessMorePopup::CControlQuickAccessMorePopup(CUTKRibbonBar* ribbon)
    : CControlQuickAccessMorePopup()
{
    m_ribbon = ribbon;
}

CSize CUTKRibbonBar::CControlQuickAccessMorePopup::GetSize(CDC*)
{
    // Shares the check and the proportions of the customise button, so the two buttons come out
    // the same size in the same bar.
    CUTKRibbonBar* ribbon = CUTKRibbonBarControlQuickAccessPopup::MakerWhileIn(this, m_ribbon);
    return CUTKRibbonBarControlQuickAccessPopup::SizeForControlHeight(
        ribbon != nullptr ? ribbon->GetButtonSize().cy : 22);
}

void CUTKRibbonBar::CControlQuickAccessMorePopup::Draw(CDC* pDC)
{
    CUTKRibbonBar* ribbon = CUTKRibbonBarControlQuickAccessPopup::MakerWhileIn(this, m_ribbon);
    if (CUTKRibbonPaintManager* painter = ribbon != nullptr ? ribbon->GetRibbonPaintManager()
                                                             : nullptr) {
        painter->DrawQuickAccessMoreButton(pDC, this);
    }
}

BOOL CUTKRibbonBar::CControlQuickAccessMorePopup::SetPopuped(BOOL popuped)
{
    return SetQuickAccessPopuped(
        this, CUTKRibbonBarControlQuickAccessPopup::MakerWhileIn(this, m_ribbon), popuped,
        [](CUTKRibbonBar* ribbon) { return ribbon->CreateMoreQuickAccessPopup(); });
}

CUTKRibbonBar::CControlQuickAccessCommand::CControlQuickAccessCommand() = default;

CUTKRibbonBar::CControlQuickAccessCommand::CControlQuickAccessCommand(
    CUTKRibbonQuickAccessControls* pQuickAccess, CUTKControl* pOriginal, CUTKControl* pCopy)
    : m_pQuickAccess(pQuickAccess), m_pOriginal(pOriginal), m_pCopy(pCopy)
{
}

void CUTKRibbonBar::CControlQuickAccessCommand::OnExecute()
{
    // The ordinary button behaviour runs first, before the quick access list is changed.
    CUTKControlButton::OnExecute();
    if (m_pQuickAccess == nullptr || m_pOriginal == nullptr) {
        return;
    }
    // Contains is asked because the copy may have left the list since the menu was built. In that
    // case the command counts as absent and is added again.
    if (m_pCopy != nullptr && m_pQuickAccess->Contains(m_pCopy)) {
        m_pQuickAccess->Remove(m_pCopy);
    } else if (CUTKControl* copy = m_pQuickAccess->AddClone(m_pOriginal, -1, TRUE)) {
        // Clears only the customise bit in the new copy, so any other reason for hiding it stays
        // in force.
        copy->SetHideFlags(copy->GetHideFlags() & ~static_cast<DWORD>(utkHideCustomize));
    }
    // Remove may have released the last reference to the copy, so the pointer is not kept for
    // another run.
    m_pCopy = nullptr;
    // The list has changed, so the ribbon must be laid out again for the toolbar to show it.
    if (CUTKRibbonSite* ribbon = m_pQuickAccess->GetRibbonBar()) {
        ribbon->RecalcRibbonLayout();
    }
}
