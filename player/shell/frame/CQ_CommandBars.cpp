// The player's command bars manager and the one-time set-up of the frame's bars.
#include "player/shell/frame/CQ_CommandBars.h"

#include "player/shell/frame/CQ_MenuBar.h"
#include "player/shell/frame/CQ_PopupBar.h"
#include "player/shell/keys/CQ_ShortcutManager.h"
#include "player/shell/frame/CQ_ToolTipContext.h"
#include "toolkit/commandbars/CUTKCommandBarsOptions.h"

IMPLEMENT_DYNCREATE(CQ_CommandBars, CUTKCommandBars)

CQ_CommandBars::CQ_CommandBars()
{
    // Replaces (and releases) the context the base made; with TTS_NOPREFIX cleared the filter
    // drops single ampersands and turns "&&" into "&".
    auto* context = new CQ_ToolTipContext();
    SetToolTipContext(context);
    context->ModifyToolTipStyle(TTS_NOPREFIX, 0);
}

CQ_CommandBars::~CQ_CommandBars()
{
    SetToolTipContext(nullptr);
}

void InitPlayerCommandBars(CUTKCommandBars* bars, IShortcutTexts* accel)
{
    if (bars == nullptr) {
        return;
    }
    CUTKCommandBarsOptions* options = bars->GetCommandBarsOptions();
    if (options != nullptr) {
        options->bToolBarScreenTips = TRUE;
        // The player's tips already end with their shortcut.
        options->bToolBarAccelTips = FALSE;
        // Not part of the options exchange: nothing stored overrides these three.
        options->bShowPopupBarToolTips = TRUE;
        options->bDisableCommandIfNoHandler = FALSE;
        options->bKeyboardTips = FALSE;
    }
    if (accel != nullptr) {
        bars->SetShortcutManager(new CQ_ShortcutManager(bars, accel));
    }
    CUTKCommandBars::m_pMenuBarClass = RUNTIME_CLASS(CQ_MenuBar);
    CUTKCommandBars::m_pPopupBarClass = RUNTIME_CLASS(CQ_PopupBar);
}
