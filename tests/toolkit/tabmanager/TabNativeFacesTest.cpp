// The native colour set's kept tab faces, pages and buttons: strips of every appearance and
// every position, with normal, hot, selected, first and last tabs and navigate buttons, drawn
// again and again through the part cache look exactly as with the cache off; the cache holds
// parts within its bound and is emptied by a refresh (a change of style or colours).
#include "tests/toolkit/common/DrawCanvas.h"
#include "tests/toolkit/common/ThemeRun.h"
#include "tests/toolkit/tabmanager/TabHost.h"
#include "toolkit/common/CUTKThemePartCache.h"
#include "toolkit/tabmanager/CUTKTabPaintManagerColorSets.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

using orvane::test::ClassicRun;
using orvane::test::DrawCanvas;
using orvane::test::TabHost;
using PM = CUTKTabPaintManager;

namespace {

class NativeStrip : public TabHost {
public:
    NativeStrip(int appearance, int position, BOOL cached)
    {
        m_paint->SetAppearance(appearance);
        m_paint->SetColor(8);
        m_paint->SetPosition(position);
        // Layout 0 scrolls: the strip is too short for its tabs and shows navigate buttons.
        m_paint->SetLayout(PM::layoutAutoSize);
        Cache().SetEnabled(cached);
        for (int i = 0; i < 12; ++i) {
            AddItem(-1)->SetCaption(i % 3 == 0 ? L"A longer caption" : L"Tab");
        }
        SetCurSel(2);
        m_pHighlighted = GetItem(4);
        LayOut(kBounds);
    }
    CUTKThemePartCache& Cache()
    {
        return static_cast<PM::CColorSetWinNative*>(m_paint->GetColorSet())->GetPartCache();
    }
    void Draw(DrawCanvas& canvas) { m_paint->DrawTabControl(this, canvas.dc(), kBounds); }

    static constexpr int kWidth = 320;
    static constexpr int kHeight = 260;
    static inline const CRect kBounds{0, 0, kWidth, kHeight};
};

int Differing(DrawCanvas& a, DrawCanvas& b)
{
    int differing = 0;
    for (int y = 0; y < NativeStrip::kHeight; ++y) {
        for (int x = 0; x < NativeStrip::kWidth; ++x) {
            differing += a.At(x, y) != b.At(x, y) ? 1 : 0;
        }
    }
    return differing;
}

}  // namespace

TEST(TabNativeFaces, KeptFacesDrawLikeTheThemeInEveryAppearanceAndPosition)
{
    struct Case {
        int appearance;
        int position;
    };
    std::vector<Case> cases;
    for (int appearance = 0; appearance < 10; ++appearance) {
        cases.push_back({appearance, PM::positionTop});
    }
    for (int position : {PM::positionBottom, PM::positionLeft, PM::positionRight}) {
        cases.push_back({0, position});
    }
    for (const Case& c : cases) {
        const std::string what = "appearance " + std::to_string(c.appearance) + " position " +
                                 std::to_string(c.position);
        NativeStrip plain(c.appearance, c.position, FALSE);
        DrawCanvas expected(NativeStrip::kWidth, NativeStrip::kHeight,
                            RGB(1, 2, 3));
        plain.Draw(expected);
        EXPECT_EQ(plain.Cache().GetEntryCount(), 0u) << what;

        NativeStrip cached(c.appearance, c.position, TRUE);
        // The first drawing is direct, the second keeps the parts, the third copies them.
        for (int round = 1; round <= 3; ++round) {
            DrawCanvas canvas(NativeStrip::kWidth, NativeStrip::kHeight,
                              RGB(1, 2, 3));
            cached.Draw(canvas);
            EXPECT_EQ(Differing(canvas, expected), 0) << what << " round " << round;
        }
        EXPECT_LE(cached.Cache().GetByteCount(), cached.Cache().GetMaxBytes()) << what;
        EXPECT_LE(cached.Cache().GetEntryCount(), cached.Cache().GetMaxEntries()) << what;
        if (ClassicRun()) {
            EXPECT_EQ(cached.Cache().GetEntryCount(), 0u) << what << ": classic faces";
        }
    }
}

TEST(TabNativeFaces, RefreshEmptiesTheKeptParts)
{
    NativeStrip strip(0, PM::positionTop, TRUE);
    DrawCanvas canvas(NativeStrip::kWidth, NativeStrip::kHeight, RGB(1, 2, 3));
    strip.Draw(canvas);
    strip.Draw(canvas);
    if (ClassicRun()) {
        EXPECT_EQ(strip.Cache().GetEntryCount(), 0u);
        return;
    }
    // Faces, page and navigate buttons.
    EXPECT_GE(strip.Cache().GetEntryCount(), 4u);
    strip.m_paint->RefreshMetrics();
    EXPECT_EQ(strip.Cache().GetEntryCount(), 0u);
    EXPECT_EQ(strip.Cache().GetByteCount(), 0u);
    // Turned faces are kept from the first drawing; a refresh empties them as well.
    NativeStrip left(0, PM::positionLeft, TRUE);
    left.Draw(canvas);
    EXPECT_GE(left.Cache().GetEntryCount(), 2u);
    left.m_paint->RefreshMetrics();
    EXPECT_EQ(left.Cache().GetEntryCount(), 0u);
}
