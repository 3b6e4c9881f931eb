// Benchmark program (not a test): a toolbar combo box of 1000 items opened (list shown and
// painted) and closed, and one keystroke that completes typed text from the end of the list,
// beside a system CBS_DROPDOWN combo box of the same items in the same run (dropped with
// CB_SHOWDROPDOWN; the keystroke searched with CB_FINDSTRING and completed as an application
// would). The typed text is put in place before each keystroke, outside its time; the figure
// with that text set is printed too. Medians of 20 runs, in microseconds. With --show THEME it instead shows an editable
// combo with its hint and a second combo with its list open in a toolbar, for a screenshot,
// prints whether a visual style is active ("VISUAL_STYLE 1" or 0), and ends after --exit-after
// milliseconds (default 6000).
#include "tests/toolkit/commandbars/BarsBenchClock.h"
#include "tests/toolkit/controls/ControlComboHost.h"
#include "toolkit/commandbars/CUTKControlComboBoxList.h"
#include "toolkit/commandbars/ControlSiteBridge.h"
#include "toolkit/controls/CUTKControlButton.h"
#include "toolkit/controls/CUTKControlComboBox.h"
#include "toolkit/controls/CUTKControlComboBoxEditCtrl.h"
#include "toolkit/common/CUTKWinThemeWrapper.h"
#include "toolkit/themes/CUTKPaintManager.h"

#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cwchar>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kItems = 1000;
constexpr int kRuns = 20;

double MedianOf(const std::function<void()>& run)
{
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        const double start = barsbench::Now();
        run();
        times.push_back(barsbench::Now() - start);
    }
    return barsbench::Median(times);
}

// Medians of the preparation with the step and of the step alone.
struct StepTimes {
    double withPrepare = 0;
    double step = 0;
};

StepTimes MedianOfStep(const std::function<void()>& prepare, const std::function<void()>& step)
{
    std::vector<double> whole;
    std::vector<double> alone;
    for (int i = 0; i < kRuns; ++i) {
        const double start = barsbench::Now();
        prepare();
        const double prepared = barsbench::Now();
        step();
        const double end = barsbench::Now();
        whole.push_back(end - start);
        alone.push_back(end - prepared);
    }
    return {barsbench::Median(whole), barsbench::Median(alone)};
}

CString ItemText(int i)
{
    CString text;
    text.Format(L"Item %04d", i);
    return text;
}

CString WindowText(HWND wnd)
{
    wchar_t text[64] = {};
    ::GetWindowTextW(wnd, text, 64);
    return text;
}

std::unique_ptr<combotest::ComboHostFrame> MakeHost()
{
    auto host = std::make_unique<combotest::ComboHostFrame>();
    if (!host->CreateHost(RECT{40, 40, 560, 420})) {
        return nullptr;
    }
    host->ShowWindow(SW_SHOW);
    host->SetForegroundWindow();
    host->UpdateWindow();
    return host;
}

int ShowForScreenshot(int theme, int exitAfter)
{
    // A prefix whose set-up was cut short has no visual style: the picture script refuses a
    // "themed" picture that would be drawn classic.
    CUTKWinThemeWrapper style;
    std::printf("VISUAL_STYLE %d\n", style.IsThemeActive() ? 1 : 0);
    std::fflush(stdout);
    CUTKPaintManager::SetTheme(theme);
    auto host = MakeHost();
    if (!host) {
        return 1;
    }
    auto* button = new CUTKControlButton();
    button->SetCaption(L"Go");
    button->SetStyle(utkButtonCaption);
    host->Add(button, 3001);
    auto* find = new CUTKControlComboBox();
    find->SetDropDown(TRUE);
    find->SetWidth(130);
    find->SetEditHint(L"Search");
    host->Add(find, 3002);
    auto* combo = new CUTKControlComboBox();
    combo->SetDropDown(TRUE);
    combo->SetAutoComplete(TRUE);
    combo->SetWidth(150);
    for (const wchar_t* item : {L"Apple", L"Avocado", L"Banana", L"Cherry", L"Damson"}) {
        combo->AddString(item);
    }
    host->Add(combo, 3003);
    combo->SetCurSel(1);
    // The frame's activation arrives late from the display; opening before it would close.
    DWORD settle = ::GetTickCount();
    while (::GetTickCount() - settle < 1000) {
        combotest::Pump();
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    host->m_toolBar->SetPopuped(combo->GetIndex(), FALSE);
    combo->GetListPopup()->SetCurSel(2);
    const DWORD start = ::GetTickCount();
    while (::GetTickCount() - start < static_cast<DWORD>(exitAfter)) {
        combotest::Pump();
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    host->DestroyWindow();
    return 0;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    UTKInstallCommandBars();
    int showTheme = -1;
    int exitAfter = 6000;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::wcscmp(argv[i], L"--show") == 0) {
            showTheme = _wtoi(argv[i + 1]);
        } else if (std::wcscmp(argv[i], L"--exit-after") == 0) {
            exitAfter = _wtoi(argv[i + 1]);
        }
    }
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&icc);
    if (showTheme >= 0) {
        return ShowForScreenshot(showTheme, exitAfter);
    }

    auto host = MakeHost();
    if (!host) {
        std::printf("toolkit combo: no window\n");
        return 1;
    }
    auto* combo = new CUTKControlComboBox();
    combo->SetDropDown(TRUE);
    combo->SetAutoComplete(TRUE);
    combo->SetWidth(160);
    for (int i = 0; i < kItems; ++i) {
        combo->AddString(ItemText(i));
    }
    host->Add(combo, 3100);
    CUTKControlComboBoxList* list = combo->GetListPopup();
    const double open = MedianOf([&] {
        host->m_toolBar->SetPopuped(combo->GetIndex(), FALSE);
        list->UpdateWindow();
        host->m_toolBar->SetPopuped(-1);
        host->m_toolBar->SetTrackingMode(FALSE);
    });
    barsbench::PumpUntilIdle();

    HWND edit = combo->GetEditHwnd();
    ::SetFocus(edit);
    barsbench::PumpUntilIdle();
    const CString typed = ItemText(kItems - 1).Left(8);
    BOOL completed = TRUE;
    const StepTimes key = MedianOfStep(
        [&] {
            combo->GetEditCtrl()->SetTextQuiet(typed);
            ::SendMessageW(edit, EM_SETSEL, typed.GetLength(), typed.GetLength());
        },
        [&] {
            combo->OnHookKeyDown('9', 0);
            ::SendMessageW(edit, WM_CHAR, L'9', 1);
            completed = completed && combo->GetEditText() == ItemText(kItems - 1);
        });
    host->SetFocus();
    barsbench::PumpUntilIdle();

    // The system's combo box of the same items.
    HWND native = ::CreateWindowExW(0, L"COMBOBOX", L"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWN |
                                    WS_VSCROLL, 10, 100, 160, 300, host->GetSafeHwnd(), nullptr,
                                    nullptr, nullptr);
    for (int i = 0; i < kItems; ++i) {
        ::SendMessageW(native, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ItemText(i).GetString()));
    }
    COMBOBOXINFO info = {sizeof(info)};
    ::GetComboBoxInfo(native, &info);
    const double nativeOpen = MedianOf([&] {
        ::SendMessageW(native, CB_SHOWDROPDOWN, TRUE, 0);
        ::UpdateWindow(info.hwndList);
        ::SendMessageW(native, CB_SHOWDROPDOWN, FALSE, 0);
    });
    barsbench::PumpUntilIdle();
    ::SetFocus(info.hwndItem);
    BOOL nativeCompleted = TRUE;
    const StepTimes nativeKey = MedianOfStep(
        [&] {
            ::SetWindowTextW(info.hwndItem, typed);
            ::SendMessageW(info.hwndItem, EM_SETSEL, typed.GetLength(), typed.GetLength());
        },
        [&] {
            ::SendMessageW(info.hwndItem, WM_CHAR, L'9', 1);
            wchar_t text[64] = {};
            ::GetWindowTextW(info.hwndItem, text, 64);
            const int found = static_cast<int>(
                ::SendMessageW(native, CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text)));
            if (found >= 0) {
                wchar_t item[64] = {};
                ::SendMessageW(native, CB_GETLBTEXT, static_cast<WPARAM>(found), reinterpret_cast<LPARAM>(item));
                ::SetWindowTextW(info.hwndItem, item);
                ::SendMessageW(info.hwndItem, EM_SETSEL, ::lstrlenW(text), ::lstrlenW(item));
            }
            nativeCompleted = nativeCompleted && ItemText(kItems - 1) == WindowText(info.hwndItem);
        });
    ::DestroyWindow(native);
    host->DestroyWindow();

    std::printf("toolkit combo (%d items, median of %d, us): open+paint+close %.0f, "
                "completing key %.0f (with the typed text set %.0f)%s\n",
                kItems, kRuns, open, key.step, key.withPrepare,
                completed ? "" : " (NOT completed)");
    std::printf("system CBS_DROPDOWN (same items): open+paint+close %.0f, completing key %.0f "
                "(with the typed text set %.0f)%s\n",
                nativeOpen, nativeKey.step, nativeKey.withPrepare,
                nativeCompleted ? "" : " (NOT completed)");
    return 0;
}
