// Ribbon tabs and the tab strip. Without windows: hiding the selected tab moves the selection
// (table), a strip's tabs saved and loaded through XML with refusals that leave the tabs as
// they were, copy, the accessibility table and the contextual headers' membership rule. On the
// test ribbon under Xvfb with real input (SendInput): clicks on tabs select them and notify the
// frame; a TCN_SELCHANGING veto keeps the tab and sends no change; a click on the selected tab
// sends nothing; double clicks minimise and restore; the wheel over the ribbon switches tabs;
// Return on the focused strip opens the tab popup only while the ribbon is minimised; tabs
// squeezed below their captions' widths show each caption's start and an ellipsis; Khmer tab and
// group captions show their clusters formed.
#include "tests/toolkit/ribbon/RibbonTestRibbon.h"

#include "tests/support/ScriptInk.h"
#include "tests/support/ToolkitInk.h"
#include "tests/toolkit/common/text/ScriptRunInk.h"
#include "tests/toolkit/common/DrawCanvas.h"
#include "tests/toolkit/common/RealInput.h"
#include "toolkit/common/CUTKPropExchangeXMLNode.h"
#include "toolkit/common/CUTKRef.h"
#include "toolkit/common/text/CUTKScriptLine.h"
#include "toolkit/controls/CUTKControls.h"
#include "toolkit/ribbon/bar/CUTKRibbonBar.h"
#include "toolkit/ribbon/groups/CUTKRibbonControlTab.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroup.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroups.h"
#include "toolkit/ribbon/groups/CUTKRibbonPopupBars.h"
#include "toolkit/ribbon/groups/CUTKRibbonTab.h"
#include "toolkit/ribbon/groups/CUTKRibbonTabContextHeader.h"
#include "toolkit/ribbon/paint/CUTKRibbonPaintManager.h"
#include "toolkit/ribbon/site/RibbonIds.h"
#include "toolkit/tabmanager/CUTKTabPaintManager.h"

#include <windows.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using ribbontest::Event;
using ribbontest::RibbonTestFrame;
using orvane::test::realinput::Buttons;
using orvane::test::realinput::Key;
using orvane::test::realinput::MoveTo;
using orvane::test::realinput::Wheel;

namespace {

const CLSID kDomDocument = {
    0x2933BF90, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};

// ---- a strip without a ribbon ----

// A strip holding tabs of the given captions; the strip is in no bar.
struct Strip {
    explicit Strip(std::vector<const wchar_t*> captions)
    {
        int id = 1;
        for (const wchar_t* caption : captions) {
            CUTKRibbonTab* tab = strip->InsertTab(-1, nullptr);
            tab->SetCaption(caption);
            tab->SetID(id++);
        }
    }
    ~Strip() { strip->InternalRelease(); }
    Strip(const Strip&) = delete;
    Strip& operator=(const Strip&) = delete;

    CUTKRibbonControlTab* strip = new CUTKRibbonControlTab();
};

std::vector<std::wstring> Captions(CUTKRibbonControlTab* strip)
{
    std::vector<std::wstring> captions;
    for (int i = 0; i < strip->GetTabCount(); ++i) {
        captions.emplace_back(strip->GetTab(i)->GetCaption().GetString());
    }
    return captions;
}

TEST(RibbonTabTest, HidingTheSelectedTabSelectsTheFirstVisibleEnabledOne)
{
    // Four tabs A B C D: which are disabled, which are hidden beforehand, which one is
    // selected and hidden, and which one is selected afterwards (-1 none).
    struct Case {
        const char* name;
        std::vector<int> disabled;
        std::vector<int> hiddenBefore;
        int selected;
        int expected;
    };
    const Case cases[] = {
        {"second hidden: back to the first", {}, {}, 1, 0},
        {"first hidden: the next one", {}, {}, 0, 1},
        {"disabled first skipped", {0}, {}, 2, 1},
        {"hidden and disabled skipped", {1}, {0}, 3, 2},
        {"nothing left: none", {0, 1, 2}, {}, 3, -1},
        {"all others hidden: none", {}, {0, 1, 2}, 3, -1},
    };
    for (const Case& c : cases) {
        Strip s({L"&A", L"&B", L"&C", L"&D"});
        for (int i : c.disabled) {
            s.strip->GetTab(i)->SetEnabled(FALSE);
        }
        for (int i : c.hiddenBefore) {
            s.strip->GetTab(i)->SetVisible(FALSE);
        }
        s.strip->SetCurSel(c.selected);
        ASSERT_EQ(s.strip->GetCurSel(), c.selected) << c.name;
        s.strip->GetTab(c.selected)->SetVisible(FALSE);
        EXPECT_EQ(s.strip->GetCurSel(), c.expected) << c.name;
    }
    // Hiding a tab that is not selected, or showing one, leaves the selection alone.
    Strip s({L"&A", L"&B"});
    s.strip->SetCurSel(1);
    s.strip->GetTab(0)->SetVisible(FALSE);
    s.strip->GetTab(0)->SetVisible(TRUE);
    EXPECT_EQ(s.strip->GetCurSel(), 1);
}

// The strip's tabs through an XML exchange.
class StripXml {
public:
    StripXml()
    {
        ::CoCreateInstance(kDomDocument, nullptr, CLSCTX_INPROC_SERVER, IID_IXMLDOMDocument,
                           reinterpret_cast<void**>(&m_doc));
    }
    bool Ready() const { return m_doc != nullptr; }
    void Save(CUTKRibbonControlTab* strip)
    {
        CComPtr<IXMLDOMNode> node;
        m_doc->QueryInterface(IID_IXMLDOMNode, reinterpret_cast<void**>(&node));
        const auto px = UTKAdoptRef<CUTKPropExchange>(
            new CUTKPropExchangeXMLNode(FALSE, node, L"Tabs"));
        px->ExchangeLatestSchema();
        strip->DoPropExchange(px.Get());
    }
    std::wstring Xml() const
    {
        BSTR xml = nullptr;
        m_doc->get_xml(&xml);
        std::wstring text = xml != nullptr ? xml : L"";
        ::SysFreeString(xml);
        return text;
    }
    void SetXml(const std::wstring& text)
    {
        BSTR source = ::SysAllocString(text.c_str());
        VARIANT_BOOL ok = VARIANT_FALSE;
        m_doc->loadXML(source, &ok);
        ::SysFreeString(source);
        ASSERT_EQ(ok, VARIANT_TRUE);
    }
    // TRUE when the load went through; FALSE when it was refused with an archive exception.
    BOOL Load(CUTKRibbonControlTab* strip)
    {
        CComPtr<IXMLDOMNode> node;
        m_doc->QueryInterface(IID_IXMLDOMNode, reinterpret_cast<void**>(&node));
        const auto px = UTKAdoptRef<CUTKPropExchange>(
            new CUTKPropExchangeXMLNode(TRUE, node, L"Tabs"));
        if (!px->OpenStorage()) {
            return FALSE;
        }
        px->ExchangeLatestSchema();
        try {
            strip->DoPropExchange(px.Get());
        } catch (CArchiveException* e) {
            e->Delete();
            return FALSE;
        }
        return TRUE;
    }

private:
    CComPtr<IXMLDOMDocument> m_doc;
};

TEST(RibbonTabTest, StateRoundTripsAndDamagedStateLeavesTheTabs)
{
    StripXml xml;
    if (!xml.Ready()) {
        GTEST_SKIP() << "no XML document object";
    }
    Strip source({L"&Home", L"&Insert", L"&Format"});
    CUTKRibbonTab* format = source.strip->GetTab(2);
    format->SetContextColor(ribbontest::kContextColor);
    format->SetContextCaption(L"Picture Tools");
    format->SetTooltip(L"Picture formatting");
    source.strip->GetTab(1)->SetVisible(FALSE);
    source.strip->SetCurSel(2);
    xml.Save(source.strip);
    const std::wstring saved = xml.Xml();

    Strip loaded({L"Old"});
    ASSERT_TRUE(xml.Load(loaded.strip));
    ASSERT_EQ(Captions(loaded.strip),
              (std::vector<std::wstring>{L"&Home", L"&Insert", L"&Format"}));
    EXPECT_EQ(loaded.strip->GetCurSel(), 2);
    EXPECT_FALSE(loaded.strip->GetTab(1)->IsVisible());
    EXPECT_EQ(loaded.strip->GetTab(2)->GetContextColor(), ribbontest::kContextColor);
    EXPECT_EQ(loaded.strip->GetTab(2)->GetContextCaption(), CString(L"Picture Tools"));
    EXPECT_EQ(loaded.strip->GetTab(2)->GetTooltip(), CString(L"Picture formatting"));
    EXPECT_EQ(loaded.strip->GetTab(0)->GetID(), 1);
    for (int i = 0; i < loaded.strip->GetTabCount(); ++i) {
        EXPECT_EQ(loaded.strip->GetTab(i)->GetTabManager(), loaded.strip);
    }
    // A second save of the loaded tabs is the same text.
    StripXml again;
    again.Save(loaded.strip);
    EXPECT_EQ(again.Xml(), saved);

    // Damaged state is refused whole: the tabs stay as they were. The XML storage keeps the
    // tabs as repeated <Tab> elements, a class only when it is not the plain tab's.
    const auto withClass = [&saved](const wchar_t* className) {
        std::wstring text = saved;
        for (size_t at = text.find(L"<Tab"); at != std::wstring::npos;
             at = text.find(L"<Tab", at + 1)) {
            const wchar_t next = at + 4 < text.size() ? text[at + 4] : L'\0';
            if (next == L' ' || next == L'>' || next == L'/') {
                text.insert(at + 4, std::wstring(L" Class=\"") + className + L"\"");
                return text;
            }
        }
        return std::wstring();
    };
    struct Damage {
        const char* name;
        std::wstring text;
    };
    std::wstring badColour = saved;
    const size_t colourAt = badColour.find(L"ContextColor=\"1\"");
    if (colourAt != std::wstring::npos) {
        badColour.replace(colourAt, 16, L"ContextColor=\"99\"");
    }
    const Damage damages[] = {
        {"a class that is no tab", withClass(L"CUTKRibbonGroup")},
        {"an unknown class", withClass(L"CNoSuchTabClass")},
        {"a context colour out of range", colourAt != std::wstring::npos ? badColour : L""},
    };
    for (const Damage& d : damages) {
        if (d.text.empty()) {
            ADD_FAILURE() << d.name << ": no place for it in\n"
                          << std::string(saved.begin(), saved.end());
            continue;
        }
        const std::wstring& text = d.text;
        StripXml damaged;
        damaged.SetXml(text);
        Strip kept({L"One", L"Two"});
        kept.strip->SetCurSel(1);
        EXPECT_FALSE(damaged.Load(kept.strip)) << d.name;
        EXPECT_EQ(Captions(kept.strip), (std::vector<std::wstring>{L"One", L"Two"})) << d.name;
        EXPECT_EQ(kept.strip->GetCurSel(), 1) << d.name;
    }
}

TEST(RibbonTabTest, CopyMakesTabsOfTheSameClassWithTheSelection)
{
    Strip source({L"&Home", L"&Insert"});
    source.strip->GetTab(1)->SetContextColor(3);
    source.strip->GetTab(1)->SetContextCaption(L"Tools");
    source.strip->SetCurSel(1);
    Strip copy({L"Gone"});
    copy.strip->Copy(source.strip);
    ASSERT_EQ(Captions(copy.strip), (std::vector<std::wstring>{L"&Home", L"&Insert"}));
    EXPECT_NE(copy.strip->GetTab(0), source.strip->GetTab(0));
    EXPECT_EQ(copy.strip->GetCurSel(), 1);
    EXPECT_EQ(copy.strip->GetTab(1)->GetContextColor(), 3);
    EXPECT_EQ(copy.strip->GetTab(1)->GetContextCaption(), CString(L"Tools"));
    EXPECT_EQ(copy.strip->GetTab(1)->GetRuntimeClass(), RUNTIME_CLASS(CUTKRibbonTab));
}

TEST(RibbonTabTest, AccessibilityAnswersForTheStripAndEachTab)
{
    Strip s({L"&Home", L"Save && E&xit", L"&Arrange"});
    s.strip->SetCurSel(1);
    s.strip->GetTab(2)->SetVisible(FALSE);
    IAccessible* acc = s.strip->GetAccessible();
    const auto child = [](long id) {
        VARIANT v;
        ::VariantInit(&v);
        v.vt = VT_I4;
        v.lVal = id;
        return v;
    };
    long count = 0;
    ASSERT_EQ(acc->get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, 3);

    struct Expect {
        long child;
        const wchar_t* name;
        long role;
        long state;
    };
    const long tab = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE;
    const Expect table[] = {
        {1, L"Home", ROLE_SYSTEM_PAGETAB, tab},
        {2, L"Save & Exit", ROLE_SYSTEM_PAGETAB,
         tab | STATE_SYSTEM_SELECTED | STATE_SYSTEM_FOCUSED},
        {3, L"Arrange", ROLE_SYSTEM_PAGETAB, tab | STATE_SYSTEM_INVISIBLE},
    };
    for (const Expect& e : table) {
        BSTR name = nullptr;
        ASSERT_EQ(acc->get_accName(child(e.child), &name), S_OK) << e.child;
        EXPECT_STREQ(name, e.name);
        ::SysFreeString(name);
        VARIANT role;
        ASSERT_EQ(acc->get_accRole(child(e.child), &role), S_OK);
        EXPECT_EQ(role.lVal, e.role);
        VARIANT state;
        ASSERT_EQ(acc->get_accState(child(e.child), &state), S_OK);
        EXPECT_EQ(state.lVal, e.state) << e.child;
        BSTR action = nullptr;
        ASSERT_EQ(acc->get_accDefaultAction(child(e.child), &action), S_OK);
        EXPECT_STREQ(action, L"Switch");
        ::SysFreeString(action);
    }
    VARIANT role;
    ASSERT_EQ(acc->get_accRole(child(CHILDID_SELF), &role), S_OK);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_PAGETABLIST);

    // The default action selects the tab.
    EXPECT_EQ(acc->accDoDefaultAction(child(1)), S_OK);
    EXPECT_EQ(s.strip->GetCurSel(), 0);
    EXPECT_EQ(acc->accSelect(SELFLAG_TAKESELECTION, child(3)), S_OK);
    EXPECT_EQ(s.strip->GetCurSel(), 2);

    // Beyond the tabs: E_INVALIDARG, nothing touched.
    for (long outside : {4L, 100L, -1L}) {
        BSTR name = nullptr;
        EXPECT_EQ(acc->get_accName(child(outside), &name), E_INVALIDARG) << outside;
        VARIANT v;
        EXPECT_EQ(acc->get_accRole(child(outside), &v), E_INVALIDARG) << outside;
        EXPECT_EQ(acc->get_accState(child(outside), &v), E_INVALIDARG) << outside;
        BSTR action = nullptr;
        EXPECT_EQ(acc->get_accDefaultAction(child(outside), &action), E_INVALIDARG);
        EXPECT_EQ(acc->accDoDefaultAction(child(outside)), E_INVALIDARG);
        long x = 1, y = 1, w = 1, h = 1;
        EXPECT_EQ(acc->accLocation(&x, &y, &w, &h, child(outside)), E_INVALIDARG);
    }
    EXPECT_EQ(s.strip->GetCurSel(), 2);
    // Without a bar window a tab has no place on the screen.
    long x = 1, y = 1, w = 1, h = 1;
    EXPECT_EQ(acc->accLocation(&x, &y, &w, &h, child(1)), S_OK);
    EXPECT_EQ(x | y | w | h, 0);
}

TEST(RibbonTabTest, AContextHeaderTakesTabsWithColourAndCaptionOnly)
{
    Strip s({L"&Home", L"&Format", L"&Arrange", L"&Other"});
    CUTKRibbonTab* home = s.strip->GetTab(0);
    CUTKRibbonTab* format = s.strip->GetTab(1);
    CUTKRibbonTab* arrange = s.strip->GetTab(2);
    CUTKRibbonTab* other = s.strip->GetTab(3);
    home->SetContextColor(2);  // a colour without a caption
    for (CUTKRibbonTab* tab : {format, arrange}) {
        tab->SetContextColor(1);
        tab->SetContextCaption(L"Picture Tools");
    }
    other->SetContextColor(1);
    other->SetContextCaption(L"Table Tools");
    EXPECT_FALSE(CUTKRibbonTabContextHeader::IsContextTab(home));
    CUTKRibbonTabContextHeader header(format);
    EXPECT_EQ(format->GetContextHeader(), &header);
    EXPECT_EQ(header.m_strCaption, CString(L"Picture Tools"));
    EXPECT_EQ(header.m_color, 1);
    EXPECT_TRUE(header.Continues(arrange));
    EXPECT_FALSE(header.Continues(other));
    EXPECT_FALSE(header.Continues(home));
    header.Append(arrange);
    EXPECT_EQ(header.m_pLastTab, arrange);
    EXPECT_EQ(arrange->GetContextHeader(), &header);
    EXPECT_EQ(home->GetContextHeader(), nullptr);
}

// ---- the test ribbon with real input ----

// The test ribbon in a theme (6 images, 3 native: classic in the run without visual styles).
class RibbonTabWindowTest : public testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        m_frame = new RibbonTestFrame();
        ribbontest::Options options;
        options.theme = GetParam();
        options.left = 40;
        options.top = 40;
        ASSERT_TRUE(m_frame->CreateHost(options));
        m_frame->ShowWindow(SW_SHOW);
        m_frame->SetForegroundWindow();
        m_frame->UpdateWindow();
        m_frame->PumpFor(300);
        m_strip = m_frame->GetTabControl();
        ASSERT_NE(m_strip, nullptr);
        ASSERT_EQ(m_strip->GetCurSel(), 0);
        ASSERT_FALSE(m_frame->TabScreenRect(1).IsRectEmpty()) << "the tabs were not laid out";
        m_frame->ClearEvents();
    }
    void TearDown() override
    {
        if (m_frame != nullptr && m_frame->GetSafeHwnd() != nullptr) {
            m_frame->DestroyWindow();
        }
        delete m_frame;
        // Double clicks are told apart from the next test's clicks.
        ribbontest::PumpMessages(static_cast<DWORD>(::GetDoubleClickTime()) + 100);
    }

    // A click in the middle of a tab; long enough after the last one not to be a double click.
    void ClickTab(int index)
    {
        WaitOutDoubleClick();
        const CPoint centre = m_frame->TabScreenRect(index).CenterPoint();
        MoveTo(centre);
        m_frame->PumpFor(60);
        Buttons({MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP});
        m_lastClick = ::GetTickCount();
    }
    void DoubleClickTab(int index)
    {
        WaitOutDoubleClick();
        MoveTo(m_frame->TabScreenRect(index).CenterPoint());
        m_frame->PumpFor(60);
        Buttons({MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, MOUSEEVENTF_LEFTDOWN,
                 MOUSEEVENTF_LEFTUP});
        m_lastClick = ::GetTickCount();
    }
    void WaitOutDoubleClick()
    {
        const DWORD wait = ::GetDoubleClickTime() + 100;
        while (::GetTickCount() - m_lastClick < wait) {
            m_frame->PumpFor(20);
        }
    }
    int Notifications(int code) const
    {
        return m_frame->CountEvents(Event::notify, kRibbonIdTabStrip, code);
    }
    // Whether the controls of a tab's groups are shown (not hidden for another tab).
    bool GroupControlShown(int id) const
    {
        CUTKControl* control = m_frame->FindControl(id);
        return control != nullptr && (control->GetHideFlags() & kRibbonHideNotSelected) == 0;
    }
    // Keyboard focus on the strip, as arrow keys leave it while the bar tracks.
    void FocusStrip()
    {
        CUTKRibbonBar* ribbon = m_frame->GetRibbon();
        ribbon->SetTrackingMode(TRUE, FALSE, TRUE);
        ribbon->SetSelected(m_strip->GetIndex(), utkSelectKeyboard);
        m_frame->PumpFor(100);
    }

    RibbonTestFrame* m_frame = nullptr;
    CUTKRibbonControlTab* m_strip = nullptr;
    DWORD m_lastClick = 0;
};

TEST_P(RibbonTabWindowTest, ClickedTabIsSelectedAndTheFrameIsTold)
{
    ClickTab(1);
    ASSERT_TRUE(m_frame->WaitFor([&] { return m_strip->GetCurSel() == 1; }));
    m_frame->PumpFor(100);
    EXPECT_EQ(Notifications(static_cast<int>(TCN_SELCHANGING)), 1);
    EXPECT_EQ(Notifications(static_cast<int>(TCN_SELCHANGE)), 1);
    EXPECT_EQ(Notifications(CUTKRibbonControlTab::kNotifySelectionChanged), 1);
    // In that order: asked, changed, then the strip's own notification.
    std::vector<int> codes;
    for (const Event& e : m_frame->GetEvents()) {
        if (e.kind == Event::notify && e.id == kRibbonIdTabStrip) {
            codes.push_back(e.code);
        }
    }
    EXPECT_EQ(codes, (std::vector<int>{static_cast<int>(TCN_SELCHANGING),
                                       static_cast<int>(TCN_SELCHANGE),
                                       CUTKRibbonControlTab::kNotifySelectionChanged}));
    EXPECT_TRUE(GroupControlShown(ribbontest::kTable));
    EXPECT_FALSE(GroupControlShown(ribbontest::kPaste));
    EXPECT_TRUE(m_frame->GetCommands().empty());

    ClickTab(2);
    ASSERT_TRUE(m_frame->WaitFor([&] { return m_strip->GetCurSel() == 2; }));
    EXPECT_TRUE(GroupControlShown(ribbontest::kStylesGallery));
    EXPECT_FALSE(GroupControlShown(ribbontest::kTable));
}

TEST_P(RibbonTabWindowTest, VetoedChangeKeepsTheTabAndSendsNoChange)
{
    m_frame->m_tabChangingAnswer = 1;
    ClickTab(1);
    ASSERT_TRUE(m_frame->WaitFor(
        [&] { return Notifications(static_cast<int>(TCN_SELCHANGING)) == 1; }));
    m_frame->PumpFor(200);
    EXPECT_EQ(m_strip->GetCurSel(), 0);
    EXPECT_EQ(Notifications(static_cast<int>(TCN_SELCHANGE)), 0);
    EXPECT_EQ(Notifications(CUTKRibbonControlTab::kNotifySelectionChanged), 0);
    EXPECT_TRUE(GroupControlShown(ribbontest::kPaste));
    EXPECT_FALSE(GroupControlShown(ribbontest::kTable));

    // Once the frame lets it, the same click goes through.
    m_frame->m_tabChangingAnswer = 0;
    ClickTab(1);
    ASSERT_TRUE(m_frame->WaitFor([&] { return m_strip->GetCurSel() == 1; }));
    EXPECT_EQ(Notifications(static_cast<int>(TCN_SELCHANGE)), 1);
}

TEST_P(RibbonTabWindowTest, ClickOnTheSelectedTabSendsNothing)
{
    ClickTab(0);
    m_frame->PumpFor(300);
    EXPECT_EQ(m_strip->GetCurSel(), 0);
    EXPECT_EQ(m_frame->CountEvents(Event::notify), 0);
    EXPECT_TRUE(m_frame->GetCommands().empty());
    EXPECT_FALSE(m_frame->GetRibbon()->IsMinimized());
}

TEST_P(RibbonTabWindowTest, DoubleClickOnTheSelectedTabMinimisesAndRestores)
{
    CUTKRibbonBar* ribbon = m_frame->GetRibbon();
    CRect before;
    ribbon->GetWindowRect(&before);
    DoubleClickTab(0);
    ASSERT_TRUE(m_frame->WaitFor([&] { return ribbon->IsMinimized() != FALSE; }));
    m_frame->PumpFor(200);
    EXPECT_EQ(m_frame->CountEvents(Event::minimized, 1), 1);
    CRect minimised;
    ribbon->GetWindowRect(&minimised);
    EXPECT_LT(minimised.Height(), before.Height());
    EXPECT_FALSE(GroupControlShown(ribbontest::kPaste));

    DoubleClickTab(0);
    ASSERT_TRUE(m_frame->WaitFor([&] { return ribbon->IsMinimized() == FALSE; }));
    m_frame->PumpFor(200);
    EXPECT_EQ(m_frame->CountEvents(Event::minimized), 2);
    EXPECT_EQ(m_frame->GetEvents().back().kind, Event::minimized);
    EXPECT_EQ(m_frame->GetEvents().back().id, 0);
    CRect after;
    ribbon->GetWindowRect(&after);
    EXPECT_EQ(after.Height(), before.Height());
    EXPECT_TRUE(GroupControlShown(ribbontest::kPaste));
}

TEST_P(RibbonTabWindowTest, WheelOverTheRibbonSwitchesTabs)
{
    CUTKRibbonBar* ribbon = m_frame->GetRibbon();
    CRect groups;
    ribbon->GetWindowRect(&groups);
    const CPoint over(groups.CenterPoint().x, groups.bottom - 20);
    MoveTo(over);
    m_frame->PumpFor(100);
    // Down (a negative delta) moves forward, up moves back; the ends stop the wheel.
    const struct {
        int delta;
        int expected;
    } steps[] = {{-WHEEL_DELTA, 1}, {-WHEEL_DELTA, 2}, {WHEEL_DELTA, 1}, {WHEEL_DELTA, 0},
                 {WHEEL_DELTA, 0}};
    for (const auto& step : steps) {
        Wheel(step.delta);
        m_frame->WaitFor([&] { return m_strip->GetCurSel() == step.expected; }, 1500);
        m_frame->PumpFor(100);
        EXPECT_EQ(m_strip->GetCurSel(), step.expected) << "delta " << step.delta;
    }
}

TEST_P(RibbonTabWindowTest, ReturnOnTheFocusedStripOpensTheTabPopupOnlyWhenMinimised)
{
    CUTKRibbonBar* ribbon = m_frame->GetRibbon();
    FocusStrip();
    ASSERT_TRUE(m_strip->IsFocused());
    Key(VK_RETURN);
    m_frame->PumpFor(300);
    EXPECT_FALSE(m_strip->IsTabPopupOpen());
    EXPECT_EQ(m_strip->GetCurSel(), 0);
    EXPECT_TRUE(m_frame->GetCommands().empty());
    ribbon->SetTrackingMode(FALSE);
    m_frame->PumpFor(100);

    ribbon->SetMinimized(TRUE);
    m_frame->PumpFor(200);
    FocusStrip();
    ASSERT_TRUE(m_strip->IsFocused());
    Key(VK_RETURN);
    ASSERT_TRUE(m_frame->WaitFor([&] { return m_strip->IsTabPopupOpen() != FALSE; }));
    CUTKRibbonTabPopupToolBar* popup = m_strip->GetTabPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(m_frame->WaitFor([&] {
        return popup->GetSafeHwnd() != nullptr && ::IsWindowVisible(popup->GetSafeHwnd());
    }));
    EXPECT_EQ(popup->GetTab() != nullptr ? popup->GetTab()->GetID() : 0, ribbontest::kTabHome);
    // Below the tab row, not over it: at the row's bottom, the strip's less one (the tabs
    // themselves reach a pixel below the strip, so the popup joins them).
    CRect popupRect;
    popup->GetWindowRect(&popupRect);
    CRect strip = ribbon->GetTabStripRect();
    ribbon->ClientToScreen(&strip);
    EXPECT_EQ(popupRect.top, strip.bottom - 1);
    EXPECT_GT(popupRect.top, m_frame->TabScreenRect(0).top);
    Key(VK_ESCAPE);
    ASSERT_TRUE(m_frame->WaitFor([&] { return m_strip->IsTabPopupOpen() == FALSE; }));
}

TEST_P(RibbonTabWindowTest, TabsOfTheRibbonSpeakWithoutMnemonics)
{
    IAccessible* acc = m_strip->GetAccessible();
    const wchar_t* names[] = {L"Home", L"Insert", L"Format", L"Arrange"};
    for (long child = 1; child <= 4; ++child) {
        VARIANT v;
        ::VariantInit(&v);
        v.vt = VT_I4;
        v.lVal = child;
        BSTR name = nullptr;
        ASSERT_EQ(acc->get_accName(v, &name), S_OK);
        EXPECT_STREQ(name, names[child - 1]);
        ::SysFreeString(name);
        // On the screen where the tab is, and found there by the hit test.
        long x = 0, y = 0, w = 0, h = 0;
        ASSERT_EQ(acc->accLocation(&x, &y, &w, &h, v), S_OK);
        EXPECT_EQ(CRect(x, y, x + w, y + h), m_frame->TabScreenRect(static_cast<int>(child - 1)));
        VARIANT hit;
        ASSERT_EQ(acc->accHitTest(x + w / 2, y + h / 2, &hit), S_OK);
        EXPECT_EQ(hit.vt, VT_I4);
        EXPECT_EQ(hit.lVal, child);
    }
}

TEST_P(RibbonTabWindowTest, ATabWithoutContextCaptionHasNoHeader)
{
    CUTKRibbonTab* insert = m_frame->GetTabById(ribbontest::kTabInsert);
    insert->SetContextColor(3);
    m_frame->GetRibbon()->OnRecalcLayout();
    m_frame->RecalcLayout();
    m_frame->PumpFor(200);
    EXPECT_EQ(insert->GetContextHeader(), nullptr);
    CUTKRibbonTabContextHeader* header =
        m_frame->GetTabById(ribbontest::kTabFormat)->GetContextHeader();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->m_strCaption, CString(ribbontest::kContextCaption));
    EXPECT_EQ(m_frame->GetTabById(ribbontest::kTabArrange)->GetContextHeader(), header);
    EXPECT_EQ(m_frame->GetRibbon()->GetContextHeaders().size(), 1u);
}

// The ink of the screen's pixels in a rectangle (screen coordinates): against the commonest
// colour of the whole rectangle, or of each row where the background is shaded from top to
// bottom (a group's caption band) and the text is short beside the row.
orvane::test::InkPicture InkOnScreen(const CRect& rect, bool rowByRow = false)
{
    std::vector<DWORD> pixels;
    for (const COLORREF c : orvane::test::ReadScreen(rect)) {
        pixels.push_back(static_cast<DWORD>(GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c)));
    }
    if (!rowByRow) {
        return orvane::test::InkOf(pixels, rect.Width(), rect.Height());
    }
    orvane::test::InkPicture picture;
    picture.width = rect.Width();
    picture.height = rect.Height();
    for (int y = 0; y < picture.height; ++y) {
        const auto row = pixels.begin() + static_cast<std::ptrdiff_t>(y) * picture.width;
        const orvane::test::InkPicture line =
            orvane::test::InkOf(std::vector<DWORD>(row, row + picture.width), picture.width, 1);
        picture.ink.insert(picture.ink.end(), line.ink.begin(), line.ink.end());
    }
    return picture;
}

// The ink of a text as the system's DrawText draws it in the font, one line: a text in Latin
// letters is DrawText's own to draw, and Wine's Tahoma spaces its small sizes at its bitmaps'
// widths there, not at the outlines' ones a Uniscribe drawing takes.
orvane::test::InkPicture DrawTextInk(const LOGFONTW& font, const std::wstring& text)
{
    const int width = 40 + 4 * std::abs(static_cast<int>(font.lfHeight)) *
                               static_cast<int>(text.size());
    const int height = 4 * std::abs(static_cast<int>(font.lfHeight)) + 8;
    const std::vector<DWORD> pixels = orvane::test::DrawnPixels(width, height, [&](HDC dc) {
        HFONT handle = ::CreateFontIndirectW(&font);
        HGDIOBJ old = ::SelectObject(dc, handle);
        RECT rect{20, height / 4, width, height};
        ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect,
                    DT_SINGLELINE | DT_NOPREFIX);
        ::SelectObject(dc, old);
        ::DeleteObject(handle);
    });
    return orvane::test::CroppedInk(orvane::test::InkOf(pixels, width, height));
}

// Tabs squeezed narrower than their captions (a narrow frame, long names) show where each
// caption starts, as the system draws it, and end in an ellipsis: a Latin caption its first
// letters at the left, an Arabic one its first word, whichever direction it is laid out in, a
// Khmer one its first word with its clusters formed.
TEST_P(RibbonTabWindowTest, SqueezedTabsShowTheirCaptionsStartAndAnEllipsis)
{
    // How the start is drawn: by DrawText, by script (Uniscribe) in the face its run takes, or
    // by the toolkit's own shaping (Khmer, which Uniscribe under Wine leaves unshaped).
    enum class Drawn { plain, script, toolkit };
    const struct {
        const char* what;
        std::wstring caption;
        std::wstring start;  // what must show whole
        Drawn drawn;
    } tabs[] = {
        {"Latin", L"Presentation timings and notes", L"Pres", Drawn::plain},
        {"Arabic",
         L"\x0645\x0644\x0641 \x0639\x0631\x0636 \x062C\x062F\x064A\x062F "
         L"\x0644\x0644\x062A\x0642\x062F\x064A\x0645 \x0647\x0630\x0627 "
         L"\x0627\x0644\x0623\x0633\x0628\x0648\x0639",
         L"\x0645\x0644\x0641", Drawn::script},
        {"Khmer",
         L"\u1780\u17B6\u179A\u1794\u1784\u17D2\u17A0\u17B6\u1789 "
         L"\u1796\u17C1\u179B\u179C\u17C1\u179B\u17B6 \u1793\u17B7\u1784 "
         L"\u1780\u17C6\u178E\u178F\u17CB\u1785\u17C6\u178E\u17B6\u17C6",
         L"\u1780\u17B6\u179A\u1794\u1784\u17D2\u17A0\u17B6\u1789", Drawn::toolkit},
    };
    for (int i = 0; i < 3; ++i) {
        m_strip->GetItem(i)->SetCaption(tabs[i].caption.c_str());
    }
    m_strip->SetCurSel(3);
    m_frame->SetWindowPos(nullptr, 0, 0, 420, 480, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_frame->RecalcLayout();
    ::RedrawWindow(m_frame->GetSafeHwnd(), nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    m_frame->PumpFor(300);
    LOGFONTW font{};
    ASSERT_NE(::GetObjectW(m_strip->GetPaintManager()->GetFont()->m_hObject, sizeof(font), &font),
              0);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(tabs[i].what);
        const CRect tab = m_frame->TabScreenRect(i);
        ASSERT_FALSE(tab.IsRectEmpty());
        const orvane::test::InkPicture drawn = InkOnScreen(tab);

        // The whole caption is wider than the tab: it is squeezed. The start is drawn in the
        // face the text's runs take (the tab's own, or the one linked for Arabic or Khmer).
        int wide = 0;
        std::wstring face;
        orvane::test::DrawnPixels(8, 8, [&](HDC dc) {
            HFONT handle = ::CreateFontIndirectW(&font);
            HGDIOBJ old = ::SelectObject(dc, handle);
            CUTKScriptLine line;
            if (line.Layout(dc, tabs[i].caption, FALSE)) {
                wide = line.Width();
                face = line.RunFaces().front();
            }
            ::SelectObject(dc, old);
            ::DeleteObject(handle);
        });
        ASSERT_GT(wide, tab.Width()) << "the tab is not squeezed";
        const orvane::test::InkPicture start =
            tabs[i].drawn == Drawn::plain ? DrawTextInk(font, tabs[i].start)
            : tabs[i].drawn == Drawn::script
                ? orvane::test::ScriptRunInk(font, face.c_str(), tabs[i].start)
                : orvane::test::ToolkitInk(font, tabs[i].start);
        ASSERT_GT(start.Count(), 10);

        // The dots with the blank above them that a line's end leaves: three dots alone match
        // anywhere in a clipped word. Uniscribe spaces them as it spaces the letters, in the
        // tab's face or in the one the caption's script took.
        const auto padded = [](const orvane::test::InkPicture& bare) {
            orvane::test::InkPicture dots;
            dots.width = bare.width + 2;
            dots.height = bare.height + 5;
            dots.ink.assign(static_cast<size_t>(dots.width * dots.height), false);
            for (int y = 0; y < bare.height; ++y) {
                for (int x = 0; x < bare.width; ++x) {
                    dots.ink[static_cast<size_t>((y + 5) * dots.width + x + 1)] = bare.At(x, y);
                }
            }
            return dots;
        };
        std::vector<orvane::test::InkPicture> ellipses;
        if (tabs[i].drawn != Drawn::plain) {
            const wchar_t* own = font.lfFaceName;
            for (const wchar_t* in : {own, face.c_str()}) {
                ellipses.push_back(padded(orvane::test::ScriptRunInk(font, in, L"...")));
            }
        } else {
            ellipses.push_back(padded(DrawTextInk(font, L"...")));
        }
        orvane::test::InkMatch where;
        EXPECT_TRUE(orvane::test::HoldsInk(drawn, start, &where))
            << "the caption's start differs in " << where.differing + where.outside << " of "
            << start.Count() << " pixels from the system's drawing of it";
        bool ellipsis = false;
        for (const orvane::test::InkPicture& dots : ellipses) {
            ASSERT_GT(dots.Count(), 2);
            ellipsis = ellipsis || orvane::test::HoldsInk(drawn, dots, &where);
        }
        EXPECT_TRUE(ellipsis) << "no ellipsis: the nearest dots differ in "
                              << where.differing + where.outside << " of "
                              << ellipses.back().Count() << " pixels";
    }
}

// Khmer captions show their clusters formed, as the toolkit's text drawing draws them (which
// toolkit_khmer_crosscheck holds to a browser's drawing): the subscripts under their base and
// the vowels written before it in front, on two tabs in the tabs' font and on a group in the
// ribbon's, not Uniscribe's letters side by side in the order typed, neither in the face linked
// for Khmer (strengthened as the script drawing strengthens it) nor in the caption's own.
TEST_P(RibbonTabWindowTest, AKhmerCaptionShowsItsClustersFormed)
{
    const std::wstring captions[] = {
        L"\u1781\u17D2\u1798\u17C2\u179A",        // subscript Mo, pre-base vowel
        L"\u1794\u17D2\u179A\u1791\u17C1\u179F",  // Coeng Ro, pre-base vowel
        L"\u179F\u17D2\u178F\u17D2\u179A\u17B8",  // two subscripts, Coeng Ro
    };
    for (const std::wstring& caption : captions) {
        // Khmer letters, not control characters an escape became.
        ASSERT_TRUE(std::all_of(caption.begin(), caption.end(),
                                [](wchar_t c) { return c >= 0x1780 && c <= 0x17FF; }));
    }
    CUTKRibbonGroup* group = m_frame->GetTabById(ribbontest::kTabArrange)->GetGroups()->GetAt(0);
    ASSERT_NE(group, nullptr);
    for (int i = 0; i < 2; ++i) {
        m_strip->GetItem(i)->SetCaption(captions[i].c_str());
        ASSERT_EQ(std::wstring(static_cast<const wchar_t*>(m_strip->GetItem(i)->GetCaption())),
                  captions[i]);
    }
    group->SetCaption(captions[2].c_str());
    ASSERT_EQ(std::wstring(static_cast<const wchar_t*>(group->GetCaption())), captions[2]);
    m_strip->SetCurSel(3);
    m_frame->GetRibbon()->OnRecalcLayout();
    m_frame->RecalcLayout();
    ::RedrawWindow(m_frame->GetSafeHwnd(), nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    m_frame->PumpFor(300);

    CUTKRibbonPaintManager* paint = m_frame->GetRibbon()->GetRibbonPaintManager();
    ASSERT_NE(paint, nullptr);
    LOGFONTW tabFont{};
    ASSERT_NE(
        ::GetObjectW(m_strip->GetPaintManager()->GetFont()->m_hObject, sizeof(tabFont), &tabFont),
        0);
    LOGFONTW groupFont{};
    ASSERT_NE(::GetObjectW(paint->GetRibbonFont()->m_hObject, sizeof(groupFont), &groupFont), 0);
    // The band under the group's controls its caption is drawn in.
    CRect band = group->GetRect();
    band.top = band.bottom - std::max(paint->GetGroupCaptionHeight(), 14) - 1;
    m_frame->GetRibbon()->ClientToScreen(&band);
    const struct {
        const char* what;
        CRect rect;
        const LOGFONTW& font;
        bool shaded;
    } places[] = {
        {"tab 0", m_frame->TabScreenRect(0), tabFont, false},
        {"tab 1", m_frame->TabScreenRect(1), tabFont, false},
        {"group", band, groupFont, true},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(places[i].what);
        ASSERT_FALSE(places[i].rect.IsRectEmpty());
        const orvane::test::InkPicture drawn = InkOnScreen(places[i].rect, places[i].shaded);
        const orvane::test::InkPicture formed =
            orvane::test::ToolkitInk(places[i].font, captions[i]);
        ASSERT_GT(formed.Count(), 10);
        orvane::test::InkMatch where;
        EXPECT_TRUE(orvane::test::HoldsInk(drawn, formed, &where))
            << "the caption differs in " << where.differing + where.outside << " of "
            << formed.Count() << " pixels from its clusters formed";
        for (const wchar_t* face : {L"Noto Sans Khmer UI", places[i].font.lfFaceName}) {
            const orvane::test::InkPicture typed =
                orvane::test::ScriptRunInk(places[i].font, face, captions[i]);
            ASSERT_GT(typed.Count(), 10);
            EXPECT_FALSE(orvane::test::HoldsInk(drawn, typed, &where))
                << "the caption's letters stand side by side in the order typed, in "
                << CStringA(face).GetString() << ": " << where.differing + where.outside << " of "
                << typed.Count() << " pixels differ";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Themes, RibbonTabWindowTest, testing::Values(6, 3),
                         [](const testing::TestParamInfo<int>& info) {
                             return info.param == 6 ? std::string("Ribbon")
                                                    : std::string("Native");
                         });

}  // namespace
