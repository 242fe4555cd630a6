#pragma once

#include <vector>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace content {

struct BossDef;

// The bosses of bosses.json as templates under their names: the base enemy's build with the
// boss's values, a headpiece of its own on the body (crown, horns, spikes or a halo) and a
// ring of menace on the ground beneath it.
class BossTemplates {
public:
    static void Register(engine::Engine& engine, const std::vector<BossDef>& bosses);
    static void AddLook(engine::GameObject& root, const BossDef& boss);
};

}  // namespace content
