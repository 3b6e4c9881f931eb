// The few computed answers of the message-bar record: its text area and button lookup.
#include "toolkit/themes/StatusBarRecords.h"

#include <algorithm>

CRect CUTKMessageBar::GetMessageRect() const
{
    CRect rc(m_rcClient.left + m_rcPadding.left, m_rcClient.top + m_rcPadding.top,
             m_rcClient.right - m_rcPadding.right, m_rcClient.bottom - m_rcPadding.bottom);
    for (const CUTKMessageBarButton& button : m_buttons) {
        if (button.m_nID == SC_CLOSE) {
            rc.right -= kCloseReserve;
            break;
        }
    }
    // A bar too small for its paddings and the close button's reserve has an empty area inside
    // it, not one turned inside out that would be drawn beside the bar.
    rc.left = std::min(rc.left, m_rcClient.right);
    rc.top = std::min(rc.top, m_rcClient.bottom);
    rc.right = std::max(rc.right, rc.left);
    rc.bottom = std::max(rc.bottom, rc.top);
    return rc;
}

CUTKMessageBarButton* CUTKMessageBar::FindButton(UINT id) noexcept
{
    for (CUTKMessageBarButton& button : m_buttons) {
        if (button.m_nID == id) {
            return &button;
        }
    }
    return nullptr;
}

void CUTKMessageBar::PlaceButtons(const std::vector<int>& widths)
{
    const CRect message = GetMessageRect();
    const CRect inner(message.left + kButtonInset, message.top + kButtonInset,
                      message.right - kButtonInset, message.bottom - kButtonInset);
    int right = inner.right;
    BOOL full = inner.IsRectEmpty();
    // From the last button to the first, so that they keep their order left to right.
    for (size_t i = m_buttons.size(); i-- > 0;) {
        CUTKMessageBarButton& button = m_buttons[i];
        if (button.m_nID == SC_CLOSE) {
            // A square as high as the area's inside, at most the reserve less a pixel each
            // side, centred in the reserve; left out when the reserve is not inside the bar.
            const int side = m_rcClient.right - message.right < kCloseReserve
                                 ? 0
                                 : std::min<int>(kCloseReserve - 2, inner.Height());
            const int left = message.right + (kCloseReserve - side) / 2;
            const int top = message.top + (message.Height() - side) / 2;
            button.m_rcButton =
                side > 0 ? CRect(left, top, left + side, top + side) : CRect(0, 0, 0, 0);
            continue;
        }
        const int width = i < widths.size() ? widths[i] : 0;
        if (full || width <= 0 || right - width < inner.left) {
            full = TRUE;
            button.m_rcButton.SetRectEmpty();
            continue;
        }
        button.m_rcButton = CRect(right - width, inner.top, right, inner.bottom);
        right -= width + kButtonGap;
    }
}
