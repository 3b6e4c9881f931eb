// The engine memory benchmark's cycles: a presentation opened, played in real time for ten
// seconds with the engine's own sound renderer and closed, again and again, as the player does
// for File, Open and File, Close; then what the closes left behind.
#pragma once

#include <string>

namespace enginebench {

// Prints the private bytes and the heaps after each close against before the first open, each
// heap's part, the heap blocks the closes after the first left behind (by size and by the module
// their first word points into) and the private allocations that came or grew. 0 on success.
int RunCycles(const std::wstring& path, int cycles);

}  // namespace enginebench
