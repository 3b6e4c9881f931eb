// Media blocks: totals on the 5 us grid, position lookups at block ends, play spans over blocks
// that continue one source stretch.
#include "player/core/presentation/MediaBlockList.h"

#include <gtest/gtest.h>

namespace {

// A made-up address that merely stands for an owner; it must never be dereferenced.
QVRFile* const kOwner = reinterpret_cast<QVRFile*>(0x1000);

// A block covers the stretch of its source from start to start + duration, in seconds. With skip
// set it takes no time in the presentation.
MediaBlock Make(int source, double start, double duration, bool skip = false)
{
    MediaBlock b;
    b.source = source;
    b.start = start;
    b.duration = duration;
    b.skip1 = skip;
    return b;
}

TEST(MediaBlockList, BuiltListTotals)
{
    MediaBlockList list;
    // The duration is put on the grid: 120.000002 s is 24000000.4 steps of 5 us, which rounds to
    // 24000000 steps, exactly 120 s.
    list.Build(kOwner, 7, 5000, 120.000002);
    EXPECT_DOUBLE_EQ(list.GetTotalDuration(false), 120.0);
    EXPECT_DOUBLE_EQ(list.GetTotalDuration(true), 120.0);
    list.Append(Make(8, 0, 5));
    // With false the appended block counts, 120 + 5; with true the total stays at the 120 of the
    // built one.
    EXPECT_NEAR(list.GetTotalDuration(false), 125.0, 1e-9);
    EXPECT_NEAR(list.GetTotalDuration(true), 120.0, 1e-9);
}

TEST(MediaBlockList, EmptyList)
{
    MediaBlockList list;
    int index = 42;
    double offset = 3, rest = 4;
    EXPECT_EQ(list.GetTotalDuration(false), 0);
    EXPECT_EQ(list.FindBlock(5, &index, &offset, &rest), 0);
    // Nothing is found in an empty list, and the index and offset keep the values they had, so a
    // caller must not take them for a result.
    EXPECT_EQ(index, 42);
    EXPECT_EQ(offset, 3);
    int next = 0;
    EXPECT_EQ(list.GetPlaySpan(0, 0, &next), 0);
    EXPECT_EQ(next, -1);
}

// The expected source position is the found block's start plus the offset.
struct FindCase {
    double position;
    int index;
    double offset, remaining, source;
};

TEST(MediaBlockList, FindBlockTable)
{
    MediaBlockList list;
    list.Build(kOwner, 1, 1000, 10);
    // The skipped block adds nothing to the positions: block 0 covers 0 to 10 and block 2 covers
    // 10 to 15. Position 12.5 is therefore 2.5 into block 2, at 20 + 2.5 = 22.5 in the source,
    // with 2.5 left.
    list.Append(Make(1, 50, 3, true));
    list.Append(Make(1, 20, 5));
    const FindCase cases[] = {
        {0, 0, 0, 10, 0},
        {4.0000001, 0, 4.0, 6, 4.0},
        {10, 2, 0, 5, 20},      // end of block 0: start of the next playable block
        {12.5, 2, 2.5, 2.5, 22.5},
        {15, 2, 5, 0, 25},      // total duration: last block at its end
        {99, 2, 5, 0, 25},
    };
    for (const FindCase& c : cases) {
        int index = -1;
        double offset = -1, rest = -1;
        const double source = list.FindBlock(c.position, &index, &offset, &rest);
        EXPECT_EQ(index, c.index) << c.position;
        EXPECT_NEAR(offset, c.offset, 1e-9) << c.position;
        EXPECT_NEAR(rest, c.remaining, 1e-9) << c.position;
        EXPECT_NEAR(source, c.source, 1e-9) << c.position;
    }
    EXPECT_NEAR(list.GetTotalDuration(false), 15, 1e-9);
}

TEST(MediaBlockList, PlaySpanJoinsSeamlessBlocks)
{
    MediaBlockList list;
    list.Build(kOwner, 1, 1000, 10);
    list.Append(Make(1, 10, 5));
    int next = 0;
    // Block 1 starts at 10, just where block 0 ends, so the span runs on: 6 left in block 0 plus 5
    // gives 11. The next index is 2, one past the last block.
    EXPECT_NEAR(list.GetPlaySpan(4, 0, &next), 11, 1e-9);
    EXPECT_EQ(next, 2);

    MediaBlockList gap;
    gap.Build(kOwner, 1, 1000, 10);
    // Half a second is missing between the blocks, so the span ends with block 0, 10 - 4 = 6, and
    // play must start anew at block 1.
    gap.Append(Make(1, 10.5, 5));
    EXPECT_NEAR(gap.GetPlaySpan(4, 0, &next), 6, 1e-9);
    EXPECT_EQ(next, 1);

    MediaBlockList other;
    other.Build(kOwner, 1, 1000, 10);
    // The times would join, but the source differs, and that alone ends the span.
    other.Append(Make(2, 10, 5));
    EXPECT_NEAR(other.GetPlaySpan(0, 0, &next), 10, 1e-9);
    EXPECT_EQ(next, 1);
}

TEST(MediaBlockList, PlaySpanPassesSkippedBlocks)
{
    MediaBlockList list;
    list.Build(kOwner, 1, 1000, 10);
    list.Append(Make(1, 40, 3, true));
    list.Append(Make(1, 10, 5));
    list.Append(Make(1, 90, 1, true));
    int next = 0;
    // Blocks 0 and 2 join across the skipped block, 10 + 5 = 15. The skipped block at the end is
    // passed as well, so next is 4 and not 3.
    EXPECT_NEAR(list.GetPlaySpan(0, 0, &next), 15, 1e-9);
    EXPECT_EQ(next, 4);
    // Starting on a skipped block gives no span and returns that same index; an index past the
    // list gives -1.
    EXPECT_EQ(list.GetPlaySpan(0, 1, &next), 0);
    EXPECT_EQ(next, 1);
    EXPECT_EQ(list.GetPlaySpan(0, 9, &next), 0);
    EXPECT_EQ(next, -1);
}

}  // namespace
