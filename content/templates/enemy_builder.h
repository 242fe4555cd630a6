#pragma once

#include "content/kit/soldier_stats.h"

namespace engine {
class GameObject;
}

namespace game {
class SoldierEnemy;
class Walking;
}  // namespace game

namespace content {

// The parts every soldier enemy template is made of, whatever it looks like and however it
// fights: the character mover, the hidden aim ring, the two feedback players and the
// SoldierEnemy that ties them to the body whose colour flashes. The caller adds the looks and
// the behaviours in between, in the order its template needs.
class EnemyBuilder {
public:
    // What the enemy holds out, deals and is worth.
    using Stats = SoldierStats;

    // "AimedIndicator" (hidden), "HitFeedback" and "DeathHaptic", children of the root.
    struct Markers {
        engine::GameObject* aimedIndicator = nullptr;
        engine::GameObject* hitFeedback = nullptr;
        engine::GameObject* deathHaptic = nullptr;
    };

    // A mover of the body's size standing on the root's feet.
    static void AddMover(engine::GameObject& root, float radius, float height);
    // The ring the aim shows under a body of `radius`, the punch of `body` on a hit and the
    // shake of a death, made in that order.
    static Markers AddMarkers(engine::GameObject& root, engine::GameObject& body, float radius);
    static game::SoldierEnemy* AddSoldier(engine::GameObject& root, const Stats& stats,
                                          engine::GameObject& body, const Markers& markers);
    // Walking on the "Ground" layer.
    static game::Walking* AddWalking(engine::GameObject& root, float moveSpeed, float moveDistance);
    // Over the root and every child, so it goes on last.
    static void PutOnEnemyLayer(engine::GameObject& root);
};

}  // namespace content
