/*
 * Keeps a tree of named settings as XML elements through MSXML, for loading and storing alike. An
 * exchange object stands for one element, which OpenStorage finds or appends on first use;
 * ReadValueText and SetValueText then choose between child elements and attributes by the compact
 * flag. Child sections work in the same document and share their parent's ChildIndex, so
 * appending, moving or removing children must also update or forget that index. CXMLEnumerator
 * walks or writes lists of same-named elements, with GetPosition called before GetNext.
 * FirstElementNotWritten stands apart: it compares two finished trees.
 */
#include "toolkit/common/CUTKPropExchangeXMLNode.h"

#include "toolkit/common/UTKValueText.h"

#include <map>
#include <utility>
#include <vector>

IMPLEMENT_DYNAMIC(CUTKPropExchangeXMLNode, CUTKPropExchange)

namespace {

// MSXML's DOMDocument, {2933BF90-7B36-11D2-B20E-00C04F983E60}.
const CLSID kClsidDomDocument = {
    0x2933BF90, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};

// Borrows the string's buffer without copying, so the CString must outlive the view and stay
// unchanged meanwhile. The cast relies on wchar_t being 16 bits wide, as it is on Windows.
std::u16string_view View(const CString& text)
{
    return {reinterpret_cast<const char16_t*>(text.GetString()),
            static_cast<size_t>(text.GetLength())};
}

// Passes the length explicitly, so that a zero character inside the text does not cut it short.
CString FromU16(const std::u16string& text)
{
    return CString(reinterpret_cast<const wchar_t*>(text.data()), static_cast<int>(text.size()));
}

// Gives an empty string when the name cannot be read, which then matches no real element name.
CString NodeName(IXMLDOMNode* node)
{
    BSTR name = nullptr;
    CString result;
    if (SUCCEEDED(node->get_nodeName(&name)) && name != nullptr) {
        result = CString(name, static_cast<int>(::SysStringLen(name)));
    }
    ::SysFreeString(name);
    return result;
}

// The text of a value's node; false without one.
bool ReadNodeText(IXMLDOMNode* node, CString& text)
{
    // A null BSTR from a successful call is COM's form of an empty string: it gives empty text and
    // true, so an empty value stays distinct from a missing one, which gives false.
    BSTR nodeText = nullptr;
    if (node == nullptr || FAILED(node->get_text(&nodeText))) {
        ::SysFreeString(nodeText);
        return false;
    }
    text = CString(nodeText ? nodeText : L"",
                   nodeText ? static_cast<int>(::SysStringLen(nodeText)) : 0);
    ::SysFreeString(nodeText);
    return true;
}

}  // namespace

// Opens nothing yet; only the document is worked out here, because new nodes have to be created by
// the document they go into. With a null parentNode both stay null, and OpenStorage makes a new
// document for a root section.
CUTKPropExchangeXMLNode::CUTKPropExchangeXMLNode(BOOL loading, IXMLDOMNode* parentNode,
                                                 LPCWSTR sectionName)
    : m_xmlParentNode(parentNode), m_strSectionName(sectionName ? sectionName : L"")
{
    m_bLoading = loading;
    if (parentNode != nullptr) {
        CComPtr<IXMLDOMDocument> owner;
        // A document node has no owner document. When the parent is the document itself, it is
        // asked for its own document interface instead.
        if (FAILED(parentNode->get_ownerDocument(&owner)) || owner == nullptr) {
            owner.Release();
            (void)parentNode->QueryInterface(IID_IXMLDOMDocument,
                                             reinterpret_cast<void**>(&owner));
        }
        m_xmlDocument = owner;
    }
}

CUTKPropExchangeXMLNode::~CUTKPropExchangeXMLNode() = default;

// A null parent, or one whose first child cannot be read, gives a walk that is over at once:
// Current() is null.
CUTKPropExchangeXMLNode::ChildWalk::ChildWalk(IXMLDOMNode* parent) : m_parent(parent)
{
    if (parent != nullptr && FAILED(parent->get_firstChild(&m_current))) {
        m_current.Release();
    }
}

void CUTKPropExchangeXMLNode::ChildWalk::Next()
{
    if (m_current == nullptr) {
        return;
    }
    // Counts along with the sibling steps, so that the list fallback can resume at the right
    // child. With a declaration at 0, a document type at 1 and the root at 2, a failed sibling
    // call on the document type continues with item 2.
    ++m_index;
    CComPtr<IXMLDOMNode> next;
    // Success with a null sibling is the normal end of the walk. Only a failed call leads to the
    // list, and once the list is there the remaining steps all use it.
    if (m_list == nullptr && SUCCEEDED(m_current->get_nextSibling(&next))) {
        m_current = next;
        return;
    }
    // A node that gives no sibling (a document type node under Wine) would end the walk there,
    // and a document's root element after it would never be found: the parent's list of
    // children goes on from it.
    next.Release();
    if (m_list == nullptr && (m_parent == nullptr || FAILED(m_parent->get_childNodes(&m_list)))) {
        m_list.Release();
    }
    if (m_list == nullptr || FAILED(m_list->get_item(m_index, &next))) {
        next.Release();
    }
    m_current = next;
}

// Returns the first element of that name in document order, or null. Text, comments and other node
// types are passed over. It walks the children on each call; ChildIndex is the quicker way for
// repeated lookups.
CComPtr<IXMLDOMNode> CUTKPropExchangeXMLNode::FindChildElement(IXMLDOMNode* parent, LPCWSTR name)
{
    for (ChildWalk walk(parent); walk.Current() != nullptr; walk.Next()) {
        DOMNodeType type = NODE_INVALID;
        if (SUCCEEDED(walk.Current()->get_nodeType(&type)) && type == NODE_ELEMENT &&
            NodeName(walk.Current()) == name) {
            return walk.Current();
        }
    }
    return {};
}

// Walks the parent's children on the first call only and answers later calls from the map.
// Elements added or removed afterwards are therefore invisible here until NoteAppended or Forget
// is called.
CComPtr<IXMLDOMNode> CUTKPropExchangeXMLNode::ChildIndex::Find(LPCWSTR name)
{
    if (!m_built) {
        m_built = true;
        m_first.clear();
        for (ChildWalk walk(m_parent); walk.Current() != nullptr; walk.Next()) {
            DOMNodeType type = NODE_INVALID;
            if (SUCCEEDED(walk.Current()->get_nodeType(&type)) && type == NODE_ELEMENT) {
                const CString childName = NodeName(walk.Current());
                // try_emplace keeps the first element of a repeated name, so the index gives the
                // same answer as FindChildElement.
                m_first.try_emplace(std::wstring(childName.GetString(),
                                                 static_cast<size_t>(childName.GetLength())),
                                    walk.Current());
            }
        }
    }
    const auto found = m_first.find(name ? name : L"");
    return found != m_first.end() ? found->second : CComPtr<IXMLDOMNode>();
}

void CUTKPropExchangeXMLNode::ChildIndex::NoteAppended(LPCWSTR name, IXMLDOMNode* node)
{
    // Before the map is built there is nothing to note, since the first Find will meet the new
    // node in its walk. An earlier element of the same name keeps its place, as the new one stands
    // after it.
    if (m_built && node != nullptr) {
        m_first.try_emplace(name ? name : L"", node);
    }
}

// Keeps the parent and drops the map, so the next Find walks the children again. Sections sharing
// this index see the change too.
void CUTKPropExchangeXMLNode::ChildIndex::Forget() noexcept
{
    m_built = false;
    m_first.clear();
}

CUTKPropExchangeXMLNode::ChildIndex& CUTKPropExchangeXMLNode::Children()
{
    // An index belongs to one parent node. When the section node has been replaced, a new index is
    // made; sections that still hold the old one keep it alive through the shared pointer.
    if (m_children == nullptr || m_children->Parent() != m_xmlSectionNode.p) {
        m_children = std::make_shared<ChildIndex>(m_xmlSectionNode);
    }
    return *m_children;
}

// Searches depth first for an element of the read tree that has no partner in the written one, and
// returns its name with its parent's, or an empty string. Only the presence of elements is
// compared: texts and attributes that differ are not reported, nor are elements found only in the
// written tree.
CString CUTKPropExchangeXMLNode::FirstElementNotWritten(IXMLDOMNode* read, IXMLDOMNode* written)
{
    if (read == nullptr || written == nullptr) {
        return {};
    }
    // The child elements of each, by name, in order.
    const auto children = [](IXMLDOMNode* parent) {
        std::vector<std::pair<CString, CComPtr<IXMLDOMNode>>> found;
        for (ChildWalk walk(parent); walk.Current() != nullptr; walk.Next()) {
            DOMNodeType type = NODE_INVALID;
            if (SUCCEEDED(walk.Current()->get_nodeType(&type)) && type == NODE_ELEMENT) {
                found.emplace_back(NodeName(walk.Current()), walk.Current());
            }
        }
        return found;
    };
    // A missing element counts only if it holds child elements or attributes. A bare leaf may be a
    // value left out because it equals its default.
    const auto carries = [](IXMLDOMNode* node) {
        CComPtr<IXMLDOMNamedNodeMap> attributes;
        long count = 0;
        return HasChildElement(node) ||
               (SUCCEEDED(node->get_attributes(&attributes)) && attributes != nullptr &&
                SUCCEEDED(attributes->get_length(&count)) && count > 0);
    };
    const auto readChildren = children(read);
    const auto writtenChildren = children(written);
    std::map<CString, size_t> seen;
    for (const auto& [name, node] : readChildren) {
        // Pairs same-named elements by their order. With three Pane elements read and two written,
        // the third has nth = 2, while the written ones are tested as 0 and 1; it finds no partner
        // and is reported if it carries anything.
        const size_t nth = seen[name]++;
        IXMLDOMNode* counterpart = nullptr;
        size_t of = 0;
        for (const auto& [otherName, other] : writtenChildren) {
            if (otherName == name && of++ == nth) {
                counterpart = other;
                break;
            }
        }
        if (counterpart == nullptr) {
            if (carries(node)) {
                return name + L" in " + NodeName(read);
            }
            continue;
        }
        const CString deeper = FirstElementNotWritten(node, counterpart);
        if (!deeper.IsEmpty()) {
            return deeper;
        }
    }
    return {};
}

bool CUTKPropExchangeXMLNode::HasChildElement(IXMLDOMNode* node)
{
    for (ChildWalk walk(node); walk.Current() != nullptr; walk.Next()) {
        DOMNodeType type = NODE_INVALID;
        if (SUCCEEDED(walk.Current()->get_nodeType(&type)) && type == NODE_ELEMENT) {
            return true;
        }
    }
    return false;
}

// Turns the values of a section that is about to get its first child element from attributes into
// elements. A parent that already has child elements is left alone, and so is a document node,
// which is not an element. The caller must have checked m_xmlDocument.
void CUTKPropExchangeXMLNode::MoveAttributesToElements(IXMLDOMNode* parent)
{
    CComPtr<IXMLDOMElement> element;
    CComPtr<IXMLDOMNamedNodeMap> attributes;
    long count = 0;
    if (parent == nullptr || HasChildElement(parent) ||
        FAILED(parent->QueryInterface(IID_IXMLDOMElement, reinterpret_cast<void**>(&element))) ||
        element == nullptr || FAILED(parent->get_attributes(&attributes)) ||
        attributes == nullptr || FAILED(attributes->get_length(&count)) || count <= 0) {
        return;
    }
    // Taken first, then removed: the map changes as they go.
    std::vector<std::pair<CString, CString>> moved;
    for (long i = 0; i < count; ++i) {
        CComPtr<IXMLDOMNode> attribute;
        BSTR value = nullptr;
        // An attribute that cannot be read is not collected, so it stays on the element instead of
        // being removed with its value lost.
        if (SUCCEEDED(attributes->get_item(i, &attribute)) && attribute != nullptr &&
            SUCCEEDED(attribute->get_text(&value))) {
            moved.emplace_back(NodeName(attribute),
                               CString(value ? value : L"",
                                       value ? static_cast<int>(::SysStringLen(value)) : 0));
        }
        ::SysFreeString(value);
    }
    for (const auto& [name, text] : moved) {
        BSTR attributeName = ::SysAllocString(name.GetString());
        if (attributeName != nullptr) {
            (void)element->removeAttribute(attributeName);
        }
        ::SysFreeString(attributeName);
        CComPtr<IXMLDOMElement> child;
        BSTR tag = ::SysAllocString(name.GetString());
        BSTR value = ::SysAllocStringLen(text.GetString(), static_cast<UINT>(text.GetLength()));
        CComPtr<IXMLDOMNode> appended;
        if (tag != nullptr && value != nullptr &&
            SUCCEEDED(m_xmlDocument->createElement(tag, &child)) && child != nullptr &&
            SUCCEEDED(child->put_text(value))) {
            (void)parent->appendChild(child, &appended);
        }
        ::SysFreeString(tag);
        ::SysFreeString(value);
    }
    // The parent's index of its children, where one was made, walks them again.
    if (m_children != nullptr && m_children->Parent() == parent) {
        // The parent may be this section's own node or the node above it, depending on who called
        // AppendElement, so both indexes are checked.
        m_children->Forget();
    }
    if (m_parentIndex != nullptr && m_parentIndex->Parent() == parent) {
        m_parentIndex->Forget();
    }
}

// Creates an element and appends it as the last child; null on any failure. The indexes are not
// told of the new node: the caller passes it to NoteAppended.
CComPtr<IXMLDOMNode> CUTKPropExchangeXMLNode::AppendElement(IXMLDOMNode* parent, LPCWSTR name)
{
    if (m_xmlDocument == nullptr || parent == nullptr) {
        return {};
    }
    // Has to run before the new child is appended. Afterwards the parent would have a child
    // element, the move would return at once, and the old values would stay attributes beside
    // newer ones stored as elements.
    if (!m_bLoading && m_bCompactMode && m_bValuesOfParentsAsElements) {
        MoveAttributesToElements(parent);
    }
    CComPtr<IXMLDOMElement> element;
    BSTR tag = ::SysAllocString(name);
    const HRESULT hr = tag ? m_xmlDocument->createElement(tag, &element) : E_OUTOFMEMORY;
    ::SysFreeString(tag);
    if (FAILED(hr) || element == nullptr) {
        return {};
    }
    CComPtr<IXMLDOMNode> appended;
    if (FAILED(parent->appendChild(element, &appended)) || appended == nullptr) {
        return {};
    }
    return appended;
}

// Finds or creates the section's element once; later calls only report whether the document,
// parent and section nodes are there. After a failure it does not try again until EmptySection
// clears the flag.
BOOL CUTKPropExchangeXMLNode::OpenStorage()
{
    if (m_bInitialized) {
        return m_xmlDocument != nullptr && m_xmlParentNode != nullptr &&
               m_xmlSectionNode != nullptr;
    }
    // Set before the work is done, because the CompactMode exchange at the end calls OpenStorage
    // again through ExchangeValue. That inner call must take the early return above, or it would
    // recurse.
    m_bInitialized = TRUE;
    if (m_xmlDocument == nullptr) {
        // A child section without a document comes from a parent that could not open. Giving it a
        // document of its own would put its values where the parent never sees them.
        if (m_bChildSection) {
            return FALSE;
        }
        CComPtr<IXMLDOMDocument> document;
        // COM must already be initialized on this thread; otherwise the call fails and the section
        // stays closed.
        if (FAILED(::CoCreateInstance(kClsidDomDocument, nullptr, CLSCTX_INPROC_SERVER,
                                      IID_IXMLDOMDocument, reinterpret_cast<void**>(&document))) ||
            document == nullptr) {
            return FALSE;
        }
        // Otherwise MSXML may drop text made up only of white space when it parses, and such a
        // value would come back empty.
        document->put_preserveWhiteSpace(VARIANT_TRUE);
        CComPtr<IXMLDOMNode> documentNode;
        if (FAILED(document->QueryInterface(IID_IXMLDOMNode,
                                            reinterpret_cast<void**>(&documentNode)))) {
            return FALSE;
        }
        m_xmlDocument = document;
        m_xmlParentNode = documentNode;
    }
    if (m_xmlParentNode == nullptr) {
        return FALSE;
    }
    if (m_xmlSectionNode == nullptr) {
        // The shared index may be used only while it describes this very parent node. Without one,
        // the children are searched directly.
        const bool indexed = m_parentIndex != nullptr && m_parentIndex->Parent() == m_xmlParentNode.p;
        m_xmlSectionNode = (indexed ? m_parentIndex->Find(m_strSectionName)
                                    : FindChildElement(m_xmlParentNode, m_strSectionName))
                               .p;
        if (m_xmlSectionNode == nullptr) {
            // Loading a missing section adds it too: its values then take their defaults.
            m_xmlSectionNode = AppendElement(m_xmlParentNode, m_strSectionName).p;
            // Lets SectionExists tell an element added just now from one that was in the document.
            m_bSectionAdded = m_bLoading;
            if (indexed) {
                m_parentIndex->NoteAppended(m_strSectionName, m_xmlSectionNode);
            }
        }
    }
    if (m_xmlSectionNode == nullptr) {
        return FALSE;
    }
    // Only a root exchanges the flag with the document; child sections receive it from
    // CreateSection. It comes after the section node is set, since the value is kept in that node.
    if (!m_bChildSection) {
        const BOOL off = FALSE;
        (void)ExchangeValue(L"CompactMode", VT_BOOL, &m_bCompactMode, &off);
    }
    return TRUE;
}

// Finds the node holding a value: the section's own node for a null or empty name, a child element
// in normal mode, an attribute in compact mode. With create set, a missing element or attribute is
// added. Null means missing or failed.
CComPtr<IXMLDOMNode> CUTKPropExchangeXMLNode::FindValueNode(LPCWSTR name, bool create)
{
    if (name == nullptr || *name == L'\0') {
        return m_xmlSectionNode;
    }
    if (!m_bCompactMode) {
        CComPtr<IXMLDOMNode> node = Children().Find(name);
        if (node == nullptr && create) {
            node = AppendElement(m_xmlSectionNode, name).p;
            Children().NoteAppended(name, node);
        }
        return node;
    }
    CComPtr<IXMLDOMElement> element;
    if (m_xmlSectionNode == nullptr ||
        FAILED(m_xmlSectionNode->QueryInterface(IID_IXMLDOMElement,
                                                reinterpret_cast<void**>(&element))) ||
        element == nullptr) {
        return {};
    }
    BSTR attributeName = ::SysAllocString(name);
    if (attributeName == nullptr) {
        return {};
    }
    CComPtr<IXMLDOMAttribute> attribute;
    if (FAILED(element->getAttributeNode(attributeName, &attribute))) {
        attribute.Release();
    }
    if (attribute == nullptr && create && m_xmlDocument != nullptr) {
        CComPtr<IXMLDOMAttribute> created;
        CComPtr<IXMLDOMAttribute> replaced;
        if (SUCCEEDED(m_xmlDocument->createAttribute(attributeName, &created)) &&
            created != nullptr && SUCCEEDED(element->setAttributeNode(created, &replaced))) {
            attribute = created;
        }
    }
    ::SysFreeString(attributeName);
    CComPtr<IXMLDOMNode> node;
    if (attribute != nullptr) {
        (void)attribute->QueryInterface(IID_IXMLDOMNode, reinterpret_cast<void**>(&node));
    }
    return node;
}

// Finds a child element that can only be a plain value. One with child elements or attributes is
// taken for a subsection of the same name and gives null.
CComPtr<IXMLDOMNode> CUTKPropExchangeXMLNode::FindLeafValueElement(LPCWSTR name)
{
    if (name == nullptr || *name == L'\0' || m_xmlSectionNode == nullptr) {
        return {};
    }
    CComPtr<IXMLDOMNode> node = Children().Find(name);
    if (node == nullptr || HasChildElement(node)) {
        return {};
    }
    CComPtr<IXMLDOMNamedNodeMap> attributes;
    long count = 0;
    if (SUCCEEDED(node->get_attributes(&attributes)) && attributes != nullptr &&
        SUCCEEDED(attributes->get_length(&count)) && count > 0) {
        return {};
    }
    return node;
}

bool CUTKPropExchangeXMLNode::HasAnyAttribute() const
{
    CComPtr<IXMLDOMNamedNodeMap> attributes;
    long count = 0;
    return m_xmlSectionNode != nullptr &&
           SUCCEEDED(m_xmlSectionNode->get_attributes(&attributes)) && attributes != nullptr &&
           SUCCEEDED(attributes->get_length(&count)) && count > 0;
}

// Asks the element directly rather than the m_attributes map, which is filled only by compact
// reads. Both the result code and the pointer are tested, as a successful call may still give no
// attribute.
bool CUTKPropExchangeXMLNode::HasAttribute(LPCWSTR name) const
{
    CComPtr<IXMLDOMElement> element;
    if (name == nullptr || *name == L'\0' || m_xmlSectionNode == nullptr ||
        FAILED(m_xmlSectionNode->QueryInterface(IID_IXMLDOMElement,
                                                reinterpret_cast<void**>(&element))) ||
        element == nullptr) {
        return false;
    }
    BSTR attributeName = ::SysAllocString(name);
    CComPtr<IXMLDOMAttribute> attribute;
    const bool found = attributeName != nullptr &&
                       SUCCEEDED(element->getAttributeNode(attributeName, &attribute)) &&
                       attribute != nullptr;
    ::SysFreeString(attributeName);
    return found;
}

// Fetches a value's stored text, still escaped; false means that the caller should use the
// default. An unnamed value is the section's own text in both modes.
bool CUTKPropExchangeXMLNode::ReadValueText(LPCWSTR name, CString& text)
{
    if (!m_bCompactMode || name == nullptr || *name == L'\0') {
        CComPtr<IXMLDOMNode> node = FindValueNode(name, false);
        if (node == nullptr && HasAttribute(name)) {
            // No storage writes a value as an attribute where its root says values are
            // elements: the document's "CompactMode" is not its own, and every value read
            // through it would be a default.
            MarkUnreadable(L"its values are attributes, where its CompactMode says elements");
        }
        return ReadNodeText(node, text);
    }
    // Every attribute is read in one pass: a section with many values (a container listing
    // its panes) would otherwise search its attributes once per value.
    if (m_attributes == nullptr) {
        // Made before it is filled, so that a section without attributes leaves an empty map
        // behind and is not walked again for the next value. EmptySection drops it together with
        // the node.
        m_attributes = std::make_unique<std::unordered_map<std::wstring, std::wstring>>();
        CComPtr<IXMLDOMNamedNodeMap> attributes;
        long count = 0;
        if (m_xmlSectionNode != nullptr &&
            SUCCEEDED(m_xmlSectionNode->get_attributes(&attributes)) && attributes != nullptr &&
            SUCCEEDED(attributes->get_length(&count))) {
            for (long i = 0; i < count; ++i) {
                CComPtr<IXMLDOMNode> attribute;
                if (FAILED(attributes->get_item(i, &attribute)) || attribute == nullptr) {
                    continue;
                }
                BSTR value = nullptr;
                if (FAILED(attribute->get_text(&value))) {
                    ::SysFreeString(value);
                    continue;
                }
                const CString attributeName = NodeName(attribute);
                m_attributes->try_emplace(
                    std::wstring(attributeName.GetString(),
                                 static_cast<size_t>(attributeName.GetLength())),
                    std::wstring(value ? value : L"", value ? ::SysStringLen(value) : 0));
                ::SysFreeString(value);
            }
        }
    }
    const auto found = m_attributes->find(name);
    if (found == m_attributes->end()) {
        // A compact document that went through the settings text keeps the values of its
        // parents as elements; a section with attributes keeps its values there.
        return m_attributes->empty() && ReadNodeText(FindLeafValueElement(name), text);
    }
    text = CString(found->second.c_str(), static_cast<int>(found->second.size()));
    return true;
}

// Writes text that is already escaped or formatted. OpenStorage must have succeeded before,
// because the section node is used without a test on the attribute path.
BOOL CUTKPropExchangeXMLNode::SetValueText(LPCWSTR name, const CString& text)
{
    BSTR value = ::SysAllocStringLen(text.GetString(), text.GetLength());
    if (value == nullptr) {
        return FALSE;
    }
    HRESULT hr = E_FAIL;
    CComPtr<IXMLDOMElement> element;
    // The root too: the text form of a root without child elements names it again inside
    // itself, and it would come back one level down.
    const bool asElement = m_bCompactMode && m_bValuesOfParentsAsElements && name != nullptr &&
                           *name != L'\0' &&
                           (!m_bChildSection || HasChildElement(m_xmlSectionNode));
    // In a child section this path opens only once it has a child element. A section storing Width
    // = 100 first writes an attribute; appending a subsection Bar moves it to a Width element; a
    // Height stored after that becomes an element directly.
    if (asElement) {
        CComPtr<IXMLDOMNode> node = Children().Find(name);
        if (node == nullptr) {
            node = AppendElement(m_xmlSectionNode, name).p;
            Children().NoteAppended(name, node);
        }
        if (node != nullptr) {
            hr = node->put_text(value);
        }
    } else if (m_bCompactMode && name != nullptr && *name != L'\0') {
        // An attribute takes its value through the element.
        BSTR attributeName = ::SysAllocString(name);
        if (attributeName != nullptr &&
            SUCCEEDED(m_xmlSectionNode->QueryInterface(IID_IXMLDOMElement,
                                                       reinterpret_cast<void**>(&element)))) {
            // The VARIANT only borrows the string, which is freed once below for all three paths.
            // Clearing the VARIANT as well would free it twice.
            VARIANT v;
            v.vt = VT_BSTR;
            v.bstrVal = value;
            hr = element->setAttribute(attributeName, v);
        }
        ::SysFreeString(attributeName);
    } else {
        CComPtr<IXMLDOMNode> node = FindValueNode(name, true);
        if (node != nullptr) {
            hr = node->put_text(value);
        }
    }
    ::SysFreeString(value);
    return SUCCEEDED(hr);
}

// Storing writes the value's text unless it equals the default; loading converts the text back, or
// copies the default when the section or value is missing. Types without a text form are refused
// in both directions, except BSTR, which has its own handling here.
BOOL CUTKPropExchangeXMLNode::ExchangeValue(LPCWSTR name, VARTYPE type, void* value,
                                            const void* defaultValue)
{
    if (type != VT_BSTR && !HasTextForm(type)) {
        return FALSE;
    }
    if (!m_bLoading) {
        // Returns before the storage is opened, so a default value neither takes up space nor
        // causes the section's element to be made.
        if (IsSamePropValue(type, value, defaultValue)) {
            return TRUE;
        }
        if (!OpenStorage()) {
            return FALSE;
        }
        CString text;
        if (type == VT_BSTR) {
            // Escaped like every stored string, so that it reads back as it was.
            const BSTR source = *static_cast<const BSTR*>(value);
            const CString raw(source ? source : L"",
                              source ? static_cast<int>(::SysStringLen(source)) : 0);
            text = FromU16(UTKValueText::Escape(View(raw)));
        } else if (!ValueToText(type, value, text)) {
            return FALSE;
        }
        return SetValueText(name, text);
    }
    if (!OpenStorage()) {
        return CopyPropValue(type, value, defaultValue);
    }
    CString text;
    if (!ReadValueText(name, text)) {
        return CopyPropValue(type, value, defaultValue);
    }
    if (type == VT_BSTR) {
        const std::u16string plain = UTKValueText::Unescape(View(text));
        // Allocated with its length, so zero characters inside survive. The new string belongs to
        // the caller, and the pointer that value held before is overwritten without being freed.
        const BSTR result = ::SysAllocStringLen(reinterpret_cast<const wchar_t*>(plain.data()),
                                                static_cast<UINT>(plain.size()));
        if (result == nullptr) {
            return FALSE;
        }
        *static_cast<BSTR*>(value) = result;
        return TRUE;
    }
    return LoadFromText(type, text, value, defaultValue);
}

// Opens this section first, because its node becomes the child's parent. If that fails, the child
// gets a null parent and no document. The child's own element is not looked up or added until the
// child is first used.
CUTKPropExchange* CUTKPropExchangeXMLNode::CreateSection(LPCWSTR name)
{
    (void)OpenStorage();
    auto* section = new CUTKPropExchangeXMLNode(m_bLoading, m_xmlSectionNode, name);
    section->m_bCompactMode = m_bCompactMode;
    section->m_bValuesOfParentsAsElements = m_bValuesOfParentsAsElements;
    // Children() is called so that m_children exists before it is shared. Parent and child then
    // use one index, and an element appended by the child is found by later lookups in the parent.
    if (m_xmlSectionNode != nullptr) {
        (void)Children();
        section->m_parentIndex = m_children;
    }
    section->InheritFrom(this);
    return section;
}

BOOL CUTKPropExchangeXMLNode::SectionExists()
{
    if (!m_bLoading) {
        return TRUE;
    }
    // Opening adds a missing section while loading, so a successful open alone does not prove that
    // it existed.
    return OpenStorage() && !m_bSectionAdded;
}

// Removes the element with everything below it and returns the object to its unopened state; the
// next use appends a fresh element. Storage is opened first so that there is a node to remove.
void CUTKPropExchangeXMLNode::EmptySection()
{
    m_bEmptySection = TRUE;
    (void)OpenStorage();
    if (m_xmlSectionNode != nullptr && m_xmlParentNode != nullptr) {
        CComPtr<IXMLDOMNode> removed;
        (void)m_xmlParentNode->removeChild(m_xmlSectionNode, &removed);
        if (m_parentIndex != nullptr) {
            // Without this the index would go on returning the removed element, and later values
            // would be written outside the document.
            m_parentIndex->Forget();
        }
    }
    m_xmlSectionNode.Release();
    m_children.reset();
    m_attributes.reset();
    m_bInitialized = FALSE;
}

BOOL CUTKPropExchangeXMLNode::StoresBinary()
{
    return FALSE;
}

// Leaving values out works because ExchangeValue skips those equal to their default when storing
// and supplies the default for a missing one when loading.
BOOL CUTKPropExchangeXMLNode::CanOmitValues()
{
    return TRUE;
}

// A loaded section with a Count value goes to the base class's enumerator; otherwise, and always
// when storing, items are same-named child elements. In compact mode a Count element is accepted
// only if the section has no attributes, the same rule as in ReadValueText.
CUTKPropExchangeEnumerator* CUTKPropExchangeXMLNode::GetEnumerator(LPCWSTR itemName)
{
    if (m_bLoading && OpenStorage() &&
        (FindValueNode(L"Count", false) != nullptr ||
         (m_bCompactMode && !HasAnyAttribute() && FindLeafValueElement(L"Count") != nullptr))) {
        return CUTKPropExchange::GetEnumerator(itemName);
    }
    return new CXMLEnumerator(this, itemName);
}

CUTKPropExchangeXMLNode::CXMLEnumerator::CXMLEnumerator(CUTKPropExchangeXMLNode* exchange,
                                                        LPCWSTR itemName)
    : CUTKPropExchangeEnumerator(exchange, itemName)
{
}

// Positions start at 1 because a null POSITION means the end. When loading, the given count does
// not limit the walk: the nodes matching the item name do, or all child elements if the name is
// empty.
POSITION CUTKPropExchangeXMLNode::CXMLEnumerator::GetPosition(DWORD count, BOOL)
{
    m_nCount = count;
    auto* exchange = static_cast<CUTKPropExchangeXMLNode*>(m_pContainer);
    if (!exchange->IsLoading()) {
        // Nothing to walk when there is nothing to store.
        return count ? reinterpret_cast<POSITION>(static_cast<DWORD_PTR>(1)) : nullptr;
    }
    if (!exchange->OpenStorage()) {
        return nullptr;
    }
    BSTR pattern =
        ::SysAllocString(m_strSectionName.IsEmpty() ? L"*" : m_strSectionName.GetString());
    m_xmlNodes.Release();
    const HRESULT hr = pattern ? exchange->m_xmlSectionNode->selectNodes(pattern, &m_xmlNodes)
                               : E_OUTOFMEMORY;
    ::SysFreeString(pattern);
    if (FAILED(hr) || m_xmlNodes == nullptr) {
        m_xmlNodes.Release();
        return nullptr;
    }
    m_xmlSectionElement.Release();
    // The first item is fetched ahead, so an empty list gives null here and GetNext always has an
    // element ready.
    if (FAILED(m_xmlNodes->get_item(0, &m_xmlSectionElement)) || m_xmlSectionElement == nullptr) {
        m_xmlSectionElement.Release();
        return nullptr;
    }
    return reinterpret_cast<POSITION>(static_cast<DWORD_PTR>(1));
}

// Returns a new section object for the current item and moves the position on. When loading, the
// position is the index of the item after the current one: with two items, the first call hands
// out item 0, fetches item 1 and sets 2; the second finds no item 2 and sets null.
CUTKPropExchange* CUTKPropExchangeXMLNode::CXMLEnumerator::GetNext(POSITION& position)
{
    auto* exchange = static_cast<CUTKPropExchangeXMLNode*>(m_pContainer);
    auto* section =
        static_cast<CUTKPropExchangeXMLNode*>(exchange->CreateSection(m_strSectionName));
    const DWORD_PTR index = reinterpret_cast<DWORD_PTR>(position);
    // Marks the section as opened, since its node is assigned here. Otherwise OpenStorage could
    // look it up by name, and the items of a list would all end up in the first element of that
    // name.
    section->m_bInitialized = TRUE;
    if (exchange->IsLoading()) {
        section->m_xmlSectionNode = m_xmlSectionElement;
        CComPtr<IXMLDOMNode> next;
        if (m_xmlNodes != nullptr &&
            SUCCEEDED(m_xmlNodes->get_item(static_cast<long>(index), &next)) && next != nullptr) {
            m_xmlSectionElement = next;
            position = reinterpret_cast<POSITION>(index + 1);
        } else {
            m_xmlSectionElement.Release();
            position = nullptr;
        }
        return section;
    }
    // Appends a new element for each item, even where one of that name exists. The index keeps
    // pointing to the first of them.
    section->m_xmlSectionNode =
        exchange->AppendElement(exchange->m_xmlSectionNode, m_strSectionName).p;
    exchange->Children().NoteAppended(m_strSectionName, section->m_xmlSectionNode);
    // With a count of 2 the first call moves from 1 to 2, and the second gets 3 > 2 and ends the
    // walk, so two items are written.
    position = index + 1 > m_nCount ? nullptr : reinterpret_cast<POSITION>(index + 1);
    return section;
}

// When loading, the number comes from the nodes that GetPosition selected, so it is 0 until that
// has run.
DWORD CUTKPropExchangeXMLNode::CXMLEnumerator::GetCount()
{
    auto* exchange = static_cast<CUTKPropExchangeXMLNode*>(m_pContainer);
    if (!exchange->IsLoading()) {
        return m_nCount;
    }
    long length = 0;
    if (m_xmlNodes == nullptr || FAILED(m_xmlNodes->get_length(&length)) || length < 0) {
        return 0;
    }
    return static_cast<DWORD>(length);
}
