// The properties dialog in the program with the real engine, opened by Alt+Enter: the sample
// file's tags, path, formats, grouped size and bit rate, and the same for the sample streamed
// from the local nginx peer (URL with any password masked, size, bit rate, "N/A" for date and
// current duration); "-" for the videos of a sound-only file; nothing with nothing open. Help
// leaves it open; OK, clicked or by Enter, ends it with the cancel result (traced by the frame).
#include "tests/player/shell/OpenDialogTestHelpers.h"
#include "tests/player/shell/ProgramSession.h"
#include "tests/player/shell/ShellDialogs.h"
#include "tests/player/shell/ShellSubclassTestShot.h"
#include "tests/player/shell/panes/ClipboardHelpers.h"
#include "tests/support/NetPeers.h"
#include "tests/support/TestEnv.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

using namespace shelltest;

constexpr wchar_t kTitle[] = L"Presentation properties";

// Alt+Enter with the frame in front.
HWND OpenDialog(ProgramSession& s)
{
    return OpenByKeys(s, kTitle, [] { Press(VK_RETURN, {VK_MENU}); });
}

// Once the program traced that the presentation or stream is open, the dialog by Alt+Enter;
// none (with the reason as a failure) when either does not come.
HWND OpenDialogWhenOpened(ProgramSession& s, const wchar_t* openedTrace)
{
    if (s.main == nullptr) {
        ADD_FAILURE() << "the program did not start";
        return nullptr;
    }
    if (!playertest::WaitTrace(s.run, openedTrace, kProgramStartMs)) {
        ADD_FAILURE() << "not opened: no \"" << std::wstring(openedTrace).c_str() << "\"";
        return nullptr;
    }
    ::Sleep(1000);
    HWND dialog = OpenDialog(s);
    ::Sleep(500);
    return dialog;
}

void Shoot(HWND dialog, const wchar_t* name)
{
    shelltest::Shot(name, Rect(dialog));
}

std::string TextOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

// The tags ffprobe saw in the generated file.
std::map<std::string, std::string> MediaTags(const char* name)
{
    std::map<std::string, std::string> tags;
    std::istringstream in(TextOf(std::string(std::getenv("ORVANE_MEDIA")) + "/" + name +
                                 ".tags.txt"));
    std::string line;
    while (std::getline(in, line)) {
        const size_t eq = line.find('=');
        if (eq != std::string::npos) {
            tags[line.substr(0, eq)] = line.substr(eq + 1);
        }
    }
    return tags;
}

uint64_t FileSize(const std::wstring& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) {
        return 0;
    }
    return (uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// Digits in threes with blanks between, written independently of the program's helper.
std::wstring Grouped(uint64_t value)
{
    std::wstring digits = std::to_wstring(value);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<size_t>(at), 1, L' ');
    }
    return digits;
}

std::string PeerUrl(const std::string& name, const std::string& path,
                    const std::string& userInfo = "")
{
    return "http://" + userInfo + "127.0.0.1:" +
           std::to_string(orvane::test::NetPeerPort(name)) + path;
}

// An entry of the program's recent-file list as its profile stores it (empty when none).
std::wstring RecentFileEntry(const wchar_t* entry)
{
    HKEY company = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Tamsel", 0, KEY_READ, &company) !=
        ERROR_SUCCESS) {
        return std::wstring();
    }
    std::wstring value;
    wchar_t program[256] = {};
    for (DWORD i = 0; value.empty() && ::RegEnumKeyW(company, i, program, 256) == ERROR_SUCCESS;
         ++i) {
        const std::wstring section = std::wstring(program) + L"\\Recent File List";
        wchar_t text[1024] = {};
        DWORD bytes = sizeof text;
        if (::RegGetValueW(company, section.c_str(), entry, RRF_RT_REG_SZ, nullptr, text,
                           &bytes) == ERROR_SUCCESS) {
            value = text;
        }
    }
    ::RegCloseKey(company);
    return value;
}

void ExpectTags(HWND dialog, std::map<std::string, std::string>& tags)
{
    EXPECT_EQ(ItemText(dialog, 1215), Wide(tags["title"]));
    EXPECT_EQ(ItemText(dialog, 1216), Wide(tags["artist"]));
    EXPECT_EQ(ItemText(dialog, 1217), Wide(tags["album"]));
    // The media writer keeps the year under "date", not "WM/Year": the field shows it from
    // there.
    EXPECT_EQ(ItemText(dialog, 1218), Wide(tags["date"]).substr(0, 4));
    EXPECT_EQ(ItemText(dialog, 1219), Wide(tags["comment"]));
}

// The kbit/s the dialog shows may come from a duration a few milliseconds off the probe's.
void ExpectRateNear(const std::wstring& shown, double bitsPerSecond)
{
    ASSERT_FALSE(shown.empty());
    const int kbit = std::stoi(shown);
    EXPECT_NEAR(kbit, bitsPerSecond / 1000, 1.0) << shown.c_str();
}

TEST(FilePropProgram, SampleFileShowsTagsGroupedSizeAndRateAndOkEndsAsCancel)
{
    const std::wstring path = orvane::test::MediaPath(L"sample.wmv");
    ProgramSession s(L"file-properties", Quoted(path), playertest::Engine::Real);
    HWND dialog = OpenDialogWhenOpened(s, L"File chars:");
    ASSERT_NE(dialog, nullptr);
    auto tags = MediaTags("sample.wmv");
    ExpectTags(dialog, tags);
    wchar_t full[MAX_PATH] = {};
    ::GetFullPathNameW(path.c_str(), MAX_PATH, full, nullptr);
    const std::wstring shownPath = ItemText(dialog, 1034);
    EXPECT_EQ(_wcsicmp(shownPath.c_str(), full), 0) << shownPath.c_str();
    // Sound, camera and screen all have their formats.
    for (int id : {1252, 1257, 1259}) {
        EXPECT_NE(ItemText(dialog, id), L"-") << id;
        EXPECT_NE(ItemText(dialog, id).find(L"; "), std::wstring::npos) << id;
    }
    const uint64_t size = FileSize(path);
    ASSERT_GT(size, 0u);
    EXPECT_EQ(ItemText(dialog, 1254), Grouped(size));
    EXPECT_FALSE(ItemText(dialog, 1253).empty()) << "the file's date";
    EXPECT_NE(ItemText(dialog, 1253), L"N/A");
    const double seconds = std::stoll(tags.at("duration_ms")) / 1000.0;
    ExpectRateNear(ItemText(dialog, 1261), static_cast<double>(size) * 8 / seconds);
    EXPECT_EQ(ItemText(dialog, 1258), L"20.0");
    EXPECT_EQ(ItemText(dialog, 1264), L"20.0");

    Shoot(dialog, L"shell-properties-file.bmp");

    // Help asks the program's help for this dialog (Wine's help finds no file and reports no
    // error either); the dialog stays.
    shelltest::Click(Centre(::GetDlgItem(dialog, 3)));
    ::Sleep(1500);
    EXPECT_TRUE(::IsWindowVisible(dialog));
    EXPECT_EQ(0u, CountOf(s.Trace(), L"Properties closed")) << "Help closed the dialog";
    // A click on OK ends the dialog with the cancel result.
    shelltest::Click(Centre(::GetDlgItem(dialog, IDOK)));
    EXPECT_TRUE(playertest::WaitTrace(s.run, L"Properties closed 2", 5000));
    EXPECT_EQ(0, s.Close());
    playertest::ExpectInOrder(s.Trace(), {L"Properties: file", L"Properties closed 2"});
}

// A presentation deep in folders with long names: the path field shows the file's name at its
// end with the root before an ellipsis where folders are left out; its tip (the pointer resting
// on it) shows the whole path, and Ctrl+C in it copies the whole path.
TEST(FilePropProgram, LongPathKeepsTheNameAndGivesTheWholePathInItsTipAndCopy)
{
    std::wstring folder = playertest::RunsDir();
    for (const wchar_t* name : {L"Lectures and talks of the spring term 2026",
                                L"Department of applied presentation studies",
                                L"Recordings of the Thursday seminar"}) {
        folder += L"\\";
        folder += name;
        ::CreateDirectoryW(folder.c_str(), nullptr);
    }
    const std::wstring name = L"seminar 12 - the long view.wmv";
    const std::wstring path = folder + L"\\" + name;
    ASSERT_TRUE(::CopyFileW(orvane::test::MediaPath(L"one-video.wmv").c_str(), path.c_str(),
                            FALSE));
    wchar_t full[MAX_PATH] = {};
    ASSERT_GT(::GetFullPathNameW(path.c_str(), MAX_PATH, full, nullptr), 0u);
    ProgramSession s(L"long-path-properties", Quoted(path), playertest::Engine::Real);
    HWND dialog = OpenDialogWhenOpened(s, L"File chars:");
    ASSERT_NE(dialog, nullptr);
    const std::wstring shown = ItemText(dialog, 1034);
    Shoot(dialog, L"shell-properties-long-path.bmp");
    const std::string seen(shown.begin(), shown.end());
    EXPECT_NE(shown.find(L"\u2026"), std::wstring::npos) << "an ellipsis where it is cut: " << seen;
    ASSERT_GT(shown.size(), name.size() + 1);
    EXPECT_EQ(shown.substr(shown.size() - name.size() - 1), L"\\" + name)
        << "the file's name at the end: " << seen;
    EXPECT_EQ(shown.substr(0, 3), std::wstring(full).substr(0, 3)) << "the drive first: " << seen;

    // The pointer resting on the field: its tip holds the whole path.
    const DWORD process = s.ProcessId();
    const POINT field = Centre(::GetDlgItem(dialog, 1034));
    MoveTo(POINT{field.x - 10, field.y});
    MoveTo(field);
    std::wstring tip;
    EXPECT_TRUE(WaitFor([&] { return _wcsicmp((tip = ShownTip(process)).c_str(), full) == 0; }))
        << "the tip: " << std::string(tip.begin(), tip.end());

    // Ctrl+C in the field: the whole path, not the shortened text.
    PutOnClipboard(L"before");
    Click(field);
    ::Sleep(300);
    Press('C', {VK_CONTROL});
    std::wstring copied;
    EXPECT_TRUE(WaitFor([&] { return _wcsicmp((copied = ClipboardText()).c_str(), full) == 0; }))
        << "copied: " << std::string(copied.begin(), copied.end());

    Press(VK_ESCAPE);
    EXPECT_TRUE(playertest::WaitTrace(s.run, L"Properties closed 2", 5000));
    EXPECT_EQ(0, s.Close());
}

TEST(FilePropProgram, StreamFromNginxShowsUrlSizeAndRate)
{
    const std::string url = PeerUrl("nginx", "/sample-video1.wmv");
    ProgramSession s(L"stream-properties", Wide(url), playertest::Engine::Real);
    HWND dialog = OpenDialogWhenOpened(s, L"URL opened:");
    ASSERT_NE(dialog, nullptr);
    auto tags = MediaTags("sample-video1.wmv");
    ExpectTags(dialog, tags);
    EXPECT_EQ(ItemText(dialog, 1034), Wide(url));
    EXPECT_EQ(ItemText(dialog, 1253), L"N/A");
    EXPECT_EQ(ItemText(dialog, 1264), L"N/A");
    const uint64_t size = FileSize(orvane::test::MediaPath(L"sample-video1.wmv"));
    EXPECT_EQ(ItemText(dialog, 1254), Grouped(size));
    const double seconds = std::stoll(tags.at("duration_ms")) / 1000.0;
    ExpectRateNear(ItemText(dialog, 1261), static_cast<double>(size) * 8 / seconds);
    EXPECT_EQ(ItemText(dialog, 1258), L"20.0");
    EXPECT_NE(ItemText(dialog, 1252), L"-") << "the stream's sound";
    EXPECT_NE(ItemText(dialog, 1257), L"-") << "the stream's first video";

    Shoot(dialog, L"shell-properties-stream.bmp");

    // Enter on OK, where the focus starts: the cancel result.
    Press(VK_RETURN);
    EXPECT_TRUE(playertest::WaitTrace(s.run, L"Properties closed 2", 5000));
    EXPECT_EQ(0, s.Close());
    playertest::ExpectInOrder(s.Trace(), {L"Properties: stream", L"Properties closed 2"});
}

// The user's password given in the URL never shows: the path has it masked.
TEST(FilePropProgram, StreamPasswordIsMaskedInThePath)
{
    const std::string url = PeerUrl("nginx_auth", "/sample-video1.wmv", "ann:s3cret@");
    ProgramSession s(L"stream-properties-auth", Wide(url), playertest::Engine::Real);
    HWND dialog = OpenDialogWhenOpened(s, L"URL opened:");
    ASSERT_NE(dialog, nullptr);
    const std::wstring path = ItemText(dialog, 1034);
    EXPECT_EQ(path.find(L"s3cret"), std::wstring::npos) << path.c_str();
    EXPECT_EQ(path, Wide(PeerUrl("nginx_auth", "/sample-video1.wmv", "****@")));
    Press(VK_RETURN);
    EXPECT_TRUE(playertest::WaitTrace(s.run, L"Properties closed 2", 5000));
    EXPECT_EQ(0, s.Close());
    // The URL joined the recent files, its password masked in the stored profile too.
    const std::wstring recent = RecentFileEntry(L"File1");
    EXPECT_EQ(recent, Wide(PeerUrl("nginx_auth", "/sample-video1.wmv", "****@")))
        << std::string(recent.begin(), recent.end());
}

// Nothing open: the command shows nothing (sent as the command itself, so that a lost key
// cannot pass for it).
TEST(FilePropProgram, NothingOpenShowsNoDialog)
{
    constexpr UINT kFileProperties = 32795;
    ProgramSession s(L"no-properties", L"", playertest::Engine::Real);
    ASSERT_NE(s.main, nullptr);
    ::PostMessageW(s.main, WM_COMMAND, kFileProperties, 0);
    EXPECT_EQ(WaitProcessDialog(::GetProcessId(s.process), kTitle, 2000), nullptr);
    EXPECT_EQ(0, s.Close());
    EXPECT_EQ(0u, CountOf(s.Trace(), L"Properties"));
}

// A presentation of sound only: both video formats show "-".
TEST(FilePropProgram, SoundOnlyFileShowsNoVideoFormats)
{
    const std::wstring path = orvane::test::MediaPath(L"audio-only.wma");
    ProgramSession s(L"sound-properties", Quoted(path), playertest::Engine::Real);
    HWND dialog = OpenDialogWhenOpened(s, L"File chars:");
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(ItemText(dialog, 1252), L"-");
    EXPECT_EQ(ItemText(dialog, 1257), L"-");
    EXPECT_EQ(ItemText(dialog, 1259), L"-");
    EXPECT_EQ(ItemText(dialog, 1254), Grouped(FileSize(path)));
    Press(VK_RETURN);
    EXPECT_TRUE(playertest::WaitTrace(s.run, L"Properties closed 2", 5000));
    EXPECT_EQ(0, s.Close());
}

}  // namespace
