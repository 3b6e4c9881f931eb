// Saving and loading docking layouts through every storage, with the live layout of a real
// frame: XML (compact), archive, registry, INI, and the player's settings text form; the golden
// three-pane layout; damaged layouts refused while the live layout stays byte for byte the same.
#include "WinNT_SP/Include_VS2005/XMLDoc.h"
#include "platform/framework/CArchive.h"
#include "platform/framework/CMemFile.h"
#include "tests/toolkit/dockingpane/DockingLayoutTestData.h"
#include "tests/toolkit/dockingpane/DockingXmlDocument.h"
#include "tests/toolkit/dockingpane/DockingManagerTestHost.h"
#include "toolkit/common/CUTKPropExchangeIniFile.h"
#include "toolkit/common/CUTKPropExchangeRegistry.h"
#include "toolkit/dockingpane/CUTKDockingPaneLayout.h"
#include "toolkit/dockingpane/CUTKDockingPaneManager.h"
#include "toolkit/dockingpane/CUTKDockingPaneTabbedContainer.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using orvane::test::ParseXml;
using orvane::test::RootOf;

// Returns the node's markup. The BSTR carries its own length, so the text is copied by that
// length, and a null result becomes an empty string before the BSTR is freed.
std::wstring XmlOf(IXMLDOMNode* node)
{
    BSTR xml = nullptr;
    node->get_xml(&xml);
    std::wstring text(xml ? xml : L"", xml ? ::SysStringLen(xml) : 0);
    ::SysFreeString(xml);
    return text;
}

// Widens one char to one wchar_t with no code page conversion, which is exact for ASCII, the range
// of the section names, keys and hex digits passed here.
std::wstring Widen(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

// Replaces characters from 128 up with '?', so the result suits messages and the ASCII golden
// files. Comparisons of the live layout before and after a step use the wide text instead.
std::string Narrow(const std::wstring& text)
{
    std::string out;
    for (wchar_t c : text)
        out.push_back(c < 128 ? static_cast<char>(c) : '?');
    return out;
}

// Escapes a value for an attribute in double quotes; '>' and the apostrophe may stand there as
// they are.
std::wstring XmlEscape(const std::string& text)
{
    std::wstring out;
    for (char c : text) {
        switch (c) {
        case '&': out += L"&amp;"; break;
        case '<': out += L"&lt;"; break;
        case '"': out += L"&quot;"; break;
        // Through unsigned char a byte such as 0xE9 becomes U+00E9; a signed char would be
        // sign-extended to another character.
        default: out.push_back(static_cast<unsigned char>(c));
        }
    }
    return out;
}

// The text dump as the XML exchange keeps it in compact mode: a "Layout" element under "Root"
// with each section an element and each key an attribute (texts keep the dump's escapes,
// which are the stored string escapes).
std::wstring DumpToXml(const std::string& dump)
{
    // Keys met before the first section are collected apart from the sections, because they become
    // attributes of the Layout element itself. For example "Schema=9", "[Summary]", "Panes=8"
    // gives a Layout with CompactMode="1" Schema="9" that holds one Summary element with
    // Panes="8".
    std::wstring schema;
    std::wstring body;
    bool open = false;
    size_t start = 0;
    while (start < dump.size()) {
        size_t end = dump.find('\n', start);
        if (end == std::string::npos)
            end = dump.size();
        const std::string line = dump.substr(start, end - start);
        // When the last line has no newline, end is the dump's size, so start passes it and the
        // loop ends after this line.
        start = end + 1;
        if (line.size() > 2 && line.front() == '[' && line.back() == ']') {
            // A new header closes the element before it. The last element has no header after it
            // and is closed behind the loop.
            body += open ? L"/>" : L"";
            body += L"<" + Widen(line.substr(1, line.size() - 2));
            open = true;
            continue;
        }
        // The first '=' splits the line, so a value may contain more of them. A line without one
        // is dropped, as can happen to the last line of a dump cut in the middle.
        const size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        const std::wstring attribute =
            L" " + Widen(line.substr(0, equals)) + L"=\"" + XmlEscape(line.substr(equals + 1)) + L"\"";
        if (open)
            body += attribute;
        else
            schema += attribute;
    }
    body += open ? L"/>" : L"";
    return L"<Root><Layout CompactMode=\"1\"" + schema + L">" + body + L"</Layout></Root>";
}

// Rewrites a golden file in the source tree, and only when ORVANE_WRITE_GOLDEN is set. The tests
// call it just before they read the same file, so a run with the variable set compares the output
// with itself.
void WriteGolden(const std::string& name, const std::string& bytes)
{
    if (std::getenv("ORVANE_WRITE_GOLDEN") == nullptr)
        return;
    // The stream is a temporary, closed at the end of this statement, so the bytes are on file
    // before the caller reads them back. Binary mode keeps the line endings as given.
    std::ofstream(dockingtest::LayoutsFolder() + name, std::ios::binary) << bytes;
}

// Two digits a byte, 32 bytes a row, so that a changed archive shows as changed rows. The bytes 01
// and AB give "01 AB" and a newline; no bytes give an empty string.
std::string HexOf(const std::vector<BYTE>& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (size_t i = 0; i < bytes.size(); ++i) {
        out.push_back(digits[bytes[i] >> 4]);
        out.push_back(digits[bytes[i] & 15]);
        out.push_back(i % 32 == 31 ? '\n' : ' ');
    }
    // The last byte leaves a space or a newline behind it; either way the text ends in exactly one
    // newline.
    if (!out.empty())
        out.back() = '\n';
    return out;
}

// Every value under a registry key, keys and values sorted, as text.
std::wstring ExportKey(HKEY parent, const std::wstring& path)
{
    HKEY key = nullptr;
    // A key that cannot be opened gives empty text, so a caller must check that an export holds
    // something before comparing two of them.
    if (::RegOpenKeyExW(parent, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return L"";
    std::wstring out = L"[" + path + L"]\n";
    std::vector<std::wstring> lines;
    for (DWORD i = 0;; ++i) {
        wchar_t name[256];
        // Both lengths are set again in each round, because the call overwrites them with the
        // sizes of the value it just returned.
        DWORD nameLength = 256;
        BYTE data[4096];
        DWORD dataLength = sizeof(data);
        DWORD type = 0;
        if (::RegEnumValueW(key, i, name, &nameLength, nullptr, &type, data, &dataLength) !=
            ERROR_SUCCESS)
            break;
        // The type number is part of the line, so a value stored under another type changes the
        // export. A REG_DWORD of 8 named Panes reads "Panes=4:8".
        std::wstring line = std::wstring(name) + L"=" + std::to_wstring(type) + L":";
        if (type == REG_DWORD)
            line += std::to_wstring(*reinterpret_cast<DWORD*>(data));
        else if (type == REG_SZ)
            line += std::wstring(reinterpret_cast<wchar_t*>(data), dataLength / 2);
        else
            line += Widen(HexOf(std::vector<BYTE>(data, data + dataLength)));
        lines.push_back(line + L"\n");
    }
    // The registry promises no order of enumeration, so the lines are sorted; otherwise two equal
    // keys could export differently.
    std::sort(lines.begin(), lines.end());
    for (const std::wstring& line : lines)
        out += line;
    // The names of the subkeys are gathered first and the key is closed before the recursion,
    // which opens each child again by its full path from parent.
    std::vector<std::wstring> children;
    for (DWORD i = 0;; ++i) {
        wchar_t name[256];
        DWORD nameLength = 256;
        if (::RegEnumKeyExW(key, i, name, &nameLength, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        children.push_back(name);
    }
    ::RegCloseKey(key);
    std::sort(children.begin(), children.end());
    for (const std::wstring& child : children)
        out += ExportKey(parent, path + L"\\" + child);
    return out;
}

// A missing file reads as empty text, the same as an empty one, so callers check for emptiness
// before they compare two files.
std::string ReadFileBytes(const std::wstring& path)
{
    std::ifstream file(path.c_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// A layout of count panes (ids 5001 on) in one tabbed container right of the client, tab
// selected chosen, as the XML exchange keeps it in compact mode.
std::wstring OneContainerXml(int count, int selected)
{
    // The panes take the numbers 1 to count and the three containers follow. With count 2 the
    // splitter is 3, the client 4, the tabbed container 5, and the summary counts 5 objects.
    const std::wstring top = std::to_wstring(count + 1), client = std::to_wstring(count + 2),
                       tabbed = std::to_wstring(count + 3);
    std::wstring xml = L"<Root><Layout CompactMode=\"1\"><Summary Panes=\"" +
                       std::to_wstring(count + 3) + L"\" TopContainer=\"" + top +
                       L"\" Client=\"" + client + L"\"/>";
    // The holder attributes refer to an object number, while ID is the pane's own id: pane 1 of
    // two has ID 5001 and holder 5. The title holds backslash-n escapes as text, not line breaks.
    for (int i = 1; i <= count; ++i)
        xml += L"<Pane-" + std::to_wstring(i) + L" Type=\"0\" Title=\"Pane " +
               std::to_wstring(i) + L"\\n\\n\" ID=\"" + std::to_wstring(5000 + i) +
               L"\" Options=\"36\" DockingHolder=\"" + tabbed + L"\" LastHolder=\"" + tabbed +
               L"\"/>";
    // The splitter lists the client before the tabbed container. Selected counts from 1, like the
    // Pane-n keys that list the tabs.
    xml += L"<Pane-" + top + L" Type=\"2\" Horiz=\"1\" Panes=\"2\" Pane-1=\"" + client +
           L"\" Pane-2=\"" + tabbed + L"\"/><Pane-" + client + L" Type=\"4\"/><Pane-" + tabbed +
           L" Type=\"1\" DockingCX=\"200\" Panes=\"" + std::to_wstring(count) +
           L"\" Selected=\"" + std::to_wstring(selected) + L"\"";
    for (int i = 1; i <= count; ++i)
        xml += L" Pane-" + std::to_wstring(i) + L"=\"" + std::to_wstring(i) + L"\"";
    return xml + L"/></Layout></Root>";
}

// Each test starts with the stored three-pane layout live in a frame of its own. The tests change
// that state through m_manager and judge it by the text of SaveLiveXml, so a refused layout must
// leave this text the same.
class DockingLayoutPersist : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The stored options and track sizes stay as loaded: no windows are attached here.
        m_host.m_bAttach = FALSE;
        // A failed ASSERT in SetUp keeps the test body from running, so the tests may use
        // m_manager and the loaded layout without checking them again.
        ASSERT_TRUE(m_host.CreateHost(CRect(40, 40, 840, 640), FALSE));
        m_manager = m_host.m_pManager;
        const std::string dump = dockingtest::ReadLayoutFile("three-panes.txt");
        // ReadLayoutFile gives empty text for a file it cannot open, so a wrong source folder
        // stops here and not as a puzzling load error.
        ASSERT_FALSE(dump.empty());
        CComPtr<IXMLDOMDocument> doc = ParseXml(DumpToXml(dump));
        ASSERT_NE(doc, nullptr);
        CUTKDockingPaneLayout layout(m_manager);
        ASSERT_TRUE(layout.LoadFromXmlNode(RootOf(doc), L"Layout")) << layout.GetLoadError();
        ASSERT_TRUE(layout.IsValid());
        m_manager->SetLayout(&layout);
        m_host.RecalcLayout();
        m_host.Pump();
    }

    // The live layout as the player saves it: copied, then written under "Root".
    std::wstring SaveLiveXml()
    {
        // A fresh copy is filled on each call, so the text shows the manager's state at this
        // moment and not that of a layout object the test still holds.
        CUTKDockingPaneLayout copy(m_manager);
        m_manager->GetLayout(&copy);
        return SaveXml(copy);
    }
    static std::wstring SaveXml(CUTKDockingPaneLayout& layout)
    {
        CComPtr<IXMLDOMDocument> doc = ParseXml(L"<Root/>");
        layout.SaveToXmlNode(RootOf(doc), L"Layout");
        // The text includes the Root element, so it can go straight back into LoadXml.
        return XmlOf(RootOf(doc));
    }
    static std::vector<BYTE> SaveArchive(CUTKDockingPaneLayout& layout)
    {
        CMemFile file;
        {
            // The archive buffers its writes. It is closed, and its scope ended, before the length
            // is taken below; without the flush the last bytes could be absent.
            CArchive ar(&file, CArchive::store);
            layout.Serialize(ar);
            ar.Close();
        }
        std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
        // Writing left the position at the end of the file, so a read without this seek would
        // return nothing.
        file.SeekToBegin();
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
        return bytes;
    }
    // The bytes come by value: CMemFile works on the buffer it is given without owning it, so the
    // copy must outlive the archive, and the caller's bytes stay fit for comparing. Serialize
    // returns no result, so callers ask IsValid afterwards.
    static void LoadArchive(CUTKDockingPaneLayout& layout, std::vector<BYTE> bytes)
    {
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        CArchive ar(&file, CArchive::load);
        layout.Serialize(ar);
    }
    // A user layout loaded from XML text; the load's answer in loaded.
    std::unique_ptr<CUTKDockingPaneLayout> LoadXml(const std::wstring& xml, BOOL* loaded)
    {
        // The layout is handed back even when the load is refused, so that the caller can read its
        // error and try to apply it.
        auto layout = std::make_unique<CUTKDockingPaneLayout>(m_manager);
        // The document is null when the text is not well-formed XML. The load then gets a null
        // node and has to refuse it like other damage.
        CComPtr<IXMLDOMDocument> doc = ParseXml(xml);
        *loaded = layout->LoadFromXmlNode(doc ? RootOf(doc) : nullptr, L"Layout");
        return layout;
    }

    dockingtest::HostFrame m_host;
    // Borrowed from m_host, which must outlive its use.
    CUTKDockingPaneManager* m_manager = nullptr;
};

}  // namespace

// Checks the saved form against the golden file, then feeds it through a load and SetLayout. The
// second save must match the first in full, so numbering and order have to survive the trip as
// well as the values.
TEST_F(DockingLayoutPersist, SavedXmlMatchesTheGoldenFileAndLoadsBackUnchanged)
{
    const std::wstring saved = SaveLiveXml();
    WriteGolden("three-panes.xml", Narrow(saved));
    EXPECT_EQ(Narrow(saved), dockingtest::ReadLayoutFile("three-panes.xml"));
    // Panes numbered first, containers after them; the summary names the top and the client.
    EXPECT_NE(saved.find(L"<Summary Panes=\"8\" TopContainer=\""), std::wstring::npos)
        << Narrow(saved);

    BOOL loaded = FALSE;
    auto layout = LoadXml(saved, &loaded);
    ASSERT_TRUE(loaded) << layout->GetLoadError();
    m_manager->SetLayout(layout.get());
    m_host.RecalcLayout();
    EXPECT_EQ(SaveLiveXml(), saved);
}

// Compares the archive with its golden dump, loads and stores it again, then tries each shorter
// prefix of it.
TEST_F(DockingLayoutPersist, ArchiveRoundTripIsByteForByteAndEveryCutIsRefused)
{
    CUTKDockingPaneLayout copy(m_manager);
    m_manager->GetLayout(&copy);
    const std::vector<BYTE> bytes = SaveArchive(copy);
    ASSERT_FALSE(bytes.empty());
    WriteGolden("three-panes.archive.txt", HexOf(bytes));
    EXPECT_EQ(HexOf(bytes), dockingtest::ReadLayoutFile("three-panes.archive.txt"));

    CUTKDockingPaneLayout loaded(m_manager);
    LoadArchive(loaded, bytes);
    ASSERT_TRUE(loaded.IsValid()) << loaded.GetLoadError();
    EXPECT_EQ(SaveArchive(loaded), bytes);

    const std::wstring live = SaveLiveXml();
    // The cuts run from 0 bytes to one less than the whole, so the complete archive is left out.
    // The live layout is compared once after the loop, when all the refused layouts have been
    // passed to SetLayout.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        CUTKDockingPaneLayout damaged(m_manager);
        LoadArchive(damaged, std::vector<BYTE>(bytes.begin(), bytes.begin() + cut));
        ASSERT_FALSE(damaged.IsValid()) << "cut at " << cut;
        EXPECT_FALSE(damaged.GetLoadError().empty());
        m_manager->SetLayout(&damaged);
    }
    EXPECT_EQ(SaveLiveXml(), live);
}

TEST_F(DockingLayoutPersist, RegistryAndIniRoundTripsAsExported)
{
    CUTKDockingPaneLayout copy(m_manager);
    m_manager->GetLayout(&copy);
    const std::wstring path = L"Software\\Orvane\\DockingLayoutTest";
    ::RegDeleteTreeW(HKEY_CURRENT_USER, path.c_str());
    {
        // The first argument is FALSE to store and TRUE to load. The inner scope ends the exchange
        // before the key is exported.
        CUTKPropExchangeRegistry px(FALSE, HKEY_CURRENT_USER, path.c_str());
        EXPECT_TRUE(copy.DoPropExchange(&px));
    }
    const std::wstring exported = ExportKey(HKEY_CURRENT_USER, path);
    // Makes sure that the export holds the summary's count of 8 as a REG_DWORD; two empty exports
    // would compare equal further down.
    ASSERT_NE(exported.find(L"Panes=4:8"), std::wstring::npos) << Narrow(exported);
    {
        CUTKDockingPaneLayout loaded(m_manager);
        CUTKPropExchangeRegistry px(TRUE, HKEY_CURRENT_USER, path.c_str());
        ASSERT_TRUE(loaded.DoPropExchange(&px)) << loaded.GetLoadError();
        ::RegDeleteTreeW(HKEY_CURRENT_USER, path.c_str());
        // The key was deleted after the load, so what is exported next was written from the loaded
        // layout and is not left over from the first store.
        CUTKPropExchangeRegistry again(FALSE, HKEY_CURRENT_USER, path.c_str());
        EXPECT_TRUE(loaded.DoPropExchange(&again));
    }
    EXPECT_EQ(ExportKey(HKEY_CURRENT_USER, path), exported);
    ::RegDeleteTreeW(HKEY_CURRENT_USER, path.c_str());

    wchar_t folder[MAX_PATH];
    ::GetTempPathW(MAX_PATH, folder);
    // Two files, so that the text stored from the copy and the text stored from the loaded layout
    // can be compared byte for byte.
    const std::wstring first = std::wstring(folder) + L"orvane-docking-1.ini";
    const std::wstring second = std::wstring(folder) + L"orvane-docking-2.ini";
    ::DeleteFileW(first.c_str());
    ::DeleteFileW(second.c_str());
    {
        CUTKPropExchangeIniFile px(FALSE, nullptr, L"Layout");
        px.AssignFile(first.c_str());
        EXPECT_TRUE(copy.DoPropExchange(&px));
    }
    CUTKDockingPaneLayout loaded(m_manager);
    {
        CUTKPropExchangeIniFile px(TRUE, nullptr, L"Layout");
        px.AssignFile(first.c_str());
        ASSERT_TRUE(loaded.DoPropExchange(&px)) << loaded.GetLoadError();
    }
    {
        CUTKPropExchangeIniFile px(FALSE, nullptr, L"Layout");
        px.AssignFile(second.c_str());
        EXPECT_TRUE(loaded.DoPropExchange(&px));
    }
    const std::string iniText = ReadFileBytes(first);
    // Two missing files would both read as empty and compare equal, so the first must have
    // content.
    EXPECT_FALSE(iniText.empty());
    EXPECT_EQ(ReadFileBytes(second), iniText);
    ::DeleteFileW(first.c_str());
    ::DeleteFileW(second.c_str());
}

TEST_F(DockingLayoutPersist, PlayerTextFormRoundTrip)
{
    // The player keeps the layout as settings text: the saved element becomes text, the text
    // becomes elements again (values as child elements), and that loads back.
    CComPtr<IXMLDOMDocument> doc = ParseXml(L"<Root/>");
    CUTKDockingPaneLayout copy(m_manager);
    m_manager->GetLayout(&copy);
    copy.SaveToXmlNode(RootOf(doc), L"layout");
    CComPtr<IXMLDOMNode> element;
    // Root was empty before the save, so its first child is the saved layout element.
    RootOf(doc)->get_firstChild(&element);
    ASSERT_NE(element, nullptr);
    const std::wstring text = XmlNodeToText(element, true);
    EXPECT_EQ(text.find(L"CompactMode"), std::wstring::npos) << Narrow(text);

    XMLDoc settings;
    ASSERT_EQ(settings.Create(), L"");
    // CreateRoot and AddElement hand out plain pointers, which this test releases itself; the
    // CComPtr variables release their own.
    IXMLDOMElement* root = nullptr;
    ASSERT_EQ(settings.CreateRoot(&root, L"settings", nullptr, nullptr), L"");
    IXMLDOMElement* rebuilt = settings.AddElement(L"layout", text.c_str());
    ASSERT_NE(rebuilt, nullptr);
    // The caller places the element, as the player's settings do.
    CComPtr<IXMLDOMNode> appended;
    ASSERT_HRESULT_SUCCEEDED(root->appendChild(rebuilt, &appended));
    // The tree holds its own reference once the element is appended, so this one can go.
    rebuilt->Release();
    CComPtr<IXMLDOMNode> rootNode;
    // The load takes a node, so the root is asked for that interface before its element pointer is
    // released.
    root->QueryInterface(IID_IXMLDOMNode, reinterpret_cast<void**>(&rootNode));
    root->Release();

    CUTKDockingPaneLayout loaded(m_manager);
    ASSERT_TRUE(loaded.LoadFromXmlNode(rootNode, L"layout"))
        << loaded.GetLoadError() << "\n" << Narrow(text) << "\n" << Narrow(XmlOf(rootNode));
    m_manager->SetLayout(&loaded);
    CComPtr<IXMLDOMDocument> again = ParseXml(L"<Root/>");
    CUTKDockingPaneLayout second(m_manager);
    m_manager->GetLayout(&second);
    second.SaveToXmlNode(RootOf(again), L"layout");
    CComPtr<IXMLDOMNode> againElement;
    RootOf(again)->get_firstChild(&againElement);
    // The layout has gone through text, elements, a load and the live frame by now, and must still
    // give the same text.
    EXPECT_EQ(XmlNodeToText(againElement, true), text);
}

// Each damaged layout must fail the load, keep no pane objects and change nothing when it is
// passed to SetLayout. The live text is compared after each row, so a failure names the row that
// caused it.
TEST_F(DockingLayoutPersist, DamagedLayoutsAreRefusedAndTheLiveLayoutStays)
{
    const std::wstring before = SaveLiveXml();
    std::vector<dockingtest::DamagedLayout> table = dockingtest::DamagedLayouts();
    // A document cut in the middle is not even XML.
    const std::wstring whole = DumpToXml(dockingtest::ReadLayoutFile("three-panes.txt"));
    table.push_back({"truncated XML", Narrow(whole.substr(0, whole.size() / 2)), ""});
    for (size_t i = 0; i < table.size(); ++i) {
        // The row appended last is already XML, cut in half; the others are dumps that still need
        // converting. A new raw row must therefore stay last, or this test must change with it.
        const bool rawXml = i + 1 == table.size();
        BOOL loaded = TRUE;
        auto layout = LoadXml(rawXml ? Widen(table[i].text) : DumpToXml(table[i].text), &loaded);
        EXPECT_FALSE(loaded) << table[i].name;
        EXPECT_FALSE(layout->IsValid()) << table[i].name;
        EXPECT_EQ(layout->GetPaneObjects().GetCount(), 0) << table[i].name;
        m_manager->SetLayout(layout.get());
        m_host.RecalcLayout();
        EXPECT_EQ(SaveLiveXml(), before) << table[i].name;
    }
}

// The text storages convert a text that is not a number to 0 by themselves; the layout's reader
// must refuse it as it refuses -1 or 99999.
TEST_F(DockingLayoutPersist, NumbersThatAreNotNumbersAreRefusedInXmlAndIni)
{
    struct Case {
        const char* section;
        const char* key;
        const char* value;
        bool accepted;
    };
    // The refused values cover text with no digits, digits followed by letters, a hexadecimal form
    // and a number too large for 32 bits. The two accepted rows show that the reader does not
    // simply refuse an edited value; "-0" counts as zero.
    const Case cases[] = {
        {"Pane-6", "DockingCX", "abc", false},
        {"Pane-6", "DockingCX", "12abc", false},
        {"Pane-6", "DockingCX", "0x10", false},
        {"Pane-6", "DockingCX", "99999999999", false},
        {"Summary", "Panes", "eight", false},
        {"Pane-5", "Horiz", "yes", false},
        {"Pane-6", "DockingCX", "120", true},
        {"Pane-6", "DockingCX", "-0", true},
    };
    const std::wstring before = SaveLiveXml();
    const std::string dump = dockingtest::ReadLayoutFile("three-panes.txt");
    wchar_t folder[MAX_PATH];
    ::GetTempPathW(MAX_PATH, folder);
    // The path is a full one, because the profile functions look for a bare file name in the
    // Windows folder.
    const std::wstring ini = std::wstring(folder) + L"orvane-docking-numbers.ini";
    for (const Case& c : cases) {
        const std::string name = std::string(c.section) + " " + c.key + "=\"" + c.value + "\"";
        // Each case edits a fresh copy of the dump, so one bad value is tested at a time.
        std::string edited = dump;
        dockingtest::SetKey(edited, c.section, c.key, c.value);
        BOOL loaded = !c.accepted;
        auto xmlLayout = LoadXml(DumpToXml(edited), &loaded);
        EXPECT_EQ(loaded != FALSE, c.accepted) << "XML " << name << ": " << xmlLayout->GetLoadError();

        // The live layout written to an INI file, then the one value changed in the file.
        ::DeleteFileW(ini.c_str());
        {
            CUTKDockingPaneLayout copy(m_manager);
            m_manager->GetLayout(&copy);
            CUTKPropExchangeIniFile px(FALSE, nullptr, L"Layout");
            px.AssignFile(ini.c_str());
            ASSERT_TRUE(copy.DoPropExchange(&px));
        }
        // In the INI file a layout section is named by the exchange's section, a backslash and its
        // own name, as in "Layout\Pane-6". The edit relies on the live save numbering the objects
        // as the dump does, or it would reach another object.
        ASSERT_TRUE(::WritePrivateProfileStringW((L"Layout\\" + Widen(c.section)).c_str(),
                                                 Widen(c.key).c_str(), Widen(c.value).c_str(),
                                                 ini.c_str()));
        CUTKDockingPaneLayout iniLayout(m_manager);
        {
            CUTKPropExchangeIniFile px(TRUE, nullptr, L"Layout");
            px.AssignFile(ini.c_str());
            EXPECT_EQ(iniLayout.DoPropExchange(&px) != FALSE, c.accepted)
                << "INI " << name << ": " << iniLayout.GetLoadError();
        }
        // Accepted layouts are not applied. The live layout thus stays the same for the whole
        // loop, and before remains the right text to compare with.
        if (!c.accepted) {
            m_manager->SetLayout(xmlLayout.get());
            m_manager->SetLayout(&iniLayout);
            m_host.RecalcLayout();
            EXPECT_EQ(SaveLiveXml(), before) << name;
        }
    }
    ::DeleteFileW(ini.c_str());
}

// Puts later keys into dumps marked as schema 9 and 32. The load must succeed with those keys
// present, and a key too new for the schema must leave its default.
TEST_F(DockingLayoutPersist, OldSchemasLoadWithoutTheirLaterKeys)
{
    for (int schema : {9, 32}) {
        std::string dump = dockingtest::ReadLayoutFile("three-panes.txt");
        dockingtest::SetKey(dump, "", "Schema", std::to_string(schema));
        dockingtest::SetKey(dump, "Pane-1", "TabColor", "255");
        dockingtest::SetKey(dump, "Pane-6", "Maximized", "1");
        BOOL loaded = FALSE;
        auto layout = LoadXml(DumpToXml(dump), &loaded);
        ASSERT_TRUE(loaded) << layout->GetLoadError();
        CUTKDockingPaneLayout& user = *layout;
        CUTKDockingPane* pane = user.GetPaneList().GetHead().pPane;
        // TabColor counts for schema 32 but not for 9: the first gives 255, the second keeps the
        // default of -1. Maximized is ignored for both, as the check below shows.
        EXPECT_EQ(pane->m_clrItemTab, schema > 9 ? 255u : static_cast<COLORREF>(-1)) << schema;
        auto* tabbed = static_cast<CUTKDockingPaneTabbedContainer*>(pane->GetContainer());
        EXPECT_FALSE(tabbed->IsMaximized()) << schema;
    }
}

TEST_F(DockingLayoutPersist, HoldersSurviveAndCopiesKeepThem)
{
    CUTKDockingPaneLayout copy(m_manager);
    m_manager->GetLayout(&copy);
    ASSERT_EQ(copy.GetPaneList().GetCount(), 3);
    // The closed pane is expected last in the list; the checks on the two holders below depend on
    // that order.
    const UTK_DOCKINGPANE_INFO& closed = copy.GetPaneList().GetTail();
    ASSERT_NE(closed.pPane, nullptr);
    EXPECT_EQ(closed.pPane->GetID(), 4001);
    EXPECT_TRUE(closed.pPane->IsClosed());
    // The closed pane remembers the container of pane 4000.
    EXPECT_NE(closed.pLastHolder, nullptr);
    EXPECT_EQ(closed.pLastHolder, closed.pDockingHolder);
    POSITION pos = copy.GetPaneList().GetHeadPosition();
    // GetNext returns the current entry and moves on, so this call skips the head and the next one
    // yields the second pane.
    copy.GetPaneList().GetNext(pos);
    const UTK_DOCKINGPANE_INFO& second = copy.GetPaneList().GetNext(pos);
    // Both pointers are cast to the common base, so that the same object is compared by the same
    // address whatever type each was declared with.
    EXPECT_EQ(static_cast<CUTKDockingPaneBase*>(second.pPane->GetContainer()),
              static_cast<CUTKDockingPaneBase*>(closed.pLastHolder));
    EXPECT_EQ(copy.GetAutoHideSide(second.pPane), 1) << "4000 lies right of the client";
    EXPECT_EQ(copy.GetAutoHideSide(copy.GetPaneList().GetHead().pPane), 3)
        << "4002 lies below the client";
    // A closed pane lies in no container, so it has no side and the answer is -1.
    EXPECT_EQ(copy.GetAutoHideSide(closed.pPane), -1);
}

// A large layout (1,000 panes in one container) comes out of a load with the structure it was
// stored with: every pane in its place and order, its tab, the selected tab, the holders and the
// container's width; saved again and loaded again, it saves the same text.
TEST_F(DockingLayoutPersist, ThousandPanesInOneContainerLoadAsStored)
{
    constexpr int kCount = 1000;
    constexpr int kSelected = 617;
    BOOL loaded = FALSE;
    auto layout = LoadXml(OneContainerXml(kCount, kSelected), &loaded);
    ASSERT_TRUE(loaded) << layout->GetLoadError();
    m_manager->SetLayout(layout.get());
    m_host.RecalcLayout();
    m_host.Pump();

    ASSERT_EQ(m_manager->GetPaneList().GetCount(), kCount);
    CUTKDockingPaneTabbedContainer* holder = nullptr;
    int n = 0;
    // The list must keep the stored order: entry n, counted from 0, has id 5001 + n and the title
    // "Pane " with n + 1, without the escapes that followed it in the XML.
    for (POSITION pos = m_manager->GetPaneList().GetHeadPosition(); pos; ++n) {
        const UTK_DOCKINGPANE_INFO& entry = m_manager->GetPaneList().GetNext(pos);
        ASSERT_NE(entry.pPane, nullptr);
        ASSERT_EQ(entry.pPane->GetID(), 5001 + n);
        ASSERT_EQ(entry.pPane->GetTitle(), CString((L"Pane " + std::to_wstring(n + 1)).c_str()));
        // The holder of the first pane becomes the reference, and the panes after it must share
        // it, both as docking holder and as last holder.
        if (holder == nullptr)
            holder = entry.pDockingHolder;
        ASSERT_NE(holder, nullptr);
        ASSERT_EQ(entry.pDockingHolder, holder) << "pane " << n + 1;
        ASSERT_EQ(entry.pLastHolder, holder) << "pane " << n + 1;
        ASSERT_EQ(static_cast<CUTKDockingPaneBase*>(entry.pPane->GetContainer()),
                  static_cast<CUTKDockingPaneBase*>(holder))
            << "pane " << n + 1;
    }
    ASSERT_EQ(holder->GetPaneCount(), kCount);
    ASSERT_EQ(holder->GetItemCount(), kCount);
    for (int i = 0; i < kCount; ++i)
        ASSERT_EQ(holder->GetPaneByTab(i)->GetID(), 5001 + i) << "tab " << i;
    ASSERT_NE(holder->GetSelected(), nullptr);
    EXPECT_EQ(holder->GetSelected()->GetID(), 5000 + kSelected);
    // Selected is stored counting from 1 and GetCurSel counts from 0, so the stored 617 is tab
    // 616, the pane with id 5617.
    EXPECT_EQ(holder->GetCurSel(), kSelected - 1);
    EXPECT_EQ(holder->GetSelected()->IsSelected(), TRUE);
    EXPECT_EQ(holder->GetPaneWindowRect().Width(), 200);
    // Counts the tabbed containers among the live objects. More than one would mean that the load
    // had made containers which the text does not list.
    int tabbed = 0;
    for (POSITION pos = m_manager->GetPaneObjects().GetHeadPosition(); pos;)
        tabbed += m_manager->GetPaneObjects().GetNext(pos)->GetType() ==
                  dockingPaneTypeTabbedContainer;
    EXPECT_EQ(tabbed, 1);

    // The text saved from the live frame, not the generated one, is the reference for the second
    // load, since a save may write more keys than OneContainerXml does.
    const std::wstring saved = SaveLiveXml();
    auto again = LoadXml(saved, &loaded);
    ASSERT_TRUE(loaded) << again->GetLoadError();
    m_manager->SetLayout(again.get());
    m_host.RecalcLayout();
    m_host.Pump();
    EXPECT_EQ(SaveLiveXml(), saved);
}
