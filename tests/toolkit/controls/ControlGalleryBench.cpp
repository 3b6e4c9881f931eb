// Gallery benchmark: 500 colour swatches of 32 x 32 with a label every 50, in a gallery on a
// popup bar window; the items laid out, painted into a memory DC, and scrolled from the top to
// the bottom page by page with a paint after each page. The baseline in the same run is a
// system list view (LVS_ICON, 500 items with 32 x 32 images) scrolled by LVM_SCROLL a page at a
// time and painted into a memory DC by WM_PRINTCLIENT after each page. Prints medians of 20
// runs in microseconds and the ratios.
//
// With --show THEME it shows the same gallery in a popup instead, scrolled to the middle with
// one item hot, for a screenshot, and ends after --exit-after milliseconds (default 6000).
#include "platform/framework/window/CDC.h"
#include "platform/framework/window/CWinApp.h"
#include "tests/toolkit/commandbars/BarsBenchClock.h"
#include "toolkit/commandbars/CUTKCommandBar.h"
#include "toolkit/commandbars/ControlSiteBridge.h"
#include "toolkit/controls/CUTKControlAction.h"
#include "toolkit/controls/CUTKControlActions.h"
#include "toolkit/controls/CUTKControlGallery.h"
#include "toolkit/controls/CUTKControlGalleryItems.h"
#include "toolkit/controls/CUTKControls.h"
#include "toolkit/themes/CUTKPaintManager.h"

#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cwchar>
#include <functional>
#include <vector>

namespace {

constexpr int kSwatches = 500;
constexpr int kLabelEvery = 50;
constexpr int kSwatchSize = 32;
constexpr int kColumns = 10;
constexpr int kViewHeight = 320;
constexpr int kRuns = 20;

// Swatch 51 is step 1 of group 1, with shade 239: red 37 becomes 34, green 171 becomes 160 and
// blue 213 becomes 199. The last group, 9, has shade 111. The shade would turn negative from
// swatch 800 on, which limits kSwatches.
COLORREF SwatchColor(int i)
{
    // A hue wheel over each group, darker group by group.
    const int group = i / kLabelEvery;
    const int step = i % kLabelEvery;
    const int shade = 255 - group * 16;
    const int r = (step * 37) % 256;
    const int g = (step * 91 + 80) % 256;
    const int b = (step * 53 + 160) % 256;
    return RGB(r * shade / 255, g * shade / 255, b * shade / 255);
}

// Builds the gallery the way a program would: the items hang on an action, the gallery gets the
// action, and a popup bar window holds the gallery. The benchmark uses it hidden and the
// screenshot mode uses it visible.
struct GalleryHost {
    explicit GalleryHost(BOOL visible, int theme)
    {
        // A negative theme leaves the current one in place.
        if (theme >= 0) {
            CUTKPaintManager::SetTheme(theme);
        }
        items->SetItemSize(CSize(kSwatchSize, kSwatchSize));
        for (int i = 0; i < kSwatches; ++i) {
            // A label goes in before swatches 0, 50, 100 and so on, so the collection has 510
            // entries for 500 swatches.
            if (i % kLabelEvery == 0) {
                CString label;
                label.Format(L"Colours %d to %d", i + 1, i + kLabelEvery);
                items->AddLabel(label);
            }
            CString name;
            name.Format(L"Swatch %d", i + 1);
            items->AddItem(1000 + i, name)->SetColor(SwatchColor(i));
        }
        action->SetAttachedObject(items);
        gallery->SetShowBorders(TRUE);
        bar->SetType(utkBarTypePopup);
        bar->SetPosition(utkBarPopup);
        const int scrollWidth = ::GetSystemMetrics(SM_CXVSCROLL);
        // Ten columns, one pixel of border on each side, the system scroll bar and a gap of 4
        // pixels left and right. With a scroll bar of 17 pixels that is 320 + 2 + 17 + 8 = 347.
        // The rectangle set at the end of this constructor takes the 4 pixels off again.
        width = kColumns * kSwatchSize + 2 + scrollWidth + 8;
        height = kViewHeight + 2 + 8;
        bar->CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, AfxRegisterWndClass(0), L"gallery",
                      WS_POPUP | WS_BORDER | (visible ? WS_VISIBLE : 0), 20, 20, width + 2,
                      height + 2, nullptr, nullptr);
        // The bar's controls take over the gallery here, which is why the destructor does not
        // release it.
        bar->GetControls()->InsertAt(gallery);
        gallery->SetAction(action);
        gallery->SetRect(CRect(4, 4, width - 4, height - 4));
    }
    // The gallery drops its action while both still exist. The bar goes next and the gallery with
    // it; the actions and the items, which the gallery had been using, are released last.
    ~GalleryHost()
    {
        gallery->SetAction(nullptr);
        bar->DestroyWindow();
        bar->InternalRelease();
        actions->InternalRelease();
        items->InternalRelease();
    }
    // A copy would release the same objects a second time.
    GalleryHost(const GalleryHost&) = delete;
    GalleryHost& operator=(const GalleryHost&) = delete;

    CUTKControlGalleryItems* items = new CUTKControlGalleryItems();
    CUTKControlActions* actions = new CUTKControlActions(nullptr);
    // Uses the actions member, so it has to stay declared after it: members are initialised in the
    // order of declaration.
    CUTKControlAction* action = actions->Add(4000);
    CUTKCommandBar* bar = new CUTKCommandBar();
    CUTKControlGallery* gallery = new CUTKControlGallery();
    int width = 0;
    int height = 0;
};

// A memory DC the size of a window's client area.
struct MemoryDC {
    MemoryDC(int cx, int cy)
    {
        HDC screen = ::GetDC(nullptr);
        dc = ::CreateCompatibleDC(screen);
        // Made from the screen DC on purpose. A new memory DC holds a monochrome bitmap, and a
        // bitmap compatible with it would be monochrome too.
        bitmap = ::CreateCompatibleBitmap(screen, cx, cy);
        old = ::SelectObject(dc, bitmap);
        ::ReleaseDC(nullptr, screen);
        wrapper.Attach(dc);
    }
    ~MemoryDC()
    {
        // The wrapper must let go of the handle first, or its own destructor would delete the DC
        // again after this body has deleted it.
        wrapper.Detach();
        ::SelectObject(dc, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(dc);
    }
    MemoryDC(const MemoryDC&) = delete;
    MemoryDC& operator=(const MemoryDC&) = delete;

    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    CDC wrapper;
};

// The callback runs 21 times, once untimed and 20 times measured, so it has to bring itself back
// to the same starting state each time.
double MedianOf(const std::function<void()>& run)
{
    run();  // warm caches (fonts, brushes)
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        const double start = barsbench::Now();
        run();
        times.push_back(barsbench::Now() - start);
    }
    return barsbench::Median(times);
}

int ShowForScreenshot(int theme, int exitAfter)
{
    GalleryHost host(TRUE, theme);
    host.gallery->ScrollTo(host.gallery->GetMaxOffset() / 2);
    // The mouse rests on an item below the middle (a label is there): hot, no preview yet.
    const CRect area = host.gallery->GetItemsRect();
    // The centre of the fourth column, 3 * 32 + 16 = 112 pixels from the left edge of the items,
    // and 48 pixels below the middle of the view.
    const CPoint point(area.left + 3 * kSwatchSize + kSwatchSize / 2,
                       area.CenterPoint().y + kSwatchSize + kSwatchSize / 2);
    // The real cursor is moved as well as the message sent, so the pointer in the picture and the
    // position the bar was told agree.
    POINT screen = point;
    ::ClientToScreen(host.bar->GetSafeHwnd(), &screen);
    ::SetCursorPos(screen.x, screen.y);
    host.bar->SendMessageW(WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y));
    // The mouse move may have started the hover timer, and its message would open the preview.
    // Stopping the timer does not remove a message already queued, so the loop below drops those
    // as well.
    host.bar->KillTimer(CUTKCommandBar::kHoverTimerId);
    ::RedrawWindow(host.bar->GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const DWORD start = ::GetTickCount();
    MSG msg;
    // The unsigned difference stays right when the tick count wraps around to zero.
    while (::GetTickCount() - start < static_cast<DWORD>(exitAfter)) {
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_TIMER && msg.wParam == CUTKCommandBar::kHoverTimerId) {
                continue;  // keep the picture free of the preview
            }
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        ::Sleep(20);
    }
    return 0;
}

HIMAGELIST MakeSwatchImages()
{
    // The image list has no mask, which is why a null mask is passed for each picture added below.
    HIMAGELIST images = ::ImageList_Create(kSwatchSize, kSwatchSize, ILC_COLOR24, kSwatches, 0);
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    for (int i = 0; i < kSwatches; ++i) {
        HBITMAP bitmap = ::CreateCompatibleBitmap(screen, kSwatchSize, kSwatchSize);
        // Each bitmap is selected only for filling and is taken out of the DC before it is added
        // to the list and deleted. The list keeps its own copy of the pixels.
        HGDIOBJ old = ::SelectObject(dc, bitmap);
        HBRUSH brush = ::CreateSolidBrush(SwatchColor(i));
        RECT rc = {0, 0, kSwatchSize, kSwatchSize};
        ::FillRect(dc, &rc, brush);
        ::DeleteObject(brush);
        ::SelectObject(dc, old);
        ::ImageList_Add(images, bitmap, nullptr);
        ::DeleteObject(bitmap);
    }
    ::DeleteDC(dc);
    ::ReleaseDC(nullptr, screen);
    return images;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    UTKInstallCommandBars();
    int showTheme = -1;
    int exitAfter = 6000;
    // Stops one short of the end, so an option given last without a value is ignored. A value that
    // is not a number counts as 0, so it shows theme 0 after --show.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::wcscmp(argv[i], L"--show") == 0) {
            showTheme = _wtoi(argv[i + 1]);
        } else if (std::wcscmp(argv[i], L"--exit-after") == 0) {
            exitAfter = _wtoi(argv[i + 1]);
        }
    }
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_LISTVIEW_CLASSES};
    ::InitCommonControlsEx(&icc);
    if (showTheme >= 0) {
        return ShowForScreenshot(showTheme, exitAfter);
    }

    GalleryHost host(FALSE, 3);
    MemoryDC memory(host.width, host.height);
    CUTKControlGallery* gallery = host.gallery;

    const double layout = MedianOf([&] { gallery->RecalcItems(); });
    const double paint = MedianOf([&] { gallery->Draw(&memory.wrapper); });
    // Only this one measurement runs without the scroll bar. It is switched on again so that the
    // full pass below pays for it, as the list view does for its own.
    gallery->SetShowScrollBar(FALSE);
    const double paintNoBar = MedianOf([&] { gallery->Draw(&memory.wrapper); });
    gallery->SetShowScrollBar(TRUE);
    int galleryPages = 0;
    // Each run goes back to the top and restarts the page count; otherwise the count would add up
    // over all 21 runs. The loop ends when the offset reaches its maximum, so it needs each page
    // step to move on and the last one to land exactly there.
    const double galleryPass = MedianOf([&] {
        gallery->ScrollTo(0);
        galleryPages = 0;
        gallery->Draw(&memory.wrapper);
        while (gallery->GetScrollOffset() < gallery->GetMaxOffset()) {
            gallery->DoScroll(SB_PAGEDOWN, 0);
            gallery->Draw(&memory.wrapper);
            ++galleryPages;
        }
    });

    // Baseline: the system list view with the same swatches.
    HWND list = ::CreateWindowExW(0, WC_LISTVIEWW, L"", WS_POPUP | LVS_ICON | LVS_AUTOARRANGE, 20,
                                  20, host.width, host.height, nullptr, nullptr,
                                  ::GetModuleHandleW(nullptr), nullptr);
    HIMAGELIST images = MakeSwatchImages();
    ::SendMessageW(list, LVM_SETIMAGELIST, LVSIL_NORMAL, reinterpret_cast<LPARAM>(images));
    ::SendMessageW(list, LVM_SETITEMCOUNT, kSwatches, 0);
    for (int i = 0; i < kSwatches; ++i) {
        // The buffer is reused for each item, which works because the list view copies the text
        // during the insert message.
        wchar_t text[32];
        std::swprintf(text, 32, L"Swatch %d", i + 1);
        LVITEMW item = {};
        item.mask = LVIF_TEXT | LVIF_IMAGE;
        item.iItem = i;
        item.pszText = text;
        item.iImage = i;
        ::SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    RECT client = {};
    ::GetClientRect(list, &client);
    const int page = client.bottom - client.top;
    int listPages = 0;
    // The list view is not asked for its largest offset. The pass ends when a scroll leaves the
    // position unchanged, and that last attempt is neither painted nor counted.
    const double listPass = MedianOf([&] {
        ::SendMessageW(list, LVM_ENSUREVISIBLE, 0, FALSE);
        listPages = 0;
        ::SendMessageW(list, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory.dc), PRF_CLIENT);
        for (;;) {
            const int before = ::GetScrollPos(list, SB_VERT);
            ::SendMessageW(list, LVM_SCROLL, 0, page);
            if (::GetScrollPos(list, SB_VERT) == before) {
                break;
            }
            ::SendMessageW(list, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory.dc), PRF_CLIENT);
            ++listPages;
        }
    });
    ::DestroyWindow(list);
    ::ImageList_Destroy(images);

    std::printf("gallery of %d swatches %dx%d, a label every %d, view %d px high "
                "(medians of %d, us)\n",
                kSwatches, kSwatchSize, kSwatchSize, kLabelEvery, kViewHeight, kRuns);
    std::printf("  gallery layout            %10.1f\n", layout);
    std::printf("  gallery paint (one page)  %10.1f\n", paint);
    std::printf("  gallery paint, no bar     %10.1f\n", paintNoBar);
    // A pass paints once at the top and once after each page step, so the time per page divides by
    // the steps plus one.
    std::printf("  gallery top to bottom     %10.1f  (%d pages, %.1f per page)\n", galleryPass,
                galleryPages, galleryPass / (galleryPages + 1));
    std::printf("  list view top to bottom   %10.1f  (%d pages, %.1f per page)\n", listPass,
                listPages, listPass / (listPages + 1));
    // Below 1 the gallery is the faster one. The two controls may need different numbers of pages
    // for the same swatches, hence the second ratio per painted page.
    std::printf("  ratio gallery / list view %10.2f  (per page %.2f)\n", galleryPass / listPass,
                (galleryPass / (galleryPages + 1)) / (listPass / (listPages + 1)));
    return 0;
}
