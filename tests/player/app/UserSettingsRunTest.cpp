// Runs of the program with what users bring along: a presentation named in Cyrillic, Chinese and
// an emoji in a folder with spaces (its name in the trace as written), a settings folder that
// turned read-only (the message at exit), a hand-edited window placement and bookmark column
// width far off the screens (fitted, not saved back), a backup an older version wrote with the
// proxy password in clear (in clear nowhere while the program runs), and the debug-information
// file (no proxy secret in it, not even protected); a value of the wrong type in the settings
// (that setting alone reset), a proxy password an older version wrote in clear (protected
// from the start, in the copy of a damaged file too), a well-formed settings file in UTF-16 of
// either byte order, with or without a byte-order mark (read as it is), and a settings file
// another program held at start (never written over).
#include "tests/player/KeptNowhere.h"
#include "tests/player/app/DebugFilesRun.h"
#include "tests/player/PlayerTestEnv.h"
#include "tests/player/ReadOnlyFolder.h"
#include "tests/player/shell/ShellDialogs.h"
#include "tests/player/shell/ShellSubclassTestShot.h"
#include "tests/player/shell/ShellWindows.h"
#include "tests/support/TestEnv.h"
#include "tests/toolkit/common/RealInput.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace playertest;

constexpr DWORD kStartMs = 30000;

std::wstring Quoted(const std::wstring& s) { return L"\"" + s + L"\""; }

std::string Narrow(const std::wstring& text)
{
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()),
                                      nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(n > 0 ? n : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(), n,
                        nullptr, nullptr);
    return bytes;
}

void WriteText(const std::wstring& path, const std::string& bytes)
{
    if (FILE* f = _wfopen(path.c_str(), L"wb")) {
        fwrite(bytes.data(), 1, bytes.size(), f);
        fclose(f);
    }
}

std::string SettingsXml(const std::string& members)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<QVRSettRoot Vers=\"1.0\"><Settings>"
           "<QVRSettVers>1.0</QVRSettVers>" +
           members + "</Settings></QVRSettRoot>";
}

// "Networking" as a version that kept the proxy password in clear wrote it (its port and the
// password's opening tag as given).
std::string ClearProxy(const char* user, const char* password, const char* port = "3128",
                       const char* passwordTag = "<Password>")
{
    return std::string("<Networking><Proxy><el><Protocol>HTTP</Protocol><ProxyType>manual"
                       "</ProxyType><Server>proxy.lan</Server><Port>") +
           port + "</Port><ByPass></ByPass><UserName>" + user + "</UserName>" + passwordTag +
           password +
           "</Password></el><el><Protocol>RTSP</Protocol><ProxyType>auto</ProxyType><Server>"
           "</Server><Port>554</Port><ByPass></ByPass><UserName></UserName><Password></Password>"
           "</el></Proxy></Networking>";
}

enum class FileEncoding { kUtf8, kUtf16WithMark, kUtf16, kUtf16BigEndianWithMark, kUtf16BigEndian };

bool BigEndian(FileEncoding encoding)
{
    return encoding == FileEncoding::kUtf16BigEndianWithMark ||
           encoding == FileEncoding::kUtf16BigEndian;
}

// The file's bytes in the encoding (its XML declaration says which); the text is ASCII.
std::string Encoded(const std::string& xml, FileEncoding encoding)
{
    if (encoding == FileEncoding::kUtf8) {
        return xml;
    }
    std::string text = xml;
    const size_t declared = text.find("encoding=\"UTF-8\"");
    if (declared != std::string::npos) {
        text.replace(declared, 16, "encoding=\"UTF-16\"");
    }
    const bool big = BigEndian(encoding);
    std::string bytes;
    if (encoding == FileEncoding::kUtf16WithMark) {
        bytes = "\xFF\xFE";
    } else if (encoding == FileEncoding::kUtf16BigEndianWithMark) {
        bytes = "\xFE\xFF";
    }
    for (const char c : text) {
        bytes += big ? '\0' : c;
        bytes += big ? c : '\0';
    }
    return bytes;
}

// The bytes of a file written so, back as the text (the ASCII of a UTF-16 file).
std::string Decoded(const std::string& bytes, FileEncoding encoding)
{
    if (encoding == FileEncoding::kUtf8) {
        return bytes;
    }
    std::string text;
    for (size_t i = encoding == FileEncoding::kUtf16WithMark ? 2 : 0; i + 1 < bytes.size();
         i += 2) {
        text += bytes[i + 1] == 0 ? bytes[i] : '?';
    }
    return text;
}

// The member's text in the settings file (empty when absent).
std::string Member(const std::string& xml, const std::string& record, const std::string& name)
{
    const size_t in = xml.find("<" + record + ">");
    if (in == std::string::npos) {
        return std::string();
    }
    const size_t at = xml.find("<" + name + ">", in);
    if (at == std::string::npos || at > xml.find("</" + record + ">", in)) {
        return std::string();
    }
    const size_t start = at + name.size() + 2;
    return xml.substr(start, xml.find('<', start) - start);
}

void CloseAndWait(const CHandle& process, HWND main)
{
    PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitPlayer(process, kStartMs), 0);
}

std::string TraceBytes(const PlayerRun& run)
{
    const std::wstring folder = run.settings + L"\\DebInfo";
    WIN32_FIND_DATAW found;
    std::wstring newest;
    HANDLE search = FindFirstFileW((folder + L"\\QVR_trc_*.txt").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            newest = std::max(newest, folder + L"\\" + found.cFileName);
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    return newest.empty() ? std::string() : FileBytes(newest);
}

}  // namespace

// A presentation whose folder and name hold spaces, Cyrillic and Chinese letters and an emoji
// (outside the 16-bit range): the trace names it exactly as written, in UTF-8 behind a
// byte-order mark, with CR LF lines.
TEST(UserSettingsRun, NameInAnyScriptIsTracedAsWritten)
{
    const PlayerRun run = PrepareRun(L"names", Engine::Fake);
    const std::wstring folder =
        run.dir + L"\\Vortr\u00e4ge & \u0414\u043e\u043a\u043b\u0430\u0434\u044b 2026";
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    const std::wstring file =
        folder + L"\\\u041b\u0435\u043a\u0446\u0438\u044f \u8bb2\u5ea7 \U0001F393.wmv";
    ASSERT_TRUE(CopyFileW(orvane::test::MediaPath(L"sample.wmv").c_str(), file.c_str(), FALSE));
    CHandle process = StartPlayer(run, Quoted(file) + L" /P");
    ASSERT_NE(process, nullptr);
    EXPECT_TRUE(WaitTrace(run, L"FakeEngine: Play", kStartMs));
    HWND main = WaitMainWindow(GetProcessId(process), kStartMs);
    ASSERT_NE(main, nullptr);
    CloseAndWait(process, main);

    const std::string bytes = TraceBytes(run);
    EXPECT_EQ(bytes.rfind("\xEF\xBB\xBF", 0), 0u) << "UTF-8, marked for Notepad";
    EXPECT_NE(bytes.find(Narrow(file)), std::string::npos) << bytes;
    const std::wstring trace = ReadTrace(run);
    ExpectInOrder(trace, {L"Open \"" + file, L"File open: ", L"FakeEngine: Play"});
    EXPECT_EQ(trace.find(L"\\???"), std::wstring::npos) << "no name lost to question marks";
    // Every line ends in CR LF: no lone line feed.
    for (size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 1)) {
        ASSERT_TRUE(at > 0 && bytes[at - 1] == '\r') << "a lone line feed at byte " << at;
    }
}

// The settings folder turned read-only while the program ran: at exit the box says where the
// settings could not be saved, why, that this session's changes are lost and nothing else, in
// words for the user; the settings file keeps what it held.
TEST(UserSettingsRun, ReadOnlySettingsFolderAtExitSaysWhatIsLost)
{
    ReadOnlyFolder::Free(RunsDir() + L"\\read-only\\settings");
    const PlayerRun run = PrepareRun(L"read-only", Engine::Fake);
    const std::wstring file = run.settings + L"\\QVPSettings.xml";
    const std::string before = SettingsXml("<PlayVol>0.5</PlayVol>");
    WriteText(file, before);
    CHandle process = StartPlayer(run, L"", {L"ORVANE_MSGBOX_ANSWER="});
    ASSERT_NE(process, nullptr);
    HWND main = WaitMainWindow(GetProcessId(process), kStartMs);
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(WaitTrace(run, L"Init: shown", kStartMs));

    ReadOnlyFolder readOnly(run.settings);
    ASSERT_EQ(readOnly.error, L"") << "no read-only folder to test with";
    PostMessageW(main, WM_CLOSE, 0, 0);
    HWND box = shelltest::WaitProcessDialog(GetProcessId(process), nullptr, kStartMs);
    ASSERT_NE(box, nullptr) << "no message at exit";
    RECT boxRect{};
    GetWindowRect(box, &boxRect);
    shelltest::SettledPixels(box, 8, 0);  // the details painted
    shelltest::Shot(L"settings-not-saved.bmp", boxRect);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(WaitPlayer(process, kStartMs), 0);
    EXPECT_TRUE(readOnly.Release());

    const std::wstring trace = ReadTrace(run);
    const size_t at = trace.find(L"Mess: Your settings could not be saved to \"" + file + L"\".");
    ASSERT_NE(at, std::wstring::npos) << Narrow(trace);
    const std::wstring shown = trace.substr(at, trace.find(L"Answ: ", at) - at);
    for (const wchar_t* said :
         {L"Reason: Access denied", L"read-only", L"changes made to the settings in this session are lost",
          L"Nothing else is lost: the file keeps the settings saved before"}) {
        EXPECT_NE(shown.find(said), std::wstring::npos) << Narrow(said) << " in\n" << Narrow(shown);
    }
    for (const wchar_t* developer :
         {L"System error code", L"Function:", L"CreateFile", L"CopyFile", L".tmp", L"firewall"}) {
        EXPECT_EQ(shown.find(developer), std::wstring::npos) << Narrow(shown);
    }
    EXPECT_NE(trace.find(L"Save Sett Err: "), std::wstring::npos) << "the trace keeps the call";
    EXPECT_EQ(FileBytes(file), before) << "the settings saved before are kept";
}

// A hand-edited settings file with a window placement of +-2^31 and a bookmark column of
// 99,999,999 pixels: the window lands on the screen with its close button, the bookmark list
// shows its time and name columns, both are traced, and neither is saved back.
TEST(UserSettingsRun, PlacementAndColumnOffTheScreensAreFittedAndNotSavedBack)
{
    const PlayerRun run = PrepareRun(L"off-screen", Engine::Fake);
    const std::string screen = std::to_string(GetSystemMetrics(SM_CXSCREEN)) + "," +
                               std::to_string(GetSystemMetrics(SM_CYSCREEN));
    const std::string placement = screen + ",m,-2147483648,-2147483648,2147483647,2147483647";
    WriteText(run.settings + L"\\QVPSettings.xml",
              SettingsXml("<WndStates><MainWnd><WndPls>" + placement +
                          "</WndPls></MainWnd><BMWnd><Cols>99999999,69,60</Cols></BMWnd>"
                          "</WndStates>"));
    CHandle process = StartPlayer(run, L"");
    ASSERT_NE(process, nullptr);
    HWND main = WaitMainWindow(GetProcessId(process), kStartMs);
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(WaitTrace(run, L"Init: shown", kStartMs));
    HWND list = nullptr;
    shelltest::WaitFor([&] { return (list = BookmarkList(main)) != nullptr; }, 10000);
    ASSERT_NE(list, nullptr) << "the bookmark pane shows its list";
    shelltest::WaitFor([&] { return Header_GetItemCount(ListView_GetHeader(list)) == 3; }, 10000);
    Sleep(500);

    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    RECT window{};
    GetWindowRect(main, &window);
    shelltest::Shot(L"placement-fitted.bmp", window);
    EXPECT_GE(window.left, work.left);
    EXPECT_GE(window.top, work.top);
    EXPECT_LE(window.right, work.right) << "the close button on the screen";
    EXPECT_LE(window.bottom, work.bottom);
    EXPECT_GT(window.right - window.left, (work.right - work.left) / 2) << "the room it asked";

    RECT client{};
    GetClientRect(list, &client);
    const int number = ListView_GetColumnWidth(list, 0);
    const int time = ListView_GetColumnWidth(list, 1);
    EXPECT_GT(number, 0);
    EXPECT_LT(number, 200) << "the number column at its default";
    EXPECT_GT(time, 0);
    EXPECT_LT(number + time, client.right) << "time and name shown";
    CloseAndWait(process, main);

    const std::wstring trace = ReadTrace(run);
    const std::wstring wplacement(placement.begin(), placement.end());
    EXPECT_NE(trace.find(L"WndPls " + wplacement + L": off the monitors, placed at "),
              std::wstring::npos)
        << Narrow(trace);
    EXPECT_NE(trace.find(L"SETT BMWnd Cols=99999999,69,60 wider than the screens"),
              std::wstring::npos);
    const std::string saved = FileBytes(run.settings + L"\\QVPSettings.xml");
    const std::string savedPlacement = Member(saved, "MainWnd", "WndPls");
    EXPECT_EQ(savedPlacement.rfind(screen + ",m,", 0), 0u) << saved;
    EXPECT_EQ(savedPlacement.find("2147483647"), std::string::npos) << saved;
    EXPECT_EQ(savedPlacement.find("2147483648"), std::string::npos) << saved;
    const std::string savedColumns = Member(saved, "BMWnd", "Cols");
    EXPECT_FALSE(savedColumns.empty()) << saved;
    EXPECT_EQ(savedColumns.find("99999999"), std::string::npos) << saved;
}

// The settings file damaged and its backup written by a version that kept the proxy password in
// clear: the program restores the backup, and while it runs no file of the run, the prefix or
// HOME holds the password in clear (nor after it ended).
TEST(UserSettingsRun, BackupOfAnOlderVersionLeavesNoClearPasswordWhileRunning)
{
    const char kSecret[] = "pw-Bak86Restore";
    const PlayerRun run = PrepareRun(L"bak-password", Engine::Fake);
    const std::wstring file = run.settings + L"\\QVPSettings.xml";
    WriteText(file, "<QVRSettRoot><Settings><PlayVol>unterminated");
    WriteText(file + L".bak", SettingsXml("<PlayVol>0.4</PlayVol>" + ClearProxy("m.weber", kSecret)));
    CHandle process = StartPlayer(run, L"");
    ASSERT_NE(process, nullptr);
    HWND main = WaitMainWindow(GetProcessId(process), kStartMs);
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(WaitTrace(run, L"Init: shown", kStartMs));
    const std::wstring secret(kSecret, kSecret + sizeof kSecret - 1);
    ExpectKeptNowhere(secret, L"pw-MarkerBakRun86", run.dir, "while running ");
    EXPECT_NE(FileBytes(file).find(">dpapi:"), std::string::npos) << "kept protected";
    EXPECT_NE(FileBytes(file + L".bak").find(">dpapi:"), std::string::npos);
    CloseAndWait(process, main);
    ExpectKeptNowhere(secret, L"pw-MarkerBakEnd86", run.dir, "after the run ");
    ExpectInOrder(ReadTrace(run), {L"will try to restore", L"Init: shown", L"Exit: settings saved"});
}

// A settings file holding one value of the wrong type (a word where the layout's number goes)
// beside the last session's other settings: the program keeps those, not the older backup's,
// says in its box which setting took its default and where the file as it was is kept, and
// writes the file again without the value.
TEST(UserSettingsRun, ValueOfTheWrongTypeCostsThatSettingOnly)
{
    const PlayerRun run = PrepareRun(L"wrong-type", Engine::Fake);
    const std::wstring file = run.settings + L"\\QVPSettings.xml";
    const std::string damaged =
        SettingsXml("<PlayVol>0.4</PlayVol><VideoViewMode>two</VideoViewMode>"
                    "<BMViewMode>2</BMViewMode><ShowLevelPeaks>0</ShowLevelPeaks>");
    WriteText(file, damaged);
    WriteText(file + L".bak", SettingsXml("<PlayVol>0.9</PlayVol><BMViewMode>1</BMViewMode>"));
    CHandle process = StartPlayer(run, L"", {L"ORVANE_MSGBOX_ANSWER="});
    ASSERT_NE(process, nullptr);
    HWND box = shelltest::WaitProcessDialog(GetProcessId(process), nullptr, kStartMs);
    ASSERT_NE(box, nullptr) << "no message at start";
    RECT boxRect{};
    GetWindowRect(box, &boxRect);
    // Shown before the main window: taken once it has painted (most of it no longer black).
    shelltest::WaitFor(
        [&] {
            const std::vector<DWORD> pixels = shelltest::ScreenPixels(boxRect);
            const auto black = std::count_if(pixels.begin(), pixels.end(),
                                             [](DWORD p) { return (p & 0xFFFFFF) == 0; });
            return !pixels.empty() && static_cast<size_t>(black) < pixels.size() / 2;
        },
        10000);
    shelltest::Shot(L"settings-value-reset.bmp", boxRect);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    HWND main = WaitMainWindow(GetProcessId(process), kStartMs);
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(WaitTrace(run, L"Init: shown", kStartMs));
    CloseAndWait(process, main);

    const std::wstring trace = ReadTrace(run);
    const size_t at = trace.find(L"Mess: Settings file \"" + file + L"\" is invalid");
    ASSERT_NE(at, std::wstring::npos) << Narrow(trace);
    const std::wstring shown = trace.substr(at, trace.find(L"Answ: ", at) - at);
    for (const std::wstring& said :
         {std::wstring(L"the value of the setting \"VideoViewMode\" cannot be read"),
          std::wstring(L"uses its default value instead and keeps all other settings"),
          L"A copy of the damaged file was kept as \"" + file + L".bad\""}) {
        EXPECT_NE(shown.find(said), std::wstring::npos) << Narrow(said) << " in\n" << Narrow(shown);
    }
    EXPECT_EQ(trace.find(L"will try to restore"), std::wstring::npos) << "the backup is not taken";
    EXPECT_EQ(FileBytes(file + L".bad"), damaged) << "the file as it was is kept";
    const std::string saved = FileBytes(file);
    for (const char* kept : {"<PlayVol>0.4</PlayVol>", "<BMViewMode>2</BMViewMode>",
                             "<ShowLevelPeaks>0</ShowLevelPeaks>",
                             "<VideoViewMode>3</VideoViewMode>"}) {
        EXPECT_NE(saved.find(kept), std::string::npos) << kept << " in\n" << saved;
    }
}

// A proxy password an older version wrote in clear, in a file that is not damaged, in one
// that is, in one holding a value of the wrong type (in the file, or inside "Networking" beside
// it: the port, which alone takes its default, told once), in one written in UTF-16 with or
// without a byte-order mark, and in one whose password element keeps its blanks: from the
// start on, the settings file and its backup hold it protected, the copy kept of a damaged
// file too, and no file of the run, the prefix or HOME holds it in clear; after the run neither.
TEST(UserSettingsRun, OlderClearPasswordIsInClearNowhereFromTheStart)
{
    const std::string cut = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<QVRSettRoot><Settings>"
                            "<PlayVol>0.4</PlayVol>%s";
    const char kPreserve[] = "<Password xml:space=\"preserve\">";
    const struct {
        const wchar_t* name;
        const char* secret;
        std::string file;     // with "%s" for "Networking" holding the secret
        const char* port;     // the HTTP proxy's port as the file gives it
        const char* tag;      // the password's opening tag
        FileEncoding encoding;
        const wchar_t* copy;  // the copy of a damaged file, or none
        const wchar_t* told;  // the setting the box names, or none
    } cases[] = {
        {L"older-clear", "pw-Old93Start", SettingsXml("<PlayVol>0.4</PlayVol>%s"), "3128",
         "<Password>", FileEncoding::kUtf8, nullptr, nullptr},
        {L"damaged-clear", "pw-Bad93Copy", cut, "3128", "<Password>", FileEncoding::kUtf8,
         L".bad", nullptr},
        {L"wrong-type-clear", "pw-Val93Copy",
         SettingsXml("<PlayVol>0.4</PlayVol><HKG_Use>yes</HKG_Use>%s"), "3128", "<Password>",
         FileEncoding::kUtf8, L".bad", L"HKG_Use"},
        {L"wrong-port-clear", "pw-Port94Eighty", SettingsXml("<PlayVol>0.4</PlayVol>%s"), "eighty",
         "<Password>", FileEncoding::kUtf8, L".bad", L"Networking/Proxy/Port"},
        {L"utf16-mark-clear", "pw-U16m95Bom", cut, "3128", "<Password>",
         FileEncoding::kUtf16WithMark, L".bad", nullptr},
        {L"utf16-clear", "pw-U16n96Raw", cut, "3128", "<Password>", FileEncoding::kUtf16, L".bad",
         nullptr},
        {L"preserve-clear", "pw-Keep97Blank", cut, "3128", kPreserve, FileEncoding::kUtf8,
         L".bad", nullptr},
    };
    // They run side by side (each with its own settings), so that one search of the prefix,
    // which takes most of the time, covers them while they run.
    std::vector<std::wstring> secrets;
    std::vector<std::wstring> runDirs;
    std::vector<PlayerRun> runs;
    std::vector<CHandle> processes;
    std::vector<HWND> mains;
    for (const auto& c : cases) {
        SCOPED_TRACE(Narrow(c.name));
        runs.push_back(PrepareRun(c.name, Engine::Fake));
        const PlayerRun& run = runs.back();
        runDirs.push_back(run.dir);
        secrets.emplace_back(c.secret, c.secret + std::strlen(c.secret));
        std::string xml = c.file;
        xml.replace(xml.find("%s"), 2, ClearProxy("m.weber", c.secret, c.port, c.tag));
        WriteText(run.settings + L"\\QVPSettings.xml", Encoded(xml, c.encoding));
        processes.push_back(StartPlayer(run, L""));
        ASSERT_NE(processes.back(), nullptr);
    }
    for (size_t i = 0; i < processes.size(); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(Narrow(c.name));
        const PlayerRun& run = runs[i];
        mains.push_back(WaitMainWindow(GetProcessId(processes[i]), kStartMs));
        ASSERT_NE(mains.back(), nullptr);
        ASSERT_TRUE(WaitTrace(run, L"Init: shown", kStartMs));
        const std::wstring file = run.settings + L"\\QVPSettings.xml";
        const std::string settings = FileBytes(file);
        EXPECT_EQ(settings.find(c.secret), std::string::npos) << settings;
        if (c.file.rfind("<?xml", 0) == 0 && c.file != cut) {
            // Read (but for the wrong value): the password is kept, protected, the backup too.
            EXPECT_NE(settings.find(">dpapi:"), std::string::npos) << settings;
            EXPECT_NE(settings.find("<PlayVol>0.4</PlayVol>"), std::string::npos) << settings;
            const std::string backup = FileBytes(file + L".bak");
            EXPECT_EQ(backup.find(c.secret), std::string::npos) << backup;
        }
        if (c.copy != nullptr) {
            const std::string copy = Decoded(FileBytes(file + c.copy), c.encoding);
            EXPECT_EQ(copy.find(c.secret), std::string::npos) << copy;
            EXPECT_NE(copy.find(std::string(c.tag) + "dpapi:"), std::string::npos) << copy;
            EXPECT_NE(copy.find(std::string("<Port>") + c.port + "</Port>"), std::string::npos)
                << "kept as it was: " << copy;
        }
        const std::wstring trace = ReadTrace(run);
        const size_t at = trace.find(L"Mess: Settings file \"" + file + L"\" is invalid");
        if (c.told != nullptr) {
            EXPECT_NE(at, std::wstring::npos) << "no box: " << Narrow(trace);
        }
        if (c.told != nullptr && at != std::wstring::npos) {
            const std::wstring shown = trace.substr(at, trace.find(L"Answ: ", at) - at);
            EXPECT_NE(shown.find(L"the value of the setting \"" + std::wstring(c.told) +
                                 L"\" cannot be read"),
                      std::wstring::npos)
                << Narrow(shown);
            EXPECT_EQ(trace.find(L"Mess: ", at + 1), std::wstring::npos) << "told once";
        }
        if (std::string(c.port) == "eighty") {
            EXPECT_NE(settings.find("<Port>80</Port>"), std::string::npos) << "its default";
            EXPECT_NE(settings.find("<Server>proxy.lan</Server>"), std::string::npos)
                << "the rest of the proxy kept";
        }
    }
    ExpectKeptNowhere(secrets, L"pw-MarkerStart93", runDirs, "while running ");
    for (size_t i = 0; i < processes.size(); ++i) {
        CloseAndWait(processes[i], mains[i]);
    }
    ExpectKeptNowhere(secrets, L"pw-MarkerEnd93", runDirs, "after the runs ");
}

// A settings file as well formed as the program writes it, in UTF-16 of either byte order, with
// and without a byte-order mark: the program reads it as it is, says nothing and sets no copy
// aside, and the exit writes back the settings it read.
TEST(UserSettingsRun, WellFormedUtf16FileLoadsInEitherByteOrder)
{
    const std::string xml =
        SettingsXml("<PlayVol>0.4</PlayVol><SpeedPlayLast>1.5</SpeedPlayLast>"
                    "<BMViewMode>2</BMViewMode><ShowLevelPeaks>0</ShowLevelPeaks>");
    const struct {
        const wchar_t* name;
        FileEncoding encoding;
    } cases[] = {
        {L"utf16-le-mark", FileEncoding::kUtf16WithMark},
        {L"utf16-le", FileEncoding::kUtf16},
        {L"utf16-be-mark", FileEncoding::kUtf16BigEndianWithMark},
        {L"utf16-be", FileEncoding::kUtf16BigEndian},
    };
    // Side by side, each with its own settings.
    std::vector<PlayerRun> runs;
    std::vector<CHandle> processes;
    for (const auto& c : cases) {
        SCOPED_TRACE(Narrow(c.name));
        runs.push_back(PrepareRun(c.name, Engine::Fake));
        WriteText(runs.back().settings + L"\\QVPSettings.xml", Encoded(xml, c.encoding));
        processes.push_back(StartPlayer(runs.back(), L""));
        ASSERT_NE(processes.back(), nullptr);
    }
    for (size_t i = 0; i < processes.size(); ++i) {
        SCOPED_TRACE(Narrow(cases[i].name));
        const PlayerRun& run = runs[i];
        HWND main = WaitMainWindow(GetProcessId(processes[i]), kStartMs);
        ASSERT_NE(main, nullptr);
        ASSERT_TRUE(WaitTrace(run, L"Init: shown", kStartMs));
        CloseAndWait(processes[i], main);
        const std::wstring file = run.settings + L"\\QVPSettings.xml";
        const std::wstring trace = ReadTrace(run);
        EXPECT_EQ(trace.find(L"Mess: "), std::wstring::npos) << Narrow(trace);
        EXPECT_FALSE(FileExistsAt(file + L".bad")) << "no copy set aside";
        const std::string saved = FileBytes(file);
        for (const char* kept :
             {"<PlayVol>0.4</PlayVol>", "<SpeedPlayLast>1.5</SpeedPlayLast>",
              "<BMViewMode>2</BMViewMode>", "<ShowLevelPeaks>0</ShowLevelPeaks>"}) {
            EXPECT_NE(saved.find(kept), std::string::npos) << kept << " in\n" << saved;
        }
    }
}

// A folder where the settings file belongs (a synchronising program left it so): one plain
// sentence says that the settings cannot be read because a folder has the file's name and that
// the session's changes will not be kept, the codes stay in the trace the box's details show, the program starts with its defaults, no
// second box comes at exit, and the folder and what it holds are left as they were.
TEST(UserSettingsRun, AFolderWhereTheSettingsFileBelongsIsSaidInOneSentence)
{
    const PlayerRun run = PrepareRun(L"settings-folder", Engine::Fake);
    const std::wstring file = run.settings + L"\\QVPSettings.xml";
    ASSERT_TRUE(CreateDirectoryW(file.c_str(), nullptr));
    const std::string inside = "kept by the user";
    WriteText(file + L"\\note.txt", inside);
    CHandle process = StartPlayer(run, L"");
    ASSERT_NE(process, nullptr);
    HWND main = WaitMainWindow(GetProcessId(process), kStartMs);
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(WaitTrace(run, L"Init: shown", kStartMs));
    CloseAndWait(process, main);

    const std::wstring trace = ReadTrace(run);
    const size_t at = trace.find(L"Mess: ");
    ASSERT_NE(at, std::wstring::npos) << Narrow(trace);
    const std::wstring shown = trace.substr(at + 6, trace.find(L"\r\n", at) - at - 6);
    EXPECT_EQ(shown, L"Your settings cannot be read because \"" + file +
                         L"\" is a folder, not the settings file: Orvane Presentation Player "
                         L"uses the default settings this time and leaves the folder as it is, "
                         L"so changes to the settings in this session will not be kept.")
        << Narrow(trace.substr(at, trace.find(L"Answ: ", at) - at));
    // The codes are in the trace before it, which the box's details hold.
    const size_t codes = trace.find(L"System error code: 0x5");
    EXPECT_LT(codes, at) << Narrow(trace);
    EXPECT_EQ(trace.find(L"Mess: ", at + 1), std::wstring::npos)
        << "a second box: " << Narrow(trace.substr(trace.find(L"Mess: ", at + 1)));
    EXPECT_NE(trace.find(L"Exit: settings not saved, a folder has the file's name"),
              std::wstring::npos)
        << Narrow(trace);
    const DWORD attributes = GetFileAttributesW(file.c_str());
    EXPECT_NE(attributes, INVALID_FILE_ATTRIBUTES);
    EXPECT_NE(attributes & FILE_ATTRIBUTE_DIRECTORY, 0u) << "the folder is left";
    EXPECT_EQ(FileBytes(file + L"\\note.txt"), inside) << "with what it holds";
}

// The settings file held by another program (opened without sharing) while the program
// starts: one box at start says in a sentence that the settings cannot be read and that the
// session's changes will not be kept, its details hold the codes; the file is let go once the
// box is up, the session writes the debug files and mutes the sound by its key, and at exit no
// box comes and the file holds the bytes it held before, with no backup made of it.
TEST(UserSettingsRun, SettingsFileHeldAtStartIsNeverWrittenOver)
{
    namespace input = orvane::test::realinput;
    const PlayerRun run = PrepareRun(L"settings-held", Engine::Fake);
    const std::wstring file = run.settings + L"\\QVPSettings.xml";
    const std::string before =
        SettingsXml("<PlayVol>0.4</PlayVol><BMViewMode>2</BMViewMode><PlayMute>0</PlayMute>");
    WriteText(file, before);
    HANDLE held = CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    CHandle process = StartPlayer(run, L"", {L"ORVANE_MSGBOX_ANSWER="});
    if (!process) {
        CloseHandle(held);
        FAIL() << "the program did not start";
    }
    const DWORD program = GetProcessId(process);
    HWND box = shelltest::WaitProcessDialog(program, nullptr, kStartMs);
    CloseHandle(held);
    ASSERT_NE(box, nullptr) << "no message at start";
    EXPECT_EQ(BoxMessage(box),
              L"Your settings cannot be read from \"" + file +
                  L"\" now (another program may be using the file): Orvane Presentation Player "
                  L"uses the default settings this time and leaves the file as it is, so "
                  L"changes to the settings in this session will not be kept.");
    const auto click = [](HWND control) {
        RECT r{};
        GetWindowRect(control, &r);
        input::MoveAndButtons(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2},
                              {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP});
    };
    HWND details = GetDlgItem(box, kBoxDetails);
    click(GetDlgItem(box, kBoxDetailsToggle));
    shelltest::WaitFor([&] { return IsWindowVisible(details) != FALSE; }, 5000);
    const std::wstring codes = BoxControlText(box, kBoxDetails);
    EXPECT_NE(codes.find(L"System error code: 0x20"), std::wstring::npos) << Narrow(codes);
    RECT boxRect{};
    GetWindowRect(box, &boxRect);
    shelltest::SettledPixels(box, 8, 0);  // the details painted
    shelltest::Shot(L"settings-held-at-start.bmp", boxRect);
    HWND ok = BoxAnswerButton(box, IDOK);
    ASSERT_NE(ok, nullptr);
    click(ok);
    HWND main = WaitMainWindow(program, kStartMs);
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(WaitTrace(run, L"Init: shown", kStartMs));

    EXPECT_NE(WriteDebugFiles(main, run, kStartMs), "") << "the debug files written";
    SetForegroundWindow(main);
    shelltest::WaitFor([&] { return GetForegroundWindow() == main; }, 5000);
    shelltest::SettleFocus(main);
    shelltest::Press(VK_F7);
    EXPECT_TRUE(WaitTrace(run, L"OPTIONS_VOLUME_MUTE end", kStartMs)) << "muted by its key";

    // A box at exit would hold the program: each one is answered and counted.
    PostMessageW(main, WM_CLOSE, 0, 0);
    int boxesAtExit = 0;
    shelltest::WaitFor(
        [&] {
            if (HWND shown = shelltest::ProcessDialog(program)) {
                ++boxesAtExit;
                PostMessageW(shown, WM_COMMAND, IDOK, 0);
                shelltest::WaitFor([shown] { return !IsWindowVisible(shown); }, 5000);
            }
            return WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
        },
        kStartMs);
    EXPECT_EQ(WaitPlayer(process, kStartMs), 0);
    EXPECT_EQ(boxesAtExit, 0);

    EXPECT_EQ(FileBytes(file), before) << "the user's settings as they were";
    EXPECT_FALSE(FileExistsAt(file + L".bak")) << "no backup made of them";
    const std::wstring trace = ReadTrace(run);
    const size_t at = trace.find(L"Mess: ");
    ASSERT_NE(at, std::wstring::npos) << Narrow(trace);
    EXPECT_EQ(trace.find(L"Mess: ", at + 1), std::wstring::npos)
        << "a second box: " << Narrow(trace.substr(trace.find(L"Mess: ", at + 1)));
    ExpectInOrder(trace, {L"SETT file [" + file + L"] not read: ", L"Mess: ",
                          L"OPTIONS_VOLUME_MUTE end",
                          L"Exit: settings not saved, the file could not be read at start"});
}

// Help > Open debug files directory with a proxy user name and password set: the
// debug-information file holds neither, nor the password's protected form.
TEST(UserSettingsRun, DebugInformationFileHoldsNoProxySecret)
{
    const char kSecret[] = "pw-Dump86Secret";
    const char kUser[] = "m.weber.dump86";
    const PlayerRun run = PrepareRun(L"dump", Engine::Fake);
    WriteText(run.settings + L"\\QVPSettings.xml",
              SettingsXml("<PlayVol>0.4</PlayVol>" + ClearProxy(kUser, kSecret)));
    CHandle process = StartPlayer(run, L"");
    ASSERT_NE(process, nullptr);
    HWND main = WaitMainWindow(GetProcessId(process), kStartMs);
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(WaitTrace(run, L"Init: shown", kStartMs));
    const std::string dump = WriteDebugFiles(main, run, kStartMs);
    CloseAndWait(process, main);

    ASSERT_NE(dump.find("--- QVR internal debug info ---"), std::string::npos) << dump;
    EXPECT_NE(dump.find("<Server>proxy.lan</Server>"), std::string::npos) << dump;
    for (const std::string& secret : {std::string(kSecret), std::string(kUser),
                                      std::string("dpapi:")}) {
        EXPECT_EQ(dump.find(secret), std::string::npos) << secret << " in\n" << dump;
    }
    const std::string trace = TraceBytes(run);
    for (const std::string& secret : {std::string(kSecret), std::string(kUser),
                                      std::string("dpapi:")}) {
        EXPECT_EQ(trace.find(secret), std::string::npos) << secret << " in the trace";
    }
}
