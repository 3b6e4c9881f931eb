// What the GDI+ markup device keeps from render to render: its memory bitmap, and the pixels
// GDI+ drew for shapes drawn lately. A shape drawn again (a repaint, another row, another
// background, partly visible) comes out as GDI+ draws it afresh; two shapes that differ in
// anything GDI+ is handed are never taken for one another; the bitmap is kept only while GDI+
// runs the start its objects were made in and up to its size limit; the kept pixels keep to
// their budget, the shapes used longest ago going first. Under ORVANE_NO_GDIPLUS everything is
// drawn through GDI and nothing is kept.
#include "tests/toolkit/common/DrawCanvas.h"
#include "tests/toolkit/markup/MarkupDrawTest.h"
#include "toolkit/markup/devices/CUTKMarkupGdiPlusDeviceContext.h"
#include "toolkit/markup/devices/CUTKMarkupGdiPlusLoader.h"
#include "toolkit/markup/devices/CUTKMarkupGdiPlusScratch.h"
#include "toolkit/markup/devices/CUTKMarkupGdiPlusShapeCache.h"
#include "toolkit/markup/elements/CUTKMarkupUIElement.h"
#include "toolkit/markup/host/Markup.h"
#include "tests/support/RunKind.h"

#include <windows.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using markuptest::Hex;
using markuptest::RunHasGdiPlus;
using orvane::test::DrawCanvas;

namespace {

constexpr int kWidth = 220;
constexpr int kHeight = 120;
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGreen = RGB(10, 200, 30);

// Translucent shapes of every kind the GDI+ device draws, some of them in rows alike.
const wchar_t kShapes[] =
    L"<Canvas>"
    L"<Rectangle Canvas.Left='3' Canvas.Top='4' Width='50' Height='30' Fill='#80FF0000' "
    L"Stroke='#8000FF00' StrokeThickness='3' RadiusX='7' RadiusY='5'/>"
    L"<Ellipse Canvas.Left='60' Canvas.Top='6' Width='41' Height='23' Fill='#C0336699' "
    L"Stroke='Black' StrokeThickness='2'/>"
    L"<Path Canvas.Left='110' Data='M 0 30 C 20 -10 60 70 80 30' Stroke='#A0000080' "
    L"StrokeThickness='5'/>"
    L"<Border Canvas.Left='5' Canvas.Top='45' Width='100' Height='30' CornerRadius='6' "
    L"BorderThickness='2' BorderBrush='#80000000'><Border.Background><LinearGradientBrush "
    L"StartPoint='0,0' EndPoint='1,1'><GradientStop Offset='0' Color='#40FF0000'/>"
    L"<GradientStop Offset='0.5' Color='Yellow'/><GradientStop Offset='1' Color='#A00000FF'/>"
    L"</LinearGradientBrush></Border.Background></Border>"
    L"<Border Canvas.Left='110' Canvas.Top='45' Width='40' Height='20' BorderThickness='1,3,2,4' "
    L"BorderBrush='#9000A0A0'/>"
    L"<Polygon Canvas.Left='160' Canvas.Top='40' Points='0,0 40,10 20,50 5,30' "
    L"Fill='#7700AA00' Stroke='Navy' StrokeThickness='4'/>"
    L"<Line X1='10' Y1='85' X2='200' Y2='110' Stroke='#90FF00FF' StrokeThickness='6'/>"
    L"<Polyline Points='10,115 50,90 90,112 130,95' Stroke='#C0008080' StrokeThickness='3'/>"
    L"</Canvas>";

// Three rows alike: every shape of the second and third row is the first row's again.
#define KEPT_TEST_ROW \
    L"<StackPanel Orientation='Horizontal' Margin='2'><Ellipse Width='12' Height='12' " \
    L"Fill='#336699' Stroke='Black'/><Border Width='80' Height='20' CornerRadius='4' " \
    L"BorderThickness='1' BorderBrush='#336699'><Border.Background><LinearGradientBrush " \
    L"StartPoint='0,0' EndPoint='0,1'><GradientStop Offset='0' Color='White'/><GradientStop " \
    L"Offset='1' Color='#A0B8E0'/></LinearGradientBrush></Border.Background></Border>" \
    L"<Rectangle Width='24' Height='14' Fill='#80FF8000'/><Path Data='M 0 0 L 10 10 L 20 0 Z' " \
    L"Fill='#66AA66' Stroke='#224422' Stretch='Fill' Width='60' Height='14'/></StackPanel>"
const wchar_t kRows[] = L"<StackPanel Background='White'>" KEPT_TEST_ROW KEPT_TEST_ROW
    KEPT_TEST_ROW L"</StackPanel>";
#undef KEPT_TEST_ROW

std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

// A markup context and its document drawn with GDI+ on a canvas of the background colour.
class KeptDrawing : public ::testing::Test {
protected:
    void SetUp() override { m_context = MarkupCreateContext(nullptr); }
    void TearDown() override
    {
        m_context = nullptr;
        EXPECT_EQ(CUTKMarkupGdiPlusLoader::GetRefCount(), 0);
    }

    // The pixels of the document arranged into the area of a canvas of kWidth x kHeight (or
    // the size given); afresh: with no bitmap and no shape kept from an earlier render.
    std::vector<COLORREF> Draw(const std::wstring& text, COLORREF background, const RECT& area,
                               bool afresh, SIZE size = {kWidth, kHeight})
    {
        CUTKRef<CUTKMarkupUIElement> root = MarkupParseText(m_context, text.c_str());
        EXPECT_NE(root, nullptr) << Narrow(text);
        if (root == nullptr) {
            return {};
        }
        MarkupMeasureElement(root, area.right - area.left, area.bottom - area.top);
        if (afresh) {
            CUTKMarkupGdiPlusScratch::FreeKept();
        }
        DrawCanvas canvas(size.cx, size.cy, background);
        EXPECT_NE(MarkupRenderElement(root, canvas.hdc(), &area), 0);
        std::vector<COLORREF> pixels;
        for (int y = 0; y < size.cy; ++y) {
            for (int x = 0; x < size.cx; ++x) {
                pixels.push_back(canvas.At(x, y));
            }
        }
        return pixels;
    }

    CUTKRef<CUTKMarkupContext> m_context;
};

// Where two pictures first differ, for the failure message.
std::string FirstDifference(const std::vector<COLORREF>& got, const std::vector<COLORREF>& want)
{
    if (got.size() != want.size()) {
        return "sizes " + std::to_string(got.size()) + " and " + std::to_string(want.size());
    }
    for (size_t i = 0; i < got.size(); ++i) {
        if (got[i] != want[i]) {
            return "at " + std::to_string(i % kWidth) + "," + std::to_string(i / kWidth) + ": " +
                   Hex(got[i]) + " instead of " + Hex(want[i]);
        }
    }
    return "none";
}

}  // namespace

// Drawn again, on another background, whole or partly outside the device, every shape comes
// out as GDI+ draws it the first time; the rows alike come out as each alone.
TEST_F(KeptDrawing, ShapesDrawnAgainComeOutAsDrawnAfresh)
{
    const RECT areas[] = {{0, 0, kWidth, kHeight}, {-37, -21, kWidth - 37, kHeight - 21},
                          {90, 50, 90 + kWidth, 50 + kHeight}};
    for (const wchar_t* text : {kShapes, kRows}) {
        for (const COLORREF background : {kWhite, kGreen}) {
            std::vector<std::vector<COLORREF>> afresh;
            for (const RECT& area : areas) {
                afresh.push_back(Draw(text, background, area, true));
            }
            // Each area drawn with what the others and the other background left kept.
            CUTKMarkupGdiPlusScratch::FreeKept();
            for (int round = 0; round < 2; ++round) {
                for (size_t i = 0; i < std::size(areas); ++i) {
                    Draw(text, background == kWhite ? kGreen : kWhite, areas[i], false);
                    const std::vector<COLORREF> again =
                        Draw(text, background, areas[(i + 1) % std::size(areas)], false);
                    const std::vector<COLORREF>& want = afresh[(i + 1) % std::size(areas)];
                    EXPECT_EQ(again, want)
                        << Narrow(text).substr(0, 40) << " in area " << (i + 1) % std::size(areas)
                        << " on " << Hex(background) << ": " << FirstDifference(again, want);
                }
            }
        }
    }
    // The rows alike are each the first row over again, a row height (20 + 2 + 2) lower.
    const std::vector<COLORREF> rows = Draw(kRows, kWhite, areas[0], true);
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            ASSERT_EQ(rows[(y + 24) * kWidth + x], rows[y * kWidth + x]) << x << "," << y;
            ASSERT_EQ(rows[(y + 48) * kWidth + x], rows[y * kWidth + x]) << x << "," << y;
        }
    }
}

// Shapes that differ in one thing GDI+ is handed, drawn one after the other at the same place:
// the second is drawn as itself, never as the first one kept.
TEST_F(KeptDrawing, ShapesThatDifferAreNotTakenForOneAnother)
{
    const std::wstring gradient =
        L"<Border Width='120' Height='40' CornerRadius='5' BorderThickness='1' "
        L"BorderBrush='#80000000'><Border.Background><LinearGradientBrush %s>"
        L"<GradientStop Offset='0' Color='#FF0000'/><GradientStop Offset='%o' Color='#8000FF00'/>"
        L"<GradientStop Offset='1' Color='#0000FF'/></LinearGradientBrush></Border.Background>"
        L"</Border>";
    auto fill = [&gradient](const wchar_t* points, const wchar_t* offset) {
        std::wstring text = gradient;
        text.replace(text.find(L"%s"), 2, points);
        text.replace(text.find(L"%o"), 2, offset);
        return text;
    };
    const struct {
        std::wstring first;
        std::wstring second;
    } pairs[] = {
        {L"<Rectangle Width='50' Height='30' Fill='#80FF0000'/>",
         L"<Rectangle Width='50' Height='30' Fill='#800000FF'/>"},
        {L"<Rectangle Width='50' Height='30' Fill='#80FF0000'/>",
         L"<Rectangle Width='50' Height='30' Fill='#40FF0000'/>"},
        {fill(L"StartPoint='0,0' EndPoint='0,1'", L"0.5"),
         fill(L"StartPoint='0,0' EndPoint='0,1'", L"0.7")},
        {fill(L"StartPoint='0,0' EndPoint='0,1'", L"0.5"),
         fill(L"StartPoint='0,0' EndPoint='1,0'", L"0.5")},
        {fill(L"StartPoint='0,0' EndPoint='0,1'", L"0.5"),
         fill(L"StartPoint='0,0.5' EndPoint='0,1'", L"0.5")},
        {L"<Border Width='120' Height='40' CornerRadius='4' BorderThickness='3' "
         L"BorderBrush='#80000000'/>",
         L"<Border Width='120' Height='40' CornerRadius='9' BorderThickness='3' "
         L"BorderBrush='#80000000'/>"},
        {L"<Border Width='120' Height='40' BorderThickness='1,2,3,4' BorderBrush='#80000000'/>",
         L"<Border Width='120' Height='40' BorderThickness='4,3,2,1' BorderBrush='#80000000'/>"},
        {L"<Ellipse Width='60' Height='30' Fill='#80FF0000' Stroke='Black' StrokeThickness='1'/>",
         L"<Ellipse Width='60' Height='30' Fill='#80FF0000' Stroke='Black' "
         L"StrokeThickness='3'/>"},
        {L"<Ellipse Width='60' Height='30' Fill='#80FF0000' Stroke='Black'/>",
         L"<Ellipse Width='60' Height='30' Fill='#80FF0000' Stroke='Blue'/>"},
        {L"<Path Data='M 0 0 L 40 30 L 80 0 Z' Fill='#8000FF00' Stroke='Black'/>",
         L"<Path Data='M 0 0 L 40 33 L 80 0 Z' Fill='#8000FF00' Stroke='Black'/>"},
        {L"<Path Data='M 0 30 C 20 -10 60 70 80 30' Stroke='Black' StrokeThickness='3'/>",
         L"<Path Data='M 0 30 C 20 -10 60 60 80 30' Stroke='Black' StrokeThickness='3'/>"},
        {L"<Polygon Points='0,0 40,10 20,50' Fill='#7700AA00' Stroke='Navy'/>",
         L"<Polygon Points='0,0 41,10 20,50' Fill='#7700AA00' Stroke='Navy'/>"},
        {L"<Line X1='0' Y1='0' X2='100' Y2='30' Stroke='#90FF00FF' StrokeThickness='5'/>",
         L"<Line X1='0' Y1='0' X2='100' Y2='31' Stroke='#90FF00FF' StrokeThickness='5'/>"},
        {L"<Polyline Points='0,20 40,0 80,20' Stroke='#C0008080' StrokeThickness='3'/>",
         L"<Polyline Points='0,20 40,0 80,21' Stroke='#C0008080' StrokeThickness='3'/>"},
    };
    const RECT area = {10, 10, 10 + 150, 10 + 60};
    for (const auto& pair : pairs) {
        const std::vector<COLORREF> first = Draw(pair.first, kWhite, area, true);
        const std::vector<COLORREF> second = Draw(pair.second, kWhite, area, true);
        // A pair is worth testing only where the two look different: with GDI+ every one does;
        // GDI draws some of them alike (it ignores alpha).
        if (!RunHasGdiPlus() && first == second) {
            continue;
        }
        ASSERT_NE(first, second) << Narrow(pair.second);
        Draw(pair.first, kWhite, area, true);
        const std::vector<COLORREF> after = Draw(pair.second, kWhite, area, false);
        EXPECT_EQ(after, second) << Narrow(pair.first) << " then " << Narrow(pair.second) << ": "
                                 << FirstDifference(after, second);
    }
}

// The bitmap stays for the next render while GDI+ runs; a render of shapes larger than the
// limit frees its own, and so does GDI+ when it shuts down.
TEST_F(KeptDrawing, BitmapIsKeptUpToItsLimit)
{
    ORVANE_RUNS_WITHOUT_ONLY("ORVANE_NO_GDIPLUS");
    const RECT small = {0, 0, kWidth, kHeight};
    Draw(kShapes, kWhite, small, true);
    std::unique_ptr<CUTKMarkupGdiPlusScratch> kept = CUTKMarkupGdiPlusScratch::Take();
    EXPECT_NE(kept->GetGraphics(), nullptr);
    EXPECT_GT(kept->GetShapes().GetBytes(), 0u);
    CUTKMarkupGdiPlusScratch::Keep(std::move(kept));

    const RECT large = {0, 0, 600, 600};
    const std::vector<COLORREF> pixels = Draw(L"<Rectangle Width='600' Height='600' "
                                              L"Fill='#80FF0000'/>",
                                              kWhite, large, false, SIZE{600, 600});
    EXPECT_EQ(Hex(pixels[600 * 500 + 500]), "#FF7F7F");
    kept = CUTKMarkupGdiPlusScratch::Take();
    EXPECT_EQ(kept->GetGraphics(), nullptr) << "a bitmap of 600 x 600 pixels was kept";
}

// A device that outlives the GDI+ start its bitmap was made in (its markup contexts gone, a
// new one made) does not leave that bitmap for the next render, which draws as it should.
TEST_F(KeptDrawing, BitmapOfAnEarlierStartIsNotKept)
{
    ORVANE_RUNS_WITHOUT_ONLY("ORVANE_NO_GDIPLUS");
    m_context = nullptr;
    ASSERT_EQ(CUTKMarkupGdiPlusLoader::GetRefCount(), 0);
    markuptest::ParsedObjects objects;
    CUTKMarkupBrush* red = objects.Brush(u"<SolidColorBrush Color='#80FF0000'/>");
    DrawCanvas canvas(20, 20, kWhite);
    AddRefGdiPlus();
    auto* device = new CUTKMarkupGdiPlusDeviceContext(canvas.hdc(), nullptr);
    device->FillRectangle(MarkupRect{0, 0, 20, 20}, red);
    ReleaseGdiPlus();
    m_context = MarkupCreateContext(nullptr);
    ASSERT_TRUE(CUTKMarkupGdiPlusLoader::IsStarted());
    delete device;
    std::unique_ptr<CUTKMarkupGdiPlusScratch> kept = CUTKMarkupGdiPlusScratch::Take();
    EXPECT_EQ(kept->GetGraphics(), nullptr) << "the bitmap of the earlier start was kept";
    kept.reset();
    const RECT area = {0, 0, kWidth, kHeight};
    const std::vector<COLORREF> pixels =
        Draw(L"<Rectangle Fill='#800000FF'/>", kWhite, area, false);
    EXPECT_EQ(Hex(pixels[kWidth * 10 + 10]), "#7F7FFF");
}

// The kept shapes stay within the budget, the one used longest ago going first; a shape larger
// than the largest kept is not kept.
TEST(GdiPlusShapeCache, KeepsToItsBudget)
{
    using Cache = CUTKMarkupGdiPlusShapeCache;
    Cache cache;
    // A quarter of the budget less a little each: four fit, a fifth pushes one out.
    const int side = 360;
    static_assert(360 * 360 * 4 < Cache::kLargestBytes && 5 * 360 * 360 * 4 > Cache::kBudgetBytes);
    auto drawing = [side](std::uint32_t value) {
        Cache::Drawing d{side, side, {}};
        d.blends.push_back(
            {MarkupRect{0, 0, side, side},
             std::vector<std::uint32_t>(static_cast<size_t>(side) * side, value)});
        return d;
    };
    auto key = [](int n) { return Cache::Key(7).Add(n); };
    for (int n = 0; n < 4; ++n) {
        cache.Store(key(n), drawing(static_cast<std::uint32_t>(n)));
    }
    ASSERT_LE(cache.GetBytes(), Cache::kBudgetBytes);
    for (int n = 0; n < 4; ++n) {
        ASSERT_NE(cache.Find(key(n)), nullptr) << n;
    }
    // Used again, 0 is now the most recent; 1 is the one used longest ago.
    ASSERT_NE(cache.Find(key(0)), nullptr);
    cache.Store(key(4), drawing(4));
    EXPECT_LE(cache.GetBytes(), Cache::kBudgetBytes);
    EXPECT_EQ(cache.Find(key(1)), nullptr);
    for (const int n : {0, 2, 3, 4}) {
        const Cache::Drawing* found = cache.Find(key(n));
        ASSERT_NE(found, nullptr) << n;
        EXPECT_EQ(found->blends.front().pixels[side * side - 1], static_cast<std::uint32_t>(n));
    }
    // Keys that differ only in a value's bits are different keys.
    cache.Store(Cache::Key(8).Add(-0.0f), Cache::Drawing{});
    EXPECT_EQ(cache.Find(Cache::Key(8).Add(0.0f)), nullptr);
    EXPECT_NE(cache.Find(Cache::Key(8).Add(-0.0f)), nullptr);

    const int large = 400;  // 640,000 bytes, more than the largest kept
    Cache::Drawing huge{large, large, {}};
    huge.blends.push_back({MarkupRect{0, 0, large, large},
                           std::vector<std::uint32_t>(static_cast<size_t>(large) * large, 1)});
    cache.Store(key(5), std::move(huge));
    EXPECT_EQ(cache.Find(key(5)), nullptr);
    EXPECT_LE(cache.GetBytes(), Cache::kBudgetBytes);
    cache.Clear();
    EXPECT_EQ(cache.GetBytes(), 0u);
    EXPECT_EQ(cache.Find(key(0)), nullptr);
}
