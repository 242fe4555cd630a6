#include "app/autoplay/scene_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/fx/line_renderer.h"
#include "engine/fx/shape_renderer.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/enemies/attacks/mage_attack_object.h"
#include "game/enemies/attacks/shaman_artillery.h"
#include "game/enemies/enemy_base.h"
#include "game/hero/char_base.h"
#include "game/hero/char_h_bar.h"
#include "game/hero/health_bar_base.h"
#include "game/projectiles/projectile_base.h"
#include "game/run/gate_base.h"
#include "game/run/room_base.h"
#include "game/run_ui/fail_panel.h"
#include "game/run_ui/success_panel.h"
#include "game/run_ui/ui_manager.h"
#include "game/skills/skill_button.h"

namespace app {

namespace {

// Rooms are laid out this far apart along x; half of it tells which room a point is in.
constexpr float kRoomStep = 250.0f;
// A root list older than this many ticks is read again even if the object count has not moved.
constexpr int64_t kRootsMaxAgeTicks = 30;
constexpr int64_t kRootsGlanceTicks = 6;
constexpr size_t kRootsAhead = 4;
// The result panel's button is taken as shown once it is this opaque.
constexpr float kShownAlpha = 0.99f;
// A blast mark drawn with no shape is taken as this wide.
constexpr float kDefaultZoneRadius = 1.5f;
constexpr size_t kReserve = 128;
// Roots a level holds at once, bullets and effects included, and then some.
constexpr size_t kRootsReserve = 1024;
// Component types a game uses, and then some.
constexpr size_t kTypesReserve = 512;
// Object slots the entries cover before they grow; a level uses a few thousand.
constexpr size_t kEntryReserve = 4096;
// A root's list that grows takes this much more room than it needs, so it can grow in place.
constexpr uint32_t kSpanSlack = 4;
// A root not looked at for this many looks gives its span up when the arena is packed.
constexpr uint32_t kStaleLooks = 600;

// A 64-bit mix (splitmix64's finaliser), for the signature of a component list.
uint64_t Mix(uint64_t x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    x ^= x >> 31;
    return x;
}

}  // namespace

SceneView::SceneView(engine::Engine& engine, size_t listedReserve) : engine_(engine) {
    loadedToken_ = engine_.Scenes().SceneLoaded().Add(
        [this](engine::Scene&, engine::LoadSceneMode) { rootsDirty_ = true; });
    rootScratch_.reserve(kRootsReserve);
    roots_.reserve(kRootsReserve);
    kinds_.reserve(kTypesReserve);
    checks_.resize(kEntryReserve);
    entries_.resize(kEntryReserve);
    walks_.resize(kEntryReserve);
    // A level lists a few hundred objects at a time.
    arena_.reserve(listedReserve);
    spare_.reserve(listedReserve);
    gathered_.reserve(kReserve);
    enemies_.reserve(kReserve);
    shots_.reserve(kReserve);
    previousShots_.reserve(kReserve);
    beams_.reserve(kReserve);
    zones_.reserve(kReserve);
    exits_.reserve(8);
    bars_.reserve(kReserve);
    // Two level-ups at once lay two sets of cards.
    cards_.reserve(16);
}

SceneView::~SceneView() {
    engine_.Scenes().SceneLoaded().Remove(loadedToken_);
}

inline uint32_t SceneView::Slot(const engine::GameObject& object) {
    // Adding or removing a component stamps the transform, so an object whose transform has
    // not changed still has the components it had.
    const engine::ObjectId id = object.Id();
    if (id.index < checks_.size() && checks_[id.index].id == id &&
        checks_[id.index].stamp == object.GetTransform().Stamp()) [[likely]] {
        return id.index;
    }
    return Refresh(object);
}

uint32_t SceneView::Refresh(const engine::GameObject& object) {
    const engine::ObjectId id = object.Id();
    if (id.index >= checks_.size()) {
        checks_.resize(static_cast<size_t>(id.index) + kReserve);
        entries_.resize(checks_.size());
    }
    Check& check = checks_[id.index];
    // The object moved, or its components changed: the same list in the same place holding
    // the same addresses is the same (the game adds components but never takes one away).
    const auto& components = object.Components();
    if (check.id == id && components.size() == check.count && components.data() == check.list &&
        Signature(object) == check.signature) {
        check.stamp = object.GetTransform().Stamp();
    } else {
        Fill(check, entries_[id.index], object);
    }
    return id.index;
}

void SceneView::RefreshRoots() {
    // Roots come and go with clones (bullets, effects, damage numbers); the list is read again
    // only when the object count has moved, at most once a glance, and now and then in case
    // one clone took another's place. Pooled bullets stay roots between flights, so a reused
    // bullet is seen at once.
    engine::Scene& scene = engine_.ActiveScene();
    const int64_t age = clock_ - rootsTick_;
    const bool moved = scene.ObjectCount() != knownObjectCount_ && age >= kRootsGlanceTicks;
    if (!rootsDirty_ && !moved && age < kRootsMaxAgeTicks) {
        return;
    }
    rootsDirty_ = false;
    knownObjectCount_ = scene.ObjectCount();
    rootsTick_ = clock_;
    scene.Roots(rootScratch_);
    roots_.clear();
    for (engine::GameObject* root : rootScratch_) {
        roots_.emplace_back(root);
    }
}

void SceneView::Look() {
    // Both ends of the last frame are rounded from the summed time, so ticks never drift and a
    // 1/60 s frame counts exactly one.
    const engine::Time& time = engine_.GetTime();
    clock_ = std::llround(time.unscaledTime * kTicksPerSecond);
    const int64_t frameStart = std::llround(
        (time.unscaledTime - static_cast<double>(time.unscaledDeltaTime)) * kTicksPerSecond);
    ticks_ = static_cast<int>(clock_ - frameStart);

    previousShots_.swap(shots_);
    shots_.clear();
    enemies_.clear();
    beams_.clear();
    zones_.clear();
    exits_.clear();
    bars_.clear();
    cards_.clear();
    heroHealth_ = 1.0f;
    result_ = Result::None;
    resultButton_.Reset();
    faded_ = false;

    // Where the hero stood last tells which room is in the camera's view; the other rooms,
    // far along x, are not looked into.
    const engine::GameObject* heroBefore = heroObject_.Get();
    const bool roomKnown = heroBefore != nullptr && heroBefore->ActiveInHierarchy();
    const float roomX = roomKnown ? heroBefore->GetTransform().Position().x : 0.0f;
    heroShown_ = false;
    heroObject_.Reset();
    ++looks_;

    RefreshRoots();
    for (size_t r = 0; r < roots_.size(); ++r) {
        // The roots lie all over the heap: the next few are asked for while this one is read.
        // A root gone meanwhile is only a wasted hint, never read.
        if (r + kRootsAhead < rootScratch_.size()) {
            const char* ahead = reinterpret_cast<const char*>(rootScratch_[r + kRootsAhead]);
            for (size_t line = 0; line < sizeof(engine::GameObject); line += 64) {
                __builtin_prefetch(ahead + line);
            }
        }
        engine::GameObject* object = roots_[r].Get();
        if (object == nullptr || !object->ActiveInHierarchy()) {
            continue;
        }
        // A root whose tree is as it was when last listed still has the components it had, so
        // its check needs no second look, however it moved.
        uint32_t slot = object->Id().index;
        bool room = false;
        if (slot >= walks_.size() || walks_[slot].id != object->Id() ||
            walks_[slot].tree != object->GetTransform().TreeStamp()) {
            slot = Slot(*object);
            room = checks_[slot].room;
        } else {
            room = walks_[slot].room;
        }
        if (roomKnown && room &&
            std::abs(object->GetTransform().Position().x - roomX) >= 0.5f * kRoomStep) {
            continue;
        }
        VisitRoot(*object, slot);
    }
    KeepShotHistory();
    ReadBars();

    exitShown_ = false;
    float best = 0.0f;
    for (const engine::Vec3& e : exits_) {
        if (!heroShown_ || !InHeroRoom(e)) {
            continue;
        }
        const float d = glm::length(engine::Vec2(e.x - hero_.position.x, e.z - hero_.position.z));
        if (!exitShown_ || d < best) {
            exitShown_ = true;
            exit_ = e;
            best = d;
        }
    }
    // Only what stands in the hero's room is in view.
    if (heroShown_) {
        std::erase_if(enemies_, [this](const Body& b) { return !InHeroRoom(b.position); });
        std::erase_if(shots_, [this](const Shot& s) { return !InHeroRoom(s.position); });
    }
}

void SceneView::VisitRoot(engine::GameObject& root, uint32_t slot) {
    if (slot >= walks_.size()) {
        walks_.resize(std::max(checks_.size(), static_cast<size_t>(slot) + 1));
    }
    Walk& walk = walks_[slot];
    walk.lastLook = looks_;
    const uint64_t tree = root.GetTransform().TreeStamp();
    if (walk.id != root.Id() || walk.tree != tree) {
        walk.id = root.Id();
        walk.tree = tree;
        gathered_.clear();
        Gather(root, gathered_);
        Store(walk);
        walk.room = checks_[slot].room;
    }
    // Taken away below the root, an object would have moved the stamp.
    const Found* found = arena_.data() + walk.first;
    for (const Found* f = found; f != found + walk.count; ++f) {
        VisitComponents(*f->object, f->parts, *f->entry);
    }
}

void SceneView::Store(Walk& walk) {
    const size_t n = gathered_.size();
    if (n > walk.span) {
        const size_t wanted = n + kSpanSlack;
        if (arena_.size() + wanted > arena_.capacity()) {
            walk.span = 0;
            walk.count = 0;
            Pack(wanted);
        }
        walk.first = static_cast<uint32_t>(arena_.size());
        walk.span = static_cast<uint32_t>(wanted);
        arena_.resize(arena_.size() + wanted);
    }
    std::copy(gathered_.begin(), gathered_.end(), arena_.begin() + walk.first);
    walk.count = static_cast<uint32_t>(n);
}

void SceneView::Pack(size_t wanted) {
    spare_.clear();
    size_t live = 0;
    for (const Walk& walk : walks_) {
        if (walk.span != 0 && looks_ - walk.lastLook < kStaleLooks) {
            live += walk.span;
        }
    }
    // Grown only when the lists worth keeping fill it: half of it stays free for new ones.
    if (2 * (live + wanted) > spare_.capacity()) {
        spare_.reserve(2 * (live + wanted));
    }
    for (Walk& walk : walks_) {
        if (walk.span == 0) {
            continue;
        }
        if (looks_ - walk.lastLook >= kStaleLooks) {
            walk.id = {};
            walk.first = 0;
            walk.count = 0;
            walk.span = 0;
            continue;
        }
        const uint32_t first = static_cast<uint32_t>(spare_.size());
        spare_.insert(spare_.end(), arena_.begin() + walk.first,
                      arena_.begin() + walk.first + walk.span);
        walk.first = first;
    }
    arena_.swap(spare_);
    if (arena_.capacity() < spare_.capacity()) {
        arena_.reserve(spare_.capacity());
    }
}

void SceneView::Gather(engine::GameObject& object, std::vector<Found>& found) {
    // Only reached through active parents, so the object's own flag is enough.
    if (!object.ActiveSelf()) {
        return;
    }
    if (const uint32_t slot = Slot(object); checks_[slot].parts != 0) {
        found.push_back({&object, &entries_[slot], checks_[slot].parts});
    }
    for (engine::Transform* child : object.GetTransform().Children()) {
        Gather(child->GetGameObject(), found);
    }
}

SceneView::TypeInfo SceneView::Classify(const engine::Component& c) {
    const std::type_info* type = &typeid(c);
    for (const auto& [known, info] : kinds_) {
        if (known == type) {
            return info;
        }
    }
    // Most specific first: the hero's bar is a health bar too.
    Kind kind = Kind::Other;
    if (dynamic_cast<const game::CharBase*>(&c) != nullptr) {
        kind = Kind::Hero;
    } else if (dynamic_cast<const game::EnemyBase*>(&c) != nullptr) {
        kind = Kind::Enemy;
    } else if (dynamic_cast<const game::ProjectileBase*>(&c) != nullptr) {
        kind = Kind::Shot;
    } else if (dynamic_cast<const engine::LineRenderer*>(&c) != nullptr) {
        kind = Kind::Line;
    } else if (dynamic_cast<const game::MageAttackObject*>(&c) != nullptr) {
        kind = Kind::BlastArea;
    } else if (dynamic_cast<const game::ShamanArtillery*>(&c) != nullptr) {
        kind = Kind::Shell;
    } else if (dynamic_cast<const game::GateBase*>(&c) != nullptr) {
        kind = Kind::Exit;
    } else if (dynamic_cast<const game::CharHBar*>(&c) != nullptr) {
        kind = Kind::HeroBar;
    } else if (dynamic_cast<const game::HealthBarBase*>(&c) != nullptr) {
        kind = Kind::Bar;
    } else if (dynamic_cast<const game::SkillButton*>(&c) != nullptr) {
        kind = Kind::Card;
    } else if (dynamic_cast<const game::SuccessPanel*>(&c) != nullptr) {
        kind = Kind::Success;
    } else if (dynamic_cast<const game::FailPanel*>(&c) != nullptr) {
        kind = Kind::Failure;
    } else if (dynamic_cast<const game::UIManager*>(&c) != nullptr) {
        kind = Kind::Panels;
    }
    uint8_t roles = 0;
    roles |= dynamic_cast<const engine::CharacterController*>(&c) != nullptr ? kRoleController : 0;
    roles |= dynamic_cast<const engine::Rigidbody*>(&c) != nullptr ? kRoleBody : 0;
    roles |= dynamic_cast<const game::RoomBase*>(&c) != nullptr ? kRoleRoom : 0;
    roles |= dynamic_cast<const engine::Label*>(&c) != nullptr ? kRoleLabel : 0;
    roles |= dynamic_cast<const engine::ShapeRenderer*>(&c) != nullptr ? kRoleShape : 0;
    const TypeInfo info{kind, roles};
    kinds_.emplace_back(type, info);
    return info;
}

uint64_t SceneView::Signature(const engine::GameObject& object) {
    uint64_t signature = 0;
    for (const auto& owned : object.Components()) {
        signature = Mix(signature + reinterpret_cast<uintptr_t>(owned.get()));
    }
    return signature;
}

void SceneView::Fill(Check& check, Entry& entry, const engine::GameObject& object) {
    const auto& components = object.Components();
    check.id = object.Id();
    check.stamp = object.GetTransform().Stamp();
    check.signature = Signature(object);
    check.list = components.data();
    check.count = static_cast<uint32_t>(components.size());
    check.room = false;
    entry = Entry{};
    size_t parts = 0;
    for (const auto& owned : components) {
        engine::Component* c = owned.get();
        const TypeInfo info = Classify(*c);
        if (info.kind != Kind::Other) {
            if (parts < kInlineParts) {
                entry.parts[parts] = {c, info.kind};
            }
            ++parts;
        }
        // The first of each, as a look-up by type would find it.
        if ((info.roles & kRoleController) != 0 && entry.controller == nullptr) {
            entry.controller = static_cast<const engine::CharacterController*>(c);
        }
        if ((info.roles & kRoleBody) != 0 && entry.body == nullptr) {
            entry.body = static_cast<const engine::Rigidbody*>(c);
        }
        if ((info.roles & kRoleLabel) != 0 && entry.label == nullptr) {
            entry.label = static_cast<engine::Label*>(c);
        }
        check.room = check.room || (info.roles & kRoleRoom) != 0;
    }
    check.parts = parts <= kInlineParts ? static_cast<uint8_t>(parts) : kManyParts;
}

// How far a ground mark reaches: its widest flat shape, shown or about to be.
float SceneView::MarkRadius(const engine::GameObject& mark) {
    float radius = 0.0f;
    const engine::Vec3 scale = mark.GetTransform().LocalScale();
    for (const auto& owned : mark.Components()) {
        if ((Classify(*owned).roles & kRoleShape) != 0) {
            const auto* shape = static_cast<const engine::ShapeRenderer*>(owned.get());
            radius =
                std::max(radius, 0.5f * std::max(shape->size.x * scale.x, shape->size.z * scale.z));
        }
    }
    for (const engine::Transform* child : mark.GetTransform().Children()) {
        radius = std::max(radius, MarkRadius(child->GetGameObject()));
    }
    return radius;
}

float SceneView::ZoneRadius(const engine::GameObject& mark) {
    const float r = MarkRadius(mark);
    return r > 0.0f ? r : kDefaultZoneRadius;
}

engine::Label* SceneView::LabelInChildren(const engine::GameObject& object) {
    if (!object.ActiveInHierarchy()) {
        return nullptr;
    }
    if (engine::Label* label = EntryFor(object).label) {
        return label;
    }
    for (const engine::Transform* child : object.GetTransform().Children()) {
        if (engine::Label* label = LabelInChildren(child->GetGameObject())) {
            return label;
        }
    }
    return nullptr;
}

void SceneView::VisitComponents(engine::GameObject& object, uint8_t parts, const Entry& entry) {
    // By value: reading a card's label may grow the checks, never the entries.
    if (parts != kManyParts) {
        for (size_t i = 0; i < parts; ++i) {
            const Part& part = entry.parts[i];
            if (!part.component->IsDestroyPending()) {
                VisitComponent(object, entry, part.kind, part.component);
            }
        }
        return;
    }
    for (const auto& owned : object.Components()) {
        if (!owned->IsDestroyPending()) {
            VisitComponent(object, entry, Classify(*owned).kind, owned.get());
        }
    }
}

void SceneView::VisitComponent(engine::GameObject& object, const Entry& entry, Kind kind,
                               const engine::Component* c) {
    switch (kind) {
        case Kind::Other:
            break;
        case Kind::Hero:
            heroShown_ = true;
            heroObject_ = &object;
            hero_.position = object.GetTransform().Position();
            hero_.radius = entry.controller != nullptr ? entry.controller->radius : hero_.radius;
            heroLayer_ = object.Layer();
            break;
        case Kind::Enemy:
            enemies_.push_back({object.GetTransform().Position(),
                                entry.controller != nullptr ? entry.controller->radius : 0.5f,
                                object.Layer(), object.Id().index, 1.0f});
            break;
        case Kind::Shot: {
            const engine::Rigidbody* body = entry.body;
            // A bullet of the hero's layer is the hero's own; a resting one is spent.
            if (body != nullptr && object.Layer() != heroLayer_ &&
                glm::length(body->velocity) > 0.01f) {
                shots_.push_back(
                    {object.GetTransform().Position(), body->velocity, object.Id().index, 1});
            }
            break;
        }
        case Kind::Line: {
            const auto* line = static_cast<const engine::LineRenderer*>(c);
            if (line->IsDrawn()) {
                for (int i = 0; i + 1 < line->Count(); ++i) {
                    beams_.push_back(
                        {line->WorldPosition(i), line->WorldPosition(i + 1), line->width});
                }
            }
            break;
        }
        case Kind::BlastArea:
            zones_.push_back({object.GetTransform().Position(), ZoneRadius(object)});
            break;
        case Kind::Shell: {
            // The shell's arc is hard to read; where it will land is marked on the ground.
            const auto* shell = static_cast<const game::ShamanArtillery*>(c);
            if (engine::GameObject* mark = shell->damageCircle.Get();
                mark != nullptr && mark->ActiveInHierarchy()) {
                zones_.push_back({mark->GetTransform().Position(), ZoneRadius(*mark)});
            }
            break;
        }
        case Kind::Exit:
            exits_.push_back(object.GetTransform().Position());
            break;
        case Kind::HeroBar:
            if (const engine::Image* fill =
                    static_cast<const game::CharHBar*>(c)->barFiller.Get()) {
                heroHealth_ = fill->fillAmount;
            }
            break;
        case Kind::Bar: {
            const auto* bar = static_cast<const game::HealthBarBase*>(c);
            const engine::GameObject* body = bar->parent.Get();
            const engine::Image* fill = bar->barFiller.Get();
            if (body != nullptr && fill != nullptr) {
                bars_.push_back({body->Id().index, fill->fillAmount});
            }
            break;
        }
        case Kind::Card:
            cards_.push_back({&object, LabelInChildren(object)});
            break;
        case Kind::Success:
        case Kind::Failure: {
            const engine::Button* next =
                kind == Kind::Success ? static_cast<const game::SuccessPanel*>(c)->nextButton.Get()
                                      : static_cast<const game::FailPanel*>(c)->nextButton.Get();
            result_ = kind == Kind::Success ? Result::Won : Result::Lost;
            resultButton_ = next != nullptr ? &next->GetGameObject() : nullptr;
            break;
        }
        case Kind::Panels: {
            const engine::GameObject* cover =
                static_cast<const game::UIManager*>(c)->fadeCanvas.Get();
            faded_ = cover != nullptr && cover->ActiveInHierarchy();
            break;
        }
    }
}

void SceneView::KeepShotHistory() {
    for (Shot& s : shots_) {
        for (const Shot& p : previousShots_) {
            if (p.id == s.id) {
                s.ticksSeen = p.ticksSeen + ticks_;
                break;
            }
        }
    }
}

void SceneView::ReadBars() {
    for (Body& enemy : enemies_) {
        for (const Bar& bar : bars_) {
            if (bar.bodyId == enemy.id) {
                enemy.health = bar.fill;
                break;
            }
        }
    }
}

bool SceneView::InHeroRoom(const engine::Vec3& position) const {
    return std::abs(position.x - hero_.position.x) < 0.5f * kRoomStep;
}

engine::GameObject* SceneView::ResultButton() const {
    engine::GameObject* button = resultButton_.Get();
    if (button == nullptr || !button->ActiveInHierarchy() ||
        engine::CanvasGroup::CombinedAlpha(*button) < kShownAlpha) {
        return nullptr;
    }
    return button;
}

}  // namespace app
