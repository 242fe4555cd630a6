#include "content/templates/area_attack_templates.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "content/templates/effect_builder.h"
#include "content/templates/enemy_builder.h"
#include "content/templates/enemy_templates.h"
#include "engine/anim/animator.h"
#include "engine/core/color.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/fx/line_renderer.h"
#include "engine/fx/particle_system.h"
#include "engine/fx/shape_renderer.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/storage/file_store.h"
#include "engine/storage/json_reader.h"
#include "game/enemies/attacks/flyer_attack.h"
#include "game/enemies/attacks/mage_attack.h"
#include "game/enemies/attacks/mage_attack_object.h"
#include "game/enemies/attacks/red_laser_beam.h"
#include "game/enemies/attacks/red_warning_beam.h"
#include "game/enemies/attacks/shaman_artillery.h"
#include "game/enemies/attacks/shaman_attack.h"
#include "game/enemies/attacks/wretched_attack.h"
#include "game/enemies/movement/static.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::ShapeKind;
using engine::Vec3;
using Controller = std::shared_ptr<const engine::AnimatorController>;

// "Body", the shape that flashes.
struct BodyLook {
    Vec3 position;
    ShapeKind shape;
    Vec3 size;
    Color color;
};

// What every enemy of this family is made of, besides its stats, looks and behaviours.
struct AreaEnemyDef {
    float radius;  // mover, units
    float height;  // mover, units
    BodyLook body;
};

// Flyer: the burst lasts 0.6 s, so a full burst on the hero deals 36 frames x 0.25.
constexpr float kYellowLaserSeconds = 0.6f;
constexpr float kYellowLaserSpeed = 28.0f;     // units per second: the beam's dots
constexpr float kYellowLaserLifetime = 0.45f;  // seconds: the beam reaches about 12.6 units
// Wretched: the line grows for 0.5 s (about 7.5 units) and the dash lasts as long.
constexpr float kWretchedMaxRange = 0.5f;
// Mage: the blast can hurt from 1.1 s to 1.8 s after the attack event.
constexpr float kMageParticleLifeTime = 1.8f;
constexpr float kMageAreaRadius = 1.6f;
// Shaman shell.
constexpr float kShellRadius = 0.22f;
constexpr float kImpactMarkerRadius = 0.9f;

constexpr Color kVisor{0.12f, 0.12f, 0.16f, 1.0f};
constexpr Color kEyeRed{1.0f, 0.22f, 0.18f, 1.0f};
constexpr Color kFlyerBody{0.74f, 0.84f, 0.30f, 1.0f};
constexpr Color kFlyerWing{0.90f, 0.95f, 0.70f, 0.85f};
constexpr Color kRedLine{1.0f, 0.12f, 0.12f, 0.85f};
constexpr Color kYellowLaser{1.0f, 0.93f, 0.30f, 1.0f};
constexpr Color kWretchedBody{0.40f, 0.22f, 0.48f, 1.0f};
constexpr Color kWretchedHead{0.30f, 0.16f, 0.36f, 1.0f};
constexpr Color kBone{0.92f, 0.88f, 0.78f, 1.0f};
constexpr Color kWarningStart{1.0f, 0.25f, 0.10f, 0.75f};
constexpr Color kWarningEnd{1.0f, 0.25f, 0.10f, 0.30f};
constexpr Color kMageRobe{0.24f, 0.34f, 0.86f, 1.0f};
constexpr Color kMageHat{0.14f, 0.18f, 0.50f, 1.0f};
constexpr Color kSkin{0.92f, 0.80f, 0.68f, 1.0f};
constexpr Color kMageOrb{0.45f, 0.95f, 1.0f, 1.0f};
constexpr Color kAreaMark{0.62f, 0.22f, 0.92f, 0.30f};
constexpr Color kAreaCore{0.62f, 0.22f, 0.92f, 0.45f};
constexpr Color kAreaSparks{0.80f, 0.55f, 1.0f, 1.0f};
constexpr Color kBlastDisc{0.75f, 0.95f, 1.0f, 0.55f};
constexpr Color kDiamonds{0.70f, 0.95f, 1.0f, 1.0f};
constexpr Color kShamanBody{0.55f, 0.38f, 0.22f, 1.0f};
constexpr Color kStaff{0.42f, 0.28f, 0.16f, 1.0f};
constexpr Color kFlame{1.0f, 0.55f, 0.18f, 1.0f};
constexpr Color kSmoke{0.55f, 0.50f, 0.45f, 0.8f};
constexpr Color kImpactMark{0.95f, 0.25f, 0.20f, 0.40f};
constexpr Color kImpactCore{0.95f, 0.25f, 0.20f, 0.65f};
constexpr Color kExplosion{1.0f, 0.60f, 0.25f, 1.0f};

constexpr float kFlyerHover = 1.15f;
// A walker counts as arrived within radius + skin + 0.5 of a point raised by the mover's centre,
// so the walkers keep their centre below that reach.
constexpr AreaEnemyDef kFlyerDef{
    .radius = 0.5f,
    .height = 2.0f,
    .body = {Vec3(0.0f, kFlyerHover, 0.0f), ShapeKind::Sphere, Vec3(0.9f), kFlyerBody}};
constexpr AreaEnemyDef kWretchedDef{
    .radius = 0.5f,
    .height = 1.2f,
    .body = {Vec3(0.0f, 0.45f, 0.0f), ShapeKind::Box, Vec3(1.0f, 0.75f, 1.2f), kWretchedBody}};
constexpr AreaEnemyDef kMageDef{
    .radius = 0.45f,
    .height = 2.0f,
    .body = {Vec3(0.0f, 0.75f, 0.0f), ShapeKind::Cylinder, Vec3(0.9f, 1.5f, 0.9f), kMageRobe}};
constexpr AreaEnemyDef kShamanDef{
    .radius = 0.55f,
    .height = 1.7f,
    .body = {Vec3(0.0f, 0.85f, 0.0f), ShapeKind::Capsule, Vec3(1.1f, 1.7f, 1.1f), kShamanBody}};

GameObject* Child(GameObject& parent, std::string name, const Vec3& localPosition) {
    GameObject* child = parent.GetEngine().CreateObject(std::move(name), &parent.GetTransform());
    child->GetTransform().SetLocalPosition(localPosition);
    return child;
}

engine::ShapeRenderer* AddShape(GameObject& object, ShapeKind kind, const Vec3& size,
                                const Color& color, bool shadows = true) {
    auto* shape = object.AddComponent<engine::ShapeRenderer>();
    shape->shape = kind;
    shape->size = size;
    shape->color = color;
    shape->castShadows = shadows;
    return shape;
}

// A flat disc lying on the ground.
void Disc(GameObject& parent, const char* name, float radius, float y, const Color& color) {
    GameObject* disc = Child(parent, name, Vec3(0.0f, y, 0.0f));
    AddShape(*disc, ShapeKind::Cylinder, Vec3(2.0f * radius, 0.02f, 2.0f * radius), color, false);
}

// The enemy's own looks and behaviours, added between its shared parts and its animator.
using Dress = void (*)(GameObject& root, GameObject& body);

// Behaviours and the animator come after the looks so that the body is found first; the
// layer goes on last, over every child.
void BuildEnemy(GameObject& root, const AreaEnemyDef& def, const EnemyBuilder::Stats& stats,
                Controller controller, Dress dress) {
    EnemyBuilder::AddMover(root, def.radius, def.height);
    GameObject* body = Child(root, "Body", def.body.position);
    AddShape(*body, def.body.shape, def.body.size, def.body.color);
    const EnemyBuilder::Markers markers = EnemyBuilder::AddMarkers(root, *body, def.radius);
    EnemyBuilder::AddSoldier(root, stats, *body, markers);
    dress(root, *body);
    root.AddComponent<engine::Animator>(std::move(controller));
    EnemyBuilder::PutOnEnemyLayer(root);
}

// A steady trickle rising from an orb.
struct OrbTrickle {
    float startLifetime;
    float startSpeed;
    float startSize;
    Color startColor;
    float rateOverTime;
    float shapeAngle;
};

void AddOrbTrickle(GameObject& orb, const char* name, const OrbTrickle& trickle) {
    EffectBuilder::AddParticles(*EffectBuilder::UpwardEmitter(orb, name, Vec3(0.0f)),
                                {.duration = 1.0f,
                                 .looping = true,
                                 .startLifetime = trickle.startLifetime,
                                 .startSpeed = trickle.startSpeed,
                                 .startSize = trickle.startSize,
                                 .startColor = trickle.startColor,
                                 .burstCount = 0,
                                 .rateOverTime = trickle.rateOverTime,
                                 .shape = engine::EmitShape::Cone,
                                 .shapeAngle = trickle.shapeAngle,
                                 .maxParticles = 16});
}

game::Static* AddStatic(GameObject& root, float minFollow, float maxFollow) {
    auto* standing = root.AddComponent<game::Static>();
    standing->minFollowDuration = minFollow;
    standing->maxFollowDuration = maxFollow;
    return standing;
}

void DressFlyer(GameObject& root, GameObject& body) {
    for (float side : {-1.0f, 1.0f}) {
        GameObject* wing =
            Child(body, side < 0.0f ? "WingLeft" : "WingRight", Vec3(0.62f * side, 0.08f, -0.05f));
        wing->GetTransform().SetLocalRotation(engine::Euler(0.0f, 0.0f, 10.0f * side));
        AddShape(*wing, ShapeKind::Box, Vec3(0.75f, 0.06f, 0.4f), kFlyerWing);
    }
    GameObject* eye = Child(body, "Eye", Vec3(0.0f, 0.05f, 0.36f));
    AddShape(*eye, ShapeKind::Sphere, Vec3(0.32f), kEyeRed, false);

    GameObject* firePoint = Child(root, "FirePoint", Vec3(0.0f, kFlyerHover, 0.55f));
    GameObject* laserObject = Child(root, "YellowLaser", Vec3(0.0f, kFlyerHover, 0.55f));
    engine::ParticleSystem* laser =
        EffectBuilder::AddParticles(*laserObject, {.duration = kYellowLaserSeconds,
                                                   .looping = false,
                                                   .playOnAwake = false,
                                                   .startLifetime = kYellowLaserLifetime,
                                                   .startSpeed = kYellowLaserSpeed,
                                                   .startSize = 0.16f,
                                                   .startColor = kYellowLaser,
                                                   .fadeOut = false,
                                                   .burstCount = 8,
                                                   .rateOverTime = 160.0f,
                                                   .shape = engine::EmitShape::Cone,
                                                   .shapeAngle = 0.8f,
                                                   .maxParticles = 112});

    auto* attack = root.AddComponent<game::FlyerAttack>();
    attack->laserTemplate = AreaAttackTemplates::kRedLaser;
    attack->firePoint = firePoint;
    attack->yellowLaser = laser;
    EnemyBuilder::AddWalking(root, 2.5f, 5.0f);
}

void DressWretched(GameObject& root, GameObject& body) {
    GameObject* head = Child(body, "Head", Vec3(0.0f, 0.2f, 0.68f));
    AddShape(*head, ShapeKind::Box, Vec3(0.62f, 0.45f, 0.5f), kWretchedHead);
    for (float side : {-1.0f, 1.0f}) {
        GameObject* eye =
            Child(*head, side < 0.0f ? "EyeLeft" : "EyeRight", Vec3(0.15f * side, 0.06f, 0.26f));
        AddShape(*eye, ShapeKind::Sphere, Vec3(0.12f), kEyeRed, false);
        for (int i = 0; i < 2; ++i) {
            GameObject* spike = Child(
                body, "Spike", Vec3(0.28f * side, 0.5f, -0.15f - 0.35f * static_cast<float>(i)));
            spike->GetTransform().SetLocalRotation(engine::Euler(-20.0f, 0.0f, 12.0f * side));
            AddShape(*spike, ShapeKind::Box, Vec3(0.14f, 0.42f, 0.14f), kBone);
        }
    }
    // The line runs just above the ground; the dash closes the height too, and Walking's
    // gravity takes the body back down.
    GameObject* firePoint = Child(root, "FirePoint", Vec3(0.0f, 0.06f, 0.7f));

    auto* attack = root.AddComponent<game::WretchedAttack>();
    attack->redWarningTemplate = AreaAttackTemplates::kWarningLine;
    attack->firePoint = firePoint;
    attack->maxRange = kWretchedMaxRange;
    EnemyBuilder::AddWalking(root, 2.0f, 5.0f);
}

void DressMage(GameObject& root, GameObject& body) {
    GameObject* head = Child(body, "Head", Vec3(0.0f, 1.0f, 0.0f));
    AddShape(*head, ShapeKind::Sphere, Vec3(0.55f), kSkin);
    GameObject* brim = Child(*head, "HatBrim", Vec3(0.0f, 0.26f, 0.0f));
    AddShape(*brim, ShapeKind::Cylinder, Vec3(0.8f, 0.08f, 0.8f), kMageHat);
    GameObject* crown = Child(*head, "HatCrown", Vec3(0.0f, 0.55f, 0.0f));
    AddShape(*crown, ShapeKind::Cylinder, Vec3(0.36f, 0.55f, 0.36f), kMageHat);
    GameObject* visor = Child(*head, "Visor", Vec3(0.0f, 0.0f, 0.26f));
    AddShape(*visor, ShapeKind::Box, Vec3(0.3f, 0.08f, 0.06f), kVisor, false);

    GameObject* orb = Child(root, "Orb", Vec3(0.6f, 1.2f, 0.35f));
    AddShape(*orb, ShapeKind::Sphere, Vec3(0.3f), kMageOrb, false);
    AddOrbTrickle(*orb, "OrbGlow",
                  {.startLifetime = 0.8f,
                   .startSpeed = 0.6f,
                   .startSize = 0.1f,
                   .startColor = kMageOrb,
                   .rateOverTime = 10.0f,
                   .shapeAngle = 30.0f});

    auto* attack = root.AddComponent<game::MageAttack>();
    attack->mageAttack = AreaAttackTemplates::kMageArea;
    AddStatic(root, 2.0f, 3.0f);
}

void DressShaman(GameObject& root, GameObject& body) {
    GameObject* mask = Child(body, "Mask", Vec3(0.0f, 0.35f, 0.55f));
    AddShape(*mask, ShapeKind::Box, Vec3(0.62f, 0.72f, 0.12f), kBone);
    for (float side : {-1.0f, 1.0f}) {
        GameObject* eye = Child(*mask, "EyeHole", Vec3(0.14f * side, 0.1f, 0.07f));
        AddShape(*eye, ShapeKind::Box, Vec3(0.13f, 0.1f, 0.03f), kVisor, false);
    }
    GameObject* staff = Child(root, "Staff", Vec3(0.75f, 1.1f, 0.2f));
    AddShape(*staff, ShapeKind::Cylinder, Vec3(0.12f, 2.2f, 0.12f), kStaff);
    GameObject* orb = Child(root, "StaffOrb", Vec3(0.75f, 2.3f, 0.2f));
    AddShape(*orb, ShapeKind::Sphere, Vec3(0.34f), kFlame, false);
    AddOrbTrickle(*orb, "Flame",
                  {.startLifetime = 0.5f,
                   .startSpeed = 1.0f,
                   .startSize = 0.14f,
                   .startColor = kFlame,
                   .rateOverTime = 18.0f,
                   .shapeAngle = 20.0f});

    // Shells leave from the staff's orb, above the body, so they never meet their own shaman.
    GameObject* firePoint = Child(root, "FirePoint", Vec3(0.75f, 2.3f, 0.2f));
    auto* attack = root.AddComponent<game::ShamanAttack>();
    attack->shamanAttackTemplate = AreaAttackTemplates::kShamanShell;
    attack->firePoint = firePoint;
    AddStatic(root, 2.0f, 3.5f);
}

// The four enemies, in the order they are registered.
struct AreaKind {
    const char* name;
    const AreaEnemyDef* def;
    bool standing;  // the standing enemies' animator, else the walker's
    Dress dress;
};

constexpr std::array<AreaKind, 4> kKinds{{
    {AreaAttackTemplates::kFlyer, &kFlyerDef, false, &DressFlyer},
    {AreaAttackTemplates::kWretched, &kWretchedDef, false, &DressWretched},
    {AreaAttackTemplates::kMage, &kMageDef, true, &DressMage},
    {AreaAttackTemplates::kShaman, &kShamanDef, true, &DressShaman},
}};

constexpr std::array<std::string_view, 5> kStatKeys{"maxHealth", "damage", "gold", "exp",
                                                    "collisionDamage"};

bool IsKind(std::string_view name) {
    return std::any_of(kKinds.begin(), kKinds.end(),
                       [name](const AreaKind& kind) { return name == kind.name; });
}

std::string KindNames() {
    std::string names;
    for (size_t i = 0; i < kKinds.size(); ++i) {
        names += i == 0 ? "" : i + 1 == kKinds.size() ? " or " : ", ";
        names += kKinds[i].name;
    }
    return names;
}

// A stat in health or damage points; once `problem` is set, later reads give 0 and keep it.
float Amount(const engine::JsonReader& entry, std::string_view key, bool aboveZero,
             std::string& problem) {
    if (!problem.empty()) {
        return 0.0f;
    }
    const std::string name(key);
    std::optional<engine::JsonReader> field =
        entry.HasKey(key) ? entry.Get(key) : std::optional<engine::JsonReader>();
    std::optional<float> value =
        field && field->IsNumber() ? field->AsFloat() : std::optional<float>();
    if (!field) {
        problem = "key '" + name + "' is missing";
    } else if (!value) {
        problem = "'" + name + "' must be a number";
    } else if (aboveZero && *value <= 0.0f) {
        problem = "'" + name + "' must be above 0";
    } else if (*value < 0.0f) {
        problem = "'" + name + "' must not be negative";
    }
    return problem.empty() ? *value : 0.0f;
}

// A kill reward; read like Amount.
int Count(const engine::JsonReader& entry, std::string_view key, std::string& problem) {
    if (!problem.empty()) {
        return 0;
    }
    const std::string name(key);
    std::optional<engine::JsonReader> field =
        entry.HasKey(key) ? entry.Get(key) : std::optional<engine::JsonReader>();
    std::optional<int32_t> value =
        field && field->IsNumber() ? field->AsInt() : std::optional<int32_t>();
    if (!field) {
        problem = "key '" + name + "' is missing";
    } else if (!value) {
        problem = "'" + name + "' must be a whole number";
    } else if (*value < 0) {
        problem = "'" + name + "' must not be negative";
    }
    return problem.empty() ? *value : 0;
}

// The first problem of one entry's stats, or empty with `stats` filled.
std::string ReadStats(const engine::JsonReader& entry, EnemyBuilder::Stats& stats) {
    // A misspelt key must not leave a stat at a value nobody chose.
    for (const std::string& key : entry.Keys()) {
        if (key != "name" &&
            std::find(kStatKeys.begin(), kStatKeys.end(), key) == kStatKeys.end()) {
            return "unknown key '" + key + "'";
        }
    }
    std::string problem;
    stats.maxHealth = Amount(entry, "maxHealth", true, problem);
    stats.damage = Amount(entry, "damage", false, problem);
    stats.gold = Count(entry, "gold", problem);
    stats.exp = Count(entry, "exp", problem);
    stats.collisionDamage = Amount(entry, "collisionDamage", false, problem);
    return problem;
}

}  // namespace

std::vector<AreaAttackTemplates::AreaEnemy> AreaAttackTemplates::Parse(
    std::string_view text, std::string_view fileName, std::vector<std::string>& errors) {
    std::vector<AreaEnemy> out;
    const std::string file(fileName);
    const std::string list(kListKey);
    engine::JsonReader doc = engine::JsonReader::Parse(text, fileName);
    if (!doc.Ok()) {
        errors.push_back(doc.Error());
        return out;
    }
    if (!doc.HasKey(kListKey)) {
        errors.push_back(file + ": key '" + list + "' is missing; it holds the stats of " +
                         KindNames());
        return out;
    }
    std::optional<std::vector<engine::JsonReader>> entries = doc.GetArray(kListKey);
    if (!entries) {
        errors.push_back(doc.Error());
        return out;
    }
    // The first entry of each of the four, bad or not, so that a bad entry is not also
    // reported as a missing one.
    std::map<std::string, size_t, std::less<>> listed;
    for (size_t i = 0; i < entries->size(); ++i) {
        const engine::JsonReader& entry = (*entries)[i];
        std::optional<engine::JsonReader> nameField = entry.IsObject() && entry.HasKey("name")
                                                          ? entry.Get("name")
                                                          : std::optional<engine::JsonReader>();
        const std::string name =
            nameField && nameField->IsString() ? nameField->AsString().value_or("") : "";
        const std::string where = list + "[" + std::to_string(i) + "]";
        std::string problem;
        AreaEnemy read{name, {}};
        if (!entry.IsObject()) {
            problem = "must be an object";
        } else if (!nameField) {
            problem = "key 'name' is missing";
        } else if (!nameField->IsString()) {
            problem = "'name' must be a text";
        } else if (!IsKind(name)) {
            problem = "'" + name + "' is none of " + KindNames();
        } else if (auto first = listed.find(name); first != listed.end()) {
            problem = "'" + name + "' is listed already at " + list + "[" +
                      std::to_string(first->second) + "]";
        } else {
            listed.emplace(name, i);
            problem = ReadStats(entry, read.stats);
        }
        if (!problem.empty()) {
            errors.push_back(file + ": " + where + (name.empty() ? "" : " '" + name + "'") + ": " +
                             problem);
            continue;
        }
        out.push_back(std::move(read));
    }
    for (const AreaKind& kind : kKinds) {
        if (!listed.contains(kind.name)) {
            errors.push_back(file + ": " + list + ": '" + kind.name + "' is missing");
        }
    }
    return out;
}

std::vector<AreaAttackTemplates::AreaEnemy> AreaAttackTemplates::LoadDefault(engine::Log& log) {
    std::vector<std::string> errors;
    std::vector<AreaEnemy> stats;
    if (std::optional<std::string> text =
            engine::FileStore::ReadText(EnemyTemplates::DefaultPath())) {
        stats = Parse(*text, EnemyTemplates::kFileName, errors);
    } else {
        errors.push_back(std::string(EnemyTemplates::kFileName) + ": cannot be read at '" +
                         EnemyTemplates::DefaultPath() + "'; no line and area enemies");
    }
    for (const std::string& error : errors) {
        log.Warning(error);
    }
    return stats;
}

void AreaAttackTemplates::Register(engine::Engine& engine) {
    Register(engine, LoadDefault(engine.GetLog()));
}

void AreaAttackTemplates::Register(engine::Engine& engine, const std::vector<AreaEnemy>& stats) {
    EnemyTemplates::EnsureLayers(engine.GetSystem<engine::PhysicsWorld>());
    engine::TemplateRegistry& templates = engine.Templates();
    templates.Register(kRedLaser, &BuildRedLaser);
    templates.Register(kWarningLine, &BuildWarningLine);
    templates.Register(kMageArea, &BuildMageArea);
    templates.Register(kShamanShell, &BuildShamanShell);
    templates.Register(kShamanImpactMarker, &BuildShamanImpactMarker);
    templates.Register(kShamanExplosion, &BuildShamanExplosion);

    Controller walker = EnemyTemplates::LoadController(kWalkerAnimator, engine.GetLog());
    Controller standing = EnemyTemplates::LoadController(kStandingAnimator, engine.GetLog());
    for (const AreaKind& kind : kKinds) {
        auto own = std::find_if(stats.begin(), stats.end(),
                                [&kind](const AreaEnemy& s) { return s.name == kind.name; });
        if (own == stats.end()) {
            continue;
        }
        templates.Register(kind.name,
                           [def = kind.def, dress = kind.dress, values = own->stats,
                            controller = kind.standing ? standing : walker](GameObject& root) {
                               BuildEnemy(root, *def, values, controller, dress);
                           });
    }
}

void AreaAttackTemplates::BuildRedLaser(GameObject& root) {
    auto* line = root.AddComponent<engine::LineRenderer>();
    line->positionCount = 2;
    line->width = 0.06f;
    line->SetColor(kRedLine);
    line->SetPosition(0, Vec3(0.0f));
    line->SetPosition(1, Vec3(0.0f));
    root.AddComponent<game::RedLaserBeam>();
}

void AreaAttackTemplates::BuildWarningLine(GameObject& root) {
    auto* line = root.AddComponent<engine::LineRenderer>();
    line->positionCount = 2;
    line->width = 0.4f;
    line->startColor = kWarningStart;
    line->endColor = kWarningEnd;
    line->SetPosition(0, Vec3(0.0f));
    line->SetPosition(1, Vec3(0.0f));
    root.AddComponent<game::RedWarningBeam>();
}

void AreaAttackTemplates::BuildMageArea(GameObject& root) {
    // A low box: it covers the hero's feet in the marked circle and stays below the shells.
    const float side = 1.5f * kMageAreaRadius;
    root.AddComponent<engine::BoxCollider>(Vec3(side, 0.6f, side), Vec3(0.0f, 0.3f, 0.0f))
        ->SetTrigger(true);
    auto* area = root.AddComponent<game::MageAttackObject>();
    area->SetParticleLifeTime(kMageParticleLifeTime);

    GameObject* marker = Child(root, "DamageEffect", Vec3(0.0f));
    Disc(*marker, "Mark", kMageAreaRadius, 0.02f, kAreaMark);
    Disc(*marker, "Core", 0.35f * kMageAreaRadius, 0.03f, kAreaCore);
    EffectBuilder::AddParticles(
        *EffectBuilder::UpwardEmitter(*marker, "Sparks", Vec3(0.0f, 0.05f, 0.0f)),
        {.duration = 1.0f,
         .looping = true,
         .startLifetime = 0.9f,
         .startSpeed = 0.9f,
         .startSize = 0.12f,
         .startColor = kAreaSparks,
         .burstCount = 4,
         .rateOverTime = 14.0f,
         .shape = engine::EmitShape::Cone,
         .shapeAngle = 10.0f,
         .shapeRadius = 0.8f * kMageAreaRadius,
         .maxParticles = 24});
    marker->SetActive(false);
    area->damageEffect = marker;

    GameObject* blast = Child(root, "DiamondEffect", Vec3(0.0f));
    Disc(*blast, "Flash", kMageAreaRadius, 0.04f, kBlastDisc);
    EffectBuilder::AddParticles(
        *EffectBuilder::UpwardEmitter(*blast, "Diamonds", Vec3(0.0f, 0.05f, 0.0f)),
        {.duration = 0.8f,
         .looping = false,
         .playOnAwake = true,
         .startLifetime = 0.9f,
         .startSpeed = 5.0f,
         .startSize = 0.2f,
         .startColor = kDiamonds,
         .burstCount = 30,
         .rateOverTime = 40.0f,
         .gravityModifier = 0.6f,
         .shape = engine::EmitShape::Cone,
         .shapeAngle = 30.0f,
         .shapeRadius = 0.75f * kMageAreaRadius,
         .maxParticles = 72});
    blast->SetActive(false);
    area->diamondEffect = blast;
}

void AreaAttackTemplates::BuildShamanShell(GameObject& root) {
    AddShape(root, ShapeKind::Sphere, Vec3(2.0f * kShellRadius), kFlame, false);
    root.AddComponent<engine::SphereCollider>(kShellRadius)->SetTrigger(true);
    auto* body = root.AddComponent<engine::Rigidbody>();
    body->useGravity = true;
    EffectBuilder::AddParticles(root, {.duration = 1.0f,
                                       .looping = true,
                                       .startLifetime = 0.45f,
                                       .startSpeed = 0.3f,
                                       .startSize = 0.16f,
                                       .startColor = kSmoke,
                                       .burstCount = 0,
                                       .rateOverTime = 30.0f,
                                       .maxParticles = 20});
    auto* artillery = root.AddComponent<game::ShamanArtillery>();
    artillery->damageCircleTemplate = kShamanImpactMarker;
    artillery->explosionEffect = kShamanExplosion;
}

void AreaAttackTemplates::BuildShamanImpactMarker(GameObject& root) {
    Disc(root, "Mark", kImpactMarkerRadius, 0.02f, kImpactMark);
    Disc(root, "Core", 0.3f * kImpactMarkerRadius, 0.03f, kImpactCore);
}

void AreaAttackTemplates::BuildShamanExplosion(GameObject& root) {
    // Cloned at every impact.
    EffectBuilder::AddSelfRemovingBurst(root, {.startLifetime = 0.6f,
                                               .startSpeed = 5.0f,
                                               .startSize = 0.26f,
                                               .startColor = kExplosion,
                                               .count = 36,
                                               .gravityModifier = 0.5f,
                                               .shapeRadius = 0.2f});
}

}  // namespace content
