#pragma once

#include "engine/core/component.h"

namespace content {

// The sandbox's trigger: lights up, chimes and bursts while the walker stands on it.
class SandboxPad : public engine::Component {
public:
    ONETHUMB_COMPONENT(SandboxPad)

    int Visits() const { return visits_; }
    bool Occupied() const { return occupants_ > 0; }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void Describe(nlohmann::json& out) const override;

private:
    void Refresh();

    int visits_ = 0;
    int occupants_ = 0;
};

}  // namespace content
