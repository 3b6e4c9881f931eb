// Where the program's dialogs open: Jump to time, Properties, About and Open, each by its keys
// over a frame that is neither at the screen's corner nor centred on it, open centred on the
// frame (within the work area), as the settings dialog does; themed and classic.
#include "tests/player/PlayerTestEnv.h"
#include "tests/player/shell/ProgramSession.h"
#include "tests/player/shell/ShellDialogs.h"
#include "tests/player/shell/ShellSubclassTestShot.h"
#include "tests/support/TestEnv.h"
#include "tests/player/EngineLibraryCheck.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

namespace {

using namespace playertest;
using namespace shelltest;

POINT CentreOf(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

struct PlacementCase {
    const char* name;
    std::function<void()> keys;
};

TEST(DialogPlacement, DialogsOpenCentredOnTheFrame)
{
    ASSERT_TRUE(EngineLibraryThere());
    ProgramSession s(L"dialog-placement", Quoted(orvane::test::MediaPath(L"sample.wmv")),
                     Engine::Real);
    ASSERT_NE(s.main, nullptr);
    ASSERT_TRUE(s.WaitOpened());
    ::ShowWindow(s.main, SW_RESTORE);
    ::SetWindowPos(s.main, nullptr, 150, 90, 860, 620, SWP_NOZORDER);
    ::Sleep(500);
    const RECT frame = Rect(s.main);
    const POINT centre = CentreOf(frame);

    const PlacementCase cases[] = {
        {"jump", [] { Press('J', {VK_CONTROL}); }},
        {"properties", [] { Press(VK_RETURN, {VK_MENU}); }},
        {"about",
         [] {
             Press('H', {VK_MENU});
             ::Sleep(300);
             Press('A');
         }},
        {"open", [] { Press('O', {VK_CONTROL}); }},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (ClassicRun() && std::strcmp(c.name, "open") == 0) {
            // Wine's own file dialog aborts without visual styles, before any of ours draws.
            continue;
        }
        HWND dialog = OpenByKeys(s, nullptr, c.keys);
        ASSERT_NE(dialog, nullptr) << "the dialog opened";
        DialogGuard guard{dialog};
        // The open dialog places itself a moment after it shows.
        WaitFor([&] { return std::abs(CentreOf(Rect(dialog)).x - centre.x) <= 2; }, 3000);
        ::Sleep(300);
        const RECT r = Rect(dialog);
        const POINT at = CentreOf(r);
        std::printf("%s: dialog %ld,%ld-%ld,%ld, frame %ld,%ld-%ld,%ld\n", c.name, r.left, r.top,
                    r.right, r.bottom, frame.left, frame.top, frame.right, frame.bottom);
        EXPECT_NEAR(at.x, centre.x, 2);
        EXPECT_NEAR(at.y, centre.y, 2);
        EXPECT_EQ(::GetWindow(dialog, GW_OWNER), s.main);
        const std::wstring shot = std::wstring(L"dialog-centred-") +
                                  std::wstring(c.name, c.name + std::strlen(c.name)) +
                                  (ClassicRun() ? L"-classic.bmp" : L"-themed.bmp");
        Shot(shot.c_str(), frame);
        ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        EXPECT_TRUE(WaitFor([&] { return !::IsWindow(dialog); }, 5000));
        ::Sleep(300);
    }
    EXPECT_EQ(0, s.Close());
}

}  // namespace
