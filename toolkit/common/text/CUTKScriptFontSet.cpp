// The fonts a line of text is drawn in (CUTKScriptFontSet.h).
#include "toolkit/common/text/CUTKScriptFontSet.h"

#include "platform/base/CSelectGuard.h"
#include "platform/framework/CCriticalSection.h"
#include "platform/framework/CSingleLock.h"
#include "toolkit/common/text/UTKFontLinks.h"
#include "toolkit/common/text/UTKTextInk.h"
#include "toolkit/common/text/UTKTopDownDib.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

namespace {

// Font sets kept for the next drawing: a window draws in a handful of fonts.
constexpr size_t kKeptSets = 24;

// Compares ordinally and without case, so the answer doesn't depend on the user's locale; both
// names must end in a null.
bool SameFace(const wchar_t* a, const wchar_t* b)
{
    return ::CompareStringOrdinal(a, -1, b, -1, TRUE) == CSTR_EQUAL;
}

// Two descriptions make the same font: every field alike, the face in any letter case.
bool SameFont(const LOGFONTW& a, const LOGFONTW& b)
{
    // The copies let the name buffers be zeroed before the byte comparison: characters left behind
    // a name's terminator would otherwise make two equal fonts differ. The names are then compared
    // by themselves, from the untouched originals.
    LOGFONTW left = a;
    LOGFONTW right = b;
    std::memset(left.lfFaceName, 0, sizeof(left.lfFaceName));
    std::memset(right.lfFaceName, 0, sizeof(right.lfFaceName));
    return std::memcmp(&left, &right, sizeof(left)) == 0 && SameFace(a.lfFaceName, b.lfFaceName);
}

// The lock guards the list and its order. Sets are held by shared pointer, so one dropped from the
// list lives on while a caller still holds it.
struct SetTable {
    CCriticalSection lock;
    std::vector<std::shared_ptr<CUTKScriptFontSet>> sets;  // the last used first
};

SetTable& Table()
{
    static SetTable table;
    return table;
}

// Gathers the links of the name asked for first, then those of the face GDI really chose, and
// keeps the first of any duplicates. Neither of those two names is kept itself, since the set
// already draws in that face as its first member. The order is the order of preference the set's
// indices follow.
std::vector<std::wstring> LinkedFaces(const LOGFONTW& font, const std::wstring& actual)
{
    std::vector<std::wstring> faces = UTKFontLinks::FacesFor(font.lfFaceName);
    if (!actual.empty() && !SameFace(actual.c_str(), font.lfFaceName)) {
        for (const std::wstring& face : UTKFontLinks::FacesFor(actual)) {
            faces.push_back(face);
        }
    }
    std::vector<std::wstring> kept;
    for (const std::wstring& face : faces) {
        const auto same = [&face](const std::wstring& other) {
            return SameFace(face.c_str(), other.c_str());
        };
        if (SameFace(face.c_str(), font.lfFaceName) || SameFace(face.c_str(), actual.c_str()) ||
            std::any_of(kept.begin(), kept.end(), same)) {
            continue;
        }
        kept.push_back(face);
    }
    return kept;
}

// The ink of a right-to-left word drawn in the font in black on white, its end on the left
// and its start at the same place whatever its width (0 paper, 255 ink, row by row); empty
// when it cannot be drawn.
std::vector<int> InkOfWord(HDC dc, const std::wstring& word, int width, int height)
{
    std::vector<int> ink;
    void* bits = nullptr;
    HBITMAP canvas = UTKCreateTopDownDib(dc, width, height, &bits);
    if (canvas == nullptr) {
        return ink;
    }
    {
        // The inner block ends before DeleteObject so that the guard is gone by then: GDI can't
        // delete a bitmap that is still selected into a DC.
        CSelectGuard select(dc, canvas);
        RECT all{0, 0, width, height};
        ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        ::SetTextColor(dc, RGB(0, 0, 0));
        ::SetBkMode(dc, TRANSPARENT);
        const int length = static_cast<int>(word.size());
        SCRIPT_STRING_ANALYSIS analysis = nullptr;
        // The glyph buffer grows with the text, as Uniscribe advises: a word of 4 letters gets 4 *
        // 3 / 2 + 16 = 22 places. The -1 tells it that the string is Unicode.
        if (bits != nullptr &&
            SUCCEEDED(::ScriptStringAnalyse(dc, word.c_str(), length, length * 3 / 2 + 16, -1,
                                            SSA_GLYPHS | SSA_RTL, 0, nullptr, nullptr, nullptr,
                                            nullptr, nullptr, &analysis))) {
            const SIZE* size = ::ScriptString_pSize(analysis);
            const int margin = height / 4;
            // Anchors the word's right edge, where right-to-left text starts. With a width of 116
            // and a height of 56 the margin is 14, so a word 40 pixels wide is drawn at 62 and one
            // of 44 at 58, and both end at 102. Letters shared by two words then fall on the same
            // pixels.
            const int x = width - margin - (size != nullptr ? static_cast<int>(size->cx) : 0);
            const bool drawn = SUCCEEDED(::ScriptStringOut(analysis, x, margin, 0, nullptr, 0, 0,
                                                           FALSE));
            ::ScriptStringFree(&analysis);
            ::GdiFlush();
            // The pixels are read only after GdiFlush, because GDI may still hold the drawing in
            // its batch. If the drawing failed, ink stays empty, which tells the caller there is
            // nothing to compare.
            if (drawn) {
                const auto* pixels = static_cast<const BYTE*>(bits);
                ink.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
                for (size_t i = 0; i < ink.size(); ++i) {
                    const BYTE* p = pixels + 4 * i;
                    // Averages the three colour bytes and turns them over, so black paper-side
                    // values invert: 0 becomes 255 and white 255 becomes 0. The fourth byte of the
                    // pixel is left out.
                    ink[i] = 255 - (p[0] + p[1] + p[2]) / 3;
                }
            }
        }
    }
    ::DeleteObject(canvas);
    return ink;
}

}  // namespace

std::shared_ptr<CUTKScriptFontSet> CUTKScriptFontSet::Of(HDC dc)
{
    HGDIOBJ selected = dc != nullptr ? ::GetCurrentObject(dc, OBJ_FONT) : nullptr;
    LOGFONTW font{};
    if (selected == nullptr || ::GetObjectW(selected, sizeof(font), &font) == 0) {
        return nullptr;
    }
    // Rotated text gets no set; the caller receives null, as it does when the DC has no readable
    // font.
    if (font.lfEscapement != 0 || font.lfOrientation != 0) {
        return nullptr;
    }
    SetTable& table = Table();
    // Held through the search, the creation and the trimming, so two threads asking for the same
    // font can't each add a set for it.
    CSingleLock hold(&table.lock, TRUE);
    for (size_t i = 0; i < table.sets.size(); ++i) {
        if (SameFont(table.sets[i]->Description(), font)) {
            // The pointer is copied before the erase, which would otherwise release the set.
            // Moving it to the front keeps the list in order of last use.
            std::shared_ptr<CUTKScriptFontSet> set = table.sets[i];
            table.sets.erase(table.sets.begin() + static_cast<std::ptrdiff_t>(i));
            table.sets.insert(table.sets.begin(), set);
            return set;
        }
    }
    // GDI may substitute another face for the one asked for; the name it reports here brings in
    // that face's links too.
    wchar_t actual[LF_FACESIZE] = {};
    ::GetTextFaceW(dc, LF_FACESIZE, actual);
    auto set = std::make_shared<CUTKScriptFontSet>(font, LinkedFaces(font, actual));
    table.sets.insert(table.sets.begin(), set);
    // A 25th set pushes out the one at the back, which has gone unused the longest.
    if (table.sets.size() > kKeptSets) {
        table.sets.pop_back();
    }
    return set;
}

CUTKScriptFontSet::CUTKScriptFontSet(const LOGFONTW& font, std::vector<std::wstring> linkedFaces)
    : m_font(font)
{
    // Index 0 is the DC's own face and the linked faces follow from 1. The other methods rely on
    // this when they test for index > 0.
    m_fonts.push_back(Member{font.lfFaceName});
    for (std::wstring& face : linkedFaces) {
        m_fonts.push_back(Member{std::move(face)});
    }
}

CUTKScriptFontSet::~CUTKScriptFontSet()
{
    for (Member& member : m_fonts) {
        if (member.cache != nullptr) {
            ::ScriptFreeCache(&member.cache);
        }
        if (member.font != nullptr) {
            ::DeleteObject(member.font);
        }
    }
}

// Creates the font on first use and keeps ownership; callers must not delete it. A failed creation
// leaves null, so the next call tries again. The index isn't checked and must be that of a member.
HFONT CUTKScriptFontSet::Font(int index)
{
    Member& member = m_fonts[static_cast<size_t>(index)];
    if (member.font == nullptr) {
        LOGFONTW font = m_font;
        if (index > 0) {
            // A linked face is found by its name whatever character set the DC's font asked
            // for, at the height of the DC's font and never stretched.
            ::lstrcpynW(font.lfFaceName, member.face.c_str(), LF_FACESIZE);
            font.lfCharSet = DEFAULT_CHARSET;
            font.lfWidth = 0;
        }
        member.font = ::CreateFontIndirectW(&font);
    }
    return member.font;
}

bool CUTKScriptFontSet::DrawsInGreys(HDC dc, int index)
{
    Member& member = m_fonts[static_cast<size_t>(index)];
    if (member.greys >= 0) {
        return member.greys != 0;
    }
    HFONT font = Font(index);
    // This answer isn't stored, so a later call with a usable DC can still judge the font.
    if (font == nullptr || dc == nullptr) {
        return true;
    }
    bool greys = m_font.lfQuality != NONANTIALIASED_QUALITY;
    CSelectGuard select(dc, font);
    TEXTMETRICW metrics{};
    // The table's sizes are pixels per em.
    const int em =
        ::GetTextMetricsW(dc, &metrics) ? metrics.tmHeight - metrics.tmInternalLeading : 0;
    // Kept for StrengthensInk, which reads it after calling this method. A height of 20 with an
    // internal leading of 4 gives an em of 16.
    member.em = em;
    if (greys) {
        constexpr DWORD kGasp = 0x70736167;  // 'gasp', as GetFontData takes a tag
        const DWORD size = ::GetFontData(dc, kGasp, 0, nullptr, 0);
        if (size != GDI_ERROR && size >= 4 && size <= 4096) {
            std::vector<BYTE> table(size, 0);
            if (::GetFontData(dc, kGasp, 0, table.data(), size) == size) {
                const auto word = [&table](size_t at) {
                    // Font tables are big-endian, so the high byte comes first.
                    return static_cast<int>(table[at] << 8 | table[at + 1]);
                };
                const int ranges = word(2);
                // The ranges rise in size; the first whose bound reaches the size rules.
                for (int i = 0; i < ranges && 4 + 4 * static_cast<size_t>(i) + 4 <= size; ++i) {
                    const size_t at = 4 + 4 * static_cast<size_t>(i);
                    // With bounds of 8, 16 and 65535, an em of 12 passes over the first range and
                    // takes the second. If no range reaches the size, or the table is absent, the
                    // answer drawn from the font's quality setting stands.
                    if (em <= word(at)) {
                        constexpr int kDoGray = 0x0002;
                        greys = (word(at + 2) & kDoGray) != 0;
                        break;
                    }
                }
            }
        }
    }
    member.greys = greys ? 1 : 0;
    return greys;
}

// Judges by drawing: two words that differ only in the dots of their last letter are compared
// pixel by pixel. Wherever the comparison can't be made, the dots are taken to be drawn.
bool CUTKScriptFontSet::DrawsArabicDots(int index)
{
    Member& member = m_fonts[static_cast<size_t>(index)];
    if (member.dots >= 0) {
        return member.dots != 0;
    }
    HFONT font = Font(index);
    HDC dc = ::CreateCompatibleDC(nullptr);
    bool dots = true;
    if (font != nullptr && dc != nullptr) {
        CSelectGuard select(dc, font);
        TEXTMETRICW metrics{};
        // Past this height every dot is many pixels: nothing to judge.
        constexpr int kJudgedHeight = 128;
        if (::GetTextMetricsW(dc, &metrics) && metrics.tmHeight > 0 &&
            metrics.tmHeight <= kJudgedHeight) {
            // Sized from the line height so that both words fit with a margin: a height of 20
            // gives a canvas of 116 by 56.
            const int width = 5 * metrics.tmHeight + 16;
            const int height = 2 * metrics.tmHeight + 16;
            // "Arabic" ending in yeh, and the same word ending in the dotless alef maksura.
            const std::vector<int> yeh = InkOfWord(dc, L"\x0639\x0631\x0628\x064A", width, height);
            const std::vector<int> maksura =
                InkOfWord(dc, L"\x0639\x0631\x0628\x0649", width, height);
            if (!yeh.empty() && yeh.size() == maksura.size()) {
                int more = 0;
                for (size_t i = 0; i < yeh.size(); ++i) {
                    // Only ink the dotted word has in excess is counted, so places where the
                    // dotless one is darker can't cancel the dots. The threshold is 510: four
                    // pixels darker by 128 pass with 512, three fall short with 384.
                    more += std::max(0, yeh[i] - maksura[i]);
                }
                // Two dots, each at least one pixel's worth of ink.
                dots = more >= 2 * 255;
            }
        }
    }
    if (dc != nullptr) {
        ::DeleteDC(dc);
    }
    // The answer is kept even when nothing could be measured, so the drawing is attempted once per
    // member.
    member.dots = dots ? 1 : 0;
    return dots;
}

// Reads the three tables once and keeps the parsed layout in the member. The reference points into
// this set, so the caller must hold the set for as long as it uses the layout.
const CUTKOpenTypeLayout& CUTKScriptFontSet::Layout(HDC dc, int index)
{
    Member& member = m_fonts[static_cast<size_t>(index)];
    if (member.layout == nullptr) {
        CSelectGuard select(dc, Font(index));
        const auto table = [dc](DWORD tag) {
            std::vector<uint8_t> bytes;
            const DWORD size = dc != nullptr ? ::GetFontData(dc, tag, 0, nullptr, 0) : GDI_ERROR;
            if (size != GDI_ERROR && size > 0) {
                bytes.assign(size, 0);
                if (::GetFontData(dc, tag, 0, bytes.data(), size) != size) {
                    // A partial read is dropped whole, and the table then counts as absent, like
                    // one the font doesn't have.
                    bytes.clear();
                }
            }
            return bytes;
        };
        // The tags as GetFontData takes them: the table's name read as a little-endian word.
        member.layout = std::make_shared<CUTKOpenTypeLayout>(table(0x42555347), table(0x534F5047),
                                                             table(0x46454447));
    }
    return *member.layout;
}

// The order of the conditions matters: DrawsInGreys measures the em that the following two read.
// An em of 0 means the size couldn't be measured, and such a font isn't strengthened.
bool CUTKScriptFontSet::StrengthensInk(HDC dc, int index)
{
    // The DC's own face draws as DrawText draws it, so that a text DrawText takes and one laid
    // out by script read alike.
    return index > 0 && DrawsInGreys(dc, index) && m_fonts[static_cast<size_t>(index)].em > 0 &&
           m_fonts[static_cast<size_t>(index)].em <= UTKTextInk::kStrengthenedEm;
}

// Characters that normally show nothing, such as joiners, direction marks, variation selectors and
// the soft hyphen. Present counts them as there, so that a font isn't passed over for lacking a
// glyph nobody would see.
bool CUTKScriptFontSet::IsIgnorable(wchar_t c)
{
    return (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2060 && c <= 0x206F) || (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF ||
           c == 0x00AD || c == 0x034F;
}

std::vector<bool> CUTKScriptFontSet::Present(HDC dc, int index, const wchar_t* text, int length)
{
    // One flag for each UTF-16 unit, false until proved otherwise, so the early returns report
    // every character as missing.
    std::vector<bool> present(static_cast<size_t>(length > 0 ? length : 0), false);
    HFONT font = Font(index);
    if (font == nullptr || length <= 0) {
        return present;
    }
    CSelectGuard select(dc, font);
    std::vector<WORD> glyphs(static_cast<size_t>(length), 0xFFFF);
    if (::GetGlyphIndicesW(dc, text, length, glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS) ==
        GDI_ERROR) {
        return present;
    }
    SCRIPT_FONTPROPERTIES properties{};
    properties.cBytes = sizeof(properties);
    const bool knowsDefault = SUCCEEDED(::ScriptGetFontProperties(dc, Cache(index), &properties));
    for (int i = 0; i < length; ++i) {
        const wchar_t c = text[i];
        // A surrogate without its partner fails this test and is judged below like an ordinary
        // character.
        if (IS_HIGH_SURROGATE(c) && i + 1 < length && IS_LOW_SURROGATE(text[i + 1])) {
            // GDI maps no character past the basic plane: shape the pair and see whether the
            // font gave it a glyph of its own.
            SCRIPT_ITEM items[3] = {};
            int itemCount = 0;
            if (FAILED(::ScriptItemize(text + i, 2, 2, nullptr, nullptr, items, &itemCount))) {
                // Together with the loop's own step this passes over both halves of the pair,
                // which stay marked as missing.
                ++i;
                continue;
            }
            WORD pair[4] = {};
            WORD clusters[2] = {};
            SCRIPT_VISATTR attributes[4] = {};
            int count = 0;
            const HRESULT shaped = ::ScriptShape(dc, Cache(index), text + i, 2, 4, &items[0].a,
                                                 pair, clusters, attributes, &count);
            // One glyph for the pair, and not the font's default glyph, is the proof asked for. If
            // the default glyph isn't known, the two can't be told apart and the pair counts as
            // missing.
            const bool has =
                SUCCEEDED(shaped) && count == 1 && knowsDefault && pair[0] != properties.wgDefault;
            present[static_cast<size_t>(i)] = has;
            present[static_cast<size_t>(i + 1)] = has;
            ++i;
            continue;
        }
        // Control characters such as tab and line feed count as present too, since they need no
        // glyph from the font.
        present[static_cast<size_t>(i)] =
            glyphs[static_cast<size_t>(i)] != 0xFFFF || IsIgnorable(c) || c < 0x20;
    }
    return present;
}
