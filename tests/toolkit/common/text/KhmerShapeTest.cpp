// Khmer shaping of toolkit/common/text: the clusters and their drawing order as the rules
// give them (window-free), a face's substitution and position tables applied to glyphs
// (window-free, over tables built here), and lines of Khmer in the linked Khmer face: the
// caret stops, edges and widths agree with the glyphs drawn.
#include "tests/support/ScriptInk.h"
#include "toolkit/common/text/CUTKOpenTypeLayout.h"
#include "toolkit/common/text/CUTKScriptLine.h"
#include "toolkit/common/text/UTKKhmerClusters.h"
#include "toolkit/common/text/UTKKhmerShape.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using orvane::test::DrawnPixels;
using Forms = UTKKhmerClusters;

// The order a text's characters are drawn in, written with the cluster each belongs to.
std::wstring Order(const std::wstring& text)
{
    std::wstring drawn;
    for (const UTKKhmerClusters::Item& item : UTKKhmerClusters::Reorder(text)) {
        drawn += item.character;
    }
    return drawn;
}

std::wstring Starts(const std::wstring& text)
{
    std::wstring marks;
    for (bool start : UTKKhmerClusters::ClusterStarts(text)) {
        marks += start ? L'|' : L'.';
    }
    return marks;
}

TEST(KhmerClusters, ClustersAndTheirDrawingOrder)
{
    const struct {
        const char* what;
        std::wstring text;
        std::wstring starts;  // | where a cluster starts
        std::wstring drawn;   // the characters in drawing order
    } cases[] = {
        {"subscript Mo, pre-base vowel", L"\x1781\x17D2\x1798\x17C2\x179A", L"|...|",
         L"\x17C2\x1781\x17D2\x1798\x179A"},
        {"Ro subscript before its base", L"\x1780\x17D2\x179A", L"|..", L"\x17D2\x179A\x1780"},
        {"pre-base vowel before the Ro", L"\x1794\x17D2\x179A\x17C1\x179F", L"|...|",
         L"\x17C1\x17D2\x179A\x1794\x179F"},
        {"split vowel: its pre-base part first", L"\x179F\x17C0\x179C\x1797\x17C5", L"|.||.",
         L"\x17C1\x179F\x17C0\x179C\x17C1\x1797\x17C5"},
        {"split vowel after a subscript", L"\x1797\x17D2\x179B\x17BE\x1784", L"|...|",
         L"\x17C1\x1797\x17D2\x179B\x17BE\x1784"},
        {"two subscripts, Ro the second", L"\x179F\x17D2\x178F\x17D2\x179A\x17B8", L"|.....",
         L"\x17D2\x179A\x179F\x17D2\x178F\x17B8"},
        {"register shifter and vowel", L"\x1794\x17CA\x17B7\x1785", L"|..|",
         L"\x1794\x17CA\x17B7\x1785"},
        {"shifter before a split vowel", L"\x1798\x17C9\x17C4\x1784", L"|..|",
         L"\x17C1\x1798\x17C9\x17C4\x1784"},
        {"below vowel, nikahit", L"\x1781\x17D2\x1789\x17BB\x17C6", L"|....",
         L"\x1781\x17D2\x1789\x17BB\x17C6"},
        {"a joiner stays in its cluster", L"\x1780\x200D\x17D2\x1780", L"|...",
         L"\x1780\x200D\x17D2\x1780"},
        {"a vowel sign with no base stands alone", L"\x17C1\x1780", L"||", L"\x17C1\x1780"},
        {"Latin and digits are clusters of one", L"a\x17E1 \x1780", L"||||", L"a\x17E1 \x1780"},
        {"Coeng at the end", L"\x1780\x17D2", L"|.", L"\x1780\x17D2"},
        {"", L"", L"", L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.starts, Starts(c.text));
        EXPECT_EQ(c.drawn, Order(c.text));
    }
}

// Each character may take the forms its place gives it: a Coeng Ro the pre-base form, the
// characters after a pre-base Ro its after-Ro forms, every character of a cluster the below,
// above and post-base forms; the cluster is the index of the cluster's first character.
TEST(KhmerClusters, FormsAndClustersOfEachCharacter)
{
    const std::vector<UTKKhmerClusters::Item> items =
        UTKKhmerClusters::Reorder(L"\x1780\x1794\x17D2\x179A\x17C1\x179F");
    constexpr unsigned kCluster = Forms::kBelow | Forms::kAbove | Forms::kPostBase;
    const std::vector<UTKKhmerClusters::Item> expected = {
        {0x1780, 0, kCluster},
        {0x17C1, 1, kCluster},
        {0x17D2, 1, kCluster | Forms::kPreBase},
        {0x179A, 1, kCluster | Forms::kPreBase},
        {0x1794, 1, kCluster | Forms::kAfterRo},
        {0x179F, 5, kCluster},
    };
    ASSERT_EQ(expected.size(), items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(expected[i].character, items[i].character);
        EXPECT_EQ(expected[i].cluster, items[i].cluster);
        EXPECT_EQ(expected[i].forms, items[i].forms);
    }
}

// A small face's tables, written big-endian as a font holds them.
class Bytes {
public:
    Bytes& U16(unsigned v)
    {
        m_bytes.push_back(static_cast<uint8_t>(v >> 8));
        m_bytes.push_back(static_cast<uint8_t>(v));
        return *this;
    }
    Bytes& Tag(const char* t)
    {
        for (int i = 0; i < 4; ++i) {
            m_bytes.push_back(static_cast<uint8_t>(t[i]));
        }
        return *this;
    }
    Bytes& Append(const Bytes& other)
    {
        m_bytes.insert(m_bytes.end(), other.m_bytes.begin(), other.m_bytes.end());
        return *this;
    }
    size_t Size() const { return m_bytes.size(); }
    const std::vector<uint8_t>& Data() const { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
};

// A table with one script ('khmr'), features each with one lookup, and lookups given as
// (type, flag, subtable bytes).
struct Lookup {
    unsigned type;
    unsigned flag;
    Bytes subtable;
};

std::vector<uint8_t> Table(const std::vector<const char*>& features,
                           const std::vector<Lookup>& lookups)
{
    const size_t featureCount = features.size();
    // Header 10, script list, feature list, lookup list.
    const size_t scriptList = 10;
    const size_t scriptListSize = 2 + 6 + 4 + 6 + 2 * featureCount;
    const size_t featureList = scriptList + scriptListSize;
    const size_t featureListSize = 2 + 6 * featureCount + 6 * featureCount;
    const size_t lookupList = featureList + featureListSize;
    Bytes b;
    b.U16(1)
        .U16(0)
        .U16(static_cast<unsigned>(scriptList))
        .U16(static_cast<unsigned>(featureList))
        .U16(static_cast<unsigned>(lookupList));
    b.U16(1).Tag("khmr").U16(8);
    b.U16(4).U16(0);  // script: default language at 4, no others
    b.U16(0).U16(0xFFFF).U16(static_cast<unsigned>(featureCount));
    for (size_t f = 0; f < featureCount; ++f) {
        b.U16(static_cast<unsigned>(f));
    }
    b.U16(static_cast<unsigned>(featureCount));
    for (size_t f = 0; f < featureCount; ++f) {
        b.Tag(features[f]).U16(static_cast<unsigned>(2 + 6 * featureCount + 6 * f));
    }
    for (size_t f = 0; f < featureCount; ++f) {
        b.U16(0).U16(1).U16(static_cast<unsigned>(f));
    }
    const size_t lookupCount = lookups.size();
    b.U16(static_cast<unsigned>(lookupCount));
    size_t at = 2 + 2 * lookupCount;
    for (const Lookup& l : lookups) {
        b.U16(static_cast<unsigned>(at));
        at += 8 + l.subtable.Size();
    }
    for (const Lookup& l : lookups) {
        b.U16(l.type).U16(l.flag).U16(1).U16(8).Append(l.subtable);
    }
    return b.Data();
}

std::vector<uint16_t> Ids(const std::vector<CUTKOpenTypeLayout::Glyph>& glyphs)
{
    std::vector<uint16_t> ids;
    for (const auto& g : glyphs) {
        ids.push_back(g.id);
    }
    return ids;
}

std::vector<CUTKOpenTypeLayout::Glyph> Glyphs(const std::vector<uint16_t>& ids, unsigned mask)
{
    std::vector<CUTKOpenTypeLayout::Glyph> glyphs;
    for (size_t i = 0; i < ids.size(); ++i) {
        CUTKOpenTypeLayout::Glyph g;
        g.id = ids[i];
        g.cluster = static_cast<int>(i);
        g.mask = mask;
        g.advance = 10;
        glyphs.push_back(g);
    }
    return glyphs;
}

// A ligature (Coeng + Mo to a subscript), a single substitution, and a chained context that
// substitutes a glyph only after a given one: each applies to the glyphs of its feature alone,
// in the stages' order, and the ligature's glyphs share a cluster.
TEST(OpenTypeLayout, SubstitutesByFeatureStageAndContext)
{
    constexpr uint32_t kScript = CUTKOpenTypeLayout::Tag('k', 'h', 'm', 'r');
    // 0: ligature 20 21 -> 30. 1: single 40 -> 41 (delta). 2: chain: 50 after 30 -> lookup 3.
    // 3: single 50 -> 51.
    Bytes ligature;
    ligature.U16(1).U16(8).U16(1).U16(14);          // format, coverage, one set at 14
    ligature.U16(1).U16(1).U16(20);                 // coverage at 8: glyph 20
    ligature.U16(1).U16(4).U16(30).U16(2).U16(21);  // set at 14: ligature at +4
    Bytes single;
    single.U16(1).U16(6).U16(1).U16(1).U16(1).U16(40);  // delta 1, coverage at 6: 40
    Bytes chain;
    chain.U16(3).U16(1).U16(20).U16(1).U16(26).U16(0).U16(1).U16(0).U16(3);
    chain.U16(0);                 // pad to 20
    chain.U16(1).U16(1).U16(30);  // backtrack coverage at 20
    chain.U16(1).U16(1).U16(50);  // input coverage at 26
    Bytes second;
    second.U16(1).U16(6).U16(1).U16(1).U16(1).U16(50);
    const CUTKOpenTypeLayout layout(
        Table({"blwf", "pres", "abvs"},
              {{4, 0, ligature}, {1, 0, single}, {6, 0, chain}, {1, 0, second}}),
        {}, {});
    ASSERT_TRUE(layout.HasScript(kScript));
    EXPECT_FALSE(layout.HasScript(CUTKOpenTypeLayout::Tag('d', 'e', 'v', '2')));
    const CUTKOpenTypeLayout::Feature blwf{CUTKOpenTypeLayout::Tag('b', 'l', 'w', 'f'), 1};
    const CUTKOpenTypeLayout::Feature pres{CUTKOpenTypeLayout::Tag('p', 'r', 'e', 's'), 2};
    const CUTKOpenTypeLayout::Feature abvs{CUTKOpenTypeLayout::Tag('a', 'b', 'v', 's'), 2};
    const struct {
        const char* what;
        std::vector<uint16_t> in;
        unsigned mask;
        std::vector<uint16_t> out;
    } cases[] = {
        {"every feature", {20, 21, 50, 40}, 3, {30, 51, 41}},
        {"no context without the ligature", {20, 50, 40}, 3, {20, 50, 41}},
        {"below forms only", {20, 21, 50, 40}, 1, {30, 50, 40}},
        {"presentation forms only", {20, 21, 50, 40}, 2, {20, 21, 50, 41}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<CUTKOpenTypeLayout::Glyph> glyphs = Glyphs(c.in, c.mask);
        layout.Substitute(kScript, {{blwf}, {pres, abvs}}, glyphs);
        EXPECT_EQ(c.out, Ids(glyphs));
    }
    std::vector<CUTKOpenTypeLayout::Glyph> glyphs = Glyphs({20, 21, 40}, 3);
    layout.Substitute(kScript, {{blwf}}, glyphs);
    ASSERT_EQ(2u, glyphs.size());
    EXPECT_EQ(0, glyphs[0].cluster);
    EXPECT_EQ(2, glyphs[1].cluster);
}

// Damaged tables (cut short, offsets past the end, a lookup that calls itself) change nothing
// they cannot read and never read past their bytes.
TEST(OpenTypeLayout, DamagedTablesChangeNothingTheyCannotRead)
{
    constexpr uint32_t kScript = CUTKOpenTypeLayout::Tag('k', 'h', 'm', 'r');
    Bytes self;
    self.U16(3).U16(0).U16(1).U16(14).U16(0).U16(1).U16(0).U16(0);  // calls lookup 0
    self.U16(1).U16(1).U16(20);
    const std::vector<uint8_t> whole = Table({"pres"}, {{6, 0, self}});
    const CUTKOpenTypeLayout::Feature pres{CUTKOpenTypeLayout::Tag('p', 'r', 'e', 's'), 1};
    for (size_t cut : {size_t{0}, size_t{3}, size_t{12}, whole.size() / 2, whole.size()}) {
        SCOPED_TRACE(cut);
        const CUTKOpenTypeLayout layout(
            std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut)),
            {}, {});
        std::vector<CUTKOpenTypeLayout::Glyph> glyphs = Glyphs({20, 21}, 1);
        layout.Substitute(kScript, {{pres}}, glyphs);
        layout.Position(kScript, {pres}, 1.0f, glyphs);
        EXPECT_EQ((std::vector<uint16_t>{20, 21}), Ids(glyphs));
    }
}

// The laid-out run's clusters rise, each character points at its cluster's first glyph, and
// the pixel positions keep the pen's sum: a mark drawn left of its pen keeps the advances
// whole.
TEST(KhmerShape, FinishedRunsMapCharactersToTheirClusters)
{
    std::vector<CUTKOpenTypeLayout::Glyph> glyphs(4);
    const int clusters[] = {0, 0, 3, 2};  // a ligature joined clusters 2 and 3
    const float advances[] = {10.4f, 0, 7.3f, 5.6f};
    for (size_t i = 0; i < glyphs.size(); ++i) {
        glyphs[i].id = static_cast<uint16_t>(i + 1);
        glyphs[i].cluster = clusters[i];
        glyphs[i].advance = advances[i];
    }
    glyphs[1].x = -6.2f;
    glyphs[1].y = -9.6f;
    UTKShapedRun run;
    UTKKhmerShape::Finish(glyphs, 5, run);
    EXPECT_EQ((std::vector<int>{0, 0, 2, 2}), run.glyphClusters);
    EXPECT_EQ((std::vector<WORD>{0, 0, 2, 2, 2}), run.clusters);
    EXPECT_EQ((std::vector<int>{10, 0, 8, 5}), run.advances);
    EXPECT_EQ(-6, run.offsets[1].du);
    EXPECT_EQ(-10, run.offsets[1].dv);
    int width = 0;
    for (int a : run.advances) {
        width += a;
    }
    EXPECT_EQ(23, width);
}

LOGFONTW KhmerFont(int pixels)
{
    LOGFONTW font{};
    font.lfHeight = -pixels;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    ::lstrcpynW(font.lfFaceName, L"Tahoma", LF_FACESIZE);
    return font;
}

// A line of Khmer in an interface face takes the linked Khmer face and its own shaping: the
// caret stops only at cluster starts, each cluster's edges lie side by side across the line's
// width, and a subscript draws under its base (the word is narrower than its letters side by
// side).
TEST(KhmerShape, ALineOfKhmerStepsAndMeasuresByCluster)
{
    const std::wstring words[] = {
        L"\x1781\x17D2\x1798\x17C2\x179A",                  // subscript Mo, pre-base vowel
        L"\x1794\x17D2\x179A\x1791\x17C1\x179F",            // subscript Ro
        L"\x179F\x17C0\x179C\x1797\x17C5",                  // split vowels
        L"\x1780\x1798\x17D2\x1796\x17BB\x1787\x17B6 abc",  // beside Latin
    };
    DrawnPixels(8, 8, [&](HDC dc) {
        const LOGFONTW description = KhmerFont(24);
        HFONT font = ::CreateFontIndirectW(&description);
        HGDIOBJ old = ::SelectObject(dc, font);
        for (const std::wstring& word : words) {
            SCOPED_TRACE(::testing::Message() << word);
            CUTKScriptLine line;
            ASSERT_TRUE(line.Layout(dc, word, FALSE));
            const std::vector<bool> starts = UTKKhmerClusters::ClusterStarts(word);
            int right = 0;
            for (int i = 0; i < static_cast<int>(word.size()); ++i) {
                EXPECT_EQ(starts[static_cast<size_t>(i)], line.ClusterStart(i)) << i;
                int left = 0;
                int edge = 0;
                ASSERT_TRUE(line.CharEdges(i, &left, &edge));
                if (starts[static_cast<size_t>(i)]) {
                    EXPECT_EQ(right, left) << "clusters side by side, at " << i;
                    right = edge;
                }
            }
            EXPECT_EQ(line.Width(), right);
        }
        // The subscript under its base: ខ្ម is narrower than ខម.
        CUTKScriptLine joined;
        CUTKScriptLine apart;
        ASSERT_TRUE(joined.Layout(dc, L"\x1781\x17D2\x1798", FALSE));
        ASSERT_TRUE(apart.Layout(dc, L"\x1781\x1798", FALSE));
        EXPECT_LT(joined.Width(), apart.Width());
        ::SelectObject(dc, old);
        ::DeleteObject(font);
    });
}

}  // namespace
