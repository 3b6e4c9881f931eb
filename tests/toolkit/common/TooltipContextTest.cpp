// The tooltip context: kinds and style bits, tool records, colours, and the message tables of
// its filter as a recording tooltip window receives them; the module filter serving plain
// framework windows.
#include "tests/toolkit/common/DebugOutputCatcher.h"
#include "tests/toolkit/common/ImageTestImages.h"
#include "tests/toolkit/common/TooltipTestHost.h"
#include "toolkit/common/CUTKImageManager.h"
#include "toolkit/common/CUTKImageManagerIcon.h"
#include "toolkit/common/CUTKToolTipContext.h"
#include "toolkit/common/CUTKToolTipContextKinds.h"
#include "toolkit/common/UTKDrawFunctions.h"
#include "toolkit/markup/host/CUTKMarkupToolTip.h"

#include <cstdlib>
#include <cwchar>
#include <memory>

#include <gtest/gtest.h>

using namespace orvane::test;

// Each row gives the common controls version, the kind asked for, the kind actually kept and the
// resulting style bits. A kind the version cannot support falls back to 0, and GetStyle reports
// the fallback, not the request.
TEST(TooltipContextKinds, StyleBitsFollowTheKind)
{
    struct Case {
        int kind;
        DWORD comctl;
        int expectedKind;
        DWORD expectedStyle;
    } cases[] = {
        {0, 0x50051, 0, TTS_NOPREFIX},
        {2, 0x50051, 2, TTS_NOPREFIX | UTK_TTS_FRAMED | UTK_TTS_NOSHADOW},
        {5, 0x50051, 5, TTS_NOPREFIX | UTK_TTS_OFFICE2007},
        {4, 0x50051, 4, TTS_NOPREFIX},
        {1, 0x50051, 1, TTS_NOPREFIX},
        // balloons need common controls 5.80
        {1, 0x5004F, 0, TTS_NOPREFIX},
        {1, 0x50050, 1, TTS_NOPREFIX},
    };
    for (const Case& c : cases) {
        CUTKToolTipContext context;
        // The version has to be set before the kind, because the balloon fallback depends on it.
        // It is packed with the major number in the high word and the minor in the low: 0x50050 is
        // 5.80 and keeps kind 1, 0x5004F is 5.79 and gives kind 0.
        context.SetComCtlVersion(c.comctl);
        // Passing through kinds 2 and 0 first shows that a kind's bits are replaced and not added
        // up: kind 4 must end with TTS_NOPREFIX alone, without the framed and no-shadow bits kind
        // 2 brought in.
        context.SetStyle(2);
        context.SetStyle(0);
        context.SetStyle(c.kind);
        EXPECT_EQ(context.GetStyle(), c.expectedKind) << c.kind << " " << c.comctl;
        EXPECT_EQ(context.GetToolTipStyle(), c.expectedStyle) << c.kind << " " << c.comctl;
    }
}

TEST(TooltipContextKinds, CreateToolTipMakesTheKindsWindow)
{
    using Ctx = CUTKToolTipContext;
    struct Case {
        int kind;
        // The check is either a dynamic_cast, which also accepts derived classes, or a typeid
        // comparison, which demands exactly CUTKToolTipContextToolTip. Kinds 2 and 5 use the exact
        // form so that a more specialised window cannot pass for the plain one. The unknown kind
        // 42 must fall back to the standard tooltip.
        bool (*is)(CWnd*);
    } cases[] = {
        {0, [](CWnd* w) { return dynamic_cast<Ctx::CStandardToolTip*>(w) != nullptr; }},
        {1, [](CWnd* w) { return dynamic_cast<Ctx::CStandardToolTip*>(w) != nullptr; }},
        {2, [](CWnd* w) { return typeid(*w) == typeid(CUTKToolTipContextToolTip); }},
        {3, [](CWnd* w) { return dynamic_cast<Ctx::CRichEditToolTip*>(w) != nullptr; }},
        {4, [](CWnd* w) { return dynamic_cast<Ctx::CLunaToolTip*>(w) != nullptr; }},
        {5, [](CWnd* w) { return typeid(*w) == typeid(CUTKToolTipContextToolTip); }},
        {6, [](CWnd* w) { return dynamic_cast<Ctx::CHTMLToolTip*>(w) != nullptr; }},
        {7, [](CWnd* w) { return dynamic_cast<CUTKMarkupToolTip*>(w) != nullptr; }},
        {42, [](CWnd* w) { return dynamic_cast<Ctx::CStandardToolTip*>(w) != nullptr; }},
    };
    for (const Case& c : cases) {
        CUTKToolTipContext context;
        // Kind 7 gets its window from the maker installed here; without it CreateToolTip would
        // return the plain context tooltip and the row for kind 7 would fail.
        CUTKMarkupToolTip::Install(&context);
        context.SetComCtlVersion(0x50051);
        context.SetStyle(c.kind);
        CWnd* window = context.CreateToolTip(nullptr);
        ASSERT_NE(window, nullptr) << c.kind;
        EXPECT_TRUE(c.is(window)) << c.kind;
        EXPECT_EQ(window->m_hWnd, nullptr) << "no system window yet";
        // CreateToolTip hands ownership to its caller. As no system window exists yet, deleting
        // the object is all the clean-up needed.
        delete window;
    }
}

// A context whose host installed no markup window: the tip shows plainly, and the missing
// maker is an error line in the debug output; installed, the same context makes the markup
// window and traces nothing.
TEST(TooltipContextKinds, MarkupKindWithoutTheMakerTracesAnError)
{
    // Only the beginning of the message is searched for, so its ending can be reworded without
    // touching this test.
    const wchar_t* const error = L"CUTKToolTipContext: error: a markup tip without";
    DebugOutputCatcher output;
    DebugOutputCatcher::Clear();
    CUTKToolTipContext context;
    context.SetStyle(CUTKToolTipContext::kindMarkup);
    // The kind stays markup although no maker is installed: the fallback happens in CreateToolTip,
    // not in SetStyle. That is why installing the maker later is enough for this same context,
    // with no second SetStyle.
    EXPECT_EQ(context.GetStyle(), CUTKToolTipContext::kindMarkup);
    std::unique_ptr<CWnd> window(context.CreateToolTip(nullptr));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(typeid(*window) == typeid(CUTKToolTipContextToolTip));
    EXPECT_TRUE(output.Contains(error));

    // Clearing before each step ties the output to the next CreateToolTip; the error line from the
    // step above would otherwise make the absence check fail.
    DebugOutputCatcher::Clear();
    CUTKMarkupToolTip::Install(&context);
    std::unique_ptr<CWnd> markup(context.CreateToolTip(nullptr));
    EXPECT_NE(dynamic_cast<CUTKMarkupToolTip*>(markup.get()), nullptr);
    EXPECT_FALSE(output.Contains(error));

    // Another context is not served by this one's maker.
    DebugOutputCatcher::Clear();
    CUTKToolTipContext other;
    other.SetStyle(CUTKToolTipContext::kindMarkup);
    std::unique_ptr<CWnd> plain(other.CreateToolTip(nullptr));
    EXPECT_TRUE(typeid(*plain) == typeid(CUTKToolTipContextToolTip));
    EXPECT_TRUE(output.Contains(error));
}

// Colours resolve in order: a colour set by the caller wins over the kind's own colour, which wins
// over the system tooltip colour. The text colour passes through all three stages here, the
// background only through the system colour and the override.
TEST(TooltipContextColors, DefaultsAndOverrides)
{
    CUTKToolTipContext context;
    EXPECT_EQ(context.GetTipBkColor(), GetSysColor(COLOR_INFOBK));
    EXPECT_EQ(context.GetTipTextColor(), GetSysColor(COLOR_INFOTEXT));
    context.SetStyle(CUTKToolTipContext::kindOffice2007);
    EXPECT_EQ(context.GetTipTextColor(), RGB(76, 76, 76));
    context.SetTipTextColor(RGB(1, 2, 3));
    context.SetTipBkColor(RGB(4, 5, 6));
    EXPECT_EQ(context.GetTipTextColor(), RGB(1, 2, 3));
    EXPECT_EQ(context.GetTipBkColor(), RGB(4, 5, 6));
    // No width was set, so this is the default: half the primary screen, for instance 960 on a
    // screen 1920 pixels wide.
    EXPECT_EQ(context.GetMaxTipWidth(), GetSystemMetrics(SM_CXSCREEN) / 2);
    LOGFONTW tip{};
    LOGFONTW title{};
    // The title font has the tip font's face and differs in weight, so the two must be changed
    // together.
    ASSERT_NE(context.GetFont()->GetLogFont(&tip), 0);
    ASSERT_NE(context.GetTitleFont()->GetLogFont(&title), 0);
    EXPECT_EQ(tip.lfWeight, FW_NORMAL);
    EXPECT_EQ(title.lfWeight, FW_BOLD);
    EXPECT_STREQ(tip.lfFaceName, title.lfFaceName);
}

TEST(TooltipContextRecords, FillToolInfo)
{
    const CRect rect(1, 2, 3, 4);
    {
        TTTOOLINFOW small{};
        // cbSize is how the caller states which form of the record it has. One byte below the
        // first form means the fields may not all be there, so the function has to return before
        // writing any of them.
        small.cbSize = TTTOOLINFOW_V1_SIZE - 1;
        CUTKToolTipContext::FillToolInfo(&small, HWND(0x10), rect, 7, L"text");
        EXPECT_EQ(small.hwnd, nullptr) << "a record below the first form is left alone";
        EXPECT_EQ(small.lpszText, nullptr);
        // A null record must be ignored; there is nothing to compare afterwards, so returning is
        // the check.
        CUTKToolTipContext::FillToolInfo(nullptr, HWND(0x10), rect, 7, L"text");
    }
    struct Case {
        UINT size;
        const wchar_t* title;
        const wchar_t* description;
        // Title and description are copied only as a pair: both must be non-null and not empty,
        // and the record must be of the second form. The first form ends before lParam, so in the
        // last row the extra block may not be touched even though lParam happens to be filled in.
        bool copies;
    } cases[] = {
        {TTTOOLINFOW_V2_SIZE, L"Open", L"Opens a file", true},
        {TTTOOLINFOW_V2_SIZE, L"Open", L"", false},
        {TTTOOLINFOW_V2_SIZE, nullptr, L"Opens a file", false},
        {TTTOOLINFOW_V1_SIZE, L"Open", L"Opens a file", false},
    };
    // The address of a local int stands in the manager's place. FillToolInfoEx may only store the
    // pointer; calling through it would read an int as an object.
    int marker = 0;
    auto* manager = reinterpret_cast<CUTKImageManager*>(&marker);
    for (const Case& c : cases) {
        UTK_TOOLTIP_EXTRAINFO extra{};
        TTTOOLINFOW record{};
        record.cbSize = c.size;
        record.uFlags = TTF_CENTERTIP;
        record.lParam = reinterpret_cast<LPARAM>(&extra);
        CUTKToolTipContext::FillToolInfoEx(&record, HWND(0x10), rect, 7, L"Open", c.title,
                                           c.description, manager);
        EXPECT_EQ(record.hwnd, HWND(0x10));
        EXPECT_EQ(record.uId, 7u);
        EXPECT_TRUE(EqualRect(&record.rect, &rect));
        EXPECT_EQ(record.uFlags, static_cast<UINT>(TTF_CENTERTIP)) << "flags are the caller's";
        ASSERT_NE(record.lpszText, nullptr);
        EXPECT_STREQ(record.lpszText, L"Open");
        EXPECT_NE(record.lpszText, L"Open") << "a heap copy";
        // The strings are released with std::free, so they must come from the malloc family.
        // Freeing the two extra strings further down is fine in the rows without copies, because
        // free accepts null.
        std::free(record.lpszText);
        if (c.copies) {
            ASSERT_NE(extra.lpszTitle, nullptr);
            EXPECT_STREQ(extra.lpszTitle, c.title);
            EXPECT_STREQ(extra.lpszDescription, c.description);
        } else {
            EXPECT_EQ(extra.lpszTitle, nullptr);
            EXPECT_EQ(extra.lpszDescription, nullptr);
        }
        // The image manager does not depend on the texts: the rows with an empty description or a
        // null title still carry it. Only the first form of the record, which has no lParam,
        // leaves it null.
        EXPECT_EQ(extra.pImageManager, c.size == TTTOOLINFOW_V2_SIZE ? manager : nullptr);
        std::free(extra.lpszTitle);
        std::free(extra.lpszDescription);
    }
}

namespace {

// Drives the filter directly, without the framework's message pump. The host offers two tools with
// id 1 and different rectangles, and one with id 2, so a test can show a moved tool and a changed
// tool separately.
class ContextMessages : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The kind of window to make has to be chosen before the first message, because the
        // context creates its tooltip window only when a message needs it.
        m_context.make = TestContext::Make::recording;
        m_context.SetComCtlVersion(0x50051);
        ASSERT_TRUE(m_host.CreateHost(60, 60, 400, 200));
        m_host.tools = {{1, {10, 10, 110, 60}, L"Alpha"},
                        {1, {10, 10, 120, 60}, L"Alpha moved"},
                        {2, {150, 10, 250, 60}, L"Beta"}};
        // Windows of other test programs may take the activation meanwhile: ask again (bounded).
        for (int attempt = 0; attempt < 50 && !IsTopParentActive(m_host.m_hWnd); ++attempt) {
            SetForegroundWindow(m_host.m_hWnd);
            PumpMessages(20);
        }
        // Activation is a precondition and not a detail: a new tool of an inactive host is
        // registered but not switched on, so the expected TTM_ACTIVATE records would be absent. A
        // fatal failure in SetUp also keeps the test body from running.
        ASSERT_TRUE(IsTopParentActive(m_host.m_hWnd));
    }
    // The tool is picked by its index in the host's list through forced, not by the mouse
    // position, so the message point can be the same in each call. The index is not the tool's id:
    // index 2 of the initial list has id 2, but index 1 has id 1.
    void Send(UINT message, int tool)
    {
        m_host.forced = tool;
        MSG msg{};
        msg.hwnd = m_host.m_hWnd;
        msg.message = message;
        msg.pt = m_host.ScreenPoint(1);
        m_context.FilterToolTipMessage(&m_host, &msg);
    }

    TestContext m_context;
    TipHost m_host;
};

// Turns the recorded messages into one line for failure texts; TTM_ACTIVATE with 0 reads as [0x401
// 0 id 0].
std::string Describe(const std::vector<TipRecord>& log)
{
    std::string text;
    for (const TipRecord& r : log) {
        // The longest possible entry has 8 hexadecimal digits and two numbers of 20 digits, 58
        // characters in all, so 64 is enough and snprintf never cuts it.
        char line[64];
        std::snprintf(line, sizeof(line), "[%#x %llu id %llu] ", r.message,
                      static_cast<unsigned long long>(r.wParam),
                      static_cast<unsigned long long>(r.id));
        text += line;
    }
    return text;
}

}  // namespace

// The steps share one context and each starts from the state the previous one left, so they cannot
// be reordered or run singly. For example, the step that only relays relies on tool 0 having been
// registered by the first.
TEST_F(ContextMessages, SequencesOfTheFilter)
{
    struct Expect {
        UINT message;
        WPARAM wParam;
        UINT_PTR id;
    };
    const UINT relay = TTM_RELAYEVENT;
    struct Step {
        const char* name;
        UINT message;
        int tool;  // index into the host's tools, -2: none
        // The order of delete and add matters. A tool is known by its window and id, so a moved
        // rectangle under the same id needs the old entry deleted before the add. A tool with a
        // new id can be added first, and the old one goes only after the relay.
        std::vector<Expect> expected;
    } steps[] = {
        {"first tool: window set up, add, no title, activate, relay",
         WM_MOUSEMOVE,
         0,
         {{TTM_ACTIVATE, 0, 0},
          {TTM_ADDTOOLW, 0, 1},
          {TTM_SETTITLEW, 0, 0},
          {TTM_ACTIVATE, 1, 0},
          {relay, WM_MOUSEMOVE, 0}}},
        {"same tool only relays", WM_MOUSEMOVE, 0, {{relay, WM_MOUSEMOVE, 0}}},
        {"a button release is relayed too", WM_LBUTTONUP, 0, {{relay, WM_LBUTTONUP, 0}}},
        {"moved rectangle: delete, add",
         WM_MOUSEMOVE,
         1,
         {{TTM_DELTOOLW, 0, 1},
          {TTM_ADDTOOLW, 0, 1},
          {TTM_SETTITLEW, 0, 0},
          {TTM_ACTIVATE, 1, 0},
          {relay, WM_MOUSEMOVE, 0}}},
        {"new tool: add, relay, delete the old one",
         WM_MOUSEMOVE,
         2,
         {{TTM_ADDTOOLW, 0, 2},
          {TTM_SETTITLEW, 0, 0},
          {TTM_ACTIVATE, 1, 0},
          {relay, WM_MOUSEMOVE, 0},
          {TTM_DELTOOLW, 0, 1}}},
        {"button down deactivates", WM_LBUTTONDOWN, 2, {{TTM_ACTIVATE, 0, 0}}},
        {"right button down deactivates", WM_RBUTTONDOWN, 2, {{TTM_ACTIVATE, 0, 0}}},
        {"key down deactivates", WM_KEYDOWN, 2, {{TTM_ACTIVATE, 0, 0}}},
        {"non-client button down deactivates", WM_NCLBUTTONDOWN, 2, {{TTM_ACTIVATE, 0, 0}}},
        {"other messages do nothing", WM_MOUSEWHEEL, 2, {}},
        {"no tool: deactivate, relay, delete",
         WM_MOUSEMOVE,
         -2,
         {{TTM_ACTIVATE, 0, 0}, {relay, WM_MOUSEMOVE, 0}, {TTM_DELTOOLW, 0, 2}}},
        {"still no tool: nothing", WM_MOUSEMOVE, -2, {}},
    };
    for (const Step& step : steps) {
        m_context.log.clear();
        Send(step.message, step.tool);
        const std::vector<TipRecord>& log = m_context.log;
        // A wrong count stops the test: the loop below indexes both lists together, and later
        // steps would start from a wrong state.
        ASSERT_EQ(log.size(), step.expected.size()) << step.name << ": " << Describe(log);
        for (size_t i = 0; i < log.size(); ++i) {
            EXPECT_EQ(log[i].message, step.expected[i].message) << step.name << " #" << i;
            EXPECT_EQ(log[i].wParam, step.expected[i].wParam) << step.name << " #" << i;
            EXPECT_EQ(log[i].id, step.expected[i].id) << step.name << " #" << i;
        }
    }
    auto* tip = m_context.OwnTip();
    ASSERT_NE(tip, nullptr);
    // Over the whole table three adds (ids 1, 1, 2) meet three deletes (ids 1, 1, 2), so nothing
    // may remain registered in the window.
    EXPECT_EQ(tip->GetToolCount(), 0) << "every registered tool was deleted again";
}

// After one of these changes the tooltip window no longer has the tool, although the mouse is
// still over it. The context must then forget its remembered tool as well; otherwise the next move
// would count as the same tool, be relayed only, and no tip would appear.
TEST_F(ContextMessages, ANewWindowGetsTheToolUnderTheMouseAgain)
{
    struct Case {
        const char* name;
        void (*change)(CUTKToolTipContext&, TipHost&);
    } cases[] = {
        {"style change", [](CUTKToolTipContext& c, TipHost&) { c.ModifyToolTipStyle(0, 0x100); }},
        {"kind change", [](CUTKToolTipContext& c, TipHost&) { c.SetStyle(4); }},
        {"system window gone",
         [](CUTKToolTipContext& c, TipHost&) { c.GetToolTipWindow()->DestroyWindow(); }},
    };
    for (const Case& c : cases) {
        // Registers the tool first, so that the change really takes something away and the second
        // move would be a plain relay if the context did not notice.
        Send(WM_MOUSEMOVE, 0);
        c.change(m_context, m_host);
        m_context.log.clear();
        Send(WM_MOUSEMOVE, 0);
        // The tip is fetched again after the change, because the earlier window object may have
        // been replaced and an old pointer would dangle.
        auto* tip = m_context.OwnTip();
        ASSERT_NE(tip, nullptr) << c.name;
        EXPECT_EQ(tip->GetToolCount(), 1) << c.name;
        size_t adds = 0;
        for (const TipRecord& r : m_context.log) {
            adds += r.message == TTM_ADDTOOLW ? 1 : 0;
        }
        // Exactly one add is required: none would leave the new window without the tool, two would
        // register it twice.
        EXPECT_EQ(adds, 1u) << c.name << ": " << Describe(m_context.log);
    }
}

TEST_F(ContextMessages, InactiveHostTipsNeedTheAlwaysTipFlag)
{
    // The tooltip window is created while the host is still active, so the steps below show only
    // how a new tool is treated and not how the window is set up.
    Send(WM_MOUSEMOVE, 0);
    auto* tip = m_context.OwnTip();
    ASSERT_NE(tip, nullptr);
    TipHost other;
    ASSERT_TRUE(other.CreateHost(60, 300, 200, 100));
    SetForegroundWindow(other.m_hWnd);
    PumpMessages(20);
    // If the other host failed to take the activation, the first step would switch its tip on and
    // the test would prove nothing.
    ASSERT_FALSE(IsTopParentActive(m_host.m_hWnd));
    m_host.tools.push_back({3,
                            {260, 10, 300, 60},
                            L"Always",
                            nullptr,
                            nullptr,
                            {0, 0, 0, 0},
                            TTF_ALWAYSTIP | TTF_NOTBUTTON});
    struct Step {
        const char* name;
        int tool;
        bool activates;
    } steps[] = {
        {"an inactive host's new tool stays off", 2, false},
        {"the always-tip flag switches it on", 3, true},
    };
    for (const Step& step : steps) {
        m_context.log.clear();
        Send(WM_MOUSEMOVE, step.tool);
        bool activated = false;
        for (const TipRecord& r : m_context.log) {
            // TTM_ACTIVATE is sent for switching off too, so the wParam has to be checked; only
            // TRUE counts as an activation.
            activated |= r.message == TTM_ACTIVATE && r.wParam == TRUE;
            if (r.message == TTM_ADDTOOLW) {
                // TTF_ALWAYSTIP and TTF_NOTBUTTON are flags of the framework for its own filter,
                // not of the tooltip control, so they must be masked out of the record before
                // TTM_ADDTOOLW. The context still has to act on the first of them, as the second
                // step shows.
                EXPECT_EQ(r.flags & (TTF_ALWAYSTIP | TTF_NOTBUTTON), 0u)
                    << "the framework's private bits stay private";
            }
        }
        EXPECT_EQ(activated, step.activates) << step.name << ": " << Describe(m_context.log);
    }
}

TEST_F(ContextMessages, ConfiguredValuesReachTheNewWindow)
{
    // Delay and margin are set before any tooltip window exists, so the context must hold them and
    // send them when the first mouse move creates it. The arguments are initial, reshow and
    // auto-pop time: 700 comes back as the initial delay and 100 as the reshow delay.
    m_context.SetDelayTime(700, 100, 5000);
    m_context.SetMargin(RECT{1, 2, 3, 4});
    Send(WM_MOUSEMOVE, 0);
    // Four records are indexed below. The log holds more than that, since the add, title,
    // activation and relay of the tool follow.
    ASSERT_GE(m_context.log.size(), 4u);
    // reshow, initial, auto-pop in that order, then the deactivation
    EXPECT_EQ(m_context.log[0].message, static_cast<UINT>(TTM_SETDELAYTIME));
    EXPECT_EQ(m_context.log[0].wParam, static_cast<WPARAM>(TTDT_RESHOW));
    EXPECT_EQ(m_context.log[1].wParam, static_cast<WPARAM>(TTDT_INITIAL));
    EXPECT_EQ(m_context.log[2].wParam, static_cast<WPARAM>(TTDT_AUTOPOP));
    EXPECT_EQ(m_context.log[3].message, static_cast<UINT>(TTM_ACTIVATE));
    auto* tip = m_context.OwnTip();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->GetInitialDelay(), 700);
    EXPECT_EQ(tip->GetReshowDelay(), 100);
    EXPECT_TRUE(tip->IsActive());
    EXPECT_EQ(tip->GetToolCount(), 1);
}

TEST_F(ContextMessages, TitlesAndDescriptions)
{
    // With this switched on, a tool shows title and description only if both have text and the two
    // differ. The comparison respects case, so Open with open still counts as two texts. Otherwise
    // the title is cleared with an empty string and icon 0, and the registered plain text stays.
    m_context.ShowTitleAndDescription(TRUE, TTI_WARNING);
    struct Case {
        const wchar_t* title;
        const wchar_t* description;
        WPARAM icon;
        const wchar_t* shownTitle;
        const wchar_t* shownText;  // null: no TTM_UPDATETIPTEXT
    } cases[] = {
        {L"Open", L"Opens a file", TTI_WARNING, L"Open", L"Opens a file"},
        // a description equal to the title shows the plain text
        {L"Open", L"Open", 0, L"", nullptr},
        {L"Open", L"", 0, L"", nullptr},
        {L"Open", L"open", TTI_WARNING, L"Open", L"open"},
    };
    // A new id for each row makes the tool new to the filter. With the same id and rectangle the
    // move would only be relayed, and no title message would be recorded.
    UINT_PTR id = 10;
    for (const Case& c : cases) {
        m_host.tools = {{id, {10, 10, 110, 60}, L"Open", c.title, c.description}};
        m_context.log.clear();
        Send(WM_MOUSEMOVE, 0);
        // Both pointers refer to elements of the log, so they are good only until the log is next
        // cleared or added to.
        const TipRecord* title = nullptr;
        const TipRecord* update = nullptr;
        for (const TipRecord& r : m_context.log) {
            if (r.message == TTM_SETTITLEW) {
                title = &r;
            } else if (r.message == TTM_UPDATETIPTEXTW) {
                update = &r;
            }
        }
        ASSERT_NE(title, nullptr) << id;
        EXPECT_EQ(title->wParam, c.icon) << id;
        EXPECT_EQ(title->text, c.shownTitle) << id;
        if (c.shownText == nullptr) {
            EXPECT_EQ(update, nullptr) << id;
        } else {
            ASSERT_NE(update, nullptr) << id;
            EXPECT_EQ(update->text, c.shownText) << id;
            // The text update must name the tool just registered, or the description would go to
            // another entry.
            EXPECT_EQ(update->id, id);
        }
        auto* tip = m_context.OwnTip();
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(std::wstring(tip->GetTitle()), c.shownTitle) << id;
        ++id;
    }
}

// With TTS_NOPREFIX the text is registered as it is. Without the style the context itself removes
// the mnemonic marks before registering: a single ampersand disappears and a double one becomes
// one, so &Open && Save turns into Open & Save.
TEST_F(ContextMessages, ImagesAndMnemonics)
{
    struct Case {
        bool noPrefix;
        const wchar_t* text;
        const wchar_t* registered;
    } cases[] = {
        {true, L"&Open && Save", L"&Open && Save"},
        {false, L"&Open && Save", L"Open & Save"},
        {false, L"Plain", L"Plain"},
    };
    UINT_PTR id = 20;
    for (const Case& c : cases) {
        if (c.noPrefix) {
            // The first argument holds the bits to remove and the second the bits to add, so the
            // two branches are exact opposites.
            m_context.ModifyToolTipStyle(0, TTS_NOPREFIX);
        } else {
            m_context.ModifyToolTipStyle(TTS_NOPREFIX, 0);
        }
        m_context.ShowImage(TRUE, 100);
        m_host.tools = {{id, {10, 10, 110, 60}, c.text}};
        m_context.log.clear();
        Send(WM_MOUSEMOVE, 0);
        const TipRecord* add = nullptr;
        // Images are switched on but the tool has no manager. The image message is still expected,
        // so that a picture from an earlier tool cannot stay in the window.
        const TipRecord* image = nullptr;
        for (const TipRecord& r : m_context.log) {
            if (r.message == TTM_ADDTOOLW) {
                add = &r;
            } else if (r.message == UTK_TTM_SETIMAGE) {
                image = &r;
            }
        }
        ASSERT_NE(add, nullptr);
        EXPECT_EQ(add->text, c.registered);
        ASSERT_NE(image, nullptr) << "an image (none without a manager) goes with each tool";
        ++id;
    }
}

TEST_F(ContextMessages, ToolImageComesFromItsImageManagerAtImageBasePlusId)
{
    // The manager is reference counted and is given up with InternalRelease at the end, not with
    // delete.
    CUTKImageManager* images = new CUTKImageManager;
    IconImageHandle small(orvane::test::MakeBitmap32(16, 16, [](int, int) { return 0xFF112233u; }));
    IconImageHandle large(orvane::test::MakeBitmap32(32, 32, [](int, int) { return 0xFF445566u; }));
    // Both images are stored under command 102, the image base 100 plus tool id 2. Tool 3
    // therefore looks for 103 and finds nothing.
    ASSERT_TRUE(images->SetIconImage(small, 102, 0, 0, 0));
    ASSERT_TRUE(images->SetIconImage(large, 102, 0, 0, 0));
    struct Case {
        UINT_PTR tool;
        // The width passed to ShowImage: 16 must select the 16-pixel image, and 1 must give the
        // same result as asking the manager for 32.
        int width;
        CUTKImageManagerIcon* expected;
    } cases[] = {
        {2, 16, images->GetImage(102, 16)},
        {2, 1, images->GetImage(102, 32)},
        {3, 16, nullptr},  // no image for command 103
    };
    UINT_PTR previous = 0;
    for (const Case& c : cases) {
        m_context.ShowImage(TRUE, 100, c.width);
        // A fresh id each time, so the tool is new and its image is looked up again.
        m_host.tools = {{c.tool, {10, 10, 110, 60}, L"Tip"}};
        m_host.tools[0].images = images;
        // The rows use tools 2, 2 and 3. At the second row the tool is still registered from the
        // first, so tool 12 is shown in between; tool 2 is then new again and its image is looked
        // up with the new width.
        if (c.tool == previous) {
            m_host.tools = {{c.tool + 10, {10, 10, 110, 60}, L"Other"}};
            Send(WM_MOUSEMOVE, 0);
            m_host.tools = {{c.tool, {10, 10, 110, 60}, L"Tip"}};
            m_host.tools[0].images = images;
        }
        previous = c.tool;
        m_context.log.clear();
        Send(WM_MOUSEMOVE, 0);
        const TipRecord* image = nullptr;
        for (const TipRecord& r : m_context.log) {
            if (r.message == UTK_TTM_SETIMAGE) {
                image = &r;
            }
        }
        ASSERT_NE(image, nullptr) << "tool " << c.tool << " width " << c.width;
        // For an image message the record's id field carries the icon pointer, which is why it is
        // compared with the pointer the manager returned.
        EXPECT_EQ(image->id, reinterpret_cast<UINT_PTR>(c.expected))
            << "tool " << c.tool << " width " << c.width;
    }
    // Guards the table itself: if the manager returned null, or one image for both widths, the
    // comparisons in the loop could pass without showing anything.
    EXPECT_NE(cases[0].expected, nullptr);
    EXPECT_NE(cases[0].expected, cases[1].expected);
    // The tip is switched off and the tool list emptied before the manager is released, because
    // the host's tool record holds a plain pointer to it.
    m_context.DeactivateToolTip();
    m_host.tools.clear();
    images->InternalRelease();
}

TEST_F(ContextMessages, StandardTooltipRegistersTheTool)
{
    // The context now makes its normal window for the kind instead of the recording one, so
    // nothing is logged and the real control is questioned by messages.
    m_context.make = TestContext::Make::kindDefault;
    Send(WM_MOUSEMOVE, 0);
    CWnd* tip = m_context.GetToolTipWindow();
    ASSERT_NE(tip, nullptr);
    ASSERT_NE(tip->m_hWnd, nullptr);
    EXPECT_NE(dynamic_cast<CToolTipCtrl*>(tip), nullptr);
    EXPECT_EQ(tip->SendMessage(TTM_GETTOOLCOUNT), 1);
    // Both bits must be present. With TTS_ALWAYSTIP the control does not hold back tips of
    // inactive windows, so that decision stays with the filter, which switches the tip on or off
    // itself.
    EXPECT_EQ(GetWindowLongW(tip->m_hWnd, GWL_STYLE) & (TTS_NOPREFIX | TTS_ALWAYSTIP),
              TTS_NOPREFIX | TTS_ALWAYSTIP);
    // The host must own the popup: an owned window stays above its owner and is destroyed with it.
    EXPECT_EQ(GetWindow(tip->m_hWnd, GW_OWNER), m_host.m_hWnd);
    // a style change drops the window object
    m_context.ModifyToolTipStyle(0, TTS_NOANIMATE);
    // The style is applied when a window is created, so the change discards the object at once and
    // the next mouse message has to make a new one.
    EXPECT_EQ(m_context.GetToolTipWindow(), nullptr);
}

namespace {

// A framework window that enabled tooltips (or not) and answers its own hit test.
class FrameworkTips : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The context is on the heap because one test destroys it early to see what happens to the
        // installed filter.
        m_context = new TestContext;
        m_context->make = TestContext::Make::recording;
        ASSERT_TRUE(m_served.CreateHost(60, 60, 300, 150));
        ASSERT_TRUE(m_other.CreateHost(60, 260, 300, 150));
        m_served.tools = {{5, {10, 10, 110, 60}, L"Served"}};
        m_other.tools = {{6, {10, 10, 110, 60}, L"Other"}};
        // Only the first host enables tooltips; the second has a tool as well, so its silence
        // later can come only from this call being absent.
        m_served.EnableToolTips(TRUE);
        SetForegroundWindow(m_served.m_hWnd);
        PumpMessages(20);
    }
    void TearDown() override
    {
        // The context goes first, while its filter is still installed. The filter pointer lives in
        // the module's thread state and outlasts the context, so it has to be cleared by hand or
        // it would serve the tests that follow.
        delete m_context;
        AfxGetModuleThreadState()->m_pfnFilterToolTipMessage = nullptr;
        CWnd::CancelToolTips();
    }
    // What the framework's message pump does before dispatching a message.
    static void PreTranslate(HWND window, UINT message, POINT screen)
    {
        MSG msg{};
        msg.hwnd = window;
        msg.message = message;
        msg.pt = screen;
        // A mouse message carries its position twice: pt in screen coordinates, lParam in those of
        // the receiving window. The second is derived from the first so that the two agree for
        // whichever window is passed.
        POINT client = screen;
        ScreenToClient(window, &client);
        msg.lParam = MAKELPARAM(client.x, client.y);
        // The walk begins at the message's window and climbs through its parents; a null stop
        // window lets it run to the top. That is how a message for a plain child control reaches
        // the framework window above it.
        CWnd::WalkPreTranslateTree(nullptr, &msg);
    }
    size_t Count(UINT message) const
    {
        size_t n = 0;
        for (const TipRecord& r : m_context->log) {
            n += r.message == message ? 1 : 0;
        }
        return n;
    }

    TestContext* m_context = nullptr;
    TipHost m_served;
    TipHost m_other;
};

}  // namespace

TEST_F(FrameworkTips, InstalledContextServesWindowsThatEnabledTooltips)
{
    m_context->InstallToolTipFilter();
    EXPECT_EQ(CUTKToolTipContext::GetActiveContext(), m_context);
    PreTranslate(m_served.m_hWnd, WM_MOUSEMOVE, m_served.ScreenPoint(5));
    EXPECT_EQ(Count(TTM_ADDTOOLW), 1u);
    EXPECT_EQ(m_context->GetLastToolInfo().uId, 5u);

    // A child control of the served window is served through it.
    HWND child = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 200, 10, 50, 50,
                                 m_served.m_hWnd, nullptr, nullptr, nullptr);
    ASSERT_NE(child, nullptr);
    PreTranslate(child, WM_MOUSEMOVE, m_served.ScreenPoint(5));
    // The log is not cleared in between, so this counts one relay from the first move and one from
    // the child. The tool is the same, so the second move only relays.
    EXPECT_EQ(Count(TTM_RELAYEVENT), 2u);

    // The mouse over a window that did not enable tooltips registers nothing.
    m_context->log.clear();
    // The point lies on a tool of the second host, so the hit test alone would find one. Nothing
    // at all may be recorded, not even a deactivation.
    PreTranslate(m_other.m_hWnd, WM_MOUSEMOVE, m_other.ScreenPoint(6));
    EXPECT_TRUE(m_context->log.empty()) << Describe(m_context->log);

    // A key press or a click deactivates the tip.
    for (UINT message : {UINT(WM_KEYDOWN), UINT(WM_LBUTTONDOWN)}) {
        m_context->log.clear();
        PreTranslate(m_served.m_hWnd, message, m_served.ScreenPoint(5));
        // The click follows the key press without a mouse move between them, so the tip is already
        // off, yet the deactivation must be sent again.
        ASSERT_EQ(m_context->log.size(), 1u) << message;
        EXPECT_EQ(m_context->log[0].message, static_cast<UINT>(TTM_ACTIVATE));
        EXPECT_EQ(m_context->log[0].wParam, 0u);
    }
}

TEST_F(FrameworkTips, WithoutActiveContextTheFrameworkFilterServes)
{
    m_context->InstallToolTipFilter();
    // The destructor has to withdraw the context as the active one, or the installed filter would
    // go on calling a deleted object.
    delete m_context;
    m_context = nullptr;
    EXPECT_EQ(CUTKToolTipContext::GetActiveContext(), nullptr);
    m_context = new TestContext;  // for TearDown
    AFX_MODULE_THREAD_STATE* state = AfxGetModuleThreadState();
    // The filter function stays installed after its context is gone; with no active context it has
    // to pass the work on to the framework's own tooltip handling.
    ASSERT_NE(state->m_pfnFilterToolTipMessage, nullptr);
    const POINT p = m_served.ScreenPoint(5);
    // The real cursor is moved to the message's point, so code that asks for the cursor position
    // and code that reads the message see the same place.
    SetCursorPos(p.x, p.y);
    PreTranslate(m_served.m_hWnd, WM_MOUSEMOVE, p);
    ASSERT_NE(state->m_pToolTip, nullptr) << "the framework made its own tooltip";
    EXPECT_EQ(state->m_pToolTip->SendMessage(TTM_GETTOOLCOUNT), 1);
    // The replacement context was never installed, so it must not have received the message.
    EXPECT_TRUE(m_context->log.empty());
}
