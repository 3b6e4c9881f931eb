// Pixels of icons drawn into 32-bit memory DCs: the generated disabled, faded and shadow
// images, sizes and mirroring, silhouettes, classic icons drawn with their masks, and the
// manager's own blits against msimg32's.
#include "tests/toolkit/common/DrawCanvas.h"
#include "tests/toolkit/common/ImageTestImages.h"
#include "toolkit/common/CUTKColorManager.h"
#include "toolkit/common/CUTKDrawHelpers.h"
#include "toolkit/common/CUTKImageManager.h"

#include <gtest/gtest.h>

namespace {

using orvane::test::Argb;
using orvane::test::ColourDistance;
using orvane::test::DrawCanvas;

constexpr COLORREF kBackground = RGB(0, 128, 255);

// An icon of one colour in either form, stored in a fresh manager (with or without image
// resources); the manager owns it.
struct IconCase {
    // Made before the constructor body runs, so the body can set it up and store into it at once.
    CUTKImageManager* manager = new CUTKImageManager;
    CUTKImageManagerIcon* icon = nullptr;

    IconCase(bool alpha, bool resources, COLORREF colour, int width = 16, int height = 16)
    {
        // Set before SetIconImage, so that the choice is already in force when the image is
        // stored.
        manager->m_bUseResources = resources ? TRUE : FALSE;
        if (alpha) {
            HBITMAP bitmap = orvane::test::MakeBitmap32(
                width, height, [colour](int, int) { return Argb(255, colour); });
            IconImageHandle image(bitmap);
            (void)manager->SetIconImage(image, 1, 0, 0, 0);
            // Emptied while the bitmap still exists, because the wrapper itself lives on past
            // DeleteObject to the end of the block.
            image.Clear();
            ::DeleteObject(bitmap);
        } else {
            HICON handle = orvane::test::MakeSolidIcon(width, height, colour);
            IconImageHandle image(handle);
            (void)manager->SetIconImage(image, 1, 0, 0, 0);
            ::DestroyIcon(handle);
        }
        // The lookup takes the width alone, so a 16 by 15 icon is found under 16. The pointer is
        // valid only as long as the manager, which the destructor releases.
        icon = manager->GetImage(1, width);
    }
    ~IconCase() { manager->InternalRelease(); }
    // A copy would release the same manager a second time in its destructor.
    IconCase(const IconCase&) = delete;
    IconCase& operator=(const IconCase&) = delete;

    // Draws one image of the icon onto a fresh background and returns the pixel at (8, 8), which
    // lies inside a 16 by 16 icon placed at the origin. One sample is enough because the icon has
    // a single colour.
    COLORREF Drawn(IconImageHandle& image)
    {
        DrawCanvas canvas(32, 32, kBackground);
        icon->DrawImage(canvas.dc(), CPoint(0, 0), image);
        return canvas.At(8, 8);
    }
};

struct Form {
    bool alpha;
    bool resources;
};
// Alpha bitmap or classic icon, each with and without image resources. The tests that loop over
// this table expect one result from all four unless they test form.alpha themselves.
const Form kForms[] = {{true, true}, {true, false}, {false, true}, {false, false}};

TEST(ImageIcon, DisabledGreyByLuminance)
{
    // The grey is 255 times the square root of the luminance, which lightens the middle tones and
    // leaves both ends alone: 128 gives 255 * sqrt(128 / 255) = 180.7, cut to 180, while black and
    // white stay as they are.
    struct Case {
        COLORREF in;
        COLORREF out;
    } cases[] = {{RGB(0, 0, 0), RGB(0, 0, 0)},
                 {RGB(128, 128, 128), RGB(180, 180, 180)},
                 {RGB(255, 255, 255), RGB(255, 255, 255)},
                 // lum = 0.299 * 255 / 255; 255 * sqrt(0.299) = 139.4
                 {RGB(255, 0, 0), RGB(139, 139, 139)}};
    for (const Form& form : kForms) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "alpha " << form.alpha << " resources "
                                            << form.resources << " colour " << c.in);
            IconCase icon(form.alpha, form.resources, c.in);
            ASSERT_NE(icon.icon, nullptr);
            // One level of difference is allowed, as the result passes through floating point and,
            // for alpha images, through a blend.
            EXPECT_LE(ColourDistance(icon.Drawn(icon.icon->GetDisabledIcon()), c.out), 1);
        }
    }
}

TEST(ImageIcon, DisabledBlendBetweenTwoColours)
{
    // The two ends of the scale: black maps to the dark colour and white to the light one. For
    // grey 128 the weight is 0.502, so red is 250 * 0.502 = 125 and blue is 128 * 0.498 + 10 *
    // 0.502 = 68, both truncated.
    const COLORREF light = RGB(250, 240, 10);
    const COLORREF dark = RGB(0, 0, 128);
    struct Case {
        COLORREF in;
        COLORREF out;
    } cases[] = {{RGB(0, 0, 0), dark}, {RGB(255, 255, 255), light},
                 // lum 128/255: each channel dark * (1 - lum) + light * lum
                 {RGB(128, 128, 128), RGB(125, 120, 68)}};
    for (const Form& form : kForms) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "alpha " << form.alpha << " colour " << c.in);
            IconCase icon(form.alpha, form.resources, c.in);
            // Has to come before GetDisabledIcon, which is then expected to hand back this
            // two-colour image and not the grey one it gives when nothing was created.
            icon.icon->CreateDisabledIcon(light, dark);
            EXPECT_LE(ColourDistance(icon.Drawn(icon.icon->GetDisabledIcon()), c.out), 1);
        }
    }
}

TEST(ImageIcon, FadedAndShadowImages)
{
    // The shadow takes its colour from entry 31 of the colour manager at three quarters strength,
    // truncated per channel. The icon's own colour has no part in the expected value.
    const COLORREF base = GetColorManager()->GetColor(31);
    const COLORREF shadow = RGB(static_cast<int>(GetRValue(base) * 0.75),
                                static_cast<int>(GetGValue(base) * 0.75),
                                static_cast<int>(GetBValue(base) * 0.75));
    for (const Form& form : kForms) {
        SCOPED_TRACE(testing::Message() << "alpha " << form.alpha << " res " << form.resources);
        // The three channels differ so that each is checked on its own: 76.5 + 70 gives 146, 76.5
        // + 35 gives 111, and 76.5 + 0 gives 76.
        IconCase icon(form.alpha, form.resources, RGB(100, 50, 0));
        // 0.3 * 255 + 0.7 * channel, truncated.
        EXPECT_LE(ColourDistance(icon.Drawn(icon.icon->GetFadedIcon()), RGB(146, 111, 76)), 1);
        EXPECT_LE(ColourDistance(icon.Drawn(icon.icon->GetShadowIcon()), shadow), 1);
        // Dropped and made again after a refresh.
        icon.manager->RefreshAll();
        EXPECT_FALSE(icon.icon->HasDisabledIcon());
        // The same colour as before the refresh shows that the image is made from the stored
        // normal icon again. Fading the faded image a second time would give a lighter colour.
        EXPECT_LE(ColourDistance(icon.Drawn(icon.icon->GetFadedIcon()), RGB(146, 111, 76)), 1);
    }
}

// The variants of a classic icon change its opaque pixels only: where its mask is set they
// stay transparent, held in the manager's resources or not.
TEST(ImageIcon, VariantsOfClassicIconsKeepTheirMask)
{
    const COLORREF base = GetColorManager()->GetColor(31);
    const COLORREF shadow = RGB(static_cast<int>(GetRValue(base) * 0.75),
                                static_cast<int>(GetGValue(base) * 0.75),
                                static_cast<int>(GetBValue(base) * 0.75));
    struct Case {
        const char* name;
        // The lambdas capture nothing, so they convert to plain function pointers and one loop can
        // run all three getters. They return references because DrawImage works on the icon's own
        // image and not on a copy.
        IconImageHandle& (*image)(CUTKImageManagerIcon*);
        COLORREF opaque;
    } cases[] = {
        {"disabled", [](CUTKImageManagerIcon* i) -> IconImageHandle& { return i->GetDisabledIcon(); },
         RGB(139, 139, 139)},
        {"faded", [](CUTKImageManagerIcon* i) -> IconImageHandle& { return i->GetFadedIcon(); },
         RGB(255, 76, 76)},
        {"shadow", [](CUTKImageManagerIcon* i) -> IconImageHandle& { return i->GetShadowIcon(); },
         shadow},
    };
    for (bool resources : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " resources " << resources);
            CUTKImageManager* manager = new CUTKImageManager;
            manager->m_bUseResources = resources ? TRUE : FALSE;
            // The last argument is the number of columns masked out at the left, here 0 to 3. The
            // check on each column below relies on it.
            HICON handle = orvane::test::MakeSolidIcon(16, 16, RGB(255, 0, 0), 4);
            {
                // The inner block ends the wrapper's life before the icon it was given is
                // destroyed.
                IconImageHandle image(handle);
                ASSERT_TRUE(manager->SetIconImage(image, 1, 0, 0, 0));
            }
            ::DestroyIcon(handle);
            CUTKImageManagerIcon* icon = manager->GetImage(1, 16);
            ASSERT_NE(icon, nullptr);
            DrawCanvas canvas(16, 16, kBackground);
            icon->DrawImage(canvas.dc(), CPoint(0, 0), c.image(icon));
            // Every column of one row is read, so a mask shifted by a single pixel fails at x = 3
            // or x = 4. For red, fading leaves 76.5 + 178.5 = 255 in the red channel and 76 in the
            // other two.
            for (int x = 0; x < 16; ++x) {
                SCOPED_TRACE(x);
                EXPECT_LE(ColourDistance(canvas.At(x, 8), x < 4 ? kBackground : c.opaque), 1);
            }
            manager->InternalRelease();
        }
    }
}

TEST(ImageIcon, DrawImageKeepsProportionsAndGuardsZeroWidth)
{
    for (const Form& form : kForms) {
        SCOPED_TRACE(testing::Message() << "alpha " << form.alpha << " res " << form.resources);
        // Not square, so that a height derived from the width can be told from one simply copied
        // from it.
        IconCase icon(form.alpha, form.resources, RGB(10, 200, 10), 16, 15);
        ASSERT_NE(icon.icon, nullptr);
        EXPECT_EQ(icon.icon->GetHeight(), 15);
        DrawCanvas canvas(64, 64, kBackground);
        // A height of 0 asks for one in proportion to the width: 15 * 32 / 16 = 30.
        icon.icon->DrawImage(canvas.dc(), CPoint(0, 0), icon.icon->GetIcon(), CSize(32, 0));
        // Both end up one past the last changed pixel, so they read as sizes: a last changed
        // column of 31 gives a right of 32.
        int right = 0;
        int bottom = 0;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                if (canvas.At(x, y) != kBackground) {
                    right = std::max(right, x + 1);
                    bottom = std::max(bottom, y + 1);
                }
            }
        }
        EXPECT_EQ(right, 32);
        EXPECT_EQ(bottom, 30);
    }
    // An icon of no width draws nothing (and divides by nothing).
    CUTKImageManagerIcon empty(3, 0, 0, static_cast<CUTKImageManagerIconSet*>(nullptr));
    DrawCanvas canvas(8, 8, kBackground);
    empty.DrawImage(canvas.dc(), CPoint(0, 0), empty.GetIcon(), CSize(0, 0));
    EXPECT_EQ(canvas.At(0, 0), kBackground);
    empty.InternalRelease();
    // ResizeIcon answers null for a missing icon, for a source size of zero and for a target width
    // of zero. Otherwise it returns a new icon, in proportion to the size passed in, which the
    // caller must destroy.
    EXPECT_EQ(ResizeIcon(nullptr, 16, 16, 32), nullptr);
    HICON source = orvane::test::MakeSolidIcon(16, 15, RGB(1, 2, 3));
    EXPECT_EQ(ResizeIcon(source, 0, 0, 32), nullptr);
    EXPECT_EQ(ResizeIcon(source, 16, 15, 0), nullptr);
    HICON resized = ResizeIcon(source, 16, 15, 32);
    ASSERT_NE(resized, nullptr);
    EXPECT_EQ(GetIconSize(resized).cx, 32);
    EXPECT_EQ(GetIconSize(resized).cy, 30);
    ::DestroyIcon(resized);
    ::DestroyIcon(source);
}

TEST(ImageIcon, MirroredIconsAndUnmirroredAlphaBitmaps)
{
    // Left half red, right half blue.
    auto split = [](int x, int) { return x < 8 ? RGB(255, 0, 0) : RGB(0, 0, 255); };
    // Mode 1 swaps the halves of a classic icon, while modes 0 and 2 leave it alone on this
    // canvas. The last row holds the exception: an alpha bitmap is not mirrored even in mode 1.
    struct Case {
        int mode;
        bool alpha;
        COLORREF left;
    } cases[] = {{0, false, RGB(255, 0, 0)}, {1, false, RGB(0, 0, 255)},
                 {2, false, RGB(255, 0, 0)}, {1, true, RGB(255, 0, 0)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " alpha " << c.alpha);
        CUTKImageManager* manager = new CUTKImageManager;
        manager->m_bUseResources = FALSE;
        // The mode is set before the image is stored and stays the same until it is drawn, so the
        // test holds whichever of the two steps does the mirroring.
        manager->m_nMirrorMode = c.mode;
        if (c.alpha) {
            HBITMAP bitmap = orvane::test::MakeBitmap32(
                16, 16, [&](int x, int y) { return Argb(255, split(x, y)); });
            IconImageHandle image(bitmap);
            ASSERT_TRUE(manager->SetIconImage(image, 1, 0, 0, 0));
            image.Clear();
            ::DeleteObject(bitmap);
        } else {
            HICON handle = orvane::test::MakeClassicIcon(16, 16, split);
            IconImageHandle image(handle);
            ASSERT_TRUE(manager->SetIconImage(image, 1, 0, 0, 0));
            ::DestroyIcon(handle);
        }
        DrawCanvas canvas(16, 16, kBackground);
        manager->GetImage(1, 16)->Draw(canvas.dc(), CPoint(0, 0));
        // Column 2 lies well inside the left half, so blue here means that the right half was
        // moved over.
        EXPECT_EQ(canvas.At(2, 8), c.left);
        manager->InternalRelease();
    }
}

TEST(ImageIcon, MonoSilhouetteOfClassicIconsOnly)
{
    for (const Form& form : kForms) {
        SCOPED_TRACE(testing::Message() << "alpha " << form.alpha << " res " << form.resources);
        IconCase icon(form.alpha, form.resources, RGB(20, 30, 40));
        // White, so that an alpha image, for which DrawMono is expected to paint nothing, leaves a
        // pixel that is easy to tell from the dark icon and from the red silhouette.
        DrawCanvas canvas(16, 16, RGB(255, 255, 255));
        icon.icon->DrawMono(canvas.dc(), CPoint(0, 0), icon.icon->GetIcon(), CSize(16, 16),
                            RGB(200, 0, 0));
        EXPECT_EQ(canvas.At(8, 8), form.alpha ? RGB(255, 255, 255) : RGB(200, 0, 0));
    }
}

// What the silhouette is by definition: the cell painted on white in a bitmap like the
// target's, drawn by DrawState in one colour.
void DrawStateSilhouette(CDC* target, CUTKImageManagerIcon* icon, CPoint point, COLORREF colour)
{
    // Made compatible with the target, not with the memory DC. A new memory DC holds a one-pixel
    // monochrome bitmap, and a bitmap compatible with that would lose the colours.
    HBITMAP painted = ::CreateCompatibleBitmap(target->m_hDC, 16, 16);
    CDC memory;
    memory.CreateCompatibleDC(target);
    const HGDIOBJ old = ::SelectObject(memory.m_hDC, painted);
    // White is what the monochrome drawing leaves out. Pixels the icon does not cover stay white
    // and so do not show, and neither do opaque white pixels of the icon itself.
    memory.FillSolidRect(0, 0, 16, 16, RGB(255, 255, 255));
    icon->DrawImage(&memory, CPoint(0, 0), icon->GetIcon(), CSize(16, 16));
    ::SelectObject(memory.m_hDC, old);
    HBRUSH brush = ::CreateSolidBrush(colour);
    ::DrawStateW(target->m_hDC, brush, nullptr, reinterpret_cast<LPARAM>(painted), 0, point.x,
                 point.y, 16, 16, DST_BITMAP | DSS_MONO);
    ::DeleteObject(brush);
    ::DeleteObject(painted);
}

TEST(ImageIcon, StripSilhouettesDrawAsDrawStateDrawsThemAfterEveryReload)
{
    // One manager serves all three strips under the same ids, so each later strip replaces the one
    // before. A silhouette kept from the earlier strip would then differ from the expected
    // drawing.
    CUTKImageManager* manager = new CUTKImageManager;
    // The same magenta that the strip uses for its keyed pixels. It has to be set before the strip
    // is loaded.
    manager->SetMaskColor(RGB(255, 0, 255));
    const UINT ids[] = {601, 602, 603};
    // Keyed (transparent) pixels, opaque white, near white and black, and colours that differ
    // from top to bottom, so that a cell read upside down or stale shows.
    const auto strip = [](int shift) {
        return [shift](int x, int y) -> COLORREF {
            const int cx = x % 16;
            const int cell = x / 16;
            // Tested first, so keyed pixels cut through all the other areas. With shift 0 the top
            // row of each cell is transparent at columns 0, 7 and 14, and another shift moves
            // them.
            if ((cx + y + shift) % 7 == 0) {
                return RGB(255, 0, 255);
            }
            // The white block grows with the cell and the shift, from 4 columns in the first cell
            // of the first strip to 9 in the last cell of the last, so no cell can pass for its
            // neighbour.
            if (y < 3 && cx < 4 + cell + shift) {
                return RGB(255, 255, 255);
            }
            if (y == 5) {
                // One level short of white in red alone, which catches a silhouette that treats
                // nearly white as white where DrawState does not, or the other way round.
                return cx % 2 == 0 ? RGB(254, 255, 255) : RGB(0, 0, 0);
            }
            // Each channel stays in range: y is at most 15, which leaves 250 - 180 = 70 for blue.
            // In the first strip, cell 1, column 2, row 10 is RGB(40, 18, 130).
            return y > 8 + shift ? RGB(40 * cell, 9 * cx, 250 - 12 * y) : RGB(255, 255, 255);
        };
    };
    for (int shift : {0, 2, 3}) {
        SCOPED_TRACE(testing::Message() << "strip " << shift);
        CBitmap bitmap;
        // Every pixel has alpha 0, so what is transparent can come only from the key colour.
        bitmap.Attach(orvane::test::MakeBitmap32(48, 16, [&](int x, int y) {
            return orvane::test::Argb(0, strip(shift)(x, y));
        }));
        ASSERT_TRUE(manager->SetIconsFromBitmap(&bitmap, ids, 3, 16, 16, 0, FALSE));
        for (UINT id : ids) {
            SCOPED_TRACE(id);
            CUTKImageManagerIcon* icon = manager->GetImage(id, 16);
            ASSERT_NE(icon, nullptr);
            // The test is about images held in the manager's resources, so an icon without a slot
            // there would make the comparison beside the point.
            ASSERT_NE(icon->GetIcon().GetSlot(), nullptr);
            DrawCanvas drawn(20, 20, kBackground);
            DrawCanvas expected(20, 20, kBackground);
            for (DrawCanvas* canvas : {&drawn, &expected}) {
                for (int i = 0; i < 20; ++i) {
                    // Scatters white pixels over both targets, one in each column and, as 3 and 20
                    // share no factor, one in each row. A drawing that confuses white in the
                    // target with white in the icon then shows up.
                    canvas->RawAt(i, (i * 3) % 20) = 0x00FFFFFF;
                }
                ::SetTextColor(canvas->hdc(), RGB(1, 2, 3));
                ::SetBkColor(canvas->hdc(), RGB(4, 5, 6));
            }
            // The classic disabled look: a light copy one pixel down and right, a dark one.
            icon->DrawMono(drawn.dc(), CPoint(2, 2), icon->GetIcon(), CSize(16, 16),
                           RGB(250, 240, 230));
            // The order matters: where the two copies overlap the dark one must win, leaving the
            // light one visible only as an edge.
            icon->DrawMono(drawn.dc(), CPoint(1, 1), icon->GetIcon(), CSize(16, 16),
                           RGB(90, 80, 70));
            DrawStateSilhouette(expected.dc(), icon, CPoint(2, 2), RGB(250, 240, 230));
            DrawStateSilhouette(expected.dc(), icon, CPoint(1, 1), RGB(90, 80, 70));
            // Differences are counted over all 400 pixels and reported once, which also covers the
            // margin that neither silhouette should touch.
            int differing = 0;
            for (int y = 0; y < 20; ++y) {
                for (int x = 0; x < 20; ++x) {
                    differing += drawn.At(x, y) != expected.At(x, y) ? 1 : 0;
                }
            }
            EXPECT_EQ(differing, 0);
            // DrawMono must leave the DC's text and background colours as it found them, since a
            // monochrome blit would take its colours from these.
            EXPECT_EQ(::GetTextColor(drawn.hdc()), RGB(1, 2, 3));
            EXPECT_EQ(::GetBkColor(drawn.hdc()), RGB(4, 5, 6));
        }
    }
    manager->InternalRelease();
}

TEST(ImageIcon, ZeroAlphaIconUsesItsMask)
{
    for (bool resources : {true, false}) {
        SCOPED_TRACE(resources);
        for (DWORD version : {0x50051ul, 0x60000ul}) {
            // The override is static and so outlives the manager. It is set before the manager is
            // made and put back to 0 after the loop, so that later tests do not run under a
            // pretended version.
            CUTKImageManagerResource::OverrideComCtlVersion(version);
            CUTKImageManager* manager = new CUTKImageManager;
            manager->m_bUseResources = resources ? TRUE : FALSE;
            HICON handle = orvane::test::MakeSolidIcon(16, 16, RGB(30, 160, 30), 4);
            IconImageHandle image(handle);
            ASSERT_TRUE(manager->SetIconImage(image, 1, 0, 0, 0));
            ::DestroyIcon(handle);
            CUTKImageManagerIcon* icon = manager->GetImage(1, 16);
            // Even under version 6 an icon whose alpha bytes are all zero must not count as an
            // alpha icon: blended by its alpha, it would be invisible. Its mask decides instead,
            // so column 1 of the four masked ones shows the background and column 10 the icon.
            EXPECT_FALSE(icon->IsAlpha()) << version;
            DrawCanvas canvas(16, 16, kBackground);
            icon->Draw(canvas.dc(), CPoint(0, 0));
            EXPECT_EQ(canvas.At(1, 8), kBackground) << version;
            EXPECT_EQ(canvas.At(10, 8), RGB(30, 160, 30)) << version;
            manager->InternalRelease();
        }
        CUTKImageManagerResource::OverrideComCtlVersion(0);
    }
}

TEST(ImageIcon, AlphaIconEntersResourcesAsAlphaOnCommonControlsSix)
{
    // An icon whose colour bitmap carries alpha.
    HBITMAP colour = orvane::test::MakeBitmap32(16, 16, [](int x, int) {
        return x < 8 ? Argb(255, RGB(200, 0, 0)) : Argb(0, RGB(0, 0, 0));
    });
    HBITMAP mask = ::CreateBitmap(16, 16, 1, 1, nullptr);
    // CreateIconIndirect makes its own copies of both bitmaps, so they can be deleted right after
    // the call. TRUE asks for an icon and not a cursor.
    ICONINFO info = {TRUE, 0, 0, mask, colour};
    HICON handle = ::CreateIconIndirect(&info);
    ::DeleteObject(colour);
    ::DeleteObject(mask);
    // The same icon counts as alpha only from version 6 on. Below that it is stored as a classic
    // one, yet its opaque left half must come out in the same red both times.
    struct Case {
        DWORD version;
        BOOL alpha;
    } cases[] = {{0x50051, FALSE}, {0x60000, TRUE}};
    for (const Case& c : cases) {
        CUTKImageManagerResource::OverrideComCtlVersion(c.version);
        CUTKImageManager* manager = new CUTKImageManager;
        IconImageHandle image(handle);
        ASSERT_TRUE(manager->SetIconImage(image, 1, 0, 0, 0));
        CUTKImageManagerIcon* icon = manager->GetImage(1, 16);
        EXPECT_EQ(icon->IsAlpha(), c.alpha) << c.version;
        ASSERT_NE(icon->GetIcon().GetSlot(), nullptr);
        DrawCanvas canvas(16, 16, kBackground);
        icon->Draw(canvas.dc(), CPoint(0, 0));
        EXPECT_EQ(canvas.At(2, 8), RGB(200, 0, 0)) << c.version;
        manager->InternalRelease();
    }
    CUTKImageManagerResource::OverrideComCtlVersion(0);
    ::DestroyIcon(handle);
}

// A premultiplied source with alpha rising from left to right, over a background with a
// vertical gradient.
struct BlendScene {
    HBITMAP source = orvane::test::MakeBitmap32(32, 16, [](int x, int y) {
        // Alpha runs from 0 to 248 in steps of 8, and each colour is scaled by it, as AlphaBlend
        // requires. At x = 16 alpha is 128, red is 250 * 128 / 255 = 125 and blue is 20.
        const uint32_t a = static_cast<uint32_t>(x * 8);
        const uint32_t r = 250 * a / 255;
        const uint32_t g = static_cast<uint32_t>(y * 15) * a / 255;
        return (a << 24) | (r << 16) | (g << 8) | (40 * a / 255);
    });
    // Members are initialised in the order they are declared, and selecting needs both the bitmap
    // and the DC, so source and dc must stay above old.
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, source);
    ~BlendScene()
    {
        ::SelectObject(dc, old);
        ::DeleteDC(dc);
        ::DeleteObject(source);
    }
    static void Paint(DrawCanvas& canvas)
    {
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 64; ++x) {
                // Over 64 columns and 32 rows red reaches 252 and green falls to 7, so no channel
                // wraps.
                canvas.RawAt(x, y) = DrawCanvas::Raw(RGB(x * 4, 255 - y * 8, 128));
            }
        }
    }
};

TEST(ImageBlit, OwnBlendMatchesMsimg32)
{
    // Without msimg32's function AlphaBlend falls back to the manager's own blend, and the
    // comparison would set that blend against itself.
    ASSERT_NE(GetDrawHelpers()->m_pfnAlphaBlend, nullptr);
    BlendScene scene;
    // Nothing is scaled here: the whole source at the origin, the whole source at an odd offset,
    // and only its right half, which catches a source offset that is ignored.
    struct Case {
        RECT dest;
        RECT src;
    } cases[] = {{{0, 0, 32, 16}, {0, 0, 32, 16}},
                 {{5, 7, 37, 23}, {0, 0, 32, 16}},
                 {{0, 0, 16, 16}, {16, 0, 32, 16}}};
    for (const Case& c : cases) {
        DrawCanvas system(64, 32, 0);
        DrawCanvas own(64, 32, 0);
        BlendScene::Paint(system);
        BlendScene::Paint(own);
        ASSERT_TRUE(CUTKImageManager::AlphaBlend(system.hdc(), c.dest, scene.dc, c.src));
        ASSERT_TRUE(CUTKImageManager::AlphaBlendOwn(own.hdc(), c.dest, scene.dc, c.src));
        int worst = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 64; ++x) {
                // The whole canvas is compared, so painting outside the destination counts as
                // well. One level is allowed for different rounding.
                worst = std::max(worst, ColourDistance(system.At(x, y), own.At(x, y)));
            }
        }
        EXPECT_LE(worst, 1) << c.dest.left;
    }
    // With msimg32's entry left unbound the manager blends on its own.
    auto* helpers = GetDrawHelpers();
    // The helpers object is shared, so the pointer is saved and put back straight after the one
    // call that needs it missing, with no check in between that could leave the test early.
    const auto bound = helpers->m_pfnAlphaBlend;
    helpers->m_pfnAlphaBlend = nullptr;
    DrawCanvas unbound(64, 32, 0);
    BlendScene::Paint(unbound);
    const RECT all = {0, 0, 32, 16};
    EXPECT_TRUE(CUTKImageManager::AlphaBlend(unbound.hdc(), all, scene.dc, all));
    helpers->m_pfnAlphaBlend = bound;
    DrawCanvas own(64, 32, 0);
    BlendScene::Paint(own);
    ASSERT_TRUE(CUTKImageManager::AlphaBlendOwn(own.hdc(), all, scene.dc, all));
    // At column 20 alpha is 160, so both source and background contribute to the pixel and a plain
    // copy would not pass.
    EXPECT_EQ(unbound.At(20, 8), own.At(20, 8));
}

TEST(ImageBlit, OwnBlendClampsColoursAbove255)
{
    // Not premultiplied: 250 + 255 * (255 - 128) / 255 would pass 255.
    HBITMAP source =
        orvane::test::MakeBitmap32(4, 4, [](int, int) { return 0x80FAFAFAu; });
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, source);
    DrawCanvas canvas(4, 4, RGB(255, 255, 255));
    const RECT all = {0, 0, 4, 4};
    ASSERT_TRUE(CUTKImageManager::AlphaBlendOwn(canvas.hdc(), all, dc, all));
    // The sum is 250 + 127 = 377. Kept in a byte without a limit it would wrap to 121, a dark grey
    // in place of white.
    EXPECT_EQ(canvas.At(1, 1), RGB(255, 255, 255));
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    ::DeleteObject(source);
    // Empty rectangles draw nothing and say so.
    const RECT none = {0, 0, 0, 4};
    EXPECT_FALSE(CUTKImageManager::AlphaBlendOwn(canvas.hdc(), none, canvas.hdc(), all));
}

TEST(ImageBlit, OwnColourKeyMatchesMsimg32)
{
    const COLORREF key = RGB(255, 0, 255);
    HBITMAP source = orvane::test::MakeBitmap32(16, 16, [key](int x, int y) {
        // Every third diagonal has the key colour. The other pixels have a blue of 77 against the
        // key's 255, so none of them can match it by accident.
        return (x + y) % 3 == 0 ? Argb(0, key) : Argb(0, RGB(x * 10, y * 10, 77));
    });
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, source);
    const RECT src = {0, 0, 16, 16};
    // The first rectangle has the source's size at an offset; the second doubles it, so the choice
    // of source pixel in stretching is compared too.
    for (const RECT& dest : {RECT{2, 3, 18, 19}, RECT{0, 0, 32, 32}}) {
        DrawCanvas system(40, 40, RGB(9, 99, 199));
        DrawCanvas own(40, 40, RGB(9, 99, 199));
        ASSERT_TRUE(CUTKImageManager::TransparentBlt(system.hdc(), dest, dc, src, key));
        ASSERT_TRUE(CUTKImageManager::TransparentBltOwn(own.hdc(), dest, dc, src, key));
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 40; ++x) {
                // No tolerance here, unlike the blends: a colour-keyed copy either takes a pixel
                // over unchanged or leaves the target alone, so nothing is rounded.
                ASSERT_EQ(system.At(x, y), own.At(x, y)) << x << "," << y;
            }
        }
    }
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    ::DeleteObject(source);
}

}  // namespace
