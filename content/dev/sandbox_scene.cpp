/*
 * Builds a walled yard with props, a trigger pad, a hero and a turret that targets it, then lays
 * the sandbox UI over them. The local Body helper makes most pieces and gives each solid shape a
 * matching collider, so scenery blocks the walker without further setup. Effects, the pad's
 * trigger and the hero's behaviour are added to its result. The order matters inside BuildHero,
 * where the turret needs the hero to exist.
 */
#include "content/dev/sandbox_scene.h"

#include "content/dev/sandbox_pad.h"
#include "content/dev/sandbox_turret.h"
#include "content/dev/sandbox_ui.h"
#include "content/dev/sandbox_walker.h"
#include "content/kit/palette.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/fx/camera.h"
#include "engine/fx/line_renderer.h"
#include "engine/fx/particle_system.h"
#include "engine/fx/shape_renderer.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/sphere_collider.h"

namespace content {

namespace {

namespace pal = palette;
using engine::Color;
using engine::ShapeKind;
using engine::Vec3;

engine::GameObject* Body(engine::Engine& e, const char* name, ShapeKind kind, const Vec3& position,
                         const Vec3& size, const Color& color, float yaw = 0.0f) {
    engine::GameObject* go = e.CreateObject(name);
    go->GetTransform().SetPosition(position);
    go->GetTransform().SetRotation(engine::Euler(0.0f, yaw, 0.0f));
    auto* shape = go->AddComponent<engine::ShapeRenderer>();
    shape->shape = kind;
    shape->size = size;
    shape->color = color;
    // Every body but flat marks on the ground blocks the walker.
    switch (kind) {
        case ShapeKind::Box:
            // Collider sizes come from the drawn size: a sphere takes half of size.x as its
            // radius, and a capsule takes that with size.y as its height. A shape that is not
            // uniform in x and z is therefore only matched as a box.
            go->AddComponent<engine::BoxCollider>(size);
            break;
        case ShapeKind::Sphere:
            go->AddComponent<engine::SphereCollider>(0.5f * size.x);
            break;
        case ShapeKind::Capsule:
            go->AddComponent<engine::CapsuleCollider>(0.5f * size.x, size.y);
            break;
        case ShapeKind::Cylinder:
            // A cylinder is blocked by a square box as wide as its diameter, so its corners stop a
            // walker slightly outside the round outline. Depth is taken from size.x, not size.z.
            go->AddComponent<engine::BoxCollider>(Vec3(size.x, size.y, size.x));
            break;
        case ShapeKind::Quad:
            break;
    }
    return go;
}

void BuildYard(engine::Engine& e) {
    constexpr float kHalfWidth = 4.0f;
    constexpr float kHalfDepth = 5.0f;
    constexpr float kWallHeight = 1.0f;
    constexpr float kWallThickness = 0.6f;
    // The floor's top is at y = 0, as it is 0.5 thick and centred at -0.25. Body also gives it a
    // box collider, so it is solid ground and not just a picture.
    Body(e, "Floor", ShapeKind::Box, Vec3(0.0f, -0.25f, 0.0f),
         Vec3(2.0f * kHalfWidth, 0.5f, 2.0f * kHalfDepth), pal::kFloor)
        ->GetComponent<engine::ShapeRenderer>()
        ->castShadows = false;
    // A few darker tiles break the floor up without hiding its colour.
    for (int i = 0; i < 4; ++i) {
        // Tiles alternate left and right while z advances 2.5 each time: (-2, -3.5), (2, -1), (-2,
        // 1.5), (2, 4). The height of 0.005 lifts them clear of the floor's surface, which would
        // otherwise share their plane.
        const float x = (i % 2 == 0 ? -1.0f : 1.0f) * 2.0f;
        const float z = -3.5f + 2.5f * static_cast<float>(i);
        auto* tile = Body(e, "Tile", ShapeKind::Quad, Vec3(x, 0.005f, z), Vec3(2.0f, 1.0f, 1.5f),
                          pal::kFloorTile);
        tile->GetComponent<engine::ShapeRenderer>()->castShadows = false;
    }
    const float wallY = kWallHeight * 0.5f;
    // The wall's centre is at -4.3, which puts its inner face on the floor's edge at -4. Side
    // walls are 11.2 long and cover the corners; the end walls are 8 long and fit between them.
    Body(e, "WallLeft", ShapeKind::Box, Vec3(-kHalfWidth - kWallThickness * 0.5f, wallY, 0.0f),
         Vec3(kWallThickness, kWallHeight, 2.0f * kHalfDepth + 2.0f * kWallThickness), pal::kWall);
    Body(e, "WallRight", ShapeKind::Box, Vec3(kHalfWidth + kWallThickness * 0.5f, wallY, 0.0f),
         Vec3(kWallThickness, kWallHeight, 2.0f * kHalfDepth + 2.0f * kWallThickness), pal::kWall);
    Body(e, "WallFar", ShapeKind::Box, Vec3(0.0f, wallY, kHalfDepth + kWallThickness * 0.5f),
         Vec3(2.0f * kHalfWidth, kWallHeight, kWallThickness), pal::kWall);
    Body(e, "WallNear", ShapeKind::Box, Vec3(0.0f, wallY, -kHalfDepth - kWallThickness * 0.5f),
         Vec3(2.0f * kHalfWidth, kWallHeight, kWallThickness), pal::kWall);
}

void BuildProps(engine::Engine& e) {
    // A piece's y is half its height, so it stands on the floor; keep the two in step when
    // resizing.
    Body(e, "Crate", ShapeKind::Box, Vec3(-2.7f, 0.45f, 3.6f), Vec3(0.9f), pal::kCrate, 20.0f);
    Body(e, "Crate", ShapeKind::Box, Vec3(-1.8f, 0.35f, 4.3f), Vec3(0.7f), pal::kCrate, -15.0f);
    Body(e, "Pillar", ShapeKind::Cylinder, Vec3(2.6f, 0.8f, 3.5f), Vec3(0.9f, 1.6f, 0.9f),
         pal::kPillar);
    Body(e, "Orb", ShapeKind::Sphere, Vec3(2.4f, 0.55f, -3.2f), Vec3(1.1f), pal::kOrb);
    Body(e, "Enemy", ShapeKind::Capsule, Vec3(0.7f, 0.7f, 3.0f), Vec3(0.8f, 1.4f, 0.8f),
         pal::kEnemy);
    Body(e, "Enemy", ShapeKind::Capsule, Vec3(-0.3f, 0.6f, 4.0f), Vec3(0.7f, 1.2f, 0.7f),
         pal::kEnemy);
    engine::GameObject* pad = Body(e, "Pad", ShapeKind::Quad, Vec3(-2.4f, 0.01f, -1.2f),
                                   Vec3(1.5f, 1.0f, 1.5f), pal::kPad);
    pad->GetComponent<engine::ShapeRenderer>()->castShadows = false;
    // Body gives a quad no collider, so the pad brings its own: a box 0.6 tall raised by 0.3,
    // which reaches up from the pad into the walker's path. As a trigger it reports the walker
    // without stopping it.
    pad->AddComponent<engine::BoxCollider>(Vec3(1.5f, 0.6f, 1.5f), Vec3(0.0f, 0.3f, 0.0f))
        ->SetTrigger(true);
    auto* chime = pad->AddComponent<engine::AudioSource>();
    // Neither the chime nor the burst starts by itself; SandboxPad plays both when the walker
    // enters.
    chime->playOnAwake = false;
    chime->SetClip("gate");
    // The burst must stay beneath the pad, because SandboxPad looks for its particle system among
    // its children.
    engine::GameObject* burst = e.CreateObject("Burst", &pad->GetTransform());
    burst->GetTransform().SetLocalPosition(Vec3(0.0f, 0.2f, 0.0f));
    auto* burstFx = burst->AddComponent<engine::ParticleSystem>();
    burstFx->playOnAwake = false;
    burstFx->burstCount = 24;
    burstFx->startSpeed = 3.0f;
    burstFx->startLifetime = 0.7f;
    burstFx->startSize = 0.22f;
    burstFx->gravityModifier = 0.4f;
    burstFx->startColor = pal::kPadLit;
    pad->AddComponent<SandboxPad>();

    engine::GameObject* sparkles = e.CreateObject("Sparkles");
    // Just over the pillar, whose top is at 1.6 with the same x and z. Moving the pillar means
    // moving this too.
    sparkles->GetTransform().SetPosition(Vec3(2.6f, 1.7f, 3.5f));
    auto* ps = sparkles->AddComponent<engine::ParticleSystem>();
    ps->looping = true;
    ps->duration = 1.2f;
    ps->burstCount = 12;
    // Ten a second, each living 1.1 seconds, keep about 11 sparkles alive besides the bursts of
    // 12.
    ps->rateOverTime = 10.0f;
    ps->startLifetime = 1.1f;
    ps->startSpeed = 1.6f;
    ps->startSize = 0.16f;
    ps->gravityModifier = 0.15f;
    ps->startColor = Color(1.0f, 0.9f, 0.45f, 1.0f);
    ps->randomSeed = 7;
}

void BuildHero(engine::Engine& e) {
    engine::GameObject* hero = Body(e, "Hero", ShapeKind::Capsule, Vec3(-1.6f, 0.75f, 1.2f),
                                    Vec3(0.8f, 1.5f, 0.8f), pal::kHero);
    // A nose so the facing reads from above.
    engine::GameObject* nose = e.CreateObject("Nose", &hero->GetTransform());
    // Being a child, the nose turns with the hero. It is made without Body and so has no collider
    // to add to the hero's outline.
    nose->GetTransform().SetLocalPosition(Vec3(0.0f, 0.25f, 0.38f));
    auto* noseShape = nose->AddComponent<engine::ShapeRenderer>();
    noseShape->shape = ShapeKind::Sphere;
    noseShape->size = Vec3(0.28f);
    noseShape->color = Color(0.25f, 0.75f, 0.85f, 1.0f);
    noseShape->castShadows = false;
    // Radius and height repeat the capsule drawn above, half of 0.8 and 1.5; change them together
    // or the hero will stop away from walls or sink into them.
    hero->AddComponent<engine::CharacterController>(0.4f, 1.5f);
    hero->AddComponent<SandboxWalker>();

    engine::GameObject* turret = Body(e, "Turret", ShapeKind::Cylinder, Vec3(3.0f, 0.35f, 0.8f),
                                      Vec3(0.7f, 0.7f, 0.7f), pal::kWall);
    auto* laser = turret->AddComponent<engine::LineRenderer>();
    laser->width = 0.08f;
    laser->SetColor(pal::kLaser);
    // Two points make one straight beam; no positions are set here.
    laser->positionCount = 2;
    turret->AddComponent<SandboxTurret>()->target = hero;
}

void BuildCamera(engine::Engine& e) {
    engine::GameObject* go = e.CreateObject("Main Camera");
    // Tilted down at 54 degrees, aimed a little below the yard so the HUD leaves it room.
    const Vec3 target(0.0f, 0.0f, -1.2f);
    // Only the direction of this offset shapes the picture: the view is orthographic, so moving
    // further back along it does not shrink the yard, and orthographicSize does the zooming.
    go->GetTransform().SetPosition(target + Vec3(0.0f, 14.0f, -10.1f));
    go->GetTransform().LookAt(target);
    auto* cam = go->AddComponent<engine::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 9.2f;
    cam->backgroundColor = pal::kBackground;
}

}  // namespace

void SandboxScene::Register(engine::Engine& engine) {
    engine.Scenes().Register(kName, [](engine::Engine& e, engine::Scene& s) { Build(e, s); });
}

void SandboxScene::Build(engine::Engine& engine, engine::Scene& /*scene*/) {
    // The UI is built last, after the world objects are in place.
    BuildCamera(engine);
    BuildYard(engine);
    BuildProps(engine);
    BuildHero(engine);
    SandboxUi::Build(engine);
}

}  // namespace content
