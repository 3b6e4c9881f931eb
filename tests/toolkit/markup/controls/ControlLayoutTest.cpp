// Controls and the scroll viewer without input: button, check box and radio layout, the
// IsChecked text, the toggle order with its events, radio groups, the content rules, the
// viewer's bars, offsets and scroll requests; the scroll-bar thumb beside a real SCROLLBAR
// control's GetScrollBarInfo; and the drawing of buttons and bars, themed (the default under
// Wine) or classic (the run with the visual style off), pixel for pixel
// against the system's own theme parts and frame controls.
#include "tests/toolkit/markup/LayoutTestElements.h"
#include "tests/toolkit/markup/RecordingDevice.h"
#include "tests/toolkit/markup/WindowFreeContext.h"
#include "toolkit/common/CUTKWinThemeWrapper.h"
#include "toolkit/markup/builder/CUTKMarkupTreeBuilder.h"
#include "toolkit/markup/controls/CUTKMarkupButton.h"
#include "toolkit/markup/controls/CUTKMarkupCheckBox.h"
#include "toolkit/markup/controls/CUTKMarkupRadioButton.h"
#include "toolkit/markup/controls/CUTKMarkupScrollBar.h"
#include "toolkit/markup/controls/CUTKMarkupScrollViewer.h"
#include "toolkit/markup/drawing/CUTKMarkupBrush.h"
#include "toolkit/markup/drawing/CUTKMarkupDrawingContext.h"
#include "toolkit/markup/drawing/CUTKMarkupSolidColorBrush.h"
#include "toolkit/markup/elements/CUTKMarkupEventArgs.h"
#include "toolkit/markup/elements/CUTKMarkupStackPanel.h"
#include "toolkit/markup/host/CUTKMarkupContext.h"
#include "toolkit/markup/host/Markup.h"
#include "toolkit/markup/object/CUTKMarkupBool.h"
#include "toolkit/markup/object/CUTKMarkupDependencyProperty.h"
#include "toolkit/markup/object/CUTKMarkupEnum.h"
#include "toolkit/markup/object/CUTKMarkupRoutedEvent.h"
#include "toolkit/markup/object/CUTKMarkupType.h"
#include "toolkit/markup/object/MarkupConverters.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace markuptest;

namespace {

// Drives markup controls by direct calls, without a window or real input, and compares the
// resulting rectangles, states, event names and fills with numbers worked out by hand or read from
// the system. The Controls fixture holds the context, the drawing context and the list of objects
// to release; the Viewer fixture adds a scroll viewer with content 50 wide and 300 high. A layout
// test first measures, then arranges, and only then reads final rectangles or scroll offsets. The
// scroll-bar geometry tests need no fixture, as they call static functions on plain structures.
// The last test builds a context of its own, so the fixture's Windows context has no part in its
// result.
constexpr int U = kMarkupUnbounded;

// True only when the environment variable is exactly "classic", in lower case. An unset variable
// or any other value counts as the themed run, so the expectations that depend on the look default
// to themed.
bool ClassicRun()
{
    const char* run = std::getenv("ORVANE_THEME_RUN");
    return run != nullptr && std::strcmp(run, "classic") == 0;
}

// Cuts each UTF-16 unit down to one char, which keeps ASCII text intact and nothing else. That is
// enough for the markup and the error messages here, which go into test output as narrow strings.
std::string Narrow(const std::u16string& text)
{
    std::string out;
    for (char16_t c : text) {
        out += static_cast<char>(c);
    }
    return out;
}

// Writes "<event>" for every event it is invoked for.
class EventLog : public CUTKMarkupDelegate {
public:
    // The vector is borrowed, not copied: it must be alive whenever an event is raised, and
    // several handlers may share one vector so that it shows the order across different events.
    explicit EventLog(std::vector<std::string>* log) : m_pLog(log) {}
    void Invoke(CUTKMarkupInputElement*, CUTKMarkupRoutedEventArgs* args) override
    {
        std::string name;
        for (const char16_t* c = args->GetEvent()->GetName(); *c != 0; ++c) {
            name += static_cast<char>(*c);
        }
        m_pLog->push_back(name);
    }

private:
    std::vector<std::string>* m_pLog;
};

class Controls : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Runs before the fixture's members are destroyed, so the objects are released while the
        // context that made them still exists.
        for (CUTKMarkupObject* o : m_held) {
            o->Release();
        }
    }
    // A new object of the type, released at the end of the test.
    template <class T>
    T* Make()
    {
        auto* made = static_cast<T*>(m_factory->CreateMarkupObject(T::GetClassType()));
        // The list takes over the reference that creation returned, so a test must not release the
        // object itself.
        m_held.push_back(made);
        return made;
    }
    CUTKMarkupObject* Parse(const char16_t* text)
    {
        CUTKMarkupObject* root = CUTKMarkupTreeBuilder::ParseText(m_factory, text);
        // Markup that does not build gives null, which stays out of the list because TearDown
        // calls Release on every entry. The caller can then read the reason from the factory's
        // GetLastError.
        if (root != nullptr) {
            m_held.push_back(root);
        }
        return root;
    }
    // Content of a fixed size (owned by the control).
    FixedElement* SetFixedContent(CUTKMarkupContentControl* control, int width, int height)
    {
        // The returned pointer is for inspection only: the control owns the content, so the
        // pointer is good for as long as the control keeps that content.
        auto* content = new FixedElement(width, height);
        control->SetValue(CUTKMarkupContentControl::s_contentProperty, content);
        return content;
    }
    // Gives the element the whole rectangle from the origin, not its desired size, so an element
    // that wants less shows how it uses the spare room. Measure has to come first, since the
    // placing rests on the sizes it finds.
    void Layout(CUTKMarkupUIElement* element, int width, int height)
    {
        element->Measure(&m_dc, width, height);
        element->Arrange(MarkupRect{0, 0, width, height});
    }

    // The Windows context: its controls look and measure as the system's own.
    CUTKRef<CUTKMarkupContext> m_context = MarkupCreateContext(nullptr);
    // Initialised from m_context, so it has to stay declared after it: members are initialised in
    // the order of their declaration. It is a plain pointer that m_context keeps alive.
    CUTKMarkupContextBase* m_factory = m_context.Get();
    std::vector<CUTKMarkupObject*> m_held;
    CUTKMarkupDrawingContext m_dc{nullptr, new RecordingDevice()};
};

}  // namespace

TEST_F(Controls, ButtonAsksForItsContentAndFourPixelsOfEdgeOnEachSide)
{
    auto* button = Make<CUTKMarkupButton>();
    FixedElement* content = SetFixedContent(button, 40, 15);
    button->Measure(&m_dc, 200, 100);
    // Content of 40 by 15 plus 4 pixels on each of the four sides gives 48 by 23. The same 8
    // pixels per direction come off what the content is offered: 200 by 100 becomes 192 by 92.
    EXPECT_EQ(button->GetDesiredSize(), (MarkupSize{48, 23}));
    EXPECT_EQ(content->available, (MarkupSize{192, 92}));
    button->Arrange(MarkupRect{0, 0, 48, 23});
    EXPECT_EQ(content->GetFinalRect(), (MarkupRect{4, 4, 44, 19}));

    // Pressed, the content moves by a pixel on the classic face and on a background, not on
    // the themed face (which shows the press itself).
    button->SetValue(CUTKMarkupButtonBase::s_isPressedProperty, CUTKMarkupBool::CreateTrueValue());
    const int moved = ClassicRun() ? 5 : 4;
    // Read with no new Measure or Arrange after the property was set, so the change of the pressed
    // state alone has to move the content. Its size stays 40 by 15 and both edges shift together.
    EXPECT_EQ(content->GetFinalRect(), (MarkupRect{moved, moved, moved + 40, moved + 15}));
    // Clears the pressed state before the background goes in, so that setting it again below is a
    // real change and is seen with the background in place.
    button->SetValue(CUTKMarkupButtonBase::s_isPressedProperty, nullptr);
    button->SetValue(CUTKMarkupControl::s_backgroundProperty, new CUTKMarkupSolidColorBrush(0xC0C0C0));
    button->SetValue(CUTKMarkupButtonBase::s_isPressedProperty, CUTKMarkupBool::CreateTrueValue());
    EXPECT_EQ(content->GetFinalRect(), (MarkupRect{5, 5, 45, 20}));

    auto* bare = Make<CUTKMarkupButton>();
    // With no limit in either direction and no content, only the edges are left: 4 + 4 pixels each
    // way.
    bare->Measure(&m_dc, U, U);
    EXPECT_EQ(bare->GetDesiredSize(), (MarkupSize{8, 8}));
}

// A text given as a button's content sits in the middle of the face, as the system's buttons
// show theirs, whether it came as the Content attribute or as the element's text; an element
// given as content still takes the room its own alignment gives it.
TEST_F(Controls, ButtonCentresItsText)
{
    if (CUTKMarkupType::FindType(u"TextBlock") == nullptr) {
        GTEST_SKIP() << "no text block type in this build: text content has nothing to become";
    }
    // Three spellings of the same text content. The third adds padding that differs on every side,
    // so a mix-up of two sides would show in the expected rectangle.
    for (const char16_t* text : {u"<Button Content='Keep'/>", u"<Button>Keep</Button>",
                                 u"<Button Padding='2,3,4,5' Content='Keep'/>"}) {
        SCOPED_TRACE(Narrow(text));
        auto* button = MarkupCast<CUTKMarkupButton>(Parse(text));
        ASSERT_NE(button, nullptr) << Narrow(m_factory->GetLastError());
        Layout(button, 120, 40);
        CUTKMarkupUIElement* content = button->GetContent();
        ASSERT_NE(content, nullptr);
        const MarkupSize size = content->GetDesiredSize();
        ASSERT_GT(size.cx, 0);
        ASSERT_GT(size.cy, 0);
        // Index 8 is the first character after "<Button" and one separator: 'P' for the Padding
        // case, 'C' for Content and 'K' for the element text. Another markup string in the loop
        // must keep this distinction.
        const bool padded = text[8] == u'P';
        // Edges and padding both come off the 120 by 40 face. With padding 2,3,4,5 the room runs
        // from 4 + 2 = 6 and 4 + 3 = 7 to 120 - 4 - 4 = 112 and 40 - 4 - 5 = 31.
        const MarkupRect room = padded ? MarkupRect{6, 7, 112, 31} : MarkupRect{4, 4, 116, 36};
        // The text's size depends on the font, so the expected place is computed from the measured
        // size. An odd remainder is halved downwards: a spare width of 87 puts the text 43 pixels
        // in from the left of the room.
        const int left = room.left + (room.right - room.left - size.cx) / 2;
        const int top = room.top + (room.bottom - room.top - size.cy) / 2;
        EXPECT_EQ(content->GetFinalRect(), (MarkupRect{left, top, left + size.cx, top + size.cy}));
    }

    auto* fixed = Make<CUTKMarkupButton>();
    FixedElement* content = SetFixedContent(fixed, 40, 15);
    Layout(fixed, 120, 40);
    // An element set as content is not centred at its 40 by 15: it is given the entire room inside
    // the edges. The explicit TextBlock below behaves the same way, so centring belongs to text
    // that was converted, not to the TextBlock type.
    EXPECT_EQ(content->GetFinalRect(), (MarkupRect{4, 4, 116, 36}));
    auto* block = MarkupCast<CUTKMarkupButton>(Parse(u"<Button><TextBlock Text='Keep'/></Button>"));
    ASSERT_NE(block, nullptr) << Narrow(m_factory->GetLastError());
    Layout(block, 120, 40);
    EXPECT_EQ(block->GetContent()->GetFinalRect(), (MarkupRect{4, 4, 116, 36}));
}

TEST_F(Controls, PaddingIsTheBordersPropertyAndAddsToTheEdges)
{
    if (CUTKMarkupControl::s_paddingProperty == nullptr) {
        GTEST_SKIP() << "no border type in this build: the control has no padding to share";
    }
    // Compares property pointers, not names: Border's Padding and the control's padding have to be
    // one and the same property object.
    EXPECT_EQ(CUTKMarkupDependencyProperty::FindProperty(CUTKMarkupType::FindType(u"Border"),
                                                         u"Padding"),
              CUTKMarkupControl::s_paddingProperty);
    auto* button = MarkupCast<CUTKMarkupButton>(Parse(u"<Button Padding='2,3,4,5'/>"));
    ASSERT_NE(button, nullptr) << Narrow(m_factory->GetLastError());
    FixedElement* content = SetFixedContent(button, 40, 15);
    Layout(button, 54, 31);
    // Width 40 + 8 of edges + 2 + 4 of padding is 54, height 15 + 8 + 3 + 5 is 31. The layout uses
    // exactly this size, so the content ends up with its own 40 by 15, starting at 6,7.
    EXPECT_EQ(button->GetDesiredSize(), (MarkupSize{54, 31}));
    EXPECT_EQ(content->GetFinalRect(), (MarkupRect{6, 7, 46, 22}));

    auto* check = MarkupCast<CUTKMarkupCheckBox>(Parse(u"<CheckBox Padding='1'/>"));
    ASSERT_NE(check, nullptr);
    content = SetFixedContent(check, 30, 20);
    Layout(check, 48, 22);
    // A check box has no 4-pixel edge: 16 for the glyph column + 30 + 1 + 1 of padding makes 48,
    // and 20 + 1 + 1 makes 22. The content therefore starts at 16 + 1 = 17 across and 1 down.
    EXPECT_EQ(check->GetDesiredSize(), (MarkupSize{48, 22}));
    EXPECT_EQ(content->GetFinalRect(), (MarkupRect{17, 1, 47, 21}));
}

TEST_F(Controls, CheckAndRadioGlyphsLeaveSixteenPixelsAndAtLeastThirteenHigh)
{
    auto* check = Make<CUTKMarkupCheckBox>();
    check->Measure(&m_dc, 100, 100);
    EXPECT_EQ(check->GetDesiredSize(), (MarkupSize{16, 13}));

    auto* radio = Make<CUTKMarkupRadioButton>();
    FixedElement* content = SetFixedContent(radio, 40, 20);
    radio->Measure(&m_dc, 100, 100);
    EXPECT_EQ(radio->GetDesiredSize(), (MarkupSize{56, 20}));
    // Only the width shrinks, 100 - 16 = 84; the full height is offered because the glyph stands
    // beside the content and not above it.
    EXPECT_EQ(content->available, (MarkupSize{84, 100}));
    radio->Arrange(MarkupRect{0, 0, 56, 20});
    EXPECT_EQ(content->GetFinalRect(), (MarkupRect{16, 0, 56, 20}));

    auto* small = Make<CUTKMarkupCheckBox>();
    SetFixedContent(small, 30, 5);
    small->Measure(&m_dc, U, U);
    // Content 5 high is lower than the glyph, so the height rises to the glyph's 13, while the
    // width is still 16 + 30 = 46.
    EXPECT_EQ(small->GetDesiredSize(), (MarkupSize{46, 13}));

    // The glyph sits in the middle of the render height.
    EXPECT_EQ(MarkupGlyphRect(20), (MarkupRect{0, 4, 13, 17}));
    EXPECT_EQ(MarkupGlyphRect(13), (MarkupRect{0, 0, 13, 13}));
}

TEST_F(Controls, IsCheckedReadsTrueFalseOrEmptyInAnyCase)
{
    struct Case {
        const char16_t* text;
        int state;  // -1: the markup does not build
    };
    // State 2 is the indeterminate one. An empty attribute gives it, whereas a missing attribute
    // leaves the default 0, so the two must not be treated alike. Digits are no accepted spelling:
    // '1' fails to build just as 'maybe' does.
    const Case cases[] = {
        {u"<CheckBox IsChecked='True'/>", 1},   {u"<CheckBox IsChecked='true'/>", 1},
        {u"<CheckBox IsChecked='FALSE'/>", 0},  {u"<CheckBox IsChecked=''/>", 2},
        {u"<CheckBox/>", 0},                    {u"<RadioButton IsChecked='tRuE'/>", 1},
        {u"<CheckBox IsChecked='maybe'/>", -1}, {u"<CheckBox IsChecked='1'/>", -1},
    };
    for (const Case& c : cases) {
        CUTKMarkupObject* root = Parse(c.text);
        if (c.state < 0) {
            EXPECT_EQ(root, nullptr) << Narrow(c.text);
            continue;
        }
        auto* button = MarkupCast<CUTKMarkupToggleButton>(root);
        ASSERT_NE(button, nullptr) << Narrow(c.text) << ": " << Narrow(m_factory->GetLastError());
        EXPECT_EQ(button->GetIsChecked(), c.state) << Narrow(c.text);
    }
}

TEST_F(Controls, ClicksCycleTheStatesAndRaiseOneEventForEachChange)
{
    struct Case {
        bool threeState;
        std::vector<int> states;
        std::vector<std::string> events;
    };
    // Each box starts unchecked at 0. With three states the clicks go 1, 2, 0 and round again;
    // with two they alternate between 1 and 0. In the log the event for the new state precedes
    // Click every time, so a Click handler already reads the new state.
    const Case cases[] = {
        {true,
         {1, 2, 0, 1},
         {"Checked", "Click", "Indeterminate", "Click", "Unchecked", "Click", "Checked", "Click"}},
        {false, {1, 0, 1, 0}, {"Checked", "Click", "Unchecked", "Click", "Checked", "Click",
                               "Unchecked", "Click"}},
    };
    for (const Case& c : cases) {
        auto* check = Make<CUTKMarkupCheckBox>();
        check->SetValue(CUTKMarkupToggleButton::s_isThreeStateProperty,
                        CUTKMarkupBool::CreateValue(c.threeState));
        std::vector<std::string> log;
        // All four events write to the same log, which is what makes their relative order visible.
        // A separate log for each event would prove only the counts.
        for (const CUTKMarkupRoutedEvent* event :
             {CUTKMarkupToggleButton::s_checkedEvent, CUTKMarkupToggleButton::s_uncheckedEvent,
              CUTKMarkupToggleButton::s_indeterminateEvent, CUTKMarkupButtonBase::s_clickEvent}) {
            check->AddHandler(event, new EventLog(&log));
        }
        std::vector<int> states;
        for (std::size_t i = 0; i < c.states.size(); ++i) {
            check->OnClick();
            states.push_back(check->GetIsChecked());
        }
        EXPECT_EQ(states, c.states);
        EXPECT_EQ(log, c.events);
    }
}

TEST_F(Controls, CheckingARadioButtonUnchecksOnlyItsSiblings)
{
    auto* root = static_cast<CUTKMarkupStackPanel*>(Parse(
        u"<StackPanel>"
        u"<StackPanel><RadioButton IsChecked='True'/><RadioButton/><CheckBox IsChecked='True'/>"
        u"</StackPanel>"
        u"<StackPanel><RadioButton IsChecked='True'/><RadioButton/></StackPanel>"
        u"</StackPanel>"));
    ASSERT_NE(root, nullptr) << Narrow(m_factory->GetLastError());
    // Reaches a button by its panel and its place in that panel. The casts are unchecked, so the
    // markup above must keep panels at the outer level and toggle buttons, which includes the
    // check box, at the inner one.
    const auto item = [&](int panel, int index) {
        auto* group = static_cast<CUTKMarkupPanel*>(root->GetVisualChild(panel));
        return static_cast<CUTKMarkupToggleButton*>(group->GetVisualChild(index));
    };
    item(0, 1)->OnClick();
    EXPECT_EQ(item(0, 0)->GetIsChecked(), 0);
    EXPECT_EQ(item(0, 1)->GetIsChecked(), 1);
    EXPECT_EQ(item(0, 2)->GetIsChecked(), 1) << "a check box is no member of the group";
    EXPECT_EQ(item(1, 0)->GetIsChecked(), 1) << "another panel is another group";
    // A click on a checked radio button keeps it checked.
    item(0, 1)->OnClick();
    EXPECT_EQ(item(0, 1)->GetIsChecked(), 1);
    // Sets the state from code instead of clicking: the sibling has to be unchecked on this path
    // too, and the other panel has to stay as it was.
    item(1, 1)->SetIsChecked(1);
    EXPECT_EQ(item(1, 0)->GetIsChecked(), 0);
    EXPECT_EQ(item(0, 1)->GetIsChecked(), 1);
}

TEST_F(Controls, ContentRules)
{
    EXPECT_EQ(Parse(u"<Button><StackPanel/><StackPanel/></Button>"), nullptr);
    // The text is compared in full, position included. The position counts from 1 and is where the
    // second panel has just ended: 8 characters of "<Button>" and twice 13 of "<StackPanel/>" make
    // 34, so the next one is 35.
    EXPECT_EQ(Narrow(m_factory->GetLastError()),
              "'CUTKMarkupButton' already has a child and cannot add 'CUTKMarkupStackPanel'. "
              "'CUTKMarkupButton' can accept only one child.. Line 1, position 35");
    EXPECT_EQ(Parse(u"<ScrollViewer><SolidColorBrush/></ScrollViewer>"), nullptr);
    // Searching backwards from index 0 can match only at the very start, so this is a prefix test:
    // the rest of the message may vary, and a mismatch gives npos instead of 0.
    EXPECT_EQ(Narrow(m_factory->GetLastError()).rfind(
                  "'CUTKMarkupSolidColorBrush' object cannot be added to 'CUTKMarkupScrollViewer'. "
                  "Object cannot be converted to type 'CUTKMarkupUIElement'",
                  0),
              0u)
        << Narrow(m_factory->GetLastError());

    auto* button = MarkupCast<CUTKMarkupButton>(Parse(u"<Button><StackPanel/></Button>"));
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->GetContent(), nullptr);
    EXPECT_EQ(button->GetVisualChildrenCount(), 1);
    EXPECT_EQ(button->GetContent()->GetLogicalParent(), button);

    CUTKMarkupType* textBlock = CUTKMarkupType::FindType(u"TextBlock");
    if (textBlock == nullptr) {
        // Skips only the text part; the content checks above have already run by then and still
        // count.
        GTEST_SKIP() << "no text block type in this build: text content has nothing to become";
    }
    auto* labelled =
        MarkupCast<CUTKMarkupButton>(Parse(u"<Button Foreground='#0000FF'>Play</Button>"));
    ASSERT_NE(labelled, nullptr) << Narrow(m_factory->GetLastError());
    ASSERT_NE(labelled->GetContent(), nullptr);
    EXPECT_TRUE(labelled->GetContent()->IsKindOf(textBlock));
    // The control's Foreground is the text elements' own property: the text inherits it.
    ASSERT_NE(CUTKMarkupControl::s_foregroundProperty, nullptr);
    EXPECT_EQ(CUTKMarkupDependencyProperty::FindProperty(textBlock, u"Foreground"),
              CUTKMarkupControl::s_foregroundProperty);
    auto* brush = MarkupCast<CUTKMarkupBrush>(
        labelled->GetContent()->GetValue(CUTKMarkupControl::s_foregroundProperty));
    ASSERT_NE(brush, nullptr);
    // The markup writes colours as red, green, blue, and the hint colour is 0x00BBGGRR, so blue
    // '#0000FF' comes back as 0xFF0000.
    EXPECT_EQ(brush->GetHintColor(), 0xFF0000u);
}

// ---- scroll viewer ----------------------------------------------------------------------------

namespace {

class Viewer : public Controls {
protected:
    void SetUp() override
    {
        // Made through the base fixture, so its TearDown releases the viewer; the content belongs
        // to the viewer and is not held separately.
        viewer = Make<CUTKMarkupScrollViewer>();
        content = SetFixedContent(viewer, 50, 300);
    }
    void SetVisibility(CUTKMarkupDependencyProperty* property, int value)
    {
        viewer->SetValue(property, CUTKMarkupEnum::CreateValue(value));
    }

    CUTKMarkupScrollViewer* viewer = nullptr;
    FixedElement* content = nullptr;
};

}  // namespace

TEST_F(Viewer, ContentTallerThanTheViewportGetsAVerticalBarWithItsRange)
{
    Layout(viewer, 100, 100);
    const int bar = GetSystemMetrics(SM_CXVSCROLL);
    CUTKMarkupScrollBar* vertical = viewer->GetBar(1);
    ASSERT_NE(vertical, nullptr);
    EXPECT_EQ(viewer->GetBar(0), nullptr);
    EXPECT_EQ(viewer->GetGripper(), nullptr);
    // The horizontal default measures the content with the width left beside the bar.
    EXPECT_EQ(content->available, (MarkupSize{100 - bar, U}));
    EXPECT_EQ(vertical->GetFinalRect(), (MarkupRect{100 - bar, 0, 100, 100}));
    EXPECT_EQ(vertical->GetScrollData().nMin, 0);
    // The range is inclusive: content 300 high gives 0..299. With a page of 100 the largest offset
    // is 299 - 100 + 1 = 200, the point at which the last content row touches the bottom of the
    // viewport.
    EXPECT_EQ(vertical->GetScrollData().nMax, 299);
    EXPECT_EQ(vertical->GetScrollData().nPage, 100u);
    EXPECT_EQ(viewer->GetMaxOffset(1), 200);
    EXPECT_TRUE(vertical->IsScrollable());
    EXPECT_EQ(viewer->GetVisualChild(0), content);
    EXPECT_EQ(viewer->GetVisualChild(1), vertical);
    EXPECT_EQ(vertical->GetLogicalParent(), viewer);
}

TEST_F(Viewer, ScrollRequestsMoveTheOffsetWithinTheRange)
{
    Layout(viewer, 100, 100);
    struct Case {
        int from;
        int code;
        int position;
        int to;
    };
    // The codes follow the Windows SB_ scroll requests. A line is 16 pixels and a page is the
    // 100-pixel viewport, with every result held in 0..200: 195 + 16 = 211 becomes 200, and 50 -
    // 100 becomes 0. Only the thumb codes 4 and 5 use the position, and they are clamped as well,
    // 999 to 200 and -5 to 0. Code 8 ends a scroll and moves nothing.
    const Case cases[] = {
        {195, 1, 0, 200}, {100, 1, 0, 116}, {10, 0, 0, 0},   {50, 2, 0, 0},  {150, 3, 0, 200},
        {20, 3, 0, 120},  {120, 6, 0, 0},   {0, 7, 0, 200},   {0, 4, 77, 77}, {0, 5, 150, 150},
        {30, 5, 999, 200}, {30, 4, -5, 0},  {40, 8, 0, 40},
    };
    for (const Case& c : cases) {
        viewer->SetOffset(1, c.from);
        // Stops the test if the start was not taken, since the result of the request would then
        // mean nothing. The bar's own position has to follow the offset at once, without another
        // layout.
        ASSERT_EQ(viewer->GetOffset(1), c.from);
        ASSERT_EQ(viewer->GetBar(1)->GetScrollData().nPos, c.from);
        viewer->ScrollByRequest(1, c.code, c.position);
        EXPECT_EQ(viewer->GetOffset(1), c.to) << "from " << c.from << " code " << c.code;
        // The content moves with the offset.
        EXPECT_EQ(content->GetFinalRect().top, -c.to);
    }
    // No horizontal bar: horizontal requests do nothing.
    viewer->ScrollByRequest(0, 7, 0);
    EXPECT_EQ(viewer->GetOffset(0), 0);
}

TEST_F(Viewer, OneWheelTurnOfAnySizeScrollsByFortyEight)
{
    Layout(viewer, 100, 100);
    // Only the sign of the delta counts: negative scrolls down, positive scrolls up, always by 48,
    // three lines of 16. The turns build on one another: 0, 48, 96, 48, 96, 48.
    const struct {
        int delta;
        int to;
    } turns[] = {{-1, 48}, {-1000, 96}, {120, 48}, {-120, 96}, {7, 48}};
    for (const auto& turn : turns) {
        auto* args = new CUTKMarkupMouseWheelEventArgs(viewer, turn.delta);
        viewer->OnMouseWheel(args);
        EXPECT_TRUE(args->IsHandled());
        // The test holds its own reference to the arguments, so they can be dropped only after the
        // handled flag has been read.
        args->Release();
        EXPECT_EQ(viewer->GetOffset(1), turn.to) << turn.delta;
    }
}

TEST_F(Viewer, AShrinkingContentPullsTheOffsetBack)
{
    Layout(viewer, 100, 100);
    viewer->SetOffset(1, 200);
    content->Resize(50, 250);
    Layout(viewer, 100, 100);
    // The new largest offset is 250 - 100 = 150, so the old 200 no longer fits and the next layout
    // cuts it. Content of 60 then fits entirely, which leaves 0 as the only valid offset.
    EXPECT_EQ(viewer->GetOffset(1), 150);
    EXPECT_EQ(content->GetFinalRect().top, -150);
    content->Resize(50, 60);
    Layout(viewer, 100, 100);
    EXPECT_EQ(viewer->GetOffset(1), 0);
}

TEST_F(Viewer, VisibilityRules)
{
    const int bar = GetSystemMetrics(SM_CXVSCROLL);
    // Auto: a bar only for the taller content.
    SetVisibility(CUTKMarkupScrollViewer::s_verticalScrollBarVisibilityProperty,
                  CUTKMarkupScrollViewer::Auto);
    Layout(viewer, 100, 100);
    EXPECT_NE(viewer->GetBar(1), nullptr);
    viewer->SetOffset(1, 120);
    content->Resize(50, 80);
    Layout(viewer, 100, 100);
    EXPECT_EQ(viewer->GetBar(1), nullptr);
    EXPECT_EQ(viewer->GetOffset(1), 0) << "a dropped bar loses its offset";
    // Without a bar the content is offered the full width of 100 again, while its height stays
    // unbounded.
    EXPECT_EQ(content->available, (MarkupSize{100, U}));

    // Visible: always there, disabled while the content fits.
    SetVisibility(CUTKMarkupScrollViewer::s_verticalScrollBarVisibilityProperty,
                  CUTKMarkupScrollViewer::Visible);
    Layout(viewer, 100, 100);
    ASSERT_NE(viewer->GetBar(1), nullptr);
    EXPECT_FALSE(viewer->GetBar(1)->IsScrollable());
    // The point lies in the middle of the bar, yet a bar with nothing to scroll reports no part at
    // all.
    EXPECT_EQ(viewer->GetBar(1)->HitTestPart(bar / 2, 50), 0);

    // Disabled: the content gets the viewport's height and no bar.
    SetVisibility(CUTKMarkupScrollViewer::s_verticalScrollBarVisibilityProperty,
                  CUTKMarkupScrollViewer::Disabled);
    Layout(viewer, 100, 100);
    EXPECT_EQ(viewer->GetBar(1), nullptr);
    EXPECT_EQ(content->available, (MarkupSize{100, 100}));

    // Both bars: the gripper fills the corner, last of the visual children.
    content->Resize(300, 300);
    SetVisibility(CUTKMarkupScrollViewer::s_verticalScrollBarVisibilityProperty,
                  CUTKMarkupScrollViewer::Visible);
    SetVisibility(CUTKMarkupScrollViewer::s_horizontalScrollBarVisibilityProperty,
                  CUTKMarkupScrollViewer::Auto);
    Layout(viewer, 100, 100);
    ASSERT_NE(viewer->GetBar(0), nullptr);
    ASSERT_NE(viewer->GetGripper(), nullptr);
    const int height = GetSystemMetrics(SM_CYHSCROLL);
    EXPECT_EQ(viewer->GetBar(0)->GetFinalRect(), (MarkupRect{0, 100 - height, 100 - bar, 100}));
    EXPECT_EQ(viewer->GetGripper()->GetFinalRect(),
              (MarkupRect{100 - bar, 100 - height, 100, 100}));
    EXPECT_EQ(viewer->GetVisualChildrenCount(), 4);
    EXPECT_EQ(viewer->GetVisualChild(3), viewer->GetGripper());
    // The vertical bar narrows the viewport, so the horizontal range is larger than 300 - 100:
    // with a bar 17 wide it is 300 - 83 = 217.
    EXPECT_EQ(viewer->GetMaxOffset(0), 300 - (100 - bar));
}

TEST_F(Viewer, HugeContentSaturatesInsteadOfWrapping)
{
    // The largest int in both directions. Scaling such an offset to a track of some dozen pixels
    // gives a product beyond 32 bits, so wrapped arithmetic would show below as a thumb outside
    // its track.
    content->Resize(2147483647, 2147483647);
    SetVisibility(CUTKMarkupScrollViewer::s_horizontalScrollBarVisibilityProperty,
                  CUTKMarkupScrollViewer::Visible);
    Layout(viewer, 100, 100);
    viewer->ScrollByRequest(1, 7, 0);
    const int largest = viewer->GetMaxOffset(1);
    EXPECT_GT(largest, 2000000000);
    EXPECT_EQ(viewer->GetOffset(1), largest);
    // One more line down from the end has to leave the offset where it is.
    viewer->ScrollByRequest(1, 1, 0);
    EXPECT_EQ(viewer->GetOffset(1), largest);
    const MarkupScrollBarPositions& p = viewer->GetBar(1)->GetPositions();
    EXPECT_GE(p.thumbStart, p.trackStart);
    EXPECT_LE(p.thumbEnd, p.downArrowStart);
}

// ---- thumb geometry beside the system's scroll bar --------------------------------------------

TEST(ScrollBarGeometry, ThumbAndArrowsMatchARealScrollBar)
{
    struct Case {
        int length;
        int min;
        int max;
        unsigned page;
        int pos;
    };
    // Thumbs above the smallest size, where every Windows version agrees.
    const Case cases[] = {
        {200, 0, 299, 100, 0},  {200, 0, 299, 100, 200}, {200, 0, 299, 100, 77},
        {150, 0, 99, 50, 25},   {300, 10, 409, 150, 130}, {120, 0, 39, 20, 20},
        {400, 0, 999, 300, 700}, {60, 0, 9, 5, 3},
    };
    const int arrow = GetSystemMetrics(SM_CYVSCROLL);
    const int width = GetSystemMetrics(SM_CXVSCROLL);
    // Pins the bar width the cases were chosen for, so that a system with other metrics is noticed
    // here first.
    EXPECT_EQ(width, 17);
    for (const Case& c : cases) {
        // A scroll bar made as a popup needs no parent window, and it is never shown. The system
        // still computes its geometry from the window's size and the scroll info.
        HWND bar = CreateWindowExW(0, L"SCROLLBAR", L"", WS_POPUP | SBS_VERT, 0, 0, width,
                                   c.length, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(bar, nullptr);
        SCROLLINFO si = {sizeof(si), SIF_ALL, c.min, c.max, c.page, c.pos, 0};
        SetScrollInfo(bar, SB_CTL, &si, TRUE);
        SCROLLBARINFO real = {};
        real.cbSize = sizeof(real);
        // OBJID_CLIENT asks about the window as a scroll bar control in its own right, not about a
        // bar on the edge of some other window.
        ASSERT_TRUE(GetScrollBarInfo(bar, OBJID_CLIENT, &real));
        DestroyWindow(bar);

        MarkupScrollInfo info;
        info.nMin = c.min;
        info.nMax = c.max;
        info.nPage = c.page;
        info.nPos = c.pos;
        const MarkupScrollBarPositions p = CUTKMarkupScrollBar::ComputePositions(
            MarkupRect{0, 0, width, c.length}, true, info, arrow, true);
        const std::string what = "length " + std::to_string(c.length) + " range " +
                                 std::to_string(c.min) + ".." + std::to_string(c.max) + " page " +
                                 std::to_string(c.page) + " pos " + std::to_string(c.pos);
        // The system reports the thumb's length in the field named after the arrows.
        EXPECT_EQ(p.thumbLength, real.dxyLineButton) << what;
        EXPECT_EQ(p.thumbStart, real.xyThumbTop) << what;
        EXPECT_EQ(p.thumbEnd, real.xyThumbBottom) << what;
    }
}

// Below the smallest thumb the versions differ (the markup bar keeps the Vista rule of 10
// pixels): printed as a figure, not compared.
TEST(ScrollBarGeometry, SmallestThumbOfTheSystem)
{
    HWND bar = CreateWindowExW(0, L"SCROLLBAR", L"", WS_POPUP | SBS_VERT, 0, 0,
                               GetSystemMetrics(SM_CXVSCROLL), 100, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(bar, nullptr);
    SCROLLINFO si = {sizeof(si), SIF_ALL, 0, 99999, 10, 0, 0};
    SetScrollInfo(bar, SB_CTL, &si, TRUE);
    SCROLLBARINFO real = {};
    real.cbSize = sizeof(real);
    ASSERT_TRUE(GetScrollBarInfo(bar, OBJID_CLIENT, &real));
    DestroyWindow(bar);
    MarkupScrollInfo info;
    info.nMax = 99999;
    info.nPage = 10;
    const MarkupScrollBarPositions p = CUTKMarkupScrollBar::ComputePositions(
        MarkupRect{0, 0, GetSystemMetrics(SM_CXVSCROLL), 100}, true, info,
        GetSystemMetrics(SM_CYVSCROLL), true);
    // A page of 10 in a range of 100000 would give a thumb of far less than a pixel, so the
    // minimum of 10 applies. Only the markup bar's value is checked.
    EXPECT_EQ(p.thumbLength, 10);
    std::printf("smallest thumb: system %d pixels, markup bar %d\n",
                static_cast<int>(real.dxyLineButton), p.thumbLength);
}

TEST(ScrollBarGeometry, HitPartsAndPositionsFromPixels)
{
    MarkupScrollInfo info;
    info.nMax = 599;
    info.nPage = 100;
    info.nPos = 0;
    const MarkupScrollBarPositions p =
        CUTKMarkupScrollBar::ComputePositions(MarkupRect{0, 0, 17, 100}, true, info, 17, true);
    // The arrows take 17 pixels at each end, leaving 66 between them. The thumb gets 66 * 100 /
    // 600 = 11 of these, and the track length is what the thumb can travel: 66 - 11 = 55.
    EXPECT_EQ(p.upArrowEnd, 17);
    EXPECT_EQ(p.downArrowStart, 83);
    EXPECT_EQ(p.thumbLength, 11);
    EXPECT_EQ(p.trackStart, 17);
    EXPECT_EQ(p.trackLength, 55);
    // Each pair sits on both sides of a boundary, since the ends are exclusive: the up arrow
    // covers 0 to 16, the thumb 17 to 27, the track below it 28 to 82 and the down arrow 83 to 99.
    // At position 0 there is no track above the thumb to hit. Pixels outside the bar give 0.
    const struct {
        int y;
        int part;
    } hits[] = {{0, 60}, {16, 60}, {17, 64}, {27, 64}, {28, 63}, {82, 63}, {83, 61}, {99, 61},
                {100, 0}, {-1, 0}};
    for (const auto& h : hits) {
        EXPECT_EQ(CUTKMarkupScrollBar::HitTestPositions(p, 5, h.y), h.part) << h.y;
    }
    // The 55 pixels of travel stand for positions 0 to 500, rounded to the nearest: pixel 18 is 1
    // * 500 / 55 = 9.1, so 9, and pixel 45 is 28 * 500 / 55 = 254.5, so 255. Pixels before the
    // track or past its end are clamped to 0 and 500.
    const struct {
        int pixel;
        int pos;
    } pixels[] = {{0, 0}, {17, 0}, {18, 9}, {45, 255}, {71, 491}, {72, 500}, {500, 500}};
    for (const auto& px : pixels) {
        EXPECT_EQ(CUTKMarkupScrollBar::PosFromPixel(p, px.pixel), px.pos) << px.pixel;
    }
    // Before Vista the smallest thumb is half the arrow metric.
    info.nMax = 99999;
    EXPECT_EQ(CUTKMarkupScrollBar::ComputePositions(MarkupRect{0, 0, 17, 100}, true, info, 17,
                                                    false)
                  .thumbLength,
              8);
    EXPECT_EQ(CUTKMarkupScrollBar::ComputePositions(MarkupRect{0, 0, 17, 100}, true, info, 17,
                                                    true)
                  .thumbLength,
              10);
    // A bar shorter than two arrows splits its length between them.
    const MarkupScrollBarPositions tiny =
        CUTKMarkupScrollBar::ComputePositions(MarkupRect{0, 0, 17, 20}, true, info, 17, true);
    // Two arrows of 17 do not fit into 20 pixels, so each gets 10 and they meet with no room left
    // for a thumb.
    EXPECT_EQ(tiny.upArrowEnd, 10);
    EXPECT_EQ(tiny.downArrowStart, 10);
}

// ---- a context without a window system -------------------------------------------------------

namespace {

// A fill as the log notes it: its rectangle and colour (0x00BBGGRR).
std::string FillLine(int left, int top, int right, int bottom, unsigned colour)
{
    char line[64];
    std::snprintf(line, sizeof line, "%d,%d,%d,%d %06X", left, top, right, bottom, colour);
    return line;
}

// Notes every fill.
class FillLog : public RecordingDevice {
public:
    explicit FillLog(std::vector<std::string>* fills) : m_pFills(fills) {}
    void FillRectangle(const MarkupRect& r, CUTKMarkupBrush* brush) override
    {
        // A fill without a brush is noted as colour 0 and not left out, so that an unexpected one
        // still shows up in the comparison.
        m_pFills->push_back(
            FillLine(r.left, r.top, r.right, r.bottom,
                     brush != nullptr ? static_cast<unsigned>(brush->GetHintColor()) : 0u));
    }

private:
    std::vector<std::string>* m_pFills;
};

// Looks the colour up when the test runs, so the expectation follows whatever system colours are
// set.
std::string Fill(int left, int top, int right, int bottom, int colourIndex)
{
    return FillLine(left, top, right, bottom,
                    static_cast<unsigned>(MarkupGetSystemColor(colourIndex)));
}

}  // namespace

// The factory on its own answers as a context with no window system behind it, as the native
// build of the core does: whatever the system's theme, the controls take the classic look in
// the system colours, with the classic scheme's 17-pixel scroll bars.
TEST(WindowlessContext, ControlsTakeTheClassicLookAndMetrics)
{
    const auto factory = UTKAdoptRef(markuptest::NewWindowFreeContext());
    // Declared before the drawing context, whose device writes into it, so the vector is destroyed
    // after the context.
    std::vector<std::string> fills;
    CUTKMarkupDrawingContext dc(factory.Get(), new FillLog(&fills));

    const auto button = UTKAdoptRef(
        static_cast<CUTKMarkupButton*>(factory->CreateMarkupObject(CUTKMarkupButton::GetClassType())));
    auto* content = new FixedElement(20, 10);
    button->SetValue(CUTKMarkupContentControl::s_contentProperty, content);
    button->Measure(&dc, 30, 20);
    button->Arrange(MarkupRect{0, 0, 30, 20});
    button->Render(&dc);
    // The face in the button colour, light edges at the top and left, dark and darkest at the
    // bottom and right.
    const std::vector<std::string> face = {
        Fill(0, 0, 30, 20, 15), Fill(0, 0, 30, 1, 5),    Fill(0, 0, 1, 20, 5),
        Fill(1, 18, 29, 19, 16), Fill(28, 1, 29, 19, 16), Fill(0, 19, 29, 20, 21),
        Fill(29, 0, 30, 20, 21)};
    EXPECT_EQ(fills, face);
    // Pressed, the content moves by a pixel as on the classic face.
    button->SetValue(CUTKMarkupButtonBase::s_isPressedProperty, CUTKMarkupBool::CreateTrueValue());
    // The content fills the room inside the edges, 4,4 to 26,16, although it asked for only 20 by
    // 10; pressing shifts that whole rectangle by one pixel right and down.
    EXPECT_EQ(content->GetFinalRect(), (MarkupRect{5, 5, 27, 17}));

    const auto viewer = UTKAdoptRef(static_cast<CUTKMarkupScrollViewer*>(
        factory->CreateMarkupObject(CUTKMarkupScrollViewer::GetClassType())));
    viewer->SetValue(CUTKMarkupContentControl::s_contentProperty, new FixedElement(50, 300));
    viewer->Measure(&dc, 100, 100);
    viewer->Arrange(MarkupRect{0, 0, 100, 100});
    CUTKMarkupScrollBar* bar = viewer->GetBar(1);
    ASSERT_NE(bar, nullptr);
    // The 17 is a fixed expectation, not read from the system metrics, because this context must
    // not depend on them. The same figure sets the arrows: the first ends at 17 and the second
    // starts at 100 - 17 = 83.
    EXPECT_EQ(bar->GetDesiredSize().cx, 17);
    EXPECT_EQ(bar->GetPositions().upArrowEnd, 17);
    EXPECT_EQ(bar->GetPositions().downArrowStart, 83);
}
