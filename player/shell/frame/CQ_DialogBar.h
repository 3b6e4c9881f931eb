// CQ_DialogBar: the bar that hosts the control panel: bar id 200, no gripper, no caption, no
// sizing border, no close and no expand button.
#pragma once

#include "toolkit/commandbars/CUTKDialogBar.h"

class CQ_DialogBar : public CUTKDialogBar {
    DECLARE_DYNCREATE(CQ_DialogBar)

public:
    static constexpr UINT kBarId = 200;

    CQ_DialogBar();
    ~CQ_DialogBar() override;
};
