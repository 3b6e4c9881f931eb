// The shapes drawn for real: each shape is laid out at its place on a 32-bit memory DC and
// drawn through the GDI device, and a few pixels of each are checked (inside, outline,
// outside). With ORVANE_SHOT_DIR set, the picture is written there as a BMP.
#include "tests/toolkit/markup/MarkupTestTypes.h"
#include "toolkit/markup/devices/CUTKMarkupDeviceContext.h"
#include "toolkit/markup/drawing/CUTKMarkupDrawingContext.h"
#include "toolkit/markup/shapes/CUTKMarkupShape.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr DWORD kWhite = 0xFFFFFF;
constexpr DWORD kBlack = 0x000000;
constexpr DWORD kRed = 0xFF0000;
constexpr DWORD kBlue = 0x0000FF;
constexpr DWORD kLime = 0x00FF00;
constexpr DWORD kGreen = 0x008000;

// A white 32-bit top-down DIB section selected into a memory DC.
class MemoryCanvas {
public:
    MemoryCanvas(int width, int height) : m_width(width), m_height(height)
    {
        m_dc = ::CreateCompatibleDC(nullptr);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        m_bitmap = ::CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        m_bits = static_cast<DWORD*>(bits);
        m_old = ::SelectObject(m_dc, m_bitmap);
        for (int i = 0; i < width * height; ++i) {
            m_bits[i] = kWhite;
        }
    }
    ~MemoryCanvas()
    {
        ::SelectObject(m_dc, m_old);
        ::DeleteObject(m_bitmap);
        ::DeleteDC(m_dc);
    }
    MemoryCanvas(const MemoryCanvas&) = delete;
    MemoryCanvas& operator=(const MemoryCanvas&) = delete;

    bool IsValid() const { return m_dc != nullptr && m_bits != nullptr; }
    HDC GetDC() const { return m_dc; }
    DWORD Pixel(int x, int y) const
    {
        ::GdiFlush();
        return m_bits[y * m_width + x] & 0xFFFFFF;
    }
    // A 24-bit BMP of the canvas, for looking at.
    void Save(const std::wstring& path) const
    {
        ::GdiFlush();
        const int stride = (m_width * 3 + 3) & ~3;
        BITMAPFILEHEADER file{};
        BITMAPINFOHEADER header{};
        header.biSize = sizeof header;
        header.biWidth = m_width;
        header.biHeight = m_height;
        header.biPlanes = 1;
        header.biBitCount = 24;
        file.bfType = 0x4D42;
        file.bfOffBits = sizeof file + sizeof header;
        file.bfSize = file.bfOffBits + static_cast<DWORD>(stride * m_height);
        FILE* out = _wfopen(path.c_str(), L"wb");
        if (out == nullptr) {
            return;
        }
        std::fwrite(&file, sizeof file, 1, out);
        std::fwrite(&header, sizeof header, 1, out);
        std::vector<unsigned char> row(static_cast<size_t>(stride));
        for (int y = m_height - 1; y >= 0; --y) {
            for (int x = 0; x < m_width; ++x) {
                const DWORD p = m_bits[y * m_width + x];
                row[static_cast<size_t>(x) * 3] = static_cast<unsigned char>(p);
                row[static_cast<size_t>(x) * 3 + 1] = static_cast<unsigned char>(p >> 8);
                row[static_cast<size_t>(x) * 3 + 2] = static_cast<unsigned char>(p >> 16);
            }
            std::fwrite(row.data(), row.size(), 1, out);
        }
        std::fclose(out);
    }

private:
    int m_width;
    int m_height;
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    DWORD* m_bits = nullptr;
};

struct Probe {
    int x;
    int y;
    DWORD colour;
};

struct Case {
    const char16_t* text;
    MarkupRect place;
    std::vector<Probe> probes;
};

std::string Narrow(const char16_t* text)
{
    return std::string(text, text + std::char_traits<char16_t>::length(text));
}

// Lays each shape out at its place, draws all of them, and checks their pixels.
void DrawAndProbe(const std::vector<Case>& cases, int width, int height, const wchar_t* shot)
{
    CUTKMarkupContextBase* factory = MarkupTestSetUp();
    MemoryCanvas canvas(width, height);
    ASSERT_TRUE(canvas.IsValid());
    std::vector<CUTKMarkupShape*> shapes;
    {
        CUTKMarkupDrawingContext dc(factory,
                                    new CUTKMarkupDeviceContext(canvas.GetDC(), canvas.GetDC()));
        for (const Case& c : cases) {
            std::u16string error;
            CUTKMarkupObject* root = MarkupTestParse(c.text, &error);
            auto* shape = MarkupCast<CUTKMarkupShape>(root);
            ASSERT_NE(shape, nullptr) << Narrow(c.text) << ": " << Narrow(error.c_str());
            shapes.push_back(shape);
            shape->Measure(&dc, c.place.right - c.place.left, c.place.bottom - c.place.top);
            shape->Arrange(c.place);
            shape->UpdateBoundRect();
            shape->Render(&dc);
        }
    }
    if (const wchar_t* dir = _wgetenv(L"ORVANE_SHOT_DIR")) {
        canvas.Save(std::wstring(dir) + L"\\" + shot);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.text));
        for (const Probe& p : c.probes) {
            EXPECT_EQ(canvas.Pixel(p.x, p.y), p.colour) << "at " << p.x << "," << p.y;
        }
    }
    for (CUTKMarkupShape* shape : shapes) {
        shape->Release();
    }
}

}  // namespace

TEST(ShapeRender, ShapesOnAMemoryDC)
{
    const std::vector<Case> cases = {
        // The 3-pixel frame in the stroke colour, the fill inside it.
        {u"<Rectangle Fill='Red' Stroke='Blue' StrokeThickness='3'/>",
         {10, 10, 50, 40},
         {{11, 11, kBlue}, {30, 25, kRed}, {48, 38, kBlue}, {9, 25, kWhite}, {50, 25, kWhite}}},
        {u"<Ellipse Fill='Lime'/>",
         {60, 10, 100, 30},
         {{80, 20, kLime}, {61, 11, kWhite}, {98, 28, kWhite}}},
        // A 3-pixel line along y = 20.
        {u"<Line Y1='10' X2='40' Y2='10' Stroke='Black' StrokeThickness='3'/>",
         {110, 10, 150, 40},
         {{130, 20, kBlack}, {130, 16, kWhite}, {130, 24, kWhite}}},
        {u"<Polygon Points='0,0 40,0 0,40' Fill='Red'/>",
         {160, 10, 200, 50},
         {{163, 13, kRed}, {190, 12, kRed}, {195, 45, kWhite}}},
        {u"<Polyline Points='0,0 40,40' Stroke='Blue'/>",
         {210, 10, 250, 50},
         {{230, 30, kBlue}, {240, 20, kWhite}}},
        // Stretched from (0, 0) (10, 0) (0, 10) to (0, 0) (60, 0) (0, 40).
        {u"<Polygon Points='0,0 10,0 0,10' Fill='Green' Stretch='Fill'/>",
         {260, 10, 320, 50},
         {{262, 12, kGreen}, {305, 12, kGreen}, {315, 45, kWhite}, {305, 35, kWhite}}},
        // An outline without a fill.
        {u"<Ellipse Stroke='Black' StrokeThickness='2'/>",
         {330, 10, 370, 50},
         {{350, 30, kWhite}, {350, 10, kBlack}, {330, 30, kBlack}}},
        // A path filled, stretched from (0, 0) (10, 0) (0, 10) to the 40 x 40 area.
        {u"<Path Data='M 0 0 L 10 0 L 0 10 Z' Fill='Blue' Stretch='Fill'/>",
         {380, 10, 420, 50},
         {{383, 13, kBlue}, {417, 12, kBlue}, {415, 45, kWhite}}},
        // A curve stroked, 2 pixels: black up from its start and at its top (20, 5), below it
        // white; its ends are flat, so nothing below where it starts.
        {u"<Path Data='M 0 20 C 0 0 40 0 40 20' Stroke='Black' StrokeThickness='2'/>",
         {430, 10, 470, 50},
         {{430, 29, kBlack},
          {430, 30, kWhite},
          {450, 15, kBlack},
          {450, 40, kWhite},
          {450, 25, kWhite}}},
        // Rounded corners leave the rectangle's corners white.
        {u"<Rectangle Fill='Red' RadiusX='10' RadiusY='10'/>",
         {480, 10, 520, 50},
         {{480, 10, kWhite}, {519, 49, kWhite}, {500, 30, kRed}, {480, 30, kRed}, {500, 10, kRed}}},
    };
    DrawAndProbe(cases, 530, 60, L"markup-shapes-gdi.bmp");
}
