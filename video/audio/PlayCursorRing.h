// Where the sound renderer stands in its looping device buffer, window-free: the bytes the
// device has played (from its play cursor, which wraps around), the bytes written, and the
// room that may be written without overwriting sound not yet played.
#pragma once

#include <windows.h>

class PlayCursorRing {
public:
    explicit PlayCursorRing(DWORD bufferBytes) : m_size(bufferBytes) {}

    // Counting starts afresh at this buffer offset: nothing played, nothing written.
    void Reset(DWORD origin);
    // A play cursor reading; the bytes played since the last one. Readings must come within a
    // buffer's length of play of each other.
    DWORD Played(DWORD playCursor);
    // The device's write cursor: what lies before it is already the device's. Sound written
    // after the device ran past the written end would be skipped: the end moves up to it, and
    // the bytes it moved are returned (a gap in the sound).
    DWORD SkipCommitted(DWORD playCursor, DWORD writeCursor);
    // Room to write at the written end without reaching sound not yet played.
    DWORD Free() const;
    // The buffer offset of the written end.
    DWORD WriteOffset() const;
    void Wrote(DWORD bytes) { m_written += bytes; }
    // Sound written and not yet played.
    ULONGLONG Unplayed() const { return m_written > m_played ? m_written - m_played : 0; }
    ULONGLONG TotalPlayed() const { return m_played; }
    ULONGLONG TotalWritten() const { return m_written; }
    DWORD Size() const { return m_size; }

private:
    DWORD Distance(DWORD from, DWORD to) const { return (to + m_size - from) % m_size; }

    DWORD m_size;
    DWORD m_origin = 0;
    ULONGLONG m_played = 0;
    ULONGLONG m_written = 0;
};
