// The keyboard shortcuts in the program: QVP.exe started with changed "Shortcuts" runs the new
// key's command and nothing for the key its command lost, by real keys in the real frame; an
// entry with four keys is ignored and its command keeps its default key.
#include "tests/player/shell/ProgramSession.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using shelltest::CountOf;
using shelltest::Press;
using shelltest::ProgramSession;

constexpr DWORD kStepMs = 10000;

// Close (FILE_NEW) is always enabled, so every key that reaches it is traced.
const wchar_t* const kChangedShortcuts =
    L"<Shortcuts>"
    L"<el><Cmd>FileNew</Cmd><Key>4325387</Key></el>"         // Ctrl+B instead of Ctrl+N
    L"<el><Cmd>ViewVol</Cmd><Key>1,2,3,4325387</Key></el>"   // four keys: ignored
    L"</Shortcuts>";

bool WaitCount(const ProgramSession& s, const wchar_t* part, size_t count)
{
    return shelltest::WaitCount(s.run, part, count, kStepMs);
}

TEST(ShortcutProgram, ChangedShortcutsRunTheirNewCommandByRealKeys)
{
    ProgramSession s(L"accel-keys", L"", playertest::Engine::Fake, kChangedShortcuts);
    ASSERT_NE(s.main, nullptr);
    ASSERT_TRUE(playertest::WaitTrace(s.run, L"Init: shortcuts", kStepMs));
    s.Front();
    // Ctrl+N lost its command; Ctrl+B closes; the volume pane keeps no key from the ignored
    // entry, F8 still lowers the volume.
    Press('N', {VK_CONTROL});
    Press('B', {VK_CONTROL});
    EXPECT_TRUE(WaitCount(s, L"FILE_NEW bgn", 1));
    Press('B', {VK_CONTROL});
    EXPECT_TRUE(WaitCount(s, L"FILE_NEW bgn", 2));
    Press(VK_F8);
    EXPECT_TRUE(WaitCount(s, L"OPTIONS_VOLUME_DOWN bgn", 1));
    EXPECT_EQ(0, s.Close());
    const std::wstring trace = s.Trace();
    EXPECT_EQ(CountOf(trace, L"FILE_NEW bgn"), 2u) << "Ctrl+N ran nothing";
    EXPECT_EQ(CountOf(trace, L"VIEW_SHOW_VOL"), 0u) << "the four-key entry gave Ctrl+B nothing";
    // The stored differences are kept as they were.
    const std::string saved = s.SettingsText();
    EXPECT_NE(saved.find("<Key>4325387</Key>"), std::string::npos) << saved.substr(0, 4000);
}

}  // namespace
