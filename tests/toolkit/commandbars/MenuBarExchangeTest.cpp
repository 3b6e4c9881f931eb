// The menu bar's saved state: the default menu's id and the template control sets the user
// changed, through the archive (byte for byte again, cut at every byte, damaged counts, a set
// already held) and XML (round trip, defaults writing nothing), and the clone carrying both;
// the setters that keep a set, handed the one they keep.
#include "platform/framework/CArchive.h"
#include "platform/framework/CMemFile.h"
#include "tests/toolkit/common/ArchiveRoundTrip.h"
#include "toolkit/commandbars/CUTKMenuBar.h"
#include "toolkit/commandbars/CUTKMenuBarMDIMenuInfo.h"
#include "toolkit/commandbars/CUTKMenuBarMDIMenus.h"
#include "toolkit/common/CUTKPropExchangeArchive.h"
#include "toolkit/common/CUTKPropExchangeXMLNode.h"
#include "toolkit/common/CUTKRef.h"
#include "toolkit/controls/CUTKControl.h"
#include "toolkit/controls/CUTKControls.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;
// Used for storing and loading alike, in the archive and in XML; data must be read with the schema
// it was written with.
constexpr int kSchema = 36;

// These objects are reference counted, so the smart pointer gives up one reference instead of
// deleting. An object made with new starts with one, which Held takes over.
struct Release {
    void operator()(CCmdTarget* target) const { target->InternalRelease(); }
};
template <class T>
using Held = std::unique_ptr<T, Release>;

// Sets the menu ids a loaded menu resource would, without a frame to take over.
class IdMenuBar : public CUTKMenuBar {
public:
    void SetMenuIds(UINT defaultId, UINT currentId)
    {
        m_nIDDefaultMenu = defaultId;
        m_nIDCurrentMenu = currentId;
    }
};

// A null set counts as empty.
std::vector<int> Ids(CUTKControls* controls)
{
    std::vector<int> ids;
    for (int i = 0; controls != nullptr && i < controls->GetCount(); ++i)
        ids.push_back(controls->GetAt(i)->GetID());
    return ids;
}

void AddButtons(CUTKControls* controls, std::initializer_list<int> ids)
{
    for (int id : ids)
        ASSERT_NE(controls->Add(utkControlButton, id), nullptr);
}

// A template set; with `snapshot` its built-in state, which the set equals when unchanged.
void AddMenu(CUTKMenuBar* bar, UINT id, std::initializer_list<int> ids,
             std::initializer_list<int> snapshot = {})
{
    // The order matters: the snapshot is taken from the controls present at that moment, so the
    // built-in ones go in first, are recorded and removed, and only then come the current ones.
    // Template 129 has the snapshot {291} and now holds {291, 292}, so it counts as changed.
    auto* info = new CUTKMenuBarMDIMenuInfo(nullptr, id);
    if (snapshot.size() > 0) {
        AddButtons(info->m_pControls, snapshot);
        info->m_pControls->CreateOriginalControls();
        info->m_pControls->RemoveAll();
    }
    AddButtons(info->m_pControls, ids);
    // Hands over the reference that new gave, so nothing is released here.
    bar->GetMDIMenus()->SetAt(id, UTKAdoptRef(info));
}

// Template id -> its control ids, in id order.
std::vector<std::pair<UINT, std::vector<int>>> Menus(CUTKMenuBar* bar)
{
    std::vector<std::pair<UINT, std::vector<int>>> menus;
    for (POSITION pos = bar->GetMDIMenus()->GetStartPosition(); pos != nullptr;) {
        CUTKMenuBarMDIMenuInfo* info = nullptr;
        bar->GetMDIMenus()->GetNextAssoc(pos, info);
        menus.emplace_back(info->m_nIDMenu, Ids(info->m_pControls));
    }
    // The map promises no order of its own, so the list is sorted to be comparable.
    std::sort(menus.begin(), menus.end());
    return menus;
}

using MenuList = std::vector<std::pair<UINT, std::vector<int>>>;

// Default menu 128 shown with 101, 102; template 129 changed, 130 without a snapshot (changed),
// 131 as built (not saved).
Held<IdMenuBar> FilledBar()
{
    Held<IdMenuBar> bar(new IdMenuBar());
    bar->SetTitle(L"Menu bar");
    // The default menu is also the current one, so its controls are on the bar itself and not in
    // the map. That is why Menus() never lists 128 for this bar.
    bar->SetMenuIds(128, 128);
    AddButtons(bar->GetControls(), {101, 102});
    AddMenu(bar.get(), 129, {291, 292}, {291});
    AddMenu(bar.get(), 130, {301, 302, 303});
    AddMenu(bar.get(), 131, {311}, {311});
    return bar;
}

Bytes StoreArchive(CUTKCommandBar* bar, int schema = kSchema)
{
    return orvane::test::StoreArchiveBytes(bar, schema);
}

bool LoadArchive(const Bytes& bytes, CUTKCommandBar* bar, int schema = kSchema)
{
    return orvane::test::LoadArchiveBytes(bytes, bar, schema);
}

const CLSID kDomDocument = {
    0x2933BF90, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};

// Needs COM to be initialised, which the fixture does. The node returned is the document itself
// through another interface, and its reference keeps the document alive after doc is gone.
CComPtr<IXMLDOMNode> NewDocument()
{
    CComPtr<IXMLDOMDocument> doc;
    EXPECT_HRESULT_SUCCEEDED(::CoCreateInstance(kDomDocument, nullptr, CLSCTX_INPROC_SERVER,
                                                IID_IXMLDOMDocument,
                                                reinterpret_cast<void**>(&doc)));
    CComPtr<IXMLDOMNode> node;
    doc->QueryInterface(IID_IXMLDOMNode, reinterpret_cast<void**>(&node));
    return node;
}

std::wstring StoreXml(CUTKCommandBar* bar)
{
    CComPtr<IXMLDOMNode> doc = NewDocument();
    {
        // FALSE stores and TRUE, in LoadXml, loads. The inner block releases the exchange before
        // the document's text is read.
        Held<CUTKPropExchange> px(new CUTKPropExchangeXMLNode(FALSE, doc, L"CommandBar"));
        px->m_nSchema = kSchema;
        bar->DoPropExchange(px.get());
    }
    BSTR xml = nullptr;
    doc->get_xml(&xml);
    // The string may be null, from which a std::wstring must not be built. It belongs to the
    // caller, who frees it after the copy.
    std::wstring text(xml != nullptr ? xml : L"");
    ::SysFreeString(xml);
    return text;
}

void LoadXml(const std::wstring& xml, CUTKCommandBar* bar)
{
    CComPtr<IXMLDOMNode> node = NewDocument();
    CComPtr<IXMLDOMDocument> doc;
    // Parsing needs the document interface and the exchange takes a node; both pointers refer to
    // the same document.
    node->QueryInterface(IID_IXMLDOMDocument, reinterpret_cast<void**>(&doc));
    VARIANT_BOOL ok = VARIANT_FALSE;
    BSTR text = ::SysAllocString(xml.c_str());
    doc->loadXML(text, &ok);
    ::SysFreeString(text);
    // A parse error is reported through the flag, so a text that is not well formed ends the load
    // here instead of being read as an empty bar.
    ASSERT_EQ(VARIANT_TRUE, ok);
    Held<CUTKPropExchange> px(new CUTKPropExchangeXMLNode(TRUE, node, L"CommandBar"));
    px->m_nSchema = kSchema;
    bar->DoPropExchange(px.get());
}

// COM is started and ended around each test. The interface pointers are locals of the helpers, so
// they are released before TearDown runs.
class MenuBarExchange : public ::testing::Test {
protected:
    void SetUp() override { ::CoInitialize(nullptr); }
    void TearDown() override { ::CoUninitialize(); }
};

// What FilledBar leaves after saving: 131 equals its snapshot and is left out, and 128 is saved as
// the bar's own controls.
const MenuList kSavedMenus = {{129, {291, 292}}, {130, {301, 302, 303}}};

} // namespace

TEST_F(MenuBarExchange, ArchiveRoundTripIsByteForByteAndSavesOnlyChangedTemplates)
{
    auto stored = FilledBar();
    const Bytes first = StoreArchive(stored.get());
    Held<CUTKMenuBar> loaded(new CUTKMenuBar());
    ASSERT_TRUE(LoadArchive(first, loaded.get()));
    EXPECT_EQ(loaded->GetDefaultMenuID(), 128u);
    EXPECT_EQ(loaded->GetCurrentMenuID(), 128u);
    EXPECT_EQ(Ids(loaded->GetControls()), (std::vector<int>{101, 102}));
    EXPECT_EQ(Menus(loaded.get()), kSavedMenus);
    // Storing the loaded bar again must give the same bytes, which also covers values that the
    // checks above do not look at.
    EXPECT_EQ(StoreArchive(loaded.get()), first);
}

TEST_F(MenuBarExchange, SavingShowsTheDefaultMenuFirst)
{
    // Template 130 shown: the default menu's set waits in the map meanwhile.
    auto bar = FilledBar();
    bar->SwitchMDIMenu(130, nullptr);
    ASSERT_EQ(bar->GetCurrentMenuID(), 130u);
    ASSERT_EQ(Ids(bar->GetControls()), (std::vector<int>{301, 302, 303}));
    // Storing changes the bar: it goes back to its default menu first, so that the controls saved
    // as its own are those of 128 and the set of 130 is in the map to be saved.
    const Bytes bytes = StoreArchive(bar.get());
    EXPECT_EQ(bar->GetCurrentMenuID(), 128u);
    EXPECT_EQ(Ids(bar->GetControls()), (std::vector<int>{101, 102}));
    Held<CUTKMenuBar> loaded(new CUTKMenuBar());
    ASSERT_TRUE(LoadArchive(bytes, loaded.get()));
    EXPECT_EQ(Ids(loaded->GetControls()), (std::vector<int>{101, 102}));
    EXPECT_EQ(Menus(loaded.get()), kSavedMenus);
}

TEST_F(MenuBarExchange, OldDataHoldsNoTemplateSets)
{
    // The two sides of the limit: schema 4 carries the default menu's id but no template sets,
    // schema 5 carries both.
    for (int schema : {4, 5}) {
        auto stored = FilledBar();
        Held<CUTKMenuBar> loaded(new CUTKMenuBar());
        ASSERT_TRUE(LoadArchive(StoreArchive(stored.get(), schema), loaded.get(), schema))
            << schema;
        EXPECT_EQ(loaded->GetDefaultMenuID(), 128u) << schema;
        EXPECT_EQ(Menus(loaded.get()), schema > 4 ? kSavedMenus : MenuList{}) << schema;
    }
}

TEST_F(MenuBarExchange, ArchiveCutAtAnyByteIsRefusedAndKeepsTheSetsHeld)
{
    auto stored = FilledBar();
    const Bytes whole = StoreArchive(stored.get());
    // Makes sure that the loop below has a real stream to cut.
    ASSERT_GT(whole.size(), 60u);
    const MenuList held = {{777, {7}}};
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        // A new target for every cut, as a refused load may leave some sets behind.
        Held<CUTKMenuBar> target(new CUTKMenuBar());
        AddMenu(target.get(), 777, {7});
        const Bytes part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_FALSE(LoadArchive(part, target.get())) << "cut at " << cut;
        // Sets read whole before the cut may stay; the one held before is untouched.
        const MenuList after = Menus(target.get());
        EXPECT_NE(std::find(after.begin(), after.end(), held.front()), after.end())
            << "cut at " << cut;
    }
}

TEST_F(MenuBarExchange, DamagedCountsAreRefusedBeforeAnythingIsMade)
{
    Held<IdMenuBar> plain(new IdMenuBar());
    plain->SetMenuIds(128, 128);
    const Bytes bytes = StoreArchive(plain.get());
    // The count of template sets is the stream's last value.
    ASSERT_GE(bytes.size(), 4u);
    // The bar has no template sets, so its stream ends with their count, a 4-byte integer.
    const size_t at = bytes.size() - 4;
    {
        // Checked on a bar holding one changed set: same bytes before, then the count 1.
        Held<IdMenuBar> one(new IdMenuBar());
        one->SetMenuIds(128, 128);
        AddMenu(one.get(), 130, {301});
        const Bytes withOne = StoreArchive(one.get());
        ASSERT_GT(withOne.size(), bytes.size());
        EXPECT_TRUE(std::equal(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(at),
                               withOne.begin()));
        // Shows that the offset is right: one more set changes the value there to 1 and leaves all
        // bytes before it alike.
        int count = 0;
        std::memcpy(&count, &withOne[at], 4);
        ASSERT_EQ(count, 1);
    }
    // Negative and huge counts, and also 1 and 3, which look reasonable but have no data after
    // them. Each must fail and leave both sets held as they were.
    for (int count : {-1, -70000, 1025, 0x7FFFFFFF, 1, 3}) {
        Bytes damaged = bytes;
        std::memcpy(&damaged[at], &count, 4);
        Held<CUTKMenuBar> target(new CUTKMenuBar());
        AddMenu(target.get(), 777, {7});
        AddMenu(target.get(), 778, {8, 9});
        EXPECT_FALSE(LoadArchive(damaged, target.get())) << count;
        EXPECT_EQ(Menus(target.get()), (MenuList{{777, {7}}, {778, {8, 9}}})) << count;
    }
}

TEST_F(MenuBarExchange, ASetAlreadyHeldIsKeptAndTheStreamReadOnPast)
{
    auto stored = FilledBar();
    const Bytes bytes = StoreArchive(stored.get());
    Held<CUTKMenuBar> target(new CUTKMenuBar());
    // The stream has its own set for 129. The one held wins, yet the stream's 291 and 292 must
    // still be read, or 130 after them would be read from the wrong place.
    AddMenu(target.get(), 129, {999});
    ASSERT_TRUE(LoadArchive(bytes, target.get()));
    EXPECT_EQ(Menus(target.get()), (MenuList{{129, {999}}, {130, {301, 302, 303}}}));
}

TEST_F(MenuBarExchange, XmlRoundTripsAndDefaultsWriteNoKey)
{
    auto stored = FilledBar();
    const std::wstring xml = StoreXml(stored.get());
    // The elements are numbered by the sets written and not by template id: 129 is MDIMenu0 and
    // 130 is MDIMenu1. As 131 is unchanged, there is no MDIMenu2.
    for (const wchar_t* part : {L"ResourceId=\"128\"", L"<MDIMenu0 ", L"Id=\"129\"", L"<MDIMenu1 ",
                                L"Id=\"130\""}) {
        EXPECT_NE(xml.find(part), std::wstring::npos) << part;
    }
    EXPECT_EQ(xml.find(L"MDIMenu2"), std::wstring::npos);
    Held<CUTKMenuBar> loaded(new CUTKMenuBar());
    LoadXml(xml, loaded.get());
    EXPECT_EQ(loaded->GetDefaultMenuID(), 128u);
    EXPECT_EQ(Menus(loaded.get()), kSavedMenus);
    EXPECT_EQ(StoreXml(loaded.get()), xml);

    Held<CUTKMenuBar> plain(new CUTKMenuBar());
    const std::wstring defaults = StoreXml(plain.get());
    EXPECT_EQ(defaults.find(L"ResourceId"), std::wstring::npos) << "wrote a default";
    EXPECT_EQ(defaults.find(L"MDIMenu"), std::wstring::npos) << "wrote a default";
}

TEST_F(MenuBarExchange, CloneCarriesTheDefaultMenuAndTheTemplateSets)
{
    auto bar = FilledBar();
    Held<CUTKCommandBar> clone(bar->Clone(FALSE));
    auto* menuBar = DYNAMIC_DOWNCAST(CUTKMenuBar, clone.get());
    ASSERT_NE(menuBar, nullptr);
    EXPECT_EQ(menuBar->GetDefaultMenuID(), 128u);
    // The clone has all three sets, the unchanged 131 too. The equal archives below show that 131
    // still counts as unchanged in the clone; otherwise it would be written as well.
    EXPECT_EQ(Menus(menuBar).size(), 3u);
    EXPECT_EQ(StoreArchive(clone.get()), StoreArchive(bar.get()));
}

namespace {

// A holder's object handed to the setter that already keeps that very object.
struct KeepCase {
    const char* name;
    // Stores `object` twice in a fresh owner and lets the owner go; `object` keeps the test's
    // own reference throughout.
    std::function<void(CCmdTarget* object)> storeTwice;
    // Makes a new object whose single reference belongs to the test.
    std::function<CCmdTarget*()> make;
};

// Found by GoogleTest through the argument's namespace; prints the case's name in place of its raw
// bytes.
void PrintTo(const KeepCase& c, std::ostream* os) { *os << c.name; }

class StoringWhatIsHeld : public ::testing::TestWithParam<KeepCase> {};

TEST_P(StoringWhatIsHeld, KeepsOneReference)
{
    CCmdTarget* object = GetParam().make();  // the test's reference
    GetParam().storeTwice(object);
    // InternalRelease returns the count that is left. The object starts at 1, the owner's
    // reference makes it 2, storing it again must leave it at 2, and the owner's end brings it
    // back to 1, so this release gives 0. A reference left over would give 1.
    EXPECT_EQ(0u, object->InternalRelease()) << "the owner kept a reference it was handed";
}

// The case names become part of the test names, so they must be unique and consist of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Setters, StoringWhatIsHeld,
    ::testing::Values(
        KeepCase{"MenuBarTemplateSet",
                 [](CCmdTarget* object) {
                     // The cast is valid because make in the same case creates exactly this type;
                     // the two must be changed together.
                     auto* info = static_cast<CUTKMenuBarMDIMenuInfo*>(object);
                     CUTKMenuBarMDIMenus menus(nullptr);
                     menus.SetAt(5, UTKHoldRef(info));
                     menus.SetAt(5, UTKHoldRef(info));
                 },
                 [] { return static_cast<CCmdTarget*>(new CUTKMenuBarMDIMenuInfo(nullptr, 5)); }},
        KeepCase{"OriginalControls",
                 [](CCmdTarget* object) {
                     auto* original = static_cast<CUTKControls*>(object);
                     // Released at the end of the lambda, which ends the owner and with it the
                     // reference it holds.
                     Held<CUTKControls> controls(new CUTKControls());
                     controls->SetOriginalControls(UTKHoldRef(original));
                     controls->SetOriginalControls(UTKHoldRef(original));
                 },
                 [] { return static_cast<CCmdTarget*>(new CUTKControls()); }},
        KeepCase{"BarControls",
                 [](CCmdTarget* object) {
                     auto* set = static_cast<CUTKControls*>(object);
                     Held<CUTKMenuBar> bar(new CUTKMenuBar());
                     bar->SetControls(UTKHoldRef(set));
                     bar->SetControls(UTKHoldRef(set));
                 },
                 [] { return static_cast<CCmdTarget*>(new CUTKControls()); }}),
    [](const ::testing::TestParamInfo<KeepCase>& info) { return std::string(info.param.name); });

}  // namespace
