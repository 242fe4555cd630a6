#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "tests/engine/core/core_fixture.h"

using namespace engine;
using enginetest::kFrame;

namespace {

#ifndef NDEBUG

enum class Absent { NeverSet, TargetDestroyed, SlotTakenByAnother };

class RefDeathTest : public ::testing::TestWithParam<Absent> {};

// Reading through an absent Ref is a programming fault; debug builds stop at it with a message
// instead of reading a freed object or the object that took its slot.
TEST_P(RefDeathTest, DereferencingAnAbsentRefAssertsWithItsMessage) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            Engine e;
            Ref<GameObject> ref;
            if (GetParam() != Absent::NeverSet) {
                GameObject* target = e.CreateObject("target");
                ref = target;
                e.Destroy(target);
                e.Frame(kFrame);
            }
            if (GetParam() == Absent::SlotTakenByAnother) {
                e.CreateObject("successor");
            }
            (void)ref->Name();
        },
        "Ref: dereferenced an absent reference");
}

std::string CaseName(const ::testing::TestParamInfo<Absent>& info) {
    constexpr const char* kNames[] = {"NeverSet", "TargetDestroyed", "SlotTakenByAnother"};
    return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Cases, RefDeathTest,
                         ::testing::Values(Absent::NeverSet, Absent::TargetDestroyed,
                                           Absent::SlotTakenByAnother),
                         CaseName);

#endif

}  // namespace
