#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/block_pool.h"
#include "engine/core/engine.h"
#include "tests/engine/core/core_fixture.h"

using namespace engine;
using enginetest::kFrame;

namespace {

// Empties this thread's list for the size class of `bytes`, so a case starts from nothing idle.
void Drain(size_t bytes) {
    std::vector<void*> taken;
    while (BlockPool::IdleCount(bytes) > 0) {
        taken.push_back(BlockPool::Allocate(bytes));
    }
    for (void* block : taken) {
        ::operator delete(block);
    }
}

struct SizeCase {
    size_t bytes;
    bool pooled;
};

class BlockPoolSizes : public ::testing::TestWithParam<SizeCase> {};

// A released block is the next one handed out for its size, whole (the sanitizers catch a
// block shorter than asked); sizes past the largest class go straight back to the heap.
TEST_P(BlockPoolSizes, ReleasedBlockServesTheNextRequestOfItsSize) {
    const SizeCase c = GetParam();
    const bool pooled = c.pooled && BlockPool::kKeepsBlocks;
    Drain(c.bytes);
    void* first = BlockPool::Allocate(c.bytes);
    void* second = BlockPool::Allocate(c.bytes);
    ASSERT_NE(first, second);
    std::memset(first, 0xab, c.bytes);
    std::memset(second, 0xcd, c.bytes);
    BlockPool::Release(first, c.bytes);
    BlockPool::Release(second, c.bytes);
    EXPECT_EQ(BlockPool::IdleCount(c.bytes), pooled ? 2u : 0u);
    void* again = BlockPool::Allocate(c.bytes);
    void* againToo = BlockPool::Allocate(c.bytes);
    if (pooled) {
        EXPECT_EQ(again, second);
        EXPECT_EQ(againToo, first);
    }
    std::memset(again, 0, c.bytes);
    std::memset(againToo, 0, c.bytes);
    BlockPool::Release(again, c.bytes);
    BlockPool::Release(againToo, c.bytes);
}

INSTANTIATE_TEST_SUITE_P(Sizes, BlockPoolSizes,
                         ::testing::Values(SizeCase{1, true}, SizeCase{16, true},
                                           SizeCase{17, true}, SizeCase{232, true},
                                           SizeCase{BlockPool::kLargest, true},
                                           SizeCase{BlockPool::kLargest + 1, false},
                                           SizeCase{100000, false}));

// Blocks of one size never serve another, and a full list sends the surplus back to the heap.
TEST(BlockPool, SizesKeepApartAndIdleBlocksAreBounded) {
    if (!BlockPool::kKeepsBlocks) {
        GTEST_SKIP() << "blocks go straight back to the heap in this build";
    }
    constexpr size_t kSmall = 32;
    constexpr size_t kNext = 48;
    Drain(kSmall);
    Drain(kNext);
    void* small = BlockPool::Allocate(kSmall);
    BlockPool::Release(small, kSmall);
    EXPECT_EQ(BlockPool::IdleCount(kNext), 0u);
    void* next = BlockPool::Allocate(kNext);
    EXPECT_NE(next, small);
    BlockPool::Release(next, kNext);

    constexpr size_t kBig = BlockPool::kLargest;
    Drain(kBig);
    const size_t cap =
        std::max(BlockPool::kMinIdlePerSize, BlockPool::kIdleBytesPerSize / BlockPool::kLargest);
    std::vector<void*> blocks;
    for (size_t i = 0; i < cap + 5; ++i) {
        blocks.push_back(BlockPool::Allocate(kBig));
    }
    for (void* block : blocks) {
        BlockPool::Release(block, kBig);
    }
    EXPECT_EQ(BlockPool::IdleCount(kBig), cap);
}

class Tally : public Component {
public:
    ONETHUMB_COMPONENT(Tally)
    void Awake() override { ++awakes; }
    void Start() override { ++starts; }
    void Update() override { ++updates; }
    int awakes = 0;
    int starts = 0;
    int updates = 0;
    int hits = 0;
    std::string note = "fresh";
};

// An object built where a destroyed one lay is a new object in every way the game can see:
// a new handle (the old one stays absent), fields as constructed, its own creation and start
// steps, and its place after every older object in the scene and in the update order.
TEST(BlockPool, ObjectInFreedMemoryIsNewInEveryObservableWay) {
    Engine e;
    GameObject* first = e.CreateObject("first");
    Tally* firstTally = first->AddComponent<Tally>();
    GameObject* keeper = e.CreateObject("keeper");
    Tally* keeperTally = keeper->AddComponent<Tally>();
    e.Frame(kFrame);
    firstTally->hits = 7;
    firstTally->note = "changed by its user before it went";
    const Ref<GameObject> oldObject = first;
    const Ref<Tally> oldTally = firstTally;
    const ObjectId oldId = first->Id();
    const void* firstMemory = first;
    e.Destroy(first);
    e.Frame(kFrame);
    ASSERT_FALSE(oldObject);

    GameObject* second = e.CreateObject("second");
    Tally* secondTally = second->AddComponent<Tally>();
    // The pool hands the freed memory back: the point of the case.
    if (BlockPool::kKeepsBlocks) {
        EXPECT_EQ(static_cast<const void*>(second), firstMemory);
    }
    EXPECT_FALSE(oldObject);
    EXPECT_FALSE(oldTally);
    EXPECT_NE(second->Id(), oldId);
    EXPECT_EQ(secondTally->hits, 0);
    EXPECT_EQ(secondTally->note, "fresh");
    EXPECT_EQ(secondTally->awakes, 1);

    e.Frame(kFrame);
    EXPECT_EQ(secondTally->starts, 1);
    EXPECT_EQ(secondTally->updates, 1);
    EXPECT_EQ(keeperTally->updates, 3);
    const std::vector<GameObject*> roots = e.ActiveScene().Roots();
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0], keeper);
    EXPECT_EQ(roots[1], second);
    EXPECT_EQ(e.ActiveScene().ObjectCount(), 2);
}

// Named operations answer in the order they were added (the one component counts once); an
// answer added by a handler for the name being sent joins the same walk, and answers go with
// their component.
TEST(BlockPool, MessageAnswersKeepTheirOrderAndJoinAWalkInProgress) {
    Engine e;
    GameObject* body = e.CreateObject("body");
    Tally* tally = body->AddComponent<Tally>();
    std::string order;
    tally->AnswerMessage("Hit", [&order] { order += "a"; });
    tally->AnswerMessage("Other", [&order] { order += "x"; });
    tally->AnswerMessage("Hit", [tally, &order] {
        order += "b";
        if (tally->hits++ == 0) {
            tally->AnswerMessage("Hit", [&order] { order += "c"; });
        }
    });
    EXPECT_EQ(body->SendMessage("Hit"), 1);
    EXPECT_EQ(order, "abc");
    order.clear();
    EXPECT_EQ(body->SendMessage("Hit"), 1);
    EXPECT_EQ(order, "abc");
    EXPECT_EQ(body->SendMessage("Missing"), 0);
    e.Destroy(tally);
    e.Frame(kFrame);
    EXPECT_EQ(body->SendMessage("Hit"), 0);
}

}  // namespace
