// The quick access toolbar's customise drop-down and overflow button, and the command-list
// entry of the customise menu.
#include "toolkit/ribbon/CUTKRibbonQuickAccessPopups.h"

#include "toolkit/commandbars/UTKNestedRuntimeClass.h"
#include "toolkit/ribbon/CUTKRibbonQuickAccessControls.h"
#include "toolkit/ribbon/RibbonIds.h"

// Sets up the quick access toolbar's two narrow popup buttons and the entry that ties a command to
// the toolbar. Both buttons take their size from SizeForControlHeight, so they stay equally wide,
// and both carry the same flags. Opening a popup and executing the command are left to the base
// classes.
IMPLEMENT_DYNCREATE(CUTKRibbonBarControlQuickAccessPopup, CUTKControlPopup)
UTK_IMPLEMENT_NESTED_DYNCREATE(CUTKRibbonBar, CControlQuickAccessMorePopup, CUTKControlPopup)
UTK_IMPLEMENT_NESTED_DYNCREATE(CUTKRibbonBar, CControlQuickAccessCommand, CUTKControlButton)

CSize CUTKRibbonBarControlQuickAccessPopup::SizeForControlHeight(int controlHeight)
{
    // Heights below 22 are raised to 22, and the width keeps a ratio of 13 to 22. A height of 10
    // gives 13 by 22, and 30 gives 390 / 22 = 17 by 30. Multiplying first matters, since 13 / 22
    // alone is 0 in integers.
    const int h = controlHeight < 22 ? 22 : controlHeight;
    return CSize(h * 13 / 22, h);
}

CUTKRibbonBarControlQuickAccessPopup::CUTKRibbonBarControlQuickAccessPopup()
{
    m_flags = kRibbonFlagMenuItem | kRibbonFlagNoQuickAccess;
}

// Always asks for the smallest size, 13 by 22, whatever the device context.
CSize CUTKRibbonBarControlQuickAccessPopup::GetSize(CDC*) { return SizeForControlHeight(22); }
void CUTKRibbonBarControlQuickAccessPopup::Draw(CDC*) {}

BOOL CUTKRibbonBarControlQuickAccessPopup::SetPopuped(BOOL popuped)
{
    return CUTKControlPopup::SetPopuped(popuped);
}

CUTKControl* CUTKRibbonBarControlQuickAccessPopup::Clone(BOOL recursive)
{
    return CUTKControlPopup::Clone(recursive);
}

CUTKRibbonBar::CControlQuickAccessMorePopup::CControlQuickAccessMorePopup()
{
    m_flags = kRibbonFlagMenuItem | kRibbonFlagNoQuickAccess;
}

CSize CUTKRibbonBar::CControlQuickAccessMorePopup::GetSize(CDC*)
{
    return CUTKRibbonBarControlQuickAccessPopup::SizeForControlHeight(22);
}

void CUTKRibbonBar::CControlQuickAccessMorePopup::Draw(CDC*) {}

BOOL CUTKRibbonBar::CControlQuickAccessMorePopup::SetPopuped(BOOL popuped)
{
    return CUTKControlPopup::SetPopuped(popuped);
}

CUTKRibbonBar::CControlQuickAccessCommand::CControlQuickAccessCommand() = default;

// Only stores the three pointers; it does not touch the list or either control.
CUTKRibbonBar::CControlQuickAccessCommand::CControlQuickAccessCommand(
    CUTKRibbonQuickAccessControls* pQuickAccess, CUTKControl* pOriginal, CUTKControl* pCopy)
    : m_pQuickAccess(pQuickAccess), m_pOriginal(pOriginal), m_pCopy(pCopy)
{
}

void CUTKRibbonBar::CControlQuickAccessCommand::OnExecute() { CUTKControlButton::OnExecute(); }
