// Executing a control at a real site window: the execute notification (0x2862, code 100) and
// the WM_COMMAND that follows when it is not handled, id 0, return-command mode, and a handler
// that removes the running control (freed only after the run).
#include "toolkit/controls/CUTKControl.h"

#include "tests/toolkit/controls/ControlTestSite.h"
#include "toolkit/commandbars/CUTKCommandBar.h"
#include "toolkit/controls/CUTKControls.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using orvane::test::ControlTestSite;

// A CCmdTarget is reference counted and starts with a count of one, so a holder gives up its share
// with InternalRelease instead of delete.
struct Release {
    void operator()(CCmdTarget* target) const { target->InternalRelease(); }
};
template <class T>
using Held = std::unique_ptr<T, Release>;

// Tells when it is destroyed.
class WatchedControl : public CUTKControl {
public:
    // The flag is written from the destructor, so it has to outlive the control.
    explicit WatchedControl(bool* destroyed) : m_destroyed(destroyed) {}
    ~WatchedControl() override { *m_destroyed = true; }

private:
    bool* m_destroyed;
};

class ControlSite : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_bar.reset(new CUTKCommandBar());
        m_bar->SetCommandWindow(m_site.Wnd());
    }
    // The returned pointer is borrowed: the bar's collection holds the control, and the tests do
    // not release it.
    CUTKControl* AddButton(int id)
    {
        CUTKControl* control = m_bar->GetControls()->Add(utkControlButton, id);
        control->SetCaption(L"Button");
        return control;
    }

    // Declared before the bar, so it is destroyed after it and the command window set in SetUp
    // stays valid for the bar's whole life.
    ControlTestSite m_site;
    Held<CUTKCommandBar> m_bar;
};

TEST_F(ControlSite, HandledExecuteSendsNoCommand)
{
    CUTKControl* control = AddButton(4001);
    // A nonzero answer counts as handled and stops the WM_COMMAND.
    m_site.executeAnswer = 1;
    control->OnExecute();
    // ASSERT instead of EXPECT, because indexing an empty vector below would be undefined.
    ASSERT_EQ(1u, m_site.received.size());
    EXPECT_EQ(kUtkControlNotifyMessage, m_site.received[0].message);
    EXPECT_EQ(4001u, m_site.received[0].wParam);
    EXPECT_EQ(kUtkNotifyExecute, m_site.received[0].code);
    EXPECT_EQ(4001, m_site.received[0].controlId);
    EXPECT_EQ(control, m_site.received[0].control);
    EXPECT_TRUE(m_site.commands.empty());
    EXPECT_EQ(utkPressedNone, control->GetPressed());
}

TEST_F(ControlSite, UnhandledExecuteFallsBackToWmCommand)
{
    CUTKControl* control = AddButton(4002);
    control->OnExecute();
    // The notification goes out here too; executeAnswer is left as the site set it, so the command
    // follows.
    ASSERT_EQ(1u, m_site.received.size());
    ASSERT_EQ(1u, m_site.commands.size());
    EXPECT_EQ(4002u, m_site.commands[0]);
}

TEST_F(ControlSite, IdZeroSendsNothing)
{
    CUTKControl* control = AddButton(0);
    control->OnExecute();
    EXPECT_TRUE(m_site.received.empty());
    EXPECT_TRUE(m_site.commands.empty());
}

TEST_F(ControlSite, ReturnCommandModeStoresTheIdAndSendsNothing)
{
    CUTKControl* control = AddButton(4003);
    UINT chosen = 0;
    // The bar keeps the address of a local variable and outlives it, so the pointer is taken back
    // before the test ends.
    m_bar->SetReturnCmd(&chosen);
    control->OnExecute();
    m_bar->SetReturnCmd(nullptr);
    EXPECT_EQ(4003u, chosen);
    EXPECT_TRUE(m_site.received.empty());
    EXPECT_TRUE(m_site.commands.empty());
}

TEST_F(ControlSite, AHandlerMayRemoveTheRunningControl)
{
    bool destroyed = false;
    // Not wrapped in Held: AddControl takes over the first reference, and a second owner would
    // release it twice.
    auto* control = new WatchedControl(&destroyed);
    m_bar->GetControls()->AddControl(control, 4004);
    // Starts as false, so the test also fails if the handler does not run.
    bool aliveInHandler = false;
    m_site.onExecute = [&](CUTKControl* running) {
        m_bar->GetControls()->Remove(running);
        // Read straight after Remove, while OnExecute is still on the stack. The collection has
        // let go by now, so only the run itself can be keeping the control alive.
        aliveInHandler = !destroyed;
    };
    control->OnExecute();
    EXPECT_TRUE(aliveInHandler);
    // From here on control dangles; the checks use only the bar, the site and the id.
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(0, m_bar->GetControls()->GetCount());
    // Unhandled: the command still reaches the site after the control left its bar.
    ASSERT_EQ(1u, m_site.commands.size());
    EXPECT_EQ(4004u, m_site.commands[0]);
}

TEST_F(ControlSite, NotificationWithoutSiteAnswersZero)
{
    // This control belongs to no bar, so there is no site to ask and the answer is 0.
    auto control = std::unique_ptr<CUTKControl, Release>(new CUTKControl());
    control->SetID(4005);
    EXPECT_EQ(0, control->NotifySite(kUtkNotifyExecute));
    // Neither 0 nor 1, which shows that the site's number comes back unchanged and not as a yes or
    // no. The same answer serves a code other than execute.
    m_site.executeAnswer = 7;
    CUTKControl* atSite = AddButton(4006);
    EXPECT_EQ(7, atSite->NotifySite(kUtkNotifySelectorChanged));
    EXPECT_EQ(kUtkNotifySelectorChanged, m_site.received.back().code);
}

}  // namespace

namespace {

// Accessibility answers that need the bar's window: location and hit test in screen points.
class ControlWindowAccessible : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_bar.reset(new CUTKCommandBar());
        // If this fails, the test body is skipped but TearDown still runs, which is why TearDown
        // checks for a window.
        ASSERT_TRUE(m_bar->CreateEx(0, AfxRegisterWndClass(0), L"acc", WS_POPUP, 50, 60, 300, 40,
                                    nullptr, nullptr));
        ::ShowWindow(m_bar->GetSafeHwnd(), SW_SHOWNOACTIVATE);
        m_control = m_bar->GetControls()->Add(utkControlButton, 10);
        // Placed by hand in client coordinates: 110 - 10 gives the width 100 and 27 - 5 the height
        // 22 expected below.
        m_control->SetRect(CRect(10, 5, 110, 27));
    }
    void TearDown() override
    {
        if (m_bar->GetSafeHwnd()) {
            // The window goes first, while the bar object is still whole; the reset after it also
            // ends the use of m_control.
            m_bar->DestroyWindow();
        }
        m_bar.reset();
    }
    static VARIANT Self()
    {
        VARIANT v;
        ::VariantInit(&v);
        v.vt = VT_I4;
        v.lVal = CHILDID_SELF;
        return v;
    }

    Held<CUTKCommandBar> m_bar;
    CUTKControl* m_control = nullptr;
};

TEST_F(ControlWindowAccessible, LocationIsTheRectangleOnTheScreen)
{
    RECT window{};
    ::GetWindowRect(m_bar->GetSafeHwnd(), &window);
    POINT origin{0, 0};
    ::ClientToScreen(m_bar->GetSafeHwnd(), &origin);
    long x = 0, y = 0, cx = 0, cy = 0;
    ASSERT_EQ(S_OK, m_control->accLocation(&x, &y, &cx, &cy, Self()));
    EXPECT_EQ(origin.x + 10, x);
    EXPECT_EQ(origin.y + 5, y);
    EXPECT_EQ(100, cx);
    EXPECT_EQ(22, cy);
    // A hidden control still answers S_OK but with zeros; leftovers of the first call would
    // include 100 + 22 and spoil the sum.
    m_control->SetHideFlags(utkHideGeneric);
    ASSERT_EQ(S_OK, m_control->accLocation(&x, &y, &cx, &cy, Self()));
    EXPECT_EQ(0, x + y + cx + cy);
}

TEST_F(ControlWindowAccessible, HitTestAnswersByControlAndBar)
{
    POINT origin{0, 0};
    ::ClientToScreen(m_bar->GetSafeHwnd(), &origin);
    VARIANT child;
    // Client point (20, 10) lies inside the control's 10..110 by 5..27.
    EXPECT_EQ(S_OK, m_control->accHitTest(origin.x + 20, origin.y + 10, &child));
    EXPECT_EQ(VT_I4, child.vt);
    EXPECT_EQ(CHILDID_SELF, child.lVal);
    // x = 200 is past the control but within the 300 wide bar: S_FALSE, yet the variant is still
    // filled.
    EXPECT_EQ(S_FALSE, m_control->accHitTest(origin.x + 200, origin.y + 10, &child));
    EXPECT_EQ(VT_I4, child.vt);
    // x = -30 is outside the bar as well, and the variant comes back empty.
    EXPECT_EQ(S_FALSE, m_control->accHitTest(origin.x - 30, origin.y + 10, &child));
    EXPECT_EQ(VT_EMPTY, child.vt);
}

TEST_F(ControlWindowAccessible, APopupOnAToolbarIsAButtonMenuWithAPopup)
{
    m_bar->SetType(utkBarTypeNormal);
    CUTKControl* popup = m_bar->GetControls()->Add(utkControlPopup, 0);
    VARIANT role;
    ASSERT_EQ(S_OK, popup->get_accRole(Self(), &role));
    EXPECT_EQ(ROLE_SYSTEM_BUTTONMENU, role.lVal);
    VARIANT state;
    ASSERT_EQ(S_OK, popup->get_accState(Self(), &state));
    // Masked, so other state bits do not matter.
    EXPECT_EQ(STATE_SYSTEM_HASPOPUP, state.lVal & STATE_SYSTEM_HASPOPUP);
    long count = 0;
    ASSERT_EQ(S_OK, popup->get_accChildCount(&count));
    EXPECT_EQ(1, count);
    VARIANT button;
    ASSERT_EQ(S_OK, m_control->get_accRole(Self(), &button));
    EXPECT_EQ(ROLE_SYSTEM_PUSHBUTTON, button.lVal);
    // The bar hidden: every control reports itself invisible.
    ::ShowWindow(m_bar->GetSafeHwnd(), SW_HIDE);
    // The button has no hide flags of its own; the bit comes from the bar's window.
    ASSERT_EQ(S_OK, m_control->get_accState(Self(), &state));
    EXPECT_EQ(STATE_SYSTEM_INVISIBLE, state.lVal & STATE_SYSTEM_INVISIBLE);
}

}  // namespace

namespace {

// A site in the framework's terms: it leaves 0x2862 to its window procedure (answered 0) and
// takes the notification through its message map instead, and the command through ON_COMMAND.
class RoutedSite : public CWnd {
public:
    int notified = 0;
    int commanded = 0;
    // Storing 1 in the result marks the notification as handled, so no command follows it.
    void OnExecuteNotify(NMHDR* header, LRESULT* result)
    {
        ++notified;
        EXPECT_EQ(4010u, header->idFrom);
        *result = 1;
    }
    void OnCommandOther() { ++commanded; }
    DECLARE_MESSAGE_MAP()
};

// Only id 4010 has a notify entry. The notification of 4011 finds no handler and falls through to
// its ON_COMMAND entry.
BEGIN_MESSAGE_MAP(RoutedSite, CWnd)
    ON_NOTIFY(kUtkNotifyExecute, 4010, OnExecuteNotify)
    ON_COMMAND(4011, OnCommandOther)
END_MESSAGE_MAP()

TEST(ControlRoutedSite, UnansweredNotificationIsRoutedAsWmNotifyThenAsCommand)
{
    RoutedSite site;
    ASSERT_TRUE(site.CreateEx(0, AfxRegisterWndClass(0), L"routed", WS_POPUP, 0, 0, 10, 10,
                              nullptr, nullptr));
    Held<CUTKCommandBar> bar(new CUTKCommandBar());
    bar->SetCommandWindow(&site);
    CUTKControl* notified = bar->GetControls()->Add(utkControlButton, 4010);
    CUTKControl* commanded = bar->GetControls()->Add(utkControlButton, 4011);
    notified->OnExecute();
    EXPECT_EQ(1, site.notified);
    EXPECT_EQ(0, site.commanded);
    // The notify count stays at 1 and the command count goes from 0 to 1.
    commanded->OnExecute();
    EXPECT_EQ(1, site.notified);
    EXPECT_EQ(1, site.commanded);
    // The bar holds a pointer to the site, so it is released before the site's window goes.
    bar.reset();
    site.DestroyWindow();
}

}  // namespace
