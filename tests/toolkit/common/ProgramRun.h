// A program of the test tree run as a user runs it, one process per run: started from beside the
// test's own executable with its output and errors in files, its window found by title, waited
// for within a bound, and ended should it outlive the test. The folder a test keeps its files in
// is named after the test, so that lanes running beside each other never share one.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace orvane::test {

// "%TEMP%\<prefix><test name>\", made when missing.
inline std::wstring TestFolder(const wchar_t* prefix)
{
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    const char* name = std::getenv("ORVANE_TEST_NAME");
    std::wstring folder = std::wstring(temp) + prefix;
    for (const char* p = name != nullptr ? name : "run"; *p != '\0'; ++p) {
        folder += static_cast<wchar_t>(*p);
    }
    ::CreateDirectoryW(folder.c_str(), nullptr);
    return folder + L"\\";
}

// The path of a program in the test's own folder.
inline std::wstring SiblingProgram(const wchar_t* name)
{
    wchar_t self[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring path = self;
    path.erase(path.find_last_of(L"\\/") + 1);
    return path + name;
}

// The file's bytes; empty when it cannot be read.
inline std::string ReadFileBytes(const std::wstring& path)
{
    std::string bytes;
    if (FILE* file = _wfopen(path.c_str(), L"rb")) {
        char buffer[4096];
        size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof(buffer), file)) > 0) {
            bytes.append(buffer, got);
        }
        std::fclose(file);
    }
    return bytes;
}

// The text with the C runtime's line ends made plain.
inline std::string PlainLines(std::string text)
{
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

class ProgramRun {
public:
    // errPath empty: the errors go to the output's file.
    ProgramRun(const std::wstring& program, const std::wstring& args, const std::wstring& outPath,
               const std::wstring& errPath = std::wstring())
        : m_out(outPath), m_err(errPath)
    {
        SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
        HANDLE out = ::CreateFileW(m_out.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   &inherit, CREATE_ALWAYS, 0, nullptr);
        HANDLE err = m_err.empty()
                         ? out
                         : ::CreateFileW(m_err.c_str(), GENERIC_WRITE,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                         CREATE_ALWAYS, 0, nullptr);
        STARTUPINFOW si{};
        si.cb = sizeof(si);
        si.dwFlags = STARTF_USESTDHANDLES;
        si.hStdOutput = out;
        si.hStdError = err;
        std::wstring line = L"\"" + program + L"\" " + args;
        PROCESS_INFORMATION pi{};
        if (::CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si,
                             &pi)) {
            ::CloseHandle(pi.hThread);
            m_process = pi.hProcess;
            m_processId = pi.dwProcessId;
        }
        if (err != out) {
            ::CloseHandle(err);
        }
        ::CloseHandle(out);
    }
    ~ProgramRun()
    {
        if (m_process != nullptr) {
            if (Running()) {
                ::TerminateProcess(m_process, 99);
                ::WaitForSingleObject(m_process, 5000);
            }
            ::CloseHandle(m_process);
        }
    }
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    bool Started() const { return m_process != nullptr; }
    bool Running() const
    {
        return m_process != nullptr && ::WaitForSingleObject(m_process, 0) == WAIT_TIMEOUT;
    }
    // The process's visible top-level window of that title, or null.
    HWND Window(const wchar_t* title) const
    {
        Search search{m_processId, title, nullptr};
        ::EnumWindows(FindWindowOf, reinterpret_cast<LPARAM>(&search));
        return search.found;
    }
    // The exit code once the program ended within the time; -1 when it did not.
    int Wait(DWORD ms) const
    {
        if (m_process == nullptr || ::WaitForSingleObject(m_process, ms) != WAIT_OBJECT_0) {
            return -1;
        }
        DWORD code = 0;
        ::GetExitCodeProcess(m_process, &code);
        return static_cast<int>(code);
    }
    std::string Out() const { return PlainLines(ReadFileBytes(m_out)); }
    std::string Err() const { return m_err.empty() ? std::string() : ReadFileBytes(m_err); }
    // Waits, within the time and while the program runs, until the output passes the test; the
    // output then.
    template <class Test>
    std::string WaitOut(Test test, DWORD ms) const
    {
        const DWORD start = ::GetTickCount();
        std::string out = Out();
        while (!test(out) && ::GetTickCount() - start < ms && Running()) {
            ::Sleep(50);
            out = Out();
        }
        // What the program wrote as it ended counts too.
        return test(out) ? out : Out();
    }

private:
    struct Search {
        DWORD pid;
        const wchar_t* title;
        HWND found;
    };
    static BOOL CALLBACK FindWindowOf(HWND hwnd, LPARAM lParam)
    {
        auto* search = reinterpret_cast<Search*>(lParam);
        DWORD pid = 0;
        ::GetWindowThreadProcessId(hwnd, &pid);
        wchar_t title[128] = {};
        ::GetWindowTextW(hwnd, title, 128);
        if (pid == search->pid && ::IsWindowVisible(hwnd) && std::wstring(title) == search->title) {
            search->found = hwnd;
            return FALSE;
        }
        return TRUE;
    }

    std::wstring m_out;
    std::wstring m_err;
    HANDLE m_process = nullptr;
    DWORD m_processId = 0;
};

}  // namespace orvane::test
