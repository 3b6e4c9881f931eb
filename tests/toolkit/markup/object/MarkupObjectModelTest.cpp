// The markup object model: registry and property lookup, shared values, value storage and
// resolution with change notification, collections and thickness arithmetic.
#include "tests/toolkit/markup/MarkupTestTypes.h"
#include "toolkit/markup/elements/CUTKMarkupSetter.h"
#include "toolkit/markup/elements/CUTKMarkupStyle.h"
#include "toolkit/markup/elements/CUTKMarkupUIElement.h"
#include "toolkit/markup/object/CUTKMarkupBool.h"
#include "toolkit/markup/object/CUTKMarkupBuilderException.h"
#include "toolkit/markup/object/CUTKMarkupCollection.h"
#include "toolkit/markup/object/CUTKMarkupColor.h"
#include "toolkit/markup/object/CUTKMarkupDependencyProperty.h"
#include "toolkit/markup/object/CUTKMarkupEnum.h"
#include "toolkit/markup/object/CUTKMarkupInt.h"
#include "toolkit/markup/object/CUTKMarkupString.h"
#include "toolkit/markup/object/CUTKMarkupThickness.h"
#include "toolkit/markup/object/CUTKMarkupType.h"

#include <gtest/gtest.h>

namespace {

// Checks how markup types, properties, values and collections behave together, on small trees
// built by each test. The fixture sets the toolkit up before each test, and tests that need nodes
// call the same function again for the factory it returns. Ownership runs through most of them:
// SetValue and a collection's Add take over the reference they are given, getters lend a pointer,
// and Create functions hand out a reference that the test must release. A value that counts its
// own deletion makes these transfers visible.
class MarkupObjectModel : public ::testing::Test {
protected:
    void SetUp() override { MarkupTestSetUp(); }
};

// Counts its deletions, so that tests see exactly when the last reference went.
class CountedValue : public CUTKMarkupInt {
public:
    // The counter is borrowed and must outlive the value, so tests declare it before creating any.
    explicit CountedValue(int value, int* deleted) : CUTKMarkupInt(value), m_pDeleted(deleted) {}
    ~CountedValue() override { ++*m_pDeleted; }

private:
    int* m_pDeleted;
};

// Checks the lookup from both sides: given tags against class names, then each listed type against
// its own tag.
TEST_F(MarkupObjectModel, RegistryHoldsTheTaggedTypesCaseSensitively)
{
    struct Case {
        const char16_t* tag;
        const char16_t* className;  // null: not found
    };
    // Tags and class names are separate sets of names: StackPanel finds CUTKMarkupStackPanel, but
    // a class name used as a tag finds nothing.
    const Case cases[] = {
        {u"StackPanel", u"CUTKMarkupStackPanel"},
        {u"stackpanel", nullptr},
        {u"Color", u"CUTKMarkupColor"},
        {u"Style", u"CUTKMarkupStyle"},
        {u"Setter", u"CUTKMarkupSetter"},
        {u"Trigger", u"CUTKMarkupTrigger"},
        {u"SolidColorBrush", u"CUTKMarkupSolidColorBrush"},
        {u"CUTKMarkupStyle", nullptr},  // class names are not tags
        {u"", nullptr},
    };
    for (const Case& c : cases) {
        CUTKMarkupType* type = CUTKMarkupType::FindType(c.tag);
        if (c.className == nullptr) {
            EXPECT_EQ(type, nullptr) << MarkupNarrow(c.tag);
        } else {
            ASSERT_NE(type, nullptr) << MarkupNarrow(c.tag);
            EXPECT_EQ(std::u16string(type->GetTypeName()), c.className);
        }
    }
    // The list holds every type once; tagged ones are found under their tag.
    int tagged = 0;
    int total = 0;
    // An untagged type has an empty tag, not a null one. Getting the same type back from its tag
    // also proves that no two listed types share a tag.
    for (CUTKMarkupType* t = CUTKMarkupType::GetFirstType(); t != nullptr; t = t->GetNextType()) {
        ++total;
        if (*t->GetTagName() != 0) {
            ++tagged;
            EXPECT_EQ(CUTKMarkupType::FindType(t->GetTagName()), t);
        }
        EXPECT_TRUE(t->IsDerivedFrom(CUTKMarkupObject::GetClassType()));
    }
    // These are lower bounds, so registering further types does not break the test.
    EXPECT_GE(total, 21);
    EXPECT_GE(tagged, 4);
}

// Properties are compared by address: a lookup must return the one shared descriptor, not an equal
// one.
TEST_F(MarkupObjectModel, FindPropertyWalksBaseTypesAndSkipsThePrefix)
{
    CUTKMarkupType* node = TestNode::GetClassType();
    CUTKMarkupType* derived = TestDerivedNode::GetClassType();
    EXPECT_EQ(CUTKMarkupDependencyProperty::FindProperty(derived, u"TestPlain"),
              TestNode::s_plainProperty);
    // The text before the colon is skipped and the rest is looked up as usual, here up to the base
    // object type. Name and Key are found on a node this way.
    EXPECT_EQ(CUTKMarkupDependencyProperty::FindProperty(node, u"x:Name"),
              CUTKMarkupObject::s_nameProperty);
    EXPECT_EQ(CUTKMarkupDependencyProperty::FindProperty(node, u"x:Key"),
              CUTKMarkupObject::s_keyProperty);
    EXPECT_EQ(CUTKMarkupDependencyProperty::FindProperty(node, u"testplain"), nullptr);
    // The base does not see the derived type's properties.
    EXPECT_EQ(CUTKMarkupDependencyProperty::FindProperty(CUTKMarkupUIElement::GetClassType(),
                                                         u"TestPlain"),
              nullptr);
    // Properties added to another owner share the descriptor and its slot.
    CUTKMarkupDependencyProperty* styleResources = CUTKMarkupStyle::s_resourcesProperty;
    // The node finds the very descriptor that the style type holds, so both use one index for
    // Resources.
    EXPECT_EQ(CUTKMarkupDependencyProperty::FindProperty(node, u"Resources"), styleResources);
    EXPECT_EQ(CUTKMarkupDependencyProperty::FindProperty(CUTKMarkupType::FindType(u"Trigger"),
                                                         u"Value"),
              CUTKMarkupDependencyProperty::FindProperty(CUTKMarkupType::FindType(u"Setter"),
                                                         u"Value"));
    // Indexes are distinct slots below the count.
    EXPECT_NE(TestNode::s_plainProperty->GetIndex(), TestNode::s_flagProperty->GetIndex());
    // The count is an upper bound for indexes, so storage can be sized by it.
    EXPECT_LT(TestNode::s_labelProperty->GetIndex(),
              CUTKMarkupDependencyProperty::GetPropertyCount());
}

// Small or frequent values come from shared objects, so two requests may return one address;
// equality must hold either way.
TEST_F(MarkupObjectModel, SharedValuesAreSharedOnlyInTheirRanges)
{
    struct EnumCase {
        int value;
        bool shared;
    };
    for (const EnumCase c : {EnumCase{0, true}, EnumCase{3, true}, EnumCase{7, true},
                             EnumCase{8, false}, EnumCase{-1, false}}) {
        CUTKMarkupEnum* a = CUTKMarkupEnum::CreateValue(c.value);
        CUTKMarkupEnum* b = CUTKMarkupEnum::CreateValue(c.value);
        // Both references are still held here, so equal addresses cannot come from a freed
        // object's memory being used again. Only 0 to 7 are shared; 8 and -1 get an object each.
        EXPECT_EQ(a == b, c.shared) << c.value;
        EXPECT_TRUE(a->IsEqual(b));
        EXPECT_EQ(a->GetValue(), c.value);
        a->Release();
        b->Release();
    }
    struct StringCase {
        const char16_t* text;
        int length;
        bool shared;
    };
    // Sharing depends on the text after the length is applied: "abc" with length 0 is the shared
    // empty string, and " x" with length 1 is the shared space. A null pointer also counts as
    // empty. A tab or two spaces get a new object each time.
    for (const StringCase c : {StringCase{u" ", 1, true}, StringCase{u"\n", 1, true},
                               StringCase{u"", 0, true}, StringCase{nullptr, -1, true},
                               StringCase{u"abc", 0, true}, StringCase{u"  ", 2, false},
                               StringCase{u"\t", 1, false}, StringCase{u" x", 1, true}}) {
        CUTKMarkupString* a = CUTKMarkupString::CreateValue(c.text, c.length);
        CUTKMarkupString* b = CUTKMarkupString::CreateValue(c.text, c.length);
        EXPECT_EQ(a == b, c.shared) << (c.text ? MarkupNarrow(c.text) : "null");
        EXPECT_TRUE(a->IsEqual(b));
        a->Release();
        b->Release();
    }
    CUTKMarkupBool* t1 = CUTKMarkupBool::CreateTrueValue();
    CUTKMarkupBool* t2 = CUTKMarkupBool::CreateValue(true);
    CUTKMarkupBool* f = CUTKMarkupBool::CreateFalseValue();
    EXPECT_EQ(t1, t2);
    EXPECT_NE(t1, f);
    EXPECT_FALSE(t1->IsEqual(f));
    // A separate object with the same value is still equal, so IsEqual compares values and not
    // addresses.
    EXPECT_TRUE(CUTKMarkupBool(true).IsEqual(t1));
    t1->Release();
    t2->Release();
    f->Release();
    // Equal values of different classes are not equal.
    CUTKMarkupInt one(1);
    CUTKMarkupEnum oneEnum(1);
    // Both hold the number 1, but the class is part of equality.
    EXPECT_FALSE(one.IsEqual(&oneEnum));
    // A length of -1 reads up to the terminator, while 2 takes only the first two characters of
    // "abc", so both hold "ab".
    CUTKMarkupString ab(u"ab", -1);
    CUTKMarkupString ab2(u"abc", 2);
    EXPECT_TRUE(ab.IsEqual(&ab2));
    EXPECT_EQ(ab.GetHashCode(), ab2.GetHashCode());
    // Each step multiplies the hash by 33 and adds the next character, starting from 0: 97 * 33 +
    // 98 = 3299. Equal strings must hash alike whatever buffer they came from.
    EXPECT_EQ(ab.GetHashCode(), static_cast<std::size_t>('a' * 33 + 'b'));
}

// A new object starts with one reference, so AddRef answers 2. Both calls return the count after
// the change, and the object is destroyed inside the Release that returns 0; the pointer must not
// be used after that.
TEST_F(MarkupObjectModel, ReleaseAtZeroDoesNothing)
{
    int deleted = 0;
    auto* v = new CountedValue(5, &deleted);
    EXPECT_EQ(v->AddRef(), 2);
    EXPECT_EQ(v->Release(), 1);
    EXPECT_EQ(deleted, 0);
    EXPECT_EQ(v->Release(), 0);
    EXPECT_EQ(deleted, 1);
}

// The caller gives its reference away whether or not SetValue accepts the value, so it must not
// release it again on a result of 0.
TEST_F(MarkupObjectModel, SetValueOfTheWrongTypeIsRefusedAndReleased)
{
    auto* node = static_cast<TestNode*>(MarkupTestSetUp()->CreateMarkupObject(
        TestNode::GetClassType()));
    int deleted = 0;
    // A value of another type: nothing stored or notified, and the value does not leak.
    EXPECT_EQ(node->SetValue(TestNode::s_flagProperty, new CountedValue(1, &deleted)), 0);
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(node->Notifications(TestNode::s_flagProperty), 0);
    // A missing property is refused in the same way, and the value is freed.
    EXPECT_EQ(node->SetValue(nullptr, new CountedValue(1, &deleted)), 0);
    EXPECT_EQ(deleted, 2);
    // The right type is stored, and the store's release on replacement frees it.
    EXPECT_EQ(node->SetValue(TestNode::s_plainProperty, new CountedValue(3, &deleted)), 1);
    EXPECT_EQ(static_cast<CUTKMarkupInt*>(node->GetValue(TestNode::s_plainProperty))->GetValue(), 3);
    // A stored value gets the node as its logical parent.
    EXPECT_EQ(node->GetValue(TestNode::s_plainProperty)->GetLogicalParent(), node);
    // Null clears the stored value and counts as success. The store held the last reference, so
    // the deletion count rises to 3.
    EXPECT_EQ(node->SetValue(TestNode::s_plainProperty, nullptr), 1);
    EXPECT_EQ(deleted, 3);
    node->Release();
}

// Follows one inherited property through three levels. The notification counts are running totals
// per node, so inserting a step shifts the numbers expected after it.
TEST_F(MarkupObjectModel, ResolutionAndNotificationsFollowTheOrder)
{
    CUTKMarkupContextBase* factory = MarkupTestSetUp();
    auto* parent = static_cast<TestNode*>(factory->CreateMarkupObject(TestNode::GetClassType()));
    auto* child = static_cast<TestNode*>(factory->CreateMarkupObject(TestNode::GetClassType()));
    // The lowest node is of the derived type, so inheritance is seen to cross node classes.
    auto* grandChild =
        static_cast<TestNode*>(factory->CreateMarkupObject(TestDerivedNode::GetClassType()));
    // The extra references keep both nodes usable by the test after they are handed to their
    // parents; they are given back at the end.
    child->AddRef();
    grandChild->AddRef();
    parent->SetContentObject(nullptr, child);
    child->SetContentObject(nullptr, grandChild);
    CUTKMarkupDependencyProperty* p = TestNode::s_inheritedProperty;
    auto valueOf = [&](TestNode* n) {
        return static_cast<CUTKMarkupInt*>(n->GetValue(p))->GetValue();
    };

    // Nothing set: the metadata default, the same object for everyone; no source.
    EXPECT_EQ(valueOf(grandChild), 7);
    // The default is one object lent to each node without a value, so it must not be changed
    // through one of them. GetValueSource then names no node.
    EXPECT_EQ(parent->GetValue(p), grandChild->GetValue(p));
    EXPECT_EQ(grandChild->GetValueSource(p), nullptr);
    EXPECT_EQ(parent->GetValue(TestNode::s_plainProperty), nullptr);

    // Set on the parent: inherited below, and every descendant is told.
    const int callbacks = TestNode::s_inheritedCallbacks;
    parent->SetValue(p, new CUTKMarkupInt(1));
    EXPECT_EQ(valueOf(grandChild), 1);
    EXPECT_EQ(grandChild->GetValueSource(p), parent);
    EXPECT_EQ(parent->Notifications(p), 1);
    EXPECT_EQ(child->Notifications(p), 1);
    EXPECT_EQ(grandChild->Notifications(p), 1);
    // One callback for each of parent, child and grandchild.
    EXPECT_EQ(TestNode::s_inheritedCallbacks - callbacks, 3);

    // The child's own value wins below it; its descendants are told, the parent is not.
    child->SetValue(p, new CUTKMarkupInt(2));
    EXPECT_EQ(valueOf(grandChild), 2);
    EXPECT_EQ(valueOf(parent), 1);
    EXPECT_EQ(parent->Notifications(p), 1);
    EXPECT_EQ(grandChild->Notifications(p), 2);

    // Setting the same value again notifies again; so does a change on the parent, which
    // reaches descendants that have their own value.
    child->SetValue(p, new CUTKMarkupInt(2));
    EXPECT_EQ(child->Notifications(p), 3);
    // The parent's change reaches the child although its effective value stays 2, and passes on
    // through it to the grandchild.
    parent->SetValue(p, new CUTKMarkupInt(5));
    EXPECT_EQ(child->Notifications(p), 4);
    EXPECT_EQ(grandChild->Notifications(p), 4);
    EXPECT_EQ(valueOf(child), 2);

    // Clearing a value never set, with an inherited effective value, notifies too.
    grandChild->SetValue(p, nullptr);
    EXPECT_EQ(grandChild->Notifications(p), 5);

    // A plain property does not inherit and does not propagate.
    parent->SetValue(TestNode::s_plainProperty, new CUTKMarkupInt(9));
    EXPECT_EQ(child->GetValue(TestNode::s_plainProperty), nullptr);
    EXPECT_EQ(child->Notifications(TestNode::s_plainProperty), 0);

    // The test's own references go first; the nodes are still held by their parents, and releasing
    // the top node comes last.
    child->Release();
    grandChild->Release();
    parent->Release();
}

// The values are chosen so that the final order reads 0 to 4, which lets one loop check contents
// and order.
TEST_F(MarkupObjectModel, CollectionsTakeOverTheirItems)
{
    int deleted = 0;
    auto* items = new CUTKMarkupCollection();
    items->Add(new CountedValue(1, &deleted));
    items->Add(new CountedValue(2, &deleted));
    // After two adds the list is 1, 2. Both out-of-range inserts append, giving 1, 2, 3, 4, and
    // the insert at 0 puts the last value in front.
    items->Insert(-5, new CountedValue(3, &deleted));   // below 0: appended
    items->Insert(99, new CountedValue(4, &deleted));   // beyond the count: appended
    items->Insert(0, new CountedValue(0, &deleted));
    // Null is ignored and takes no place, so the count stays at 5.
    items->Add(nullptr);
    ASSERT_EQ(items->GetCount(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(static_cast<CUTKMarkupInt*>(items->GetItem(i))->GetValue(), i);
        EXPECT_EQ(items->GetItem(i)->GetLogicalParent(), items);
    }
    // Reading outside the range answers null at both ends and does not throw.
    EXPECT_EQ(items->GetItem(5), nullptr);
    EXPECT_EQ(items->GetItem(-1), nullptr);
    EXPECT_TRUE(items->HasContentObject());
    items->Remove(5);  // at the count: nothing
    EXPECT_EQ(items->GetCount(), 5);
    CUTKMarkupObject* second = items->GetItem(1);
    // The extra reference keeps the item alive past its removal, so its cleared parent can be
    // read; it is deleted only when the test lets go.
    second->AddRef();
    items->Remove(1);
    EXPECT_EQ(second->GetLogicalParent(), nullptr);
    EXPECT_EQ(deleted, 0);
    second->Release();
    EXPECT_EQ(deleted, 1);
    bool threw = false;
    try {
        // A negative index throws, whereas one at the count did nothing. Exceptions are thrown as
        // pointers, and the catcher must call Delete on them.
        items->Remove(-1);
    } catch (CUTKMarkupExceptionBase* e) {
        threw = true;
        e->Delete();
    }
    EXPECT_TRUE(threw);
    threw = false;
    try {
        // One item was removed, so 4 is now just past the end. GetLogicalChild throws there, where
        // GetItem answers null.
        items->GetLogicalChild(4);
    } catch (CUTKMarkupExceptionBase* e) {
        threw = true;
        e->Delete();
    }
    EXPECT_TRUE(threw);
    items->Release();
    // One item went earlier, and the collection's release frees the remaining four: 1 + 4 = 5.
    EXPECT_EQ(deleted, 5);
}

// The same kind of mismatch has two outcomes: Add drops the object silently, while
// SetContentObject throws a message naming both classes.
TEST_F(MarkupObjectModel, TypedCollectionsIgnoreAddButRejectContent)
{
    CUTKMarkupType* setters = CUTKMarkupType::FindType(u"Setter");
    ASSERT_NE(setters, nullptr);
    // The style's setter collection takes setters only.
    auto* style = static_cast<CUTKMarkupStyle*>(CUTKMarkupType::FindType(u"Style")->CreateInstance());
    // The list belongs to the style and is only lent, so it is not released here.
    CUTKMarkupCollection* list = style->GetSetters();
    int deleted = 0;
    list->Add(new CountedValue(1, &deleted));
    EXPECT_EQ(list->GetCount(), 0);
    // The refused value was freed, so Add takes the reference even when it stores nothing.
    EXPECT_EQ(deleted, 1);
    auto* text = CUTKMarkupString::CreateValue(u"x");
    std::u16string message;
    try {
        // If nothing is thrown, the message stays empty and the comparison below fails.
        list->SetContentObject(nullptr, text);
    } catch (CUTKMarkupBuilderException* e) {
        message = e->GetMessageText();
        e->Delete();
    }
    EXPECT_EQ(message, u"'CUTKMarkupString' object cannot be added to 'CUTKMarkupSetterColection'. "
                       u"Object cannot be converted to type 'CUTKMarkupSetter'");
    // After the exception the text still belongs to the caller, unlike an object refused by Add.
    text->Release();
    style->Release();
}

// Covers reading a thickness from text, shrinking a rectangle by it, and the shared zero value.
TEST_F(MarkupObjectModel, ThicknessReadsAndDeflates)
{
    struct Case {
        const char16_t* text;
        bool ok;
        int l, t, r, b;
    };
    // One number sets the four sides; otherwise four are needed, in the order left, top, right,
    // bottom. A single number is read as decimal, so "0x10" stops at the x and gives 0, but in a
    // list prefixes count: 0x10 is 16 and 010 is octal 8. A space may follow a comma but not
    // precede it, and numbers too large stop at the int limits.
    const Case cases[] = {
        {u"1, 2, 3, 4", true, 1, 2, 3, 4},
        {u"5", true, 5, 5, 5, 5},
        {u"1,2", false, 0, 0, 0, 0},
        {u"0x10", true, 0, 0, 0, 0},
        {u"0x10,0,0,0", true, 16, 0, 0, 0},
        {u"010,-1,+2, 3", true, 8, -1, 2, 3},
        {u"1 ,2,3,4", false, 0, 0, 0, 0},
        {u"99999999999,0,0,-99999999999", true, 2147483647, 0, 0, -2147483647 - 1},
        {u"-7", true, -7, -7, -7, -7},
    };
    CUTKMarkupThickness maker;
    for (const Case& c : cases) {
        CUTKMarkupString* text = CUTKMarkupString::CreateValue(c.text);
        auto* k = static_cast<CUTKMarkupThickness*>(maker.ConvertFrom(nullptr, text));
        // The string goes before the result is looked at, so the thickness must not depend on it.
        text->Release();
        ASSERT_EQ(k != nullptr, c.ok) << MarkupNarrow(c.text);
        if (k != nullptr) {
            EXPECT_EQ(k->GetLeft(), c.l) << MarkupNarrow(c.text);
            EXPECT_EQ(k->GetTop(), c.t);
            EXPECT_EQ(k->GetRight(), c.r);
            EXPECT_EQ(k->GetBottom(), c.b);
            k->Release();
        }
    }
    CUTKMarkupThickness eight(8);
    // Taking 8 from each side of a 10 wide rectangle would put right at 2, left of 8. It is held
    // at left instead, and bottom likewise at top, so the result is empty and never inverted.
    const MarkupRect d = CUTKMarkupThickness::DeflateRect({0, 0, 10, 10}, &eight);
    EXPECT_EQ(d.left, 8);
    EXPECT_EQ(d.top, 8);
    EXPECT_EQ(d.right, 8);
    EXPECT_EQ(d.bottom, 8);
    CUTKMarkupThickness mixed(1, 2, 3, 4);
    // Left and top grow, right and bottom shrink: 10 + 1, 20 + 2, 110 - 3 and 220 - 4.
    const MarkupRect m = CUTKMarkupThickness::DeflateRect({10, 20, 110, 220}, &mixed);
    EXPECT_EQ(m.left, 11);
    EXPECT_EQ(m.top, 22);
    EXPECT_EQ(m.right, 107);
    EXPECT_EQ(m.bottom, 216);
    // A null thickness leaves the rectangle as it is.
    const MarkupRect same = CUTKMarkupThickness::DeflateRect({1, 2, 3, 4}, nullptr);
    EXPECT_EQ(same.right, 3);
    CUTKMarkupThickness* zero1 = CUTKMarkupThickness::CreateZeroValue();
    CUTKMarkupThickness* zero2 = CUTKMarkupThickness::CreateZeroValue();
    EXPECT_EQ(zero1, zero2);
    zero1->Release();
    zero2->Release();
}

TEST_F(MarkupObjectModel, ColorValuesKeepAlpha)
{
    // With a colour alone the top byte is forced to FF, even when the argument has 0 there. With a
    // separate alpha, that alpha replaces the top byte, so 0xFF123456 with 0x80 becomes
    // 0x80123456.
    EXPECT_EQ(CUTKMarkupColor(0x123456u).GetColor(), 0xFF123456u);
    EXPECT_EQ(CUTKMarkupColor(0x80, 0xFF123456u).GetColor(), 0x80123456u);
    CUTKMarkupColor a(1, 2);
    CUTKMarkupColor b(1, 2);
    // Differs from the first only in alpha, which is enough to make the two unequal.
    CUTKMarkupColor c(2, 2);
    EXPECT_TRUE(a.IsEqual(&b));
    EXPECT_FALSE(a.IsEqual(&c));
}

}  // namespace
