// The quick access toolbar's two popup buttons (the customise drop-down and the overflow
// button) and the command-list entry of the customise menu.
#pragma once

#include "toolkit/common/CUTKRef.h"
#include "toolkit/controls/CUTKControlButton.h"
#include "toolkit/controls/CUTKControlPopup.h"
#include "toolkit/ribbon/bar/CUTKRibbonBar.h"

class CUTKRibbonQuickAccessControls;

// The customise drop-down at the end of the quick access toolbar (9603).
class CUTKRibbonBarControlQuickAccessPopup : public CUTKControlPopup {
    DECLARE_DYNCREATE(CUTKRibbonBarControlQuickAccessPopup)

public:
    CUTKRibbonBarControlQuickAccessPopup();
    // Made by the ribbon whose quick access toolbar it ends.
    explicit CUTKRibbonBarControlQuickAccessPopup(CUTKRibbonBar* ribbon);

    CSize GetSize(CDC* pDC) override;
    void Draw(CDC* pDC) override;
    BOOL SetPopuped(BOOL popuped) override;
    CUTKControl* Clone(BOOL recursive = FALSE) override;

    // The size of both quick-access popups for a control height: (h * 13 / 22, h).
    static CSize SizeForControlHeight(int controlHeight);
    // The ribbon that made the popup, while the popup stands in it (null elsewhere).
    static CUTKRibbonBar* MakerWhileIn(const CUTKControl* control, CUTKRibbonBar* maker);

private:
    CUTKRibbonBar* m_ribbon = nullptr;  // the maker; not held, asked only while it holds this
};

// The overflow button shown instead of the drop-down when quick-access controls do not fit.
class CUTKRibbonBar::CControlQuickAccessMorePopup : public CUTKControlPopup {
    DECLARE_DYNCREATE(CControlQuickAccessMorePopup)

public:
    CControlQuickAccessMorePopup();
    // Made by the ribbon whose quick access toolbar it ends.
    explicit CControlQuickAccessMorePopup(CUTKRibbonBar* ribbon);

    CSize GetSize(CDC* pDC) override;
    void Draw(CDC* pDC) override;
    BOOL SetPopuped(BOOL popuped) override;

private:
    CUTKRibbonBar* m_ribbon = nullptr;  // the maker; not held, asked only while it holds this
};

// One original quick-access control in the customise menu's command list; checked while the
// quick access toolbar holds a copy of it.
class CUTKRibbonBar::CControlQuickAccessCommand : public CUTKControlButton {
    DECLARE_DYNCREATE(CControlQuickAccessCommand)

public:
    CControlQuickAccessCommand();
    CControlQuickAccessCommand(CUTKRibbonQuickAccessControls* pQuickAccess,
                               CUTKControl* pOriginal, CUTKControl* pCopy);

    void OnExecute() override;

    CUTKControl* GetOriginal() const { return m_pOriginal; }
    CUTKControl* GetQuickAccessCopy() const { return m_pCopy; }

private:
    CUTKRibbonQuickAccessControls* m_pQuickAccess = nullptr;  // not owned
    CUTKRef<CUTKControl> m_pOriginal;
    CUTKControl* m_pCopy = nullptr;                            // in the list, not held
};
