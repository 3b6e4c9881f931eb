// The jump drop-down and the frame's other toolbar controls.
#include "player/shell/controlpanel/JumpDropDown.h"

#include "WinNT_SP/Include_VS2005/SupportStrings.h"
#include "player/core/playback/TimeText.h"
#include "player/core/settings/Sett.h"
#include "player/shell/commands/CommandIds.h"
#include "toolkit/commandbars/CUTKCommandBars.h"
#include "toolkit/commandbars/CUTKPopupBar.h"
#include "toolkit/common/CUTKRef.h"
#include "toolkit/controls/CUTKControl.h"
#include "toolkit/controls/CUTKControlPopup.h"
#include "toolkit/controls/CUTKControlRadioButton.h"
#include "toolkit/controls/CUTKControls.h"

#include <string>
#include <vector>

namespace {

// Left out of the command-update pass: the items are always enabled.
constexpr DWORD kNoUpdate = 8;
constexpr int kSplitButtonPopup = 4;

}  // namespace

// Two results are possible for a handled id. The jump button and the radio buttons are built here,
// handed over in pControl and answered with TRUE. The two view ids only get their controlType
// changed and are answered with FALSE, so the toolkit still does the making.
BOOL CreateShellControl(CUTKCommandBars* bars, CreateControlNotify* record)
{
    if (record == nullptr) {
        return FALSE;
    }
    // The same command may also sit in a popup menu; there it gets no split button and falls
    // through to FALSE.
    const bool onToolbar = record->pCommandBar != nullptr && !record->pCommandBar->IsPopupBar();
    if (record->nID == ID_PLAY_GO_JUMP && onToolbar && bars != nullptr) {
        CUTKControlPopup* control = CUTKControlPopup::CreateControlPopup(kSplitButtonPopup);
        if (control == nullptr) {
            return FALSE;
        }
        control->SetID(ID_PLAY_GO_JUMP);
        control->SetStyle(2);
        control->SetDefaultItem(TRUE);
        // The creation reference is dropped at the end of this block, so the control's own
        // reference keeps the popup alive. Without a popup the button is still returned.
        if (const auto popup = UTKAdoptRef(CUTKPopupBar::CreatePopupBar(bars))) {
            popup->SetStyleBit22(FALSE);
            control->SetCommandBar(popup);  // the control takes a reference of its own
        }
        record->pControl = control;
        return TRUE;
    }
    if (record->nID >= 32915 && record->nID <= 32917) {
        auto* radio = new CUTKControlRadioButton;
        radio->SetCaption(record->strCaption != nullptr ? record->strCaption : L"");
        radio->SetID(record->nID);
        record->pControl = radio;
        return TRUE;
    }
    if ((record->nID == ID_VIEW_VIDEO || record->nID == ID_VIEW_BM_VISIBLE) && onToolbar) {
        // The toolkit makes the split button itself, with the menu of the same id.
        record->controlType = kSplitButtonPopup;
    }
    return FALSE;
}

// Recognises the jump popup by the id of the control that opened it and leaves other popups
// untouched. The contents are rebuilt from the stored text on each call.
BOOL FillJumpDropDown(CUTKPopupBar* popup, const TypedValue& stored)
{
    if (popup == nullptr || popup->GetControlPopup() == nullptr ||
        popup->GetControlPopup()->GetID() != ID_PLAY_GO_JUMP) {
        return FALSE;
    }
    CUTKControls* controls = popup->GetControls();
    if (controls == nullptr) {
        return FALSE;
    }
    // Without this, each opening would append another set of items to the previous one.
    controls->RemoveAll();
    std::vector<std::wstring> times;
    ParseTimeList(stored.IsPresent() ? stored.GetStringValue() : L"", &times, 3);
    // The item that adds the current position comes first and is there even when no times are
    // stored.
    CUTKControl* add = controls->Add(1, ID_PLAY_GO_ADD_CURR_POS, L"", -1, TRUE);
    if (add != nullptr) {
        add->SetCaption(LoadResText(IDS_ADD_CURRENT_POSITION).c_str());
        add->SetFlags(kNoUpdate);
        add->SetEnabled(TRUE);
    }
    const std::wstring jumpTo = LoadResText(IDS_JUMP_TO);
    for (const std::wstring& time : times) {
        // The time items share one command id, so the id alone cannot tell which was picked. The
        // time text passed here is what differs, and it is shown again as the shortcut text beside
        // the common caption.
        CUTKControl* item = controls->Add(1, ID_PLAYR_JUMP_POPUPCMD, time.c_str(), -1, TRUE);
        if (item == nullptr) {
            continue;
        }
        item->SetCaption(jumpTo.c_str());
        item->SetShortcutText(time.c_str());
        item->SetFlags(kNoUpdate);
        item->SetEnabled(TRUE);
    }
    return TRUE;
}
