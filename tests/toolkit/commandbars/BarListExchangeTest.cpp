// Bar lists through every storage (archive, registry, INI file, XML document): a manager's
// toolbar with nested popups and a context menu are saved, loaded into a fresh manager and
// merged there; the controls compare equal, popups find their bars again, and a second save
// from the fresh manager gives identical bytes. Also: which bars a save gathers, and control
// exchange without a parameter record.
#include "toolkit/commandbars/CUTKCommandBarsState.h"

#include "platform/framework/CArchive.h"
#include "platform/framework/CMemFile.h"
#include "platform/framework/CComPtr.h"
#include "toolkit/commandbars/CUTKCommandBarList.h"
#include "toolkit/commandbars/CUTKPopupBar.h"
#include "toolkit/common/CUTKPropExchangeArchive.h"
#include "toolkit/common/CUTKPropExchangeIniFile.h"
#include "toolkit/common/CUTKPropExchangeRegistry.h"
#include "toolkit/common/CUTKPropExchangeXMLNode.h"
#include "toolkit/controls/CUTKControlPopup.h"
#include "tests/toolkit/commandbars/BarStateTestHost.h"

#include <windows.h>
#include <msxml2.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace orvane::test;

namespace {

struct Release {
    // The exchange is counted by reference, so the holder gives up its reference here instead of
    // deleting the object.
    void operator()(CUTKPropExchange* px) const { px->InternalRelease(); }
};
using Held = std::unique_ptr<CUTKPropExchange, Release>;

const CLSID kDomDocument = {
    0x2933BF90, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};

// Adds a popup control to the bar and gives it a new popup bar holding one button for each
// caption. A popupId of 0 leaves the popup bar without an id of its own until a save gathers the
// bars.
CUTKControlPopup* AddPopup(CUTKCommandBar* bar, int id, CUTKCommandBars* bars, UINT popupId,
                           std::vector<const wchar_t*> captions)
{
    auto* control = static_cast<CUTKControlPopup*>(bar->GetControls()->Add(utkControlPopup, id));
    control->SetCaption(L"&More");
    CUTKPopupBar* popup = CUTKPopupBar::CreatePopupBar(bars);
    popup->SetBarID(popupId);
    // Button ids follow from the control's id: control 3003 gives its first button 30031, and
    // control 3004 gives 30041 and 30042.
    int next = id * 10;
    for (const wchar_t* caption : captions)
        popup->GetControls()->Add(utkControlButton, ++next)->SetCaption(caption);
    control->SetCommandBar(popup);
    // Drops the reference that came from creation. This has to follow SetCommandBar, because from
    // here on the popup lives through the control that opens it.
    popup->InternalRelease();
    return control;
}

// A manager without a window: a user's toolbar (two buttons, a popup holding a button and a
// popup of its own without an id) and a context menu.
CUTKCommandBars* MakeManager(BOOL withBars)
{
    // The caller owns the manager and ends it with InternalRelease.
    auto* bars = new CUTKCommandBars;
    if (!withBars)
        return bars;
    CUTKToolBar* bar = static_cast<CUTKToolBar*>(RUNTIME_CLASS(CUTKToolBar)->CreateObject());
    bar->SetCommandBars(bars);
    bar->SetBarID(300);
    bar->SetTitle(L"Mine");
    bar->SetBuiltIn(FALSE);
    bar->GetControls()->Add(utkControlButton, 3001)->SetCaption(L"&Open");
    bar->GetControls()->Add(utkControlButton, 3002)->SetCaption(L"&Save");
    CUTKControlPopup* more = AddPopup(bar, 3003, bars, 700, {L"First"});
    // The site of the outer popup control leads to its bar, so the second popup lands inside popup
    // 700, at index 1 behind "First". The round-trip test looks for it at that place.
    AddPopup(CUTKCommandBar::FromSite(more->GetCommandBarSite()), 3004, bars, 0,
             {L"Deep one", L"Deep two"});
    bars->Add(static_cast<CUTKCommandBar*>(bar));
    // The manager's list holds the toolbar now; FindCommandBar(300) still finds it after this
    // reference is gone.
    bar->InternalRelease();

    CUTKPopupBar* menu = CUTKPopupBar::CreatePopupBar(bars);
    menu->SetBarID(800);
    menu->GetControls()->Add(utkControlButton, 8001)->SetCaption(L"Cut");
    menu->GetControls()->Add(utkControlButton, 8002)->SetCaption(L"Paste");
    menu->GetControls()->CreateOriginalControls();  // as the program's own menus have
    bars->GetContextMenus()->Add(menu);
    return bars;
}

// A storage of each kind; Bytes() tells what it holds.
struct Storage {
    const char* name;
    // Makes a new exchange for one save or one load. The caller owns it and must release it before
    // calling close.
    std::function<CUTKPropExchange*(BOOL loading)> open;
    std::function<void()> close;  // after a save or load: the archive is flushed
    // Called after close. The text must depend only on what was saved, since two saves are
    // compared through it.
    std::function<std::string()> bytes;
};

// Writes a key as text: first its values, then each subkey by recursion, one blank further in per
// level. A DWORD value of 300 named BarID comes out as "BarID:4=44,1,0,0,", that is name, type and
// the bytes in memory order.
std::string RegistryDump(HKEY key, const std::wstring& indent = L"")
{
    std::wstring out;
    for (DWORD i = 0;; ++i) {
        wchar_t name[256];
        DWORD nameLength = 256, type = 0, size = 0;
        // Without a data buffer this call answers only the name, the type and the size, which sets
        // the buffer for the second call. The loop ends at the first index that has no value.
        if (::RegEnumValueW(key, i, name, &nameLength, nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
            break;
        std::vector<BYTE> data(size + 2, 0);
        // The first call replaced the length with that of the name found, without its terminating
        // null. Left so, the second call would find the buffer too small.
        nameLength = 256;
        ::RegEnumValueW(key, i, name, &nameLength, nullptr, &type, data.data(), &size);
        out += indent + name + L":" + std::to_wstring(type) + L"=";
        for (DWORD b = 0; b < size; ++b)
            out += std::to_wstring(data[b]) + L",";
        out += L"\n";
    }
    for (DWORD i = 0;; ++i) {
        wchar_t name[256];
        DWORD nameLength = 256;
        if (::RegEnumKeyExW(key, i, name, &nameLength, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        HKEY sub = nullptr;
        ::RegOpenKeyExW(key, name, 0, KEY_READ, &sub);
        out += indent + L"[" + name + L"]\n";
        const std::string inner = RegistryDump(sub, indent + L" ");
        out += std::wstring(inner.begin(), inner.end());
        ::RegCloseKey(sub);
    }
    return std::string(out.begin(), out.end());
}

// Saves the manager's whole list into the storage and answers what it holds.
std::string Save(CUTKCommandBars* bars, Storage& storage)
{
    // The record is declared outside the inner block because the exchange carries only a pointer
    // to it, so it must outlive the exchange.
    UTK_COMMANDBARS_PROPEXCHANGE_PARAM param;
    param.bSaveOnlyCustomized = FALSE;
    param.pCommandBars = bars;
    CUTKCommandBarList list(bars);
    bars->GenerateCommandBarList(&list, &param);
    EXPECT_EQ(list.GetCount(), 4);  // toolbar, two popups, context menu
    {
        // The block releases the exchange before close runs; the archive's exchange refers to the
        // CArchive that close destroys.
        Held px(storage.open(FALSE));
        // Has to be set before the list is saved: this pointer is how the record travels with the
        // exchange.
        px->m_dwData = reinterpret_cast<DWORD_PTR>(&param);
        EXPECT_TRUE(bars->SaveCommandBarList(px.get(), &list)) << storage.name;
    }
    storage.close();
    return storage.bytes();
}

// Loads into a separate list first and merges it into the manager only at the end, so a failed
// load returns FALSE without reaching the merge.
BOOL Load(CUTKCommandBars* bars, Storage& storage)
{
    UTK_COMMANDBARS_PROPEXCHANGE_PARAM param;
    param.bSaveOnlyCustomized = TRUE;
    param.bLoadSilent = TRUE;
    param.pCommandBars = bars;
    CUTKCommandBarList list(bars);
    BOOL loaded;
    {
        Held px(storage.open(TRUE));
        px->m_dwData = reinterpret_cast<DWORD_PTR>(&param);
        loaded = bars->LoadCommandBarList(px.get(), &list);
    }
    // Runs before the result is looked at, so the storage is closed after a failed load too.
    storage.close();
    if (!loaded)
        return FALSE;
    CString problem;
    // The list is checked while it still stands apart from the manager's own bars, ahead of the
    // merge below.
    EXPECT_TRUE(CheckCommandBarList(bars, &list, &problem)) << problem.GetString();
    bars->RestoreCommandBarList(&list, TRUE);
    return TRUE;
}

}  // namespace

TEST(BarListExchange, EveryStorageRoundTripsAndSavesTheSameBytesAgain)
{
    // Archive: a memory file kept between save and load.
    std::unique_ptr<CMemFile> file;
    // Declared after the file so that it is destroyed first if an assertion leaves the test early:
    // the archive works on the file.
    std::unique_ptr<CArchive> archive;
    std::vector<BYTE> archived;
    Storage archiveStorage{
        "archive",
        [&](BOOL loading) -> CUTKPropExchange* {
            if (loading) {
                // Reads the saved bytes in place, so the vector must not change until close has
                // let go of the file.
                file = std::make_unique<CMemFile>(archived.data(), static_cast<UINT>(archived.size()));
                archive = std::make_unique<CArchive>(file.get(), CArchive::load);
            } else {
                file = std::make_unique<CMemFile>();
                archive = std::make_unique<CArchive>(file.get(), CArchive::store);
            }
            return new CUTKPropExchangeArchive(*archive);
        },
        [&]() {
            if (archive->IsStoring()) {
                // Close pushes the buffered rest into the memory file. The length is taken after
                // that, and before Detach, which hands over the buffer and leaves the file empty.
                archive->Close();
                const UINT length = static_cast<UINT>(file->GetLength());
                BYTE* data = file->Detach();
                archived.assign(data, data + length);
                std::free(data);
            } else {
                // Nothing has to be written after a load, so the archive is just cut off from its
                // file.
                archive->Abort();
            }
            // The archive goes before the file it points to.
            archive.reset();
            file.reset();
        },
        [&]() { return std::string(archived.begin(), archived.end()); }};

    // The process id keeps two test runs at the same time out of each other's keys.
    const std::wstring keyPath = L"Software\\OrvaneTests\\barlist-" + std::to_wstring(::GetCurrentProcessId());
    HKEY key = nullptr;
    ::RegCreateKeyExW(HKEY_CURRENT_USER, keyPath.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    Storage registryStorage{
        "registry",
        [&](BOOL loading) -> CUTKPropExchange* {
            // Only a save clears the old tree. Otherwise entries of an earlier save could remain
            // in the dump and hide a difference; a load needs the tree as it is.
            if (!loading)
                ::RegDeleteTreeW(key, L"Bars");
            return new CUTKPropExchangeRegistry(loading, key, L"Bars");
        },
        [] {},
        [&]() {
            // If the key cannot be opened this stays null and the dump is empty, which the check
            // on the first save reports.
            HKEY bars = nullptr;
            ::RegOpenKeyExW(key, L"Bars", 0, KEY_READ, &bars);
            std::string dump = bars != nullptr ? RegistryDump(bars) : std::string();
            if (bars != nullptr)
                ::RegCloseKey(bars);
            return dump;
        }};

    const std::wstring ini = TempPath(L"barlist.ini");
    Storage iniStorage{
        "INI file",
        [&](BOOL loading) -> CUTKPropExchange* {
            // As with the registry, each save starts without the old file, so the bytes read back
            // come from that save alone.
            if (!loading)
                ::DeleteFileW(ini.c_str());
            auto* px = new CUTKPropExchangeIniFile(loading, nullptr, L"Bars");
            px->AssignFile(ini.c_str());
            return px;
        },
        [] {},
        [&]() { return ReadBytes(ini); }};

    // Lives outside the lambdas, since the load has to find the document that the save filled.
    CComPtr<IXMLDOMDocument> doc;
    Storage xmlStorage{
        "XML",
        [&](BOOL loading) -> CUTKPropExchange* {
            if (!loading) {
                // Lets go of the previous document before its pointer is overwritten by the new
                // one.
                doc.Release();
                ::CoCreateInstance(kDomDocument, nullptr, CLSCTX_INPROC_SERVER, IID_IXMLDOMDocument,
                                   reinterpret_cast<void**>(&doc));
            }
            CComPtr<IXMLDOMNode> node;
            doc->QueryInterface(IID_IXMLDOMNode, reinterpret_cast<void**>(&node));
            return new CUTKPropExchangeXMLNode(loading, node, L"Bars");
        },
        [] {},
        [&]() {
            BSTR xml = nullptr;
            // The string belongs to the caller and is freed after the copy; a null one counts as
            // empty text.
            doc->get_xml(&xml);
            std::wstring text = xml != nullptr ? xml : L"";
            ::SysFreeString(xml);
            return std::string(text.begin(), text.end());
        }};

    for (Storage* storage : {&archiveStorage, &registryStorage, &iniStorage, &xmlStorage}) {
        CUTKCommandBars* source = MakeManager(TRUE);
        const std::string first = Save(source, *storage);
        EXPECT_FALSE(first.empty()) << storage->name;

        // Starts without bars, so whatever is found in it below came out of the storage.
        CUTKCommandBars* fresh = MakeManager(FALSE);
        ASSERT_TRUE(Load(fresh, *storage)) << storage->name;
        CUTKToolBar* mine = fresh->FindCommandBar(300);
        ASSERT_NE(mine, nullptr) << storage->name;
        // Compares with the live controls of the source, which therefore has to stay until the end
        // of the round.
        EXPECT_TRUE(mine->GetControls()->Compare(source->FindCommandBar(300)->GetControls()))
            << storage->name;
        EXPECT_EQ(Captions(mine), L"&Open|&Save|&More") << storage->name;
        // Index 2 is the popup, behind the buttons "&Open" and "&Save".
        auto* more = DYNAMIC_DOWNCAST(CUTKControlPopup, mine->GetControls()->GetAt(2));
        ASSERT_NE(more, nullptr);
        CUTKCommandBar* moreBar = CUTKCommandBar::FromSite(more->GetCommandBarSite());
        ASSERT_NE(moreBar, nullptr) << storage->name;
        EXPECT_EQ(moreBar->GetBarID(), 700u);
        auto* deep = DYNAMIC_DOWNCAST(CUTKControlPopup, moreBar->GetControls()->GetAt(1));
        ASSERT_NE(deep, nullptr);
        CUTKCommandBar* deepBar = CUTKCommandBar::FromSite(deep->GetCommandBarSite());
        ASSERT_NE(deepBar, nullptr) << storage->name;
        EXPECT_EQ(Captions(deepBar), L"Deep one|Deep two") << storage->name;
        CUTKCommandBar* menu = fresh->GetContextMenus()->FindBar(800);
        ASSERT_NE(menu, nullptr) << storage->name;
        EXPECT_EQ(Captions(menu), L"Cut|Paste");
        EXPECT_NE(menu->GetControls()->GetOriginalControls(), nullptr);

        // Overwrites the same storage; the first result is already a copy. The nested popup had no
        // id when it was made, but gathering the list gave it one before the first save wrote
        // anything, so both saves can agree on it.
        const std::string second = Save(fresh, *storage);
        EXPECT_EQ(second, first) << storage->name;
        fresh->InternalRelease();
        source->InternalRelease();
    }
    ::RegCloseKey(key);
    ::RegDeleteTreeW(HKEY_CURRENT_USER, keyPath.c_str());
    ::RegDeleteKeyW(HKEY_CURRENT_USER, keyPath.c_str());
    ::DeleteFileW(ini.c_str());
}

TEST(BarListExchange, OnlyCustomisedBarsAreGatheredAndIdsHandedOut)
{
    StateHost host(TRUE);
    CUTKToolBar* standard = host.AddLooseBar(100, L"Standard");
    CUTKToolBar* format = host.AddLooseBar(101, L"Format");
    CUTKToolBar* hidden = host.AddLooseBar(102, L"Scratch");
    hidden->SetNotSaved(TRUE);
    // This bar loses a button as well, so only the not-saved mark can account for its absence from
    // the list.
    hidden->GetControls()->Remove(hidden->GetControls()->GetAt(0));
    format->GetControls()->Remove(format->GetControls()->GetAt(0));  // customised

    UTK_COMMANDBARS_PROPEXCHANGE_PARAM param;
    param.bSaveOnlyCustomized = TRUE;
    param.pCommandBars = host.m_bars;
    CUTKCommandBarList list(host.m_bars);
    host.m_bars->GenerateCommandBarList(&list, &param);
    EXPECT_FALSE(list.Contains(standard));
    EXPECT_TRUE(list.Contains(format));
    EXPECT_FALSE(list.Contains(hidden));
    EXPECT_EQ(list.GetCount(), 1);

    // A popup without an id gets one from 0x1000000 on; a second walk adds nothing twice.
    CUTKControlPopup* popup = AddPopup(format, 1019, host.m_bars, 0, {L"x"});
    // Emptied so that the next count comes from one new walk: the customised bar and its popup,
    // while the untouched bar still stays out.
    list.RemoveAll();
    host.m_bars->GenerateCommandBarList(&list, &param);
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(CUTKCommandBar::FromSite(popup->GetCommandBarSite())->GetBarID(), 0x1000000u);
    // The id after the one just handed out. Both bars have ids and are in the list by now, so
    // walking the bar directly must leave the count at 2.
    DWORD nextId = 0x1000001;
    format->GenerateCommandBarList(nextId, &list, &param);
    EXPECT_EQ(list.GetCount(), 2);
}

TEST(BarListExchange, ControlsLoadWithoutAParameterRecord)
{
    // Saved with a record, loaded without one: nothing needs the manager the record would name.
    CUTKCommandBars* source = MakeManager(TRUE);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        CUTKPropExchangeArchive px(ar);
        source->FindCommandBar(300)->DoPropExchange(&px);
        // Flushes the archive so that the length read below covers everything written.
        ar.Close();
    }
    const UINT length = static_cast<UINT>(file.GetLength());
    BYTE* data = file.Detach();
    CMemFile in(data, length);
    CArchive ar(&in, CArchive::load);
    CUTKPropExchangeArchive px(ar);
    // This bar is never given a manager, so its controls have to load without one.
    CUTKToolBar* bar = static_cast<CUTKToolBar*>(RUNTIME_CLASS(CUTKToolBar)->CreateObject());
    bar->DoPropExchange(&px);
    EXPECT_EQ(Captions(bar), L"&Open|&Save|&More");
    bar->InternalRelease();
    // Lets go of the memory file before its buffer is freed, as both objects live on to the end of
    // the test.
    ar.Abort();
    std::free(data);
    source->InternalRelease();
}
