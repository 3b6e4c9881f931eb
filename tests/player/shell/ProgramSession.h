// Runs of QVP.exe for the shell's program tests: one run in a folder of its own with the settings
// it starts from, its main window brought to the front, the trace and the settings file it wrote
// at exit. Real input and the look at windows come with it (RealInput.h, ShellWindows.h).
#pragma once

#include "tests/player/PlayerTestEnv.h"
#include "tests/player/ProgramProbe.h"
#include "tests/player/shell/RealInput.h"
#include "tests/player/shell/ShellWindows.h"
#include "tests/support/TestEnv.h"

#include <windows.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace shelltest {

constexpr DWORD kProgramStartMs = 30000;

inline std::wstring Quoted(const std::wstring& s)
{
    return L"\"" + s + L"\"";
}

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

// The classic run: the test and the program it starts with the visual style off (the prefix's
// setting, cmake/OrvaneTest.cmake).
using orvane::test::ClassicRun;

// The bytes of the run's settings file (empty when there is none).
inline std::string SettingsFileText(const playertest::PlayerRun& run)
{
    return playertest::FileBytes(run.settings + L"\\QVPSettings.xml");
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

// One run of the program: started with the settings given (members of the settings file) and
// the extra environment, which later starts of the same run keep.
class ProgramSession {
public:
    ProgramSession(const wchar_t* name, const std::wstring& args, playertest::Engine engine,
                   const std::wstring& settings = L"", std::vector<std::wstring> env = {})
        : run(playertest::PrepareRun(name, engine)), m_engine(engine), m_env(std::move(env))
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
        m_settled = nullptr;
        process = playertest::StartPlayer(run, args, m_env);
        main = process ? playertest::WaitMainWindow(::GetProcessId(process), kProgramStartMs)
                       : nullptr;
        if (main != nullptr) {
            playertest::WaitTrace(run, L"Init: shown", kProgramStartMs);
            ::Sleep(500);
        }
    }

    // The frame in front and settled, so that keys sent next keep their state (see
    // SettleFocus). A frame already in front is settled once per start too: it came to the
    // front by itself, and on a busy machine its X focus event can still be on its way, to
    // reset the key state between a key's press and its repeat.
    void Front()
    {
        if (::GetForegroundWindow() == main && m_settled == main) {
            return;
        }
        if (::GetForegroundWindow() != main) {
            ::SetForegroundWindow(main);
        }
        if (WaitFor([this] { return ::GetForegroundWindow() == main; }, 2000)) {
            SettleFocus(main);
            m_settled = main;
        }
    }

    // The presentation is open and the frame has placed its videos (which takes a moment
    // longer): the real engine's reader has started (the fake engine has nothing to build), and
    // the first frames are drawn (keys pressed meanwhile can miss the frame).
    bool WaitOpened()
    {
        if (!playertest::WaitTrace(run, L"File chars:", kProgramStartMs)) {
            return false;
        }
        if (m_engine == playertest::Engine::Real && !WaitStreaming(1)) {
            return false;
        }
        ::Sleep(500);
        return true;
    }

    // The real engine's reader has started streaming the count-th time since the program
    // started (its graph is built, its windows placed).
    bool WaitStreaming(size_t count)
    {
        return WaitCount(run, L"WMT_STARTED", count, kProgramStartMs);
    }

    // A menu item by the keyboard with the frame in front: Alt with the popup's mnemonic, then
    // the keys in turn (a submenu's, the item's). The frame settles after the previous command
    // first. Every key but the last opens the next menu: each goes in once its menu shows. Wine
    // can drop the first keys while the frame's videos restart: a menu that does not open is
    // asked for once more.
    void MenuKeys(WORD popup, std::initializer_list<WORD> keys)
    {
        const DWORD program = playertest::ProcessOf(main);
        WaitFor([&] { return ShownPopupBars(program) == 0; }, 5000);
        ::Sleep(600);
        Front();
        for (int attempt = 0; attempt < 2; ++attempt) {
            Press(popup, {VK_MENU});
            if (WaitFor([&] { return ShownPopupBars(program) >= 1; }, 3000)) {
                break;
            }
            Press(VK_ESCAPE);
            Front();
        }
        int menus = 1;
        for (WORD key : keys) {
            WaitFor([&] { return ShownPopupBars(program) >= menus; }, 5000);
            ::Sleep(100);
            Press(key);
            ++menus;
        }
    }

    // A View menu item by its submenu's and its own access keys (Alt+V, V opens "&Video").
    // Waits until the frame has carried the command out, then lets the new layout's renderers
    // draw their first frames: a menu opened while they start can hang the program in Wine's
    // Direct3D (its renderer threads and the menu's window wait on each other).
    void ViewMenu(WORD submenu, WORD item)
    {
        const size_t done = CommandsDone();
        MenuKeys('V', {submenu, item});
        WaitCommandAfter(done);
        ::Sleep(1000);
    }

    // How many commands the program has finished: each traces "<source>-<n> <command> end".
    size_t CommandsDone() const { return CountOf(Trace(), L" end\r"); }

    // Waits until one more command than done has finished.
    bool WaitCommandAfter(size_t done)
    {
        return WaitCount(run, L" end\r", done + 1, kProgramStartMs);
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
    DWORD ProcessId() const { return ::GetProcessId(process); }

    playertest::PlayerRun run;
    CHandle process;
    HWND main = nullptr;

private:
    playertest::Engine m_engine;
    std::vector<std::wstring> m_env;
    HWND m_settled = nullptr;  // the main window Front last settled
};

}  // namespace shelltest
