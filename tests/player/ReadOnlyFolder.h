// A folder made read-only for real, as a user's or an administrator's rights make it: Wine keeps
// no Windows access rules, so the Unix side does it (write permission taken away, and for a
// test run as root, which permissions do not stop, the immutable attribute). The folder is
// writable again when the holder goes, and a folder an ended run left read-only is freed first.
#pragma once

#include "platform/base/CHandle.h"
#include "tests/support/UnixPath.h"

#include <windows.h>

#include <string>

namespace playertest {

namespace readonlyfolder {

// Starts the Unix shell's script with the path as its $1. Wine starts a Unix program on its
// own, without a process to wait for: the caller waits for the script's effect.
inline bool StartShell(const char* script, const std::string& path)
{
    std::wstring line = L"/bin/sh -c \"";
    for (const char* c = script; *c != 0; ++c) {
        line += static_cast<wchar_t>(*c);
    }
    line += L"\" sh \"";
    for (const char c : path) {
        line += static_cast<wchar_t>(static_cast<unsigned char>(c));
    }
    line += L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!::CreateProcessW(L"Z:\\bin\\sh", line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          nullptr, &si, &pi)) {
        return false;
    }
    const CHandle process(pi.hProcess);
    const CHandle thread(pi.hThread);
    return true;
}

// Whether a new file can be made in the folder now (the file goes again at once).
inline bool TakesNewFiles(const std::wstring& folder)
{
    const std::wstring probe = folder + L"\\read-only-probe.tmp";
    // A probe left behind when the folder turned read-only between its making and its removal
    // would stand in the way of every later one, the folder writable again or not.
    ::DeleteFileW(probe.c_str());
    CHandle file(
        ::CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
    if (!file) {
        return false;
    }
    file.Close();
    ::DeleteFileW(probe.c_str());
    return true;
}

// Waits up to 20 s for the folder to take new files or refuse them.
inline bool WaitTakesNewFiles(const std::wstring& folder, bool takes)
{
    for (int i = 0; i < 200; ++i) {
        if (TakesNewFiles(folder) == takes) {
            return true;
        }
        ::Sleep(100);
    }
    return false;
}

inline bool MakeWritable(const std::wstring& folder, const std::string& unixPath)
{
    return StartShell("[ -d \\\"$1\\\" ] || exit 0; if [ $(id -u) = 0 ]; then "
                      "chattr -i \\\"$1\\\"; fi; chmod u+w \\\"$1\\\"",
                      unixPath) &&
           WaitTakesNewFiles(folder, true);
}

}  // namespace readonlyfolder

class ReadOnlyFolder {
public:
    // Frees a folder an earlier run may have left read-only (before it is emptied or removed).
    static void Free(const std::wstring& folder)
    {
        const std::string unixPath = orvane::test::UnixPath(folder);
        if (!unixPath.empty() &&
            ::GetFileAttributesW(folder.c_str()) != INVALID_FILE_ATTRIBUTES &&
            !readonlyfolder::TakesNewFiles(folder)) {
            readonlyfolder::MakeWritable(folder, unixPath);
        }
    }

    explicit ReadOnlyFolder(const std::wstring& folder)
        : m_folder(folder), m_unix(orvane::test::UnixPath(folder))
    {
        if (m_unix.empty()) {
            error = L"no Unix path for the folder";
            return;
        }
        if (!readonlyfolder::StartShell("chmod a-w \\\"$1\\\"; if [ $(id -u) = 0 ]; then "
                                        "chattr +i \\\"$1\\\"; fi",
                                        m_unix)) {
            error = L"the Unix shell did not start";
        } else if (!readonlyfolder::WaitTakesNewFiles(folder, false)) {
            error = L"the folder still takes new files (chmod, chattr)";
        }
    }
    ~ReadOnlyFolder() { Release(); }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // Writable again; whether it is.
    bool Release()
    {
        if (m_unix.empty()) {
            return true;
        }
        const bool done = readonlyfolder::MakeWritable(m_folder, m_unix);
        m_unix.clear();
        return done;
    }

    std::wstring error;  // empty when the folder is read-only

private:
    std::wstring m_folder;
    std::string m_unix;
};

}  // namespace playertest
