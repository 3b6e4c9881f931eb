// Command bar base at a framework site: the command-UI update routed to the site (handlers,
// disable-if-no-handler with and without command bars, the bar's catch-all request, manual
// controls, customisation mode), status texts, tooltips, grid moves and popups that refuse.
#include "tests/toolkit/commandbars/CommandBarTestBar.h"
#include "toolkit/commandbars/CUTKCommandBars.h"
#include "toolkit/commandbars/CUTKCommandBarsOptions.h"
#include "toolkit/common/CUTKToolTipContext.h"
#include "toolkit/controls/CUTKControl.h"
#include "toolkit/controls/CUTKControls.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>

using bartest::TestBar;

namespace {

// A framework window with update handlers: 201 is checked, 202 has only a command handler,
// 203 has none.
class UpdateSite : public CWnd {
public:
    // Counts runs of OnUpdatePlay and is never reset within a test, so an expected 0 means the
    // pass did not get as far as this handler.
    int m_updates = 0;
    void OnUpdatePlay(CCmdUI* pCmdUI)
    {
        ++m_updates;
        pCmdUI->Enable(TRUE);
        pCmdUI->SetCheck(1);
    }
    // The body is empty because only the map entry counts: a command with a command handler is
    // treated as handled, even with no update handler.
    void OnStop() {}
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(UpdateSite, CWnd)
    ON_UPDATE_COMMAND_UI(201, OnUpdatePlay)
    ON_COMMAND(202, OnStop)
END_MESSAGE_MAP()

// A bar that answers the catch-all request for every control when asked to.
class CatchAllBar : public TestBar {
public:
    BOOL m_catchAll = FALSE;
    // Runs before the normal routing. For id 0 with kCatchAllUpdateCode, pExtra is the CCmdUI of
    // the control being updated. Returning TRUE ends the search for that control, so the site's
    // own handlers are not asked. Everything else goes on to the base class.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (m_catchAll && nID == 0 && nCode == kCatchAllUpdateCode && pExtra != nullptr) {
            static_cast<CCmdUI*>(pExtra)->SetText(L"All");
            return TRUE;
        }
        return TestBar::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
};

// gtest builds a new fixture for each test, so counters and control states start afresh. The site
// is a plain member, while the bar is reference counted and therefore made with new and given up
// with InternalRelease.
struct UpdateFixture : ::testing::Test {
    UpdateSite site;
    CatchAllBar* bar = new CatchAllBar();
    void SetUp() override
    {
        // The site's window has to exist before the bar's, since its handle is passed as the owner
        // through which the bar finds its site.
        site.CreateEx(0, AfxRegisterWndClass(0), L"update site", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40,
                      40, 400, 300, nullptr, nullptr);
        ASSERT_TRUE(bartest::CreateBarWindow(bar, site.GetSafeHwnd(), CRect(100, 100, 300, 130)));
        // First id 201 gives the three buttons ids 201, 202 and 203, which are the three cases of
        // the site's message map.
        bar->AddButtons({L"&Play", L"&Stop", L"&Eject"}, 201);
    }
    void TearDown() override
    {
        // The bar goes first: its popup is owned by the site's window, and Windows destroys owned
        // windows together with their owner.
        bar->DestroyWindow();
        bar->InternalRelease();
        site.DestroyWindow();
    }
    // Runs one update pass. SendMessage returns only after the bar has handled it, so the tests
    // can check results on the next line. The TRUE is the framework's disable-if-no-handler flag,
    // and it stays the same in every test here.
    void Idle() { ::SendMessageW(bar->GetSafeHwnd(), WM_IDLEUPDATECMDUI, TRUE, 0); }
};

} // namespace

TEST_F(UpdateFixture, HandlersRunAndUnhandledCommandsStayWithoutCommandBars)
{
    Idle();
    EXPECT_EQ(site.m_updates, 1);
    EXPECT_TRUE(bar->GetControl(0)->GetChecked());
    EXPECT_TRUE(bar->GetControl(1)->GetEnabled());
    // Control 2 has id 203, which nobody handles. It stays enabled although the message asked for
    // disabling, so the flag alone does not decide.
    EXPECT_TRUE(bar->GetControl(2)->GetEnabled()) << "without command bars nothing is disabled";
}

TEST_F(UpdateFixture, CommandBarsDisableWhatNobodyHandles)
{
    // The test holds the reference from new. At the end it detaches the bar before releasing, so
    // the bar is not left pointing at command bars that are gone.
    CUTKCommandBars* owner = new CUTKCommandBars();
    bar->SetCommandBars(owner);
    Idle();
    EXPECT_TRUE(bar->GetControl(0)->GetEnabled());
    EXPECT_TRUE(bar->GetControl(1)->GetEnabled()) << "a command handler is enough";
    EXPECT_FALSE(bar->GetControl(2)->GetEnabled());
    // A manual control is left out of the pass; the option switches the rule off.
    bar->GetControl(2)->SetEnabled(TRUE);
    // The pass above had disabled this control, so it was enabled by hand first. If the pass still
    // covered it, it would be disabled again. The flag is or-ed in to keep the others.
    bar->GetControl(2)->SetFlags(bar->GetControl(2)->GetFlags() | 0x8);
    Idle();
    EXPECT_TRUE(bar->GetControl(2)->GetEnabled());
    bar->GetControl(2)->SetFlags(0);
    // With the flags cleared the control takes part in the pass again, so only this option can now
    // keep it enabled.
    owner->GetCommandBarsOptions()->bDisableCommandIfNoHandler = FALSE;
    Idle();
    EXPECT_TRUE(bar->GetControl(2)->GetEnabled());
    // In customisation mode an unhandled control with its own state is enabled.
    owner->GetCommandBarsOptions()->bDisableCommandIfNoHandler = TRUE;
    Idle();
    // An assertion, since the customisation check below proves nothing unless the control starts
    // out disabled.
    ASSERT_FALSE(bar->GetControl(2)->GetEnabled());
    owner->SetCustomizeMode(TRUE);
    Idle();
    EXPECT_TRUE(bar->GetControl(2)->GetEnabled());
    owner->SetCustomizeMode(FALSE);
    bar->SetCommandBars(nullptr);
    owner->InternalRelease();
}

TEST_F(UpdateFixture, CatchAllRequestAndHiddenWindow)
{
    bar->m_catchAll = TRUE;
    Idle();
    EXPECT_EQ(site.m_updates, 0) << "the bar answered for every control";
    // The caption was "&Play" from SetUp, so the new text shows that SetText on the CCmdUI reached
    // the control.
    EXPECT_EQ(bar->GetControl(0)->GetCaption(), CString(L"All"));
    bar->m_catchAll = FALSE;
    // TestBar's IsVisible still answers TRUE from m_visibleBar, so it is the real state of the
    // window that stops the pass.
    bar->ShowWindow(SW_HIDE);
    Idle();
    EXPECT_EQ(site.m_updates, 0) << "no update without a visible window";
}

TEST_F(UpdateFixture, PendingWorkIsDoneAtIdle)
{
    // Both calls leave work for the next idle pass. The window is then validated, so an update
    // region found after Idle must come from the pass itself.
    bar->OnControlsChanged();
    bar->DelayRedraw();
    ::ValidateRect(bar->GetSafeHwnd(), nullptr);
    Idle();
    EXPECT_EQ(bar->GetPending(), 0u);
    EXPECT_TRUE(::GetUpdateRect(bar->GetSafeHwnd(), nullptr, FALSE));
}

TEST(CommandBarStatus, SelectionShowsTheDescription)
{
    bartest::Site site;
    TestBar* bar = new TestBar();
    ASSERT_TRUE(bartest::CreateBarWindow(bar, site.m_window, CRect(100, 100, 300, 130)));
    bar->AddButtons({L"&Open", L"&Play"});
    bar->GetControl(0)->SetDescription(L"Opens a presentation");
    bar->SetSelected(0, utkSelectMouse);
    bar->SetSelected(1, utkSelectMouse);
    bar->SetSelected(-1, utkSelectMouse);
    // Three selections give four entries. The site logs message 0x0375 as an empty string, so here
    // it looks the same as an empty status text.
    const std::vector<std::wstring> want = {L"Opens a presentation", L"", L"", L""};
    EXPECT_EQ(site.m_messages, want);
    // Status-bar descriptions can be switched off in the options.
    CUTKCommandBars* owner = new CUTKCommandBars();
    owner->GetCommandBarsOptions()->bStatusBarDescriptions = FALSE;
    bar->SetCommandBars(owner);
    bar->SetSelected(0, utkSelectMouse);
    // The size is compared with the earlier list, so even an empty text sent by this selection
    // would fail.
    EXPECT_EQ(site.m_messages.size(), want.size());
    bar->SetCommandBars(nullptr);
    owner->InternalRelease();
    bar->DestroyWindow();
    bar->InternalRelease();
}

TEST(CommandBarToolTips, TextShortcutAndMarkup)
{
    bartest::Site site;
    TestBar* bar = new TestBar();
    ASSERT_TRUE(bartest::CreateBarWindow(bar, site.m_window, CRect(100, 100, 300, 130)));
    bar->AddButtons({L"&Open", L"&Play", L"&Stop"});
    bar->GetControl(0)->SetTooltip(L"Open");
    bar->GetControl(0)->SetShortcutText(L"Ctrl+O");
    bar->GetControl(1)->SetTooltip(L"<b>Play</b>");
    bar->GetControl(1)->SetShortcutText(L"F5");
    // Returns the hit result, which is the control's id or -1, and copies the text out. The text
    // in ti is allocated with malloc and belongs to the caller, hence the free, which does nothing
    // on null. The buttons span x 2..42, 42..82 and 82..122, so 10, 50 and 90 hit controls 0, 1
    // and 2, and 180 hits none.
    auto tipAt = [&](int x, std::wstring& text) {
        TOOLINFO ti{};
        ti.cbSize = sizeof(ti);
        const INT_PTR hit = bar->OnToolHitTest(CPoint(x, 10), &ti);
        text = ti.lpszText != nullptr ? ti.lpszText : L"";
        std::free(ti.lpszText);
        return hit;
    };
    std::wstring text;
    EXPECT_EQ(tipAt(10, text), 100);
    EXPECT_EQ(text, L"Open") << "no shortcut without the option";
    EXPECT_EQ(tipAt(90, text), -1) << "an empty tooltip gives no tool";
    EXPECT_EQ(tipAt(180, text), -1) << "no control";

    CUTKCommandBars* owner = new CUTKCommandBars();
    bar->SetCommandBars(owner);
    owner->GetCommandBarsOptions()->bToolBarAccelTips = TRUE;
    EXPECT_EQ(tipAt(10, text), 100);
    EXPECT_EQ(text, L"Open (Ctrl+O)");
    EXPECT_EQ(tipAt(50, text), 101);
    EXPECT_EQ(text, L"<b>Play</b>") << "markup gets no suffix";
    owner->GetCommandBarsOptions()->bToolBarScreenTips = FALSE;
    EXPECT_EQ(tipAt(10, text), -1);
    owner->GetCommandBarsOptions()->bToolBarScreenTips = TRUE;
    // Popup bars show tips only for controls that ask for them.
    bar->SetType(utkBarTypePopup);
    EXPECT_EQ(tipAt(10, text), -1);
    bar->GetControl(0)->SetFlags(0x40);
    EXPECT_EQ(tipAt(10, text), 100);
    bar->SetCommandBars(nullptr);
    owner->InternalRelease();
    bar->DestroyWindow();
    bar->InternalRelease();
}

TEST(CommandBarGrid, UpAndDownMoveBetweenRowsOfAFloatingBar)
{
    bartest::Site site;
    TestBar* bar = new TestBar();
    ASSERT_TRUE(bartest::CreateBarWindow(bar, site.m_window, CRect(100, 100, 300, 160)));
    bar->SetPosition(utkBarFloating);
    // Row one: 0..40, 40..80, 80..120; row two: 0..60, 60..120.
    const CRect rects[] = {{0, 0, 40, 22}, {40, 0, 80, 22}, {80, 0, 120, 22}, {0, 22, 60, 44}, {60, 22, 120, 44}};
    for (int i = 0; i < 5; ++i) {
        CUTKControl* c = bar->GetControls()->Add(1, 300 + i);
        c->SetCaption(L"B");
        c->SetRect(rects[i]);
    }
    // Both from and want are control indexes, with -1 for no selection, and code is the key passed
    // to ProcessSpecialKey.
    struct Case {
        int from, code, want;
    } cases[] = {
        {1, utkKeyExpand, 3},    // down: greatest left not right of 40 -> 0..60
        {2, utkKeyExpand, 4},    // down from 80: 60..120
        {4, utkKeyCollapse, 2},  // up from 60: smallest left not left of 60 -> 80
        {3, utkKeyCollapse, 0},  // up from 0: 0
        {-1, utkKeyExpand, 0},   // nothing hot: the first in the walking direction
    };
    for (const Case& c : cases) {
        // Each case sets its own starting selection, so a result does not depend on the case
        // before it.
        bar->SetSelected(c.from, utkSelectKeyboard);
        EXPECT_TRUE(bar->ProcessSpecialKey(c.code));
        EXPECT_EQ(bar->GetSelectedIndex(), c.want) << c.from << "/" << c.code;
    }
    bar->DestroyWindow();
    bar->InternalRelease();
}

TEST(CommandBarPopups, DisabledOrRefusingPopupsDoNotOpen)
{
    bartest::Site site;
    TestBar* bar = new TestBar();
    ASSERT_TRUE(bartest::CreateBarWindow(bar, site.m_window, CRect(100, 100, 300, 130)));
    bar->AddButtons({L"&Open", L"&Recent"});
    // AddButtons makes controls of type 1 only, so this is a plain button. Once it is enabled
    // below, the refusal comes from its type and no longer from its state.
    CUTKControl* popup = bar->GetControl(1);
    popup->SetEnabled(FALSE);
    EXPECT_FALSE(bar->SetPopuped(1));
    EXPECT_EQ(bar->GetTrackingMode(), 0) << "tracking stays as it was";
    EXPECT_EQ(bar->GetPopupedIndex(), -1);
    popup->SetEnabled(TRUE);
    EXPECT_FALSE(bar->SetPopuped(1)) << "a button has no popup to open";
    EXPECT_EQ(bar->GetPopupedIndex(), -1);
    // The bar has two controls, so index 7 is out of range and must be refused.
    EXPECT_FALSE(bar->SetPopuped(7));
    EXPECT_FALSE(bar->SetPopuped(-1)) << "none open";
    // Tracking was checked to be 0 only after the first refusal, so it is set back to 0 before the
    // window goes.
    bar->SetTrackingMode(0, TRUE, FALSE);
    bar->DestroyWindow();
    bar->InternalRelease();
}

TEST(CommandBarMouse, RightButtonReleaseGoesToTheSiteThenToTheRootBar)
{
    bartest::Site site;
    TestBar* root = new TestBar();
    TestBar* child = new TestBar();
    // The parent link makes root the top of the chain, as its own m_parentBar stays null. It is a
    // raw pointer, which is why the child is destroyed before the root below.
    child->m_parentBar = root;
    ASSERT_TRUE(bartest::CreateBarWindow(root, site.m_window, CRect(100, 100, 300, 130)));
    ASSERT_TRUE(bartest::CreateBarWindow(child, site.m_window, CRect(100, 140, 300, 170)));
    child->AddButtons({L"&Open"});
    ::SendMessageW(child->GetSafeHwnd(), WM_RBUTTONUP, 0, MAKELPARAM(10, 10));
    EXPECT_EQ(site.m_rbuttonUps, 1);
    ASSERT_EQ(root->m_rbuttonUpFrom.size(), 1u) << "unhandled: the root bar hears of it";
    EXPECT_EQ(root->m_rbuttonUpFrom[0], child);
    // A nonzero answer from the site means it handled the release, so the root's list must stay at
    // one entry while the site's count grows.
    site.m_rbuttonUpAnswer = 1;
    ::SendMessageW(child->GetSafeHwnd(), WM_RBUTTONUP, 0, MAKELPARAM(10, 10));
    EXPECT_EQ(site.m_rbuttonUps, 2);
    EXPECT_EQ(root->m_rbuttonUpFrom.size(), 1u) << "the site took it";
    // Over no control the site is not asked; the root still hears of it.
    ::SendMessageW(child->GetSafeHwnd(), WM_RBUTTONUP, 0, MAKELPARAM(150, 10));
    EXPECT_EQ(site.m_rbuttonUps, 2);
    EXPECT_EQ(root->m_rbuttonUpFrom.size(), 2u);
    child->DestroyWindow();
    child->InternalRelease();
    root->DestroyWindow();
    root->InternalRelease();
}

TEST(CommandBarToolTips, TheWindowSharesTheCommandBarsContext)
{
    bartest::Site site;
    CUTKCommandBars* owner = new CUTKCommandBars();
    CUTKToolTipContext* context = owner->GetToolTipContext();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->GetToolTipStyle() & TTS_NOPREFIX, 0u) << "tips lose their ampersands";
    TestBar* bar = new TestBar();
    // The command bars are set before the window is made, so the shared context is already there
    // when CreateEx runs.
    bar->SetCommandBars(owner);
    ASSERT_TRUE(bartest::CreateBarWindow(bar, site.m_window, CRect(100, 100, 300, 130)));
    EXPECT_EQ(bar->GetToolTipContext(), context);
    // One reference is the command bars' own and the other is the bar's. Destroying and releasing
    // the bar must bring the count back to 1.
    EXPECT_EQ(context->m_dwRef, 2);
    bar->DestroyWindow();
    bar->InternalRelease();
    EXPECT_EQ(context->m_dwRef, 1);
    owner->InternalRelease();
}
