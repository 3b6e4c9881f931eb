// The command bars' options: round trips through an archive and an XML document, the user's
// options in an INI profile and the registry with exactly their keys, older schemas, damaged
// counts and long profile names.
#include "platform/framework/CArchive.h"
#include "platform/framework/CComPtr.h"
#include "platform/framework/CMemFile.h"
#include "platform/framework/window/CWinApp.h"
#include "toolkit/commandbars/CUTKCommandBars.h"
#include "toolkit/commandbars/CUTKCommandBarsOptions.h"
#include "toolkit/common/CUTKPropExchangeXMLNode.h"
#include "toolkit/themes/CUTKPaintManager.h"

#include <windows.h>
#include <msxml2.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Every exchanged field of the options, for comparing two objects.
std::vector<int> Fields(const CUTKCommandBarsOptions& o)
{
    // The order matters: DefaultsAsConstructed lists its expected values by position. The two
    // command sets are not included and are compared through Ids, and the icon flags live in the
    // paint manager.
    return {o.bAlwaysShowFullMenus, o.bShowFullAfterDelay, o.bToolBarScreenTips,
            o.bToolBarAccelTips,    o.bLargeIcons,         o.bSyncFloatingBars,
            o.bShowExpandButtonAlways, o.bDblClickFloat,  o.bShowTextBelowIcons,
            o.bAltDragCustomization, o.bAutoHideUnusedPopups, o.animationType,
            o.keyboardCuesUse,      o.keyboardCuesShow,     o.szIcons.cx,
            o.szIcons.cy,           o.szLargeIcons.cx,      o.szLargeIcons.cy,
            o.szPopupIcons.cx,      o.szPopupIcons.cy};
}

std::vector<UINT> Ids(const CUTKCommandSet& set)
{
    std::vector<UINT> ids;
    // GetNextAssoc moves pos on and sets it to null after the last entry, which ends the loop. An
    // empty set starts with null and gives an empty list.
    for (POSITION pos = set.GetStartPosition(); pos != nullptr;) {
        UINT id = 0;
        BOOL value = FALSE;
        set.GetNextAssoc(pos, id, value);
        ids.push_back(id);
    }
    // The map gives its keys in no useful order, so they are sorted to let two sets with equal ids
    // compare equal. The stored BOOL values are ignored.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Options that differ from the defaults in every exchanged value.
void Customise(CUTKCommandBarsOptions& o)
{
    // Each switch is the opposite of its default, so a field that is skipped on saving or loading
    // shows up as a difference.
    o.bAlwaysShowFullMenus = FALSE;
    o.bShowFullAfterDelay = FALSE;
    o.bToolBarScreenTips = FALSE;
    o.bToolBarAccelTips = TRUE;
    o.bLargeIcons = TRUE;
    o.bSyncFloatingBars = FALSE;
    o.bShowExpandButtonAlways = FALSE;
    o.bDblClickFloat = TRUE;
    o.bShowTextBelowIcons = TRUE;
    o.bAltDragCustomization = FALSE;
    o.bAutoHideUnusedPopups = FALSE;
    o.animationType = 4;
    o.keyboardCuesUse = 5;
    o.keyboardCuesShow = 1;
    // Width and height differ in each size, so swapped members would be noticed as well.
    o.szIcons = CSize(20, 21);
    o.szLargeIcons = CSize(32, 33);
    o.szPopupIcons = CSize(18, 19);
    // Id 200 is in both sets while the other ids are in just one, so mixing up the two sets or
    // dropping one changes the compared lists.
    for (UINT id : {100u, 200u, 57600u})
        o.mapHiddenCommands.SetAt(id, TRUE);
    for (UINT id : {200u, 300u})
        o.mapUsedCommands.SetAt(id, TRUE);
}

// Gives each test two independent command bars: m_bars is changed and saved, and m_fresh keeps its
// defaults until something is loaded into it.
class Options : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The icon options belong to the global paint manager, which outlives a test. They are
        // copied here and put back in TearDown so that one test's changes do not reach the next.
        m_saved = *CUTKPaintManager::GetGlobalPaintManager()->GetIconDrawOptions();
        m_bars = new CUTKCommandBars;
        m_fresh = new CUTKCommandBars;
    }
    void TearDown() override
    {
        m_bars->InternalRelease();
        m_fresh->InternalRelease();
        *CUTKPaintManager::GetGlobalPaintManager()->GetIconDrawOptions() = m_saved;
    }
    UTK_ICONS_INFO* Icons() { return CUTKPaintManager::GetGlobalPaintManager()->GetIconDrawOptions(); }

    UTK_ICONS_INFO m_saved;
    CUTKCommandBars* m_bars = nullptr;
    CUTKCommandBars* m_fresh = nullptr;
};

TEST_F(Options, DefaultsAsConstructed)
{
    const CUTKCommandBarsOptions& o = *m_bars->GetCommandBarsOptions();
    // The positions are those of Fields. The 2 in fourteenth place is keyboardCuesShow, and the
    // six closing zeros are the three icon sizes.
    const std::vector<int> expected = {1, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 1, 2, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(expected, Fields(o)) << "cues follow the system (2) once a manager owns them";
    EXPECT_TRUE(o.mapHiddenCommands.IsEmpty());
    EXPECT_TRUE(o.mapUsedCommands.IsEmpty());
    EXPECT_EQ(m_bars, o.pCommandBars);
}

TEST_F(Options, ArchiveRoundTripCarriesEverything)
{
    CUTKCommandBarsOptions& source = *m_bars->GetCommandBarsOptions();
    Customise(source);
    // These flags are not members of the options object, yet Serialize carries them too. The test
    // changes them globally, stores, and then puts the saved values back before loading.
    Icons()->bIconsWithShadow = TRUE;
    Icons()->bUseDisabledIcons = FALSE;
    Icons()->bUseFadedIcons = FALSE;
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        source.Serialize(ar);
        // Closing flushes the archive's buffer into the file. Without that the length taken below
        // could be too short.
        ar.Close();
    }
    const ULONGLONG stored = file.GetLength();
    ASSERT_GT(stored, 0u);
    *Icons() = m_saved;
    file.SeekToBegin();
    CUTKCommandBarsOptions& target = *m_fresh->GetCommandBarsOptions();
    {
        CArchive ar(&file, CArchive::load);
        target.Serialize(ar);
        ar.Close();
    }
    EXPECT_EQ(Fields(source), Fields(target));
    EXPECT_EQ(Ids(source.mapHiddenCommands), Ids(target.mapHiddenCommands));
    EXPECT_EQ(Ids(source.mapUsedCommands), Ids(target.mapUsedCommands));
    // The globals were reset after storing, so a value that differs from the saved one can only
    // have come from the load.
    EXPECT_TRUE(Icons()->bIconsWithShadow);
    EXPECT_FALSE(Icons()->bUseDisabledIcons);
    EXPECT_FALSE(Icons()->bUseFadedIcons);
    // Customise set keyboardCuesShow to 1. The check is on the manager and not the field, so it
    // shows that loading also updates the state worked out from the mode.
    EXPECT_FALSE(m_fresh->IsKeyboardCuesVisible()) << "the loaded cues mode (never) is applied";

    // Everything was read back: the second save is the same length, byte for byte.
    CMemFile again;
    {
        CArchive ar(&again, CArchive::store);
        target.Serialize(ar);
        ar.Close();
    }
    // Must stop the test on a mismatch, because both buffers below are sized from the first length
    // and filled by reads of that many bytes.
    ASSERT_EQ(stored, again.GetLength());
    std::vector<BYTE> a(static_cast<size_t>(stored)), b(static_cast<size_t>(stored));
    file.SeekToBegin();
    again.SeekToBegin();
    file.Read(a.data(), static_cast<UINT>(stored));
    again.Read(b.data(), static_cast<UINT>(stored));
    EXPECT_EQ(a, b);
}

TEST_F(Options, CutArchiveRaisesAndKeepsTheLoadedPrefix)
{
    CUTKCommandBarsOptions& source = *m_bars->GetCommandBarsOptions();
    Customise(source);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        source.Serialize(ar);
        ar.Close();
    }
    const UINT length = static_cast<UINT>(file.GetLength());
    // This buffer has to outlive the cut file, since a CMemFile made on existing memory works in
    // that memory and keeps no copy.
    std::vector<BYTE> bytes(length);
    file.SeekToBegin();
    file.Read(bytes.data(), length);
    // Cut after the schema and the first switches: the end-of-file comes out as an exception.
    CMemFile cut(bytes.data(), 12);
    CUTKCommandBarsOptions& target = *m_fresh->GetCommandBarsOptions();
    BOOL raised = FALSE;
    // When Serialize throws, the archive is destroyed while the stack unwinds, before the handler
    // runs and while the file it reads from still exists.
    try {
        CArchive ar(&cut, CArchive::load);
        target.Serialize(ar);
    } catch (CException* e) {
        raised = TRUE;
        // Framework exceptions are caught by pointer, and the handler that ends them must free
        // them with Delete.
        e->Delete();
    }
    EXPECT_TRUE(raised);
    // The source had three hidden commands, so an empty set here means that the load stopped at
    // the cut.
    EXPECT_TRUE(target.mapHiddenCommands.IsEmpty()) << "nothing past the cut was made up";
}

const CLSID kDomDocument = {
    0x2933BF90, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};

TEST_F(Options, XmlRoundTripCarriesEverything)
{
    CUTKCommandBarsOptions& source = *m_bars->GetCommandBarsOptions();
    Customise(source);
    CComPtr<IXMLDOMDocument> doc;
    // COM has to be initialised on this thread beforehand, otherwise the call fails and the
    // assertion ends the test.
    ASSERT_HRESULT_SUCCEEDED(::CoCreateInstance(kDomDocument, nullptr, CLSCTX_INPROC_SERVER,
                                                IID_IXMLDOMDocument, reinterpret_cast<void**>(&doc)));
    CComPtr<IXMLDOMNode> node;
    doc->QueryInterface(IID_IXMLDOMNode, reinterpret_cast<void**>(&node));
    {
        // FALSE makes the exchange store and TRUE, further down, makes it load. The object is
        // reference counted, so it is released and not deleted, and that happens before the
        // document's text is read.
        auto* px = new CUTKPropExchangeXMLNode(FALSE, node, L"Options");
        source.DoPropExchange(px, FALSE);
        px->InternalRelease();
    }
    // get_xml hands over a BSTR that the caller must free. It is copied into a wstring first, with
    // null taken as empty text.
    BSTR xml = nullptr;
    doc->get_xml(&xml);
    const std::wstring text(xml != nullptr ? xml : L"");
    ::SysFreeString(xml);
    // Without binary values the sets are sections of numbered items.
    EXPECT_NE(std::wstring::npos, text.find(L"HiddenCommands")) << std::string(text.begin(), text.end());
    // Numbering starts at 0 and the used set has only two ids, so Item2 can only be the third
    // hidden command.
    EXPECT_NE(std::wstring::npos, text.find(L"Item2"));

    // The text is parsed into a second document, so the load depends on what was written out and
    // not on nodes left in the first one.
    CComPtr<IXMLDOMDocument> loaded;
    ASSERT_HRESULT_SUCCEEDED(::CoCreateInstance(kDomDocument, nullptr, CLSCTX_INPROC_SERVER,
                                                IID_IXMLDOMDocument, reinterpret_cast<void**>(&loaded)));
    VARIANT_BOOL ok = VARIANT_FALSE;
    BSTR source_text = ::SysAllocString(text.c_str());
    loaded->loadXML(source_text, &ok);
    ::SysFreeString(source_text);
    // loadXML reports a parse failure through this flag, so it is checked before the nodes are
    // used.
    ASSERT_EQ(VARIANT_TRUE, ok);
    CComPtr<IXMLDOMNode> loadedNode;
    loaded->QueryInterface(IID_IXMLDOMNode, reinterpret_cast<void**>(&loadedNode));
    CUTKCommandBarsOptions& target = *m_fresh->GetCommandBarsOptions();
    {
        auto* px = new CUTKPropExchangeXMLNode(TRUE, loadedNode, L"Options");
        target.DoPropExchange(px, FALSE);
        px->InternalRelease();
    }
    EXPECT_EQ(Fields(source), Fields(target));
    EXPECT_EQ(Ids(source.mapHiddenCommands), Ids(target.mapHiddenCommands));
    EXPECT_EQ(Ids(source.mapUsedCommands), Ids(target.mapUsedCommands));
}

// ---- the user's options in the profile ----

std::wstring TempIni(const wchar_t* tag)
{
    wchar_t dir[MAX_PATH];
    ::GetTempPathW(MAX_PATH, dir);
    // GetTempPathW ends the directory with a backslash, so the tag follows directly. The process
    // id keeps runs at the same time apart: tag "a" in process 1234 gives "a-1234.ini". The full
    // path matters, because the profile functions look for a bare file name in the Windows
    // directory.
    return std::wstring(dir) + tag + L"-" + std::to_wstring(::GetCurrentProcessId()) + L".ini";
}

// The "key=value" lines of an INI section, in file order.
std::vector<std::wstring> IniSection(const std::wstring& file, const std::wstring& section)
{
    // The section comes back as strings that each end in a null, with one more null after the
    // last. A missing section gives length 0 and so an empty list.
    std::vector<wchar_t> buffer(32768);
    const DWORD length = ::GetPrivateProfileSectionW(section.c_str(), buffer.data(),
                                                     static_cast<DWORD>(buffer.size()), file.c_str());
    std::vector<std::wstring> lines;
    for (DWORD i = 0; i < length;) {
        std::wstring line(&buffer[i]);
        // Steps over the line and its null: "Count=2" has 7 characters, so the next line starts at
        // index 8.
        i += static_cast<DWORD>(line.size()) + 1;
        if (!line.empty())
            lines.push_back(line);
    }
    return lines;
}

// Adds an application object whose names decide where SaveOptions and LoadOptions go. A test must
// call UseIni or UseRegistry before it saves or loads, and TearDown removes only the store that
// was chosen.
class ProfileOptions : public Options {
protected:
    void SetUp() override
    {
        Options::SetUp();
        m_app = new CWinApp(L"ManagerOptionsTest");
    }
    void TearDown() override
    {
        if (!m_ini.empty())
            ::DeleteFileW(m_ini.c_str());
        if (!m_company.empty()) {
            const std::wstring path = L"Software\\" + m_company;
            ::RegDeleteTreeW(HKEY_CURRENT_USER, path.c_str());
            ::RegDeleteKeyW(HKEY_CURRENT_USER, path.c_str());
        }
        // Undoes SetUp in reverse: the application goes first, then the base class releases the
        // command bars and restores the icon options.
        delete m_app;
        Options::TearDown();
    }
    void UseIni()
    {
        // A file left by an earlier run with the same process id is deleted first, since tests
        // compare whole sections and old keys would spoil them.
        m_ini = TempIni(L"manager-options");
        ::DeleteFileW(m_ini.c_str());
        // The application gets a heap copy and not a pointer into m_ini. No registry key is set,
        // so the profile goes to the INI file.
        m_app->m_pszProfileName = _wcsdup(m_ini.c_str());
    }
    void UseRegistry()
    {
        // A registry key name sends the profile to HKEY_CURRENT_USER under Software, then this
        // name, then "Profile". The process id keeps runs apart, and TearDown deletes the whole
        // branch.
        m_company = L"OrvaneTests-manager-" + std::to_wstring(::GetCurrentProcessId());
        m_app->m_pszRegistryKey = _wcsdup(m_company.c_str());
        m_app->m_pszProfileName = _wcsdup(L"Profile");
    }

    CWinApp* m_app = nullptr;
    std::wstring m_ini;
    std::wstring m_company;
};

TEST_F(ProfileOptions, IniHoldsExactlyTheUserKeys)
{
    UseIni();
    CUTKCommandBarsOptions& o = *m_bars->GetCommandBarsOptions();
    o.bLargeIcons = TRUE;
    o.animationType = 3;
    o.bDblClickFloat = TRUE;  // not a user option: not stored
    m_bars->SaveOptions(L"Player");
    // The comparison covers order as well as content, so a new, missing or moved key fails the
    // test.
    const std::vector<std::wstring> expected = {
        L"Schema=36",          L"AlwaysShowFullMenus=1", L"ShowFullAfterDelay=1",
        L"ToolBarScreenTips=1", L"ToolBarAccelTips=0",   L"LargeIcons=1",
        L"Animation=3"};
    EXPECT_EQ(expected, IniSection(m_ini, L"Player-Options")) << "no UsedCommands while empty";

    o.mapUsedCommands.SetAt(4100, TRUE);
    o.mapUsedCommands.SetAt(4200, TRUE);
    m_bars->SaveOptions(L"Player");
    const std::vector<std::wstring> withUsed = IniSection(m_ini, L"Player-Options");
    EXPECT_EQ(expected, withUsed) << "the set is a section of its own";
    const std::vector<std::wstring> used = IniSection(m_ini, L"Player-Options\\UsedCommands");
    // Three lines are the count and two items. This must stop the test if it fails, as the next
    // lines index into the list.
    ASSERT_EQ(3u, used.size());
    EXPECT_EQ(L"Count=2", used[0]);
    // rfind with position 0 matches only at the start, so this tests the prefix. The id after it
    // is left open because the set's order is not fixed; the load below checks the ids.
    EXPECT_EQ(0u, used[1].rfind(L"Item0=", 0));
    EXPECT_EQ(0u, used[2].rfind(L"Item1=", 0));

    m_fresh->LoadOptions(L"Player");
    const CUTKCommandBarsOptions& loaded = *m_fresh->GetCommandBarsOptions();
    EXPECT_TRUE(loaded.bLargeIcons);
    EXPECT_EQ(3, loaded.animationType);
    EXPECT_FALSE(loaded.bDblClickFloat);
    // The extra parentheses are needed because the preprocessor would take the comma inside the
    // braces as a separator of macro arguments.
    EXPECT_EQ((std::vector<UINT>{4100, 4200}), Ids(loaded.mapUsedCommands));
}

TEST_F(ProfileOptions, IniSchemaSevenReadsNoUsedCommandsButAnimation)
{
    UseIni();
    const wchar_t* file = m_ini.c_str();
    ::WritePrivateProfileStringW(L"Old-Options", L"Schema", L"7", file);
    ::WritePrivateProfileStringW(L"Old-Options", L"Animation", L"2", file);
    ::WritePrivateProfileStringW(L"Old-Options", L"ToolBarAccelTips", L"1", file);
    ::WritePrivateProfileStringW(L"Old-Options\\UsedCommands", L"Count", L"1", file);
    ::WritePrivateProfileStringW(L"Old-Options\\UsedCommands", L"Item0", L"999", file);
    CUTKCommandBarsOptions& o = *m_bars->GetCommandBarsOptions();
    // Id 5 is put in beforehand to tell the outcomes apart: a cleared set would be empty, and a
    // set read from the file would contain 999.
    o.mapUsedCommands.SetAt(5, TRUE);
    m_bars->LoadOptions(L"Old");
    EXPECT_EQ(2, o.animationType);
    EXPECT_TRUE(o.bToolBarAccelTips);
    EXPECT_EQ((std::vector<UINT>{5}), Ids(o.mapUsedCommands)) << "the set is left alone";
    // Missing keys keep the values.
    EXPECT_TRUE(o.bAlwaysShowFullMenus);
}

TEST_F(ProfileOptions, IniDamagedCountReadsOnlyThePresentItems)
{
    UseIni();
    const wchar_t* file = m_ini.c_str();
    ::WritePrivateProfileStringW(L"Bad-Options", L"Schema", L"36", file);
    ::WritePrivateProfileStringW(L"Bad-Options\\UsedCommands", L"Count", L"2147483647", file);
    ::WritePrivateProfileStringW(L"Bad-Options\\UsedCommands", L"Item0", L"11", file);
    ::WritePrivateProfileStringW(L"Bad-Options\\UsedCommands", L"Item1", L"12", file);
    // The count claims 2147483647 items but only Item0 and Item1 exist. The load must end with
    // those two, so the count cannot be relied on as the number of items.
    m_bars->LoadOptions(L"Bad");
    EXPECT_EQ((std::vector<UINT>{11, 12}), Ids(m_bars->GetCommandBarsOptions()->mapUsedCommands));
}

TEST_F(ProfileOptions, LongProfileNamesAreCutNotOverrun)
{
    UseIni();
    const std::wstring longName(400, L'p');
    const CString section = CUTKCommandBars::FormatOptionsSection(longName.c_str());
    // The 400 characters and "-Options" would make 408, so the result has to be cut to 255.
    EXPECT_EQ(255, section.GetLength());
    EXPECT_EQ(CString(L"Player-Options"), CUTKCommandBars::FormatOptionsSection(L"Player"));
    m_bars->GetCommandBarsOptions()->animationType = 5;
    m_bars->SaveOptions(longName.c_str());
    // Saving and loading must shorten the name in the same way, or the load would look in another
    // section and leave the animation at its default of 0.
    m_fresh->LoadOptions(longName.c_str());
    EXPECT_EQ(5, m_fresh->GetCommandBarsOptions()->animationType);
}

TEST_F(ProfileOptions, RegistryKeepsUsedCommandsAsOneBinaryValue)
{
    UseRegistry();
    CUTKCommandBarsOptions& o = *m_bars->GetCommandBarsOptions();
    o.mapUsedCommands.SetAt(4100, TRUE);
    o.animationType = 1;
    m_bars->SaveOptions(L"Player");
    HKEY key = nullptr;
    // The levels are the registry key name, the profile name and the section, in that order.
    const std::wstring path = L"Software\\" + m_company + L"\\Profile\\Player-Options";
    ASSERT_EQ(ERROR_SUCCESS, ::RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key));
    std::vector<std::wstring> names;
    for (DWORD i = 0;; ++i) {
        wchar_t name[256];
        // The length is both input and output: RegEnumValueW replaces the buffer size with the
        // length of the name, so it must be set again for each value.
        DWORD length = 256;
        DWORD type = 0;
        if (::RegEnumValueW(key, i, name, &length, nullptr, &type, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        names.push_back(name);
        if (std::wstring(name) == L"UsedCommands")
            EXPECT_EQ(static_cast<DWORD>(REG_BINARY), type);
        else
            EXPECT_EQ(static_cast<DWORD>(REG_DWORD), type) << std::string(names.back().begin(), names.back().end());
    }
    ::RegCloseKey(key);
    // The order in which the registry lists values is not guaranteed, so the names are sorted to
    // match the alphabetical list below.
    std::sort(names.begin(), names.end());
    // These are the seven keys of the INI file plus UsedCommands, which is one binary value here
    // and a section of its own there.
    const std::vector<std::wstring> expected = {
        L"AlwaysShowFullMenus", L"Animation", L"LargeIcons",       L"Schema",
        L"ShowFullAfterDelay",  L"ToolBarAccelTips", L"ToolBarScreenTips", L"UsedCommands"};
    EXPECT_EQ(expected, names);

    m_fresh->LoadOptions(L"Player");
    EXPECT_EQ((std::vector<UINT>{4100}), Ids(m_fresh->GetCommandBarsOptions()->mapUsedCommands));
    EXPECT_EQ(1, m_fresh->GetCommandBarsOptions()->animationType);
}

TEST_F(Options, SystemCuesModeFollowsTheSystemSetting)
{
    BOOL system = TRUE;
    // The expected results depend on the user's setting on this machine, so it is read first and
    // both outcomes are covered.
    ASSERT_TRUE(::SystemParametersInfoW(SPI_GETKEYBOARDCUES, 0, &system, 0));
    CUTKCommandBarsOptions& o = *m_bars->GetCommandBarsOptions();
    // Mode 2 follows the system: if it shows cues they are visible at once, otherwise they wait
    // for Alt. So the two checks below expect opposite answers.
    o.SetShowKeyboardCues(2);
    EXPECT_EQ(!system, m_bars->IsKeyboardCuesHiddenUntilAlt() != FALSE);
    EXPECT_EQ(system, m_bars->IsKeyboardCuesVisible());
    // Runs only where the system hides the cues; elsewhere there is no hidden state for Alt to
    // switch.
    if (!system) {
        // Hidden until Alt: Alt shows them, releasing it hides them again.
        m_bars->ShowKeyboardCues(TRUE);
        EXPECT_TRUE(m_bars->IsKeyboardCuesVisible());
        m_bars->ShowKeyboardCues(FALSE);
        EXPECT_FALSE(m_bars->IsKeyboardCuesVisible());
    }
    // Mode 0 keeps the cues on and mode 1 keeps them off, whatever the system says. Each call
    // takes effect at once, with no reload.
    o.SetShowKeyboardCues(0);
    EXPECT_TRUE(m_bars->IsKeyboardCuesVisible());
    EXPECT_FALSE(m_bars->IsKeyboardCuesHiddenUntilAlt());
    m_bars->ShowKeyboardCues(FALSE);
    EXPECT_TRUE(m_bars->IsKeyboardCuesVisible()) << "always-on cues are not switched by Alt";
    o.SetShowKeyboardCues(1);
    EXPECT_FALSE(m_bars->IsKeyboardCuesVisible());
}

} // namespace
