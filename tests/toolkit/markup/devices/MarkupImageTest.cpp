// The markup image over real pictures: PNG and BMP files written at build time ("file://"),
// a PNG and a bitmap carried as resources of this program ("res://#101", "res://NAME"), and
// command icons of the toolkit's shared image manager (numeric sources), measured with every
// Stretch and drawn scaled onto a 32-bit memory DC.
#include "tests/toolkit/markup/MarkupDrawTest.h"
#include "tests/toolkit/common/DrawCanvas.h"
#include "toolkit/common/CUTKImageManager.h"
#include "toolkit/markup/devices/CUTKMarkupIconPicture.h"
#include "toolkit/markup/host/Markup.h"
#include "toolkit/markup/shapes/CUTKMarkupImage.h"

#include <windows.h>

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

using markuptest::Hex;
using orvane::test::DrawCanvas;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

// The test runs in the folder the fixtures were written under.
std::wstring FixtureSource(const wchar_t* name)
{
    wchar_t folder[MAX_PATH] = {};
    ::GetCurrentDirectoryW(MAX_PATH, folder);
    return std::wstring(L"file://") + folder + L"\\markup-image-fixtures\\" + name;
}

class MarkupImage : public ::testing::Test {
protected:
    void TearDown() override
    {
        m_root = nullptr;
        m_context = nullptr;
    }
    CUTKMarkupImage* Parse(const std::wstring& source, const wchar_t* stretch = nullptr)
    {
        std::wstring text = L"<Image Source='" + source + L"'";
        if (stretch != nullptr) {
            text += std::wstring(L" Stretch='") + stretch + L"'";
        }
        text += L"/>";
        m_root = nullptr;
        m_root = MarkupParseText(m_context, text.c_str());
        EXPECT_NE(m_root, nullptr);
        return static_cast<CUTKMarkupImage*>(m_root.Get());
    }
    static std::string Size(SIZE size)
    {
        return std::to_string(size.cx) + " x " + std::to_string(size.cy);
    }
    std::string Measure(const std::wstring& source, int width = 200, int height = 200)
    {
        return Size(MarkupMeasureElement(Parse(source), width, height));
    }

    CUTKRef<CUTKMarkupContext> m_context = MarkupCreateContext(nullptr);
    CUTKRef<CUTKMarkupUIElement> m_root;
};

}  // namespace

// A 20 x 20 picture offered a space, by Stretch; beyond 32000 a length is unbounded.
TEST_F(MarkupImage, StretchScalesTheNaturalSize)
{
    const struct {
        const wchar_t* stretch;
        int width;
        int height;
        const char* size;
    } cases[] = {
        {nullptr, 100, 50, "20 x 20"},
        {L"None", 100, 50, "20 x 20"},
        {L"Fill", 100, 50, "100 x 50"},
        {L"Uniform", 100, 50, "50 x 50"},
        {L"UniformToFill", 100, 50, "100 x 100"},
        {L"uniform", 40000, 50, "50 x 50"},
        {L"Uniform", 100, 40000, "100 x 100"},
        {L"Fill", 40000, 40000, "20 x 20"},
        {L"Fill", 40000, 30, "30 x 30"},
        {L"UniformToFill", 7, 9, "9 x 9"},
        {L"Fill", 2147483647, 2147483647, "20 x 20"},
        {L"Fill", 0, 0, "0 x 0"},
    };
    for (const auto& c : cases) {
        CUTKMarkupImage* image = Parse(FixtureSource(L"halves20.bmp"), c.stretch);
        ASSERT_NE(image, nullptr);
        const std::string stretch =
            c.stretch != nullptr ? std::string(c.stretch, c.stretch + wcslen(c.stretch)) : "unset";
        // The measure loads the picture; the element then asks for no more than it is offered.
        const SIZE desired = MarkupMeasureElement(image, c.width, c.height);
        const MarkupSize size = image->ComputeImageSize(c.width, c.height);
        EXPECT_EQ(Size(SIZE{size.cx, size.cy}), c.size)
            << stretch << " in " << c.width << " x " << c.height;
        EXPECT_EQ(Size(desired), Size(SIZE{std::min(size.cx, c.width), std::min(size.cy, c.height)}))
            << stretch << " in " << c.width << " x " << c.height;
    }
}

TEST_F(MarkupImage, FilePicturesDrawScaledToTheRenderSize)
{
    const struct {
        const wchar_t* file;
        POINT first;
        const char* firstColour;
        POINT second;
        const char* secondColour;
    } cases[] = {
        {L"halves20.png", {5, 20}, "#FF0000", {35, 20}, "#0000FF"},
        {L"halves20.bmp", {20, 5}, "#FFFF00", {20, 35}, "#000000"},
    };
    for (const auto& c : cases) {
        CUTKMarkupImage* image = Parse(FixtureSource(c.file), L"Fill");
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(Size(MarkupMeasureElement(image, 40, 40)), "40 x 40");
        DrawCanvas canvas(48, 48, kWhite);
        const RECT rect = {0, 0, 40, 40};
        ASSERT_NE(MarkupRenderElement(image, canvas.hdc(), &rect), 0);
        EXPECT_EQ(Hex(canvas.At(c.first.x, c.first.y)), c.firstColour);
        EXPECT_EQ(Hex(canvas.At(c.second.x, c.second.y)), c.secondColour);
        EXPECT_EQ(canvas.At(44, 44), kWhite);
    }
    EXPECT_EQ(Measure(FixtureSource(L"halves20.png")), "20 x 20");
    // Arranged to nothing, the picture is not drawn at its own size either.
    Parse(FixtureSource(L"halves20.png"), L"Fill");
    DrawCanvas canvas(24, 24, kWhite);
    const RECT nothing = {0, 0, 0, 0};
    ASSERT_NE(MarkupRenderElement(m_root, canvas.hdc(), &nothing), 0);
    EXPECT_EQ(canvas.At(5, 5), kWhite);
    EXPECT_EQ(Measure(FixtureSource(L"no-such-picture.png")), "0 x 0");
}

TEST_F(MarkupImage, ResourcesOfTheProgram)
{
    const struct {
        const wchar_t* source;
        const char* size;
        const char* colour;
    } cases[] = {
        {L"res://#101", "12 x 8", "#FF8000"},
        {L"res://MARKUPPURPLE", "6 x 6", "#800080"},
        // The prefix is compared case-sensitively; what is left is no number.
        {L"RES://#101", "0 x 0", nullptr},
        {L"res://#999", "0 x 0", nullptr},
        {L"res://NOSUCHPICTURE", "0 x 0", nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Measure(c.source), c.size)
            << std::string(c.source, c.source + wcslen(c.source));
        if (c.colour != nullptr) {
            DrawCanvas canvas(16, 16, kWhite);
            const RECT rect = {0, 0, 16, 16};
            // Smaller than its slot, the picture is centred in it.
            ASSERT_NE(MarkupRenderElement(m_root, canvas.hdc(), &rect), 0);
            EXPECT_EQ(Hex(canvas.At(8, 8)), c.colour);
            EXPECT_EQ(canvas.At(1, 1), kWhite);
            EXPECT_EQ(canvas.At(14, 14), kWhite);
        }
    }
}

// Command icons come from the shared image manager (a markup context has none of its own).
TEST_F(MarkupImage, NumericSourcesUseTheSharedImageManager)
{
    // The shared manager masks bitmaps by their top-left colour.
    DrawCanvas teal(16, 16, RGB(0, 128, 128));
    teal.RawAt(0, 0) = DrawCanvas::Raw(RGB(255, 0, 255));
    CBitmap strip;
    strip.Attach(::CopyImage(teal.bitmap(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    const UINT ids[] = {4242};
    ASSERT_TRUE(GetImageManager()->SetIconsFromBitmap(&strip, ids, 1, 16, 16, 0, FALSE));

    EXPECT_EQ(Measure(L"4242"), "16 x 16");
    CUTKMarkupImage* image = static_cast<CUTKMarkupImage*>(m_root.Get());
    const auto* picture = dynamic_cast<const CUTKMarkupIconPicture*>(image->GetPicture());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetManager(), GetImageManager());
    DrawCanvas canvas(20, 20, kWhite);
    const RECT rect = {0, 0, 20, 20};
    ASSERT_NE(MarkupRenderElement(m_root, canvas.hdc(), &rect), 0);
    EXPECT_EQ(Hex(canvas.At(8, 8)), "#008080");
    EXPECT_EQ(canvas.At(0, 0), kWhite);
    EXPECT_EQ(canvas.At(18, 18), kWhite);

    for (const wchar_t* none : {L"0", L"-3", L"picture", L"4243", L""}) {
        EXPECT_EQ(Measure(none), "0 x 0") << std::string(none, none + wcslen(none));
    }
}

// Without Source nothing is loaded, and a picture loaded before stays.
TEST_F(MarkupImage, NoSourceKeepsNothing)
{
    m_root = nullptr;
    m_root = MarkupParseText(m_context, L"<Image Stretch='Fill'/>");
    ASSERT_NE(m_root, nullptr);
    EXPECT_EQ(Size(MarkupMeasureElement(m_root, 50, 50)), "0 x 0");
    EXPECT_EQ(static_cast<CUTKMarkupImage*>(m_root.Get())->GetPicture(), nullptr);
}
