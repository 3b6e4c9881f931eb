// Painting a 100-button toolbar in all states into a 32-bit memory DC with theme 0 and theme 3,
// beside a system toolbar with the same 100 buttons and states painted by WM_PRINTCLIENT, and
// installing theme 3 with its refresh. Prints microseconds per paint and the ratios. Run it
// twice (classic, through wine_classic in scripts/wine-env.sh, theme 3 draws as the Default
// theme).
#include "tests/support/TestEnv.h"
#include "tests/toolkit/themes/ThemeShowcase.h"
#include "toolkit/commandbars/ControlSiteBridge.h"
#include "toolkit/themes/CUTKPaintManager.h"

#include <windows.h>
#include <commctrl.h>

#include <cstdio>

using orvane::test::DrawCanvas;
using orvane::test::ShowcaseToolbar;

namespace {

// Both toolbars cycle through seven kinds by i % 7, so 100 buttons make 14 full cycles plus one
// more of kinds 0 and 1.
constexpr int kButtons = 100;
constexpr int kRounds = 50;

// The tick difference becomes a double before it is scaled, so the result keeps its fraction:
// 25,000 ticks at 10,000,000 per second give 2500.0 microseconds.
double Microseconds(LARGE_INTEGER from, LARGE_INTEGER to)
{
    LARGE_INTEGER frequency;
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) * 1e6 /
           static_cast<double>(frequency.QuadPart);
}

// Averages kRounds paints by a manager made just for this call. Creating the theme, filling the
// canvas and the first paint all happen before the clock starts, so only repeated drawing is
// measured.
double TimeTheme(int number, ShowcaseToolbar& toolbar)
{
    CUTKPaintManager* paint = CUTKPaintManager::CreateTheme(number);
    paint->RefreshMetrics();
    DrawCanvas canvas(toolbar.width, 26, ::GetSysColor(COLOR_BTNFACE));
    toolbar.Draw(paint, canvas.dc());  // first paint fills the icon caches
    LARGE_INTEGER a;
    LARGE_INTEGER b;
    ::QueryPerformanceCounter(&a);
    // GDI may batch drawing calls per thread; the flush after the loop brings the batched work
    // inside the measured time.
    for (int i = 0; i < kRounds; ++i) {
        toolbar.Draw(paint, canvas.dc());
    }
    ::GdiFlush();
    ::QueryPerformanceCounter(&b);
    // Released only after the second counter reading, so tearing the theme down is not timed.
    paint->InternalRelease();
    return Microseconds(a, b) / kRounds;
}

// Builds a real toolbar control under a parent that is never shown and has it paint into a memory
// DC, so neither the screen nor clipping by other windows affects the time.
double TimeSystemToolbar(int width)
{
    HWND parent = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, width, 40, nullptr,
                                    nullptr, nullptr, nullptr);
    // CCS_NORESIZE and CCS_NOPARENTALIGN keep the size given here; without them the control would
    // fit itself to its parent.
    HWND toolbar = ::CreateWindowExW(0, TOOLBARCLASSNAMEW, L"",
                                     WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | CCS_NODIVIDER |
                                         CCS_NORESIZE | CCS_NOPARENTALIGN,
                                     0, 0, width, 26, parent, nullptr, nullptr, nullptr);
    ::SendMessageW(toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    ::SendMessageW(toolbar, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);
    HIMAGELIST images = ::ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 8, 0);
    HDC screen = ::GetDC(nullptr);
    // Each image is a disc on magenta. ImageList_AddMasked turns the magenta transparent and
    // copies the pixels, so the bitmap can be deleted in the same round. It is taken out of the DC
    // first, because a bitmap still selected there can't be used reliably.
    for (int i = 0; i < 8; ++i) {
        HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 16, 16);
        HDC dc = ::CreateCompatibleDC(screen);
        HGDIOBJ old = ::SelectObject(dc, bitmap);
        RECT rc = {0, 0, 16, 16};
        HBRUSH mask = ::CreateSolidBrush(RGB(255, 0, 255));
        ::FillRect(dc, &rc, mask);
        ::DeleteObject(mask);
        // Red runs from 0 to 224 in steps of 32, and green stays at 96, so no disc matches the
        // mask colour.
        HBRUSH disc = ::CreateSolidBrush(RGB(32 * i, 96, 192));
        HGDIOBJ oldBrush = ::SelectObject(dc, disc);
        ::Ellipse(dc, 2, 1, 13, 12);
        ::SelectObject(dc, oldBrush);
        ::DeleteObject(disc);
        ::SelectObject(dc, old);
        ::DeleteDC(dc);
        ::ImageList_AddMasked(images, bitmap, RGB(255, 0, 255));
        ::DeleteObject(bitmap);
    }
    ::ReleaseDC(nullptr, screen);
    ::SendMessageW(toolbar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
    TBBUTTON buttons[kButtons] = {};
    for (int i = 0; i < kButtons; ++i) {
        // The same cycle as in ShowcaseToolbar: button 9 is kind 2 and pressed, button 13 is kind
        // 6 and a split button.
        const int kind = i % 7;
        buttons[i].iBitmap = i % 8;
        buttons[i].idCommand = 1000 + i;
        buttons[i].fsState = TBSTATE_ENABLED;
        // The drop-down arrow gets its own section because TBSTYLE_EX_DRAWDDARROWS was set on the
        // control above.
        buttons[i].fsStyle = kind == 6 ? BTNS_DROPDOWN : BTNS_BUTTON;
        if (kind == 2) {
            buttons[i].fsState |= TBSTATE_PRESSED;
        } else if (kind == 3 || kind == 4) {
            buttons[i].fsState |= TBSTATE_CHECKED;
        } else if (kind == 5) {
            // Clearing TBSTATE_ENABLED is what makes the button disabled.
            buttons[i].fsState = 0;
        }
    }
    ::SendMessageW(toolbar, TB_ADDBUTTONSW, kButtons, reinterpret_cast<LPARAM>(buttons));
    ::SendMessageW(toolbar, TB_SETHOTITEM, 1, 0);
    // One print before the clock starts, matching the untimed first paint in TimeTheme.
    DrawCanvas canvas(width, 26, ::GetSysColor(COLOR_BTNFACE));
    ::SendMessageW(toolbar, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.hdc()),
                   PRF_CLIENT | PRF_ERASEBKGND);
    LARGE_INTEGER a;
    LARGE_INTEGER b;
    ::QueryPerformanceCounter(&a);
    for (int i = 0; i < kRounds; ++i) {
        ::SendMessageW(toolbar, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.hdc()),
                       PRF_CLIENT | PRF_ERASEBKGND);
    }
    ::GdiFlush();
    ::QueryPerformanceCounter(&b);
    ::DestroyWindow(parent);
    ::ImageList_Destroy(images);
    // Destroying the parent also destroyed the toolbar. A toolbar does not free its image list, so
    // that was destroyed separately, after its user was gone.
    return Microseconds(a, b) / kRounds;
}

double TimeSetTheme()
{
    constexpr int kSwitches = 20;
    // The first installation stays outside the clock, so each timed call replaces theme 3 with
    // theme 3.
    CUTKPaintManager::SetTheme(3);
    LARGE_INTEGER a;
    LARGE_INTEGER b;
    ::QueryPerformanceCounter(&a);
    for (int i = 0; i < kSwitches; ++i) {
        CUTKPaintManager::SetTheme(3);
    }
    ::QueryPerformanceCounter(&b);
    CUTKPaintManager::Done();
    return Microseconds(a, b) / kSwitches;
}

}  // namespace

int main()
{
    UTKInstallCommandBars();
    // Registers the toolbar window class that TimeSystemToolbar creates its control from.
    INITCOMMONCONTROLSEX init = {sizeof(init), ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&init);
    const char* run = orvane::test::ClassicRun() ? "visual style off" : "visual style";
    ShowcaseToolbar toolbar(kButtons);
    const double theme0 = TimeTheme(0, toolbar);
    const double theme3 = TimeTheme(3, toolbar);
    // Uses the width laid out for the toolkit toolbar, so both paint equally wide areas: 2 + 86 *
    // 24 + 14 * 36 + 2 = 2572 pixels.
    const double system = TimeSystemToolbar(toolbar.width);
    const double setTheme = TimeSetTheme();
    std::printf("toolkit paint (%s): 100-button toolbar, all states, memory DC\n", run);
    std::printf("  theme 0 (Default)        %9.1f us/paint  ratio to system %.2f\n", theme0,
                theme0 / system);
    std::printf("  theme 3 (Native XP)      %9.1f us/paint  ratio to system %.2f\n", theme3,
                theme3 / system);
    std::printf("  system toolbar (PRINTCLIENT) %5.1f us/paint\n", system);
    std::printf("  SetTheme(3) with refresh %9.1f us\n", setTheme);
    return 0;
}
