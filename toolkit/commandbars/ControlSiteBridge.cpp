// The command bars' side of the controls' seam: the services the controls reach where no bar is
// at hand (the thread's input over the mouse and keyboard managers, the combo lists and menus
// text fields get made, and the popup bars the controls make, show and find), installed into
// the controls by UTKInstallCommandBars, and the manager's side of the bars-site. A site that is
// no command bar (a test's stand-in) gets nothing of the bars' own work.
#include "toolkit/commandbars/ControlSiteBridge.h"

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
#include "toolkit/controls/CUTKControlComboBox.h"
#include "toolkit/controls/CUTKControls.h"
#include "toolkit/controls/IUTKControlSite.h"
#include "toolkit/controls/ThemeOwnedPainters.h"

#include <windows.h>

namespace {

// Gives the controls a way to reach the command bars through interfaces, so that they need not
// know the bar classes. UTKInstallCommandBars hands them one shared CommandBarsServices object,
// which passes on input calls, makes text field lists and menus, and creates, clones and finds
// bars. Sites go out as interface pointers and come back through FromSite or dynamic_cast, and the
// code tests for null where the site may be no bar. The input calls fetch the calling thread's
// manager afresh, so the one object serves several threads.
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
        // Icons and owner are set before CreateListWindow, so both are in place when the window is
        // made. The new list is returned without being released here; the caller takes it over.
        auto* list = new CUTKControlComboBoxList();
        list->SetItemIcons(itemIcons);
        list->SetOwnerCombo(combo);
        list->CreateListWindow();
        return list;
    }

    UINT TrackFieldMenu(IUTKControlBarsSite* bars, const UTKMenuCommand* commands, int count,
                        UINT flags, CPoint point, CWnd* owner) override
    {
        // Adopting takes over the reference that came with creation, so the popup needs no release
        // by hand when the function returns.
        auto popup = UTKAdoptRef(CUTKPopupBar::CreatePopupBar(CUTKCommandBars::FromSite(bars)));
        for (int i = 0; i < count; ++i) {
            // The command's id becomes the control's id, which ties the item to its entry in the
            // array. An item that could not be added is skipped and the rest still follow.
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

IUTKControlBarsSite* CUTKCommandBar::GetBarsSite() const { return GetCommandBars(); }

IUTKControlSite* CUTKCommandBars::GetBarSite(int nIndex) const { return GetAt(nIndex); }

IUTKControlSite* CUTKCommandBars::CreatePopupBar() { return CUTKPopupBar::CreatePopupBar(this); }

UINT CUTKCommandBars::TrackPopupBar(IUTKControlSite* popup, UINT flags, int x, int y, CWnd* owner)
{
    // Two casts in a row: the site must be a command bar and that bar a popup bar. Another kind of
    // bar reaches TrackPopupMenu as null.
    return TrackPopupMenu(DYNAMIC_DOWNCAST(CUTKPopupBar, CUTKCommandBar::FromSite(popup)), flags, x,
                          y, owner);
}

namespace {

// Holds its two helpers by value, so the references it gives out stay valid for as long as the
// object itself.
class CommandBarsServices final : public IUTKControlServices {
public:
    // Stateless: each call goes to the calling thread's managers.
    IUTKControlInput& Input() override { return m_input; }
    IUTKTextFieldBars& TextFieldBars() override { return m_textFieldBars; }

    IUTKControlSite* CreatePopupBar(IUTKControlBarsSite* bars) override
    {
        // A collection without a manager still gives its popups bars, of no manager.
        return bars != nullptr ? bars->CreatePopupBar() : CUTKPopupBar::CreatePopupBar(nullptr);
    }

    IUTKControlSite* FindListedBar(CUTKCommandBarList* list, UINT barId) override
    {
        return list != nullptr ? list->FindBar(barId) : nullptr;
    }

    IUTKControlSite* CloneBar(IUTKControlSite* bar, BOOL recursive) override
    {
        // The copy is made by the bar's own Clone; a site that is no command bar yields null,
        // which the caller has to expect.
        CUTKCommandBar* own = CUTKCommandBar::FromSite(bar);
        return own != nullptr ? own->Clone(recursive) : nullptr;
    }

    void GenerateBarList(IUTKControlSite* bar, DWORD& nextId, CUTKCommandBarList* list,
                         void* param) override
    {
        // nextId comes in by reference, so numbering the bar advances can carry on with the
        // caller's next bar. A site that is no command bar leaves it and the list untouched.
        if (CUTKCommandBar* own = CUTKCommandBar::FromSite(bar)) {
            own->GenerateCommandBarList(nextId, list, param);
        }
    }

    void RestoreBarList(IUTKControlSite* bar, CUTKCommandBarList* list) override
    {
        if (CUTKCommandBar* own = CUTKCommandBar::FromSite(bar)) {
            own->RestoreCommandBarList(list);
        }
    }

    IUTKControlBarsSite* FindFrameBarsSite(CWnd* frame) override
    {
        if (frame == nullptr || frame->GetSafeHwnd() == nullptr) {
            return nullptr;
        }
        // The dock bars and toolbars are the frame's descendants and know their manager.
        for (HWND child = ::GetWindow(frame->GetSafeHwnd(), GW_CHILD); child != nullptr;
             child = ::GetWindow(child, GW_HWNDNEXT)) {
            // Yields null for a child with no permanent CWnd object; both casts below then give
            // null and the loop moves on.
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

    CUTKControlComboBoxPopupBar* ComboPopupOf(IUTKControlSite* site) override
    {
        // The cast starts from an interface and may cross to another branch of the class, so it
        // has to be dynamic. A null site or one of another class gives null.
        return dynamic_cast<CUTKControlComboBoxPopupBar*>(site);
    }

    CUTKControlComboBoxList* ComboListOf(IUTKControlSite* site) override
    {
        return dynamic_cast<CUTKControlComboBoxList*>(site);
    }

private:
    ThreadControlInput m_input;
    CommandBarsTextFieldBars m_textFieldBars;
};

CommandBarsServices& Services()
{
    // Built on the first call and kept until the program ends, so the installed pointer does not
    // dangle, and a repeated installation passes the same address.
    static CommandBarsServices services;
    return services;
}

}  // namespace

void UTKInstallCommandBars()
{
    UTKInstallControlPainters();
    UTKInstallControlServices(&Services());
}
