#pragma once

#include <cstdint>
#include <string>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/fx/shape_renderer.h"

namespace content {

// One enemy template as authored in enemies.json; the keys are these field names. Missing keys
// keep the defaults below.
struct EnemyDef {
    std::string name;                  // the template name
    std::string movement = "Walking";  // "Walking", "Static" or "Beam"
    // "SingleProjectile", "TripleProjectile" or "TurretProjectile".
    std::string attack = "SingleProjectile";
    std::string animator;          // controller file in the data folder
    bool animatorOnChild = false;  // the animator sits on the body, relayed by ChildAttack
    float maxHealth = 30.0f;       // health points, also the starting health
    float damage = 5.0f;           // per projectile
    int32_t gold = 1;              // kill reward
    int32_t exp = 1;               // kill reward
    float collisionDamage = 0.0f;  // per body contact with the hero
    engine::ShapeKind shape = engine::ShapeKind::Capsule;
    engine::Color color{0.8f, 0.3f, 0.3f, 1.0f};
    engine::Vec3 size{0.9f, 1.8f, 0.9f};  // units: diameter, height, depth of the body
    float moveSpeed = 3.0f;               // Walking: units per second
    float moveDistance = 7.0f;            // Walking: units per wander leg
    float angleDiff = 12.0f;              // TurretProjectile: degrees between shots
    float timeDiff = 0.4f;                // TurretProjectile: seconds between shots
};

}  // namespace content
