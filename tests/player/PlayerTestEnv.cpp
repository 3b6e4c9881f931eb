// Program runs and trace reading for the player tests.
#include "tests/player/PlayerTestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace playertest {

namespace {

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

// What a test's program runs leave behind. The programs it started and left running end with
// the test (a failed assertion returns before the test closes them, and a left-over program keeps
// ctest's output pipe open until it times out). The run folders, each with its own copy of the
// program and engine, stay for reading only where the test failed: some three hundred of them
// filled the disk of a clean machine. Copies, not links: Wine refuses to delete or write a file
// while any link to it runs as a program, so one test's running player would block the next
// test's fresh folder.
class TestRuns : public testing::EmptyTestEventListener {
public:
    static TestRuns& Get()
    {
        static TestRuns* listener = nullptr;
        if (listener == nullptr) {
            listener = new TestRuns;
            testing::UnitTest::GetInstance()->listeners().Append(listener);  // owned by gtest
        }
        return *listener;
    }

    void AddProcess(HANDLE process)
    {
        HANDLE copy = nullptr;
        if (DuplicateHandle(GetCurrentProcess(), process, GetCurrentProcess(), &copy, 0, FALSE,
                            DUPLICATE_SAME_ACCESS)) {
            m_started.push_back(copy);
        }
    }

    void AddFolder(const std::wstring& dir) { m_folders.push_back(dir); }

    void OnTestEnd(const testing::TestInfo& test) override
    {
        for (HANDLE process : m_started) {
            if (WaitForSingleObject(process, 0) == WAIT_TIMEOUT) {
                TerminateProcess(process, 98);
                WaitForSingleObject(process, 5000);
            }
            CloseHandle(process);
        }
        m_started.clear();
        if (!test.result()->Failed()) {
            for (const std::wstring& dir : m_folders) {
                RemoveTree(dir);
            }
        }
        m_folders.clear();
    }

private:
    std::vector<HANDLE> m_started;
    std::vector<std::wstring> m_folders;
};

}  // namespace

PlayerRun PrepareRun(const wchar_t* name, Engine engine)
{
    PlayerRun run;
    run.dir = RunsDir() + L"\\" + name;
    RemoveTree(run.dir);
    CreateDirectoryW(run.dir.c_str(), nullptr);
    TestRuns::Get().AddFolder(run.dir);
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
    TestRuns::Get().AddProcess(pi.hProcess);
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

namespace {

// The names of the run's trace files, oldest first (their names hold their start time).
std::vector<std::wstring> TraceFiles(const PlayerRun& run)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((run.settings + L"\\DebInfo\\QVR_trc_*.txt").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) {
        return names;
    }
    do {
        names.push_back(data.cFileName);
    } while (FindNextFileW(find, &data));
    FindClose(find);
    std::sort(names.begin(), names.end());
    return names;
}

std::wstring ReadTraceFile(const PlayerRun& run, const std::wstring& name)
{
    const CHandle file(CreateFileW((run.settings + L"\\DebInfo\\" + name).c_str(), GENERIC_READ,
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

}  // namespace

std::wstring ReadTrace(const PlayerRun& run)
{
    const std::vector<std::wstring> names = TraceFiles(run);
    return names.empty() ? L"" : ReadTraceFile(run, names.back());
}

std::vector<std::wstring> ReadTraces(const PlayerRun& run)
{
    std::vector<std::wstring> traces;
    for (const std::wstring& name : TraceFiles(run)) {
        traces.push_back(ReadTraceFile(run, name));
    }
    return traces;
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
