// Actions: id order and binary search, texts from string resources, binding that empties the
// control's texts, caption changes reaching every bound control, customisation mode.
#include "toolkit/controls/CUTKControlActions.h"

#include "tests/toolkit/controls/ControlTestResource.h"
#include "toolkit/commandbars/CUTKCommandBars.h"
#include "toolkit/controls/CUTKControl.h"
#include "toolkit/controls/CUTKControlAction.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Ends a holder's share by dropping a reference rather than calling delete: an MFC command target
// is born with a count of one and deletes itself when the count reaches zero, so the tests never
// delete a control directly.
struct Release {
    void operator()(CCmdTarget* target) const { target->InternalRelease(); }
};
template <class T>
using Held = std::unique_ptr<T, Release>;

// Copies into a std::wstring so that the EXPECT_EQ lines compare characters and a failure prints
// both texts.
std::wstring W(const CString& text) { return std::wstring(text.GetString()); }

// Counts the notifications an action sends its controls.
class CountingControl : public CUTKControl {
public:
    // A notification for any property other than 3 adds 100, so a test expecting exactly 1 also
    // fails on a stray one: one of each kind gives 101.
    void OnActionChanging(int property) override { changing += property == 3 ? 1 : 100; }
    void OnCaptionChanged() override { ++captionChanged; }
    int changing = 0;
    int captionChanged = 0;
};

// The ids go in as 30, 10, 20, so insertion order cannot pass for id order. The misses cover a gap
// between two ids (15) and a value past the last (31); adding 20 again must answer the existing
// action and leave the count at 3.
TEST(Actions, KeptInIdOrderAndFoundByBinarySearch)
{
    CUTKControlActions actions(nullptr);
    CUTKControlAction* a30 = actions.Add(30);
    CUTKControlAction* a10 = actions.Add(10);
    CUTKControlAction* a20 = actions.Add(20);
    ASSERT_EQ(3, actions.GetCount());
    EXPECT_EQ(10, actions.GetAt(0)->GetID());
    EXPECT_EQ(20, actions.GetAt(1)->GetID());
    EXPECT_EQ(30, actions.GetAt(2)->GetID());
    EXPECT_EQ(a10, actions.FindAction(10));
    EXPECT_EQ(a20, actions.FindAction(20));
    EXPECT_EQ(a30, actions.FindAction(30));
    EXPECT_EQ(nullptr, actions.FindAction(15));
    EXPECT_EQ(nullptr, actions.FindAction(31));
    EXPECT_EQ(a20, actions.Add(20));
    EXPECT_EQ(3, actions.GetCount());
}

// The accepted ids run from 1 to 0xFFFFFFE, and both ends are added here. Just outside them, 0 and
// 0xFFFFFFF are refused with null, and the final count of 2 shows that a refused Add leaves no
// entry behind.
TEST(Actions, IdsOutsideTheRangeAreNeverLookedUp)
{
    CUTKControlActions actions(nullptr);
    ASSERT_NE(nullptr, actions.Add(0xFFFFFFE));
    ASSERT_NE(nullptr, actions.Add(1));
    EXPECT_EQ(nullptr, actions.FindAction(0));
    EXPECT_EQ(nullptr, actions.FindAction(-1));
    EXPECT_EQ(nullptr, actions.FindAction(0xFFFFFFF));
    EXPECT_EQ(nullptr, actions.Add(0));
    EXPECT_EQ(nullptr, actions.Add(0xFFFFFFF));
    EXPECT_EQ(2, actions.GetCount());
}

TEST(Actions, IndexOutsideTheArrayThrowsInvalidArgument)
{
    // With one action held, index 1 equals the count, the nearest index that is out of range.
    CUTKControlActions actions(nullptr);
    actions.Add(5);
    bool thrown = false;
    try {
        (void)actions.GetAt(1);
    } catch (CInvalidArgException* e) {
        // MFC throws its exceptions by pointer, so the handler that ends one has to release it
        // with Delete.
        e->Delete();
        thrown = true;
    }
    EXPECT_TRUE(thrown);
}

TEST(Actions, TextsComeFromTheStringResource)
{
    CUTKControlActions actions(nullptr);
    CUTKControlAction* four = actions.Add(IDS_FOUR_PARTS);
    EXPECT_EQ(L"Open a file", W(four->GetDescription()));
    EXPECT_EQ(L"Open", W(four->GetTooltip()));
    EXPECT_EQ(L"&Open...", W(four->GetOwnCaption()));
    EXPECT_EQ(L"O", W(four->GetKeyboardTip()));
    // Without a third part the caption stays empty; GetCaption answers the tooltip.
    CUTKControlAction* two = actions.Add(IDS_TWO_PARTS);
    EXPECT_EQ(L"", W(two->GetOwnCaption()));
    EXPECT_EQ(L"Save", W(two->GetCaption()));
    // An id with no string still gets an action; its texts are simply empty, so callers need no
    // null check on this account.
    CUTKControlAction* missing = actions.Add(5555);
    EXPECT_EQ(L"", W(missing->GetCaption()));
    EXPECT_EQ(L"", W(missing->GetDescription()));
}

TEST(Actions, BindingEmptiesTheControlsTextsAndTheActionShowsThrough)
{
    CUTKControlActions actions(nullptr);
    CUTKControlAction* action = actions.Add(IDS_FOUR_PARTS);
    Held<CUTKControl> control(new CUTKControl());
    control->SetCaption(L"Own");
    control->SetTooltip(L"Own tip");
    control->SetCategory(L"Own category");
    // The order matters: the three texts are set before binding, so their disappearance afterwards
    // is the work of SetAction. The category reads empty because this action has none to show in
    // its place.
    control->SetAction(action);
    EXPECT_EQ(IDS_FOUR_PARTS, control->GetID());
    EXPECT_EQ(L"&Open...", W(control->GetCaption()));
    EXPECT_EQ(L"Open", W(control->GetTooltip()));
    EXPECT_EQ(L"", W(control->GetCategory()));
    // While bound, -1 marks the control as having no enabled state of its own, which is why the
    // two action setters below show through its getters.
    EXPECT_EQ(-1, control->m_enabled);
    action->SetEnabled(FALSE);
    action->SetChecked(TRUE);
    EXPECT_FALSE(control->GetEnabled());
    EXPECT_TRUE(control->GetChecked());
    // A caption set after binding belongs to the control and wins over the action's.
    control->SetCaption(L"Mine");
    EXPECT_EQ(L"Mine", W(control->GetCaption()));
    // Unbinding restores the defaults, enabled and unchecked, although the action was disabled and
    // checked at that moment: its state is not carried over into the control.
    control->SetAction(nullptr);
    EXPECT_EQ(1, control->m_enabled);
    EXPECT_EQ(0, control->m_checked);
    EXPECT_EQ(0, action->GetControlCount());
}

TEST(Actions, ACaptionChangeReachesEveryBoundControlOnce)
{
    CUTKControlActions actions(nullptr);
    CUTKControlAction* action = actions.Add(700);
    Held<CountingControl> first(new CountingControl());
    Held<CountingControl> second(new CountingControl());
    first->SetAction(action);
    second->SetAction(action);
    // Binding may itself report a caption change, so those counters start again from zero. The
    // changing counters are not reset, so the 1 expected of the first control also means that
    // binding sent it no such notification.
    first->captionChanged = second->captionChanged = 0;
    // Only the part before the tab becomes the caption, and the comparison with the old caption
    // uses that part too: "&Play\tCtrl+P" still yields "&Play", so nobody is notified the second
    // time.
    action->SetCaption(L"&Play\tSpace");
    EXPECT_EQ(L"&Play", W(first->GetCaption()));
    EXPECT_EQ(L"&Play", W(second->GetCaption()));
    EXPECT_EQ(1, first->changing);
    EXPECT_EQ(1, second->captionChanged);
    // The same text with another tab part is no change at all.
    action->SetCaption(L"&Play\tCtrl+P");
    EXPECT_EQ(1, first->changing);
    EXPECT_EQ(1, second->captionChanged);
    // The controls outlive the removal, so it has to clear their action pointers and give them
    // back their own enabled state, or they would go on asking an action that is no longer in the
    // collection.
    actions.RemoveAll();
    EXPECT_EQ(nullptr, first->GetAction());
    EXPECT_EQ(nullptr, second->GetAction());
    EXPECT_EQ(1, second->m_enabled);
}

TEST(Actions, EveryActionIsEnabledDuringCustomisation)
{
    Held<CUTKCommandBars> bars(new CUTKCommandBars());
    bars->EnableActions();
    CUTKControlAction* action = bars->CreateAction(42);
    ASSERT_NE(nullptr, action);
    EXPECT_EQ(action, bars->FindAction(42));
    action->SetEnabled(FALSE);
    EXPECT_FALSE(action->GetEnabled());
    // Customisation overrides the answer of GetEnabled without touching the stored state: the
    // FALSE set before it is back as soon as the mode ends, with no further SetEnabled call.
    bars->SetCustomizeMode(TRUE);
    EXPECT_TRUE(action->GetEnabled());
    bars->SetCustomizeMode(FALSE);
    EXPECT_FALSE(action->GetEnabled());
}

}  // namespace
