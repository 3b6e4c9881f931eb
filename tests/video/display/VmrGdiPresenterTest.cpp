// The renderless VMR-9 presenter's window-free sums: where a picture lies letter-boxed in its
// destination, and how a surface of each format becomes the DIB it is drawn from; and, in a real
// window, that each picture it is handed reaches the screen as it is presented and stays there a
// moment before the next is drawn over it, unless that would put the pictures behind.
#include "video/display/CVmrGdiPresenter.h"

#include "platform/base/CComPtr.h"
#include "tests/video/display/ScreenPixel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Where an address lies: the start of its allocation, its state and its type.
MEMORY_BASIC_INFORMATION RegionOf(const void* at)
{
    MEMORY_BASIC_INFORMATION info{};
    VirtualQuery(at, &info, sizeof info);
    return info;
}

// The pictures a play keeps while it lasts, its surfaces and their conversions, hold pages of
// their own that go with them: from the C runtime's heap they grew it by megabytes, and under
// Wine a heap keeps its free pages below any block still in use, such as the few a play leaves.
TEST(VmrGdiPresenter, PicturesHoldPagesOfTheirOwnThatGoWithThem)
{
    struct Case {
        D3DFORMAT format;
        UINT width, height;
    };
    const Case cases[] = {
        {D3DFMT_X8R8G8B8, 1024, 768},
        {D3DFMT_R5G6B5, 640, 480},
        {D3DFMT_R8G8B8, 641, 479},
        {static_cast<D3DFORMAT>(MAKEFOURCC('Y', 'V', '1', '2')), 640, 481},
        {D3DFMT_X8R8G8B8, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        CMemorySurface* surface = CMemorySurface::Create(c.format, c.width, c.height);
        ASSERT_NE(surface, nullptr);
        const BYTE* pixels = surface->Bits();
        MEMORY_BASIC_INFORMATION region = RegionOf(pixels);
        EXPECT_EQ(region.AllocationBase, pixels) << "the surface's pixels start their pages";
        EXPECT_EQ(region.State, static_cast<DWORD>(MEM_COMMIT));
        EXPECT_EQ(region.Type, static_cast<DWORD>(MEM_PRIVATE));

        CVmrGdiPresenter::DibHeader info{};
        auto converted = std::make_unique<PageBytes>();
        CVmrGdiPresenter::CopyFrame(c.format, pixels, surface->Pitch(),
                                    static_cast<LONG>(c.width), static_cast<LONG>(c.height),
                                    &info, converted.get());
        ASSERT_EQ(converted->size(), static_cast<size_t>(c.width) * c.height * 4);
        const BYTE* frame = converted->data();
        EXPECT_EQ(RegionOf(frame).AllocationBase, frame) << "the conversion starts its pages";

        surface->Release();
        converted.reset();
        EXPECT_EQ(RegionOf(pixels).State, static_cast<DWORD>(MEM_FREE))
            << "the surface's pages went with it";
        EXPECT_EQ(RegionOf(frame).State, static_cast<DWORD>(MEM_FREE))
            << "the conversion's pages went with it";
    }
}

TEST(VmrGdiPresenter, LetterBoxKeepsTheProportionsCentred)
{
    struct Case {
        RECT target;
        LONG width, height, aspectX, aspectY;
        RECT picture;
    };
    const Case cases[] = {
        // Wider than the window: bands above and below.
        {{0, 0, 320, 240}, 160, 60, 0, 0, {0, 60, 320, 180}},
        // Taller: bands left and right.
        {{0, 0, 320, 240}, 120, 240, 0, 0, {100, 0, 220, 240}},
        // Same proportions: the whole target.
        {{0, 0, 640, 480}, 320, 240, 0, 0, {0, 0, 640, 480}},
        // The aspect ratio, not the pixel size, decides.
        {{0, 0, 400, 300}, 720, 576, 16, 9, {0, 37, 400, 262}},
        // A target away from the origin.
        {{10, 20, 330, 260}, 160, 60, 160, 60, {10, 80, 330, 200}},
        // Nothing known of the picture: the target as it is.
        {{0, 0, 320, 240}, 0, 0, 0, 0, {0, 0, 320, 240}},
    };
    for (const Case& c : cases) {
        const RECT picture =
            CVmrGdiPresenter::LetterBox(c.target, c.width, c.height, c.aspectX, c.aspectY);
        EXPECT_TRUE(EqualRect(&picture, &c.picture))
            << c.width << "x" << c.height << " -> " << picture.left << "," << picture.top << ","
            << picture.right << "," << picture.bottom;
    }
}

// Every format becomes a 32-bit DIB: GDI draws one of another depth only through a copy of its
// own made at each draw. Fields of 5 and 6 bits widen by repeating their top bits.
TEST(VmrGdiPresenter, FramesOfEachFormatBecomeTopDownDibs)
{
    struct Case {
        const char* name;
        D3DFORMAT format;
        LONG width;
        std::vector<BYTE> row;     // one source row, pitch = its size + 3 bytes of padding
        std::vector<BYTE> pixels;  // the DIB's row: blue, green, red, 0 a pixel
    };
    const Case cases[] = {
        {"X8R8G8B8", D3DFMT_X8R8G8B8, 2, {1, 2, 3, 0, 4, 5, 6, 0}, {1, 2, 3, 0, 4, 5, 6, 0}},
        {"R8G8B8 odd width",
         D3DFMT_R8G8B8,
         3,
         {1, 2, 3, 4, 5, 6, 7, 8, 9},
         {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0}},
        // Magenta, green, then 16, 32 and 8 of 31, 63 and 31 (0x8408 split as 5-6-5).
        {"R5G6B5",
         D3DFMT_R5G6B5,
         3,
         {0x1F, 0xF8, 0xE0, 0x07, 0x08, 0x84},
         {255, 0, 255, 0, 0, 255, 0, 0, 66, 130, 132, 0}},
        // Red, then 16 of 31 in each field, then blue with the unused top bit set.
        {"X1R5G5B5 odd width",
         D3DFMT_X1R5G5B5,
         3,
         {0x00, 0x7C, 0x10, 0x42, 0x1F, 0x80},
         {0, 0, 255, 0, 132, 132, 132, 0, 255, 0, 0, 0}},
        {"A1R5G5B5", D3DFMT_A1R5G5B5, 1, {0xE0, 0x83}, {0, 255, 0, 0}},
        // White and black, then red twice, in studio range.
        {"YUY2",
         D3DFMT_YUY2,
         4,
         {235, 128, 16, 128, 81, 90, 81, 240},
         {255, 255, 255, 0, 0, 0, 0, 0, 0, 0, 255, 0, 0, 0, 255, 0}},
        {"UYVY", D3DFMT_UYVY, 2, {128, 235, 128, 16}, {255, 255, 255, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(CVmrGdiPresenter::IsDrawableFormat(c.format));
        // Two rows, the second the first's bytes plus one, in a padded pitch.
        const LONG pitch = static_cast<LONG>(c.row.size()) + 3;
        std::vector<BYTE> surface(static_cast<size_t>(pitch) * 2, 0xEE);
        std::copy(c.row.begin(), c.row.end(), surface.begin());
        std::copy(c.row.begin(), c.row.end(), surface.begin() + pitch);
        CVmrGdiPresenter::DibHeader info{};
        PageBytes bits;
        CVmrGdiPresenter::CopyFrame(c.format, surface.data(), pitch, c.width, 2, &info, &bits);
        EXPECT_EQ(info.header.biWidth, c.width);
        EXPECT_EQ(info.header.biHeight, -2);
        EXPECT_EQ(info.header.biBitCount, 32);
        EXPECT_EQ(info.header.biCompression, static_cast<DWORD>(BI_RGB));
        ASSERT_EQ(c.pixels.size(), static_cast<size_t>(c.width) * 4);
        ASSERT_EQ(bits.size(), c.pixels.size() * 2);
        for (size_t i = 0; i < c.pixels.size(); ++i) {
            // YUV to RGB may round one step either way.
            EXPECT_NEAR(bits[i], c.pixels[i], 2) << "byte " << i;
            EXPECT_EQ(bits[i + c.pixels.size()], bits[i]) << "second row, byte " << i;
        }
    }
    // Planar YUV is left to the renderer's other formats.
    EXPECT_FALSE(
        CVmrGdiPresenter::IsDrawableFormat(static_cast<D3DFORMAT>(MAKEFOURCC('N', 'V', '1', '2'))));
}

// The decoders' planar YV12 (V plane before U, each half the pitch) becomes 32-bit BGR, and a
// picture shown smaller is converted only at its shown size, each pixel the one it falls on.
TEST(VmrGdiPresenter, PlanarFramesConvertAndScaleDown)
{
    const D3DFORMAT yv12 = static_cast<D3DFORMAT>(MAKEFOURCC('Y', 'V', '1', '2'));
    ASSERT_TRUE(CVmrGdiPresenter::IsDrawableFormat(yv12));
    // 4x2 pixels, pitch 8: white, black, then red twice (the YUY2 case's colours).
    const LONG pitch = 8;
    std::vector<BYTE> surface(pitch * 2 + (pitch / 2) * 2, 0xEE);
    const BYTE luma[] = {235, 16, 81, 81};
    std::copy(luma, luma + 4, surface.begin());
    std::copy(luma, luma + 4, surface.begin() + pitch);
    const BYTE v[] = {128, 240};
    const BYTE u[] = {128, 90};
    std::copy(v, v + 2, surface.begin() + pitch * 2);
    std::copy(u, u + 2, surface.begin() + pitch * 2 + pitch / 2);
    const BYTE white[] = {255, 255, 255, 0};
    const BYTE black[] = {0, 0, 0, 0};
    const BYTE red[] = {0, 0, 255, 0};
    struct Case {
        const char* name;
        LONG outWidth, outHeight;
        std::vector<const BYTE*> row;
    };
    const Case cases[] = {
        {"as it is", 4, 2, {white, black, red, red}},
        {"half the size", 2, 1, {black, red}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVmrGdiPresenter::DibHeader info{};
        PageBytes bits(3, 0x55);  // left from an earlier frame of another size
        CVmrGdiPresenter::ScaleFrame(yv12, surface.data(), pitch, 2, 4, 2, c.outWidth, c.outHeight,
                                     &info, &bits);
        EXPECT_EQ(info.header.biWidth, c.outWidth);
        EXPECT_EQ(info.header.biHeight, -c.outHeight);
        EXPECT_EQ(info.header.biBitCount, 32);
        EXPECT_EQ(info.header.biCompression, static_cast<DWORD>(BI_RGB));
        ASSERT_EQ(bits.size(), static_cast<size_t>(c.outWidth * c.outHeight * 4));
        for (LONG row = 0; row < c.outHeight; ++row) {
            for (size_t x = 0; x < c.row.size(); ++x) {
                for (int b = 0; b < 4; ++b) {
                    EXPECT_NEAR(bits[(row * c.outWidth + x) * 4 + b], c.row[x][b], 2)
                        << "row " << row << ", pixel " << x << ", byte " << b;
                }
            }
        }
    }
}

// A black top-most window the presenter draws into, at the screen's 40,40.
struct PictureWindow {
    HWND window = nullptr;

    PictureWindow(LONG width, LONG height)
    {
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        wc.lpszClassName = kClass;
        RegisterClassW(&wc);
        window = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kClass, L"",
                                 WS_POPUP | WS_VISIBLE, 40, 40, width, height, nullptr, nullptr,
                                 wc.hInstance, nullptr);
    }
    ~PictureWindow()
    {
        if (window != nullptr) {
            DestroyWindow(window);
        }
        UnregisterClassW(kClass, GetModuleHandleW(nullptr));
    }
    PictureWindow(const PictureWindow&) = delete;
    PictureWindow& operator=(const PictureWindow&) = delete;

    static constexpr const wchar_t* kClass = L"PresentedPictureWindow";
};

// A renderless VMR-9 with the presenter, its surfaces made for a 32-bit picture of the given
// size, drawing into the window at the place given.
struct PresenterInWindow {
    CComPtr<IBaseFilter> renderer;
    CComPtr<IVMRWindowlessControl9> control;
    CComPtr<IVMRSurfaceAllocator9> allocator;
    CComPtr<IVMRImagePresenter9> presenter;
    CComPtr<IDirect3DSurface9> surface;

    void Make(HWND window, LONG width, LONG height)
    {
        ASSERT_HRESULT_SUCCEEDED(CoCreateInstance(CLSID_VideoMixingRenderer9, nullptr,
                                                  CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                                                  reinterpret_cast<void**>(&renderer)));
        ASSERT_HRESULT_SUCCEEDED(CVmrGdiPresenter::Attach(renderer, &control));
        ASSERT_HRESULT_SUCCEEDED(control->QueryInterface(
            IID_IVMRSurfaceAllocator9, reinterpret_cast<void**>(&allocator)));
        ASSERT_HRESULT_SUCCEEDED(control->QueryInterface(
            IID_IVMRImagePresenter9, reinterpret_cast<void**>(&presenter)));
        VMR9AllocationInfo info{};
        info.Format = D3DFMT_X8R8G8B8;
        info.dwWidth = static_cast<DWORD>(width);
        info.dwHeight = static_cast<DWORD>(height);
        info.szNativeSize = SIZE{width, height};
        DWORD buffers = 2;
        ASSERT_HRESULT_SUCCEEDED(allocator->InitializeDevice(1, &info, &buffers));
        ASSERT_HRESULT_SUCCEEDED(allocator->GetSurface(1, 0, 0, &surface));
        ASSERT_HRESULT_SUCCEEDED(control->SetVideoClippingWindow(window));
        const RECT target{0, 0, width, height};
        ASSERT_HRESULT_SUCCEEDED(control->SetVideoPosition(nullptr, &target));
        ASSERT_HRESULT_SUCCEEDED(presenter->StartPresenting(1));
    }

    void Fill(COLORREF colour)
    {
        D3DLOCKED_RECT locked{};
        D3DSURFACE_DESC description{};
        ASSERT_HRESULT_SUCCEEDED(surface->GetDesc(&description));
        ASSERT_HRESULT_SUCCEEDED(surface->LockRect(&locked, nullptr, 0));
        const DWORD pixel = static_cast<DWORD>(GetBValue(colour)) |
                            static_cast<DWORD>(GetGValue(colour)) << 8 |
                            static_cast<DWORD>(GetRValue(colour)) << 16;
        for (UINT y = 0; y < description.Height; ++y) {
            auto* row = reinterpret_cast<DWORD*>(static_cast<BYTE*>(locked.pBits) +
                                                 static_cast<size_t>(y) * locked.Pitch);
            for (UINT x = 0; x < description.Width; ++x) {
                row[x] = pixel;
            }
        }
        surface->UnlockRect();
    }
};

struct Presenting {
    IVMRImagePresenter9* presenter;
    IDirect3DSurface9* surface;
    LONGLONG frame;
    HRESULT result;
};

// Presents the surface as the renderer's streaming thread does: a thread of its own, which
// owns no window and never waits for messages.
DWORD WINAPI PresentOnAThread(void* param)
{
    auto* presenting = static_cast<Presenting*>(param);
    VMR9PresentationInfo info{};
    info.dwFlags = VMR9Sample_TimeValid;
    info.lpSurf = presenting->surface;
    info.rtStart = presenting->frame * 400000;
    info.rtEnd = info.rtStart + 400000;
    presenting->result = presenting->presenter->PresentImage(1, &info);
    return 0;
}

// Each picture presented is on the screen as its presenting returns, though no thread of the
// program waits for messages meanwhile (the player's window thread may not for a tenth of a
// second): before, under Wine, a picture reached the X server only with the window thread's
// next wait, and the frames drawn over before it never showed.
TEST(VmrGdiPresenter, EachPresentedPictureReachesTheScreenAtOnce)
{
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    constexpr LONG kWidth = 64;
    constexpr LONG kHeight = 48;
    PictureWindow picture(kWidth, kHeight);
    const HWND window = picture.window;
    ASSERT_NE(window, nullptr);
    {
        PresenterInWindow shown;
        shown.Make(window, kWidth, kHeight);
        // The window shown with its first black picture; from here on this thread only reads.
        const DWORD settle = GetTickCount() + 500;
        while (static_cast<LONG>(settle - GetTickCount()) > 0) {
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                DispatchMessageW(&msg);
            }
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
        const auto centre = [window] {
            return ScreenPixel(window, kWidth / 2, kHeight / 2) & 0xFFFFFF;
        };
        ASSERT_EQ(centre(), 0u);
        const COLORREF pictures[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255),
                                     RGB(255, 255, 255)};
        LONGLONG frame = 0;
        for (const COLORREF colour : pictures) {
            shown.Fill(colour);
            Presenting presenting{shown.presenter, shown.surface, frame++, E_FAIL};
            HANDLE thread = CreateThread(nullptr, 0, PresentOnAThread, &presenting, 0, nullptr);
            ASSERT_NE(thread, nullptr);
            ASSERT_EQ(WaitForSingleObject(thread, 10000), WAIT_OBJECT_0);
            CloseHandle(thread);
            ASSERT_HRESULT_SUCCEEDED(presenting.result);
            // The X server may take a moment to take in what it was sent on a loaded machine;
            // nothing here sends it anything.
            COLORREF seen = centre();
            const DWORD until = GetTickCount() + 3000;
            while (seen != colour && static_cast<LONG>(until - GetTickCount()) > 0) {
                Sleep(5);
                seen = centre();
            }
            EXPECT_EQ(seen, colour) << "picture " << frame << ": " << std::hex << seen;
        }
        shown.presenter->StopPresenting(1);
        shown.allocator->TerminateDevice(1);
    }
    if (SUCCEEDED(com)) {
        CoUninitialize();
    }
}

// A clock that moves on a quarter of a millisecond each time the presenter reads it, and as
// far as the test moves it: a wait on it ends after a known number of readings, however loaded
// the machine. The stream's time is read off it without moving it, from a start the test sets.
class SteppedClock {
public:
    static constexpr double kStepMs = 0.25;
    static double Now() { return static_cast<double>(s_steps.fetch_add(1)) * kStepMs; }
    // The time now, without moving it.
    static double Peek() { return static_cast<double>(s_steps.load()) * kStepMs; }
    static void Advance(double ms) { s_steps += static_cast<long long>(ms / kStepMs); }
    static double Stream() { return Peek() - s_streamStart.load(); }
    static void StartStreamAt(double ms) { s_streamStart = ms; }

private:
    static std::atomic<long long> s_steps;
    static std::atomic<double> s_streamStart;
};
std::atomic<long long> SteppedClock::s_steps{0};
std::atomic<double> SteppedClock::s_streamStart{0};

// A picture handed over right after the one before (a renderer held up hands a late picture and
// the next over back to back) waits until that one has been on the screen its moment: under
// Wine one drawn over within a millisecond never showed. It never waits past the time its own
// successor is due, so a renderer behind its pictures is not put further behind. For every gap
// from none to well past the moment, and the successor due from before the hand-over to long
// after, the second picture goes out a full moment after the first where that ends before the
// successor is due, and at once otherwise.
TEST(VmrGdiPresenter, APictureStaysItsMomentUnlessThePicturesFallBehind)
{
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    struct ClocksBack {
        ~ClocksBack()
        {
            CVmrGdiPresenter::UseClock(nullptr);
            CVmrGdiPresenter::UseStreamClock(nullptr);
        }
    } clocksBack;
    CVmrGdiPresenter::UseClock(&SteppedClock::Now);
    CVmrGdiPresenter::UseStreamClock(&SteppedClock::Stream);
    PictureWindow picture(32, 24);
    ASSERT_NE(picture.window, nullptr);
    {
        PresenterInWindow shown;
        shown.Make(picture.window, 32, 24);
        VMR9PresentationInfo info{};
        info.dwFlags = VMR9Sample_TimeValid;
        info.lpSurf = shown.surface;
        constexpr REFERENCE_TIME kFrame = 400000;  // 40 ms
        // What goes out last is read as the presenting ends: the reading just before the clock
        // stands now.
        const auto present = [&] {
            info.rtStart += kFrame;
            info.rtEnd = info.rtStart + kFrame;
            EXPECT_HRESULT_SUCCEEDED(shown.presenter->PresentImage(1, &info));
            return SteppedClock::Peek() - SteppedClock::kStepMs;
        };
        constexpr double kMoment = CVmrGdiPresenter::kMomentMs;
        constexpr double kSlack = 2 * SteppedClock::kStepMs;
        int waited = 0;
        int atOnce = 0;
        for (double gap = 0; gap <= 3 * kMoment; gap += SteppedClock::kStepMs) {
            // The second picture's successor is due this long after its hand-over.
            for (double due = -2 * kMoment; due <= 3 * kMoment; due += 0.5) {
                SteppedClock::Advance(2 * kMoment);
                const double first = present();
                SteppedClock::Advance(gap);
                const double handed = SteppedClock::Peek();
                const double successorDue = handed + due;
                const double secondEnd = static_cast<double>(info.rtStart + 2 * kFrame) / 1e4;
                SteppedClock::StartStreamAt(successorDue - secondEnd);
                const double momentEnds = first + kMoment;
                if (std::abs(momentEnds - successorDue) <= kSlack ||
                    std::abs(momentEnds - handed) <= kSlack) {
                    continue;  // a reading's step either way decides: no judgement there
                }
                const double second = present();
                const auto where = [&] {
                    return testing::Message() << "gap " << gap << " ms, successor due " << due
                                              << " ms after the hand-over";
                };
                if (momentEnds > handed && momentEnds < successorDue) {
                    ++waited;
                    EXPECT_GE(second - first, kMoment) << where();
                    EXPECT_LE(second, momentEnds + kSlack) << where();
                } else {
                    ++atOnce;
                    EXPECT_LE(second, handed + kSlack) << where();
                }
            }
        }
        // Both sides were met: the sweep held pictures back and let others through.
        EXPECT_GT(waited, 100);
        EXPECT_GT(atOnce, 100);
        shown.presenter->StopPresenting(1);
        shown.allocator->TerminateDevice(1);
    }
    if (SUCCEEDED(com)) {
        CoUninitialize();
    }
}

}  // namespace
