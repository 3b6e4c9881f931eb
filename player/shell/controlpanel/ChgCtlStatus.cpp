// The control panel's button memory: a small table searched from the last hit onwards, since a
// refresh sets the buttons in the same order every time.
#include "player/shell/controlpanel/ChgCtlStatus.h"

// Keeps the state and icon last sent to each button; SetStatus looks the entry up through
// FindOrAdd and sends nothing when both are unchanged.
ChgCtlStatus::~ChgCtlStatus() = default;

int ChgCtlStatus::FindOrAdd(HWND button)
{
    if (m_count > 0) {
        // Starting after the last hit, a refresh in steady order matches at the first try; with 11
        // entries, index 10 wraps to 0.
        int index = m_lastFound + 1 < m_count ? m_lastFound + 1 : 0;
        const int start = index;
        do {
            if (m_entries[index].window == button) {
                m_lastFound = index;
                return index;
            }
            index = index + 1 < m_count ? index + 1 : 0;
        } while (index != start);
    }
    if (m_count >= kMaxEntries) {
        return -1;
    }
    Entry& entry = m_entries[m_count];
    entry.window = button;
    // Equals neither kEnabled nor kDisabled, so a new button's first SetStatus goes through even
    // with a null icon.
    entry.state = kUnknown;
    entry.icon = nullptr;
    m_lastFound = m_count;
    return m_count++;
}

bool ChgCtlStatus::SetStatus(HWND button, BOOL enable, HICON icon)
{
    if (button == nullptr) {
        return false;
    }
    const int state = enable ? kEnabled : kDisabled;
    const int index = FindOrAdd(button);
    // Compares with the table, not the window: a change made to the button elsewhere goes
    // unnoticed.
    if (index >= 0 && m_entries[index].state == state && m_entries[index].icon == icon) {
        return false;
    }
    ::SendMessageW(button, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
    ::EnableWindow(button, enable ? TRUE : FALSE);
    if (index >= 0) {
        m_entries[index].state = state;
        m_entries[index].icon = icon;
    }
    return true;
}
