// The system caption's title painted again through the script text (SystemCaptionTitle.h).
#include "toolkit/common/SystemCaptionTitle.h"

#include "toolkit/common/CUTKDrawHelpers.h"
#include "toolkit/common/text/UTKScriptText.h"

#include <algorithm>
#include <string>

namespace {

// The system leaves this much caption on either side of its title and between its buttons;
// a button is drawn this much narrower than the button metric.
constexpr int kTitleGap = 2;
constexpr int kButtonInset = 2;

}  // namespace

UTKCaptionMeasures UTKSystemCaptionTitle::Measure(HWND window)
{
    UTKCaptionMeasures m;
    if (window == nullptr) {
        return m;
    }
    RECT rect{};
    ::GetWindowRect(window, &rect);
    m.width = rect.right - rect.left;
    m.style = static_cast<DWORD>(::GetWindowLongW(window, GWL_STYLE));
    m.exStyle = static_cast<DWORD>(::GetWindowLongW(window, GWL_EXSTYLE));
    const bool sizing = (m.style & WS_THICKFRAME) != 0;
    const bool tool = (m.exStyle & WS_EX_TOOLWINDOW) != 0;
    m.frameX = ::GetSystemMetrics(sizing ? SM_CXSIZEFRAME : SM_CXFIXEDFRAME);
    m.frameY = ::GetSystemMetrics(sizing ? SM_CYSIZEFRAME : SM_CYFIXEDFRAME);
    m.captionHeight = ::GetSystemMetrics(tool ? SM_CYSMCAPTION : SM_CYCAPTION);
    m.buttonWidth = ::GetSystemMetrics(tool ? SM_CXSMSIZE : SM_CXSIZE);
    m.iconWidth = ::GetSystemMetrics(SM_CXSMICON);
    return m;
}

RECT UTKSystemCaptionTitle::CaptionRect(const UTKCaptionMeasures& m)
{
    RECT caption{0, 0, 0, 0};
    if ((m.style & WS_CAPTION) != WS_CAPTION || m.captionHeight <= 1) {
        return caption;
    }
    // The band's last row is the line under the caption.
    caption = RECT{m.frameX, m.frameY, m.width - m.frameX, m.frameY + m.captionHeight - 1};
    if (caption.right < caption.left) {
        caption.right = caption.left;
    }
    return caption;
}

RECT UTKSystemCaptionTitle::TitleRect(const UTKCaptionMeasures& m)
{
    RECT title = CaptionRect(m);
    if (title.right <= title.left) {
        return title;
    }
    const bool tool = (m.exStyle & WS_EX_TOOLWINDOW) != 0;
    const bool menu = (m.style & WS_SYSMENU) != 0;
    title.left += menu && !tool ? m.iconWidth + 2 * kTitleGap : kTitleGap;
    if (menu) {
        // Close; minimise and maximise beside it (both, one disabled, when either is asked),
        // else the help button.
        const int button = m.buttonWidth - kButtonInset;
        int buttons = kTitleGap + button;
        if (!tool && (m.style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) != 0) {
            buttons += kTitleGap + 2 * button;
        } else if (!tool && (m.exStyle & WS_EX_CONTEXTHELP) != 0) {
            buttons += kTitleGap + button;
        }
        title.right -= buttons;
    }
    title.right = std::max(title.left, title.right);
    return title;
}

bool UTKSystemCaptionTitle::PaintsCaption(UINT message)
{
    return message == WM_NCPAINT || message == WM_NCACTIVATE || message == WM_SETTEXT;
}

bool UTKSystemCaptionTitle::ChangesCaption(UINT message)
{
    return message == WM_THEMECHANGED || message == WM_SETTINGCHANGE ||
           message == WM_SYSCOLORCHANGE || message == WM_DPICHANGED;
}

COLORREF UTKSystemCaptionTitle::Ink(bool active)
{
    return ::GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT);
}

void UTKSystemCaptionTitle::Draw(HWND window, bool active, COLORREF ink)
{
    if (window == nullptr || !::IsWindowVisible(window) || ::IsIconic(window)) {
        return;
    }
    const UTKCaptionMeasures m = Measure(window);
    const RECT caption = CaptionRect(m);
    RECT title = TitleRect(m);
    if (title.right <= title.left || title.bottom <= title.top) {
        return;
    }
    HDC dc = ::GetWindowDC(window);
    if (dc == nullptr) {
        return;
    }
    const int saved = ::SaveDC(dc);
    ::IntersectClipRect(dc, title.left, title.top, title.right, title.bottom);
    // The state's background first: its colour, or its gradient across the whole caption.
    BOOL gradient = FALSE;
    ::SystemParametersInfoW(SPI_GETGRADIENTCAPTIONS, 0, &gradient, 0);
    const COLORREF from = ::GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    const COLORREF to =
        ::GetSysColor(active ? COLOR_GRADIENTACTIVECAPTION : COLOR_GRADIENTINACTIVECAPTION);
    if (gradient && from != to) {
        GetDrawHelpers()->GradientFill(CDC::FromHandle(dc), &caption, from, to, TRUE);
    } else {
        ::FillRect(dc, &caption,
                   ::GetSysColorBrush(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    }
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    HFONT font = nullptr;
    if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) {
        const bool tool = (m.exStyle & WS_EX_TOOLWINDOW) != 0;
        font = ::CreateFontIndirectW(tool ? &metrics.lfSmCaptionFont : &metrics.lfCaptionFont);
    }
    if (font != nullptr) {
        ::SelectObject(dc, font);
    }
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ink);
    const int length = ::GetWindowTextLengthW(window);
    std::wstring text(static_cast<size_t>(std::max(0, length)) + 1, L'\0');
    text.resize(static_cast<size_t>(
        std::max(0, ::GetWindowTextW(window, text.data(), static_cast<int>(text.size())))));
    UINT format = DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS | DT_NOPREFIX;
    if ((m.exStyle & (WS_EX_RTLREADING | WS_EX_LAYOUTRTL)) != 0) {
        format |= DT_RTLREADING;
    }
    if ((::GetLayout(dc) & LAYOUT_RTL) != 0) {
        // The script text strengthens a linked face's ink only where it can read the DC's
        // pixels back as they stand, never in a mirrored DC: the title is drawn unmirrored, so
        // that it reads as every other title, ending where the mirrored DC starts a line, the
        // pixel left of its mirrored left edge. The clip, in the device's pixels, stays.
        ::SetLayout(dc, 0);
        ::SetMapMode(dc, MM_TEXT);
        title = RECT{m.width - 1 - title.right, title.top, m.width - 1 - title.left, title.bottom};
        format = (format & ~static_cast<UINT>(DT_LEFT)) | DT_RIGHT;
    }
    UTKScriptText::Draw(dc, text.c_str(), static_cast<int>(text.size()), &title, format);
    ::RestoreDC(dc, saved);
    if (font != nullptr) {
        ::DeleteObject(font);
    }
    ::ReleaseDC(window, dc);
}
