/*
 * Grows a two-point line from the start point towards the hero, one step per physics tick, then
 * folds it back and keeps the place its end had reached. FakeUpdate rewinds the clock and fixes
 * the aim; FixedUpdate does the growing and raises isReadyToAttack, which holds the line still
 * until the next FakeUpdate. The target and start point must be set before FakeUpdate, since it
 * reads both.
 */
#include "game/enemies/attacks/red_warning_beam.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/fx/line_renderer.h"
#include "game/hero/char_base.h"

namespace game {

void RedWarningBeam::Awake() {
    lineRenderer = GetGameObject().GetComponent<engine::LineRenderer>();
}

void RedWarningBeam::Setup(CharBase* charRef, engine::GameObject* start) {
    targetChar = charRef;
    startPoint = start;
}

void RedWarningBeam::FakeUpdate() {
    time = 0.0f;
    isReadyToAttack = false;
    engine::GameObject* start = startPoint.Get();
    if (start == nullptr) {
        return;
    }
    const engine::Vec3 from = start->GetTransform().Position();
    if (engine::LineRenderer* line = lineRenderer.Get()) {
        line->SetPosition(0, from);
        line->SetPosition(1, from);
    }
    direction = engine::Vec3(0.0f);
    if (const CharBase* hero = targetChar.Get()) {
        const engine::Vec3 aim = hero->GetTransform().Position() - from;
        const float length = glm::length(aim);
        // Guards the division: with the hero on the start point the aim stays zero, so the line
        // has no length while its clock still runs.
        if (length > kMinAimLength) {
            direction = aim / length;
        }
    }
    dummyPosition = from;
}

void RedWarningBeam::Enable() {
    FakeUpdate();
    if (engine::LineRenderer* line = lineRenderer.Get()) {
        line->SetEnabled(true);
    }
}

void RedWarningBeam::Disable() {
    if (engine::LineRenderer* line = lineRenderer.Get()) {
        line->SetEnabled(false);
    }
}

void RedWarningBeam::SetPositions(const engine::Vec3& position) {
    GetTransform().SetPosition(position);
    lastRange = position;
}

void RedWarningBeam::FixedUpdate() {
    engine::LineRenderer* line = lineRenderer.Get();
    engine::GameObject* start = startPoint.Get();
    if (isReadyToAttack || line == nullptr || start == nullptr) {
        return;
    }
    time += GetTime().fixedDeltaTime;
    // The aim is a unit vector in 3D, so a height difference slows the growth: an offset of (3,
    // -4, 0) gives direction.x 0.6 and 0.18 units a step.
    if (maxRange > time) {
        // Only the horizontal part of the aim: the line keeps the start point's height.
        dummyPosition +=
            engine::Vec3(kGrowthPerStep * direction.x, 0.0f, kGrowthPerStep * direction.z);
        line->SetPosition(1, dummyPosition);
    } else {
        // Read the end before the next line folds it back, or the start point would be stored
        // instead.
        lastRange = line->GetPosition(1);
        line->SetPosition(1, start->GetTransform().Position());
        isReadyToAttack = true;
    }
}

void RedWarningBeam::Describe(nlohmann::json& out) const {
    out["direction"] = {direction.x, direction.y, direction.z};
    out["isReadyToAttack"] = isReadyToAttack;
    out["lastRange"] = {lastRange.x, lastRange.y, lastRange.z};
    out["time"] = time;
    out["maxRange"] = maxRange;
}

}  // namespace game
