// Real input for the docking tests: the shared SendInput helpers with keys that carry their scan
// code, a stepper that takes one step per timer tick (timers come after input, so a step runs
// inside a modal loop once the input before it was handled), a watchdog that fails a hung run,
// and screen captures into ORVANE_SHOT_DIR.
#pragma once

#include "platform/framework/Framework.h"
#include "tests/toolkit/common/RealInput.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace orvane::test::realinput {

inline std::string RunName()
{
    const char* run = std::getenv("ORVANE_THEME_RUN");
    return run != nullptr && *run != '\0' ? run : "themed";
}

// A key going down or up with its scan code, as a keyboard gives it.
inline void KeyEvent(WORD key, bool up)
{
    Send({ScannedKeyInput(key, up)});
}

inline void Press(WORD key)
{
    KeyEvent(key, false);
    KeyEvent(key, true);
}

// Fails the process when a test has not ended in time: a modal loop that misses its end must
// fail the run, not hang it.
class Watchdog {
public:
    explicit Watchdog(DWORD ms)
        : m_done(::CreateEventW(nullptr, TRUE, FALSE, nullptr)), m_thread([this, ms] {
              if (::WaitForSingleObject(m_done, ms) == WAIT_TIMEOUT) {
                  const auto* test = testing::UnitTest::GetInstance()->current_test_info();
                  std::fprintf(stderr, "watchdog: %s did not end within %lu ms\n",
                               test != nullptr ? test->name() : "?",
                               static_cast<unsigned long>(ms));
                  std::fflush(stderr);
                  ::TerminateProcess(::GetCurrentProcess(), 3);
              }
          })
    {
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
    ~Watchdog()
    {
        ::SetEvent(m_done);
        m_thread.join();
        ::CloseHandle(m_done);
    }

private:
    HANDLE m_done;
    std::thread m_thread;
};

// Runs one step per timer tick of a message-only window of this thread.
class Stepper {
public:
    explicit Stepper(std::vector<std::function<void()>> steps, UINT interval = 60)
        : m_steps(std::move(steps))
    {
        WNDCLASSW cls = {};
        cls.lpfnWndProc = Proc;
        cls.hInstance = ::GetModuleHandleW(nullptr);
        cls.lpszClassName = L"DockingTestStepper";
        ::RegisterClassW(&cls);
        m_window = ::CreateWindowW(cls.lpszClassName, L"", 0, 0, 0, 1, 1, HWND_MESSAGE, nullptr,
                                   cls.hInstance, nullptr);
        ::SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        ::SetTimer(m_window, 1, interval, nullptr);
    }
    Stepper(const Stepper&) = delete;
    Stepper& operator=(const Stepper&) = delete;
    ~Stepper() { ::DestroyWindow(m_window); }

    bool Done() const { return m_next == m_steps.size(); }

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self = reinterpret_cast<Stepper*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
        if (message != WM_TIMER || self == nullptr)
            return ::DefWindowProcW(window, message, wParam, lParam);
        if (!self->Done())
            self->m_steps[self->m_next++]();
        if (self->Done())
            ::KillTimer(window, wParam);
        return 0;
    }

    std::vector<std::function<void()>> m_steps;
    size_t m_next = 0;
    HWND m_window = nullptr;
};

// Writes a screen rectangle as a 24-bit bitmap into ORVANE_SHOT_DIR (nothing when unset).
inline void ShootScreen(const CRect& rect, const std::string& name)
{
    const char* dir = std::getenv("ORVANE_SHOT_DIR");
    if (dir == nullptr || *dir == '\0' || rect.IsRectEmpty())
        return;
    const int width = rect.Width();
    const int height = rect.Height();
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    ::BitBlt(dc, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
    ::GdiFlush();
    const DWORD stride = static_cast<DWORD>((width * 3 + 3) & ~3);
    const DWORD size = stride * static_cast<DWORD>(height);
    BITMAPFILEHEADER header = {};
    header.bfType = 0x4D42;
    header.bfOffBits = sizeof(header) + sizeof(info.bmiHeader);
    header.bfSize = header.bfOffBits + size;
    const std::string path = std::string(dir) + "/" + name + "-" + RunName() + ".bmp";
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(&header, sizeof(header), 1, file);
        std::fwrite(&info.bmiHeader, sizeof(info.bmiHeader), 1, file);
        std::fwrite(bits, 1, size, file);
        std::fclose(file);
    }
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    ::ReleaseDC(nullptr, screen);
}

}  // namespace orvane::test::realinput
