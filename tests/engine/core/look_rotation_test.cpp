// LookRotation remembers its latest answers by the exact bits of the question. A remembered
// answer must be the one its own question gets, whatever was asked in between.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/random.h"

using namespace engine;

namespace {

bool SameBits(const Quat& a, const Quat& b) {
    return std::memcmp(&a, &b, sizeof(Quat)) == 0;
}

TEST(LookRotationTest, RepeatedQuestionsGetTheirOwnAnswersAmongMany) {
    Random random;
    random.InitState(17);
    std::vector<Vec3> forwards;
    std::vector<Vec3> ups;
    for (int i = 0; i < 2000; ++i) {
        forwards.emplace_back(random.Range(-5.0f, 5.0f), random.Range(-5.0f, 5.0f),
                              random.Range(-5.0f, 5.0f));
        ups.push_back(i % 3 == 0 ? Vec3(random.Range(-1.0f, 1.0f), 1.0f, 0.0f) : kUp);
    }
    std::vector<Quat> first;
    for (size_t i = 0; i < forwards.size(); ++i) {
        first.push_back(LookRotation(forwards[i], ups[i]));
        // The answer turns +z onto the asked direction.
        const Vec3 f = first.back() * kForward;
        EXPECT_NEAR(glm::dot(f, glm::normalize(forwards[i])), 1.0f, 1e-4f) << i;
    }
    // Backwards, and each one twice in a row: remembered or not, the same bits.
    for (size_t i = forwards.size(); i-- > 0;) {
        EXPECT_TRUE(SameBits(LookRotation(forwards[i], ups[i]), first[i])) << i;
        EXPECT_TRUE(SameBits(LookRotation(forwards[i], ups[i]), first[i])) << i;
    }
}

TEST(LookRotationTest, QuestionsThatCompareEqualButDifferInBitsAreKeptApart) {
    // 0 and -0 compare equal; each keeps the answer it gets when asked first.
    const Vec3 plus(0.0f, 1.0f, 0.0f);
    const Vec3 minus(-0.0f, 1.0f, -0.0f);
    const Quat a = LookRotation(plus);
    const Quat b = LookRotation(minus);
    EXPECT_TRUE(SameBits(LookRotation(plus), a));
    EXPECT_TRUE(SameBits(LookRotation(minus), b));
    // Too short to look along: no turn.
    EXPECT_TRUE(SameBits(LookRotation(Vec3(0.0f)), IdentityQuat()));
}

}  // namespace
