// The theme factory and the process-wide theme: unknown numbers make the Default theme with
// the number recorded; a caller's theme is recorded as 8 and refreshed once; installing
// replaces and frees the previous theme exactly once, and installing the installed object
// again only refreshes it; after Done the next accessor makes theme 0.
#include "tests/toolkit/themes/PaintManagerBarDouble.h"
#include "tests/toolkit/themes/PaintManagerTestDouble.h"
#include "toolkit/themes/CUTKDefaultTheme.h"
#include "toolkit/themes/CUTKOffice2007Theme.h"

#include <windows.h>

#include <gtest/gtest.h>

using orvane::test::TestBar;
using orvane::test::TestPaintManager;

namespace {

// The installed theme is process-wide and outlives a test body, so this fixture drops it after
// each test and the next one starts with none installed.
class PaintManagerFactory : public ::testing::Test {
protected:
    void TearDown() override { CUTKPaintManager::Done(); }
};

TEST_F(PaintManagerFactory, UnknownAndUnbuiltNumbersMakeTheDefaultTheme)
{
    // 0 is the Default theme's own number. 9, -1 and 1000 stand for numbers without a class of
    // their own, and the factory answers them with an object rather than null.
    for (int theme : {0, 9, -1, 1000}) {
        CUTKPaintManager* made = CUTKPaintManager::CreateTheme(theme);
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CUTKDefaultTheme))) << theme;
        EXPECT_EQ(made->m_nThemeNumber, theme);
        // The requested number and the theme really built are kept apart: for 9, m_nThemeNumber
        // reads 9 while GetBaseTheme reads 0.
        EXPECT_EQ(made->GetBaseTheme(), 0);
        // CreateTheme does not install what it makes, so Done in TearDown would not reach this
        // object and the test releases it itself.
        made->InternalRelease();
    }
}

TEST_F(PaintManagerFactory, BuiltNumbersMakeTheirOwnThemes)
{
    // 3 is left out because it is also an object of the Default class, and 8 because it marks a
    // caller's theme.
    for (int theme : {1, 2, 4, 5, 6, 7}) {
        CUTKPaintManager* made = CUTKPaintManager::CreateTheme(theme);
        ASSERT_NE(made, nullptr);
        EXPECT_FALSE(made->IsKindOf(RUNTIME_CLASS(CUTKDefaultTheme))) << theme;
        EXPECT_EQ(made->m_nThemeNumber, theme);
        EXPECT_EQ(made->GetBaseTheme(), theme);
        made->InternalRelease();
    }
}

TEST_F(PaintManagerFactory, SetThemeInstallsTheNumberedTheme)
{
    CUTKPaintManager::SetTheme(9);
    // Peek does not create a theme, so a failed install shows up as null here.
    // GetGlobalPaintManager would make theme 0 and hide the failure.
    CUTKPaintManager* installed = CUTKPaintManager::PeekGlobalPaintManager();
    ASSERT_NE(installed, nullptr);
    EXPECT_TRUE(installed->IsKindOf(RUNTIME_CLASS(CUTKDefaultTheme)));
    EXPECT_EQ(installed->m_nThemeNumber, 9);
    EXPECT_EQ(installed->GetBaseTheme(), 0);
    EXPECT_GT(installed->m_nTextHeight, 0) << "installed themes are refreshed";
    EXPECT_EQ(CUTKPaintManager::GetGlobalPaintManager(), installed);
}

TEST_F(PaintManagerFactory, NativeThemeIsThemeThree)
{
    CUTKPaintManager::SetTheme(3);
    CUTKPaintManager* installed = CUTKPaintManager::GetGlobalPaintManager();
    EXPECT_EQ(installed->m_nThemeNumber, 3);
    // Theme 3 shares the Default class with unknown numbers but keeps its own base number, whereas
    // 9 reports base 0.
    EXPECT_EQ(installed->GetBaseTheme(), 3);
    EXPECT_TRUE(installed->IsKindOf(RUNTIME_CLASS(CUTKDefaultTheme)));
    EXPECT_TRUE(installed->GetIconDrawOptions()->bUseFadedIcons) << "the native theme fades icons";
    // What the player changes on it afterwards stays on the installed object.
    installed->GetIconDrawOptions()->bUseFadedIcons = FALSE;
    installed->GetIconDrawOptions()->bOfficeStyleDisabledIcons = FALSE;
    installed->m_bClearTypeTextQuality = TRUE;
    // The text quality is read when the fonts are built, so the flag has no effect on
    // m_fontRegular until this refresh.
    installed->RefreshMetrics();
    LOGFONT font{};
    installed->m_fontRegular.GetLogFont(&font);
    EXPECT_EQ(font.lfQuality, 5);
    // The refresh above must not turn faded icons back on, and the accessor must still return the
    // same object.
    EXPECT_FALSE(CUTKPaintManager::GetGlobalPaintManager()->GetIconDrawOptions()->bUseFadedIcons);
}

TEST_F(PaintManagerFactory, ACallersThemeKeepsEightAndIsRefreshedOnce)
{
    int destroyed = 0;
    auto* own = new TestPaintManager(&destroyed);
    // Installing hands the object over: the test does not release it afterwards.
    CUTKPaintManager::SetCustomTheme(own);
    EXPECT_EQ(CUTKPaintManager::GetGlobalPaintManager(), own);
    EXPECT_EQ(own->m_nThemeNumber, 8);
    EXPECT_EQ(own->m_refreshes, 1);
    EXPECT_EQ(destroyed, 0);
}

TEST_F(PaintManagerFactory, InstallingTwiceFreesTheFirstOnce)
{
    // Separate counters show which of the two objects was destroyed and how often.
    int firstDestroyed = 0;
    int secondDestroyed = 0;
    auto* first = new TestPaintManager(&firstDestroyed);
    auto* second = new TestPaintManager(&secondDestroyed);
    CUTKPaintManager::SetCustomTheme(first);
    CUTKPaintManager::SetCustomTheme(second);
    EXPECT_EQ(firstDestroyed, 1);
    EXPECT_EQ(secondDestroyed, 0);
    EXPECT_EQ(CUTKPaintManager::GetGlobalPaintManager(), second);

    // Installing a numbered theme also replaces a caller's theme. The first counter staying at 1
    // shows that the earlier object is not released again.
    CUTKPaintManager::SetTheme(0);
    EXPECT_EQ(firstDestroyed, 1);
    EXPECT_EQ(secondDestroyed, 1);
}

TEST_F(PaintManagerFactory, InstallingTheInstalledObjectOnlyRefreshesIt)
{
    int destroyed = 0;
    auto* own = new TestPaintManager(&destroyed);
    CUTKPaintManager::SetCustomTheme(own);
    // The number is changed by hand from the recorded 8, so that the second install would betray
    // itself if it recorded 8 again.
    own->m_nThemeNumber = 5;
    CUTKPaintManager::SetCustomTheme(own);
    // Releasing the previous theme without first comparing pointers would destroy the very object
    // being installed.
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(own->m_refreshes, 2);
    EXPECT_EQ(CUTKPaintManager::GetGlobalPaintManager(), own);
    EXPECT_EQ(own->m_nThemeNumber, 5);
}

TEST_F(PaintManagerFactory, AfterDoneTheNextAccessorMakesThemeZero)
{
    int destroyed = 0;
    CUTKPaintManager::SetCustomTheme(new TestPaintManager(&destroyed));
    CUTKPaintManager::Done();
    EXPECT_EQ(destroyed, 1);
    // This check has to come before GetGlobalPaintManager, which would create a theme and leave
    // nothing to observe.
    EXPECT_EQ(CUTKPaintManager::PeekGlobalPaintManager(), nullptr);
    CUTKPaintManager* made = CUTKPaintManager::GetGlobalPaintManager();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CUTKDefaultTheme)));
    EXPECT_EQ(made->m_nThemeNumber, 0);
    EXPECT_GT(made->m_nTextHeight, 0);
    CUTKPaintManager::Done();
    CUTKPaintManager::Done();  // twice is harmless
    EXPECT_EQ(CUTKPaintManager::PeekGlobalPaintManager(), nullptr);
}

TEST_F(PaintManagerFactory, DefaultPopupImageCellIsTighterThanTheBases)
{
    CUTKPaintManager* theme = CUTKPaintManager::CreateTheme(0);
    auto* base = new TestPaintManager();
    TestBar popup(utkBarTypePopup, utkBarPopup);
    popup.SetIconSize(CSize(16, 16));
    struct Case {
        int textHeight;
        CSize defaultCell;
        CSize baseCell;
    } cases[] = {{16, {20, 20}, {20, 22}}, {25, {25, 25}, {29, 25}}, {18, {20, 20}, {22, 22}}};
    for (const Case& c : cases) {
        // The text height is written directly, and neither object is refreshed, because a refresh
        // would replace it with the height of the system font. With 16-pixel icons and height 25
        // the Default cell is 25 by 25, while the base cell is 29 wide, four more than the text
        // height.
        theme->m_nTextHeight = c.textHeight;
        base->m_nTextHeight = c.textHeight;
        EXPECT_EQ(theme->GetPopupBarImageSize(&popup), c.defaultCell) << c.textHeight;
        EXPECT_EQ(base->GetPopupBarImageSize(&popup), c.baseCell) << c.textHeight;
    }
    base->InternalRelease();
    theme->InternalRelease();
}

// Every theme hands out a frame painter, made once on first request; without the ribbon
// library's creator no theme has a ribbon painter.
TEST_F(PaintManagerFactory, FramePainterMadeOnceAndNoRibbonPainter)
{
    CUTKPaintManager* pm = CUTKPaintManager::GetGlobalPaintManager();
    CUTKFramePaintManager* frame = pm->GetFramePaintManager();
    EXPECT_NE(frame, nullptr);
    // The theme keeps the painter it made, so a second request must return the same pointer.
    EXPECT_EQ(pm->GetFramePaintManager(), frame);
    EXPECT_EQ(pm->GetRibbonPainter(), nullptr);
    EXPECT_NE(pm->GetGalleryPaintManager(), nullptr);
    EXPECT_NE(pm->GetSliderPaintManager(), nullptr);
    EXPECT_NE(pm->GetProgressPaintManager(), nullptr);
}


// A ribbon painter that records what the themes do with it.
struct PainterLog {
    int made = 0;
    int refreshed = 0;
    int released = 0;
    // -1 is neither TRUE nor FALSE, so the comparison below fails if the creator has not written a
    // value.
    BOOL fromImages = -1;
    CUTKPaintManager* owner = nullptr;
};
// The creator is a plain function pointer with no room for test state, so it reports through this
// global.
PainterLog g_painterLog;

class LoggedPainter final : public IUTKRibbonPainter {
public:
    void RefreshPainterMetrics() override { ++g_painterLog.refreshed; }
    BOOL DrawGroupedButtonFace(CDC*, IPaintedControl*) override { return FALSE; }
    // The painter deletes itself, so its pointer is dead after this call. The count lives outside
    // the object and can still be read.
    void ReleasePainter() override
    {
        ++g_painterLog.released;
        delete this;
    }
};

IUTKRibbonPainter* CreateLoggedPainter(CUTKPaintManager* owner, BOOL fromImages)
{
    ++g_painterLog.made;
    g_painterLog.fromImages = fromImages;
    g_painterLog.owner = owner;
    return new LoggedPainter();
}

// The ribbon painter through the installed creator: made on the first request (from the
// images for the Office 2007 theme only, when it has them), refreshed once then and with every refresh of the
// theme, released with the theme.
TEST_F(PaintManagerFactory, RibbonPainterMadeByTheInstalledCreator)
{
    struct Case {
        int theme;
        BOOL fromImages;
    };
    UTKSetRibbonPainterCreator(&CreateLoggedPainter);
    for (const Case c : {Case{utkThemeDefault, FALSE}, Case{utkThemeNativeXP, FALSE},
                         Case{utkThemeOffice2003, FALSE}, Case{utkThemeOffice2007, TRUE}}) {
        SCOPED_TRACE(c.theme);
        // Reset once the previous case's theme has been released, so that its release is not
        // counted in this case.
        g_painterLog = PainterLog();
        CUTKPaintManager* theme = CUTKPaintManager::CreateTheme(c.theme);
        theme->RefreshMetrics();
        // A refresh must not create the painter by itself; only the request below does.
        EXPECT_EQ(g_painterLog.made, 0);
        IUTKRibbonPainter* painter = theme->GetRibbonPainter();
        ASSERT_NE(painter, nullptr);
        EXPECT_EQ(theme->GetRibbonPainter(), painter);
        EXPECT_EQ(g_painterLog.made, 1);
        // Without an image set the Office 2007 theme draws as the Office 2003 one it derives
        // from, and so does its ribbon painter.
        const auto* office2007 = dynamic_cast<CUTKOffice2007Theme*>(theme);
        EXPECT_EQ(g_painterLog.fromImages,
                  c.fromImages && office2007 != nullptr && office2007->HasImageSet());
        EXPECT_EQ(g_painterLog.owner, theme);
        // The refresh before the request had no painter to reach, so this one comes from the
        // creation.
        EXPECT_EQ(g_painterLog.refreshed, 1);
        theme->RefreshMetrics();
        EXPECT_EQ(g_painterLog.refreshed, 2);
        EXPECT_EQ(g_painterLog.released, 0);
        theme->InternalRelease();
        EXPECT_EQ(g_painterLog.released, 1);
    }
    // The creator is process-wide. Left installed, it would give later themes a ribbon painter and
    // break the test that expects none.
    UTKSetRibbonPainterCreator(nullptr);
}

}  // namespace
