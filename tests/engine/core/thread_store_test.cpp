#include <gtest/gtest.h>

#include <thread>

#include "engine/core/thread_store.h"

using namespace engine;

namespace {

struct Counter {
    int value = 0;
};

// Reads the store from its own destructor, as an object freed late in a thread's end would.
struct LateReader {
    Counter** seen = nullptr;
    ~LateReader() { *seen = ThreadStore<Counter>::Get(); }
};

// Each thread has its own store, and one made before the store and gone after it finds none
// instead of a store that has already been destroyed.
TEST(ThreadStore, EachThreadHasItsOwnAndLateReadersFindItGone) {
    Counter* mine = ThreadStore<Counter>::Get();
    ASSERT_NE(mine, nullptr);
    mine->value = 7;
    EXPECT_EQ(ThreadStore<Counter>::Get(), mine);

    Counter* theirs = nullptr;
    int theirValue = -1;
    Counter* seenLate = mine;
    std::thread worker([&] {
        thread_local LateReader reader;
        reader.seen = &seenLate;
        theirs = ThreadStore<Counter>::Get();
        theirValue = theirs->value;
        theirs->value = 3;
    });
    worker.join();
    EXPECT_NE(theirs, mine);
    EXPECT_EQ(theirValue, 0);
    EXPECT_EQ(seenLate, nullptr);
    EXPECT_EQ(mine->value, 7);
}

}  // namespace
