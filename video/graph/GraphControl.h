// The state changes of a playback graph through its control interface, in one form for both
// owners: each hands back the failure as a text (empty when it worked or when no control is
// held). A pause and a stop wait a short time for the graph's state when asked to; a graph
// still changing after that is not waited for again until it has settled (the caller is the
// user's thread). A test hands its own control.
#pragma once

#include "platform/base/CComPtr.h"

#include <windows.h>

#include <control.h>
#include <strmif.h>

#include <string>

// Whether a change waits for the graph to reach its state: the file reader's do; the network
// receiver's do not, as its renderers settle only once the samples the caller's lock holds up
// have come.
enum class Settle { kWait, kNoWait };

class GraphControl {
public:
    // The control to change the graph through (NULL: none).
    void Use(IMediaControl* control);
    bool Held() const { return m_control != nullptr; }

    // A run is not waited for.
    std::wstring Run();
    std::wstring Pause(Settle settle);
    std::wstring Stop(Settle settle);
    std::wstring WaitForStateChange();
    static constexpr DWORD kStateWaitMs = 1500;
    // E_POINTER without a control.
    HRESULT GetState(DWORD ms, OAFilterState* state);
    // Pauses a running graph.
    void LeaveRunning();

private:
    std::wstring Change(OAFilterState to, Settle settle);

    CComPtr<IMediaControl> m_control;
    bool m_stateUnsettled = false;  // the last wait ended before the graph's state did
};
