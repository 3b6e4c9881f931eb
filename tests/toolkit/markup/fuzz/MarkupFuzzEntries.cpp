// The markup fuzz entries.
#include "tests/toolkit/markup/fuzz/MarkupFuzzEntries.h"

#include "tests/toolkit/markup/RecordingDevice.h"
#include "tests/toolkit/markup/WindowFreeContext.h"
#include "toolkit/markup/builder/CUTKMarkupParser.h"
#include "toolkit/markup/builder/CUTKMarkupTreeBuilder.h"
#include "toolkit/markup/drawing/CUTKMarkupDrawingContext.h"
#include "toolkit/markup/elements/CUTKMarkupDefinitionCollection.h"
#include "toolkit/markup/elements/CUTKMarkupFrameworkElement.h"
#include "toolkit/markup/elements/CUTKMarkupGrid.h"
#include "toolkit/markup/elements/CUTKMarkupUIElement.h"
#include "toolkit/markup/object/CUTKMarkupContextBase.h"
#include "toolkit/markup/object/CUTKMarkupGridLength.h"
#include "toolkit/markup/object/CUTKMarkupInt.h"
#include "toolkit/markup/shapes/CUTKMarkupPathBuilder.h"
#include "toolkit/markup/shapes/CUTKMarkupPathGeometry.h"
#include "toolkit/markup/shapes/CUTKMarkupPointCollection.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace markupfuzz {

namespace {

// Prints the broken rule to stderr and aborts, which is how a run reports a failure. As it does
// not return, code after a check may rely on what was checked, such as a cast root that is not
// null.
[[noreturn]] void Broken(const char* what)
{
    std::fprintf(stderr, "markup fuzz: %s\n", what);
    std::abort();
}

// Decodes leniently, so that any bytes give a text to test with. Each malformed, stray or cut-off
// byte gives one U+FFFD and the scan resumes at the next byte. Overlong forms and encoded
// surrogates are not filtered: C0 80 comes out as U+0000.
std::u16string DecodeUtf8(const std::uint8_t* p, std::size_t n)
{
    std::u16string out;
    for (std::size_t i = 0; i < n;) {
        const std::uint8_t c = p[i];
        int extra = c < 0x80 ? 0 : c < 0xC0 ? -1 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : c < 0xF8 ? 3 : -1;
        // Rejects a byte that cannot start a sequence, and a sequence that would run past the
        // input. The bounds check must come before the loop below, which reads all the
        // continuation bytes. E2 82 at the end gives two U+FFFD, one for each byte.
        if (extra < 0 || (extra > 0 && i + static_cast<std::size_t>(extra) >= n)) {
            out.push_back(u'\xFFFD');
            ++i;
            continue;
        }
        // The shift leaves the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three,
        // 0x07 for four.
        std::uint32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const std::uint8_t t = p[i + static_cast<std::size_t>(k)];
            ok = ok && (t & 0xC0) == 0x80;
            cp = (cp << 6) | (t & 0x3F);
        }
        if (!ok) {
            out.push_back(u'\xFFFD');
            // Skips the lead byte only, so a good character after it survives: C3 41 becomes
            // U+FFFD and then "A".
            ++i;
            continue;
        }
        i += static_cast<std::size_t>(extra) + 1;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            // U+1F600 becomes D83D DE00 here. The mask keeps the first unit a high surrogate even
            // for leads F5 to F7, whose values lie beyond U+10FFFF.
            out.push_back(static_cast<char16_t>(0xD800 + ((cp >> 10) & 0x3FF)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

// Maps three bits to a size, with the extremes among them: 0, 1 and the largest int, which the
// callers measure with as an unlimited size. Callers pass the last input byte shifted by 1 for the
// width and by 4 for the height, as bit 0 already picks the encoding. With 0x6C both indexes are
// 6, so both sizes are unlimited.
int PickLength(unsigned bits)
{
    static const int kLengths[8] = {0, 1, 50, 100, 300, 1000, 2147483647, 7};
    return kLengths[bits & 7];
}

}  // namespace

// An empty input has no last byte to read and gives an empty text. Unpaired surrogates pass
// through unchanged in the UTF-16 branch, so the readers must cope with them.
std::u16string DecodeInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return std::u16string();
    }
    const std::uint8_t knob = data[size - 1];
    const std::size_t n = size - 1;
    if (knob & 1) {
        return DecodeUtf8(data, n);
    }
    std::u16string out;
    out.reserve(n / 2);
    // An odd byte left over is dropped: the four bytes 41 00 3C 02 have 02 as the knob and give
    // the single unit U+0041.
    for (std::size_t i = 0; i + 1 < n; i += 2) {
        out.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    }
    return out;
}

void TokenizeEntry(const std::uint8_t* data, std::size_t size)
{
    const std::u16string text = DecodeInput(data, size);
    CUTKMarkupParser parser;
    parser.SetSource(text.data(), text.data() + text.size());
    if (!parser.SkipToFirstTag()) {
        return;
    }
    // Every token but the end reads at least one character, so the count is bounded.
    const std::size_t limit = 2 * text.size() + 8;
    for (std::size_t i = 0;; ++i) {
        // A text of 10 units has a limit of 28, so a parser that keeps returning ordinary tokens
        // aborts instead of hanging the run.
        if (i > limit) {
            Broken("the tokenizer does not progress");
        }
        const MarkupToken t = parser.GetNextToken();
        if (t == markupTokenError) {
            return;  // the tokenizer does not recover; the builder stops here
        }
        if (t == markupTokenEnd) {
            break;
        }
        if (parser.GetTokenTextLength() < 0 || parser.GetLine() < 0 || parser.GetPosition() < 0) {
            Broken("negative counter");
        }
    }
    // After the end the end repeats.
    if (parser.GetNextToken() != markupTokenEnd) {
        Broken("tokens after the end");
    }
}

// Checks for leaks by comparing the factory's reference count before and after, which counts on
// the elements holding references to the factory. The count is compared after a failed parse as
// well, so a half-built tree must also be gone by then.
void BuildEntry(const std::uint8_t* data, std::size_t size)
{
    // Made once and shared by all inputs of the process, so the baseline count has to be taken
    // afresh on each call.
    static CUTKMarkupContextBase* const factory = markuptest::NewWindowFreeContext();
    const long before = factory->GetRefCount();
    const std::u16string text = DecodeInput(data, size);
    const unsigned knob = size > 0 ? data[size - 1] : 0;
    CUTKMarkupObject* root = CUTKMarkupTreeBuilder::ParseText(factory, text.data(), text.data() + text.size());
    if (root != nullptr) {
        auto* element = MarkupCast<CUTKMarkupUIElement>(root);
        if (element == nullptr) {
            Broken("a root that is no UI element");
        }
        {
            // The inner scope destroys the drawing context before the root is released and the
            // count compared; a reference it still held would look like a leak. The device is read
            // through the context, so its check has to stay inside the scope.
            CUTKMarkupDrawingContext dc(factory, new markuptest::RecordingDevice());
            const int width = PickLength(knob >> 1);
            const int height = PickLength(knob >> 4);
            element->Measure(&dc, width, height);
            const MarkupSize desired = element->GetDesiredSize();
            if (desired.cx < 0 || desired.cy < 0) {
                Broken("a negative desired size");
            }
            // An unlimited size serves for measuring only. Arranging needs a real extent, so the
            // desired size takes its place; a limited size is used as it is, even if the element
            // wants more.
            const int w = width == 2147483647 ? desired.cx : width;
            const int h = height == 2147483647 ? desired.cy : height;
            element->Arrange(MarkupRect{0, 0, w, h});
            element->Render(&dc);
            const auto* device = static_cast<const markuptest::RecordingDevice*>(dc.GetDevice());
            if (device->OutOfRange()) {
                // Names the first offending call before the general message, because Broken ends
                // the process.
                std::fprintf(stderr, "markup fuzz: %s\n", device->FirstOutOfRange().c_str());
                Broken("a position past the 32-bit range of device coordinates");
            }
            // Probes the edges, the middle and, for an empty size, -1, which lies outside. The
            // results are ignored: the hit test only has to survive.
            for (int y : {0, 1, h / 2, h - 1}) {
                for (int x : {0, 1, w / 2, w - 1}) {
                    element->InputHitTest(x, y);
                }
            }
        }
        root->Release();
    }
    if (factory->GetRefCount() != before) {
        Broken("elements outlive their tree, or were released twice");
    }
}

// ---- grid lengths ----------------------------------------------------------------------------

namespace {

// A number of the grid-length grammar: blanks, a sign, digits with at most one point (one digit
// at least), blanks, the end. Its value comes from the C library's reader.
bool GrammarNumber(const std::u16string& text, double* value)
{
    // Only the space character counts as a blank here, so a tab makes the text fail.
    std::size_t i = 0;
    while (i < text.size() && text[i] == u' ') {
        ++i;
    }
    // Collects nothing but a sign, digits and one point, so strtod cannot meet an exponent, a hex
    // prefix or "inf", which it would otherwise accept.
    std::string ascii;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        ascii.push_back(static_cast<char>(text[i++]));
    }
    bool digit = false;
    bool point = false;
    for (; i < text.size() && text[i] != u' '; ++i) {
        const char16_t c = text[i];
        if (c >= u'0' && c <= u'9') {
            digit = true;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            return false;
        }
        ascii.push_back(static_cast<char>(c));
    }
    while (i < text.size() && text[i] == u' ') {
        ++i;
    }
    // Needing a digit rejects "." and "-", while "5." and ".5" pass. Needing the end rejects "5 5"
    // and "- 5", where the scan stopped at the inner blank.
    if (!digit || i != text.size()) {
        return false;
    }
    *value = std::strtod(ascii.c_str(), nullptr);
    return true;
}

// The second opinion that the real reader is compared with. "auto" matches in any ASCII case but
// without blanks around it; "2.5*" gives 2.5 stars and "*" alone one star, while " *" fails for
// want of a digit. The unit may be written even when the result is false, so it counts only after
// true.
bool GrammarGridLength(const std::u16string& text, double* value, int* unit)
{
    if (text.empty()) {
        return false;
    }
    if (text.size() == 4) {
        std::u16string lower = text;
        for (char16_t& c : lower) {
            c = c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
        }
        if (lower == u"auto") {
            *value = 1.0;
            *unit = CUTKMarkupGridLength::Auto;
            return true;
        }
    }
    if (text.back() == u'*') {
        *unit = CUTKMarkupGridLength::Star;
        if (text.size() == 1) {
            *value = 1.0;
            return true;
        }
        return GrammarNumber(text.substr(0, text.size() - 1), value);
    }
    *unit = CUTKMarkupGridLength::Pixel;
    return GrammarNumber(text, value);
}

bool SameNumber(double a, double b)
{
    // A long run of digits can overflow to infinity. The difference of two equal infinities is NaN
    // and would fail the tolerance test, so they are compared directly.
    if (std::isinf(a) || std::isinf(b)) {
        return a == b;
    }
    return std::fabs(a - b) <= 1e-9 * std::fmax(1.0, std::fmax(std::fabs(a), std::fabs(b)));
}

}  // namespace

void GridLengthEntry(const std::uint8_t* data, std::size_t size)
{
    static CUTKMarkupContextBase* const factory = markuptest::NewWindowFreeContext();
    const std::u16string text = DecodeInput(data, size);
    double value = 0;
    int unit = -1;
    const bool read = CUTKMarkupGridLength::Parse(text, &value, &unit);
    double expectedValue = 0;
    int expectedUnit = -1;
    // Both must agree on rejection too, not just on values.
    if (read != GrammarGridLength(text, &expectedValue, &expectedUnit)) {
        Broken("the grid-length reader and the grammar disagree on a text");
    }
    if (!read) {
        return;
    }
    if (unit != expectedUnit || !SameNumber(value, expectedValue)) {
        Broken("the grid-length reader and the grammar disagree on a value");
    }
    // The length sizes a column (beside a star column) and a row; layouts at several sizes
    // keep every size and position sound.
    const long before = factory->GetRefCount();
    auto* grid = static_cast<CUTKMarkupGrid*>(
        factory->CreateMarkupObject(CUTKMarkupGrid::GetClassType()));
    auto* column = new CUTKMarkupColumnDefinition();
    column->SetValue(CUTKMarkupColumnDefinition::s_widthProperty,
                     new CUTKMarkupGridLength(value, unit));
    grid->GetColumnDefinitions()->Add(column);
    grid->GetColumnDefinitions()->Add(new CUTKMarkupColumnDefinition());
    auto* row = new CUTKMarkupRowDefinition();
    row->SetValue(CUTKMarkupRowDefinition::s_heightProperty,
                  new CUTKMarkupGridLength(value, unit));
    grid->GetRowDefinitions()->Add(row);
    // The children get columns -1, 0 and 1 with spans 0, 1 and 2, so the grid meets a negative
    // column, an empty span and a span past its last column.
    for (int i = 0; i < 3; ++i) {
        auto* child = factory->CreateMarkupObject(CUTKMarkupFrameworkElement::GetClassType());
        child->SetValue(CUTKMarkupGrid::s_columnProperty, new CUTKMarkupInt(i - 1));
        child->SetValue(CUTKMarkupGrid::s_columnSpanProperty, new CUTKMarkupInt(i));
        grid->GetChildren()->Add(child);
    }
    {
        CUTKMarkupDrawingContext dc(factory, new markuptest::RecordingDevice());
        // The same grid is laid out again at each size, so results left from one pass must not
        // spoil the next.
        for (int available : {0, 7, 100, 40000, 2147483647}) {
            grid->Measure(&dc, available, available);
            const MarkupSize desired = grid->GetDesiredSize();
            if (desired.cx < 0 || desired.cy < 0) {
                Broken("a grid with a negative desired size");
            }
            const int final = available == 2147483647 ? desired.cx : available;
            grid->Arrange(MarkupRect{0, 0, final, final});
            for (int i = 0; i < grid->GetVisualChildrenCount(); ++i) {
                auto* child = static_cast<CUTKMarkupUIElement*>(grid->GetVisualChild(i));
                const MarkupRect& slot = child->GetFinalRect();
                // Empty cells pass, and so do cells reaching past the right or bottom edge.
                if (slot.left < 0 || slot.top < 0 || slot.right < slot.left ||
                    slot.bottom < slot.top) {
                    Broken("a grid cell outside the grid or inverted");
                }
            }
            int offset = 0;
            CUTKMarkupDefinitionCollection* columns = grid->GetEffectiveColumns();
            for (int i = 0; columns != nullptr && i < columns->GetCount(); ++i) {
                const CUTKMarkupDefinitionBase* d = columns->GetDefinition(i);
                // Equal offsets are fine, as a track may have no width. The negated comparison
                // fails for a NaN as well.
                if (d->m_finalOffset < offset || !(d->m_workSize >= 0) || d->m_minSize < 0) {
                    Broken("grid tracks out of order or of a negative size");
                }
                offset = d->m_finalOffset;
            }
        }
    }
    // This single release has to free the definitions, lengths and children too, as nothing else
    // here lets them go.
    grid->Release();
    if (factory->GetRefCount() != before) {
        Broken("grid elements outlive their grid");
    }
}

// Path and point-list readers.

namespace {

void CheckBounds(const MarkupRect& r)
{
    if (r.left > r.right || r.top > r.bottom) {
        Broken("inverted bounds");
    }
}

// Walks the types and points in parallel. The coordinate limit holds only for geometry read from
// text, since stretching may scale points beyond it.
void CheckGeometry(const CUTKMarkupPathGeometry* g, bool fromText)
{
    bool figure = false;
    int bezierRun = 0;
    for (int i = 0; i < g->GetCount(); ++i) {
        // The close flag is combined with the point's type, so it is masked off before comparing.
        const int type = g->GetTypes()[i] & ~CUTKMarkupPathGeometry::kCloseFigure;
        if (type == CUTKMarkupPathGeometry::kStartPoint) {
            figure = true;
        } else if (!figure) {
            Broken("a line or curve before any figure");
        }
        if (type == CUTKMarkupPathGeometry::kBezierPoint) {
            // The run is not reset between curves. It is a multiple of three whenever another type
            // passes, so the remainder alone shows a broken curve: four curve points and then a
            // line leave 1.
            ++bezierRun;
        } else if (bezierRun % 3 != 0) {
            Broken("a curve of fewer than three points");
        }
        const MarkupPointF& p = g->GetPoints()[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            Broken("a coordinate that is no number");
        }
        constexpr float limit = CUTKMarkupPathBuilder::kCoordinateLimit;
        if (fromText && (std::fabs(p.x) > limit || std::fabs(p.y) > limit)) {
            Broken("a coordinate beyond the limit");
        }
    }
    if (bezierRun % 3 != 0) {
        Broken("a curve of fewer than three points at the end");
    }
    CheckBounds(g->GetBounds());
}

}  // namespace

// Gives the same text to both readers; the point list is tried whether or not the path was
// accepted.
void PathEntry(const std::uint8_t* data, std::size_t size)
{
    const std::u16string text = DecodeInput(data, size);
    const unsigned knob = size > 0 ? data[size - 1] : 0;
    const int length = static_cast<int>(text.size());
    const int width = PickLength(knob >> 1);
    const int height = PickLength(knob >> 4);

    CUTKMarkupPathBuilder builder;
    if (builder.Parse(text.data(), length)) {
        if (builder.GetErrorPosition() != -1) {
            Broken("an error position after success");
        }
        CUTKMarkupPathGeometry* geometry = builder.ToGeometry();
        CheckGeometry(geometry, true);
        // The copy is a separate object with its own reference, so both are released.
        CUTKMarkupPathGeometry* copy = geometry->StretchedCopy(width, height);
        if (copy->GetCount() != geometry->GetCount()) {
            Broken("a stretched copy of another length");
        }
        CheckGeometry(copy, false);
        copy->Release();
        geometry->Release();
    } else if (builder.GetErrorPosition() < 0 || builder.GetErrorPosition() > length) {
        // A position equal to the length is valid, for a text that ends too early.
        Broken("an error position outside the text");
    }

    CUTKMarkupPointCollection points;
    if (points.Parse(text.data(), length)) {
        const MarkupRect& b = points.GetBounds();
        CheckBounds(b);
        const std::vector<MarkupPoint> stretched = points.Stretched(width, height);
        for (std::size_t i = 0; i < stretched.size(); ++i) {
            const MarkupPoint& p = points.GetPoints()[i];
            if (p.x < b.left || p.x > b.right || p.y < b.top || p.y > b.bottom) {
                Broken("a point outside the bounds");
            }
            // A scaled axis lies within the size.
            const MarkupPoint& s = stretched[i];
            // An axis without extent has nothing to scale and is not checked: for points on a
            // horizontal line only x must lie within 0 and the width.
            const bool flat = b.left == b.right && b.top == b.bottom;
            if (!flat && ((b.left != b.right && (s.x < 0 || s.x > width)) ||
                          (b.top != b.bottom && (s.y < 0 || s.y > height)))) {
                Broken("a stretched point outside the size");
            }
        }
    }
}

}  // namespace markupfuzz
