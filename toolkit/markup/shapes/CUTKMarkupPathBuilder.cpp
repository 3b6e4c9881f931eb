// The path builder and the reader of path text.
#include "toolkit/markup/shapes/CUTKMarkupPathBuilder.h"

#include "toolkit/markup/object/CUTKMarkupBuilderException.h"

namespace {

// Collects path points with a parallel list of point types, either through direct calls or by
// parsing path text, and copies them into a geometry. Parse handles the fill rule in front and
// passes the rest to ReadCommands, which takes one command letter at a time and repeats it while
// numbers follow. The readers share one text position, and a failing reader records the error
// position and returns false, which ends the parse. The current point, the figure's start and the
// last curve control carry over from one segment to the next.
bool IsPathWhiteSpace(char16_t c) noexcept
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

bool IsDigit(char16_t c) noexcept
{
    return c >= u'0' && c <= u'9';
}

// A letter that is no command is reported just past itself; any other wrong character at
// its own index.
bool IsUnknownLetter(char16_t c) noexcept
{
    if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))) {
        return false;
    }
    // F is not in the list, so a fill rule after the first command counts as an unknown letter.
    // The loop also visits the literal's closing zero, which cannot match because c is a letter
    // here.
    for (char16_t command : u"MmLlHhVvCcSsZz") {
        if (c == command) {
            return false;
        }
    }
    return true;
}

float Clamp(float value) noexcept
{
    constexpr float limit = CUTKMarkupPathBuilder::kCoordinateLimit;
    return value > limit ? limit : value < -limit ? -limit : value;
}

MarkupPointF Reflect(MarkupPointF control, MarkupPointF through) noexcept
{
    // Mirrors control through the other point: control (10, 10) through (10, 0) gives (10, -10).
    return MarkupPointF{Clamp(2 * through.x - control.x), Clamp(2 * through.y - control.y)};
}

}  // namespace

void CUTKMarkupPathBuilder::AddStartPoint(MarkupPointF point)
{
    // Adds the point only. The figure's start and the open flag, on which EnsureFigure relies, are
    // set by the M command in ReadCommands.
    m_points.push_back(point);
    m_types.push_back(CUTKMarkupPathGeometry::kStartPoint);
}

void CUTKMarkupPathBuilder::AddLinePoint(MarkupPointF point)
{
    m_points.push_back(point);
    m_types.push_back(CUTKMarkupPathGeometry::kLinePoint);
}

void CUTKMarkupPathBuilder::AddBezier(MarkupPointF control1, MarkupPointF control2,
                                      MarkupPointF end)
{
    // Each of the three points gets its own type entry, which keeps both lists the same length.
    for (const MarkupPointF& p : {control1, control2, end}) {
        m_points.push_back(p);
        m_types.push_back(CUTKMarkupPathGeometry::kBezierPoint);
    }
}

void CUTKMarkupPathBuilder::AddCorner(MarkupPointF corner, MarkupPointF end)
{
    AddBezier(corner, end, end);
}

void CUTKMarkupPathBuilder::CloseCurrentFigure()
{
    if (!m_types.empty()) {
        // The mark is or-ed in, so the point keeps its line or Bezier type.
        m_types.back() |= CUTKMarkupPathGeometry::kCloseFigure;
    }
}

void CUTKMarkupPathBuilder::EnsureFigure()
{
    // After a Z the next segment may come without an M; it then starts a new figure where the
    // closed one began.
    if (!m_bFigureOpen) {
        AddStartPoint(m_figureStart);
        m_bFigureOpen = true;
    }
}

CUTKMarkupPathGeometry* CUTKMarkupPathBuilder::ToGeometry() const
{
    return new CUTKMarkupPathGeometry(m_points.data(), m_types.data(), GetCount());
}

bool CUTKMarkupPathBuilder::Fail(int position)
{
    m_errorPosition = position;
    return false;
}

void CUTKMarkupPathBuilder::SkipWhiteSpace()
{
    while (m_position < m_length && IsPathWhiteSpace(m_text[m_position])) {
        ++m_position;
    }
}

void CUTKMarkupPathBuilder::ReadToken()
{
    SkipWhiteSpace();
    // The position ends up just past the token, so the token's own index is m_position - 1. At the
    // end of the text the position does not move.
    m_token = m_position < m_length ? m_text[m_position++] : 0;
}

bool CUTKMarkupPathBuilder::AtNumberStart() const noexcept
{
    if (m_position >= m_length) {
        return false;
    }
    const char16_t c = m_text[m_position];
    return c == u'+' || c == u'-' || c == u'.' || IsDigit(c);
}

bool CUTKMarkupPathBuilder::ReadNumber(Comma comma, float* value)
{
    SkipWhiteSpace();
    if (comma == kCommaAllowed && m_position < m_length && m_text[m_position] == u',') {
        ++m_position;
        SkipWhiteSpace();
    }
    if (!AtNumberStart()) {
        return Fail(m_position);
    }
    // Separators are optional where a sign or a second dot already ends a number: "10-5" reads as
    // 10 and -5, and "1.5.5" as 1.5 and .5. There is no exponent form.
    bool negative = false;
    if (m_text[m_position] == u'+' || m_text[m_position] == u'-') {
        negative = m_text[m_position] == u'-';
        ++m_position;
    }
    // Single precision throughout; a run of digits too long for it ends at infinity, which
    // the clamp below brings back.
    float number = 0;
    while (m_position < m_length && IsDigit(m_text[m_position])) {
        number = number * 10 + static_cast<float>(m_text[m_position] - u'0');
        ++m_position;
    }
    if (m_position < m_length && m_text[m_position] == u'.') {
        ++m_position;
        float scale = 0.1f;
        while (m_position < m_length && IsDigit(m_text[m_position])) {
            number += static_cast<float>(m_text[m_position] - u'0') * scale;
            scale /= 10;
            ++m_position;
        }
    }
    // Clamping before the sign is applied works for both signs because the limit is symmetric.
    number = Clamp(number);
    *value = negative ? -number : number;
    return true;
}

bool CUTKMarkupPathBuilder::ReadPoint(Comma comma, bool relative, MarkupPointF* point)
{
    MarkupPointF p;
    if (!ReadNumber(comma, &p.x) || !ReadNumber(kCommaAllowed, &p.y)) {
        return false;
    }
    // Offsets count from the current point, which the curve commands move only after their last
    // point. All points of one relative curve therefore share the same origin.
    if (relative) {
        p = MarkupPointF{Clamp(p.x + m_current.x), Clamp(p.y + m_current.y)};
    }
    *point = p;
    return true;
}

bool CUTKMarkupPathBuilder::NumberFollows(bool* follows)
{
    const int start = m_position;
    SkipWhiteSpace();
    bool comma = false;
    if (m_position < m_length && m_text[m_position] == u',') {
        comma = true;
        ++m_position;
        SkipWhiteSpace();
    }
    *follows = AtNumberStart();
    if (comma && !*follows) {
        return Fail(m_position);
    }
    // Only looks ahead: the position goes back so that the next ReadNumber consumes the comma
    // itself. In "L1 2,3 4" the command repeats, while "L1 2,Z" fails at index 5, the Z.
    m_position = start;
    return true;
}

bool CUTKMarkupPathBuilder::Parse(const char16_t* text, int length)
{
    m_text = text;
    // A null or empty text parses as success with no points. Points and the fill rule from earlier
    // calls are not cleared.
    m_length = text != nullptr && length > 0 ? length : 0;
    m_position = 0;
    m_errorPosition = -1;
    bool ok = true;
    ReadToken();
    // Several fill rules may follow each other, and the last one wins.
    while (ok && m_token == u'F') {
        SkipWhiteSpace();
        if (m_position < m_length && (m_text[m_position] == u'0' || m_text[m_position] == u'1')) {
            m_fillRule = m_text[m_position] - u'0';
            ++m_position;
            ReadToken();
        } else {
            ok = Fail(m_position);
        }
    }
    // Text that ends after the fill rule is accepted; otherwise the first command must be a move.
    if (ok && m_token != 0) {
        if (m_token == u'M' || m_token == u'm') {
            ok = ReadCommands();
        } else {
            // ReadToken has already stepped past the token: for "X1" the position is 1, for "5" it
            // is 0.
            ok = Fail(IsUnknownLetter(m_token) ? m_position : m_position - 1);
        }
    }
    if (!ok && m_pBuilder != nullptr) {
        MarkupThrowError(u"Unexpected token encountered at position '%i'", {m_errorPosition});
    }
    return ok;
}

bool CUTKMarkupPathBuilder::ReadCommands()
{
    // Whether the segment before was a curve, whose second control point S reflects.
    bool afterCurve = false;
    for (; m_token != 0; ReadToken()) {
        const char16_t command = m_token;
        const bool relative = command >= u'a' && command <= u'z';
        bool again = true;
        for (bool first = true; again; first = false) {
            // No comma may stand between a command letter and its first number, so "L,1 2" fails,
            // but one may precede each repeated group.
            const Comma comma = first ? kNoComma : kCommaAllowed;
            bool curve = false;
            switch (command) {
            case u'M':
            case u'm': {
                MarkupPointF p;
                if (!ReadPoint(comma, relative, &p)) {
                    return false;
                }
                m_current = p;
                // Only the first pair after M starts a figure; further pairs are lines. "M0 0 10 0
                // 10 10" gives one start point and two line points.
                if (first) {
                    m_figureStart = p;
                    AddStartPoint(p);
                    m_bFigureOpen = true;
                } else {
                    AddLinePoint(p);
                }
                break;
            }
            case u'L':
            case u'l': {
                EnsureFigure();
                MarkupPointF p;
                if (!ReadPoint(comma, relative, &p)) {
                    return false;
                }
                m_current = p;
                AddLinePoint(p);
                break;
            }
            case u'H':
            case u'h':
            case u'V':
            case u'v': {
                EnsureFigure();
                float value = 0;
                if (!ReadNumber(comma, &value)) {
                    return false;
                }
                // A reference into the current point, so the other coordinate stays as it was:
                // "M10 20h5" adds a line to (15, 20).
                float& axis = command == u'H' || command == u'h' ? m_current.x : m_current.y;
                axis = relative ? Clamp(axis + value) : value;
                AddLinePoint(m_current);
                break;
            }
            case u'C':
            case u'c':
            case u'S':
            case u's': {
                EnsureFigure();
                // An S that does not follow a curve keeps the current point as its first control
                // point.
                MarkupPointF control1 = m_current;
                if (command == u'C' || command == u'c') {
                    if (!ReadPoint(comma, relative, &control1)) {
                        return false;
                    }
                } else if (afterCurve) {
                    control1 = Reflect(m_lastControl, m_current);
                }
                const bool smooth = command == u'S' || command == u's';
                MarkupPointF control2;
                MarkupPointF end;
                // For S the second control point comes first in the text, so it takes this pass's
                // comma rule; for C the first control point has already used it.
                if (!ReadPoint(smooth ? comma : kCommaAllowed, relative, &control2) ||
                    !ReadPoint(kCommaAllowed, relative, &end)) {
                    return false;
                }
                AddBezier(control1, control2, end);
                m_lastControl = control2;
                m_current = end;
                curve = true;
                break;
            }
            case u'Z':
            case u'z':
                // After an earlier Z this adds a start point first, so the close mark falls on a
                // new figure and not on the one already closed.
                EnsureFigure();
                CloseCurrentFigure();
                m_bFigureOpen = false;
                // A relative command after Z counts from the figure's start, not from the last
                // point drawn.
                m_current = m_figureStart;
                break;
            default:
                return Fail(IsUnknownLetter(command) ? m_position : m_position - 1);
            }
            afterCurve = curve;
            // Z takes no numbers and never repeats. A number after it is read as the next command
            // and fails at its own index.
            if (command == u'Z' || command == u'z') {
                again = false;
            } else if (!NumberFollows(&again)) {
                return false;
            }
        }
    }
    return true;
}
