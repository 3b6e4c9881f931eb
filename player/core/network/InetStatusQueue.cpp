// The network reader's status items: queued under a lock, each announced by a posted message.
#include "player/core/network/InetStatusQueue.h"

#include "WinNT_SP/Include_VS2005/TraceLog.h"

#include <utility>

// Queue adds an item and posts one message for it, while Take empties the whole list, so a later
// message may find nothing left. SetNotify has to come before Queue, or items are dropped.
void InetStatusQueue::SetNotify(const INET_NOTIFY_MSG& notify)
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_notify = std::make_unique<INET_NOTIFY_MSG>(notify);
}

void InetStatusQueue::Queue(const INET_STATUS_INFO& item)
{
    std::lock_guard<std::mutex> hold(m_lock);
    if (!m_notify) {
        return;
    }
    TraceLine(0, L"Inet stat %u; %u; %s", static_cast<unsigned>(item.kind),
              static_cast<unsigned>(item.code),
              (item.detail.empty() ? item.text : item.detail).c_str());
    if (m_notify->window == nullptr) {
        return;
    }
    // Stored before the post and under the same lock, so the window's Take cannot run ahead of its
    // item.
    m_items.push_back(item);
    PostMessageW(m_notify->window, m_notify->message, 0, 0);
}

void InetStatusQueue::Take(std::vector<INET_STATUS_INFO>* items)
{
    std::lock_guard<std::mutex> hold(m_lock);
    for (INET_STATUS_INFO& item : m_items) {
        items->push_back(std::move(item));
    }
    m_items.clear();
}

void InetStatusQueue::Clear()
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_items.clear();
}

void InetStatusQueue::Forget()
{
    std::lock_guard<std::mutex> hold(m_lock);
    // A Queue racing with this either finishes first and is cleared below, or finds no record.
    m_notify.reset();
    m_items.clear();
}
