// A face's own glyph substitutions and positions, read from its 'GSUB', 'GPOS' and 'GDEF'
// tables as the font gives them (GetFontData), for the scripts Uniscribe under Wine leaves
// unshaped. What it applies: single, multiple and ligature substitutions, chained contexts
// (the form of coverage sets), single adjustments and the attachment of marks to bases,
// ligatures and marks. Window-free: it works on the tables' bytes.
#pragma once

#include <cstdint>
#include <vector>

class CUTKOpenTypeLayout {
public:
    struct Glyph {
        uint16_t id = 0;
        int cluster = 0;    // the text index the glyph's cluster starts at
        unsigned mask = 0;  // which features may change it (Feature::mask bits)
        float advance = 0;  // pixels, as the caller measured the glyph
        float x = 0;        // pixels the glyph is drawn right of its pen position
        float y = 0;        // and above the baseline
        // A ligature's number in its run (0 none), and for a mark its ligature passed over, the
        // part it followed: a mark goes on that part of the ligature.
        int ligature = 0;
        int component = 0;
    };

    struct Feature {
        uint32_t tag = 0;
        unsigned mask = 0;  // applied to glyphs with any of these bits
    };

    static constexpr uint32_t Tag(char a, char b, char c, char d)
    {
        return static_cast<uint32_t>(static_cast<unsigned char>(a)) << 24 |
               static_cast<uint32_t>(static_cast<unsigned char>(b)) << 16 |
               static_cast<uint32_t>(static_cast<unsigned char>(c)) << 8 |
               static_cast<uint32_t>(static_cast<unsigned char>(d));
    }

    CUTKOpenTypeLayout(std::vector<uint8_t> gsub, std::vector<uint8_t> gpos,
                       std::vector<uint8_t> gdef);

    // Whether the face's substitutions name the script.
    bool HasScript(uint32_t script) const;

    // Applies the stages in order; the features of one stage together, their lookups in the
    // order the face lists them.
    void Substitute(uint32_t script, const std::vector<std::vector<Feature>>& stages,
                    std::vector<Glyph>& glyphs) const;

    // Applies the positioning features together; scale turns the face's units into pixels.
    void Position(uint32_t script, const std::vector<Feature>& features, float scale,
                  std::vector<Glyph>& glyphs) const;

    // The glyph's class in the face (1 base, 2 ligature, 3 mark, 4 component; 0 unknown).
    int GlyphClass(uint16_t glyph) const;

private:
    struct Data {
        std::vector<uint8_t> bytes;
        uint32_t U16(size_t at) const;
        uint32_t U32(size_t at) const;
        int S16(size_t at) const;
    };
    struct Applied {
        int lookup = 0;
        unsigned mask = 0;
    };
    class Run;

    std::vector<Applied> Lookups(const Data& table, uint32_t script,
                                 const std::vector<Feature>& features) const;
    static int Coverage(const Data& table, size_t at, uint16_t glyph);
    static int ClassOf(const Data& table, size_t at, uint16_t glyph);
    bool Skipped(uint16_t glyph, uint32_t flag) const;

    Data m_gsub;
    Data m_gpos;
    Data m_gdef;
};
