// Runs of QVP.exe for the shell's program tests: one run in a folder of its own with the settings
// it starts from, its main window brought to the front, real keys, the trace and the settings
// file it wrote at exit.
#pragma once

#include "tests/player/PlayerTestEnv.h"

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <utility>
#include <vector>

namespace shelltest {

constexpr DWORD kProgramStartMs = 30000;

inline std::wstring Quoted(const std::wstring& s) { return L"\"" + s + L"\""; }

inline size_t CountOf(const std::wstring& text, const std::wstring& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

// Waits until the trace holds the text at least count times.
inline bool WaitCount(const playertest::PlayerRun& run, const std::wstring& part, size_t count,
                      DWORD ms)
{
    const DWORD start = ::GetTickCount();
    do {
        if (CountOf(playertest::ReadTrace(run), part) >= count) {
            return true;
        }
        ::Sleep(50);
    } while (::GetTickCount() - start < ms);
    return false;
}

// One real keystroke; the cursor keys are sent as the extended keys a keyboard gives.
inline void Key(WORD vk, bool down)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.wScan = static_cast<WORD>(::MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    if (vk == VK_LEFT || vk == VK_RIGHT || vk == VK_UP || vk == VK_DOWN || vk == VK_HOME ||
        vk == VK_END) {
        input.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
    }
    ::SendInput(1, &input, sizeof input);
    ::Sleep(30);
}

// Presses the key with the modifiers held, as a user would.
inline void Press(WORD vk, std::vector<WORD> modifiers = {})
{
    for (WORD m : modifiers) {
        Key(m, true);
    }
    Key(vk, true);
    Key(vk, false);
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) {
        Key(*it, false);
    }
}

// The classic run starts the program with the visual styles switched off (the test itself keeps
// the overrides it was started with, which a list-valued test property cannot carry).
inline bool ClassicRun()
{
    wchar_t flag[8] = {};
    return ::GetEnvironmentVariableW(L"ORVANE_CLASSIC", flag, 8) > 0 && flag[0] == L'1';
}

inline std::vector<std::wstring> ClassicEnvironment()
{
    if (!ClassicRun()) {
        return {};
    }
    wchar_t overrides[512] = {};
    ::GetEnvironmentVariableW(L"WINEDLLOVERRIDES", overrides, 512);
    std::wstring value = overrides;
    value += value.empty() ? L"uxtheme=d" : L";uxtheme=d";
    return {L"WINEDLLOVERRIDES=" + value};
}

// The bytes of the run's settings file (empty when there is none).
inline std::string SettingsFileText(const playertest::PlayerRun& run)
{
    std::string bytes;
    if (FILE* f = _wfopen((run.settings + L"\\QVPSettings.xml").c_str(), L"rb")) {
        char buffer[4096];
        size_t n = 0;
        while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) {
            bytes.append(buffer, n);
        }
        fclose(f);
    }
    return bytes;
}

// The text of a member of the settings file the program wrote at exit (empty when absent).
inline std::string SavedSettingText(const playertest::PlayerRun& run, const std::string& name)
{
    const std::string bytes = SettingsFileText(run);
    const std::string open = "<" + name + ">";
    const size_t at = bytes.find(open);
    if (at == std::string::npos) {
        return std::string();
    }
    const size_t start = at + open.size();
    return bytes.substr(start, bytes.find('<', start) - start);
}

inline std::wstring SavedSetting(const playertest::PlayerRun& run, const std::wstring& name)
{
    const std::string text = SavedSettingText(run, std::string(name.begin(), name.end()));
    return std::wstring(text.begin(), text.end());
}

struct OwnedSearch {
    HWND owner;
    const wchar_t* title;
    HWND found;
};

inline BOOL CALLBACK MatchOwnedTitle(HWND window, LPARAM param)
{
    auto* search = reinterpret_cast<OwnedSearch*>(param);
    wchar_t text[64] = {};
    ::GetWindowTextW(window, text, 64);
    if (::GetWindow(window, GW_OWNER) == search->owner && wcscmp(text, search->title) == 0) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// Under Wine each video has a borderless window the main window owns, named after its video
// ("Camera", "Screen").
inline HWND VideoWindow(HWND owner, const wchar_t* title)
{
    OwnedSearch search{owner, title, nullptr};
    ::EnumWindows(MatchOwnedTitle, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

inline RECT Rect(HWND window)
{
    RECT rect{};
    ::GetWindowRect(window, &rect);
    return rect;
}

inline bool Shown(HWND window)
{
    const RECT r = Rect(window);
    return window != nullptr && ::IsWindowVisible(window) && r.right > r.left && r.bottom > r.top;
}

// One run of the program: started with the settings given (members of the settings file) and
// the extra environment, which later starts of the same run keep.
class ProgramSession {
public:
    ProgramSession(const wchar_t* name, const std::wstring& args, playertest::Engine engine,
                   const std::wstring& settings = L"", std::vector<std::wstring> env = {})
        : run(playertest::PrepareRun(name, engine)), m_env(std::move(env))
    {
        if (!settings.empty()) {
            WriteSettings(settings);
        }
        Start(args);
    }
    ~ProgramSession() { Close(); }
    ProgramSession(const ProgramSession&) = delete;
    ProgramSession& operator=(const ProgramSession&) = delete;

    // Starts the program and waits until its main window is shown.
    void Start(const std::wstring& args)
    {
        process = playertest::StartPlayer(run, args, m_env);
        main = process ? playertest::WaitMainWindow(::GetProcessId(process), kProgramStartMs)
                       : nullptr;
        if (main != nullptr) {
            playertest::WaitTrace(run, L"Init: shown", kProgramStartMs);
            ::Sleep(500);
        }
    }

    void Front()
    {
        ::SetForegroundWindow(main);
        for (int i = 0; i < 100 && ::GetForegroundWindow() != main; ++i) {
            ::Sleep(20);
        }
    }

    // Ends the program by its close command; its exit code.
    int Close()
    {
        if (!process) {
            return -1;
        }
        if (main != nullptr) {
            ::PostMessageW(main, WM_CLOSE, 0, 0);
        }
        const int code = playertest::WaitPlayer(process, kProgramStartMs);
        process = CHandle();
        main = nullptr;
        return code;
    }

    // The settings the program reads at its next start: the members in the file's form.
    void WriteSettings(const std::wstring& members) const
    {
        const std::wstring text =
            L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
            L"<QVRSettRoot Vers=\"1.0\"><Settings><QVRSettVers>1.0</QVRSettVers>" +
            members + L"</Settings></QVRSettRoot>\r\n";
        WriteBytes(std::string(text.begin(), text.end()));
    }

    void WriteBytes(const std::string& bytes) const
    {
        if (FILE* f = _wfopen((run.settings + L"\\QVPSettings.xml").c_str(), L"wb")) {
            fwrite(bytes.data(), 1, bytes.size(), f);
            fclose(f);
        }
    }

    std::string SettingsText() const { return SettingsFileText(run); }
    std::string Setting(const char* name) const { return SavedSettingText(run, name); }
    std::wstring Trace() const { return playertest::ReadTrace(run); }

    playertest::PlayerRun run;
    CHandle process;
    HWND main = nullptr;

private:
    std::vector<std::wstring> m_env;
};

}  // namespace shelltest
