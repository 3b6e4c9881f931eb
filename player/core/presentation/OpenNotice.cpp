// One waiting notice at a time, shown by a thread timer of the thread that opened.
#include "player/core/presentation/OpenNotice.h"

#include "player/core/program/SupportMessageBox.h"

#include <windows.h>

namespace {

UINT_PTR g_timer = 0;
std::wstring g_text;

void CALLBACK ShowNotice(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    if (id != g_timer) {
        return;
    }
    g_timer = 0;
    // A copy: another open may replace the waiting text while the box is up.
    const std::wstring text = std::move(g_text);
    g_text.clear();
    DoAppMessageBox(text.c_str(), MB_OK | MB_ICONINFORMATION, 0);
}

}  // namespace

void TellAfterOpen(const std::wstring& text)
{
    if (text.empty()) {
        return;
    }
    g_text = text;
    if (g_timer == 0) {
        g_timer = SetTimer(nullptr, 0, 0, ShowNotice);
    }
}
