#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/spare_strings.h"

using namespace engine;

namespace {

void Empty() {
    while (SpareStrings::KeptCount() > 0) {
        (void)SpareStrings::Take();
    }
}

const std::string kLong = "a name long enough to need a buffer of its own";

// A kept buffer serves the next text that fits it and holds exactly that text; short texts and
// texts without a buffer of their own leave the kept ones alone; the store is bounded.
TEST(SpareStrings, KeptBuffersServeTextsThatFitAndHoldOnlyTheirText) {
    Empty();
    std::string going = kLong;
    const char* buffer = going.data();
    SpareStrings::Keep(std::move(going));
    EXPECT_EQ(SpareStrings::KeptCount(), 1u);

    EXPECT_EQ(SpareStrings::Make("short"), "short");
    EXPECT_EQ(SpareStrings::KeptCount(), 1u);
    const std::string longer(kLong.size() * 4, 'x');
    EXPECT_EQ(SpareStrings::Make(longer), longer);
    EXPECT_EQ(SpareStrings::KeptCount(), 1u);

    const std::string made = SpareStrings::Make("another name, shorter than the first");
    EXPECT_EQ(made, "another name, shorter than the first");
    EXPECT_EQ(made.data(), buffer);
    EXPECT_EQ(SpareStrings::KeptCount(), 0u);

    SpareStrings::Keep(std::string("tiny"));
    EXPECT_EQ(SpareStrings::KeptCount(), 0u);
    std::string again = kLong;
    SpareStrings::Keep(std::move(again));
    const std::string taken = SpareStrings::Take();
    EXPECT_TRUE(taken.empty());
    EXPECT_GE(taken.capacity(), kLong.size());
    EXPECT_TRUE(SpareStrings::Take().empty());

    for (size_t i = 0; i < SpareStrings::kKept + 3; ++i) {
        SpareStrings::Keep(std::string(kLong));
    }
    EXPECT_EQ(SpareStrings::KeptCount(), SpareStrings::kKept);
    Empty();
}

// Of the kept buffers that fit, a text takes the one with least room to spare, and a text of
// unknown length the smallest: a long text later still finds the large buffer it needs.
TEST(SpareStrings, TextsTakeTheTightestBufferThatFits) {
    Empty();
    std::string large(200, 'l');
    std::string middle(60, 'm');
    std::string small(24, 's');
    const char* largeBuffer = large.data();
    const char* middleBuffer = middle.data();
    const char* smallBuffer = small.data();
    SpareStrings::Keep(std::move(middle));
    SpareStrings::Keep(std::move(large));
    SpareStrings::Keep(std::move(small));

    const std::string forty(40, 'f');
    const std::string madeForty = SpareStrings::Make(forty);
    EXPECT_EQ(madeForty, forty);
    EXPECT_EQ(madeForty.data(), middleBuffer);
    const std::string unknown = SpareStrings::Take();
    EXPECT_TRUE(unknown.empty());
    EXPECT_EQ(unknown.data(), smallBuffer);
    const std::string hundred(100, 'h');
    const std::string madeHundred = SpareStrings::Make(hundred);
    EXPECT_EQ(madeHundred, hundred);
    EXPECT_EQ(madeHundred.data(), largeBuffer);
    EXPECT_EQ(SpareStrings::KeptCount(), 0u);
}

}  // namespace
