// What the program shows of a position, for its picture tests: the picture a video window
// shows inside its black bands, at the 320x240 of ffmpeg's pictures, the control panel's
// position, the last number the trace gives after a text, and a round of real keys that moves
// a run and looks at its Screen window.
#pragma once

#include "tests/player/shell/ProgramSession.h"
#include "tests/player/shell/ShellDialogs.h"
#include "tests/player/shell/ShellSubclassTestShot.h"
#include "tests/player/shell/dialogs/JumpDlgTestKeys.h"
#include "tests/video/CameraFrames.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace shelltest {

constexpr int kPanelTime = 2365;    // the control panel's "position / length" text
constexpr int kPanelSlider = 2364;  // its position slider
constexpr int kPanelStatus = 1011;  // its status line
constexpr int kSliderSteps = 240;   // the slider's steps, whatever the length

// Where the screen's picture, at the 320x240 of ffmpeg's, carries its time and its number.
constexpr CameraFrames::Bands kScreenBands{92, 140, 152, 200};
// The window shows the picture at another size than ffmpeg's, scaled twice here: the bands
// are told apart by their closest picture, with a margin for the scaling.
constexpr double kScreenLimit = 0.2;

// The box [left, right] x [top, bottom] of a window's client pixels (w pixels a row),
// averaged down to 320x240 BGR rows from the top.
inline std::vector<unsigned char> ScaledPicture(const std::vector<DWORD>& pixels, int w, int left,
                                                int top, int right, int bottom)
{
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
    return ScaledPicture(pixels, w, left, top, right, bottom);
}

// The 4:3 picture a video window shows letter-boxed in the middle of its client area (a
// picture whose own edges may be dark, as the camera's), averaged down to 320x240 BGR rows;
// empty when the window shows nothing but black.
inline std::vector<unsigned char> BoxedPictureIn(HWND window)
{
    RECT rc{};
    ::GetClientRect(window, &rc);
    const int w = rc.right;
    const int h = rc.bottom;
    const std::vector<DWORD> pixels = ClientPixels(window);
    if (w <= 0 || h <= 0 || pixels.size() != static_cast<size_t>(w) * h) {
        return {};
    }
    const bool anyLight = std::any_of(pixels.begin(), pixels.end(), [](DWORD p) {
        return std::max({p & 0xFF, (p >> 8) & 0xFF, (p >> 16) & 0xFF}) > 60;
    });
    if (!anyLight) {
        return {};
    }
    const int bw = std::min(w, h * 4 / 3);
    const int bh = std::min(h, bw * 3 / 4);
    const int left = (w - bw) / 2;
    const int top = (h - bh) / 2;
    return ScaledPicture(pixels, w, left, top, left + bw - 1, top + bh - 1);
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

constexpr DWORD kPictureStepMs = 10000;

// A run's Screen window against ffmpeg's pictures of the screen, and the keys that move the
// run. Each look is saved as "<name>-<n>.bmp".
class ScreenRound {
public:
    ScreenRound(ProgramSession& session, const CameraFrames& pictures, HWND screen,
                std::string name)
        : m_s(session), m_pictures(pictures), m_screen(screen), m_name(std::move(name))
    {
    }

    // The Screen shows the picture whose span covers `at`, or, where the position is known to
    // `within` only, one whose span reaches into that much around it. The picture from
    // before a seek can still show for a while on a busy machine: the Screen is looked at
    // until it shows one of those, for ten seconds at most.
    void ExpectShown(double at, const std::string& what, double within = 0.001)
    {
        const int first = m_pictures.Index(at - within);
        const int last = m_pictures.Index(at + within);
        int shown = -1;
        for (int look = 0; look < 34 && (shown < first || shown > last); ++look) {
            ::Sleep(300);
            shown = m_pictures.StampedMatch(PictureIn(m_screen), kScreenBands, kScreenLimit);
        }
        EXPECT_GE(shown, first) << what << " at " << at;
        EXPECT_LE(shown, last) << what << " at " << at;
        std::printf("%s %s at %.3f: picture %d\n", m_name.c_str(), what.c_str(), at, shown);
        const std::string file = m_name + "-" + std::to_string(++m_shots) + ".bmp";
        Shot(std::wstring(file.begin(), file.end()).c_str(), Rect(m_screen));
    }

    // A typed time by the Jump to time dialog, until the frame has traced the seek. The keys
    // wait for the dialog to have the keyboard (on a busy machine it comes well after the
    // window, and keys before it are lost), and go once more while the dialog stays.
    void Jump(const wchar_t* typed)
    {
        const size_t seeks = CountOf(m_s.Trace(), L"Seek ");
        HWND dialog = OpenByKeys(m_s, L"Jump to time", [] { Press('J', {VK_CONTROL}); });
        ASSERT_NE(dialog, nullptr);
        for (int attempt = 0; attempt < 2; ++attempt) {
            ASSERT_TRUE(WaitFor([&] { return !::IsWindow(dialog) || HasKeyboard(dialog); },
                                kPictureStepMs))
                << "the dialog never had the keyboard";
            if (!::IsWindow(dialog)) {
                break;  // the keys before were taken, late
            }
            jumptest::Retype(typed);
            Press(VK_RETURN);
            if (WaitFor([&] { return !::IsWindow(dialog); }, kPictureStepMs / 2)) {
                break;
            }
        }
        ASSERT_TRUE(WaitCount(m_s.run, L"Seek ", seeks + 1, kPictureStepMs)) << typed;
    }

    // A command by its shortcut once the frame has finished the one before. Wine can drop a
    // key while the videos restart: a command that makes no progress is asked for again
    // (`again`, where a second press cannot undo the first).
    bool Command(WORD key, const wchar_t* traced, bool again = false)
    {
        const size_t before = CountOf(m_s.Trace(), traced);
        for (int attempt = 0; attempt < (again ? 2 : 1); ++attempt) {
            ::Sleep(600);
            m_s.Front();
            Press(key, {VK_CONTROL});
            if (WaitCount(m_s.run, traced, before + 1, kPictureStepMs / 2)) {
                return true;
            }
        }
        return WaitCount(m_s.run, traced, before + 1, kPictureStepMs);
    }

    // Waits up to ten seconds for the panel's position to do what `done` (previous, now)
    // asks of it; the position then.
    template <typename Done>
    double WaitPanel(Done done)
    {
        double previous = PanelPosition(m_s.main);
        for (int look = 0; look < 50; ++look) {
            ::Sleep(200);
            const double now = PanelPosition(m_s.main);
            if (done(previous, now)) {
                return now;
            }
            previous = now;
        }
        ADD_FAILURE() << "the panel's position stays at " << previous;
        return previous;
    }

private:
    // Whether the keyboard focus of the window's thread (another process's) is in it.
    static bool HasKeyboard(HWND window)
    {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        return ::GetGUIThreadInfo(::GetWindowThreadProcessId(window, nullptr), &info) &&
               info.hwndFocus != nullptr &&
               (info.hwndFocus == window || ::IsChild(window, info.hwndFocus));
    }

    ProgramSession& m_s;
    const CameraFrames& m_pictures;
    HWND m_screen;
    std::string m_name;
    int m_shots = 0;
};

}  // namespace shelltest
