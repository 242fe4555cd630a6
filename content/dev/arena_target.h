#pragma once

#include "engine/core/component.h"

namespace content {

// A training dummy's tally of the bullets from another layer that reached it, so a test (or a
// look at the inspector) can tell the hero's volleys land.
class ArenaTarget : public engine::Component {
public:
    ONETHUMB_COMPONENT(ArenaTarget)

    int hits = 0;

    void OnTriggerEnter(engine::Collider& other) override;
    void Describe(nlohmann::json& out) const override;
};

}  // namespace content
