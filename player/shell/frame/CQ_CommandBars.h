// CQ_CommandBars: the player's command bars manager. It swaps the toolkit's tooltip context for
// the player's, so that tips keep double ampersands as one and lose single ones, and
// InitPlayerCommandBars sets the options and bar classes the player's bars rely on.
#pragma once

#include "toolkit/commandbars/CUTKCommandBars.h"

class IShortcutTexts;

class CQ_CommandBars : public CUTKCommandBars {
    DECLARE_DYNCREATE(CQ_CommandBars)

public:
    CQ_CommandBars();
    ~CQ_CommandBars() override;
};

// Called once by the main frame right after its bars exist (nothing happens for null bars):
// tips on, no toolkit shortcut step in them (the player's tips carry their shortcut), tips on
// every popup item, commands without an update handler left enabled, no keyboard tips; the
// player's shortcut manager over `accel` (kept when it is null); the player's menu-bar and
// popup-bar classes for every bar made from then on.
void InitPlayerCommandBars(CUTKCommandBars* bars, IShortcutTexts* accel);
