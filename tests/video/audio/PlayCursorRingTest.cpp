// The sound renderer's device buffer bookkeeping: play cursor readings that wrap around the
// looping buffer, the room that may be written without reaching unplayed sound, and a device
// that ran past the written end.
#include "video/audio/PlayCursorRing.h"

#include <gtest/gtest.h>

namespace {

TEST(PlayCursorRing, CountsPlayAcrossTheBuffersEnd)
{
    PlayCursorRing ring(1000);
    ring.Reset(900);  // counting starts near the end of the buffer
    struct Step {
        DWORD cursor;
        DWORD played;
        ULONGLONG total;
    };
    const Step steps[] = {
        {900, 0, 0}, {950, 50, 50}, {20, 70, 120}, {899, 879, 999}, {900, 1, 1000},
        {300, 400, 1400},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(ring.Played(s.cursor), s.played) << s.cursor;
        EXPECT_EQ(ring.TotalPlayed(), s.total) << s.cursor;
    }
}

TEST(PlayCursorRing, WritesOnlyIntoPlayedRoom)
{
    PlayCursorRing ring(1000);
    ring.Reset(600);
    EXPECT_EQ(ring.Free(), 1000u);
    EXPECT_EQ(ring.WriteOffset(), 600u);
    ring.Wrote(1000);
    EXPECT_EQ(ring.Free(), 0u) << "a full buffer: nothing played yet";
    EXPECT_EQ(ring.WriteOffset(), 600u);
    ring.Played(850);
    EXPECT_EQ(ring.Free(), 250u);
    ring.Wrote(250);
    EXPECT_EQ(ring.WriteOffset(), 850u);
    EXPECT_EQ(ring.Played(100), 250u);  // across the end: 500 played of 1250 written
    EXPECT_EQ(ring.Unplayed(), 750u);
    EXPECT_EQ(ring.Free(), 250u);
}

// The device's write cursor ahead of the written end: what lies before it is the device's
// already, so writing goes on after it; the gap is told.
TEST(PlayCursorRing, SkipsWhatTheDeviceHasTakenPastTheWrittenEnd)
{
    PlayCursorRing ring(1000);
    ring.Reset(0);
    ring.Wrote(100);
    ring.Played(120);  // played past the end (silence after it)
    EXPECT_EQ(ring.Unplayed(), 0u);
    EXPECT_EQ(ring.SkipCommitted(120, 160), 60u);
    EXPECT_EQ(ring.TotalWritten(), 160u);
    EXPECT_EQ(ring.WriteOffset(), 160u);
    // A write cursor within the written sound changes nothing.
    ring.Wrote(200);
    EXPECT_EQ(ring.SkipCommitted(130, 200), 0u);
    EXPECT_EQ(ring.TotalWritten(), 360u);
}

}  // namespace
