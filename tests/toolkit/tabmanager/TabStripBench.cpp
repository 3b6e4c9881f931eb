// Layout and redraw of a 100-tab strip in a window: the pane strip (size to fit, bottom) and
// a scrolling strip (layout 0), each laid out and repainted through InvalidateRect and
// UpdateWindow, beside a system tab control with 100 items repainted the same way. Prints
// microseconds per redraw and the ratio, and the layout, the drawing and the themed page and
// tab fills apart on a memory DC. Run it twice (the second time classic, through
// wine_classic in scripts/wine-env.sh, for the classic figures).
#include "tests/support/TestEnv.h"
#include "toolkit/common/CUTKBufferDC.h"
#include "toolkit/tabmanager/CUTKTabManager.h"
#include "toolkit/tabmanager/CUTKTabPaintManager.h"
#include "toolkit/tabmanager/CUTKTabPaintManagerColorSet.h"

#include <windows.h>
#include <commctrl.h>

#include <cstdio>

namespace {

// Times full redraws with the performance counter and prints means, without passing or failing
// anything. main registers one window class for all windows, times the system control first
// because its figure is the divisor of both ratios, and then runs the two strips. Each strip run
// builds its own paint manager and tabs, times the parts on a memory DC and then the whole in a
// window. The window procedure reaches the strip through a global that is set only while those
// redraws run.
constexpr int kTabs = 100;
// Every printed time is the mean of this many rounds. The memory DC figures include the first,
// cold round.
constexpr int kRounds = 10;

class BenchStrip : public CUTKTabManager {
public:
    // The pointer is borrowed; BenchStripLayout creates the paint manager and releases it.
    explicit BenchStrip(CUTKTabPaintManager* paint) : m_paint(paint) {}
    CUTKTabPaintManager* GetPaintManager() const override { return m_paint; }
    // Nothing to do here, because every WM_PAINT lays the strip out again before it draws.
    void Reposition() override {}
    void RedrawControl(const RECT* rect, BOOL leaving) override
    {
        (void)leaving;
        // Null during setup and the memory DC timings, so changes to the strip then cause no
        // repaint.
        if (m_window != nullptr) {
            ::InvalidateRect(m_window, rect, FALSE);
        }
    }
    BOOL DrawIcon(CDC* dc, CPoint point, CUTKTabManagerItem* item, BOOL draw,
                  CSize& size) const override
    {
        (void)dc;
        (void)point;
        (void)item;
        (void)draw;
        (void)size;
        // The tabs have no icons, and size is left as the caller passed it.
        return FALSE;
    }
    HWND m_window = nullptr;

private:
    CUTKTabPaintManager* m_paint;
};

// Null while the system control is timed. Its host window has the same class and then gets the
// default handling.
BenchStrip* g_strip = nullptr;

LRESULT CALLBACK StripProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT && g_strip != nullptr) {
        // Through a buffer, as the toolkit's hosts paint.
        PAINTSTRUCT ps;
        HDC paintDC = ::BeginPaint(hwnd, &ps);
        RECT client;
        ::GetClientRect(hwnd, &client);
        {
            // The inner scope ends the buffer while paintDC is still valid; EndPaint gives that DC
            // back.
            CUTKBufferDC dc(paintDC, CRect(client));
            CUTKTabPaintManager* paint = g_strip->GetPaintManager();
            // Layout runs first, since drawing uses the rectangles it sets. The redraw figure
            // therefore contains both.
            paint->RepositionTabControl(g_strip, &dc, client);
            paint->DrawTabControl(g_strip, &dc, client);
        }
        ::EndPaint(hwnd, &ps);
        return 0;
    }
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

double Microseconds(LARGE_INTEGER from, LARGE_INTEGER to)
{
    LARGE_INTEGER frequency;
    ::QueryPerformanceFrequency(&frequency);
    // 5,000 ticks at 10,000,000 ticks per second give 500 microseconds.
    return static_cast<double>(to.QuadPart - from.QuadPart) * 1e6 /
           static_cast<double>(frequency.QuadPart);
}

// The first UpdateWindow settles any pending paint outside the measured time. In the loop each
// UpdateWindow paints at once, so the rounds cannot merge into a single WM_PAINT.
double TimeRedraws(HWND window)
{
    ::UpdateWindow(window);
    LARGE_INTEGER start;
    LARGE_INTEGER end;
    ::QueryPerformanceCounter(&start);
    for (int i = 0; i < kRounds; ++i) {
        ::InvalidateRect(window, nullptr, FALSE);
        ::UpdateWindow(window);
    }
    ::QueryPerformanceCounter(&end);
    return Microseconds(start, end) / kRounds;
}

double BenchStripLayout(int layout, int position)
{
    CUTKTabPaintManager* paint = new CUTKTabPaintManager();
    paint->SetColor(8);
    paint->SetLayout(layout);
    paint->SetPosition(position);
    BenchStrip strip(paint);
    for (int i = 0; i < kTabs; ++i) {
        CString caption;
        caption.Format(L"Tab %d", i);
        strip.AddItem(-1)->SetCaption(caption);
    }
    strip.SetCurSel(3);
    {
        // Layout alone and drawing alone, on a memory DC.
        CDC memory;
        memory.CreateCompatibleDC(nullptr);
        CBitmap bitmap;
        // A new memory DC holds a bitmap of one monochrome pixel, so without this one the drawing
        // would have next to nothing to do.
        bitmap.Attach(::CreateBitmap(800, 120, 1, 32, nullptr));
        HGDIOBJ old = memory.SelectObject(bitmap.m_hObject);
        const CRect bounds(0, 0, 800, 120);
        LARGE_INTEGER a;
        LARGE_INTEGER b;
        LARGE_INTEGER c;
        ::QueryPerformanceCounter(&a);
        for (int i = 0; i < kRounds; ++i) {
            paint->RepositionTabControl(&strip, &memory, bounds);
        }
        ::QueryPerformanceCounter(&b);
        // Draws with the rectangles that the last round of the layout loop left behind.
        for (int i = 0; i < kRounds; ++i) {
            paint->DrawTabControl(&strip, &memory, bounds);
        }
        ::QueryPerformanceCounter(&c);
        std::printf("  (layout %.1f us, drawing %.1f us on a memory DC)\n",
                    Microseconds(a, b) / kRounds, Microseconds(b, c) / kRounds);
        {
            // The colour set's two themed fills on their own: the page and one tab face.
            LARGE_INTEGER d;
            LARGE_INTEGER e;
            ::QueryPerformanceCounter(&d);
            for (int i = 0; i < kRounds; ++i) {
                (void)paint->GetColorSet()->FillClient(&memory, CRect(0, 0, 800, 90), &strip);
            }
            ::QueryPerformanceCounter(&e);
            std::printf("  (page %.1f us)\n", Microseconds(d, e) / kRounds);
            ::QueryPerformanceCounter(&d);
            // The counter variables are used again here, so the page time must be printed before
            // this loop starts.
            for (int i = 0; i < kRounds; ++i) {
                (void)paint->GetColorSet()->FillPropertyButton(&memory, CRect(10, 10, 70, 30),
                                                               strip.GetItem(5));
            }
            ::QueryPerformanceCounter(&e);
            std::printf("  (one tab face %.1f us)\n", Microseconds(d, e) / kRounds);
        }
        // A bitmap still selected into a DC cannot be deleted, and this one goes out of scope
        // before the DC does.
        memory.SelectObject(old);
    }
    HWND window = ::CreateWindowExW(0, L"OrvaneTabBench", L"bench", WS_POPUP | WS_VISIBLE, 0, 0,
                                    800, 120, nullptr, nullptr, ::GetModuleHandleW(nullptr),
                                    nullptr);
    strip.m_window = window;
    // Set once the window exists; messages sent during its creation still get the default
    // handling.
    g_strip = &strip;
    const double us = TimeRedraws(window);
    g_strip = nullptr;
    ::DestroyWindow(window);
    // The strip itself lives until the function returns, after the paint manager has been
    // released, so its tabs are removed while the manager is still there.
    strip.DeleteAllItems();
    paint->InternalRelease();
    return us;
}

double BenchSystemTabs()
{
    // Registers the tab control class, which has to exist before the child window is created.
    INITCOMMONCONTROLSEX init = {sizeof(init), ICC_TAB_CLASSES};
    ::InitCommonControlsEx(&init);
    // The tab control as a child, as applications hold it.
    HWND host = ::CreateWindowExW(0, L"OrvaneTabBench", L"host", WS_POPUP | WS_VISIBLE, 0, 0, 800,
                                  120, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    HWND window = ::CreateWindowExW(0, WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE, 0, 0, 800, 120,
                                    host, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    // The control copies the text on insertion, so one local buffer per round is enough.
    for (int i = 0; i < kTabs; ++i) {
        wchar_t caption[32];
        wsprintfW(caption, L"Tab %d", i);
        TCITEMW item = {};
        item.mask = TCIF_TEXT;
        item.pszText = caption;
        ::SendMessageW(window, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
    }
    ::SendMessageW(window, TCM_SETCURSEL, 3, 0);
    // Only the child is invalidated and updated, so the host's painting is not in the figure.
    // Destroying the host afterwards takes the child with it.
    const double us = TimeRedraws(window);
    ::DestroyWindow(host);
    return us;
}

}  // namespace

int main()
{
    // Must come before either benchmark, since both create windows of this class.
    WNDCLASSW wc = {};
    wc.lpfnWndProc = StripProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"OrvaneTabBench";
    ::RegisterClassW(&wc);
    const char* style = orvane::test::ClassicRun() ? "classic" : "themed";
    const double system = BenchSystemTabs();
    const double pane = BenchStripLayout(CUTKTabPaintManager::layoutSizeToFit,
                                         CUTKTabPaintManager::positionBottom);
    const double scrolling = BenchStripLayout(CUTKTabPaintManager::layoutAutoSize,
                                              CUTKTabPaintManager::positionTop);
    std::printf("tab strip, %d tabs, %s: system tab control %.1f us/redraw\n", kTabs, style,
                system);
    // The ratio is strip time over system time: 600 us against 400 us prints 1.50, and below 1 the
    // strip is the faster one.
    std::printf("tab strip, %d tabs, %s: pane strip (size to fit) %.1f us/redraw, ratio %.2f\n",
                kTabs, style, pane, pane / system);
    std::printf("tab strip, %d tabs, %s: scrolling strip (layout 0) %.1f us/redraw, ratio %.2f\n",
                kTabs, style, scrolling, scrolling / system);
    return 0;
}
