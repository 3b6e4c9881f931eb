// The XML storage over MSXML: the document shapes of compact and element mode, missing
// sections, the enumerator with and without "Count", escaped strings, refused names, numbers in
// a form no storage writes, the root past a document type declaration, values as attributes of
// a document in element mode, the player's road through the settings text form (a compact
// document written for it keeps its parents' values as elements), and an element a load passed
// over found by what it stores again.
#include "WinNT_SP/Include_VS2005/XMLCommon.h"
#include "WinNT_SP/Include_VS2005/XMLDoc.h"
#include "tests/toolkit/common/ExchangeTestTree.h"
#include "toolkit/common/CUTKPropExchangeEnumerator.h"
#include "toolkit/common/CUTKPropExchangeXMLNode.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <memory>
#include <string>

namespace {

struct Release {
    void operator()(CUTKPropExchange* px) const { px->InternalRelease(); }
};
using Held = std::unique_ptr<CUTKPropExchange, Release>;

const CLSID kDomDocument = {
    0x2933BF90, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};

CComPtr<IXMLDOMDocument> NewDocument()
{
    CComPtr<IXMLDOMDocument> doc;
    EXPECT_HRESULT_SUCCEEDED(::CoCreateInstance(kDomDocument, nullptr, CLSCTX_INPROC_SERVER,
                                                IID_IXMLDOMDocument,
                                                reinterpret_cast<void**>(&doc)));
    return doc;
}

CComPtr<IXMLDOMNode> AsNode(IUnknown* unknown)
{
    CComPtr<IXMLDOMNode> node;
    unknown->QueryInterface(IID_IXMLDOMNode, reinterpret_cast<void**>(&node));
    return node;
}

std::wstring Xml(IXMLDOMNode* node)
{
    BSTR xml = nullptr;
    node->get_xml(&xml);
    std::wstring text = xml ? xml : L"";
    ::SysFreeString(xml);
    // The DOM may lay the text out with line breaks and tabs; values here hold none.
    std::wstring compact;
    for (wchar_t c : text) {
        if (c != L'\r' && c != L'\n' && c != L'\t') {
            compact += c;
        }
    }
    return compact;
}

CComPtr<IXMLDOMDocument> Parse(const wchar_t* xml)
{
    CComPtr<IXMLDOMDocument> doc = NewDocument();
    VARIANT_BOOL ok = VARIANT_FALSE;
    BSTR text = ::SysAllocString(xml);
    doc->loadXML(text, &ok);
    ::SysFreeString(text);
    EXPECT_EQ(VARIANT_TRUE, ok) << xml;
    return doc;
}

TEST(XmlExchange, CompactModeWritesAttributes)
{
    CComPtr<IXMLDOMDocument> doc = NewDocument();
    {
        Held px(new CUTKPropExchangeXMLNode(FALSE, AsNode(doc), L"Layout"));
        int count = 2;
        int same = 0;
        ASSERT_TRUE(ExchangeIntPropDefault(px.get(), L"Count", count, 0));
        ASSERT_TRUE(ExchangeIntPropDefault(px.get(), L"Same", same, 0));
    }
    EXPECT_EQ(L"<Layout CompactMode=\"1\" Count=\"2\"/>", Xml(AsNode(doc)));
}

TEST(XmlExchange, ElementModeWritesChildElementsAndLoadsThem)
{
    CComPtr<IXMLDOMDocument> doc = NewDocument();
    {
        auto* root = new CUTKPropExchangeXMLNode(FALSE, AsNode(doc), L"Layout");
        Held px(root);
        root->SetCompactMode(FALSE);
        int count = 2;
        CString name = L"a\\b\nc";
        CRect rect(1, 2, 3, 4);
        ASSERT_TRUE(ExchangeIntPropDefault(px.get(), L"Count", count, 0));
        ASSERT_TRUE(ExchangeStringProp(px.get(), L"Name", name));
        Held bar(px->GetSection(L"Bar"));
        ASSERT_TRUE(ExchangeRectProp(bar.get(), L"Rect", rect, CRect()));
    }
    EXPECT_EQ(L"<Layout><Count>2</Count><Name>a\\\\b\\nc</Name>"
              L"<Bar><Rect>1, 2, 3, 4</Rect></Bar></Layout>",
              Xml(AsNode(doc)));
    // Without "CompactMode" on the root, loading reads child elements.
    Held px(new CUTKPropExchangeXMLNode(TRUE, AsNode(doc), L"Layout"));
    int count = 0;
    CString name;
    ASSERT_TRUE(ExchangeIntPropDefault(px.get(), L"Count", count, 0));
    ASSERT_TRUE(ExchangeStringProp(px.get(), L"Name", name));
    EXPECT_EQ(2, count);
    EXPECT_STREQ(L"a\\b\nc", name.GetString());
    Held bar(px->GetSection(L"Bar"));
    CRect rect;
    ASSERT_TRUE(ExchangeRectProp(bar.get(), L"Rect", rect, CRect()));
    EXPECT_TRUE(rect == CRect(1, 2, 3, 4));
}

TEST(XmlExchange, MissingSectionIsAddedEmptyAndDefaults)
{
    CComPtr<IXMLDOMDocument> doc = Parse(L"<Root CompactMode=\"1\"/>");
    CComPtr<IXMLDOMElement> root;
    doc->get_documentElement(&root);
    Held px(new CUTKPropExchangeXMLNode(TRUE, AsNode(doc), L"Root"));
    Held missing(px->GetSection(L"Missing"));
    int v = 0;
    EXPECT_TRUE(ExchangeIntPropDefault(missing.get(), L"V", v, 17));
    EXPECT_EQ(17, v);
    EXPECT_EQ(L"<Root CompactMode=\"1\"><Missing/></Root>", Xml(AsNode(doc)));
}

// A section or value is the first child element of its name, whatever lies between; a missing
// section opened twice is added once; a section emptied and opened again through the same
// parent is made anew (the parent's look-up of its children learns of both).
TEST(XmlExchange, ChildrenFoundByNameAmongOthers)
{
    CComPtr<IXMLDOMDocument> doc =
        Parse(L"<Root CompactMode=\"1\"><A V=\"1\"/><B V=\"2\"/><A V=\"3\"/>text<!--c-->"
              L"<C V=\"4\"/></Root>");
    {
        Held px(new CUTKPropExchangeXMLNode(TRUE, AsNode(doc), L"Root"));
        const struct {
            const wchar_t* section;
            int expected;
        } cases[] = {{L"A", 1}, {L"B", 2}, {L"C", 4}, {L"D", 9}, {L"D", 9}, {L"A", 1}};
        for (const auto& c : cases) {
            Held section(px->GetSection(c.section));
            int v = 0;
            ASSERT_TRUE(ExchangeIntPropDefault(section.get(), L"V", v, 9)) << c.section;
            EXPECT_EQ(c.expected, v) << c.section;
        }
    }
    EXPECT_EQ(L"<Root CompactMode=\"1\"><A V=\"1\"/><B V=\"2\"/><A V=\"3\"/>text<!--c-->"
              L"<C V=\"4\"/><D/></Root>",
              Xml(AsNode(doc)));

    CComPtr<IXMLDOMDocument> stored = NewDocument();
    {
        Held px(new CUTKPropExchangeXMLNode(FALSE, AsNode(stored), L"Root"));
        int one = 1, two = 2, three = 3;
        {
            Held s(px->GetSection(L"S"));
            ASSERT_TRUE(ExchangeIntProp(s.get(), L"V", one));
        }
        {
            Held s(px->GetSection(L"S"));
            ASSERT_TRUE(ExchangeIntProp(s.get(), L"W", two));
            s->EmptySection();
        }
        Held s(px->GetSection(L"S"));
        ASSERT_TRUE(ExchangeIntProp(s.get(), L"X", three));
    }
    EXPECT_EQ(L"<Root CompactMode=\"1\"><S X=\"3\"/></Root>", Xml(AsNode(stored)));

    CComPtr<IXMLDOMDocument> elements =
        Parse(L"<Root><V>1</V><S><V>5</V></S><V>2</V></Root>");
    Held px(new CUTKPropExchangeXMLNode(TRUE, AsNode(elements), L"Root"));
    int v = 0;
    ASSERT_TRUE(ExchangeIntPropDefault(px.get(), L"V", v, 0));
    EXPECT_EQ(1, v);
    Held section(px->GetSection(L"S"));
    ASSERT_TRUE(ExchangeIntPropDefault(section.get(), L"V", v, 0));
    EXPECT_EQ(5, v);
}

TEST(XmlExchange, EnumeratorOfRepeatedElements)
{
    CComPtr<IXMLDOMDocument> doc = NewDocument();
    {
        Held px(new CUTKPropExchangeXMLNode(FALSE, AsNode(doc), L"Bar"));
        CUTKPropExchangeEnumerator* items = px->GetEnumerator(L"Control");
        POSITION pos = items->GetPosition(3);
        int id = 100;
        while (pos != nullptr) {
            Held item(items->GetNext(pos));
            ASSERT_TRUE(ExchangeIntProp(item.get(), L"Id", id));
            ++id;
        }
        EXPECT_EQ(3u, items->GetCount());
        delete items;
        // Nothing to store: no item at all.
        CUTKPropExchangeEnumerator* none = px->GetEnumerator(L"Empty");
        EXPECT_EQ(nullptr, none->GetPosition(0));
        delete none;
    }
    EXPECT_EQ(L"<Bar CompactMode=\"1\"><Control Id=\"100\"/><Control Id=\"101\"/>"
              L"<Control Id=\"102\"/></Bar>",
              Xml(AsNode(doc)));
    Held px(new CUTKPropExchangeXMLNode(TRUE, AsNode(doc), L"Bar"));
    CUTKPropExchangeEnumerator* items = px->GetEnumerator(L"Control");
    POSITION pos = items->GetPosition();
    std::vector<int> ids;
    while (pos != nullptr) {
        Held item(items->GetNext(pos));
        int id = 0;
        ASSERT_TRUE(ExchangeIntProp(item.get(), L"Id", id));
        ids.push_back(id);
    }
    EXPECT_EQ(3u, items->GetCount());
    delete items;
    EXPECT_EQ((std::vector<int>{100, 101, 102}), ids);
}

TEST(XmlExchange, EnumeratorWithCountUsesNumberedSections)
{
    CComPtr<IXMLDOMDocument> doc =
        Parse(L"<Bar CompactMode=\"1\" Count=\"2\"><Control0 Id=\"7\"/><Control1 Id=\"8\"/>"
              L"<Control Id=\"99\"/></Bar>");
    Held px(new CUTKPropExchangeXMLNode(TRUE, AsNode(doc), L"Bar"));
    CUTKPropExchangeEnumerator* items = px->GetEnumerator(L"Control");
    POSITION pos = items->GetPosition();
    std::vector<int> ids;
    while (pos != nullptr) {
        Held item(items->GetNext(pos));
        int id = 0;
        ASSERT_TRUE(ExchangeIntProp(item.get(), L"Id", id));
        ids.push_back(id);
    }
    delete items;
    EXPECT_EQ((std::vector<int>{7, 8}), ids);
}

TEST(XmlExchange, StringsReadBackAsWritten)
{
    CComPtr<IXMLDOMDocument> doc = NewDocument();
    const wchar_t* texts[] = {L"back\\nslash", L"line\nfeed", L"\\\\", L"plain <&> \"'"};
    {
        Held px(new CUTKPropExchangeXMLNode(FALSE, AsNode(doc), L"S"));
        for (int i = 0; i < 4; ++i) {
            BSTR value = ::SysAllocString(texts[i]);
            const CString name = CString(L"B") + CString(std::to_wstring(i).c_str());
            EXPECT_TRUE(px->ExchangeValue(name, VT_BSTR, &value, nullptr));
            ::SysFreeString(value);
            CString text = texts[i];
            EXPECT_TRUE(ExchangeStringProp(px.get(), CString(L"S") + name, text));
        }
    }
    Held px(new CUTKPropExchangeXMLNode(TRUE, AsNode(doc), L"S"));
    for (int i = 0; i < 4; ++i) {
        const CString name = CString(L"B") + CString(std::to_wstring(i).c_str());
        BSTR value = nullptr;
        ASSERT_TRUE(px->ExchangeValue(name, VT_BSTR, &value, nullptr));
        EXPECT_STREQ(texts[i], value);
        ::SysFreeString(value);
        CString text;
        ASSERT_TRUE(ExchangeStringProp(px.get(), CString(L"S") + name, text));
        EXPECT_STREQ(texts[i], text.GetString());
    }
}

TEST(XmlExchange, SectionsThatCannotBeNodesAreRefused)
{
    CComPtr<IXMLDOMDocument> doc = Parse(L"<Root a=\"1\">text</Root>");
    CComPtr<IXMLDOMElement> root;
    doc->get_documentElement(&root);
    CComPtr<IXMLDOMNode> textNode;
    AsNode(root)->get_firstChild(&textNode);
    CComPtr<IXMLDOMAttribute> attribute;
    BSTR a = ::SysAllocString(L"a");
    root->getAttributeNode(a, &attribute);
    ::SysFreeString(a);
    // Neither takes a child element: the section cannot be made, so nothing is stored.
    const struct {
        const char* what;
        IXMLDOMNode* parent;
    } cases[] = {
        {"text node", textNode},
        {"attribute", AsNode(attribute)},
    };
    for (const auto& c : cases) {
        Held px(new CUTKPropExchangeXMLNode(FALSE, c.parent, L"Other"));
        int v = 1;
        EXPECT_FALSE(ExchangeIntProp(px.get(), L"V", v)) << c.what;
        Held child(px->GetSection(L"Child"));
        EXPECT_FALSE(ExchangeIntProp(child.get(), L"V", v)) << c.what;
        // Loading from it takes the defaults.
        Held loading(new CUTKPropExchangeXMLNode(TRUE, c.parent, L"Other"));
        int d = 0;
        EXPECT_TRUE(ExchangeIntPropDefault(loading.get(), L"V", d, 5)) << c.what;
        EXPECT_EQ(5, d) << c.what;
    }
    Held px(new CUTKPropExchangeXMLNode(FALSE, AsNode(attribute), L"Other"));
    EXPECT_FALSE(px->OpenStorage());
    EXPECT_EQ(L"<Root a=\"1\">text</Root>", Xml(AsNode(doc)));
}

TEST(XmlExchange, OwnDocumentAndEmptying)
{
    auto* root = new CUTKPropExchangeXMLNode(FALSE, nullptr, L"Own");
    Held px(root);
    int v = 3;
    ASSERT_TRUE(ExchangeIntProp(px.get(), L"V", v));
    ASSERT_NE(nullptr, root->GetDocument());
    EXPECT_EQ(L"<Own CompactMode=\"1\" V=\"3\"/>", Xml(AsNode(root->GetDocument())));
    px->EmptySection();
    int w = 4;
    ASSERT_TRUE(ExchangeIntProp(px.get(), L"W", w));
    EXPECT_EQ(L"<Own CompactMode=\"1\" W=\"4\"/>", Xml(AsNode(root->GetDocument())));
}

TEST(XmlExchange, WholeTreeRoundTripsInBothModes)
{
    for (BOOL compact : {TRUE, FALSE}) {
        CComPtr<IXMLDOMDocument> doc = NewDocument();
        orvane::test::ExchangeTree stored = orvane::test::ExchangeTree::Sample();
        stored.withCurrency = false;
        {
            auto* root = new CUTKPropExchangeXMLNode(FALSE, AsNode(doc), L"Tree");
            Held px(root);
            root->SetCompactMode(compact);
            ASSERT_TRUE(orvane::test::ExchangeWholeTree(px.get(), stored));
        }
        orvane::test::ExchangeTree loaded;
        loaded.withCurrency = false;
        Held px(new CUTKPropExchangeXMLNode(TRUE, AsNode(doc), L"Tree"));
        ASSERT_TRUE(orvane::test::ExchangeWholeTree(px.get(), loaded)) << compact;
        orvane::test::ExpectSameTree(stored, loaded);
    }
}

// The player keeps a docking layout in its settings as the support library's text form of
// the layout's element: the tree must survive element -> text -> element.
orvane::test::ExchangeTree ThroughSettingsText(BOOL compact)
{
    CComPtr<IXMLDOMDocument> doc = NewDocument();
    orvane::test::ExchangeTree stored = orvane::test::ExchangeTree::Sample();
    stored.withCurrency = false;
    {
        auto* root = new CUTKPropExchangeXMLNode(FALSE, AsNode(doc), L"Layout");
        Held px(root);
        root->SetCompactMode(compact);
        // As a layout meant for the settings text is written.
        root->SetValuesOfParentsAsElements(TRUE);
        EXPECT_TRUE(orvane::test::ExchangeWholeTree(px.get(), stored));
    }
    CComPtr<IXMLDOMElement> layout;
    doc->get_documentElement(&layout);
    const std::wstring text = XmlNodeToText(AsNode(layout), true);

    XMLDoc settings;
    EXPECT_EQ(L"", settings.Create());
    CComPtr<IXMLDOMElement> rebuilt;
    rebuilt.Attach(settings.AddElement(L"Layout", text.c_str()));
    EXPECT_NE(nullptr, rebuilt) << text;
    CComPtr<IXMLDOMElement> holder;
    BSTR holderName = ::SysAllocString(L"Pane");
    settings.Document()->createElement(holderName, &holder);
    ::SysFreeString(holderName);
    CComPtr<IXMLDOMNode> appended;
    if (rebuilt != nullptr) {
        AsNode(holder)->appendChild(AsNode(rebuilt), &appended);
    }
    orvane::test::ExchangeTree loaded;
    loaded.withCurrency = false;
    Held px(new CUTKPropExchangeXMLNode(TRUE, AsNode(holder), L"Layout"));
    EXPECT_TRUE(orvane::test::ExchangeWholeTree(px.get(), loaded)) << text;
    orvane::test::ExpectSameTree(stored, loaded);
    return loaded;
}

// A number stored in a form no storage writes is read as before, and marks its section and
// every one above it, so that a loader can refuse the state; a number as written marks nothing.
TEST(XmlExchange, ANumberInAnotherFormMarksEverySectionAboveIt)
{
    const struct {
        VARTYPE type;
        const wchar_t* text;
        bool unreadable;
    } rows[] = {
        {VT_I4, L"42", false},          {VT_I4, L"-2147483648", false},
        {VT_I4, L"0x517", true},        {VT_I4, L"99999999999", true},
        {VT_I4, L"+42", true},          {VT_I4, L"42 ", true},
        {VT_I4, L"three", true},        {VT_I2, L"65535", false},
        {VT_I2, L"-32768", false},      {VT_I2, L"70000", true},
        {VT_UI1, L"255", false},        {VT_UI1, L"256", true},
        {VT_BOOL, L"1", false},         {VT_BOOL, L"yes", true},
        {VT_R8, L"1.5", false},         {VT_R8, L"1.5x", true},
        {VT_UTK_RECT, L"1, 2, 3, 4", false}, {VT_UTK_RECT, L"0x1, 2, 3, 4", true},
        {VT_UTK_RECT, L"1, 2", true},   {VT_UTK_SIZE, L"-5, 6", false},
        {VT_UTK_STRING, L"0x517", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.type << " " << row.text);
        const std::wstring xml = std::wstring(L"<Root CompactMode=\"1\"><Child><Inner Value=\"") +
                                 row.text + L"\"/></Child></Root>";
        CComPtr<IXMLDOMDocument> doc = Parse(xml.c_str());
        Held root(new CUTKPropExchangeXMLNode(TRUE, AsNode(doc), L"Root"));
        {
            Held child(root->GetSection(L"Child"));
            Held inner(child->GetSection(L"Inner"));
            BYTE value[16] = {};
            CString text;
            void* into = row.type == VT_UTK_STRING ? static_cast<void*>(&text) : value;
            (void)inner->ExchangeValue(L"Value", row.type, into, nullptr);
            EXPECT_EQ(row.unreadable, inner->HasUnreadableValue() != FALSE);
            EXPECT_EQ(row.unreadable, child->HasUnreadableValue() != FALSE);
            // A sibling made after it does not inherit the mark.
            Held sibling(child->GetSection(L"Other"));
            EXPECT_FALSE(sibling->HasUnreadableValue());
        }
        EXPECT_EQ(row.unreadable, root->HasUnreadableValue() != FALSE);
    }
}

// A document type node before the root element gives no next sibling under Wine: the root and
// its values are found past it, not added empty after it.
TEST(XmlExchange, TheRootIsFoundPastADocumentTypeDeclaration)
{
    const wchar_t* prologs[] = {
        L"<!DOCTYPE Root>",
        L"<?xml version=\"1.0\"?><!DOCTYPE Root [<!ENTITY e \"x\">]><!--c-->",
    };
    for (const wchar_t* prolog : prologs) {
        SCOPED_TRACE(std::string(prolog, prolog + std::wcslen(prolog)));
        const std::wstring root = L"<Root CompactMode=\"1\" V=\"7\"><S W=\"8\"/></Root>";
        CComPtr<IXMLDOMDocument> doc = Parse((prolog + root).c_str());
        {
            Held px(new CUTKPropExchangeXMLNode(TRUE, AsNode(doc), L"Root"));
            int v = 0;
            ASSERT_TRUE(ExchangeIntPropDefault(px.get(), L"V", v, 0));
            EXPECT_EQ(7, v);
            EXPECT_TRUE(px->SectionExists());
            Held section(px->GetSection(L"S"));
            int w = 0;
            ASSERT_TRUE(ExchangeIntPropDefault(section.get(), L"W", w, 0));
            EXPECT_EQ(8, w);
        }
        CComPtr<IXMLDOMElement> element;
        doc->get_documentElement(&element);
        EXPECT_EQ(root, Xml(AsNode(element))) << "nothing added";
    }
}

// A root that says its values are elements ("CompactMode" 0) while its elements carry them as
// attributes would read every value as its default: the value is read so, and the sections are
// marked, with the storage's reason. A document in element mode marks nothing.
TEST(XmlExchange, ValuesAsAttributesOfAnElementModeDocumentMarkItsSections)
{
    const struct {
        const wchar_t* xml;
        bool unreadable;
    } rows[] = {
        {L"<Root CompactMode=\"0\" V=\"7\"><S W=\"8\"/></Root>", true},
        {L"<Root CompactMode=\"0\"><V>7</V><S W=\"8\"/></Root>", true},
        {L"<Root CompactMode=\"0\"><V>7</V><S><W>8</W></S></Root>", false},
        {L"<Root><V>7</V><S><W>8</W></S></Root>", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.xml, row.xml + std::wcslen(row.xml)));
        CComPtr<IXMLDOMDocument> doc = Parse(row.xml);
        Held px(new CUTKPropExchangeXMLNode(TRUE, AsNode(doc), L"Root"));
        int v = 0;
        ASSERT_TRUE(ExchangeIntPropDefault(px.get(), L"V", v, 0));
        Held section(px->GetSection(L"S"));
        int w = 0;
        ASSERT_TRUE(ExchangeIntPropDefault(section.get(), L"W", w, 0));
        EXPECT_EQ(row.unreadable ? 0 : 8, w);
        EXPECT_EQ(row.unreadable, section->HasUnreadableValue() != FALSE);
        EXPECT_EQ(row.unreadable, px->HasUnreadableValue() != FALSE);
        EXPECT_STREQ(row.unreadable
                         ? L"its values are attributes, where its CompactMode says elements"
                         : L"",
                     px->GetUnreadableReason().GetString());
    }
}

TEST(XmlExchangeSettingsText, ElementModeTreeComesBack)
{
    ThroughSettingsText(FALSE);
}

TEST(XmlExchangeSettingsText, CompactModeTreeComesBack)
{
    ThroughSettingsText(TRUE);
}

// Written for the settings text, a compact document keeps attributes on its leaf sections only:
// the values of the root (its mark among them) and of an element with child elements are its
// first child elements, which the text form keeps, and each comes back through that form.
TEST(XmlExchangeSettingsText, ACompactParentsValuesAreElementsAndComeBack)
{
    const struct {
        const char* what;
        bool section;  // a child section S with W 8
        bool item;     // an item I with X 9 in S
        const wchar_t* xml;
    } rows[] = {
        {"a root without sections", false, false,
         L"<Layout><CompactMode>1</CompactMode><V>7</V></Layout>"},
        {"a root with a section",
         true, false,
         L"<Layout><CompactMode>1</CompactMode><V>7</V><S W=\"8\"/></Layout>"},
        {"a root and a section with an item", true, true,
         L"<Layout><CompactMode>1</CompactMode><V>7</V><S><W>8</W><I X=\"9\"/></S></Layout>"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        CComPtr<IXMLDOMDocument> doc = NewDocument();
        {
            auto* root = new CUTKPropExchangeXMLNode(FALSE, AsNode(doc), L"Layout");
            Held px(root);
            root->SetValuesOfParentsAsElements(TRUE);
            int v = 7;
            ASSERT_TRUE(ExchangeIntPropDefault(px.get(), L"V", v, 0));
            if (row.section) {
                Held section(px->GetSection(L"S"));
                int w = 8;
                ASSERT_TRUE(ExchangeIntPropDefault(section.get(), L"W", w, 0));
                if (row.item) {
                    Held item(section->GetSection(L"I"));
                    int x = 9;
                    ASSERT_TRUE(ExchangeIntPropDefault(item.get(), L"X", x, 0));
                }
            }
        }
        CComPtr<IXMLDOMElement> layout;
        doc->get_documentElement(&layout);
        EXPECT_EQ(row.xml, Xml(AsNode(layout)));

        // Through the text form and back, read as any compact document is.
        XMLDoc settings;
        ASSERT_EQ(L"", settings.Create());
        CComPtr<IXMLDOMElement> rebuilt;
        rebuilt.Attach(settings.AddElement(L"Layout", XmlNodeToText(AsNode(layout), true).c_str()));
        ASSERT_NE(nullptr, rebuilt);
        CComPtr<IXMLDOMElement> holder;
        BSTR holderName = ::SysAllocString(L"Pane");
        settings.Document()->createElement(holderName, &holder);
        ::SysFreeString(holderName);
        CComPtr<IXMLDOMNode> appended;
        AsNode(holder)->appendChild(AsNode(rebuilt), &appended);
        auto* root = new CUTKPropExchangeXMLNode(TRUE, AsNode(holder), L"Layout");
        Held px(root);
        int v = 0;
        ASSERT_TRUE(ExchangeIntPropDefault(px.get(), L"V", v, 0));
        EXPECT_EQ(7, v);
        EXPECT_TRUE(root->IsCompactMode());
        if (row.section) {
            Held section(px->GetSection(L"S"));
            int w = 0;
            ASSERT_TRUE(ExchangeIntPropDefault(section.get(), L"W", w, 0));
            EXPECT_EQ(8, w);
            if (row.item) {
                Held item(section->GetSection(L"I"));
                int x = 0;
                ASSERT_TRUE(ExchangeIntPropDefault(item.get(), L"X", x, 0));
                EXPECT_EQ(9, x);
            }
        }
        EXPECT_FALSE(px->HasUnreadableValue());
    }
}

// A compact load of a section without attributes reads its values from child elements of their
// names that are values (no attributes, no child elements), never a section from there; a
// section with attributes keeps its values there. Written without the setting, a compact
// document keeps its attributes.
TEST(XmlExchange, ACompactLoadReadsValuesLeftAsElements)
{
    const struct {
        const wchar_t* xml;
        int v;
    } rows[] = {
        {L"<Root CompactMode=\"1\" V=\"7\"><S/></Root>", 7},
        {L"<Root><CompactMode>1</CompactMode><V>7</V><S/></Root>", 7},
        {L"<Root CompactMode=\"1\" V=\"7\"><V>5</V></Root>", 7},
        {L"<Root CompactMode=\"1\"><V>7</V></Root>", 0},
        {L"<Root><CompactMode>1</CompactMode><V A=\"1\">7</V></Root>", 0},
        {L"<Root><CompactMode>1</CompactMode><V><W>7</W></V></Root>", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.xml, row.xml + std::wcslen(row.xml)));
        CComPtr<IXMLDOMDocument> doc = Parse(row.xml);
        auto* root = new CUTKPropExchangeXMLNode(TRUE, AsNode(doc), L"Root");
        Held px(root);
        int v = 0;
        ASSERT_TRUE(ExchangeIntPropDefault(px.get(), L"V", v, 0));
        EXPECT_EQ(row.v, v);
        EXPECT_TRUE(root->IsCompactMode());
    }
    CComPtr<IXMLDOMDocument> doc = NewDocument();
    {
        Held px(new CUTKPropExchangeXMLNode(FALSE, AsNode(doc), L"Layout"));
        int v = 7;
        ASSERT_TRUE(ExchangeIntPropDefault(px.get(), L"V", v, 0));
        Held section(px->GetSection(L"S"));
        int w = 8;
        ASSERT_TRUE(ExchangeIntPropDefault(section.get(), L"W", w, 0));
    }
    EXPECT_EQ(L"<Layout CompactMode=\"1\" V=\"7\"><S W=\"8\"/></Layout>", Xml(AsNode(doc)));
}

// What a load read, stored again, set beside what was read: the first element of the read
// document that carries attributes or elements and that the stored one lacks where it stands
// is named with its parent; a value left out as its default (text only), an empty element and
// anything the stored one has more are not.
TEST(XmlExchange, AnElementNotWrittenBackIsNamedWithItsParent)
{
    const struct {
        const wchar_t* read;
        const wchar_t* written;
        const wchar_t* unread;
    } rows[] = {
        {L"<R><Tabs><Tab A=\"1\"/></Tabs></R>", L"<R><Tabs><Tab A=\"1\"/></Tabs></R>", L""},
        {L"<R><Tabs><Tab A=\"1\"/></Tabs><Groups><Tab A=\"2\"/></Groups></R>",
         L"<R><Tabs><Tab A=\"1\"/></Tabs><Groups/></R>", L"Tab in Groups"},
        {L"<R><Tabs><Tab><Quick><C A=\"1\"/></Quick></Tab></Tabs></R>",
         L"<R><Tabs><Tab/></Tabs></R>", L"Quick in Tab"},
        {L"<R><T A=\"1\"/><T A=\"2\"/></R>", L"<R><T A=\"1\"/></R>", L"T in R"},
        {L"<R><Tabs><Tab><G/></Tab></Tabs></R>", L"<R><Tabs><Tab/></Tabs></R>", L""},
        {L"<R><Width>0</Width><S><V>5</V></S></R>", L"<R><S/></R>", L""},
        {L"<R><S A=\"1\"/></R>", L"<R><S A=\"1\"/><S A=\"2\"/><T A=\"3\"/></R>", L""},
        {L"<R><S A=\"1\"/></R>", L"<R/>", L"S in R"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.read, row.read + std::wcslen(row.read)));
        CComPtr<IXMLDOMDocument> read = Parse(row.read);
        CComPtr<IXMLDOMDocument> written = Parse(row.written);
        CComPtr<IXMLDOMElement> readRoot;
        CComPtr<IXMLDOMElement> writtenRoot;
        ASSERT_HRESULT_SUCCEEDED(read->get_documentElement(&readRoot));
        ASSERT_HRESULT_SUCCEEDED(written->get_documentElement(&writtenRoot));
        EXPECT_EQ(std::wstring(row.unread),
                  CUTKPropExchangeXMLNode::FirstElementNotWritten(AsNode(readRoot),
                                                                  AsNode(writtenRoot))
                      .GetString());
    }
}

}  // namespace
