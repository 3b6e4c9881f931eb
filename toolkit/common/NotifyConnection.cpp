// Re-entrant event delivery over a stack of pending records.
#include "toolkit/common/NotifyConnection.h"

#include "toolkit/common/CUTKRef.h"

NotifyConnection::NotifyConnection() = default;

NotifyConnection::~NotifyConnection() = default;

DWORD NotifyConnection::Advise(UINT code, NotifySink* sink)
{
    CSingleLock lock(GetSyncObject(), TRUE);
    // After id 0xFFFFFFFF the counter wraps to 0 and is moved on to 1, which keeps 0 from being
    // handed out.
    const DWORD id = m_nNextId++;
    if (m_nNextId == 0) {
        m_nNextId = 1;
    }
    m_registrations.push_back(std::make_unique<REGISTRATION>(REGISTRATION{code, sink, id}));
    return id;
}

BOOL NotifyConnection::Unadvise(DWORD id)
{
    CSingleLock lock(GetSyncObject(), TRUE);
    const INT_PTR index = FindRegistration(id);
    if (index < 0) {
        return FALSE;
    }
    // Erasing shifts the later entries down, so an index from FindRegistration holds only while
    // the lock is held.
    m_registrations.erase(m_registrations.begin() + index);
    return TRUE;
}

INT_PTR NotifyConnection::FindRegistration(DWORD id)
{
    // Unadvise and SendEvent call this with the lock already held; a critical section lets its own
    // thread enter again.
    CSingleLock lock(GetSyncObject(), TRUE);
    for (size_t i = 0; i < m_registrations.size(); ++i) {
        if (m_registrations[i]->nId == id) {
            return static_cast<INT_PTR>(i);
        }
    }
    return -1;
}

INT_PTR NotifyConnection::GetRegistrationCount()
{
    CSingleLock lock(GetSyncObject(), TRUE);
    return static_cast<INT_PTR>(m_registrations.size());
}

BOOL NotifyConnection::SendEvent(UINT code, WPARAM wParam, LPARAM lParam, DWORD_PTR extra)
{
    CSyncObject* sync = GetSyncObject();
    sync->Lock();
    // A listener may release the connection while it hears the event.
    const auto hold = UTKHoldRef(this);
    // Makes room for the worst case, in which every registration matches. A nested send with the
    // top at 3 and 5 registrations needs 8 slots.
    const INT_PTR needed = m_nDispatchTop + static_cast<INT_PTR>(m_registrations.size());
    if (m_dispatch.GetSize() < needed) {
        m_dispatch.SetSize(needed);
    }
    const INT_PTR start = m_nDispatchTop;
    for (const auto& registration : m_registrations) {
        if (registration->nCode == code) {
            // Records are copied by value, so a sink registered during the delivery does not hear
            // this event.
            m_dispatch[m_nDispatchTop++] = *registration;
        }
    }
    const INT_PTR end = m_nDispatchTop - 1;
    sync->Unlock();

    for (INT_PTR j = start; j <= end; ++j) {
        sync->Lock();
        if (j >= m_nDispatchTop) {
            sync->Unlock();
            return FALSE;
        }
        // A copy, not a reference: a sink that sends another event may make the array grow and
        // move its records. The sink is called after the lock is released.
        const REGISTRATION record = m_dispatch[j];
        const bool registered = FindRegistration(record.nId) >= 0;
        sync->Unlock();
        if (!registered) {
            continue;
        }
        // A failing listener must not keep the others from hearing the event.
        try {
            record.pSink->OnEvent(code, wParam, lParam, extra);
        } catch (CException* e) {
            e->Delete();
        } catch (...) {
        }
    }

    sync->Lock();
    // Pops this delivery's records, so that an outer delivery finds the top where it was before
    // the nested send.
    m_nDispatchTop = start;
    sync->Unlock();
    // TRUE means that a registration matched at the start, even if it was skipped later or its
    // sink threw.
    return end >= start ? TRUE : FALSE;
}
