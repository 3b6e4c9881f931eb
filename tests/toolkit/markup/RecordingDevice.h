// A markup device for tests and the fuzzer: it draws nothing but records every call as a line
// of text, measures text with fixed glyph metrics (7 pixels a character, lines 13 high) and
// keeps an origin and a clip rectangle as a real device would. With font metrics on, a
// selected font's height gives the line height (descent a quarter of it) and bold glyphs are
// 8 pixels wide.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "toolkit/markup/drawing/CUTKMarkupFont.h"
#include "toolkit/markup/drawing/IUTKMarkupDeviceContext.h"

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
        m_origin.x += point.x;
        m_origin.y += point.y;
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
    void Polyline(const MarkupPoint*, int, int, CUTKMarkupBrush*) override { Note("polyline"); }
    void Polygon(const MarkupPoint*, int, int, CUTKMarkupBrush*, CUTKMarkupBrush*) override
    {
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
    void DrawString(const char16_t*, int count, const MarkupRect& r) override
    {
        Record("text",
               MarkupRect{r.left, r.top, r.left + count * m_glyphWidth, r.top + m_lineHeight});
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
        const MarkupRect d{r.left + m_origin.x, r.top + m_origin.y, r.right + m_origin.x,
                           r.bottom + m_origin.y};
        m_clip = MarkupRect{Max(m_clip.left, d.left), Max(m_clip.top, d.top),
                            Min(m_clip.right, d.right), Min(m_clip.bottom, d.bottom)};
        if (m_clip.right < m_clip.left || m_clip.bottom < m_clip.top) {
            m_clip = MarkupRect{};
        }
    }
    void GetClipBox(MarkupRect* r) override
    {
        *r = MarkupRect{m_clip.left - m_origin.x, m_clip.top - m_origin.y,
                        m_clip.right - m_origin.x, m_clip.bottom - m_origin.y};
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

    const MarkupPoint& Origin() const noexcept { return m_origin; }
    std::size_t SavedRegions() const noexcept { return m_saved.size(); }

private:
    static int Max(int a, int b) { return a > b ? a : b; }
    static int Min(int a, int b) { return a < b ? a : b; }
    // Records the call with its rectangle in device coordinates.
    void Record(const char* what, const MarkupRect& r)
    {
        if (m_pLog == nullptr) {
            return;
        }
        char line[128];
        std::snprintf(line, sizeof line, "%s %d,%d,%d,%d", what, r.left + m_origin.x,
                      r.top + m_origin.y, r.right + m_origin.x, r.bottom + m_origin.y);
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
    MarkupPoint m_origin;
    std::vector<MarkupRect> m_saved;
};

}  // namespace markuptest
