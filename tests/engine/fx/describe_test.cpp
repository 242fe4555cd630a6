/*
 * Builds one object holding six kinds of component and checks the JSON that Inspector makes of it.
 * Each component is given some state first, so that the fields prove to be live values.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <utility>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/inspector.h"
#include "engine/fx/camera.h"
#include "engine/fx/feedback_player.h"
#include "engine/fx/line_renderer.h"
#include "engine/fx/particle_system.h"
#include "engine/fx/shape_renderer.h"

namespace engine {
namespace {

// The dump, the debug overlay and end-to-end tests find components by type name and read
// their fields from the description.
TEST(EffectsDescribe, DumpsNameEveryComponentAndItsLiveState) {
    Engine e;
    e.GetLog().SetEcho(false);
    GameObject* go = e.CreateObject("Everything");
    go->AddComponent<ShapeRenderer>()->color = Color::kRed;
    auto* ps = go->AddComponent<ParticleSystem>();
    // Leaves the explicit Play as the only start, and its burst is there at once, without a frame
    // being run.
    ps->playOnAwake = false;
    ps->Play();
    go->AddComponent<LineRenderer>();
    go->AddComponent<Camera>()->orthographicSize = 7.0f;
    // Feedbacks are held as a variant, so the alternative is named by type and built in place.
    go->AddComponent<FeedbackPlayer>()->feedbacks.emplace_back(std::in_place_type<Haptic>);
    go->AddComponent<AudioSource>()->volume = 0.25f;

    const nlohmann::json o = Inspector::DescribeObject(*go);
    // Components are listed in the order they were added, which the indices below depend on.
    const auto& c = o["components"];
    ASSERT_EQ(c.size(), 6u);
    EXPECT_EQ(c[0]["type"], "ShapeRenderer");
    EXPECT_EQ(c[0]["fields"]["color"], nlohmann::json::array({1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(c[1]["type"], "ParticleSystem");
    EXPECT_EQ(c[1]["fields"]["playing"], true);
    EXPECT_EQ(c[1]["fields"]["particleCount"], 10);
    EXPECT_EQ(c[2]["type"], "LineRenderer");
    EXPECT_EQ(c[2]["fields"]["positions"].size(), 2u);
    EXPECT_EQ(c[3]["type"], "Camera");
    // Values such as 7 and 0.25 are exact in binary, so they can be compared without a tolerance.
    EXPECT_EQ(c[3]["fields"]["orthographicSize"], 7.0f);
    EXPECT_EQ(c[4]["type"], "FeedbackPlayer");
    EXPECT_EQ(c[4]["fields"]["feedbacks"][0]["kind"], "Haptic");
    EXPECT_EQ(c[5]["type"], "AudioSource");
    EXPECT_EQ(c[5]["fields"]["volume"], 0.25f);
    EXPECT_EQ(c[5]["fields"]["playing"], false);
}

}  // namespace
}  // namespace engine
