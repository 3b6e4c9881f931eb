// The state texts and checks the frame's update handlers give the menu items, over a table of
// playback states: "Continue" while paused, the speeds in "[x%g]", the step in "Left by" and
// "Use previous step", mute and the bookmark follow check. The handlers read only the program's
// state, so a frame object without a window answers them.
#include "player/shell/frame/MainFrame.h"

#include <gtest/gtest.h>

#include "player/core/playback/CommandStates.h"
#include "player/core/playback/PlaybackController.h"
#include "player/core/playback/PlayerState.h"
#include "player/core/playback/SpeedPlay.h"
#include "player/core/playback/StepList.h"
#include "player/core/settings/Sett.h"
#include "player/shell/commands/CommandIds.h"
#include "toolkit/commandbars/CUTKPopupBar.h"
#include "toolkit/commandbars/CUTKToolBar.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Records what a handler set, as a menu item would show it.
class RecordingCmdUI : public CCmdUI {
public:
    explicit RecordingCmdUI(UINT id, bool inMenu = true)
    {
        m_nID = id;
        if (inMenu) {
            m_pMenu = &m_menu;
        }
    }
    void Enable(BOOL on) override { enabled = on != FALSE; }
    void SetCheck(int check) override { checked = check; }
    void SetText(LPCTSTR text) override { this->text = text; }

    bool enabled = false;
    int checked = -1;
    std::wstring text;

private:
    CMenu m_menu;
};

class MenuCommandStates : public testing::Test {
protected:
    void SetUp() override
    {
        TheCommandStates() = COMMAND_STATES{};
        ThePlayback().MarkStopped();
        ThePlayback().SetSpeed(1.0);
        TheSpeedList().LoadFromText(L"");
        frame = std::make_unique<CMainFrame>();
    }
    void TearDown() override
    {
        frame.reset();
        AppSettings().Item(SETT_SpeedPlayLast).Reset();
        AppSettings().Item(SETT_PlayMute).Reset();
        AppSettings().Item(SETT_SliderStep).Reset();
        AppSettings().Item(SETT_BMSelForPos).Reset();
    }

    std::unique_ptr<CMainFrame> frame;
};

TEST_F(MenuCommandStates, PauseReadsContinueWhilePaused)
{
    struct Case {
        bool pauseFlag;
        bool pausedFlag;
        bool enabled;
        const wchar_t* text;
    };
    const std::vector<Case> cases = {
        {false, false, false, L"Pa&use"},
        {true, false, true, L"Pa&use"},
        {false, true, true, L"Contin&ue"},
    };
    for (const Case& c : cases) {
        TheCommandStates().flags[kCmdPause] = c.pauseFlag;
        TheCommandStates().flags[kCmdPaused] = c.pausedFlag;
        RecordingCmdUI ui(ID_PLAY_PAUSE);
        frame->OnUpdatePause(&ui);
        EXPECT_EQ(c.enabled, ui.enabled);
        EXPECT_EQ(c.text, ui.text);
    }
}

TEST_F(MenuCommandStates, SpeedTextsNameTheSpeedTheyChoose)
{
    // Stopped: the entries around normal; the last speed absent reads 0 and clamps to 0.334.
    TheCommandStates().flags[kCmdSlower] = 1;
    TheCommandStates().flags[kCmdFaster] = 1;
    TheCommandStates().flags[kCmdLastSpeed] = 1;
    RecordingCmdUI less(ID_PLAY_SPEED_LESS);
    frame->OnUpdateSpeedLess(&less);
    EXPECT_TRUE(less.enabled);
    EXPECT_EQ(L"&Decrease playback speed/Play at slow speed [x0.7]", less.text);
    RecordingCmdUI more(ID_PLAY_SPEED_MORE);
    frame->OnUpdateSpeedMore(&more);
    EXPECT_EQ(L"&Increase playback speed/Play at fast speed [x1.5]", more.text);
    RecordingCmdUI last(ID_PLAY_SPEED_LAST_USED);
    frame->OnUpdateSpeedLast(&last);
    EXPECT_EQ(L"Set &last used playback speed [x0.334]", last.text);

    AppSettings().Item(SETT_SpeedPlayLast).SetDouble(2.0);
    RecordingCmdUI stored(ID_PLAY_SPEED_LAST_USED);
    frame->OnUpdateSpeedLast(&stored);
    EXPECT_EQ(L"Set &last used playback speed [x2]", stored.text);
}

TEST_F(MenuCommandStates, MuteAndBookmarkFollowChecks)
{
    RecordingCmdUI mute(ID_OPTIONS_VOLUME_MUTE);
    frame->OnUpdateMute(&mute);
    EXPECT_TRUE(mute.enabled);
    EXPECT_EQ(0, mute.checked);
    AppSettings().Item(SETT_PlayMute).SetInt(1);
    frame->OnUpdateMute(&mute);
    EXPECT_EQ(1, mute.checked);

    RecordingCmdUI follow(ID_BM_SELFORCURPOS);
    frame->OnUpdateSelectBookmarkForPosition(&follow);
    EXPECT_EQ(0, follow.checked);
    AppSettings().Item(SETT_BMSelForPos).SetInt(1);
    frame->OnUpdateSelectBookmarkForPosition(&follow);
    EXPECT_EQ(1, follow.checked);
}

TEST_F(MenuCommandStates, StepItemsNameTheSteps)
{
    AppSettings().Item(SETT_SliderStep).SetStringValue(L"0:15");
    LoadStepList();
    TheCommandStates().flags[kCmdLeft] = 1;
    RecordingCmdUI left(ID_PLAY_GO_TOLEFT);
    frame->OnUpdateGoLeft(&left);
    EXPECT_TRUE(left.enabled);
    EXPECT_EQ(0u, left.text.find(L"&Left by 15s\t")) << left.text;
    RecordingCmdUI previous(ID_PLAY_GO_STEP_LESS);
    frame->OnUpdatePrevStep(&previous);
    EXPECT_TRUE(previous.enabled);
    EXPECT_EQ(0u, previous.text.find(L"Use previous step (8s)\t")) << previous.text;
    RecordingCmdUI next(ID_PLAY_GO_STEP_MORE);
    frame->OnUpdateNextStep(&next);
    EXPECT_EQ(0u, next.text.find(L"Use next step (30s)\t")) << next.text;

    // The first step has no previous one; the last no next one.
    AppSettings().Item(SETT_SliderStep).SetStringValue(L"0:00.1");
    LoadStepList();
    frame->OnUpdatePrevStep(&previous);
    EXPECT_FALSE(previous.enabled);
    AppSettings().Item(SETT_SliderStep).SetStringValue(L"15:00");
    LoadStepList();
    frame->OnUpdateNextStep(&next);
    EXPECT_FALSE(next.enabled);
    RecordingCmdUI toolbarLeft(ID_PLAY_GO_TOLEFT, false);
    frame->OnUpdateGoLeft(&toolbarLeft);
    EXPECT_TRUE(toolbarLeft.text.empty()) << "only menu items name the step";
}

// The command bars update a menu's items with their popup bar as the other window and no menu:
// "Left by" and "Right by" name the step there too; on a toolbar they keep their caption.
TEST_F(MenuCommandStates, LeftAndRightByNameTheStepInTheCommandBarsMenus)
{
    AppSettings().Item(SETT_SliderStep).SetStringValue(L"0:00.2");
    LoadStepList();
    TheCommandStates().flags[kCmdLeft] = 1;
    CUTKPopupBar popup;
    CUTKToolBar toolbar;
    struct Case {
        UINT id;
        void (CMainFrame::*update)(CCmdUI*);
        CWnd* bar;
        const wchar_t* text;  // how the item starts; null: left alone
    };
    const Case cases[] = {
        {ID_PLAY_GO_TOLEFT, &CMainFrame::OnUpdateGoLeft, &popup, L"&Left by 0.2s\t"},
        {ID_PLAY_GO_TORIGHT, &CMainFrame::OnUpdateGoRight, &popup, L"Righ&t by 0.2s\t"},
        {ID_PLAY_GO_STEP_MORE, &CMainFrame::OnUpdateNextStep, &popup, L"Use next step (0.5s)\t"},
        {ID_PLAY_GO_TOLEFT, &CMainFrame::OnUpdateGoLeft, &toolbar, nullptr},
        {ID_PLAY_GO_TORIGHT, &CMainFrame::OnUpdateGoRight, &toolbar, nullptr},
    };
    for (const Case& c : cases) {
        RecordingCmdUI item(c.id, false);
        item.m_pOther = c.bar;
        ((*frame).*c.update)(&item);
        if (c.text == nullptr) {
            EXPECT_TRUE(item.text.empty()) << c.id << ": " << std::string(item.text.begin(), item.text.end());
        } else {
            EXPECT_EQ(0u, item.text.find(c.text)) << c.id << ": " << std::string(item.text.begin(), item.text.end());
        }
    }
}

}  // namespace
