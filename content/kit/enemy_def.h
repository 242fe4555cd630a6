#pragma once

#include <cstdint>
#include <string>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/fx/shape_renderer.h"

namespace content {

// One enemy template as authored in enemies.json; the keys are these field names. "name",
// "movement" and "attack" are required; other missing keys keep the defaults below. A key not
// listed here, or a value outside its range [lo, hi], is an error.
struct EnemyDef {
    std::string name;                  // the template name
    std::string movement = "Walking";  // "Walking", "Static" or "Beam"
    // "SingleProjectile", "TripleProjectile" or "TurretProjectile".
    std::string attack = "SingleProjectile";
    std::string animator;          // controller file directly in the data folder, "*.json"
    bool animatorOnChild = false;  // the animator sits on the body, relayed by ChildAttack
    float maxHealth = 30.0f;       // health points, also the starting health; (0, 1e6]
    float damage = 5.0f;           // per projectile; [0, 1e6]
    int32_t gold = 1;              // kill reward; [0, 1e6]
    int32_t exp = 1;               // kill reward; [0, 1e6]
    float collisionDamage = 0.0f;  // per body contact with the hero; [0, 1e6]
    engine::ShapeKind shape = engine::ShapeKind::Capsule;
    engine::Color color{0.8f, 0.3f, 0.3f, 1.0f};  // each channel [0, 1]
    // units: diameter, height, depth of the body; each (0, 100], the width no larger than
    // the height
    engine::Vec3 size{0.9f, 1.8f, 0.9f};
    float moveSpeed = 3.0f;     // Walking: units per second; [0, 100]
    float moveDistance = 7.0f;  // Walking: units per wander leg; [0, 1000]
    float angleDiff = 12.0f;    // TurretProjectile: degrees between shots; [0, 360]
    float timeDiff = 0.4f;      // TurretProjectile: seconds between shots; [0.01, 60]
};

}  // namespace content
