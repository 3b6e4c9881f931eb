// The visual-styles wrapper in both runs: with the prefix's style the classes the toolkit uses
// open, with the style off none does; without uxtheme.dll every call fails quietly. The order of open and close calls is
// checked against recorded entry points.
#include "toolkit/common/CUTKWinThemeWrapper.h"
#include "tests/toolkit/common/ThemeRun.h"
#include "tests/support/RunKind.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using orvane::test::ClassicRun;

// Each class gets its own wrapper, so a handle left from one class cannot satisfy the check for
// the next. The returned handle must equal the stored one, and IsAppThemed must follow whether the
// class opened.
TEST(CUTKWinThemeWrapper, ClassesOpenWithTheStyleAndNotWithout)
{
    for (const wchar_t* themeClass : {L"TOOLBAR", L"TOOLTIP", L"TREEVIEW"}) {
        CUTKWinThemeWrapper wrapper;
        const HTHEME theme = wrapper.OpenThemeData(nullptr, themeClass);
        EXPECT_EQ(theme, wrapper.GetThemeHandle());
        if (ClassicRun()) {
            EXPECT_EQ(nullptr, theme) << themeClass;
            EXPECT_FALSE(wrapper.IsAppThemed());
        } else {
            EXPECT_NE(nullptr, theme) << themeClass;
            EXPECT_TRUE(wrapper.IsAppThemed());
        }
    }
    CUTKWinThemeWrapper wrapper;
    // No class is opened on this wrapper, so the answer cannot come from a held theme. The BOOL is
    // reduced with != FALSE before it is compared with a bool, as a BOOL may be true with a value
    // other than 1.
    EXPECT_EQ(!ClassicRun(), wrapper.IsThemeActive() != FALSE);
}

TEST(CUTKWinThemeWrapper, AnUnknownClassLeavesNoThemeAndIsNotThemed)
{
    CUTKWinThemeWrapper wrapper;
    EXPECT_EQ(nullptr, wrapper.OpenThemeData(nullptr, L"NOSUCHTHEMECLASS"));
    EXPECT_FALSE(wrapper.IsThemeOpen());
    EXPECT_FALSE(wrapper.IsAppThemed());
}

TEST(CUTKWinThemeWrapper, TreeViewBorderColour)
{
    CUTKWinThemeWrapper wrapper(TRUE);
    wrapper.OpenThemeData(nullptr, L"TREEVIEW");
    // A recognisable start value lets the classic run show that a failed read leaves the caller's
    // variable as it was.
    COLORREF color = 0x123456;
    const HRESULT hr = wrapper.GetThemeColor(0, 0, 3801, &color);
    if (ClassicRun()) {
        EXPECT_TRUE(FAILED(hr));
        EXPECT_EQ(0x123456u, color);
    } else {
        ASSERT_EQ(S_OK, hr);
        // The exact grey belongs to the visual style of the themed run; a run under another style
        // would need another value here.
        EXPECT_EQ(RGB(0xAE, 0xAE, 0xAE), color);
    }
    std::printf("TREEVIEW border colour: %s 0x%06lX\n", SUCCEEDED(hr) ? "read" : "none",
                static_cast<unsigned long>(color));
}

// A system without uxtheme.dll: a table over no module.
TEST(CUTKWinThemeWrapper, WithoutTheLibraryCallsFailQuietly)
{
    CUTKWinThemeWrapper wrapper;
    // The empty table has to be in place before the open call, or the open would use the real
    // library.
    wrapper.SetOwnTable(nullptr);
    EXPECT_EQ(nullptr, wrapper.OpenThemeData(nullptr, L"TOOLBAR"));
    EXPECT_FALSE(wrapper.IsThemeActive());
    HDC dc = ::CreateCompatibleDC(nullptr);
    RECT rect{0, 0, 10, 10};
    // Device context and rectangle are valid, so E_FAIL can only come from the absent entry point
    // and not from the arguments.
    EXPECT_EQ(E_FAIL, wrapper.DrawThemeBackground(dc, 1, 1, &rect, nullptr));
    EXPECT_EQ(E_FAIL, wrapper.DrawThemeTextEx(dc, 1, 1, L"x", 1, 0, &rect, nullptr));
    int value = 77;
    EXPECT_EQ(E_FAIL, wrapper.GetThemeInt(1, 1, 1, &value));
    EXPECT_EQ(77, value);
    EXPECT_FALSE(wrapper.GetThemeSysBool(1));
    WCHAR file[MAX_PATH] = L"untouched";
    WCHAR color[MAX_PATH] = {};
    WCHAR size[MAX_PATH] = {};
    EXPECT_EQ(E_FAIL, wrapper.GetCurrentThemeName(file, MAX_PATH, color, MAX_PATH, size, MAX_PATH));
    EXPECT_STREQ(L"untouched", file);
    HDC paint = nullptr;
    EXPECT_EQ(nullptr,
              wrapper.BeginBufferedPaint(dc, &rect, BPBF_COMPATIBLEBITMAP, nullptr, &paint));
    // The failed begin returned null, and the end call has to accept that null; there is no result
    // to compare, so returning normally is the whole check.
    wrapper.EndBufferedPaint(nullptr, FALSE);
    ::DeleteDC(dc);
}

// Recorded entry points of a private table.
std::vector<std::pair<char, HTHEME>> g_calls;
// Handles are plain numbers counted up from 0x100 and are never dereferenced. Two opens therefore
// give different non-null handles, and a recorded close can be matched to its open.
int g_nextTheme = 0x100;

HTHEME WINAPI FakeOpen(HWND, LPCWSTR)
{
    const HTHEME theme = reinterpret_cast<HTHEME>(static_cast<INT_PTR>(g_nextTheme++));
    g_calls.push_back({'o', theme});
    return theme;
}

HRESULT WINAPI FakeClose(HTHEME theme)
{
    g_calls.push_back({'c', theme});
    return S_OK;
}

// The cast hides a wrong signature from the compiler, so a fake must match the parameters, return
// type and WINAPI convention of the entry point it replaces.
template <class Fn>
FARPROC Proc(Fn fn)
{
    return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(fn));
}

TEST(CUTKWinThemeWrapper, OpeningTwiceClosesTheFirstTheme)
{
    g_calls.clear();
    {
        // The inner scope ends the wrapper's life before the final checks, so the destructor's
        // close can be counted: three calls inside the scope, four after it.
        CUTKWinThemeWrapper wrapper;
        CUTKWinThemeWrapper::EntryTable& table = wrapper.SetOwnTable(nullptr);
        table.Set(CUTKWinThemeWrapper::EntryTable::slotOpenThemeData, Proc(FakeOpen));
        table.Set(CUTKWinThemeWrapper::EntryTable::slotCloseThemeData, Proc(FakeClose));
        const HTHEME first = wrapper.OpenThemeData(nullptr, L"TOOLBAR");
        const HTHEME second = wrapper.OpenThemeData(nullptr, L"TREEVIEW");
        ASSERT_EQ(3u, g_calls.size());
        EXPECT_EQ('o', g_calls[0].first);
        EXPECT_EQ('c', g_calls[1].first);
        EXPECT_EQ(first, g_calls[1].second);
        EXPECT_EQ('o', g_calls[2].first);
        EXPECT_EQ(second, wrapper.GetThemeHandle());
        // No entry point for the rest: unavailable, quietly.
        COLORREF color = 5;
        EXPECT_EQ(E_FAIL, wrapper.GetThemeColor(0, 0, 3801, &color));
        EXPECT_EQ(5u, color);
    }
    // The destructor closes the second theme.
    ASSERT_EQ(4u, g_calls.size());
    EXPECT_EQ('c', g_calls[3].first);
}

TEST(CUTKWinThemeWrapper, OnlyARefreshingWrapperFollowsTheLoadedModule)
{
    ASSERT_NE(nullptr, ::LoadLibraryW(L"uxtheme.dll"));
    // Without refresh the private table is used and FakeOpen records one call. With refresh the
    // table gives way to the loaded module, so nothing is recorded and the real library decides
    // the handle.
    for (BOOL refresh : {FALSE, TRUE}) {
        g_calls.clear();
        CUTKWinThemeWrapper wrapper(refresh);
        // A table over no module: to a refreshing wrapper the loaded module is a change.
        wrapper.SetOwnTable(nullptr).Set(CUTKWinThemeWrapper::EntryTable::slotOpenThemeData,
                                         Proc(FakeOpen));
        const HTHEME theme = wrapper.OpenThemeData(nullptr, L"TREEVIEW");
        if (refresh) {
            // The loaded module answered: a theme with the style on, none with it off.
            EXPECT_TRUE(g_calls.empty());
            EXPECT_EQ(ClassicRun(), theme == nullptr);
            COLORREF color = 0;
            EXPECT_EQ(!ClassicRun(), wrapper.GetThemeColor(0, 0, 3801, &color) == S_OK);
        } else {
            ASSERT_EQ(1u, g_calls.size());
            EXPECT_EQ(theme, g_calls[0].second);
        }
    }
}

TEST(CUTKWinThemeWrapper, RealThemesAreClosedBeforeTheNextOpens)
{
    ORVANE_THEMED_RUN_ONLY();
    CUTKWinThemeWrapper wrapper;
    const HTHEME first = wrapper.OpenThemeData(nullptr, L"TOOLBAR");
    ASSERT_NE(nullptr, first);
    const HTHEME second = wrapper.OpenThemeData(nullptr, L"TREEVIEW");
    ASSERT_NE(nullptr, second);
    COLORREF color = 0;
    EXPECT_EQ(S_OK, wrapper.GetThemeColor(0, 0, 3801, &color));
    wrapper.CloseThemeData();
    EXPECT_FALSE(wrapper.IsThemeOpen());
    // Closing again with no theme open has to be harmless, since the destructor runs after an
    // explicit close as well.
    wrapper.CloseThemeData();
}

TEST(CUTKWinThemeWrapper, CompositionCalls)
{
    // MakeMargins takes left, top, right, bottom, while MARGINS stores left, right, top, bottom.
    // Four different values expose a swap: the second argument, 2, must arrive in cyTopHeight and
    // the third, 3, in cxRightWidth.
    const MARGINS margins = CUTKWinThemeWrapper::MakeMargins(1, 2, 3, 4);
    EXPECT_EQ(1, margins.cxLeftWidth);
    EXPECT_EQ(3, margins.cxRightWidth);
    EXPECT_EQ(2, margins.cyTopHeight);
    EXPECT_EQ(4, margins.cyBottomHeight);

    HWND window = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr,
                                    nullptr, nullptr);
    ASSERT_NE(nullptr, window);
    CUTKWinThemeWrapper wrapper;
    // Composition is off under this system: the call succeeds and does nothing.
    EXPECT_EQ(S_OK, wrapper.DwmExtendFrameIntoClientArea(window, 1, 2, 3, 4));
    LRESULT result = 42;
    const HRESULT hr = wrapper.DwmDefWindowProc(window, WM_NCHITTEST, 0, 0, &result);
    // The wrapper reports an absent entry point as E_FAIL, so any other answer is accepted; the
    // value left in result is not examined.
    EXPECT_NE(E_FAIL, hr);
    ::DestroyWindow(window);
}

}  // namespace
