/*
 * Checks a pool that hands out handles made of a slot index and a generation. Freeing a slot and
 * acquiring it again gives the same index with another generation, and that is how an old handle
 * is told from the new owner's.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/slot_handle.h"
#include "engine/core/slot_pool.h"

using engine::SlotHandle;
using engine::SlotPool;

namespace {

using Handle = SlotHandle<struct TestTag>;
using Pool = SlotPool<Handle, int>;

TEST(SlotPool, StaleHandleReadsAbsentAfterFreeAndAfterItsSlotIsReused) {
    Pool pool;
    const Handle a = pool.Acquire();
    pool[a.index] = 7;
    ASSERT_TRUE(pool.Contains(a));
    ASSERT_TRUE(pool.Free(a));
    EXPECT_FALSE(pool.Contains(a));
    EXPECT_EQ(pool.Get(a), nullptr);

    const Handle b = pool.Acquire();
    ASSERT_EQ(b.index, a.index) << "the freed slot is the one handed out next";
    pool[b.index] = 9;
    EXPECT_NE(b, a);
    EXPECT_FALSE(pool.Contains(a));
    // The slot is in use again, but the old generation no longer matches, so the new owner's 9
    // stays out of reach.
    EXPECT_EQ(pool.Get(a), nullptr);
    ASSERT_NE(pool.Get(b), nullptr);
    EXPECT_EQ(*pool.Get(b), 9);
    // Freeing through the stale handle must not free the slot's new owner.
    EXPECT_FALSE(pool.Free(a));
    EXPECT_TRUE(pool.Contains(b));
    EXPECT_EQ(pool.LiveCount(), 1);
    // The zero handle is none, in every pool.
    EXPECT_FALSE(pool.Contains(Handle{}));
    EXPECT_FALSE(pool.Free(Handle{}));
}

TEST(SlotPool, ReusesTheMostRecentlyFreedSlotFirstThenGrows) {
    Pool pool;
    std::vector<Handle> h;
    for (int i = 0; i < 4; ++i) {
        h.push_back(pool.Acquire());
    }
    for (uint32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(h[i].index, i + 1) << "slot 0 is never handed out";
    }
    pool.Free(h[1]);
    pool.Free(h[3]);
    pool.Free(h[2]);
    std::vector<uint32_t> order;
    for (int i = 0; i < 4; ++i) {
        order.push_back(pool.Acquire().index);
    }
    // The slots were freed in the order 2, 4, 3 and come back in reverse. The fourth request finds
    // none free and grows the pool to slot 5.
    EXPECT_EQ(order, (std::vector<uint32_t>{3, 4, 2, 5}));
    // One past the highest slot, counting the unused slot 0.
    EXPECT_EQ(pool.End(), 6u);
    EXPECT_EQ(pool.LiveCount(), 5);
}

TEST(SlotPool, GenerationWrapNeverHandsOutZeroNorRevivesAStaleHandle) {
    // An 8-bit generation wraps after 255 reuses of a slot, as a 32-bit one would after 2^32.
    using Narrow = SlotHandle<struct NarrowTag, uint8_t>;
    SlotPool<Narrow, int> pool;
    Narrow previous = pool.Acquire();
    int wraps = 0;
    for (int cycle = 0; cycle < 600; ++cycle) {
        ASSERT_TRUE(pool.Free(previous));
        const Narrow next = pool.Acquire();
        ASSERT_EQ(next.index, previous.index);
        ASSERT_NE(next.generation, 0) << "cycle " << cycle;
        ASSERT_FALSE(pool.Contains(previous)) << "cycle " << cycle;
        ASSERT_TRUE(pool.Contains(next));
        // The generation falls only where it wraps. There are 255 nonzero values, so 600 reuses
        // from a low start wrap twice.
        wraps += next.generation < previous.generation ? 1 : 0;
        previous = next;
    }
    EXPECT_EQ(wraps, 2);
    // Generation 0 is refused even with the index of a live slot.
    EXPECT_FALSE(pool.Contains(Narrow{previous.index, 0}));
}

}  // namespace
