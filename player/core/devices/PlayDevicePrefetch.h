// The audio output devices enumerated ahead on a worker thread, for the settings dialog, which
// would otherwise wait for the sound drivers and the device enumerator each time it opens. The
// dialog copies the last list (names and ids, no COM objects) and asks for another enumeration
// once it is up; the window it names is told when the names have changed meanwhile.
#pragma once

#include "player/core/devices/DxAudioDevs.h"

#include <windows.h>

#include <functional>
#include <memory>

class PlayDevicePrefetch {
public:
    // Fills the list on the worker (in a COM apartment of its own); false when something failed.
    using Enumerator = std::function<bool(DxAudioDevs&)>;

    // The real enumeration, without trace lines: a failure leaves the dialog to enumerate (and
    // trace) itself.
    PlayDevicePrefetch();
    explicit PlayDevicePrefetch(Enumerator enumerate);
    ~PlayDevicePrefetch();
    PlayDevicePrefetch(const PlayDevicePrefetch&) = delete;
    PlayDevicePrefetch& operator=(const PlayDevicePrefetch&) = delete;

    // Starts an enumeration, or asks the one under way for another round. With a window, the
    // window is posted `message` when the new list shows other names than the last copy.
    void Start(HWND notify = nullptr, UINT message = 0);
    // The devices changed: the last list no longer counts, and a new enumeration starts.
    void Invalidate();
    // Copies the last list into `into`, waiting up to `waitMs` for an enumeration under way when
    // there is no current list; false, with `into` untouched, when none is current then.
    [[nodiscard]] bool CopyTo(DxAudioDevs& into, DWORD waitMs = 5000);
    // The window goes away: it is told nothing more.
    void Forget(HWND notify);
    // Waits for the worker (bounded); nothing starts afterwards.
    void Stop();

private:
    struct Shared;
    static DWORD WINAPI Worker(void* parameter);

    // Held by the worker as well, so that a worker that outlives Stop's wait finds it.
    std::shared_ptr<Shared> m_shared;
};

// The program's, started when the main frame first goes idle and told of device changes.
PlayDevicePrefetch& ThePlayDevicePrefetch();
