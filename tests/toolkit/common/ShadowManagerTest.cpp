// Drop shadows of real popups under Xvfb. Layered windows are not composited there, so the
// tests read the bitmap handed to UpdateLayeredWindow (through a recording entry that passes
// the call on) and the shadow windows' rectangles, styles, regions and visibility; only the
// solid strips are read back from the screen.
#include "platform/framework/window/FrameworkWindows.h"
#include "toolkit/common/CUTKColorManager.h"
#include "toolkit/common/CUTKHookManager.h"
#include "toolkit/common/CUTKShadowManager.h"
#include "toolkit/common/ShadowPixels.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

// What one UpdateLayeredWindow call was given. The pixels stay empty when the source bitmap is not
// a 32-bit DIB section of exactly the window's size, so tests check the pixel count or read
// through AlphaAt.
struct LayeredUpdate {
    int cx = 0;
    int cy = 0;
    std::vector<DWORD> pixels;  // top row first
    BLENDFUNCTION blend{};
    DWORD flags = 0;
    BOOL hadDestination = FALSE;
};

// Holds the latest update of each window; a later call replaces the earlier one. The recorder is a
// plain function pointer without a context argument, which is why its state is global.
std::map<HWND, LayeredUpdate> g_updates;
CUTKShadowManager::PFNUPDATELAYEREDWINDOW g_realUpdate = nullptr;

// Stands in for the manager's UpdateLayeredWindow entry: it copies the arguments and pixels, then
// forwards the call unchanged and returns the real result, so the shadow windows behave as usual.
BOOL WINAPI RecordUpdate(HWND hWnd, HDC dst, POINT* ptDst, SIZE* size, HDC src, POINT* ptSrc,
                         COLORREF key, BLENDFUNCTION* blend, DWORD flags)
{
    LayeredUpdate update;
    update.cx = size->cx;
    update.cy = size->cy;
    update.blend = *blend;
    update.flags = flags;
    update.hadDestination = dst != nullptr || ptDst != nullptr;
    DIBSECTION section{};
    HGDIOBJ bitmap = ::GetCurrentObject(src, OBJ_BITMAP);
    // GetObjectW fills a whole DIBSECTION just for DIB sections; for other bitmaps it returns the
    // smaller BITMAP size. The check therefore guards the use of bmBits below.
    if (::GetObjectW(bitmap, sizeof(section), &section) == sizeof(section) &&
        section.dsBm.bmBitsPixel == 32 && section.dsBm.bmWidth == size->cx &&
        section.dsBm.bmHeight == size->cy) {
        const auto* bits = static_cast<const DWORD*>(section.dsBm.bmBits);
        // A positive height means that the bottom row comes first in memory. With 4 rows, y = 0 is
        // then read from row 3. Rows of 32-bit pixels need no padding, so row * cx finds their
        // start.
        const bool bottomUp = section.dsBmih.biHeight > 0;
        for (int y = 0; y < size->cy; ++y) {
            const int row = bottomUp ? size->cy - 1 - y : y;
            update.pixels.insert(update.pixels.end(), bits + row * size->cx,
                                 bits + (row + 1) * size->cx);
        }
    }
    g_updates[hWnd] = update;
    return g_realUpdate(hWnd, dst, ptDst, size, src, ptSrc, key, blend, flags);
}

// Alpha is the top byte of a pixel. The checked access throws when the index is past the end, so
// an update without pixels fails the test instead of reading foreign memory. In a strip 100 wide,
// (50, 3) is index 350.
int AlphaAt(const LayeredUpdate& update, int x, int y)
{
    return static_cast<int>(update.pixels.at(static_cast<size_t>(y * update.cx + x)) >> 24);
}

CRect WindowRect(HWND hWnd)
{
    CRect rect;
    ::GetWindowRect(hWnd, &rect);
    return rect;
}

// Handles what is queued at the moment, paint messages included, and returns without waiting for
// more.
void Pump()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::DispatchMessageW(&msg);
    }
}

// For looking at: the shadow bitmap over white, 8 times enlarged (a PPM the caller turns into
// a PNG), when ORVANE_SHADOW_OUT names a folder.
void WriteOverWhite(const LayeredUpdate& update, const char* name)
{
    const char* folder = std::getenv("ORVANE_SHADOW_OUT");
    if (folder == nullptr || update.pixels.empty()) {
        return;
    }
    const int scale = 8;
    const std::string path = std::string(folder) + "\\" + name + ".ppm";
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return;
    }
    std::fprintf(file, "P6\n%d %d\n255\n", update.cx * scale, update.cy * scale);
    for (int y = 0; y < update.cy * scale; ++y) {
        for (int x = 0; x < update.cx * scale; ++x) {
            // Integer division repeats each source pixel over an 8 x 8 square: output column 17
            // shows source column 2.
            const DWORD p = update.pixels[static_cast<size_t>((y / scale) * update.cx + x / scale)];
            // The colours are premultiplied by alpha, so putting them over white just adds the
            // uncovered part: a channel of 0 at alpha 60 becomes 195. The sum fits a byte as long
            // as no channel exceeds its alpha.
            const int uncovered = 255 - static_cast<int>(p >> 24);
            const unsigned char rgb[3] = {
                static_cast<unsigned char>(((p >> 16) & 0xFF) + uncovered),
                static_cast<unsigned char>(((p >> 8) & 0xFF) + uncovered),
                static_cast<unsigned char>((p & 0xFF) + uncovered)};
            std::fwrite(rgb, 1, 3, file);
        }
    }
    std::fclose(file);
}

class ShadowManagerTest : public testing::Test {
protected:
    void SetUp() override
    {
        g_updates.clear();
        // Created with new because the manager is reference counted. The fixture holds the first
        // reference and gives it back in TearDown.
        m_manager = new CUTKShadowManager;
        // Xvfb runs at 24 bits: layered shadows are possible.
        ASSERT_NE(nullptr, m_manager->m_updateLayeredWindow);
        ASSERT_TRUE(m_manager->m_alphaShadows);
        // The real entry has to be saved before it is replaced, or RecordUpdate would end up
        // calling itself.
        g_realUpdate = m_manager->m_updateLayeredWindow;
        m_manager->m_updateLayeredWindow = &RecordUpdate;
        // The session's drop-shadow setting is off and must not be changed: draw regardless.
        m_manager->m_options = CUTKShadowManager::optionAlways;
    }
    void TearDown() override
    {
        // Owners go first, because their shadows hold references to the manager; the count can be
        // 1 only after the shadows are gone. Some tests destroy their owners themselves, hence the
        // IsWindow check.
        for (HWND owner : m_owners) {
            if (::IsWindow(owner)) {
                ::DestroyWindow(owner);
            }
        }
        EXPECT_TRUE(m_manager->GetShadows().IsEmpty());
        EXPECT_EQ(1, static_cast<LONG>(m_manager->m_dwRef));
        m_manager->InternalRelease();
    }
    // Makes a visible popup without a parent and remembers it, so that TearDown can destroy it
    // even when an assertion ends the test early.
    HWND MakeOwner(const CRect& rect, DWORD exStyle = 0)
    {
        HWND owner = ::CreateWindowExW(exStyle, L"STATIC", L"", WS_POPUP | WS_VISIBLE | SS_WHITERECT,
                                       rect.left, rect.top, rect.Width(), rect.Height(), nullptr,
                                       nullptr, nullptr, nullptr);
        m_owners.push_back(owner);
        return owner;
    }
    // Copies the manager's list in its order, on which the tests rely: for each SetShadow call the
    // bottom strip, then the right one, then the corner if there is one. The pointers are not
    // owned and must not be used once the shadows have been removed.
    std::vector<CUTKShadowManager::CShadowWnd*> Shadows() const
    {
        std::vector<CUTKShadowManager::CShadowWnd*> shadows;
        const auto& list = m_manager->GetShadows();
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
            shadows.push_back(list.GetNext(pos));
        }
        return shadows;
    }

    CUTKShadowManager* m_manager = nullptr;
    std::vector<HWND> m_owners;
};

TEST_F(ShadowManagerTest, HundredPixelPopupCastsLayeredStrips)
{
    HWND owner = MakeOwner(CRect(100, 100, 200, 200));
    m_manager->SetShadow(CWnd::FromHandle(owner), CRect(0, 0, 0, 0), nullptr);
    const auto shadows = Shadows();
    ASSERT_EQ(2u, shadows.size());
    // The fixture's own reference plus two makes 3.
    EXPECT_EQ(3, static_cast<LONG>(m_manager->m_dwRef));  // one reference per shadow

    // The strips are 4 pixels thick and start 4 pixels in from the owner's corner. The right strip
    // ends at y = 200, where the bottom one begins, so the square at the lower right belongs to
    // the bottom strip alone and is not darkened twice.
    struct Expect {
        int kind;
        CRect rect;
        POINT nearPixel;  // next to the owner, in the middle of the strip
        POINT farPixel;   // the outermost one
        const char* name;
    } expected[] = {
        {ShadowPixels::kindBottom, CRect(104, 200, 204, 204), {50, 0}, {50, 3}, "bottom"},
        {ShadowPixels::kindRight, CRect(200, 104, 204, 200), {0, 50}, {3, 50}, "right"},
    };
    for (size_t i = 0; i < 2; ++i) {
        const Expect& e = expected[i];
        CUTKShadowManager::CShadowWnd* shadow = shadows[i];
        EXPECT_EQ(e.kind, shadow->m_kind);
        EXPECT_EQ(owner, shadow->m_owner);
        EXPECT_EQ(e.rect, WindowRect(shadow->m_hWnd)) << e.name;
        EXPECT_TRUE(::IsWindowVisible(shadow->m_hWnd));
        // WS_EX_TOPMOST is in the mask but not in the expected value: the shadow of an ordinary
        // popup must not be topmost.
        EXPECT_EQ(static_cast<DWORD>(WS_EX_LAYERED | WS_EX_TOOLWINDOW),
                  static_cast<DWORD>(::GetWindowLongW(shadow->m_hWnd, GWL_EXSTYLE)) &
                      (WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TOPMOST));
        // Clicks go through to what lies below.
        EXPECT_EQ(HTTRANSPARENT, ::SendMessageW(shadow->m_hWnd, WM_NCHITTEST, 0,
                                                MAKELPARAM(e.rect.left + 1, e.rect.top + 1)));
        ASSERT_EQ(1u, g_updates.count(shadow->m_hWnd)) << e.name;
        const LayeredUpdate& update = g_updates[shadow->m_hWnd];
        EXPECT_EQ(e.rect.Width(), update.cx);
        EXPECT_EQ(e.rect.Height(), update.cy);
        ASSERT_EQ(static_cast<size_t>(update.cx * update.cy), update.pixels.size());
        // Without a destination point UpdateLayeredWindow leaves the window where it is, so the
        // position checked above comes from the window's own placement.
        EXPECT_FALSE(update.hadDestination);
        EXPECT_EQ(static_cast<DWORD>(ULW_ALPHA), update.flags);
        EXPECT_EQ(AC_SRC_OVER, update.blend.BlendOp);
        // A constant alpha of 255 leaves the blending to the alpha of the single pixels.
        EXPECT_EQ(255, update.blend.SourceConstantAlpha);
        EXPECT_EQ(AC_SRC_ALPHA, update.blend.AlphaFormat);
        // Option bit 0: the lighter shading.
        EXPECT_EQ(60, AlphaAt(update, e.nearPixel.x, e.nearPixel.y)) << e.name;
        EXPECT_EQ(15, AlphaAt(update, e.farPixel.x, e.farPixel.y)) << e.name;
        WriteOverWhite(update, (std::string("shadow-") + e.name + "-light").c_str());
    }
    // The owner is hooked by both shadows.
    ASSERT_NE(nullptr, GetHookManager()->Lookup(owner));
    EXPECT_EQ(2, GetHookManager()->Lookup(owner)->GetClientCount());
}

TEST_F(ShadowManagerTest, ShadowsFollowTheGrowingOwner)
{
    // The bottom strip widens from 100 to 120 and drops to y = 210; the right one grows from 96 to
    // 106 rows. In the mirrored case the additional 20 columns go to the left, 104 - 20 = 84, and
    // the right strip keeps its x.
    struct Case {
        DWORD exStyle;
        CRect bottom;
        CRect right;
    } cases[] = {
        // Grown by 20 to the right and 10 down.
        {0, CRect(104, 210, 224, 214), CRect(220, 104, 224, 210)},
        // Mirrored: the bottom strip grows to the left, the right strip stays.
        {WS_EX_LAYOUTRTL, CRect(84, 210, 204, 214), CRect(200, 104, 204, 210)},
    };
    for (const Case& c : cases) {
        // Emptied for each case so that no update recorded for an earlier window can satisfy the
        // checks.
        g_updates.clear();
        m_manager->m_options = CUTKShadowManager::optionAlways;
        HWND owner = MakeOwner(CRect(100, 100, 200, 200), c.exStyle);
        m_manager->SetShadow(CWnd::FromHandle(owner), CRect(0, 0, 0, 0), nullptr);
        // Taken before the owner grows and used afterwards: OffsetShadow has to move and redraw
        // the existing shadow windows, not replace them.
        const auto shadows = Shadows();
        ASSERT_EQ(2u, shadows.size());
        // The normal shading from here on: the strips are rendered again at their new size.
        m_manager->m_options = 0;
        ::SetWindowPos(owner, nullptr, 0, 0, 120, 110, SWP_NOMOVE | SWP_NOZORDER);
        // The owner is resized first; the caller then passes the same growth, 20 and 10, for the
        // strips.
        m_manager->OffsetShadow(CWnd::FromHandle(owner), 20, 10);
        EXPECT_EQ(c.bottom, WindowRect(shadows[0]->m_hWnd));
        EXPECT_EQ(c.right, WindowRect(shadows[1]->m_hWnd));
        const LayeredUpdate& bottom = g_updates[shadows[0]->m_hWnd];
        ASSERT_EQ(120, bottom.cx);
        // Twice the 60 and 15 that the lighter shading gives at the same distance from the owner.
        EXPECT_EQ(120, AlphaAt(bottom, 60, 0));
        EXPECT_EQ(30, AlphaAt(bottom, 60, 3));
        // Looking up a second window may insert into the map, but std::map keeps references to its
        // elements valid, so "bottom" can still be used.
        const LayeredUpdate& right = g_updates[shadows[1]->m_hWnd];
        ASSERT_EQ(106, right.cy);
        EXPECT_EQ(120, AlphaAt(right, 0, 50));
        EXPECT_EQ(30, AlphaAt(right, 3, 50));
        // The mirrored case would overwrite the pictures under the same names.
        if (c.exStyle == 0) {
            WriteOverWhite(bottom, "shadow-bottom");
            WriteOverWhite(right, "shadow-right");
        }
        ::DestroyWindow(owner);
    }
}

TEST_F(ShadowManagerTest, TinyPopupStripsStayInsideTheirBitmaps)
{
    // 3 pixels wide and 6 high: a 3 x 4 bottom strip and a 4 x 2 right strip.
    HWND owner = MakeOwner(CRect(100, 100, 103, 106));
    m_manager->SetShadow(CWnd::FromHandle(owner), CRect(0, 0, 0, 0), nullptr);
    const auto shadows = Shadows();
    ASSERT_EQ(2u, shadows.size());
    const LayeredUpdate& bottom = g_updates[shadows[0]->m_hWnd];
    const LayeredUpdate& right = g_updates[shadows[1]->m_hWnd];
    // 3 x 4 = 12 pixels below. On the right the strip starts 4 rows down an owner 6 high, which
    // leaves 2 rows, and 4 x 2 = 8 pixels.
    ASSERT_EQ(12u, bottom.pixels.size());
    ASSERT_EQ(8u, right.pixels.size());
    // Comparing whole bitmaps with the renderer's output also shows that the pixels reach the
    // window in the right row order.
    const std::vector<DWORD> expectedBottom =
        ShadowPixels::Render(ShadowPixels::kindBottom, 3, 4, TRUE, 0);
    const std::vector<DWORD> expectedRight =
        ShadowPixels::Render(ShadowPixels::kindRight, 4, 2, TRUE, 0);
    EXPECT_EQ(expectedBottom, bottom.pixels);
    EXPECT_EQ(expectedRight, right.pixels);
    // Outer columns are the strip's ends, the middle one the next column in.
    EXPECT_EQ(12, AlphaAt(bottom, 0, 0));
    // Both ends fade, and with three columns the middle one is just one step from either end. It
    // therefore reaches 24, not the 60 found in the middle of a long strip.
    EXPECT_EQ(24, AlphaAt(bottom, 1, 0));
    EXPECT_EQ(12, AlphaAt(bottom, 2, 0));
}

TEST_F(ShadowManagerTest, ShapedPopupGetsACornerPixel)
{
    // A popup whose window region is not a rectangle (a notch cut from its top-left corner).
    HWND owner = MakeOwner(CRect(100, 100, 200, 200));
    CRgn shape;
    CRgn notch;
    shape.CreateRectRgn(0, 0, 100, 100);
    notch.CreateRectRgn(0, 0, 10, 10);
    ::CombineRgn(shape, shape, notch, RGN_DIFF);
    // After a successful SetWindowRgn the system owns the region. Detach gives up the handle so
    // that the CRgn does not delete it as well.
    ASSERT_NE(0, ::SetWindowRgn(owner, static_cast<HRGN>(shape.Detach()), FALSE));
    m_manager->SetShadow(CWnd::FromHandle(owner), CRect(0, 0, 0, 0), nullptr);
    const auto shadows = Shadows();
    // The usual two strips come first and the corner is added as the third.
    ASSERT_EQ(3u, shadows.size());
    EXPECT_EQ(ShadowPixels::kindCorner, shadows[2]->m_kind);
    // One pixel, the last one inside the owner's lower right corner, not outside it like the
    // strips.
    EXPECT_EQ(CRect(199, 199, 200, 200), WindowRect(shadows[2]->m_hWnd));
    // The corner lies inside its own owner, which it is not cut against.
    EXPECT_FALSE(shadows[2]->m_regionSet);
    const LayeredUpdate& corner = g_updates[shadows[2]->m_hWnd];
    ASSERT_EQ(1u, corner.pixels.size());
    EXPECT_EQ(60, AlphaAt(corner, 0, 0));
}

// Does without the fixture, because the screen depth has to be replaced before the manager is
// constructed.
TEST(ShadowManagerScreen, LowColourScreenGetsSolidStrips)
{
    struct Case {
        int bits;
        BOOL alpha;
    } cases[] = {{8, FALSE}, {4, FALSE}, {16, TRUE}, {32, TRUE}};
    for (const Case& c : cases) {
        // A lambda converts to a plain function pointer only without captures, and a static can be
        // used without one. The value is assigned separately since a static's initializer runs
        // just once, not for each case.
        static int bits = 0;
        bits = c.bits;
        CUTKColorManager::SystemHooks hooks;
        hooks.pfnScreenBitsPerPixel = [] { return bits; };
        GetColorManager()->SetHooks(hooks);
        auto* manager = new CUTKShadowManager;
        // The default hooks return right after construction. The manager keeps the decision it
        // made then, and a failing check cannot leave the false depth behind.
        GetColorManager()->SetHooks(CUTKColorManager::SystemHooks{});
        EXPECT_EQ(c.alpha, manager->m_alphaShadows) << c.bits;
        // Solid strips are 2 pixels thick, layered ones 4.
        EXPECT_EQ(c.alpha ? 4 : 2, manager->GetThickness());
        manager->InternalRelease();
    }
}

TEST_F(ShadowManagerTest, SolidStripsWithoutAlpha)
{
    // Switches to solid strips after construction, as if the screen had few colours. SetUp's
    // optionAlways is still set, and the strips need it.
    m_manager->m_alphaShadows = FALSE;
    HWND owner = MakeOwner(CRect(600, 400, 700, 500), WS_EX_TOPMOST);
    m_manager->SetShadow(CWnd::FromHandle(owner), CRect(0, 0, 0, 0), nullptr);
    const auto shadows = Shadows();
    ASSERT_EQ(2u, shadows.size());
    // With a thickness of 2 the strips start 2 pixels in: 600 + 2 = 602 and 400 + 2 = 402.
    EXPECT_EQ(CRect(602, 500, 702, 502), WindowRect(shadows[0]->m_hWnd));
    EXPECT_EQ(CRect(700, 402, 702, 500), WindowRect(shadows[1]->m_hWnd));
    for (auto* shadow : shadows) {
        ::UpdateWindow(shadow->m_hWnd);
        // No layered style this time, and the topmost style is taken over from the owner.
        EXPECT_EQ(static_cast<DWORD>(WS_EX_TOOLWINDOW | WS_EX_TOPMOST),
                  static_cast<DWORD>(::GetWindowLongW(shadow->m_hWnd, GWL_EXSTYLE)) &
                      (WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TOPMOST));
    }
    // Solid strips paint themselves, so the recorded entry must not have been called.
    EXPECT_TRUE(g_updates.empty());
    Pump();
    const COLORREF shadowColor = GetColorManager()->GetColor(16);
    HDC screen = ::GetDC(nullptr);
    // Reads both rows of the bottom strip, then the outer column of the right one, to show that
    // the colour fills the full thickness.
    EXPECT_EQ(shadowColor, ::GetPixel(screen, 650, 500));
    EXPECT_EQ(shadowColor, ::GetPixel(screen, 650, 501));
    EXPECT_EQ(shadowColor, ::GetPixel(screen, 701, 450));
    ::ReleaseDC(nullptr, screen);
}

TEST_F(ShadowManagerTest, HidesAndShowsWithItsOwnerWithoutActivation)
{
    HWND owner = MakeOwner(CRect(100, 100, 200, 200));
    m_manager->SetShadow(CWnd::FromHandle(owner), CRect(0, 0, 0, 0), nullptr);
    const auto shadows = Shadows();
    ASSERT_EQ(2u, shadows.size());
    // Another window is active; the owner only shows and hides without activation.
    HWND active = MakeOwner(CRect(300, 300, 360, 360));
    ::SetForegroundWindow(active);
    ::SetActiveWindow(active);
    const HWND activeBefore = ::GetActiveWindow();
    ASSERT_EQ(active, activeBefore);
    // Both ways of showing a window without activating it are tried, each after a hide, so every
    // step changes the visibility.
    struct Step {
        int show;
        BOOL visible;
    } steps[] = {{SW_HIDE, FALSE}, {SW_SHOWNOACTIVATE, TRUE}, {SW_HIDE, FALSE},
                 {SW_SHOWNA, TRUE}};
    for (const Step& step : steps) {
        ::ShowWindow(owner, step.show);
        // The same shadow objects are checked throughout: hiding the owner hides their windows but
        // must not destroy them.
        for (auto* shadow : shadows) {
            EXPECT_EQ(step.visible, ::IsWindowVisible(shadow->m_hWnd)) << step.show;
        }
        EXPECT_EQ(activeBefore, ::GetActiveWindow()) << step.show;
    }
}

TEST_F(ShadowManagerTest, OwnerDestroyedOrShadowRemoved)
{
    for (BOOL destroyOwner : {TRUE, FALSE}) {
        HWND owner = MakeOwner(CRect(100, 100, 200, 200));
        // Read before the shadows hook the owner, to check later that removing them puts the
        // window procedure back.
        const LONG_PTR ownProc = ::GetWindowLongPtrW(owner, GWLP_WNDPROC);
        m_manager->SetShadow(CWnd::FromHandle(owner), CRect(0, 0, 0, 0), nullptr);
        // Handles are collected instead of shadow pointers, because the objects may be gone by the
        // time the windows are checked.
        std::vector<HWND> windows;
        for (auto* shadow : Shadows()) {
            windows.push_back(shadow->m_hWnd);
        }
        ASSERT_EQ(2u, windows.size());
        if (destroyOwner) {
            // Both shadows leave the owner's hook while it dispatches WM_DESTROY.
            ASSERT_TRUE(::DestroyWindow(owner));
        } else {
            m_manager->RemoveShadow(CWnd::FromHandle(owner));
            EXPECT_EQ(ownProc, ::GetWindowLongPtrW(owner, GWLP_WNDPROC));
            EXPECT_TRUE(::IsWindowVisible(owner));
        }
        EXPECT_TRUE(m_manager->GetShadows().IsEmpty());
        EXPECT_EQ(1, static_cast<LONG>(m_manager->m_dwRef));
        // When its last client leaves, the hook for the owner disappears from the hook manager
        // too.
        EXPECT_EQ(nullptr, GetHookManager()->Lookup(owner));
        for (HWND hWnd : windows) {
            EXPECT_FALSE(::IsWindow(hWnd));
        }
        ::DestroyWindow(owner);
    }
}

TEST_F(ShadowManagerTest, DropShadowSettingGovernsWithoutOptionBit)
{
    m_manager->m_options = 0;
    // The session's setting is just read, and the expected count follows it, so the test holds on
    // either kind of session.
    BOOL dropShadow = FALSE;
    ::SystemParametersInfoW(SPI_GETDROPSHADOW, 0, &dropShadow, 0);
    HWND owner = MakeOwner(CRect(100, 100, 200, 200));
    m_manager->SetShadow(CWnd::FromHandle(owner), CRect(0, 0, 0, 0), nullptr);
    EXPECT_EQ(dropShadow ? 2 : 0, m_manager->GetShadows().GetCount());
    // Without layered windows nothing either, whatever the setting says.
    m_manager->RemoveShadow(CWnd::FromHandle(owner));
    m_manager->m_alphaShadows = FALSE;
    m_manager->SetShadow(CWnd::FromHandle(owner), CRect(0, 0, 0, 0), nullptr);
    EXPECT_EQ(0, m_manager->GetShadows().GetCount());
}

TEST_F(ShadowManagerTest, ShadowForControlNeedsBothOptionBits)
{
    // A popup opened below a 40 x 20 control at (300, 300).
    const CRect control(300, 300, 340, 320);
    // The values 1 and 2 each set a single bit and give nothing; 3 sets both and gives the two
    // strips.
    struct Case {
        int options;
        size_t shadows;
    } cases[] = {{0, 0}, {1, 0}, {2, 0}, {3, 2}};
    for (const Case& c : cases) {
        m_manager->m_options = c.options;
        HWND popup = MakeOwner(CRect(300, 320, 400, 400));
        m_manager->SetShadowForControl(control.left, control.top, control.right, control.bottom,
                                       CWnd::FromHandle(popup));
        const auto shadows = Shadows();
        ASSERT_EQ(c.shadows, shadows.size()) << c.options;
        if (c.shadows == 2) {
            // The strips follow the control's rectangle, not the popup's: 300 + 4 = 304, and 340 +
            // 4 = 344 is the right end.
            EXPECT_EQ(CRect(304, 320, 344, 324), WindowRect(shadows[0]->m_hWnd));
            EXPECT_EQ(CRect(340, 304, 344, 320), WindowRect(shadows[1]->m_hWnd));
            // The part of the control's bottom strip over the popup is cut away.
            EXPECT_TRUE(shadows[0]->m_regionSet);
            CRgn region;
            // GetWindowRgn copies into an existing region, so an empty one has to be created
            // first.
            region.CreateRectRgn(0, 0, 0, 0);
            // The popup covers x 300 to 400 from y = 320 down, and with it the whole bottom strip,
            // so nothing of that strip remains. The right strip ends at y = 320, just above the
            // popup, and needs no region.
            EXPECT_EQ(NULLREGION, ::GetWindowRgn(shadows[0]->m_hWnd, region));
            EXPECT_FALSE(shadows[1]->m_regionSet);
            for (auto* shadow : shadows) {
                EXPECT_TRUE(shadow->m_rectangleShadow);
            }
            // Rectangle shadows do not move with the popup.
            m_manager->OffsetShadow(CWnd::FromHandle(popup), 10, 10);
            EXPECT_EQ(CRect(304, 320, 344, 324), WindowRect(shadows[0]->m_hWnd));
        }
        ::DestroyWindow(popup);
        // Although the control casts them, the shadows belong to the popup and go away with it.
        EXPECT_TRUE(m_manager->GetShadows().IsEmpty());
    }
}

TEST_F(ShadowManagerTest, ShadowsStayOffTheirGroupsPopups)
{
    // Only the addresses matter: a group is known by its pointer, and the values are not used.
    int groupA = 0;
    int groupB = 0;
    struct Case {
        LPVOID secondGroup;
        int options;
        BOOL cut;
    } cases[] = {
        {&groupA, CUTKShadowManager::optionAlways, TRUE},
        {&groupB, CUTKShadowManager::optionAlways, FALSE},
        // Another group, but the exclusion rectangle covers the same place.
        {&groupB, CUTKShadowManager::optionAlways | CUTKShadowManager::optionClipExclusion,
         TRUE},
    };
    for (const Case& c : cases) {
        m_manager->m_options = c.options;
        HWND first = MakeOwner(CRect(100, 100, 200, 200));
        HWND second = MakeOwner(CRect(50, 150, 150, 250));
        m_manager->SetShadow(CWnd::FromHandle(first), CRect(0, 0, 0, 0), &groupA);
        // The exclusion rectangle equals the first popup's rectangle and is passed in every case.
        // The second case shows that it has no effect without optionClipExclusion.
        m_manager->SetShadow(CWnd::FromHandle(second), CRect(100, 100, 200, 200), c.secondGroup);
        const auto shadows = Shadows();
        // Two strips per popup in the order of the SetShadow calls: the second popup's bottom
        // strip is entry 2 and its right strip entry 3.
        ASSERT_EQ(4u, shadows.size());
        // The second popup's right strip (150, 154)-(154, 250) runs 46 rows under the first.
        CUTKShadowManager::CShadowWnd* right = shadows[3];
        ASSERT_EQ(CRect(150, 154, 154, 250), WindowRect(right->m_hWnd));
        EXPECT_EQ(c.cut, right->m_regionSet);
        if (c.cut) {
            CRgn region;
            region.CreateRectRgn(0, 0, 0, 0);
            // GetWindowRgn returns ERROR for a window without a region, so this confirms that one
            // was set before its box is read.
            ASSERT_NE(ERROR, ::GetWindowRgn(right->m_hWnd, region));
            CRect box;
            ::GetRgnBox(region, &box);
            // Window regions use the window's own coordinates. The first popup ends at y = 200,
            // which is row 200 - 154 = 46 of the strip, so rows 46 to 96 stay visible.
            EXPECT_EQ(CRect(0, 46, 4, 96), box);
        }
        // Its bottom strip lies clear of the first popup.
        EXPECT_FALSE(shadows[2]->m_regionSet);
        ::DestroyWindow(second);
        ::DestroyWindow(first);
    }
}

}  // namespace
