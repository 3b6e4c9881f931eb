// What the player's benchmarks do to the programs they measure: start one in a settings folder
// of its own, find its first shown window, close it, and read or clear the trace files its runs
// write; with the median the benchmarks report.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace playerbench {

// A started program with the tick count of its creation.
struct Started {
    PROCESS_INFORMATION info = {};
    ULONGLONG createdTick = 0;
    bool ok = false;
};

// Starts exe in dir with args, its settings (and trace files) in the folder `settings`; every
// message box it shows answers itself.
Started Launch(const std::wstring& exe, const std::wstring& dir, const std::wstring& args,
               const std::wstring& settings);

// Closes the program's window (when it has one) and waits for its end; ends it when it hangs.
void Finish(Started& started, HWND window);

// The first visible window of the process (the bare program has no frame of the player's).
HWND VisibleWindow(DWORD process);

// The trace files of a settings folder.
std::vector<std::wstring> TraceFiles(const std::wstring& settings);
void DeleteTraces(const std::wstring& settings);

// The middle value (the upper of the two middle ones), -1 for none.
double Median(std::vector<double> values);

}  // namespace playerbench
