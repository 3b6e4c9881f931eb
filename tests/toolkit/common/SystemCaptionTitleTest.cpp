// The system caption's title painted again through the script text: where the title lies in
// the caption of each kind of window (the system's own layout, measured on its drawing), a
// Latin title painted again over the system's caption changing no pixel of it (active and
// inactive, short and cut with an ellipsis, sizing, fixed, tool, help, maximised and mirrored
// windows), and titles in scripts the caption font lacks shown without a missing glyph's box,
// as the script text draws them, a right-to-left one placed where the system places a title
// and a long one cut with an ellipsis before the buttons. Themed and classic runs.
#include "tests/support/ScriptInk.h"
#include "tests/support/ToolkitInk.h"
#include "toolkit/common/SystemCaptionTitle.h"
#include "toolkit/common/text/UTKScriptText.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// ---- the layout, window-free ----

UTKCaptionMeasures Measures(int width, DWORD style, DWORD exStyle)
{
    // The system's metrics of the test set-up: sizing frame 4, fixed frame 3, caption 19
    // (15 for a tool window), buttons 18 (15), small icon 16.
    const bool sizing = (style & WS_THICKFRAME) != 0;
    const bool tool = (exStyle & WS_EX_TOOLWINDOW) != 0;
    UTKCaptionMeasures m;
    m.width = width;
    m.style = style;
    m.exStyle = exStyle;
    m.frameX = sizing ? 4 : 3;
    m.frameY = sizing ? 4 : 3;
    m.captionHeight = tool ? 16 : 19;
    m.buttonWidth = tool ? 15 : 18;
    m.iconWidth = 16;
    return m;
}

// Where the system draws the title of a window 300 wide: measured on its drawing of each kind
// (the first column its text may take, the first the buttons take), in window coordinates.
TEST(SystemCaptionTitle, TheTitleLiesBetweenTheIconAndTheButtons)
{
    const struct {
        const char* kind;
        DWORD style;
        DWORD exStyle;
        RECT caption;
        RECT title;
    } rows[] = {
        {"overlapped", WS_OVERLAPPEDWINDOW, 0, {4, 4, 296, 22}, {24, 4, 244, 22}},
        {"tool window", WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, WS_EX_TOOLWINDOW, {4, 4, 296, 19},
         {6, 4, 281, 19}},
        {"system menu alone", WS_CAPTION | WS_SYSMENU, 0, {3, 3, 297, 21}, {23, 3, 279, 21}},
        {"no system menu", WS_CAPTION, 0, {3, 3, 297, 21}, {5, 3, 297, 21}},
        {"minimise alone", WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0, {3, 3, 297, 21},
         {23, 3, 245, 21}},
        {"help", WS_CAPTION | WS_SYSMENU, WS_EX_CONTEXTHELP, {3, 3, 297, 21}, {23, 3, 261, 21}},
        {"help beside minimise", WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, WS_EX_CONTEXTHELP,
         {3, 3, 297, 21}, {23, 3, 245, 21}},
        {"mirrored", WS_OVERLAPPEDWINDOW, WS_EX_LAYOUTRTL, {4, 4, 296, 22}, {24, 4, 244, 22}},
        {"no caption", WS_POPUP | WS_BORDER, 0, {0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        const UTKCaptionMeasures m = Measures(300, row.style, row.exStyle);
        const RECT caption = UTKSystemCaptionTitle::CaptionRect(m);
        const RECT title = UTKSystemCaptionTitle::TitleRect(m);
        EXPECT_TRUE(::EqualRect(&caption, &row.caption))
            << caption.left << "," << caption.top << "," << caption.right << "," << caption.bottom;
        EXPECT_TRUE(::EqualRect(&title, &row.title))
            << title.left << "," << title.top << "," << title.right << "," << title.bottom;
    }
    // A window narrower than its icon and buttons leaves the title nothing, never less.
    const RECT narrow = UTKSystemCaptionTitle::TitleRect(Measures(60, WS_OVERLAPPEDWINDOW, 0));
    EXPECT_EQ(narrow.right, narrow.left);
}

// ---- real windows ----

constexpr wchar_t kClass[] = L"UTKCaptionTitleTest";

void Pump(int milliseconds)
{
    const DWORD end = ::GetTickCount() + static_cast<DWORD>(milliseconds);
    while (static_cast<LONG>(end - ::GetTickCount()) > 0) {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::DispatchMessageW(&msg);
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

void RegisterTestClass()
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = kClass;
    wc.hbrBackground = ::GetSysColorBrush(COLOR_WINDOW);
    wc.hIcon = ::LoadIconW(nullptr, IDI_APPLICATION);
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    ::RegisterClassW(&wc);
}

// A window of the kind with the title, its caption painted by the system in the state asked
// (another window takes the activation for an inactive one).
class CaptionWindow {
public:
    CaptionWindow(DWORD style, DWORD exStyle, const std::wstring& title, bool active)
    {
        RegisterTestClass();
        m_window = ::CreateWindowExW(exStyle, kClass, title.c_str(), style, 60, 60, 360, 160,
                                     nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
        ::ShowWindow(m_window, (style & WS_MAXIMIZE) != 0 ? SW_SHOWMAXIMIZED : SW_SHOW);
        ::SetForegroundWindow(m_window);
        if (!active) {
            m_other = ::CreateWindowExW(0, kClass, L"Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 900,
                                        700, 200, 120, nullptr, nullptr,
                                        ::GetModuleHandleW(nullptr), nullptr);
            ::SetForegroundWindow(m_other);
        }
        Pump(100);
        ::RedrawWindow(m_window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        Pump(150);
    }
    ~CaptionWindow()
    {
        if (m_other != nullptr) {
            ::DestroyWindow(m_other);
        }
        ::DestroyWindow(m_window);
        Pump(20);
    }
    CaptionWindow(const CaptionWindow&) = delete;
    CaptionWindow& operator=(const CaptionWindow&) = delete;

    HWND Window() const { return m_window; }

    // The rectangle on the screen of a rectangle in window coordinates, mirrored for a
    // mirrored window.
    RECT OnScreen(const RECT& inWindow) const
    {
        RECT window{};
        ::GetWindowRect(m_window, &window);
        if ((::GetWindowLongW(m_window, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0) {
            return RECT{window.right - inWindow.right, window.top + inWindow.top,
                        window.right - inWindow.left, window.top + inWindow.bottom};
        }
        return RECT{window.left + inWindow.left, window.top + inWindow.top,
                    window.left + inWindow.right, window.top + inWindow.bottom};
    }

    // The screen's pixels of the whole caption band (0x00RRGGBB).
    std::vector<DWORD> CaptionPixels() const
    {
        return Pixels(OnScreen(UTKSystemCaptionTitle::CaptionRect(
            UTKSystemCaptionTitle::Measure(m_window))));
    }

    static std::vector<DWORD> Pixels(const RECT& rect) { return orvane::test::ScreenPixels(rect); }

    // The title painted again, as the window's owner does after the system.
    void DrawTitle(bool active) const
    {
        UTKSystemCaptionTitle::Draw(m_window, active, UTKSystemCaptionTitle::Ink(active));
        Pump(100);
    }

private:
    HWND m_window = nullptr;
    HWND m_other = nullptr;
};

LOGFONTW CaptionFont()
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    return metrics.lfCaptionFont;
}

// The width of a text in the window's caption font.
int TextWidth(const UTKCaptionMeasures& m, const wchar_t* text)
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    HDC screen = ::GetDC(nullptr);
    HFONT font = ::CreateFontIndirectW((m.exStyle & WS_EX_TOOLWINDOW) != 0
                                           ? &metrics.lfSmCaptionFont
                                           : &metrics.lfCaptionFont);
    HGDIOBJ old = ::SelectObject(screen, font);
    SIZE size{};
    ::GetTextExtentPoint32W(screen, text, static_cast<int>(std::wcslen(text)), &size);
    ::SelectObject(screen, old);
    ::DeleteObject(font);
    ::ReleaseDC(nullptr, screen);
    return size.cx;
}

// The boxes of missing glyphs in the ink: the box the caption font draws for a character no
// font has, or that of a face the system does not have.
int Boxes(const orvane::test::InkPicture& drawn, const LOGFONTW& font)
{
    return std::max(
        orvane::test::CountInk(drawn,
                               orvane::test::ReferenceInk(font, font.lfFaceName, L"\x0378")),
        orvane::test::CountInk(
            drawn, orvane::test::ReferenceInk(font, L"No Face Of This Name", L"\x0378")));
}

int Differing(const std::vector<DWORD>& a, const std::vector<DWORD>& b)
{
    if (a.size() != b.size()) {
        return static_cast<int>(std::max(a.size(), b.size()));
    }
    int differing = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        differing += (a[i] & 0xFFFFFF) != (b[i] & 0xFFFFFF) ? 1 : 0;
    }
    return differing;
}

// A Latin title in the caption font is what the system draws: painted again over the system's
// caption, it changes no pixel of the caption band, so the script text takes the system's
// place, rectangle, colours, ellipsis and mirroring to the pixel.
TEST(SystemCaptionTitle, ALatinTitlePaintedAgainIsTheSystemsToThePixel)
{
    const struct {
        const char* kind;
        DWORD style;
        DWORD exStyle;
    } kinds[] = {
        {"overlapped", WS_OVERLAPPEDWINDOW, 0},
        {"tool window", WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, WS_EX_TOOLWINDOW},
        {"fixed with a system menu", WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME},
        {"no system menu", WS_CAPTION, 0},
        {"help", WS_CAPTION | WS_SYSMENU, WS_EX_CONTEXTHELP},
        {"maximised", WS_OVERLAPPEDWINDOW | WS_MAXIMIZE, 0},
        {"mirrored", WS_OVERLAPPEDWINDOW, WS_EX_LAYOUTRTL},
    };
    // (The system shows the end of a mirrored window's long title, cut at its start; the
    // script text cuts the end with an ellipsis there as everywhere: not compared.)
    const std::wstring titles[] = {L"Notes on the Quarterly Review gy",
                                   L"Lecture " + std::wstring(50, L'W') + L" end"};
    for (const auto& kind : kinds) {
        for (const std::wstring& title : titles) {
            if (title.size() >= 40 && (kind.exStyle & WS_EX_LAYOUTRTL) != 0) {
                continue;
            }
            for (const bool active : {true, false}) {
                SCOPED_TRACE(std::string(kind.kind) + (active ? ", active" : ", inactive") +
                             (title.size() > 40 ? ", cut" : ""));
                CaptionWindow window(kind.style, kind.exStyle, title, active);
                const std::vector<DWORD> system = window.CaptionPixels();
                ASSERT_FALSE(system.empty());
                window.DrawTitle(active);
                const std::vector<DWORD> after = window.CaptionPixels();
                const UTKCaptionMeasures m = UTKSystemCaptionTitle::Measure(window.Window());
                const RECT band = UTKSystemCaptionTitle::CaptionRect(m);
                const RECT place = UTKSystemCaptionTitle::TitleRect(m);
                if (TextWidth(m, title.c_str()) <= place.right - place.left) {
                    EXPECT_EQ(Differing(system, after), 0);
                    continue;
                }
                // The system cuts a long title after its last whole character; the script
                // text puts an ellipsis there: only the title's last columns differ.
                const int bandWidth = band.right - band.left;
                const int tail = place.right - band.left - TextWidth(m, L"W...");
                int differing = 0;
                int before = 0;
                for (size_t i = 0; i < after.size(); ++i) {
                    if ((after[i] & 0xFFFFFF) != (system[i] & 0xFFFFFF)) {
                        ++differing;
                        before += static_cast<int>(i) % bandWidth < tail ? 1 : 0;
                    }
                }
                EXPECT_GT(differing, 0) << "an ellipsis ends the title";
                EXPECT_EQ(before, 0) << "pixels differing before the title's end";
            }
        }
    }
}

// Titles in scripts the caption font lacks: the system's caption shows boxes (printed); painted
// again, none, and the title stands as the script text draws it in the caption font, beside the
// icon (at the left of a window, at the right of a mirrored one, a right-to-left title too),
// and a title too long for the caption ends in an ellipsis before the buttons, whose pixels
// stay the system's.
TEST(SystemCaptionTitle, TitlesInEveryScriptShowTheirGlyphsBesideTheIcon)
{
    const std::wstring tibetan = L"\x0F56\x0F40\x0FB2\x0F0B\x0F64\x0F72\x0F66\x0F0B\x0F56\x0F51"
                                 L"\x0F7A\x0F0B\x0F63\x0F7A\x0F42\x0F66";
    const std::wstring sinhala = L"\x0D86\x0DBA\x0DD4\x0DB6\x0DDD\x0DC0\x0DB1\x0DCA";
    const std::wstring hebrew = L"\x05E9\x05DC\x05D5\x05DD \x05E2\x05D5\x05DC\x05DD";
    const std::wstring emoji = L"\xD83C\xDF93\xD83D\xDCDA";
    const struct {
        const char* what;
        std::wstring title;
        DWORD exStyle;
        bool active;
        bool cut;
    } rows[] = {
        {"Tibetan", tibetan, 0, true, false},
        {"Sinhala, inactive", sinhala, 0, false, false},
        {"Hebrew", hebrew, 0, true, false},
        {"emoji, inactive", emoji + L" notes", 0, false, false},
        {"Hebrew in a mirrored window", hebrew, WS_EX_LAYOUTRTL, true, false},
        {"Tibetan cut", tibetan + L" " + tibetan + L" " + tibetan + L" " + tibetan + L" " + tibetan,
         0, true, true},
        {"Hebrew cut, inactive", hebrew + L" " + hebrew + L" " + hebrew + L" " + hebrew + L" " +
                                     hebrew + L" " + hebrew,
         0, false, true},
    };
    const LOGFONTW font = CaptionFont();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        CaptionWindow window(WS_OVERLAPPEDWINDOW, row.exStyle, row.title, row.active);
        const UTKCaptionMeasures m = UTKSystemCaptionTitle::Measure(window.Window());
        const RECT title = window.OnScreen(UTKSystemCaptionTitle::TitleRect(m));
        const RECT band = window.OnScreen(UTKSystemCaptionTitle::CaptionRect(m));
        const int w = title.right - title.left;
        const int h = title.bottom - title.top;
        const COLORREF ink = UTKSystemCaptionTitle::Ink(row.active);
        const int before =
            Boxes(orvane::test::InkOfColumns(CaptionWindow::Pixels(title), w, h, ink), font);
        const RECT buttons = (row.exStyle & WS_EX_LAYOUTRTL) != 0
                                 ? RECT{band.left, band.top, title.left, band.bottom}
                                 : RECT{title.right, band.top, band.right, band.bottom};
        const std::vector<DWORD> systemButtons = CaptionWindow::Pixels(buttons);
        window.DrawTitle(row.active);
        const orvane::test::InkPicture shown =
            orvane::test::InkOfColumns(CaptionWindow::Pixels(title), w, h, ink);
        const int after = Boxes(shown, font);
        EXPECT_EQ(after, 0) << "boxes of missing glyphs";
        EXPECT_EQ(Differing(systemButtons, CaptionWindow::Pixels(buttons)), 0)
            << "the buttons as the system drew them";
        const UINT reading = (row.exStyle & WS_EX_LAYOUTRTL) != 0 ? DT_RTLREADING : 0;
        // The whole title as the script text draws it in the title's width: cut with an
        // ellipsis where it is too long.
        const COLORREF back =
            ::GetSysColor(row.active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
        const orvane::test::InkPicture reference =
            orvane::test::ToolkitInkOn(font, row.title, reading | DT_END_ELLIPSIS, ink, back, SIZE{w, h});
        ASSERT_GT(reference.Count(), 10);
        orvane::test::InkMatch where;
        EXPECT_TRUE(orvane::test::HoldsInk(shown, reference, &where))
            << "the title differs in " << where.differing << " of " << reference.Count()
            << " pixels from the script text's drawing";
        // On a caption of one colour, the reference's, the title is the script text's drawing
        // to the pixel of its ink (a mirrored window's too, its linked faces strengthened).
        BOOL gradient = FALSE;
        ::SystemParametersInfoW(SPI_GETGRADIENTCAPTIONS, 0, &gradient, 0);
        if (!gradient || back == ::GetSysColor(row.active ? COLOR_GRADIENTACTIVECAPTION
                                                          : COLOR_GRADIENTINACTIVECAPTION)) {
            EXPECT_EQ(where.differing + where.outside, 0) << "pixels of the title's ink differing";
        }
        std::printf("[ caption title ] %s: boxes system %d, painted again %d; ink differing from "
                    "the script text's %d of %d\n",
                    row.what, before, after, where.differing + where.outside, reference.Count());
        int firstInk = w;
        int lastInk = -1;
        for (int x = 0; x < w; ++x) {
            for (int y = 0; y < h; ++y) {
                if (shown.At(x, y)) {
                    firstInk = std::min(firstInk, x);
                    lastInk = std::max(lastInk, x);
                }
            }
        }
        ASSERT_GE(lastInk, 0);
        if ((row.exStyle & WS_EX_LAYOUTRTL) != 0) {
            EXPECT_GE(lastInk, w - 4) << "a mirrored window's title stands beside its icon, right";
        } else {
            EXPECT_LE(firstInk, 3) << "the title stands beside the icon, left";
        }
        const int whole = orvane::test::ToolkitInkOn(font, row.title, reading, ink, back, SIZE{4000, h}).width;
        if (row.cut) {
            EXPECT_GT(whole, w) << "a title too long for its part";
            EXPECT_LT(reference.width, whole) << "cut";
            EXPECT_GT(lastInk, w * 3 / 4) << "the cut title fills its part";
        } else {
            EXPECT_LE(whole, w);
        }
    }
}

}  // namespace
