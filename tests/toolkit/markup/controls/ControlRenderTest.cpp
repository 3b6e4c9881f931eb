// How buttons, glyphs and scroll bars look, pixel for pixel on a 32-bit memory DC: themed (the
// default under Wine) against the system's "BUTTON" and "SCROLLBAR" parts drawn directly, and
// classic (the run with the visual style off) against the system colours and
// frame controls the classic look is made of.
#include "tests/toolkit/markup/LayoutTestElements.h"
#include "toolkit/common/CUTKWinThemeWrapper.h"
#include "toolkit/markup/controls/CUTKMarkupButton.h"
#include "toolkit/markup/controls/CUTKMarkupCheckBox.h"
#include "toolkit/markup/controls/CUTKMarkupRadioButton.h"
#include "toolkit/markup/controls/CUTKMarkupScrollBar.h"
#include "toolkit/markup/controls/CUTKMarkupScrollViewer.h"
#include "toolkit/markup/devices/MarkupDrawingOnDC.h"
#include "toolkit/markup/drawing/CUTKMarkupDrawingContext.h"
#include "toolkit/markup/drawing/CUTKMarkupSolidColorBrush.h"
#include "toolkit/markup/host/CUTKMarkupContext.h"
#include "toolkit/markup/host/Markup.h"
#include "toolkit/markup/object/CUTKMarkupBool.h"
#include "toolkit/markup/object/CUTKMarkupContextBase.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Controls are rendered onto an in-memory bitmap and their pixels compared with a reference drawn
// at the same coordinates on a second bitmap of equal size. The fixture finds out before each test
// whether visual styles are active, and that flag chooses between theme parts and classic system
// drawing as the reference. The environment variable ORVANE_THEME_RUN must agree with that
// finding: "classic" expects no theme, while unset or any other value expects one. A test makes a
// control, sets its properties, draws it, and only then reads pixels or layout results.
bool ClassicRun()
{
    const char* run = std::getenv("ORVANE_THEME_RUN");
    return run != nullptr && std::strcmp(run, "classic") == 0;
}

// A white 32-bit top-down bitmap selected into a memory DC.
class Canvas {
public:
    Canvas(int width, int height) : m_width(width), m_height(height)
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        // A negative height makes the rows run top-down, so row y starts at index y * m_width.
        // With a positive height row 0 would be the bottom one and each check would read a
        // mirrored picture.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        // At 32 bits a pixel is exactly one DWORD and rows need no padding, which lets Pixel index
        // the bits for any width.
        info.bmiHeader.biBitCount = 32;
        m_dc = CreateCompatibleDC(nullptr);
        m_bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &m_bits, nullptr, 0);
        // The DC's original bitmap is kept because it has to be selected back before ours can be
        // deleted.
        m_old = SelectObject(m_dc, m_bitmap);
        RECT all = {0, 0, width, height};
        // A new DIB section is all zero, which reads as black. The white fill gives pixels no
        // drawing touches a known value, the same on the tested canvas and the reference.
        FillRect(m_dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    ~Canvas()
    {
        // The order matters: the bitmap is deselected first, since GDI does not delete one that is
        // still selected into a DC.
        SelectObject(m_dc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC Dc() const noexcept { return m_dc; }
    COLORREF Pixel(int x, int y) const
    {
        // GDI may batch drawing calls, so they are flushed before the bitmap memory is read
        // directly.
        GdiFlush();
        // The caller keeps x and y inside the bitmap. On a 60 by 24 canvas (59, 23) is index 23 *
        // 60 + 59 = 1439, the last pixel; x = 60 would land on the next row.
        const DWORD p = static_cast<const DWORD*>(m_bits)[y * m_width + x];
        // The bitmap stores 0x00RRGGBB but COLORREF is 0x00BBGGRR, so 0x00102030 becomes
        // 0x00302010. The top byte is dropped, so alpha left behind by theme drawing cannot make a
        // comparison fail.
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    // The pixels of a rectangle, row by row.
    std::vector<COLORREF> Region(const RECT& r) const
    {
        std::vector<COLORREF> out;
        // Right and bottom are exclusive, as in GDI: {0, 4, 13, 17} yields 13 * 13 = 169 pixels.
        // An empty rectangle yields an empty vector.
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) {
                out.push_back(Pixel(x, y));
            }
        }
        return out;
    }

private:
    int m_width;
    int m_height;
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    void* m_bits = nullptr;
};

class Render : public ::testing::Test {
protected:
    void SetUp() override
    {
        CUTKWinThemeWrapper probe(TRUE);
        probe.OpenThemeData(nullptr, L"BUTTON");
        m_themed = probe.IsThemeOpen() && probe.IsAppThemed();
        // Each run must take the path it is named for, or its comparisons prove nothing.
        ASSERT_EQ(m_themed, !ClassicRun());
    }
    void TearDown() override
    {
        for (CUTKMarkupObject* o : m_held) {
            o->Release();
        }
    }
    // The fixture keeps the reference and releases it in TearDown, so tests use the pointer
    // without releasing it. The cast is unchecked and relies on T::GetClassType() naming T itself.
    template <class T>
    T* Make()
    {
        auto* made = static_cast<T*>(m_factory->CreateMarkupObject(T::GetClassType()));
        m_held.push_back(made);
        return made;
    }
    // Measures, arranges into (0, 0, width, height) and renders onto the canvas.
    void Draw(CUTKMarkupUIElement* element, Canvas* canvas, int width, int height)
    {
        const std::unique_ptr<CUTKMarkupDrawingContext> dc =
            MarkupCreateDrawingContext(m_factory, canvas->Dc());
        element->Measure(dc.get(), width, height);
        element->Arrange(MarkupRect{0, 0, width, height});
        element->Render(dc.get());
    }
    // The region as the reference drawing leaves it on a canvas of the same size.
    std::vector<COLORREF> Reference(int width, int height, const RECT& r,
                                    const std::function<void(HDC, RECT*)>& draw)
    {
        Canvas reference(width, height);
        // The drawing callback gets a modifiable copy, so the region read back afterwards is still
        // the one asked for.
        RECT rect = r;
        draw(reference.Dc(), &rect);
        return reference.Region(r);
    }
    std::vector<COLORREF> ThemePart(const wchar_t* classList, int width, int height, const RECT& r,
                                    int part, int state)
    {
        return Reference(width, height, r, [&](HDC dc, RECT* rect) {
            CUTKWinThemeWrapper theme(TRUE);
            theme.OpenThemeData(nullptr, classList);
            // Checked here because a failed draw would leave the reference white, and the later
            // pixel mismatch would not show the cause.
            EXPECT_EQ(theme.DrawThemeBackground(dc, part, state, rect, nullptr), S_OK);
        });
    }

    bool m_themed = false;
    // The Windows context: its controls look and measure as the system's own.
    CUTKRef<CUTKMarkupContext> m_context = MarkupCreateContext(nullptr);
    // A plain pointer into m_context, which owns the object. It must stay declared after
    // m_context, since members are initialised in declaration order.
    CUTKMarkupContextBase* m_factory = m_context.Get();
    std::vector<CUTKMarkupObject*> m_held;
};

}  // namespace

TEST_F(Render, PushButtonFaceNormalAndPressed)
{
    for (bool pressed : {false, true}) {
        auto* button = Make<CUTKMarkupButton>();
        if (pressed) {
            button->SetValue(CUTKMarkupButtonBase::s_isPressedProperty,
                             CUTKMarkupBool::CreateTrueValue());
        }
        Canvas canvas(60, 24);
        Draw(button, &canvas, 60, 24);
        if (m_themed) {
            // Part 1 is the push button, with state 1 normal and 3 pressed. The themed run
            // compares the whole face, the classic run below only telling pixels.
            EXPECT_EQ(canvas.Region(RECT{0, 0, 60, 24}),
                      ThemePart(L"BUTTON", 60, 24, RECT{0, 0, 60, 24}, 1, pressed ? 3 : 1))
                << "pressed " << pressed;
            continue;
        }
        const COLORREF face = GetSysColor(COLOR_BTNFACE);
        const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
        if (pressed) {
            // A pressed classic button has two closed one-pixel rings, window frame outside and
            // shadow inside, so opposite corners match and the face begins at (2, 2).
            EXPECT_EQ(canvas.Pixel(0, 0), GetSysColor(COLOR_WINDOWFRAME));
            EXPECT_EQ(canvas.Pixel(59, 23), GetSysColor(COLOR_WINDOWFRAME));
            EXPECT_EQ(canvas.Pixel(1, 1), shadow);
            EXPECT_EQ(canvas.Pixel(58, 22), shadow);
            EXPECT_EQ(canvas.Pixel(2, 2), face);
            continue;
        }
        const COLORREF light = GetSysColor(COLOR_WINDOW);
        const COLORREF darkest = GetSysColor(COLOR_3DDKSHADOW);
        // The light edge stops one pixel short of the far corners: (58, 0) is still light, while
        // (59, 0) already belongs to the darkest right column. The left column ends the same way
        // at row 22.
        EXPECT_EQ(canvas.Pixel(0, 0), light);
        EXPECT_EQ(canvas.Pixel(58, 0), light);
        EXPECT_EQ(canvas.Pixel(0, 22), light);
        EXPECT_EQ(canvas.Pixel(59, 0), darkest);
        EXPECT_EQ(canvas.Pixel(0, 23), darkest);
        EXPECT_EQ(canvas.Pixel(59, 23), darkest);
        EXPECT_EQ(canvas.Pixel(58, 1), shadow);
        EXPECT_EQ(canvas.Pixel(1, 22), shadow);
        EXPECT_EQ(canvas.Pixel(30, 12), face);
    }
}

// There is no branch on m_themed, because a button with its own background has to look the same
// with and without a visual style.
TEST_F(Render, ABackgroundGivesItsOwnEdgeShadesInBothRuns)
{
    auto* button = Make<CUTKMarkupButton>();
    button->SetValue(CUTKMarkupControl::s_backgroundProperty,
                     new CUTKMarkupSolidColorBrush(RGB(128, 128, 128)));
    Canvas canvas(40, 20);
    Draw(button, &canvas, 40, 20);
    // Grey 128 has luminance 120 of 240: light at 180 (191), dark at 80 (85), darkest halved.
    const auto within1 = [](COLORREF c, int v) {
        // One step of tolerance absorbs rounding: 180 * 255 / 240 is 191.25, and half of 85 is
        // 42.5.
        return std::abs(GetRValue(c) - v) <= 1 && std::abs(GetGValue(c) - v) <= 1 &&
               std::abs(GetBValue(c) - v) <= 1;
    };
    EXPECT_EQ(canvas.Pixel(20, 10), RGB(128, 128, 128));
    EXPECT_TRUE(within1(canvas.Pixel(0, 0), 191)) << std::hex << canvas.Pixel(0, 0);
    EXPECT_TRUE(within1(canvas.Pixel(38, 1), 85)) << std::hex << canvas.Pixel(38, 1);
    EXPECT_TRUE(within1(canvas.Pixel(39, 0), 42)) << std::hex << canvas.Pixel(39, 0);
}

TEST_F(Render, CheckAndRadioGlyphs)
{
    // One row per glyph state: checked is 0, 1 or 2 for indeterminate, part and state select the
    // theme drawing, and classic holds the DrawFrameControl flags for the same look.
    struct Case {
        bool radio;
        int checked;
        int part;
        int state;
        UINT classic;
    };
    const Case cases[] = {
        {false, 0, 3, 1, DFCS_BUTTONCHECK},
        {false, 1, 3, 5, DFCS_BUTTONCHECK | DFCS_CHECKED},
        {false, 2, 3, 9, DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_BUTTON3STATE},
        {true, 0, 2, 1, DFCS_BUTTONRADIO},
        {true, 1, 2, 5, DFCS_BUTTONRADIO | DFCS_CHECKED},
    };
    // The 13-pixel glyph is centred vertically: (20 - 13) / 2 is 3.5, and the expected top is the
    // rounded-up 4.
    const RECT glyph = {0, 4, 13, 17};  // in a render height of 20
    for (const Case& c : cases) {
        CUTKMarkupToggleButton* button = c.radio
                                             ? static_cast<CUTKMarkupToggleButton*>(
                                                   Make<CUTKMarkupRadioButton>())
                                             : Make<CUTKMarkupCheckBox>();
        button->SetIsChecked(c.checked);
        Canvas canvas(60, 20);
        Draw(button, &canvas, 60, 20);
        const std::vector<COLORREF> expected =
            m_themed ? ThemePart(L"BUTTON", 60, 20, glyph, c.part, c.state)
                     : Reference(60, 20, glyph, [&](HDC dc, RECT* r) {
                           DrawFrameControl(dc, r, DFC_BUTTON, c.classic);
                       });
        EXPECT_EQ(canvas.Region(glyph), expected) << "radio " << c.radio << " state " << c.checked;
        // Nothing is drawn beside the glyph without content.
        EXPECT_EQ(canvas.Pixel(30, 10), RGB(255, 255, 255));
    }
}

TEST_F(Render, ScrollBarArrowsTrackAndThumb)
{
    // Content 80 high fits the 100-high viewer, while 300 overflows it and needs a working thumb.
    for (bool fits : {false, true}) {
        auto* viewer = Make<CUTKMarkupScrollViewer>();
        viewer->SetValue(CUTKMarkupContentControl::s_contentProperty,
                         new markuptest::FixedElement(50, fits ? 80 : 300));
        Canvas canvas(100, 100);
        Draw(viewer, &canvas, 100, 100);
        CUTKMarkupScrollBar* bar = viewer->GetBar(1);
        ASSERT_NE(bar, nullptr);
        // Bar sizes come from the system, so the rectangles follow the machine's settings. With
        // both metrics at 17, left is 83 and the track runs from 17 to 83.
        const int width = GetSystemMetrics(SM_CXVSCROLL);
        const int arrow = GetSystemMetrics(SM_CYVSCROLL);
        const int left = 100 - width;
        const RECT up = {left, 0, 100, arrow};
        const RECT down = {left, 100 - arrow, 100, 100};
        // Read after Draw, so the positions belong to the layout just rendered. The bar starts at
        // the canvas top, so they serve directly as canvas rows.
        const MarkupScrollBarPositions& p = bar->GetPositions();
        const RECT thumb = {left, p.thumbStart, 100, p.thumbEnd};
        const RECT after = {left, p.thumbEnd, 100, 100 - arrow};
        const RECT track = {left, arrow, 100, 100 - arrow};
        EXPECT_EQ(bar->IsScrollable(), !fits);
        if (m_themed) {
            // A bar that cannot scroll draws every part disabled (4) and no thumb.
            const int normal = fits ? 4 : 1;
            EXPECT_EQ(canvas.Region(up), ThemePart(L"SCROLLBAR", 100, 100, up, 1, normal));
            // Arrow states come in groups of four per direction, so the down arrow is the up
            // arrow's state plus 4: 5 when normal, 8 when disabled.
            EXPECT_EQ(canvas.Region(down), ThemePart(L"SCROLLBAR", 100, 100, down, 1, normal + 4));
            if (fits) {
                // With no thumb to divide it, the whole stretch between the arrows is compared as
                // one piece.
                EXPECT_EQ(canvas.Region(track), ThemePart(L"SCROLLBAR", 100, 100, track, 7, 4));
                continue;
            }
            EXPECT_EQ(canvas.Region(thumb), Reference(100, 100, thumb, [](HDC dc, RECT* r) {
                          CUTKWinThemeWrapper theme(TRUE);
                          theme.OpenThemeData(nullptr, L"SCROLLBAR");
                          theme.DrawThemeBackground(dc, 3, 1, r, nullptr);
                          // The thumb is two layers in one rectangle. The grip, part 9, must come
                          // after the thumb body, part 3, or the body would cover it.
                          theme.DrawThemeBackground(dc, 9, 1, r, nullptr);
                      }));
            EXPECT_EQ(canvas.Region(after), ThemePart(L"SCROLLBAR", 100, 100, after, 7, 1));
            continue;
        }
        const UINT inactive = fits ? DFCS_INACTIVE : 0;
        EXPECT_EQ(canvas.Region(up), Reference(100, 100, up, [&](HDC dc, RECT* r) {
                      DrawFrameControl(dc, r, DFC_SCROLL, DFCS_SCROLLUP | inactive);
                  }));
        EXPECT_EQ(canvas.Region(down), Reference(100, 100, down, [&](HDC dc, RECT* r) {
                      DrawFrameControl(dc, r, DFC_SCROLL, DFCS_SCROLLDOWN | inactive);
                  }));
        if (!fits) {
            EXPECT_EQ(canvas.Region(thumb), Reference(100, 100, thumb, [](HDC dc, RECT* r) {
                          // DrawEdge with BF_RECT paints only the borders, so without this fill
                          // the reference thumb would stay white inside.
                          FillRect(dc, r, GetSysColorBrush(COLOR_BTNFACE));
                          DrawEdge(dc, r, EDGE_RAISED, BF_RECT);
                      }));
        }
    }
}
