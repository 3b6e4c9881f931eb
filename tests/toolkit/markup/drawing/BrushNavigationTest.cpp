// Brushes and points (conversions from text, single colours, equality, gradient stops as
// content) and the keyboard navigation's attached properties, built from markup text.
#include "tests/toolkit/markup/WindowFreeContext.h"
#include "toolkit/markup/builder/CUTKMarkupTreeBuilder.h"
#include "toolkit/markup/drawing/CUTKMarkupLinearGradientBrush.h"
#include "toolkit/markup/drawing/CUTKMarkupSolidColorBrush.h"
#include "toolkit/markup/elements/CUTKMarkupKeyboardNavigation.h"
#include "toolkit/markup/elements/CUTKMarkupPanel.h"
#include "toolkit/markup/object/CUTKMarkupContextBase.h"
#include "toolkit/markup/object/CUTKMarkupDependencyProperty.h"
#include "toolkit/markup/object/CUTKMarkupEnum.h"
#include "toolkit/markup/object/CUTKMarkupInt.h"
#include "toolkit/markup/object/CUTKMarkupPoint.h"
#include "toolkit/markup/object/CUTKMarkupString.h"
#include "toolkit/markup/object/CUTKMarkupType.h"

#include <string>

#include <gtest/gtest.h>

namespace {

// Builds brushes, points and keyboard navigation values from text and checks what comes out, along
// two routes. Whole markup goes through the tree builder, with Parse keeping the root for the test
// and ParseError returning just the message; single values go through FromText, which calls
// ConvertFrom on a prototype object. The tests share one context per fixture and count references
// by hand: what a test creates or converts it releases itself, while a root from Parse belongs to
// the fixture.
class MarkupValues : public ::testing::Test {
protected:
    // The root goes before the context it was built with. GoogleTest makes a new fixture for each
    // test, so neither pointer carries over to the next one.
    void TearDown() override
    {
        if (m_root != nullptr) {
            m_root->Release();
        }
        m_factory->Release();
    }
    // The root of the text (kept for the test), or null with the error in the failure.
    CUTKMarkupPanel* Parse(const char16_t* text)
    {
        // A second call drops the earlier tree, so pointers taken from it must not be used
        // afterwards. The member is overwritten straight away, with null if the new text fails, so
        // TearDown can't release the old root twice.
        if (m_root != nullptr) {
            m_root->Release();
        }
        m_root = CUTKMarkupTreeBuilder::ParseText(m_factory, text);
        std::string error;
        for (char16_t c : m_factory->GetLastError()) {
            // Each UTF-16 unit is cut to one char, which keeps ASCII messages readable and would
            // garble anything else.
            error += static_cast<char>(c);
        }
        EXPECT_NE(m_root, nullptr) << error;
        // The cast is unchecked: the text's root element has to be a panel, as StackPanel is here.
        // A null root stays null, so callers assert on the result before using it.
        return static_cast<CUTKMarkupPanel*>(m_root);
    }
    // Returns the context's error message, or the word "parsed" when the text is accepted. It
    // leaves m_root alone, so a panel from an earlier Parse stays valid across the call.
    std::string ParseError(const char16_t* text)
    {
        CUTKMarkupObject* root = CUTKMarkupTreeBuilder::ParseText(m_factory, text);
        if (root != nullptr) {
            root->Release();
            return "parsed";
        }
        std::string error;
        for (char16_t c : m_factory->GetLastError()) {
            error += static_cast<char>(c);
        }
        return error;
    }
    // Converts with a null context. The caller owns the result and must release it; null means the
    // text was refused.
    static CUTKMarkupObject* FromText(CUTKMarkupObject* prototype, const char16_t* text)
    {
        CUTKMarkupString* value = CUTKMarkupString::CreateValue(text);
        CUTKMarkupObject* out = prototype->ConvertFrom(nullptr, value);
        value->Release();
        return out;
    }

    CUTKMarkupContextBase* m_factory = markuptest::NewWindowFreeContext();
    CUTKMarkupObject* m_root = nullptr;
};

}  // namespace

TEST_F(MarkupValues, BrushesFromColourText)
{
    struct Case {
        const char16_t* text;
        bool reads;
        // Alpha is in the top byte, then blue, green and red: "#80FF0000" is red at alpha 0x80 and
        // gives 0x800000FF.
        MarkupColor color;
        // The same colour without its alpha byte, so "Red" and "#80FF0000" share the hint
        // 0x0000FF.
        std::uint32_t hint;
    } cases[] = {
        {u"Red", true, 0xFF0000FFu, 0x0000FFu},
        {u"red", true, 0xFF0000FFu, 0x0000FFu},
        {u"#80FF0000", true, 0x800000FFu, 0x0000FFu},
        {u"#00FF00", true, 0xFF00FF00u, 0x00FF00u},
        {u"Transparent", true, 0x00FFFFFFu, 0xFFFFFFu},
        {u"#F00", false, 0, 0},
        {u"Grey", false, 0, 0},
    };
    // Whichever brush class does the converting, colour text must give a solid brush, even from
    // the gradient prototype.
    CUTKMarkupObject* prototypes[] = {new CUTKMarkupBrush(), new CUTKMarkupSolidColorBrush(),
                                      new CUTKMarkupLinearGradientBrush()};
    for (CUTKMarkupObject* prototype : prototypes) {
        for (const Case& c : cases) {
            CUTKMarkupObject* brush = FromText(prototype, c.text);
            ASSERT_EQ(brush != nullptr, c.reads);
            if (brush == nullptr) {
                continue;
            }
            // Checked before the static_cast below, which would not notice another class.
            ASSERT_EQ(brush->GetType(), CUTKMarkupSolidColorBrush::GetClassType());
            auto* solid = static_cast<CUTKMarkupSolidColorBrush*>(brush);
            EXPECT_EQ(solid->GetColor(), c.color);
            EXPECT_EQ(solid->GetHintColor(), c.hint);
            brush->Release();
        }
        prototype->Release();
    }
}

TEST_F(MarkupValues, SolidBrushesCompareByColourWithoutAlpha)
{
    auto* a = new CUTKMarkupSolidColorBrush(0x0000FF);
    // Same colour as the first brush but with alpha 0x80 instead of the default; the two must
    // still compare equal.
    auto* b = new CUTKMarkupSolidColorBrush(0x80, 0x0000FF);
    auto* c = new CUTKMarkupSolidColorBrush(0x00FF00);
    auto* gradient = new CUTKMarkupLinearGradientBrush();
    auto* empty = new CUTKMarkupSolidColorBrush();
    EXPECT_TRUE(a->IsEqual(b));
    EXPECT_FALSE(a->IsEqual(c));
    EXPECT_FALSE(a->IsEqual(gradient));
    EXPECT_FALSE(a->IsEqual(nullptr));
    EXPECT_EQ(empty->GetColor(), 0u);
    EXPECT_EQ(empty->GetHintColor(), 0u);
    EXPECT_EQ(gradient->GetHintColor(), 0u) << "no stops: black";
    // The casts give the braced list a single element type; with mixed pointer types the loop
    // would not compile.
    for (CUTKMarkupObject* o : {static_cast<CUTKMarkupObject*>(a), static_cast<CUTKMarkupObject*>(b),
                                static_cast<CUTKMarkupObject*>(c),
                                static_cast<CUTKMarkupObject*>(gradient),
                                static_cast<CUTKMarkupObject*>(empty)}) {
        o->Release();
    }
}

TEST_F(MarkupValues, GradientStopsFromMarkup)
{
    CUTKMarkupPanel* panel = Parse(
        u"<StackPanel><StackPanel.Background><LinearGradientBrush StartPoint='0,0' "
        u"EndPoint=' 0.5 , 1 '><GradientStop Color='Red' Offset='1'/>"
        u"<GradientStop Color='Blue' Offset='0'/></LinearGradientBrush>"
        u"</StackPanel.Background></StackPanel>");
    ASSERT_NE(panel, nullptr);
    auto* brush = MarkupCast<CUTKMarkupLinearGradientBrush>(panel->GetBackground());
    ASSERT_NE(brush, nullptr);
    ASSERT_EQ(brush->GetGradientStops()->GetCount(), 2);
    // The stops are listed with offset 1 before offset 0, so this shows that the collection keeps
    // document order and does not sort by offset.
    EXPECT_EQ(brush->GetGradientStops()->GetStop(0)->GetOffset(), 1.0);
    EXPECT_EQ(brush->GetGradientStops()->GetStop(1)->GetColor(), 0xFFFF0000u);
    // Red is written first and wins, although Blue has the lower offset.
    EXPECT_EQ(brush->GetHintColor(), 0x0000FFu) << "the first stop in document order";
    ASSERT_NE(brush->GetEndPoint(), nullptr);
    EXPECT_EQ(brush->GetEndPoint()->GetX(), 0.5);
    EXPECT_EQ(brush->GetEndPoint()->GetY(), 1.0);
    // Each brush has a collection of its own.
    auto* other = new CUTKMarkupLinearGradientBrush();
    EXPECT_NE(other->GetGradientStops(), brush->GetGradientStops());
    EXPECT_EQ(other->GetGradientStops()->GetCount(), 0);
    other->Release();
    // Anything but a stop is refused with the collection's message.
    EXPECT_EQ(ParseError(u"<StackPanel><StackPanel.Background><LinearGradientBrush>"
                         u"<StackPanel/></LinearGradientBrush></StackPanel.Background>"
                         u"</StackPanel>"),
              "'CUTKMarkupStackPanel' object cannot be added to 'CUTKMarkupGradientStops'. "
              "Object cannot be converted to type 'CUTKMarkupGradientStop'. Line 1, position 70");
}

TEST_F(MarkupValues, PointsFromText)
{
    struct Case {
        const char16_t* text;
        // Where this is false the coordinates are placeholders and are not compared.
        bool reads;
        double x, y;
    } cases[] = {
        {u"0.5,1", true, 0.5, 1}, {u" 0.5 , 1 ", true, 0.5, 1}, {u"1 2", true, 1, 2},
        {u"-3,.25", true, -3, 0.25}, {u"1", false, 0, 0}, {u"1,2,3", false, 0, 0},
        {u"a,b", false, 0, 0}, {u"", false, 0, 0},
    };
    auto* prototype = new CUTKMarkupPoint();
    for (const Case& c : cases) {
        CUTKMarkupObject* point = FromText(prototype, c.text);
        // Catches both a refusal of good text and an acceptance of bad text, such as one number or
        // three.
        ASSERT_EQ(point != nullptr, c.reads);
        if (point != nullptr) {
            EXPECT_EQ(static_cast<CUTKMarkupPoint*>(point)->GetX(), c.x);
            EXPECT_EQ(static_cast<CUTKMarkupPoint*>(point)->GetY(), c.y);
            point->Release();
        }
    }
    prototype->Release();
}

TEST_F(MarkupValues, KeyboardNavigationProperties)
{
    CUTKMarkupPanel* panel = Parse(
        u"<StackPanel><StackPanel KeyboardNavigation.TabIndex='3' "
        u"KeyboardNavigation.TabNavigation='cycle' KeyboardNavigation.IsTabStop='False'/>"
        u"</StackPanel>");
    ASSERT_NE(panel, nullptr);
    CUTKMarkupObject* child = panel->GetChildren()->GetItem(0);
    auto value = [](CUTKMarkupObject* o, CUTKMarkupDependencyProperty* p) -> CUTKMarkupObject* {
        return o->GetValue(p);
    };
    EXPECT_EQ(static_cast<CUTKMarkupInt*>(value(child, CUTKMarkupKeyboardNavigation::s_tabIndexProperty))->GetValue(), 3);
    // "cycle" is 2, its place in the word list further down.
    EXPECT_EQ(static_cast<CUTKMarkupEnum*>(value(child, CUTKMarkupKeyboardNavigation::s_tabNavigationProperty))->GetValue(), 2);
    // The parent sets no index, so it reads the default, the largest 32-bit signed integer.
    EXPECT_EQ(static_cast<CUTKMarkupInt*>(value(panel, CUTKMarkupKeyboardNavigation::s_tabIndexProperty))->GetValue(), 2147483647);
    // Unlike the tab index, an unset tab navigation reads as null, so callers must check before
    // casting.
    EXPECT_EQ(value(panel, CUTKMarkupKeyboardNavigation::s_tabNavigationProperty), nullptr);
    EXPECT_NE(ParseError(u"<StackPanel KeyboardNavigation.TabNavigation='Wrap'/>"), "parsed");
    // The words, ignoring case.
    const char16_t* words[] = {u"continue", u"ONCE", u"Cycle", u"none", u"Contained", u"local"};
    // A word's place in the array is its expected enum value, so the order matters: "continue" is
    // 0 and "local" is 5.
    for (int i = 0; i < 6; ++i) {
        CUTKMarkupString* text = CUTKMarkupString::CreateValue(words[i]);
        CUTKMarkupObject* v = CUTKMarkupKeyboardNavigation::ConvertTabNavigation(nullptr, text);
        ASSERT_NE(v, nullptr) << i;
        EXPECT_EQ(static_cast<CUTKMarkupEnum*>(v)->GetValue(), i);
        v->Release();
        text->Release();
    }
    // "KeyboardNavigation" as an element: made without context.
    auto* made = CUTKMarkupKeyboardNavigation::GetClassType()->CreateInstance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(static_cast<CUTKMarkupKeyboardNavigation*>(made)->GetContext(), nullptr);
    made->Release();
}
