// Styles, setters, triggers and resource dictionaries: sealing and BasedOn, explicit and
// implicit styles, setter conversion and errors, dictionary keys, and trigger activation with
// its notifications, ordering and bounds.
#include "tests/toolkit/markup/MarkupTestTypes.h"
#include "toolkit/markup/drawing/CUTKMarkupSolidColorBrush.h"
#include "toolkit/markup/elements/CUTKMarkupPanel.h"
#include "toolkit/markup/elements/CUTKMarkupSetter.h"
#include "toolkit/markup/elements/CUTKMarkupStyle.h"
#include "toolkit/markup/elements/CUTKMarkupTrigger.h"
#include "toolkit/markup/object/CUTKMarkupBool.h"
#include "toolkit/markup/object/CUTKMarkupDependencyProperty.h"
#include "toolkit/markup/object/CUTKMarkupInt.h"
#include "toolkit/markup/object/CUTKMarkupString.h"
#include "toolkit/markup/object/CUTKMarkupType.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds small element trees from markup text and checks which source supplies each property's
// effective value as styles, triggers, local values and defaults come and go. Most tests follow
// one path: the text is parsed into a tree, a child's properties are read through the two helpers
// below, then a property is set or cleared with SetValue and the result is read again.
// Notification and active-trigger counts show how the value got there, not just what it ended as.
// Default styles are held per type and not per tree, so tests that set one must clear it.
class MarkupStyles : public ::testing::Test {
protected:
    void SetUp() override { MarkupTestSetUp(); }
};

// Reads the effective value, whichever source supplies it. The result is -1 when there is no value
// or it is not an integer, so tests must not use -1 as a real setting.
int Plain(TestNode* n)
{
    auto* v = MarkupCast<CUTKMarkupInt>(n->GetValue(TestNode::s_plainProperty));
    return v ? v->GetValue() : -1;
}

// The counterpart for the label: a missing value, or one that is not a string, becomes "(none)",
// which keeps it distinct from an empty string.
std::string Label(TestNode* n)
{
    auto* v = MarkupCast<CUTKMarkupString>(n->GetValue(TestNode::s_labelProperty));
    return v ? MarkupNarrow(v->GetText()) : "(none)";
}

TEST_F(MarkupStyles, SettersBasedOnAndLocalValues)
{
    // The second style names the first through StaticResource, so the base is written above it. It
    // overrides only the label and adds TestInherited through a property name qualified by its
    // type, which leaves TestPlain to come from the base. The four children then cover base style,
    // derived style, derived style plus local value, and no style.
    Built b(u"<TestNode><TestNode.Resources>"
            u"<Style x:Key='s' TargetType='{x:Type TestNode}'>"
            u"<Setter Property='TestPlain' Value='1'/>"
            u"<Setter Property='TestPlain' Value='2'/>"
            u"<Setter Property='TestLabel' Value='styled'/>"
            u"</Style>"
            u"<Style x:Key='d' TargetType='TestNode' BasedOn='{StaticResource s}'>"
            u"<Setter Property='TestLabel' Value='derived'/>"
            u"<Setter Property='TestNode.TestInherited' Value='11'/>"
            u"</Style>"
            u"</TestNode.Resources>"
            u"<TestNode Style='{StaticResource s}'/>"
            u"<TestNode Style='{StaticResource d}'/>"
            u"<TestNode Style='{StaticResource d}' TestPlain='9'/>"
            u"<TestNode/>"
            u"</TestNode>");
    ASSERT_NE(b.root, nullptr) << MarkupNarrow(b.error);
    // The last setter of a property wins; the derived style's setters beat its base's.
    EXPECT_EQ(Plain(b.Child(0)), 2);
    EXPECT_EQ(Label(b.Child(0)), "styled");
    // The derived style has no setter for TestPlain, so the 2 can only have come through BasedOn.
    EXPECT_EQ(Plain(b.Child(1)), 2);
    EXPECT_EQ(Label(b.Child(1)), "derived");
    EXPECT_EQ(static_cast<CUTKMarkupInt*>(b.Child(1)->GetValue(TestNode::s_inheritedProperty))
                  ->GetValue(),
              11);
    // A local value beats the style.
    EXPECT_EQ(Plain(b.Child(2)), 9);
    // No style: nothing.
    EXPECT_EQ(Plain(b.Child(3)), -1);
    // The style is read back through the element's own property, which gives the very object in
    // use. The checks below need that identity to compare it with GetCurrentStyle and to try
    // changing it.
    auto* style = MarkupCast<CUTKMarkupStyle>(
        b.Child(1)->GetValue(CUTKMarkupInputElement::s_styleProperty));
    ASSERT_NE(style, nullptr);
    // Use by an element has sealed the style by now. Nothing in the test seals it explicitly.
    EXPECT_TRUE(style->IsSealed());
    EXPECT_EQ(b.Child(1)->GetCurrentStyle(), style);
    // A sealed style ignores later setters.
    style->GetSetters()->Add(
        new CUTKMarkupSetter(TestNode::s_plainProperty, new CUTKMarkupInt(77)));
    // Had the added setter taken effect, this would read 77, as it would have come after the
    // base's setters.
    EXPECT_EQ(Plain(b.Child(1)), 2);
}

// Shows that a setter's text is turned into the property's own type when the setter joins the
// style. No element uses the style here, so the conversion cannot have been done by applying it.
TEST_F(MarkupStyles, SetterValuesConvertWhenAdded)
{
    Built b(u"<StackPanel><StackPanel.Resources>"
            u"<Style x:Key='p' TargetType='StackPanel'>"
            u"<Setter Property='Background' Value='Red'/></Style>"
            u"</StackPanel.Resources></StackPanel>");
    ASSERT_NE(b.root, nullptr) << MarkupNarrow(b.error);
    // A separate string object serves as the key, so finding the style shows that keys match by
    // their text and not by object identity.
    CUTKMarkupString key(u"p", 1);
    auto* style = MarkupCast<CUTKMarkupStyle>(MarkupFindResource(b.root, &key));
    ASSERT_NE(style, nullptr);
    CUTKMarkupSetter* setter = style->GetSetters()->GetSetter(0);
    // The setter holds a brush and no longer the string 'Red'. If the text had been kept, this
    // cast would give null and the assertion after it would stop the test.
    auto* brush = MarkupCast<CUTKMarkupSolidColorBrush>(setter->GetSetterValue());
    ASSERT_NE(brush, nullptr);
    EXPECT_EQ(brush->GetColor(), 0xFF0000FFu);
    // The plain name 'Background' was looked up on the style's TargetType, so it must be the same
    // property object that a direct lookup on StackPanel finds.
    EXPECT_EQ(setter->GetSetterProperty(),
              CUTKMarkupDependencyProperty::FindProperty(CUTKMarkupType::FindType(u"StackPanel"),
                                                         u"Background"));
}

// Each row is markup that must fail to parse, with the exact message and position. The text is one
// line, and the position is the column just after the tag at which the error is raised. In the
// first row the setter's closing bracket is character 94, so the error says 95. Editing any markup
// before that point means counting the position again.
TEST_F(MarkupStyles, StyleAndDictionaryErrors)
{
    struct Case {
        const char16_t* text;
        const char16_t* error;
    };
    // Some rows depend on less visible rules. A style without a TargetType cannot resolve a bare
    // property name, as there is no type to look it up on. A style with a TargetType but no x:Key
    // is keyed by that type, so two for TestNode collide, while a brush has no such substitute and
    // needs a key. The trigger without a Value is reported only after the closing Style.Triggers
    // tag, at 207, and not at its own end tag.
    const Case cases[] = {
        {u"<TestNode><TestNode.Resources><Style TargetType='TestNode'>"
         u"<Setter Property='Nope' Value='1'/></Style></TestNode.Resources></TestNode>",
         u"Cannot find the Style Property 'Nope'. Line 1, position 95"},
        {u"<TestNode><TestNode.Resources><Style x:Key='a'>"
         u"<Setter Property='TestPlain' Value='1'/></Style></TestNode.Resources></TestNode>",
         u"Cannot find the Style Property 'TestPlain'. Line 1, position 88"},
        {u"<TestNode><TestNode.Resources><Style TargetType='TestNode'>"
         u"<Setter Property='TestPlain'/></Style></TestNode.Resources></TestNode>",
         u"Must specify both Property and Value for Setter.. Line 1, position 90"},
        {u"<TestNode><TestNode.Resources><Style TargetType='TestNode'>"
         u"<Setter Value='1'/></Style></TestNode.Resources></TestNode>",
         u"Must specify both Property and Value for Setter.. Line 1, position 79"},
        {u"<TestNode><TestNode.Resources><Style TargetType='TestNode'>text</Style>"
         u"</TestNode.Resources></TestNode>",
         u"Cannot convert the string 'text' into a 'CUTKMarkupStyle' object. Line 1, position "
         u"72"},
        {u"<TestNode><TestNode.Resources><SolidColorBrush/></TestNode.Resources></TestNode>",
         u"Objects added to Dictionary must have Key attribute or some other type of "
         u"associated Key. Line 1, position 49"},
        {u"<TestNode><TestNode.Resources><SolidColorBrush x:Key='k'/>"
         u"<Style x:Key='k'/></TestNode.Resources></TestNode>",
         u"Dictionary key is already used. Key attributes must be unique.. Line 1, position 77"},
        {u"<TestNode><TestNode.Resources><Style TargetType='TestNode'/>"
         u"<Style TargetType='TestNode'/></TestNode.Resources></TestNode>",
         u"Dictionary key is already used. Key attributes must be unique.. Line 1, position 91"},
        {u"<TestNode><TestNode.Resources><Style TargetType='TestNode'><Style.Triggers>"
         u"<Trigger Property='TestFlag'><Trigger.Setters><Setter Property='TestPlain' "
         u"Value='1'/></Trigger.Setters></Trigger></Style.Triggers></Style>"
         u"</TestNode.Resources></TestNode>",
         u"Must specify both Property and Value for Setter.. Line 1, position 207"},
        {u"<TestNode><TestNode.Resources><Style TargetType='TestNode'><Style.Triggers>"
         u"<Trigger Property='TestFlag' Value='True'>x</Trigger></Style.Triggers></Style>"
         u"</TestNode.Resources></TestNode>",
         u"Cannot convert the string 'x' into a 'CUTKMarkupTrigger' object. Line 1, position "
         u"129"},
    };
    for (const Case& c : cases) {
        std::u16string error;
        CUTKMarkupObject* root = MarkupTestParse(c.text, &error);
        EXPECT_EQ(root, nullptr);
        // The expectation above does not end the test, so a tree that was parsed against
        // expectation is released here and the remaining rows still run.
        if (root != nullptr) {
            root->Release();
        }
        // Both texts are narrowed so that a mismatch prints readably, with the markup of the row
        // added to identify it.
        EXPECT_EQ(MarkupNarrow(error), MarkupNarrow(c.error)) << MarkupNarrow(c.text);
    }
}

// A style without a key applies by itself to elements of its TargetType. The outer dictionary
// offers 5 and the inner one 8, so the number read tells which dictionary supplied the style.
TEST_F(MarkupStyles, ImplicitStylesMatchTheExactType)
{
    Built b(u"<StackPanel><StackPanel.Resources>"
            u"<Style TargetType='TestNode'><Setter Property='TestPlain' Value='5'/></Style>"
            u"</StackPanel.Resources>"
            u"<TestNode/><TestDerived/>"
            u"<TestNode><TestNode.Resources><Style TargetType='TestNode'>"
            u"<Setter Property='TestPlain' Value='8'/></Style></TestNode.Resources>"
            u"<TestNode/></TestNode>"
            u"</StackPanel>");
    ASSERT_NE(b.root, nullptr) << MarkupNarrow(b.error);
    EXPECT_EQ(Plain(b.Child(0)), 5);
    EXPECT_EQ(Plain(b.Child(1)), -1);  // a style for the base class does not apply
    // The nearest dictionary wins, for the element that holds it and for its children.
    EXPECT_EQ(Plain(b.Child(2)), 8);
    // The grandchild has no resources of its own. The search goes up from it and meets its
    // parent's dictionary, with 8, before the StackPanel's, with 5.
    EXPECT_EQ(Plain(b.Child(2)->GetChildNode(0)), 8);
}

// Two chained triggers: the first reacts to the flag and sets TestPlain to 1, which is exactly the
// condition of the second. Both set the label, as does the style itself, so the label shows which
// of the three is winning. The second child has a local label to compete with all of them.
const char16_t kTriggerStyle[] =
    u"<StackPanel><StackPanel.Resources>"
    u"<Style TargetType='TestNode'>"
    u"<Setter Property='TestLabel' Value='base'/>"
    u"<Style.Triggers>"
    u"<Trigger Property='TestFlag' Value='True'><Trigger.Setters>"
    u"<Setter Property='TestLabel' Value='flagged'/>"
    u"<Setter Property='TestPlain' Value='1'/>"
    u"</Trigger.Setters></Trigger>"
    u"<Trigger Property='TestPlain' Value='1'><Trigger.Setters>"
    u"<Setter Property='TestLabel' Value='plain one'/>"
    u"</Trigger.Setters></Trigger>"
    u"</Style.Triggers></Style>"
    u"</StackPanel.Resources><TestNode/><TestNode TestLabel='local'/></StackPanel>";

// Follows one element through activation, a repeated set and release of the chained triggers, then
// checks the same style against a local value.
TEST_F(MarkupStyles, TriggersApplyWhileTheirConditionHolds)
{
    Built b(kTriggerStyle);
    ASSERT_NE(b.root, nullptr) << MarkupNarrow(b.error);
    TestNode* n = b.Child(0);
    EXPECT_EQ(Label(n), "base");
    // Building the tree and applying the style may already have been counted, so the counters
    // restart here and the numbers below belong to the flag change alone.
    n->ResetNotifications();

    // The flag's trigger sets a value that activates the second trigger: the later active
    // trigger wins for the label.
    n->SetValue(TestNode::s_flagProperty, CUTKMarkupBool::CreateTrueValue());
    EXPECT_EQ(Label(n), "plain one");
    EXPECT_EQ(Plain(n), 1);
    EXPECT_EQ(n->GetActiveTriggers()->GetCount(), 2);
    EXPECT_EQ(n->Notifications(TestNode::s_flagProperty), 1);
    EXPECT_EQ(n->Notifications(TestNode::s_plainProperty), 1);
    // Two reports for one flag change: the label is set by the first trigger and again by the
    // second, which the new TestPlain value activates. TestPlain itself changes once.
    EXPECT_EQ(n->Notifications(TestNode::s_labelProperty), 2);

    // Setting the same value again matches again: still two active triggers, not three.
    n->SetValue(TestNode::s_flagProperty, CUTKMarkupBool::CreateTrueValue());
    EXPECT_EQ(n->GetActiveTriggers()->GetCount(), 2);

    // The flag falls back to its default: both triggers let go, the style's value returns.
    n->SetValue(TestNode::s_flagProperty, nullptr);
    EXPECT_EQ(Label(n), "base");
    EXPECT_EQ(Plain(n), -1);
    EXPECT_EQ(n->GetActiveTriggers()->GetCount(), 0);

    // A local value beats the trigger.
    TestNode* local = b.Child(1);
    local->SetValue(TestNode::s_flagProperty, CUTKMarkupBool::CreateTrueValue());
    EXPECT_EQ(Label(local), "local");
    // The local label blocks only the label. Precedence is decided for each property separately,
    // so the same trigger still supplies TestPlain.
    EXPECT_EQ(Plain(local), 1);
}

// A trigger on a property's default value: when the local value goes, the condition is tested
// against the effective value (the default), not against the missing local one.
TEST_F(MarkupStyles, TriggersOnTheDefaultMatchAgainWhenTheLocalValueGoes)
{
    // The flag is never set in the markup, so the trigger must match on the property's default
    // value as soon as the style applies.
    Built b(u"<StackPanel><StackPanel.Resources>"
            u"<Style TargetType='TestNode'><Style.Triggers>"
            u"<Trigger Property='TestFlag' Value='False'><Trigger.Setters>"
            u"<Setter Property='TestLabel' Value='unflagged'/>"
            u"</Trigger.Setters></Trigger>"
            u"</Style.Triggers></Style>"
            u"</StackPanel.Resources><TestNode/></StackPanel>");
    ASSERT_NE(b.root, nullptr) << MarkupNarrow(b.error);
    TestNode* n = b.Child(0);
    EXPECT_EQ(Label(n), "unflagged");
    n->SetValue(TestNode::s_flagProperty, CUTKMarkupBool::CreateTrueValue());
    // The style has no plain setter for the label, so once the trigger lets go no source is left.
    EXPECT_EQ(Label(n), "(none)");
    n->SetValue(TestNode::s_flagProperty, nullptr);
    EXPECT_EQ(Label(n), "unflagged");
    EXPECT_EQ(n->GetActiveTriggers()->GetCount(), 1);
}

// Two triggers share one condition and set the same property, so both become active in a single
// evaluation. The first one written then wins. This differs from the chained triggers above, where
// the second became active later, as a result of the first, and won for that reason.
TEST_F(MarkupStyles, TriggersWrittenFirstWinWhenActivatedTogether)
{
    Built b(u"<StackPanel><StackPanel.Resources>"
            u"<Style TargetType='TestNode'><Style.Triggers>"
            u"<Trigger Property='TestFlag' Value='False'><Trigger.Setters>"
            u"<Setter Property='TestLabel' Value='first'/></Trigger.Setters></Trigger>"
            u"<Trigger Property='TestFlag' Value='False'><Trigger.Setters>"
            u"<Setter Property='TestLabel' Value='second'/></Trigger.Setters></Trigger>"
            u"</Style.Triggers></Style>"
            u"</StackPanel.Resources><TestNode/></StackPanel>");
    ASSERT_NE(b.root, nullptr) << MarkupNarrow(b.error);
    TestNode* n = b.Child(0);
    // The full evaluation when the style applied matched both (the flag's default is false).
    EXPECT_EQ(Label(n), "first");
    EXPECT_EQ(n->GetActiveTriggers()->GetCount(), 2);
    // Evaluating again keeps each trigger once.
    n->ApplyStyle();
    n->ApplyStyle();
    EXPECT_EQ(n->GetActiveTriggers()->GetCount(), 2);
    EXPECT_EQ(Label(n), "first");
}

// Guards against endless trigger activation. The test finishing at all is part of what it proves.
TEST_F(MarkupStyles, TriggersThatFeedTheirOwnConditionStop)
{
    // Each trigger's setter makes the other trigger's condition true, and the last one
    // active sets the value that ends the first one: without a bound this never settles.
    Built b(u"<StackPanel><StackPanel.Resources>"
            u"<Style TargetType='TestNode'><Style.Triggers>"
            u"<Trigger Property='TestFlag' Value='True'><Trigger.Setters>"
            u"<Setter Property='TestPlain' Value='1'/></Trigger.Setters></Trigger>"
            u"<Trigger Property='TestPlain' Value='1'><Trigger.Setters>"
            u"<Setter Property='TestPlain' Value='2'/></Trigger.Setters></Trigger>"
            u"<Trigger Property='TestPlain' Value='2'><Trigger.Setters>"
            u"<Setter Property='TestPlain' Value='1'/></Trigger.Setters></Trigger>"
            u"</Style.Triggers></Style>"
            u"</StackPanel.Resources><TestNode/></StackPanel>");
    ASSERT_NE(b.root, nullptr) << MarkupNarrow(b.error);
    TestNode* n = b.Child(0);
    n->ResetNotifications();
    // The flag activates the first trigger, which sets TestPlain to 1. That satisfies the second,
    // which sets 2, which satisfies the third, which sets 1 again, and so on round the loop.
    n->SetValue(TestNode::s_flagProperty, CUTKMarkupBool::CreateTrueValue());
    // Which of the two values remains depends on where the bound cuts the loop, so either is
    // accepted. Any other value would mean that the triggers had lost control of the property.
    const int plain = Plain(n);
    EXPECT_TRUE(plain == 1 || plain == 2) << plain;
    // Bounded: a few notifications, not thousands.
    EXPECT_GT(n->Notifications(TestNode::s_plainProperty), 0);
    EXPECT_LT(n->Notifications(TestNode::s_plainProperty), 40);
    // The style has three triggers, so a higher count would mean that one was listed twice.
    EXPECT_LE(n->GetActiveTriggers()->GetCount(), 3);
}

// A type's default style supplies values to elements that have no other style and no local value.
// The element is made directly by the factory, outside any tree, so neither a resource dictionary
// nor a parent can contribute.
TEST_F(MarkupStyles, TypeDefaultStylesComeLast)
{
    CUTKMarkupContextBase* factory = MarkupTestSetUp();
    auto* style = static_cast<CUTKMarkupStyle*>(CUTKMarkupType::FindType(u"Style")->CreateInstance());
    style->GetSetters()->Add(
        new CUTKMarkupSetter(TestNode::s_plainProperty, new CUTKMarkupInt(4)));
    style->GetSetters()->Add(
        new CUTKMarkupSetter(TestNode::s_labelProperty, CUTKMarkupString::CreateValue(u"type")));
    CUTKMarkupType* type = TestDerivedNode::GetClassType();
    // Registered before the element is created, and for TestDerived only.
    CUTKMarkupStyle::SetDefaultStyle(type, style);
    auto* n = static_cast<TestNode*>(factory->CreateMarkupObject(type));
    EXPECT_EQ(Plain(n), 4);
    n->SetValue(TestNode::s_plainProperty, new CUTKMarkupInt(5));
    EXPECT_EQ(Plain(n), 5);
    // Removing the local 5 uncovers the default style's 4 again, so the local value hid it without
    // replacing it.
    n->SetValue(TestNode::s_plainProperty, nullptr);
    EXPECT_EQ(Plain(n), 4);
    n->Release();
    // The registration outlives the element. Left in place, it would give 4 to the unstyled
    // TestDerived in the implicit style test, which expects -1.
    CUTKMarkupStyle::SetDefaultStyle(type, nullptr);
}

// Starts with every source of one property present and removes them one by one, from strongest to
// weakest. Each source has its own number, so the value read names its source: 1 local, 2 trigger,
// 3 style, 4 type default style, 6 parent, 7 metadata default.
TEST_F(MarkupStyles, ResolutionOrderWithNotifications)
{
    // The type's default style for the child's type, made before the tree.
    auto* typeStyle =
        static_cast<CUTKMarkupStyle*>(CUTKMarkupType::FindType(u"Style")->CreateInstance());
    typeStyle->GetSetters()->Add(
        new CUTKMarkupSetter(TestNode::s_inheritedProperty, new CUTKMarkupInt(4)));
    CUTKMarkupType* childType = TestDerivedNode::GetClassType();
    CUTKMarkupStyle::SetDefaultStyle(childType, typeStyle);
    {
        // The flag is set in the markup, so the trigger is already active while the local value 1
        // hides it. The parent's own 6 is what the child can inherit once nothing nearer is left.
        Built b(u"<TestNode TestInherited='6'><TestNode.Resources>"
                u"<Style x:Key='s' TargetType='TestDerived'>"
                u"<Setter Property='TestInherited' Value='3'/>"
                u"<Style.Triggers><Trigger Property='TestFlag' Value='True'><Trigger.Setters>"
                u"<Setter Property='TestInherited' Value='2'/></Trigger.Setters></Trigger>"
                u"</Style.Triggers></Style></TestNode.Resources>"
                u"<TestDerived Style='{StaticResource s}' TestFlag='True' TestInherited='1'/>"
                u"</TestNode>");
        ASSERT_NE(b.root, nullptr) << MarkupNarrow(b.error);
        auto* parent = MarkupCast<TestNode>(b.root);
        TestNode* child = b.Child(0);
        CUTKMarkupDependencyProperty* p = TestNode::s_inheritedProperty;
        // Reads afresh on each call. The cast needs no null check because even the last step
        // leaves the metadata default.
        auto value = [&] { return static_cast<CUTKMarkupInt*>(child->GetValue(p))->GetValue(); };
        child->ResetNotifications();

        EXPECT_EQ(value(), 1);  // local
        child->SetValue(p, nullptr);
        EXPECT_EQ(value(), 2) << "active trigger";
        // Removing the local value changed the effective value from 1 to 2, which is reported
        // once.
        EXPECT_EQ(child->Notifications(p), 1);
        child->SetValue(TestNode::s_flagProperty, nullptr);
        EXPECT_EQ(value(), 3) << "current style";
        EXPECT_EQ(child->Notifications(p), 2);  // the trigger let go
        // Changing the style does not report the values it changes.
        child->SetValue(CUTKMarkupInputElement::s_styleProperty, nullptr);
        EXPECT_EQ(value(), 4) << "type default style";
        EXPECT_EQ(child->Notifications(p), 2);
        // Takes effect at once on the living child, and also leaves the type clear for other
        // tests. It is not reported either: the count is 2 before it and 3 after the parent's
        // change below.
        CUTKMarkupStyle::SetDefaultStyle(childType, nullptr);
        EXPECT_EQ(value(), 6) << "inherited from the parent";
        // The value source is the element that an inherited value comes from. It is null at the
        // end, when the value is the metadata default.
        EXPECT_EQ(child->GetValueSource(p), parent);
        parent->SetValue(p, nullptr);
        EXPECT_EQ(value(), 7) << "metadata default";
        EXPECT_EQ(child->Notifications(p), 3);  // the parent's change reached the child
        EXPECT_EQ(child->GetValueSource(p), nullptr);
    }
}

}  // namespace
