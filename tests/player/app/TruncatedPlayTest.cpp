// Runs of the program on copies of the sample presentation cut short, as a download that
// stopped leaves them: cut in the header, in the first data packet, in the middle of the data
// and in the index. Whatever data there is plays to its end, the position stays where the data
// ended, and then one message says in words that the file ends early: the box says the
// sentence, and its details begin with the code, the call and the source line.
#include "tests/player/PlayerTestEnv.h"
#include "tests/player/app/DamagedCopies.h"
#include "tests/support/TestEnv.h"
#include "tests/toolkit/common/RealInput.h"
#include "tests/player/EngineLibraryCheck.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cwchar>
#include <string>
#include <vector>

namespace {

using namespace playertest;

constexpr DWORD kStartMs = 30000;
constexpr double kSampleSeconds = 20.0;
constexpr wchar_t kEndsEarly[] = L"Mess: The file ends early or its data is damaged.";

std::wstring Quoted(const std::wstring& s) { return L"\"" + s + L"\""; }

TEST(TruncatedPlay, WhatIsTherePlaysThenOneMessageSaysTheFileEndsEarly)
{
    ASSERT_TRUE(EngineLibraryThere());
    const std::vector<char> whole = ReadAll(orvane::test::MediaPath(L"sample.wmv"));
    ASSERT_GT(whole.size(), 100000u);
    const AsfLayout layout = LayoutOf(whole);
    const uint64_t headerSize = layout.headerSize;
    const uint64_t packets = layout.packets;
    const uint64_t dataEnd = layout.dataEnd;
    ASSERT_LT(dataEnd, whole.size()) << "the sample has no index after its data";

    const struct {
        const wchar_t* name;
        uint64_t size;
        bool plays;
        double endLow, endHigh;   // where the play ends (seconds)
        const wchar_t* message;   // the message's first line; none when null
    } cuts[] = {
        {L"cut-in-header", headerSize / 2, false, 0, 0,
         L"may be corrupted or it may have an invalid video format"},
        {L"cut-in-first-packet", packets + 100, true, 0, 0.2, kEndsEarly},
        {L"cut-mid-data", packets + (dataEnd - packets) / 2, true, 6.0, 14.0, kEndsEarly},
        {L"cut-in-index", dataEnd + 40, true, kSampleSeconds - 0.3, kSampleSeconds + 0.3,
         nullptr},
    };
    for (const auto& cut : cuts) {
        SCOPED_TRACE(testing::Message() << std::string(cut.name, cut.name + wcslen(cut.name))
                                        << " at " << cut.size);
        const PlayerRun run = PrepareRun(cut.name, Engine::Real);
        const std::wstring file = run.dir + L"\\" + cut.name + L".wmv";
        WriteStart(file, whole, cut.size);
        CHandle process = StartPlayer(run, Quoted(file) + L" /P");
        ASSERT_NE(process, nullptr);
        HWND main = WaitMainWindow(GetProcessId(process), kStartMs);
        if (main == nullptr) {
            WaitPlayer(process, 0);
            FAIL() << "no main window";
        }
        // The end of the play, or the message of an open that failed.
        const wchar_t* last = cut.message != nullptr ? L"Mess: " : L"Stop at ";
        EXPECT_TRUE(WaitTrace(run, last, kStartMs + static_cast<DWORD>(kSampleSeconds * 1000)));
        if (cut.message != nullptr) {
            EXPECT_TRUE(WaitTrace(run, cut.message, kStartMs));
        }
        PostMessageW(main, WM_CLOSE, 0, 0);
        EXPECT_EQ(WaitPlayer(process, kStartMs), 0);

        const std::wstring trace = ReadTrace(run);
        size_t messages = 0;
        for (size_t at = trace.find(L"Mess: "); at != std::wstring::npos;
             at = trace.find(L"Mess: ", at + 1)) {
            ++messages;
        }
        EXPECT_EQ(messages, cut.message != nullptr ? 1u : 0u) << trace;
        if (!cut.plays) {
            EXPECT_EQ(trace.find(L"Play from"), std::wstring::npos) << trace;
            continue;
        }
        ExpectInOrder(trace, {L"Play from 0.000", L"Stop at "});
        const double end = NumberAfter(trace, L"Stop at ");
        EXPECT_GE(end, cut.endLow) << trace;
        EXPECT_LE(end, cut.endHigh) << trace;
        // It played up to there, in time, rather than ending where the reader met the cut.
        const double played =
        (LineTick(trace, L"Stop at ") - LineTick(trace, L"Play from 0.000")) / 1000.0;
        EXPECT_GE(played, end * 0.8) << trace;
        if (cut.message != nullptr) {
            ExpectInOrder(trace, {L"Stop at ", cut.message, L"System error code: 0xC00D002F"});
        }
    }
}

// The program's message box of that process once it shows (null when none shows in time).
HWND WaitBox(DWORD process, DWORD ms)
{
    const DWORD start = GetTickCount();
    do {
        HWND box = nullptr;
        while ((box = FindWindowExW(nullptr, box, L"#32770", nullptr)) != nullptr) {
            DWORD owner = 0;
            GetWindowThreadProcessId(box, &owner);
            wchar_t caption[64] = {};
            GetWindowTextW(box, caption, 64);
            if (owner == process && IsWindowVisible(box) &&
                wcscmp(caption, L"Orvane Presentation Player") == 0) {
                return box;
            }
        }
        Sleep(50);
    } while (GetTickCount() - start < ms);
    return nullptr;
}

// The box as the user sees it after a cut file from disk has played to its cut: one sentence;
// "Debug info >>" unfolds the details, which begin with the code, the call and the source line.
TEST(TruncatedPlay, TheBoxSaysTheSentenceAndItsDetailsHoldTheCodes)
{
    ASSERT_TRUE(EngineLibraryThere());
    const std::vector<char> whole = ReadAll(orvane::test::MediaPath(L"sample.wmv"));
    ASSERT_GT(whole.size(), 100000u);
    const AsfLayout layout = LayoutOf(whole);
    const PlayerRun run = PrepareRun(L"cut-box", Engine::Real);
    const std::wstring file = run.dir + L"\\cut-box.wmv";
    // A quarter of the data: both videos have pictures, so the only message is the cut's.
    WriteStart(file, whole, layout.packets + (layout.dataEnd - layout.packets) / 4);
    CHandle process = StartPlayer(run, Quoted(file) + L" /P", {L"ORVANE_MSGBOX_ANSWER="});
    ASSERT_NE(process, nullptr);
    HWND main = WaitMainWindow(GetProcessId(process), kStartMs);
    HWND box = WaitBox(GetProcessId(process), kStartMs + 10000);
    if (main == nullptr || box == nullptr) {
        WaitPlayer(process, 0);
        FAIL() << "no main window or no message box";
    }
    EXPECT_EQ(BoxMessage(box), L"The file ends early or its data is damaged.");
    HWND details = GetDlgItem(box, kBoxDetails);
    EXPECT_FALSE(IsWindowVisible(details)) << "the details start folded";

    RECT button = {};
    GetWindowRect(GetDlgItem(box, kBoxDetailsToggle), &button);
    namespace input = orvane::test::realinput;
    input::MoveAndButtons(POINT{(button.left + button.right) / 2, (button.top + button.bottom) / 2},
                          {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP});
    for (int i = 0; i < 100 && !IsWindowVisible(details); ++i) {
        Sleep(50);
    }
    EXPECT_TRUE(IsWindowVisible(details)) << "Debug info unfolds the details";
    const std::wstring codes = BoxControlText(box, kBoxDetails);
    EXPECT_EQ(codes.rfind(L"System error code: 0xC00D002F\r\nFunction: OnStatus (WMT_ERROR)\r\n"
                          L"Line ",
                          0),
              0u)
        << codes;

    PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(WaitTrace(run, L"Answ: ", kStartMs));
    PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitPlayer(process, kStartMs), 0);
    // The trace keeps the whole text.
    ExpectInOrder(ReadTrace(run),
                  {L"Stop at ", L"Mess: The file ends early or its data is damaged.",
                   L"System error code: 0xC00D002F", L"Answ: 1 IDOK"});
}

}  // namespace
