// A control's saved state: archive and XML round trips compared byte for byte, defaults that
// write nothing, hand-made sections on both sides of each schema threshold, archive streams
// cut at every byte, and damaged sections that lose only what is damaged.
#include "toolkit/controls/CUTKControl.h"

#include "toolkit/common/CUTKImageManager.h"
#include "toolkit/common/CUTKPropExchangeArchive.h"
#include "toolkit/common/CUTKPropExchangeXMLNode.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// Controls are reference counted, so a held control is let go by giving up one reference, not by
// delete. Each control made with new in these tests goes straight into such a holder, so an early
// return from a failed ASSERT or a thrown exception still releases it.
struct Release {
    void operator()(CCmdTarget* target) const { target->InternalRelease(); }
};
template <class T>
using Held = std::unique_ptr<T, Release>;

const CLSID kDomDocument = {
    0x2933BF90, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};

// Fills one control with values meant to differ from what an empty section loads, because a value
// equal to its default writes no key and a round trip would not notice its loss.
// CloseSubMenuOnClick is FALSE for that reason: its default is TRUE. A new saved field belongs
// here too.
Held<CUTKControl> Filled()
{
    Held<CUTKControl> c(new CUTKControl());
    c->SetType(utkControlLabel);
    c->m_id = 4321;
    c->SetIconId(13);
    c->SetBeginGroup(TRUE);
    c->SetTag(9);
    c->SetFlags(utkFlagRightAlign | utkFlagNoMovable);
    c->SetHideFlags(utkHideCustomize);
    // The quotes, the ampersand and the angle brackets have to be escaped in an XML attribute. The
    // part after the tab is expected back as the automatic shortcut text Ctrl+K, separate from the
    // Ctrl+J set on the next line.
    c->SetCaption(L"&Caption <x> \"q\"\tCtrl+K");
    c->SetShortcutText(L"Ctrl+J");
    c->SetTooltip(L"Tip");
    c->SetDescription(L"Description");
    c->SetParameter(L"Param");
    c->SetCustomCaption(L"Custom");
    c->SetCategory(L"Category");
    // Two assigned ids against one excluded id: if the two lists were swapped on loading, the
    // count of 2 checked after the archive round trip would fail.
    c->GetDocTemplatesAssigned().SetAt(5, TRUE);
    c->GetDocTemplatesAssigned().SetAt(7, TRUE);
    c->GetDocTemplatesExcluded().SetAt(6, TRUE);
    c->SetDefaultItem(TRUE);
    c->SetCloseSubMenuOnClick(FALSE);
    c->SetCustomStyle(2);
    c->SetHelpId(14);
    c->SetStyle(3);
    c->SetWidth(120);
    c->SetHeight(30);
    c->SetExecuteOnPressInterval(100);
    c->SetKeyboardTip(L"KT");
    c->SetIconSize(CSize(24, 24));
    return c;
}

// Writes the schema first and the control after it. LoadArchive reads in the same order, so the
// two functions have to change together.
Bytes StoreArchive(CUTKControl* control)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        CUTKPropExchangeArchive px(ar);
        px.ExchangeSchema();
        control->DoPropExchange(&px);
        // The archive buffers what it is given. Closing it pushes the rest into the memory file,
        // and only then are the length and the data complete.
        ar.Close();
    }
    // The length is taken before Detach, which hands the buffer over and leaves the file empty.
    // From then on this function owns the memory and has to free it, with free because the file
    // allocated it from the C heap.
    const UINT length = static_cast<UINT>(file.GetLength());
    BYTE* data = file.Detach();
    Bytes bytes(data, data + length);
    std::free(data);
    return bytes;
}

// Lets exceptions from the archive through to the caller; the test with cut streams depends on
// that.
void LoadArchive(const Bytes& bytes, CUTKControl* control)
{
    // The file reads directly from the vector's memory without a copy, so the bytes must stay
    // alive and unchanged until this function returns. The const_cast is only there for the
    // constructor's signature, as nothing writes in load mode.
    CMemFile file(const_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    CUTKPropExchangeArchive px(ar);
    px.ExchangeSchema();
    control->DoPropExchange(&px);
}

// COM must already be initialised on the calling thread. If creation fails, EXPECT records it but
// the function goes on and returns a null pointer.
CComPtr<IXMLDOMDocument> NewDocument()
{
    CComPtr<IXMLDOMDocument> doc;
    EXPECT_HRESULT_SUCCEEDED(::CoCreateInstance(kDomDocument, nullptr, CLSCTX_INPROC_SERVER,
                                                IID_IXMLDOMDocument,
                                                reinterpret_cast<void**>(&doc)));
    return doc;
}

// The result holds its own reference from QueryInterface and is null if the object has no such
// interface. The argument itself must not be null, since it is called without a check.
CComPtr<IXMLDOMNode> AsNode(IUnknown* unknown)
{
    CComPtr<IXMLDOMNode> node;
    unknown->QueryInterface(IID_IXMLDOMNode, reinterpret_cast<void**>(&node));
    return node;
}

// Drops line breaks and literal tabs, so that comparisons do not depend on how the DOM lays out
// its text. An empty document therefore gives an empty string, which the test for defaults
// compares against.
std::wstring Xml(IXMLDOMNode* node)
{
    BSTR xml = nullptr;
    node->get_xml(&xml);
    std::wstring text;
    // The check on p covers a null BSTR, which is a valid way to say an empty string.
    for (const wchar_t* p = xml; p && *p; ++p) {
        if (*p != L'\r' && *p != L'\n' && *p != L'\t') {
            text += *p;
        }
    }
    ::SysFreeString(xml);
    return text;
}

// A negative schema leaves the exchange at the schema it starts with. The inner scope releases the
// exchange before the document's text is read.
std::wstring StoreXml(CUTKControl* control, int schema = -1)
{
    CComPtr<IXMLDOMDocument> doc = NewDocument();
    {
        Held<CUTKPropExchange> px(new CUTKPropExchangeXMLNode(FALSE, AsNode(doc), L"Control"));
        if (schema >= 0) {
            px->m_nSchema = schema;
        }
        control->DoPropExchange(px.get());
    }
    return Xml(AsNode(doc));
}

// Loads a control from XML text; the section's "Schema" sets the schema when present.
void LoadXml(const std::wstring& xml, CUTKControl* control)
{
    CComPtr<IXMLDOMDocument> doc = NewDocument();
    VARIANT_BOOL ok = VARIANT_FALSE;
    BSTR text = ::SysAllocString(xml.c_str());
    doc->loadXML(text, &ok);
    ::SysFreeString(text);
    // A failed ASSERT leaves only this helper, not the test that called it. The caller then goes
    // on with a control that nothing was loaded into.
    ASSERT_EQ(VARIANT_TRUE, ok) << xml;
    Held<CUTKPropExchange> px(new CUTKPropExchangeXMLNode(TRUE, AsNode(doc), L"Control"));
    // Has to come before the properties: which keys are read depends on the schema, as the table
    // of schema cases below shows.
    px->ExchangeSchema();
    control->DoPropExchange(px.get());
}

// Storing the loaded control again is the strict check: a field that loading drops or puts in the
// wrong place changes the second byte stream, even if no getter is checked for it here.
TEST(ControlExchange, ArchiveRoundTripIsByteForByte)
{
    auto stored = Filled();
    const Bytes first = StoreArchive(stored.get());
    Held<CUTKControl> loaded(new CUTKControl());
    LoadArchive(first, loaded.get());
    EXPECT_TRUE(loaded->Compare(stored.get()));
    EXPECT_EQ(14, loaded->GetHelpId());
    EXPECT_EQ(100, loaded->GetExecuteOnPressInterval());
    EXPECT_EQ(2, loaded->GetDocTemplatesAssigned().GetCount());
    EXPECT_EQ(L"Ctrl+K", std::wstring(loaded->GetShortcutTextAuto().GetString()));
    EXPECT_EQ(first, StoreArchive(loaded.get()));
}

TEST(ControlExchange, XmlRoundTripIsTheSameText)
{
    auto stored = Filled();
    const std::wstring first = StoreXml(stored.get());
    // Proves that the text really carries keys, so the equality at the end cannot pass on two
    // empty strings.
    EXPECT_NE(std::wstring::npos, first.find(L"HelpId=\"14\""));
    Held<CUTKControl> loaded(new CUTKControl());
    LoadXml(first, loaded.get());
    EXPECT_TRUE(loaded->Compare(stored.get()));
    EXPECT_EQ(first, StoreXml(loaded.get()));
}

TEST(ControlExchange, DefaultsWriteNoKey)
{
    Held<CUTKControl> plain(new CUTKControl());
    // Button and -1 are what a section without these keys loads as, as the end of this test shows.
    // Set to them, the control has nothing left to write.
    plain->SetType(utkControlButton);
    plain->m_id = -1;
    // Not even the section appears: nothing was written into it.
    EXPECT_EQ(L"", StoreXml(plain.get()));
    plain->SetHelpId(3);
    plain->SetCloseSubMenuOnClick(FALSE);
    // Only the two changed values appear. CompactMode comes with the section as soon as a first
    // key is written.
    EXPECT_EQ(L"<Control CompactMode=\"1\" CloseSubMenuOnClick=\"0\" HelpId=\"3\"/>",
              StoreXml(plain.get()));
    Held<CUTKControl> loaded(new CUTKControl());
    LoadXml(L"<Control CompactMode=\"1\"/>", loaded.get());
    EXPECT_EQ(utkControlButton, loaded->GetType());
    EXPECT_EQ(-1, loaded->GetID());
    EXPECT_TRUE(loaded->GetCloseSubMenuOnClick());
    EXPECT_EQ(-1, loaded->GetCustomStyle());
}

// One row holds the results expected at one schema. A bool tells whether the value in the XML was
// taken over; a number is the value the control should end with, so 0 or -1 stands for a key that
// was ignored.
struct SchemaCase {
    int schema;
    bool category;       // above 1
    bool defaultItem;    // above 3
    bool closeSubMenu;   // above 6 (stored 0)
    int customStyle;     // above 7; 0 becomes -1 below 18
    int helpId;          // above 16
    int style;           // above 17
    int width;           // above 18
    bool shortcutAuto;   // above 22
    bool keyboardTip;    // above 23
    bool iconSize;       // above 25
};

// The XML is the same in each round except for its Schema attribute, so a difference between two
// rows comes from the schema alone. Width, for example, stays 0 at schema 18 and becomes 9 at 19.
TEST(ControlExchange, EachKeyIsReadOnlyAboveItsSchema)
{
    const SchemaCase cases[] = {
        {1, false, false, false, -1, 0, 0, 0, false, false, false},
        {2, true, false, false, -1, 0, 0, 0, false, false, false},
        {3, true, false, false, -1, 0, 0, 0, false, false, false},
        {4, true, true, false, -1, 0, 0, 0, false, false, false},
        {6, true, true, false, -1, 0, 0, 0, false, false, false},
        {7, true, true, true, -1, 0, 0, 0, false, false, false},
        {8, true, true, true, -1, 0, 0, 0, false, false, false},
        {16, true, true, true, -1, 0, 0, 0, false, false, false},
        {17, true, true, true, -1, 5, 0, 0, false, false, false},
        {18, true, true, true, 0, 5, 3, 0, false, false, false},
        {19, true, true, true, 0, 5, 3, 9, false, false, false},
        {22, true, true, true, 0, 5, 3, 9, false, false, false},
        {23, true, true, true, 0, 5, 3, 9, true, false, false},
        {24, true, true, true, 0, 5, 3, 9, true, true, false},
        {25, true, true, true, 0, 5, 3, 9, true, true, false},
        {26, true, true, true, 0, 5, 3, 9, true, true, true},
    };
    for (const SchemaCase& c : cases) {
        const std::wstring xml =
            L"<Control CompactMode=\"1\" Schema=\"" + std::to_wstring(c.schema) +
            L"\" Category=\"Cat\" DefaultItem=\"1\" CloseSubMenuOnClick=\"0\" CustomStyle=\"0\""
            L" HelpId=\"5\" Style=\"3\" Width=\"9\" ShortcutTextAuto=\"F5\" KeyboardTip=\"K\""
            L" IconSize=\"32, 32\"/>";
        Held<CUTKControl> control(new CUTKControl());
        LoadXml(xml, control.get());
        EXPECT_EQ(c.category, !control->GetCategory().IsEmpty()) << c.schema;
        EXPECT_EQ(c.defaultItem, control->GetDefaultItem() != FALSE) << c.schema;
        // The XML holds 0 while the default is TRUE, so FALSE here means that the key was read.
        EXPECT_EQ(c.closeSubMenu, control->GetCloseSubMenuOnClick() == FALSE) << c.schema;
        EXPECT_EQ(c.customStyle, control->GetCustomStyle()) << c.schema;
        EXPECT_EQ(c.helpId, control->GetHelpId()) << c.schema;
        EXPECT_EQ(c.style, control->m_style) << c.schema;
        EXPECT_EQ(c.width, control->GetWidth()) << c.schema;
        EXPECT_EQ(c.shortcutAuto, !control->GetShortcutTextAuto().IsEmpty()) << c.schema;
        EXPECT_EQ(c.keyboardTip, !control->GetKeyboardTip().IsEmpty()) << c.schema;
        EXPECT_EQ(c.iconSize, control->m_iconSize.cx == 32) << c.schema;
    }
}

// Each proper prefix of a valid stream must end in an exception, from the empty stream up to one
// that lacks just its last byte. A field read without noticing the end of the data would let some
// cut pass.
TEST(ControlExchange, AnArchiveCutAtAnyByteIsRefused)
{
    auto stored = Filled();
    const Bytes bytes = StoreArchive(stored.get());
    // Keeps the loop from passing on a stream that is empty or nearly so.
    ASSERT_GT(bytes.size(), 40u);
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        const Bytes shortened(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
        Held<CUTKControl> loaded(new CUTKControl());
        bool refused = false;
        try {
            LoadArchive(shortened, loaded.get());
        } catch (CException* e) {
            // Framework exceptions are thrown as pointers, and the handler that ends one has to
            // call Delete on it.
            e->Delete();
            refused = true;
        }
        EXPECT_TRUE(refused) << "cut at " << cut;
    }
}

// Count promises three ids but Id2 is absent, so reading keeps 11 and 12 and stops. The HelpId of
// the enclosing section is still loaded.
TEST(ControlExchange, TemplateListsAreBoundedAndStopAtAMissingItem)
{
    Held<CUTKControl> partial(new CUTKControl());
    LoadXml(L"<Control CompactMode=\"1\" Schema=\"20\" HelpId=\"3\">"
            L"<DocTemplatesAssigned Count=\"3\" Id0=\"11\" Id1=\"12\"/></Control>",
            partial.get());
    EXPECT_EQ(2, partial->GetDocTemplatesAssigned().GetCount());
    BOOL value = FALSE;
    EXPECT_TRUE(partial->GetDocTemplatesAssigned().Lookup(12, value));
    EXPECT_EQ(3, partial->GetHelpId());

    // Here the count itself is impossible, either far too large or negative. Loading must refuse
    // it with an archive exception before anything is added, so the list stays empty.
    const wchar_t* const damaged[] = {
        L"<Control CompactMode=\"1\" Schema=\"20\"><DocTemplatesExcluded Count=\"100000000\"/>"
        L"</Control>",
        L"<Control CompactMode=\"1\" Schema=\"20\"><DocTemplatesExcluded Count=\"-4\"/>"
        L"</Control>",
    };
    for (const wchar_t* xml : damaged) {
        Held<CUTKControl> control(new CUTKControl());
        bool refused = false;
        try {
            LoadXml(xml, control.get());
        } catch (CArchiveException* e) {
            e->Delete();
            refused = true;
        }
        EXPECT_TRUE(refused) << xml;
        EXPECT_EQ(0, control->GetDocTemplatesExcluded().GetCount());
    }
}

TEST(ControlExchange, ACustomIconTravelsWithTheControl)
{
    constexpr UINT kCustomIcon = 0x7701;
    // A 16 x 16 mask with one bit per pixel takes 2 bytes a row, 32 in all. The buffers hold 64,
    // more than CreateIcon reads.
    std::vector<BYTE> andMask(32 * 2, 0x00);
    std::vector<BYTE> xorMask(32 * 2, 0xA5);
    HICON icon = ::CreateIcon(nullptr, 16, 16, 1, 1, andMask.data(), xorMask.data());
    ASSERT_NE(nullptr, icon);
    // The image goes into the shared image manager under the id the control will carry. The handle
    // is destroyed right afterwards, before anything is stored.
    ASSERT_TRUE(GetImageManager()->SetIconImage(IconImageHandle(icon), kCustomIcon, 16, 16, 0));
    ::DestroyIcon(icon);
    auto stored = Filled();
    stored->SetCustomIconId(static_cast<int>(kCustomIcon));
    const Bytes archived = StoreArchive(stored.get());
    const std::wstring xml = StoreXml(stored.get());
    // The id alone would be a plain attribute. The nested element shows that the picture is saved
    // along with it.
    EXPECT_NE(std::wstring::npos, xml.find(L"<CustomIcon")) << xml;
    Held<CUTKControl> fromArchive(new CUTKControl());
    LoadArchive(archived, fromArchive.get());
    EXPECT_EQ(static_cast<int>(kCustomIcon), fromArchive->GetCustomIconId());
    EXPECT_EQ(archived, StoreArchive(fromArchive.get()));
    Held<CUTKControl> fromXml(new CUTKControl());
    LoadXml(xml, fromXml.get());
    EXPECT_EQ(static_cast<int>(kCustomIcon), fromXml->GetCustomIconId());
    EXPECT_NE(nullptr, fromXml->GetImage(16));
    EXPECT_EQ(xml, StoreXml(fromXml.get()));
}

// The broken picture resets the icon id from 77 to 0, while the caption, the default flag and the
// help id of the same section still load.
TEST(ControlExchange, ABadCustomIconLosesOnlyTheIcon)
{
    Held<CUTKControl> control(new CUTKControl());
    LoadXml(L"<Control CompactMode=\"1\" Schema=\"20\" Caption=\"Kept\" CustomIconId=\"77\""
            L" DefaultItem=\"1\" HelpId=\"8\"><CustomIcon CheckSum=\"garbage\"/></Control>",
            control.get());
    EXPECT_EQ(0, control->GetCustomIconId());
    EXPECT_EQ(L"Kept", std::wstring(control->GetCaption().GetString()));
    EXPECT_TRUE(control->GetDefaultItem());
    EXPECT_EQ(8, control->GetHelpId());
}

}  // namespace
