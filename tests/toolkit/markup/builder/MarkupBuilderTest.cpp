// The markup tree builder: its error messages with lines and positions, blank collapsing,
// property elements, attached properties, the four markup extensions and the limits on
// untrusted text, and how an object failing with the framework's exceptions ends a build.
#include "platform/framework/CFileException.h"
#include "platform/framework/CInvalidArgException.h"
#include "tests/toolkit/markup/MarkupTestTypes.h"
#include "toolkit/markup/builder/CUTKMarkupTreeBuilder.h"
#include "toolkit/markup/controls/CUTKMarkupContentControl.h"
#include "toolkit/markup/drawing/CUTKMarkupSolidColorBrush.h"
#include "toolkit/markup/elements/CUTKMarkupPanel.h"
#include "toolkit/markup/elements/CUTKMarkupResourceDictionary.h"
#include "toolkit/markup/object/CUTKMarkupBool.h"
#include "toolkit/markup/object/CUTKMarkupBuilderException.h"
#include "toolkit/markup/object/CUTKMarkupColor.h"
#include "toolkit/markup/object/CUTKMarkupDependencyProperty.h"
#include "toolkit/markup/object/CUTKMarkupEnum.h"
#include "toolkit/markup/object/CUTKMarkupInt.h"
#include "toolkit/markup/object/CUTKMarkupString.h"
#include "toolkit/markup/object/CUTKMarkupType.h"
#include "toolkit/markup/object/MarkupConverters.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Builds short markup texts through the real tree builder and compares the resulting objects, or
// the exact error text, with what is expected. The fixture prepares the shared markup context
// before each test. Builds that should succeed go through Built, which offers the root and the
// error text, while builds that should fail call MarkupTestParse directly. The leak tests compare
// the context's reference count before and after a build, so nothing made by one case may still be
// alive when the next one is measured. The last test runs without the fixture, because it throws
// markup errors outside a build.
class MarkupBuilder : public ::testing::Test {
protected:
    // The returned context is ignored here. Tests that count references call MarkupTestSetUp again
    // to get hold of it.
    void SetUp() override { MarkupTestSetUp(); }
};

// Reduces a brush to its colour so that a test can compare plain numbers. A brush of another class
// gives 0xDEADBEEF, whose top byte DE matches neither the FF nor the 80 alpha expected in these
// tests, so a wrong brush type fails the comparison instead of stopping the run.
MarkupColor BrushColor(CUTKMarkupObject* brush)
{
    auto* solid = MarkupCast<CUTKMarkupSolidColorBrush>(brush);
    return solid != nullptr ? solid->GetColor() : 0xDEADBEEFu;
}

// Looks the property up by name from the element's own type, so one helper serves whatever element
// has a Background. Callers compare the returned pointer as well as its colour, which is how the
// tests see that two elements share one brush, and they do not release it.
CUTKMarkupObject* Background(CUTKMarkupObject* element)
{
    return element->GetValue(CUTKMarkupDependencyProperty::FindProperty(element->GetType(),
                                                                         u"Background"));
}

// Runs each text through the parser and compares the whole message, position included. Positions
// count from 1 and give the place the reader had reached, not the start of the faulty part: in
// "<Nope/>" the error stands at 7, the closing '>', and for an attribute it stands just past the
// closing quote.
TEST_F(MarkupBuilder, ErrorsNameTheirLineAndPosition)
{
    struct Case {
        std::u16string text;
        const char16_t* error;
    };
    // One element more than the limit of 256. Each tag is 10 characters, so the 257th ends at 2570
    // and the error is expected at position 2571, just behind it.
    const std::u16string deep = [] {
        std::u16string s;
        for (int i = 0; i < 257; ++i) {
            s += u"<TestNode>";
        }
        return s;
    }();
    // Shows that the length limit counts decoded characters. Each piece is 7 characters of source
    // but 3 of text, so 22000 pieces make 66000 characters, above 65536. After 21845 pieces there
    // are 65535 characters of text and, with the 10 of the start tag, 152925 of source. The limit
    // is thus passed inside the next piece, where the expected position 152929 lies. A limit on
    // source characters would have stopped far earlier.
    const std::u16string longText = [] {
        std::u16string s = u"<TestNode>";
        for (int i = 0; i < 22000; ++i) {
            s += u"ab&amp;";
        }
        return s + u"</TestNode>";
    }();
    const Case cases[] = {
        {u"", u"Data at the root level is invalid"},
        {u"text", u"Data at the root level is invalid"},
        {u"  \r\n ", u"Data at the root level is invalid"},
        {u"<!-- only -->", u"Root element is missing. Line 1, position 14"},
        {u"<TestNode/><TestNode/>", u"There are multiple root elements. Line 1, position 22"},
        {u"<TestNode><TestDerived>x</TestNode>",
         u"The 'TestDerived' start tag does not match the end tag of 'TestNode'. Line 1, "
         u"position 36"},
        {u"<TestNode>",
         u"Unexpected end of file has occurred. The following elements are not closed: "
         u"'TestNode'. Line 1, position 11"},
        {u"<TestNode><TestDerived",
         u"Unexpected end of file has occurred. The following elements are not closed: "
         u"'TestDerived'. Line 1, position 23"},
        {u"<Setter/>", u"Root element have to be 'CUTKMarkupUIElement' type"},
        {u"<Nope/>", u"The tag 'Nope' does not exist in XML namespace. Line 1, position 7"},
        {u"<TestNode>\r\n  <Nope/>\r\n</TestNode>",
         u"The tag 'Nope' does not exist in XML namespace. Line 2, position 9"},
        {u"<TestNode>\n\n<TestNode.Nope>1</TestNode.Nope></TestNode>",
         u"The tag 'TestNode.Nope' does not exist in XML namespace. Line 3, position 16"},
        {u"<TestNode.TestPlain/>",
         u"The tag 'TestNode.TestPlain' does not exist in XML namespace. Line 1, position 21"},
        {u"<TestNode></TestNode></TestNode>", u"Unexpected end tag. Line 1, position 33"},
        {u"<TestNode>x</TestNode>y", u"Data at the root level is invalid. Line 1, position 24"},
        {u"<TestNode><TestNode.TestPlain>  </TestNode.TestPlain></TestNode>",
         u"'TestPlain' property does not have a value. Line 1, position 54"},
        {u"<TestNode Nope='1'/>",
         u"The property 'Nope' does not exist in XML namespace. Line 1, position 19"},
        {u"<TestNode TestPlain='{x:Static Foo}'/>",
         u"Cannot find the static member  'Foo'. Line 1, position 37"},
        {u"<TestNode TestPlain='{x:Static SystemColors.controlColor}'/>",
         u"Cannot find the static member  'SystemColors.controlColor'. Line 1, position 59"},
        {u"<TestNode TestPlain='{x:Static SystemColors.WindowColor'/>",
         u"Markup extension expressions must end with '}'. Line 1, position 57"},
        {u"<TestNode TestPlain='{Binding X}'/>",
         u"The tag 'Binding X' does not exist in XML namespace. Line 1, position 34"},
        {u"<TestNode TestLabel='{x:Type Nope}'/>",
         u"Cannot find type 'Nope'. Line 1, position 36"},
        {u"<TestNode TestLabel='{StaticResource missing}'/>",
         u"Cannot find resource named 'missing'. Resource names are case sensitive. Line 1, "
         u"position 47"},
        {u"<TestNode TestLabel='{DynamicResource {StaticResource {StaticResource x}}}'/>",
         u"Cannot find resource named 'x'. Resource names are case sensitive. Line 1, "
         u"position 76"},
        {u"<TestNode TestFlag='maybe'/>",
         u"Cannot convert string in attribute 'TestFlag' to object of type 'CUTKMarkupBool'. "
         u"Line 1, position 27"},
        {u"<TestNode><Style/></TestNode>",
         u"Cannot add content to an object of type 'TestNode'. Line 1, position 19"},
        {u"<StackPanel>text</StackPanel>",
         u"'CUTKMarkupString' object cannot be added to 'CUTKMarkupCollection'. Object "
         u"cannot be converted to type 'CUTKMarkupUIElement'. Line 1, position 30"},
        {u"<TestNode a>",
         u"'>' is an unexpected token. The expected token is '='. Line 1, position 13"},
        {u"<TestNode\r\n a='1>",
         u"Unexpected token. The expected token is '\"' or '''. Line 2, position 7"},
        {deep, u"More than 256 elements are open. Line 1, position 2571"},
        {longText,
         u"The attribute value or text is longer than 65536 characters. Line 1, position "
         u"152929"},
    };
    // With this variable set, the test also prints a table of texts and messages, which helps when
    // wordings or positions are changed on purpose. The checks run either way.
    const bool print = std::getenv("MARKUP_PRINT_ERRORS") != nullptr;
    for (const Case& c : cases) {
        std::u16string error;
        CUTKMarkupObject* root = MarkupTestParse(c.text, &error);
        EXPECT_EQ(root, nullptr);
        // The check above does not stop the loop, so a root built against expectation is released
        // here and cannot disturb later tests that count references.
        if (root != nullptr) {
            root->Release();
        }
        // Both sides are narrowed so that a failure prints readable text. The source is cut to 80
        // characters because two of the cases are thousands of characters long.
        EXPECT_EQ(MarkupNarrow(error), MarkupNarrow(c.error))
            << MarkupNarrow(c.text.substr(0, 80));
        if (print) {
            std::string shown;
            for (char16_t ch : c.text.substr(0, 52)) {
                // Line ends are written as escapes to keep a case on one row. Each adds one
                // character, so 52 characters of source with two CR LF pairs still fit the column
                // of 56.
                shown += ch == u'\r' ? "\\r" : ch == u'\n' ? "\\n" : MarkupNarrow({ch});
            }
            std::printf("%-56s | %s\n", shown.c_str(), MarkupNarrow(error).c_str());
        }
    }
}

// Checks which blanks of the source survive as content. Describe lists the content in order, text
// in quotes and child elements as tags, with '|' between the pieces.
TEST_F(MarkupBuilder, BlanksCollapseBetweenPiecesOfText)
{
    struct Case {
        const char16_t* text;
        const char16_t* content;
    };
    // A run of blanks shrinks to one, and goes entirely at the start or end of an element's
    // content. Next to a child it is kept, so "Hello " and " world" keep their inner blanks, and a
    // blank between two children becomes a piece of its own. A comment does not split text, and a
    // CDATA section adds nothing. Blanks written as character references are exempt: &#10; stays a
    // line feed and &#32; alone is kept.
    const Case cases[] = {
        {u"<TestNode>  Hello   world  </TestNode>", u"\"Hello world\""},
        {u"<TestNode>Hello <TestNode>big</TestNode> world</TestNode>",
         u"\"Hello \"|<TestNode>|\" world\""},
        {u"<TestNode><TestNode/> <TestNode/></TestNode>", u"<TestNode>|\" \"|<TestNode>"},
        {u"<TestNode> <TestNode/></TestNode>", u"<TestNode>"},
        {u"<TestNode><TestNode/>\r\n\t </TestNode>", u"<TestNode>"},
        {u"<TestNode>a<!-- c -->b <![CDATA[ignored]]>c</TestNode>", u"\"ab c\""},
        {u"<TestNode>x &amp; y&#10;z</TestNode>", u"\"x & y\nz\""},
        {u"<TestNode>&#32;</TestNode>", u"\" \""},
        {u"<TestNode><?pi data?>text</TestNode>", u"\"text\""},
        {u"<TestNode/>", u""},
    };
    for (const Case& c : cases) {
        Built b(c.text);
        // Stops the test here, since the lines below use the node without a check of their own.
        // The text and the builder's message show which case failed.
        ASSERT_NE(b.Node(), nullptr) << MarkupNarrow(c.text) << ": " << MarkupNarrow(b.error);
        EXPECT_EQ(MarkupNarrow(b.Node()->Describe()), MarkupNarrow(c.content))
            << MarkupNarrow(c.text);
        EXPECT_EQ(b.Node()->GetTagName(), u"TestNode");
    }
    // No blank reaches a panel.
    Built panel(u"<StackPanel> <TestNode/> \n <TestNode/> </StackPanel>");
    auto* stack = MarkupCast<CUTKMarkupPanel>(panel.root);
    ASSERT_NE(stack, nullptr) << MarkupNarrow(panel.error);
    // Between the same two children a TestNode would keep a blank as text. A panel takes UI
    // elements and refuses strings with an error, so the blank must be dropped before it is added,
    // or indented markup could not build.
    EXPECT_EQ(stack->GetVisualChildrenCount(), 2);
}

TEST_F(MarkupBuilder, AttributesAndPropertyElementsConvertTheirText)
{
    // One element covers several rules: a leading blank before a number is accepted, so ' 12'
    // gives 12; the xmlns declarations are not taken for properties; x:Name is accepted ahead of
    // the declaration of x; and a leading '{}' makes the rest plain text, so '{literal}' is not
    // read as an extension.
    Built b(u"<TestNode TestPlain=' 12' TestFlag='true' x:Name='n' xmlns='urn:a' "
            u"xmlns:x='urn:x' TestLabel='{}{literal}'>"
            u"<TestNode.TestInherited>42</TestNode.TestInherited></TestNode>");
    ASSERT_NE(b.Node(), nullptr) << MarkupNarrow(b.error);
    TestNode* n = b.Node();
    // The casts are unchecked and rely on the conversion having stored a value of the property's
    // own type.
    EXPECT_EQ(static_cast<CUTKMarkupInt*>(n->GetValue(TestNode::s_plainProperty))->GetValue(), 12);
    EXPECT_EQ(static_cast<CUTKMarkupInt*>(n->GetValue(TestNode::s_inheritedProperty))->GetValue(),
              42);
    const CUTKMarkupBool yes(true);
    // Values are objects, so the flag is compared through IsEqual with a local one and not by
    // pointer.
    EXPECT_TRUE(yes.IsEqual(n->GetValue(TestNode::s_flagProperty)));
    EXPECT_EQ(std::u16string(static_cast<CUTKMarkupString*>(
                                 n->GetValue(TestNode::s_labelProperty))
                                 ->GetText()),
              u"{literal}");
    EXPECT_EQ(std::u16string(static_cast<CUTKMarkupString*>(
                                 n->GetValue(CUTKMarkupObject::s_nameProperty))
                                 ->GetText()),
              u"n");

    // A property element's text goes through the property's conversion.
    Built panel(u"<StackPanel><StackPanel.Background>Red</StackPanel.Background></StackPanel>");
    ASSERT_NE(panel.root, nullptr) << MarkupNarrow(panel.error);
    // Colours hold alpha in the top byte and red in the lowest, so opaque red is FF, 00, 00, FF
    // from the top. Blue, further down, is 0xFFFF0000.
    EXPECT_EQ(BrushColor(Background(panel.root)), 0xFF0000FFu);
    // Or holds an element of the value type.
    Built element(u"<StackPanel><StackPanel.Background><SolidColorBrush Color='#8000FF00'/>"
                  u"</StackPanel.Background></StackPanel>");
    ASSERT_NE(element.root, nullptr) << MarkupNarrow(element.error);
    // Red and blue are both zero here, so the number reads the same in the text and in memory. The
    // case shows alpha 80 and green FF arriving, not the order of red and blue.
    EXPECT_EQ(BrushColor(Background(element.root)), 0x8000FF00u);
    // Content of a type that is not the value type fills a new value of it.
    Built dictionary(u"<StackPanel><StackPanel.Resources><SolidColorBrush x:Key='a'/>"
                     u"<SolidColorBrush x:Key='b'/></StackPanel.Resources></StackPanel>");
    ASSERT_NE(dictionary.root, nullptr) << MarkupNarrow(dictionary.error);
    // The markup names no dictionary, yet the property must hold one with both brushes in it, each
    // under its own x:Key.
    auto* resources = MarkupCast<CUTKMarkupResourceDictionary>(dictionary.root->GetValue(
        CUTKMarkupDependencyProperty::FindProperty(dictionary.root->GetType(), u"Resources")));
    ASSERT_NE(resources, nullptr);
    EXPECT_EQ(resources->GetCount(), 2);

    // Attached properties name their owner by its tag.
    Built docked(u"<DockPanel><TestNode DockPanel.Dock='Right'/></DockPanel>");
    ASSERT_NE(docked.root, nullptr) << MarkupNarrow(docked.error);
    // The child is a TestNode, so the property has to be looked up on DockPanel, its owner, and
    // then read from the child.
    auto* child = MarkupCast<CUTKMarkupPanel>(docked.root)->GetVisualChild(0);
    auto* dock = MarkupCast<CUTKMarkupEnum>(child->GetValue(
        CUTKMarkupDependencyProperty::FindProperty(CUTKMarkupType::FindType(u"DockPanel"),
                                                   u"Dock")));
    ASSERT_NE(dock, nullptr);
    // The name 'Right' has been converted to its number in the enum, 2.
    EXPECT_EQ(dock->GetValue(), 2);
}

// Shapes and controls read what the markup lists for them: path data of M, L, H, V, C, S and Z,
// point lists of whole numbers, and on a control Padding, Background and Foreground, the text
// elements' font reaching its text as an attached property (inherited, as on any element).
// Anything else is refused with its line and position: Q, T and A in path data, decimals in a
// point list, FontSize and FontFamily named on a control.
TEST_F(MarkupBuilder, ShapesAndControlsReadWhatTheyListAndRefuseTheRest)
{
    // The path errors carry two positions. The first counts inside the attribute's value: in 'M 0
    // 0 Q 1 1 2 2' the Q is the 7th character. The second is the place in the line just past the
    // closing quote: 12 characters up to the opening quote, 15 of data and the closing quote make
    // 28, hence 29. A small q is refused like the capital.
    const struct {
        const char16_t* text;
        const char16_t* error;
    } refused[] = {
        {u"<Path Data='M 0 0 Q 1 1 2 2'/>",
         u"Unexpected token encountered at position '7'. Line 1, position 29"},
        {u"<Path Data='M 0 0 q 1 1 2 2'/>",
         u"Unexpected token encountered at position '7'. Line 1, position 29"},
        {u"<Path Data='M 0 0 C 1 1 2 2 3 3 T 5 5'/>",
         u"Unexpected token encountered at position '21'. Line 1, position 39"},
        {u"<Path Data='M 0 0 A 5 5 0 0 1 10 0'/>",
         u"Unexpected token encountered at position '7'. Line 1, position 36"},
        {u"<Polygon Points='0,0 10.5,0 10,10'/>",
         u"Cannot convert string in attribute 'Points' to object of type "
         u"'CUTKMarkupPointCollection'. Line 1, position 35"},
        {u"<Polyline Points='0,0 10,0.5'/>",
         u"Cannot convert string in attribute 'Points' to object of type "
         u"'CUTKMarkupPointCollection'. Line 1, position 30"},
        {u"<Button FontSize='20' Content='Keep'/>",
         u"The property 'FontSize' does not exist in XML namespace. Line 1, position 22"},
        {u"<Button FontFamily='Courier New' Content='Keep'/>",
         u"The property 'FontFamily' does not exist in XML namespace. Line 1, position 33"},
        {u"<CheckBox FontSize='12pt'/>",
         u"The property 'FontSize' does not exist in XML namespace. Line 1, position 26"},
        {u"<StackPanel>\n  <RadioButton\n    FontFamily='Tahoma'/>\n</StackPanel>",
         u"The property 'FontFamily' does not exist in XML namespace. Line 3, position 24"},
    };
    // Each build must fail at the first thing it cannot read. In the Button cases Content follows
    // the unknown font attribute, and the error still stands right behind the font attribute.
    for (const auto& c : refused) {
        std::u16string error;
        CUTKMarkupObject* root = MarkupTestParse(c.text, &error);
        EXPECT_EQ(root, nullptr) << MarkupNarrow(c.text);
        if (root != nullptr) {
            root->Release();
        }
        EXPECT_EQ(MarkupNarrow(error), MarkupNarrow(c.error)) << MarkupNarrow(c.text);
    }

    Built button(u"<Button TextElement.FontSize='20' TextElement.FontFamily='Courier New' "
                 u"Content='Keep'/>");
    ASSERT_NE(button.root, nullptr) << MarkupNarrow(button.error);
    // The font is set on the button but read from its content, the text 'Keep', so the checks
    // below pass only if the value is inherited from one to the other.
    auto* content = MarkupCast<CUTKMarkupContentControl>(button.root)->GetContent();
    ASSERT_NE(content, nullptr);
    CUTKMarkupType* textElement = CUTKMarkupType::FindType(u"TextElement");
    // As with DockPanel.Dock, the property is found through the type that owns it, not through the
    // type of the object it is read from.
    auto* size = MarkupCast<CUTKMarkupInt>(
        content->GetValue(CUTKMarkupDependencyProperty::FindProperty(textElement, u"FontSize")));
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(size->GetValue(), 20);
    auto* family = MarkupCast<CUTKMarkupString>(
        content->GetValue(CUTKMarkupDependencyProperty::FindProperty(textElement, u"FontFamily")));
    ASSERT_NE(family, nullptr);
    EXPECT_EQ(std::u16string(family->GetText()), u"Courier New");
    // Uses every accepted command once, and a decimal, which path data allows while a point list
    // does not. Only the success of the build is checked here, not the resulting figure.
    Built path(u"<Path Data='M 0 0 L 10.5 0 H 12 V 3 C 1 1 2 2 3 3 S 4 4 5 5 Z'/>");
    EXPECT_NE(path.root, nullptr) << MarkupNarrow(path.error);
    Built polygon(u"<Polygon Points='0,0 10,0 10,10'/>");
    EXPECT_NE(polygon.root, nullptr) << MarkupNarrow(polygon.error);
}

TEST_F(MarkupBuilder, ExtensionsResolveWhileBuilding)
{
    // x:Static: the system colours at build time, shared within one build.
    Built statics(u"<StackPanel Background='{x:Static SystemColors.HighlightBrush}'>"
                  u"<StackPanel Background='{x:Static SystemColors.HighlightBrush}'/>"
                  u"<StackPanel Background='{x:Static SystemColors.ControlDaBrush}'/>"
                  u"<StackPanel><StackPanel.Background><SolidColorBrush "
                  u"Color='{x:Static SystemColors.WindowColor}'/></StackPanel.Background>"
                  u"</StackPanel></StackPanel>");
    ASSERT_NE(statics.root, nullptr) << MarkupNarrow(statics.error);
    auto* panel = MarkupCast<CUTKMarkupPanel>(statics.root);
    // The numbers 13, 16, 5 and 24 in this test are Windows system colour indexes. The alpha byte
    // is put in by hand because the brush is opaque. Asking the system at run time keeps the test
    // independent of the colour scheme in use.
    EXPECT_EQ(BrushColor(Background(panel)), 0xFF000000u | MarkupGetSystemColor(13));
    // Compares pointers, not colours: the same x:Static brush named twice in one build is one
    // object.
    EXPECT_EQ(Background(panel), Background(panel->GetVisualChild(0)));
    EXPECT_EQ(BrushColor(Background(panel->GetVisualChild(1))),
              0xFF000000u | MarkupGetSystemColor(16));
    // Here x:Static supplies a colour to a brush written as an element, so the brush is the
    // markup's own and only its Color comes from the system.
    EXPECT_EQ(BrushColor(Background(panel->GetVisualChild(2))),
              0xFF000000u | MarkupGetSystemColor(5));

    // StaticResource and DynamicResource: the object in the nearest dictionary, found from
    // the open elements outward; colour and brush keys fall back to the system colour.
    Built resources(
        u"<StackPanel><StackPanel.Resources>"
        u"<SolidColorBrush x:Key='accent' Color='Blue'/>"
        u"<SolidColorBrush x:Key='{x:Static SystemColors.WindowBrushKey}' Color='Lime'/>"
        u"</StackPanel.Resources>"
        u"<StackPanel Background='{StaticResource accent}'/>"
        u"<StackPanel Background='{DynamicResource \n accent}'/>"
        u"<StackPanel Background='{StaticResource {x:Static SystemColors.WindowBrushKey}}'/>"
        u"<StackPanel Background='{StaticResource {x:Static SystemColors.InfoBrushKey}}'/>"
        u"<StackPanel><StackPanel.Resources><SolidColorBrush x:Key='accent' Color='Red'/>"
        u"</StackPanel.Resources><StackPanel Background='{StaticResource accent}'/>"
        u"</StackPanel></StackPanel>");
    ASSERT_NE(resources.root, nullptr) << MarkupNarrow(resources.error);
    auto* outer = MarkupCast<CUTKMarkupPanel>(resources.root);
    // The name 'Blue' in the outer dictionary, with the blue byte next to the alpha.
    EXPECT_EQ(BrushColor(Background(outer->GetVisualChild(0))), 0xFFFF0000u);
    // Both kinds of reference yield the very object in the dictionary. The line feed and blanks
    // before the name in the second are skipped.
    EXPECT_EQ(Background(outer->GetVisualChild(0)), Background(outer->GetVisualChild(1)));
    // A dictionary entry under a system key wins over the system colour, so this is Lime and not
    // the window colour.
    EXPECT_EQ(BrushColor(Background(outer->GetVisualChild(2))), 0xFF00FF00u);
    // No dictionary here has an entry under InfoBrushKey, so the lookup runs through the open
    // elements and falls back to the system colour.
    EXPECT_EQ(BrushColor(Background(outer->GetVisualChild(3))),
              0xFF000000u | MarkupGetSystemColor(24));
    auto* inner = MarkupCast<CUTKMarkupPanel>(outer->GetVisualChild(4));
    // Both dictionaries have 'accent'. The inner panel's Red is nearer than the outer Blue and is
    // found first.
    EXPECT_EQ(BrushColor(Background(inner->GetVisualChild(0))), 0xFF0000FFu);

    // x:Type gives the type object itself.
    Built types(u"<StackPanel><StackPanel.Resources><Style x:Key='s' "
                u"TargetType='{x:Type TestNode}'/></StackPanel.Resources></StackPanel>");
    ASSERT_NE(types.root, nullptr) << MarkupNarrow(types.error);
    auto* dictionary = MarkupCast<CUTKMarkupResourceDictionary>(types.root->GetValue(
        CUTKMarkupDependencyProperty::FindProperty(types.root->GetType(), u"Resources")));
    ASSERT_NE(dictionary, nullptr);
    // A separate string object with the same text finds the entry, so keys are matched by value.
    // The 1 is the length in characters.
    CUTKMarkupString key(u"s", 1);
    CUTKMarkupObject* style = dictionary->Lookup(&key);
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->GetValue(CUTKMarkupDependencyProperty::FindProperty(style->GetType(),
                                                                         u"TargetType")),
              TestNode::GetClassType());
}

// Builds the deepest tree allowed, 256 open elements; one more is refused in the error test. It
// shows that building, passing on a change and releasing all cope with that depth.
TEST_F(MarkupBuilder, DeepButBoundedTreesBuildAndRelease)
{
    std::u16string text;
    for (int i = 0; i < 256; ++i) {
        text += u"<TestNode TestInherited='1'>";
    }
    text += u"leaf";
    for (int i = 0; i < 256; ++i) {
        text += u"</TestNode>";
    }
    Built b(text);
    ASSERT_NE(b.Node(), nullptr) << MarkupNarrow(b.error);
    TestNode* n = b.Node();
    int depth = 1;
    // Starts at 1 for the root and follows the first child down. The innermost element holds only
    // text, for which GetChildNode gives null, and that ends the walk with n on the leaf.
    while (n->GetChildNode(0) != nullptr) {
        n = n->GetChildNode(0);
        ++depth;
    }
    EXPECT_EQ(depth, 256);
    EXPECT_EQ(MarkupNarrow(n->Describe()), "\"leaf\"");
    // A change at the root reaches all 256 levels (each was told once of its own value).
    b.Node()->SetValue(TestNode::s_inheritedProperty, new CUTKMarkupInt(3));
    // One notification came from the element's own attribute during the build and the second from
    // the change at the root. Reading the innermost element is enough to show that the change went
    // all the way down.
    EXPECT_EQ(n->Notifications(TestNode::s_inheritedProperty), 2);
}

TEST_F(MarkupBuilder, FailedBuildsReleaseWhatTheyMade)
{
    // The factory's count goes up by one per element made and back when it goes: after a
    // failed build nothing is left.
    CUTKMarkupContextBase* factory = MarkupTestSetUp();
    // The count is taken as a baseline, and the checks look at differences from it, so references
    // held elsewhere do not matter.
    const long before = factory->GetRefCount();
    // The texts fail at different stages: with elements still open, on an attribute of a nested
    // element, on a repeated key in a dictionary, on a second root after a finished first one, and
    // on a property's text after a child has already been added.
    const char16_t* texts[] = {
        u"<TestNode><TestNode><TestNode>",
        u"<TestNode><TestNode TestFlag='x'/></TestNode>",
        u"<StackPanel><StackPanel.Resources><SolidColorBrush x:Key='a'/>"
        u"<SolidColorBrush x:Key='a'/></StackPanel.Resources></StackPanel>",
        u"<TestNode/><TestNode/>",
        u"<StackPanel><TestNode/><StackPanel.Background>Nope</StackPanel.Background>"
        u"</StackPanel>",
    };
    for (const char16_t* t : texts) {
        std::u16string error;
        EXPECT_EQ(MarkupTestParse(t, &error), nullptr) << MarkupNarrow(t);
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(factory->GetRefCount(), before) << MarkupNarrow(t);
    }
    CUTKMarkupObject* root = MarkupTestParse(u"<StackPanel><TestNode/><TestNode/></StackPanel>");
    ASSERT_NE(root, nullptr);
    // One for the panel and one for each of the two nodes. This proves that the count does follow
    // live elements; without it the equal counts above would show nothing.
    EXPECT_EQ(factory->GetRefCount(), before + 3);
    root->Release();
    EXPECT_EQ(factory->GetRefCount(), before);
}

TEST_F(MarkupBuilder, ObjectsFailingWithTheFrameworksExceptionsEndTheBuild)
{
    // An object's invalid argument or resource failure ends the build like an error of the
    // markup, at its position and with nothing left; an exception of another kind is not the
    // builder's to end on and reaches its caller.
    CUTKMarkupContextBase* factory = MarkupTestSetUp();
    const long before = factory->GetRefCount();
    // Both words have 8 letters, so one expected position serves both. On the second line a blank,
    // the start tag of 10, 'throw:' with the word, 14 in all, and the end tag of 11 make 36
    // characters, and the error is reported just behind them at 37. The sibling built before it
    // must be released too.
    for (const char16_t* kind : {u"argument", u"resource"}) {
        const std::u16string text =
            u"<StackPanel><TestNode/>\n <TestNode>throw:" + std::u16string(kind) +
            u"</TestNode></StackPanel>";
        std::u16string error;
        EXPECT_EQ(MarkupTestParse(text, &error), nullptr) << MarkupNarrow(kind);
        EXPECT_EQ(error, u"Unexpected error. Line 2, position 37") << MarkupNarrow(kind);
        EXPECT_EQ(factory->GetRefCount(), before) << MarkupNarrow(kind);
    }
    // Stays false if the parse returns normally, so a swallowed exception fails the test as well.
    bool reached = false;
    try {
        MarkupTestParse(u"<TestNode>throw:file</TestNode>");
    } catch (CFileException* e) {
        // The cause is compared to make sure that this is the exception the object threw, with its
        // details intact.
        reached = e->m_cause == CFileException::accessDenied;
        // Framework exceptions are thrown as pointers, and whoever catches one for good has to
        // delete it.
        e->Delete();
    }
    EXPECT_TRUE(reached);
    // Although the exception passes through the builder, the element made before it has been
    // released on the way out.
    EXPECT_EQ(factory->GetRefCount(), before);
}

// Catches by the base class CException, as a general handler does, and checks the text of the
// first error and the class of the second.
TEST(MarkupErrors, ReachWindowProceduresAsTheFrameworksExceptions)
{
    // Outside a build a markup error escapes to the handler every window procedure has, which
    // reports the framework's exceptions by their text.
    std::wstring message;
    try {
        // The listed argument takes the place of %ls in the message.
        MarkupThrowError(u"'%ls' delegate not found", {u"OnClick"});
    } catch (CException* e) {
        wchar_t text[64] = {};
        e->GetErrorMessage(text, 64);
        // The text is copied out before the exception is deleted, and compared after the try
        // block, so a call that does not throw leaves it empty and fails.
        message = text;
        e->Delete();
    }
    EXPECT_EQ(message, L"'OnClick' delegate not found");
    bool invalid = false;
    try {
        MarkupThrowInvalidArgument();
    } catch (CException* e) {
        // The catch takes the base class, so the actual class is asked for at run time.
        invalid = e->IsKindOf(RUNTIME_CLASS(CInvalidArgException)) != FALSE;
        e->Delete();
    }
    EXPECT_TRUE(invalid);
}

}  // namespace
