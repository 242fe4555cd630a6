/*
 * Builds the hero, enemy bodies and walls for the attack tests, and steps the engine while turning
 * drops in the hero's health into a list of hits. MakeHero sets the health baseline, RunFrames
 * compares against it after each frame, and TotalDamage sums what was recorded. A test that needs
 * a hero makes it before the enemy, because the attack receives the hero pointer when it is set
 * up.
 */
#include "tests/game/enemies/attacks/laser_area_fixture.h"

#include <cmath>

namespace game::attack_testing {

AttackScene::AttackScene() {
    engine.GetLog().SetEcho(false);
    engine.GetLog().StartCapture();
}

CharBase* AttackScene::MakeHero(const engine::Vec3& position) {
    engine::GameObject* go = engine.CreateObject("Hero");
    go->SetLayer(kHeroLayer);
    go->GetTransform().SetPosition(position);
    go->AddComponent<engine::CharacterController>(0.5f, 2.0f, engine::Vec3(0.0f, 1.0f, 0.0f));
    hero = go->AddComponent<CharBase>();
    hero->charStats.maxHealth = kHeroHealth;
    hero->charStats.currentHealth = kHeroHealth;
    // The baseline must match the new health, or the next comparison could record a false hit.
    lastHealth = kHeroHealth;
    return hero;
}

engine::GameObject* AttackScene::MakeEnemyBody(const engine::Vec3& position, float triggerRadius) {
    engine::GameObject* go = engine.CreateObject("Enemy");
    go->SetLayer(kEnemyLayer);
    go->GetTransform().SetPosition(position);
    go->AddComponent<engine::CharacterController>(0.4f, 1.6f, engine::Vec3(0.0f, 0.8f, 0.0f));
    go->AddComponent<engine::SphereCollider>(triggerRadius, engine::Vec3(0.0f, 0.8f, 0.0f))
        ->SetTrigger(true);
    return go;
}

engine::GameObject* AttackScene::Wall(const engine::Vec3& center, const engine::Vec3& size) {
    engine::GameObject* go = engine.CreateObject("Wall");
    go->SetLayer(kWallLayer);
    go->GetTransform().SetPosition(center);
    go->AddComponent<engine::BoxCollider>(size);
    return go;
}

engine::GameObject* AttackScene::FirePointOf(const engine::GameObject& enemy) const {
    engine::Transform* point = enemy.GetTransform().Find("FirePoint");
    return point != nullptr ? &point->GetGameObject() : nullptr;
}

void AttackScene::RunFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) {
        engine.Frame(dt);
        RecordHits();
    }
}

void AttackScene::RecordHits() {
    if (hero == nullptr) {
        return;
    }
    const float health = hero->charStats.currentHealth;
    // A rise in health is no hit but still moves the baseline; several drops within one frame
    // merge into one entry.
    if (health < lastHealth) {
        hits.push_back({Now(), lastHealth - health});
    }
    lastHealth = health;
}

void AttackScene::RunSeconds(float seconds, float dt) {
    // Rounded because a float quotient such as 0.5 s over a sixtieth may fall just below 30, and
    // truncation would then lose a frame.
    RunFrames(static_cast<int>(std::lround(seconds / dt)), dt);
}

int AttackScene::CountLive(std::string_view name) {
    int n = 0;
    for (engine::GameObject* root : engine.ActiveScene().Roots()) {
        // An object marked for destruction can still be listed, so it is left out. Children are
        // not searched.
        n += root->Name() == name && !root->IsDestroyPending() ? 1 : 0;
    }
    return n;
}

engine::GameObject* AttackScene::FindLive(std::string_view name) {
    for (engine::GameObject* root : engine.ActiveScene().Roots()) {
        if (root->Name() == name && !root->IsDestroyPending()) {
            return root;
        }
    }
    return nullptr;
}

float AttackScene::TotalDamage() const {
    float total = 0.0f;
    for (const Hit& h : hits) {
        total += h.amount;
    }
    return total;
}

}  // namespace game::attack_testing
