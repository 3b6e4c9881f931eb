// ffmpeg's pictures of the sample's 320x240 camera video from 9 s to 12 s, 15 a second
// (make-media.sh; one set per codec the sample comes in), and how closely a window on the
// screen shows one of them. Tests that put that stream one to one into a window compare what
// is shown with the picture of a position. The same for another set of 320x240 pictures of
// another first time and rate (the screen video as a 320x240 window shows it).
#pragma once

#include "tests/support/TestEnv.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

struct CameraFrames {
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;
    // The file's video starts 46 ms in: the first picture from 9 s on is the one at 9.046 s.
    static constexpr double kFirst = 9.046;
    std::vector<unsigned char> bgr;

    double first = kFirst;
    double rate = 15;

    explicit CameraFrames(const wchar_t* name = L"camera-9s-12s.bgr", double firstTime = kFirst,
                          double pictureRate = 15)
        : first(firstTime), rate(pictureRate)
    {
        const std::wstring path = orvane::test::MediaPath(name);
        std::ifstream in(std::string(path.begin(), path.end()), std::ios::binary);
        bgr.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    int Count() const { return static_cast<int>(bgr.size() / (kWidth * kHeight * 3)); }

    // The picture a position in seconds shows: the last one at or before it, whose time span
    // covers it (the file keeps frame times in whole milliseconds, a third of one off the
    // grid).
    static int IndexAt(double seconds)
    {
        return static_cast<int>(std::floor((seconds - kFirst) * 15 + 0.01));
    }
    // The same in this set of pictures.
    int Index(double seconds) const
    {
        return static_cast<int>(std::floor((seconds - first) * rate + 0.01));
    }

    // The window's client area as top-down BGR rows, read from the screen once.
    static std::vector<unsigned char> Capture(HWND window)
    {
        std::vector<unsigned char> pixels;
        POINT origin{0, 0};
        ClientToScreen(window, &origin);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = kWidth;
        info.bmiHeader.biHeight = -kHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 24;
        info.bmiHeader.biCompression = BI_RGB;
        HDC screen = GetDC(nullptr);
        HDC memory = CreateCompatibleDC(screen);
        void* bits = nullptr;
        HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (bitmap != nullptr) {
            HGDIOBJ old = SelectObject(memory, bitmap);
            if (BitBlt(memory, 0, 0, kWidth, kHeight, screen, origin.x, origin.y, SRCCOPY)) {
                GdiFlush();
                // Rows of a 24-bit DIB are padded to 4 bytes; 320 * 3 already is.
                const auto* first = static_cast<const unsigned char*>(bits);
                pixels.assign(first, first + static_cast<size_t>(kWidth) * kHeight * 3);
            }
            SelectObject(memory, old);
            DeleteObject(bitmap);
        }
        DeleteDC(memory);
        ReleaseDC(nullptr, screen);
        return pixels;
    }

    struct Comparison {
        double clearlyDiffering = 1.0;  // share of pixels differing clearly
        double meanDifference = 1e9;    // mean of the largest channel difference per pixel
    };

    // How a captured window compares with picture `index`. Consecutive pictures of the
    // pattern differ only in a few hundred pixels (the moving parts and the counter), so
    // every pixel counts and pictures are told apart by the mean difference.
    // Only rows [top, bottom) count when given: a band that holds one burned-in text.
    Comparison Compare(const std::vector<unsigned char>& shown, int index, int top = 0,
                       int bottom = kHeight) const
    {
        Comparison result;
        const size_t size = static_cast<size_t>(kWidth) * kHeight * 3;
        if (shown.size() != size || index < 0 ||
            static_cast<size_t>(index + 1) * size > bgr.size() || top < 0 || bottom > kHeight ||
            top >= bottom) {
            return result;
        }
        const unsigned char* picture = &bgr[static_cast<size_t>(index) * size];
        long long total = 0;
        int differing = 0;
        const size_t row = static_cast<size_t>(kWidth) * 3;
        for (size_t i = top * row; i < bottom * row; i += 3) {
            const int d = std::max({std::abs(shown[i] - picture[i]),
                                    std::abs(shown[i + 1] - picture[i + 1]),
                                    std::abs(shown[i + 2] - picture[i + 2])});
            total += d;
            differing += d > 48 ? 1 : 0;
        }
        const double pixels = static_cast<double>(kWidth) * (bottom - top);
        result.clearlyDiffering = differing / pixels;
        result.meanDifference = static_cast<double>(total) / pixels;
        return result;
    }

    // The picture the window shows most closely, and the share of pixels where even that
    // one differs clearly.
    int BestMatch(HWND window, double* difference) const
    {
        return BestMatchIn(Capture(window), 0, kHeight, difference);
    }
    // The same for a captured picture, rows [top, bottom) only.
    int BestMatchIn(const std::vector<unsigned char>& shown, int top, int bottom,
                    double* difference) const
    {
        int best = -1;
        Comparison closest;
        for (int i = 0; i < Count(); ++i) {
            const Comparison c = Compare(shown, i, top, bottom);
            if (c.meanDifference < closest.meanDifference) {
                closest = c;
                best = i;
            }
        }
        *difference = closest.clearlyDiffering;
        return best;
    }

    // Below this share of clearly differing pixels the window shows that picture.
    static constexpr double kSamePicture = 0.03;

    // Pictures that carry their time in one band of rows and their number in another.
    struct Bands {
        int clockTop, clockBottom, numberTop, numberBottom;
    };
    // The picture a capture shows, told by each band on its own: -1 when the bands name
    // different pictures (a picture made of two) or one of them differs clearly from its
    // closest picture in more than `limit` of its pixels (a picture that is none of them).
    int StampedMatch(const std::vector<unsigned char>& shown, const Bands& bands,
                     double limit) const
    {
        double clockDifference = 1;
        double numberDifference = 1;
        const int byClock =
            BestMatchIn(shown, bands.clockTop, bands.clockBottom, &clockDifference);
        const int byNumber =
            BestMatchIn(shown, bands.numberTop, bands.numberBottom, &numberDifference);
        return byClock == byNumber && clockDifference < limit && numberDifference < limit
                   ? byClock
                   : -1;
    }
    // The same once the window shows a whole picture of the set: up to ten looks, `pump`
    // first.
    template <typename PumpFn>
    int SettledStampedMatch(HWND window, const Bands& bands, double limit, PumpFn pump) const
    {
        int shown = -1;
        for (int look = 0; look < 10 && shown < 0; ++look) {
            pump();
            shown = StampedMatch(Capture(window), bands, limit);
        }
        return shown;
    }

    // The same until the picture shown is one `wanted` accepts: after a seek the picture from
    // before it shows on until the new one is decoded, which on a busy machine can take
    // seconds. Up to thirty looks; the last picture shown.
    template <typename PumpFn, typename Wanted>
    int SettledStampedMatch(HWND window, const Bands& bands, double limit, PumpFn pump,
                            Wanted wanted) const
    {
        int shown = -1;
        for (int look = 0; look < 30; ++look) {
            pump();
            shown = StampedMatch(Capture(window), bands, limit);
            if (shown >= 0 && wanted(shown)) {
                break;
            }
        }
        return shown;
    }

    // The picture shown once the window shows one of ffmpeg's: its paint may still be on the
    // way, or a window of another program may pass over it. Up to ten looks, `pump` first.
    template <typename PumpFn>
    int SettledMatch(HWND window, PumpFn pump, double* difference) const
    {
        int shown = -1;
        for (int look = 0; look < 10; ++look) {
            pump();
            shown = BestMatch(window, difference);
            if (*difference < kSamePicture) {
                break;
            }
        }
        return shown;
    }
    // The same until the picture shown is one `wanted` accepts: after a seek the picture from
    // before it shows on until the new one is decoded, which on a busy machine can take
    // seconds. Up to thirty looks; the last picture shown.
    template <typename PumpFn, typename Wanted>
    int SettledMatch(HWND window, PumpFn pump, double* difference, Wanted wanted) const
    {
        int shown = -1;
        for (int look = 0; look < 30; ++look) {
            pump();
            shown = BestMatch(window, difference);
            if (*difference < kSamePicture && wanted(shown)) {
                break;
            }
        }
        return shown;
    }
};
