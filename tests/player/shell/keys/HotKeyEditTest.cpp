// The hot-key field with real keys (SendInput): the keys the standard control cannot take are
// kept and drawn here ("Ctrl + Del"), F1 changes nothing, the parent hears one EN_CHANGE per key
// press, ordinary keys stay the standard control's, and Clear empties whichever holds the key.
// The drawn text is compared by its pixels with the same text drawn in the field's font.
#include "player/shell/keys/HotKeyCtrlEx.h"

#include "tests/player/shell/ProgramSession.h"
#include "tests/player/shell/ShellSubclassTestShot.h"

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using shelltest::Press;

constexpr UINT kFieldId = 1646;
// EN_CHANGE of the field heard by the parent, and those of them that came through the queue
// (the field posts its own; under Wine the standard control also sends one when its text
// changes, key releases included).
int g_changes = 0;
int g_posted = 0;

LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && LOWORD(wParam) == kFieldId && HIWORD(wParam) == EN_CHANGE) {
        ++g_changes;
        return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

void Pump(DWORD ms)
{
    const DWORD start = ::GetTickCount();
    do {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_COMMAND && LOWORD(msg.wParam) == kFieldId &&
                HIWORD(msg.wParam) == EN_CHANGE) {
                ++g_posted;
            }
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        ::Sleep(10);
    } while (::GetTickCount() - start < ms);
}

// The ink of a picture: the points that differ from its bottom-right background point.
std::vector<POINT> Ink(HDC dc, int width, int height)
{
    std::vector<POINT> points;
    const COLORREF background = ::GetPixel(dc, width - 3, height - 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (::GetPixel(dc, x, y) != background) {
                points.push_back({x, y});
            }
        }
    }
    return points;
}

class HotKeyEditTest : public testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = ParentProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = L"HotKeyEditTestParent";
        ::RegisterClassW(&wc);
        m_parent = ::CreateWindowExW(0, wc.lpszClassName, L"Hot-key field",
                                     WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 360, 140,
                                     nullptr, nullptr, wc.hInstance, nullptr);
        ASSERT_NE(nullptr, m_parent);
        const RECT rect = {10, 10, 330, 34};
        ASSERT_TRUE(m_field.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, rect,
                                   CWnd::FromHandle(m_parent), kFieldId));
        m_field.SendMessage(WM_SETFONT,
                            reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), TRUE);
        ::SetForegroundWindow(m_parent);
        Pump(300);
        ::SetFocus(m_field.m_hWnd);
        Pump(200);
        ASSERT_EQ(m_field.m_hWnd, ::GetFocus());
        g_changes = 0;
        g_posted = 0;
    }
    void TearDown() override
    {
        if (m_field.m_hWnd) {
            m_field.DestroyWindow();
        }
        ::DestroyWindow(m_parent);
        Pump(50);
    }

    // Presses a key with modifiers in the focused field; the notices the field posted for them.
    int Keys(WORD vk, std::vector<WORD> modifiers = {})
    {
        const int before = g_posted;
        const int heardBefore = g_changes;
        Press(vk, std::move(modifiers));
        Pump(400);
        lastHeard = g_changes - heardBefore;
        return g_posted - before;
    }

    void ExpectKey(UINT vk, UINT modifiers)
    {
        UINT key = 0;
        UINT mods = 0;
        m_field.GetHotKey(key, mods);
        EXPECT_EQ(vk, key);
        EXPECT_EQ(modifiers, mods);
    }

    // The field's client area shows exactly the text, drawn at (1, 1) in the field's font.
    void ExpectShows(const std::wstring& text)
    {
        m_field.Invalidate();
        ::UpdateWindow(m_field.m_hWnd);
        Pump(200);
        POINT caret = {};
        ::GetCaretPos(&caret);
        // The blinking caret is no part of the text.
        ::HideCaret(m_field.m_hWnd);
        RECT client = {};
        ::GetClientRect(m_field.m_hWnd, &client);
        const int w = client.right;
        const int h = client.bottom;
        HDC screen = ::GetDC(m_field.m_hWnd);
        HDC shot = ::CreateCompatibleDC(screen);
        HBITMAP shotBits = ::CreateCompatibleBitmap(screen, w, h);
        HGDIOBJ oldShot = ::SelectObject(shot, shotBits);
        ::BitBlt(shot, 0, 0, w, h, screen, 0, 0, SRCCOPY);

        HDC drawn = ::CreateCompatibleDC(screen);
        HBITMAP drawnBits = ::CreateCompatibleBitmap(screen, w, h);
        HGDIOBJ oldDrawn = ::SelectObject(drawn, drawnBits);
        const COLORREF background = ::GetPixel(shot, w - 3, h - 3);
        HBRUSH brush = ::CreateSolidBrush(background);
        ::FillRect(drawn, &client, brush);
        ::DeleteObject(brush);
        ::SetBkColor(drawn, background);
        HGDIOBJ oldFont = ::SelectObject(
            drawn, reinterpret_cast<HFONT>(m_field.SendMessage(WM_GETFONT)));
        RECT at = {1, 1, w, h};
        ::DrawTextW(drawn, text.c_str(), -1, &at, DT_SINGLELINE);
        SIZE extent = {};
        ::GetTextExtentPoint32W(drawn, text.c_str(), static_cast<int>(text.size()), &extent);
        ::SelectObject(drawn, oldFont);
        ::ShowCaret(m_field.m_hWnd);
        EXPECT_EQ(1 + extent.cx + 1, caret.x) << "the caret one pixel right of the text";
        EXPECT_EQ(1, caret.y);

        const std::vector<POINT> shown = Ink(shot, w, h);
        const std::vector<POINT> expected = Ink(drawn, w, h);
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(expected.size(), shown.size()) << "ink of \"" << std::string(text.begin(),
                                                                                text.end())
                                                 << "\"";
        size_t same = 0;
        for (const POINT& p : expected) {
            for (const POINT& q : shown) {
                if (p.x == q.x && p.y == q.y) {
                    ++same;
                    break;
                }
            }
        }
        EXPECT_EQ(expected.size(), same);

        ::SelectObject(drawn, oldDrawn);
        ::DeleteObject(drawnBits);
        ::DeleteDC(drawn);
        ::SelectObject(shot, oldShot);
        ::DeleteObject(shotBits);
        ::DeleteDC(shot);
        ::ReleaseDC(m_field.m_hWnd, screen);
    }

    HWND m_parent = nullptr;
    HotKeyCtrlEx m_field;
    int lastHeard = 0;
};

}  // namespace

TEST_F(HotKeyEditTest, KeysTheFieldKeepsItself)
{
    struct Case {
        const char* what;
        WORD vk;
        std::vector<WORD> modifiers;
        UINT expectedModifiers;
        std::wstring shown;
    };
    const Case cases[] = {
        {"Ctrl+Del", VK_DELETE, {VK_CONTROL}, HOTKEYF_CONTROL, L"Ctrl + Del"},
        {"Ctrl+comma", VK_OEM_COMMA, {VK_CONTROL}, HOTKEYF_CONTROL, L"Ctrl + <"},
        {"Ctrl+Shift+period", VK_OEM_PERIOD, {VK_CONTROL, VK_SHIFT},
         HOTKEYF_CONTROL | HOTKEYF_SHIFT, L"Ctrl + Shift + >"},
        // Held with Alt: a system key press, Shift written before Alt.
        // Enter by its name on the keyboard, where the system's key name says Return.
        {"Alt+Shift+Enter", VK_RETURN, {VK_MENU, VK_SHIFT}, HOTKEYF_ALT | HOTKEYF_SHIFT,
         L"Shift + Alt + Enter"},
        {"Del", VK_DELETE, {}, 0, L"Del"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One notice per key press: each modifier and the key.
        EXPECT_EQ(static_cast<int>(c.modifiers.size()) + 1, Keys(c.vk, c.modifiers));
        EXPECT_GE(lastHeard, static_cast<int>(c.modifiers.size()) + 1);
        ExpectKey(c.vk, c.expectedModifiers);
        ExpectShows(c.shown);
        if (c.vk == VK_DELETE && !c.modifiers.empty()) {
            RECT frame = {};
            ::GetWindowRect(m_parent, &frame);
            shelltest::Shot(L"shell-hotkey-field.bmp", frame);
        }
    }
}

TEST_F(HotKeyEditTest, OrdinaryKeysF1AndClear)
{
    EXPECT_EQ(2, Keys('K', {VK_CONTROL}));
    ExpectKey('K', HOTKEYF_CONTROL);

    // F1 is dropped: no notice at all, the key stays.
    EXPECT_EQ(0, Keys(VK_F1));
    EXPECT_EQ(0, lastHeard);
    ExpectKey('K', HOTKEYF_CONTROL);

    EXPECT_EQ(2, Keys(VK_DELETE, {VK_CONTROL}));
    ExpectKey(VK_DELETE, HOTKEYF_CONTROL);
    ExpectShows(L"Ctrl + Del");

    // Clearing the captured key gives the standard control's key back; clearing again
    // empties that.
    m_field.Clear();
    UINT key = 0;
    UINT mods = 0;
    m_field.GetHotKey(key, mods);
    WORD standardKey = 0;
    WORD standardMods = 0;
    static_cast<CHotKeyCtrl&>(m_field).GetHotKey(standardKey, standardMods);
    EXPECT_EQ(standardKey, key);
    EXPECT_EQ(standardMods, mods);
    EXPECT_NE(static_cast<UINT>(VK_DELETE), key);
    m_field.Clear();
    ExpectKey(0, 0);

    // An ordinary key after a captured one is the standard control's again.
    EXPECT_EQ(2, Keys(VK_OEM_COMMA, {VK_CONTROL}));
    EXPECT_EQ(2, Keys('J', {VK_CONTROL}));
    ExpectKey('J', HOTKEYF_CONTROL);
}
