// A face's own glyph substitutions and positions (CUTKOpenTypeLayout.h).
#include "toolkit/common/text/CUTKOpenTypeLayout.h"

#include <algorithm>
#include <utility>

namespace {

constexpr size_t kNone = static_cast<size_t>(-1);
// Contexts that call contexts stop here: a damaged face may name itself.
constexpr int kDeepest = 6;

// Bits of a lookup's flag. The high byte names the one class of marks a lookup looks at; zero
// there means no such choice.
constexpr uint32_t kIgnoreBases = 0x0002;
constexpr uint32_t kIgnoreLigatures = 0x0004;
constexpr uint32_t kIgnoreMarks = 0x0008;
constexpr uint32_t kMarkClassMask = 0xFF00;

// Glyph classes as GlyphClass returns them. A glyph of another class, such as the 0 of an unlisted
// one, is never skipped.
constexpr int kBaseClass = 1;
constexpr int kLigatureClass = 2;
constexpr int kMarkClass = 3;

}  // namespace

// Reads a big-endian number. Past the end it gives 0, so a cut table shows zero counts and
// offsets, and the callers' tests for those end the walk without bounds checks of their own.
uint32_t CUTKOpenTypeLayout::Data::U16(size_t at) const
{
    if (at + 2 > bytes.size()) {
        return 0;
    }
    return static_cast<uint32_t>(bytes[at]) << 8 | bytes[at + 1];
}

uint32_t CUTKOpenTypeLayout::Data::U32(size_t at) const
{
    return U16(at) << 16 | U16(at + 2);
}

// 0xFFFF reads as 65535 - 65536 = -1.
int CUTKOpenTypeLayout::Data::S16(size_t at) const
{
    const uint32_t value = U16(at);
    return value >= 0x8000 ? static_cast<int>(value) - 0x10000 : static_cast<int>(value);
}

// One application of a table's lookups to a run of glyphs.
class CUTKOpenTypeLayout::Run {
public:
    // Keeps references to the layout, the table and the glyphs, which must outlive it. Both
    // budgets grow with the text: 10 glyphs may become 104 by multiple substitution and allow 6656
    // nested calls.
    Run(const CUTKOpenTypeLayout& layout, const Data& table, bool positions, float scale,
        std::vector<Glyph>& glyphs)
        : m_layout(layout), m_table(table), m_positions(positions), m_scale(scale),
          m_glyphs(glyphs), m_limit(glyphs.size() * 4 + 64),
          m_nested(static_cast<long>(glyphs.size()) * 256 + 4096)
    {
        // Numbering goes on from the highest ligature number already present, so a later stage
        // cannot give a new ligature the number of an older one, whose marks would then seem to
        // belong to it.
        for (const Glyph& glyph : glyphs) {
            m_ligatures = std::max(m_ligatures, glyph.ligature);
        }
    }

    // Walks the run once from left to right. The mask and the skip test apply to the glyph where a
    // lookup starts; lookups called from a context go straight to ApplyAt and are not held to the
    // mask.
    void Apply(int lookup, unsigned mask)
    {
        const size_t at = LookupAt(lookup);
        if (at == kNone) {
            return;
        }
        const uint32_t flag = m_table.U16(at + 2);
        // The size is read anew on each turn because a substitution can lengthen or shorten the
        // run.
        for (size_t i = 0; i < m_glyphs.size();) {
            size_t next = i + 1;
            if ((m_glyphs[i].mask & mask) != 0 && !m_layout.Skipped(m_glyphs[i].id, flag)) {
                ApplyAt(lookup, i, 0, &next);
            }
            // A multiple substitution moves next past the glyphs it made, so the same lookup does
            // not work on its own output. The maximum guarantees progress whatever next was set
            // to.
            i = std::max(next, i + 1);
        }
    }

private:
    // The lookup list starts with a count, then 16-bit offsets relative to the list itself. An
    // index outside the count, which a damaged context record can hold, gives kNone.
    size_t LookupAt(int lookup) const
    {
        const size_t list = m_table.U16(8);
        if (list == 0 || lookup < 0 || static_cast<uint32_t>(lookup) >= m_table.U16(list)) {
            return kNone;
        }
        return list + m_table.U16(list + 2 + 2 * static_cast<size_t>(lookup));
    }

    // The next glyph the lookup can see. Passing over skipped glyphs is what lets a ligature form
    // across a mark between its letters.
    size_t Next(size_t from, uint32_t flag) const
    {
        for (size_t i = from + 1; i < m_glyphs.size(); ++i) {
            if (!m_layout.Skipped(m_glyphs[i].id, flag)) {
                return i;
            }
        }
        return kNone;
    }

    size_t Previous(size_t from, uint32_t flag) const
    {
        // The comparison comes before the decrement, so index 0 is still visited and the unsigned
        // index ends the loop instead of wrapping.
        for (size_t i = from; i-- > 0;) {
            if (!m_layout.Skipped(m_glyphs[i].id, flag)) {
                return i;
            }
        }
        return kNone;
    }

    // Tries the lookup's subtables in their stored order at one glyph and stops at the first that
    // applies. next is written only by the kinds that consume or create several glyphs, so the
    // caller has to preset it.
    bool ApplyAt(int lookup, size_t i, int depth, size_t* next)
    {
        const size_t at = LookupAt(lookup);
        if (at == kNone || depth > kDeepest || i >= m_glyphs.size()) {
            return false;
        }
        // Contexts within contexts are counted: a damaged face's many records calling each
        // other would otherwise multiply without end.
        if (depth > 0 && m_nested-- <= 0) {
            return false;
        }
        const uint32_t type = m_table.U16(at);
        const uint32_t flag = m_table.U16(at + 2);
        const uint32_t count = m_table.U16(at + 4);
        // An extension subtable holds the real kind and a 32-bit offset counted from itself, for
        // data too far away for 16 bits. One that names another extension matches no case below
        // and does nothing.
        const uint32_t extension = m_positions ? 9 : 7;
        for (uint32_t k = 0; k < count; ++k) {
            size_t sub = at + m_table.U16(at + 6 + 2 * static_cast<size_t>(k));
            uint32_t kind = type;
            if (kind == extension) {
                kind = m_table.U16(sub + 2);
                sub += m_table.U32(sub + 4);
            }
            const bool applied = m_positions ? Position(kind, sub, flag, i, depth, next)
                                             : Substitute(kind, sub, flag, i, depth, next);
            if (applied) {
                return true;
            }
        }
        return false;
    }

    bool Substitute(uint32_t kind, size_t sub, uint32_t flag, size_t i, int depth, size_t* next)
    {
        // This reference is invalid once the vector is erased from or inserted into, so the cases
        // below read what they need from it before that.
        Glyph& glyph = m_glyphs[i];
        const uint32_t format = m_table.U16(sub);
        switch (kind) {
        case 1: {
            // The coverage index is the glyph's place among those the subtable lists, and it
            // selects the matching entry in the arrays that follow. A negative index means the
            // subtable does not concern this glyph.
            const int covered = Coverage(m_table, sub + m_table.U16(sub + 2), glyph.id);
            if (covered < 0) {
                return false;
            }
            if (format == 1) {
                // The sum wraps at 16 bits, so a negative offset, or one that passes 65535, still
                // gives a glyph number.
                glyph.id = static_cast<uint16_t>(glyph.id + m_table.S16(sub + 4));
            } else if (format == 2 && static_cast<uint32_t>(covered) < m_table.U16(sub + 4)) {
                glyph.id =
                    static_cast<uint16_t>(m_table.U16(sub + 6 + 2 * static_cast<size_t>(covered)));
            } else {
                return false;
            }
            return true;
        }
        case 2: {
            const int covered = Coverage(m_table, sub + m_table.U16(sub + 2), glyph.id);
            if (format != 1 || covered < 0 ||
                static_cast<uint32_t>(covered) >= m_table.U16(sub + 4)) {
                return false;
            }
            const size_t sequence = sub + m_table.U16(sub + 6 + 2 * static_cast<size_t>(covered));
            const uint32_t length = m_table.U16(sequence);
            // An empty sequence would delete the glyph and is refused. The limit stops a face
            // whose lookups keep multiplying glyphs.
            if (length == 0 || m_glyphs.size() + length > m_limit) {
                return false;
            }
            // Copied before the erase below invalidates the reference. Each part starts as a full
            // copy, so mask, cluster and ligature number carry over and only the glyph number
            // differs.
            const Glyph model = glyph;
            std::vector<Glyph> parts(length, model);
            for (uint32_t p = 0; p < length; ++p) {
                parts[p].id = static_cast<uint16_t>(m_table.U16(sequence + 2 + 2 * p));
            }
            m_glyphs.erase(m_glyphs.begin() + static_cast<std::ptrdiff_t>(i));
            m_glyphs.insert(m_glyphs.begin() + static_cast<std::ptrdiff_t>(i), parts.begin(),
                            parts.end());
            *next = i + length;
            return true;
        }
        case 4: {
            const int covered = Coverage(m_table, sub + m_table.U16(sub + 2), glyph.id);
            if (format != 1 || covered < 0 ||
                static_cast<uint32_t>(covered) >= m_table.U16(sub + 4)) {
                return false;
            }
            const size_t set = sub + m_table.U16(sub + 6 + 2 * static_cast<size_t>(covered));
            const uint32_t ligatures = m_table.U16(set);
            // The first ligature that matches wins, so the face's order decides: "ffi" has to
            // stand before "ff" to be found at all.
            for (uint32_t l = 0; l < ligatures; ++l) {
                const size_t ligature = set + m_table.U16(set + 2 + 2 * static_cast<size_t>(l));
                const uint32_t components = m_table.U16(ligature + 2);
                // The count includes the first glyph, which coverage has already matched, so the
                // stored glyph numbers begin with the second part; a count of 0 is damage.
                if (components == 0) {
                    continue;
                }
                std::vector<size_t> matched{i};
                for (uint32_t c = 1; c < components; ++c) {
                    const size_t at = Next(matched.back(), flag);
                    if (at == kNone || m_glyphs[at].id != m_table.U16(ligature + 2 + 2 * c)) {
                        matched.clear();
                        break;
                    }
                    matched.push_back(at);
                }
                if (matched.empty()) {
                    continue;
                }
                // The glyphs between the parts (marks passed over) join the ligature's
                // cluster.
                int cluster = glyph.cluster;
                for (size_t k = i; k <= matched.back(); ++k) {
                    cluster = std::min(cluster, m_glyphs[k].cluster);
                }
                for (size_t k = i; k <= matched.back(); ++k) {
                    m_glyphs[k].cluster = cluster;
                }
                // Marks passed over between the parts remember which part they followed.
                const int number = ++m_ligatures;
                size_t part = 0;
                // With parts at 0 and 2 and a mark at 1, the mark gets component 0. A mark after
                // the last part lies outside this loop, keeps its old number and is later placed
                // on the last part.
                for (size_t k = i + 1; k < matched.back(); ++k) {
                    if (part + 1 < matched.size() && k == matched[part + 1]) {
                        ++part;
                    } else {
                        m_glyphs[k].ligature = number;
                        m_glyphs[k].component = static_cast<int>(part);
                    }
                }
                // The ligature carries the same number as its marks; Position compares the two to
                // find the part a mark belongs to.
                m_glyphs[i].ligature = number;
                m_glyphs[i].id = static_cast<uint16_t>(m_table.U16(ligature));
                // Erased from the back so that the smaller indexes in matched stay right. Index 0
                // is left out because that glyph has become the ligature.
                for (size_t k = matched.size(); k-- > 1;) {
                    m_glyphs.erase(m_glyphs.begin() + static_cast<std::ptrdiff_t>(matched[k]));
                }
                return true;
            }
            return false;
        }
        case 6:
            return Chained(sub, flag, i, depth, next);
        default:
            return false;
        }
    }

    // A chained context given by coverage sets: the glyphs before, the input and the glyphs
    // after each in their set, then the lookups at the input's places.
    bool Chained(size_t sub, uint32_t flag, size_t i, int depth, size_t* next)
    {
        // Only the coverage-set format is read; the others count as not applying.
        if (m_table.U16(sub) != 3) {
            return false;
        }
        // The three coverage lists and the records lie one after another, each behind its own
        // count, so each start depends on the count before it.
        size_t at = sub + 2;
        const uint32_t backCount = m_table.U16(at);
        const size_t back = at + 2;
        at = back + 2 * static_cast<size_t>(backCount);
        const uint32_t inputCount = m_table.U16(at);
        const size_t input = at + 2;
        at = input + 2 * static_cast<size_t>(inputCount);
        const uint32_t aheadCount = m_table.U16(at);
        const size_t ahead = at + 2;
        at = ahead + 2 * static_cast<size_t>(aheadCount);
        const uint32_t recordCount = m_table.U16(at);
        const size_t records = at + 2;
        if (inputCount == 0) {
            return false;
        }
        // Offsets count from the start of the subtable, not from the list that holds them. The
        // glyph index must be valid here, which is why kNone is tested before each call.
        const auto covers = [&](size_t list, uint32_t k, size_t glyph) {
            return Coverage(m_table, sub + m_table.U16(list + 2 * static_cast<size_t>(k)),
                            m_glyphs[glyph].id) >= 0;
        };
        if (!covers(input, 0, i)) {
            return false;
        }
        std::vector<size_t> places{i};
        for (uint32_t k = 1; k < inputCount; ++k) {
            const size_t p = Next(places.back(), flag);
            if (p == kNone || !covers(input, k, p)) {
                return false;
            }
            places.push_back(p);
        }
        // The list of glyphs before the input is stored nearest first, so walking to the left
        // meets its entries in order.
        size_t p = i;
        for (uint32_t k = 0; k < backCount; ++k) {
            p = Previous(p, flag);
            if (p == kNone || !covers(back, k, p)) {
                return false;
            }
        }
        // The glyphs ahead are counted from the last input glyph, not from i, since the input may
        // span several places.
        p = places.back();
        for (uint32_t k = 0; k < aheadCount; ++k) {
            p = Next(p, flag);
            if (p == kNone || !covers(ahead, k, p)) {
                return false;
            }
        }
        for (uint32_t r = 0; r < recordCount; ++r) {
            const size_t record = records + 4 * static_cast<size_t>(r);
            const uint32_t sequence = m_table.U16(record);
            // A damaged record can name a place the input does not have, and an earlier record may
            // have shortened the run. Such a record is passed over and the rest still run.
            if (sequence >= places.size() || places[sequence] >= m_glyphs.size()) {
                continue;
            }
            const size_t before = m_glyphs.size();
            // How far the inner lookup got does not matter: the context itself continues after its
            // last input place.
            size_t ignored = 0;
            ApplyAt(static_cast<int>(m_table.U16(record + 2)), places[sequence], depth + 1,
                    &ignored);
            // A ligature or a multiple substitution moved the places after it.
            const std::ptrdiff_t moved =
                static_cast<std::ptrdiff_t>(m_glyphs.size()) - static_cast<std::ptrdiff_t>(before);
            // With places 3, 4 and 5, a ligature at the first that removes one glyph moves them to
            // 3, 3 and 4. The maximum keeps a place from falling before the glyph that was just
            // changed.
            for (size_t k = sequence + 1; k < places.size() && moved != 0; ++k) {
                const std::ptrdiff_t place = static_cast<std::ptrdiff_t>(places[k]) + moved;
                places[k] = static_cast<size_t>(
                    std::max<std::ptrdiff_t>(place, static_cast<std::ptrdiff_t>(places[sequence])));
            }
        }
        *next = std::min(places.back() + 1, m_glyphs.size());
        // A matched context counts as applied even when it has no records or none of them changed
        // anything. A face can use this to shield a glyph from the later subtables of the same
        // lookup.
        return true;
    }

    bool Position(uint32_t kind, size_t sub, uint32_t flag, size_t i, int depth, size_t* next)
    {
        Glyph& glyph = m_glyphs[i];
        const uint32_t format = m_table.U16(sub);
        switch (kind) {
        case 1: {
            const int covered = Coverage(m_table, sub + m_table.U16(sub + 2), glyph.id);
            if (covered < 0) {
                return false;
            }
            // Tells which numbers a value record holds, and so its size. Format 1 has one record
            // for all covered glyphs, format 2 one for each, found by the coverage index.
            const uint32_t values = m_table.U16(sub + 4);
            if (format == 1) {
                Adjust(glyph, sub + 6, values);
            } else if (format == 2 && static_cast<uint32_t>(covered) < m_table.U16(sub + 6)) {
                Adjust(glyph, sub + 8 + ValueSize(values) * static_cast<size_t>(covered), values);
            } else {
                return false;
            }
            return true;
        }
        case 4:
        case 5: {
            const int mark = Coverage(m_table, sub + m_table.U16(sub + 2), glyph.id);
            if (format != 1 || mark < 0) {
                return false;
            }
            // The base is the glyph before that is no mark.
            size_t base = i;
            // Steps back over marks by glyph class and ignores the lookup's flag, so with a letter
            // and two marks both marks find the letter.
            while (base > 0 && m_layout.GlyphClass(m_glyphs[base - 1].id) == kMarkClass) {
                --base;
            }
            // Only marks stand before this one, so there is nothing to attach it to.
            if (base == 0) {
                return false;
            }
            --base;
            const int covered = Coverage(m_table, sub + m_table.U16(sub + 4), m_glyphs[base].id);
            if (covered < 0) {
                return false;
            }
            // The anchors form a table with one row for each base and one column for each mark
            // class. A mark's record gives its column and its own anchor, with the offset counted
            // from the mark array.
            const uint32_t classes = m_table.U16(sub + 6);
            const size_t marks = sub + m_table.U16(sub + 8);
            const size_t bases = sub + m_table.U16(sub + 10);
            const size_t markRecord = marks + 2 + 4 * static_cast<size_t>(mark);
            const uint32_t markClass = m_table.U16(markRecord);
            const size_t markAnchor = marks + m_table.U16(markRecord + 2);
            size_t baseAnchor = 0;
            if (kind == 4) {
                // With 3 classes, base 2 and mark class 1 take entry 2 * 3 + 1 = 7, which lies 14
                // bytes after the first. An offset of 0 means that this base has no anchor for the
                // class.
                const uint32_t offset = m_table.U16(
                    bases + 2 + 2 * (static_cast<size_t>(covered) * classes + markClass));
                baseAnchor = offset != 0 ? bases + offset : 0;
            } else {
                // A mark goes on the part it followed when the ligature was made, else on
                // the last.
                const size_t attach =
                    bases + m_table.U16(bases + 2 + 2 * static_cast<size_t>(covered));
                const uint32_t parts = m_table.U16(attach);
                if (parts == 0) {
                    return false;
                }
                uint32_t part = parts - 1;
                // Equal numbers prove that the mark was passed over when this very ligature was
                // made; 0 means no ligature. The minimum guards against a face that lists fewer
                // parts than the ligature joined.
                if (glyph.ligature != 0 && glyph.ligature == m_glyphs[base].ligature) {
                    part = std::min(part, static_cast<uint32_t>(glyph.component));
                }
                const uint32_t offset =
                    m_table.U16(attach + 2 + 2 * (static_cast<size_t>(part) * classes + markClass));
                baseAnchor = offset != 0 ? attach + offset : 0;
            }
            // A class beyond the columns would have read an entry from another row, so the result
            // is refused before anything moves.
            if (markClass >= classes || baseAnchor == 0) {
                return false;
            }
            Attach(i, base, markAnchor, baseAnchor);
            return true;
        }
        case 6: {
            const int mark = Coverage(m_table, sub + m_table.U16(sub + 2), glyph.id);
            // Unlike the search for a base, this honours the flag, so a lookup limited to one
            // class of marks stacks on the previous mark of that class and passes over others in
            // between.
            const size_t base = Previous(i, flag);
            if (format != 1 || mark < 0 || base == kNone ||
                m_layout.GlyphClass(m_glyphs[base].id) != kMarkClass) {
                return false;
            }
            const int covered = Coverage(m_table, sub + m_table.U16(sub + 4), m_glyphs[base].id);
            if (covered < 0) {
                return false;
            }
            // The same table of anchors as for bases, with the lower mark as the row.
            const uint32_t classes = m_table.U16(sub + 6);
            const size_t marks = sub + m_table.U16(sub + 8);
            const size_t bases = sub + m_table.U16(sub + 10);
            const size_t markRecord = marks + 2 + 4 * static_cast<size_t>(mark);
            const uint32_t markClass = m_table.U16(markRecord);
            const uint32_t offset =
                m_table.U16(bases + 2 + 2 * (static_cast<size_t>(covered) * classes + markClass));
            if (markClass >= classes || offset == 0) {
                return false;
            }
            Attach(i, base, marks + m_table.U16(markRecord + 2), bases + offset);
            return true;
        }
        case 8:
            return Chained(sub, flag, i, depth, next);
        default:
            return false;
        }
    }

    // Two bytes for each of the low eight bits, including those Adjust does not apply: they still
    // take room, and leaving them out would misplace the next record.
    static size_t ValueSize(uint32_t format)
    {
        size_t size = 0;
        for (uint32_t bit = 1; bit <= 0x80; bit <<= 1) {
            size += (format & bit) != 0 ? 2 : 0;
        }
        return size;
    }

    // The numbers are stored in bit order with absent ones left out, so the offset moves on only
    // past those present: format 0x5 has x at 0 and the advance at 2. Values are added, so the
    // adjustments of several lookups accumulate.
    void Adjust(Glyph& glyph, size_t at, uint32_t format)
    {
        if ((format & 0x1) != 0) {
            glyph.x += m_scale * static_cast<float>(m_table.S16(at));
            at += 2;
        }
        if ((format & 0x2) != 0) {
            glyph.y += m_scale * static_cast<float>(m_table.S16(at));
            at += 2;
        }
        if ((format & 0x4) != 0) {
            glyph.advance += m_scale * static_cast<float>(m_table.S16(at));
        }
    }

    // Where the glyph at index starts on the line before its own offset: the sum of the advances
    // to its left.
    float Pen(size_t index) const
    {
        float pen = 0;
        for (size_t k = 0; k < index; ++k) {
            pen += m_glyphs[k].advance;
        }
        return pen;
    }

    // The mark drawn with its anchor on the base's.
    void Attach(size_t mark, size_t base, size_t markAnchor, size_t baseAnchor)
    {
        // An anchor is a format word followed by x and y in the face's design units; the scale is
        // applied below.
        const float dx =
            static_cast<float>(m_table.S16(baseAnchor + 2) - m_table.S16(markAnchor + 2));
        const float dy =
            static_cast<float>(m_table.S16(baseAnchor + 4) - m_table.S16(markAnchor + 4));
        Glyph& glyph = m_glyphs[mark];
        // x is an offset from the mark's own pen position, so the way back to the base is part of
        // it. For a base 10 wide directly before the mark and a scaled dx of 3, x is 0 - 10 + 3 =
        // -7. Including the base's own offset makes marks stacked on marks follow along.
        glyph.x = m_glyphs[base].x + Pen(base) - Pen(mark) + m_scale * dx;
        glyph.y = m_glyphs[base].y + m_scale * dy;
    }

    const CUTKOpenTypeLayout& m_layout;
    const Data& m_table;
    // Selects both the number of the extension kind and whether subtables are read as positions or
    // as substitutions.
    bool m_positions;
    float m_scale;
    std::vector<Glyph>& m_glyphs;
    // The most glyphs a multiple substitution may leave in the run.
    size_t m_limit;
    // Nested calls left for the whole run, shared by all its lookups and never refilled.
    long m_nested;
    // The last ligature number given out.
    int m_ligatures = 0;
};

// Takes over the three tables. An empty one reads as zeros, so it yields no lookups or, for
// m_gdef, class 0 for each glyph, which means that none is skipped.
CUTKOpenTypeLayout::CUTKOpenTypeLayout(std::vector<uint8_t> gsub, std::vector<uint8_t> gpos,
                                       std::vector<uint8_t> gdef)
{
    m_gsub.bytes = std::move(gsub);
    m_gpos.bytes = std::move(gpos);
    m_gdef.bytes = std::move(gdef);
}

int CUTKOpenTypeLayout::Coverage(const Data& table, size_t at, uint16_t glyph)
{
    const uint32_t format = table.U16(at);
    const uint32_t count = table.U16(at + 2);
    if (format == 1) {
        // A binary search, which relies on the glyph numbers being stored in ascending order.
        uint32_t low = 0;
        uint32_t high = count;
        while (low < high) {
            const uint32_t middle = (low + high) / 2;
            const uint32_t id = table.U16(at + 4 + 2 * static_cast<size_t>(middle));
            if (id == glyph) {
                return static_cast<int>(middle);
            }
            if (id < glyph) {
                low = middle + 1;
            } else {
                high = middle;
            }
        }
    } else if (format == 2) {
        for (uint32_t r = 0; r < count; ++r) {
            const size_t range = at + 4 + 6 * static_cast<size_t>(r);
            if (glyph >= table.U16(range) && glyph <= table.U16(range + 2)) {
                // Each range stores its first glyph, its last and the coverage index of the first:
                // for 10 to 20 starting at index 5, glyph 12 gives 5 + 2 = 7.
                return static_cast<int>(table.U16(range + 4) + (glyph - table.U16(range)));
            }
        }
    }
    return -1;
}

int CUTKOpenTypeLayout::ClassOf(const Data& table, size_t at, uint16_t glyph)
{
    // An offset of 0 means that the face has no such class table, so each glyph is in class 0.
    // Reading on would take the table's header for class data.
    if (at == 0) {
        return 0;
    }
    const uint32_t format = table.U16(at);
    if (format == 1) {
        const uint32_t first = table.U16(at + 2);
        const uint32_t count = table.U16(at + 4);
        // With first 100 and count 5, glyph 103 takes the fourth entry. The order of the tests
        // keeps the unsigned difference from wrapping.
        if (glyph >= first && glyph - first < count) {
            return static_cast<int>(table.U16(at + 6 + 2 * static_cast<size_t>(glyph - first)));
        }
    } else if (format == 2) {
        const uint32_t count = table.U16(at + 2);
        for (uint32_t r = 0; r < count; ++r) {
            const size_t range = at + 4 + 6 * static_cast<size_t>(r);
            if (glyph >= table.U16(range) && glyph <= table.U16(range + 2)) {
                // One class for the whole range; unlike in Coverage, the glyph's place in the
                // range adds nothing.
                return static_cast<int>(table.U16(range + 4));
            }
        }
    }
    return 0;
}

int CUTKOpenTypeLayout::GlyphClass(uint16_t glyph) const
{
    return ClassOf(m_gdef, m_gdef.U16(4), glyph);
}

// Decides whether a lookup sees a glyph at all, from the glyph's class and the lookup's flag.
// Next, Previous and Apply all rely on it, so one change here affects matching everywhere.
bool CUTKOpenTypeLayout::Skipped(uint16_t glyph, uint32_t flag) const
{
    const int kind = GlyphClass(glyph);
    if ((kind == kBaseClass && (flag & kIgnoreBases) != 0) ||
        (kind == kLigatureClass && (flag & kIgnoreLigatures) != 0)) {
        return true;
    }
    if (kind != kMarkClass) {
        return false;
    }
    if ((flag & kIgnoreMarks) != 0) {
        return true;
    }
    // With 2 in the flag's high byte, marks whose attachment class is not 2 are skipped. This
    // class comes from a second class table, not from the one that says a glyph is a mark.
    return (flag & kMarkClassMask) != 0 &&
           ClassOf(m_gdef, m_gdef.U16(10), glyph) != static_cast<int>(flag >> 8);
}

// Follows the table from script to default language to features to lookups, and returns the
// lookups that the wanted features name, each once, in the order to run them.
std::vector<CUTKOpenTypeLayout::Applied>
CUTKOpenTypeLayout::Lookups(const Data& table, uint32_t script,
                            const std::vector<Feature>& features) const
{
    std::vector<Applied> lookups;
    const size_t scripts = table.U16(4);
    const size_t featureList = table.U16(6);
    if (scripts == 0 || featureList == 0) {
        return lookups;
    }
    size_t scriptAt = 0;
    const uint32_t scriptCount = table.U16(scripts);
    // The default script is searched only when the wanted one is missing, because the inner loop
    // no longer runs once scriptAt is set.
    for (const uint32_t wanted : {script, Tag('D', 'F', 'L', 'T')}) {
        for (uint32_t s = 0; s < scriptCount && scriptAt == 0; ++s) {
            const size_t record = scripts + 2 + 6 * static_cast<size_t>(s);
            if (table.U32(record) == wanted) {
                scriptAt = scripts + table.U16(record + 4);
            }
        }
    }
    // A script without a default language gives no lookups; its named languages are not consulted.
    if (scriptAt == 0 || table.U16(scriptAt) == 0) {
        return lookups;
    }
    const size_t language = scriptAt + table.U16(scriptAt);
    const uint32_t indexCount = table.U16(language + 4);
    for (uint32_t f = 0; f < indexCount; ++f) {
        const uint32_t index = table.U16(language + 6 + 2 * static_cast<size_t>(f));
        // A feature index past the end of the feature list is damage; it is skipped and the others
        // are still used.
        if (index >= table.U16(featureList)) {
            continue;
        }
        const size_t record = featureList + 2 + 6 * static_cast<size_t>(index);
        const uint32_t tag = table.U32(record);
        const size_t feature = featureList + table.U16(record + 4);
        for (const Feature& wanted : features) {
            if (wanted.tag != tag) {
                continue;
            }
            const uint32_t count = table.U16(feature + 2);
            for (uint32_t l = 0; l < count; ++l) {
                const int lookup =
                    static_cast<int>(table.U16(feature + 4 + 2 * static_cast<size_t>(l)));
                const auto same = [lookup](const Applied& a) { return a.lookup == lookup; };
                const auto found = std::find_if(lookups.begin(), lookups.end(), same);
                if (found != lookups.end()) {
                    // A lookup shared by two features runs once for the glyphs of either: masks 1
                    // and 4 become 5. Running it twice would substitute or shift some glyphs
                    // twice.
                    found->mask |= wanted.mask;
                } else {
                    lookups.push_back(Applied{lookup, wanted.mask});
                }
            }
        }
    }
    // A face expects its lookups in the order of their indexes, whichever feature names them,
    // since a later one may work on the glyphs an earlier one made.
    std::sort(lookups.begin(), lookups.end(),
              [](const Applied& a, const Applied& b) { return a.lookup < b.lookup; });
    return lookups;
}

// Looks for the exact tag in the substitution table alone, without falling back to the default
// script as Lookups does.
bool CUTKOpenTypeLayout::HasScript(uint32_t script) const
{
    const size_t scripts = m_gsub.U16(4);
    if (scripts == 0) {
        return false;
    }
    const uint32_t count = m_gsub.U16(scripts);
    for (uint32_t s = 0; s < count; ++s) {
        if (m_gsub.U32(scripts + 2 + 6 * static_cast<size_t>(s)) == script) {
            return true;
        }
    }
    return false;
}

void CUTKOpenTypeLayout::Substitute(uint32_t script,
                                    const std::vector<std::vector<Feature>>& stages,
                                    std::vector<Glyph>& glyphs) const
{
    // Each stage finishes over the whole run before the next starts, so lookups are ordered by
    // index only within a stage. A new Run for each stage renews the budgets and picks up the
    // ligature numbers given so far.
    for (const std::vector<Feature>& stage : stages) {
        Run run(*this, m_gsub, false, 1.0f, glyphs);
        for (const Applied& applied : Lookups(m_gsub, script, stage)) {
            run.Apply(applied.lookup, applied.mask);
        }
    }
}

void CUTKOpenTypeLayout::Position(uint32_t script, const std::vector<Feature>& features,
                                  float scale, std::vector<Glyph>& glyphs) const
{
    // All features go in one pass. The glyphs should have been through Substitute, whose ligature
    // and component numbers steer the marks, and must already have their advances, which Attach
    // adds up. The scale turns design units into the unit of those advances.
    Run run(*this, m_gpos, true, scale, glyphs);
    for (const Applied& applied : Lookups(m_gpos, script, features)) {
        run.Apply(applied.lookup, applied.mask);
    }
}
