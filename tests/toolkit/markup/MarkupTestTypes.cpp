// The markup test classes.
#include "tests/toolkit/markup/MarkupTestTypes.h"

#include "platform/framework/CFileException.h"
#include "platform/framework/CResourceException.h"
#include "tests/toolkit/markup/WindowFreeContext.h"
#include "toolkit/markup/builder/CUTKMarkupTreeBuilder.h"
#include "toolkit/markup/object/CUTKMarkupBool.h"
#include "toolkit/markup/object/CUTKMarkupBuilderException.h"
#include "toolkit/markup/object/CUTKMarkupDependencyProperty.h"
#include "toolkit/markup/object/CUTKMarkupInt.h"
#include "toolkit/markup/object/CUTKMarkupString.h"
#include "toolkit/markup/object/CUTKMarkupType.h"

// Implements a markup element that keeps whatever strings and elements the builder hands it, so
// that tests can look at the result of a parse. Content arrives through SetContentObject and is
// read back as text by Describe or as visual children. Property changes are counted per node and,
// for the inheriting property, also in a static counter. MarkupTestSetUp has to run first, since
// it creates the shared factory and registers the properties; MarkupTestParse calls it itself.
MARKUP_IMPLEMENT_TYPE(TestNode, CUTKMarkupFrameworkElement, u"TestNode",
                      &TestNode::RegisterProperties)
MARKUP_IMPLEMENT_TYPE(TestDerivedNode, TestNode, u"TestDerived", nullptr)

CUTKMarkupDependencyProperty* TestNode::s_inheritedProperty = nullptr;
CUTKMarkupDependencyProperty* TestNode::s_plainProperty = nullptr;
CUTKMarkupDependencyProperty* TestNode::s_flagProperty = nullptr;
CUTKMarkupDependencyProperty* TestNode::s_labelProperty = nullptr;
int TestNode::s_inheritedCallbacks = 0;

void TestNode::RegisterProperties()
{
    using Metadata = CUTKMarkupPropertyMetadata;
    // The default of 7 lets a test tell an unset value from a zero.
    s_inheritedProperty = CUTKMarkupDependencyProperty::Register(
        u"TestInherited", CUTKMarkupInt::GetClassType(), GetClassType(),
        new Metadata(new CUTKMarkupInt(7),
                     [](CUTKMarkupObject*, const CUTKMarkupPropertyChangedEventArgs&) {
                         // The counter is shared by all nodes and adds up over the whole process,
                         // so a test should compare it with a value taken beforehand or reset it.
                         ++s_inheritedCallbacks;
                     },
                     Metadata::Inherits));
    s_plainProperty = CUTKMarkupDependencyProperty::Register(
        u"TestPlain", CUTKMarkupInt::GetClassType(), GetClassType());
    s_flagProperty = CUTKMarkupDependencyProperty::Register(
        u"TestFlag", CUTKMarkupBool::GetClassType(), GetClassType(),
        new Metadata(CUTKMarkupBool::CreateFalseValue(), 0));
    s_labelProperty = CUTKMarkupDependencyProperty::Register(
        u"TestLabel", CUTKMarkupString::GetClassType(), GetClassType());
}

TestNode::~TestNode()
{
    // The parent is cleared before the release because an object that someone else still
    // references outlives this node and would keep a dangling parent pointer.
    for (CUTKMarkupObject* o : m_content) {
        o->SetLogicalParent(nullptr);
        o->Release();
    }
}

// Takes over the caller's reference: the pointer is stored without an AddRef and the destructor
// releases it. The throwing texts are tested before anything is stored, so m_content is unchanged
// after a throw.
void TestNode::SetContentObject(CUTKMarkupBuilder* builder, CUTKMarkupObject* content)
{
    if (auto* text = MarkupCast<CUTKMarkupString>(content)) {
        if (MarkupStrEqual(text->GetText(), u"throw:argument")) {
            MarkupThrowInvalidArgument();
        }
        if (MarkupStrEqual(text->GetText(), u"throw:resource")) {
            AfxThrowResourceException();
        }
        if (MarkupStrEqual(text->GetText(), u"throw:file")) {
            AfxThrowFileException(CFileException::accessDenied);
        }
    }
    if (MarkupCast<CUTKMarkupString>(content) == nullptr &&
        MarkupCast<CUTKMarkupUIElement>(content) == nullptr) {
        CUTKMarkupFrameworkElement::SetContentObject(builder, content);
        return;
    }
    content->SetLogicalParent(this);
    m_content.push_back(content);
}

// Strings are content but not visuals, so visual indexes differ from positions in m_content.
int TestNode::GetVisualChildrenCount()
{
    int n = 0;
    for (CUTKMarkupObject* o : m_content) {
        n += MarkupCast<CUTKMarkupUIElement>(o) != nullptr ? 1 : 0;
    }
    return n;
}

CUTKMarkupVisual* TestNode::GetVisualChild(int index)
{
    for (CUTKMarkupObject* o : m_content) {
        if (auto* e = MarkupCast<CUTKMarkupUIElement>(o)) {
            // The index counts down on elements only. With content "a", X, "b", Y, index 1 passes
            // X, reaches 0 and returns Y. A negative index or one past the end gives null.
            if (index-- == 0) {
                return e;
            }
        }
    }
    return nullptr;
}

TestNode* TestNode::GetChildNode(int index) const
{
    // The const_cast is needed only because GetVisualChild is not const; the lookup changes
    // nothing.
    return MarkupCast<TestNode>(const_cast<TestNode*>(this)->GetVisualChild(index));
}

void TestNode::OnPropertyChanged(CUTKMarkupDependencyProperty* property,
                                 CUTKMarkupObject* oldValue, CUTKMarkupObject* newValue)
{
    // A property seen for the first time starts at 0 and becomes 1. Counting comes before the base
    // call, so code run by the base already sees the new count.
    ++m_notifications[property];
    CUTKMarkupFrameworkElement::OnPropertyChanged(property, oldValue, newValue);
}

int TestNode::Notifications(const CUTKMarkupDependencyProperty* property) const
{
    // Uses find, since operator[] would insert an entry and cannot be used on a const map.
    auto it = m_notifications.find(property);
    return it != m_notifications.end() ? it->second : 0;
}

std::u16string TestNode::Describe() const
{
    std::u16string out;
    for (CUTKMarkupObject* o : m_content) {
        if (!out.empty()) {
            out += u"|";
        }
        if (auto* s = MarkupCast<CUTKMarkupString>(o)) {
            // The quotes keep blank text visible: a single space shows as " ". Quotes inside the
            // text are not escaped.
            out += u"\"";
            out += s->GetText();
            out += u"\"";
        } else {
            out += u"<";
            out += o->GetTagName();
            out += u">";
        }
    }
    return out;
}

CUTKMarkupContextBase* MarkupTestSetUp()
{
    // Built on the first call and kept for the life of the process; later calls return the same
    // factory.
    static CUTKMarkupContextBase* const factory = [] {
        auto* f = markuptest::NewWindowFreeContext();
        // Runs RegisterProperties, which fills the static property pointers; they are null until
        // then.
        TestNode::GetClassType()->EnsurePropertiesRegistered();
        TestDerivedNode::GetClassType()->EnsurePropertiesRegistered();
        return f;
    }();
    return factory;
}

CUTKMarkupObject* MarkupTestParse(const std::u16string& text, std::u16string* error)
{
    CUTKMarkupContextBase* factory = MarkupTestSetUp();
    CUTKMarkupObject* root = CUTKMarkupTreeBuilder::ParseText(factory, text.data(), text.data() + text.size());
    // The error is copied after a successful parse too, so the root, not this text, tells whether
    // parsing worked.
    if (error != nullptr) {
        *error = factory->GetLastError();
    }
    return root;
}

// Works on one UTF-16 unit at a time: below 0x80 gives one byte, below 0x800 two, the rest three.
// U+00E9 becomes C3 A9, and U+20AC becomes E2 82 AC.
std::string MarkupNarrow(const std::u16string& text)
{
    std::string out;
    for (char16_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}
