// Buttons and popups at a real site on a bar window made with CreateEx, driven by posted
// input: press and release inside and outside, the 100 ms repeat, execute on release in popup
// bars, the split button's values 4 and 5, a handler that removes the pressed control, and
// WM_QUIT during a press.
#include "tests/toolkit/controls/ControlBarHost.h"
#include "toolkit/controls/CUTKControlButton.h"
#include "toolkit/controls/CUTKControlPopup.h"
#include "toolkit/controls/ControlPressLoop.h"
#include "toolkit/themes/CUTKPaintManager.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using orvane::test::BarWindow;
using orvane::test::ControlSite;
using orvane::test::DrainMessages;

namespace {

// Command id of the button under test. Tests that need a second button give it kId + 1, so the
// recorded command list shows which one ran.
constexpr int kId = 500;

// Deleter that gives up one reference instead of calling delete, because a CCmdTarget is reference
// counted.
struct ReleaseTarget {
    void operator()(CCmdTarget* target) const { target->InternalRelease(); }
};
// Owns one reference to a control that is not put into a bar. Controls passed to InsertAt are kept
// as plain pointers and not released by the tests.
template <typename T> using Held = std::unique_ptr<T, ReleaseTarget>;

// A bar standing for the popup a popup control opens: it records the request and shows
// nothing.
class RecordingPopupBar : public CUTKCommandBar {
public:
    // Answers TRUE without making a window, so the control under test goes on as if its popup had
    // opened and IsPopupOpen can be checked.
    BOOL Popup(CUTKControl* control, BOOL selectFirst) override
    {
        // Counts requests, so a test can tell a popup that stayed open from one that was opened a
        // second time.
        ++m_popups;
        m_lastSelectFirst = selectFirst;
        m_lastControl = control;
        return TRUE;
    }
    int m_popups = 0;
    BOOL m_lastSelectFirst = FALSE;
    CUTKControl* m_lastControl = nullptr;
};

// Inserts a button with a fixed rectangle and returns a borrowed pointer. The pointer must not be
// used once the button is removed from the bar's collection.
CUTKControlButton* AddButton(const BarWindow& bar, int id = kId)
{
    auto* button = new CUTKControlButton();
    bar.Controls()->InsertAt(button);
    button->SetID(id);
    button->SetCaption(L"Press");
    // The rectangle decides what counts as inside: x 10 to 59, y 5 to 26. So (20, 10) and (30, 10)
    // hit the button and (200, 10) misses it.
    button->SetRect(CRect(10, 5, 60, 27));
    return button;
}

} // namespace

// OnClick runs its own message loop until the press ends, so each case queues its whole input
// first and then calls OnClick. A case whose input held no release would keep OnClick from
// returning.
TEST(ControlPress, ToolbarButtonTable)
{
    struct Case {
        const char* name;
        // Milliseconds between repeats. With 0 the button executes on release, with 100 on the
        // press and on each tick.
        int interval;
        // Posts the messages that follow the press. The press itself is the OnClick call in the
        // loop below.
        std::function<void(const BarWindow&)> input;
        int executed; // notifications, each followed by WM_COMMAND (the site does not handle)
    };
    const Case cases[] = {
        {"release inside", 0, [](const BarWindow& b) { b.Up(CPoint(20, 10)); }, 1},
        {"release outside",
         0,
         [](const BarWindow& b) {
             b.Move(CPoint(200, 10));
             b.Up(CPoint(200, 10));
         },
         0},
        {"outside and back",
         0,
         [](const BarWindow& b) {
             b.Move(CPoint(200, 10));
             b.Move(CPoint(30, 10));
             b.Up(CPoint(30, 10));
         },
         1},
        {"repeat: once on press, per tick, not on release",
         100,
         [](const BarWindow& b) {
             // The ticks are posted by hand, so the count does not depend on the clock: one
             // command on the press plus two ticks gives 3, and the release adds none.
             b.Post(WM_TIMER, ControlPressLoop::kRepeatTimer);
             b.Post(WM_TIMER, ControlPressLoop::kRepeatTimer);
             b.Up(CPoint(20, 10));
         },
         3},
        {"repeat: no tick while outside",
         100,
         [](const BarWindow& b) {
             // The press gives the first command, the tick at x = 200 gives none and the tick
             // after the return to x = 20 gives the second, so 2 are expected.
             b.Move(CPoint(200, 10));
             b.Post(WM_TIMER, ControlPressLoop::kRepeatTimer);
             b.Move(CPoint(20, 10));
             b.Post(WM_TIMER, ControlPressLoop::kRepeatTimer);
             b.Up(CPoint(20, 10));
         },
         2},
    };
    // Each case gets a new site and bar, so counts, selection and timers cannot carry over from
    // the case before.
    for (const Case& c : cases) {
        ControlSite site;
        BarWindow bar(site);
        CUTKControlButton* button = AddButton(bar);
        button->SetExecuteOnPressInterval(c.interval);
        // Empties the queue of what creating the window and the button left there, so the press
        // loop meets the case's own input first.
        DrainMessages();
        c.input(bar);
        button->OnClick(FALSE, CPoint(20, 10));
        EXPECT_EQ(site.m_notifications, c.executed) << c.name;
        // Builds the expected list from the count: 3 becomes {500, 500, 500} and 0 an empty list.
        // This checks the ids as well as the number of commands.
        EXPECT_EQ(site.m_commands, std::vector<int>(static_cast<size_t>(c.executed), kId))
            << c.name;
        EXPECT_EQ(button->GetPressed(), utkPressedNone) << c.name;
        EXPECT_EQ(button->GetSelected(), utkSelectedNone) << c.name;
        EXPECT_EQ(::GetCapture(), nullptr) << c.name;
        // KillTimer fails when the window has no timer with that id, so FALSE here shows that the
        // press loop has already stopped its repeat timer.
        EXPECT_FALSE(::KillTimer(bar.Hwnd(), ControlPressLoop::kRepeatTimer)) << c.name;
    }
}

// The bar's last pressed index starts at -1 and takes the button's index when the release lands
// inside. A release outside leaves it at -1.
TEST(ControlPress, BarRecordsTheButtonLastPressedOnRelease)
{
    struct Case {
        const char* name;
        std::function<void(const BarWindow&)> input;
        int lastPressed;  // index the bar holds afterwards
    };
    const Case cases[] = {
        {"release inside", [](const BarWindow& b) { b.Up(CPoint(80, 10)); }, 1},
        {"release outside",
         [](const BarWindow& b) {
             b.Move(CPoint(300, 10));
             b.Up(CPoint(300, 10));
         },
         -1},
        {"outside and back",
         [](const BarWindow& b) {
             b.Move(CPoint(300, 10));
             b.Move(CPoint(90, 10));
             b.Up(CPoint(90, 10));
         },
         1},
    };
    for (const Case& c : cases) {
        ControlSite site;
        BarWindow bar(site);
        AddButton(bar, kId);
        // The second button is the one pressed, so the expected index 1 cannot be mistaken for a
        // default of 0. Its rectangle covers x 70 to 119: 80 and 90 are inside, 300 is outside.
        CUTKControlButton* second = AddButton(bar, kId + 1);
        second->SetRect(CRect(70, 5, 120, 27));
        // The table's expected index rests on insertion order, so the case stops here if the
        // second button is not at 1.
        ASSERT_EQ(second->GetIndex(), 1) << c.name;
        EXPECT_EQ(bar.m_bar->GetLastPressedIndex(), -1) << c.name;
        DrainMessages();
        c.input(bar);
        second->OnClick(FALSE, CPoint(80, 10));
        EXPECT_EQ(bar.m_bar->GetLastPressedIndex(), c.lastPressed) << c.name;
    }
}

// A control first notifies its site and sends WM_COMMAND if the site leaves the notification
// unhandled. Here the site claims it, so one notification and no command are expected.
TEST(ControlPress, HandledNotificationSendsNoCommand)
{
    ControlSite site;
    site.m_handleNotify = true;
    BarWindow bar(site);
    CUTKControlButton* button = AddButton(bar);
    DrainMessages();
    bar.Up(CPoint(20, 10));
    button->OnClick(FALSE, CPoint(20, 10));
    EXPECT_EQ(site.m_notifications, 1);
    EXPECT_TRUE(site.m_commands.empty());
}

// Uses the real timer where the table posts its ticks by hand. The first command comes from the
// press and the next two from ticks.
TEST(ControlPress, RealRepeatTimerRunsUntilRelease)
{
    ControlSite site;
    BarWindow bar(site);
    CUTKControlButton* button = AddButton(bar);
    button->SetExecuteOnPressInterval(100);
    DrainMessages();
    // Posts the release from inside the third command. This relies on the site adding the id to
    // m_commands before it calls the handler. If the ticks did not come, no release would be
    // posted and OnClick would not return.
    site.m_onCommand = [&bar, &site](int) {
        if (site.m_commands.size() == 3) {
            bar.Up(CPoint(20, 10));
        }
    };
    button->OnClick(FALSE, CPoint(20, 10));
    EXPECT_EQ(site.m_commands.size(), 3u);
}

// The press loop takes WM_QUIT out of the queue, so it has to post it again with the same exit
// code. Otherwise the application's outer loop would not learn that it should end.
TEST(ControlPress, QuitDuringPressEndsItAndIsPostedAgain)
{
    ControlSite site;
    BarWindow bar(site);
    CUTKControlButton* button = AddButton(bar);
    DrainMessages();
    ::PostQuitMessage(3);
    button->OnClick(FALSE, CPoint(20, 10));
    // A press ended by WM_QUIT is a cancelled press: the button must not execute.
    EXPECT_EQ(site.m_notifications, 0);
    EXPECT_EQ(::GetCapture(), nullptr);
    MSG msg;
    // Removing the message proves that it was posted again and also keeps it from ending a message
    // loop in a later test.
    ASSERT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 3u);
}

// The command handler takes the pressed button out of the bar while OnClick is still on the stack.
// OnClick must get through its remaining steps although the collection has let the button go.
TEST(ControlPress, HandlerRemovingThePressedButton)
{
    ControlSite site;
    BarWindow bar(site);
    CUTKControlButton* button = AddButton(bar);
    AddButton(bar, kId + 1);
    DrainMessages();
    // After this handler has run the test does not touch the button pointer again; it looks at the
    // collection instead.
    site.m_onCommand = [&bar, button](int) { bar.Controls()->Remove(button); };
    bar.Up(CPoint(20, 10));
    button->OnClick(FALSE, CPoint(20, 10));
    EXPECT_EQ(site.m_commands, std::vector<int>{kId});
    ASSERT_EQ(bar.Controls()->GetCount(), 1);
    // The second button has moved up to index 0, which shows that the pressed one was removed and
    // its neighbour kept.
    EXPECT_EQ(bar.Controls()->GetAt(0)->GetID(), kId + 1);
}

// In a popup bar a mouse OnClick neither executes nor waits, so no release is posted beforehand.
// The command comes from a direct call to OnLButtonUp.
TEST(ControlPress, PopupBarItemsExecuteOnRelease)
{
    ControlSite site;
    BarWindow bar(site, utkBarTypePopup, utkBarPopup);
    CUTKControlButton* button = AddButton(bar);
    DrainMessages();
    button->OnClick(FALSE, CPoint(20, 10));
    EXPECT_TRUE(site.m_commands.empty()); // no press loop in a popup
    EXPECT_EQ(::GetCapture(), nullptr);
    button->OnLButtonUp(CPoint(20, 10));
    EXPECT_EQ(site.m_commands, std::vector<int>{kId});
    // A disabled item ignores the release, so the count stays at the 1 reached above.
    button->SetEnabled(FALSE);
    button->OnLButtonUp(CPoint(20, 10));
    EXPECT_EQ(site.m_commands.size(), 1u);
}

// Crosses the enabled value with the part that is clicked or the keyboard. Value 4 leaves the
// button part working, 5 the arrow part, and plain TRUE both.
TEST(ControlPress, SplitButtonPartsTable)
{
    // Button part: left of the drop-down; arrow part: its right edge.
    struct Case {
        const char* name;
        // Typed BOOL but holds more than TRUE and FALSE: 4 and 5 name the one part that still
        // works.
        BOOL enabled;
        bool keyboard;
        bool onArrow;
        int executed;
        int popups;
    };
    const Case cases[] = {
        {"4: keyboard executes", CUTKControlPopup::kSplitButtonOnly, true, false, 1, 0},
        {"4: button part executes", CUTKControlPopup::kSplitButtonOnly, false, false, 1, 0},
        {"4: arrow part does not open", CUTKControlPopup::kSplitButtonOnly, false, true, 0, 0},
        {"5: keyboard opens", CUTKControlPopup::kSplitArrowOnly, true, false, 0, 1},
        {"5: arrow part opens", CUTKControlPopup::kSplitArrowOnly, false, true, 0, 1},
        {"5: button part does nothing", CUTKControlPopup::kSplitArrowOnly, false, false, 0, 0},
        {"1: arrow part opens", TRUE, false, true, 0, 1},
        {"1: button part executes", TRUE, false, false, 1, 0},
    };
    for (const Case& c : cases) {
        ControlSite site;
        BarWindow bar(site);
        auto* popupBar = new RecordingPopupBar();
        // The bar's collection keeps the split control and the control keeps popupBar, so both
        // plain pointers stay usable until bar goes out of scope.
        auto* split = CUTKControlPopup::CreateControlPopup(utkControlSplitButtonPopup);
        bar.Controls()->InsertAt(split);
        split->SetID(kId);
        split->SetCaption(L"Split");
        split->SetRect(CRect(10, 5, 80, 27));
        split->SetCommandBar(popupBar);
        popupBar->InternalRelease(); // the control holds the only reference now
        split->m_enabled = c.enabled;
        DrainMessages();
        // The command rectangle is the button part. It must end before the control's right edge at
        // 80, or there would be no arrow part for the point at x = 78 to hit.
        const CRect command = split->GetPaintManager()->GetSplitButtonCommandRect(split);
        ASSERT_LT(command.right, 80) << c.name;
        // Keyboard cases also pass the button part's point. With value 5 the popup is still
        // expected to open, so a keyboard click goes by the enabled value and not by the position.
        const CPoint point = c.onArrow ? CPoint(78, 15) : CPoint(12, 15);
        // Only a mouse press waits for a release. One posted for a keyboard click would stay in
        // the queue unused.
        if (!c.keyboard) {
            bar.Up(point);
        }
        split->OnClick(c.keyboard ? TRUE : FALSE, point);
        EXPECT_EQ(static_cast<int>(site.m_commands.size()), c.executed) << c.name;
        EXPECT_EQ(popupBar->m_popups, c.popups) << c.name;
        if (c.popups > 0) {
            EXPECT_EQ(popupBar->m_lastControl, split) << c.name;
            EXPECT_TRUE(split->IsPopupOpen()) << c.name;
            // Index -1 means that no control has its popup open, so setting it closes the one just
            // opened.
            bar.m_bar->SetPopuped(-1);
            EXPECT_FALSE(split->IsPopupOpen()) << c.name;
        }
        EXPECT_EQ(::GetCapture(), nullptr) << c.name;
    }
}

// Calls the mouse handlers directly, as a popup bar has no press loop. In the 150 wide control x =
// 10 lies on the button part and x = 145 on the arrow part.
TEST(ControlPress, SplitButtonHotPartsAndPopupRelease)
{
    ControlSite site;
    BarWindow bar(site, utkBarTypePopup, utkBarPopup);
    auto* popupBar = new RecordingPopupBar();
    auto* split = CUTKControlPopup::CreateControlPopup(utkControlSplitButtonPopup);
    bar.Controls()->InsertAt(split);
    split->SetID(kId);
    split->SetRect(CRect(0, 0, 150, 22));
    split->SetCommandBar(popupBar);
    popupBar->InternalRelease();
    // Starts from the plain mouse selection, which OnMouseMove then narrows to the part under the
    // pointer.
    split->m_selected = utkSelectedMouse;
    split->OnMouseMove(CPoint(10, 10));
    EXPECT_EQ(split->GetSelected(), utkSelectedSplitButton);
    split->OnMouseMove(CPoint(145, 10));
    EXPECT_EQ(split->GetSelected(), utkSelectedSplitArrow);
    // In a popup bar the button part executes on release; the arrow part does not.
    split->OnLButtonUp(CPoint(145, 10));
    EXPECT_TRUE(site.m_commands.empty());
    split->OnLButtonUp(CPoint(10, 10));
    EXPECT_EQ(site.m_commands, std::vector<int>{kId});
    // With the arrow part alone enabled, a release on the button part adds no command and the
    // count stays at 1.
    split->m_enabled = CUTKControlPopup::kSplitArrowOnly;
    split->OnLButtonUp(CPoint(10, 10));
    EXPECT_EQ(site.m_commands.size(), 1u);
}

// Without a command bar there is nothing to open, so SetPopuped reports FALSE. A release and a
// keyboard activation each execute the control's own id, giving 1 and then 2 commands.
TEST(ControlPress, PopupWithoutBarActsAsButtonAndRefusesToOpen)
{
    ControlSite site;
    BarWindow bar(site, utkBarTypePopup, utkBarPopup);
    auto* popup = CUTKControlPopup::CreateControlPopup(utkControlPopup);
    bar.Controls()->InsertAt(popup);
    popup->SetID(kId);
    popup->SetRect(CRect(0, 0, 100, 22));
    EXPECT_FALSE(popup->SetPopuped(TRUE));
    EXPECT_FALSE(popup->IsPopupOpen());
    popup->OnLButtonUp(CPoint(5, 5));
    EXPECT_EQ(site.m_commands, std::vector<int>{kId});
    popup->OnKeyboardActivate();
    EXPECT_EQ(site.m_commands.size(), 2u);
}

namespace {

// Both pointers are borrowed: the bar's collection keeps the control, and the control keeps its
// popup bar.
struct MenuTitle {
    CUTKControlPopup* control;
    RecordingPopupBar* popup;
};

MenuTitle AddMenuTitle(const BarWindow& bar, const ControlSite& site, int id, CRect rc)
{
    auto* popupBar = new RecordingPopupBar();
    // The popup bar gets the site's window as owner, so the site that records the menu bar's
    // commands is also the one expected to see those of items inside the popup.
    popupBar->SetOwnerWindow(CWnd::FromHandle(site.m_window));
    auto* title = CUTKControlPopup::CreateControlPopup(utkControlPopup);
    bar.Controls()->InsertAt(title);
    title->SetID(id);
    title->SetCaption(L"&File");
    title->SetRect(rc);
    title->SetCommandBar(popupBar);
    // Drops the reference held since new. It must come after SetCommandBar, because before it this
    // would be the last reference.
    popupBar->InternalRelease();
    return MenuTitle{title, popupBar};
}

} // namespace

// The first click opens the popup, the second closes it without asking for another, and the
// keyboard opens it again, so the request count goes 1, 1, 2. None of this sends a command.
TEST(ControlPopup, MenuTitleClickOpensAndSecondClickCloses)
{
    ControlSite site;
    BarWindow bar(site, utkBarTypeMenuBar, utkBarTop);
    const MenuTitle file = AddMenuTitle(bar, site, 600, CRect(0, 0, 40, 22));
    DrainMessages();
    file.control->OnClick(FALSE, CPoint(10, 10));
    EXPECT_EQ(file.popup->m_popups, 1);
    EXPECT_FALSE(file.popup->m_lastSelectFirst);
    EXPECT_TRUE(file.control->IsPopupOpen());
    EXPECT_EQ(bar.m_bar->GetPopupedIndex(), file.control->GetIndex());
    file.control->OnClick(FALSE, CPoint(10, 10));
    EXPECT_FALSE(file.control->IsPopupOpen());
    EXPECT_EQ(file.popup->m_popups, 1);
    EXPECT_EQ(bar.m_bar->GetPopupedIndex(), -1);
    // From the keyboard the popup opens with its first item selected.
    file.control->OnKeyboardActivate();
    EXPECT_EQ(file.popup->m_popups, 2);
    EXPECT_TRUE(file.popup->m_lastSelectFirst);
    // Tracking mode 0 ends the bar's menu mode, which has to close the open popup too.
    bar.m_bar->SetTrackingMode(0);
    EXPECT_FALSE(file.control->IsPopupOpen());
    EXPECT_TRUE(site.m_commands.empty());
}

// While one title's popup is open, selecting another title closes the first and opens the second
// with no further click.
TEST(ControlPopup, HotTrackingMovesTheOpenMenuToTheNextTitle)
{
    ControlSite site;
    BarWindow bar(site, utkBarTypeMenuBar, utkBarTop);
    const MenuTitle file = AddMenuTitle(bar, site, 600, CRect(0, 0, 40, 22));
    const MenuTitle edit = AddMenuTitle(bar, site, 601, CRect(40, 0, 80, 22));
    DrainMessages();
    file.control->OnClick(FALSE, CPoint(10, 10));
    ASSERT_TRUE(file.control->IsPopupOpen());
    bar.m_bar->SetSelected(edit.control->GetIndex(), utkSelectMouse);
    EXPECT_FALSE(file.control->IsPopupOpen());
    EXPECT_TRUE(edit.control->IsPopupOpen());
    EXPECT_EQ(edit.popup->m_popups, 1);
    bar.m_bar->SetTrackingMode(0);
}

TEST(ControlPopup, DoubleClickRunsTheSubmenuDefaultItem)
{
    ControlSite site;
    BarWindow bar(site, utkBarTypeMenuBar, utkBarTop);
    const MenuTitle file = AddMenuTitle(bar, site, 600, CRect(0, 0, 40, 22));
    // The default item is the second of the two, so running simply the first item would record 701
    // and fail the test.
    for (int id : {701, 702}) {
        auto* item = new CUTKControlButton();
        file.popup->GetControls()->InsertAt(item);
        item->SetID(id);
        item->SetDefaultItem(id == 702);
    }
    DrainMessages();
    // A double click both opens the popup, counted once, and executes the default item found in
    // it.
    EXPECT_TRUE(file.control->OnLButtonDblClk(CPoint(10, 10)));
    EXPECT_EQ(file.popup->m_popups, 1);
    EXPECT_EQ(site.m_commands, std::vector<int>{702});
    bar.m_bar->SetTrackingMode(0);
}

TEST(ControlPress, KeyboardDisabledAndPressedLook)
{
    ControlSite site;
    BarWindow bar(site);
    CUTKControlButton* button = AddButton(bar);
    DrainMessages();
    // Gets one entry per command: index 0 from the keyboard click, 1 from the mouse press and 2
    // from the repeat press.
    std::vector<int> pressedDuringCommand;
    site.m_onCommand = [&](int) { pressedDuringCommand.push_back(button->GetPressed()); };

    // A keyboard click executes at once, without a press loop.
    button->OnClick(TRUE, CPoint(0, 0));
    EXPECT_EQ(site.m_commands.size(), 1u);
    EXPECT_EQ(::GetCapture(), nullptr);

    // A mouse press shows the button pressed (2) while its command runs, then releases it.
    bar.Up(CPoint(20, 10));
    button->OnClick(FALSE, CPoint(20, 10));
    ASSERT_EQ(pressedDuringCommand.size(), 2u);
    EXPECT_EQ(pressedDuringCommand[1], utkPressedExecuting);
    EXPECT_EQ(button->GetPressed(), utkPressedNone);

    // Repeat mode keeps the held look (1) while the commands run.
    button->SetExecuteOnPressInterval(100);
    // The release is already queued, so the command run on the press is the only one expected and
    // the list grows from 2 to 3.
    bar.Up(CPoint(20, 10));
    button->OnClick(FALSE, CPoint(20, 10));
    ASSERT_EQ(pressedDuringCommand.size(), 3u);
    EXPECT_EQ(pressedDuringCommand[2], utkPressedMouse);

    // Disabled: nothing, by mouse or keyboard.
    button->SetEnabled(FALSE);
    // A disabled button starts no press loop, so this release stays in the queue until the
    // DrainMessages at the end.
    bar.Up(CPoint(20, 10));
    button->OnClick(FALSE, CPoint(20, 10));
    button->OnClick(TRUE, CPoint(0, 0));
    EXPECT_EQ(site.m_commands.size(), 3u);
    DrainMessages();
}

TEST(ControlPress, RepeatingButtonRemovedByItsCommandEndsTheLoop)
{
    ControlSite site;
    BarWindow bar(site);
    CUTKControlButton* button = AddButton(bar);
    button->SetExecuteOnPressInterval(100);
    DrainMessages();
    // The first command, sent on the press itself, removes the button. The loop has to notice this
    // after the command returns, since no message will tell it to stop.
    site.m_onCommand = [&bar, button](int) { bar.Controls()->Remove(button); };
    // Ticks that would repeat the command if the loop went on; no release comes.
    bar.Post(WM_TIMER, ControlPressLoop::kRepeatTimer);
    bar.Post(WM_TIMER, ControlPressLoop::kRepeatTimer);
    button->OnClick(FALSE, CPoint(20, 10));
    EXPECT_EQ(site.m_commands, std::vector<int>{kId});
    EXPECT_EQ(bar.Controls()->GetCount(), 0);
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_FALSE(::KillTimer(bar.Hwnd(), ControlPressLoop::kRepeatTimer));
    // The two posted ticks can still be in the queue when the loop ends early, so they are cleared
    // here.
    DrainMessages();
}

TEST(ControlPopup, DraggingOverAPopupOpensItUnlessItHoldsTheDraggedOne)
{
    ControlSite site;
    BarWindow bar(site, utkBarTypeMenuBar, utkBarTop);
    const MenuTitle file = AddMenuTitle(bar, site, 600, CRect(0, 0, 40, 22));
    DrainMessages();
    DWORD effect = 0;

    // Another popup dragged over the title: the title opens so that it can take the drop.
    Held<CUTKControlPopup> other(CUTKControlPopup::CreateControlPopup(utkControlPopup));
    file.control->OnCustomizeDragOver(other.get(), CPoint(10, 10), effect);
    EXPECT_EQ(file.popup->m_popups, 1);
    EXPECT_TRUE(file.control->IsPopupOpen());
    // Closes the title again, so the second half starts from a closed popup and its count of 1.
    bar.m_bar->SetTrackingMode(0);

    // A popup whose own bar holds this title: dropping it here would put it inside itself.
    Held<CUTKControlPopup> owner(CUTKControlPopup::CreateControlPopup(utkControlPopup));
    owner->SetCommandBar(bar.m_bar);
    file.control->OnCustomizeDragOver(owner.get(), CPoint(10, 10), effect);
    EXPECT_EQ(file.popup->m_popups, 1);
    EXPECT_FALSE(file.control->IsPopupOpen());
    EXPECT_EQ(bar.m_bar->GetSelectedIndex(), -1);
    // Undoes the link made above before owner is released, as the bar belongs to the test's
    // BarWindow.
    owner->SetCommandBar(nullptr);
}
