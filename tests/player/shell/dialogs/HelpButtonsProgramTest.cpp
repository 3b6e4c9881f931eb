// The Help buttons of the program's dialogs, and Help > Help Topics, with no help file beside
// the program (none comes with it): each says so in a box over its dialog, which stays open
// and usable, rather than doing nothing.
#include "tests/player/PlayerTestEnv.h"
#include "tests/player/shell/ProgramSession.h"
#include "tests/player/shell/ShellDialogs.h"
#include "tests/player/shell/ShellSubclassTestShot.h"
#include "tests/support/TestEnv.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace playertest;
using namespace shelltest;

constexpr wchar_t kBoxTitle[] = L"Orvane Presentation Player";
constexpr wchar_t kNoHelp[] = L"Help is not available: its file \"";
constexpr int kHelpButton = 3;

struct HelpCase {
    const char* name;
    std::function<HWND(ProgramSession&)> open;  // the dialog, in front
};

HWND ByKeys(ProgramSession& s, const std::function<void()>& keys)
{
    return OpenByKeys(s, nullptr, keys);
}

// The box the program shows over its dialog (null when none shows in time).
HWND WaitBox(DWORD process)
{
    return WaitProcessDialog(process, kBoxTitle, 10000);
}

// The program's dialogs with a Help button, each opened as a user does.
std::vector<HelpCase> HelpCases()
{
    return {
        {"jump", [](ProgramSession& p) { return ByKeys(p, [] { Press('J', {VK_CONTROL}); }); }},
        {"properties",
         [](ProgramSession& p) { return ByKeys(p, [] { Press(VK_RETURN, {VK_MENU}); }); }},
        {"settings", [](ProgramSession& p) { return OpenSettings(p); }},
        {"open URL",
         [](ProgramSession& p) {
             return ByKeys(p, [] { Press('O', {VK_CONTROL, VK_MENU}); });
         }},
        {"speed list",
         [](ProgramSession& p) {
             p.MenuKeys('P', {'S', 'E'});
             return WaitProcessDialog(p.ProcessId(), L"Speed List Editor", 5000);
         }},
    };
}

// Asks each dialog for help (`ask`, with the dialog in front) and expects the box that says no
// help comes with the player over it, the dialog going on after it.
void ExpectEachDialogSaysNoHelp(ProgramSession& s, const wchar_t* shotPrefix,
                                const std::function<void(HWND)>& ask)
{
    for (const HelpCase& c : HelpCases()) {
        SCOPED_TRACE(c.name);
        HWND dialog = c.open(s);
        ASSERT_NE(dialog, nullptr) << "the dialog opened";
        DialogGuard guard{dialog};
        ::SetForegroundWindow(dialog);
        WaitFor([&] { return ::GetForegroundWindow() == dialog; }, 2000);
        ::Sleep(300);
        ask(dialog);
        HWND box = WaitBox(s.ProcessId());
        ASSERT_NE(box, nullptr) << "Help said nothing";
        EXPECT_EQ(BoxMessage(box).rfind(kNoHelp, 0), 0u);
        EXPECT_EQ(::GetWindow(box, GW_OWNER), dialog) << "the box stands over its dialog";
        RECT both{};
        const RECT dialogRect = Rect(dialog);
        const RECT boxRect = Rect(box);
        ::UnionRect(&both, &dialogRect, &boxRect);
        Shot((shotPrefix + std::wstring(c.name, c.name + std::strlen(c.name)) + L".bmp").c_str(),
             both);
        ::PostMessageW(box, WM_COMMAND, IDOK, 0);
        EXPECT_TRUE(WaitFor([&] { return !::IsWindow(box); }, 5000));
        EXPECT_TRUE(::IsWindowEnabled(dialog)) << "the dialog goes on";
        ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        EXPECT_TRUE(WaitFor([&] { return !::IsWindow(dialog); }, 5000));
        ::Sleep(300);
    }
}

TEST(HelpButtons, EachSaysThatNoHelpComesWithThePlayer)
{
    // Real boxes: the test reads them.
    ProgramSession s(L"help-buttons", Quoted(orvane::test::MediaPath(L"sample.wmv")),
                     Engine::Fake, L"", {L"ORVANE_MSGBOX_ANSWER="});
    ASSERT_NE(s.main, nullptr);
    ASSERT_TRUE(s.WaitOpened());
    ExpectEachDialogSaysNoHelp(s, L"help-",
                               [](HWND dialog) { ClickOn(::GetDlgItem(dialog, kHelpButton)); });

    // The Help menu's topics say the same over the frame.
    s.MenuKeys('H', {'H'});
    HWND box = WaitBox(s.ProcessId());
    ASSERT_NE(box, nullptr) << "Help Topics said nothing";
    EXPECT_EQ(BoxMessage(box).rfind(kNoHelp, 0), 0u);
    ::PostMessageW(box, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(WaitFor([&] { return !::IsWindow(box); }, 5000));
    EXPECT_EQ(0, s.Close());
    EXPECT_EQ(CountOf(s.Trace(), L"Mess: Help is not available"), 6u);
}

// F1 in a dialog does what its Help button does, whichever of its controls has the focus.
TEST(HelpButtons, F1InADialogDoesWhatItsHelpButtonDoes)
{
    ProgramSession s(L"help-f1", Quoted(orvane::test::MediaPath(L"sample.wmv")), Engine::Fake,
                     L"", {L"ORVANE_MSGBOX_ANSWER="});
    ASSERT_NE(s.main, nullptr);
    ASSERT_TRUE(s.WaitOpened());
    ExpectEachDialogSaysNoHelp(s, L"help-f1-", [](HWND) { Press(VK_F1); });
    EXPECT_EQ(0, s.Close());
    EXPECT_EQ(CountOf(s.Trace(), L"Mess: Help is not available"), 5u)
        << "one box for each dialog, none for the frame behind it";
}

}  // namespace
