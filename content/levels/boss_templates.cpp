/*
 * Registers one template per boss, whose builder first makes the ordinary enemy and then dresses
 * it as a boss. AddLook depends on that order: it looks for the "Body" child and the EnemyBase
 * component that the enemy build may have left on the root. The headpiece helpers scale with the
 * body's width, so one design fits bosses of different sizes. Animator controllers are fetched
 * once per name during registration and shared by the builders.
 */
#include "content/levels/boss_templates.h"

#include <cctype>
#include <map>
#include <memory>
#include <string>

#include "content/kit/boss_def.h"
#include "content/kit/shape_kit.h"
#include "content/templates/enemy_templates.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/enemies/boss_mark.h"
#include "game/enemies/enemy_base.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::ShapeKind;
using engine::Vec3;

constexpr Color kGold{1.0f, 0.80f, 0.22f, 1.0f};
constexpr Color kIvory{0.96f, 0.92f, 0.80f, 1.0f};
constexpr Color kSteel{0.30f, 0.30f, 0.36f, 1.0f};
// The halo and the ground disc have an alpha below 1 and show what is behind them; the three
// colours above are opaque.
constexpr Color kHalo{1.0f, 0.92f, 0.50f, 0.85f};
constexpr Color kMenace{0.95f, 0.18f, 0.15f, 0.32f};

// `w` is the body's width: it scales the ring's radius, while the heights stay fixed.
void Crown(GameObject& head, float w) {
    ShapeKit::Part(head, "Band", ShapeKind::Cylinder, Vec3(0.0f, 0.14f, 0.0f),
                   Vec3(0.62f * w, 0.28f, 0.62f * w), kGold);
    for (int i = 0; i < 5; ++i) {
        // Each point hangs on its own pivot in the middle of the head, turned by 72 degrees more
        // than the last (0, 72, 144, 216, 288). The tip and spire can then use the same local
        // offset and still form a closed circle.
        GameObject* point = ShapeKit::Node(head, "Point", Vec3(0.0f));
        point->GetTransform().SetLocalRotation(
            engine::Euler(0.0f, 72.0f * static_cast<float>(i), 0.0f));
        ShapeKit::Part(*point, "Tip", ShapeKind::Sphere, Vec3(0.0f, 0.42f, 0.28f * w), Vec3(0.2f),
                       kGold, false);
        ShapeKit::Part(*point, "Spire", ShapeKind::Box, Vec3(0.0f, 0.3f, 0.28f * w),
                       Vec3(0.1f, 0.3f, 0.1f), kGold, false);
    }
}

void Horns(GameObject& head, float w) {
    for (float side : {-1.0f, 1.0f}) {
        GameObject* horn = ShapeKit::Node(head, "Horn", Vec3(side * 0.3f * w, 0.05f, 0.0f));
        // The sign of `side` mirrors the tilt, so the left and right horns both lean outward by 35
        // degrees.
        horn->GetTransform().SetLocalRotation(engine::Euler(0.0f, 0.0f, -side * 35.0f));
        ShapeKit::Part(*horn, "Base", ShapeKind::Capsule, Vec3(0.0f, 0.28f * w, 0.0f),
                       Vec3(0.22f * w, 0.6f * w, 0.22f * w), kIvory);
        ShapeKit::Part(*horn, "Tip", ShapeKind::Capsule, Vec3(side * -0.05f * w, 0.62f * w, 0.0f),
                       Vec3(0.13f * w, 0.34f * w, 0.13f * w), ShapeKit::Shade(kIvory, 0.85f),
                       false);
    }
}

void Spikes(GameObject& head, float w) {
    for (int i = 0; i < 4; ++i) {
        GameObject* spike =
            ShapeKit::Node(head, "Spike", Vec3(0.0f, 0.0f, (0.18f - 0.14f * i) * w));
        // The pitch grows by 20 degrees per spike, from 0 to -60, and the 45 degree roll turns the
        // square blade onto its corner.
        spike->GetTransform().SetLocalRotation(engine::Euler(-20.0f * i, 0.0f, 45.0f));
        ShapeKit::Part(*spike, "Blade", ShapeKind::Box, Vec3(0.0f, 0.2f, 0.0f),
                       Vec3(0.34f, 0.34f, 0.12f), kSteel);
    }
}

void Halo(GameObject& head, float w) {
    ShapeKit::Part(head, "Halo", ShapeKind::Cylinder, Vec3(0.0f, 0.55f, 0.0f),
                   Vec3(0.8f * w, 0.06f, 0.8f * w), kHalo, false);
    // The core lies 0.01 higher than the outer disc, so their top faces don't share a plane and
    // flicker.
    ShapeKit::Part(head, "HaloCore", ShapeKind::Cylinder, Vec3(0.0f, 0.56f, 0.0f),
                   Vec3(0.55f * w, 0.06f, 0.55f * w), ShapeKit::Shade(kHalo, 0.6f), false);
}

}  // namespace

void BossTemplates::AddLook(GameObject& root, const BossDef& boss) {
    const EnemyDef& e = boss.enemy;
    // Read before anything is added, so that the last line can give the new parts the same layer
    // as the root.
    const int layer = root.Layer();
    GameObject* body = nullptr;
    // Looks at direct children only; with several named "Body" the last one counts.
    for (engine::Transform* child : root.GetTransform().Children()) {
        if (child->GetGameObject().Name() == "Body") {
            body = &child->GetGameObject();
        }
    }
    GameObject& holder = body != nullptr ? *body : root;
    // The body's origin is its middle; the headpiece sits on top.
    const float top = body != nullptr ? 0.5f * e.size.y : e.size.y;
    // Sunk by 0.05 so no gap shows. For a height of 2 the headpiece sits 0.95 above the middle of
    // a body, or 1.95 above the root when there is none.
    GameObject* head = ShapeKit::Node(holder, "Headpiece", Vec3(0.0f, top - 0.05f, 0.0f));
    if (boss.crown == "Horns") {
        Horns(*head, e.size.x);
    } else if (boss.crown == "Spikes") {
        Spikes(*head, e.size.x);
    } else if (boss.crown == "Halo") {
        Halo(*head, e.size.x);
    } else {
        // Any other text, an empty one included, gives the crown.
        Crown(*head, e.size.x);
    }
    // "BossBrute" is called "THE BRUTE" on the screen.
    std::string title = e.name;
    if (title.starts_with("Boss")) {
        title = title.substr(4);
    }
    for (char& c : title) {
        // toupper is undefined for negative values, which a plain char can hold, hence the cast to
        // unsigned char first.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    root.AddComponent<game::BossMark>()->title = "THE " + title;
    // Too heavy to be pushed back by hits: a boss driven into a wall would be out of reach.
    if (auto* enemy = root.GetComponent<game::EnemyBase>()) {
        enemy->FeedbackObject = nullptr;
    }
    // A thin disc just above the ground, 1.6 times as wide as the body, so its rim shows around
    // the boss.
    ShapeKit::Part(root, "Menace", ShapeKind::Cylinder, Vec3(0.0f, 0.025f, 0.0f),
                   Vec3(1.6f * e.size.x, 0.02f, 1.6f * e.size.x), kMenace, false);
    root.SetLayerRecursively(layer);
}

void BossTemplates::Register(engine::Engine& engine, const std::vector<BossDef>& bosses) {
    // Lives only during registration; the builders keep their controllers alive through their own
    // shared pointers.
    std::map<std::string, std::shared_ptr<const engine::AnimatorController>, std::less<>> loaded;
    for (const BossDef& boss : bosses) {
        std::shared_ptr<const engine::AnimatorController> controller;
        // A boss without an animator name passes a null controller on to the enemy build.
        if (!boss.enemy.animator.empty()) {
            auto it = loaded.find(boss.enemy.animator);
            if (it == loaded.end()) {
                it = loaded
                         .emplace(boss.enemy.animator,
                                  EnemyTemplates::CheckedController(engine, boss.enemy.animator))
                         .first;
            }
            controller = it->second;
        }
        // The builder keeps a pointer into `bosses`, not a copy. The vector must outlive the
        // templates and must not be resized or moved from while they are in use.
        const BossDef* def = &boss;
        engine.Templates().Register(boss.enemy.name, [def, controller](GameObject& root) {
            EnemyTemplates::Build(root, def->enemy, controller);
            AddLook(root, *def);
        });
    }
}

}  // namespace content
