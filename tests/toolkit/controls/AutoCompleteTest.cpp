// Shell auto-completion of an editable combo in a real toolbar under Xvfb. Wine's shell binds
// nothing visible (its SHAutoComplete answers S_FALSE), so a real top-level window of the
// shell's suggestion class, with a list inside, stands in for the suggestions: shown, it is
// trusted (a click into it keeps the bar tracking), it closes the combo's drop-down and takes
// Down; hidden or destroyed, it is no longer trusted.
#include "toolkit/controls/CUTKControlComboBoxAutoCompleteWnd.h"

#include "tests/toolkit/controls/ControlComboHost.h"
#include "toolkit/commandbars/CUTKControlComboBoxList.h"
#include "toolkit/commandbars/CUTKMouseManager.h"
#include "toolkit/controls/CUTKControlComboBox.h"

#include <windows.h>
#include <shlwapi.h>

#include <gtest/gtest.h>

#include <memory>

using combotest::Click;
using combotest::ComboHostFrame;
using combotest::Key;
using combotest::MoveTo;
using combotest::Settle;
using combotest::WaitFor;

namespace {

constexpr int kComboId = 4101;

BOOL Trusted(HWND wnd)
{
    return GetThreadMouseManager()->GetTrustedArray().Find(wnd) != -1;
}

// The shell's suggestion window never takes the activation from the field's frame.
LRESULT CALLBACK SuggestionProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_MOUSEACTIVATE) {
        return MA_NOACTIVATE;
    }
    return ::DefWindowProcW(wnd, message, wParam, lParam);
}

// A top-level window of the shell's suggestion class holding a list of three suggestions above
// a strip of its own (where the shell has its size grip).
class SuggestionWindow {
public:
    SuggestionWindow()
    {
        WNDCLASSW wc{};
        wc.lpfnWndProc = &SuggestionProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = CUTKControlComboBoxAutoCompleteWnd::kSuggestionClass;
        ::RegisterClassW(&wc);
        m_wnd = ::CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, wc.lpszClassName, L"",
                                  WS_POPUP | WS_BORDER, 300, 250, 200, 120, nullptr, nullptr,
                                  wc.hInstance, nullptr);
        m_list = ::CreateWindowExW(0, L"LISTBOX", L"", WS_CHILD | WS_VISIBLE | LBS_NOTIFY, 0, 0,
                                   198, 90, m_wnd, nullptr, wc.hInstance, nullptr);
        for (const wchar_t* item : {L"C:\\one", L"C:\\two", L"C:\\three"}) {
            ::SendMessageW(m_list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        }
    }
    ~SuggestionWindow()
    {
        if (::IsWindow(m_wnd)) {
            ::DestroyWindow(m_wnd);
        }
    }
    SuggestionWindow(const SuggestionWindow&) = delete;
    SuggestionWindow& operator=(const SuggestionWindow&) = delete;

    void Show() const { ::ShowWindow(m_wnd, SW_SHOWNOACTIVATE); }
    void Hide() const { ::ShowWindow(m_wnd, SW_HIDE); }
    int Selection() const { return static_cast<int>(::SendMessageW(m_list, LB_GETCURSEL, 0, 0)); }

    HWND m_wnd = nullptr;
    HWND m_list = nullptr;
};

class AutoCompleteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MoveTo(POINT{900, 700});
        host = std::make_unique<ComboHostFrame>();
        ASSERT_TRUE(host->CreateHost(RECT{60, 60, 560, 400}));
        host->ShowWindow(SW_SHOW);
        host->SetForegroundWindow();
        host->UpdateWindow();
        Settle();
        combo = new CUTKControlComboBox();
        combo->SetDropDown(TRUE);
        combo->SetWidth(160);
        for (const wchar_t* item : {L"Alpha", L"Beta"}) {
            combo->AddString(item);
        }
        host->Add(combo, kComboId);
        combo->EnableShellAutoComplete(SHACF_FILESYSTEM);
        completer = combo->GetAutoCompleter();
        ASSERT_NE(nullptr, completer) << "a shell answering S_FALSE keeps the completer bound";
        EXPECT_EQ(combo->GetEditHwnd(), completer->GetEditWindow());
    }
    void TearDown() override
    {
        if (host->GetSafeHwnd() != nullptr) {
            host->DestroyWindow();
        }
        host.reset();
        Settle(50);
    }

    void FocusEdit()
    {
        CRect rc;
        ::GetWindowRect(combo->GetEditHwnd(), &rc);
        Click(rc.CenterPoint());
        ASSERT_TRUE(WaitFor([&] { return combo->IsFocused(); }));
        ASSERT_TRUE(completer->IsHooked());
        // The pointer resting on the combo would reopen its drop-down by hovering.
        MoveTo(POINT{900, 700});
        Settle();
    }

    BOOL ListShown() const
    {
        CUTKControlComboBoxList* list = combo->GetListPopup();
        return list->GetSafeHwnd() != nullptr && list->IsWindowVisible();
    }

    std::unique_ptr<ComboHostFrame> host;
    CUTKControlComboBox* combo = nullptr;
    CUTKControlComboBoxAutoCompleteWnd* completer = nullptr;
};

TEST_F(AutoCompleteTest, ShownSuggestionsAreTrustedCloseTheDropDownAndTakeDown)
{
    FocusEdit();
    SuggestionWindow suggestions;
    host->m_toolBar->SetPopuped(combo->GetIndex(), FALSE);
    ASSERT_TRUE(WaitFor([&] { return ListShown(); }));

    suggestions.Show();
    ASSERT_TRUE(WaitFor([&] { return completer->GetSuggestionWindow() == suggestions.m_wnd; }));
    EXPECT_TRUE(Trusted(suggestions.m_wnd));
    // The posted 0x2872 reached the edit window, which closed the drop-down.
    EXPECT_TRUE(WaitFor([&] { return !ListShown(); }));
    EXPECT_TRUE(combo->IsFocused());

    ASSERT_EQ(-1, suggestions.Selection());
    Key(VK_DOWN);
    EXPECT_TRUE(WaitFor([&] { return suggestions.Selection() == 0; }));
    Key(VK_DOWN);
    EXPECT_TRUE(WaitFor([&] { return suggestions.Selection() == 1; }));
    EXPECT_EQ(-1, combo->GetCurSel()) << "Down went to the suggestions, not to the combo's list";

    // A click into the suggestions (on their grip strip, which takes no focus) is no click
    // outside: the bar keeps tracking.
    RECT rc;
    ::GetWindowRect(suggestions.m_wnd, &rc);
    Click(POINT{(rc.left + rc.right) / 2, rc.bottom - 10});
    EXPECT_NE(0, host->m_toolBar->GetTrackingMode());
    EXPECT_TRUE(combo->IsFocused());

    suggestions.Hide();
    EXPECT_TRUE(WaitFor([&] { return completer->GetSuggestionWindow() == nullptr; }));
    EXPECT_FALSE(Trusted(suggestions.m_wnd));
}

TEST_F(AutoCompleteTest, OpeningTheDropDownHidesTheSuggestions)
{
    FocusEdit();
    SuggestionWindow suggestions;
    suggestions.Show();
    ASSERT_TRUE(WaitFor([&] { return completer->GetSuggestionWindow() == suggestions.m_wnd; }));
    host->m_toolBar->SetPopuped(combo->GetIndex(), FALSE);
    ASSERT_TRUE(WaitFor([&] { return ListShown(); }));
    EXPECT_FALSE(::IsWindowVisible(suggestions.m_wnd));
    EXPECT_FALSE(Trusted(suggestions.m_wnd));
}

TEST_F(AutoCompleteTest, SuggestionsDestroyedWhileShownAreNoLongerTrusted)
{
    FocusEdit();
    auto suggestions = std::make_unique<SuggestionWindow>();
    suggestions->Show();
    const HWND wnd = suggestions->m_wnd;
    ASSERT_TRUE(WaitFor([&] { return Trusted(wnd); }));
    suggestions.reset();
    EXPECT_FALSE(Trusted(wnd));
    EXPECT_EQ(nullptr, completer->GetSuggestionWindow());
}

TEST_F(AutoCompleteTest, OnlyTheFocusedFieldHoldsTheHookAndOtherWindowsAreIgnored)
{
    // Unfocused: nothing is watched.
    SuggestionWindow early;
    early.Show();
    Settle();
    EXPECT_EQ(nullptr, completer->GetSuggestionWindow());
    early.Hide();

    FocusEdit();
    // A second field cannot take the hook while the first holds it.
    CUTKControlComboBoxAutoCompleteWnd other;
    other.SetHook(TRUE);
    EXPECT_FALSE(other.IsHooked());
    EXPECT_EQ(completer, CUTKControlComboBoxAutoCompleteWnd::GetActive());

    // A window of another class shown meanwhile is not taken for the suggestions.
    HWND plain = ::CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP, 0, 0, 50, 50,
                                   nullptr, nullptr, nullptr, nullptr);
    ::ShowWindow(plain, SW_SHOWNOACTIVATE);
    Settle();
    EXPECT_EQ(nullptr, completer->GetSuggestionWindow());
    ::DestroyWindow(plain);

    // Leaving the field releases the hook.
    host->SetFocus();
    ASSERT_TRUE(WaitFor([&] { return !combo->IsFocused(); }));
    EXPECT_FALSE(completer->IsHooked());
    EXPECT_EQ(nullptr, CUTKControlComboBoxAutoCompleteWnd::GetActive());
}

} // namespace
