// Combo boxes in a real toolbar under Xvfb with real input (SendInput): how tall the list
// opens, completion while typing, clicking an item, Escape rolling back, owner-drawn items
// reflected to the combo, and the wheel and arrow keys moving the selection.
#include "toolkit/controls/CUTKControlComboBox.h"

#include "tests/toolkit/controls/ControlComboHost.h"
#include "toolkit/commandbars/CUTKControlComboBoxList.h"
#include "toolkit/controls/CUTKControlComboBoxEditCtrl.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using combotest::Click;
using combotest::ComboHostFrame;
using combotest::Key;
using combotest::MoveTo;
using combotest::Settle;
using combotest::WaitFor;

namespace {

// The one id for the combo of each test. The frame records notifications with their id, so
// CodesOf(kComboId) picks out the combo's own codes.
constexpr int kComboId = 4001;

// GetRect is in the bar's client coordinates, while the list's GetWindowRect is in screen
// coordinates; this converts the first so that the two can be compared. The control must already
// sit on a bar.
CRect ScreenRect(CUTKControl* control)
{
    CRect rc = control->GetRect();
    CUTKCommandBar::FromSite(control->GetParentSite())->ClientToScreen(&rc);
    return rc;
}

// A list without an object, without a window or with a hidden window counts as closed, so tests
// can wait on this for opening and closing alike.
BOOL ListShown(CUTKControlComboBox* combo)
{
    CUTKControlComboBoxList* list = combo->GetListPopup();
    return list != nullptr && list->GetSafeHwnd() != nullptr && list->IsWindowVisible();
}

CString WindowText(HWND wnd)
{
    wchar_t text[256] = {};
    ::GetWindowTextW(wnd, text, 256);
    return text;
}

// EM_GETSEL gives the two ends of the range but not which of them holds the caret, so callers can
// check what is selected but not the direction.
std::pair<DWORD, DWORD> Selection(HWND edit)
{
    DWORD start = 0;
    DWORD end = 0;
    ::SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                   reinterpret_cast<LPARAM>(&end));
    return {start, end};
}

// A combo that counts the owner-draw calls its list reflects to it.
class CountingCombo : public CUTKControlComboBox {
public:
    void DrawListItem(LPDRAWITEMSTRUCT drawItem) override
    {
        ++draws;
        CUTKControlComboBox::DrawListItem(drawItem);
    }
    // Skips the base call so that 21 stands; the owner-draw test looks for that number again in
    // the list's item height and window height.
    void MeasureListItem(LPMEASUREITEMSTRUCT measureItem) override
    {
        ++measures;
        measureItem->itemHeight = 21;
    }
    int draws = 0;
    int measures = 0;
};

class ControlComboTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Parks the pointer outside the frame, which reaches only to 560, 400, so that no hover
        // over the bar is left from the test before.
        MoveTo(POINT{900, 700});
        host = std::make_unique<ComboHostFrame>();
        ASSERT_TRUE(host->CreateHost(RECT{60, 60, 560, 400}));
        host->ShowWindow(SW_SHOW);
        host->SetForegroundWindow();
        host->UpdateWindow();
        Settle();
    }
    void TearDown() override
    {
        // Runs even when SetUp failed, so the window may not exist. It is destroyed before the
        // object: PostNcDestroy is overridden not to delete the frame, which leaves that to reset,
        // and the frame's destructor then drops its toolbar reference.
        if (host->GetSafeHwnd() != nullptr) {
            host->DestroyWindow();
        }
        host.reset();
        Settle(50);
    }

    // Sets style, width and items before the combo goes on the bar, so the layout done in Add
    // already sees them. A subclass instance can be passed in; either way the toolbar takes the
    // reference and the returned pointer is only borrowed.
    CUTKControlComboBox* AddCombo(BOOL editable, std::vector<const wchar_t*> items,
                                  CUTKControlComboBox* combo = nullptr)
    {
        if (combo == nullptr) {
            combo = new CUTKControlComboBox();
        }
        combo->SetDropDown(editable);
        combo->SetWidth(150);
        for (const wchar_t* item : items) {
            combo->AddString(item);
        }
        host->Add(combo, kComboId);
        return combo;
    }

    // Opens the list through the toolbar without moving the pointer or clicking. A failed ASSERT
    // leaves only this helper; the calling test carries on with the failure recorded.
    void Open(CUTKControlComboBox* combo)
    {
        host->m_toolBar->SetPopuped(combo->GetIndex(), FALSE);
        ASSERT_TRUE(WaitFor([&] { return ListShown(combo); }));
    }

    // Gives the edit window the focus by a real click into it.
    void FocusEdit(CUTKControlComboBox* combo)
    {
        HWND edit = combo->GetEditHwnd();
        ASSERT_NE(edit, nullptr);
        CRect rc;
        ::GetWindowRect(edit, &rc);
        Click(rc.CenterPoint());
        ASSERT_TRUE(WaitFor([&] { return ::GetFocus() == edit; }));
        ASSERT_TRUE(combo->IsFocused());
    }

    std::unique_ptr<ComboHostFrame> host;
};

TEST_F(ControlComboTest, ListOpensAsManyRowsHighAsItHasItemsBelowTheCombo)
{
    struct Case {
        std::vector<const wchar_t*> items;
        int rows;
    } const cases[] = {
        {{L"One", L"Two", L"Three"}, 3},
        {{}, 1},
    };
    // Both cases stay under the default of 12 rows, so the item count alone decides: three items
    // give three item heights plus 4, and no items still give one row plus 4.
    for (const Case& c : cases) {
        CUTKControlComboBox* combo = AddCombo(FALSE, c.items);
        ASSERT_EQ(12, combo->GetDropDownItemCount());
        Open(combo);
        CUTKControlComboBoxList* list = combo->GetListPopup();
        CRect rc;
        list->GetWindowRect(&rc);
        EXPECT_EQ(list->GetItemHeight() * c.rows + 4, rc.Height()) << c.rows;
        EXPECT_EQ(combo->GetRect().Width(), rc.Width());
        const CRect control = ScreenRect(combo);
        EXPECT_EQ(control.bottom, rc.top);
        EXPECT_EQ(control.left, rc.left);
        host->m_toolBar->SetPopuped(-1);
        EXPECT_TRUE(WaitFor([&] { return !ListShown(combo); }));
        // The bar is taken out of tracking and the combo removed before the next round, which adds
        // a new combo under the same id.
        host->m_toolBar->SetTrackingMode(FALSE);
        host->m_toolBar->GetControls()->Remove(combo);
        host->Relayout();
    }
}

// The edit window of an editable combo sits over the text area, short of the drop-down button;
// a vertically docked bar hides it (flag 4) and it comes back with the same text; a combo that
// is not editable has no window.
TEST_F(ControlComboTest, EditWindowCoversTheTextAreaAndVerticalDockingHidesIt)
{
    CUTKControlComboBox* combo = AddCombo(TRUE, {L"Apple", L"Avocado"});
    combo->SetEditText(L"kept");
    HWND edit = combo->GetEditHwnd();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(::GetParent(edit), host->m_toolBar->GetSafeHwnd());
    EXPECT_TRUE(::IsWindowVisible(edit));
    EXPECT_GT(combo->GetDropDownButtonWidth(), 0);
    CRect rc;
    ::GetWindowRect(edit, &rc);
    // The edit window is a child of the toolbar, so the bar's client coordinates are the ones that
    // match GetRect.
    host->m_toolBar->ScreenToClient(&rc);
    const CRect control = combo->GetRect();
    EXPECT_EQ(rc.top, control.top + 3);
    EXPECT_EQ(rc.bottom, control.bottom - 3);
    EXPECT_EQ(rc.left, control.left + combo->GetLabelWidth() + 4);
    EXPECT_EQ(rc.right, control.right - (combo->GetDropDownButtonWidth() + 3));

    // Calls the layout hook directly with the vertical mode instead of docking the bar. Mode 0
    // below clears the hide flag again, and the window is checked only after the relayout.
    combo->OnCalcDynamicSize(0x10);
    EXPECT_NE(combo->GetHideFlags() & utkHideDock, 0u);
    EXPECT_FALSE(::IsWindowVisible(edit));
    combo->OnCalcDynamicSize(0);
    host->Relayout();
    EXPECT_EQ(combo->GetHideFlags() & utkHideDock, 0u);
    // The handle is fetched again because the old one need not have survived the hiding; what must
    // survive is the text.
    ASSERT_NE(combo->GetEditHwnd(), nullptr);
    EXPECT_TRUE(::IsWindowVisible(combo->GetEditHwnd()));
    EXPECT_EQ(WindowText(combo->GetEditHwnd()), CString(L"kept"));

    host->m_toolBar->GetControls()->Remove(combo);
    host->Relayout();
    CUTKControlComboBox* plain = AddCombo(FALSE, {L"Apple"});
    EXPECT_EQ(plain->GetEditHwnd(), nullptr);
}

TEST_F(ControlComboTest, TypingCompletesFromTheWholeListAndBackspaceNever)
{
    CUTKControlComboBox* combo = AddCombo(TRUE, {L"Apple", L"Avocado", L"Banana"});
    combo->SetAutoComplete(TRUE);
    FocusEdit(combo);
    HWND edit = combo->GetEditHwnd();

    // The list follows the text: the completed item is selected, a text that names no item
    // leaves no selection.
    struct Step {
        // The steps build on each other. A gives Apple with 1 to 5 selected; V replaces that
        // selection, so the text is Av and completes to Avocado with 2 to 7 selected; the first
        // Backspace deletes only the selected part, the second the v.
        WORD key;
        const wchar_t* text;
        DWORD selStart, selEnd;
        int listSel;
    } const steps[] = {
        {'A', L"Apple", 1, 5, 0},      // item 0 is found first
        {'V', L"Avocado", 2, 7, 1},
        {VK_BACK, L"Av", 2, 2, -1},    // the completed part goes, nothing is completed again
        {VK_BACK, L"A", 1, 1, -1},
        {'B', L"Ab", 2, 2, -1},        // no item starts so: the text stays as typed
    };
    for (const Step& s : steps) {
        Key(s.key);
        ASSERT_TRUE(WaitFor([&] { return WindowText(edit) == s.text; }))
            << "after key " << s.key << ": " << CStringA(WindowText(edit)).GetString();
        const auto sel = Selection(edit);
        EXPECT_EQ(std::max(s.selStart, s.selEnd), std::max(sel.first, sel.second)) << s.key;
        EXPECT_EQ(std::min(s.selStart, s.selEnd), std::min(sel.first, sel.second)) << s.key;
        EXPECT_EQ(s.listSel, combo->GetListPopup()->GetCurSel()) << s.key;
    }
    // Every change was reported.
    const std::vector<int> codes = host->CodesOf(kComboId);
    // Five keys give exactly five reports, so filling in the completed part does not count as a
    // further change. The record is not cleared before typing, so adding and focusing the combo
    // must not report one either.
    EXPECT_EQ(5, std::count(codes.begin(), codes.end(), kUtkNotifyComboEditChange));
}

TEST_F(ControlComboTest, ClickingAnItemSelectsItConfirmsAndCloses)
{
    CUTKControlComboBox* combo = AddCombo(FALSE, {L"Red", L"Green", L"Blue"});
    Open(combo);
    CUTKControlComboBoxList* list = combo->GetListPopup();
    CRect item;
    list->SendMessage(LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
    list->ClientToScreen(&item);
    // Drops what opening the list reported, so that the codes below come from the pointer and the
    // click alone.
    host->m_notifications.clear();
    // Moving over items only moves the highlight.
    MoveTo(CPoint(item.CenterPoint().x, item.CenterPoint().y - item.Height()));
    Settle();
    MoveTo(item.CenterPoint());
    ASSERT_TRUE(WaitFor([&] { return list->GetCurSel() == 1; }));
    EXPECT_TRUE(host->CodesOf(kComboId).empty());
    Click(item.CenterPoint());
    ASSERT_TRUE(WaitFor([&] { return !ListShown(combo); }));
    EXPECT_EQ(1, combo->GetCurSel());
    EXPECT_EQ(CString(L"Green"), combo->GetListText());
    const std::vector<int> codes = host->CodesOf(kComboId);
    const std::vector<int> expected = {kUtkNotifyComboSelChange, kUtkNotifyComboSelEndOk,
                                       kUtkNotifyComboCloseUp};
    // Guards the three-element range below, which would run past the end of a shorter record.
    // Further codes may follow, but the first three and their order are fixed.
    ASSERT_GE(codes.size(), expected.size());
    EXPECT_EQ(expected, std::vector<int>(codes.begin(), codes.begin() + 3));
    EXPECT_EQ(0, std::count(codes.begin(), codes.end(), kUtkNotifyComboSelEndCancel));
}

TEST_F(ControlComboTest, EscapeRestoresTheSelectionAndTextOfEntering)
{
    CUTKControlComboBox* combo = AddCombo(TRUE, {L"Apple", L"Avocado", L"Banana"});
    // Selected before the combo gets the focus, because the state on entering is what Escape goes
    // back to: item 0 and Apple, after Down has moved both to item 1 and Avocado.
    combo->SetCurSel(0);
    ASSERT_EQ(CString(L"Apple"), combo->GetEditText());
    FocusEdit(combo);
    Open(combo);
    Key(VK_DOWN);
    ASSERT_TRUE(WaitFor([&] { return combo->GetCurSel() == 1; }));
    EXPECT_EQ(CString(L"Avocado"), WindowText(combo->GetEditHwnd()));
    Key(VK_ESCAPE);
    ASSERT_TRUE(WaitFor([&] { return !ListShown(combo); }));
    EXPECT_EQ(0, combo->GetCurSel());
    EXPECT_EQ(CString(L"Apple"), combo->GetEditText());
    EXPECT_FALSE(combo->IsFocused());
    const std::vector<int> codes = host->CodesOf(kComboId);
    EXPECT_NE(codes.end(), std::find(codes.begin(), codes.end(), kUtkNotifyComboSelEndCancel));
}

TEST_F(ControlComboTest, ListStaysOpenWhileThePointerRestsOnTheCombo)
{
    CUTKControlComboBox* combo = AddCombo(TRUE, {L"Apple", L"Avocado"});
    // The click leaves the pointer in the middle of the edit window and Open does not move it, so
    // it rests there for the whole wait.
    FocusEdit(combo);
    Open(combo);
    // Past the bar's hover delay with the pointer still over the field.
    Settle(700);
    EXPECT_TRUE(ListShown(combo));
    EXPECT_TRUE(combo->IsFocused());
}

TEST_F(ControlComboTest, OwnerDrawnItemsAreMeasuredAndDrawnByTheCombo)
{
    auto* combo = new CountingCombo();
    // Starts without items: the list window is destroyed and made again below, and the items are
    // added only to the new one.
    AddCombo(FALSE, {}, combo);
    CUTKControlComboBoxList* list = combo->GetListPopup();
    // An owner-drawn list is made as a child of the site, which reflects the owner-draw
    // messages back to the list.
    list->DestroyWindow();
    list->SetListStyles(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS);
    ASSERT_TRUE(list->CreateListWindow());
    EXPECT_EQ(0, list->GetStyle() & WS_CHILD);
    EXPECT_EQ(host->GetSafeHwnd(), ::GetWindow(list->GetSafeHwnd(), GW_OWNER));
    EXPECT_GE(combo->measures, 1);
    EXPECT_EQ(21, list->GetItemHeight());
    combo->AddString(L"One");
    combo->AddString(L"Two");
    Open(combo);
    list->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_TRUE(WaitFor([&] { return combo->draws >= 2; }));
    CRect rc;
    list->GetWindowRect(&rc);
    EXPECT_EQ(21 * 2 + 4, rc.Height());
}

TEST_F(ControlComboTest, KeysOfAFocusedComboWithoutEditWindowPickItems)
{
    CUTKControlComboBox* combo = AddCombo(FALSE, {L"Apple", L"Banana", L"Cherry"});
    combo->OnKeyboardActivate();
    ASSERT_TRUE(combo->IsFocused());
    host->m_notifications.clear();
    Key('C');
    ASSERT_TRUE(WaitFor([&] { return combo->GetCurSel() == 2; }));
    Key(VK_UP);
    ASSERT_TRUE(WaitFor([&] { return combo->GetCurSel() == 1; }));
    EXPECT_EQ(CString(L"Banana"), combo->GetText());
    const std::vector<int> codes = host->CodesOf(kComboId);
    EXPECT_EQ(2, std::count(codes.begin(), codes.end(), kUtkNotifyComboSelChange));
    // Leaving without confirming rolls the selection back.
    combo->SetFocused(FALSE);
    // Nothing was selected on entering, so rolling back means no selection.
    EXPECT_EQ(-1, combo->GetCurSel());
}

} // namespace
