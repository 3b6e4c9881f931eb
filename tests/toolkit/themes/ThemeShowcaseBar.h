// The full test bar every command-bar theme draws, windowless, into one DC the way the bars
// answer WM_PRINTCLIENT: a dock bar holding a menu bar with its File menu open and a toolbar in
// every button state (separator, split button, expand button), the open popup menu, a floating
// bar, a message bar with its buttons and a status bar with a pane of switches. The screenshot
// program, the test-bar tests and the theme benchmark share it.
#pragma once

#include "tests/toolkit/themes/ThemeDrawDoubles.h"
#include "toolkit/commandbars/CUTKStatusBar.h"
#include "toolkit/common/CUTKImageManager.h"
#include "toolkit/themes/StatusBarRecords.h"

#include <windows.h>

#include <memory>
#include <vector>

namespace orvane::test {

// A dock bar of a given client rectangle, without a window.
class ShowcaseDockBar : public IPaintedDockBar {
public:
    CRect GetDockClientRect() const override { return rc; }
    CRect rc{0, 0, 0, 0};
};

class ShowcaseTestBar {
public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 330;
    using Controls = std::vector<std::unique_ptr<TestControl>>;

    ShowcaseTestBar();
    ShowcaseTestBar(const ShowcaseTestBar&) = delete;
    ShowcaseTestBar& operator=(const ShowcaseTestBar&) = delete;

    // Everything, laid out and measured by the theme, into a DC of at least kWidth by kHeight
    // (the background is the caller's).
    void Draw(CUTKPaintManager* paint, CDC* dc);
    // The parts alone, at their places in the picture.
    void DrawDock(CUTKPaintManager* paint, CDC* dc);
    void DrawToolbar(CUTKPaintManager* paint, CDC* dc);
    void DrawPopup(CUTKPaintManager* paint, CDC* dc);
    void DrawFloating(CUTKPaintManager* paint, CDC* dc);
    void DrawMessageBar(CUTKPaintManager* paint, CDC* dc);
    void DrawStatusBar(CUTKPaintManager* paint, CDC* dc);

    // Where the parts were drawn, in the picture's coordinates (after a Draw of that part).
    CRect rcDock;
    CRect rcMenuBar;
    CRect rcToolbar;
    CRect rcPopup;
    CRect rcSelectedItem;  // the popup's selected, enabled item
    CRect rcFloating;
    CRect rcMessage;
    CRect rcStatus;

    // The message bar's record (its buttons as laid out), in the bar's own coordinates.
    const CUTKMessageBar& GetMessageBar() const { return m_message; }

private:
    CUTKImageManager m_images;
    ShowcaseDockBar m_dock;
    // The dock bar's window (hidden, at the picture's origin): the toolbar is its child, as a
    // docked toolbar is.
    WindowBar m_dockWindow;
    WindowBar m_menuBar;
    WindowBar m_toolBar;
    WindowBar m_popup;
    WindowBar m_floating;
    Controls m_menus;
    Controls m_buttons;
    std::unique_ptr<TestControl> m_expand;
    Controls m_items;
    Controls m_tools;
    CUTKMessageBar m_message;
    CUTKStatusBar m_status;
    std::vector<std::unique_ptr<CUTKStatusBarPane>> m_panes;
};

}  // namespace orvane::test
