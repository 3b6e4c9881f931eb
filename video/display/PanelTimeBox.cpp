// The full-screen panel's time box: its widest text and the room made for it.
#include "video/display/PanelTimeBox.h"

#include "video/display/CFullScrPanel.h"

#include <algorithm>

std::wstring PanelTimeBox::WidestText(double duration)
{
    std::wstring text = duration > 0 ? CFullScrPanel::TimeText(duration, duration)
                                     : CFullScrPanel::TimeText(10 * 3600, duration);
    for (wchar_t& c : text) {
        if (c >= L'0' && c <= L'9') {
            c = L'8';
        }
    }
    return text;
}

PanelTimeBox::Rects PanelTimeBox::Fit(const Rects& now, SIZE text)
{
    Rects out = now;
    // The static control draws its text flush right; a pixel each side keeps the last digit
    // clear of the edge.
    const LONG needWidth = text.cx + 2;
    const LONG width = now.text.right - now.text.left;
    if (needWidth > width) {
        const LONG grow = needWidth - width;
        out.text.left -= grow;
        out.group.left = std::min(now.group.left, out.text.left - (now.text.left - now.group.left));
        const LONG gap = now.group.left - now.slider.right;
        out.slider.right = std::min(now.slider.right, out.group.left - gap);
        out.slider.right = std::max(out.slider.right, out.slider.left);
    }
    const LONG height = now.text.bottom - now.text.top;
    if (text.cy > height) {
        const LONG grow = text.cy - height;
        out.text.top = std::max(now.group.top, now.text.top - grow / 2);
        out.text.bottom = std::min(now.group.bottom, out.text.top + text.cy);
    }
    return out;
}
