// Paint managers with a stand-in maker of their gallery, slider and progress painters
// (FakeOwnedPainterMaker.h), the themes' library alone: which painters each theme asks for,
// that a refresh reaches the ones it holds, that each is deleted once and by the maker that made
// it, and that a paint manager made with no maker holds none and still works.
#include "tests/toolkit/common/DebugOutputCatcher.h"
#include "tests/toolkit/themes/FakeOwnedPainterMaker.h"
#include "toolkit/themes/CUTKPaintManager.h"
#include "toolkit/themes/OwnedPainterSeam.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using orvane::test::DebugOutputCatcher;
using orvane::test::FakeOwnedPainterMaker;
using Kind = FakeOwnedPainterMaker::Kind;

struct ThemeCase {
    const char* name;
    int theme;
    BOOL office2007;  // the painters drawn from the linked Office 2007 images
};

const ThemeCase kThemes[] = {
    {"Default", utkThemeDefault, FALSE},
    {"Office", utkThemeOffice, FALSE},
    {"Office 2003", utkThemeOffice2003, FALSE},
    {"Native XP", utkThemeNativeXP, FALSE},
    {"Whidbey", utkThemeWhidbey, FALSE},
    {"Office 2007", utkThemeOffice2007, TRUE},
    {"Ribbon", utkThemeRibbon, TRUE},
    {"Visual Studio 2008", utkThemeVisualStudio2008, FALSE},
};

// The painters a paint manager holds now, as the maker made them (null where it holds none or
// holds something the maker never made).
struct Held {
    const FakeOwnedPainterMaker::Painter* gallery;
    const FakeOwnedPainterMaker::Painter* slider;
    const FakeOwnedPainterMaker::Painter* progress;
};

Held HeldBy(CUTKPaintManager* theme, const FakeOwnedPainterMaker& maker)
{
    return Held{maker.Find(theme->GetGalleryPaintManager()),
                maker.Find(theme->GetSliderPaintManager()),
                maker.Find(theme->GetProgressPaintManager())};
}

// No maker for its lifetime, whatever the test program's start installed.
class NoMaker {
public:
    NoMaker() : m_previous(UTKGetOwnedPainterMaker()) { UTKSetOwnedPainterMaker(nullptr); }
    ~NoMaker() { UTKSetOwnedPainterMaker(m_previous); }
    NoMaker(const NoMaker&) = delete;
    NoMaker& operator=(const NoMaker&) = delete;

private:
    IUTKOwnedPainterMaker* m_previous;
};

TEST(OwnedPainterSeam, EachThemeHoldsThreePaintersOfItsKindRefreshesThemAndDeletesEachOnce)
{
    for (const ThemeCase& c : kThemes) {
        FakeOwnedPainterMaker maker;
        CUTKPaintManager* theme = CUTKPaintManager::CreateTheme(c.theme);
        ASSERT_NE(nullptr, theme) << c.name;
        const Held held = HeldBy(theme, maker);
        ASSERT_NE(nullptr, held.gallery) << c.name;
        ASSERT_NE(nullptr, held.slider) << c.name;
        ASSERT_NE(nullptr, held.progress) << c.name;
        EXPECT_EQ(Kind::Gallery, held.gallery->kind) << c.name;
        EXPECT_EQ(Kind::Slider, held.slider->kind) << c.name;
        EXPECT_EQ(Kind::Progress, held.progress->kind) << c.name;
        for (const auto* painter : {held.gallery, held.slider, held.progress}) {
            EXPECT_EQ(theme, painter->owner) << c.name << " " << painter->number;
            EXPECT_EQ(c.office2007, painter->office2007) << c.name << " " << painter->number;
            EXPECT_EQ(0, painter->deletes) << c.name << " " << painter->number;
        }
        // The plain ones the base made first are gone once replaced; the rest are held.
        const size_t made = c.office2007 ? 6u : 3u;
        EXPECT_EQ(made, maker.Painters().size()) << c.name;
        for (const FakeOwnedPainterMaker::Painter& painter : maker.Painters()) {
            const bool isHeld =
                &painter == held.gallery || &painter == held.slider || &painter == held.progress;
            EXPECT_EQ(isHeld ? 0 : 1, painter.deletes) << c.name << " " << painter.number;
        }

        // A refresh of the metrics reaches the three held, together.
        const std::string refresh = "refresh " + std::to_string(held.gallery->number) + " " +
                                    std::to_string(held.slider->number) + " " +
                                    std::to_string(held.progress->number);
        maker.calls.clear();
        const int before = held.slider->refreshes;
        theme->RefreshMetrics();
        EXPECT_EQ(std::vector<std::string>{refresh}, maker.calls) << c.name;
        EXPECT_EQ(before + 1, held.slider->refreshes) << c.name;

        theme->InternalRelease();
        for (const FakeOwnedPainterMaker::Painter& painter : maker.Painters()) {
            EXPECT_EQ(1, painter.deletes) << c.name << " " << painter.number;
        }
        EXPECT_EQ(0, maker.strangerDeletes) << c.name;
    }
}

TEST(OwnedPainterSeam, TheOffice2007PaintersAreMadeAndRefreshedBeforeTheBaseOnesGo)
{
    FakeOwnedPainterMaker maker;
    CUTKPaintManager* theme = CUTKPaintManager::CreateTheme(utkThemeOffice2007);
    ASSERT_NE(nullptr, theme);
    // Each image-drawn painter is made before the plain one it replaces is deleted, and the
    // three are refreshed together before the theme's own refresh reads them.
    const std::vector<std::string> expected = {
        "make gallery 0",
        "make slider 1",
        "make progress 2",
        "make gallery 3 office2007",
        "delete gallery 0",
        "make slider 4 office2007",
        "delete slider 1",
        "make progress 5 office2007",
        "delete progress 2",
        "refresh 3 4 5",
    };
    EXPECT_EQ(expected, maker.calls);
    theme->InternalRelease();
}

TEST(OwnedPainterSeam, ThePaintersGoBackToTheMakerThatMadeThem)
{
    FakeOwnedPainterMaker first;
    CUTKPaintManager* theme = CUTKPaintManager::CreateTheme(utkThemeOffice2007);
    ASSERT_NE(nullptr, theme);
    {
        // Another maker installed meanwhile makes the painters of paint managers made after it,
        // never refreshes or deletes those of one made before.
        FakeOwnedPainterMaker second;
        first.calls.clear();
        theme->RefreshMetrics();
        theme->InternalRelease();
        EXPECT_EQ(std::vector<std::string>{}, second.calls);
        EXPECT_EQ(0, second.strangerDeletes);
    }
    // Deleted in the reverse order of the members that hold them.
    EXPECT_EQ((std::vector<std::string>{"refresh 3 4 5", "delete progress 5", "delete slider 4",
                                        "delete gallery 3"}),
              first.calls);
    for (const FakeOwnedPainterMaker::Painter& painter : first.Painters()) {
        EXPECT_EQ(1, painter.deletes) << painter.number;
    }
}

TEST(OwnedPainterSeam, MadeWithNoMakerAThemeHoldsNoPaintersAndSaysSo)
{
    for (const ThemeCase& c : kThemes) {
        const NoMaker none;
        DebugOutputCatcher trace;
        DebugOutputCatcher::Clear();
        CUTKPaintManager* theme = CUTKPaintManager::CreateTheme(c.theme);
        ASSERT_NE(nullptr, theme) << c.name;
        EXPECT_TRUE(trace.Contains(L"no maker is installed")) << c.name;
        EXPECT_EQ(nullptr, theme->GetGalleryPaintManager()) << c.name;
        EXPECT_EQ(nullptr, theme->GetSliderPaintManager()) << c.name;
        EXPECT_EQ(nullptr, theme->GetProgressPaintManager()) << c.name;
        // A maker installed afterwards is not this paint manager's: it is asked nothing.
        FakeOwnedPainterMaker later;
        theme->RefreshMetrics();
        EXPECT_EQ(nullptr, theme->GetSliderPaintManager()) << c.name;
        theme->InternalRelease();
        EXPECT_EQ(std::vector<std::string>{}, later.calls) << c.name;
    }
}

}  // namespace
