// The control panel's memory of what each button shows (enable state and icon), so that the
// frequent refreshes touch a button only when one of the two changes and nothing flickers.
#pragma once

#include <windows.h>

class ChgCtlStatus {
public:
    // Buttons the table remembers; further ones are set at every call.
    static constexpr int kMaxEntries = 50;

    ChgCtlStatus() = default;
    virtual ~ChgCtlStatus();
    ChgCtlStatus(const ChgCtlStatus&) = delete;
    ChgCtlStatus& operator=(const ChgCtlStatus&) = delete;

    // Sets the button's icon (BM_SETIMAGE) and enable state when either differs from what the
    // table holds for it; true when the button was touched.
    bool SetStatus(HWND button, BOOL enable, HICON icon);

    int Count() const { return m_count; }

private:
    enum State { kUnknown = 0, kEnabled = 1, kDisabled = 2 };
    struct Entry {
        HWND window;
        int state;
        HICON icon;
    };

    // The entry of the button, appended when new; -1 when the table is full.
    int FindOrAdd(HWND button);

    // One spare entry beyond the limit, as the table was laid out; never written.
    Entry m_entries[kMaxEntries + 1] = {};
    int m_count = 0;
    int m_lastFound = 0;
};
