// The command bars' side of the controls' seam: the accessors that hand callers above the
// controls the concrete bar and manager a control's site stands for, the thread's input
// services over the mouse and keyboard managers, the combo lists and menus text fields get
// made, and the popup bars the controls make, show and find. Only command bars implement the
// sites, so the casts back to them hold.
#include <windows.h>

#include "toolkit/commandbars/CUTKCommandBar.h"
#include "toolkit/commandbars/CUTKCommandBarList.h"
#include "toolkit/commandbars/CUTKCommandBars.h"
#include "toolkit/commandbars/CUTKControlComboBoxList.h"
#include "toolkit/commandbars/CUTKControlComboBoxPopupBar.h"
#include "toolkit/commandbars/CUTKDockBar.h"
#include "toolkit/commandbars/CUTKKeyboardManager.h"
#include "toolkit/commandbars/CUTKMouseManager.h"
#include "toolkit/commandbars/CUTKPopupBar.h"
#include "toolkit/common/CUTKRef.h"
#include "toolkit/controls/CUTKControl.h"
#include "toolkit/controls/CUTKControlAction.h"
#include "toolkit/controls/CUTKControlActions.h"
#include "toolkit/controls/CUTKControlComboBox.h"
#include "toolkit/controls/CUTKControlPopup.h"
#include "toolkit/controls/CUTKControls.h"
#include "toolkit/controls/IUTKControlSite.h"

namespace {

CUTKCommandBar* BarOf(IUTKControlSite* site) { return static_cast<CUTKCommandBar*>(site); }

CUTKCommandBars* BarsOf(IUTKControlBarsSite* site) { return static_cast<CUTKCommandBars*>(site); }

class ThreadControlInput final : public IUTKControlInput {
public:
    void LockTracking() override { GetThreadMouseManager()->LockTracking(); }
    void UnlockTracking() override { GetThreadMouseManager()->UnlockTracking(); }
    int GetLockCount() const override { return GetThreadMouseManager()->GetLockCount(); }
    void SendTrackLost() override { GetThreadMouseManager()->SendTrackLost(); }
    void AddTrustedWindow(HWND wnd) override { GetThreadMouseManager()->AddTrustedWindow(wnd); }
    void RemoveTrustedWindow(HWND wnd) override
    {
        GetThreadMouseManager()->RemoveTrustedWindow(wnd);
    }
    void HookKeyboard(CUTKHookManagerHookAble* sink) override
    {
        GetThreadKeyboardManager()->HookKeyboard(sink);
    }
    void UnhookKeyboard(CUTKHookManagerHookAble* sink) override
    {
        GetThreadKeyboardManager()->UnhookKeyboard(sink);
    }
    void TakeKeyInHand() override { GetThreadKeyboardManager()->TakeKeyInHand(); }
};

class CommandBarsTextFieldBars final : public IUTKTextFieldBars {
public:
    IUTKControlSite* CreateComboList(CUTKControlComboBox* combo, BOOL itemIcons) override
    {
        auto* list = new CUTKControlComboBoxList();
        list->SetItemIcons(itemIcons);
        list->SetOwnerCombo(combo);
        list->CreateListWindow();
        return list;
    }

    UINT TrackFieldMenu(IUTKControlBarsSite* bars, const UTKMenuCommand* commands, int count,
                        UINT flags, CPoint point, CWnd* owner) override
    {
        auto popup = UTKAdoptRef(CUTKPopupBar::CreatePopupBar(BarsOf(bars)));
        for (int i = 0; i < count; ++i) {
            CUTKControl* item =
                popup->GetControls()->Add(utkControlButton, static_cast<int>(commands[i].id));
            if (item != nullptr) {
                item->SetCaption(commands[i].text);
                item->SetEnabled(commands[i].enabled);
            }
        }
        popup->SetHideCaret(FALSE);
        return CUTKCommandBars::TrackPopupMenu(popup, flags, point.x, point.y, owner);
    }
};

}  // namespace

IUTKControlInput& UTKControlInput()
{
    // Stateless: each call goes to the calling thread's managers.
    static ThreadControlInput input;
    return input;
}

IUTKTextFieldBars& UTKTextFieldBars()
{
    static CommandBarsTextFieldBars bars;
    return bars;
}

IUTKControlBarsSite* CUTKCommandBar::GetBarsSite() const { return GetCommandBars(); }

IUTKControlSite* CUTKCommandBars::GetBarSite(int nIndex) const { return GetAt(nIndex); }

CUTKCommandBars* CUTKControlAction::GetCommandBars() const
{
    return m_owner ? m_owner->GetCommandBars() : nullptr;
}

CUTKCommandBars* CUTKControlActions::GetCommandBars() const { return BarsOf(m_commandBars); }

CUTKCommandBar* CUTKControl::GetParent() const { return BarOf(m_parent); }

CUTKCommandBar* CUTKControl::GetRootParent() const
{
    return m_parent ? GetParent()->GetRootParent() : nullptr;
}

IUTKControlSite* CUTKControl::GetCommandBarSite() const { return GetCommandBar(); }

void CUTKControl::SetParent(CUTKCommandBar* parent) { m_parent = parent; }

CUTKCommandBars* CUTKControl::GetCommandBars() const { return BarsOf(GetBarsSite()); }

CUTKCommandBar* CUTKControls::GetParent() const { return BarOf(m_parent); }

CUTKCommandBars* CUTKControls::GetCommandBars() const { return BarsOf(GetBarsSite()); }

CUTKControlComboBoxPopupBar* CUTKControlComboBox::GetComboPopup() const
{
    return dynamic_cast<CUTKControlComboBoxPopupBar*>(m_commandBar.Get());
}

CUTKControlComboBoxList* CUTKControlComboBox::GetListPopup() const
{
    return dynamic_cast<CUTKControlComboBoxList*>(m_commandBar.Get());
}

IUTKControlSite* CUTKControlComboBox::SiteOf(CUTKCommandBar* bar) { return bar; }

CUTKCommandBar* CUTKControlPopup::GetCommandBar() const { return BarOf(m_commandBar); }

IUTKControlSite* CUTKCommandBars::CreatePopupBar() { return CUTKPopupBar::CreatePopupBar(this); }

UINT CUTKCommandBars::TrackPopupBar(IUTKControlSite* popup, UINT flags, int x, int y, CWnd* owner)
{
    return TrackPopupMenu(DYNAMIC_DOWNCAST(CUTKPopupBar, BarOf(popup)), flags, x, y, owner);
}

IUTKControlSite* UTKCreatePopupBar(IUTKControlBarsSite* bars)
{
    // A collection without a manager still gives its popups bars, of no manager.
    return bars != nullptr ? bars->CreatePopupBar() : CUTKPopupBar::CreatePopupBar(nullptr);
}

IUTKControlSite* UTKFindListedBar(CUTKCommandBarList* list, UINT barId)
{
    return list != nullptr ? list->FindBar(barId) : nullptr;
}

IUTKControlBarsSite* UTKFindFrameBarsSite(CWnd* frame)
{
    if (frame == nullptr || frame->GetSafeHwnd() == nullptr) {
        return nullptr;
    }
    // The dock bars and toolbars are the frame's descendants and know their manager.
    for (HWND child = ::GetWindow(frame->GetSafeHwnd(), GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        CWnd* wnd = CWnd::FromHandlePermanent(child);
        if (auto* dock = dynamic_cast<CUTKDockBar*>(wnd)) {
            if (dock->GetCommandBars() != nullptr) {
                return dock->GetCommandBars();
            }
        }
        if (auto* bar = dynamic_cast<CUTKCommandBar*>(wnd)) {
            if (bar->GetCommandBars() != nullptr) {
                return bar->GetCommandBars();
            }
        }
    }
    return nullptr;
}
