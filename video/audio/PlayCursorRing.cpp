// The device buffer's bookkeeping (see PlayCursorRing.h).
#include "video/audio/PlayCursorRing.h"

// Keeps running 64-bit totals of bytes played and written; adding m_origin and taking the
// remainder by m_size turns either into a buffer offset.
void PlayCursorRing::Reset(DWORD origin)
{
    m_origin = m_size > 0 ? origin % m_size : 0;
    m_played = 0;
    m_written = 0;
}

DWORD PlayCursorRing::Played(DWORD playCursor)
{
    if (m_size == 0) {
        return 0;
    }
    const DWORD at = static_cast<DWORD>((m_origin + m_played) % m_size);
    // With 1000 bytes, a last position of 900 and a cursor at 100, 200 bytes were played; a full
    // lap would read as 0.
    const DWORD moved = Distance(at, playCursor % m_size);
    m_played += moved;
    return moved;
}

DWORD PlayCursorRing::SkipCommitted(DWORD playCursor, DWORD writeCursor)
{
    if (m_size == 0) {
        return 0;
    }
    const ULONGLONG committed = m_played + Distance(playCursor % m_size, writeCursor % m_size);
    if (committed <= m_written) {
        return 0;
    }
    const DWORD skipped = static_cast<DWORD>(committed - m_written);
    m_written = committed;
    return skipped;
}

DWORD PlayCursorRing::Free() const
{
    const ULONGLONG unplayed = Unplayed();
    // Checked first so that the unsigned subtraction cannot wrap around.
    return unplayed >= m_size ? 0 : static_cast<DWORD>(m_size - unplayed);
}

DWORD PlayCursorRing::WriteOffset() const
{
    return m_size > 0 ? static_cast<DWORD>((m_origin + m_written) % m_size) : 0;
}
