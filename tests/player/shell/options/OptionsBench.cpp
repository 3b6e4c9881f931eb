// Benchmark of the settings dialog (figures only). Opening: from a real click on the toolbar's
// settings button of the program to the dialog shown with its pages created (devices
// enumerated, the engine's page inside the playback page), against a bare dialog with a tree
// and five child dialogs from templates opened by a real click in this host, in the same run.
// Apply: from a real click on Apply (one check box changed) to the button disabled again: the
// save, the trace and the apply. Prints medians. As a floor, the bare dialog again under the
// player's own manifest: the common controls 6 the player's dialogs are made of.
#include "tests/player/PlayerTestEnv.h"
#include "tests/player/shell/ProgramSession.h"
#include "tests/player/shell/ShellBenchClock.h"
#include "tests/player/shell/ShellDialogs.h"
#include "tests/player/shell/TrayTestInput.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

using orvane::test::Centre;
using orvane::test::ClickAt;
using shellbench::Median;
using shellbench::NowMs;
using shelltest::ProcessDialog;
using shelltest::ShownControl;

constexpr wchar_t kTitle[] = L"Orvane Presentation Player Configuration";
constexpr wchar_t kBareTitle[] = L"Bare settings";
constexpr POINT kSettingsButton = {243, 59};
constexpr int kRounds = 10;
constexpr UINT kBareDialog = 500;
constexpr UINT kBarePage = 501;
constexpr int kBareOpenButton = 100;

// Polls until the condition holds; the time it took, or -1 after 10 s.
template <typename Condition>
double WaitMs(double start, Condition done)
{
    while (!done()) {
        if (NowMs() - start > 10000) {
            return -1;
        }
        ::Sleep(1);
    }
    return NowMs() - start;
}

int ChildDialogs(HWND dialog)
{
    int count = 0;
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        wchar_t cls[16] = {};
        ::GetClassNameW(child, cls, 16);
        count += wcscmp(cls, L"#32770") == 0 ? 1 : 0;
    }
    return count;
}

// ---- the bare dialog: a tree and five child dialogs from templates ----

INT_PTR CALLBACK BarePageProc(HWND, UINT message, WPARAM, LPARAM)
{
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

INT_PTR CALLBACK BareDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG) {
        HWND tree = ::GetDlgItem(dialog, 1821);
        RECT frame{};
        ::GetWindowRect(::GetDlgItem(dialog, 1823), &frame);
        ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&frame), 2);
        for (int i = 0; i < 5; ++i) {
            HWND page = ::CreateDialogParamW(::GetModuleHandleW(nullptr),
                                             MAKEINTRESOURCEW(kBarePage), dialog, BarePageProc, 0);
            wchar_t text[16];
            swprintf(text, 16, L"Page %d", i + 1);
            TVINSERTSTRUCTW insert{};
            insert.hParent = TVI_ROOT;
            insert.hInsertAfter = TVI_LAST;
            insert.item.mask = TVIF_TEXT | TVIF_PARAM;
            insert.item.pszText = text;
            insert.item.lParam = i;
            ::SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert));
            ::SetWindowPos(page, tree, frame.left, frame.top, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
            if (i == 0) {
                ::ShowWindow(page, SW_SHOW);
            }
        }
        return TRUE;
    }
    if (message == WM_COMMAND && (LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == IDOK)) {
        ::EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

// The activation context the bare dialog is made under (none: the process's own controls).
HANDLE g_controls = INVALID_HANDLE_VALUE;

// The player program's manifest (its resource 1) as an activation context, or
// INVALID_HANDLE_VALUE.
HANDLE PlayerControlsContext()
{
    const std::wstring program = playertest::BinDir() + L"\\QVP.exe";
    ACTCTXW context{};
    context.cbSize = sizeof context;
    context.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    context.lpSource = program.c_str();
    context.lpResourceName = MAKEINTRESOURCEW(1);
    return ::CreateActCtxW(&context);
}

LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && LOWORD(wParam) == kBareOpenButton) {
        ULONG_PTR cookie = 0;
        const bool activated =
            g_controls != INVALID_HANDLE_VALUE && ::ActivateActCtx(g_controls, &cookie) != FALSE;
        ::DialogBoxParamW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kBareDialog), window,
                          BareDialogProc, 0);
        if (activated) {
            ::DeactivateActCtx(0, cookie);
        }
        return 0;
    }
    if (message == WM_DESTROY) {
        ::PostQuitMessage(0);
        return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

// Opens and closes the bare dialog kRounds times from real clicks on the host's button.
std::vector<double> BareOpenTimes()
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = HostProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"OptionsBenchHost";
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    ::RegisterClassW(&wc);
    HWND host = ::CreateWindowExW(0, wc.lpszClassName, L"Bench host",
                                  WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 300, 200, nullptr,
                                  nullptr, wc.hInstance, nullptr);
    HWND button = ::CreateWindowExW(0, L"BUTTON", L"Settings", WS_CHILD | WS_VISIBLE, 10, 10, 100,
                                    30, host, reinterpret_cast<HMENU>(kBareOpenButton),
                                    wc.hInstance, nullptr);
    std::vector<double> times;
    std::thread driver([&] {
        const DWORD process = ::GetCurrentProcessId();
        ::Sleep(500);
        for (int i = 0; i < kRounds; ++i) {
            ::SetForegroundWindow(host);
            ::Sleep(200);
            const double start = NowMs();
            ClickAt(Centre(button), false);
            HWND dialog = nullptr;
            times.push_back(WaitMs(start, [&] {
                return (dialog = ProcessDialog(process, kBareTitle)) != nullptr;
            }));
            ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            WaitMs(NowMs(), [&] { return ProcessDialog(process, kBareTitle) == nullptr; });
            ::Sleep(200);
        }
        ::PostMessageW(host, WM_CLOSE, 0, 0);
    });
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    driver.join();
    return times;
}

// ---- the program ----

struct ProgramFigures {
    std::vector<double> open;
    std::vector<double> apply;
    int pages = -1;
};

ProgramFigures ProgramTimes()
{
    ProgramFigures figures;
    shelltest::ProgramSession s(L"options-bench", L"", playertest::Engine::Real);
    if (s.main == nullptr) {
        std::printf("the program did not start\n");
        return figures;
    }
    const DWORD process = ::GetProcessId(s.process);
    for (int i = 0; i < kRounds; ++i) {
        s.Front();
        ::Sleep(300);
        RECT frame{};
        ::GetWindowRect(s.main, &frame);
        const double start = NowMs();
        ClickAt(POINT{frame.left + kSettingsButton.x, frame.top + kSettingsButton.y}, false);
        HWND dialog = nullptr;
        figures.open.push_back(
            WaitMs(start, [&] { return (dialog = ProcessDialog(process, kTitle)) != nullptr; }));
        if (dialog == nullptr) {
            break;
        }
        figures.pages = ChildDialogs(dialog);
        ::Sleep(300);
        // Apply: the General page's "High priority" changed, then Apply until it is disabled.
        ::SetForegroundWindow(dialog);
        HWND tree = ::GetDlgItem(dialog, 1821);
        RECT treeRect{};
        ::GetWindowRect(tree, &treeRect);
        ClickAt(POINT{treeRect.left + 25, treeRect.top + 9}, false);
        ::Sleep(400);
        if (HWND box = ShownControl(dialog, 2006)) {
            ClickAt(Centre(box), false);
            ::Sleep(400);
            HWND apply = ::GetDlgItem(dialog, 5);
            if (::IsWindowEnabled(apply)) {
                const double applyStart = NowMs();
                ClickAt(Centre(apply), false);
                figures.apply.push_back(
                    WaitMs(applyStart, [&] { return ::IsWindowEnabled(apply) == FALSE; }));
            }
        }
        ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        WaitMs(NowMs(), [&] { return ProcessDialog(process, kTitle) == nullptr; });
        ::Sleep(300);
    }
    s.Close();
    return figures;
}

}  // namespace

int wmain()
{
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_TREEVIEW_CLASSES | ICC_LISTVIEW_CLASSES};
    ::InitCommonControlsEx(&controls);
    const ProgramFigures program = ProgramTimes();
    const std::vector<double> bare = BareOpenTimes();
    std::vector<double> bareThemed;
    g_controls = PlayerControlsContext();
    if (g_controls != INVALID_HANDLE_VALUE) {
        bareThemed = BareOpenTimes();
        ::ReleaseActCtx(g_controls);
        g_controls = INVALID_HANDLE_VALUE;
    }
    const double openMedian = Median(program.open);
    const double bareMedian = Median(bare);
    std::printf("settings dialog open (real click to shown, %d child pages): median %.1f ms "
                "over %zu\n",
                program.pages, openMedian, program.open.size());
    std::printf("bare tree dialog with 5 template pages (real click to shown): median %.1f ms "
                "over %zu\n",
                bareMedian, bare.size());
    if (openMedian > 0 && bareMedian > 0) {
        std::printf("ratio settings/bare: %.2f\n", openMedian / bareMedian);
    }
    const double themedMedian = Median(bareThemed);
    if (themedMedian > 0) {
        std::printf("(the bare dialog with the player's common controls 6: median %.1f ms over "
                    "%zu; its ratio to the bare dialog, the floor of those controls: %.2f)\n",
                    themedMedian, bareThemed.size(), bareMedian > 0 ? themedMedian / bareMedian : 0.0);
    }
    std::printf("apply (save, trace, apply; real click to Apply disabled): median %.1f ms over "
                "%zu\n",
                Median(program.apply), program.apply.size());
    return 0;
}
