// The named mutex of a copy's start-up.
#include "player/core/program/StartMark.h"

StartMark::StartMark(const wchar_t* name)
{
    m_mutex.Attach(::CreateMutexW(nullptr, FALSE, name));
}

bool StartMark::Take(DWORD ms)
{
    if (m_held) {
        return true;
    }
    if (!m_mutex) {
        return false;
    }
    // A copy that ended (or crashed) while holding the mark leaves it abandoned: taken as well.
    const DWORD waited = ::WaitForSingleObject(m_mutex, ms);
    m_held = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
    return m_held;
}

void StartMark::Release()
{
    if (m_held) {
        ::ReleaseMutex(m_mutex);
        m_held = false;
    }
}
