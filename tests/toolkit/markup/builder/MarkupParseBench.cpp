// The markup core's benchmark (figures only): the tokenizer's throughput over a mixed document
// of about a megabyte, and the build (parse and release) of a 200-element document per call.
// Built for Windows (run under Wine by scripts/bench.d/toolkit-markup-parse.sh) and natively.
#include "tests/toolkit/markup/WindowFreeContext.h"
#include "toolkit/markup/builder/CUTKMarkupParser.h"
#include "toolkit/markup/builder/CUTKMarkupTreeBuilder.h"
#include "toolkit/markup/object/CUTKMarkupContextBase.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// Measures the tokenizer and the tree builder separately and prints the figures. Two generated
// documents feed the loops in main: a large mixed one that is only split into tokens, and a small
// one that is built into elements and released again. Each loop repeats whole passes until at
// least a second has gone by, then divides by the work done. The clock is a steady one, so changes
// of the system time do not matter.
double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// Adds whole blocks until the minimum is reached, so the result is well formed and somewhat longer
// than asked. The block mixes attributes, text, references, a comment and a CDATA section.
std::u16string MixedDocument(std::size_t minimumCharacters)
{
    const std::u16string block =
        u"<StackPanel Orientation='Horizontal' Background='#FF336699' x:Name='panel'>\r\n"
        u"  <!-- a comment that the builder skips -->\r\n"
        u"  <WrapPanel ItemWidth='30'>Some words of text &amp; a reference &#65; here</WrapPanel>\r\n"
        u"  <![CDATA[raw <data> in a section]]>\r\n"
        u"  <DockPanel LastChildFill='True'><StackPanel DockPanel.Dock='Top'/></DockPanel>\r\n"
        u"</StackPanel>\r\n";
    std::u16string text = u"<UniformGrid>\r\n";
    while (text.size() < minimumCharacters) {
        text += block;
    }
    return text + u"</UniformGrid>";
}

std::u16string PanelDocument(int elements, int* made)
{
    std::u16string text = u"<StackPanel Orientation='Vertical' Background='White'>";
    int count = 1;
    // Each block has 4 elements. For 199 the count runs 1, 5, up to 197, and the loop below adds
    // two single panels. For 200 one more block fits the condition at 197 and the count ends at
    // 201, which is why the caller prints the number handed back in made.
    while (count + 3 <= elements) {
        text += u"<WrapPanel Orientation='Horizontal' Background='#FFEEEEEE'>"
                u"<StackPanel Background='{x:Static SystemColors.HighlightBrush}'/>"
                u"<DockPanel><StackPanel DockPanel.Dock='Left' Visibility='Visible'/>"
                u"</DockPanel></WrapPanel>";
        count += 4;
    }
    while (count < elements) {
        text += u"<StackPanel/>";
        ++count;
    }
    *made = count;
    return text + u"</StackPanel>";
}

}  // namespace

int main()
{
    const std::u16string mixed = MixedDocument(512 * 1024);
    std::size_t tokens = 0;
    int passes = 0;
    const auto t0 = Clock::now();
    // A new parser per pass starts again at the beginning of the text.
    do {
        CUTKMarkupParser parser;
        parser.SetSource(mixed.data(), mixed.data() + mixed.size());
        parser.SkipToFirstTag();
        for (MarkupToken t; (t = parser.GetNextToken()) != markupTokenEnd &&
                            t != markupTokenError;) {
            ++tokens;
        }
        ++passes;
    } while (Seconds(t0) < 1.0);
    const double tokenizeSeconds = Seconds(t0);
    // A UTF-16 character is 2 bytes, so 512 * 1024 characters are about 1 MB per pass.
    const double megabytes = static_cast<double>(mixed.size()) * 2 * passes / (1024.0 * 1024.0);
    std::printf("markup tokenizer: %.1f MB/s of UTF-16 text (%.1f M characters/s, %.1f M "
                "tokens/s)\n",
                megabytes / tokenizeSeconds,
                static_cast<double>(mixed.size()) * passes / tokenizeSeconds / 1e6,
                static_cast<double>(tokens) / tokenizeSeconds / 1e6);

    auto* factory = markuptest::NewWindowFreeContext();
    int elements = 0;
    const std::u16string panels = PanelDocument(200, &elements);
    int calls = 0;
    const auto t1 = Clock::now();
    do {
        CUTKMarkupObject* root = CUTKMarkupTreeBuilder::ParseText(factory, panels.data(), panels.data() + panels.size());
        if (root == nullptr) {
            std::printf("markup build: the document did not build\n");
            return 1;
        }
        // The release is part of the timed work, and it keeps memory from growing over the calls.
        root->Release();
        ++calls;
    } while (Seconds(t1) < 1.0);
    // Seconds per call times a million: 2000 calls in one second would print 500 us for the whole
    // document, not per element.
    std::printf("markup build: %d elements (%zu characters), parse and release %.1f us per "
                "call\n",
                elements, panels.size(), Seconds(t1) / calls * 1e6);
    factory->Release();
    return 0;
}
