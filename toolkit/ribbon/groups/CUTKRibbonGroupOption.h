// CUTKRibbonGroupOption: the small button at the right of a group's caption that carries the
// group's command id (it opens the group's dialog). It never enters the quick access toolbar.
#pragma once

#include "toolkit/controls/CUTKControlButton.h"

class CUTKRibbonGroup;

class CUTKRibbonGroupOption : public CUTKControlButton {
    DECLARE_SERIAL(CUTKRibbonGroupOption)

public:
    CUTKRibbonGroupOption();
    explicit CUTKRibbonGroupOption(CUTKRibbonGroup* group);

    void Draw(CDC* pDC) override;
    CUTKControl* Clone(BOOL recursive = FALSE) override;

    CUTKRibbonGroup* GetGroup() const { return m_group; }
    // The group is going: the button no longer names it.
    void DetachGroup() { m_group = nullptr; }

protected:
    CUTKRibbonGroup* m_group = nullptr;   // not owned: the group owns the button
};
