// The point list and its text form.
#include "toolkit/markup/shapes/CUTKMarkupPointCollection.h"

#include "toolkit/markup/object/CUTKMarkupString.h"
#include "toolkit/markup/object/CUTKMarkupType.h"

// Turns a text of coordinate pairs into a list of integer points and keeps their bounding box
// current as each point arrives. ConvertFrom creates a collection from a markup string and runs
// Parse, which reads two numbers at a time and passes each pair to Add. Add updates the list and
// the bounds together, so Stretched can scale from the stored bounds without a first pass over the
// points.
MARKUP_IMPLEMENT_TYPE(CUTKMarkupPointCollection, CUTKMarkupObject, nullptr, nullptr)

namespace {

bool IsDigit(char16_t c) noexcept
{
    return c >= u'0' && c <= u'9';
}

// One number of a point list at *position, which moves past it and the blank or comma that
// ends it.
bool ReadListNumber(const char16_t* text, int length, int* position, int* value)
{
    // The scan runs on a copy, so *position and *value stay as they were when the number is
    // refused.
    int p = *position;
    while (p < length && MarkupIsBlank(text[p])) {
        ++p;
    }
    bool negative = false;
    if (p < length && text[p] == u'-') {
        negative = true;
        ++p;
    }
    long long number = 0;
    bool digits = false;
    while (p < length && IsDigit(text[p])) {
        digits = true;
        // Beyond 32 bits the value only needs to stay beyond them.
        if (number <= 2147483648LL) {
            // The number can reach at most 2147483648 * 10 + 9, far inside a long long; further
            // digits are passed over without changing it.
            number = number * 10 + (text[p] - u'0');
        }
        ++p;
    }
    if (!digits) {
        return false;
    }
    // Only one separator is consumed. "1, 2" works because the next read skips leading blanks, but
    // "1 ,2" fails: the blank ends the 1 and the next read starts at the comma, where it finds no
    // digit.
    if (p < length) {
        if (!MarkupIsBlank(text[p]) && text[p] != u',') {
            return false;
        }
        ++p;
    }
    if (negative) {
        number = -number;
    }
    *value = number > 2147483647LL    ? 2147483647
             : number < -2147483648LL ? -2147483647 - 1
                                      : static_cast<int>(number);
    *position = p;
    return true;
}

}  // namespace

void CUTKMarkupPointCollection::Add(MarkupPoint point)
{
    // The first point has to set the box by itself. Widening the initial zero box would pull in
    // the origin: (5, 7) alone would give (0, 0, 5, 7) and not (5, 7, 5, 7).
    if (m_points.empty()) {
        m_bounds = MarkupRect{point.x, point.y, point.x, point.y};
    } else {
        m_bounds.left = point.x < m_bounds.left ? point.x : m_bounds.left;
        m_bounds.top = point.y < m_bounds.top ? point.y : m_bounds.top;
        m_bounds.right = point.x > m_bounds.right ? point.x : m_bounds.right;
        m_bounds.bottom = point.y > m_bounds.bottom ? point.y : m_bounds.bottom;
    }
    m_points.push_back(point);
}

std::vector<MarkupPoint> CUTKMarkupPointCollection::Stretched(int width, int height) const
{
    std::vector<MarkupPoint> points = m_points;
    const MarkupRect& b = m_bounds;
    if (b.left == b.right && b.top == b.bottom) {
        return points;
    }
    // (x - l) is at most the extent, so the product stays within 63 bits and the quotient
    // within the size.
    const long long extentX = static_cast<long long>(b.right) - b.left;
    const long long extentY = static_cast<long long>(b.bottom) - b.top;
    for (MarkupPoint& p : points) {
        if (extentX != 0) {
            // With bounds from 10 to 30 and a width of 100, x = 15 becomes 5 * 100 / 20 = 25.
            // Dividing first would give 0.
            p.x = static_cast<int>((static_cast<long long>(p.x) - b.left) * width / extentX);
        }
        if (extentY != 0) {
            p.y = static_cast<int>((static_cast<long long>(p.y) - b.top) * height / extentY);
        }
    }
    return points;
}

bool CUTKMarkupPointCollection::Parse(const char16_t* text, int length)
{
    if (text == nullptr) {
        return false;
    }
    int position = 0;
    // A length of 0 succeeds with no points, while a text of blanks alone fails on its first
    // number.
    while (position < length) {
        MarkupPoint point;
        // An odd count of numbers fails here: in "1,2,3" the read after the 3 finds no digits.
        if (!ReadListNumber(text, length, &position, &point.x) ||
            !ReadListNumber(text, length, &position, &point.y)) {
            return false;
        }
        // Blanks after a pair are skipped here, or trailing ones would start another pair and fail
        // the text.
        while (position < length && MarkupIsBlank(text[position])) {
            ++position;
        }
        Add(point);
    }
    return true;
}

CUTKMarkupObject* CUTKMarkupPointCollection::ConvertFrom(CUTKMarkupBuilder* /*builder*/,
                                                         CUTKMarkupObject* value)
{
    auto* text = MarkupCast<CUTKMarkupString>(value);
    if (text == nullptr) {
        return nullptr;
    }
    auto points = UTKAdoptRef(new CUTKMarkupPointCollection());
    if (!points->Parse(text->GetText(), text->GetLength())) {
        return nullptr;
    }
    return points.Detach();
}
