// Keyboard tips on the host built like the player's main frame, with real keys (SendInput):
// Alt shows a tip for every menu-bar control and every other shown bar, a typed letter opens
// the menu it names and its items get tips of their own, Escape goes back to the menu bar's
// tips, a typed item letter runs the item, two-letter tips narrow down as they are typed, and
// a disabled item's tip is translucent. Screenshots when ORVANE_SCREENSHOT_DIR is set.
#include "tests/toolkit/commandbars/BarsFrameHost.h"
#include "tests/toolkit/commandbars/FrameLoop.h"
#include "tests/toolkit/common/RealInput.h"

#include "player/core/program/PlayerResource.h"
#include "toolkit/commandbars/CUTKCommandBarKeyboardTip.h"
#include "toolkit/commandbars/CUTKCommandBarsOptions.h"
#include "toolkit/commandbars/CUTKMouseManager.h"
#include "toolkit/commandbars/CUTKPopupBar.h"
#include "toolkit/controls/CUTKControl.h"
#include "toolkit/controls/CUTKControlPopup.h"
#include "toolkit/controls/CUTKControls.h"
#include "toolkit/themes/CUTKPaintManager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using frametest::Settle;
using frametest::WaitFor;

// The key goes into the system's input stream, so it reaches whichever window has the foreground.
// SetUp waits until that is the host before a test may type.
void Tap(WORD vk)
{
    orvane::test::realinput::ScannedKey(vk);
}

// The screen under a rectangle as a 24-bit BMP (turned into a PNG by the screenshot script).
BOOL SaveScreenRect(const CRect& rc, const CStringW& path)
{
    // The DC of the whole screen, not of one window: tips and popups are windows of their own and
    // would be missing from a copy of the frame's DC.
    HDC screen = ::GetDC(nullptr);
    HDC mem = ::CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = rc.Width();
    // A positive height makes the section bottom-up, the row order a BMP file uses, so the bits
    // can be written as they lie.
    info.bmiHeader.biHeight = rc.Height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    BOOL ok = bitmap != nullptr;
    if (ok) {
        HGDIOBJ old = ::SelectObject(mem, bitmap);
        // GDI may batch the copy, so it is flushed before the pixels are read through the raw
        // pointer. The bitmap is also selected out again here, since it must not be deleted while
        // a DC holds it.
        ok = ::BitBlt(mem, 0, 0, rc.Width(), rc.Height(), screen, rc.left, rc.top, SRCCOPY);
        ::GdiFlush();
        ::SelectObject(mem, old);
    }
    if (ok) {
        // Each row is padded to a multiple of 4 bytes: 641 pixels take 1923 bytes, (1923 + 3) & ~3
        // = 1924. The section's memory has the same padding, so size covers it exactly.
        const DWORD stride = (static_cast<DWORD>(rc.Width()) * 3 + 3) & ~3u;
        const DWORD size = stride * static_cast<DWORD>(rc.Height());
        BITMAPFILEHEADER file = {};
        // The letters BM in little-endian order, the signature of a bitmap file.
        file.bfType = 0x4D42;
        // The pixels follow the two headers directly, because a 24-bit image has no colour table.
        file.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
        file.bfSize = file.bfOffBits + size;
        FILE* out = _wfopen(path, L"wb");
        ok = out != nullptr;
        if (out != nullptr) {
            // The chain stops at the first short write and makes the result FALSE; the file is
            // closed either way.
            ok = std::fwrite(&file, sizeof(file), 1, out) == 1 &&
                 std::fwrite(&info.bmiHeader, sizeof(BITMAPINFOHEADER), 1, out) == 1 &&
                 std::fwrite(bits, size, 1, out) == 1;
            std::fclose(out);
        }
    }
    if (bitmap != nullptr) {
        ::DeleteObject(bitmap);
    }
    ::DeleteDC(mem);
    ::ReleaseDC(nullptr, screen);
    return ok;
}

// Gives null when the control is no popup control or its bar is no CUTKPopupBar, since
// DYNAMIC_DOWNCAST returns null on a class that does not match. Tests assert the result before
// using it.
CUTKPopupBar* PopupOf(CUTKControl* control)
{
    auto* popup = DYNAMIC_DOWNCAST(CUTKControlPopup, control);
    return popup != nullptr ? DYNAMIC_DOWNCAST(CUTKPopupBar,
                                               CUTKCommandBar::FromSite(popup->GetCommandBarSite()))
                            : nullptr;
}

// Every test gets a frame of its own with keyboard tips switched on and the foreground taken. A
// fatal failure in SetUp skips the test body, so tests use bars and menuBar without checking them
// again.
class KeyboardTips : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Theme 3 as the player sets it; the classic run switches visual styles off.
        CUTKPaintManager::SetTheme(3);
        host = std::make_unique<CBarsManagedFrame>();
        ASSERT_TRUE(host->CreateHost(RECT{80, 80, 680, 440}));
        bars = host->GetCommandBars();
        ASSERT_NE(bars, nullptr);
        bars->GetCommandBarsOptions()->bKeyboardTips = TRUE;
        // The host takes every command in OnCommand, which the command-UI update cannot see.
        bars->GetCommandBarsOptions()->bDisableCommandIfNoHandler = FALSE;
        host->ShowWindow(SW_SHOW);
        host->SetForegroundWindow();
        host->SetFocus();
        host->UpdateWindow();
        // The foreground change may come late or be refused by the system, so it is waited for.
        // Without it the keys of the test would land in another program's window.
        ASSERT_TRUE(WaitFor([&] { return ::GetForegroundWindow() == host->GetSafeHwnd(); }));
        Settle();
        menuBar = host->m_pMenuBar;
        ASSERT_NE(menuBar, nullptr);
    }
    void TearDown() override
    {
        // TearDown also runs after SetUp has failed halfway, so bars and host may still be null
        // here.
        if (bars != nullptr) {
            bars->HideKeyboardTips();
        }
        // A test may end with a menu still tracking, as the one with the disabled item does.
        // Tracking is ended before the frame is destroyed.
        GetThreadMouseManager()->SendTrackLost();
        if (host && host->GetSafeHwnd() != nullptr) {
            host->DestroyWindow();
        }
        // Leaves time between the end of the window and the end of its C++ object, which reset()
        // frees.
        Settle(50);
        host.reset();
        // The theme is set by a static call and not on the host, so it would outlast this fixture
        // if it were left at 3.
        CUTKPaintManager::SetTheme(0);
    }
    // Alt pressed and released alone: the menu bar tracks from the keyboard and shows tips.
    void AltForTips()
    {
        Tap(VK_MENU);
        // Waits for the state rather than for a fixed time, as the key arrives asynchronously.
        // ASSERT_TRUE returns from the function it stands in, which is why this helper returns
        // void.
        ASSERT_TRUE(WaitFor([&] { return bars->GetKeyboardTipsOwner() == menuBar; }));
        Settle(50);
    }
    // Compares owners by pointer, so it takes a control as well as a bar. Null means that no tip
    // is shown for that owner, which tests also use as a result to check.
    CUTKCommandBarKeyboardTip* TipFor(CCmdTarget* owner) const
    {
        for (int i = 0; i < bars->GetKeyboardTipCount(); ++i) {
            if (bars->GetKeyboardTipAt(i)->GetOwnerTarget() == owner) {
                return bars->GetKeyboardTipAt(i);
            }
        }
        return nullptr;
    }
    // Looks at the bar's own controls only, not into submenus, and returns the first one with the
    // id or null.
    CUTKControl* MenuItem(CUTKCommandBar* bar, UINT id) const
    {
        for (int i = 0; i < bar->GetControlCount(); ++i) {
            if (bar->GetControl(i)->GetID() == static_cast<int>(id)) {
                return bar->GetControl(i);
            }
        }
        return nullptr;
    }
    void SaveShot(CWnd* wnd, const wchar_t* name)
    {
        // Without the variable nothing is captured, so an ordinary run writes no files.
        const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR");
        if (dir == nullptr) {
            return;
        }
        CRect rc;
        wnd->GetWindowRect(&rc);
        // Tips of the menu bar hang below it; take a little more than the frame.
        rc.InflateRect(0, 0, 40, 40);
        // The narrow text from the environment is converted to wide characters here. The directory
        // must exist already, as opening the file does not create it; a failed save is reported
        // but does not end the test.
        CStringW path(dir);
        path += L"\\";
        path += name;
        EXPECT_TRUE(SaveScreenRect(rc, path));
    }

    // Owns the frame. The two raw pointers below are taken from it in SetUp and must not be used
    // once it is reset.
    std::unique_ptr<CBarsManagedFrame> host;
    CUTKCommandBars* bars = nullptr;
    CUTKToolBar* menuBar = nullptr;
};

TEST_F(KeyboardTips, AltShowsATipForEveryMenuControlAndEveryOtherShownBar)
{
    AltForTips();
    EXPECT_EQ(bars->GetKeyboardTipsLevel(), 1);
    EXPECT_EQ(menuBar->GetKeyboardTipsLevel(), 1);
    // The tips come as one list, so they are counted by kind: those with a control owner belong to
    // the menu bar, the others must have a bar owner.
    int menuTips = 0;
    int barTips = 0;
    for (int i = 0; i < bars->GetKeyboardTipCount(); ++i) {
        CUTKCommandBarKeyboardTip* tip = bars->GetKeyboardTipAt(i);
        SCOPED_TRACE(CStringA(tip->GetCaption()).GetString());
        ASSERT_NE(tip->GetSafeHwnd(), nullptr);
        EXPECT_TRUE(tip->IsWindowVisible());
        EXPECT_FALSE(tip->GetTipText().IsEmpty());
        EXPECT_NE(tip->GetExStyle() & WS_EX_TOOLWINDOW, 0u);
        EXPECT_NE(tip->GetExStyle() & WS_EX_TOPMOST, 0u);
        // Given the menu bar as parent, the system makes its frame the owner of the popup.
        EXPECT_EQ(::GetWindow(tip->GetSafeHwnd(), GW_OWNER), host->GetSafeHwnd());
        CRect rc;
        tip->GetWindowRect(&rc);
        // The mouse passes through a tip to the bar under it.
        EXPECT_EQ(tip->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(rc.left + 2, rc.top + 2)),
                  HTTRANSPARENT);
        // The smallest tip, 16 by 15, which the placement table at the end also gives for an
        // extent of 10 by 13.
        EXPECT_GE(rc.Width(), 16);
        EXPECT_GE(rc.Height(), 15);
        if (CUTKControl* control = tip->GetControlOwner()) {
            ++menuTips;
            // The control's rectangle is in the bar's client coordinates and the tip's in screen
            // coordinates. An item whose left is 100 and bottom 130 on the screen gets its tip at
            // (112, 119), over its lowest 11 pixels.
            CRect item = control->GetRect();
            menuBar->ClientToScreen(&item);
            EXPECT_EQ(rc.TopLeft(), CPoint(item.left + 12, item.bottom - 11));
        } else {
            ++barTips;
            CUTKCommandBar* bar = tip->GetBarOwner();
            ASSERT_NE(bar, nullptr);
            // The menu bar is the one being tracked, so it gets tips for its controls but none for
            // itself.
            EXPECT_NE(bar, menuBar);
            CRect barRect;
            bar->GetWindowRect(&barRect);
            EXPECT_EQ(rc.TopLeft(), barRect.TopLeft());
        }
    }
    // Hidden controls get no tip, so only visible ones are counted. The BOOL is turned into 1 or 0
    // because it is added up.
    int shownControls = 0;
    for (int i = 0; i < menuBar->GetControlCount(); ++i) {
        shownControls += menuBar->GetControl(i)->IsVisible() ? 1 : 0;
    }
    EXPECT_EQ(menuTips, shownControls);
    // The fixed toolbar and the second toolbar.
    EXPECT_EQ(barTips, 2);
    const CUTKCommandBarKeyboardTip* file = TipFor(menuBar->GetControl(0));
    ASSERT_NE(file, nullptr);
    // The ampersand marks the mnemonic: it stays in the caption but the tip shows just the letter.
    EXPECT_EQ(file->GetTipText(), CString(L"F"));
    EXPECT_EQ(file->GetCaption(), CString(L"&FILE"));
    SaveShot(host.get(), L"keyboard-tips-menubar.bmp");
}

TEST_F(KeyboardTips, ALetterOpensTheMenuWithItsOwnTipsAndEscapeGoesBackALevel)
{
    AltForTips();
    CUTKControl* file = menuBar->GetControl(0);
    // Fetched before the menu is open, so that the wait below can tell when the tips have passed
    // to this very bar.
    CUTKPopupBar* popup = PopupOf(file);
    ASSERT_NE(popup, nullptr);
    Tap('F');
    ASSERT_TRUE(WaitFor([&] { return bars->GetKeyboardTipsOwner() == popup; }));
    EXPECT_TRUE(popup->IsTrackingMode());
    // The level of the whole set of bars is 1 again, now for the popup, while the menu bar's own
    // falls to 0 because it no longer has the tips.
    EXPECT_EQ(bars->GetKeyboardTipsLevel(), 1);
    EXPECT_EQ(menuBar->GetKeyboardTipsLevel(), 0);
    // Items only: a popup shows no tips for the other bars.
    for (int i = 0; i < bars->GetKeyboardTipCount(); ++i) {
        CUTKControl* owner = bars->GetKeyboardTipAt(i)->GetControlOwner();
        ASSERT_NE(owner, nullptr);
        EXPECT_EQ(CUTKCommandBar::FromSite(owner->GetParentSite()), popup);
        // A popup owns its tips itself, whereas those of the menu bar are owned by the frame.
        EXPECT_EQ(::GetWindow(bars->GetKeyboardTipAt(i)->GetSafeHwnd(), GW_OWNER),
                  popup->GetSafeHwnd());
    }
    const CUTKCommandBarKeyboardTip* exit = TipFor(MenuItem(popup, ID_APP_EXIT));
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->GetTipText(), CString(L"X"));
    SaveShot(host.get(), L"keyboard-tips-file.bmp");

    // The first Escape closes only the popup. The menu bar goes on tracking and gets its tips
    // back, the one for the menu just closed among them.
    Tap(VK_ESCAPE);
    ASSERT_TRUE(WaitFor([&] { return bars->GetKeyboardTipsOwner() == menuBar; }));
    EXPECT_FALSE(popup->IsTrackingMode());
    EXPECT_TRUE(menuBar->IsTrackingMode());
    EXPECT_NE(TipFor(file), nullptr);

    // The second Escape ends the tracking of the menu bar too; no tip and no owner may be left,
    // and no command may have run on the way.
    Tap(VK_ESCAPE);
    ASSERT_TRUE(WaitFor([&] { return !menuBar->IsTrackingMode(); }));
    Settle(50);
    EXPECT_EQ(bars->GetKeyboardTipCount(), 0);
    EXPECT_EQ(bars->GetKeyboardTipsOwner(), nullptr);
    EXPECT_TRUE(host->m_commands.empty());
}

TEST_F(KeyboardTips, TypingAnItemsTipRunsItOnceAndClosesEverything)
{
    AltForTips();
    CUTKPopupBar* popup = PopupOf(menuBar->GetControl(0));
    ASSERT_NE(popup, nullptr);
    Tap('F');
    ASSERT_TRUE(WaitFor([&] { return bars->GetKeyboardTipsOwner() == popup; }));
    Tap('C');
    ASSERT_TRUE(WaitFor([&] { return !host->m_commands.empty(); }));
    // Gives a second run of the command time to arrive. Checked at once, the list would hold one
    // entry even if the item ran twice.
    Settle();
    EXPECT_EQ(host->m_commands, std::vector<UINT>{ID_FILE_NEW});
    EXPECT_FALSE(popup->IsTrackingMode());
    EXPECT_FALSE(menuBar->IsTrackingMode());
    EXPECT_EQ(bars->GetKeyboardTipCount(), 0);
}

// Tips that start alike get two letters: the first narrows the tips down to those that begin
// with it, the second chooses.
TEST_F(KeyboardTips, TwoLetterTipsNarrowDownAsTheyAreTyped)
{
    CUTKPopupBar* popup = PopupOf(menuBar->GetControl(0));
    ASSERT_NE(popup, nullptr);
    // Three items that all start with O and have no mnemonic of their own.
    popup->GetControls()->RemoveAll();
    const wchar_t* captions[] = {L"Open", L"Options", L"Order"};
    const UINT ids[] = {34001, 34002, 34003};
    for (int i = 0; i < 3; ++i) {
        CUTKControl* item = popup->GetControls()->Add(utkControlButton, static_cast<int>(ids[i]));
        ASSERT_NE(item, nullptr);
        item->SetCaption(captions[i]);
    }
    AltForTips();
    Tap('F');
    ASSERT_TRUE(WaitFor([&] { return bars->GetKeyboardTipsOwner() == popup; }));
    ASSERT_EQ(bars->GetKeyboardTipCount(), 3);
    // Open takes its second letter, P. Options cannot have P any more and goes on to T, and Order
    // takes R.
    EXPECT_EQ(bars->GetKeyboardTipAt(0)->GetTipText(), CString(L"OP"));
    EXPECT_EQ(bars->GetKeyboardTipAt(1)->GetTipText(), CString(L"OT"));
    EXPECT_EQ(bars->GetKeyboardTipAt(2)->GetTipText(), CString(L"OR"));
    Tap('O');
    // One letter typed is not yet a choice: all three tips begin with O, so all stay and nothing
    // runs until the next key.
    ASSERT_TRUE(WaitFor([&] { return bars->GetKeyboardTipsTyped() == 1; }));
    EXPECT_EQ(bars->GetKeyboardTipCount(), 3);
    EXPECT_TRUE(host->m_commands.empty());
    Tap('T');
    ASSERT_TRUE(WaitFor([&] { return !host->m_commands.empty(); }));
    Settle();
    EXPECT_EQ(host->m_commands, std::vector<UINT>{34002u});
}

TEST_F(KeyboardTips, ALetterNoTipStartsWithKeepsTheTips)
{
    AltForTips();
    const int before = bars->GetKeyboardTipCount();
    Tap('Q');
    // Nothing is expected to change, so there is no state to wait for; the pause gives a wrong
    // reaction time to show.
    Settle();
    EXPECT_EQ(bars->GetKeyboardTipsOwner(), menuBar);
    EXPECT_EQ(bars->GetKeyboardTipCount(), before);
    EXPECT_TRUE(host->m_commands.empty());
}

// A disabled item's tip is translucent where layered windows exist, and choosing it runs
// nothing.
TEST_F(KeyboardTips, ADisabledItemsTipIsTranslucentAndRunsNothing)
{
    CUTKPopupBar* popup = PopupOf(menuBar->GetControl(0));
    ASSERT_NE(popup, nullptr);
    CUTKControl* exit = MenuItem(popup, ID_APP_EXIT);
    ASSERT_NE(exit, nullptr);
    // Disabled before the menu opens, so that the tip is made for an item already disabled.
    exit->SetEnabled(FALSE);
    AltForTips();
    Tap('F');
    ASSERT_TRUE(WaitFor([&] { return bars->GetKeyboardTipsOwner() == popup; }));
    CUTKCommandBarKeyboardTip* tip = TipFor(exit);
    ASSERT_NE(tip, nullptr);
    EXPECT_FALSE(tip->IsTipEnabled());
    EXPECT_FALSE(tip->IsWindowEnabled());
    CUTKPaintManager* paint = bars->GetPaintManager();
    // Only the translucency depends on layered windows; the other checks hold with or without
    // them.
    if (paint->IsLayeredWindowsSupported()) {
        ASSERT_NE(tip->GetExStyle() & WS_EX_LAYERED, 0u);
        BYTE alpha = 0;
        DWORD flags = 0;
        // The colour key is not asked for. The flags are, because the alpha value counts only when
        // LWA_ALPHA is set.
        ASSERT_TRUE(::GetLayeredWindowAttributes(tip->GetSafeHwnd(), nullptr, &alpha, &flags));
        EXPECT_EQ(alpha, CUTKCommandBarKeyboardTip::kDisabledAlpha);
        EXPECT_NE(flags & LWA_ALPHA, 0u);
    }
    // An enabled item in the same menu for comparison: its tip must not be layered.
    const CUTKCommandBarKeyboardTip* open = TipFor(MenuItem(popup, ID_FILE_OPEN));
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->GetExStyle() & WS_EX_LAYERED, 0u);
    // X is the disabled item's letter. It runs nothing, and the menu stays open too.
    Tap('X');
    Settle();
    EXPECT_TRUE(host->m_commands.empty());
    EXPECT_TRUE(popup->IsTrackingMode());
}

TEST_F(KeyboardTips, WithTheOptionOffAltShowsNoTips)
{
    bars->GetCommandBarsOptions()->bKeyboardTips = FALSE;
    Tap(VK_MENU);
    // Alt still starts the menu bar's tracking with the option off. The test waits for that, as no
    // tip will ever appear to wait for.
    ASSERT_TRUE(WaitFor([&] { return menuBar->IsTrackingMode() != 0; }));
    Settle();
    EXPECT_EQ(bars->GetKeyboardTipCount(), 0);
    EXPECT_EQ(bars->GetKeyboardTipsOwner(), nullptr);
}

// Where the tips go: offsets from the anchor by alignment, and the smallest tip.
TEST(KeyboardTipPlacement, AnchorAlignmentsAndMinimumSize)
{
    // The tip is larger than its extent: 20 by 16 gives 26 by 18. From the anchor (100, 200) it
    // starts at 100 by default, at 100 - 13 = 87 when centred and at 100 - 26 = 74 when
    // right-aligned or right-to-left. Vertically, centring starts it at 200 - 9 = 191 and bottom
    // alignment at 200 - 18 = 182.
    struct Case {
        DWORD align;
        BOOL rtl;
        CSize extent;
        CRect expected;
    };
    const CPoint at(100, 200);
    const Case cases[] = {
        {0, FALSE, CSize(10, 13), CRect(100, 200, 116, 215)},
        {0, FALSE, CSize(20, 16), CRect(100, 200, 126, 218)},
        {CUTKCommandBarKeyboardTip::kAlignCentre, FALSE, CSize(20, 16), CRect(87, 200, 113, 218)},
        {CUTKCommandBarKeyboardTip::kAlignRight, FALSE, CSize(20, 16), CRect(74, 200, 100, 218)},
        {0, TRUE, CSize(20, 16), CRect(74, 200, 100, 218)},
        {CUTKCommandBarKeyboardTip::kAlignVCentre, FALSE, CSize(20, 16), CRect(100, 191, 126, 209)},
        {CUTKCommandBarKeyboardTip::kAlignBottom | CUTKCommandBarKeyboardTip::kAlignCentre, FALSE,
         CSize(20, 16), CRect(87, 182, 113, 200)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.align);
        EXPECT_EQ(CUTKCommandBarKeyboardTip::PlaceTip(at, c.extent, c.align, c.rtl), c.expected);
    }
}

} // namespace
