// Toolbars and popup bars saved, loaded and cloned: archive and XML round trips compared byte for
// byte, defaults that write no key, archive streams cut at every byte refused, merging a loaded
// bar into the running one, the base bar loading a toolbar resource, the popup layout's
// column and width-limit fields, and the command bars letting go of their actions.
#include "tests/toolkit/commandbars/BarsHostFrame.h"

#include "platform/framework/window/CClientDC.h"
#include "tests/toolkit/common/ArchiveRoundTrip.h"
#include "toolkit/commandbars/CUTKCommandBars.h"
#include "toolkit/commandbars/CUTKPopupBar.h"
#include "toolkit/commandbars/CUTKToolBar.h"
#include "toolkit/common/CUTKPropExchangeArchive.h"
#include "toolkit/common/CUTKPropExchangeXMLNode.h"
#include "toolkit/controls/CUTKControl.h"
#include "toolkit/controls/CUTKControlAction.h"
#include "toolkit/controls/CUTKControls.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// Handed to unique_ptr as its deleter: these objects are reference counted, so the end of a scope
// gives one reference back through InternalRelease instead of calling delete on an object someone
// else may still hold.
struct Release {
    void operator()(CCmdTarget* target) const { target->InternalRelease(); }
};
// Takes over the single reference that comes with a new object, a CreatePopupBar or a Clone. A
// pointer borrowed from a bar or a collection must not be wrapped, or its reference would be given
// back twice.
template <class T>
using Held = std::unique_ptr<T, Release>;

const CLSID kDomDocument = {
    0x2933BF90, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};

// The schema both directions use unless a test passes its own. A store and the load of its bytes
// have to name the same number, since values come and go with the schema.
constexpr int kSchema = 36;

Bytes StoreArchive(CUTKCommandBar* bar, int schema = kSchema)
{
    return orvane::test::StoreArchiveBytes(bar, schema);
}

bool LoadArchive(const Bytes& bytes, CUTKCommandBar* bar, int schema = kSchema)
{
    return orvane::test::LoadArchiveBytes(bytes, bar, schema);
}

CComPtr<IXMLDOMDocument> NewDocument()
{
    // The creation is checked with EXPECT because the fatal ASSERT macros compile only in
    // functions that return void.
    CComPtr<IXMLDOMDocument> doc;
    EXPECT_HRESULT_SUCCEEDED(::CoCreateInstance(kDomDocument, nullptr, CLSCTX_INPROC_SERVER,
                                                IID_IXMLDOMDocument,
                                                reinterpret_cast<void**>(&doc)));
    return doc;
}

// QueryInterface adds a reference for the pointer it fills in, and the CComPtr that receives it
// gives that reference back.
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
    std::wstring text;
    // Line breaks and tabs are dropped, so two documents that differ only in how they are laid out
    // compare equal; spaces are kept. The test of p lets a null string through as empty text.
    for (const wchar_t* p = xml; p && *p; ++p) {
        if (*p != L'\r' && *p != L'\n' && *p != L'\t')
            text += *p;
    }
    ::SysFreeString(xml);
    return text;
}

std::wstring StoreXml(CUTKCommandBar* bar)
{
    CComPtr<IXMLDOMDocument> doc = NewDocument();
    {
        // The inner scope ends the exchange before the document's text is taken below, so nothing
        // is still writing to it at that point.
        Held<CUTKPropExchange> px(new CUTKPropExchangeXMLNode(FALSE, AsNode(doc), L"CommandBar"));
        px->m_nSchema = kSchema;
        bar->DoPropExchange(px.get());
    }
    return Xml(AsNode(doc));
}

void LoadXml(const std::wstring& xml, CUTKCommandBar* bar)
{
    CComPtr<IXMLDOMDocument> doc = NewDocument();
    VARIANT_BOOL ok = VARIANT_FALSE;
    BSTR text = ::SysAllocString(xml.c_str());
    doc->loadXML(text, &ok);
    ::SysFreeString(text);
    // A failed ASSERT leaves only this helper. The calling test runs on with a bar that was not
    // loaded and then fails at its own comparison.
    ASSERT_EQ(VARIANT_TRUE, ok);
    Held<CUTKPropExchange> px(new CUTKPropExchangeXMLNode(TRUE, AsNode(doc), L"CommandBar"));
    px->m_nSchema = kSchema;
    bar->DoPropExchange(px.get());
}

// Controls are added in the order of the ids, which the tests later compare position by position.
// The function returns void so that ASSERT_NE can be used; a null control ends the adding but not
// the test that called.
void AddButtons(CUTKCommandBar* bar, std::initializer_list<int> ids)
{
    for (int id : ids) {
        CUTKControl* control = bar->GetControls()->Add(utkControlButton, id);
        ASSERT_NE(control, nullptr);
    }
}

// Temporary controls are ones a bar adds for itself, so they are left out of the comparison. A
// null collection gives an empty list, which lets the controls of a missing snapshot be passed in
// directly.
std::vector<int> Ids(CUTKControls* controls)
{
    std::vector<int> ids;
    for (int i = 0; controls != nullptr && i < controls->GetCount(); ++i) {
        if (!controls->GetAt(i)->IsTemporary())
            ids.push_back(controls->GetAt(i)->GetID());
    }
    return ids;
}

// Each flag set here is the opposite of what a new toolbar has. The XML test depends on that: it
// expects every name in kToolBarKeys in this bar's output and none of them in a plain bar's. The
// title holds <, & and > so that escaping is exercised, and the group start sits on the middle
// button, where a shift by one would show.
Held<CUTKToolBar> FilledToolBar()
{
    Held<CUTKToolBar> bar(new CUTKToolBar());
    bar->SetTitle(L"Standard <&tools>");
    bar->SetBarID(200);
    bar->SetBuiltIn(FALSE);
    bar->SetTearOff(TRUE);
    bar->SetCloseable(FALSE);
    bar->SetContextMenuPresent(FALSE);
    bar->SetCustomizeDialogPresent(FALSE);
    AddButtons(bar.get(), {101, 102, 103});
    bar->GetControl(1)->SetBeginGroup(TRUE);
    return bar;
}

// As with the toolbar, the values differ from a new popup's so that each name in kPopupKeys gets
// written. The four border sides are all different, as are id 333 and width 180, so values
// exchanged for one another would be noticed. The caption carries quotation marks because it ends
// up inside an XML attribute.
Held<CUTKPopupBar> FilledPopup()
{
    Held<CUTKPopupBar> popup(CUTKPopupBar::CreatePopupBar(nullptr));
    popup->SetTitle(L"Tools");
    popup->SetTearOffPopup(L"Torn \"tools\"", 333, 180);
    popup->SetPopupToolBarBorders(CRect(1, 2, 3, 5));
    popup->SetShowShadow(FALSE);
    popup->SetDoubleGripper(TRUE);
    popup->SetContextMenu(TRUE);
    AddButtons(popup.get(), {201, 202});
    return popup;
}

// A value that gains a key needs its name here and a non-default setting in the matching Filled
// function, otherwise the XML test either misses it or fails.
const wchar_t* const kToolBarKeys[] = {L"BuiltIn", L"TearOff", L"Closeable",
                                       L"ContextMenuPresent", L"CustomizeDialogPresent"};
const wchar_t* const kPopupKeys[] = {L"TearOffPopup", L"TearOffCaption", L"TearOffId",
                                     L"TearOffWidth", L"Borders", L"ShowShadow",
                                     L"DoubleGripper", L"ContextMenu"};

// COM is needed for the XML documents. The helpers keep their documents and nodes in local
// variables, so these are released before TearDown closes COM again.
class BarExchange : public ::testing::Test {
protected:
    void SetUp() override { ::CoInitialize(nullptr); }
    void TearDown() override { ::CoUninitialize(); }
};

} // namespace

TEST_F(BarExchange, ToolBarArchiveRoundTripIsByteForByte)
{
    auto stored = FilledToolBar();
    const Bytes first = StoreArchive(stored.get());
    Held<CUTKToolBar> loaded(new CUTKToolBar());
    ASSERT_TRUE(LoadArchive(first, loaded.get()));
    EXPECT_FALSE(loaded->IsBuiltIn());
    EXPECT_TRUE(loaded->IsTearOff());
    EXPECT_FALSE(loaded->IsCloseable());
    EXPECT_FALSE(loaded->IsContextMenuPresent());
    EXPECT_FALSE(loaded->IsCustomizeDialogPresent());
    EXPECT_EQ(loaded->GetTitle(), CString(L"Standard <&tools>"));
    EXPECT_EQ(Ids(loaded->GetControls()), (std::vector<int>{101, 102, 103}));
    EXPECT_TRUE(loaded->GetControl(1)->GetBeginGroup());
    // The getters and this comparison cover different mistakes. A value the store leaves out gives
    // equal bytes both times and is caught only by a getter; a value that is stored but lost by
    // the load is caught here, even if no getter above asks for it.
    EXPECT_EQ(StoreArchive(loaded.get()), first);
}

TEST_F(BarExchange, PopupArchiveRoundTripIsByteForByte)
{
    auto stored = FilledPopup();
    const Bytes first = StoreArchive(stored.get());
    Held<CUTKPopupBar> loaded(CUTKPopupBar::CreatePopupBar(nullptr));
    ASSERT_TRUE(LoadArchive(first, loaded.get()));
    EXPECT_TRUE(loaded->IsTearOffPopup());
    EXPECT_EQ(loaded->GetTearOffCaption(), CString(L"Torn \"tools\""));
    EXPECT_EQ(loaded->GetTearOffID(), 333u);
    EXPECT_EQ(loaded->GetTearOffWidth(), 180);
    EXPECT_EQ(loaded->GetPopupToolBarBorders(), CRect(1, 2, 3, 5));
    EXPECT_FALSE(loaded->IsShowShadow());
    EXPECT_TRUE(loaded->IsDoubleGripper());
    EXPECT_TRUE(loaded->IsContextMenu());
    EXPECT_EQ(Ids(loaded->GetControls()), (std::vector<int>{201, 202}));
    EXPECT_EQ(StoreArchive(loaded.get()), first);
}

TEST_F(BarExchange, ClonesCarryTheSavedValues)
{
    auto popup = FilledPopup();
    Held<CUTKCommandBar> popupClone(popup->Clone(FALSE));
    ASSERT_NE(popupClone, nullptr);
    // Comparing stored bytes checks everything the archive holds, including the controls, without
    // naming each value.
    EXPECT_EQ(StoreArchive(popupClone.get()), StoreArchive(popup.get()));

    auto toolBar = FilledToolBar();
    Held<CUTKCommandBar> clone(toolBar->Clone(FALSE));
    // The cast gives null if the clone is of another class. The result is only a borrowed view;
    // the reference stays with clone.
    auto* toolClone = DYNAMIC_DOWNCAST(CUTKToolBar, clone.get());
    ASSERT_NE(toolClone, nullptr);
    EXPECT_FALSE(toolClone->IsBuiltIn());
    EXPECT_TRUE(toolClone->IsTearOff());
    EXPECT_FALSE(toolClone->IsCloseable());
    EXPECT_EQ(Ids(toolClone->GetControls()), (std::vector<int>{101, 102, 103}));
}

TEST_F(BarExchange, ArchiveCutAtAnyByteIsRefused)
{
    auto toolBar = FilledToolBar();
    auto popup = FilledPopup();
    CUTKCommandBar* bars[] = {toolBar.get(), popup.get()};
    for (CUTKCommandBar* bar : bars) {
        const Bytes whole = StoreArchive(bar);
        // Without a minimum size an empty or tiny stream would let the loop below pass after
        // testing next to nothing.
        ASSERT_GT(whole.size(), 40u);
        // The cut runs from 0 to one byte short of the whole, so the complete stream is not among
        // those that must fail. Since the loss of even the last byte has to be refused, the load
        // may not take a missing tail for default values.
        for (size_t cut = 0; cut < whole.size(); ++cut) {
            // A new bar of the same class for each cut keeps whatever one refused load leaves
            // behind out of the next. CreateObject works from the runtime class, so one loop
            // serves toolbars and popups.
            Held<CUTKCommandBar> target(
                static_cast<CUTKCommandBar*>(bar->GetRuntimeClass()->CreateObject()));
            const Bytes part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
            EXPECT_FALSE(LoadArchive(part, target.get()))
                << bar->GetRuntimeClass()->m_lpszClassName << " cut at " << cut;
        }
    }
}

TEST_F(BarExchange, XmlRoundTripsAndDefaultsWriteNoKey)
{
    struct Case {
        const char* name;
        Held<CUTKCommandBar> filled;
        CRuntimeClass* cls;
        std::vector<const wchar_t*> keys;
    };
    // The cases are pushed one at a time because a Held can be moved but not copied, and a braced
    // list for the vector would have to copy its elements.
    std::vector<Case> cases;
    cases.push_back({"toolbar", Held<CUTKCommandBar>(FilledToolBar().release()),
                     RUNTIME_CLASS(CUTKToolBar),
                     std::vector<const wchar_t*>(std::begin(kToolBarKeys), std::end(kToolBarKeys))});
    cases.push_back({"popup", Held<CUTKCommandBar>(FilledPopup().release()),
                     RUNTIME_CLASS(CUTKPopupBar),
                     std::vector<const wchar_t*>(std::begin(kPopupKeys), std::end(kPopupKeys))});
    for (Case& c : cases) {
        const std::wstring xml = StoreXml(c.filled.get());
        // The equals sign ends the name, so a longer key that merely starts with this one, as
        // ContextMenuPresent starts with ContextMenu, does not count as a match.
        for (const wchar_t* key : c.keys)
            EXPECT_NE(xml.find(std::wstring(key) + L"="), std::wstring::npos) << c.name;
        Held<CUTKCommandBar> loaded(static_cast<CUTKCommandBar*>(c.cls->CreateObject()));
        LoadXml(xml, loaded.get());
        EXPECT_EQ(StoreXml(loaded.get()), xml) << c.name;

        // A bar nobody has changed must leave these keys out altogether. Reading depends on the
        // same rule, because an absent key then has to mean the default.
        Held<CUTKCommandBar> plain(static_cast<CUTKCommandBar*>(c.cls->CreateObject()));
        const std::wstring defaults = StoreXml(plain.get());
        for (const wchar_t* key : c.keys) {
            EXPECT_EQ(defaults.find(std::wstring(key) + L"="), std::wstring::npos)
                << c.name << " wrote a default";
        }
    }
}

TEST_F(BarExchange, OldPopupDataSetsTheGutterStyleBitAndLacksNewerValues)
{
    auto stored = FilledPopup();
    stored->GetControls()->RemoveAll();  // the bar's own values only
    // The bit is cleared here and again on each bar before its load, so where it is found set
    // afterwards, the load itself has set it.
    stored->SetStyleBit22(FALSE);
    for (int schema : {19, 20}) {
        const Bytes bytes = StoreArchive(stored.get(), schema);
        Held<CUTKPopupBar> loaded(CUTKPopupBar::CreatePopupBar(nullptr));
        loaded->SetStyleBit22(FALSE);
        ASSERT_TRUE(LoadArchive(bytes, loaded.get(), schema)) << schema;
        // The boundary is tested from both sides: data of schema 19 must come back with the bit
        // set, while data of schema 20 must leave it clear, as it was stored.
        EXPECT_EQ(loaded->GetStyleBit22(), schema < 20) << schema;
        EXPECT_TRUE(loaded->IsContextMenu()) << schema;
    }
    // Before "ContextMenu" existed it is neither written nor read.
    const Bytes old = StoreArchive(stored.get(), 18);
    Held<CUTKPopupBar> loaded(CUTKPopupBar::CreatePopupBar(nullptr));
    ASSERT_TRUE(LoadArchive(old, loaded.get(), 18));
    // The stored popup has both flags on. At schema 18 only the double gripper makes the trip, and
    // the context menu flag keeps the value of a new popup.
    EXPECT_FALSE(loaded->IsContextMenu());
    EXPECT_TRUE(loaded->IsDoubleGripper());
}

TEST_F(BarExchange, BarsWithControlsSavedAtOlderSchemasLoadBack)
{
    // Each control carries its class reference, whose schema the load reads the control's keys
    // at: it has to be the schema the keys were written at.
    for (int schema = 16; schema <= 20; ++schema) {
        Held<CUTKPopupBar> popup(CUTKPopupBar::CreatePopupBar(nullptr));
        popup->SetTitle(L"Old");
        // Two kinds of control are used so that the load has to restore the right class and type
        // for each, not just a row of plain buttons.
        CUTKControl* button = popup->GetControls()->Add(utkControlButton, 401);
        CUTKControl* split = popup->GetControls()->Add(utkControlSplitButtonPopup, 402);
        ASSERT_NE(button, nullptr);
        ASSERT_NE(split, nullptr);
        button->SetCaption(L"&Open");
        split->SetCaption(L"&Send");
        split->SetBeginGroup(TRUE);
        Held<CUTKToolBar> toolBar(new CUTKToolBar());
        AddButtons(toolBar.get(), {501, 502});
        CUTKCommandBar* bars[] = {popup.get(), toolBar.get()};
        for (CUTKCommandBar* bar : bars) {
            const char* name = bar->GetRuntimeClass()->m_lpszClassName;
            const Bytes bytes = StoreArchive(bar, schema);
            Held<CUTKCommandBar> loaded(
                static_cast<CUTKCommandBar*>(bar->GetRuntimeClass()->CreateObject()));
            ASSERT_TRUE(LoadArchive(bytes, loaded.get(), schema)) << name << " " << schema;
            // This has to stop the test when it fails, because the loop below pairs the two bars'
            // controls by index.
            ASSERT_EQ(Ids(loaded->GetControls()), Ids(bar->GetControls())) << name << schema;
            for (int i = 0; i < bar->GetControlCount(); ++i) {
                CUTKControl* was = bar->GetControl(i);
                CUTKControl* now = loaded->GetControl(i);
                EXPECT_EQ(now->GetRuntimeClass(), was->GetRuntimeClass()) << name << schema;
                EXPECT_EQ(now->GetType(), was->GetType()) << name << schema;
                EXPECT_EQ(now->GetCaption(), was->GetCaption()) << name << schema;
                EXPECT_EQ(now->GetBeginGroup(), was->GetBeginGroup()) << name << schema;
            }
            EXPECT_EQ(StoreArchive(loaded.get(), schema), bytes) << name << " " << schema;
        }
    }
}

TEST_F(BarExchange, OldToolBarDataMakesAMenuBarNotCloseable)
{
    for (int type : {utkBarTypeMenuBar, utkBarTypeNormal}) {
        Held<CUTKToolBar> stored(new CUTKToolBar());
        stored->SetType(type);
        const Bytes bytes = StoreArchive(stored.get(), 16);
        Held<CUTKToolBar> loaded(new CUTKToolBar());
        // Starting from TRUE means the FALSE expected for the menu bar type has to come from the
        // load; for the normal type the bar must still be closeable afterwards.
        loaded->SetCloseable(TRUE);
        ASSERT_TRUE(LoadArchive(bytes, loaded.get(), 16));
        EXPECT_EQ(loaded->IsCloseable(), type != utkBarTypeMenuBar) << type;
    }
}

namespace {

// Answers the merge question box of this thread with a chosen button.
int g_answer = IDNO;
int g_questions = 0;

BOOL CALLBACK AnswerBox(HWND hwnd, LPARAM)
{
    wchar_t cls[16] = {};
    ::GetClassNameW(hwnd, cls, 16);
    // #32770 is the system's window class for dialogs, which message boxes use. The buffer has
    // room for this short name, and a longer class name is cut off and simply does not match. The
    // answer is posted, not sent, so that the enumeration finishes before the box closes.
    if (std::wstring(cls) == L"#32770" && ::IsWindowVisible(hwnd)) {
        ++g_questions;
        ::PostMessageW(hwnd, WM_COMMAND, static_cast<WPARAM>(g_answer), 0);
        // Returning FALSE ends the enumeration, and AnswerTimer takes that as the sign that a box
        // was answered.
        return FALSE;
    }
    return TRUE;
}

// MergeToolBar does not return while its box is open, so the answer has to come from inside. The
// box's own message loop dispatches this timer on the same thread.
void CALLBACK AnswerTimer(HWND, UINT, UINT_PTR id, DWORD)
{
    // EnumThreadWindows returns zero once AnswerBox has stopped it, and the timer then removes
    // itself. Until then it keeps ticking, because the box may not be visible yet at the first
    // tick.
    if (!::EnumThreadWindows(::GetCurrentThreadId(), AnswerBox, 0))
        ::KillTimer(nullptr, id);
}

// A toolbar whose controls and snapshot hold the ids given.
Held<CUTKToolBar> Bar(std::initializer_list<int> original, std::initializer_list<int> current)
{
    Held<CUTKToolBar> bar(new CUTKToolBar());
    bar->SetTitle(L"Standard");
    // The order matters: the snapshot is taken while only the original buttons are in the bar,
    // then they are removed and the current ones added. With no original ids the bar is left
    // without a snapshot.
    if (original.size() > 0) {
        AddButtons(bar.get(), original);
        bar->GetControls()->CreateOriginalControls();
        bar->GetControls()->RemoveAll();
    }
    AddButtons(bar.get(), current);
    return bar;
}

} // namespace

TEST(ToolBarMerge, LoadedBarsMergeUnlessTheBuiltInButtonsChanged)
{
    struct Case {
        const char* name;
        std::initializer_list<int> mineOriginal, mine, loadedOriginal, loaded;
        BOOL silent;
        int answer;              // button pressed when asked
        int questions;           // boxes shown
        BOOL merged;
        std::vector<int> result;          // this bar's controls afterwards
        std::vector<int> resultOriginal;  // and its snapshot
    };
    // With equal snapshots, or none in the loaded bar, the loaded controls are taken over. With
    // different ones a silent merge is refused, and so is one whose loaded bar still matches its
    // own snapshot. Only a customised bar leads to the question: own snapshot {1, 2, 3}, loaded
    // snapshot {1, 2} and loaded controls {2} show one box, where No gives {2} and Yes keeps {1,
    // 2, 3}. This bar's snapshot stays as it was in each case.
    const Case cases[] = {
        {"same built-ins", {1, 2}, {1, 2}, {1, 2}, {2, 5}, FALSE, IDNO, 0, TRUE, {2, 5}, {1, 2}},
        {"loaded without snapshot", {1, 2}, {1, 2}, {}, {7}, FALSE, IDNO, 0, TRUE, {7}, {1, 2}},
        {"changed, silent", {1, 2, 3}, {1, 2, 3}, {1, 2}, {2}, TRUE, IDNO, 0, FALSE,
         {1, 2, 3}, {1, 2, 3}},
        {"changed, not customised", {1, 2, 3}, {1, 2, 3}, {1, 2}, {1, 2}, FALSE, IDNO, 0, FALSE,
         {1, 2, 3}, {1, 2, 3}},
        {"changed, keep customisation", {1, 2, 3}, {1, 2, 3}, {1, 2}, {2}, FALSE, IDNO, 1, TRUE,
         {2}, {1, 2, 3}},
        {"changed, take new built-ins", {1, 2, 3}, {1, 2, 3}, {1, 2}, {2}, FALSE, IDYES, 1, FALSE,
         {1, 2, 3}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        auto mine = Bar(c.mineOriginal, c.mine);
        auto loaded = Bar(c.loadedOriginal, c.loaded);
        g_answer = c.answer;
        g_questions = 0;
        // The timer also runs for the cases that expect no box. A box that appears there anyway is
        // answered and counted, so the test fails instead of hanging.
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, AnswerTimer);
        EXPECT_EQ(mine->MergeToolBar(loaded.get(), c.silent), c.merged) << c.name;
        ::KillTimer(nullptr, timer);
        EXPECT_EQ(g_questions, c.questions) << c.name;
        EXPECT_EQ(Ids(mine->GetControls()), c.result) << c.name;
        EXPECT_EQ(Ids(mine->GetControls()->GetOriginalControls()), c.resultOriginal) << c.name;
    }
}

TEST(BarBaseLoad, APopupBarLoadsAToolbarResourceThroughTheBase)
{
    Held<CUTKPopupBar> popup(CUTKPopupBar::CreatePopupBar(nullptr));
    ASSERT_TRUE(popup->LoadToolBar(128, FALSE));
    EXPECT_EQ(Ids(popup->GetControls()),
              (std::vector<int>{57600, 57601, 32793, 32795, 32869, 32874, 32786, 32834, 32854}));
    for (int i = 0; i < popup->GetControlCount(); ++i) {
        const int id = popup->GetControl(i)->GetID();
        // The zeros in the resource do not become controls; each makes the button after it start a
        // group. That is why exactly the three ids following a zero are expected here.
        EXPECT_EQ(popup->GetControl(i)->GetBeginGroup(), id == 32869 || id == 32834 || id == 32854)
            << id;
    }
    // The base takes no snapshot and leaves the bar id alone: those are the toolbar's.
    EXPECT_EQ(popup->GetControls()->GetOriginalControls(), nullptr);
    EXPECT_EQ(popup->GetBarID(), 0u);
    for (UINT id : {0u, 131u, 999u}) {
        // The good resource is loaded again before each bad one, so a count of 0 afterwards shows
        // that the failed load emptied the bar and not that it was empty already.
        ASSERT_TRUE(popup->LoadToolBar(128, FALSE));
        EXPECT_FALSE(popup->LoadToolBar(id, FALSE)) << id;
        EXPECT_EQ(popup->GetControlCount(), 0) << id;
    }
    ASSERT_TRUE(popup->LoadToolBar(130, TRUE));  // 24 by 24 with icons
    EXPECT_EQ(popup->GetIconSizeField(), CSize(24, 24));
}

TEST(PopupLayoutFields, SeveralColumnsAndTheWidthLimit)
{
    Held<CUTKPopupBar> popup(CUTKPopupBar::CreatePopupBar(nullptr));
    AddButtons(popup.get(), {301, 302, 303});
    RECT work{};
    ASSERT_TRUE(::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    // A caption of 400 wide letters needs far more than a third of the screen, so the width
    // measured below is set by the limit and not by the text.
    popup->GetControl(1)->SetCaption(CString(L'W', 400));
    CDC dc;
    // A memory DC is enough for measuring text. It is detached again at the end before DeleteDC,
    // so the CDC's destructor has nothing left to delete.
    dc.Attach(::CreateCompatibleDC(nullptr));
    CUTKControls* controls = popup->GetControls();

    controls->CalcPopupLayout(&dc, 0, 0, CRect(0, 0, 0, 0));
    EXPECT_FALSE(popup->IsSeveralColumns());
    EXPECT_TRUE(popup->IsWidthLimited());
    // A new popup has the limit on, which holds an item to a third of the work area's right edge:
    // with an edge at 1920, that is 640.
    EXPECT_EQ(popup->GetControl(1)->GetRect().Width(), work.right / 3);

    popup->SetWidthLimited(FALSE);
    controls->CalcPopupLayout(&dc, 0, 0, CRect(0, 0, 0, 0));
    EXPECT_GT(popup->GetControl(1)->GetRect().Width(), work.right / 3);

    // A height limit for one item per column: three columns, and the flag goes again once
    // a single column does.
    const int itemHeight = popup->GetControl(0)->GetRect().Height();
    // With an item height of 20 the limit is 21: the first item fits, a second would end at 40, so
    // each item after the first has to open a new column.
    controls->CalcPopupLayout(&dc, itemHeight + 1, 0, CRect(0, 0, 0, 0));
    EXPECT_TRUE(popup->IsSeveralColumns());
    EXPECT_TRUE(popup->GetControl(2)->GetWrap());
    controls->CalcPopupLayout(&dc, 0, 0, CRect(0, 0, 0, 0));
    EXPECT_FALSE(popup->IsSeveralColumns());
    ::DeleteDC(dc.Detach());
}

TEST(CommandBarsActions, TheManagerReleasesItsActions)
{
    auto* bars = new CUTKCommandBars();
    bars->EnableActions();
    CUTKControlAction* action = bars->CreateAction(4100);
    ASSERT_NE(action, nullptr);
    // The test takes a reference of its own so that the action outlives the manager and its count
    // can still be read. The release of the manager must then lower that count by exactly one.
    action->InternalAddRef();
    const LONG held = action->m_dwRef;
    bars->InternalRelease();
    EXPECT_EQ(action->m_dwRef, held - 1) << "the actions and their references go with the manager";
    action->InternalRelease();
}
