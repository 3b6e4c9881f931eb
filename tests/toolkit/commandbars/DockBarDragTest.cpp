// Toolbars dragged by the real pointer (SendInput) on the host built like the player's main
// frame: the movable toolbar pulled by its gripper off the top dock bar floats, dragged to the
// frame's left edge it docks there standing upright, a floating bar's edge resizes it, Escape
// leaves it at the last step, a double-click docks it back, within 20 pixels of a dock it docks,
// a float-only bar never docks and a floating bar keeps 10 pixels on the screen. The pointer
// moves one step per timer tick, and the drag and resize loops dispatch that timer too; the
// last tick takes the capture away, so a missed release ends the loop instead of hanging.
// Screenshots of a floated toolbar beside the dialog bar when ORVANE_SCREENSHOT_DIR is set.
#include "tests/toolkit/commandbars/BarsFrameHost.h"
#include "tests/toolkit/commandbars/FrameLoop.h"
#include "tests/toolkit/common/RealInput.h"

#include "toolkit/commandbars/CUTKCommandBars.h"
#include "toolkit/commandbars/CUTKDockBar.h"
#include "toolkit/commandbars/CUTKMouseManager.h"
#include "toolkit/themes/CUTKPaintManager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

using frametest::Settle;
using frametest::WaitFor;

void MouseTo(CPoint pt, DWORD buttons)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = (pt.x * 65535 + (::GetSystemMetrics(SM_CXSCREEN) - 1) / 2) /
                  (::GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = (pt.y * 65535 + (::GetSystemMetrics(SM_CYSCREEN) - 1) / 2) /
                  (::GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = buttons | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    ::SendInput(1, &input, sizeof(INPUT));
}

std::vector<std::function<void()>> g_steps;
size_t g_nextStep = 0;

void CALLBACK StepTimer(HWND, UINT, UINT_PTR, DWORD)
{
    if (g_nextStep < g_steps.size()) {
        g_steps[g_nextStep++]();
    }
}

void Key(WORD vk)
{
    orvane::test::realinput::ScannedKey(vk);
}

// Presses at `from`, moves in even steps to `to` and releases there (after Escape when asked),
// one input per tick. The watchdog step after the release ends a loop that missed it.
void Drag(CPoint from, CPoint to, int steps = 6, BOOL escape = FALSE)
{
    g_steps.clear();
    g_nextStep = 0;
    g_steps.push_back([from] { MouseTo(from, 0); });
    g_steps.push_back([from] { MouseTo(from, MOUSEEVENTF_LEFTDOWN); });
    for (int i = 1; i <= steps; ++i) {
        const CPoint pt(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
        g_steps.push_back([pt] { MouseTo(pt, 0); });
    }
    if (escape) {
        g_steps.push_back([] { Key(VK_ESCAPE); });
        // Moves after Escape no longer reach the ended loop.
        g_steps.push_back([to] { MouseTo(CPoint(to.x + 40, to.y + 40), 0); });
    }
    g_steps.push_back([to] { MouseTo(to, MOUSEEVENTF_LEFTUP); });
    g_steps.push_back([] {});
    g_steps.push_back([] {
        if (::GetCapture() != nullptr) {
            ::ReleaseCapture();
        }
    });
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 60, StepTimer);
    const BOOL done = WaitFor([] { return g_nextStep >= g_steps.size(); }, 8000);
    ::KillTimer(nullptr, timer);
    g_steps.clear();
    EXPECT_TRUE(done) << "the drag steps did not all run";
    Settle();
}

CRect WindowRectOf(CWnd* wnd)
{
    CRect rc;
    wnd->GetWindowRect(&rc);
    return rc;
}

// A point of the bar outside its buttons: the gripper of a docked bar, the caption strip of a
// floating one.
CPoint GripOf(CUTKToolBar* bar)
{
    const CRect rc = WindowRectOf(bar);
    if (bar->IsFloating()) {
        return CPoint(rc.left + rc.Width() / 2, rc.top + 6);
    }
    return rc.Width() >= rc.Height() ? CPoint(rc.left + 3, rc.top + rc.Height() / 2)
                                     : CPoint(rc.left + rc.Width() / 2, rc.top + 3);
}

// The toolbars of a dock bar by rows, "|" before every row: "|A|B" and so on, by the hosts'
// letters (M menu bar, T fixed toolbar, S second toolbar).
CString RowsOf(CUTKDockBar* dock, const CBarsManagedFrame& host)
{
    CString rows;
    for (int i = 0; i < dock->GetCount(); ++i) {
        CUTKToolBar* bar = dock->GetAt(i);
        if (bar == nullptr) {
            rows += L"|";
        } else if (bar == host.m_pMenuBar) {
            rows += L"M";
        } else if (bar == host.m_pToolBar) {
            rows += L"T";
        } else if (bar == host.m_pSecondBar) {
            rows += L"S";
        } else {
            rows += L"?";
        }
    }
    // Trailing row separators carry no row.
    rows.TrimRight(L'|');
    return rows;
}

// The screen under a rectangle as a 24-bit BMP (the screenshot script makes PNGs of them).
void SaveScreenRect(const CRect& rc, const char* name)
{
    const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR");
    if (dir == nullptr) {
        return;
    }
    HDC screen = ::GetDC(nullptr);
    HDC mem = ::CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = rc.Width();
    info.bmiHeader.biHeight = rc.Height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bitmap, nullptr);
    HGDIOBJ old = ::SelectObject(mem, bitmap);
    EXPECT_TRUE(::BitBlt(mem, 0, 0, rc.Width(), rc.Height(), screen, rc.left, rc.top, SRCCOPY));
    ::GdiFlush();
    ::SelectObject(mem, old);
    const DWORD stride = (static_cast<DWORD>(rc.Width()) * 3 + 3) & ~3u;
    const DWORD size = stride * static_cast<DWORD>(rc.Height());
    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    file.bfSize = file.bfOffBits + size;
    char path[MAX_PATH];
    std::snprintf(path, sizeof(path), "%s\\%s", dir, name);
    FILE* out = std::fopen(path, "wb");
    EXPECT_NE(out, nullptr);
    if (out != nullptr) {
        std::fwrite(&file, sizeof(file), 1, out);
        std::fwrite(&info.bmiHeader, sizeof(BITMAPINFOHEADER), 1, out);
        std::fwrite(bits, size, 1, out);
        std::fclose(out);
    }
    ::DeleteObject(bitmap);
    ::DeleteDC(mem);
    ::ReleaseDC(nullptr, screen);
}

class DockBarDrag : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Theme 3 as the player sets it; the classic run switches visual styles off.
        CUTKPaintManager::SetTheme(3);
        MouseTo(CPoint(1200, 1000), 0);
        host = std::make_unique<CBarsManagedFrame>();
        CBarsManagedFrame::Options options;
        options.dialogBar = TRUE;
        ASSERT_TRUE(host->CreateHost(RECT{60, 60, 700, 520}, options));
        host->ShowWindow(SW_SHOW);
        host->SetForegroundWindow();
        host->UpdateWindow();
        ASSERT_TRUE(WaitFor([&] { return ::GetForegroundWindow() == host->GetSafeHwnd(); }));
        Settle();
        bars = host->GetCommandBars();
        ASSERT_NE(bars, nullptr);
        second = host->m_pSecondBar;
        ASSERT_NE(second, nullptr);
        top = bars->GetDockBar(0);
        left = bars->GetDockBar(2);
        ASSERT_TRUE(top != nullptr && left != nullptr);
    }
    void TearDown() override
    {
        if (::GetCapture() != nullptr) {
            ::ReleaseCapture();
        }
        GetThreadMouseManager()->SendTrackLost();
        if (host && host->GetSafeHwnd() != nullptr) {
            host->DestroyWindow();
        }
        Settle(50);
        host.reset();
        CUTKPaintManager::SetTheme(0);
    }
    BOOL FloatsOwnedByTheFrame() const
    {
        const DWORD style = second->GetStyle();
        return second->IsFloating() && (style & WS_POPUP) != 0 && (style & WS_CHILD) == 0 &&
               ::GetWindow(second->GetSafeHwnd(), GW_OWNER) == host->GetSafeHwnd() &&
               second->GetDockBar() == nullptr;
    }
    void FloatIt()
    {
        ASSERT_EQ(RowsOf(top, *host), CString(L"|M|T|S"));
        Drag(GripOf(second), kFloatAt);
        ASSERT_TRUE(FloatsOwnedByTheFrame());
    }

    // Right of the frame, far from every dock bar.
    const CPoint kFloatAt{820, 300};
    std::unique_ptr<CBarsManagedFrame> host;
    CUTKCommandBars* bars = nullptr;
    CUTKToolBar* second = nullptr;
    CUTKDockBar* top = nullptr;
    CUTKDockBar* left = nullptr;
};

TEST_F(DockBarDrag, TheGripperPullsTheToolbarOffTheTopDockToFloat)
{
    const int topHeight = WindowRectOf(top).Height();
    FloatIt();
    EXPECT_EQ(RowsOf(top, *host), CString(L"|M|T"));
    EXPECT_TRUE(WindowRectOf(second).PtInRect(kFloatAt));
    EXPECT_TRUE(second->IsWindowVisible());
    // The top dock lost the row the toolbar had.
    EXPECT_LT(WindowRectOf(top).Height(), topHeight);
    CRect client;
    host->GetClientRect(&client);
    host->ClientToScreen(&client);
    const CRect floating = WindowRectOf(second);
    CRect overlap;
    EXPECT_FALSE(overlap.IntersectRect(&client, &floating));
    SaveScreenRect(CRect(40, 40, 960, 520), "dockbar-floated.bmp");
}

TEST_F(DockBarDrag, DraggedToTheLeftEdgeItDocksThereStandingUpright)
{
    FloatIt();
    CRect client;
    host->GetClientRect(&client);
    host->ClientToScreen(&client);
    const CPoint target(client.left + 4, client.top + client.Height() / 2);
    Drag(GripOf(second), target, 8);
    EXPECT_FALSE(second->IsFloating());
    EXPECT_EQ(second->GetDockBar(), left);
    EXPECT_EQ(RowsOf(left, *host), CString(L"|S"));
    EXPECT_EQ(RowsOf(top, *host), CString(L"|M|T"));
    const CRect rc = WindowRectOf(second);
    EXPECT_GT(rc.Height(), rc.Width());
    EXPECT_NE(second->GetStyle() & WS_CHILD, 0u);
    // The left dock is as wide as the toolbar and starts at the frame's left edge.
    const CRect dock = WindowRectOf(left);
    EXPECT_EQ(dock.left, client.left);
    EXPECT_EQ(dock.Width(), rc.Width());
    EXPECT_TRUE(dock.PtInRect(rc.TopLeft()));
    // The view begins right of it.
    const CRect view = WindowRectOf(&host->m_view);
    EXPECT_EQ(view.left, dock.right);
}

TEST_F(DockBarDrag, AFloatingBarsEdgeResizesIt)
{
    FloatIt();
    const CRect before = WindowRectOf(second);
    // The right edge pulled in: the buttons wrap into more rows.
    const CPoint edge(before.right - 1, before.top + before.Height() / 2);
    Drag(edge, CPoint(edge.x - before.Width() / 2, edge.y), 4);
    const CRect after = WindowRectOf(second);
    EXPECT_TRUE(second->IsFloating());
    EXPECT_EQ(after.TopLeft(), before.TopLeft());
    EXPECT_LT(after.Width(), before.Width());
    EXPECT_GT(after.Height(), before.Height());
}

// The reach of a dock bar is 20 pixels: 30 below the top dock the bar still floats, 12 below it
// docks there, in a row of its own after the last one.
TEST_F(DockBarDrag, WithinReachOfTheTopDockItDocksInANewLastRow)
{
    FloatIt();
    const CRect dock = WindowRectOf(top);
    const CPoint from = GripOf(second);
    Drag(from, CPoint(dock.left + 300, dock.bottom + 30), 6);
    EXPECT_TRUE(FloatsOwnedByTheFrame());
    EXPECT_EQ(RowsOf(top, *host), CString(L"|M|T"));
    Drag(GripOf(second), CPoint(dock.left + 300, dock.bottom + 12), 1);
    EXPECT_FALSE(second->IsFloating());
    EXPECT_EQ(second->GetDockBar(), top);
    EXPECT_EQ(RowsOf(top, *host), CString(L"|M|T|S"));
    const CRect rc = WindowRectOf(second);
    EXPECT_GE(rc.top, WindowRectOf(host->m_pToolBar).bottom);
    EXPECT_GT(rc.Width(), rc.Height());
}

TEST_F(DockBarDrag, EscapeLeavesTheBarAtTheLastStep)
{
    FloatIt();
    const CRect before = WindowRectOf(second);
    const CPoint from = GripOf(second);
    const CPoint to(from.x - 60, from.y + 80);
    Drag(from, to, 4, TRUE);
    EXPECT_TRUE(FloatsOwnedByTheFrame());
    EXPECT_EQ(WindowRectOf(second), before + CPoint(-60, 80));
}

TEST_F(DockBarDrag, ADoubleClickDocksAFloatingBarBackWhereItWas)
{
    FloatIt();
    const CPoint at = GripOf(second);
    g_steps.clear();
    g_nextStep = 0;
    g_steps.push_back([at] { MouseTo(at, 0); });
    g_steps.push_back([at] { MouseTo(at, MOUSEEVENTF_LEFTDOWN); });
    g_steps.push_back([at] { MouseTo(at, MOUSEEVENTF_LEFTUP); });
    g_steps.push_back([at] {
        MouseTo(at, MOUSEEVENTF_LEFTDOWN);
        MouseTo(at, MOUSEEVENTF_LEFTUP);
    });
    g_steps.push_back([] {});
    g_steps.push_back([] {
        if (::GetCapture() != nullptr) {
            ::ReleaseCapture();
        }
    });
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 60, StepTimer);
    EXPECT_TRUE(WaitFor([] { return g_nextStep >= g_steps.size(); }, 8000));
    ::KillTimer(nullptr, timer);
    g_steps.clear();
    Settle();
    EXPECT_FALSE(second->IsFloating());
    EXPECT_EQ(second->GetDockBar(), top);
    EXPECT_EQ(RowsOf(top, *host), CString(L"|M|T|S"));
}

TEST_F(DockBarDrag, AFloatOnlyBarNeverDocks)
{
    FloatIt();
    second->SetFlags(utkFlagFloating);
    CRect client;
    host->GetClientRect(&client);
    host->ClientToScreen(&client);
    Drag(GripOf(second), CPoint(client.left + 4, client.top + client.Height() / 2), 8);
    EXPECT_TRUE(FloatsOwnedByTheFrame());
    EXPECT_EQ(RowsOf(left, *host), CString());
}

TEST_F(DockBarDrag, AFloatingBarKeepsTenPixelsOnTheScreen)
{
    FloatIt();
    const CRect rc = WindowRectOf(second);
    // Held by the left end of its caption and pulled to the screen's bottom-right corner.
    const CPoint from(rc.left + 4, rc.top + 6);
    const CPoint corner(::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1);
    Drag(from, corner, 6);
    const CRect after = WindowRectOf(second);
    EXPECT_TRUE(FloatsOwnedByTheFrame());
    EXPECT_EQ(after.left, ::GetSystemMetrics(SM_CXSCREEN) - 10);
    EXPECT_EQ(after.top, ::GetSystemMetrics(SM_CYSCREEN) - 10);
}

} // namespace
