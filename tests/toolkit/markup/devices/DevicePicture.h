// What the picture tests of the two markup devices share: a document drawn with GDI+ or with
// GDI on a canvas of one colour and read back, the weights of two colours mixed into a pixel,
// whether a path of pixels leads through an outline, and the faults found in one picture (the
// first few, and the picture written to ORVANE_SHOT_DIR).
#pragma once

#include "tests/toolkit/common/DrawCanvas.h"
#include "tests/toolkit/markup/MarkupDrawTest.h"
#include "toolkit/markup/elements/CUTKMarkupUIElement.h"
#include "toolkit/markup/host/Markup.h"

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace markuptest {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;
    COLORREF At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// The document drawn on the canvas colour over the whole picture, with GDI+ or with GDI.
inline Picture Draw(CUTKMarkupContext* context, const std::wstring& text, int width, int height,
                    COLORREF canvasColour, bool gdiPlus)
{
    MarkupEnableGdiPlus(context, gdiPlus ? TRUE : FALSE);
    CUTKRef<CUTKMarkupUIElement> root = MarkupParseText(context, text.c_str());
    EXPECT_NE(root, nullptr) << std::string(text.begin(), text.end());
    Picture picture{width, height, {}};
    orvane::test::DrawCanvas canvas(width, height, canvasColour);
    const RECT rect = {0, 0, width, height};
    if (root == nullptr || MarkupRenderElement(root, canvas.hdc(), &rect) == 0) {
        ADD_FAILURE() << "not drawn: " << std::string(text.begin(), text.end());
    }
    // Read straight from the bitmap's rows (top-down) after one flush: a flush per pixel costs
    // a call into Wine's GDI each, which made the sweeps slow.
    ::GdiFlush();
    DIBSECTION section{};
    if (::GetObject(canvas.bitmap(), sizeof(section), &section) != sizeof(section) ||
        section.dsBm.bmBits == nullptr) {
        ADD_FAILURE() << "the canvas has no pixels to read";
        return picture;
    }
    const auto* bits = static_cast<const std::uint32_t*>(section.dsBm.bmBits);
    picture.pixels.reserve(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = bits[static_cast<size_t>(y) * width + x];
            picture.pixels.push_back(RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
        }
    }
    return picture;
}

inline const char* DeviceName(bool gdiPlus)
{
    return gdiPlus ? "GDI+" : "GDI";
}

// The weights of b and c in a pixel that mixes a, b and c (a taking the rest), by least
// squares over the three channels.
inline void Weights(COLORREF pixel, COLORREF a, COLORREF b, COLORREF c, double* wb, double* wc)
{
    const double p[3] = {static_cast<double>(GetRValue(pixel)) - GetRValue(a),
                         static_cast<double>(GetGValue(pixel)) - GetGValue(a),
                         static_cast<double>(GetBValue(pixel)) - GetBValue(a)};
    const double u[3] = {static_cast<double>(GetRValue(b)) - GetRValue(a),
                         static_cast<double>(GetGValue(b)) - GetGValue(a),
                         static_cast<double>(GetBValue(b)) - GetBValue(a)};
    const double v[3] = {static_cast<double>(GetRValue(c)) - GetRValue(a),
                         static_cast<double>(GetGValue(c)) - GetGValue(a),
                         static_cast<double>(GetBValue(c)) - GetBValue(a)};
    double uu = 0, uv = 0, vv = 0, pu = 0, pv = 0;
    for (int i = 0; i < 3; ++i) {
        uu += u[i] * u[i];
        uv += u[i] * v[i];
        vv += v[i] * v[i];
        pu += p[i] * u[i];
        pv += p[i] * v[i];
    }
    const double det = uu * vv - uv * uv;
    *wb = (pu * vv - pv * uv) / det;
    *wc = (pv * uu - pu * uv) / det;
}

// Whether a 4-connected path of pixels that are not the outline's leads from a pixel of the
// outside to one of the inside: the outline is open there. The pixel it reaches is given.
inline bool Leaks(int width, int height, const std::function<bool(int, int)>& outline,
                  const std::function<bool(int, int)>& outside,
                  const std::function<bool(int, int)>& inside, int* atX, int* atY)
{
    std::vector<char> seen(static_cast<size_t>(width) * height, 0);
    std::deque<std::pair<int, int>> next;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (outside(x, y) && !outline(x, y)) {
                seen[static_cast<size_t>(y) * width + x] = 1;
                next.emplace_back(x, y);
            }
        }
    }
    while (!next.empty()) {
        const auto [x, y] = next.front();
        next.pop_front();
        if (inside(x, y)) {
            *atX = x;
            *atY = y;
            return true;
        }
        const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& step : steps) {
            const int nx = x + step[0];
            const int ny = y + step[1];
            if (nx < 0 || ny < 0 || nx >= width || ny >= height) {
                continue;
            }
            char& mark = seen[static_cast<size_t>(ny) * width + nx];
            if (mark == 0 && !outline(nx, ny)) {
                mark = 1;
                next.emplace_back(nx, ny);
            }
        }
    }
    return false;
}

// What the test found wrong in one picture: the first few pixels, and the picture written out.
class Faults {
public:
    explicit Faults(std::string name) : m_name(std::move(name)) {}
    void Add(int x, int y, const std::string& what, COLORREF pixel)
    {
        if (++m_count <= 4) {
            m_text += "\n  (" + std::to_string(x) + "," + std::to_string(y) + ") " + Hex(pixel) +
                      " " + what;
        }
    }
    int Count() const { return m_count; }
    void Report(const Picture& picture)
    {
        if (m_count == 0) {
            return;
        }
        ADD_FAILURE() << m_name << ": " << m_count << " pixels wrong" << m_text;
        std::string file = m_name;
        std::replace_if(
            file.begin(), file.end(),
            [](char c) { return std::isalnum(static_cast<unsigned char>(c)) == 0; }, '-');
        WritePicture(file, picture.width, picture.height, picture.pixels);
    }

private:
    std::string m_name;
    std::string m_text;
    int m_count = 0;
};

}  // namespace markuptest
