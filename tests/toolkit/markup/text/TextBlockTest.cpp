// Text elements and the text block's layout on a recording device with fixed glyph metrics
// (7 pixels a character, 8 in bold, lines as high as the font asks, descent a quarter of
// that): lines and pieces, wrapping, ellipses, alignment and justification, baselines,
// decorations, line feeds, fonts from inherited formatting, content errors and the hyperlink.
#include "tests/toolkit/markup/LayoutTestElements.h"
#include "tests/toolkit/markup/RecordingDevice.h"
#include "toolkit/markup/builder/MarkupTypeList.h"
#include "toolkit/markup/controls/CUTKMarkupButtonBase.h"
#include "toolkit/markup/devices/CUTKMarkupGdiFont.h"
#include "toolkit/markup/drawing/CUTKMarkupDrawingContext.h"
#include "toolkit/markup/drawing/CUTKMarkupFont.h"
#include "toolkit/markup/drawing/CUTKMarkupSolidColorBrush.h"
#include "toolkit/markup/elements/CUTKMarkupEventArgs.h"
#include "toolkit/markup/host/CUTKMarkupContext.h"
#include "toolkit/markup/host/Markup.h"
#include "toolkit/markup/object/CUTKMarkupBool.h"
#include "toolkit/markup/object/CUTKMarkupEnum.h"
#include "toolkit/markup/object/CUTKMarkupInt.h"
#include "toolkit/markup/object/CUTKMarkupRoutedEvent.h"
#include "toolkit/markup/object/CUTKMarkupString.h"
#include "toolkit/markup/object/CUTKMarkupType.h"
#include "toolkit/markup/text/CUTKMarkupHyperlink.h"
#include "toolkit/markup/text/CUTKMarkupInlineUIContainer.h"
#include "toolkit/markup/text/CUTKMarkupRun.h"
#include "toolkit/markup/text/CUTKMarkupSpan.h"
#include "toolkit/markup/text/CUTKMarkupTextBlock.h"

#include <windows.h>

#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace markuptest;

namespace {

std::string Narrow(const char16_t* text, int length)
{
    std::string out;
    for (int i = 0; i < length && text[i] != 0; ++i) {
        out += text[i] == u'\n' ? '~' : static_cast<char>(text[i]);
    }
    return out;
}

// A piece as its characters ("[ui]" for an inline UI container).
std::string PieceText(const CUTKMarkupTextBlock::Piece& piece)
{
    if (auto* run = MarkupCast<CUTKMarkupRun>(piece.inl)) {
        const CUTKMarkupString* text = run->GetText();
        if (text == nullptr || piece.start < 0 || piece.end < piece.start) {
            return "?";
        }
        return Narrow(text->GetText() + piece.start, piece.end - piece.start);
    }
    return MarkupCast<CUTKMarkupInlineUIContainer>(piece.inl) != nullptr ? "[ui]" : "?";
}

// Every line as its pieces joined by "|".
std::vector<std::string> Lines(const CUTKMarkupTextBlock* block)
{
    std::vector<std::string> lines;
    for (const auto& line : block->GetLines()) {
        std::string text;
        for (std::size_t i = 0; i < line.pieces.size(); ++i) {
            text += (i > 0 ? "|" : "") + PieceText(line.pieces[i]);
        }
        lines.push_back(text);
    }
    return lines;
}

// A context without a host that measures outside of painting on a recording device with the
// fonts' metrics.
class MeasuringContext : public CUTKMarkupContext {
public:
    CUTKMarkupDrawingContext* CreateMeasureContext() override
    {
        auto* device = new RecordingDevice();
        device->UseFontMetrics(true);
        return new CUTKMarkupDrawingContext(this, device);
    }
};

class TextBlock : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_device = new RecordingDevice(&m_log);
        m_device->UseFontMetrics(true);
        m_dc = new CUTKMarkupDrawingContext(nullptr, m_device);
        MarkupRegisterTypes();
        m_context = UTKAdoptRef(new MeasuringContext());
        LOGFONTW font{};
        font.lfHeight = -13;
        font.lfWeight = FW_NORMAL;
        lstrcpyW(font.lfFaceName, L"Tahoma");
        m_context->SetDefaultFont(font);
    }
    void TearDown() override
    {
        if (m_root != nullptr) {
            m_root->Release();
        }
        delete m_dc;
        m_context = nullptr;
    }
    // Parses the markup into the root; the text block, or null with the error reported.
    CUTKMarkupTextBlock* Parse(const char16_t* text)
    {
        if (m_root != nullptr) {
            m_root->Release();
        }
        m_root = m_context->ParseElement(text);
        EXPECT_NE(m_root, nullptr) << Narrow(m_context->GetLastError().c_str(),
                                             static_cast<int>(m_context->GetLastError().size()));
        return MarkupCast<CUTKMarkupTextBlock>(m_root);
    }
    // Measures with the width (unbounded height) and arranges into the final width.
    MarkupSize Layout(CUTKMarkupTextBlock* block, int width, int finalWidth)
    {
        block->Measure(m_dc, width, INT_MAX);
        const MarkupSize desired = block->GetDesiredSize();
        block->Arrange(MarkupRect{0, 0, finalWidth, desired.cy});
        return desired;
    }
    const CUTKMarkupTextBlock::Piece& PieceAt(CUTKMarkupTextBlock* block, std::size_t line,
                                              std::size_t index)
    {
        return block->GetLines().at(line).pieces.at(index);
    }

    std::vector<std::string> m_log;
    RecordingDevice* m_device = nullptr;
    CUTKMarkupDrawingContext* m_dc = nullptr;
    CUTKRef<CUTKMarkupContext> m_context;
    CUTKMarkupUIElement* m_root = nullptr;
};

}  // namespace

TEST_F(TextBlock, LinesOfTheDocuments)
{
    struct Case {
        const char16_t* markup;
        int width;
        std::vector<std::string> lines;
        MarkupSize desired;
        const char16_t* text = nullptr;  // set as Text after the parse
    } cases[] = {
        {u"<TextBlock>a<LineBreak/>b</TextBlock>", 100, {"a", "|b"}, {7, 26}},
        // No inlines: one blank of the block's font, plus the padding.
        {u"<TextBlock Padding='1,2,3,4'/>", 100, {" "}, {11, 19}},
        {u"<TextBlock/>", 100, {"a", "", "b"}, {7, 39}, u"a\n\nb"},
        // A leading line feed: a line of one blank of the block's font.
        {u"<TextBlock/>", 100, {" ", "ab"}, {14, 26}, u"\nab"},
        {u"<TextBlock/>", 100, {"ab", ""}, {14, 26}, u"ab\n"},
        // A word of 30 characters (210 pixels) in 50: split into 7 characters a line.
        {u"<TextBlock TextWrapping='Wrap' Text='abcdefghijklmnopqrstuvwxyz0123'/>", 50,
         {"abcdefg", "hijklmn", "opqrstu", "vwxyz01", "23"}, {49, 65}},
        // (Lines wider than the space: the framework element cuts the desired size to it.)
        {u"<TextBlock TextWrapping='WrapWithOverflow' Padding='2' "
         u"Text='abcdefghijklmnopqrstuvwxyz0123'/>",
         54, {"abcdefghijklmnopqrstuvwxyz0123"}, {54, 17}},
        // The blank that began the moved word is not on the new line.
        {u"<TextBlock TextWrapping='Wrap' Text='Hello world foo'/>", 84,
         {"Hello world", "foo"}, {77, 26}},
        // A word of two inlines moves as one.
        {u"<TextBlock TextWrapping='Wrap'>xx foo<Bold>bar</Bold></TextBlock>", 50,
         {"xx", "foo|bar"}, {45, 26}},
        // Without wrapping, words of one run stay one piece.
        {u"<TextBlock>one two <Italic>three</Italic></TextBlock>", 20,
         {"one two |three"}, {20, 13}},
        {u"<TextBlock TextTrimming='CharacterEllipsis' Text='Hello world'/>", 45,
         {"Hel|..."}, {42, 13}},
        // The word cut needs a fitting blank; the first piece falls back to characters.
        {u"<TextBlock TextTrimming='WordEllipsis' Text='Hello world'/>", 45,
         {"Hel|..."}, {42, 13}},
        {u"<TextBlock TextTrimming='WordEllipsis' Text='Hello world'/>", 70,
         {"Hello|..."}, {56, 13}},
        {u"<TextBlock TextTrimming='CharacterEllipsis' Text='Hello world'/>", 70,
         {"Hello w|..."}, {70, 13}},
        // A piece after the first with no fitting blank is emptied by the word cut.
        {u"<TextBlock TextTrimming='WordEllipsis'>ab<Bold>cdefgh</Bold></TextBlock>", 50,
         {"ab||..."}, {35, 13}},
        {u"<TextBlock TextWrapping='Wrap'>a <Span/>b</TextBlock>", 100, {"a |b"}, {21, 13}},
        {u"<TextBlock><Run Text=''/>x</TextBlock>", 100, {"x"}, {7, 13}},
    };
    for (const Case& c : cases) {
        CUTKMarkupTextBlock* block = Parse(c.markup);
        ASSERT_NE(block, nullptr);
        if (c.text != nullptr) {
            block->SetText(c.text);
        }
        const std::string name = Narrow(c.text != nullptr ? c.text : c.markup, 80);
        const MarkupSize desired = Layout(block, c.width, c.width);
        EXPECT_EQ(Lines(block), c.lines) << name;
        EXPECT_EQ(desired, c.desired) << name;
    }
}

TEST_F(TextBlock, LineHeightsFollowTheFontsOfTheirPieces)
{
    CUTKMarkupTextBlock* block = Parse(u"<TextBlock FontSize='20'/>");
    ASSERT_NE(block, nullptr);
    block->SetText(u"a\n\nb\n");
    EXPECT_EQ(Layout(block, 100, 100), (MarkupSize{7, 80}));
    for (const auto& line : block->GetLines()) {
        EXPECT_EQ(line.height, 20);
        EXPECT_EQ(line.descent, 5);
    }
}

TEST_F(TextBlock, PiecesStandOnOneBaseline)
{
    struct Case {
        const char16_t* alignment;
        int top;  // of the 13-pixel piece (descent 3) beside one of 26 (descent 6)
    } cases[] = {
        {u"Baseline", 10}, {u"Top", 0},        {u"TextTop", 0},     {u"Center", 7},
        {u"Bottom", 13},   {u"TextBottom", 13}, {u"Subscript", 13}, {u"Superscript", 0},
    };
    for (const Case& c : cases) {
        std::u16string markup = u"<TextBlock><Run BaselineAlignment='";
        markup += c.alignment;
        markup += u"'>a</Run><Run FontSize='26'>B</Run></TextBlock>";
        CUTKMarkupTextBlock* block = Parse(markup.c_str());
        ASSERT_NE(block, nullptr);
        Layout(block, 200, 200);
        const auto& line = block->GetLines().at(0);
        EXPECT_EQ(line.height, 26);
        EXPECT_EQ(line.descent, 6);
        const MarkupRect small = PieceAt(block, 0, 0).GetRect();
        const MarkupRect big = PieceAt(block, 0, 1).GetRect();
        EXPECT_EQ(small.top, c.top) << Narrow(c.alignment, 12);
        EXPECT_EQ(small.bottom - small.top, 13);
        EXPECT_EQ(big, (MarkupRect{7, 0, 14, 26}));
        if (c.top == 10) {
            EXPECT_EQ(small.bottom - 3, big.bottom - 6) << "the baselines meet";
        }
    }
}

TEST_F(TextBlock, AlignmentAndJustification)
{
    // 98 of 110 pixels on the wrapped first line: 12 spread over four gaps.
    CUTKMarkupTextBlock* block = Parse(
        u"<TextBlock TextWrapping='Wrap' TextAlignment='Justify' Text='aa bb cc dd ee ff'/>");
    ASSERT_NE(block, nullptr);
    Layout(block, 110, 110);
    ASSERT_EQ(Lines(block), (std::vector<std::string>{"aa| bb| cc| dd| ee", "ff"}));
    const int lefts[] = {0, 17, 41, 65, 89};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(PieceAt(block, 0, i).GetRect().left, lefts[i]) << i;
    }
    EXPECT_EQ(PieceAt(block, 0, 4).GetRect().right, 110);
    EXPECT_EQ(PieceAt(block, 1, 0).GetRect().left, 0) << "the last line stays left";

    // Five pixels of spare over four gaps: shares of 1 and what is left at the end.
    Layout(block, 103, 103);
    const int tight[] = {0, 15, 37, 59, 82};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(PieceAt(block, 0, i).GetRect().left, tight[i]) << i;
    }

    // A line ended by a line feed is not justified.
    block = Parse(u"<TextBlock TextWrapping='Wrap' TextAlignment='Justify'/>");
    block->SetText(u"a b\nc");
    Layout(block, 100, 100);
    EXPECT_EQ(PieceAt(block, 0, 1).GetRect().left, 7);

    struct Case {
        const char16_t* alignment;
        int left;
    } cases[] = {{u"Left", 5}, {u"Right", 81}, {u"Center", 43}};
    for (const Case& c : cases) {
        std::u16string markup = u"<TextBlock Padding='5' Text='ab' TextAlignment='";
        markup += c.alignment;
        markup += u"'/>";
        block = Parse(markup.c_str());
        Layout(block, 100, 100);
        EXPECT_EQ(PieceAt(block, 0, 0).GetRect().left, c.left) << Narrow(c.alignment, 8);
    }
}

TEST_F(TextBlock, RenderDrawsPiecesBackgroundsAndDecorations)
{
    CUTKMarkupTextBlock* block = Parse(
        u"<TextBlock Background='White'>a<Underline>bc</Underline>"
        u"<Run TextDecorations='Strikethrough' Background='Red'>d</Run></TextBlock>");
    ASSERT_NE(block, nullptr);
    Layout(block, 100, 100);
    m_log.clear();
    block->Render(m_dc);
    const std::vector<std::string> expected = {
        "fill 0,0,100,13",                    // the block's background
        "text 0,0,7,13",                      // a
        "text 7,0,21,13",   "fill 7,11,21,12",  // bc, underline at baseline 10 + 1
        "fill 21,0,28,13",  "text 21,0,28,13", "fill 21,8,28,9",  // d on red, struck through
    };
    EXPECT_EQ(m_log, expected);

    // Pieces outside the clip box are not drawn.
    block = Parse(u"<TextBlock/>");
    block->SetText(u"a\nb\nc");
    Layout(block, 100, 100);
    m_log.clear();
    const MarkupRegionHandle saved = m_dc->SaveClipRegion();
    m_dc->IntersectClipRect(MarkupRect{0, 13, 100, 26});
    block->Render(m_dc);
    m_dc->RestoreClipRegion(saved);
    EXPECT_EQ(m_log, (std::vector<std::string>{"text 0,13,7,26"}));
}

TEST_F(TextBlock, LayoutIsKeptForTheSameWidth)
{
    CUTKMarkupTextBlock* block = Parse(u"<TextBlock TextWrapping='Wrap' Text='aa bb'/>");
    ASSERT_NE(block, nullptr);
    Layout(block, 100, 100);
    EXPECT_EQ(block->GetLayoutWidth(), 100);
    Layout(block, 20, 20);
    EXPECT_EQ(Lines(block), (std::vector<std::string>{"aa", "bb"}));
    // Without wrapping and trimming any width reuses the lines.
    block = Parse(u"<TextBlock Text='aa bb'/>");
    Layout(block, 100, 100);
    Layout(block, 20, 20);
    EXPECT_EQ(block->GetLayoutWidth(), 100);
    // A new Text forgets the layout and replaces the inlines by one run.
    block->SetText(u"xyz");
    Layout(block, 20, 20);
    EXPECT_EQ(Lines(block), (std::vector<std::string>{"xyz"}));
    EXPECT_EQ(block->GetInlines()->GetCount(), 1);
}

TEST_F(TextBlock, FormattingChangesOfInlinesMeasureTheBlockAgain)
{
    // Without wrapping the lines would be kept for any width: a change must forget them.
    CUTKMarkupTextBlock* block = Parse(u"<TextBlock><Span>ab</Span>c</TextBlock>");
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(Layout(block, 100, 100), (MarkupSize{21, 13}));
    auto* span = MarkupCast<CUTKMarkupSpan>(block->GetInlines()->GetInline(0));
    ASSERT_NE(span, nullptr);
    span->SetFontWeight(700);
    EXPECT_EQ(block->GetDesiredSize(), (MarkupSize{23, 13}));
    CUTKMarkupInline* run = span->GetFirstInline();
    run->SetValue(CUTKMarkupTextElement::s_fontSizeProperty, new CUTKMarkupInt(26));
    EXPECT_EQ(block->GetDesiredSize(), (MarkupSize{23, 26}));
    // A formatting value set on the block reaches every inline.
    block->SetValue(CUTKMarkupTextElement::s_fontWeightProperty, CUTKMarkupEnum::CreateValue(700));
    EXPECT_EQ(block->GetDesiredSize(), (MarkupSize{24, 26}));
}

TEST_F(TextBlock, FontsComeFromTheInheritedFormatting)
{
    struct Case {
        const char16_t* markup;
        LONG height;
        LONG weight;
        BYTE italic;
        const wchar_t* face;
    } cases[] = {
        {u"<TextBlock>x</TextBlock>", -13, FW_NORMAL, 0, L"Tahoma"},
        {u"<TextBlock><Span FontWeight='Bold'><Run Text='x'/></Span></TextBlock>", -13, 700, 0,
         L"Tahoma"},
        {u"<TextBlock><Bold FontWeight='Normal'>x</Bold></TextBlock>", -13, 400, 0, L"Tahoma"},
        {u"<TextBlock FontSize='20' FontStyle='Italic'><Bold>x</Bold></TextBlock>", -20, 700, 1,
         L"Tahoma"},
        {u"<TextBlock FontFamily='Courier New'><Italic FontStyle='Normal'>x</Italic></TextBlock>",
         -13, 400, 0, L"Courier New"},
        // The face field holds 31 characters: a longer name is cut, nothing overruns.
        {u"<TextBlock FontFamily='ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnop'>x</TextBlock>", -13,
         400, 0, L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcde"},
        // Sizes at the ends of the range saturate instead of wrapping around.
        {u"<TextBlock FontSize='-2147483648'>x</TextBlock>", INT_MAX, 400, 0, L"Tahoma"},
        {u"<TextBlock FontSize='2147483647'>x</TextBlock>", -INT_MAX, 400, 0, L"Tahoma"},
    };
    for (const Case& c : cases) {
        CUTKMarkupTextBlock* block = Parse(c.markup);
        ASSERT_NE(block, nullptr);
        Layout(block, 100, 100);
        auto* run = MarkupCast<CUTKMarkupRun>(PieceAt(block, 0, 0).inl);
        ASSERT_NE(run, nullptr);
        ASSERT_NE(run->GetFont(), nullptr);
        const LOGFONTW font = CUTKMarkupGdiFont::ToLogFont(run->GetFont()->GetDescription());
        EXPECT_EQ(font.lfHeight, c.height) << Narrow(c.markup, 90);
        EXPECT_EQ(font.lfWeight, c.weight) << Narrow(c.markup, 90);
        EXPECT_EQ(font.lfItalic, c.italic) << Narrow(c.markup, 90);
        EXPECT_STREQ(font.lfFaceName, c.face) << Narrow(c.markup, 90);
    }
    // Bold glyphs are wider on the device: the measure went through the bold font.
    CUTKMarkupTextBlock* block = Parse(u"<TextBlock><Bold>ab</Bold>c</TextBlock>");
    EXPECT_EQ(Layout(block, 100, 100).cx, 23);
}

TEST_F(TextBlock, HugePaddingSaturates)
{
    CUTKMarkupTextBlock* block = Parse(u"<TextBlock Padding='2147483647' Text='ab'/>");
    ASSERT_NE(block, nullptr);
    const MarkupSize desired = Layout(block, INT_MAX, INT_MAX);
    EXPECT_EQ(desired, (MarkupSize{INT_MAX, INT_MAX}));
}

TEST_F(TextBlock, InlineUIContainerIsOneUnbreakablePiece)
{
    CUTKMarkupTextBlock* block = Parse(u"<TextBlock TextWrapping='Wrap'>ab</TextBlock>");
    ASSERT_NE(block, nullptr);
    auto* fixed = new FixedElement(30, 20);
    fixed->SetContext(m_context);
    m_context->AddRef();
    block->GetInlines()->SetContentObject(nullptr, fixed);
    Layout(block, 40, 40);
    EXPECT_EQ(Lines(block), (std::vector<std::string>{"ab", "[ui]"}));
    EXPECT_EQ(fixed->available, (MarkupSize{32000, 32000}));
    EXPECT_EQ(fixed->GetFinalRect(), (MarkupRect{0, 13, 30, 33}));
    // Its child answers hit tests inside it; the text block answers elsewhere.
    EXPECT_EQ(block->InputHitTest(5, 20), fixed);
    EXPECT_EQ(block->HitTestCore(35, 5), block);
    EXPECT_EQ(block->HitTestCore(3, 3), PieceAt(block, 0, 0).inl);
}

TEST_F(TextBlock, WrongContentIsRefused)
{
    struct Case {
        const char16_t* markup;
        const char16_t* error;
    } cases[] = {
        {u"<TextBlock><SolidColorBrush/></TextBlock>",
         u"'CUTKMarkupSolidColorBrush' object cannot be added to 'CUTKMarkupInlineCollection'. "
         u"Object cannot be converted to type 'CUTKMarkupInline'"},
        {u"<TextBlock><InlineUIContainer>text</InlineUIContainer></TextBlock>",
         u"'CUTKMarkupString' object cannot be added to 'CUTKMarkupInlineUIContainer'. Object "
         u"cannot be converted to type 'CUTKMarkupUIElement'"},
        {u"<TextBlock><Run><Bold/></Run></TextBlock>", nullptr},
    };
    for (const Case& c : cases) {
        CUTKMarkupUIElement* root = m_context->ParseElement(c.markup);
        EXPECT_EQ(root, nullptr) << Narrow(c.markup, 80);
        if (root != nullptr) {
            root->Release();
        }
        if (c.error != nullptr) {
            const std::u16string& error = m_context->GetLastError();
            EXPECT_EQ(error.compare(0, MarkupStrLen(c.error), c.error), 0)
                << Narrow(error.c_str(), static_cast<int>(error.size()));
        }
    }
}

TEST_F(TextBlock, HyperlinkClicksOnPressAndRelease)
{
    CUTKMarkupTextBlock* block = Parse(u"<TextBlock><Hyperlink>go</Hyperlink></TextBlock>");
    ASSERT_NE(block, nullptr);
    auto* link = MarkupCast<CUTKMarkupHyperlink>(block->GetInlines()->GetInline(0));
    ASSERT_NE(link, nullptr);
    struct Counter : CUTKMarkupDelegate {
        void Invoke(CUTKMarkupInputElement* sender, CUTKMarkupRoutedEventArgs* args) override
        {
            ++clicks;
            source = args->GetSource();
            (void)sender;
        }
        int clicks = 0;
        CUTKMarkupInputElement* source = nullptr;
    };
    // Its default style: underlined in blue, red while the mouse is over it.
    CUTKMarkupInline* run = link->GetFirstInline();
    auto foreground = [&] {
        auto* brush = MarkupCast<CUTKMarkupSolidColorBrush>(
            run->GetValue(CUTKMarkupTextElement::s_foregroundProperty));
        return brush != nullptr ? brush->GetColor() : 0u;
    };
    EXPECT_EQ(foreground(), 0xFFFF0000u);
    const auto* decorations = static_cast<const CUTKMarkupEnum*>(
        run->GetValue(CUTKMarkupTextElement::s_textDecorationsProperty));
    ASSERT_NE(decorations, nullptr);
    EXPECT_EQ(decorations->GetValue(), 1);
    link->SetValue(CUTKMarkupInputElement::s_isMouseOverProperty,
                   CUTKMarkupBool::CreateTrueValue());
    EXPECT_EQ(foreground(), 0xFF0000FFu);
    link->SetValue(CUTKMarkupInputElement::s_isMouseOverProperty, nullptr);
    EXPECT_EQ(foreground(), 0xFFFF0000u);

    auto* counter = new Counter();
    counter->AddRef();
    block->AddHandler(CUTKMarkupHyperlink::s_clickEvent, counter);
    CUTKMarkupMouseButtonEventArgs up(CUTKMarkupInputElement::s_mouseLeftButtonUpEvent, link);
    link->OnMouseLeftButtonUp(&up);
    EXPECT_EQ(counter->clicks, 0) << "a release without a press";
    EXPECT_FALSE(up.IsHandled());
    CUTKMarkupMouseButtonEventArgs down(CUTKMarkupInputElement::s_mouseLeftButtonDownEvent, link);
    link->OnMouseLeftButtonDown(&down);
    EXPECT_TRUE(down.IsHandled());
    EXPECT_TRUE(link->IsPressed());
    CUTKMarkupMouseButtonEventArgs up2(CUTKMarkupInputElement::s_mouseLeftButtonUpEvent, link);
    link->OnMouseLeftButtonUp(&up2);
    EXPECT_EQ(counter->clicks, 1) << "the click bubbles to the text block";
    EXPECT_EQ(counter->source, link);
    EXPECT_FALSE(link->IsPressed());
    counter->Release();
}

TEST_F(TextBlock, LinksAndButtonsRaiseOneClick)
{
    // One event, found by name on either kind, so one handler hears links and buttons alike.
    ASSERT_NE(CUTKMarkupHyperlink::s_clickEvent, nullptr);
    EXPECT_EQ(CUTKMarkupButtonBase::s_clickEvent, CUTKMarkupHyperlink::s_clickEvent);
    for (const char16_t* tag : {u"Hyperlink", u"Button", u"CheckBox", u"RadioButton"}) {
        EXPECT_EQ(CUTKMarkupDependencyProperty::FindProperty(CUTKMarkupType::FindType(tag),
                                                             u"Click"),
                  CUTKMarkupHyperlink::s_clickEvent)
            << Narrow(tag, 32);
    }
    CUTKMarkupTextBlock* block = Parse(u"<TextBlock><Hyperlink>go</Hyperlink></TextBlock>");
    ASSERT_NE(block, nullptr);
    auto* link = MarkupCast<CUTKMarkupHyperlink>(block->GetInlines()->GetInline(0));
    ASSERT_NE(link, nullptr);
    struct Counter : CUTKMarkupDelegate {
        void Invoke(CUTKMarkupInputElement* /*sender*/, CUTKMarkupRoutedEventArgs* /*args*/) override
        {
            ++clicks;
        }
        int clicks = 0;
    };
    const auto counter = UTKAdoptRef(new Counter());
    block->AddHandler(CUTKMarkupButtonBase::s_clickEvent,
                      UTKHoldRef(static_cast<CUTKMarkupDelegate*>(counter.Get())));
    CUTKMarkupMouseButtonEventArgs down(CUTKMarkupInputElement::s_mouseLeftButtonDownEvent, link);
    link->OnMouseLeftButtonDown(&down);
    CUTKMarkupMouseButtonEventArgs up(CUTKMarkupInputElement::s_mouseLeftButtonUpEvent, link);
    link->OnMouseLeftButtonUp(&up);
    EXPECT_EQ(counter->clicks, 1) << "a handler for the buttons' Click hears the link";
}
