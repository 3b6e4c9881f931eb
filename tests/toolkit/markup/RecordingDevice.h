// A markup device for tests and the fuzzer: it draws nothing but records every call as a line
// of text, measures text with fixed glyph metrics (7 pixels a character, lines 13 high) and
// keeps an origin and a clip rectangle as a real device would. With font metrics on, a
// selected font's height gives the line height (descent a quarter of it) and bold glyphs are
// 8 pixels wide. It notes a position or origin that leaves the 32-bit range of a real device's
// coordinates (OutOfRange).
#pragma once

#include "toolkit/markup/drawing/CUTKMarkupFont.h"
#include "toolkit/markup/drawing/IUTKMarkupDeviceContext.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace markuptest {

class RecordingDevice : public IUTKMarkupDeviceContext {
public:
    static constexpr int kGlyphWidth = 7;
    static constexpr int kLineHeight = 13;

    // clip: the device's clip rectangle in device coordinates.
    explicit RecordingDevice(std::vector<std::string>* log = nullptr,
                             MarkupRect clip = MarkupRect{-100000, -100000, 100000, 100000})
        : m_pLog(log), m_clip(clip)
    {
    }

    void OffsetViewport(const MarkupPoint& point) override
    {
        m_originX += point.x;
        m_originY += point.y;
        Check(m_originX);
        Check(m_originY);
    }
    void DrawEllipse(const MarkupRect& r, int, CUTKMarkupBrush*, CUTKMarkupBrush*) override
    {
        Record("ellipse", r);
    }
    void DrawFrame(const MarkupRect& r, CUTKMarkupBrush*, const CUTKMarkupThickness*) override
    {
        Record("frame", r);
    }
    void FillRectangle(const MarkupRect& r, CUTKMarkupBrush*) override { Record("fill", r); }
    void DrawLine(int x1, int y1, int x2, int y2, int, CUTKMarkupBrush*) override
    {
        Record("line", MarkupRect{x1, y1, x2, y2});
    }
    void Polyline(const MarkupPoint* points, int count, int, CUTKMarkupBrush*) override
    {
        CheckPoints(points, count);
        Note("polyline");
    }
    void Polygon(const MarkupPoint* points, int count, int, CUTKMarkupBrush*,
                 CUTKMarkupBrush*) override
    {
        CheckPoints(points, count);
        Note("polygon");
    }
    void DrawPath(const MarkupPathFigures&, int, CUTKMarkupBrush*, CUTKMarkupBrush*) override
    {
        Note("path");
    }
    void FillRoundRectangle(const MarkupRect& r, CUTKMarkupBrush*,
                            const MarkupCornerRadii*) override
    {
        Record("roundfill", r);
    }
    void DrawRoundFrame(const MarkupRect& r, CUTKMarkupBrush*, const CUTKMarkupThickness*,
                        const MarkupCornerRadii*) override
    {
        Record("roundframe", r);
    }
    void FillRoundFrameArea(const MarkupRect& r, CUTKMarkupBrush*, const CUTKMarkupThickness*,
                            const MarkupCornerRadii*) override
    {
        Record("roundframearea", r);
    }
    void DrawRoundBorder(const MarkupRect& r, CUTKMarkupBrush*, int, const MarkupCornerRadii*,
                         CUTKMarkupBrush*) override
    {
        Record("roundborder", r);
    }
    void DrawString(const char16_t*, int count, const MarkupRect& r) override
    {
        Record("text", MarkupRect{r.left, r.top,
                                  Clamp(static_cast<long long>(r.left) +
                                        static_cast<long long>(count) * m_glyphWidth),
                                  Clamp(static_cast<long long>(r.top) + m_lineHeight)});
    }
    MarkupSize GetTextExtent(const char16_t*, int count) override
    {
        return MarkupSize{count > 0 ? count * m_glyphWidth : 0, m_lineHeight};
    }
    void SetTextBrush(CUTKMarkupBrush*) override {}
    void SetFont(CUTKMarkupFont* font) override
    {
        if (m_bFontMetrics) {
            const MarkupFontDescription* f = font != nullptr ? &font->GetDescription() : nullptr;
            m_lineHeight = f != nullptr && f->height < 0 ? -f->height : kLineHeight;
            m_glyphWidth = f != nullptr && f->weight >= 700 ? kGlyphWidth + 1 : kGlyphWidth;
        }
    }
    int GetTextDescent() override { return m_lineHeight / 4; }
    void UseFontMetrics(bool on) noexcept { m_bFontMetrics = on; }
    void IntersectClipRect(const MarkupRect& r) override
    {
        const long long left = Max(m_clip.left, r.left + m_originX);
        const long long top = Max(m_clip.top, r.top + m_originY);
        const long long right = Min(m_clip.right, r.right + m_originX);
        const long long bottom = Min(m_clip.bottom, r.bottom + m_originY);
        CheckRect(r);
        m_clip = right < left || bottom < top
                     ? MarkupRect{}
                     : MarkupRect{Clamp(left), Clamp(top), Clamp(right), Clamp(bottom)};
    }
    void GetClipBox(MarkupRect* r) override
    {
        *r = MarkupRect{Clamp(m_clip.left - m_originX), Clamp(m_clip.top - m_originY),
                        Clamp(m_clip.right - m_originX), Clamp(m_clip.bottom - m_originY)};
    }
    MarkupRegionHandle SaveClipRegion() override
    {
        m_saved.push_back(m_clip);
        return reinterpret_cast<MarkupRegionHandle>(static_cast<std::intptr_t>(m_saved.size()));
    }
    void RestoreClipRegion(MarkupRegionHandle region) override
    {
        const auto index = static_cast<std::size_t>(reinterpret_cast<std::intptr_t>(region));
        if (index >= 1 && index <= m_saved.size()) {
            m_clip = m_saved[index - 1];
            m_saved.resize(index - 1);
        }
    }
    // A handle that is not null, so that the drawing context selects fonts.
    MarkupDeviceHandle GetDC() override
    {
        return reinterpret_cast<MarkupDeviceHandle>(static_cast<std::intptr_t>(0x1000));
    }
    void ReleaseDC(MarkupDeviceHandle) override {}

    MarkupPoint Origin() const noexcept { return MarkupPoint{Clamp(m_originX), Clamp(m_originY)}; }
    std::size_t SavedRegions() const noexcept { return m_saved.size(); }
    // Whether a position handed in, with the origin added, or the origin itself left the
    // range a real device's coordinates have; the first such call.
    bool OutOfRange() const noexcept { return !m_outOfRange.empty(); }
    const std::string& FirstOutOfRange() const noexcept { return m_outOfRange; }

protected:
    // A coordinate of the device: a position with the origin added.
    long long OnDeviceX(int x) const noexcept { return x + m_originX; }
    long long OnDeviceY(int y) const noexcept { return y + m_originY; }

    static long long Max(long long a, long long b) { return a > b ? a : b; }
    static long long Min(long long a, long long b) { return a < b ? a : b; }
    static int Clamp(long long v)
    {
        return static_cast<int>(Min(Max(v, INT32_MIN), INT32_MAX));
    }

private:
    void Check(long long v, const char* what = "origin")
    {
        if ((v < INT32_MIN || v > INT32_MAX) && m_outOfRange.empty()) {
            m_outOfRange = std::string(what) + " at " + std::to_string(v);
        }
    }
    void CheckRect(const MarkupRect& r, const char* what = "clip")
    {
        Check(OnDeviceX(r.left), what);
        Check(OnDeviceY(r.top), what);
        Check(OnDeviceX(r.right), what);
        Check(OnDeviceY(r.bottom), what);
    }
    void CheckPoints(const MarkupPoint* points, int count)
    {
        for (int i = 0; points != nullptr && i < count; ++i) {
            Check(OnDeviceX(points[i].x), "point");
            Check(OnDeviceY(points[i].y), "point");
        }
    }
    // Records the call with its rectangle in device coordinates.
    void Record(const char* what, const MarkupRect& r)
    {
        CheckRect(r, what);
        if (m_pLog == nullptr) {
            return;
        }
        char line[128];
        std::snprintf(line, sizeof line, "%s %lld,%lld,%lld,%lld", what, OnDeviceX(r.left),
                      OnDeviceY(r.top), OnDeviceX(r.right), OnDeviceY(r.bottom));
        m_pLog->push_back(line);
    }
    void Note(const char* what)
    {
        if (m_pLog != nullptr) {
            m_pLog->push_back(what);
        }
    }

    std::vector<std::string>* m_pLog;
    int m_glyphWidth = kGlyphWidth;
    int m_lineHeight = kLineHeight;
    bool m_bFontMetrics = false;
    MarkupRect m_clip;
    long long m_originX = 0;
    long long m_originY = 0;
    std::string m_outOfRange;
    std::vector<MarkupRect> m_saved;
};

}  // namespace markuptest
