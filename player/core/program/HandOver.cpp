// Sending side of the hand-over. SendMessageTimeout keeps a hung copy from blocking a new start.
#include "player/core/program/HandOver.h"

#include "WinNT_SP/Include_VS2005/SystemErrorText.h"
#include "WinNT_SP/Include_VS2005/TraceLog.h"
#include "WinNT_SP/Include_VS2005/WindowHelpers.h"

#include <cwchar>

namespace {

// Offers the path and play request to copies already running, and checks such a record on the
// receiving side. EnumWindows gathers the top-level windows of the main window class, then
// WM_COPYDATA goes to one after another until one answers with non-zero. Sender and receiver must
// agree on tag and record size, so both have to change together.
constexpr int kMaxCandidates = 64;
constexpr size_t kClassChars = sizeof kMainWindowClass / sizeof kMainWindowClass[0] - 1;

struct Candidates {
    HWND windows[kMaxCandidates];
    int count;
};

BOOL CALLBACK CollectCandidate(HWND window, LPARAM param)
{
    auto* list = reinterpret_cast<Candidates*>(param);
    // The buffer has room for one character more than the wanted name, so a longer class name is
    // not cut down to a false match.
    wchar_t name[kClassChars + 2] = {};
    const int n = GetClassNameW(window, name, static_cast<int>(kClassChars + 2));
    if (n == static_cast<int>(kClassChars) && wcscmp(name, kMainWindowClass) == 0) {
        list->windows[list->count++] = window;
    }
    // FALSE ends the enumeration once the array is full, before another store could pass its end.
    return list->count < kMaxCandidates;
}

}  // namespace

int HandOverToRunningInstance(const std::wstring& path, BOOL play, UINT timeoutMs)
{
    Candidates list = {};
    EnumWindows(CollectCandidate, reinterpret_cast<LPARAM>(&list));
    if (list.count == 0) {
        return 0;
    }
    // One place is kept for the terminator: 519 characters fit, 520 do not.
    if (path.size() >= static_cast<size_t>(kHandOverPathChars)) {
        TraceLine(0, L"Hand-over: %u characters do not fit the record",
                  static_cast<unsigned>(path.size()));
        return kHandOverTooLong;
    }
    HAND_OVER_RECORD record = {};
    record.play = play ? 1 : 0;
    wcsncpy(record.path, path.c_str(), kHandOverPathChars - 1);
    record.path[kHandOverPathChars - 1] = 0;
    COPYDATASTRUCT data = {};
    data.dwData = kHandOverTag;
    data.cbData = sizeof record;
    data.lpData = &record;
    for (int i = 0; i < list.count; ++i) {
        HWND window = list.windows[i];
        // A window may have closed while an earlier one was being waited for.
        if (!IsWindow(window)) {
            continue;
        }
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        if (process == 0) {
            // Windows may deny the other process the foreground without this permission; a failure
            // is just logged and the request still goes out.
            TraceLine(0, L"Err: %s!",
                      FormatSystemError(GetLastError(), L"GetWindowThreadProcessId").c_str());
        } else if (!AllowSetForegroundWindow(process)) {
            TraceLine(0, L"Err: %s!",
                      FormatSystemError(GetLastError(), L"AllowSetForegroundWindow").c_str());
        }
        DWORD_PTR answer = 0;
        // The timeout applies per window, so three hung copies at 5000 ms can take 15 seconds.
        if (!SendMessageTimeoutW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data),
                                 SMTO_ABORTIFHUNG | SMTO_BLOCK, timeoutMs, &answer)) {
            TraceLine(0, L"Hand-over: no answer from window %p", static_cast<void*>(window));
            continue;
        }
        if (answer != 0) {
            return 1;
        }
    }
    return 0;
}

bool ReadHandOverRecord(const COPYDATASTRUCT* data, std::wstring* path, bool* play)
{
    if (!data || data->dwData != kHandOverTag || data->cbData != sizeof(HAND_OVER_RECORD) ||
        !data->lpData) {
        return false;
    }
    // The sender's memory is valid only during the message, so the record is copied and the copy
    // terminated.
    HAND_OVER_RECORD record;
    memcpy(&record, data->lpData, sizeof record);
    record.path[kHandOverPathChars - 1] = 0;
    if (path) {
        *path = record.path;
    }
    if (play) {
        *play = record.play == 1;
    }
    return true;
}
