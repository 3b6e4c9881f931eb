// A run of Khmer text shaped by the face's own tables (UTKKhmerShape.h).
#include "toolkit/common/text/UTKKhmerShape.h"

#include "toolkit/common/text/CUTKScriptFontSet.h"
#include "toolkit/common/text/UTKKhmerClusters.h"

#include <algorithm>
#include <cmath>

namespace {

using Feature = CUTKOpenTypeLayout::Feature;
using Glyph = CUTKOpenTypeLayout::Glyph;

// Turns Khmer text into positioned glyphs using the font's own OpenType tables. Shape has the text
// reordered into drawing order, maps the characters to glyphs, runs the substitutions, measures
// the resulting glyphs, applies the positioning features and passes everything to Finish, which
// rounds to whole pixels and builds the maps between characters and glyphs. The order matters,
// because substitution can change the glyphs that are measured. The font must already be selected
// in the DC, since glyph indices, widths and metrics are all read from it.
constexpr uint32_t Tag(const char (&name)[5])
{
    return CUTKOpenTypeLayout::Tag(name[0], name[1], name[2], name[3]);
}

// Every glyph of a run takes the features of all scripts.
constexpr unsigned kEvery = 1u << 8;

// Each feature is paired with the mask bit it applies to. The forms from Reorder use bits 0 to 4
// and kEvery is bit 8, so they never collide: a plain character carries 14 + 256 = 270, a Coeng Ro
// pair 271, and what follows that pair in its cluster 286, which is how "cfar" reaches only the
// last.
const std::vector<std::vector<Feature>>& Stages()
{
    static const std::vector<std::vector<Feature>> stages = {
        {{Tag("locl"), kEvery}},
        {{Tag("ccmp"), kEvery}},
        {{Tag("pref"), UTKKhmerClusters::kPreBase}},
        {{Tag("blwf"), UTKKhmerClusters::kBelow}},
        {{Tag("abvf"), UTKKhmerClusters::kAbove}},
        {{Tag("pstf"), UTKKhmerClusters::kPostBase}},
        {{Tag("cfar"), UTKKhmerClusters::kAfterRo}},
        {{Tag("pres"), kEvery},
         {Tag("abvs"), kEvery},
         {Tag("blws"), kEvery},
         {Tag("psts"), kEvery},
         {Tag("clig"), kEvery},
         {Tag("liga"), kEvery},
         {Tag("calt"), kEvery},
         {Tag("rlig"), kEvery}},
    };
    return stages;
}

const std::vector<Feature>& Positions()
{
    static const std::vector<Feature> features = {
        {Tag("kern"), kEvery}, {Tag("dist"), kEvery}, {Tag("abvm"), kEvery},
        {Tag("blwm"), kEvery}, {Tag("mark"), kEvery}, {Tag("mkmk"), kEvery},
    };
    return features;
}

}  // namespace

bool UTKKhmerShape::HasKhmer(const wchar_t* text, int length)
{
    // A negative length is treated as an empty range.
    return std::any_of(text, text + std::max(length, 0), UTKKhmerClusters::IsKhmer);
}

bool UTKKhmerShape::Shapes(const CUTKOpenTypeLayout& layout)
{
    return layout.HasScript(Tag("khmr"));
}

// shaped is written only by Finish at the end, so a FALSE return leaves the caller's run as it
// was.
BOOL UTKKhmerShape::Shape(HDC dc, const CUTKOpenTypeLayout& layout, const std::wstring& text,
                          UTKShapedRun& shaped)
{
    const uint32_t script = Tag("khmr");
    if (!Shapes(layout) || text.empty()) {
        return FALSE;
    }
    std::vector<UTKKhmerClusters::Item> items = UTKKhmerClusters::Reorder(text);
    // What draws nothing has no glyph: joiners and marks of direction.
    items.erase(std::remove_if(items.begin(), items.end(),
                               [](const UTKKhmerClusters::Item& item) {
                                   // Dropped after reordering, so the cluster numbers of the
                                   // remaining items still index the original text. If nothing
                                   // remains, the run succeeds with no glyphs.
                                   return CUTKScriptFontSet::IsIgnorable(item.character);
                               }),
                items.end());
    std::vector<Glyph> glyphs(items.size());
    if (!items.empty()) {
        std::wstring characters;
        for (const UTKKhmerClusters::Item& item : items) {
            characters += item.character;
        }
        std::vector<WORD> ids(items.size(), 0);
        if (::GetGlyphIndicesW(dc, characters.c_str(), static_cast<int>(characters.size()),
                               ids.data(), 0) == GDI_ERROR) {
            return FALSE;
        }
        for (size_t i = 0; i < items.size(); ++i) {
            glyphs[i].id = ids[i];
            glyphs[i].cluster = items[i].cluster;
            glyphs[i].mask = items[i].forms | kEvery;
        }
        layout.Substitute(script, Stages(), glyphs);
    }
    // Collected afresh because substitution may have replaced glyphs or changed their number; the
    // earlier ids no longer match.
    std::vector<WORD> ids;
    for (const Glyph& glyph : glyphs) {
        ids.push_back(glyph.id);
    }
    if (!ids.empty()) {
        std::vector<ABC> widths(ids.size());
        if (!::GetCharABCWidthsI(dc, 0, static_cast<UINT>(ids.size()), ids.data(), widths.data())) {
            return FALSE;
        }
        for (size_t i = 0; i < glyphs.size(); ++i) {
            // abcB is unsigned while abcA and abcC may be negative; without the cast a negative
            // sum would wrap to a huge advance. The advances are set before Position, as setting
            // them later would overwrite any change it made to them.
            glyphs[i].advance = static_cast<float>(
                widths[i].abcA + static_cast<int>(widths[i].abcB) + widths[i].abcC);
        }
        TEXTMETRICW metrics{};
        constexpr DWORD kHead = 0x64616568;  // 'head', as GetFontData takes a tag
        BYTE units[2] = {};
        if (!::GetTextMetricsW(dc, &metrics) ||
            ::GetFontData(dc, kHead, 18, units, sizeof(units)) != sizeof(units)) {
            return FALSE;
        }
        // The field is stored high byte first: 0x08, 0x00 gives 2048. With an em of 16 pixels the
        // scale is then 16 / 2048 pixels per font unit. A value of zero skips positioning rather
        // than dividing by it.
        const int unitsPerEm = units[0] << 8 | units[1];
        const int em = metrics.tmHeight - metrics.tmInternalLeading;
        if (unitsPerEm > 0) {
            layout.Position(script, Positions(),
                            static_cast<float>(em) / static_cast<float>(unitsPerEm), glyphs);
        }
    }
    Finish(glyphs, static_cast<int>(text.size()), shaped);
    return TRUE;
}

void UTKKhmerShape::Finish(std::vector<Glyph>& glyphs, int length, UTKShapedRun& shaped)
{
    // A ligature across clusters makes them one: no cluster may start after a later one.
    for (size_t i = glyphs.size(); i-- > 1;) {
        // Walking backwards carries the smallest later index forward: clusters 0, 3, 2 become 0,
        // 2, 2. The character map below relies on this rising order.
        glyphs[i - 1].cluster = std::min(glyphs[i - 1].cluster, glyphs[i].cluster);
    }
    if (!glyphs.empty()) {
        // The run's first cluster starts at index 0 even when a leading joiner was dropped and the
        // first glyph came from a later character.
        glyphs[0].cluster = 0;
    }
    shaped = UTKShapedRun{};
    float pen = 0;
    for (const Glyph& glyph : glyphs) {
        // Advances are differences of rounded pen positions, so rounding errors do not add up:
        // three advances of 7.4 become 7, 8 and 7, ending at 22. Offsets are taken from the same
        // rounded position.
        const long left = std::lround(pen);
        shaped.glyphs.push_back(glyph.id);
        shaped.offsets.push_back(GOFFSET{static_cast<LONG>(std::lround(pen + glyph.x) - left),
                                         static_cast<LONG>(std::lround(glyph.y))});
        pen += glyph.advance;
        shaped.advances.push_back(static_cast<int>(std::lround(pen) - left));
        shaped.glyphClusters.push_back(glyph.cluster);
    }
    shaped.clusters.assign(static_cast<size_t>(std::max(length, 0)), 0);
    size_t glyph = 0;
    size_t first = 0;
    for (int c = 0; c < length; ++c) {
        // Consumes the glyphs whose cluster starts at or before c, and first stays on the opening
        // glyph of the latest such cluster. Glyph clusters 0, 0, 2 over four characters give 0, 0,
        // 2, 2.
        while (glyph < glyphs.size() && glyphs[glyph].cluster <= c) {
            if (glyph == 0 || glyphs[glyph].cluster != glyphs[glyph - 1].cluster) {
                first = glyph;
            }
            ++glyph;
        }
        shaped.clusters[static_cast<size_t>(c)] = static_cast<WORD>(first);
    }
}
