// The message bar as the paint managers read it: a plain record that its window fills before
// it paints. Status bars and their panes are handed to the themes as IPaintedStatusBar and
// IPaintedStatusPane (toolkit/themes/PaintSubjects.h).
#pragma once

#include "platform/framework/Framework.h"
#include "platform/framework/window/FrameworkWindows.h"

#include <vector>

class CUTKMessageBarButton {
public:
    CRect m_rcButton{0, 0, 0, 0};
    BOOL m_bPressed = FALSE;
    BOOL m_bHot = FALSE;
    UINT m_nID = 0;  // SC_CLOSE draws a cross
};

class CUTKMessageBar {
public:
    // The client rectangle less the paddings, and 18 pixels more at the right for a close
    // button.
    CRect GetMessageRect() const;
    // The first button with that command id, or null.
    CUTKMessageBarButton* FindButton(UINT id) noexcept;
    // Lays the buttons out in the message area for the client and paddings as they are: the
    // close button (SC_CLOSE) centred in the 18 pixels right of the area, the others in their
    // order ending at the area's right edge, widths[i] wide (i their index in m_buttons),
    // kButtonInset in from the area's edges and kButtonGap apart. A button that does not fit
    // in whole gets an empty rectangle, and so do the ones before it; the themes draw nothing
    // for an empty one.
    void PlaceButtons(const std::vector<int>& widths);

    static constexpr int kButtonInset = 4;
    static constexpr int kButtonGap = 6;
    static constexpr int kCloseReserve = 18;

    CRect m_rcClient{0, 0, 0, 0};
    CRect m_rcPadding{0, 0, 0, 0};
    std::vector<CUTKMessageBarButton> m_buttons;
};
