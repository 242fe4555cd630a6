/*
 * Checks the engine's instance slots, which hold one component per type asked for. The same
 * component can be set under its own class and under an interface it implements, and a later Set
 * replaces an earlier one. Get gives null once the slot is cleared or its target destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/instance_slots.h"
#include "tests/engine/core/core_fixture.h"

namespace {

// An interface some component implements, as a scene's arrival point does.
class Greeter {
public:
    virtual ~Greeter() = default;
    virtual int Greet() const = 0;
};

class Host : public engine::Component, public Greeter {
public:
    ONETHUMB_COMPONENT(Host)
    int Greet() const override { return 7; }
};

TEST(InstanceSlots, AnInterfaceSlotAnswersThroughItsObjectAndEmptiesWithIt) {
    engine::Engine e;
    Host* host = e.CreateObject("Host")->AddComponent<Host>();
    e.Instances().Set<Host>(host);
    e.Instances().Set<Greeter>(host);
    ASSERT_EQ(e.Instances().Get<Greeter>(), static_cast<Greeter*>(host));
    EXPECT_EQ(e.Instances().Get<Greeter>()->Greet(), 7);
    EXPECT_EQ(e.Instances().Get<Host>(), host);

    e.Destroy(&host->GetGameObject());
    // Destruction takes effect at the end of a frame, so one has to run before the slots read
    // empty.
    e.Frame(enginetest::kFrame);
    EXPECT_EQ(e.Instances().Get<Greeter>(), nullptr);
    EXPECT_EQ(e.Instances().Get<Host>(), nullptr);
}

TEST(InstanceSlots, ClearEmptiesOnlyTheSlotStillHoldingItsTarget) {
    engine::Engine e;
    Host* first = e.CreateObject("First")->AddComponent<Host>();
    Host* second = e.CreateObject("Second")->AddComponent<Host>();
    e.Instances().Set<Greeter>(first);
    e.Instances().Set<Greeter>(second);
    // first has already been replaced, so this must leave second in place.
    e.Instances().Clear<Greeter>(first);
    EXPECT_EQ(e.Instances().Get<Greeter>(), static_cast<Greeter*>(second));
    e.Instances().Clear<Greeter>(second);
    EXPECT_EQ(e.Instances().Get<Greeter>(), nullptr);
    // Each engine has its own slots.
    engine::Engine other;
    EXPECT_EQ(other.Instances().Get<Greeter>(), nullptr);
}

}  // namespace
