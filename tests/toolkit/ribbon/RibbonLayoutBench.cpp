// Figures of the ribbon's layout and paint (a benchmark program, not a test): the test ribbon
// at 20 widths from 1280 to 249, per width one committed docking layout and one WM_PRINTCLIENT
// of the bar into a bitmap, in theme 6 (images) and theme 3 (markup); beside it a comctl32
// toolbar holding one text button per command of the ribbon, wrapping at the same widths
// (TB_AUTOSIZE, then WM_PRINTCLIENT). Milliseconds per width, medians of the rounds, and the
// ribbon's cost over the toolbar's; for theme 3 also the first round's paint, when the faces of
// a new width are not yet kept. Then, by real clicks (SendInput), the application menu and a
// collapsed group's popup (at the widest frame, from 420 px down, where a group is collapsed)
// from the click until the popup is shown and painted, per theme.
#include "platform/framework/window/CWinThread.h"
#include "tests/toolkit/commandbars/BarsBenchClock.h"
#include "tests/toolkit/common/RealInput.h"
#include "tests/toolkit/ribbon/RibbonTestRibbon.h"
#include "toolkit/commandbars/CUTKCommandBar.h"
#include "toolkit/controls/CUTKControl.h"
#include "toolkit/ribbon/bar/CUTKRibbonBar.h"
#include "toolkit/ribbon/bar/RibbonInstall.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroup.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroupControlPopup.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroups.h"
#include "toolkit/ribbon/groups/CUTKRibbonTab.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kWidths[] = {1280, 1200, 1120, 1040, 960, 900, 840, 780, 720, 660,
                           600,  560,  520,  480,  440, 400, 360, 320, 280, 249};
constexpr int kRounds = 15;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// A bitmap the bars print into.
class PrintTarget {
public:
    PrintTarget(int width, int height)
    {
        HDC screen = ::GetDC(nullptr);
        m_dc = ::CreateCompatibleDC(screen);
        m_bitmap = ::CreateCompatibleBitmap(screen, width, height);
        ::ReleaseDC(nullptr, screen);
        m_old = ::SelectObject(m_dc, m_bitmap);
    }
    ~PrintTarget()
    {
        ::SelectObject(m_dc, m_old);
        ::DeleteObject(m_bitmap);
        ::DeleteDC(m_dc);
    }
    PrintTarget(const PrintTarget&) = delete;
    PrintTarget& operator=(const PrintTarget&) = delete;
    HDC Dc() const { return m_dc; }

private:
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
};

struct Commands {
    std::vector<int> ids;
    std::vector<std::wstring> captions;
};

// The ribbon's commands: every control of its collection with a command id, once each.
Commands RibbonCommands(CUTKRibbonBar* ribbon)
{
    Commands commands;
    std::set<int> seen;
    for (int i = 0; i < ribbon->GetControlCount(); ++i) {
        CUTKControl* control = ribbon->GetControl(i);
        const int id = control != nullptr ? control->GetID() : 0;
        if (id <= 0 || id >= 0xF000 || !seen.insert(id).second) {
            continue;
        }
        CString caption = control->GetCaption();
        caption.Remove(L'&');
        if (caption.IsEmpty()) {
            caption.Format(L"Command %d", id);
        }
        commands.ids.push_back(id);
        commands.captions.emplace_back(static_cast<LPCWSTR>(caption));
    }
    return commands;
}

// One width's figures of the ribbon, ms: the committed layout and the print after it.
struct RibbonFigure {
    double layout = 0;
    double paint = 0;
    double firstPaint = 0;  // the first round's, before any kept face of this width
    double Total() const { return layout + paint; }
};

// Per width: one committed layout and one print of the ribbon. Between the rounds the ribbon
// is laid out one pixel wider (not timed), so that each timed layout is a real change of width.
std::vector<RibbonFigure> RibbonFigures(int theme, size_t* commandCount)
{
    ribbontest::Options options;
    options.theme = theme;
    options.width = 1300;
    options.height = 600;
    auto* frame = new ribbontest::RibbonTestFrame();
    frame->m_bDeleteOnDestroy = TRUE;
    std::vector<RibbonFigure> figures;
    if (!frame->CreateHost(options)) {
        std::printf("  theme %d: the host could not be made\n", theme);
        return figures;
    }
    frame->PumpFor(200);
    CUTKRibbonBar* ribbon = frame->GetRibbon();
    *commandCount = RibbonCommands(ribbon).ids.size();
    PrintTarget target(1300, 400);
    const DWORD mode = LM_HORZ | LM_HORZDOCK | LM_COMMIT;
    for (const int width : kWidths) {
        std::vector<double> layouts;
        std::vector<double> paints;
        for (int round = 0; round < kRounds; ++round) {
            ribbon->CalcDockingLayout(width + 1, mode);
            ribbon->SetWindowPos(nullptr, 0, 0, width, 200,
                                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            const double start = barsbench::Now();
            const CSize size = ribbon->CalcDockingLayout(width, mode);
            const double laidOut = barsbench::Now();
            ::SendMessageW(ribbon->GetSafeHwnd(), WM_PRINTCLIENT,
                           reinterpret_cast<WPARAM>(target.Dc()), PRF_CLIENT);
            ::GdiFlush();
            layouts.push_back(laidOut - start);
            paints.push_back(barsbench::Now() - laidOut);
            static_cast<void>(size);
        }
        figures.push_back(
            RibbonFigure{Median(layouts) / 1000.0, Median(paints) / 1000.0, paints[0] / 1000.0});
    }
    frame->DestroyWindow();
    barsbench::PumpUntilIdle();
    return figures;
}

// Per width: TB_AUTOSIZE of a wrapping toolbar at that width and one print, ms.
std::vector<double> ToolbarFigures(const Commands& commands)
{
    std::vector<double> figures;
    HWND parent = ::CreateWindowExW(0, L"STATIC", L"toolbar bench", WS_OVERLAPPEDWINDOW, 0, 0, 1320,
                                    600, nullptr, nullptr, nullptr, nullptr);
    HWND toolbar = ::CreateWindowExW(0, TOOLBARCLASSNAMEW, nullptr,
                                     WS_CHILD | WS_VISIBLE | TBSTYLE_WRAPABLE | TBSTYLE_FLAT |
                                         CCS_NORESIZE | CCS_NODIVIDER,
                                     0, 0, 1280, 200, parent, nullptr, nullptr, nullptr);
    ::SendMessageW(toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    std::vector<TBBUTTON> buttons(commands.ids.size());
    for (size_t i = 0; i < commands.ids.size(); ++i) {
        buttons[i].iBitmap = I_IMAGENONE;
        buttons[i].idCommand = commands.ids[i];
        buttons[i].fsState = TBSTATE_ENABLED;
        buttons[i].fsStyle = BTNS_BUTTON | BTNS_AUTOSIZE | BTNS_SHOWTEXT;
        buttons[i].iString = reinterpret_cast<INT_PTR>(commands.captions[i].c_str());
    }
    ::SendMessageW(toolbar, TB_ADDBUTTONSW, static_cast<WPARAM>(buttons.size()),
                   reinterpret_cast<LPARAM>(buttons.data()));
    ::ShowWindow(parent, SW_SHOWNA);
    barsbench::PumpUntilIdle();
    PrintTarget target(1300, 400);
    for (const int width : kWidths) {
        std::vector<double> times;
        for (int round = 0; round < kRounds; ++round) {
            const double start = barsbench::Now();
            ::SetWindowPos(toolbar, nullptr, 0, 0, width, 200,
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            ::SendMessageW(toolbar, TB_AUTOSIZE, 0, 0);
            ::SendMessageW(toolbar, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(target.Dc()),
                           PRF_CLIENT | PRF_ERASEBKGND);
            ::GdiFlush();
            times.push_back(barsbench::Now() - start);
            // The next round's resize is a real change of width again.
            ::SetWindowPos(toolbar, nullptr, 0, 0, width + 1, 200,
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        figures.push_back(Median(times) / 1000.0);
    }
    ::DestroyWindow(parent);
    barsbench::PumpUntilIdle();
    return figures;
}

void ClickAt(CPoint pt)
{
    orvane::test::realinput::MoveAndButtons(pt, {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP});
}

void PressKey(WORD key)
{
    orvane::test::realinput::Key(key);
}

// The application's loop until the control's popup is open, shown and painted with nothing
// queued; the microseconds since start, or a negative figure when that does not come in time.
double UntilPainted(ribbontest::RibbonTestFrame* frame, CUTKControl* control, double start)
{
    for (;;) {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!AfxPreTranslateMessage(&msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
            }
        }
        CUTKCommandBar* popup = control->IsPopupOpen() ? CUTKCommandBar::FromSite(control->GetCommandBarSite()) : nullptr;
        HWND hwnd = popup != nullptr ? popup->GetSafeHwnd() : nullptr;
        if (hwnd != nullptr && ::IsWindowVisible(hwnd) && !::GetUpdateRect(hwnd, nullptr, FALSE) &&
            HIWORD(::GetQueueStatus(QS_ALLINPUT | QS_PAINT)) == 0) {
            ::GdiFlush();
            return barsbench::Now() - start;
        }
        if (barsbench::Now() - start > 3e6) {
            return -1;
        }
        static_cast<void>(frame);
    }
}

// Closes the open popup by Escape and waits until it is gone.
void ClosePopup(ribbontest::RibbonTestFrame* frame, CUTKControl* control)
{
    for (int i = 0; i < 3 && control->IsPopupOpen(); ++i) {
        PressKey(VK_ESCAPE);
        frame->WaitFor([&] { return !control->IsPopupOpen(); }, 1000);
    }
    frame->PumpFor(150);
}

constexpr int kClicks = 12;

struct PopupFigures {
    double group = -1;  // collapsed group's popup, median us
    double menu = -1;   // application menu, median us
    int groupMisses = 0;
    int menuMisses = 0;
    int groupWidth = 0;  // the frame's width at which a group was collapsed; 0: none was
};

// The popup button of the Home tab's last collapsed group, or null.
CUTKControl* CollapsedGroupButton(ribbontest::RibbonTestFrame* frame)
{
    CUTKRibbonTab* home = frame->GetTabById(ribbontest::kTabHome);
    for (int id :
         {ribbontest::kGroupEditing, ribbontest::kGroupParagraph, ribbontest::kGroupFont}) {
        CUTKRibbonGroup* group = home != nullptr ? home->FindGroup(id) : nullptr;
        if (group != nullptr && group->IsCollapsed() && group->GetPopupButton() != nullptr) {
            return group->GetPopupButton();
        }
    }
    return nullptr;
}

// One popup kind: kClicks real clicks on the control, each timed to painted, then closed.
double TimeClicks(ribbontest::RibbonTestFrame* frame, CUTKControl* control, int* misses)
{
    std::vector<double> times;
    for (int i = 0; i < kClicks; ++i) {
        // Past the double-click time: a second click soon after the first is a double click,
        // which on the system button closes the frame.
        frame->PumpFor(::GetDoubleClickTime() + 100);
        const CPoint at = frame->ControlScreenRect(control).CenterPoint();
        const double start = barsbench::Now();
        ClickAt(at);
        const double took = UntilPainted(frame, control, start);
        if (took < 0) {
            ++*misses;
        } else {
            times.push_back(took);
        }
        ClosePopup(frame, control);
    }
    return times.empty() ? -1 : Median(times);
}

// The frame's width the popups are timed at, and the least one tried for a collapsed group.
constexpr int kPopupFrameWidth = 420;
constexpr int kLeastPopupFrameWidth = 300;

PopupFigures PopupTimes(int theme)
{
    PopupFigures figures;
    ribbontest::Options options;
    options.theme = theme;
    options.width = kPopupFrameWidth;
    options.height = 420;
    options.left = 20;
    options.top = 20;
    auto* frame = new ribbontest::RibbonTestFrame();
    frame->m_bDeleteOnDestroy = TRUE;
    if (!frame->CreateHost(options)) {
        return figures;
    }
    frame->ShowWindow(SW_SHOW);
    frame->UpdateWindow();
    frame->SetForegroundWindow();
    frame->PumpFor(300);
    if (CUTKControl* system = frame->GetRibbon()->GetSystemButton()) {
        figures.menu = TimeClicks(frame, system, &figures.menuMisses);
    } else {
        figures.menuMisses = kClicks;
    }
    // The themes' faces differ in width: the frame narrows 20 px at a time until a group of
    // the Home tab is collapsed to its popup button.
    CUTKControl* groupButton = CollapsedGroupButton(frame);
    int width = kPopupFrameWidth;
    while (groupButton == nullptr && width - 20 >= kLeastPopupFrameWidth) {
        width -= 20;
        frame->SetWindowPos(nullptr, 0, 0, width, options.height,
                            SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        frame->PumpFor(300);
        groupButton = CollapsedGroupButton(frame);
    }
    if (groupButton != nullptr) {
        figures.groupWidth = width;
        figures.group = TimeClicks(frame, groupButton, &figures.groupMisses);
    }
    frame->DestroyWindow();
    barsbench::PumpUntilIdle();
    return figures;
}

void ReportPopup(const char* what, double us, int misses)
{
    if (us < 0) {
        std::printf("  %-44s never painted\n", what);
    } else {
        std::printf("  %-44s %8.2f ms%s\n", what, us / 1000.0,
                    misses != 0 ? "  (some clicks opened nothing)" : "");
    }
}

}  // namespace

int wmain()
{
    UTKInstallRibbon();
    INITCOMMONCONTROLSEX init{sizeof(init), ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&init);
    size_t commandCount = 0;
    const std::vector<RibbonFigure> images = RibbonFigures(6, &commandCount);
    const std::vector<RibbonFigure> markup = RibbonFigures(3, &commandCount);
    ribbontest::Options options;
    auto* frame = new ribbontest::RibbonTestFrame();
    frame->m_bDeleteOnDestroy = TRUE;
    Commands commands;
    if (frame->CreateHost(options)) {
        commands = RibbonCommands(frame->GetRibbon());
        frame->DestroyWindow();
        barsbench::PumpUntilIdle();
    }
    const std::vector<double> toolbar = ToolbarFigures(commands);
    if (images.size() != std::size(kWidths) || markup.size() != std::size(kWidths)) {
        std::printf("ribbon layout: the host could not be made\n");
        return 1;
    }
    std::printf("ribbon layout and paint per width (committed layout, then WM_PRINTCLIENT), "
                "medians of %d, ms; toolbar: %zu text buttons, one per command of the ribbon "
                "(TB_AUTOSIZE, then WM_PRINTCLIENT)\n",
                kRounds, commands.ids.size());
    std::printf("         ---- theme 6 ----   ---- theme 3 ----\n");
    std::printf("  width  layout  paint  sum   layout  paint  sum    toolbar  6/tb  3/tb  "
                "3 first\n");
    for (size_t i = 0; i < std::size(kWidths); ++i) {
        const double base = toolbar[i] > 0 ? toolbar[i] : 1e-9;
        std::printf("  %5d  %6.2f %6.2f %6.2f  %6.2f %6.2f %6.2f  %6.2f  %5.1f %5.1f  %6.2f\n",
                    kWidths[i], images[i].layout, images[i].paint, images[i].Total(),
                    markup[i].layout, markup[i].paint, markup[i].Total(), toolbar[i],
                    images[i].Total() / base, markup[i].Total() / base, markup[i].firstPaint);
    }
    std::fflush(stdout);
    std::printf("ribbon popups, real click to shown and painted, medians of %d (the frame %d px "
                "wide, narrower for a collapsed group where none is collapsed at that width)\n",
                kClicks, kPopupFrameWidth);
    for (const int theme : {6, 3}) {
        const PopupFigures popups = PopupTimes(theme);
        char what[64];
        if (popups.groupWidth == 0) {
            std::printf("  theme %d: no group of the Home tab collapsed down to %d px\n", theme,
                        kLeastPopupFrameWidth);
        } else {
            std::snprintf(what, sizeof(what), "theme %d: collapsed group's popup at %d px", theme,
                          popups.groupWidth);
            ReportPopup(what, popups.group, popups.groupMisses);
        }
        std::snprintf(what, sizeof(what), "theme %d: application menu", theme);
        ReportPopup(what, popups.menu, popups.menuMisses);
    }
    return 0;
}
