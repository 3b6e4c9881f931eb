// The worker of the device prefetch: one thread at a time, rounds until nobody asks for another,
// the COM objects of an enumeration released on the thread that made them. A thread that is still
// leaving its apartment counts as running: a new one starts after it, and Stop waits for it.
#include "player/core/devices/PlayDevicePrefetch.h"

#include "WinNT_SP/Include_VS2005/TraceLog.h"
#include "platform/base/CHandle.h"

#include <objbase.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace {

// After this long, a stop that still waits says so in the trace (and waits on).
constexpr DWORD kStopNoticeMs = 5000;

}  // namespace

struct PlayDevicePrefetch::Shared {
    Enumerator enumerate;
    std::mutex lock;
    std::condition_variable finished;
    CHandle thread;
    bool running = false;
    bool again = false;    // another round asked for while one ran
    bool stale = false;    // the devices changed during the round under way
    bool ready = false;    // `list` is a complete enumeration and no change came after it
    bool stopped = false;
    DxAudioDevs list;      // records only
    bool handedOut = false;
    std::vector<std::wstring> handedOutNames;  // of the last copy
    HWND notify = nullptr;
    UINT message = 0;
};

PlayDevicePrefetch::PlayDevicePrefetch()
    : PlayDevicePrefetch([](DxAudioDevs& list) { return list.EnumerateRecordsQuietly(); })
{
}

PlayDevicePrefetch::PlayDevicePrefetch(Enumerator enumerate) : m_shared(std::make_shared<Shared>())
{
    m_shared->enumerate = std::move(enumerate);
}

PlayDevicePrefetch::~PlayDevicePrefetch() { Stop(); }

void PlayDevicePrefetch::Start(HWND notify, UINT message)
{
    Shared& shared = *m_shared;
    const std::lock_guard<std::mutex> guard(shared.lock);
    if (shared.stopped) {
        return;
    }
    if (notify != nullptr) {
        shared.notify = notify;
        shared.message = message;
    }
    if (shared.running) {
        shared.again = true;
        return;
    }
    // The last worker has finished its rounds but may still be leaving its apartment: two
    // apartments of the prefetch never overlap (a moment at most).
    if (shared.thread) {
        ::WaitForSingleObject(shared.thread, INFINITE);
    }
    auto* holder = new std::shared_ptr<Shared>(m_shared);
    HANDLE thread = ::CreateThread(nullptr, 0, Worker, holder, 0, nullptr);
    if (thread == nullptr) {
        delete holder;
        return;
    }
    shared.thread.Attach(thread);
    shared.running = true;
}

void PlayDevicePrefetch::Invalidate()
{
    {
        Shared& shared = *m_shared;
        const std::lock_guard<std::mutex> guard(shared.lock);
        shared.ready = false;
        shared.stale = shared.running;
    }
    Start();
}

bool PlayDevicePrefetch::CopyTo(DxAudioDevs& into, DWORD waitMs)
{
    Shared& shared = *m_shared;
    std::unique_lock<std::mutex> lock(shared.lock);
    shared.finished.wait_for(lock, std::chrono::milliseconds(waitMs),
                             [&] { return shared.ready || !shared.running; });
    if (!shared.ready) {
        return false;
    }
    into.CopyRecordsFrom(shared.list);
    shared.handedOutNames = shared.list.DisplayNames();
    shared.handedOut = true;
    return true;
}

void PlayDevicePrefetch::Forget(HWND notify)
{
    Shared& shared = *m_shared;
    const std::lock_guard<std::mutex> guard(shared.lock);
    if (shared.notify == notify) {
        shared.notify = nullptr;
    }
}

void PlayDevicePrefetch::Stop()
{
    Shared& shared = *m_shared;
    HANDLE thread = nullptr;
    {
        const std::lock_guard<std::mutex> guard(shared.lock);
        shared.stopped = true;
        shared.again = false;
        // Nothing starts after this, so the handle stays the last worker's.
        thread = shared.thread.Get();
    }
    // Until the thread has ended: whatever the caller releases next (the engine, the device
    // list, the apartment, the process) is never released while the worker still holds or
    // releases objects of its own.
    if (thread != nullptr && ::WaitForSingleObject(thread, kStopNoticeMs) == WAIT_TIMEOUT) {
        TraceLine(0, L"Audio devices: waiting for the enumeration under way");
        ::WaitForSingleObject(thread, INFINITE);
    }
}

DWORD WINAPI PlayDevicePrefetch::Worker(void* parameter)
{
    const std::unique_ptr<std::shared_ptr<Shared>> holder(
        static_cast<std::shared_ptr<Shared>*>(parameter));
    Shared& shared = **holder;
    const HRESULT com = ::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    std::unique_lock<std::mutex> lock(shared.lock);
    for (;;) {
        shared.again = false;
        shared.stale = false;
        lock.unlock();
        DxAudioDevs records;
        bool complete = false;
        {
            DxAudioDevs found;
            try {
                complete = shared.enumerate(found);
            } catch (...) {
                complete = false;  // no exception leaves the thread
            }
            records.CopyRecordsFrom(found);
        }
        lock.lock();
        shared.list.CopyRecordsFrom(records);
        shared.ready = complete && !shared.stale;
        if (!shared.again || shared.stopped) {
            break;
        }
    }
    HWND notify = nullptr;
    const UINT message = shared.message;
    if (shared.ready && shared.notify != nullptr && shared.handedOut &&
        shared.list.DisplayNames() != shared.handedOutNames) {
        notify = shared.notify;
    }
    shared.notify = nullptr;
    shared.running = false;
    lock.unlock();
    shared.finished.notify_all();
    if (notify != nullptr) {
        ::PostMessageW(notify, message, 0, 0);
    }
    if (SUCCEEDED(com)) {
        ::CoUninitialize();
    }
    return 0;
}

PlayDevicePrefetch& ThePlayDevicePrefetch()
{
    static PlayDevicePrefetch prefetch;
    return prefetch;
}
