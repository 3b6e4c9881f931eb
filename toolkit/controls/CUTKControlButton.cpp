// The command button: press-and-hold loop with repeat on the bar window, execute on release in
// popup bars, and the old "Style" key of saved state before schema 18.
#include "toolkit/controls/CUTKControlButton.h"

#include "toolkit/common/CUTKPropExchange.h"
#include "toolkit/common/CUTKRef.h"
#include "toolkit/controls/ControlPressLoop.h"

// Mouse and keyboard input on a bar button becomes a command here. In an ordinary bar OnClick
// calls TrackPress, which runs ControlPressLoop with ButtonPressSink as the link back to the
// control and executes after an accepted release. Keyboard clicks execute at once, and items in
// popup bars wait for OnLButtonUp. With a positive repeat interval the commands go out through
// NotifyExecuteRepeat during the loop, and the release adds none.
IMPLEMENT_SERIAL(CUTKControlButton, CUTKControl, kUtkControlSchema)

namespace {

// The loop's view of the pressed control.
class ButtonPressSink : public IControlPressSink {
public:
    explicit ButtonPressSink(CUTKControlButton* control) : m_control(control) {}

    bool IsPressSelected() override { return m_control->m_selected != utkSelectedNone; }
    void SetPressSelected(bool selected) override
    {
        const int state = selected ? utkSelectedMouse : utkSelectedNone;
        // Repeated calls with the same state cause no repaint.
        if (m_control->m_selected != state) {
            m_control->m_selected = state;
            m_control->RedrawParent(TRUE);
        }
    }
    void ExecuteRepeat() override { m_control->NotifyExecuteRepeat(); }
    // Asked afresh each time, since a command run during the loop can take the control off its
    // bar.
    bool HasBar() override
    {
        return m_control->GetParentSite() != nullptr &&
               m_control->GetParentSite()->GetSiteHwnd() != nullptr;
    }

private:
    CUTKControlButton* m_control;
};

} // namespace

CUTKControlButton::CUTKControlButton()
{
    m_controlType = utkControlButton;
}

void CUTKControlButton::DoPropExchange(CUTKPropExchange* px)
{
    CUTKControl::DoPropExchange(px);
    if (px != nullptr && px->m_nSchema < 18) {
        ExchangeIntPropDefault(px, L"Style", m_style, 0);
    }
}

void CUTKControlButton::Copy(CUTKControl* source, BOOL recursive)
{
    CUTKControl::Copy(source, recursive);
}

CUTKControl* CUTKControlButton::Clone(BOOL recursive)
{
    // Creates exactly this class, so a derived control that must keep its type needs its own
    // Clone.
    auto* clone = new CUTKControlButton();
    clone->Copy(this, recursive);
    return clone;
}

BOOL CUTKControlButton::IsInPopupBar() const
{
    return m_parent != nullptr &&
           (m_parent->GetType() == utkBarTypePopup || m_parent->GetPosition() == utkBarPopup);
}

void CUTKControlButton::NotifyExecuteRepeat()
{
    // The execute notification alone: the button stays pressed and no popup closes.
    const int id = m_id;
    // Id and site are read before the notification, whose handler may change the control. A
    // nonzero answer counts as handled and suppresses WM_COMMAND.
    CWnd* site = GetSite();
    if (id == 0) {
        return;
    }
    if (NotifySite(kUtkNotifyExecute) == 0 && site != nullptr && site->GetSafeHwnd() != nullptr) {
        ::SendMessageW(site->GetSafeHwnd(), WM_COMMAND, static_cast<WPARAM>(id), 0);
    }
}

BOOL CUTKControlButton::TrackPress(CRect rc)
{
    // This copy is compared with m_parent after the loop to detect that the control was removed or
    // moved meanwhile.
    IUTKControlSite* bar = m_parent;
    if (bar == nullptr || bar->GetSiteHwnd() == nullptr) {
        return FALSE;
    }
    if (rc.IsRectEmpty()) {
        rc = m_rcControl;
    }
    // Held while the command runs: a handler may remove the control from its bar.
    const auto keep = UTKHoldRef(this);
    bar->SetPopuped(-1);
    bar->SetSelected(m_index, utkSelectMouse);
    m_pressed = utkPressedMouse;
    RedrawParent(TRUE);

    // Zero or a negative interval means no repeat; converting a negative value directly would give
    // a huge unsigned one.
    const UINT interval = m_executeOnPressInterval > 0 ? static_cast<UINT>(m_executeOnPressInterval)
                                                       : 0;
    ButtonPressSink sink(this);
    const ControlPressLoop::Result result =
        ControlPressLoop::Run(bar->GetSiteHwnd(), rc, interval, sink);
    const BOOL accepted = result.accepted ? TRUE : FALSE;

    // The executing state is kept only for an accepted, non-repeating press whose control is still
    // on the same bar and not at the popup position.
    m_pressed = (accepted && interval == 0 && bar == m_parent && m_parent != nullptr &&
                 m_parent->GetPosition() != utkBarPopup)
                    ? utkPressedExecuting
                    : utkPressedNone;

    if (m_selected != utkSelectedNone && m_parent != nullptr) {
        m_parent->SetSelected(-1, utkSelectMouse);
        m_selected = utkSelectedNone;
        m_parent->SetLastPressedIndex(m_index);
    }
    // With an interval of 200 an accepted release only repaints, because the command belongs to
    // the repeats; with 0 it executes once.
    if (!accepted || interval > 0) {
        RedrawParent(TRUE);
    } else {
        OnExecute();
        // OnExecute may already have reset the state. Touching the member here relies on the
        // reference held since the start of the method.
        if (m_pressed != utkPressedNone) {
            m_pressed = utkPressedNone;
            RedrawParent(TRUE);
        }
    }
    return accepted;
}

void CUTKControlButton::OnClick(BOOL keyboard, CPoint pt)
{
    if (!GetEnabled()) {
        return;
    }
    // Tested before the keyboard case, so in customise mode neither kind of click executes the
    // command.
    if (m_parent != nullptr && m_parent->IsCustomizeMode()) {
        m_parent->SetPopuped(-1);
        m_parent->SetSelected(-1, utkSelectMouse);
        CustomizeStartDrag(pt);
        return;
    }
    if (keyboard) {
        OnExecute();
        return;
    }
    if (!IsInPopupBar()) {
        TrackPress(m_rcControl);
    }
}

void CUTKControlButton::OnLButtonUp(CPoint)
{
    if (GetEnabled() && IsInPopupBar()) {
        OnExecute();
    }
}
