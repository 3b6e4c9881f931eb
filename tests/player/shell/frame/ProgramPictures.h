// What the program shows of a position, for its picture tests: the picture a video window
// shows inside its black bands, at the 320x240 of ffmpeg's pictures, the control panel's
// position, and the last number the trace gives after a text.
#pragma once

#include "tests/player/shell/ProgramSession.h"
#include "tests/player/shell/ShellDialogs.h"
#include "tests/player/shell/ShellSubclassTestShot.h"
#include "tests/video/CameraFrames.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace shelltest {

constexpr int kPanelTime = 2365;  // the control panel's "position / length" text

// Where the screen's picture, at the 320x240 of ffmpeg's, carries its time and its number.
constexpr CameraFrames::Bands kScreenBands{92, 140, 152, 200};
// The window shows the picture at another size than ffmpeg's, scaled twice here: the bands
// are told apart by their closest picture, with a margin for the scaling.
constexpr double kScreenLimit = 0.2;

// The picture a video window shows inside its black bands, averaged down to 320x240 BGR
// rows from the top (empty when the window shows nothing but black).
inline std::vector<unsigned char> PictureIn(HWND window)
{
    RECT rc{};
    ::GetClientRect(window, &rc);
    const int w = rc.right;
    const int h = rc.bottom;
    const std::vector<DWORD> pixels = ClientPixels(window);
    if (w <= 0 || h <= 0 || pixels.size() != static_cast<size_t>(w) * h) {
        return {};
    }
    int left = w;
    int right = -1;
    int top = h;
    int bottom = -1;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const DWORD p = pixels[static_cast<size_t>(y) * w + x];
            if (std::max({p & 0xFF, (p >> 8) & 0xFF, (p >> 16) & 0xFF}) > 60) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < left) {
        return {};
    }
    const int bw = right - left + 1;
    const int bh = bottom - top + 1;
    const int ow = CameraFrames::kWidth;
    const int oh = CameraFrames::kHeight;
    std::vector<unsigned char> out(static_cast<size_t>(ow) * oh * 3);
    for (int oy = 0; oy < oh; ++oy) {
        const int y0 = top + oy * bh / oh;
        const int y1 = std::max(y0 + 1, top + (oy + 1) * bh / oh);
        for (int ox = 0; ox < ow; ++ox) {
            const int x0 = left + ox * bw / ow;
            const int x1 = std::max(x0 + 1, left + (ox + 1) * bw / ow);
            unsigned sum[3] = {};
            unsigned count = 0;
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) {
                    const DWORD p = pixels[static_cast<size_t>(y) * w + x];
                    sum[0] += p & 0xFF;
                    sum[1] += (p >> 8) & 0xFF;
                    sum[2] += (p >> 16) & 0xFF;
                    ++count;
                }
            }
            unsigned char* o = &out[(static_cast<size_t>(oy) * ow + ox) * 3];
            for (int c = 0; c < 3; ++c) {
                o[c] = static_cast<unsigned char>(sum[c] / count);
            }
        }
    }
    return out;
}

// The last number the trace gives after the text, -1 when it gives none.
inline double LastTraced(const std::wstring& trace, const std::wstring& text)
{
    const size_t at = trace.rfind(text);
    return at == std::wstring::npos ? -1 : _wtof(trace.c_str() + at + text.size());
}

// The control panel's position ("[[h:]m:]s.s / length") in seconds, -1 when it shows none.
inline double PanelPosition(HWND main)
{
    // Asked by message: the text of a control of another process.
    const std::wstring text = ItemText(ControlPanel(main), kPanelTime);
    double seconds = 0;
    size_t at = 0;
    for (;;) {
        size_t used = 0;
        double part = 0;
        try {
            part = std::stod(text.substr(at), &used);
        } catch (...) {
            return -1;
        }
        seconds = seconds * 60 + part;
        at += used;
        if (at >= text.size() || text[at] != L':') {
            return seconds;
        }
        ++at;
    }
}

}  // namespace shelltest
