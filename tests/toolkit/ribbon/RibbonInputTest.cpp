// The ribbon's input on the test ribbon with real keys and clicks (SendInput), keyboard tips
// switched on: Alt shows numbered quick-access tips ("1" to "9", "01" to "09", none for the
// nineteenth), the tabs' (below their captions) and the system button's, in their places; a
// tab's tip goes to the group tips, a control's tip runs it, a collapsed group's control runs
// in the group's popup, "Z" names a collapsed group, Escape steps back; arrows move as (from,
// key, to) rows; the right button adds and removes quick-access controls through the customise
// menu and pops the frame's system menu in the caption; a control's tooltip goes when its
// customise menu opens; a double click on the selected tab minimises only when its first click
// hit that tab too. Screenshots of the tips when ORVANE_SHOT_DIR is set.
#include "tests/toolkit/ribbon/RibbonTestRibbon.h"

#include "tests/toolkit/common/DrawCanvas.h"
#include "tests/toolkit/dockingpane/RealInputSupport.h"
#include "toolkit/commandbars/CUTKCommandBarKeyboardTip.h"
#include "toolkit/commandbars/CUTKCommandBars.h"
#include "toolkit/commandbars/CUTKCommandBarsOptions.h"
#include "toolkit/commandbars/CUTKControlComboBoxList.h"
#include "toolkit/commandbars/CUTKMouseManager.h"
#include "toolkit/commandbars/CUTKPopupBar.h"
#include "toolkit/common/CUTKShadowManager.h"
#include "toolkit/common/CUTKToolTipContext.h"
#include "toolkit/controls/CUTKControl.h"
#include "toolkit/controls/CUTKControlComboBox.h"
#include "toolkit/controls/CUTKControlPopup.h"
#include "toolkit/controls/CUTKControls.h"
#include "toolkit/ribbon/bar/CUTKRibbonBar.h"
#include "toolkit/ribbon/groups/CUTKRibbonControlTab.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroup.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroupControlPopup.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroups.h"
#include "toolkit/ribbon/groups/CUTKRibbonPopupBars.h"
#include "toolkit/ribbon/groups/CUTKRibbonTab.h"
#include "toolkit/ribbon/popups/CUTKRibbonQuickAccessControls.h"
#include "toolkit/ribbon/site/RibbonIds.h"
#include "toolkit/themes/CUTKPaintManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace ribbontest;
namespace ri = orvane::test::realinput;

constexpr int kExtraQuickAccessFirst = 1350;

void TypeText(const CString& text)
{
    for (int i = 0; i < text.GetLength(); ++i) {
        const SHORT scan = ::VkKeyScanW(text[i]);
        ri::Press(static_cast<WORD>(LOBYTE(scan)));
    }
}

void ClickAt(CPoint pt, DWORD down = MOUSEEVENTF_LEFTDOWN, DWORD up = MOUSEEVENTF_LEFTUP)
{
    ri::MoveTo(pt);
    ri::Button(down);
    ri::Button(up);
}

std::string Narrow(const CString& text) { return std::string(CStringA(text).GetString()); }

// What the screen shows in `rc`.
std::unique_ptr<orvane::test::DrawCanvas> GrabScreen(const CRect& rc)
{
    auto canvas =
        std::make_unique<orvane::test::DrawCanvas>(rc.Width(), rc.Height(), RGB(1, 2, 3));
    HDC dc = ::GetDC(nullptr);
    ::BitBlt(canvas->hdc(), 0, 0, rc.Width(), rc.Height(), dc, rc.left, rc.top, SRCCOPY);
    ::ReleaseDC(nullptr, dc);
    return canvas;
}

// The frame's top with the tips below the ribbon, into ORVANE_SHOT_DIR when it is set.
void SaveShot(CWnd* wnd, const char* name, int height)
{
    CRect rc;
    wnd->GetWindowRect(&rc);
    rc.bottom = rc.top + height;
    ri::ShootScreen(rc, name);
}

// A visible item of a tracked popup (the newest first), null when none shows it.
CUTKControl* TrackedMenuItem(int id)
{
    const CUTKMouseManager::CTrackArray& tracked = GetThreadMouseManager()->GetTrackArray();
    for (INT_PTR i = tracked.GetSize(); i-- > 0;) {
        CUTKCommandBar* bar = tracked[i];
        for (int n = 0; n < bar->GetControlCount(); ++n) {
            if (bar->GetControl(n)->GetID() == id && bar->GetControl(n)->IsVisible()) {
                return bar->GetControl(n);
            }
        }
    }
    return nullptr;
}

// Clicks a tracked popup's item; without it every popup closes. *found tells which.
void ClickTrackedMenuItem(int id, BOOL* found)
{
    CUTKControl* item = TrackedMenuItem(id);
    *found = item != nullptr;
    if (item != nullptr) {
        CRect rc = item->GetRect();
        CUTKCommandBar::FromSite(item->GetParentSite())->ClientToScreen(&rc);
        ClickAt(rc.CenterPoint());
    } else {
        GetThreadMouseManager()->SendTrackLost();
    }
}

class RibbonInput : public ::testing::Test {
protected:
    void Open(int width = 900, BOOL hook = FALSE, int theme = 6)
    {
        Options options;
        options.theme = theme;
        options.width = width;
        options.height = 420;
        options.left = 20;
        options.top = 20;
        options.frameHook = hook;
        host = new RibbonTestFrame();
        host->m_bDeleteOnDestroy = TRUE;
        ASSERT_TRUE(host->CreateHost(options));
        ribbon = host->GetRibbon();
        ASSERT_NE(ribbon, nullptr);
        bars = host->GetCommandBars();
        bars->GetCommandBarsOptions()->bKeyboardTips = TRUE;
        bars->GetCommandBarsOptions()->bDisableCommandIfNoHandler = FALSE;
        host->ShowWindow(SW_SHOW);
        host->UpdateWindow();
        host->SetForegroundWindow();
        host->SetFocus();
        ASSERT_TRUE(host->WaitFor([&] { return ::GetForegroundWindow() == host->GetSafeHwnd(); }));
        host->PumpFor(200);
    }
    void TearDown() override { Close(); }
    void Close()
    {
        if (bars != nullptr) {
            bars->HideKeyboardTips();
        }
        GetThreadMouseManager()->SendTrackLost();
        if (host != nullptr && host->GetSafeHwnd() != nullptr) {
            host->DestroyWindow();
        }
        PumpMessages(100);
        host = nullptr;
        ribbon = nullptr;
        bars = nullptr;
    }
    void AltForTips()
    {
        ri::Press(VK_MENU);
        ASSERT_TRUE(host->WaitFor([&] {
            return bars->GetKeyboardTipsOwner() == ribbon && bars->GetKeyboardTipsLevel() == 1;
        })) << "level " << bars->GetKeyboardTipsLevel();
        host->PumpFor(100);
    }
    CUTKCommandBarKeyboardTip* TipFor(CCmdTarget* owner) const
    {
        for (int i = 0; i < bars->GetKeyboardTipCount(); ++i) {
            if (bars->GetKeyboardTipAt(i)->GetOwnerTarget() == owner) {
                return bars->GetKeyboardTipAt(i);
            }
        }
        return nullptr;
    }
    CRect TipRect(CUTKCommandBarKeyboardTip* tip) const
    {
        CRect rc(0, 0, 0, 0);
        if (tip != nullptr && tip->GetSafeHwnd() != nullptr) {
            tip->GetWindowRect(&rc);
        }
        return rc;
    }
    CUTKControl* Control(int id) const { return host->FindControl(id); }
    BOOL Ran(int id) const
    {
        for (UINT command : host->GetCommands()) {
            if (command == static_cast<UINT>(id)) {
                return TRUE;
            }
        }
        return FALSE;
    }
    // Types a tip's keys as a user does; TRUE once the control's command ran.
    ::testing::AssertionResult TypeTipAndWaitForRun(CUTKCommandBarKeyboardTip* tip, int id)
    {
        const CString keys = tip->GetTipText();
        host->ClearEvents();
        TypeText(keys);
        if (host->WaitFor([&] { return Ran(id); })) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "tip " << Narrow(keys) << " of " << id;
    }

    RibbonTestFrame* host = nullptr;
    CUTKRibbonBar* ribbon = nullptr;
    CUTKCommandBars* bars = nullptr;
    ri::Watchdog watchdog{60000};
};

TEST_F(RibbonInput, AltNumbersTheQuickAccessToolbarAndLettersTheTabsAndTheSystemButton)
{
    Open();
    // Nineteen quick-access controls in a row of their own below the groups.
    CUTKRibbonQuickAccessControls* quick = ribbon->GetQuickAccessControls();
    for (int i = 0; i < 16; ++i) {
        CUTKControl* control = quick->Add(utkControlButton, kExtraQuickAccessFirst + i);
        ASSERT_NE(control, nullptr);
        CString caption;
        caption.Format(L"Extra %d", i + 1);
        control->SetCaption(caption);
    }
    ribbon->ShowQuickAccessBelow(TRUE);
    host->PumpFor(200);
    std::vector<CUTKControl*> shown;
    for (int i = 0; i < quick->GetCount(); ++i) {
        if (quick->GetAt(i)->IsVisible()) {
            shown.push_back(quick->GetAt(i));
        }
    }
    ASSERT_EQ(shown.size(), 19u) << "every quick-access control has room below the groups";

    AltForTips();
    const char* numbers[] = {"1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",
                             "01", "02", "03", "04", "05", "06", "07", "08", "09"};
    for (size_t i = 0; i < shown.size(); ++i) {
        CUTKCommandBarKeyboardTip* tip = TipFor(shown[i]);
        if (i >= 18) {
            EXPECT_EQ(tip, nullptr) << "the nineteenth has no tip";
            continue;
        }
        ASSERT_NE(tip, nullptr) << "position " << i;
        EXPECT_EQ(Narrow(tip->GetTipText()), numbers[i]) << "position " << i;
        ASSERT_NE(tip->GetSafeHwnd(), nullptr);
        EXPECT_TRUE(tip->IsWindowVisible());
        // Centred under the control's middle, its top 11 pixels above the control's bottom.
        const CRect control = host->ControlScreenRect(shown[i]);
        const CRect rc = TipRect(tip);
        EXPECT_LE(std::abs((rc.left + rc.right) / 2 - (control.left + control.right) / 2), 1);
        EXPECT_EQ(rc.top, control.bottom - 11);
    }
    // The tabs by their mnemonics, centred, standing on their lower edges (below their
    // captions: see the next test).
    for (int i = 0; i < ribbon->GetTabCount(); ++i) {
        CUTKRibbonTab* tab = ribbon->GetTab(i);
        CUTKCommandBarKeyboardTip* tip = TipFor(tab);
        if (!tab->IsVisible()) {
            EXPECT_EQ(tip, nullptr);
            continue;
        }
        ASSERT_NE(tip, nullptr) << i;
        const CRect tabRect = host->TabScreenRect(i);
        const CRect rc = TipRect(tip);
        EXPECT_LE(std::abs((rc.left + rc.right) / 2 - (tabRect.left + tabRect.right) / 2), 1);
        EXPECT_GE(rc.top, tabRect.bottom - 9);
        EXPECT_LT(rc.top, tabRect.bottom);
    }
    ASSERT_NE(TipFor(host->GetTabById(kTabHome)), nullptr);
    ASSERT_NE(TipFor(host->GetTabById(kTabInsert)), nullptr);
    EXPECT_EQ(Narrow(TipFor(host->GetTabById(kTabHome))->GetTipText()), "H");
    EXPECT_EQ(Narrow(TipFor(host->GetTabById(kTabInsert))->GetTipText()), "I");
    // The system button's tip is centred on it both ways.
    CUTKControl* system = ribbon->GetSystemButton();
    ASSERT_NE(system, nullptr);
    CUTKCommandBarKeyboardTip* systemTip = TipFor(system);
    ASSERT_NE(systemTip, nullptr);
    const CRect button = host->ControlScreenRect(system);
    const CRect rc = TipRect(systemTip);
    EXPECT_LE(std::abs(rc.CenterPoint().x - button.CenterPoint().x), 1);
    EXPECT_LE(std::abs(rc.CenterPoint().y - button.CenterPoint().y), 1);
    // Nothing of the groups at this level.
    EXPECT_EQ(TipFor(Control(kPaste)), nullptr);
    SaveShot(host, "ribbon-keyboard-tips-level1", 330);
}

// A tab's tip lies below the caption it names, in both ribbon painters: no pixel of the
// caption's text, as the screen shows it before Alt, is at or below the tip's top.
TEST_F(RibbonInput, ATabsTipLiesBelowTheCaptionItNames)
{
    for (const int theme : {6, 3}) {
        SCOPED_TRACE(theme);
        Open(900, FALSE, theme);
        ri::MoveTo(POINT{1270, 1010});
        host->PumpFor(300);
        CRect frame;
        host->GetWindowRect(&frame);
        const auto screen = GrabScreen(frame);
        // The lowest row of dark caption text inside each tab, its edges left aside.
        std::vector<int> textBottom(static_cast<size_t>(ribbon->GetTabCount()), -1);
        for (int i = 0; i < ribbon->GetTabCount(); ++i) {
            if (!ribbon->GetTab(i)->IsVisible()) {
                continue;
            }
            CRect tab = host->TabScreenRect(i);
            tab.OffsetRect(-frame.left, -frame.top);
            for (int y = tab.top + 2; y < tab.bottom - 2; ++y) {
                for (int x = tab.left + 4; x < tab.right - 4; ++x) {
                    const COLORREF c = screen->At(x, y);
                    if (std::max({GetRValue(c), GetGValue(c), GetBValue(c)}) < 110) {
                        textBottom[static_cast<size_t>(i)] = y + frame.top;
                    }
                }
            }
            ASSERT_GE(textBottom[static_cast<size_t>(i)], 0) << "no caption seen in tab " << i;
        }
        AltForTips();
        SaveShot(host, theme == 6 ? "ribbon-tab-tips-theme6" : "ribbon-tab-tips-theme3", 120);
        for (int i = 0; i < ribbon->GetTabCount(); ++i) {
            if (textBottom[static_cast<size_t>(i)] < 0) {
                continue;
            }
            CUTKCommandBarKeyboardTip* tip = TipFor(ribbon->GetTab(i));
            ASSERT_NE(tip, nullptr) << i;
            EXPECT_GT(TipRect(tip).top, textBottom[static_cast<size_t>(i)])
                << "tab " << i << " " << Narrow(ribbon->GetTab(i)->GetCaption());
        }
        Close();
    }
}

// The tips of the Home and Insert tabs' controls, in both ribbon painters, cover no caption:
// no dark pixel of a control's or a group's caption, as the screen shows the tab before Alt,
// lies under a tip. Icons are what a tip may cover: their cells are left out.
TEST_F(RibbonInput, AControlsTipCoversNoCaption)
{
    for (const int theme : {6, 3}) {
        for (const int tabId : {kTabHome, kTabInsert}) {
            SCOPED_TRACE(testing::Message() << "theme " << theme << " tab " << tabId);
            Open(900, FALSE, theme);
            CUTKRibbonTab* tab = host->GetTabById(tabId);
            ASSERT_NE(tab, nullptr);
            ribbon->SelectTab(tab->GetIndex());
            ri::MoveTo(POINT{1270, 1010});
            host->PumpFor(300);
            CRect frame;
            host->GetWindowRect(&frame);
            const auto screen = GrabScreen(frame);
            // The icon cells: a small control's at its left, a large one's above its caption.
            std::vector<CRect> icons;
            std::vector<CUTKControl*> controls;
            CUTKRibbonGroups* groups = tab->GetGroups();
            for (int g = 0; g < groups->GetCount(); ++g) {
                CUTKRibbonGroup* group = groups->GetAt(g);
                for (int i = 0; i < group->GetCount(); ++i) {
                    CUTKControl* control = group->GetAt(i);
                    if (!control->IsVisible()) {
                        continue;
                    }
                    controls.push_back(control);
                    const CRect rc = host->ControlScreenRect(control);
                    icons.push_back(rc.Height() > 40 ? CRect(rc.left, rc.top, rc.right, rc.top + 37)
                                                      : CRect(rc.left, rc.top, rc.left + 21,
                                                              rc.bottom));
                }
            }
            ASSERT_FALSE(controls.empty());
            AltForTips();
            TypeText(tabId == kTabHome ? L"H" : L"I");
            ASSERT_TRUE(host->WaitFor([&] { return bars->GetKeyboardTipsLevel() == 2; }));
            host->PumpFor(100);
            const std::string shot = std::string("ribbon-control-tips-") +
                                     (tabId == kTabHome ? "home" : "insert") + "-theme" +
                                     std::to_string(theme);
            SaveShot(host, shot.c_str(), 200);
            int checked = 0;
            for (CUTKControl* control : controls) {
                CUTKCommandBarKeyboardTip* tip = TipFor(control);
                if (tip == nullptr || !tip->IsTipVisible()) {
                    continue;
                }
                ++checked;
                const CRect rc = TipRect(tip);
                int inked = 0;
                for (int y = rc.top; y < rc.bottom; ++y) {
                    for (int x = rc.left; x < rc.right; ++x) {
                        const CPoint pt(x, y);
                        bool icon = false;
                        for (const CRect& cell : icons) {
                            icon = icon || cell.PtInRect(pt);
                        }
                        const COLORREF c = screen->At(x - frame.left, y - frame.top);
                        if (!icon && std::max({GetRValue(c), GetGValue(c), GetBValue(c)}) < 140) {
                            ++inked;
                        }
                    }
                }
                EXPECT_EQ(inked, 0) << Narrow(tip->GetTipText()) << " over "
                                    << Narrow(control->GetCaption());
            }
            EXPECT_GT(checked, 3);
            Close();
        }
    }
}

// The font name's drop-down list in the ribbon theme casts the popups' shadow and shows its
// selection in the theme's highlight, not the system's selection colour.
TEST_F(RibbonInput, AComboListHasTheThemesShadowAndHighlight)
{
    Open(900, FALSE, 6);
    auto* combo = dynamic_cast<CUTKControlComboBox*>(Control(kFontFace));
    ASSERT_NE(combo, nullptr);
    ri::MoveTo(POINT{1270, 1010});
    host->PumpFor(200);
    const CRect field = host->ControlScreenRect(combo);
    const CRect around(field.left - 10, field.top, field.right + 40, field.bottom + 160);
    const auto before = GrabScreen(around);
    ClickAt(CPoint(field.right - 6, field.CenterPoint().y));
    CUTKControlComboBoxList* list = combo->GetListPopup();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(host->WaitFor([&] { return list->GetSafeHwnd() != nullptr && list->IsWindowVisible(); }));
    host->PumpFor(300);
    const auto after = GrabScreen(around);
    CRect window;
    list->GetWindowRect(&window);
    // Right of the list, halfway down: darker than the ribbon was there.
    int shaded = 0;
    for (int x = window.right; x < window.right + 3; ++x) {
        const int y = (window.top + window.bottom) / 2;
        const COLORREF was = before->At(x - around.left, y - around.top);
        const COLORREF is = after->At(x - around.left, y - around.top);
        shaded += GetRValue(is) + GetGValue(is) + GetBValue(is) <
                          GetRValue(was) + GetGValue(was) + GetBValue(was)
                      ? 1
                      : 0;
    }
    EXPECT_GT(shaded, 0) << "no shadow right of the list";
    CRect item;
    ASSERT_NE(list->SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(list->GetCurSel()),
                                reinterpret_cast<LPARAM>(&item)),
              LB_ERR);
    list->ClientToScreen(&item);
    const COLORREF system = ::GetSysColor(COLOR_HIGHLIGHT);
    int systemPixels = 0;
    for (int y = item.top; y < item.bottom; ++y) {
        for (int x = item.left; x < item.right; ++x) {
            systemPixels += after->At(x - around.left, y - around.top) == system ? 1 : 0;
        }
    }
    EXPECT_LT(systemPixels, item.Width() * item.Height() / 4) << "the system's selection colour";
    GetThreadMouseManager()->SendTrackLost();
}

TEST_F(RibbonInput, ATabsTipShowsItsGroupTipsAndAControlsTipRunsIt)
{
    Open();
    AltForTips();
    TypeText(L"I");
    ASSERT_TRUE(host->WaitFor([&] { return bars->GetKeyboardTipsLevel() == 2; }));
    host->PumpFor(100);
    EXPECT_EQ(ribbon->GetSelectedTab(), host->GetTabById(kTabInsert));
    EXPECT_EQ(bars->GetKeyboardTipsOwner(), ribbon);
    for (int id : {kTable, kPicture, kShapes, kChart, kHyperlink, kBookmark}) {
        CUTKCommandBarKeyboardTip* tip = TipFor(Control(id));
        ASSERT_NE(tip, nullptr) << id;
        EXPECT_TRUE(tip->IsTipVisible()) << id;
        EXPECT_TRUE(tip->GetSafeHwnd() != nullptr && tip->IsWindowVisible()) << id;
    }
    // The tab tips are gone at this level.
    EXPECT_EQ(TipFor(host->GetTabById(kTabHome)), nullptr);
    SaveShot(host, "ribbon-keyboard-tips-level2", 220);

    CUTKCommandBarKeyboardTip* chart = TipFor(Control(kChart));
    ASSERT_NE(chart, nullptr);
    ASSERT_TRUE(TypeTipAndWaitForRun(chart, kChart));
    host->PumpFor(100);
    EXPECT_EQ(bars->GetKeyboardTipCount(), 0);
    EXPECT_FALSE(ribbon->IsTrackingMode());
}

// A key typed with Alt held, as the frame's mnemonic.
void AltWith(WORD key)
{
    ri::KeyEvent(VK_MENU, false);
    ri::Press(key);
    ri::KeyEvent(VK_MENU, true);
}

TEST_F(RibbonInput, AltWithATabsLetterOpensItsGroupTipsAndAltWithANumberRunsQuickAccess)
{
    Open();
    // The ribbon is the frame's menu bar: the mnemonics reach it.
    ASSERT_EQ(bars->GetMenuBar(), ribbon);
    AltWith('I');
    ASSERT_TRUE(host->WaitFor([&] {
        return bars->GetKeyboardTipsOwner() == ribbon && bars->GetKeyboardTipsLevel() == 2;
    }));
    EXPECT_EQ(ribbon->GetSelectedTab(), host->GetTabById(kTabInsert));
    EXPECT_TRUE(ribbon->IsTrackingMode());
    EXPECT_TRUE(ribbon->GetTabControl()->IsFocused());
    ASSERT_NE(TipFor(Control(kChart)), nullptr);
    EXPECT_TRUE(host->GetCommands().empty());
    ri::Press(VK_ESCAPE);
    ri::Press(VK_ESCAPE);
    ASSERT_TRUE(host->WaitFor([&] { return !ribbon->IsTrackingMode(); }));

    // The second visible quick-access control by its number.
    CUTKControl* second = ribbon->GetVisibleQuickAccessControl(1);
    ASSERT_NE(second, nullptr);
    host->ClearEvents();
    AltWith('2');
    ASSERT_TRUE(host->WaitFor([&] { return Ran(second->GetID()); }));
    EXPECT_EQ(host->GetCommands().size(), 1u);
    // Alt's release after it brings no tips back.
    host->PumpFor(300);
    EXPECT_FALSE(ribbon->IsTrackingMode());
    EXPECT_EQ(bars->GetKeyboardTipCount(), 0);

    // Minimised, a tab's letter opens its popup instead.
    host->PumpFor(200);
    GetThreadMouseManager()->SendTrackLost();
    ribbon->SetMinimized(TRUE);
    host->PumpFor(200);
    AltWith('H');
    ASSERT_TRUE(host->WaitFor([&] { return ribbon->GetTabControl()->IsTabPopupOpen() != FALSE; }));
    EXPECT_EQ(ribbon->GetSelectedTab(), host->GetTabById(kTabHome));
}

TEST_F(RibbonInput, EscapeLeavesTheGroupTipsThenTheRibbon)
{
    Open();
    AltForTips();
    TypeText(L"H");
    ASSERT_TRUE(host->WaitFor([&] { return bars->GetKeyboardTipsLevel() == 2; }));
    ri::Press(VK_ESCAPE);
    ASSERT_TRUE(host->WaitFor([&] { return bars->GetKeyboardTipCount() == 0; }));
    EXPECT_TRUE(ribbon->IsTrackingMode());
    ri::Press(VK_ESCAPE);
    ASSERT_TRUE(host->WaitFor([&] { return !ribbon->IsTrackingMode(); }));
    EXPECT_EQ(bars->GetKeyboardTipCount(), 0);
    EXPECT_TRUE(host->GetCommands().empty());
}

// A narrow frame collapses the Home tab's last groups into their popup buttons.
class RibbonInputNarrow : public RibbonInput {
protected:
    CUTKRibbonGroup* CollapsedGroup() const
    {
        CUTKRibbonTab* home = host->GetTabById(kTabHome);
        for (int id : {kGroupEditing, kGroupParagraph, kGroupFont, kGroupClipboard}) {
            CUTKRibbonGroup* group = home->FindGroup(id);
            if (group != nullptr && group->IsCollapsed()) {
                return group;
            }
        }
        return nullptr;
    }
};

TEST_F(RibbonInputNarrow, ACollapsedGroupShowsAZTipAndHidesTheTipsOfItsControls)
{
    Open(420);
    CUTKRibbonGroup* group = CollapsedGroup();
    ASSERT_NE(group, nullptr) << "a narrow frame collapses a group";
    AltForTips();
    TypeText(L"H");
    ASSERT_TRUE(host->WaitFor([&] { return bars->GetKeyboardTipsLevel() == 2; }));
    host->PumpFor(100);
    CUTKCommandBarKeyboardTip* zTip = TipFor(group->GetPopupButton());
    ASSERT_NE(zTip, nullptr);
    EXPECT_EQ(zTip->GetTipText()[0], L'Z');
    EXPECT_TRUE(zTip->IsTipVisible());
    for (int i = 0; i < group->GetCount(); ++i) {
        CUTKCommandBarKeyboardTip* tip = TipFor(group->GetAt(i));
        ASSERT_NE(tip, nullptr) << i;
        EXPECT_FALSE(tip->IsTipVisible()) << "hidden in the collapsed group: " << i;
        EXPECT_EQ(tip->GetSafeHwnd(), nullptr);
    }
    // Typing the "Z" tip opens the group's popup.
    TypeText(zTip->GetTipText());
    ASSERT_TRUE(host->WaitFor([&] { return group->GetPopupButton()->IsPopupOpen(); }));
}

TEST_F(RibbonInputNarrow, AHiddenControlsTipOpensItsCollapsedGroupAndRunsThere)
{
    Open(420);
    CUTKRibbonGroup* group = CollapsedGroup();
    ASSERT_NE(group, nullptr);
    ASSERT_GT(group->GetCount(), 0);
    AltForTips();
    TypeText(L"H");
    ASSERT_TRUE(host->WaitFor([&] { return bars->GetKeyboardTipsLevel() == 2; }));
    CUTKControl* target = group->GetAt(group->GetCount() - 1);
    CUTKCommandBarKeyboardTip* tip = TipFor(target);
    ASSERT_NE(tip, nullptr);
    ASSERT_TRUE(TypeTipAndWaitForRun(tip, target->GetID()));
}

TEST_F(RibbonInputNarrow, ACollapsedGroupsPopupShowsItsGroupsTipsWithTheRibbonsLettersAndRunsThem)
{
    Open(420);
    CUTKRibbonGroup* group = CollapsedGroup();
    ASSERT_NE(group, nullptr);
    AltForTips();
    TypeText(L"H");
    ASSERT_TRUE(host->WaitFor([&] { return bars->GetKeyboardTipsLevel() == 2; }));
    host->PumpFor(100);
    // The letters the ribbon gave every control of the tab.
    CUTKRibbonTab* home = host->GetTabById(kTabHome);
    std::vector<std::pair<CUTKControl*, CString>> letters;
    for (int g = 0; g < home->GetGroups()->GetCount(); ++g) {
        CUTKRibbonGroup* each = home->GetGroups()->GetAt(g);
        for (int i = 0; i < each->GetCount(); ++i) {
            CUTKCommandBarKeyboardTip* tip = TipFor(each->GetAt(i));
            ASSERT_NE(tip, nullptr) << each->GetAt(i)->GetID();
            letters.emplace_back(each->GetAt(i), tip->GetTipText());
        }
    }
    CUTKCommandBarKeyboardTip* zTip = TipFor(group->GetPopupButton());
    ASSERT_NE(zTip, nullptr);
    TypeText(zTip->GetTipText());
    ASSERT_TRUE(host->WaitFor([&] { return group->GetPopupButton()->IsPopupOpen(); }));
    auto* popup = dynamic_cast<CUTKRibbonGroupPopupToolBar*>(
        CUTKCommandBar::FromSite(group->GetPopupButton()->GetCommandBarSite()));
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(host->WaitFor([&] { return bars->GetKeyboardTipsOwner() == popup; }))
        << "the popup opened by a key shows its tips";
    host->PumpFor(100);
    CUTKRibbonGroup* shown = popup->GetGroup();
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->GetCount(), group->GetCount());
    for (const auto& [control, text] : letters) {
        const BOOL ofShownGroup = CUTKRibbonGroup::FromControl(control) == group;
        // The shown group's tips stand for the copies in the popup, the others' for the
        // ribbon's own controls, hidden.
        CUTKControl* owner = ofShownGroup ? shown->GetAt(group->IndexOf(control)) : control;
        CUTKCommandBarKeyboardTip* tip = TipFor(owner);
        ASSERT_NE(tip, nullptr) << control->GetID();
        EXPECT_EQ(Narrow(tip->GetTipText()), Narrow(text)) << control->GetID();
        EXPECT_EQ(tip->IsTipVisible(), ofShownGroup) << control->GetID();
        EXPECT_EQ(tip->GetSafeHwnd() != nullptr, ofShownGroup != FALSE) << control->GetID();
        if (ofShownGroup) {
            // Under the copy in the popup, not under the hidden original.
            const CRect rc = TipRect(tip);
            CRect copy = owner->GetRect();
            popup->ClientToScreen(&copy);
            EXPECT_TRUE(rc.left < copy.right && copy.left < rc.right) << control->GetID();
        }
    }
    CUTKCommandBarKeyboardTip* first = TipFor(shown->GetAt(0));
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(TypeTipAndWaitForRun(first, group->GetAt(0)->GetID()));
}

TEST_F(RibbonInputNarrow, InANarrowTabPopupAHiddenControlsTipOpensItsCollapsedGroupAndRunsThere)
{
    Open(400);
    ribbon->SetMinimized(TRUE);
    host->PumpFor(200);
    AltForTips();
    TypeText(L"H");
    CUTKRibbonControlTab* strip = ribbon->GetTabControl();
    ASSERT_TRUE(host->WaitFor([&] { return strip->IsTabPopupOpen() != FALSE; }));
    CUTKRibbonTabPopupToolBar* popup = strip->GetTabPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(host->WaitFor([&] { return bars->GetKeyboardTipsOwner() == popup; }));
    host->PumpFor(100);
    // The popup is as narrow as the ribbon: a group of the tab's copy is collapsed there too.
    CUTKRibbonGroup* collapsed = nullptr;
    for (int i = 0; i < popup->GetTab()->GetGroups()->GetCount(); ++i) {
        CUTKRibbonGroup* group = popup->GetTab()->GetGroups()->GetAt(i);
        if (group->IsCollapsed() && group->GetCount() > 0) {
            collapsed = group;
        }
    }
    ASSERT_NE(collapsed, nullptr);
    CUTKControl* target = collapsed->GetAt(collapsed->GetCount() - 1);
    CUTKCommandBarKeyboardTip* tip = TipFor(target);
    ASSERT_NE(tip, nullptr);
    EXPECT_FALSE(tip->IsTipVisible());
    CUTKCommandBarKeyboardTip* zTip = TipFor(collapsed->GetPopupButton());
    ASSERT_NE(zTip, nullptr);
    EXPECT_TRUE(zTip->IsTipVisible());
    EXPECT_EQ(zTip->GetTipText()[0], L'Z');
    ASSERT_TRUE(TypeTipAndWaitForRun(tip, target->GetID()));
}

TEST_F(RibbonInputNarrow, TheRightButtonInACollapsedGroupsPopupAddsItsControlToQuickAccess)
{
    Open(420);
    CUTKRibbonGroup* editing = host->GetTabById(kTabHome)->FindGroup(kGroupEditing);
    ASSERT_NE(editing, nullptr);
    ASSERT_TRUE(editing->IsCollapsed());
    ClickAt(host->ControlScreenRect(editing->GetPopupButton()).CenterPoint());
    ASSERT_TRUE(host->WaitFor([&] { return editing->GetPopupButton()->IsPopupOpen(); }));
    CUTKCommandBar* popup =
        CUTKCommandBar::FromSite(editing->GetPopupButton()->GetCommandBarSite());
    ASSERT_NE(popup, nullptr);
    host->PumpFor(200);
    CUTKControl* replace = popup->GetControls()->FindControlById(kReplace);
    ASSERT_NE(replace, nullptr);
    CRect rc = replace->GetRect();
    popup->ClientToScreen(&rc);
    CUTKRibbonQuickAccessControls* quick = ribbon->GetQuickAccessControls();
    const int before = quick->GetCount();
    BOOL addFound = FALSE;
    BOOL removeOffered = TRUE;
    {
        ri::Stepper steps(
            {[&] { removeOffered = TrackedMenuItem(kRibbonIdQuickAccessRemove) != nullptr; },
             [&] { ClickTrackedMenuItem(kRibbonIdQuickAccessAdd, &addFound); }},
            200);
        ClickAt(rc.CenterPoint(), MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
        ASSERT_TRUE(host->WaitFor([&] { return steps.Done(); }, 8000));
        host->PumpFor(200);
    }
    ASSERT_TRUE(addFound) << "the popup's right button offers the customise menu";
    EXPECT_FALSE(removeOffered);
    ASSERT_EQ(quick->GetCount(), before + 1);
    EXPECT_EQ(quick->GetAt(before)->GetID(), kReplace);
    EXPECT_FALSE(editing->GetPopupButton()->IsPopupOpen()) << "adding closes the popups";
    EXPECT_TRUE(host->GetCommands().empty());
}

TEST_F(RibbonInputNarrow, ACollapsedGroupsButtonAndItsQuickAccessCopyTellTheThemesWhatTheyAre)
{
    Open(420);
    CUTKRibbonGroup* group = CollapsedGroup();
    ASSERT_NE(group, nullptr);
    // Theme 6 gives a group's button outside its group (the quick-access copy) the ribbon's text.
    const IPaintedControl* button = group->GetPopupButton();
    EXPECT_TRUE(button->IsControlRibbonGroupPopup());
    const IPaintedControl* copy = ribbon->AddToQuickAccess(group->GetPopupButton());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->IsControlRibbonGroupPopup());
    EXPECT_TRUE(copy->IsControlQuickAccess());
    EXPECT_FALSE(static_cast<const IPaintedControl*>(Control(kPaste))->IsControlRibbonGroupPopup());
    EXPECT_FALSE(static_cast<const IPaintedControl*>(ribbon->GetQuickAccessControls()->GetAt(0))
                     ->IsControlRibbonGroupPopup());
}

struct ArrowRow {
    int from;
    WORD key;
    int to;
};

// Home's Clipboard group and its neighbours; up from Paste leads where the bar has room.
std::vector<ArrowRow> HomeArrowRows(int upFromPaste)
{
    return {
        {kPaste, VK_RIGHT, kCopy},
        {kCopy, VK_DOWN, kFormatPainter},
        {kFormatPainter, VK_UP, kCopy},
        {kCopy, VK_UP, kCut},
        {kCut, VK_LEFT, kPaste},
        {kPaste, VK_LEFT, kSelectAll},
        {kSelectAll, VK_RIGHT, kPaste},
        {kPaste, VK_UP, upFromPaste},
    };
}

// Each row selects its start in the bar (found by find) as the keyboard does, presses its arrow
// and checks where the selection went; open, when given, must still hold after the key.
void WalkArrows(RibbonTestFrame* host, CUTKCommandBar* bar, const std::vector<ArrowRow>& rows,
                const std::function<CUTKControl*(int)>& find,
                const std::function<bool()>& open = nullptr)
{
    for (const ArrowRow& row : rows) {
        CUTKControl* from = find(row.from);
        ASSERT_NE(from, nullptr) << row.from;
        bar->SetSelected(from->GetIndex(), utkSelectKeyboard);
        ri::Press(row.key);
        host->PumpFor(60);
        if (open) {
            ASSERT_TRUE(open()) << "from " << row.from << " key " << row.key;
        }
        CUTKControl* now = bar->GetSelectedControl();
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(now->GetID(), row.to) << "from " << row.from << " key " << row.key;
    }
}

TEST_F(RibbonInput, ArrowsMoveThroughTheHomeTabInTwoDimensions)
{
    Open();
    ri::Press(VK_MENU);
    ASSERT_TRUE(host->WaitFor([&] { return ribbon->IsTrackingMode() != 0; }));
    // From the tab strip down into the groups.
    ri::Press(VK_DOWN);
    ASSERT_TRUE(host->WaitFor([&] {
        return ribbon->GetSelectedControl() != nullptr &&
               ribbon->GetSelectedControl() != ribbon->GetTabControl();
    }));
    ASSERT_NO_FATAL_FAILURE(WalkArrows(host, ribbon, HomeArrowRows(kRibbonIdTabStrip),
                                       [&](int id) { return Control(id); }));
}

TEST_F(RibbonInput, AMinimisedRibbonsTabPopupShowsItsGroupsTipsAndMovesInTwoDimensions)
{
    Open();
    ribbon->SetMinimized(TRUE);
    host->PumpFor(200);
    AltForTips();
    TypeText(L"H");
    CUTKRibbonControlTab* strip = ribbon->GetTabControl();
    ASSERT_TRUE(host->WaitFor([&] { return strip->IsTabPopupOpen() != FALSE; }));
    CUTKRibbonTabPopupToolBar* popup = strip->GetTabPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(host->WaitFor([&] { return bars->GetKeyboardTipsOwner() == popup; }))
        << "the popup opened by a key shows its tips";
    host->PumpFor(100);
    auto inPopup = [&](int id) { return popup->GetControls()->FindControlById(id); };
    for (int id : {kPaste, kCut, kCopy, kFormatPainter, kFind, kReplace, kSelectAll}) {
        ASSERT_NE(inPopup(id), nullptr) << id;
        CUTKCommandBarKeyboardTip* tip = TipFor(inPopup(id));
        ASSERT_NE(tip, nullptr) << id;
        EXPECT_TRUE(tip->IsTipVisible()) << id;
        EXPECT_TRUE(tip->GetSafeHwnd() != nullptr && tip->IsWindowVisible()) << id;
    }
    // As on the ribbon, but the tab row is not in the popup: up from the top stays there.
    ASSERT_NO_FATAL_FAILURE(WalkArrows(host, popup, HomeArrowRows(kPaste), inPopup,
                                       [&] { return strip->IsTabPopupOpen() != FALSE; }));
    EXPECT_EQ(bars->GetKeyboardTipCount(), 0) << "an arrow hides the tips";
}

TEST_F(RibbonInputNarrow, ArrowsMoveInTwoDimensionsInACollapsedGroupsPopup)
{
    Open(420);
    CUTKRibbonGroup* editing = host->GetTabById(kTabHome)->FindGroup(kGroupEditing);
    ASSERT_NE(editing, nullptr);
    ASSERT_TRUE(editing->IsCollapsed()) << "the last group collapses first";
    AltForTips();
    TypeText(L"H");
    ASSERT_TRUE(host->WaitFor([&] { return bars->GetKeyboardTipsLevel() == 2; }));
    CUTKCommandBarKeyboardTip* zTip = TipFor(editing->GetPopupButton());
    ASSERT_NE(zTip, nullptr);
    TypeText(zTip->GetTipText());
    ASSERT_TRUE(host->WaitFor([&] { return editing->GetPopupButton()->IsPopupOpen(); }));
    CUTKCommandBar* popup =
        CUTKCommandBar::FromSite(editing->GetPopupButton()->GetCommandBarSite());
    ASSERT_NE(popup, nullptr);
    host->PumpFor(100);
    auto inPopup = [&](int id) { return popup->GetControls()->FindControlById(id); };
    // Find is large on the left; Replace above Select All to its right.
    const std::vector<ArrowRow> rows = {
        {kFind, VK_RIGHT, kSelectAll},    // the nearer centre of the two beside it
        {kReplace, VK_DOWN, kSelectAll},
        {kSelectAll, VK_UP, kReplace},
        {kReplace, VK_LEFT, kFind},
        {kSelectAll, VK_LEFT, kFind},
        {kFind, VK_LEFT, kSelectAll},     // round to the far right of its line
        {kReplace, VK_RIGHT, kFind},      // Select All lies below Replace's line
        {kFind, VK_UP, kFind},            // nothing above: no wrap
        {kFind, VK_DOWN, kFind},
    };
    ASSERT_NO_FATAL_FAILURE(WalkArrows(host, popup, rows, inPopup, [&] {
        return editing->GetPopupButton()->IsPopupOpen() != FALSE;
    }));
    EXPECT_TRUE(host->GetCommands().empty());
}

TEST_F(RibbonInput, EscapeInATabPopupStepsBackByKeysAndClosesEverythingWhenTheMouseOpenedIt)
{
    Open();
    ribbon->SetMinimized(TRUE);
    host->PumpFor(200);
    CUTKRibbonControlTab* strip = ribbon->GetTabControl();
    // Opened by keys: Escape closes the popup and the ribbon still tracks, on its strip.
    AltForTips();
    TypeText(L"H");
    ASSERT_TRUE(host->WaitFor([&] { return strip->IsTabPopupOpen() != FALSE; }));
    host->PumpFor(200);
    ri::Press(VK_ESCAPE);
    ASSERT_TRUE(host->WaitFor([&] { return strip->IsTabPopupOpen() == FALSE; }));
    host->PumpFor(100);
    EXPECT_TRUE(ribbon->IsTrackingMode());
    ri::Press(VK_ESCAPE);
    ASSERT_TRUE(host->WaitFor([&] { return !ribbon->IsTrackingMode(); }));

    // Opened by the mouse: one Escape closes it and ends the ribbon's tracking.
    host->PumpFor(::GetDoubleClickTime() + 100);
    ClickAt(host->TabScreenRect(0).CenterPoint());
    ASSERT_TRUE(host->WaitFor([&] { return strip->IsTabPopupOpen() != FALSE; }));
    host->PumpFor(200);
    ri::Press(VK_ESCAPE);
    ASSERT_TRUE(host->WaitFor([&] { return strip->IsTabPopupOpen() == FALSE; }));
    host->PumpFor(100);
    EXPECT_FALSE(ribbon->IsTrackingMode());
    EXPECT_TRUE(host->GetCommands().empty());
}

TEST_F(RibbonInput, WithoutASelectedControlTheArrowsAreTheCommandBars)
{
    Open();
    ribbon->SetTrackingMode(TRUE, FALSE, TRUE);
    ribbon->SetSelected(-1, utkSelectKeyboard);
    ASSERT_EQ(ribbon->GetSelectedControl(), nullptr);
    // The command bar moves to its first control; the two-dimensional walk needs a start.
    EXPECT_TRUE(ribbon->ProcessSpecialKey(utkKeyRight));
    EXPECT_EQ(ribbon->GetSelectedIndex(), ribbon->GetControls()->GetNext(-1, +1));
    ribbon->SetTrackingMode(FALSE, TRUE, FALSE);
}

TEST_F(RibbonInput, TheRightButtonAddsAControlToQuickAccessAndRemovesItAgain)
{
    Open();
    CUTKRibbonQuickAccessControls* quick = ribbon->GetQuickAccessControls();
    const int before = quick->GetCount();
    // Right click on Find: the menu offers "add", not "remove".
    const CRect find = host->ControlScreenRect(Control(kFind));
    BOOL addFound = FALSE;
    BOOL removeOffered = TRUE;
    {
        ri::Stepper steps({[&] { removeOffered = TrackedMenuItem(kRibbonIdQuickAccessRemove) != nullptr; },
                           [&] { ClickTrackedMenuItem(kRibbonIdQuickAccessAdd, &addFound); }},
                          200);
        ClickAt(find.CenterPoint(), MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
        ASSERT_TRUE(host->WaitFor([&] { return steps.Done(); }, 8000));
        host->PumpFor(200);
    }
    ASSERT_TRUE(addFound);
    EXPECT_FALSE(removeOffered);
    ASSERT_EQ(quick->GetCount(), before + 1);
    CUTKControl* copy = quick->GetAt(quick->GetCount() - 1);
    EXPECT_EQ(copy->GetID(), kFind);
    EXPECT_TRUE(ribbon->IsQuickAccessControl(copy));

    // Right click on the copy in the quick access toolbar: "remove" takes it out.
    const CRect copyRect = host->ControlScreenRect(copy);
    BOOL removeFound = FALSE;
    {
        ri::Stepper steps({[&] { ClickTrackedMenuItem(kRibbonIdQuickAccessRemove, &removeFound); }}, 200);
        ClickAt(copyRect.CenterPoint(), MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
        ASSERT_TRUE(host->WaitFor([&] { return steps.Done(); }, 8000));
        host->PumpFor(200);
    }
    ASSERT_TRUE(removeFound);
    EXPECT_EQ(quick->GetCount(), before);
}

TEST_F(RibbonInput, AControlsTooltipGoesWhenTheRightButtonOpensItsMenu)
{
    // The right button on a control whose tip shows, and on one whose tip is still due: while
    // the menu is open no tip is over it, however long it stays open.
    struct Row {
        const char* what;
        int id;
        bool tipFirst;
    };
    const Row rows[] = {
        {"Copy, at once", kCopy, false},
        {"Cut, its tip shown", kCut, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Open();
        CUTKToolTipContext* tips = bars->GetToolTipContext();
        ASSERT_NE(tips, nullptr);
        auto tipShown = [&] {
            CWnd* tip = tips->GetToolTipWindow();
            return tip != nullptr && tip->GetSafeHwnd() != nullptr && tip->IsWindowVisible();
        };
        const CRect control = host->ControlScreenRect(Control(row.id));
        ri::MoveTo(CPoint(control.left + 4, control.top + 3));
        ri::MoveTo(control.CenterPoint());
        if (row.tipFirst) {
            ASSERT_TRUE(host->WaitFor(tipShown, 8000)) << "no tip over the control";
        } else {
            host->PumpFor(150);
            ASSERT_FALSE(tipShown());
        }
        BOOL menuOpen = FALSE;
        BOOL tipWithMenu = FALSE;
        BOOL tipLater = FALSE;
        {
            std::vector<std::function<void()>> steps;
            steps.push_back([&] {
                menuOpen = TrackedMenuItem(kRibbonIdQuickAccessAdd) != nullptr;
                tipWithMenu = tipShown();
            });
            // Longer than any tip's delay.
            for (int i = 0; i < 7; ++i) {
                steps.push_back([&] {
                    tipLater = tipLater || tipShown();
                    menuOpen = menuOpen && TrackedMenuItem(kRibbonIdQuickAccessAdd) != nullptr;
                });
            }
            steps.push_back([&] { GetThreadMouseManager()->SendTrackLost(); });
            ri::Stepper stepper(std::move(steps), 400);
            ri::Button(MOUSEEVENTF_RIGHTDOWN);
            ri::Button(MOUSEEVENTF_RIGHTUP);
            ASSERT_TRUE(host->WaitFor([&] { return stepper.Done(); }, 10000));
            host->PumpFor(200);
        }
        EXPECT_TRUE(menuOpen) << "the menu did not stay open";
        EXPECT_FALSE(tipWithMenu) << "the tip stayed over the menu";
        EXPECT_FALSE(tipLater) << "the tip came up over the menu";
        Close();
    }
}

// Whether the customise selection frame (black) runs down the left edge of a rectangle of the
// ribbon's client area, as the screen shows it.
bool FramedOnTheLeft(CUTKRibbonBar* ribbon, CRect rc)
{
    ribbon->UpdateWindow();
    CPoint pt(rc.left, rc.CenterPoint().y);
    ribbon->ClientToScreen(&pt);
    HDC screen = ::GetDC(nullptr);
    const COLORREF colour = ::GetPixel(screen, pt.x, pt.y);
    ::ReleaseDC(nullptr, screen);
    return colour == RGB(0, 0, 0);
}

TEST_F(RibbonInput, InCustomiseModeAClickSelectsATabOrAGroupForCustomisation)
{
    Open();
    ribbon->SetCustomizable(TRUE);
    CUTKRibbonTab* insert = host->GetTabById(kTabInsert);
    CUTKRibbonGroup* links = insert->FindGroup(kGroupLinks);
    ASSERT_NE(links, nullptr);
    bars->SetCustomizeMode(TRUE);
    host->PumpFor(100);

    // A tab: selected, and the strip stands for it in the customise selection.
    ClickAt(host->TabScreenRect(1).CenterPoint());
    ASSERT_TRUE(host->WaitFor([&] { return ribbon->GetSelectedTab() == insert; }));
    host->PumpFor(100);
    EXPECT_EQ(bars->GetDragControl(), ribbon->GetTabControl());
    EXPECT_TRUE(FramedOnTheLeft(ribbon, insert->GetRect()));
    EXPECT_FALSE(FramedOnTheLeft(ribbon, links->GetRect()));

    // A group's caption, on no control: the group, by its popup button, shown or not.
    host->PumpFor(::GetDoubleClickTime() + 100);
    CRect caption = links->GetCaptionRect();
    ribbon->ClientToScreen(&caption);
    ClickAt(caption.CenterPoint());
    ASSERT_TRUE(host->WaitFor([&] { return bars->GetDragControl() == links->GetPopupButton(); }));
    host->PumpFor(100);
    EXPECT_EQ(ribbon->GetSelectedTab(), insert);
    EXPECT_TRUE(FramedOnTheLeft(ribbon, links->GetRect()));
    EXPECT_FALSE(FramedOnTheLeft(ribbon, insert->GetRect()));
    EXPECT_TRUE(host->GetCommands().empty());

    // Out of customise mode a press on a group selects nothing.
    bars->SetCustomizeMode(FALSE);
    host->PumpFor(::GetDoubleClickTime() + 100);
    ClickAt(caption.CenterPoint());
    host->PumpFor(200);
    EXPECT_EQ(bars->GetDragControl(), nullptr);
}

TEST_F(RibbonInput, ACustomiseDropOnAGroupsEmptyPlaceLandsAtThatGroupsEnd)
{
    Open();
    ribbon->SetCustomizable(TRUE);
    bars->SetCustomizeMode(TRUE);
    host->PumpFor(100);
    CUTKRibbonTab* home = host->GetTabById(kTabHome);
    CUTKRibbonGroup* clipboard = home->FindGroup(kGroupClipboard);
    CUTKRibbonGroup* editing = home->FindGroup(kGroupEditing);
    CUTKControl* find = Control(kFind);
    const int before = clipboard->GetCount();

    // On a group's caption, on no control: a copy at the group's end, the new selection.
    const CPoint onCaption = clipboard->GetCaptionRect().CenterPoint();
    ASSERT_EQ(ribbon->GetControls()->HitTest(onCaption), nullptr);
    DWORD effect = DROPEFFECT_COPY;
    ribbon->OnCustomizeDrop(find, effect, onCaption, find->GetRect().CenterPoint());
    ASSERT_EQ(clipboard->GetCount(), before + 1);
    CUTKControl* copy = clipboard->GetAt(before);
    EXPECT_EQ(copy->GetID(), kFind);
    EXPECT_NE(copy, find);
    EXPECT_EQ(editing->IndexOf(find), 0) << "the source stays where it was";
    EXPECT_EQ(bars->GetDragControl(), copy);

    // A second drop there goes after the first copy.
    effect = DROPEFFECT_COPY;
    ribbon->OnCustomizeDrop(Control(kReplace), effect, onCaption, CPoint(0, 0));
    ASSERT_EQ(clipboard->GetCount(), before + 2);
    EXPECT_EQ(clipboard->GetAt(before), copy);
    EXPECT_EQ(clipboard->GetAt(before + 1)->GetID(), kReplace);
    bars->SetCustomizeMode(FALSE);
}

TEST_F(RibbonInput, TheRightButtonOnAGroupsCaptionPutsTheGroupInQuickAccessWhereItOpens)
{
    Open();
    CUTKRibbonGroup* editing = host->GetTabById(kTabHome)->FindGroup(kGroupEditing);
    ASSERT_NE(editing, nullptr);
    ASSERT_FALSE(editing->IsCollapsed());
    CRect caption = editing->GetCaptionRect();
    ribbon->ClientToScreen(&caption);
    CUTKRibbonQuickAccessControls* quick = ribbon->GetQuickAccessControls();
    const int before = quick->GetCount();
    BOOL addFound = FALSE;
    {
        ri::Stepper steps({[&] { ClickTrackedMenuItem(kRibbonIdQuickAccessAdd, &addFound); }},
                          200);
        ClickAt(caption.CenterPoint(), MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
        ASSERT_TRUE(host->WaitFor([&] { return steps.Done(); }, 8000));
        host->PumpFor(200);
    }
    ASSERT_TRUE(addFound);
    ASSERT_EQ(quick->GetCount(), before + 1);
    CUTKControl* copy = quick->GetAt(before);
    ASSERT_NE(dynamic_cast<CUTKRibbonGroupControlPopup*>(copy), nullptr);
    EXPECT_EQ(copy->GetID(), kGroupEditing);
    EXPECT_TRUE(copy->IsVisible());
    EXPECT_TRUE(static_cast<const IPaintedControl*>(copy)->IsControlRibbonGroupPopup());

    // A click on it shows the group's controls in a popup.
    host->PumpFor(::GetDoubleClickTime() + 100);
    ClickAt(host->ControlScreenRect(copy).CenterPoint());
    ASSERT_TRUE(host->WaitFor([&] { return copy->IsPopupOpen() != FALSE; }));
    auto* popup = dynamic_cast<CUTKRibbonGroupPopupToolBar*>(
        CUTKCommandBar::FromSite(copy->GetCommandBarSite()));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetSourceGroup(), editing);
    EXPECT_NE(popup->GetControls()->FindControlById(kFind), nullptr);
    EXPECT_TRUE(host->GetCommands().empty());
}

TEST_F(RibbonInput, TheContextMenuKeyOffersTheSelectedControlsCustomiseMenu)
{
    Open();
    ri::Press(VK_MENU);
    ASSERT_TRUE(host->WaitFor([&] { return ribbon->IsTrackingMode() != 0; }));
    ribbon->SetSelected(Control(kCut)->GetIndex(), utkSelectKeyboard);
    host->PumpFor(100);
    CUTKRibbonQuickAccessControls* quick = ribbon->GetQuickAccessControls();
    const int before = quick->GetCount();
    BOOL addFound = FALSE;
    {
        ri::Stepper steps({[&] { ClickTrackedMenuItem(kRibbonIdQuickAccessAdd, &addFound); }},
                          300);
        ri::Press(VK_APPS);
        ASSERT_TRUE(host->WaitFor([&] { return steps.Done(); }, 8000));
        host->PumpFor(200);
    }
    ASSERT_TRUE(addFound) << "the key opens the menu of the selected control";
    ASSERT_EQ(quick->GetCount(), before + 1);
    EXPECT_EQ(quick->GetAt(before)->GetID(), kCut);
}

TEST_F(RibbonInput, TheRightButtonInTheCaptionPopsTheFramesSystemMenu)
{
    Open(900, TRUE);
    const CRect caption = ribbon->GetCaptionRect();
    ASSERT_FALSE(caption.IsRectEmpty());
    CPoint pt(caption.right - 160, caption.CenterPoint().y);
    ASSERT_EQ(ribbon->CaptionHitTest(pt), HTCAPTION);
    ribbon->ClientToScreen(&pt);
    BOOL menuShown = FALSE;
    {
        ri::Stepper steps({[&] {
                               HWND menu = ::FindWindowW(L"#32768", nullptr);
                               menuShown = menu != nullptr && ::IsWindowVisible(menu);
                               ri::Press(VK_ESCAPE);
                           }},
                          300);
        ClickAt(pt, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
        ASSERT_TRUE(host->WaitFor([&] { return steps.Done(); }, 8000));
        host->PumpFor(200);
    }
    EXPECT_TRUE(menuShown);
}

TEST_F(RibbonInput, ADoubleClickMinimisesOnlyWhenItsFirstClickHitTheSelectedTab)
{
    Open();
    ASSERT_EQ(ribbon->GetSelectedTab(), host->GetTabById(kTabHome));
    const UINT doubleClick = ::GetDoubleClickTime();
    auto doubleClickTab = [&](int index) {
        const CPoint pt = host->TabScreenRect(index).CenterPoint();
        ClickAt(pt);
        ClickAt(pt);
        host->PumpFor(doubleClick + 100);
    };
    // The first click selects Insert: the pair does not minimise.
    doubleClickTab(1);
    EXPECT_EQ(ribbon->GetSelectedTab(), host->GetTabById(kTabInsert));
    EXPECT_FALSE(ribbon->IsMinimized());
    // Both clicks on the selected tab: minimised, and the frame told.
    doubleClickTab(1);
    EXPECT_TRUE(ribbon->IsMinimized());
    EXPECT_EQ(host->CountEvents(Event::minimized), 1);
    // Minimised, a double click on the selected tab restores.
    GetThreadMouseManager()->SendTrackLost();
    host->PumpFor(100);
    doubleClickTab(1);
    EXPECT_FALSE(ribbon->IsMinimized());
}

} // namespace
