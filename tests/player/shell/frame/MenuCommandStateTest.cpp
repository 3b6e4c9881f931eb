// The state texts and checks the frame's update handlers give the menu items, over a table of
// playback states: "Continue" while paused, the speeds in "[x%g]", the step in "Left by" and
// "Use previous step", mute and the bookmark follow check. The handlers read only the program's
// state, so a frame object without a window answers them.
#include "player/shell/frame/MainFrame.h"

#include "player/core/playback/CommandStates.h"
#include "player/core/playback/PlaybackController.h"
#include "player/core/playback/PlayerState.h"
#include "player/core/playback/SpeedPlay.h"
#include "player/core/playback/StepList.h"
#include "player/core/settings/Sett.h"
#include "player/shell/commands/CommandIds.h"
#include "toolkit/commandbars/CUTKPopupBar.h"
#include "toolkit/commandbars/CUTKToolBar.h"
#include "player/shell/tray/TrayCtrl.h"
#include "tests/player/core/SourceDoubles.h"
#include "tests/player/core/playback/PlaybackTestAccess.h"
#include "tests/player/shell/frame/FrameRig.h"

#include <gtest/gtest.h>

#include <cwctype>
#include <map>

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

class MenuCommandStates : public testing::Test, protected shelltest::FrameRig {
protected:
    void SetUp() override
    {
        TheCommandStates() = COMMAND_STATES{};
        PlaybackTestAccess(ThePlayback()).MarkStopped();
        ThePlayback().ChooseSpeed(1.0);
        TheSpeedList().LoadFromText(L"");
        frame = MakeFrame();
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

// Each speed entry names the speed it would set: stopped, the speed it starts playing at;
// playing a file, the next speed of the list, or none where there is none (at 3x "Decrease"
// sets 2, a fast speed, and "Increase" nothing); a stream plays at normal speed only.
TEST_F(MenuCommandStates, SpeedTextsNameTheSpeedTheyWouldSet)
{
    struct Case {
        const char* name;
        bool file;
        bool stream;
        bool playing;
        double speed;
        const wchar_t* less;
        const wchar_t* normal;
        const wchar_t* more;
    };
    const Case cases[] = {
        {"nothing open", false, false, false, 1.0,
         L"&Decrease playback speed/Play at slow speed [x0.7]",
         L"Set &normal playback speed [x1]", L"&Increase playback speed/Play at fast speed [x1.5]"},
        {"a file stopped", true, false, false, 3.0,
         L"&Decrease playback speed/Play at slow speed [x0.7]",
         L"Set &normal playback speed [x1]", L"&Increase playback speed/Play at fast speed [x1.5]"},
        {"a file at 1x", true, false, true, 1.0, L"&Decrease playback speed [x0.7]",
         L"Set &normal playback speed [x1]", L"&Increase playback speed [x1.5]"},
        {"a file at 3x", true, false, true, 3.0, L"&Decrease playback speed [x2]",
         L"Set &normal playback speed [x1]", L"&Increase playback speed"},
        {"a file at 0.35x", true, false, true, 0.35, L"&Decrease playback speed",
         L"Set &normal playback speed [x1]", L"&Increase playback speed [x0.5]"},
        {"a stream playing", false, true, true, 1.0, L"&Decrease playback speed",
         L"Set &normal playback speed [x1]", L"&Increase playback speed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlaybackTestAccess(ThePlayback()).ReplaceOpenFile(c.file ? std::make_unique<playertest::FileDouble>()
                                             : nullptr);
        PlaybackTestAccess(ThePlayback()).ReplaceNetReader(c.stream ? NetReaderOwner(new playertest::StreamDouble)
                                                : NetReaderOwner());
        PlaybackTestAccess(ThePlayback()).MarkStopped();
        if (c.playing) {
            PlaybackTestAccess(ThePlayback()).MarkPlaying();
        }
        ThePlayback().ChooseSpeed(c.speed);
        RecordingCmdUI less(ID_PLAY_SPEED_LESS);
        frame->OnUpdateSpeedLess(&less);
        EXPECT_EQ(c.less, less.text);
        RecordingCmdUI normal(ID_PLAY_SPEED_01);
        frame->OnUpdateSpeedNormal(&normal);
        EXPECT_EQ(c.normal, normal.text);
        RecordingCmdUI more(ID_PLAY_SPEED_MORE);
        frame->OnUpdateSpeedMore(&more);
        EXPECT_EQ(c.more, more.text);
    }
    PlaybackTestAccess(ThePlayback()).ReplaceOpenFile(nullptr);
    PlaybackTestAccess(ThePlayback()).ReplaceNetReader(NetReaderOwner());
    PlaybackTestAccess(ThePlayback()).MarkStopped();

    // The last used speed: absent it reads 0 and clamps to 0.334.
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
    EXPECT_EQ(0u, previous.text.find(L"Use &previous step (8s)\t")) << previous.text;
    RecordingCmdUI next(ID_PLAY_GO_STEP_MORE);
    frame->OnUpdateNextStep(&next);
    EXPECT_EQ(0u, next.text.find(L"Use &next step (30s)\t")) << next.text;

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
        {ID_PLAY_GO_STEP_MORE, &CMainFrame::OnUpdateNextStep, &popup, L"Use &next step (0.5s)\t"},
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

// The access key of a menu text: the letter after its single "&" ("&&" is an ampersand), 0 when
// it has none; more than one "&" letter counts as none.
wchar_t AccessKey(const std::wstring& text)
{
    wchar_t key = 0;
    int keys = 0;
    for (size_t i = 0; i + 1 < text.size() && text[i] != L'\t'; ++i) {
        if (text[i] != L'&') {
            continue;
        }
        if (text[i + 1] != L'&') {
            key = static_cast<wchar_t>(std::towupper(text[i + 1]));
            ++keys;
        }
        ++i;
    }
    return keys == 1 ? key : 0;
}

std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

// The frame's update handlers that write an item's text (the others only enable and check).
using TextUpdate = void (CMainFrame::*)(CCmdUI*);
const std::map<UINT, TextUpdate> kTextUpdates = {
    {ID_PLAY_PAUSE, &CMainFrame::OnUpdatePause},
    {ID_PLAY_SPEED_LESS, &CMainFrame::OnUpdateSpeedLess},
    {ID_PLAY_SPEED_01, &CMainFrame::OnUpdateSpeedNormal},
    {ID_PLAY_SPEED_LAST_USED, &CMainFrame::OnUpdateSpeedLast},
    {ID_PLAY_SPEED_MORE, &CMainFrame::OnUpdateSpeedMore},
    {ID_PLAY_GO_TOLEFT, &CMainFrame::OnUpdateGoLeft},
    {ID_PLAY_GO_TORIGHT, &CMainFrame::OnUpdateGoRight},
    {ID_PLAY_GO_STEP_LESS, &CMainFrame::OnUpdatePrevStep},
    {ID_PLAY_GO_STEP_MORE, &CMainFrame::OnUpdateNextStep},
};

// Every item of the menu and its sub-menus, with the texts the frame writes into them, has an
// access key, and no two items of one menu share one (a submenu's item among them: Alt+V, V
// must open "&Video", not light another "V" item).
void ExpectAccessKeys(CMainFrame& frame, HMENU menu, const std::wstring& path)
{
    const int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        const auto update = kTextUpdates.find(::GetMenuItemID(menu, i));
        if (update != kTextUpdates.end()) {
            CCmdUI item;
            item.m_pMenu = CMenu::FromHandle(menu);
            item.m_nID = update->first;
            item.m_nIndex = static_cast<UINT>(i);
            item.m_nIndexMax = static_cast<UINT>(count);
            (frame.*(update->second))(&item);
        }
    }
    std::map<wchar_t, std::wstring> taken;
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        const UINT id = ::GetMenuItemID(menu, i);
        if (id == 0) {
            continue;  // a separator
        }
        wchar_t buffer[512] = {};
        ::GetMenuStringW(menu, static_cast<UINT>(i), buffer, 512, MF_BYPOSITION);
        const std::wstring text = buffer;
        if (id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_FILE1 + 15) {
            continue;  // the recent files, numbered by their list
        }
        const wchar_t key = AccessKey(text);
        EXPECT_NE(0, key) << Narrow(path) << " > " << Narrow(text) << " has no access key";
        if (key != 0) {
            const auto found = taken.find(key);
            EXPECT_TRUE(found == taken.end())
                << Narrow(path) << " > " << Narrow(text) << " takes " << char(key)
                << ", which " << Narrow(found == taken.end() ? L"" : found->second) << " has";
            taken.emplace(key, text);
        }
        if (HMENU sub = ::GetSubMenu(menu, i)) {
            ExpectAccessKeys(frame, sub, path.empty() ? text : path + L" > " + text);
        }
    }
}

// Every item of the program's menus, in each state that changes their texts, has an access key
// of its own in its menu: the main menu (the Go menu's frame steps, "Use previous step" and the
// other step items, "System mixer...", the speed entries as the frame writes them), the
// toolbar's drop-downs and the tray's menu.
TEST_F(MenuCommandStates, EveryMenuItemHasAnAccessKeyOfItsOwn)
{
    AppSettings().Item(SETT_SliderStep).SetStringValue(L"0:15");
    LoadStepList();
    struct State {
        const char* name;
        bool file;
        bool playing;
        bool paused;
        double speed;
    };
    const State states[] = {
        {"nothing open", false, false, false, 1.0},
        {"a file stopped", true, false, false, 1.0},
        {"a file at 3x", true, true, false, 3.0},
        {"a file paused at 0.5x", true, true, true, 0.5},
    };
    for (const State& state : states) {
        SCOPED_TRACE(state.name);
        PlaybackTestAccess(ThePlayback()).ReplaceOpenFile(state.file ? std::make_unique<playertest::FileDouble>()
                                                 : nullptr);
        PlaybackTestAccess(ThePlayback()).MarkStopped();
        if (state.playing) {
            PlaybackTestAccess(ThePlayback()).MarkPlaying();
            PlaybackTestAccess(ThePlayback()).MarkPaused(state.paused ? TRUE : FALSE);
        }
        ThePlayback().ChooseSpeed(state.speed);
        TheCommandStates().flags[kCmdPaused] = state.paused ? 1 : 0;
        const UINT resources[] = {IDR_MAINFRAME, IDR_MENU_VIDEO, IDR_MENU_BOOKMARKS,
                                  kTrayMenuResource};
        for (const UINT resource : resources) {
            HMENU menu = ::LoadMenuW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(resource));
            ASSERT_NE(menu, nullptr) << resource;
            if (resource == IDR_MAINFRAME) {
                ExpectAccessKeys(*frame, menu, L"");
            } else {
                // The drop-downs and the tray show their first popup; the tray writes its pause
                // item's text as the frame's.
                HMENU popup = ::GetSubMenu(menu, 0);
                for (int i = 0; resource == kTrayMenuResource && i < ::GetMenuItemCount(popup);
                     ++i) {
                    const UINT item = ::GetMenuItemID(popup, i);
                    wchar_t buffer[256] = {};
                    ::GetMenuStringW(popup, static_cast<UINT>(i), buffer, 256, MF_BYPOSITION);
                    const UINT command = TrayMenuCommand(item);
                    if (item != 0) {
                        ::ModifyMenuW(popup, static_cast<UINT>(i), MF_BYPOSITION | MF_STRING,
                                      command,
                                      TrayMenuItemText(command, buffer, state.paused, false, L"")
                                          .c_str());
                    }
                }
                ExpectAccessKeys(*frame, popup, std::to_wstring(resource));
            }
            ::DestroyMenu(menu);
        }
    }
    PlaybackTestAccess(ThePlayback()).ReplaceOpenFile(nullptr);
    PlaybackTestAccess(ThePlayback()).MarkStopped();
}

}  // namespace
