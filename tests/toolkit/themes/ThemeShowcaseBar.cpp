// The full test bar: its bars and controls are made once, then every Draw lays them out with
// the theme's own measures (popup width, borders, separators, grippers) and draws them in the
// order the bar windows would paint.
#include "tests/toolkit/themes/ThemeShowcaseBar.h"

#include "tests/toolkit/themes/ThemeShowcase.h"

#include <algorithm>

namespace orvane::test {

namespace {

using PM = CUTKPaintManager;

// The menu bar ends at 22 and the toolbar starts at 24, so two rows of bare dock bar show between
// them.
constexpr int kMenuHeight = 22;
constexpr int kToolbarTop = 24;
constexpr int kToolbarLeft = 250;  // right of where the File menu opens
constexpr int kToolbarHeight = 28;
constexpr int kExpandWidth = 11;   // the toolbar's reserve for its expand button
constexpr int kMessageHeight = 36;
constexpr int kStatusHeight = 24;

// Draws with the DC's origin moved to (x, y).
class Origin {
public:
    // Sets an absolute origin rather than adding to the current one, and keeps the previous origin
    // for the destructor. Inside the scope a bar draws in its own coordinates, starting at 0,0.
    Origin(CDC* dc, int x, int y) : m_dc(dc)
    {
        ::SetViewportOrgEx(dc->GetSafeHdc(), x, y, &m_old);
    }
    ~Origin() { ::SetViewportOrgEx(m_dc->GetSafeHdc(), m_old.x, m_old.y, nullptr); }
    // A copy would restore the saved origin a second time, possibly after another scope had
    // changed it.
    Origin(const Origin&) = delete;
    Origin& operator=(const Origin&) = delete;

private:
    CDC* m_dc;
    POINT m_old{};
};

// The control starts with an empty rectangle, since the Draw methods place it later. The returned
// pointer stays valid while the list grows, because the vector moves only the owning pointers and
// not the controls.
TestControl* Add(ShowcaseTestBar::Controls& list, CUTKCommandBar* bar, int type, LPCWSTR caption,
                 int id = 0)
{
    list.push_back(std::make_unique<TestControl>(bar, type, caption, CRect(0, 0, 0, 0)));
    list.back()->SetID(id);
    return list.back().get();
}

// Selects the theme's regular font for the scope (measuring reads the DC's font).
class RegularFont {
public:
    // Only selects the font; the theme keeps owning it. Putting the old font back at the end of
    // the scope means the DC does not hold the theme's font when the theme is destroyed.
    RegularFont(CDC* dc, CUTKPaintManager* paint)
        : m_dc(dc), m_old(::SelectObject(dc->GetSafeHdc(), paint->m_fontRegular.m_hObject))
    {
    }
    ~RegularFont() { ::SelectObject(m_dc->GetSafeHdc(), m_old); }
    RegularFont(const RegularFont&) = delete;
    RegularFont& operator=(const RegularFont&) = delete;

private:
    CDC* m_dc;
    HGDIOBJ m_old;
};

}  // namespace

// Creates every bar and control once, independently of any theme. The sizes given here for the
// toolbar and the popup are provisional: DrawToolbar and DrawPopup resize them to what the current
// theme measures.
ShowcaseTestBar::ShowcaseTestBar()
    : m_dockWindow(PM::kBarTypeNormal, PM::kBarTop, kWidth, kToolbarTop + kToolbarHeight + 2),
      m_menuBar(PM::kBarTypeMenuBar, PM::kBarTop, kWidth, kMenuHeight),
      m_toolBar(PM::kBarTypeNormal, PM::kBarTop, 300, kToolbarHeight),
      m_popup(PM::kBarTypePopup, PM::kBarPopup, 10, 10),
      m_floating(PM::kBarTypeNormal, PM::kBarFloating, 170, 64)
{
    // Icons get ids 1000 to 1007; controls added without an id keep 0 and have no icon in this
    // set.
    MakeShowcaseIcons(m_images, 1000, 8);
    // The bars are given a pointer to m_images, which is declared before them in the class and
    // therefore destroyed after them.
    for (CUTKCommandBar* bar :
         std::initializer_list<CUTKCommandBar*>{&m_menuBar, &m_toolBar, &m_popup, &m_floating}) {
        bar->SetImageManager(&m_images);
    }
    for (WindowBar* bar : {&m_menuBar, &m_toolBar, &m_popup, &m_floating}) {
        bar->m_cues = TRUE;
    }
    // Same size as m_dockWindow, 640 by 54 (24 + 28 + 2). Change the two together.
    m_dock.rc = CRect(0, 0, kWidth, kToolbarTop + kToolbarHeight + 2);
    // The window position equals the place where DrawToolbar paints, so a theme that relates the
    // toolbar to its parent sees the same offset as in the picture.
    m_toolBar.DockInto(m_dockWindow.GetSafeHwnd(), kToolbarLeft, kToolbarTop);

    for (LPCWSTR caption : {L"&File", L"&Edit", L"&View", L"&Help"}) {
        Add(m_menus, &m_menuBar, utkControlPopup, caption);
    }
    // File is the open menu; DrawPopup hangs the popup from this control's rectangle.
    m_menus[0]->m_open = TRUE;
    m_menus[0]->m_selected = 1;

    // Toolbar: normal, hot, pressed, checked, checked and hot, popup open | disabled, disabled
    // and checked | icon with caption, split button; then the expand button.
    struct Button {
        int type;
        int style;
        LPCWSTR caption;
        // These are the last six columns of each row, in this order. The row for Open, 1, 0, 0, 1,
        // 0, 0, is selected and enabled and nothing else.
        int selected, pressed, checked, enabled, open, beginGroup;
    };
    const Button buttons[] = {
        {utkControlButton, utkButtonIcon, L"New", 0, 0, 0, 1, 0, 0},
        {utkControlButton, utkButtonIcon, L"Open", 1, 0, 0, 1, 0, 0},
        {utkControlButton, utkButtonIcon, L"Save", 1, 1, 0, 1, 0, 0},
        {utkControlButton, utkButtonIcon, L"Bold", 0, 0, 1, 1, 0, 0},
        {utkControlButton, utkButtonIcon, L"Italic", 1, 0, 1, 1, 0, 0},
        {utkControlPopup, utkButtonIcon, L"Zoom", 1, 0, 0, 1, 1, 0},
        {utkControlButton, utkButtonIcon, L"Cut", 0, 0, 0, 0, 0, 1},
        {utkControlButton, utkButtonIcon, L"Grid", 0, 0, 1, 0, 0, 0},
        {utkControlButton, utkButtonIconAndCaption, L"Print", 0, 0, 0, 1, 0, 1},
        {utkControlSplitButtonPopup, utkButtonIcon, L"Undo", 0, 0, 0, 1, 0, 0},
    };
    int id = 1000;
    for (const Button& b : buttons) {
        TestControl* button = Add(m_buttons, &m_toolBar, b.type, b.caption, id);
        // Wraps after the last icon id: the eighth button gets 1007, Print gets 1000 again and
        // Undo 1001.
        id = id == 1007 ? 1000 : id + 1;
        button->SetStyle(b.style);
        button->m_selected = b.selected;
        button->m_pressed = b.pressed;
        button->m_checked = b.checked;
        button->m_enabled = b.enabled;
        button->m_open = b.open;
        button->SetBeginGroup(b.beginGroup);
    }
    // Kept out of m_buttons so that the button loops neither lay it out nor draw it; it goes
    // through DrawSpecialControl instead.
    m_expand = std::make_unique<TestControl>(&m_toolBar, utkControlButton, L"", CRect(0, 0, 0, 0));

    // The File menu: shortcuts, a selected item, check and radio marks, a submenu, a split
    // item, a disabled item, separators.
    TestControl* item = Add(m_items, &m_popup, utkControlButton, L"&New", 1000);
    item->SetShortcutText(L"Ctrl+N");
    item = Add(m_items, &m_popup, utkControlButton, L"&Open...", 1001);
    item->SetShortcutText(L"Ctrl+O");
    // DrawPopup reports this item as rcSelectedItem through m_items[1], so it has to stay second
    // in the list.
    item->m_selected = 1;
    item = Add(m_items, &m_popup, utkControlButton, L"&Status Bar");
    item->m_checked = 1;
    item = Add(m_items, &m_popup, utkControlRadioButton, L"&Large Icons");
    item->m_checked = 1;
    item = Add(m_items, &m_popup, utkControlPopup, L"Recent &Files");
    item->SetBeginGroup(TRUE);
    Add(m_items, &m_popup, utkControlSplitButtonPopup, L"Save &As");
    item = Add(m_items, &m_popup, utkControlButton, L"&Print...", 1002);
    item->SetShortcutText(L"Ctrl+P");
    item->m_enabled = FALSE;
    item = Add(m_items, &m_popup, utkControlButton, L"E&xit");
    item->SetBeginGroup(TRUE);

    m_floating.SetTitle(L"Tools");
    // Icons 1003 to 1006; the second tool is selected and the third checked.
    for (int i = 0; i < 4; ++i) {
        TestControl* tool = Add(m_tools, &m_floating, utkControlButton, L"Tool", 1003 + i);
        tool->SetStyle(utkButtonIcon);
        tool->m_selected = i == 1 ? 1 : 0;
        tool->m_checked = i == 2 ? 1 : 0;
    }

    m_message.m_rcClient = CRect(0, 0, kWidth, kMessageHeight);
    m_message.m_rcPadding = CRect(6, 5, 6, 5);
    m_message.m_buttons.resize(3);
    m_message.m_buttons[0].m_nID = 100;
    m_message.m_buttons[1].m_nID = 101;
    m_message.m_buttons[1].m_bHot = TRUE;
    m_message.m_buttons[2].m_nID = SC_CLOSE;
    // Widths follow the order of the buttons, with 0 for the close button. The client rectangle,
    // padding and ids are filled in first. No theme takes part, so this layout stays the same for
    // every Draw.
    m_message.PlaceButtons({70, 70, 0});

    m_status.m_rcClient = CRect(0, 0, kWidth, kStatusHeight);
    m_status.m_pImageManager = &m_images;
    // The third text is empty because that pane carries switches, which are set up below.
    const LPCWSTR texts[] = {L"Ready", L"Slide 3 of 12", L"", L"NUM"};
    for (int i = 0; i < 4; ++i) {
        // Each pane is allocated on its own, so its address holds while the vector grows, and it
        // points back to m_status.
        auto pane = std::make_unique<CUTKStatusBarPane>();
        pane->m_pStatusBar = &m_status;
        pane->m_nIndex = i;
        pane->m_strText = texts[i];
        pane->m_rcMargins = CRect(4, 0, 4, 0);
        m_panes.push_back(std::move(pane));
    }
    m_panes[1]->m_nAlignment = 1;
    auto& switches = m_panes[2]->m_switches;
    switches.resize(3);
    for (int i = 0; i < 3; ++i) {
        switches[static_cast<size_t>(i)].nID = 1004 + static_cast<UINT>(i);
    }
    switches[1].bChecked = TRUE;
    switches[2].bHot = TRUE;
}

// Back to front. The workspace fill covers y from 54 to 270 and must come before the floating bar
// that lies on it. The dock bar must come before the toolbar, whose rounded ends leave the dock
// face visible, and before the popup, which reads the File menu's rectangle set in DrawDock.
void ShowcaseTestBar::Draw(CUTKPaintManager* paint, CDC* dc)
{
    paint->FillWorkspace(dc, CRect(0, m_dock.rc.bottom, kWidth,
                                   kHeight - kStatusHeight - kMessageHeight));
    DrawDock(paint, dc);
    DrawToolbar(paint, dc);
    DrawFloating(paint, dc);
    DrawMessageBar(paint, dc);
    DrawStatusBar(paint, dc);
    DrawPopup(paint, dc);  // last: it opens over the bars
}

// Works in two passes: DrawControl with FALSE only measures each caption, the rectangles are set
// from those sizes, and then the face and the controls are drawn. The font is selected first
// because measuring depends on it.
void ShowcaseTestBar::DrawDock(CUTKPaintManager* paint, CDC* dc)
{
    RegularFont font(dc, paint);
    rcDock = m_dock.rc;
    paint->FillDockBar(dc, &m_dock);
    rcMenuBar = CRect(0, 0, kWidth, kMenuHeight);
    int x = paint->GetCommandBarBorders(&m_menuBar).left;
    for (auto& menu : m_menus) {
        const CSize size = paint->DrawControl(dc, menu.get(), FALSE);
        menu->SetRect(CRect(x, 0, x + size.cx, kMenuHeight));
        // Each menu item's row is the whole menu bar, not just its own rectangle.
        menu->SetRowRect(rcMenuBar);
        x += size.cx;
    }
    Origin origin(dc, 0, 0);
    paint->FillCommandBarEntry(dc, &m_menuBar);
    for (auto& menu : m_menus) {
        paint->DrawControl(dc, menu.get(), TRUE);
    }
}

// Lays out the buttons from left to right, resizes the bar to fit them, then draws. The resize has
// to come before the face is filled, since the width depends on the theme's measures and is known
// only after the last button.
void ShowcaseTestBar::DrawToolbar(CUTKPaintManager* paint, CDC* dc)
{
    RegularFont font(dc, paint);
    const CRect borders = paint->GetCommandBarBorders(&m_toolBar);
    const int top = 3;
    const int bottom = kToolbarHeight - 3;
    // With FALSE the gripper is only measured; the first button starts after the left border and
    // the gripper.
    int x = borders.left + paint->DrawCommandBarGripper(dc, &m_toolBar, FALSE).cx;
    for (auto& button : m_buttons) {
        if (button->GetBeginGroup()) {
            // The space before a group is at least 6 pixels, even if the theme measures a narrower
            // separator.
            x += std::max<int>(6, paint->DrawCommandBarSeparator(dc, &m_toolBar, button.get(),
                                                                 FALSE).cx);
        }
        // Plain icon buttons are at least 23 pixels wide; captions and split arrows may make a
        // button wider.
        const int width = std::max<int>(23, paint->DrawControl(dc, button.get(), FALSE).cx);
        button->SetRect(CRect(x, top, x + width, bottom));
        x += width;
    }
    // With the buttons ending at x = 280 and a right border of 2, the width is 280 + 11 + 2 + 1 =
    // 294.
    const int width = x + kExpandWidth + borders.right + 1;
    m_toolBar.Resize(width, kToolbarHeight);
    // A second loop, because the row rectangle reaches to the right border and so needs the final
    // width.
    for (auto& button : m_buttons) {
        button->SetRowRect(CRect(borders.left, top, width - borders.right, bottom));
    }
    m_expand->SetRect(CRect(x, borders.top, x + kExpandWidth, kToolbarHeight - borders.bottom));
    paint->DrawSpecialControl(dc, 0, m_expand.get(), &m_toolBar, FALSE, nullptr);
    rcToolbar = CRect(kToolbarLeft, kToolbarTop, kToolbarLeft + width,
                      kToolbarTop + kToolbarHeight);

    // Layout above used the bar's own coordinates; moving the origin lets the same rectangles be
    // used for drawing.
    Origin origin(dc, rcToolbar.left, rcToolbar.top);
    paint->FillCommandBarEntry(dc, &m_toolBar);
    paint->DrawCommandBarGripper(dc, &m_toolBar, TRUE);
    for (auto& button : m_buttons) {
        if (button->GetBeginGroup()) {
            paint->DrawCommandBarSeparator(dc, &m_toolBar, button.get(), TRUE);
        }
        paint->DrawControl(dc, button.get(), TRUE);
    }
    // Drawn with the hidden-controls mark, as when the toolbar is too narrow.
    BOOL hidden = TRUE;
    paint->DrawSpecialControl(dc, 0, m_expand.get(), &m_toolBar, TRUE, &hidden);
}

// Takes its position from the File menu as DrawDock last placed it. If DrawDock has not run yet,
// that rectangle is still empty and the popup opens at x = 0.
void ShowcaseTestBar::DrawPopup(CUTKPaintManager* paint, CDC* dc)
{
    RegularFont font(dc, paint);
    int popupWidth = 0;
    // The widest item decides the width of all of them, so every item is measured before any is
    // placed.
    for (auto& control : m_items) {
        popupWidth = std::max<int>(popupWidth, paint->DrawControl(dc, control.get(), FALSE).cx);
    }
    popupWidth += 20;
    const CRect borders = paint->GetCommandBarBorders(&m_popup);
    int y = borders.top;
    for (auto& control : m_items) {
        if (control->GetBeginGroup()) {
            // The separator's height is added before its item, which leaves the gap above the
            // first item of the group.
            y += paint->DrawCommandBarSeparator(dc, &m_popup, control.get(), FALSE).cy;
        }
        const int height = paint->DrawControl(dc, control.get(), FALSE).cy;
        control->SetRect(CRect(borders.left, y, borders.left + popupWidth, y + height));
        control->SetRowRect(CRect(borders.left, borders.top, borders.left + popupWidth, 0));
        y += height;
    }
    // y started at the top border, so only the bottom border is added here, while the width needs
    // both sides.
    const CSize size(popupWidth + borders.left + borders.right, y + borders.bottom);
    m_popup.Resize(size.cx, size.cy);
    const CPoint at(m_menus[0]->GetRect().left, kMenuHeight);
    rcPopup = CRect(at, size);
    // Shifts the item from popup coordinates into the picture's.
    rcSelectedItem = m_items[1]->GetRect() + at;

    Origin origin(dc, at.x, at.y);
    paint->FillCommandBarEntry(dc, &m_popup);
    paint->DrawCommandBarGripper(dc, &m_popup, TRUE);
    for (auto& control : m_items) {
        if (control->GetBeginGroup()) {
            paint->DrawCommandBarSeparator(dc, &m_popup, control.get(), TRUE);
        }
        paint->DrawControl(dc, control.get(), TRUE);
    }
}

void ShowcaseTestBar::DrawFloating(CUTKPaintManager* paint, CDC* dc)
{
    RegularFont font(dc, paint);
    // Comes to 450, 84, 620, 148, which is the 170 by 64 given to m_floating in the constructor.
    // This bar is never resized, so the two must agree.
    rcFloating = CRect(kWidth - 190, m_dock.rc.bottom + 30, kWidth - 20, m_dock.rc.bottom + 94);
    Origin origin(dc, rcFloating.left, rcFloating.top);
    paint->FillCommandBarEntry(dc, &m_floating);
    // For this bar the call draws and measures at once; the returned height places the tools below
    // the caption.
    const CSize caption = paint->DrawCommandBarGripper(dc, &m_floating, TRUE);
    int x = 6;
    for (auto& tool : m_tools) {
        tool->SetRect(CRect(x, caption.cy + 8, x + 23, caption.cy + 30));
        tool->SetRowRect(CRect(3, caption.cy + 8, rcFloating.Width() - 3, caption.cy + 30));
        paint->DrawControl(dc, tool.get(), TRUE);
        // Tools are 23 wide with a gap of 1, so they start at 6, 30, 54 and 78.
        x += 24;
    }
}

void ShowcaseTestBar::DrawMessageBar(CUTKPaintManager* paint, CDC* dc)
{
    RegularFont font(dc, paint);
    const int top = kHeight - kStatusHeight - kMessageHeight;
    rcMessage = CRect(0, top, kWidth, top + kMessageHeight);
    Origin origin(dc, 0, top);
    paint->FillMessageBar(dc, &m_message);
    // The area left of the close button's reserve; the text is inset by 8 pixels on both sides.
    CRect text = m_message.GetMessageRect();
    text.DeflateRect(8, 0);
    // Keeps the text from painting a background box over the face the theme just filled.
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(paint->m_clrInfoTextColor);
    dc->DrawText(L"This presentation was recorded with an older version.", text,
                 DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    const LPCWSTR captions[] = {L"Details", L"Update"};
    for (size_t i = 0; i < m_message.m_buttons.size(); ++i) {
        CUTKMessageBarButton& button = m_message.m_buttons[i];
        paint->DrawMessageBarButton(dc, &button);
        // Also keeps captions[i] in range: there are three buttons but two captions, and the close
        // button is the third.
        if (button.m_nID != SC_CLOSE) {
            CRect rc = button.m_rcButton;
            dc->SetTextColor(paint->GetColor(COLOR_BTNTEXT));
            dc->DrawText(captions[i], rc, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
        }
    }
}

void ShowcaseTestBar::DrawStatusBar(CUTKPaintManager* paint, CDC* dc)
{
    RegularFont font(dc, paint);
    rcStatus = CRect(0, kHeight - kStatusHeight, kWidth, kHeight);
    Origin origin(dc, 0, rcStatus.top);
    paint->FillStatusBar(dc, &m_status);
    // With a null DC the call draws nothing and only returns the width the switches need in this
    // theme.
    const int switches = paint->DrawStatusBarSwitchPane(nullptr, CRect(0, 0, 0, 0), m_panes[2].get());
    const int widths[] = {0, 120, switches, 60};
    int right = kWidth - 18;  // room for the gripper
    CRect rects[4];
    // Places panes from the right edge inwards, 2 pixels apart. Starting from 622, the last pane
    // spans 562 to 622 and the switches end at 560. The first pane then takes whatever is left, so
    // its entry in widths is not used.
    for (int i = 3; i >= 1; --i) {
        rects[i] = CRect(right - widths[i], 2, right, kStatusHeight);
        right -= widths[i] + 2;
    }
    rects[0] = CRect(2, 2, right, kStatusHeight);
    for (int i = 0; i < 4; ++i) {
        CUTKStatusBarPane* pane = m_panes[static_cast<size_t>(i)].get();
        if (i == 2) {
            paint->DrawStatusBarSwitchPane(dc, rects[i], pane);
        } else {
            paint->DrawStatusBarPane(dc, rects[i], pane);
        }
        paint->DrawStatusBarPaneBorder(dc, rects[i], pane, FALSE);
    }
    // m_rcClient starts at 0,0, which fits the origin already moved to the status bar.
    paint->DrawStatusBarGripper(dc, m_status.m_rcClient);
}

}  // namespace orvane::test
