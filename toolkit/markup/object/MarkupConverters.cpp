// The value converters of markup text.
#include "toolkit/markup/object/MarkupConverters.h"

#include "toolkit/markup/object/CUTKMarkupBuilder.h"
#include "toolkit/markup/object/CUTKMarkupContextBase.h"
#include "toolkit/markup/object/CUTKMarkupEnum.h"
#include "toolkit/markup/object/CUTKMarkupInt.h"
#include "toolkit/markup/object/CUTKMarkupString.h"
#include "toolkit/markup/object/CUTKMarkupType.h"

#include <climits>

namespace {

// Turns markup text into colours, numbers and value objects for properties. The plain readers,
// such as ParseColor and ParseNumber, work on raw UTF-16 text, answer with a bool and write their
// outputs only on success. The converters take a value object, narrow it to a string with AsString
// and mostly search a word table through FindWord; a non-string or an unlisted word becomes null.
// MarkupConvertSize instead reads a leading integer and scales it by its unit, with MarkupMulDiv
// for points. The tables are constant and nothing is kept between calls, so the functions can be
// called in any order.
struct NamedColor {
    const char* name;
    std::uint32_t rgb;  // 0xRRGGBB as CSS writes it
};

// The SVG 1.1 / CSS Color 3 keywords (the "GRAY" spellings), sorted, and TRANSPARENT.
const NamedColor kNamedColors[] = {
    {"ALICEBLUE", 0xF0F8FF}, {"ANTIQUEWHITE", 0xFAEBD7}, {"AQUA", 0x00FFFF},
    {"AQUAMARINE", 0x7FFFD4}, {"AZURE", 0xF0FFFF}, {"BEIGE", 0xF5F5DC}, {"BISQUE", 0xFFE4C4},
    {"BLACK", 0x000000}, {"BLANCHEDALMOND", 0xFFEBCD}, {"BLUE", 0x0000FF},
    {"BLUEVIOLET", 0x8A2BE2}, {"BROWN", 0xA52A2A}, {"BURLYWOOD", 0xDEB887},
    {"CADETBLUE", 0x5F9EA0}, {"CHARTREUSE", 0x7FFF00}, {"CHOCOLATE", 0xD2691E},
    {"CORAL", 0xFF7F50}, {"CORNFLOWERBLUE", 0x6495ED}, {"CORNSILK", 0xFFF8DC},
    {"CRIMSON", 0xDC143C}, {"CYAN", 0x00FFFF}, {"DARKBLUE", 0x00008B}, {"DARKCYAN", 0x008B8B},
    {"DARKGOLDENROD", 0xB8860B}, {"DARKGRAY", 0xA9A9A9}, {"DARKGREEN", 0x006400},
    {"DARKKHAKI", 0xBDB76B}, {"DARKMAGENTA", 0x8B008B}, {"DARKOLIVEGREEN", 0x556B2F},
    {"DARKORANGE", 0xFF8C00}, {"DARKORCHID", 0x9932CC}, {"DARKRED", 0x8B0000},
    {"DARKSALMON", 0xE9967A}, {"DARKSEAGREEN", 0x8FBC8F}, {"DARKSLATEBLUE", 0x483D8B},
    {"DARKSLATEGRAY", 0x2F4F4F}, {"DARKTURQUOISE", 0x00CED1}, {"DARKVIOLET", 0x9400D3},
    {"DEEPPINK", 0xFF1493}, {"DEEPSKYBLUE", 0x00BFFF}, {"DIMGRAY", 0x696969},
    {"DODGERBLUE", 0x1E90FF}, {"FIREBRICK", 0xB22222}, {"FLORALWHITE", 0xFFFAF0},
    {"FORESTGREEN", 0x228B22}, {"FUCHSIA", 0xFF00FF}, {"GAINSBORO", 0xDCDCDC},
    {"GHOSTWHITE", 0xF8F8FF}, {"GOLD", 0xFFD700}, {"GOLDENROD", 0xDAA520}, {"GRAY", 0x808080},
    {"GREEN", 0x008000}, {"GREENYELLOW", 0xADFF2F}, {"HONEYDEW", 0xF0FFF0},
    {"HOTPINK", 0xFF69B4}, {"INDIANRED", 0xCD5C5C}, {"INDIGO", 0x4B0082}, {"IVORY", 0xFFFFF0},
    {"KHAKI", 0xF0E68C}, {"LAVENDER", 0xE6E6FA}, {"LAVENDERBLUSH", 0xFFF0F5},
    {"LAWNGREEN", 0x7CFC00}, {"LEMONCHIFFON", 0xFFFACD}, {"LIGHTBLUE", 0xADD8E6},
    {"LIGHTCORAL", 0xF08080}, {"LIGHTCYAN", 0xE0FFFF}, {"LIGHTGOLDENRODYELLOW", 0xFAFAD2},
    {"LIGHTGRAY", 0xD3D3D3}, {"LIGHTGREEN", 0x90EE90}, {"LIGHTPINK", 0xFFB6C1},
    {"LIGHTSALMON", 0xFFA07A}, {"LIGHTSEAGREEN", 0x20B2AA}, {"LIGHTSKYBLUE", 0x87CEFA},
    {"LIGHTSLATEGRAY", 0x778899}, {"LIGHTSTEELBLUE", 0xB0C4DE}, {"LIGHTYELLOW", 0xFFFFE0},
    {"LIME", 0x00FF00}, {"LIMEGREEN", 0x32CD32}, {"LINEN", 0xFAF0E6}, {"MAGENTA", 0xFF00FF},
    {"MAROON", 0x800000}, {"MEDIUMAQUAMARINE", 0x66CDAA}, {"MEDIUMBLUE", 0x0000CD},
    {"MEDIUMORCHID", 0xBA55D3}, {"MEDIUMPURPLE", 0x9370DB}, {"MEDIUMSEAGREEN", 0x3CB371},
    {"MEDIUMSLATEBLUE", 0x7B68EE}, {"MEDIUMSPRINGGREEN", 0x00FA9A},
    {"MEDIUMTURQUOISE", 0x48D1CC}, {"MEDIUMVIOLETRED", 0xC71585}, {"MIDNIGHTBLUE", 0x191970},
    {"MINTCREAM", 0xF5FFFA}, {"MISTYROSE", 0xFFE4E1}, {"MOCCASIN", 0xFFE4B5},
    {"NAVAJOWHITE", 0xFFDEAD}, {"NAVY", 0x000080}, {"OLDLACE", 0xFDF5E6}, {"OLIVE", 0x808000},
    {"OLIVEDRAB", 0x6B8E23}, {"ORANGE", 0xFFA500}, {"ORANGERED", 0xFF4500},
    {"ORCHID", 0xDA70D6}, {"PALEGOLDENROD", 0xEEE8AA}, {"PALEGREEN", 0x98FB98},
    {"PALETURQUOISE", 0xAFEEEE}, {"PALEVIOLETRED", 0xDB7093}, {"PAPAYAWHIP", 0xFFEFD5},
    {"PEACHPUFF", 0xFFDAB9}, {"PERU", 0xCD853F}, {"PINK", 0xFFC0CB}, {"PLUM", 0xDDA0DD},
    {"POWDERBLUE", 0xB0E0E6}, {"PURPLE", 0x800080}, {"RED", 0xFF0000},
    {"ROSYBROWN", 0xBC8F8F}, {"ROYALBLUE", 0x4169E1}, {"SADDLEBROWN", 0x8B4513},
    {"SALMON", 0xFA8072}, {"SANDYBROWN", 0xF4A460}, {"SEAGREEN", 0x2E8B57},
    {"SEASHELL", 0xFFF5EE}, {"SIENNA", 0xA0522D}, {"SILVER", 0xC0C0C0}, {"SKYBLUE", 0x87CEEB},
    {"SLATEBLUE", 0x6A5ACD}, {"SLATEGRAY", 0x708090}, {"SNOW", 0xFFFAFA},
    {"SPRINGGREEN", 0x00FF7F}, {"STEELBLUE", 0x4682B4}, {"TAN", 0xD2B48C}, {"TEAL", 0x008080},
    {"THISTLE", 0xD8BFD8}, {"TOMATO", 0xFF6347}, {"TRANSPARENT", 0xFFFFFF},
    {"TURQUOISE", 0x40E0D0}, {"VIOLET", 0xEE82EE}, {"WHEAT", 0xF5DEB3}, {"WHITE", 0xFFFFFF},
    {"WHITESMOKE", 0xF5F5F5}, {"YELLOW", 0xFFFF00}, {"YELLOWGREEN", 0x9ACD32},
};

// The names are UTF-16 here because FindSystemColorIndex compares them directly, code unit by code
// unit, without the case folding that the ASCII tables get.
struct SystemColorName {
    const char16_t* name;
    int index;
};

// The order matters because the lookup accepts a prefix: a name that begins another one must stand
// before it. With "ControlDark" ahead of "Control", the text "Control" would give 16 instead of
// 15.
const SystemColorName kSystemColors[] = {
    {u"ActiveBorder", 10}, {u"ActiveCaption", 2}, {u"ActiveCaptionText", 9},
    {u"AppWorkspace", 12}, {u"Control", 15}, {u"ControlDark", 16}, {u"ControlDarkDark", 21},
    {u"ControlLight", 22}, {u"ControlLightLight", 20}, {u"ControlText", 18}, {u"Desktop", 1},
    {u"GradientActiveCaption", 27}, {u"GradientInactiveCaption", 28}, {u"GrayText", 17},
    {u"Highlight", 13}, {u"HighlightText", 14}, {u"HotTrack", 26}, {u"InactiveBorder", 11},
    {u"InactiveCaption", 3}, {u"InactiveCaptionText", 19}, {u"Info", 24}, {u"InfoText", 23},
    {u"Menu", 4}, {u"MenuBar", 30}, {u"MenuHighlight", 29}, {u"MenuText", 7},
    {u"ScrollBar", 0}, {u"Window", 5}, {u"WindowFrame", 6}, {u"WindowText", 8},
};

// Gives 0 to 15 for a digit in either case, or -1, which no digit can produce. The text's
// terminator also gives -1.
int HexDigit(char16_t c) noexcept
{
    if (c >= u'0' && c <= u'9') {
        return c - u'0';
    }
    if (c >= u'a' && c <= u'f') {
        return c - u'a' + 10;
    }
    if (c >= u'A' && c <= u'F') {
        return c - u'A' + 10;
    }
    return -1;
}

// One colour channel: exactly two hexadecimal digits.
bool ReadHexPair(const char16_t* p, unsigned* out) noexcept
{
    // Both digits are checked before they are combined, so *out keeps its value on failure. "A5"
    // gives 10 * 16 + 5 = 165.
    const int high = HexDigit(p[0]);
    const int low = HexDigit(p[1]);
    if (high < 0 || low < 0) {
        return false;
    }
    *out = static_cast<unsigned>(high * 16 + low);
    return true;
}

// Null stands for a value that is not a string; FindWord and MarkupConvertSize test for it before
// they read the text.
const CUTKMarkupString* AsString(CUTKMarkupObject* value)
{
    return MarkupCast<CUTKMarkupString>(value);
}

// One row of a converter's table: an ASCII spelling and the number stored for it. Several
// spellings may share a number.
struct Word {
    const char* text;
    int value;
};

// The value of the word the whole text equals (ignoring case), or false.
template <std::size_t N>
bool FindWord(const CUTKMarkupString* text, const Word (&words)[N], int* value)
{
    if (text == nullptr) {
        return false;
    }
    for (const Word& w : words) {
        // The string's own length is compared, so neither a prefix nor a word with extra spaces
        // matches. The first matching row wins, and *value is untouched when there is none.
        if (MarkupStrEqualNoCase(text->GetText(), static_cast<std::size_t>(text->GetLength()),
                                 w.text)) {
            *value = w.value;
            return true;
        }
    }
    return false;
}

// The shared body of the enumeration converters. The array reference lets the compiler deduce the
// table's size, so a row can be added without changing a count.
template <std::size_t N>
CUTKMarkupObject* ConvertEnum(CUTKMarkupObject* value, const Word (&words)[N])
{
    int result = 0;
    // Success is told by the bool and not by the number, since 0 is a valid value in many of the
    // tables.
    return FindWord(AsString(value), words, &result) ? CUTKMarkupEnum::CreateValue(result)
                                                     : nullptr;
}

}  // namespace

bool FindNamedColor(const char16_t* text, MarkupColor* color)
{
    // Table names begin with a Latin letter, so empty text, numbers and "#" forms are turned away
    // before the text is measured and the table is scanned.
    if (text == nullptr || !((text[0] >= u'A' && text[0] <= u'Z') ||
                             (text[0] >= u'a' && text[0] <= u'z'))) {
        return false;
    }
    const std::size_t length = MarkupStrLen(text);
    for (const NamedColor& entry : kNamedColors) {
        if (MarkupStrEqualNoCase(text, length, entry.name)) {
            // The table holds red in the high byte while MarkupColor holds it in the low one, so
            // the channels are taken apart and swapped. ORANGE, 0xFFA500, becomes 0xFF00A5FF.
            const std::uint32_t r = (entry.rgb >> 16) & 0xFF;
            const std::uint32_t g = (entry.rgb >> 8) & 0xFF;
            const std::uint32_t b = entry.rgb & 0xFF;
            // WHITE and TRANSPARENT have the same RGB value, so the alpha has to come from the
            // name: TRANSPARENT gives 0x00FFFFFF, WHITE 0xFFFFFFFF.
            const std::uint32_t alpha = MarkupStrEqualNoCase(text, length, "TRANSPARENT") ? 0 : 255;
            *color = (alpha << 24) | (b << 16) | (g << 8) | r;
            return true;
        }
    }
    return false;
}

bool ParseColor(const char16_t* text, MarkupColor* color)
{
    if (text == nullptr) {
        return false;
    }
    // Text without a leading "#" can only be a colour name; the hexadecimal path below never falls
    // back to the names.
    if (text[0] != u'#') {
        return FindNamedColor(text, color);
    }
    const std::size_t length = MarkupStrLen(text);
    // Only "#" with three or four pairs goes on, which also keeps the pair reads below within the
    // text.
    if (length != 7 && length != 9) {
        return false;
    }
    unsigned channel[4] = {255, 0, 0, 0};  // alpha, red, green, blue
    // Seven characters carry no alpha pair, so filling starts at red and the preset 255 stays.
    // "#FF8000" fills 255, 128, 0 and gives 0xFF0080FF; "#80FF0000" starts at alpha and gives
    // 0x800000FF.
    const int first = length == 7 ? 1 : 0;
    for (int i = first; i < 4; ++i) {
        if (!ReadHexPair(text + 1 + 2 * (i - first), &channel[i])) {
            return false;
        }
    }
    *color = (channel[0] << 24) | (channel[3] << 16) | (channel[2] << 8) | channel[1];
    return true;
}

int FindSystemColorIndex(const char16_t* name, int length)
{
    // An empty name would be a prefix of every entry and match the first one, so it is refused
    // here.
    if (name == nullptr || length <= 0) {
        return kMarkupSystemColorNotFound;
    }
    for (const SystemColorName& entry : kSystemColors) {
        const auto entryLength = static_cast<int>(MarkupStrLen(entry.name));
        // An entry shorter than the name cannot begin with it; skipping it also keeps the
        // comparison inside the entry's text.
        if (entryLength < length) {
            continue;
        }
        int i = 0;
        while (i < length && entry.name[i] == name[i]) {
            ++i;
        }
        // Reaching the name's length is enough, even if the entry goes on: "Active" gives 10, from
        // ActiveBorder.
        if (i == length) {
            return entry.index;
        }
    }
    return kMarkupSystemColorNotFound;
}

// Reads one number of a possible list; a caller passes the moved position back in for the next.
// With "," as separator, "5, 10" gives 5 and leaves the position at "10". On failure both
// *position and *value keep their old contents.
bool ParseNumber(const char16_t** position, double* value, char16_t separator, bool mustEnd)
{
    if (position == nullptr || *position == nullptr) {
        return false;
    }
    const char16_t* p = *position;
    while (*p == u' ') {
        ++p;
    }
    bool negative = false;
    if (*p == u'-' || *p == u'+') {
        negative = *p == u'-';
        ++p;
    }
    double number = 0;
    double scale = 0;  // 0 before the point, then 0.1, 0.01, ...
    bool digits = false;
    bool point = false;
    for (;; ++p) {
        if (*p >= u'0' && *p <= u'9') {
            digits = true;
            if (!point) {
                number = number * 10 + (*p - u'0');
            } else {
                // Each digit after the point adds its share: "1.25" goes 1, then 1 + 2 * 0.1, then
                // 1.2 + 5 * 0.01.
                number += (*p - u'0') * scale;
                scale /= 10;
            }
        } else if (*p == u'.' && !point) {
            point = true;
            scale = 0.1;
        } else if (*p == 0 || *p == u' ' || (separator != 0 && *p == separator)) {
            break;
        } else {
            return false;
        }
    }
    // A lone sign or point is no number, while "5." and ".5" both have a digit and pass.
    if (!digits) {
        return false;
    }
    while (*p == u' ') {
        ++p;
    }
    if (separator != 0 && *p == separator) {
        ++p;
        while (*p == u' ') {
            ++p;
        }
    }
    if (mustEnd && *p != 0) {
        return false;
    }
    *position = p;
    *value = negative ? -number : number;
    return true;
}

// Works on magnitudes and puts the sign back at the end, so that negative results round like
// positive ones: 7 * 1 / 2 gives 4 and -7 * 1 / 2 gives -4.
int MarkupMulDiv(int a, int b, int c) noexcept
{
    if (c == 0) {
        return -1;
    }
    // Widened before multiplying: the product of two 32-bit values fits in 64 bits but often not
    // in 32.
    const long long product = static_cast<long long>(a) * b;
    const bool negative = (product < 0) != (c < 0);
    // Negating in unsigned arithmetic is defined for every value, so INT_MIN needs no case of its
    // own.
    const unsigned long long p = product < 0 ? 0ULL - static_cast<unsigned long long>(product)
                                             : static_cast<unsigned long long>(product);
    const unsigned long long d = c < 0 ? 0ULL - static_cast<unsigned long long>(static_cast<long long>(c))
                                       : static_cast<unsigned long long>(c);
    // Half away from zero, as MulDiv rounds; saturated at the 32-bit limits.
    const unsigned long long q = (p + d / 2) / d;
    if (negative) {
        // The negative side reaches one further than the positive, and 2147483648 cannot be
        // negated as an int, so INT_MIN is returned directly.
        return q >= 2147483648ULL ? INT_MIN : -static_cast<int>(q);
    }
    return q >= 2147483647ULL ? INT_MAX : static_cast<int>(q);
}

// One word is matched as a whole, so a list of two decorations finds no row and gives null.
CUTKMarkupObject* MarkupConvertTextDecorations(CUTKMarkupBuilder*, CUTKMarkupObject* v)
{
    static const Word words[] = {{"Underline", 1}, {"Strikethrough", 2}, {"", 0}};
    return ConvertEnum(v, words);
}

// Synonyms share a weight, as Normal and Regular do at 400. Only words are known: the text "700"
// gives null.
CUTKMarkupObject* MarkupConvertFontWeight(CUTKMarkupBuilder*, CUTKMarkupObject* v)
{
    static const Word words[] = {
        {"Thin", 100},     {"ExtraLight", 200}, {"Light", 300},      {"Normal", 400},
        {"Regular", 400},  {"Medium", 500},     {"SemiBold", 600},   {"DemiBold", 600},
        {"Bold", 700},     {"ExtraBold", 800},  {"UltraBold", 800},  {"Black", 900},
        {"Heavy", 900},    {"ExtraBlack", 950},
    };
    return ConvertEnum(v, words);
}

// ClearType is the one accepted word; any other gives null and not a default quality.
CUTKMarkupObject* MarkupConvertFontQuality(CUTKMarkupBuilder*, CUTKMarkupObject* v)
{
    static const Word words[] = {{"ClearType", 5}};
    return ConvertEnum(v, words);
}

CUTKMarkupObject* MarkupConvertFontStyle(CUTKMarkupBuilder*, CUTKMarkupObject* v)
{
    static const Word words[] = {{"Normal", 0}, {"Italic", 1}};
    return ConvertEnum(v, words);
}

CUTKMarkupObject* MarkupConvertBaselineAlignment(CUTKMarkupBuilder*, CUTKMarkupObject* v)
{
    static const Word words[] = {{"Top", 0},      {"Center", 1},     {"Bottom", 2},
                                 {"Baseline", 3}, {"TextTop", 4},    {"TextBottom", 5},
                                 {"Subscript", 6}, {"Superscript", 7}};
    return ConvertEnum(v, words);
}

// WrapWithOverflow has its own row and is not taken for Wrap, because FindWord compares whole
// words.
CUTKMarkupObject* MarkupConvertTextWrapping(CUTKMarkupBuilder*, CUTKMarkupObject* v)
{
    static const Word words[] = {{"NoWrap", 0}, {"Wrap", 1}, {"WrapWithOverflow", 2}};
    return ConvertEnum(v, words);
}

CUTKMarkupObject* MarkupConvertTextTrimming(CUTKMarkupBuilder*, CUTKMarkupObject* v)
{
    static const Word words[] = {{"None", 0}, {"CharacterEllipsis", 1}, {"WordEllipsis", 2}};
    return ConvertEnum(v, words);
}

// These numbers differ from those of MarkupConvertHorizontalAlignment: Center is 2 here and 1
// there, Right is 1 here and 2 there. The two tables cannot be exchanged.
CUTKMarkupObject* MarkupConvertTextAlignment(CUTKMarkupBuilder*, CUTKMarkupObject* v)
{
    static const Word words[] = {{"Left", 0}, {"Right", 1}, {"Center", 2}, {"Justify", 3}};
    return ConvertEnum(v, words);
}

CUTKMarkupObject* MarkupConvertHorizontalAlignment(CUTKMarkupBuilder*, CUTKMarkupObject* v)
{
    static const Word words[] = {{"Left", 0}, {"Center", 1}, {"Right", 2}, {"Stretch", 3}};
    return ConvertEnum(v, words);
}

// Numbered in step with the horizontal table: near edge 0, centre 1, far edge 2, Stretch 3.
CUTKMarkupObject* MarkupConvertVerticalAlignment(CUTKMarkupBuilder*, CUTKMarkupObject* v)
{
    static const Word words[] = {{"Top", 0}, {"Center", 1}, {"Bottom", 2}, {"Stretch", 3}};
    return ConvertEnum(v, words);
}

CUTKMarkupObject* MarkupConvertOrientation(CUTKMarkupBuilder*, CUTKMarkupObject* v)
{
    static const Word words[] = {{"Horizontal", 0}, {"Vertical", 1}};
    return ConvertEnum(v, words);
}

CUTKMarkupObject* MarkupConvertVisibility(CUTKMarkupBuilder*, CUTKMarkupObject* v)
{
    static const Word words[] = {{"Visible", 0}, {"Hidden", 1}, {"Collapsed", 2}};
    return ConvertEnum(v, words);
}

// Visible is 2 here but 0 in MarkupConvertVisibility, so the same word needs the converter of its
// own property.
CUTKMarkupObject* MarkupConvertScrollBarVisibility(CUTKMarkupBuilder*, CUTKMarkupObject* v)
{
    static const Word words[] = {{"Disabled", 0}, {"Auto", 1}, {"Visible", 2}};
    return ConvertEnum(v, words);
}

// CUTKMarkupImage compares these numbers with its Stretch constants when it scales a picture, so a
// change here must be made there too.
CUTKMarkupObject* MarkupConvertStretch(CUTKMarkupBuilder*, CUTKMarkupObject* v)
{
    static const Word words[] = {{"None", 0}, {"Fill", 1}, {"Uniform", 2}, {"UniformToFill", 3}};
    return ConvertEnum(v, words);
}

// Gives a CUTKMarkupInt and not an enumeration value, so it calls FindWord itself instead of going
// through ConvertEnum.
CUTKMarkupObject* MarkupConvertCursor(CUTKMarkupBuilder*, CUTKMarkupObject* v)
{
    static const Word words[] = {
        {"None", 0},         {"Arrow", 32512},    {"IBeam", 32513},   {"Wait", 32514},
        {"Cross", 32515},    {"UpArrow", 32516},  {"SizeNWSE", 32642}, {"SizeNESW", 32643},
        {"SizeWE", 32644},   {"SizeNS", 32645},   {"SizeAll", 32646}, {"No", 32648},
        {"Hand", 32649},     {"AppStarting", 32650},
    };
    int result = 0;
    return FindWord(AsString(v), words, &result) ? new CUTKMarkupInt(result) : nullptr;
}

CUTKMarkupObject* MarkupConvertSize(CUTKMarkupBuilder*, CUTKMarkupObject* v)
{
    const CUTKMarkupString* text = AsString(v);
    if (text == nullptr) {
        return nullptr;
    }
    const char16_t* s = text->GetText();
    const auto length = static_cast<std::size_t>(text->GetLength());
    if (MarkupStrEqualNoCase(s, length, "Auto")) {
        return new CUTKMarkupInt(kMarkupUnbounded);
    }
    // Text without leading digits reads as 0, so it becomes a size of 0 and not null.
    int pixels = MarkupReadInt(s);
    // Zero is the same in every unit, and a unit needs at least one character before its two
    // letters. Other endings leave the number as it is: "10px" gives 10.
    if (pixels != 0 && length > 2) {
        const char16_t* unit = s + length - 2;
        if (MarkupStrEqualNoCase(unit, 2, "pt")) {
            // 96 pixels and 72 points make an inch, so "12pt" is 12 * 96 / 72 = 16 pixels.
            pixels = MarkupMulDiv(pixels, 96, 72);
        } else if (MarkupStrEqualNoCase(unit, 2, "in")) {
            // From 22369622 inches on the product exceeds an int, so it is formed in 64 bits and
            // clamped.
            const long long inches = static_cast<long long>(pixels) * 96;
            pixels = static_cast<int>(inches > INT_MAX ? INT_MAX : (inches < INT_MIN ? INT_MIN : inches));
        } else if (MarkupStrEqualNoCase(unit, 2, "cm")) {
            const double cm = pixels * 37.79528;
            // Clamped first, since converting an out-of-range double to int is undefined. The
            // fraction is cut and not rounded: "2cm" is 75.59 and gives 75.
            pixels = static_cast<int>(cm >= 2147483647.0 ? 2147483647.0
                                                         : (cm <= -2147483648.0 ? -2147483648.0 : cm));
        }
    }
    return new CUTKMarkupInt(pixels);
}
