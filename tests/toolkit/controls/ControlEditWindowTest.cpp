// Edit controls in a real toolbar under Xvfb: the grey hint, focus, typing and leaving with real
// input (notifications in order, bar tracking and the mouse lock), Escape and Return, the text
// surviving its window, the spin buttons held with the real timer and their loop ending on a
// quit or a lost bar, Up/Down, and the clipboard commands against the real clipboard.
#include "toolkit/controls/CUTKControlEdit.h"

#include "platform/framework/frame/FrameworkFrame.h"
#include "tests/toolkit/common/DrawCanvas.h"
#include "tests/toolkit/common/RealInput.h"
#include "tests/toolkit/common/ThemeRun.h"
#include "toolkit/commandbars/CUTKMouseManager.h"
#include "toolkit/commandbars/CUTKPopupBar.h"
#include "toolkit/commandbars/CUTKToolBar.h"
#include "toolkit/common/CUTKColorManager.h"
#include "toolkit/controls/CUTKControlAction.h"
#include "toolkit/controls/CUTKControlActions.h"
#include "toolkit/controls/CUTKControlEditCtrl.h"
#include "toolkit/controls/CUTKControls.h"
#include "toolkit/themes/CUTKPaintManager.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace realinput = orvane::test::realinput;
using realinput::Button;
using realinput::MoveTo;

constexpr int kEditId = 4101;

void Pump()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// Pumps until done() holds; FALSE past the limit (a failure bound, not a measurement).
BOOL WaitFor(const std::function<bool()>& done, DWORD limitMs = 3000)
{
    const DWORD start = ::GetTickCount();
    while (!done()) {
        if (::GetTickCount() - start > limitMs) {
            return FALSE;
        }
        Pump();
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return TRUE;
}

void Settle(DWORD ms = 100)
{
    const DWORD start = ::GetTickCount();
    while (::GetTickCount() - start < ms) {
        Pump();
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

// A click with time between its events for the bar to see each.
void Click(POINT pt)
{
    MoveTo(pt);
    Settle(50);
    Button(MOUSEEVENTF_LEFTDOWN);
    Settle(50);
    Button(MOUSEEVENTF_LEFTUP);
    Settle();
}

void Key(WORD vk)
{
    realinput::Key(vk);
    Settle();
}

CString WindowText(HWND wnd)
{
    wchar_t text[256] = {};
    ::GetWindowTextW(wnd, text, 256);
    return text;
}

// The frame with one toolbar; it records every control notification (code, with the bar's
// tracking state and the mouse lock at that moment) and every command.
class EditHostFrame : public CFrameWnd {
public:
    struct Notice {
        int code;
        int tracking;
        int lock;
    };

    ~EditHostFrame() override
    {
        if (m_toolBar != nullptr) {
            m_toolBar->InternalRelease();
        }
    }

    BOOL CreateHost(const RECT& rc)
    {
        if (!Create(nullptr, L"Edit host", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, rc, nullptr,
                    nullptr)) {
            return FALSE;
        }
        m_toolBar = new CUTKToolBar;
        m_toolBar->SetTitle(L"Standard");
        m_toolBar->SetBarPosition(utkBarTop);
        return m_toolBar->Create(this, FALSE);
    }

    // The test owns the frame: the framework's self-delete would free it a second time.
    void PostNcDestroy() override {}

    void Relayout()
    {
        m_toolBar->OnRecalcLayout();
        RecalcLayout();
        m_toolBar->UpdatePending();
        m_toolBar->RedrawWindow();
        Settle(50);
    }

    std::vector<int> Codes() const
    {
        std::vector<int> codes;
        for (const Notice& n : m_notices) {
            codes.push_back(n.code);
        }
        return codes;
    }
    int Count(int code) const
    {
        int n = 0;
        for (const Notice& notice : m_notices) {
            n += notice.code == code ? 1 : 0;
        }
        return n;
    }

    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (message == kUtkControlNotifyMessage && lParam != 0) {
            const auto* record = reinterpret_cast<const NMUTKCONTROL*>(lParam);
            m_notices.push_back({static_cast<int>(record->hdr.code),
                                 m_toolBar != nullptr ? m_toolBar->IsTrackingMode() : 0,
                                 GetThreadMouseManager()->GetLockCount()});
            *pResult = m_refuseSpin && (record->hdr.code == kUtkNotifySpinUp ||
                                        record->hdr.code == kUtkNotifySpinDown)
                           ? 1
                           : 0;
            return TRUE;
        }
        if (message == WM_COMMAND && lParam == 0) {
            m_commands.push_back(LOWORD(wParam));
            *pResult = 0;
            return TRUE;
        }
        if (message == WM_TIMER && wParam == kKillBarTimer) {
            ::KillTimer(m_hWnd, kKillBarTimer);
            m_toolBar->DestroyWindow();
            *pResult = 0;
            return TRUE;
        }
        return CFrameWnd::OnWndMsg(message, wParam, lParam, pResult);
    }

    static constexpr UINT_PTR kKillBarTimer = 77;
    CUTKToolBar* m_toolBar = nullptr;  // one reference
    std::vector<Notice> m_notices;
    std::vector<UINT> m_commands;
    BOOL m_refuseSpin = FALSE;
};

class ControlEditWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        MoveTo(POINT{900, 700});
        m_lockAtStart = GetThreadMouseManager()->GetLockCount();
        host = std::make_unique<EditHostFrame>();
        ASSERT_TRUE(host->CreateHost(RECT{60, 60, 560, 360}));
        host->ShowWindow(SW_SHOW);
        host->SetForegroundWindow();
        host->UpdateWindow();
        Settle();
    }
    void TearDown() override
    {
        if (host->GetSafeHwnd() != nullptr) {
            host->DestroyWindow();
        }
        host.reset();
        Settle(50);
    }

    // An edit made by the bar's factory (type 6), laid out in the toolbar.
    CUTKControlEdit* AddEdit(BOOL spin = FALSE, int width = 160)
    {
        CUTKControl* control = host->m_toolBar->GetControls()->Add(utkControlEdit, kEditId);
        auto* edit = dynamic_cast<CUTKControlEdit*>(control);
        if (edit == nullptr) {
            return nullptr;
        }
        edit->ShowSpinButtons(spin);
        edit->SetWidth(width);
        host->Relayout();
        return edit;
    }

    static HWND EditHwnd(CUTKControlEdit* edit)
    {
        return edit->GetEditCtrl() != nullptr ? edit->GetEditCtrl()->GetSafeHwnd() : nullptr;
    }

    void FocusByClick(CUTKControlEdit* edit)
    {
        HWND wnd = EditHwnd(edit);
        ASSERT_NE(wnd, nullptr);
        CRect rc;
        ::GetWindowRect(wnd, &rc);
        Click(rc.CenterPoint());
        ASSERT_TRUE(WaitFor([&] { return ::GetFocus() == wnd; }));
        ASSERT_TRUE(edit->IsFocused());
    }

    std::unique_ptr<EditHostFrame> host;
    int m_lockAtStart = 0;
};

COLORREF TextColourOf(CUTKControlEdit* edit)
{
    CHARFORMAT2W format{};
    edit->GetEditCharFormat(format);
    return format.crTextColor;
}

} // namespace

TEST_F(ControlEditWindow, FactoryMakesTheEditAndItsWindowSitsInsideTheControl)
{
    CUTKControlEdit* edit = AddEdit(TRUE);
    ASSERT_NE(edit, nullptr);
    HWND wnd = EditHwnd(edit);
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(::GetParent(wnd), host->m_toolBar->GetSafeHwnd());
    EXPECT_TRUE(::IsWindowVisible(wnd));
    EXPECT_TRUE(edit->HasChildWindow());
    wchar_t className[64] = {};
    ::GetClassNameW(wnd, className, 64);
    EXPECT_EQ(std::wstring(className),
              std::wstring(CUTKCommandBarEditCtrl::GetRichEditLibrary().module != nullptr
                               ? CUTKCommandBarEditCtrl::GetRichEditLibrary().className
                               : L"Edit"));
    CRect rc;
    ::GetWindowRect(wnd, &rc);
    host->m_toolBar->ScreenToClient(&rc);
    const CRect control = edit->GetRect();
    EXPECT_GT(control.Width(), 0);
    EXPECT_EQ(rc.top, control.top + 3);
    EXPECT_EQ(rc.bottom, control.bottom - 3);
    EXPECT_EQ(rc.right, control.right - 20);  // room for the spin buttons
    EXPECT_EQ(rc.left, control.left + edit->GetLabelWidth() + 4);
    EXPECT_EQ(edit->GetSpinButtonsRect(),
              CRect(control.right - 18, control.top + 1, control.right - 1, control.bottom - 1));
}

// The text colour the window itself draws with: a rich edit's default character format, or the
// colour a plain edit gets from the colour message its bar reflects to it.
COLORREF DrawnTextColour(HWND wnd)
{
    if (CUTKCommandBarEditCtrl::GetRichEditLibrary().module != nullptr) {
        CHARFORMAT2W format{};
        format.cbSize = sizeof(format);
        ::SendMessageW(wnd, EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
        return format.crTextColor;
    }
    HDC dc = ::CreateCompatibleDC(nullptr);
    ::SendMessageW(::GetParent(wnd), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                   reinterpret_cast<LPARAM>(wnd));
    const COLORREF colour = ::GetTextColor(dc);
    ::DeleteDC(dc);
    return colour;
}

// Each change re-applies the colours only when they differ from the last ones sent; a new font
// (placement after a theme change) must not leave the window with stale colours.
TEST_F(ControlEditWindow, WindowDrawsHintGreyAndTypedTextInTheWindowColourAcrossANewFont)
{
    CUTKControlEdit* edit = AddEdit();
    ASSERT_NE(edit, nullptr);
    edit->SetEditHint(L"Search");
    HWND wnd = EditHwnd(edit);
    const COLORREF grey = GetColorManager()->GetColor(COLOR_GRAYTEXT);
    const COLORREF black = GetColorManager()->GetColor(COLOR_WINDOWTEXT);
    ASSERT_NE(grey, black);
    EXPECT_EQ(DrawnTextColour(wnd), grey);

    FocusByClick(edit);
    Key('A');
    ASSERT_TRUE(WaitFor([&] { return edit->GetEditText() == L"a"; }));
    EXPECT_EQ(DrawnTextColour(wnd), black);
    Key('B');
    ASSERT_TRUE(WaitFor([&] { return edit->GetEditText() == L"ab"; }));
    EXPECT_EQ(DrawnTextColour(wnd), black);

    edit->OnThemeChanged();
    host->Relayout();
    EXPECT_EQ(EditHwnd(edit), wnd);
    EXPECT_EQ(DrawnTextColour(wnd), black);

    Key(VK_BACK);
    Key(VK_BACK);
    Click(POINT{300, 300});
    ASSERT_TRUE(WaitFor([&] { return !edit->IsFocused(); }));
    EXPECT_EQ(WindowText(wnd), CString(L"Search"));
    EXPECT_EQ(DrawnTextColour(wnd), grey);
    edit->OnThemeChanged();
    host->Relayout();
    EXPECT_EQ(DrawnTextColour(wnd), grey);
}

// A field bound to an action that has no edit hint stays blank (the action's caption, tooltip
// and description never show in it); the action's hint, once set, shows grey like the field's.
TEST_F(ControlEditWindow, ActionWithoutAnEditHintLeavesTheFieldBlank)
{
    CUTKControlEdit* edit = AddEdit();
    ASSERT_NE(edit, nullptr);
    auto* actions = new CUTKControlActions(nullptr);
    CUTKControlAction* action = actions->Add(kEditId);
    action->SetCaption(L"Find what");
    action->SetTooltip(L"Find a word");
    action->SetDescription(L"Finds the word in the text");
    edit->SetAction(action);
    host->Relayout();
    HWND wnd = EditHwnd(edit);
    EXPECT_EQ(WindowText(wnd), CString());
    EXPECT_EQ(edit->GetEditText(), CString());

    action->SetEditHint(L"Type a word");
    EXPECT_EQ(WindowText(wnd), CString(L"Type a word"));
    EXPECT_EQ(DrawnTextColour(wnd), GetColorManager()->GetColor(COLOR_GRAYTEXT));
    EXPECT_EQ(edit->GetEditText(), CString());
    FocusByClick(edit);
    EXPECT_EQ(WindowText(wnd), CString());
    Key('X');
    Click(POINT{300, 300});
    ASSERT_TRUE(WaitFor([&] { return !edit->IsFocused(); }));
    EXPECT_EQ(WindowText(wnd), CString(L"x"));
    edit->SetEditText(L"");
    EXPECT_EQ(WindowText(wnd), CString(L"Type a word"));

    action->SetEditHint(L"");
    EXPECT_EQ(WindowText(wnd), CString());
    EXPECT_EQ(edit->GetEditText(), CString());
    edit->SetAction(nullptr);
    actions->InternalRelease();
}

TEST_F(ControlEditWindow, HintIsGreyWhileEmptyAndUnfocusedAndNeverReturned)
{
    CUTKControlEdit* edit = AddEdit();
    ASSERT_NE(edit, nullptr);
    edit->SetEditHint(L"Search");
    HWND wnd = EditHwnd(edit);
    EXPECT_EQ(WindowText(wnd), CString(L"Search"));
    EXPECT_EQ(edit->GetEditText(), CString());
    EXPECT_EQ(TextColourOf(edit), GetColorManager()->GetColor(COLOR_GRAYTEXT));

    // Taking the focus empties the field; typed text is black and returned.
    FocusByClick(edit);
    EXPECT_EQ(WindowText(wnd), CString());
    Key('A');
    ASSERT_TRUE(WaitFor([&] { return edit->GetEditText() == L"a"; }));
    EXPECT_EQ(TextColourOf(edit), GetColorManager()->GetColor(COLOR_WINDOWTEXT));

    // Emptied and left, the hint comes back; "" shows it, a new hint replaces it.
    Key(VK_BACK);
    Click(POINT{300, 300});
    ASSERT_TRUE(WaitFor([&] { return !edit->IsFocused(); }));
    EXPECT_EQ(WindowText(wnd), CString(L"Search"));
    EXPECT_EQ(edit->GetEditText(), CString());
    edit->SetEditText(L"x");
    edit->SetEditText(L"");
    EXPECT_EQ(WindowText(wnd), CString(L"Search"));
    edit->SetEditHint(L"Find");
    EXPECT_EQ(WindowText(wnd), CString(L"Find"));
    EXPECT_EQ(edit->GetEditText(), CString());
}

TEST_F(ControlEditWindow, FocusTypeAndLeaveNotifyInOrderWithTrackingAndTheMouseLock)
{
    CUTKControlEdit* edit = AddEdit();
    ASSERT_NE(edit, nullptr);
    FocusByClick(edit);
    EXPECT_NE(host->m_toolBar->IsTrackingMode(), 0);
    EXPECT_EQ(GetThreadMouseManager()->GetLockCount(), m_lockAtStart + 1);
    Key('4');
    Key('2');
    Click(POINT{300, 300});
    ASSERT_TRUE(WaitFor([&] { return !edit->IsFocused(); }));
    EXPECT_EQ(host->Codes(), (std::vector<int>{kUtkNotifyEditSetFocus, kUtkNotifyEditChange,
                                               kUtkNotifyEditChange, kUtkNotifyEditKillFocus}));
    ASSERT_EQ(host->m_notices.size(), 4u);
    EXPECT_NE(host->m_notices[0].tracking, 0);
    EXPECT_EQ(host->m_notices[0].lock, m_lockAtStart + 1);
    EXPECT_EQ(host->m_notices[3].lock, m_lockAtStart);
    EXPECT_EQ(GetThreadMouseManager()->GetLockCount(), m_lockAtStart);
    EXPECT_EQ(edit->GetEditText(), CString(L"42"));
}

TEST_F(ControlEditWindow, EscapeRestoresTheTextAndReturnExecutes)
{
    CUTKControlEdit* edit = AddEdit();
    ASSERT_NE(edit, nullptr);
    edit->SetEditText(L"old");
    FocusByClick(edit);
    Key('N');
    ASSERT_TRUE(WaitFor([&] { return edit->GetEditText() != L"old"; }));
    Key(VK_ESCAPE);
    ASSERT_TRUE(WaitFor([&] { return !edit->IsFocused(); }));
    EXPECT_EQ(edit->GetEditText(), CString(L"old"));
    EXPECT_EQ(WindowText(EditHwnd(edit)), CString(L"old"));
    // In a toolbar the key goes on to the bar, which stops tracking.
    EXPECT_EQ(host->m_toolBar->IsTrackingMode(), 0);
    EXPECT_EQ(GetThreadMouseManager()->GetLockCount(), m_lockAtStart);

    // Clicked again at once, at the same point: the press pairs with the first click into a
    // double click, which must enter the field all the same (the plain edit window would only
    // select a word).
    host->m_notices.clear();
    FocusByClick(edit);
    ASSERT_FALSE(host->Codes().empty());
    EXPECT_EQ(host->Codes().front(), kUtkNotifyEditSetFocus);
    Key(VK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return host->Count(kUtkNotifyExecute) > 0; }));
    Settle();
    EXPECT_EQ(host->Count(kUtkNotifyExecute), 1);
    EXPECT_EQ(host->m_commands, std::vector<UINT>{static_cast<UINT>(kEditId)});
}

TEST_F(ControlEditWindow, EscapeIsConsumedInAPopupAndLeftToAToolbar)
{
    struct Case {
        int barType;
        BOOL expected;
    } const cases[] = {{utkBarTypeNormal, 0}, {utkBarTypePopup, 1}};
    for (const Case& c : cases) {
        auto* bar = new CUTKCommandBar();
        bar->SetType(c.barType);
        ASSERT_TRUE(bar->CreateEx(0, AfxRegisterWndClass(0), L"bar", WS_POPUP | WS_VISIBLE, 100,
                                  420, 300, 40, host->GetSafeHwnd(), nullptr));
        auto* edit = new CUTKControlEdit();
        bar->GetControls()->AddControl(edit, kEditId);
        edit->SetRect(CRect(0, 0, 200, 24));
        edit->SetEditText(L"before");
        edit->SetFocused(TRUE);
        ASSERT_TRUE(WaitFor([&] { return ::GetFocus() == EditHwnd(edit); }));
        edit->SetEditText(L"typed");
        EXPECT_EQ(edit->OnHookKeyDown(VK_ESCAPE, 0), c.expected) << c.barType;
        EXPECT_EQ(edit->GetEditText(), CString(L"before"));
        EXPECT_FALSE(edit->IsFocused());
        bar->SetTrackingMode(FALSE);
        bar->DestroyWindow();
        bar->InternalRelease();
    }
    EXPECT_EQ(GetThreadMouseManager()->GetLockCount(), m_lockAtStart);
}

TEST_F(ControlEditWindow, TextSurvivesItsWindowAndVerticalDockingHidesTheField)
{
    CUTKControlEdit* edit = AddEdit();
    ASSERT_NE(edit, nullptr);
    edit->SetEditText(L"kept");
    HWND wnd = EditHwnd(edit);
    ASSERT_TRUE(::IsWindowVisible(wnd));

    edit->OnCalcDynamicSize(0x10);
    EXPECT_NE(edit->GetHideFlags() & utkHideDock, 0u);
    EXPECT_FALSE(::IsWindowVisible(wnd));
    edit->OnCalcDynamicSize(0);
    EXPECT_EQ(edit->GetHideFlags() & utkHideDock, 0u);
    host->Relayout();
    EXPECT_TRUE(::IsWindowVisible(EditHwnd(edit)));
    EXPECT_EQ(WindowText(EditHwnd(edit)), CString(L"kept"));

    // Typed text is read back when the window goes and put into the next one.
    FocusByClick(edit);
    Key(VK_END);
    Key('S');
    Click(POINT{300, 300});
    ASSERT_TRUE(WaitFor([&] { return !edit->IsFocused(); }));
    edit->SetParent(nullptr);
    EXPECT_FALSE(::IsWindow(wnd));
    EXPECT_FALSE(edit->HasChildWindow());
    EXPECT_EQ(edit->GetEditText(), CString(L"kepts"));
    edit->SetParent(host->m_toolBar);
    host->Relayout();
    edit->SetRect(edit->GetRect() + CPoint(1, 0));
    ASSERT_TRUE(edit->HasChildWindow());
    EXPECT_EQ(WindowText(EditHwnd(edit)), CString(L"kepts"));
}

TEST_F(ControlEditWindow, UpAndDownStepOnlyWithSpinButtonsAndNotReadOnly)
{
    struct Case {
        BOOL spin;
        BOOL readOnly;
        BOOL steps;
    } const cases[] = {{TRUE, FALSE, TRUE}, {FALSE, FALSE, FALSE}, {TRUE, TRUE, FALSE}};
    CUTKControlEdit* edit = AddEdit(TRUE);
    ASSERT_NE(edit, nullptr);
    for (const Case& c : cases) {
        edit->ShowSpinButtons(c.spin);
        edit->SetReadOnly(c.readOnly);
        edit->SetEditText(L"7");
        edit->SetFocused(TRUE);
        ASSERT_TRUE(WaitFor([&] { return ::GetFocus() == EditHwnd(edit); }));
        const BOOL up = edit->OnHookKeyDown(VK_UP, 0);
        EXPECT_EQ(edit->GetEditText(), CString(c.steps ? L"8" : L"7")) << c.spin << c.readOnly;
        const BOOL down = edit->OnHookKeyDown(VK_DOWN, 0);
        EXPECT_EQ(edit->GetEditText(), CString(L"7")) << c.spin << c.readOnly;
        // Handled either way: a step, or the key forwarded to the window as a caret move.
        EXPECT_EQ(up, 1);
        EXPECT_EQ(down, 1);
        edit->SetFocused(FALSE);
        Settle(50);
    }
    // An owner that answers the spin notification cancels the step.
    host->m_refuseSpin = TRUE;
    edit->ShowSpinButtons(TRUE);
    edit->SetReadOnly(FALSE);
    edit->OnSpin(1, +1);
    EXPECT_EQ(edit->GetEditText(), CString(L"7"));
}

TEST_F(ControlEditWindow, HoldingASpinButtonStepsOnTheRealTimer)
{
    CUTKControlEdit* edit = AddEdit(TRUE);
    ASSERT_NE(edit, nullptr);
    edit->SetEditText(L"0");
    CRect spin = edit->GetSpinButtonsRect();
    host->m_toolBar->ClientToScreen(&spin);
    const POINT upHalf{spin.CenterPoint().x, spin.top + 2};
    MoveTo(upHalf);
    Settle(50);
    // Released from another thread after the first repeats; the loop runs inside the press.
    std::thread release([] {
        ::Sleep(1200);
        Button(MOUSEEVENTF_LEFTUP);
    });
    Button(MOUSEEVENTF_LEFTDOWN);
    const BOOL ended = WaitFor([&] { return host->Count(kUtkNotifySpinUp) >= 3 &&
                                            ::GetCapture() == nullptr; }, 5000);
    release.join();
    Settle();
    EXPECT_TRUE(ended);
    const int steps = host->Count(kUtkNotifySpinUp);
    EXPECT_GE(steps, 3);  // one at once, then the 530 ms timer and its 100 ms repeats
    EXPECT_EQ(edit->GetEditText(), CString(std::to_wstring(steps).c_str()));
    EXPECT_EQ(host->Count(kUtkNotifyExecute), steps);
    EXPECT_EQ(::GetCapture(), nullptr);
    // The timer is gone: killing it again finds nothing.
    EXPECT_FALSE(::KillTimer(host->m_toolBar->GetSafeHwnd(), kUtkSpinTimerId));
    EXPECT_EQ(edit->GetPressed(), 0);
}

TEST_F(ControlEditWindow, SpinLoopEndsOnAQuitAndWhenTheBarWindowGoes)
{
    for (int round = 0; round < 2; ++round) {
        CUTKControlEdit* edit = AddEdit(TRUE);
        ASSERT_NE(edit, nullptr);
        edit->SetEditText(L"5");
        CRect spin = edit->GetSpinButtonsRect();
        HWND barWindow = host->m_toolBar->GetSafeHwnd();
        host->m_toolBar->ClientToScreen(&spin);
        MoveTo(POINT{spin.CenterPoint().x, spin.bottom - 2});
        Settle(50);
        const DWORD uiThread = ::GetCurrentThreadId();
        if (round == 0) {
            std::thread quit([uiThread] {
                ::Sleep(400);
                ::PostThreadMessageW(uiThread, WM_QUIT, 3, 0);
            });
            quit.detach();
        } else {
            ::SetTimer(host->GetSafeHwnd(), EditHostFrame::kKillBarTimer, 400, nullptr);
        }
        Button(MOUSEEVENTF_LEFTDOWN);
        BOOL sawQuit = FALSE;
        const BOOL ended = WaitFor([&] {
            MSG msg;
            if (::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
                sawQuit = msg.wParam == 3;
            }
            return round == 0 ? sawQuit == TRUE : !::IsWindow(barWindow);
        }, 5000);
        Button(MOUSEEVENTF_LEFTUP);
        Settle();
        EXPECT_TRUE(ended) << round;
        EXPECT_EQ(::GetCapture(), nullptr) << round;
        EXPECT_EQ(edit->GetPressed(), 0) << round;
        EXPECT_EQ(edit->GetEditText(), CString(L"4")) << round;  // the step at the press
        if (round == 0) {
            EXPECT_FALSE(::KillTimer(barWindow, kUtkSpinTimerId));
            host->m_toolBar->GetControls()->Remove(edit);
        }
    }
}

TEST_F(ControlEditWindow, ClipboardCommandsFollowSelectionStylesAndClipboard)
{
    CUTKControlEdit* edit = AddEdit();
    ASSERT_NE(edit, nullptr);
    CUTKControlEditCtrl* ctrl = edit->GetEditCtrl();
    ASSERT_NE(ctrl, nullptr);
    auto setClipboard = [&](const wchar_t* text) {
        ASSERT_TRUE(::OpenClipboard(host->GetSafeHwnd()));
        ::EmptyClipboard();
        if (text != nullptr) {
            const size_t bytes = (wcslen(text) + 1) * sizeof(wchar_t);
            HGLOBAL mem = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
            memcpy(::GlobalLock(mem), text, bytes);
            ::GlobalUnlock(mem);
            ::SetClipboardData(CF_UNICODETEXT, mem);
        }
        ::CloseClipboard();
    };
    struct Case {
        int selStart;
        int selEnd;
        BOOL readOnly;
        const wchar_t* clipboard;
        BOOL copy;
        BOOL cut;
        BOOL paste;
    } const cases[] = {
        {0, 0, FALSE, nullptr, FALSE, FALSE, FALSE},
        {0, 0, FALSE, L"clip", FALSE, FALSE, TRUE},
        {0, 3, FALSE, nullptr, TRUE, TRUE, FALSE},
        {0, 3, FALSE, L"clip", TRUE, TRUE, TRUE},
        {1, 2, TRUE, L"clip", TRUE, FALSE, FALSE},
        {0, 0, TRUE, L"clip", FALSE, FALSE, FALSE},
    };
    edit->SetEditText(L"hello");
    for (const Case& c : cases) {
        setClipboard(c.clipboard);
        edit->SetReadOnly(c.readOnly);
        ctrl->SetSel(c.selStart, c.selEnd);
        EXPECT_EQ(ctrl->IsCommandEnabled(ID_EDIT_COPY), c.copy) << c.selStart << c.selEnd;
        EXPECT_EQ(ctrl->IsCommandEnabled(ID_EDIT_CUT), c.cut) << c.readOnly;
        EXPECT_EQ(ctrl->IsCommandEnabled(ID_EDIT_PASTE), c.paste) << c.readOnly;
    }
    edit->SetReadOnly(FALSE);
    edit->SetEnabled(FALSE);
    setClipboard(L"clip");
    ctrl->SetSel(0, 5);
    EXPECT_FALSE(ctrl->IsCommandEnabled(ID_EDIT_CUT));
    EXPECT_FALSE(ctrl->IsCommandEnabled(ID_EDIT_PASTE));
    edit->SetEnabled(TRUE);

    // Cut moves the text to the clipboard; Paste brings it back.
    ctrl->SetSel(0, -1);
    ctrl->SendMessage(WM_COMMAND, ID_EDIT_CUT, 0);
    EXPECT_EQ(WindowText(ctrl->GetSafeHwnd()), CString());
    ASSERT_TRUE(::OpenClipboard(host->GetSafeHwnd()));
    HANDLE data = ::GetClipboardData(CF_UNICODETEXT);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::wstring(static_cast<const wchar_t*>(::GlobalLock(data))), L"hello");
    ::GlobalUnlock(data);
    ::CloseClipboard();
    ctrl->SendMessage(WM_COMMAND, ID_EDIT_PASTE, 0);
    EXPECT_EQ(WindowText(ctrl->GetSafeHwnd()), CString(L"hello"));
}

TEST_F(ControlEditWindow, RightClickShowsCutCopyPasteAndRunsTheChosenOne)
{
    CUTKControlEdit* edit = AddEdit();
    ASSERT_NE(edit, nullptr);
    edit->SetEditText(L"menu text");
    HWND wnd = EditHwnd(edit);
    CRect rc;
    ::GetWindowRect(wnd, &rc);
    // While the menu tracks, a timer reads its items and then picks Copy with the keyboard.
    static std::vector<std::pair<int, BOOL>> items;
    items.clear();
    struct Picker {
        static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD)
        {
            ::KillTimer(nullptr, id);
            CUTKMouseManager* mouse = GetThreadMouseManager();
            for (int i = 0; i < mouse->GetTrackedCount(); ++i) {
                auto* popup = dynamic_cast<CUTKPopupBar*>(mouse->GetTrackArray().GetAt(i));
                if (popup == nullptr) {
                    continue;
                }
                for (int j = 0; j < popup->GetControlCount(); ++j) {
                    items.emplace_back(popup->GetControl(j)->GetID(),
                                       popup->GetControl(j)->GetEnabled());
                }
            }
            // No item is hot when the menu opens: the first Down reaches Cut, the second Copy.
            Key(VK_DOWN);
            Key(VK_DOWN);
            Key(VK_RETURN);
        }
    };
    ASSERT_TRUE(::OpenClipboard(host->GetSafeHwnd()));
    ::EmptyClipboard();
    ::CloseClipboard();
    MoveTo(rc.CenterPoint());
    Settle(50);
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 500, &Picker::Tick);
    // A watchdog ends a menu that never closes.
    const DWORD uiThread = ::GetCurrentThreadId();
    std::thread watchdog([uiThread] {
        ::Sleep(6000);
        ::PostThreadMessageW(uiThread, WM_CANCELMODE, 0, 0);
    });
    realinput::Buttons({MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP});
    WaitFor([&] { return !items.empty() && ::IsClipboardFormatAvailable(CF_UNICODETEXT); }, 4000);
    Settle(200);
    watchdog.join();
    ::KillTimer(nullptr, timer);
    ASSERT_EQ(items.size(), 3u);
    // Cut, Copy, Paste in that order; the whole text was selected when the field took focus.
    EXPECT_EQ(items[0], std::make_pair(static_cast<int>(ID_EDIT_CUT), TRUE));
    EXPECT_EQ(items[1], std::make_pair(static_cast<int>(ID_EDIT_COPY), TRUE));
    EXPECT_EQ(items[2], std::make_pair(static_cast<int>(ID_EDIT_PASTE), FALSE));
    ASSERT_TRUE(::OpenClipboard(host->GetSafeHwnd()));
    HANDLE data = ::GetClipboardData(CF_UNICODETEXT);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::wstring(static_cast<const wchar_t*>(::GlobalLock(data))), L"menu text");
    ::GlobalUnlock(data);
    ::CloseClipboard();
    EXPECT_EQ(WindowText(wnd), CString(L"menu text"));  // copied, not cut
}

// Theme 0 draws the field and its spin buttons: inside the field the window colour, the arrows
// in the button text colour, a half raised when the field is selected and sunken while pressed,
// and a plain frame around both halves when the field is not selected.
TEST_F(ControlEditWindow, DefaultThemeDrawsTheFieldAndItsSpinButtons)
{
    CUTKPaintManager::SetTheme(0);
    CUTKControlEdit* edit = AddEdit(TRUE, 120);
    ASSERT_NE(edit, nullptr);
    CUTKPaintManager* paint = host->m_toolBar->GetPaintManager();
    ASSERT_NE(paint, nullptr);
    const CRect rc = edit->GetRect();
    const CRect spin = edit->GetSpinButtonsRect();
    ASSERT_FALSE(spin.IsRectEmpty());
    const int middle = (spin.top + spin.bottom) / 2;
    CRect upper(spin.left, spin.top, spin.right, middle);
    CRect lower(spin.left, middle, spin.right, spin.bottom);
    upper.DeflateRect(1, 1);
    lower.DeflateRect(1, 1);
    const COLORREF window = paint->GetColor(COLOR_WINDOW);
    const COLORREF face = paint->GetColor(COLOR_BTNFACE);
    const COLORREF shadow = paint->GetColor(COLOR_BTNSHADOW);
    const COLORREF text = paint->GetColor(COLOR_BTNTEXT);
    ASSERT_NE(window, shadow);
    struct Case {
        int selected;
        int pressed;
        COLORREF upperCorner;  // top-left pixel of each half
        COLORREF lowerCorner;
    } cases[] = {
        {utkSelectedMouse, 0, window, window},
        {4, 4, shadow, window},
        {5, 5, window, shadow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pressed);
        edit->SetSelected(c.selected);
        edit->SetPressed(c.pressed);
        orvane::test::DrawCanvas canvas(rc.right + 4, rc.bottom + 4, RGB(1, 2, 3));
        paint->DrawControl(canvas.dc(), edit, TRUE);
        EXPECT_EQ(canvas.At(rc.left + edit->GetLabelWidth() + 2, rc.top + 2), window);
        EXPECT_EQ(canvas.At(upper.left, upper.top), c.upperCorner);
        EXPECT_EQ(canvas.At(lower.left, lower.top), c.lowerCorner);
        EXPECT_EQ(canvas.At(upper.CenterPoint().x, upper.CenterPoint().y), text);
        EXPECT_EQ(canvas.At(lower.CenterPoint().x, lower.CenterPoint().y), text);
    }
    edit->SetPressed(0);
    edit->SetSelected(utkSelectedNone);
    orvane::test::DrawCanvas canvas(rc.right + 4, rc.bottom + 4, RGB(1, 2, 3));
    paint->DrawControl(canvas.dc(), edit, TRUE);
    EXPECT_EQ(canvas.At(spin.left + 1, spin.top + 1), window);
    EXPECT_EQ(canvas.At(spin.left + 2, spin.top + 2), face);
    EXPECT_EQ(canvas.At(upper.CenterPoint().x, upper.CenterPoint().y), text);
}

// Pictures for the documentation when ORVANE_EDIT_SHOT names a folder: the toolbar with a
// labelled edit showing its hint and one with spin buttons, in the theme of ORVANE_EDIT_THEME.
// Disabled: scripts/combo-pictures.sh asks for it by name.
TEST_F(ControlEditWindow, DISABLED_Picture)
{
    const char* folder = std::getenv("ORVANE_EDIT_SHOT");
    if (folder == nullptr) {
        GTEST_SKIP() << "ORVANE_EDIT_SHOT not set";
    }
    const char* themeText = std::getenv("ORVANE_EDIT_THEME");
    const int theme = themeText != nullptr ? std::atoi(themeText) : 0;
    CUTKPaintManager::SetTheme(theme);
    CUTKControl* button = host->m_toolBar->GetControls()->Add(utkControlButton, 4100);
    button->SetCaption(L"Go");
    button->SetStyle(utkButtonCaption);
    CUTKControlEdit* search = AddEdit(FALSE, 170);
    ASSERT_NE(search, nullptr);
    search->SetCaption(L"Find:");
    search->SetHasLabel(TRUE);
    search->SetEditHint(L"Type to search");
    auto* speed = dynamic_cast<CUTKControlEdit*>(
        host->m_toolBar->GetControls()->Add(utkControlEdit, kEditId + 1));
    ASSERT_NE(speed, nullptr);
    speed->ShowSpinButtons(TRUE);
    speed->SetWidth(80);
    speed->SetEditText(L"100");
    host->Relayout();
    host->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Settle(300);
    CRect rc;
    host->GetWindowRect(&rc);
    std::printf("WINDOW %ld %ld %ld %ld\n", rc.left, rc.top, rc.right, rc.bottom);
    std::fflush(stdout);
    Settle(3000);  // the script takes the picture meanwhile
    CUTKPaintManager::SetTheme(0);
}
