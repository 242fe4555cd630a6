#include "content/sound/sound_bank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/audio_library.h"
#include "engine/core/engine.h"

namespace content {
namespace {

bool IsMusic(std::string_view name) {
    return name.starts_with("music_");
}

TEST(SoundBankTest, RegistersEveryNameWithItsLengthButMakesNothingYet) {
    engine::Engine e;
    e.GetLog().SetEcho(false);
    SoundBank::RegisterAll(e);
    auto& library = e.GetSystem<engine::AudioLibrary>();
    for (std::string_view name : SoundBank::Names()) {
        auto clip = library.Find(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GT(clip->Length(), IsMusic(name) ? 20.0f : 0.03f) << name;
        // Headless runs and tests never pay for synthesis.
        EXPECT_FALSE(clip->IsReady()) << name;
        EXPECT_TRUE(clip->Samples().empty()) << name;
    }
    EXPECT_EQ(library.Count(), static_cast<int>(SoundBank::Names().size()));
}

float Peak(std::span<const float> s) {
    float peak = 0.0f;
    for (float v : s) {
        peak = std::max(peak, std::abs(v));
    }
    return peak;
}

float Rms(std::span<const float> s) {
    double sum = 0.0;
    for (float v : s) {
        sum += static_cast<double>(v) * v;
    }
    return static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

// The loudest jump between neighbouring samples: a click shows as a step far above what the
// tones themselves move by.
float LargestStep(std::span<const float> s) {
    float step = 0.0f;
    for (size_t i = 1; i < s.size(); ++i) {
        step = std::max(step, std::abs(s[i] - s[i - 1]));
    }
    return step;
}

TEST(SoundBankTest, EveryClipIsAudibleLeavesHeadroomAndEndsWithoutAClick) {
    for (std::string_view name : SoundBank::Names()) {
        auto clip = SoundBank::Make(name);
        ASSERT_NE(clip, nullptr) << name;
        ASSERT_TRUE(clip->IsReady()) << name;
        const auto s = clip->Samples();
        ASSERT_EQ(static_cast<int>(s.size()), clip->SampleCount()) << name;
        EXPECT_GT(Peak(s), 0.1f) << name;
        EXPECT_LE(Peak(s), 0.75f) << name;
        if (IsMusic(name)) {
            // Wrapped tails make the last sample flow into the first.
            EXPECT_LT(std::abs(s.back() - s.front()), 0.05f) << name;
            // Soft enough to sit under the effects for minutes.
            EXPECT_GT(Rms(s), 0.03f) << name;
            EXPECT_LT(Rms(s), 0.15f) << name;
            EXPECT_LT(LargestStep(s), 0.25f) << name;
        } else {
            EXPECT_LT(std::abs(s.back()), 0.01f) << name << " would click at its end";
        }
    }
}

TEST(SoundBankTest, UnknownNamesMakeNothing) {
    EXPECT_EQ(SoundBank::Make("kazoo"), nullptr);
}

}  // namespace
}  // namespace content
