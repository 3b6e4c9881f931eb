// The jump-to-time dialog in the program with the real engine: Ctrl+J on the open sample, a
// typed time and Enter seek there once, and the time is stored first in "JumpTimes" at exit in
// place of its equal; a cancelled dialog seeks nothing.
#include "tests/player/shell/dialogs/JumpDlgTestKeys.h"
#include "tests/player/shell/ProgramSession.h"
#include "tests/player/shell/ShellDialogs.h"
#include "tests/support/TestEnv.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace shelltest;

constexpr wchar_t kTitle[] = L"Jump to time";

// Ctrl+J with the frame in front; the dialog, or none.
HWND OpenDialog(ProgramSession& s)
{
    return OpenByKeys(s, kTitle, [] { Press('J', {VK_CONTROL}); });
}

TEST(JumpDialogProgram, TypedTimeSeeksOnceAndIsStoredFirst)
{
    ProgramSession s(L"jump-dialog", Quoted(orvane::test::MediaPath(L"sample.wmv")),
                     playertest::Engine::Real, L"<JumpTimes>0:10,5,1:00</JumpTimes>");
    ASSERT_NE(s.main, nullptr);
    ASSERT_TRUE(playertest::WaitTrace(s.run, L"File chars:", kProgramStartMs));
    ::Sleep(1000);

    // Cancelled: no seek.
    ASSERT_NE(OpenDialog(s), nullptr);
    ::Sleep(300);
    Press(VK_ESCAPE);
    ::Sleep(500);
    EXPECT_EQ(0u, CountOf(s.Trace(), L"Seek ")) << "a cancelled dialog seeks nothing";

    // A typed time with a decimal comma: the position goes there.
    ASSERT_NE(OpenDialog(s), nullptr);
    ::Sleep(300);
    jumptest::Retype(L"0:05,25");
    Press(VK_RETURN);
    EXPECT_TRUE(playertest::WaitTrace(s.run, L"Seek 5.250", 10000));

    EXPECT_EQ(0, s.Close());
    EXPECT_EQ(1u, CountOf(s.Trace(), L"Seek ")) << "one jump, one seek";
    EXPECT_EQ(L"0:05.25,0:10,5,1:00", SavedSetting(s.run, L"JumpTimes"));
}

}  // namespace
