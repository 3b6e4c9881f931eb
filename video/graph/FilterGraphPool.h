// Filter graph managers for the playback graphs of files and network streams, made new or
// taken back emptied for the next open. Wine's graph manager keeps one event handle of the
// process for good for each one made, so a process that opens presentation after presentation
// would grow by a handle per open; a manager taken back serves the next open instead.
#pragma once

#include <windows.h>
#include <strmif.h>

#include <cstddef>

class FilterGraphPool {
public:
    // A stopped, empty graph manager that chooses its clock itself: a kept one, else a new one.
    // One reference, the caller's.
    static HRESULT Take(IGraphBuilder** graph);

    // Takes over the caller's reference. The graph is stopped and emptied; it is kept for the
    // next Take when that was its last reference and it chooses its clock itself again (no
    // clock was set for it by hand: `clockSetByHand`), else it is released.
    static void GiveBack(IGraphBuilder* graph, bool clockSetByHand);

    // Releases the kept managers (when the engine goes).
    static void ReleaseKept();

    static size_t KeptCount();

    // Managers kept at most: a reader open and one opening beside it.
    static constexpr size_t kMostKept = 2;
};
