// The property exchange in an MSXML document: a section is an element; its values are
// attributes of the element (compact mode) or child elements whose text is the value; child
// sections are child elements. Texts are the text forms, strings escaped. A compact document
// meant for the settings text, whose form keeps no attributes of an element with child
// elements, writes those elements' values as child elements too; a compact load of a section
// without attributes reads its values from such child elements.
#pragma once

#include "toolkit/common/CUTKPropExchange.h"
#include "toolkit/common/CUTKPropExchangeEnumerator.h"

#include <msxml2.h>

#include <memory>
#include <string>
#include <unordered_map>

class CUTKPropExchangeXMLNode : public CUTKPropExchange {
    DECLARE_DYNAMIC(CUTKPropExchangeXMLNode)

public:
    // The section sectionName under parentNode. A null parentNode: the root creates a
    // document of its own on first use.
    CUTKPropExchangeXMLNode(BOOL loading, IXMLDOMNode* parentNode, LPCWSTR sectionName);
    ~CUTKPropExchangeXMLNode() override;

    BOOL ExchangeValue(LPCWSTR name, VARTYPE type, void* value,
                       const void* defaultValue) override;
    CUTKPropExchange* CreateSection(LPCWSTR name) override;
    // Removes the section's element; the next access creates an empty one.
    void EmptySection() override;
    BOOL StoresBinary() override;
    BOOL CanOmitValues() override;
    BOOL OpenStorage() override;
    BOOL SectionExists() override;
    // Loading a section with a "Count" value walks numbered sections; otherwise the repeated
    // child elements named itemName.
    CUTKPropExchangeEnumerator* GetEnumerator(LPCWSTR itemName) override;

    void SetCompactMode(BOOL compact) noexcept { m_bCompactMode = compact; }
    BOOL IsCompactMode() const noexcept { return m_bCompactMode; }
    // Compact mode storing: the values of the root and of a section that has child elements
    // (its sections, items) are child elements, not attributes, as the settings text form keeps
    // them; other sections keep theirs as attributes. Child sections made after it is set
    // inherit it.
    void SetValuesOfParentsAsElements(BOOL asElements) noexcept
    {
        m_bValuesOfParentsAsElements = asElements;
    }
    // The first element under `read` that carries something (attributes, child elements) and
    // that `written` has not where it stands (the nth of its name under a parent where
    // `written` has that parent), as "<name> in <parent>"; empty when there is none. What a
    // load read, stored again, is `written`: an element it lacks was passed over unread.
    static CString FirstElementNotWritten(IXMLDOMNode* read, IXMLDOMNode* written);
    IXMLDOMDocument* GetDocument() const noexcept { return m_xmlDocument; }
    IXMLDOMNode* GetSectionNode() const noexcept { return m_xmlSectionNode; }

    class CXMLEnumerator : public CUTKPropExchangeEnumerator {
    public:
        CXMLEnumerator(CUTKPropExchangeXMLNode* exchange, LPCWSTR itemName);
        POSITION GetPosition(DWORD count = 0, BOOL useStorageCount = FALSE) override;
        CUTKPropExchange* GetNext(POSITION& position) override;
        DWORD GetCount() override;

    private:
        CComPtr<IXMLDOMNode> m_xmlSectionElement;  // the current item while loading
        CComPtr<IXMLDOMNodeList> m_xmlNodes;
    };

private:
    // The first child element of each name under one element, gathered in one walk of its
    // children when first asked, so that a section with many child sections or values finds
    // each in constant time instead of walking its siblings again.
    class ChildIndex {
    public:
        explicit ChildIndex(IXMLDOMNode* parent) : m_parent(parent) {}
        IXMLDOMNode* Parent() const noexcept { return m_parent; }
        CComPtr<IXMLDOMNode> Find(LPCWSTR name);
        // An element appended last: it becomes the first of its name only when none was.
        void NoteAppended(LPCWSTR name, IXMLDOMNode* node);
        // Children removed: the next look-up walks again.
        void Forget() noexcept;

    private:
        CComPtr<IXMLDOMNode> m_parent;
        bool m_built = false;
        std::unordered_map<std::wstring, CComPtr<IXMLDOMNode>> m_first;
    };

    // The children of a node in order, by their sibling links, and by the parent's list of
    // children from a node that gives none on.
    class ChildWalk {
    public:
        explicit ChildWalk(IXMLDOMNode* parent);
        IXMLDOMNode* Current() const noexcept { return m_current; }
        void Next();

    private:
        CComPtr<IXMLDOMNode> m_parent;
        CComPtr<IXMLDOMNode> m_current;
        CComPtr<IXMLDOMNodeList> m_list;
        long m_index = 0;
    };

    // The index of the section element's children (made for the current section element).
    ChildIndex& Children();
    // Whether the section element carries an attribute of that name.
    bool HasAttribute(LPCWSTR name) const;
    // Whether the section element carries any attribute.
    bool HasAnyAttribute() const;
    // The loaded text of a value; false when the value is absent.
    bool ReadValueText(LPCWSTR name, CString& text);

    // The value's node (the attribute or child element name; the section element for an
    // empty name); created when asked and missing. Null when absent or not creatable.
    CComPtr<IXMLDOMNode> FindValueNode(LPCWSTR name, bool create);
    // Writes the value's text (attribute or element); FALSE when no node takes it.
    BOOL SetValueText(LPCWSTR name, const CString& text);
    // First child element of parent named name.
    static CComPtr<IXMLDOMNode> FindChildElement(IXMLDOMNode* parent, LPCWSTR name);
    CComPtr<IXMLDOMNode> AppendElement(IXMLDOMNode* parent, LPCWSTR name);
    // The child element that holds a value of a compact section without attributes: one
    // without attributes or child elements, as the settings text gives values back.
    CComPtr<IXMLDOMNode> FindLeafValueElement(LPCWSTR name);
    // Storing in compact mode with values of parents as elements: the element's attributes
    // become its first child elements, before it takes its first child element.
    void MoveAttributesToElements(IXMLDOMNode* parent);
    // Whether the node has a child element.
    static bool HasChildElement(IXMLDOMNode* node);

    CComPtr<IXMLDOMDocument> m_xmlDocument;
    CComPtr<IXMLDOMNode> m_xmlParentNode;
    CComPtr<IXMLDOMNode> m_xmlSectionNode;
    CString m_strSectionName;
    BOOL m_bCompactMode = TRUE;
    BOOL m_bValuesOfParentsAsElements = FALSE;
    BOOL m_bSectionAdded = FALSE;  // loading found no element and added an empty one
    std::shared_ptr<ChildIndex> m_children;     // of m_xmlSectionNode
    std::shared_ptr<ChildIndex> m_parentIndex;  // of m_xmlParentNode, for a child section
    // The section element's attributes by name, read once while loading in compact mode.
    std::unique_ptr<std::unordered_map<std::wstring, std::wstring>> m_attributes;
};
