// Debug-information file (see DebugInfoFile.h).
#include "player/core/program/DebugInfoFile.h"

#include "WinNT_SP/Include_VS2005/RecentLogText.h"
#include "WinNT_SP/Include_VS2005/TraceLog.h"
#include "player/core/settings/PlayerCoreServices.h"
#include "player/core/settings/Sett.h"
#include "player/core/settings/SettingsTrace.h"

std::wstring WriteDebugInfoFile()
{
    TRACE_FUNCTION();
    std::wstring error;
    const std::wstring folder = GetDebugInfoFolder(&error);
    if (!error.empty()) {
        return error;
    }
    std::wstring path;
    error = CreateLogFile(LOGFILE_DEBUGINFO, folder + L"\\" + kDebugInfoPrefix, &path);
    if (!error.empty()) {
        return error;
    }
    RMDQVR file;
    file.EnableFile(path);
    // Users send this file along with a report: it holds a copy of the settings without their
    // secrets.
    Sett shown;
    shown.CopyFrom(AppSettings());
    MaskSecretsForReport(shown);
    error = shown.Save(path.c_str(), true);
    if (!error.empty()) {
        return error;
    }
    if (!file.WriteLine(L"\n--- QVR internal debug info ---\n", &error)) {
        return error;
    }
    // The first failure of the remaining writes is the one reported.
    std::wstring first;
    const std::wstring parts[] = {RecentLogText().Text(), DebugInfoSource().DumpPlayDevices(),
                                  L"--- Video info ---\n"};
    for (const std::wstring& part : parts) {
        if (!file.WriteLine(part.c_str(), &error) && first.empty()) {
            first = error;
        }
    }
    DebugInfoSource().DumpGraphs(&file);
    return first;
}
