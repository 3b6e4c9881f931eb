// The about box in the program: Help > About by the keyboard opens it over the frame with the
// program's icon and texts, Enter closes it, and the program goes on to end normally.
#include "tests/player/shell/ProgramSession.h"
#include "tests/player/shell/ShellDialogs.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace shelltest;

constexpr wchar_t kTitle[] = L"About Orvane Presentation Player";

TEST(AboutProgram, HelpAboutOpensTheBoxOverTheFrameAndEnterClosesIt)
{
    ProgramSession s(L"about-box", L"", playertest::Engine::Real);
    ASSERT_NE(s.main, nullptr);
    HWND dialog = nullptr;
    for (int attempt = 0; attempt < 2 && dialog == nullptr; ++attempt) {
        s.Front();
        ::Sleep(400);
        Press('H', {VK_MENU});
        ::Sleep(300);
        Press('A');
        dialog = WaitProcessDialog(::GetProcessId(s.process), kTitle, 5000);
        if (dialog == nullptr) {
            Press(VK_ESCAPE);
            Press(VK_ESCAPE);
        }
    }
    ASSERT_NE(dialog, nullptr) << "Help > About showed no box";
    EXPECT_EQ(ItemText(dialog, 1049), L"Orvane Presentation Player");
    EXPECT_EQ(ItemText(dialog, 1051), L"Version 1.0 (build 1020)");
    EXPECT_EQ(ItemText(dialog, 1060), L"https://www.orvane.example/player/");
    // Made without a parent, the box is still owned by the frame, which it disables.
    EXPECT_EQ(::GetWindow(dialog, GW_OWNER), s.main);
    EXPECT_FALSE(::IsWindowEnabled(s.main));

    Press(VK_RETURN);
    for (int i = 0; i < 60 && ::IsWindow(dialog); ++i) {
        ::Sleep(50);
    }
    EXPECT_FALSE(::IsWindow(dialog));
    EXPECT_TRUE(::IsWindowEnabled(s.main));
    EXPECT_EQ(0, s.Close());
}

}  // namespace
