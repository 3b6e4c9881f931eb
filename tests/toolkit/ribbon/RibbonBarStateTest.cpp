// A ribbon's saved state through every storage (archive, registry, INI file, XML document): read
// into a fresh ribbon it gives the same tabs, groups, controls, quick access and flags, and a
// second save gives the same bytes; older schemas; a non-customisable ribbon's three flags and
// quick access; damaged state (cut, a swapped or unknown class, a huge count) refused whole.
#include "platform/framework/CArchive.h"
#include "platform/framework/CArchiveException.h"
#include "platform/framework/CComPtr.h"
#include "platform/framework/CException.h"
#include "platform/framework/CMemFile.h"
#include "tests/toolkit/commandbars/BarStateTestHost.h"
#include "tests/toolkit/common/DrawCanvas.h"
#include "tests/toolkit/ribbon/RibbonStateTestRibbon.h"
#include "tests/toolkit/ribbon/RibbonTestRibbon.h"
#include "toolkit/commandbars/CUTKCommandBar.h"
#include "toolkit/common/CUTKPropExchangeArchive.h"
#include "toolkit/common/CUTKPropExchangeIniFile.h"
#include "toolkit/common/CUTKPropExchangeRegistry.h"
#include "toolkit/common/CUTKPropExchangeXMLNode.h"
#include "toolkit/ribbon/groups/CUTKRibbonControlTab.h"
#include "toolkit/ribbon/popups/CUTKRibbonControlSystemButton.h"

#include <windows.h>
#include <msxml2.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using namespace orvane::test;

namespace {

struct Release {
    void operator()(CUTKPropExchange* px) const { px->InternalRelease(); }
};
using Held = std::unique_ptr<CUTKPropExchange, Release>;

const CLSID kDomDocument = {
    0x2933BF90, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};

// Values and subkeys; with skipEmpty a key without values or non-empty subkeys is left out.
std::string RegistryDump(HKEY key, const std::string& indent = "", bool skipEmpty = false)
{
    std::string out;
    for (DWORD i = 0;; ++i) {
        wchar_t name[256];
        DWORD nameLength = 256, type = 0, size = 0;
        if (::RegEnumValueW(key, i, name, &nameLength, nullptr, &type, nullptr, &size) !=
            ERROR_SUCCESS)
            break;
        std::vector<BYTE> data(size + 2, 0);
        nameLength = 256;
        ::RegEnumValueW(key, i, name, &nameLength, nullptr, &type, data.data(), &size);
        out += indent + Narrow(name) + ":" + std::to_string(type) + "=";
        for (DWORD b = 0; b < size; ++b)
            out += std::to_string(data[b]) + ",";
        out += "\n";
    }
    for (DWORD i = 0;; ++i) {
        wchar_t name[256];
        DWORD nameLength = 256;
        if (::RegEnumKeyExW(key, i, name, &nameLength, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        HKEY sub = nullptr;
        ::RegOpenKeyExW(key, name, 0, KEY_READ, &sub);
        const std::string inner = RegistryDump(sub, indent + " ", skipEmpty);
        if (!skipEmpty || !inner.empty())
            out += indent + "[" + Narrow(name) + "]\n" + inner;
        ::RegCloseKey(sub);
    }
    return out;
}

// An XML element's attributes, text and child elements, one line each, an element without any
// of them left out.
std::string XmlDump(IXMLDOMNode* node, const std::string& indent = "")
{
    std::string out;
    CComPtr<IXMLDOMNamedNodeMap> attributes;
    if (SUCCEEDED(node->get_attributes(&attributes)) && attributes != nullptr) {
        long count = 0;
        attributes->get_length(&count);
        for (long i = 0; i < count; ++i) {
            CComPtr<IXMLDOMNode> attribute;
            BSTR name = nullptr, value = nullptr;
            if (SUCCEEDED(attributes->get_item(i, &attribute)) && attribute != nullptr) {
                attribute->get_nodeName(&name);
                attribute->get_text(&value);
                out += indent + Narrow(name) + "=" + Narrow(value) + "\n";
            }
            ::SysFreeString(name);
            ::SysFreeString(value);
        }
    }
    CComPtr<IXMLDOMNodeList> children;
    if (SUCCEEDED(node->get_childNodes(&children)) && children != nullptr) {
        long count = 0;
        children->get_length(&count);
        for (long i = 0; i < count; ++i) {
            CComPtr<IXMLDOMNode> child;
            if (FAILED(children->get_item(i, &child)) || child == nullptr)
                continue;
            DOMNodeType type = NODE_INVALID;
            child->get_nodeType(&type);
            BSTR name = nullptr;
            child->get_nodeName(&name);
            if (type == NODE_ELEMENT) {
                const std::string inner = XmlDump(child, indent + " ");
                if (!inner.empty())
                    out += indent + "<" + Narrow(name) + ">\n" + inner;
            } else if (type == NODE_TEXT) {
                BSTR text = nullptr;
                child->get_text(&text);
                const std::string value = Narrow(text);
                if (value.find_first_not_of(" \t\r\n") != std::string::npos)
                    out += indent + "'" + value + "'\n";
                ::SysFreeString(text);
            }
            ::SysFreeString(name);
        }
    }
    return out;
}

// One storage: opened for a save or a load, closed after it, and what it holds as bytes; a
// storage's bytes can be replaced (damaged) before a load. Reading a missing section makes it
// (empty) in the registry and in an XML document, so a refused load is checked by `content`:
// every value and every section that holds one.
struct Storage {
    const char* name;
    std::function<CUTKPropExchange*(BOOL loading)> open;
    std::function<void()> close;
    std::function<std::string()> bytes;
    BOOL named;  // values by name (schemas apply); the archive is a stream
    std::function<std::string()> content;
};

// The four storages over one place each, removed at the end.
class Storages {
public:
    Storages()
    {
        m_keyPath = L"Software\\OrvaneTests\\ribbonstate-" + std::to_wstring(::GetCurrentProcessId());
        ::RegCreateKeyExW(HKEY_CURRENT_USER, m_keyPath.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                          nullptr, &m_key, nullptr);
        m_ini = TempPath(L"ribbonstate.ini");
        ::CoInitialize(nullptr);
    }
    ~Storages()
    {
        m_doc.Release();
        ::RegCloseKey(m_key);
        ::RegDeleteTreeW(HKEY_CURRENT_USER, m_keyPath.c_str());
        ::RegDeleteKeyW(HKEY_CURRENT_USER, m_keyPath.c_str());
        ::DeleteFileW(m_ini.c_str());
    }

    Storage Archive()
    {
        return {"archive",
                [this](BOOL loading) -> CUTKPropExchange* {
                    if (loading) {
                        m_file = std::make_unique<CMemFile>(m_archived.data(),
                                                            static_cast<UINT>(m_archived.size()));
                        m_archive = std::make_unique<CArchive>(m_file.get(), CArchive::load);
                    } else {
                        m_file = std::make_unique<CMemFile>();
                        m_archive = std::make_unique<CArchive>(m_file.get(), CArchive::store);
                    }
                    return new CUTKPropExchangeArchive(*m_archive);
                },
                [this]() {
                    if (m_archive->IsStoring()) {
                        m_archive->Close();
                        const UINT length = static_cast<UINT>(m_file->GetLength());
                        BYTE* data = m_file->Detach();
                        m_archived.assign(data, data + length);
                        std::free(data);
                    } else {
                        m_archive->Abort();
                    }
                    m_archive.reset();
                    m_file.reset();
                },
                [this]() { return std::string(m_archived.begin(), m_archived.end()); }, FALSE,
                [this]() { return std::string(m_archived.begin(), m_archived.end()); }};
    }
    Storage Registry()
    {
        return {"registry",
                [this](BOOL loading) -> CUTKPropExchange* {
                    if (!loading)
                        ::RegDeleteTreeW(m_key, L"Ribbon");
                    return new CUTKPropExchangeRegistry(loading, m_key, L"Ribbon");
                },
                [] {},
                [this]() {
                    HKEY sub = nullptr;
                    ::RegOpenKeyExW(m_key, L"Ribbon", 0, KEY_READ, &sub);
                    std::string dump = sub != nullptr ? RegistryDump(sub) : std::string();
                    if (sub != nullptr)
                        ::RegCloseKey(sub);
                    return dump;
                },
                TRUE,
                [this]() {
                    HKEY sub = nullptr;
                    ::RegOpenKeyExW(m_key, L"Ribbon", 0, KEY_READ, &sub);
                    std::string dump = sub != nullptr ? RegistryDump(sub, "", true) : std::string();
                    if (sub != nullptr)
                        ::RegCloseKey(sub);
                    return dump;
                }};
    }
    Storage Ini()
    {
        return {"INI file",
                [this](BOOL loading) -> CUTKPropExchange* {
                    if (!loading)
                        ::DeleteFileW(m_ini.c_str());
                    auto* px = new CUTKPropExchangeIniFile(loading, nullptr, L"Ribbon");
                    px->AssignFile(m_ini.c_str());
                    return px;
                },
                [] {}, [this]() { return ReadBytes(m_ini); }, TRUE,
                [this]() { return ReadBytes(m_ini); }};
    }
    Storage Xml()
    {
        return {"XML",
                [this](BOOL loading) -> CUTKPropExchange* {
                    if (!loading) {
                        m_doc.Release();
                        ::CoCreateInstance(kDomDocument, nullptr, CLSCTX_INPROC_SERVER,
                                           IID_IXMLDOMDocument, reinterpret_cast<void**>(&m_doc));
                    }
                    CComPtr<IXMLDOMNode> node;
                    m_doc->QueryInterface(IID_IXMLDOMNode, reinterpret_cast<void**>(&node));
                    return new CUTKPropExchangeXMLNode(loading, node, L"Ribbon");
                },
                [] {},
                [this]() {
                    BSTR xml = nullptr;
                    m_doc->get_xml(&xml);
                    std::wstring text = xml != nullptr ? xml : L"";
                    ::SysFreeString(xml);
                    return std::string(text.begin(), text.end());
                },
                TRUE,
                [this]() {
                    CComPtr<IXMLDOMNode> node;
                    m_doc->QueryInterface(IID_IXMLDOMNode, reinterpret_cast<void**>(&node));
                    return node != nullptr ? XmlDump(node) : std::string();
                }};
    }

    // Damage: the archive's bytes, or the XML document's text.
    void SetArchived(const std::string& bytes) { m_archived.assign(bytes.begin(), bytes.end()); }
    BOOL SetXml(const std::string& text)
    {
        VARIANT_BOOL ok = VARIANT_FALSE;
        const std::wstring wide(text.begin(), text.end());
        BSTR bstr = ::SysAllocString(wide.c_str());
        m_doc->loadXML(bstr, &ok);
        ::SysFreeString(bstr);
        return ok == VARIANT_TRUE;
    }
    void WriteIni(const std::string& text)
    {
        HANDLE file = ::CreateFileW(m_ini.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0,
                                    nullptr);
        DWORD written = 0;
        ::WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
        ::CloseHandle(file);
    }
    HKEY Key() const { return m_key; }

private:
    std::unique_ptr<CMemFile> m_file;
    std::unique_ptr<CArchive> m_archive;
    std::vector<BYTE> m_archived;
    std::wstring m_keyPath;
    HKEY m_key = nullptr;
    std::wstring m_ini;
    CComPtr<IXMLDOMDocument> m_doc;
};

// What a framework exception says, for a failure message.
std::string Describe(CException* e)
{
    std::string text = e->GetRuntimeClass()->m_lpszClassName;
    if (auto* archive = dynamic_cast<CArchiveException*>(e))
        text += " cause " + std::to_string(archive->m_cause);
    return text;
}

// Saves the ribbon; schema 0 keeps the exchange's own. A save that throws is a failure.
std::string Save(CUTKRibbonBar* ribbon, Storage& storage, int schema = 0)
{
    {
        Held px(storage.open(FALSE));
        if (schema != 0)
            px->m_nSchema = schema;
        try {
            ribbon->DoPropExchange(px.get());
        } catch (CException* e) {
            ADD_FAILURE() << storage.name << ": the save threw " << Describe(e);
            e->Delete();
        }
    }
    storage.close();
    return storage.bytes();
}

// Loads into the ribbon; FALSE when the load was refused (an archive exception), with the
// exception's message in *message.
BOOL Load(CUTKRibbonBar* ribbon, Storage& storage, int schema = 0, std::string* message = nullptr)
{
    BOOL loaded = TRUE;
    {
        Held px(storage.open(TRUE));
        if (schema != 0)
            px->m_nSchema = schema;
        try {
            ribbon->DoPropExchange(px.get());
        } catch (CException* e) {
            wchar_t text[512] = {};
            e->GetErrorMessage(text, 512);
            if (message != nullptr)
                *message = Narrow(text) + (dynamic_cast<CArchiveException*>(e) != nullptr
                                               ? ""
                                               : " (no archive exception)");
            e->Delete();
            loaded = FALSE;
        }
    }
    storage.close();
    return loaded;
}

struct Manager {
    Manager() : bars(new CUTKCommandBars) {}
    ~Manager() { bars->InternalRelease(); }
    CUTKCommandBars* bars;
};

struct RibbonHolder {
    explicit RibbonHolder(CUTKRibbonBar* r) : ribbon(r) {}
    ~RibbonHolder() { ribbon->InternalRelease(); }
    CUTKRibbonBar* ribbon;
};

// A ribbon unlike the test ribbon: one tab of its own, no system button, no quick access. Its
// one group holds a command of its own and the test ribbon's commands (loaded state names only
// commands the ribbon has), arranged otherwise.
CUTKRibbonBar* MakeOtherRibbon(CUTKCommandBars* bars)
{
    using Ids = TestRibbonIds;
    CUTKRibbonBar* ribbon = MakeTestRibbon(bars, FALSE);
    CUTKRibbonTab* tab = ribbon->InsertTab(-1, L"&Mine", 900);
    CUTKRibbonGroup* own = tab->GetGroups()->Add(L"Own", 9000);
    AddGroupControl(own, utkControlButton, 9001, L"&Own");
    for (const int id : {Ids::kRedo, Ids::kUndo, Ids::kPicture, Ids::kCut, Ids::kPaste})
        AddGroupControl(own, utkControlButton, id, L"&Same");
    AddGroupControl(own, utkControlCheckBox, Ids::kBold, L"&Same");
    AddGroupControl(own, utkControlPopup, Ids::kShapes, L"&Same");
    ribbon->SelectTab(0);
    return ribbon;
}

}  // namespace

TEST(RibbonBarState, TheTestRibbonHasWhatTheStateCarries)
{
    Manager manager;
    RibbonHolder source(MakeTestRibbon(manager.bars));
    const std::string text = DescribeRibbon(source.ribbon);
    EXPECT_NE(text.find("tab &Home 100"), std::string::npos) << text;
    EXPECT_NE(text.find("[CUTKControlButton:1:1002:Cu&t]"), std::string::npos) << text;
    EXPECT_NE(text.find("[CUTKControlPopup:2:2002:&Shapes]"), std::string::npos) << text;
    EXPECT_NE(text.find("system=CUTKRibbonControlSystemButton"), std::string::npos) << text;
    EXPECT_EQ(source.ribbon->GetQuickAccessControls()->GetCount(), 3) << text;
    // The system button leads the bar's collection; the quick access list follows in order.
    EXPECT_EQ(DescribeBarOrder(source.ribbon, 4), "3100 1001 3002 3003 ");
}

// A quick access control is held by the list and by the bar's collection; whichever side it
// leaves by, it leaves both, and each side lets its reference go exactly once.
TEST(RibbonBarState, AQuickAccessControlLeavesListAndBarWithOneReleaseEach)
{
    constexpr int kId = 3777;
    struct Way {
        const char* name;
        void (*remove)(CUTKRibbonBar* ribbon, CUTKControl* control);
    };
    const Way ways[] = {
        {"taken out of the list",
         [](CUTKRibbonBar* r, CUTKControl* c) { r->GetQuickAccessControls()->Remove(c); }},
        {"taken out of the bar",
         [](CUTKRibbonBar* r, CUTKControl* c) { r->GetControls()->Remove(c); }},
        {"the list emptied",
         [](CUTKRibbonBar* r, CUTKControl*) { r->GetQuickAccessControls()->RemoveAll(); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        Manager manager;
        RibbonHolder holder(MakeTestRibbon(manager.bars));
        CUTKRibbonBar* ribbon = holder.ribbon;
        CUTKControl* control = ribbon->GetQuickAccessControls()->Add(utkControlButton, kId);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->m_dwRef, 2) << "the list's and the bar's";
        EXPECT_EQ(ribbon->GetControls()->FindControlById(kId), control);
        control->InternalAddRef();  // the test's, to look at the control afterwards
        way.remove(ribbon, control);
        EXPECT_FALSE(ribbon->GetQuickAccessControls()->Contains(control));
        EXPECT_EQ(ribbon->GetControls()->FindControlById(kId), nullptr);
        EXPECT_EQ(control->GetControls(), nullptr);
        EXPECT_EQ(control->InternalRelease(), 0u) << "only the test's reference was left";
    }
}

TEST(RibbonBarState, EveryStorageGivesTheSameRibbon)
{
    Storages storages;
    std::vector<Storage> all = {storages.Archive(), storages.Registry(), storages.Ini(),
                                storages.Xml()};
    for (Storage& storage : all) {
        Manager manager;
        RibbonHolder source(MakeTestRibbon(manager.bars));
        source.ribbon->ShowQuickAccessBelow(TRUE);
        source.ribbon->SelectTab(1);
        const std::string expected = DescribeRibbon(source.ribbon);
        const std::string first = Save(source.ribbon, storage);
        ASSERT_FALSE(first.empty()) << storage.name;

        RibbonHolder fresh(MakeOtherRibbon(manager.bars));
        ASSERT_TRUE(Load(fresh.ribbon, storage)) << storage.name;
        EXPECT_EQ(DescribeRibbon(fresh.ribbon), expected) << storage.name;
        EXPECT_EQ(DescribeBarOrder(fresh.ribbon, 4), "3100 1001 3002 3003 ") << storage.name;
    }
}

TEST(RibbonBarState, ASecondSaveGivesTheSameBytes)
{
    Storages storages;
    std::vector<Storage> all = {storages.Archive(), storages.Registry(), storages.Ini(),
                                storages.Xml()};
    for (const BOOL minimized : {FALSE, TRUE}) {
        for (Storage& storage : all) {
            Manager manager;
            RibbonHolder source(MakeTestRibbon(manager.bars));
            source.ribbon->ShowQuickAccessBelow(minimized);
            source.ribbon->SetMinimized(minimized);
            const std::string first = Save(source.ribbon, storage);
            RibbonHolder fresh(MakeOtherRibbon(manager.bars));
            ASSERT_TRUE(Load(fresh.ribbon, storage)) << storage.name;
            EXPECT_EQ(Save(fresh.ribbon, storage), first)
                << storage.name << (minimized ? " minimised" : "");
        }
    }
}

TEST(RibbonBarState, OlderSchemasReadMinimizedAndCustomizableAsFalse)
{
    // Schema 18 stores neither flag, 23 no "Customizable": the load keeps the quick access and
    // the position of the toolbar but takes no tabs (the loaded ribbon is not customisable). A
    // stream is read in the order it was written, so an archive of those schemas can only have
    // been written by a ribbon that stored no tabs either.
    struct Row {
        int schema;
        BOOL minimizedKept;
    };
    const Row rows[] = {{18, FALSE}, {23, TRUE}, {36, TRUE}};
    Storages storages;
    std::vector<Storage> all = {storages.Archive(), storages.Registry(), storages.Ini(),
                                storages.Xml()};
    for (const Row& row : rows) {
        for (Storage& storage : all) {
            Manager manager;
            RibbonHolder source(MakeTestRibbon(manager.bars));
            source.ribbon->SetCustomizable(storage.named || row.schema > 23);
            source.ribbon->ShowQuickAccessBelow(TRUE);
            source.ribbon->SetMinimized(TRUE);
            Save(source.ribbon, storage, row.schema);

            RibbonHolder target(MakeOtherRibbon(manager.bars));
            ASSERT_TRUE(Load(target.ribbon, storage, row.schema)) << storage.name;
            const std::string text = DescribeRibbon(target.ribbon);
            const std::string where = std::string(storage.name) + " schema " +
                                      std::to_string(row.schema) + "\n" + text;
            EXPECT_TRUE(target.ribbon->IsQuickAccessBelow()) << where;
            EXPECT_EQ(target.ribbon->IsMinimized(), row.minimizedKept) << where;
            const BOOL customizable = row.schema > 23;
            EXPECT_EQ(target.ribbon->IsCustomizable(), customizable) << where;
            EXPECT_EQ(text.find("tab &Mine 900") != std::string::npos, !customizable) << where;
            EXPECT_EQ(text.find("tab &Home 100") != std::string::npos, customizable) << where;
            EXPECT_EQ(target.ribbon->GetQuickAccessControls()->GetCount(), 3) << where;
        }
    }
}

TEST(RibbonBarState, ANonCustomizableRibbonKeepsOnlyItsFlagsAndQuickAccess)
{
    Storages storages;
    std::vector<Storage> all = {storages.Archive(), storages.Registry(), storages.Ini(),
                                storages.Xml()};
    for (Storage& storage : all) {
        Manager manager;
        RibbonHolder source(MakeTestRibbon(manager.bars));
        source.ribbon->SetCustomizable(FALSE);
        source.ribbon->ShowQuickAccessBelow(TRUE);
        source.ribbon->SetMinimized(TRUE);
        const std::string saved = Save(source.ribbon, storage);
        if (storage.named) {
            EXPECT_EQ(saved.find("Tabs"), std::string::npos) << storage.name << saved;
            EXPECT_EQ(saved.find("SystemButton"), std::string::npos) << storage.name << saved;
        }

        RibbonHolder target(MakeOtherRibbon(manager.bars));
        target.ribbon->AddSystemButton(4242);
        ASSERT_TRUE(Load(target.ribbon, storage)) << storage.name;
        const std::string text = DescribeRibbon(target.ribbon);
        EXPECT_NE(text.find("tab &Mine 900"), std::string::npos) << storage.name << text;
        EXPECT_EQ(text.find("tab &Home"), std::string::npos) << storage.name << text;
        EXPECT_EQ(target.ribbon->GetSystemButton()->GetID(), 4242) << storage.name;
        EXPECT_TRUE(target.ribbon->IsQuickAccessBelow()) << storage.name;
        EXPECT_TRUE(target.ribbon->IsMinimized()) << storage.name;
        EXPECT_FALSE(target.ribbon->IsCustomizable()) << storage.name;
        EXPECT_EQ(target.ribbon->GetQuickAccessControls()->GetCount(), 3) << storage.name;
        EXPECT_EQ(DescribeBarOrder(target.ribbon, 4), "4242 1001 3002 3003 ") << storage.name;
    }
}

TEST(RibbonBarState, EveryCutOfTheArchiveIsRefusedAndChangesNothing)
{
    for (const BOOL customizable : {TRUE, FALSE}) {
        Storages storages;
        Storage archive = storages.Archive();
        Manager manager;
        RibbonHolder source(MakeTestRibbon(manager.bars));
        source.ribbon->SetCustomizable(customizable);
        source.ribbon->ShowQuickAccessBelow(TRUE);
        const std::string whole = Save(source.ribbon, archive);
        ASSERT_GT(whole.size(), 64u);

        RibbonHolder target(MakeOtherRibbon(manager.bars));
        target.ribbon->SetCustomizable(customizable);
        target.ribbon->AddSystemButton(4242);
        target.ribbon->GetQuickAccessControls()->Add(utkControlButton, 77)->SetCaption(L"&Kept");
        const std::string before = DescribeRibbon(target.ribbon);
        const std::string orderBefore = DescribeBarOrder(target.ribbon, 3);
        int refused = 0;
        for (size_t length = 0; length < whole.size(); ++length) {
            storages.SetArchived(whole.substr(0, length));
            if (!Load(target.ribbon, archive))
                ++refused;
            ASSERT_EQ(DescribeRibbon(target.ribbon), before)
                << "cut at " << length << " customizable " << customizable;
            ASSERT_EQ(DescribeBarOrder(target.ribbon, 3), orderBefore)
                << "cut at " << length << " customizable " << customizable;
        }
        EXPECT_EQ(refused, static_cast<int>(whole.size())) << "customizable " << customizable;
        // The whole of it still loads.
        storages.SetArchived(whole);
        EXPECT_TRUE(Load(target.ribbon, archive)) << "customizable " << customizable;
    }
}

namespace {

// The saved text with an attribute put into the first element of that name; empty when there
// is none.
std::string WithAttribute(const std::string& saved, const std::string& element,
                          const char* attribute, const char* value)
{
    const std::string open = "<" + element;
    for (size_t at = saved.find(open); at != std::string::npos; at = saved.find(open, at + 1)) {
        const size_t end = at + open.size();
        const char next = end < saved.size() ? saved[end] : '\0';
        if (next == ' ' || next == '>' || next == '/') {
            std::string text = saved;
            text.insert(end, std::string(" ") + attribute + "=\"" + value + "\"");
            return text;
        }
    }
    return std::string();
}

// The same with a "Class" (the XML storage names a class only when it is not the entry's own).
std::string WithClass(const std::string& saved, const std::string& element, const char* name)
{
    return WithAttribute(saved, element, "Class", name);
}

// The saved text with the last (or the first) occurrence of `from` replaced; empty when there
// is none.
std::string Replaced(const std::string& saved, const std::string& from, const std::string& to,
                     bool first = false)
{
    const size_t at = first ? saved.find(from) : saved.rfind(from);
    if (at == std::string::npos)
        return std::string();
    std::string text = saved;
    text.replace(at, from.size(), to);
    return text;
}

std::string ReplacedFirst(const std::string& saved, const std::string& from, const std::string& to)
{
    return Replaced(saved, from, to, true);
}

// One damaged text of a saved state, what damages it and, where given, what the refusal says.
struct DamagedText {
    const char* what;
    std::string text;
    const char* says = nullptr;
};

// Loads the undamaged XML, then each damaged text into a ribbon that has the saved ribbon's
// commands and state of its own: each is refused, and neither the ribbon nor what the document
// holds changes.
void ExpectEachRefused(CUTKCommandBars* bars, Storages& storages, Storage& xml,
                       const std::string& saved, const std::vector<DamagedText>& rows)
{
    {
        RibbonHolder undamaged(MakeOtherRibbon(bars));
        ASSERT_TRUE(storages.SetXml(saved));
        ASSERT_TRUE(Load(undamaged.ribbon, xml));
    }
    for (const DamagedText& row : rows) {
        ASSERT_FALSE(row.text.empty()) << row.what << ": no place for it in\n" << saved;
        RibbonHolder target(MakeOtherRibbon(bars));
        target.ribbon->AddSystemButton(4242);
        target.ribbon->GetQuickAccessControls()->Add(utkControlButton, 77)->SetCaption(L"&Kept");
        const std::string before = DescribeRibbon(target.ribbon);
        const std::string orderBefore = DescribeBarOrder(target.ribbon, 2);
        ASSERT_TRUE(storages.SetXml(row.text)) << row.what;
        const std::string profile = xml.content();
        std::string message;
        EXPECT_FALSE(Load(target.ribbon, xml, 0, &message)) << row.what;
        if (row.says != nullptr) {
            EXPECT_EQ(message, row.says) << row.what;
        }
        EXPECT_EQ(DescribeRibbon(target.ribbon), before) << row.what;
        EXPECT_EQ(DescribeBarOrder(target.ribbon, 2), orderBefore) << row.what;
        EXPECT_EQ(xml.content(), profile) << row.what;  // no value written, moved or lost
    }
}

}  // namespace

TEST(RibbonBarState, DamagedXmlIsRefusedWholeAndChangesNothing)
{
    Storages storages;
    Storage xml = storages.Xml();
    Manager manager;
    RibbonHolder source(MakeTestRibbon(manager.bars));
    const std::string saved = Save(source.ribbon, xml);
    const std::vector<DamagedText> rows = {
        {"a system button of another control class",
         WithClass(saved, "SystemButton", "CUTKControlButton")},
        {"a system button of an unknown class",
         WithClass(saved, "SystemButton", "CNoSuchSystemButton")},
        {"a tab of a control class", WithClass(saved, "Tab", "CUTKControlButton")},
        {"a tab of an unknown class", WithClass(saved, "Tab", "CNoSuchTab")},
        {"a group of a tab class", WithClass(saved, "Group", "CUTKRibbonTab")},
        {"a group's control of a group class",
         Replaced(saved, "\"CUTKControlPopup\"", "\"CUTKRibbonGroup\"")},
        {"a quick-access control of a bar class",
         Replaced(saved, "\"CUTKControlButton\"", "\"CUTKRibbonBar\"")},
        {"a quick-access control of an unknown class",
         Replaced(saved, "\"CUTKControlButton\"", "\"CNoSuchControl\"")},
        // A count makes the entries numbered ones; as the unsigned count this one is 2^31.
        {"a count of 2^31 for the tabs", WithAttribute(saved, "Tabs", "Count", "-2147483648")},
        {"a count of 2^31 for the quick access",
         Replaced(saved, "Count=\"3\"", "Count=\"-2147483648\"")},
        {"a quick-access count of 9 for its 3 controls",
         Replaced(saved, "Count=\"3\"", "Count=\"9\"")},
        {"a control id that is no number", Replaced(saved, "Id=\"3003\"", "Id=\"twelve\"")},
        {"a control type that is no number", WithAttribute(saved, "Control0", "Type", "button")},
    };
    ExpectEachRefused(manager.bars, storages, xml, saved, rows);
}

// Every number of the state is read as the storages write one (an optional minus and decimal
// digits, in the range of its value) and every command is one the ribbon has; any other
// spelling, edited by hand or damaged, refuses the state whole and changes nothing.
TEST(RibbonBarState, ANumberInAnyOtherSpellingOrAnUnknownCommandIsRefused)
{
    using Ids = TestRibbonIds;
    Storages storages;
    Storage xml = storages.Xml();
    Manager manager;
    RibbonHolder source(MakeTestRibbon(manager.bars));
    const std::string saved = Save(source.ribbon, xml);
    const std::string redo = "Id=\"" + std::to_string(Ids::kRedo) + "\"";
    const std::string home = "Id=\"" + std::to_string(Ids::kHomeTab) + "\"";
    const std::string clipboard = "Id=\"" + std::to_string(Ids::kClipboardGroup) + "\"";
    const std::string cut = "Id=\"" + std::to_string(Ids::kCut) + "\"";
    const std::vector<DamagedText> rows = {
        // The quick access toolbar (its last control is Redo).
        {"a quick-access count of \"three\"", Replaced(saved, "Count=\"3\"", "Count=\"three\"")},
        {"a quick-access count of \"+3\"", Replaced(saved, "Count=\"3\"", "Count=\"+3\"")},
        {"a quick-access count of \" 3\"", Replaced(saved, "Count=\"3\"", "Count=\" 3\"")},
        {"Redo's id in hexadecimal", Replaced(saved, redo, "Id=\"0x517\"")},
        {"Redo's id -7, no command", Replaced(saved, redo, "Id=\"-7\"")},
        {"Redo's id 4242, no command", Replaced(saved, redo, "Id=\"4242\""),
         "a control's command 4242 is none of the ribbon's"},
        {"Redo's id past 32 bits", Replaced(saved, redo, "Id=\"99999999999\"")},
        {"Redo's id with a letter after it", Replaced(saved, redo, "Id=\"3003a\"")},
        {"Redo's id empty", Replaced(saved, redo, "Id=\"\"")},
        {"Redo's flags in hexadecimal", WithAttribute(saved, "Control2", "Flags", "0x10")},
        // The tabs, groups and their controls of a customisable state.
        {"a tab id \"twelve\"", ReplacedFirst(saved, home, "Id=\"twelve\"")},
        {"a tab id past what a command carries", ReplacedFirst(saved, home, "Id=\"70000\"")},
        {"a tab's context colour 9", WithAttribute(saved, "Tab", "ContextColor", "9")},
        {"a tab selected \"yes\"", Replaced(saved, "Selected=\"1\"", "Selected=\"yes\"")},
        {"a group id in exponent form", ReplacedFirst(saved, clipboard, "Id=\"1e3\"")},
        {"a group id -7", ReplacedFirst(saved, clipboard, "Id=\"-7\"")},
        {"a count of \"three\" for a group's controls",
         WithAttribute(saved, "Controls", "Count", "three")},
        {"a group's control of type 999", WithAttribute(saved, "Control", "Type", "999")},
        {"a group's popup button of type 999",
         Replaced(saved, "<ControlGroupPopup Type=\"3\"", "<ControlGroupPopup Type=\"999\"")},
        {"a group's control of command 4242", ReplacedFirst(saved, cut, "Id=\"4242\"")},
        {"a group's control hidden \"0x80\"", WithAttribute(saved, "Control", "HideFlags", "0x80")},
    };
    ExpectEachRefused(manager.bars, storages, xml, saved, rows);
}

namespace {

// The saved text with every element of that name (and what it holds) put as `to`; empty when
// there is none.
std::string EveryElementAs(const std::string& saved, const std::string& element,
                           const std::string& to)
{
    std::string text = saved;
    const std::string open = "<" + element;
    const std::string close = "</" + element + ">";
    bool found = false;
    for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
        const size_t end = at + open.size();
        if (end >= text.size() || (text[end] != ' ' && text[end] != '>' && text[end] != '/'))
            continue;
        const size_t tagEnd = text.find('>', at);
        const size_t last = text[tagEnd - 1] == '/' ? tagEnd + 1 : text.find(close, at) + close.size();
        text.replace(at, last - at, to);
        found = true;
    }
    return found ? text : std::string();
}

// The saved text with an attribute of that value in every element of that name, in place of
// the one it has; empty when there is none.
std::string WithEveryAttribute(const std::string& saved, const std::string& element,
                               const char* attribute, const char* value)
{
    std::string text = saved;
    const std::string open = "<" + element;
    const std::string name = std::string(" ") + attribute + "=\"";
    bool found = false;
    for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
        const size_t end = at + open.size();
        const char next = end < text.size() ? text[end] : '\0';
        if (next != ' ' && next != '>' && next != '/')
            continue;
        const size_t tagEnd = text.find('>', at);
        const size_t own = text.find(name, at);
        if (own != std::string::npos && own < tagEnd) {
            const size_t from = own + name.size();
            text.replace(from, text.find('"', from) - from, value);
        } else {
            text.insert(end, name + value + "\"");
        }
        found = true;
    }
    return found ? text : std::string();
}

// The saved text with the first element of that name (and what it holds) there twice; empty
// when there is none.
std::string WithFirstElementTwice(const std::string& saved, const std::string& element)
{
    const std::string open = "<" + element + " ";
    const size_t at = saved.find(open);
    if (at == std::string::npos)
        return std::string();
    const size_t tagEnd = saved.find('>', at);
    const std::string close = "</" + element + ">";
    const size_t last =
        saved[tagEnd - 1] == '/' ? tagEnd + 1 : saved.find(close, at) + close.size();
    std::string text = saved;
    text.insert(last, saved.substr(at, last - at));
    return text;
}

}  // namespace

// State that reads whole yet would break the ribbon on every start (no tab with a group, none
// shown, no group showing a control, a control no screen shows, a control of another class's
// type, a command as a class the ribbon has not built for it, a button style, hide flags or
// button and icon sizes the toolkit does not write, a tab, group or quick-access entry twice,
// values where the root says there are none) is refused whole as the damaged state above is,
// and says what is wrong.
TEST(RibbonBarState, StateThatReadsButBreaksTheRibbonIsRefusedSayingWhy)
{
    Storages storages;
    Storage xml = storages.Xml();
    Manager manager;
    RibbonHolder source(MakeTestRibbon(manager.bars));
    const std::string saved = Save(source.ribbon, xml);
    const std::vector<DamagedText> rows = {
        {"no tab at all", EveryElementAs(saved, "Tabs", "<Tabs></Tabs>"),
         "the ribbon has no tab"},
        {"tabs without a group", EveryElementAs(saved, "Groups", "<Groups/>"),
         "none of the ribbon's 2 tabs has a group"},
        {"Paste -50 pixels wide", WithAttribute(saved, "Control", "Width", "-50"),
         "a CUTKControlButton -50 pixels wide, outside 0 to 512"},
        {"Paste 100000 pixels wide", WithAttribute(saved, "Control", "Width", "100000"),
         "a CUTKControlButton 100000 pixels wide, outside 0 to 512"},
        {"Paste 513 pixels wide", WithAttribute(saved, "Control", "Width", "513"),
         "a CUTKControlButton 513 pixels wide, outside 0 to 512"},
        {"Paste as wide as a window can be", WithAttribute(saved, "Control", "Width", "32767"),
         "a CUTKControlButton 32767 pixels wide, outside 0 to 512"},
        // A button the ribbon sizes itself, given a width: its group pushes the others out.
        {"Paste 512 pixels wide", WithAttribute(saved, "Control", "Width", "512"),
         "a CUTKControlButton 512 pixels wide, where the ribbon sizes it itself"},
        {"the Bold check box given a combo box's type",
         ReplacedFirst(saved, "Type=\"9\"", "Type=\"5\""),
         "a CUTKControlCheckBox of type 5, where its class has 9"},
        {"the Shapes popup given a button's type",
         ReplacedFirst(saved, "Type=\"2\" Id=\"2002\"", "Type=\"1\" Id=\"2002\""),
         "a CUTKControlPopup of type 1, where its class has 2"},
        {"Redo in the quick access toolbar as a combo box",
         Replaced(saved, "\"CUTKControlButton\"", "\"CUTKControlComboBox\""),
         "command 3003 as a CUTKControlComboBox, which the ribbon has as a CUTKControlButton"},
        // Nothing to be seen or reached: every tab hidden, every group hidden, every group's
        // control hidden (empty frames).
        {"every tab hidden", WithEveryAttribute(saved, "Tab", "Visible", "0"),
         "every one of the ribbon's 2 tabs is hidden"},
        {"every group hidden", WithEveryAttribute(saved, "Group", "Visible", "0"),
         "no shown tab has a shown group with a control"},
        {"every group's control hidden", WithEveryAttribute(saved, "Control", "HideFlags", "1"),
         "no shown tab has a shown group with a control"},
        // Values out of the range the toolkit writes.
        {"every group's control hidden by flags -1",
         WithEveryAttribute(saved, "Control", "HideFlags", "-1"),
         "a CUTKControlButton hidden by flags 0xFFFFFFFF, which no ribbon sets"},
        {"Paste hidden by flags -1", WithAttribute(saved, "Control", "HideFlags", "-1"),
         "a CUTKControlButton hidden by flags 0xFFFFFFFF, which no ribbon sets"},
        {"Paste of button style 99", WithAttribute(saved, "Control", "Style", "99"),
         "a CUTKControlButton of button style 99, outside 0 to 5"},
        {"Paste of button style -5", WithAttribute(saved, "Control", "Style", "-5"),
         "a CUTKControlButton of button style -5, outside 0 to 5"},
        {"Paste of its own button style 99", WithAttribute(saved, "Control", "CustomStyle", "99"),
         "a CUTKControlButton of button style 99, outside 0 to 5"},
        {"the ribbon's buttons 5000 by 5000",
         WithAttribute(saved, "Ribbon", "ButtonSize", "5000, 5000"),
         "the ribbon's buttons 5000 by 5000 pixels, outside 0 to 256"},
        {"the ribbon's buttons -10 by -10",
         WithAttribute(saved, "Ribbon", "ButtonSize", "-10, -10"),
         "the ribbon's buttons -10 by -10 pixels, outside 0 to 256"},
        {"the ribbon's icons 1000 by 1000",
         WithAttribute(saved, "Ribbon", "IconSize", "1000, 1000"),
         "the ribbon's icons 1000 by 1000 pixels, outside 0 to 256"},
        // What the ribbon finds by its id, twice.
        {"the Home tab twice", WithFirstElementTwice(saved, "Tab"), "tab 100 more than once"},
        {"the Insert tab given the Home tab's id", ReplacedFirst(saved, "Id=\"101\"", "Id=\"100\""),
         "tab 100 more than once"},
        {"the Clipboard group twice", WithFirstElementTwice(saved, "Group"),
         "group 1000 more than once"},
        {"Undo twice in the quick access toolbar", Replaced(saved, "Id=\"3003\"", "Id=\"3002\""),
         "command 3002 more than once in the quick access toolbar"},
        // Values where the document's root says there are none: every one would be a default.
        {"CompactMode 0 on the root",
         ReplacedFirst(saved, "CompactMode=\"1\"", "CompactMode=\"0\""),
         "its values are attributes, where its CompactMode says elements"},
    };
    ExpectEachRefused(manager.bars, storages, xml, saved, rows);

    // The edges of what the ribbon keeps: a popup as a split button popup, a tab without a group
    // beside one with groups.
    const size_t insertGroups = saved.rfind("<Groups");
    const size_t insertGroupsEnd = saved.find("</Groups>", insertGroups) + 9;
    const std::vector<std::pair<const char*, std::string>> kept = {
        {"the Shapes popup as a split button popup",
         ReplacedFirst(saved, "Type=\"2\" Id=\"2002\"", "Type=\"4\" Id=\"2002\"")},
        {"the Insert tab without its group",
         Replaced(saved, saved.substr(insertGroups, insertGroupsEnd - insertGroups), "<Groups/>")},
    };
    for (const auto& [what, text] : kept) {
        ASSERT_FALSE(text.empty()) << what;
        RibbonHolder target(MakeOtherRibbon(manager.bars));
        ASSERT_TRUE(storages.SetXml(text)) << what;
        std::string message;
        EXPECT_TRUE(Load(target.ribbon, xml, 0, &message)) << what << ": " << message;
    }
}

// A document type declaration before the root element (Wine's document type node gives no
// next sibling) leaves the reader finding its root: the state loads whole, not as an empty one.
TEST(RibbonBarState, ADocumentTypeBeforeTheRootLeavesTheStateWhole)
{
    Storages storages;
    Storage xml = storages.Xml();
    Manager manager;
    RibbonHolder source(MakeTestRibbon(manager.bars));
    const std::string expected = DescribeRibbon(source.ribbon);
    const std::string saved = Save(source.ribbon, xml);
    const std::string prologs[] = {
        "<!DOCTYPE Ribbon>\n",
        "<?xml version=\"1.0\"?>\n<!DOCTYPE Ribbon [<!ENTITY app \"Ribbon host\">]>\n",
        "<!-- saved --><!DOCTYPE Ribbon>",
    };
    for (const std::string& prolog : prologs) {
        RibbonHolder fresh(MakeOtherRibbon(manager.bars));
        ASSERT_TRUE(storages.SetXml(prolog + saved)) << prolog;
        std::string message;
        ASSERT_TRUE(Load(fresh.ribbon, xml, 0, &message)) << prolog << message;
        EXPECT_EQ(DescribeRibbon(fresh.ribbon), expected) << prolog;
    }
}

TEST(RibbonBarState, ASwappedOrUnknownClassInTheArchiveIsRefusedAndChangesNothing)
{
    // The archive names each class once, by its name; a name of the same length keeps the
    // stream's shape, so only the class is wrong.
    struct Row {
        const char* what;
        std::string from;
        std::string to;
    };
    const Row rows[] = {
        {"a tab of a bar class", "CUTKRibbonTab", "CUTKRibbonBar"},
        {"a system button of an unknown class", "CUTKRibbonControlSystemButton",
         "CNoSuchSystemButtonClassXXXXX"},
        {"a group of an unknown class", "CUTKRibbonGroup", "CNoSuchGroupXXX"},
        {"a control of an unknown class", "CUTKControlButton", "CNoSuchControlXXX"},
        {"a control of a group collection's class", "CUTKControlPopup", "CUTKRibbonGroups"},
    };
    Storages storages;
    Storage archive = storages.Archive();
    Manager manager;
    RibbonHolder source(MakeTestRibbon(manager.bars));
    const std::string whole = Save(source.ribbon, archive);
    {
        RibbonHolder undamaged(MakeOtherRibbon(manager.bars));
        ASSERT_TRUE(Load(undamaged.ribbon, archive));
    }
    for (const Row& row : rows) {
        ASSERT_EQ(row.from.size(), row.to.size()) << row.what;
        const size_t at = whole.find(row.from);
        ASSERT_NE(at, std::string::npos) << row.what;
        std::string damaged = whole;
        damaged.replace(at, row.from.size(), row.to);
        storages.SetArchived(damaged);

        RibbonHolder target(MakeOtherRibbon(manager.bars));
        target.ribbon->AddSystemButton(4242);
        target.ribbon->GetQuickAccessControls()->Add(utkControlButton, 77)->SetCaption(L"&Kept");
        const std::string before = DescribeRibbon(target.ribbon);
        const std::string orderBefore = DescribeBarOrder(target.ribbon, 2);
        EXPECT_FALSE(Load(target.ribbon, archive)) << row.what;
        EXPECT_EQ(DescribeRibbon(target.ribbon), before) << row.what;
        EXPECT_EQ(DescribeBarOrder(target.ribbon, 2), orderBefore) << row.what;
    }
}

namespace {

// A damaged profile loaded into another ribbon: refused, and neither that ribbon nor what the
// storage holds (read by `stored`) changes.
void ExpectRefusedWhole(CUTKCommandBars* bars, Storage& storage,
                        const std::function<std::string()>& stored, const std::string& what)
{
    const std::string profile = stored();
    RibbonHolder target(MakeOtherRibbon(bars));
    target.ribbon->AddSystemButton(4242);
    const std::string before = DescribeRibbon(target.ribbon);
    EXPECT_FALSE(Load(target.ribbon, storage)) << what;
    EXPECT_EQ(DescribeRibbon(target.ribbon), before) << what;
    EXPECT_EQ(stored(), profile) << what;
}

}  // namespace

TEST(RibbonBarState, ASystemButtonOfAnUnknownOrOtherClassIsRefusedInTheRegistry)
{
    for (const wchar_t* name : {L"CNoSuchSystemButton", L"CUTKControlButton"}) {
        Storages storages;
        Storage registry = storages.Registry();
        Manager manager;
        RibbonHolder source(MakeTestRibbon(manager.bars));
        Save(source.ribbon, registry);
        HKEY button = nullptr;
        ASSERT_EQ(::RegOpenKeyExW(storages.Key(), L"Ribbon\\SystemButton", 0, KEY_ALL_ACCESS,
                                  &button),
                  ERROR_SUCCESS);
        ::RegSetValueExW(button, L"Class", 0, REG_SZ, reinterpret_cast<const BYTE*>(name),
                         static_cast<DWORD>((wcslen(name) + 1) * sizeof(wchar_t)));
        ::RegCloseKey(button);
        ExpectRefusedWhole(manager.bars, registry, registry.content, Narrow(name));
    }
}

namespace {

// A stored count no list reaches, and one past the items that were stored (they would load as
// empty controls, groups or tabs): both refused.
struct CountDamage {
    const char* what;
    long long (*count)(long long stored);
};
const CountDamage kCountDamage[] = {
    {"2^31", [](long long) { return 0x80000000ll; }},
    {"six past the stored items", [](long long stored) { return stored + 6; }},
};

}  // namespace

TEST(RibbonBarState, ACountNoListReachesOrPastTheStoredItemsIsRefusedInTheRegistry)
{
    for (const CountDamage& damage : kCountDamage) {
        for (const wchar_t* list : {L"Ribbon\\QuickAccessControls", L"Ribbon\\Tabs",
                                    L"Ribbon\\Tabs\\Tab0\\Groups",
                                    L"Ribbon\\Tabs\\Tab0\\Groups\\Group0\\Controls"}) {
            Storages storages;
            Storage registry = storages.Registry();
            Manager manager;
            RibbonHolder source(MakeTestRibbon(manager.bars));
            Save(source.ribbon, registry);
            HKEY key = nullptr;
            ASSERT_EQ(::RegOpenKeyExW(storages.Key(), list, 0, KEY_ALL_ACCESS, &key),
                      ERROR_SUCCESS)
                << Narrow(list) << "\n" << registry.bytes();
            DWORD stored = 0;
            DWORD size = sizeof stored;
            ASSERT_EQ(::RegQueryValueExW(key, L"Count", nullptr, nullptr,
                                         reinterpret_cast<BYTE*>(&stored), &size),
                      ERROR_SUCCESS)
                << Narrow(list);
            const DWORD count = static_cast<DWORD>(damage.count(stored));
            ::RegSetValueExW(key, L"Count", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&count),
                             sizeof count);
            ::RegCloseKey(key);
            ExpectRefusedWhole(manager.bars, registry, registry.content,
                               Narrow(list) + ": " + damage.what);
        }
    }
}

TEST(RibbonBarState, ACountNoListReachesOrPastTheStoredItemsIsRefusedInTheIniFile)
{
    for (const CountDamage& damage : kCountDamage) {
        for (const char* list : {"Ribbon\\QuickAccessControls", "Ribbon\\Tabs",
                                 "Ribbon\\Tabs\\Tab0\\Groups",
                                 "Ribbon\\Tabs\\Tab0\\Groups\\Group0\\Controls"}) {
            Storages storages;
            Storage ini = storages.Ini();
            Manager manager;
            RibbonHolder source(MakeTestRibbon(manager.bars));
            std::string text = Save(source.ribbon, ini);
            const std::string header = std::string("[") + list + "]";
            const size_t section = text.find(header);
            ASSERT_NE(section, std::string::npos) << list << "\n" << text;
            const size_t count = text.find("Count=", section);
            const size_t next = text.find("\n[", section);
            ASSERT_TRUE(count != std::string::npos && count < next) << list << "\n" << text;
            const size_t value = count + 6;
            const size_t end = text.find_first_of("\r\n", value);
            const long long stored = std::atoll(text.substr(value, end - value).c_str());
            // The file holds the count as a signed value: 2^31 is written as -2^31.
            const long long damaged = damage.count(stored);
            text.replace(value, end - value,
                         std::to_string(damaged >= 0x80000000ll ? damaged - 0x100000000ll
                                                                 : damaged));
            storages.WriteIni(text);
            ASSERT_EQ(ini.bytes(), text);
            ExpectRefusedWhole(manager.bars, ini, ini.bytes, std::string(list) + ": " + damage.what);
        }
    }
}

namespace {

// The shared test ribbon in its frame (theme 6), shown nowhere: saved state needs no pointer.
struct TestHost {
    TestHost()
    {
        ribbontest::Options options;
        options.left = 20;
        options.top = 20;
        created = frame->CreateHost(options);
    }
    ~TestHost()
    {
        if (frame->GetSafeHwnd() != nullptr)
            frame->DestroyWindow();
        delete frame;
    }
    ribbontest::RibbonTestFrame* frame = new ribbontest::RibbonTestFrame();
    BOOL created = FALSE;
};

}  // namespace

// The assembled test ribbon (four tabs, two contextual; a joined group, a gallery, edits, combo
// boxes, check boxes, an option button; three quick-access controls; the application button)
// through every storage into a fresh host: the same ribbon, and the same bytes when saved again.
// With ORVANE_RIBBON_STATE_DIR set the XML and its second save are written there.
TEST(RibbonBarState, TheAssembledTestRibbonComesBackFromEveryStorage)
{
    Storages storages;
    std::vector<Storage> all = {storages.Archive(), storages.Registry(), storages.Ini(),
                                storages.Xml()};
    for (Storage& storage : all) {
        TestHost source;
        ASSERT_TRUE(source.created);
        CUTKRibbonBar* ribbon = source.frame->GetRibbon();
        ribbon->SetCustomizable(TRUE);
        ribbon->ShowQuickAccessBelow(TRUE);
        ribbon->SelectTab(2);
        const std::string expected = DescribeRibbon(ribbon);
        ASSERT_NE(expected.find("[CUTKControlGallery:"), std::string::npos) << expected;
        const std::string first = Save(ribbon, storage);

        // The fresh host's ribbon is made unlike the saved one first: one tab of its own, whose
        // one group holds a command of its own and the program's commands (those of every
        // group and of the quick access toolbar; loaded state names only commands the ribbon
        // has), and no quick access.
        TestHost fresh;
        ASSERT_TRUE(fresh.created);
        CUTKRibbonBar* target = fresh.frame->GetRibbon();
        target->SetCustomizable(TRUE);
        std::vector<CUTKRef<CUTKControl>> commands;
        for (int t = 0; t < target->GetTabCount(); ++t) {
            CUTKRibbonGroups* groups = target->GetTab(t)->GetGroups();
            for (int g = 0; g < groups->GetCount(); ++g)
                for (int c = 0; c < groups->GetAt(g)->GetCount(); ++c)
                    commands.push_back(UTKHoldRef(groups->GetAt(g)->GetAt(c)));
        }
        for (int c = 0; c < target->GetQuickAccessControls()->GetCount(); ++c)
            commands.push_back(UTKHoldRef(target->GetQuickAccessControls()->GetAt(c)));
        target->GetTabControl()->DeleteAllItems();
        target->GetQuickAccessControls()->RemoveAll();
        CUTKRibbonGroup* own = target->InsertTab(-1, L"&Mine", 900)->GetGroups()->Add(L"Own", 9000);
        AddGroupControl(own, utkControlButton, 9001, L"&Own");
        for (const CUTKRef<CUTKControl>& command : commands)
            own->InsertClone(command.Get(), -1, TRUE);
        target->SelectTab(0);
        target->AddSystemButton(4242);
        ASSERT_NE(DescribeRibbon(target), expected);

        ASSERT_TRUE(Load(target, storage)) << storage.name;
        EXPECT_EQ(DescribeRibbon(target), expected) << storage.name;
        const std::string second = Save(target, storage);
        EXPECT_EQ(second, first) << storage.name;
        if (const char* dir = std::getenv("ORVANE_RIBBON_STATE_DIR");
            dir != nullptr && std::string(storage.name) == "XML") {
            const std::string folder(dir);
            const std::wstring wideFolder(folder.begin(), folder.end());
            WriteBytes(wideFolder + L"/ribbon-state.xml", first);
            WriteBytes(wideFolder + L"/ribbon-state-second.xml", second);
        }
    }
}

namespace {

// The test ribbon's frame as the ribbon host makes it, shown without taking the activation.
struct ShownHost {
    explicit ShownHost(int theme)
    {
        ribbontest::Options options;
        options.theme = theme;
        options.width = 1000;
        options.left = 20;
        options.top = 20;
        created = frame->CreateHost(options);
        if (created) {
            frame->GetRibbon()->SetCustomizable(TRUE);
            frame->ShowWindow(SW_SHOWNA);
            frame->UpdateWindow();
            frame->PumpFor(100);
        }
    }
    ~ShownHost()
    {
        if (frame->GetSafeHwnd() != nullptr)
            frame->DestroyWindow();
        delete frame;
    }
    ShownHost(const ShownHost&) = delete;
    ShownHost& operator=(const ShownHost&) = delete;
    ribbontest::RibbonTestFrame* frame = new ribbontest::RibbonTestFrame();
    BOOL created = FALSE;
};

// What a user sees of the ribbon with one tab selected: its pixels (WM_PRINTCLIENT into a
// memory bitmap) and, sorted, the place of every shown control and tab.
struct RibbonView {
    std::vector<uint32_t> pixels;
    int width = 0;
    int height = 0;
    std::string places;
};

RibbonView ViewOf(ribbontest::RibbonTestFrame* frame, int tab)
{
    CUTKRibbonBar* ribbon = frame->GetRibbon();
    ribbon->SelectTab(tab);
    frame->Idle();
    frame->PumpFor(50);
    RibbonView view;
    CRect client;
    ribbon->GetClientRect(&client);
    view.width = client.Width();
    view.height = client.Height();
    if (client.IsRectEmpty())
        return view;
    orvane::test::DrawCanvas canvas(view.width, view.height, RGB(255, 0, 255));
    ribbon->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.hdc()), PRF_CLIENT);
    const uint32_t* bits = &canvas.RawAt(0, 0);
    view.pixels.assign(bits, bits + view.width * view.height);
    std::vector<std::string> lines;
    for (int i = 0; i < ribbon->GetTabCount(); ++i) {
        const CRect rc = frame->TabScreenRect(i);
        lines.push_back("tab " + Narrow(ribbon->GetTab(i)->GetCaption()) + " " +
                        std::to_string(rc.left) + "," + std::to_string(rc.top) + "," +
                        std::to_string(rc.right) + "," + std::to_string(rc.bottom));
    }
    for (int i = 0; i < ribbon->GetControlCount(); ++i) {
        CUTKControl* control = ribbon->GetControl(i);
        if (control == nullptr || !control->IsVisible())
            continue;
        const CRect rc = control->GetRect();
        lines.push_back(DescribeControl(control) + " " + std::to_string(rc.left) + "," +
                        std::to_string(rc.top) + "," + std::to_string(rc.right) + "," +
                        std::to_string(rc.bottom));
    }
    std::sort(lines.begin(), lines.end());
    for (const std::string& line : lines)
        view.places += line + "\n";
    return view;
}

// The commands of the application menu the system button opens.
std::string ApplicationMenu(CUTKRibbonBar* ribbon)
{
    CUTKControl* system = ribbon->GetSystemButton();
    CUTKCommandBar* menu =
        system != nullptr ? CUTKCommandBar::FromSite(system->GetCommandBarSite()) : nullptr;
    std::string out;
    for (int i = 0; menu != nullptr && i < menu->GetControls()->GetCount(); ++i)
        out += std::to_string(menu->GetControls()->GetAt(i)->GetID()) + " ";
    return out;
}

// The lines of `after` that `before` does not have, and the other way round.
std::string PlacesApart(const std::string& before, const std::string& after)
{
    std::istringstream a(before);
    std::istringstream b(after);
    std::vector<std::string> left;
    std::vector<std::string> right;
    for (std::string line; std::getline(a, line);)
        left.push_back(line);
    for (std::string line; std::getline(b, line);)
        right.push_back(line);
    std::string out;
    for (const std::string& line : left)
        if (std::find(right.begin(), right.end(), line) == right.end())
            out += "  saved only:  " + line + "\n";
    for (const std::string& line : right)
        if (std::find(left.begin(), left.end(), line) == left.end())
            out += "  loaded only: " + line + "\n";
    return out;
}

}  // namespace

// A customisable ribbon, customised (Bold added to its quick access toolbar, the Insert tab
// selected), saved as the ribbon host saves it and loaded into a fresh host: on every tab the
// same pixels (the font boxes still show their choice, the gallery its items) and every control
// and tab in the same place, and the same application menu. With ORVANE_RIBBON_STATE_DIR set,
// the pictures of a tab that differs are written there.
TEST(RibbonBarState, ALoadedCustomizableRibbonLooksAndSitsAsTheSavedOne)
{
    for (const int theme : {6, 3}) {
        SCOPED_TRACE("theme " + std::to_string(theme));
        const std::wstring file = TempPath(L"ribbon-customised-" + std::to_wstring(theme) + L".xml");
        std::vector<RibbonView> saved;
        int tabs = 0;
        std::string menu;
        {
            ShownHost source(theme);
            ASSERT_TRUE(source.created);
            CUTKRibbonBar* ribbon = source.frame->GetRibbon();
            ASSERT_NE(ribbon->AddToQuickAccess(source.frame->FindControl(ribbontest::kBold)),
                      nullptr);
            ribbon->SelectTab(1);
            source.frame->Idle();
            std::wstring error;
            ASSERT_TRUE(source.frame->SaveRibbonState(file.c_str(), &error)) << Narrow(error.c_str());
            tabs = ribbon->GetTabCount();
            ASSERT_EQ(tabs, 4);
            menu = ApplicationMenu(ribbon);
            ASSERT_NE(menu, "");
            for (int tab = 0; tab < tabs; ++tab)
                saved.push_back(ViewOf(source.frame, tab));
        }
        ShownHost loaded(theme);
        ASSERT_TRUE(loaded.created);
        std::wstring error;
        ASSERT_TRUE(loaded.frame->LoadRibbonState(file.c_str(), &error)) << Narrow(error.c_str());
        EXPECT_EQ(loaded.frame->GetRibbon()->GetSelectedTab(), loaded.frame->GetRibbon()->GetTab(1));
        EXPECT_EQ(ApplicationMenu(loaded.frame->GetRibbon()), menu);
        for (int tab = 0; tab < tabs; ++tab) {
            SCOPED_TRACE("tab " + std::to_string(tab));
            const RibbonView view = ViewOf(loaded.frame, tab);
            ASSERT_FALSE(saved[static_cast<size_t>(tab)].pixels.empty());
            EXPECT_EQ(PlacesApart(saved[static_cast<size_t>(tab)].places, view.places), "");
            ASSERT_EQ(view.width, saved[static_cast<size_t>(tab)].width);
            ASSERT_EQ(view.height, saved[static_cast<size_t>(tab)].height);
            const std::vector<uint32_t>& before = saved[static_cast<size_t>(tab)].pixels;
            int apart = 0;
            for (size_t i = 0; i < before.size(); ++i)
                apart += before[i] != view.pixels[i] ? 1 : 0;
            EXPECT_EQ(apart, 0) << "pixels apart of " << before.size();
            if (const char* dir = std::getenv("ORVANE_RIBBON_STATE_DIR"); dir != nullptr && apart != 0) {
                const std::string stem = std::string(dir) + "/theme" + std::to_string(theme) +
                                         "-tab" + std::to_string(tab);
                for (const auto& [name, pixels] : {std::pair{"-saved.bmp", &before},
                                                   std::pair{"-loaded.bmp", &view.pixels}}) {
                    orvane::test::DrawCanvas canvas(view.width, view.height, RGB(0, 0, 0));
                    std::copy(pixels->begin(), pixels->end(), &canvas.RawAt(0, 0));
                    canvas.Save(stem + name);
                }
            }
        }
        ::DeleteFileW(file.c_str());
    }
}
