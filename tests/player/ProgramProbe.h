// What the player's tests and benchmarks look at from outside the program: the build's folders,
// its main window, the video windows it owns, its panes found by a control of their form, its
// list rows (asked through memory in its process) and the files it writes. Free of the test
// framework, so the benchmarks use it too (the tests' check of the engine library stands in
// EngineLibraryCheck.h).
#pragma once

#include "platform/base/CHandle.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <functional>
#include <string>

namespace playertest {

inline std::wstring FolderOf(const std::wstring& path) { return path.substr(0, path.rfind(L'\\')); }

// The folder of the test's executable.
inline std::wstring TestDir()
{
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    return FolderOf(path);
}

// A folder of the running test's own for the files its program runs write, named by its ctest
// name (ORVANE_TEST_NAME): the same test program runs twice, themed and classic, and the two runs
// may be in two desktop lanes at once.
inline std::wstring RunsDir()
{
    wchar_t name[MAX_PATH] = {};
    const DWORD length = ::GetEnvironmentVariableW(L"ORVANE_TEST_NAME", name, MAX_PATH);
    const std::wstring root = TestDir() + L"\\playerruns";
    ::CreateDirectoryW(root.c_str(), nullptr);
    const std::wstring dir =
        root + L"\\" + (length > 0 && length < MAX_PATH ? std::wstring(name) : L"unnamed");
    ::CreateDirectoryW(dir.c_str(), nullptr);
    return dir;
}

// The build's folder of the program and its engine library.
inline std::wstring BinDir() { return FolderOf(FolderOf(TestDir())) + L"\\bin"; }

inline bool FileExistsAt(const std::wstring& path)
{
    return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The real engine library as the build leaves it.
inline std::wstring EngineLibrary() { return BinDir() + L"\\QVPVideo.dll"; }

struct WindowSearch {
    const std::function<bool(HWND)>* test;
    HWND found;
};

inline BOOL CALLBACK MatchWindow(HWND window, LPARAM param)
{
    auto* search = reinterpret_cast<WindowSearch*>(param);
    if ((*search->test)(window)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// The first top-level window the test holds for, or with a parent the first descendant.
inline HWND FirstWindow(const std::function<bool(HWND)>& test, HWND parent = nullptr)
{
    WindowSearch search{&test, nullptr};
    if (parent != nullptr) {
        ::EnumChildWindows(parent, MatchWindow, reinterpret_cast<LPARAM>(&search));
    } else {
        ::EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
    }
    return search.found;
}

// The caption stored with the window (for a window of another process, without asking it).
inline std::wstring Caption(HWND window)
{
    wchar_t text[256] = {};
    ::GetWindowTextW(window, text, 256);
    return text;
}

inline std::wstring ClassOf(HWND window)
{
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, 64);
    return name;
}

inline DWORD ProcessOf(HWND window)
{
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    return process;
}

// The program's visible main window in that process (null while there is none).
inline HWND MainWindowOf(DWORD processId)
{
    return FirstWindow([processId](HWND window) {
        return ProcessOf(window) == processId &&
               ClassOf(window) == L"OrvanePresentationPlayerWndClass" &&
               ::IsWindowVisible(window);
    });
}

// Under Wine each video has a borderless window the main window owns, named after its video
// ("Camera", "Screen").
inline HWND VideoWindow(HWND owner, const wchar_t* title)
{
    return FirstWindow([owner, title](HWND window) {
        return ::GetWindow(window, GW_OWNER) == owner && Caption(window) == title;
    });
}

// The program's message box is the support library's extended box: its message is the edit
// 1001 (a one-line message behind a line break, so that it stands lower), its details 1006
// (shown by "Debug info >>", 1007), and its buttons 1002-1005 carry the captions of the answers.
constexpr int kBoxMessage = 1001;
constexpr int kBoxDetails = 1006;
constexpr int kBoxDetailsToggle = 1007;

// A control's text, asked by message (another process's control keeps no text of its own).
inline std::wstring BoxControlText(HWND box, int id)
{
    std::wstring text(32768, L'\0');
    DWORD_PTR length = 0;
    ::SendMessageTimeoutW(::GetDlgItem(box, id), WM_GETTEXT, text.size(),
                          reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG, 5000, &length);
    text.resize(length);
    return text;
}

// The box's message as the user reads it, without the line breaks around it.
inline std::wstring BoxMessage(HWND box)
{
    std::wstring text = BoxControlText(box, kBoxMessage);
    const size_t first = text.find_first_not_of(L"\r\n");
    const size_t last = text.find_last_not_of(L"\r\n");
    return first == std::wstring::npos ? std::wstring() : text.substr(first, last - first + 1);
}

// The box's button that gives the answer (IDOK, IDCANCEL, IDYES, IDNO ...), found by its
// caption; null when the box has none.
inline HWND BoxAnswerButton(HWND box, int answer)
{
    const wchar_t* caption = answer == IDOK       ? L"OK"
                             : answer == IDCANCEL ? L"Cancel"
                             : answer == IDYES    ? L"&Yes"
                             : answer == IDNO     ? L"&No"
                             : answer == IDABORT  ? L"&Abort"
                             : answer == IDRETRY  ? L"&Retry"
                             : answer == IDIGNORE ? L"&Ignore"
                                                  : L"";
    for (int id = 1002; id <= 1005; ++id) {
        HWND button = ::GetDlgItem(box, id);
        if (button != nullptr && ::IsWindowVisible(button) && BoxControlText(box, id) == caption) {
            return button;
        }
    }
    return nullptr;
}

// The pane frame whose form holds the control: 1002 bookmarks, 1526 volume and level.
inline HWND PaneFrame(HWND main, int controlId)
{
    return FirstWindow(
        [controlId](HWND window) {
            HWND form = ::GetWindow(window, GW_CHILD);
            return Caption(window) == L"QVP Pane" && form != nullptr &&
                   ::GetDlgItem(form, controlId) != nullptr;
        },
        main);
}

// The bookmark pane's list (null while the pane has none).
inline HWND BookmarkList(HWND main)
{
    HWND frame = PaneFrame(main, 1002);
    return frame != nullptr ? ::GetDlgItem(::GetWindow(frame, GW_CHILD), 1002) : nullptr;
}

// Memory in the window's process for the messages that carry a pointer, which the system does
// not carry across processes; reads and writes outside it fail.
class RemoteMemory {
public:
    RemoteMemory(HWND window, size_t bytes)
        : m_process(::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE,
                                  FALSE, ProcessOf(window))),
          m_bytes(bytes)
    {
        if (m_process) {
            m_base = static_cast<BYTE*>(::VirtualAllocEx(m_process, nullptr, bytes,
                                                         MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
        }
    }
    ~RemoteMemory()
    {
        if (m_base != nullptr) {
            ::VirtualFreeEx(m_process, m_base, 0, MEM_RELEASE);
        }
    }
    RemoteMemory(const RemoteMemory&) = delete;
    RemoteMemory& operator=(const RemoteMemory&) = delete;

    BYTE* At(size_t offset) const { return m_base + offset; }
    bool Write(const void* data, size_t bytes, size_t offset = 0)
    {
        SIZE_T done = 0;
        return m_base != nullptr && offset + bytes <= m_bytes &&
               ::WriteProcessMemory(m_process, m_base + offset, data, bytes, &done) &&
               done == bytes;
    }
    bool Read(void* data, size_t bytes, size_t offset = 0) const
    {
        SIZE_T done = 0;
        return m_base != nullptr && offset + bytes <= m_bytes &&
               ::ReadProcessMemory(m_process, m_base + offset, data, bytes, &done) &&
               done == bytes;
    }

private:
    CHandle m_process;
    BYTE* m_base = nullptr;
    size_t m_bytes;
};

// A list view row's rectangle on the screen (asked across processes).
inline RECT ListRowRect(HWND list, int row)
{
    RemoteMemory remote(list, sizeof(RECT));
    RECT rect{LVIR_BOUNDS, 0, 0, 0};
    remote.Write(&rect, sizeof rect);
    ::SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row),
                   reinterpret_cast<LPARAM>(remote.At(0)));
    remote.Read(&rect, sizeof rect);
    ::MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// A point to click the row at, inside its first column.
inline POINT ListRowPoint(HWND list, int row)
{
    const RECT rect = ListRowRect(list, row);
    return POINT{rect.left + 20, (rect.top + rect.bottom) / 2};
}

// The window with the keyboard focus in the thread of the window given (null when none).
inline HWND FocusIn(HWND window)
{
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    const DWORD thread = ::GetWindowThreadProcessId(window, nullptr);
    return ::GetGUIThreadInfo(thread, &info) ? info.hwndFocus : nullptr;
}

// The whole file (empty when it cannot be read).
inline std::string FileBytes(const std::wstring& path)
{
    std::string bytes;
    if (FILE* f = _wfopen(path.c_str(), L"rb")) {
        char buffer[8192];
        size_t n = 0;
        while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) {
            bytes.append(buffer, n);
        }
        fclose(f);
    }
    return bytes;
}

// UTF-8 bytes as text, a leading byte-order mark dropped (the trace files begin with one).
inline std::wstring Utf8Text(const std::string& bytes)
{
    const size_t skip = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    if (bytes.size() <= skip) {
        return std::wstring();
    }
    const int size = static_cast<int>(bytes.size() - skip);
    std::wstring text(bytes.size() - skip, L'\0');
    const int n = ::MultiByteToWideChar(CP_UTF8, 0, bytes.data() + skip, size, text.data(), size);
    text.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return text;
}

// The newest trace a run wrote under its settings folder, as text (empty when none).
inline std::wstring NewestTrace(const std::wstring& settings)
{
    const std::wstring folder = settings + L"\\DebInfo";
    WIN32_FIND_DATAW found;
    std::wstring newest;
    HANDLE search = ::FindFirstFileW((folder + L"\\QVR_trc_*.txt").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            newest = std::max(newest, folder + L"\\" + found.cFileName);
        } while (::FindNextFileW(search, &found));
        ::FindClose(search);
    }
    if (newest.empty()) {
        return std::wstring();
    }
    return Utf8Text(FileBytes(newest));
}

// Removes the traces and reports of earlier runs under the settings folder.
inline void EmptyTraces(const std::wstring& settings)
{
    const std::wstring folder = settings + L"\\DebInfo";
    WIN32_FIND_DATAW found;
    HANDLE search = ::FindFirstFileW((folder + L"\\QVR_*.txt").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            ::DeleteFileW((folder + L"\\" + found.cFileName).c_str());
        } while (::FindNextFileW(search, &found));
        ::FindClose(search);
    }
}

// A program run started on a presentation ("/P") with the settings folder given, its earlier
// traces emptied and every message box answered; no process when it could not start.
struct StartedRun {
    CHandle process;
    DWORD id = 0;
};

inline StartedRun StartOnPresentation(const std::wstring& exe, const std::wstring& settings,
                                      const std::wstring& source)
{
    StartedRun run;
    EmptyTraces(settings);
    ::SetEnvironmentVariableW(L"ORVANE_SETTINGS_DIR", settings.c_str());
    ::SetEnvironmentVariableW(L"ORVANE_MSGBOX_ANSWER", L"1");
    std::wstring line = L"\"" + exe + L"\" \"" + source + L"\" /P";
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION info = {};
    if (::CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                         FolderOf(exe).c_str(), &si, &info)) {
        run.process.Attach(info.hProcess);
        run.id = info.dwProcessId;
        ::CloseHandle(info.hThread);
    }
    return run;
}

// The tick (milliseconds modulo one day, as the trace writes it) of the first line holding the
// text, or -1.
inline long long LineTick(const std::wstring& trace, const wchar_t* text)
{
    const size_t at = trace.find(text);
    if (at == std::wstring::npos) {
        return -1;
    }
    const size_t line = trace.rfind(L'\n', at);
    unsigned h = 0, m = 0, s = 0, ms = 0;
    if (swscanf(trace.c_str() + (line == std::wstring::npos ? 0 : line + 1), L"%u:%u:%u.%u", &h,
                &m, &s, &ms) != 4) {
        return -1;
    }
    return ((h * 60LL + m) * 60 + s) * 1000 + ms;
}

}  // namespace playertest
