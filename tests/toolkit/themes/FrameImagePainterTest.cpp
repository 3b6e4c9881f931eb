// The image frame painter drawn from a frame image set made for the test (every state one
// flat colour): style-text colours and the flat flag, caption images by activity, the border
// parts left to a ribbon caption, caption button faces and glyphs by height and state, and the
// status bar's side strips and corners.
#include "tests/toolkit/common/DrawCanvas.h"
#include "tests/toolkit/themes/FrameImageSet.h"
#include "tests/toolkit/themes/PaintManagerTestDouble.h"
#include "tests/toolkit/themes/SkinFrameDouble.h"
#include "toolkit/themes/CUTKFramePaintManager.h"

#include <windows.h>

#include <gtest/gtest.h>

using orvane::test::DrawCanvas;
using orvane::test::FakeSkinFrame;
using orvane::test::FrameImageSet;
using orvane::test::SkinFrameWindow;
using orvane::test::TestPaintManager;

namespace {

// Draws frames and caption buttons into an off-screen canvas and reads single pixels back, so that
// a pixel tells which image and state, or which border colour, was painted there. Each test calls
// RefreshMetrics while a frame image set is installed, because the refresh brings the style text's
// colours into the painter. A fake frame answers for the window, activity and heights. This colour
// fills the canvas first; the set's image colours have a red of at least 20, so none of them can
// be taken for it.
constexpr COLORREF kBack = RGB(1, 2, 3);

// The three numbers are red, green and blue. No two values are alike, so a swapped index or a
// mix-up of active and inactive shows.
const char kStyle[] = "[Window]\r\n"
                      "BorderActive0=200 0 0\r\n"
                      "BorderActive1=0 200 0\r\n"
                      "BorderActive2=0 0 200\r\n"
                      "BorderActive3=200 200 0\r\n"
                      "BorderInactive0=100 0 0\r\n"
                      "BorderInactive1=0 100 0\r\n"
                      "BorderInactive2=0 0 100\r\n"
                      "BorderInactive3=100 100 0\r\n"
                      "CaptionTextActiveTitle=10 20 30\r\n"
                      "CaptionTextInActive=40 50 60\r\n"
                      "CaptionTextActive=70 80 90\r\n"
                      "FlatFrame=1\r\n";

COLORREF Of(const wchar_t* name, int state)
{
    return FrameImageSet::Colour(name, state);
}

}  // namespace

// The painter is refreshed twice, once with the set installed and once after the inner scope has
// destroyed it. The second refresh must overwrite what the first stored; one that touched only the
// keys it found would fail here.
TEST(FrameImagePainter, MetricsFromTheStyleTextAndNoneWithout)
{
    TestPaintManager owner;
    CUTKFramePaintManager painter(&owner);
    {
        FrameImageSet set(kStyle);
        ASSERT_TRUE(set.Found());
        painter.RefreshMetrics();
        const COLORREF active[4] = {RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200),
                                    RGB(200, 200, 0)};
        const COLORREF inactive[4] = {RGB(100, 0, 0), RGB(0, 100, 0), RGB(0, 0, 100),
                                      RGB(100, 100, 0)};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(painter.m_clrFrameBorderActive[i], active[i]) << i;
            EXPECT_EQ(painter.m_clrFrameBorderInactive[i], inactive[i]) << i;
        }
        EXPECT_EQ(painter.m_clrFrameCaptionTextActiveTitle, RGB(10, 20, 30));
        EXPECT_EQ(painter.m_clrFrameCaptionTextInActive, RGB(40, 50, 60));
        EXPECT_EQ(painter.m_clrFrameCaptionTextActive, RGB(70, 80, 90));
        EXPECT_TRUE(painter.m_bFlatFrame);
        // The height has a floor of 17: a system caption of 15 gives 17, one of 26 stays 26.
        EXPECT_EQ(painter.m_nFrameCaptionHeight, std::max(::GetSystemMetrics(SM_CYCAPTION), 17));
        LOGFONTW font = {};
        ASSERT_TRUE(::GetObjectW(painter.m_fontFrameCaption.m_hObject, sizeof(font), &font));
        EXPECT_EQ(font.lfWeight, FW_NORMAL);
        // A negative lfHeight is a character height and a positive one a cell height, so -12 and
        // 14 pass while -9 and 0 fail.
        EXPECT_TRUE(font.lfHeight <= -11 || font.lfHeight > 0);
    }
    // Without a style text every colour is none and the frame is not flat.
    painter.RefreshMetrics();
    EXPECT_EQ(painter.m_clrFrameBorderActive[0], CLR_NONE);
    EXPECT_EQ(painter.m_clrFrameCaptionTextActive, CLR_NONE);
    EXPECT_FALSE(painter.m_bFlatFrame);
}

// The left image is 10 wide and the right one 12, which leaves columns 10 to 187 of the 200 to the
// centre image. The samples sit on both sides of each joint, so a piece one pixel too wide or too
// narrow fails.
TEST(FrameImagePainter, CaptionImagesByActivity)
{
    FrameImageSet set(kStyle);
    ASSERT_TRUE(set.Found());
    TestPaintManager owner;
    CUTKFramePaintManager painter(&owner);
    painter.RefreshMetrics();
    constexpr int kWidth = 200;
    constexpr int kCaption = 28;
    for (BOOL active : {TRUE, FALSE}) {
        SCOPED_TRACE(active ? "active" : "inactive");
        const int state = active ? 0 : 1;
        // Without WS_SYSMENU the frame has no small icon, which would otherwise cover sampled
        // pixels such as (10, 14).
        SkinFrameWindow window(kWidth, 80, CRect(4, kCaption, 4, 4), WS_POPUP);
        FakeSkinFrame frame;
        frame.window = window.hwnd();
        frame.active = active;
        frame.captionHeight = kCaption;
        DrawCanvas canvas(kWidth, 80, kBack);
        painter.DrawFrame(canvas.dc(), &frame);
        EXPECT_EQ(canvas.At(0, 14), Of(L"FRAMETOPLEFT", state));
        EXPECT_EQ(canvas.At(9, kCaption - 1), Of(L"FRAMETOPLEFT", state));
        EXPECT_EQ(canvas.At(10, 14), Of(L"FRAMETOPCENTER", state));
        EXPECT_EQ(canvas.At(kWidth - 13, 2), Of(L"FRAMETOPCENTER", state));
        EXPECT_EQ(canvas.At(kWidth - 12, 14), Of(L"FRAMETOPRIGHT", state));
        EXPECT_EQ(canvas.At(kWidth - 1, 0), Of(L"FRAMETOPRIGHT", state));
        EXPECT_EQ(frame.ribbonCaptionDraws, 0);
    }
}

// With the caption marked not visible, the painter calls the ribbon's caption drawing once and
// leaves the inside of the caption alone. Of the wider corner images only the 4 pixels over each
// side border remain, and of the centre image only the 4 rows of the top border.
TEST(FrameImagePainter, RibbonCaptionKeepsOnlyTheBorderParts)
{
    FrameImageSet set(kStyle);
    ASSERT_TRUE(set.Found());
    TestPaintManager owner;
    CUTKFramePaintManager painter(&owner);
    painter.RefreshMetrics();
    constexpr int kWidth = 200;
    constexpr int kCaption = 28;
    SkinFrameWindow window(kWidth, 80, CRect(4, 4, 4, 4), WS_POPUP);
    FakeSkinFrame frame;
    frame.window = window.hwnd();
    frame.active = FALSE;
    frame.captionHeight = kCaption;
    frame.captionVisible = FALSE;
    DrawCanvas canvas(kWidth, 80, kBack);
    painter.DrawFrame(canvas.dc(), &frame);
    EXPECT_EQ(frame.ribbonCaptionDraws, 1);
    EXPECT_EQ(canvas.At(3, 14), Of(L"FRAMETOPLEFT", 1));
    EXPECT_EQ(canvas.At(4, 14), kBack);
    EXPECT_EQ(canvas.At(kWidth - 4, 14), Of(L"FRAMETOPRIGHT", 1));
    EXPECT_EQ(canvas.At(kWidth - 5, 14), kBack);
    EXPECT_EQ(canvas.At(kWidth / 2, 3), Of(L"FRAMETOPCENTER", 1));
    EXPECT_EQ(canvas.At(kWidth / 2, 4), kBack);
}

// The height picks the close glyph: 14 takes the 13 pixel image, 15 and 26 the 17 pixel one, 27
// the 23 pixel one. The three flags pick the state and whether a face lies beneath.
TEST(FrameImagePainter, CaptionButtonFaceAndGlyphByHeightAndState)
{
    FrameImageSet set(kStyle);
    ASSERT_TRUE(set.Found());
    TestPaintManager owner;
    CUTKFramePaintManager painter(&owner);
    painter.RefreshMetrics();
    struct Case {
        const char* name;
        int id;
        int height;
        BOOL selected;
        // Pressed without selected has to look like hot: glyph state 1 on face state 0. Both
        // together give glyph state 2 on face state 1.
        BOOL pressed;
        BOOL enabled;
        const wchar_t* glyph;
        int glyphState;
        const wchar_t* face;  // null: no face
        int faceState;
    } const cases[] = {
        {"26 high", SC_CLOSE, 26, FALSE, FALSE, TRUE, L"FRAMECAPTIONCLOSE17", 0, nullptr, 0},
        {"15 high", SC_CLOSE, 15, FALSE, FALSE, TRUE, L"FRAMECAPTIONCLOSE17", 0, nullptr, 0},
        {"14 high", SC_CLOSE, 14, FALSE, FALSE, TRUE, L"FRAMECAPTIONCLOSE13", 0, nullptr, 0},
        {"27 high", SC_CLOSE, 27, FALSE, FALSE, TRUE, L"FRAMECAPTIONCLOSE23", 0, nullptr, 0},
        {"hot", SC_CLOSE, 26, TRUE, FALSE, TRUE, L"FRAMECAPTIONCLOSE17", 1,
         L"FRAMECAPTIONCLOSEBUTTON", 0},
        {"pressed away", SC_CLOSE, 26, FALSE, TRUE, TRUE, L"FRAMECAPTIONCLOSE17", 1,
         L"FRAMECAPTIONCLOSEBUTTON", 0},
        {"pressed", SC_CLOSE, 26, TRUE, TRUE, TRUE, L"FRAMECAPTIONCLOSE17", 2,
         L"FRAMECAPTIONCLOSEBUTTON", 1},
        {"disabled", SC_CLOSE, 26, FALSE, FALSE, FALSE, L"FRAMECAPTIONCLOSE17", 3, nullptr, 0},
        {"disabled and hot", SC_CLOSE, 26, TRUE, FALSE, FALSE, L"FRAMECAPTIONCLOSE17", 3, nullptr,
         0},
        {"shared face", SC_MINIMIZE, 26, TRUE, TRUE, TRUE, L"FRAMECAPTIONMINIMIZE17", 2,
         L"FRAMECAPTIONBUTTON", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawCanvas canvas(60, 40, kBack);
        const CRect rc(5, 5, 5 + 30, 5 + c.height);
        painter.DrawFrameCaptionButton(canvas.dc(), rc, c.id, c.selected, c.pressed, c.enabled);
        EXPECT_EQ(canvas.At(rc.CenterPoint().x, rc.CenterPoint().y), Of(c.glyph, c.glyphState));
        // The pixel (6, 6) lies outside the centred glyph in each row of the table: the widest, 23
        // in a button 30 wide, starts 3 pixels in. It shows the face or the background.
        EXPECT_EQ(canvas.At(rc.left + 1, rc.top + 1),
                  c.face != nullptr ? Of(c.face, c.faceState) : kBack);
        EXPECT_EQ(canvas.At(rc.left - 1, rc.top), kBack);
    }
    // A command without a glyph of its size draws no glyph.
    DrawCanvas canvas(60, 40, kBack);
    // At 14 high the button calls for a 13 pixel minimise glyph, but the set holds only the 17
    // pixel one. The painter must not fall back to another size.
    painter.DrawFrameCaptionButton(canvas.dc(), CRect(5, 5, 35, 19), SC_MINIMIZE, FALSE, FALSE,
                                   TRUE);
    EXPECT_EQ(canvas.At(20, 12), kBack);
}

TEST(FrameImagePainter, SkinnedStatusBarStripsAndCorners)
{
    FrameImageSet set(kStyle);
    ASSERT_TRUE(set.Found());
    TestPaintManager owner;
    CUTKFramePaintManager painter(&owner);
    painter.RefreshMetrics();
    // This has to follow RefreshMetrics: the style text holds FlatFrame=1, so a later refresh
    // would set the flag again.
    painter.m_bFlatFrame = FALSE;
    constexpr int kWidth = 200;
    constexpr int kHeight = 120;
    constexpr int kStatus = 22;
    SkinFrameWindow window(kWidth, kHeight, CRect(4, 28, 4, 4), WS_POPUP);
    FakeSkinFrame frame;
    frame.window = window.hwnd();
    frame.captionHeight = 28;
    frame.statusBar = TRUE;
    frame.statusHeight = kStatus;
    DrawCanvas canvas(kWidth, kHeight, kBack);
    painter.DrawFrame(canvas.dc(), &frame);
    // Row 105: the bar's 22 rows end 4 above the bottom edge at 120, and half of them is 11.
    const int stripY = kHeight - 4 - kStatus / 2;
    EXPECT_EQ(canvas.At(1, stripY), Of(L"STATUSBARLIGHT", 0));
    EXPECT_EQ(canvas.At(3, stripY), Of(L"STATUSBARLIGHT", 0));
    EXPECT_EQ(canvas.At(kWidth - 4, stripY), Of(L"STATUSBARDARK", 0));
    EXPECT_EQ(canvas.At(kWidth - 2, stripY), Of(L"STATUSBARDARK", 0));
    EXPECT_EQ(canvas.At(0, stripY), RGB(200, 0, 0));
    // Above the status bar the side borders keep their colours.
    EXPECT_EQ(canvas.At(1, 40), RGB(0, 200, 0));
    EXPECT_EQ(canvas.At(0, kHeight - 1), Of(L"FRAMEBOTTOMLEFT", 0));
    EXPECT_EQ(canvas.At(4, kHeight - 5), Of(L"FRAMEBOTTOMLEFT", 0));
    EXPECT_EQ(canvas.At(kWidth - 1, kHeight - 1), Of(L"FRAMEBOTTOMRIGHT", 0));
    EXPECT_EQ(canvas.At(kWidth - 5, kHeight - 5), Of(L"FRAMEBOTTOMRIGHT", 0));
}
