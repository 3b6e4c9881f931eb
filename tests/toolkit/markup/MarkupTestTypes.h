// Markup classes made for the tests of the engine's core: an element that records the content
// the builder gives it (text and child elements, blanks allowed) and counts property change
// notifications, a derived kind of it, and a few test properties (one inheriting with a
// default, one plain, one for trigger conditions). Call MarkupTestSetUp() before using them.
#pragma once

#include "toolkit/markup/elements/CUTKMarkupFrameworkElement.h"
#include "toolkit/markup/elements/CUTKMarkupPanel.h"
#include "toolkit/markup/object/CUTKMarkupContextBase.h"

#include <map>
#include <string>
#include <vector>

class TestNode : public CUTKMarkupFrameworkElement {
    MARKUP_DECLARE_TYPE()
public:
    TestNode() = default;
    ~TestNode() override;

    // Strings and elements; anything else raises the base's content error. The texts
    // "throw:argument", "throw:resource" and "throw:file" throw that exception instead, as an
    // object failing under the builder does.
    void SetContentObject(CUTKMarkupBuilder* builder, CUTKMarkupObject* content) override;
    bool HasContentObject() override { return !m_content.empty(); }
    bool AllowWhiteSpaceContent() override { return true; }
    int GetVisualChildrenCount() override;
    CUTKMarkupVisual* GetVisualChild(int index) override;
    void OnPropertyChanged(CUTKMarkupDependencyProperty* property, CUTKMarkupObject* oldValue,
                           CUTKMarkupObject* newValue) override;

    // The content as text: strings in double quotes, elements as <Tag>, separated by "|".
    std::u16string Describe() const;
    TestNode* GetChildNode(int index) const;
    int Notifications(const CUTKMarkupDependencyProperty* property) const;
    void ResetNotifications() { m_notifications.clear(); }

    static void RegisterProperties();
    static CUTKMarkupDependencyProperty* s_inheritedProperty;  // Int, Inherits, default 7
    static CUTKMarkupDependencyProperty* s_plainProperty;      // Int, no metadata
    static CUTKMarkupDependencyProperty* s_flagProperty;       // Bool, default false
    static CUTKMarkupDependencyProperty* s_labelProperty;      // String
    // Change callbacks of the inheriting property so far.
    static int s_inheritedCallbacks;

private:
    std::vector<CUTKMarkupObject*> m_content;
    std::map<const CUTKMarkupDependencyProperty*, int> m_notifications;
};

// A derived kind: styles for TestNode do not apply to it implicitly.
class TestDerivedNode : public TestNode {
    MARKUP_DECLARE_TYPE()
};

// Registers the test types and returns the process's test factory.
CUTKMarkupContextBase* MarkupTestSetUp();

// Parses UTF-16 text with the test factory; null with the error in *error.
CUTKMarkupObject* MarkupTestParse(const std::u16string& text, std::u16string* error = nullptr);

// A parsed text held for one test: the root (null with the error) is released at the end.
struct Built {
    explicit Built(const std::u16string& text) : root(MarkupTestParse(text, &error)) {}
    ~Built()
    {
        if (root != nullptr) {
            root->Release();
        }
    }
    Built(const Built&) = delete;
    Built& operator=(const Built&) = delete;
    // The root as a TestNode.
    TestNode* Node() const { return MarkupCast<TestNode>(root); }
    // The root's index-th child as a TestNode: a panel's visual child or a TestNode's content.
    TestNode* Child(int index) const
    {
        if (auto* panel = MarkupCast<CUTKMarkupPanel>(root)) {
            return MarkupCast<TestNode>(panel->GetVisualChild(index));
        }
        auto* node = MarkupCast<TestNode>(root);
        return node ? node->GetChildNode(index) : nullptr;
    }
    std::u16string error;  // before root: the parse writes it
    CUTKMarkupObject* root;
};

// UTF-16 to UTF-8 for messages.
std::string MarkupNarrow(const std::u16string& text);
