#include "app/autoplay/autoplay_bot.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_system.h"

namespace app {

namespace {

// Rooms are laid out this far apart along x.
constexpr float kRoomStep = 250.0f;
// The hero's arrows fly about a metre up, a volley a little to each side.
constexpr float kShotLow = 0.85f;
constexpr float kShotHigh = 1.25f;
constexpr float kShotSpread = 0.3f;
// Durations below are in the view's ticks (60 to the second).
// Shooting at the same enemy this long without its bar going down means the arrows do not
// get there: time for a new angle.
constexpr int kNoProgressTicks = 150;
constexpr int kRepositionTicks = 40;
// Rays look for walls at the height of a crate's middle.
constexpr float kEyeHeight = 0.5f;
// Bullets are small spheres; this is a generous size for one.
constexpr float kShotRadius = 0.25f;
// A bullet passing farther than this from the hero is not worth a look.
constexpr float kWatchDistance = 2.5f;
// Room left between the hero and a bullet's path before it counts as a hit.
constexpr float kShotMargin = 0.35f;
constexpr float kBeamMargin = 0.5f;
constexpr float kZoneMargin = 0.3f;
constexpr float kAreaCost = 30.0f;
// Steps of the look ahead along a bullet's flight, seconds.
constexpr float kForesightStep = 1.0f / 30.0f;
// Standing still is shooting: worth this much danger-free discomfort.
constexpr float kShootValue = 4.0f;
// The plan being followed keeps a small edge, so the thumb does not dither.
constexpr float kKeepPlanBonus = 1.0f;
// A step that gives a clear shot at the nearest enemy when standing has none.
constexpr float kClearShotBonus = 3.0f;
// The first step in a room: long enough for the room to notice it.
constexpr int kFirstStepTicks = 8;
// Holding this long without getting this much nearer the exit counts as stuck.
constexpr int kStuckTicks = 90;
constexpr float kStuckDistance = 0.3f;
constexpr int kSidestepTicks = 30;
// Going round an obstacle keeps to the side it started on, by this much.
constexpr float kKeepSide = 0.5f;
// The nearest enemy behind cover this long makes the bot look for a clear shot.
constexpr int kBlockedTicks = 45;

engine::Vec2 Ground(const engine::Vec3& v) {
    return {v.x, v.z};
}

float SegmentDistance(const engine::Vec2& p, const engine::Vec2& a, const engine::Vec2& b) {
    const engine::Vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

int Ticks(float seconds) {
    return std::max(
        1, static_cast<int>(std::lround(seconds * static_cast<float>(SceneView::kTicksPerSecond))));
}

// The skills in the order a player who knows them takes them: more arrows first, then faster
// and harder ones, then health.
constexpr std::array<std::string_view, 7> kSkillPreference{
    "Double Volley", "Twin Arrows", "Quick Draw",    "Sharper Arrows",
    "Iron Heart",    "Side Arrows", "Healing Herbs",
};
constexpr std::string_view kHealSkill = "Healing Herbs";

}  // namespace

AutoplayBot::AutoplayBot(engine::Engine& engine, SceneView& view, uint32_t seed)
    : AutoplayBot(engine, view, Skill{}, seed) {}

AutoplayBot::AutoplayBot(engine::Engine& engine, SceneView& view, const Skill& skill, uint32_t seed)
    : engine_(engine),
      view_(view),
      skill_(skill),
      thumb_(engine),
      thumbNoise_(seed),
      rays_(engine.GetSystem<engine::PhysicsWorld>()) {
    cardNames_.reserve(16);
    for (int i = 0; i < kDirections; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) /
                        static_cast<float>(kDirections);
        directions_[static_cast<size_t>(i)] = engine::Vec2(std::sin(a), std::cos(a));
    }
}

void AutoplayBot::Reset() {
    thumb_.Release();
    rays_.Forget();
    mode_ = Mode::Idle;
    planCountdown_ = 0;
    panelTicks_ = 0;
    pressedResult_ = false;
    current_ = Option{};
    holdTicks_ = 0;
    steppedInRoom_ = false;
    roomKnown_ = false;
    blockedTicks_ = 0;
    idleShootingTicks_ = 0;
    repositionTicks_ = 0;
    watchedId_ = 0;
    stuckTicks_ = 0;
    sidestepTicks_ = 0;
    travelling_ = false;
}

int AutoplayBot::ChooseCard(const std::vector<std::string_view>& names, float healthShown,
                            float healthForHeal) {
    if (healthShown < healthForHeal) {
        for (size_t i = 0; i < names.size(); ++i) {
            if (names[i] == kHealSkill) {
                return static_cast<int>(i);
            }
        }
    }
    for (std::string_view wanted : kSkillPreference) {
        for (size_t i = 0; i < names.size(); ++i) {
            if (names[i] == wanted) {
                return static_cast<int>(i);
            }
        }
    }
    for (size_t i = 0; i < names.size(); ++i) {
        if (!names[i].empty()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void AutoplayBot::Hold(const engine::Vec2& direction) {
    thumb_.Hold(direction);
}

void AutoplayBot::Release() {
    thumb_.Release();
}

void AutoplayBot::TrackRoomAndSpeed() {
    if (!view_.HeroShown()) {
        return;
    }
    const engine::Vec2 hero = Ground(view_.HeroPosition());
    const int room = static_cast<int>(std::lround(hero.x / kRoomStep));
    if (!roomKnown_ || room != roomIndex_) {
        roomKnown_ = true;
        roomIndex_ = room;
        steppedInRoom_ = false;
        stuckTicks_ = 0;
        sidestepTicks_ = 0;
        travelling_ = false;
        blockedTicks_ = 0;
        idleShootingTicks_ = 0;
        repositionTicks_ = 0;
        lastHero_ = hero;
        return;
    }
    const float dt = engine_.GetTime().deltaTime;
    if (thumb_.IsDown() && dt > 0.0f) {
        const float seen = glm::length(hero - lastHero_) / dt;
        // Frames against a wall or just pressed say nothing about the speed.
        if (seen > 0.5f * speed_ && seen < 3.0f * speed_) {
            speed_ = 0.9f * speed_ + 0.1f * seen;
        }
    }
    lastHero_ = hero;
}

void AutoplayBot::Act() {
    TrackRoomAndSpeed();
    if (view_.ResultShown() != SceneView::Result::None) {
        mode_ = Mode::Result;
        Release();
        TapResult();
        return;
    }
    if (!view_.Cards().empty()) {
        mode_ = Mode::Cards;
        Release();
        TapCard();
        return;
    }
    if (mode_ == Mode::Cards || mode_ == Mode::Result) {
        panelTicks_ = 0;
        planCountdown_ = 0;
        mode_ = Mode::Idle;
    }
    if (!view_.HeroShown() || view_.Faded()) {
        current_ = Option{};
        Release();
        return;
    }
    const int heroBit = view_.HeroLayer() >= 0 ? view_.HeroLayer() : 0;
    obstacleMask_ = engine::kAllLayers & ~(1u << heroBit);
    for (const SceneView::Body& enemy : view_.Enemies()) {
        obstacleMask_ &= ~(1u << enemy.layer);
    }
    const int ticks = view_.TicksThisLook();
    const int planTicks = Ticks(skill_.planSeconds);
    // A countdown at zero is a fresh start: the first plan comes at once and counts as one
    // whole interval; later ones count the time since the last, slow frames included.
    const bool fresh = planCountdown_ <= 0;
    planCountdown_ -= ticks;
    if (planCountdown_ <= 0) {
        sincePlanTicks_ = fresh ? planTicks : planTicks - planCountdown_;
        Plan();
        planCountdown_ = planTicks;
    }
    if (current_.move) {
        Hold(mode_ == Mode::Fight ? held_ : current_.direction);
        holdTicks_ += ticks;
        if (holdTicks_ >= kFirstStepTicks) {
            steppedInRoom_ = true;
        }
    } else {
        holdTicks_ = 0;
        Release();
    }
}

void AutoplayBot::Plan() {
    if (!view_.Enemies().empty()) {
        mode_ = Mode::Fight;
        sidestepTicks_ = 0;
        travelling_ = false;
        PlanFight();
        return;
    }
    if (view_.ExitShown()) {
        mode_ = Mode::Travel;
        PlanTravel();
        return;
    }
    mode_ = Mode::Idle;
    current_ = Option{};
}

bool AutoplayBot::NearestEnemy(const engine::Vec2& from, engine::Vec2& out, float& distance) const {
    bool found = false;
    for (const SceneView::Body& enemy : view_.Enemies()) {
        const engine::Vec2 p = Ground(enemy.position);
        const float d = glm::length(p - from);
        if (!found || d < distance) {
            found = true;
            distance = d;
            out = p;
        }
    }
    return found;
}

float AutoplayBot::FreeRun(const engine::Vec2& direction, float limit) const {
    const engine::Vec3 hero = view_.HeroPosition();
    const engine::Vec3 dir(direction.x, 0.0f, direction.y);
    const engine::Vec3 side(direction.y, 0.0f, -direction.x);
    const float r = 0.9f * view_.HeroRadius();
    float best = limit;
    // The body is as wide as the capsule: its middle and both sides look ahead.
    for (float offset : {0.0f, r, -r}) {
        const engine::Vec3 origin = hero + engine::Vec3(0.0f, kEyeHeight, 0.0f) + side * offset;
        float distance = 0.0f;
        if (rays_.Cast(origin, dir, limit, obstacleMask_, distance)) {
            best = std::min(best, distance);
        }
    }
    return best;
}

bool AutoplayBot::LineOfSight(const engine::Vec2& from, const engine::Vec2& to) const {
    const engine::Vec2 d = to - from;
    const float length = glm::length(d);
    if (length < 0.01f) {
        return true;
    }
    const engine::Vec3 dir = engine::Vec3(d.x, 0.0f, d.y) / length;
    const engine::Vec3 side(dir.z, 0.0f, -dir.x);
    const float feet = view_.HeroPosition().y;
    // The band the hero's arrows fly in: a low rock that a thin line clears still stops them.
    for (float height : {kShotLow, kShotHigh}) {
        for (float offset : {0.0f, kShotSpread, -kShotSpread}) {
            const engine::Vec3 origin = engine::Vec3(from.x, feet + height, from.y) + side * offset;
            float distance = 0.0f;
            if (rays_.Cast(origin, dir, length, obstacleMask_, distance)) {
                return false;
            }
        }
    }
    return true;
}

float AutoplayBot::Cost(const Option& option, bool lineOfSightWanted) const {
    const engine::Vec2 hero = Ground(view_.HeroPosition());
    const float r = view_.HeroRadius();
    float travel = 0.0f;
    float reach = 0.0f;
    if (option.move) {
        reach = speed_ * skill_.dodgeSeconds;
        travel = std::max(0.0f, std::min(reach, FreeRun(option.direction, reach + r) - r - 0.05f));
    }
    const engine::Vec2 end = hero + option.direction * travel;
    float cost = 0.0f;

    for (int w = 0; w < watchedCount_; ++w) {
        const SceneView::Shot& shot =
            view_.Shots()[static_cast<size_t>(watched_[static_cast<size_t>(w)])];
        const engine::Vec2 s0 = Ground(shot.position);
        const engine::Vec2 v = Ground(shot.velocity);
        const float reachShot = r + kShotRadius + kShotMargin;
        for (float t = 0.0f; t <= skill_.foresightSeconds; t += kForesightStep) {
            const float walked = option.move ? std::min(travel, speed_ * t) : 0.0f;
            const engine::Vec2 p = hero + option.direction * walked;
            if (glm::length(p - (s0 + v * t)) < reachShot) {
                // The sooner the hit, the worse.
                cost += 100.0f * (1.0f + skill_.foresightSeconds - t);
                break;
            }
        }
    }
    // Lines and marks strike where they lie: the deeper inside, the worse, so that a way out
    // wins even when one dodge is too short to get clear.
    for (const SceneView::Beam& beam : view_.Beams()) {
        const float reachBeam = r + 0.5f * beam.width + kBeamMargin;
        const float d = SegmentDistance(end, Ground(beam.a), Ground(beam.b));
        if (d < reachBeam) {
            cost += kAreaCost * (2.0f - d / reachBeam);
        }
    }
    for (const SceneView::Zone& zone : view_.Zones()) {
        const float reachZone = zone.radius + r + kZoneMargin;
        const float d = glm::length(end - Ground(zone.center));
        if (d < reachZone) {
            cost += kAreaCost * (2.0f - d / reachZone);
        }
    }
    engine::Vec2 nearest;
    float distance = 0.0f;
    if (NearestEnemy(end, nearest, distance)) {
        if (distance < skill_.keepAway) {
            cost += 15.0f * (skill_.keepAway - distance);
        }
        if (distance < skill_.preferredRange) {
            cost += skill_.preferredRange - distance;
        }
    }
    if (option.move) {
        for (const SceneView::Body& enemy : view_.Enemies()) {
            // Walking into a body hurts and gets nowhere.
            if (SegmentDistance(Ground(enemy.position), hero, end) < r + enemy.radius + 0.2f) {
                cost += 20.0f;
            }
        }
        // Being stopped short by a wall leaves no room for the next dodge.
        if (reach > 0.0f) {
            cost += 2.0f * (1.0f - travel / reach);
        }
        if (lineOfSightWanted && NearestEnemy(end, nearest, distance) &&
            LineOfSight(end, nearest)) {
            // A new angle on the target, not just a step towards or away from it.
            const engine::Vec2 toTarget = glm::normalize(nearest - hero);
            const float across = 1.0f - std::abs(glm::dot(option.direction, toTarget));
            cost -= kClearShotBonus * (0.5f + across);
        }
    } else {
        cost -= lineOfSightWanted ? -kClearShotBonus : kShootValue;
    }
    const bool samePlan = option.move == current_.move &&
                          (!option.move || glm::dot(option.direction, current_.direction) > 0.99f);
    if (samePlan) {
        cost -= kKeepPlanBonus;
    }
    return cost;
}

void AutoplayBot::PickBullets() {
    const engine::Vec2 hero = Ground(view_.HeroPosition());
    const int noticed = Ticks(skill_.reactionSeconds);
    const int limit = std::clamp(skill_.bulletsWatched, 0, kMaxWatched);
    std::array<float, kMaxWatched> when{};
    watchedCount_ = 0;
    const auto& shots = view_.Shots();
    for (size_t i = 0; i < shots.size(); ++i) {
        const SceneView::Shot& shot = shots[i];
        if (shot.ticksSeen < noticed) {
            continue;
        }
        // When it passes closest to where the hero stands, and whether that is close at all.
        const engine::Vec2 p = Ground(shot.position) - hero;
        const engine::Vec2 v = Ground(shot.velocity);
        const float speed2 = glm::dot(v, v);
        const float t = speed2 > 0.0f ? std::max(0.0f, -glm::dot(p, v) / speed2) : 0.0f;
        if (t > skill_.foresightSeconds || glm::length(p + v * t) > kWatchDistance) {
            continue;
        }
        // Sorted insert of the soonest `limit`.
        int at = watchedCount_;
        while (at > 0 && when[static_cast<size_t>(at - 1)] > t) {
            --at;
        }
        if (at >= limit) {
            continue;
        }
        const int last = std::min(watchedCount_, limit - 1);
        for (int k = last; k > at; --k) {
            watched_[static_cast<size_t>(k)] = watched_[static_cast<size_t>(k - 1)];
            when[static_cast<size_t>(k)] = when[static_cast<size_t>(k - 1)];
        }
        watched_[static_cast<size_t>(at)] = static_cast<int>(i);
        when[static_cast<size_t>(at)] = t;
        watchedCount_ = std::min(watchedCount_ + 1, limit);
    }
}

engine::Vec2 AutoplayBot::Wobble(const engine::Vec2& direction) {
    const float most = glm::radians(skill_.aimErrorDegrees);
    if (most <= 0.0f) {
        return direction;
    }
    std::uniform_real_distribution<float> error(-most, most);
    const float a = error(thumbNoise_);
    const float c = std::cos(a);
    const float s = std::sin(a);
    return {direction.x * c - direction.y * s, direction.x * s + direction.y * c};
}

void AutoplayBot::PlanFight() {
    const engine::Vec2 hero = Ground(view_.HeroPosition());
    PickBullets();
    engine::Vec2 nearest;
    float distance = 0.0f;
    const bool clear = !NearestEnemy(hero, nearest, distance) || LineOfSight(hero, nearest);
    blockedTicks_ = clear ? 0 : blockedTicks_ + sincePlanTicks_;
    WatchTarget(hero, sincePlanTicks_);
    const bool wantShot = blockedTicks_ >= kBlockedTicks || idleShootingTicks_ >= kNoProgressTicks;

    Option best;
    float bestCost = 0.0f;
    bool any = false;
    // Until the hero has stepped, the room sleeps and no shot is fired: standing is no option.
    if (steppedInRoom_) {
        best = Option{};
        bestCost = Cost(best, wantShot);
        any = true;
    }
    for (const engine::Vec2& d : directions_) {
        const Option o{true, d};
        const float c = Cost(o, wantShot);
        if (!any || c < bestCost) {
            best = o;
            bestCost = c;
            any = true;
        }
    }
    // A new dodge goes where the thumb happens to push, near enough to the plan.
    const bool changed = best.move != current_.move ||
                         (best.move && glm::dot(best.direction, current_.direction) < 0.99f);
    current_ = best;
    if (changed && best.move) {
        held_ = Wobble(best.direction);
    }
}

void AutoplayBot::WatchTarget(const engine::Vec2& hero, int elapsedTicks) {
    const SceneView::Body* target = nullptr;
    float best = 0.0f;
    for (const SceneView::Body& enemy : view_.Enemies()) {
        const float d = glm::length(Ground(enemy.position) - hero);
        if (target == nullptr || d < best) {
            target = &enemy;
            best = d;
        }
    }
    if (target == nullptr) {
        idleShootingTicks_ = 0;
        return;
    }
    if (target->id != watchedId_ || target->health < watchedHealth_ - 0.001f) {
        watchedId_ = target->id;
        watchedHealth_ = target->health;
        idleShootingTicks_ = 0;
    } else if (!current_.move) {
        idleShootingTicks_ += elapsedTicks;
    } else if (idleShootingTicks_ >= kNoProgressTicks) {
        // Walked to a new spot: stand and see whether the arrows get there from here.
        repositionTicks_ += elapsedTicks;
        if (repositionTicks_ >= kRepositionTicks) {
            idleShootingTicks_ = 0;
            repositionTicks_ = 0;
        }
    }
}

void AutoplayBot::PlanTravel() {
    const engine::Vec2 hero = Ground(view_.HeroPosition());
    engine::Vec2 toExit = Ground(view_.ExitPosition()) - hero;
    const float length = glm::length(toExit);
    // Progress is getting nearer the exit; walking to and fro along a wall is none.
    if (!travelling_ || length < bestExitDistance_ - kStuckDistance) {
        travelling_ = true;
        bestExitDistance_ = length;
        stuckTicks_ = 0;
    } else {
        stuckTicks_ += sincePlanTicks_;
    }
    if (sidestepTicks_ > 0) {
        sidestepTicks_ -= sincePlanTicks_;
        current_ = Option{true, sidestep_};
        return;
    }
    if (length < 0.05f) {
        current_ = Option{true, engine::Vec2(0.0f, 1.0f)};
        return;
    }
    toExit /= length;
    if (stuckTicks_ >= kStuckTicks) {
        // Caught on a corner: step aside, the other way each time, then head for the exit
        // again, going round on that side.
        sidestepLeft_ = !sidestepLeft_;
        sidestep_ =
            sidestepLeft_ ? engine::Vec2(-toExit.y, toExit.x) : engine::Vec2(toExit.y, -toExit.x);
        sidestepTicks_ = kSidestepTicks;
        stuckTicks_ = 0;
        bestExitDistance_ = length;
        current_ = Option{true, sidestep_};
        return;
    }
    // The free direction closest to the exit's, keeping to the side already taken, so the
    // hero goes round what stands between instead of dithering before it.
    const float look = std::min(length, 1.5f);
    if (FreeRun(toExit, look + view_.HeroRadius()) >= look) {
        current_ = Option{true, toExit};
        return;
    }
    const bool committed = current_.move;
    Option best{true, toExit};
    float bestScore = -10.0f;
    for (const engine::Vec2& d : directions_) {
        const float score =
            glm::dot(d, toExit) + (committed ? kKeepSide * glm::dot(d, current_.direction) : 0.0f);
        if (score > bestScore && FreeRun(d, look + view_.HeroRadius()) >= look) {
            bestScore = score;
            best.direction = d;
        }
    }
    current_ = best;
}

void AutoplayBot::TapCard() {
    panelTicks_ += view_.TicksThisLook();
    if (panelTicks_ < Ticks(skill_.lookAtPanelSeconds)) {
        return;
    }
    // Two level-ups at once lay two sets of cards on the same spots: only the cards on top
    // can be read and tapped.
    auto& ui = engine_.GetSystem<engine::UISystem>();
    cardNames_.clear();
    for (const SceneView::Card& card : view_.Cards()) {
        const engine::Label* label = card.label.Get();
        const engine::GameObject* object = card.object.Get();
        engine::Vec2 centre;
        const engine::GameObject* top =
            object != nullptr && ui.ScreenCenter(*object, centre) ? ui.Raycast(centre) : nullptr;
        const bool onTop = top != nullptr && top->GetTransform().IsChildOf(object->GetTransform());
        cardNames_.push_back(label != nullptr && onTop ? std::string_view(label->text)
                                                       : std::string_view());
    }
    const int pick = ChooseCard(cardNames_, view_.HeroHealthShown(), skill_.healthForHeal);
    if (pick < 0) {
        // Nothing readable (the screen is covered for a gate passage): look again.
        return;
    }
    if (engine::GameObject* card = view_.Cards()[static_cast<size_t>(pick)].object.Get()) {
        ui.Click(*card);
    }
    panelTicks_ = 0;
}

bool AutoplayBot::ResultTapDue() const {
    return !pressedResult_ && view_.ResultButton() != nullptr &&
           panelTicks_ + view_.TicksThisLook() >= Ticks(skill_.lookAtPanelSeconds);
}

void AutoplayBot::TapResult() {
    if (pressedResult_) {
        return;
    }
    engine::GameObject* button = view_.ResultButton();
    if (button == nullptr) {
        panelTicks_ = 0;
        return;
    }
    panelTicks_ += view_.TicksThisLook();
    if (panelTicks_ < Ticks(skill_.lookAtPanelSeconds)) {
        return;
    }
    pressedResult_ = engine_.GetSystem<engine::UISystem>().Click(*button);
    panelTicks_ = 0;
}

}  // namespace app
