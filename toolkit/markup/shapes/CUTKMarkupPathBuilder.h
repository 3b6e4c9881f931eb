// CUTKMarkupPathBuilder: collects the points and point types of a path geometry. It reads the
// compact path text of a path's "Data" (commands M L H V C S Z in both cases, an F0/F1 fill
// rule in front) and also serves the device contexts, which trace rounded outlines with it.
// Lives for one conversion or one outline.
#pragma once

#include "toolkit/markup/shapes/CUTKMarkupPathGeometry.h"

#include <cstdint>
#include <vector>

class CUTKMarkupPathBuilder {
public:
    // Coordinates of path text are kept within this magnitude, so that sums of relative moves
    // and the whole-pixel bounds stay within 32 bits.
    static constexpr float kCoordinateLimit = 1073741824.0f;

    // builder: where parse errors go (raised as its exception); null makes Parse answer false.
    explicit CUTKMarkupPathBuilder(CUTKMarkupBuilder* builder = nullptr) noexcept
        : m_pBuilder(builder)
    {
    }

    void AddStartPoint(MarkupPointF point);
    void AddLinePoint(MarkupPointF point);
    // Two control points and the end point.
    void AddBezier(MarkupPointF control1, MarkupPointF control2, MarkupPointF end);
    // A quarter-round corner: the corner is the first control point, the end point the second.
    void AddCorner(MarkupPointF corner, MarkupPointF end);
    // Marks the last point as closing its figure (nothing without points).
    void CloseCurrentFigure();
    // Without an open figure: the figure's start point begins one.
    void EnsureFigure();
    // A new geometry (one reference) with copies of the points so far.
    CUTKMarkupPathGeometry* ToGeometry() const;

    // Reads path text of length characters into the builder. On a text that breaks the
    // rules: raises "Unexpected token encountered at position '%i'" when a markup builder was
    // given, else answers false with GetErrorPosition set.
    bool Parse(const char16_t* text, int length);
    // The zero-based index of the offending character (just past a letter that is no
    // command), or -1.
    int GetErrorPosition() const noexcept { return m_errorPosition; }
    // The F0/F1 value read from the text (0 when none); drawing does not use it.
    int GetFillRule() const noexcept { return m_fillRule; }
    int GetCount() const noexcept { return static_cast<int>(m_points.size()); }

private:
    enum Comma { kNoComma, kCommaAllowed };

    // Skips whitespace and takes one character into m_token (0 at the end).
    void ReadToken();
    void SkipWhiteSpace();
    bool AtNumberStart() const noexcept;
    // Whitespace, with kCommaAllowed at most one comma and more whitespace, then a number.
    bool ReadNumber(Comma comma, float* value);
    bool ReadPoint(Comma comma, bool relative, MarkupPointF* point);
    // After a segment: whether another number follows (whitespace and a comma may come
    // first); false with an error set when a comma is not followed by a number.
    bool NumberFollows(bool* follows);
    bool ReadCommands();
    bool Fail(int position);

    const char16_t* m_text = nullptr;
    int m_length = 0;
    int m_position = 0;
    bool m_bFigureOpen = false;
    int m_fillRule = 0;
    std::vector<MarkupPointF> m_points;
    std::vector<std::uint8_t> m_types;
    char16_t m_token = 0;
    CUTKMarkupBuilder* m_pBuilder;
    MarkupPointF m_lastControl;
    MarkupPointF m_current;
    MarkupPointF m_figureStart;
    int m_errorPosition = -1;
};
