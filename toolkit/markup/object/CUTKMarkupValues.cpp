// The simple value classes: string, integer, double, enumeration, boolean, colour, thickness,
// and the shared objects of their most frequent values.
#include "toolkit/markup/object/CUTKMarkupBool.h"
#include "toolkit/markup/object/CUTKMarkupColor.h"
#include "toolkit/markup/object/CUTKMarkupDouble.h"
#include "toolkit/markup/object/CUTKMarkupEnum.h"
#include "toolkit/markup/object/CUTKMarkupInt.h"
#include "toolkit/markup/object/CUTKMarkupString.h"
#include "toolkit/markup/object/CUTKMarkupThickness.h"

#include "toolkit/markup/object/CUTKMarkupBuilderException.h"
#include "toolkit/markup/object/CUTKMarkupType.h"
#include "toolkit/markup/object/MarkupConverters.h"

namespace {

// One shared object, made on first use and released at process exit.
template <class T>
class SharedValue {
public:
    SharedValue() = default;
    SharedValue(const SharedValue&) = delete;
    SharedValue& operator=(const SharedValue&) = delete;
    // A new reference to the one object, for the caller.
    template <class Make>
    T* Get(Make make)
    {
        if (!m_pValue) {
            m_pValue = UTKAdoptRef(make());
        }
        return CUTKRef<T>(m_pValue).Detach();
    }

private:
    CUTKRef<T> m_pValue;
};

}  // namespace

// Only the colour has a tag, so it is the only one of these types that FindType can return. The
// others are still linked into the registry's type list. The macro makes instances with `new
// cls()`, so each class here needs a default constructor.
MARKUP_IMPLEMENT_TYPE(CUTKMarkupString, CUTKMarkupObject, nullptr, nullptr)
MARKUP_IMPLEMENT_TYPE(CUTKMarkupInt, CUTKMarkupObject, nullptr, nullptr)
MARKUP_IMPLEMENT_TYPE(CUTKMarkupDouble, CUTKMarkupObject, nullptr, nullptr)
MARKUP_IMPLEMENT_TYPE(CUTKMarkupEnum, CUTKMarkupObject, nullptr, nullptr)
MARKUP_IMPLEMENT_TYPE(CUTKMarkupBool, CUTKMarkupObject, nullptr, nullptr)
MARKUP_IMPLEMENT_TYPE(CUTKMarkupColor, CUTKMarkupObject, u"Color", nullptr)
MARKUP_IMPLEMENT_TYPE(CUTKMarkupThickness, CUTKMarkupObject, nullptr, nullptr)

// ---- string ---------------------------------------------------------------------------------

CUTKMarkupString::CUTKMarkupString(const char16_t* text, int length)
{
    // A null text leaves the string empty whatever the length. A non-negative length is copied as
    // given, without looking for a terminator, so the caller must supply that many characters.
    if (text != nullptr) {
        m_text.assign(text, length < 0 ? MarkupStrLen(text) : static_cast<std::size_t>(length));
    }
}

CUTKMarkupString* CUTKMarkupString::CreateValue(const char16_t* text, int length)
{
    static SharedValue<CUTKMarkupString> empty;
    static SharedValue<CUTKMarkupString> blank;
    static SharedValue<CUTKMarkupString> lineFeed;
    // A leading terminator counts as empty even with a positive length. This test must come before
    // the next one: once text[0] is known to be non-zero, text[1] can be read in a terminated
    // text.
    if (text == nullptr || length == 0 || text[0] == 0) {
        return empty.Get([] { return new CUTKMarkupString(u"", 0); });
    }
    // With a length of 1, text[1] is not read, so a single character taken from the middle of a
    // longer text also gets the shared object.
    if ((length == 1 || (length < 0 && text[1] == 0)) && (text[0] == u' ' || text[0] == u'\n')) {
        if (text[0] == u' ') {
            return blank.Get([] { return new CUTKMarkupString(u" ", 1); });
        }
        return lineFeed.Get([] { return new CUTKMarkupString(u"\n", 1); });
    }
    return new CUTKMarkupString(text, length);
}

std::size_t CUTKMarkupString::GetHashCode() const
{
    // The sum wraps at 32 bits, so a text hashes alike whatever the width of size_t. For "ab" it
    // is 97 * 33 + 98 = 3299, and an empty text gives 0. Texts that IsEqual calls equal have equal
    // hashes, which must stay true if either is changed.
    std::uint32_t h = 0;
    for (char16_t c : m_text) {
        h = h * 33u + c;
    }
    return h;
}

bool CUTKMarkupString::IsEqual(const CUTKMarkupObject* other) const
{
    // The types must be identical, not merely related, and this check is what makes the
    // static_cast valid. The other value classes below compare in the same way.
    return other != nullptr && other->GetType() == GetType() &&
           static_cast<const CUTKMarkupString*>(other)->m_text == m_text;
}

// ---- integer, double, enumeration, boolean --------------------------------------------------

bool CUTKMarkupInt::IsEqual(const CUTKMarkupObject* other) const
{
    return other != nullptr && other->GetType() == GetType() &&
           static_cast<const CUTKMarkupInt*>(other)->m_value == m_value;
}

CUTKMarkupObject* CUTKMarkupInt::ConvertFrom(CUTKMarkupBuilder* /*builder*/,
                                             CUTKMarkupObject* value)
{
    auto* text = MarkupCast<CUTKMarkupString>(value);
    // Only a value that is not a string gives null here. Any string yields an object holding
    // whatever MarkupReadInt returns for it.
    return text != nullptr ? new CUTKMarkupInt(MarkupReadInt(text->GetText())) : nullptr;
}

bool CUTKMarkupDouble::IsEqual(const CUTKMarkupObject* other) const
{
    // This is a floating-point comparison: a NaN is unequal even to itself, while 0.0 and -0.0 are
    // equal.
    return other != nullptr && other->GetType() == GetType() &&
           static_cast<const CUTKMarkupDouble*>(other)->m_value == m_value;
}

CUTKMarkupObject* CUTKMarkupDouble::ConvertFrom(CUTKMarkupBuilder* /*builder*/,
                                                CUTKMarkupObject* value)
{
    auto* text = MarkupCast<CUTKMarkupString>(value);
    if (text == nullptr) {
        return nullptr;
    }
    const char16_t* position = text->GetText();
    double number = 0;
    return ParseNumber(&position, &number, 0, true) ? new CUTKMarkupDouble(number) : nullptr;
}

CUTKMarkupEnum* CUTKMarkupEnum::CreateValue(int value)
{
    // One slot for each value from 0 to 7, so the captured value always matches its slot. A value
    // such as 8 or -1 gets a new object on each call, so enumerations must be compared with
    // IsEqual, not by pointer.
    static SharedValue<CUTKMarkupEnum> shared[8];
    if (value >= 0 && value < 8) {
        return shared[value].Get([value] { return new CUTKMarkupEnum(value); });
    }
    return new CUTKMarkupEnum(value);
}

bool CUTKMarkupEnum::IsEqual(const CUTKMarkupObject* other) const
{
    return other != nullptr && other->GetType() == GetType() &&
           static_cast<const CUTKMarkupEnum*>(other)->m_value == m_value;
}

CUTKMarkupBool* CUTKMarkupBool::CreateTrueValue()
{
    static SharedValue<CUTKMarkupBool> shared;
    return shared.Get([] { return new CUTKMarkupBool(true); });
}

CUTKMarkupBool* CUTKMarkupBool::CreateFalseValue()
{
    static SharedValue<CUTKMarkupBool> shared;
    return shared.Get([] { return new CUTKMarkupBool(false); });
}

bool CUTKMarkupBool::IsEqual(const CUTKMarkupObject* other) const
{
    return other != nullptr && other->GetType() == GetType() &&
           static_cast<const CUTKMarkupBool*>(other)->m_value == m_value;
}

CUTKMarkupObject* CUTKMarkupBool::ConvertFrom(CUTKMarkupBuilder* /*builder*/,
                                              CUTKMarkupObject* value)
{
    auto* text = MarkupCast<CUTKMarkupString>(value);
    if (text == nullptr) {
        return nullptr;
    }
    const auto length = static_cast<std::size_t>(text->GetLength());
    // Case is ignored, so "TRUE" converts too, but other spellings such as "1" give null. The
    // results are the shared objects, with a reference added for the caller.
    if (MarkupStrEqualNoCase(text->GetText(), length, "True")) {
        return CreateTrueValue();
    }
    if (MarkupStrEqualNoCase(text->GetText(), length, "False")) {
        return CreateFalseValue();
    }
    return nullptr;
}

// ---- colour ---------------------------------------------------------------------------------

bool CUTKMarkupColor::IsEqual(const CUTKMarkupObject* other) const
{
    return other != nullptr && other->GetType() == GetType() &&
           static_cast<const CUTKMarkupColor*>(other)->m_color == m_color;
}

CUTKMarkupObject* CUTKMarkupColor::ConvertFrom(CUTKMarkupBuilder* /*builder*/,
                                               CUTKMarkupObject* value)
{
    auto* text = MarkupCast<CUTKMarkupString>(value);
    MarkupColor color = 0;
    if (text == nullptr || !ParseColor(text->GetText(), &color)) {
        return nullptr;
    }
    // The top byte is passed separately, while the second argument still carries the whole parsed
    // value: 0x40112233 gives 0x40 and 0x40112233.
    return new CUTKMarkupColor(color >> 24, color);
}

// Unlike ConvertFrom, this changes the object itself. Content that is not a colour text goes to
// the base class first. If that call throws, the content's reference has not been adopted yet and
// m_color keeps its old value.
void CUTKMarkupColor::SetContentObject(CUTKMarkupBuilder* builder, CUTKMarkupObject* content)
{
    auto* text = MarkupCast<CUTKMarkupString>(content);
    MarkupColor color = 0;
    if (text == nullptr || !ParseColor(text->GetText(), &color)) {
        CUTKMarkupObject::SetContentObject(builder, content);
    }
    const CUTKRef<CUTKMarkupObject> taken(content, kAdoptRef);  // ours once nothing threw
    m_color = color;
}

// ---- thickness ------------------------------------------------------------------------------

CUTKMarkupThickness* CUTKMarkupThickness::CreateZeroValue()
{
    static SharedValue<CUTKMarkupThickness> shared;
    return shared.Get([] { return new CUTKMarkupThickness(); });
}

MarkupRect CUTKMarkupThickness::DeflateRect(const MarkupRect& rect,
                                            const CUTKMarkupThickness* thickness)
{
    if (thickness == nullptr) {
        return rect;
    }
    // 64-bit sums: widths from markup may be anywhere in the 32-bit range.
    auto clamp = [](long long v) {
        return static_cast<int>(v > 2147483647LL ? 2147483647LL
                                                 : (v < -2147483647LL - 1 ? -2147483647LL - 1 : v));
    };
    MarkupRect r;
    r.left = clamp(static_cast<long long>(rect.left) + thickness->m_left);
    r.top = clamp(static_cast<long long>(rect.top) + thickness->m_top);
    r.right = clamp(static_cast<long long>(rect.right) - thickness->m_right);
    r.bottom = clamp(static_cast<long long>(rect.bottom) - thickness->m_bottom);
    // Widths larger than the rectangle collapse it onto its new left or top edge. With left 10,
    // right 20 and 8 on both sides, the edges become 18 and 12, and right is then set to 18,
    // giving zero width. Negative widths enlarge the rectangle instead.
    if (r.right < r.left) {
        r.right = r.left;
    }
    if (r.bottom < r.top) {
        r.bottom = r.top;
    }
    return r;
}

bool CUTKMarkupThickness::IsEqual(const CUTKMarkupObject* other) const
{
    if (other == nullptr || other->GetType() != GetType()) {
        return false;
    }
    const auto* t = static_cast<const CUTKMarkupThickness*>(other);
    return t->m_left == m_left && t->m_top == m_top && t->m_right == m_right &&
           t->m_bottom == m_bottom;
}

namespace {

// One integer as the C "%i" conversion reads it: blanks, a sign, then decimal, "0x"
// hexadecimal or "0" octal digits; saturated at the 32-bit limits. False without digits.
bool ReadCInteger(const char16_t*& p, int* out)
{
    while (*p == 32 || (*p >= 9 && *p <= 13)) {
        ++p;
    }
    bool negative = false;
    if (*p == u'-' || *p == u'+') {
        negative = *p == u'-';
        ++p;
    }
    int base = 10;
    // "0x" counts as a prefix only when a hexadecimal digit follows. Otherwise the text is read as
    // octal, giving 0 and stopping at the x. Each character is examined only if the one before it
    // matched, so the test never reads past the terminator.
    if (p[0] == u'0' && (p[1] == u'x' || p[1] == u'X') &&
        ((p[2] >= u'0' && p[2] <= u'9') || (p[2] >= u'a' && p[2] <= u'f') ||
         (p[2] >= u'A' && p[2] <= u'F'))) {
        base = 16;
        p += 2;
    } else if (p[0] == u'0') {
        // The leading zero is not skipped, so it counts as a digit and a plain "0" is valid. "010"
        // reads as 8, while "08" gives 0 and stops at the 8.
        base = 8;
    }
    long long value = 0;
    bool any = false;
    for (;; ++p) {
        int digit;
        if (*p >= u'0' && *p <= u'9') {
            digit = *p - u'0';
        } else if (*p >= u'a' && *p <= u'f') {
            digit = *p - u'a' + 10;
        } else if (*p >= u'A' && *p <= u'F') {
            digit = *p - u'A' + 10;
        } else {
            break;
        }
        if (digit >= base) {
            break;
        }
        any = true;
        // Once the value exceeds 2147483648, further digits are consumed but no longer added, so
        // the 64-bit value cannot overflow and p still ends after the number. The limit is one
        // above the largest int so that -2147483648 is read exactly.
        if (value <= 2147483648LL) {
            value = value * base + digit;
        }
    }
    if (!any) {
        return false;
    }
    if (negative) {
        value = -value;
    }
    *out = static_cast<int>(value > 2147483647LL ? 2147483647LL
                                                 : (value < -2147483648LL ? -2147483648LL : value));
    return true;
}

}  // namespace

CUTKMarkupObject* CUTKMarkupThickness::ConvertFrom(CUTKMarkupBuilder* /*builder*/,
                                                   CUTKMarkupObject* value)
{
    auto* text = MarkupCast<CUTKMarkupString>(value);
    if (text == nullptr) {
        return nullptr;
    }
    const char16_t* p = text->GetText();
    bool hasComma = false;
    for (const char16_t* q = p; *q != 0; ++q) {
        hasComma = hasComma || *q == u',';
    }
    // Without a comma, one integer serves all four sides, and it is read by MarkupReadInt rather
    // than ReadCInteger.
    if (!hasComma) {
        return new CUTKMarkupThickness(MarkupReadInt(p));
    }
    // "%i, %i, %i, %i": the blank in the pattern skips any white space, the commas must match.
    int v[4] = {};
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            // The comma must directly follow the previous number, because ReadCInteger skips
            // blanks only before a number: "1, 2, 3, 4" converts, "1 ,2,3,4" gives null. Fewer
            // than four numbers also give null, and text after the fourth is not looked at.
            if (*p != u',') {
                return nullptr;
            }
            ++p;
        }
        if (!ReadCInteger(p, &v[i])) {
            return nullptr;
        }
    }
    return new CUTKMarkupThickness(v[0], v[1], v[2], v[3]);
}
