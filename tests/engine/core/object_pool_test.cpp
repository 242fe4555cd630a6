/*
 * Checks an object pool built from four actions: create, take, return and destroy. The fixture
 * owns its instances in alive_ and counts the calls, while the pool keeps raw pointers to the idle
 * ones. Get reuses the most recently returned instance or creates one when none is idle; Release
 * keeps an instance up to a limit and destroys it beyond that. The last tests use pools of plain
 * ints and of move-only pointers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/object_pool.h"

namespace {

struct Bullet {
    int serial = 0;
    bool active = false;
};

// A pool of heap objects whose every operation is recorded, the way a spawner uses it.
class ObjectPoolTest : public ::testing::Test {
protected:
    // The last argument, 50, caps the idle instances: a release beyond it runs both the return and
    // the destroy action.
    ObjectPoolTest()
        : pool_([this] { return Create(); },
                [this](Bullet*& b) {
                    b->active = true;
                    ++taken_;
                },
                [this](Bullet*& b) {
                    b->active = false;
                    ++returned_;
                },
                [this](Bullet*& b) { Destroy(b); }, 10, 50) {}

    Bullet* Create() {
        auto b = std::make_unique<Bullet>();
        b->serial = ++created_;
        alive_.push_back(std::move(b));
        // The heap object does not move when alive_ grows, so the pool's raw pointer stays valid.
        return alive_.back().get();
    }

    void Destroy(Bullet* b) {
        ++destroyed_;
        std::erase_if(alive_, [b](const std::unique_ptr<Bullet>& p) { return p.get() == b; });
    }

    std::vector<std::unique_ptr<Bullet>> alive_;
    int created_ = 0;
    int taken_ = 0;
    int returned_ = 0;
    int destroyed_ = 0;
    // Declared last so that it is destroyed first, while the list and counters its actions use
    // still exist.
    engine::ObjectPool<Bullet*> pool_;
};

TEST_F(ObjectPoolTest, EmptyPoolCreatesThenRunsTake) {
    Bullet* b = pool_.Get();
    EXPECT_EQ(created_, 1);
    EXPECT_EQ(taken_, 1);
    EXPECT_TRUE(b->active);
    EXPECT_EQ(pool_.CountInactive(), 0u);
}

TEST_F(ObjectPoolTest, SixtyReturnedKeepsFiftyAndDestroysTen) {
    std::vector<Bullet*> inFlight;
    for (int i = 0; i < 60; ++i) {
        inFlight.push_back(pool_.Get());
    }
    EXPECT_EQ(created_, 60);
    for (Bullet* b : inFlight) {
        pool_.Release(b);
    }
    EXPECT_EQ(returned_, 60);
    EXPECT_EQ(pool_.CountInactive(), 50u);
    EXPECT_EQ(destroyed_, 10);
    EXPECT_EQ(alive_.size(), 50u);
    // The surplus is the last ten returned: the first fifty are the ones kept.
    for (const auto& b : alive_) {
        EXPECT_LE(b->serial, 50);
        EXPECT_FALSE(b->active);
    }

    // Fifty takes empty the idle store without creating; the next one finds it empty and makes
    // instance 61.
    for (int i = 0; i < 50; ++i) {
        pool_.Get();
    }
    EXPECT_EQ(created_, 60);
    pool_.Get();
    EXPECT_EQ(created_, 61);
}

TEST_F(ObjectPoolTest, TakesTheMostRecentlyReturnedFirst) {
    Bullet* a = pool_.Get();
    Bullet* b = pool_.Get();
    Bullet* c = pool_.Get();
    pool_.Release(b);
    pool_.Release(a);
    pool_.Release(c);
    EXPECT_EQ(pool_.Get(), c);
    EXPECT_EQ(pool_.Get(), a);
    pool_.Release(c);
    EXPECT_EQ(pool_.Get(), c);
    EXPECT_EQ(pool_.Get(), b);
    EXPECT_EQ(created_, 3);
    EXPECT_EQ(taken_, 7);
}

TEST_F(ObjectPoolTest, ClearDestroysOnlyTheIdle) {
    Bullet* kept = pool_.Get();
    pool_.Release(pool_.Get());
    // This take gets back the instance just returned, so two rounds leave one idle, not two.
    pool_.Release(pool_.Get());
    ASSERT_EQ(pool_.CountInactive(), 1u);
    pool_.Clear();
    EXPECT_EQ(pool_.CountInactive(), 0u);
    EXPECT_EQ(destroyed_, 1);
    EXPECT_TRUE(kept->active);
    pool_.Release(kept);
}

// The pool trusts its callers: a double return is not caught, and the instance is handed out
// twice.
TEST_F(ObjectPoolTest, DoubleReturnIsNotDetected) {
    Bullet* b = pool_.Get();
    pool_.Release(b);
    pool_.Release(b);
    EXPECT_EQ(pool_.CountInactive(), 2u);
    EXPECT_EQ(pool_.Get(), b);
    EXPECT_EQ(pool_.Get(), b);
}

TEST(ObjectPool, EmptyActionsAreSkippedAndZeroIdleDestroysEverything) {
    int destroyed = 0;
    engine::ObjectPool<int> pool([] { return 7; }, {}, {}, [&](int&) { ++destroyed; }, 4, 0);
    EXPECT_EQ(pool.Get(), 7);
    pool.Release(7);
    EXPECT_EQ(pool.CountInactive(), 0u);
    EXPECT_EQ(destroyed, 1);
}

TEST(ObjectPool, HoldsMoveOnlyInstances) {
    engine::ObjectPool<std::unique_ptr<int>> pool([] { return std::make_unique<int>(1); }, {}, {},
                                                  {}, 2, 2);
    auto p = pool.Get();
    int* raw = p.get();
    pool.Release(std::move(p));
    // The same address shows that the instance was moved in and out, not created anew.
    EXPECT_EQ(pool.Get().get(), raw);
}

}  // namespace
