// Program runs and trace reading for the player tests.
#include "tests/player/PlayerTestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace playertest {

namespace {

// Ends the programs a test started and left running (a failed assertion returns before the
// test closes them): a left-over program keeps ctest's output pipe open until it times out.
class LeftoverPlayers : public testing::EmptyTestEventListener {
public:
    static void Add(HANDLE process)
    {
        static LeftoverPlayers* listener = nullptr;
        if (listener == nullptr) {
            listener = new LeftoverPlayers;
            testing::UnitTest::GetInstance()->listeners().Append(listener);  // owned by gtest
        }
        HANDLE copy = nullptr;
        if (DuplicateHandle(GetCurrentProcess(), process, GetCurrentProcess(), &copy, 0, FALSE,
                            DUPLICATE_SAME_ACCESS)) {
            listener->m_started.push_back(copy);
        }
    }

    void OnTestEnd(const testing::TestInfo&) override
    {
        for (HANDLE process : m_started) {
            if (WaitForSingleObject(process, 0) == WAIT_TIMEOUT) {
                TerminateProcess(process, 98);
                WaitForSingleObject(process, 5000);
            }
            CloseHandle(process);
        }
        m_started.clear();
    }

private:
    std::vector<HANDLE> m_started;
};

// The classic look of a program run. The program asks for common controls 6 in its manifest,
// and Wine's comctl32 6 cannot work with uxtheme switched off: the classic look is then the
// user's "no visual style" setting, which uxtheme reads when a process starts. The setting is
// the lane's (one test at a time); a marker file tells scripts/lane.sh to switch the style back
// on when a test could not do it itself.
const wchar_t kThemeKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\ThemeManager";
const wchar_t kClassicMarker[] = L"C:\\orvane-classic-theme";

bool SetThemeActive(bool active)
{
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kThemeKey, 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE,
                        nullptr, &key, nullptr) != ERROR_SUCCESS) {
        return false;
    }
    const wchar_t* value = active ? L"1" : L"0";
    wchar_t current[8] = {};
    DWORD size = sizeof current - sizeof(wchar_t);
    DWORD type = 0;
    bool ok = RegQueryValueExW(key, L"ThemeActive", nullptr, &type,
                               reinterpret_cast<BYTE*>(current), &size) == ERROR_SUCCESS &&
              type == REG_SZ && wcscmp(current, value) == 0;
    if (!ok) {
        ok = RegSetValueExW(key, L"ThemeActive", 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                            static_cast<DWORD>((wcslen(value) + 1) * sizeof(wchar_t))) ==
             ERROR_SUCCESS;
    }
    RegCloseKey(key);
    return ok;
}

class ClassicTheme : public testing::EmptyTestEventListener {
public:
    // Before each program start: the style the run asks for.
    static void Apply(bool classic)
    {
        static ClassicTheme* listener = nullptr;
        if (classic && listener == nullptr) {
            listener = new ClassicTheme;
            testing::UnitTest::GetInstance()->listeners().Append(listener);  // owned by gtest
        }
        if (classic) {
            CloseHandle(CreateFileW(kClassicMarker, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
        }
        EXPECT_TRUE(SetThemeActive(!classic)) << "cannot set the visual style for the run";
        if (!classic) {
            DeleteFileW(kClassicMarker);
        }
    }

    void OnTestProgramEnd(const testing::UnitTest&) override
    {
        if (SetThemeActive(true)) {
            DeleteFileW(kClassicMarker);
        }
    }
};

// Takes "uxtheme=d" out of a WINEDLLOVERRIDES value; true when it was there.
bool DropUxthemeOff(std::wstring& overrides)
{
    bool found = false;
    std::wstring kept;
    size_t start = 0;
    while (start <= overrides.size()) {
        size_t end = overrides.find(L';', start);
        if (end == std::wstring::npos) {
            end = overrides.size();
        }
        const std::wstring item = overrides.substr(start, end - start);
        if (_wcsicmp(item.c_str(), L"uxtheme=d") == 0) {
            found = true;
        } else if (!item.empty()) {
            kept += kept.empty() ? item : L";" + item;
        }
        start = end + 1;
    }
    overrides = kept;
    return found;
}

void RemoveTree(const std::wstring& dir)
{
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((dir + L"\\*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = data.cFileName;
            if (name == L"." || name == L"..") {
                continue;
            }
            const std::wstring path = dir + L"\\" + name;
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(path);
            } else {
                SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(path.c_str());
            }
        } while (FindNextFileW(find, &data));
        FindClose(find);
    }
    RemoveDirectoryW(dir.c_str());
}

}  // namespace

PlayerRun PrepareRun(const wchar_t* name, Engine engine)
{
    PlayerRun run;
    run.dir = RunsDir() + L"\\" + name;
    RemoveTree(run.dir);
    CreateDirectoryW(run.dir.c_str(), nullptr);
    run.settings = run.dir + L"\\settings";
    CreateDirectoryW(run.settings.c_str(), nullptr);
    run.exe = run.dir + L"\\QVP.exe";
    EXPECT_TRUE(CopyFileW((BinDir() + L"\\QVP.exe").c_str(), run.exe.c_str(), FALSE));
    std::wstring engineFile;
    switch (engine) {
    case Engine::Fake:
        engineFile = TestDir() + L"\\playerfakes\\FakeEngine.dll";
        break;
    case Engine::FakeOneExport:
        engineFile = TestDir() + L"\\playerfakes\\FakeEngineOneExport.dll";
        break;
    case Engine::Real:
        engineFile = EngineLibrary();
        break;
    case Engine::None:
        break;
    }
    if (!engineFile.empty()) {
        EXPECT_TRUE(CopyFileW(engineFile.c_str(), (run.dir + L"\\QVPVideo.dll").c_str(), FALSE))
            << "missing " << std::string(engineFile.begin(), engineFile.end());
    }
    return run;
}

CHandle StartPlayer(const PlayerRun& run, const std::wstring& args,
                    const std::vector<std::wstring>& env)
{
    std::vector<std::wstring> vars = env;
    vars.push_back(L"ORVANE_SETTINGS_DIR=" + run.settings);
    // A run asking for uxtheme off (its own overrides or the test's) gets the classic style.
    const std::wstring overridesKey = L"WINEDLLOVERRIDES=";
    auto given = std::find_if(vars.begin(), vars.end(), [&](const std::wstring& v) {
        return _wcsnicmp(v.c_str(), overridesKey.c_str(), overridesKey.size()) == 0;
    });
    std::wstring overrides;
    if (given != vars.end()) {
        overrides = given->substr(overridesKey.size());
        vars.erase(given);
    } else {
        wchar_t inherited[1024] = {};
        const DWORD length = GetEnvironmentVariableW(L"WINEDLLOVERRIDES", inherited, 1024);
        if (length > 0 && length < 1024) {
            overrides = inherited;
        }
    }
    const bool classic = DropUxthemeOff(overrides);
    vars.push_back(overridesKey + overrides);
    ClassicTheme::Apply(classic);
    // Boxes answer OK without a window unless the caller names the variable itself.
    const std::wstring answerKey = L"ORVANE_MSGBOX_ANSWER=";
    if (std::none_of(env.begin(), env.end(), [&](const std::wstring& v) {
            return v.compare(0, answerKey.size(), answerKey) == 0;
        })) {
        vars.push_back(answerKey + L"1");
    }
    std::wstring block;
    wchar_t* current = GetEnvironmentStringsW();
    for (const wchar_t* p = current; *p; p += wcslen(p) + 1) {
        const std::wstring entry = p;
        const std::wstring key = entry.substr(0, entry.find(L'=') + 1);
        const bool replaced = std::any_of(vars.begin(), vars.end(), [&](const std::wstring& v) {
            return key.size() > 1 && _wcsnicmp(v.c_str(), key.c_str(), key.size()) == 0;
        });
        if (!replaced) {
            block += entry;
            block += L'\0';
        }
    }
    FreeEnvironmentStringsW(current);
    for (const std::wstring& v : vars) {
        block += v;
        block += L'\0';
    }
    block += L'\0';
    std::wstring line = L"\"" + run.exe + L"\"";
    if (!args.empty()) {
        line += L" " + args;
    }
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    // Wine on a loaded machine now and then fails a start with an internal error (1359) that
    // the next attempt does not repeat.
    DWORD error = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (CreateProcessW(run.exe.c_str(), line.data(), nullptr, nullptr, FALSE,
                           CREATE_UNICODE_ENVIRONMENT, block.data(), run.dir.c_str(), &si, &pi)) {
            error = 0;
            break;
        }
        error = GetLastError();
        if (error != ERROR_INTERNAL_ERROR) {
            break;
        }
        Sleep(1000);
    }
    if (error != 0) {
        ADD_FAILURE() << "CreateProcess failed: " << error;
        return CHandle();
    }
    const CHandle thread(pi.hThread);
    LeftoverPlayers::Add(pi.hProcess);
    return CHandle(pi.hProcess);
}

int WaitPlayer(const CHandle& process, DWORD ms)
{
    if (!process) {
        return -1;
    }
    if (WaitForSingleObject(process, ms) != WAIT_OBJECT_0) {
        TerminateProcess(process, 99);
        WaitForSingleObject(process, 5000);
        return -1;
    }
    DWORD code = 0;
    GetExitCodeProcess(process, &code);
    return static_cast<int>(code);
}

HWND WaitMainWindow(DWORD processId, DWORD ms)
{
    const DWORD start = GetTickCount();
    do {
        if (HWND found = MainWindowOf(processId)) {
            return found;
        }
        Sleep(50);
    } while (GetTickCount() - start < ms);
    return nullptr;
}

std::wstring ReadTrace(const PlayerRun& run)
{
    const std::wstring folder = run.settings + L"\\DebInfo";
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((folder + L"\\QVR_trc_*.txt").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) {
        return L"";
    }
    std::wstring newest;
    do {
        if (newest.empty() || wcscmp(data.cFileName, newest.c_str()) > 0) {
            newest = data.cFileName;
        }
    } while (FindNextFileW(find, &data));
    FindClose(find);
    const CHandle file(CreateFileW((folder + L"\\" + newest).c_str(), GENERIC_READ,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                   nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file) {
        return L"";
    }
    std::string bytes(GetFileSize(file, nullptr), '\0');
    DWORD read = 0;
    ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    bytes.resize(read);
    return Utf8Text(bytes);
}

bool WaitTrace(const PlayerRun& run, const wchar_t* text, DWORD ms)
{
    const DWORD start = GetTickCount();
    do {
        if (ReadTrace(run).find(text) != std::wstring::npos) {
            return true;
        }
        Sleep(50);
    } while (GetTickCount() - start < ms);
    return false;
}

void ExpectInOrder(const std::wstring& trace, const std::vector<std::wstring>& texts)
{
    size_t at = 0;
    for (const std::wstring& text : texts) {
        const size_t found = trace.find(text, at);
        if (found == std::wstring::npos) {
            const bool anywhere = trace.find(text) != std::wstring::npos;
            ADD_FAILURE() << "\"" << std::string(text.begin(), text.end()) << "\" "
                          << (anywhere ? "out of order" : "missing") << " in the trace:\n"
                          << std::string(trace.begin(), trace.end());
            return;
        }
        at = found + text.size();
    }
}

}  // namespace playertest
