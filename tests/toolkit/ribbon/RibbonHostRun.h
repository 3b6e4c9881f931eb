// The ribbon host program run by its tests, one process per run (ProgramRun.h): its output and
// errors in files of the test's folder, the state files it reads and writes, and what its output
// says of where things are.
#pragma once

#include "tests/toolkit/common/ProgramRun.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>

namespace ribbonhosttest {

inline constexpr DWORD kRunLimitMs = 60000;

inline std::wstring Folder() { return orvane::test::TestFolder(L"ribbon-host-"); }

inline std::wstring HostPath() { return orvane::test::SiblingProgram(L"toolkit_ribbon_host.exe"); }

inline std::string ReadBytes(const std::wstring& path) { return orvane::test::ReadFileBytes(path); }

inline void WriteBytes(const std::wstring& path, const std::string& bytes)
{
    FILE* file = _wfopen(path.c_str(), L"wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

// One run of the host with its standard output and error in files of the folder.
class HostRun {
public:
    HostRun(const std::wstring& args, const std::wstring& name)
        : m_run(HostPath(), args, Folder() + name + L".out", Folder() + name + L".err")
    {
    }

    bool Started() const { return m_run.Started(); }
    // The host's frame window (the visible top-level window of the process), or null.
    HWND Frame() const { return m_run.Window(L"Ribbon host"); }
    // The exit code once the program ended within the limit; -1 when it did not end.
    int Wait(DWORD ms = kRunLimitMs) const { return m_run.Wait(ms); }
    // The output with the C runtime's line ends made plain.
    std::string Out() const { return m_run.Out(); }
    std::string Err() const { return m_run.Err(); }
    // Waits until the output holds the text.
    bool WaitOut(const std::string& text, DWORD ms = kRunLimitMs) const
    {
        const auto holds = [&text](const std::string& out) {
            return out.find(text) != std::string::npos;
        };
        return holds(m_run.WaitOut(holds, ms));
    }
    // The rectangle of a "place <name> l t r b" line.
    bool Place(const std::string& name, RECT* rc) const
    {
        std::istringstream lines(Out());
        std::string line;
        const std::string prefix = "place " + name + " ";
        while (std::getline(lines, line)) {
            if (line.rfind(prefix, 0) == 0) {
                return std::sscanf(line.c_str() + prefix.size(), "%ld %ld %ld %ld", &rc->left,
                                   &rc->top, &rc->right, &rc->bottom) == 4;
            }
        }
        return false;
    }

private:
    orvane::test::ProgramRun m_run;
};

// Runs the host to its end; its exit code.
inline int RunHost(const std::wstring& args, const std::wstring& name, std::string* err = nullptr)
{
    HostRun run(args, name);
    EXPECT_TRUE(run.Started()) << "no host program at "
                               << std::string(HostPath().begin(), HostPath().end());
    const int code = run.Wait();
    if (err != nullptr) {
        *err = run.Err();
    }
    return code;
}

// Where two saves part: the first line that differs in each, or "" when they are the same.
inline std::string FirstDifference(const std::string& a, const std::string& b)
{
    std::istringstream left(a);
    std::istringstream right(b);
    std::string l;
    std::string r;
    for (int line = 1;; ++line) {
        const bool hasLeft = static_cast<bool>(std::getline(left, l));
        const bool hasRight = static_cast<bool>(std::getline(right, r));
        if (!hasLeft && !hasRight) {
            return a == b ? "" : "same lines, other bytes";
        }
        if (!hasLeft || !hasRight || l != r) {
            return "line " + std::to_string(line) + ":\n  " + (hasLeft ? l : "(end)") + "\n  " +
                   (hasRight ? r : "(end)");
        }
    }
}

inline std::wstring Quoted(const std::wstring& path)
{
    return L"\"" + path + L"\"";
}

inline std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

inline std::string WithoutCarriageReturns(std::string text)
{
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

// The lines of a run's output that say where things are: "place", "quick" and "row".
inline std::string PlaceLines(const std::string& out)
{
    std::istringstream lines(out);
    std::string places;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("place ", 0) == 0 || line.rfind("quick", 0) == 0 ||
            line.rfind("row ", 0) == 0) {
            places += line + "\n";
        }
    }
    return places;
}

}  // namespace ribbonhosttest
