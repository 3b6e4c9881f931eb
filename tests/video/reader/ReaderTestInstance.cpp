// The reader tests' callback object.
#include "tests/video/reader/ReaderTestInstance.h"

#include "video/report/EngineGlobals.h"

// Installs itself as the engine callback for its lifetime and puts the previous one back at the
// end. Notices append to vectors under one mutex, while the waits poll those vectors and pump
// messages between looks.
ReaderTestInstance::ReaderTestInstance() : m_previous(GetEngineCallback())
{
    SetEngineCallback(this);
}

ReaderTestInstance::~ReaderTestInstance()
{
    SetEngineCallback(m_previous);
}

void ReaderTestInstance::OnAsyncError(HRESULT, const wchar_t* text)
{
    std::lock_guard<std::mutex> hold(lock);
    errors.emplace_back(text != nullptr ? text : L"");
}

void ReaderTestInstance::OnPosition(double seconds)
{
    std::lock_guard<std::mutex> hold(lock);
    positions.push_back(seconds);
}

BOOL ReaderTestInstance::OnPlayEnd(double seconds)
{
    std::lock_guard<std::mutex> hold(lock);
    playEnds.push_back(seconds);
    // Taken under the same lock as the play end, so both vectors stay index-aligned; two errors so
    // far store 2.
    errorsAtPlayEnd.push_back(errors.size());
    return TRUE;
}

void ReaderTestInstance::Pump(DWORD milliseconds)
{
    const DWORD until = GetTickCount() + milliseconds;
    // The signed difference survives tick wraparound: until 5 minus now 0xFFFFFFFB gives 10.
    while (static_cast<LONG>(until - GetTickCount()) > 0) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&msg);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

bool ReaderTestInstance::WaitPlayEnd(DWORD milliseconds)
{
    const DWORD until = GetTickCount() + milliseconds;
    for (;;) {
        {
            // Released before Pump, since a dispatched message may call OnPosition, which takes
            // this non-recursive mutex.
            std::lock_guard<std::mutex> hold(lock);
            if (!playEnds.empty()) {
                return true;
            }
        }
        if (static_cast<LONG>(until - GetTickCount()) <= 0) {
            return false;
        }
        Pump(10);
    }
}

// An error recorded earlier satisfies this at once, so call Clear first to wait for a new one.
bool ReaderTestInstance::WaitAsyncError(DWORD milliseconds)
{
    const DWORD until = GetTickCount() + milliseconds;
    for (;;) {
        {
            std::lock_guard<std::mutex> hold(lock);
            if (!errors.empty()) {
                return true;
            }
        }
        if (static_cast<LONG>(until - GetTickCount()) <= 0) {
            return false;
        }
        Pump(10);
    }
}

void ReaderTestInstance::Clear()
{
    std::lock_guard<std::mutex> hold(lock);
    positions.clear();
    errorsAtPlayEnd.clear();
    playEnds.clear();
    errors.clear();
}
