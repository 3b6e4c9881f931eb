// The player benchmark's memory block: the empty player, the player playing a one-hour
// presentation of the kind users record (WMV2 camera and screen, sound) and the same once the
// presentation is closed (File, Close), over cycles of open, play and close in one process, each
// build's figures against its own empty player measured at the same moments.
#pragma once

#include <string>
#include <vector>

namespace playerbench {

// A player build measured by the memory block: its program and engine library, and the
// Windows Media stand-in beside them (the program's folder comes first in the search), each
// copied to a folder of its own per run so that its command line tells its process apart.
struct PlayerBuild {
    std::wstring label;
    std::wstring program;  // QVP.exe
    std::wstring engine;   // QVPVideo.dll
    std::wstring standIn;  // wmvcore.dll; empty: the prefix's
};

// Side by side: the bare window program, and of each build the empty player and the player
// that plays the presentation. ORVANE_BENCH_MEMORY_FILE names another file of the media folder
// (ORVANE_MEDIA), or several separated by ';' opened in a row while the one before plays;
// ORVANE_BENCH_MEMORY_CYCLES the open-play-close cycles (5), ORVANE_BENCH_MEMORY_ROUNDS the
// rounds of new processes (2).
void MeasureMemory(const std::wstring& bare, const std::wstring& testDir,
                   const std::vector<PlayerBuild>& builds, const std::wstring& benchDir);

}  // namespace playerbench
