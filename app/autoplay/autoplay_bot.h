#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <string_view>
#include <vector>

#include "app/autoplay/ray_memo.h"
#include "app/autoplay/scene_view.h"
#include "app/script/stick_thumb.h"
#include "engine/core/math.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace app {

// Plays a level the way a decent player with one thumb does: it lets go to shoot, and puts
// the thumb down only to step out of a bullet's path, out of a beam or a marked blast, or
// away from an enemy that comes too close; between rooms it walks through the open gate;
// at a level-up it reads the cards and takes the skill it likes best; on the result panel
// it presses the button. It sees the scene through SceneView and acts only through the
// stick and taps, with a human's delays: a bullet is noticed a quarter of a second after it
// appears, plans are made ten times a second, and a tap follows a short look at the panel.
class AutoplayBot {
public:
    // How well the bot plays: a practised player's reflexes, not a machine's.
    struct Skill {
        float reactionSeconds = 0.3f;     // a new bullet is noticed this late
        float planSeconds = 0.1f;         // between two looks at the situation
        float lookAtPanelSeconds = 0.6f;  // reading the cards / the result before a tap
        float keepAway = 3.0f;            // an enemy closer than this is walked away from
        float preferredRange = 6.0f;      // farther than this from the nearest enemy is comfortable
        float dodgeSeconds = 0.35f;       // how long one dodge holds the stick
        float foresightSeconds = 1.0f;    // how far ahead bullets are followed
        int bulletsWatched = 3;           // the most pressing ones; the rest go unseen
        float aimErrorDegrees = 12.0f;    // a thumb's error on the stick's direction, at most
        float healthForHeal = 0.45f;      // below this share of health the heal card wins
    };

    // `seed` makes the thumb's errors repeat with the session's seed.
    AutoplayBot(engine::Engine& engine, SceneView& view, uint32_t seed = 1);
    AutoplayBot(engine::Engine& engine, SceneView& view, const Skill& skill, uint32_t seed);

    // Looks (the view must have looked this frame) and moves the thumb or taps; call once
    // between frames.
    void Act();
    // Lifts the thumb and forgets the run (a new level is coming).
    void Reset();
    // The result panel's button was pressed: the run is over.
    bool PressedResultButton() const { return pressedResult_; }
    // The next Act taps the result panel's button.
    bool ResultTapDue() const;

    // The card the bot would take, by the shown skill names (empty names are skipped):
    // its index, or -1 when there is none.
    static int ChooseCard(const std::vector<std::string_view>& names, float healthShown,
                          float healthForHeal);

private:
    enum class Mode { Idle, Fight, Travel, Cards, Result };
    static constexpr int kDirections = 16;
    static constexpr int kMaxWatched = 8;

    struct Option {
        bool move = false;
        engine::Vec2 direction{0.0f};  // unit, ground plane (x, z)
    };

    void Plan();
    // The few bullets that come closest soonest, noticed long enough to react to.
    void PickBullets();
    // Turns a planned direction by the thumb's error.
    engine::Vec2 Wobble(const engine::Vec2& direction);
    void PlanFight();
    void PlanTravel();
    void TapCard();
    void TapResult();
    // Danger and discomfort of taking `option` now; lower is better.
    float Cost(const Option& option, bool lineOfSightWanted) const;
    // How far the hero can walk along `direction` before a wall or obstacle, up to `limit`.
    float FreeRun(const engine::Vec2& direction, float limit) const;
    bool LineOfSight(const engine::Vec2& from, const engine::Vec2& to) const;
    // The nearest enemy's ground position; false when none is in view.
    bool NearestEnemy(const engine::Vec2& from, engine::Vec2& out, float& distance) const;
    void Hold(const engine::Vec2& direction);
    void Release();
    void TrackRoomAndSpeed();
    // Follows the nearest enemy's bar while the hero stands shooting at it, `elapsedTicks`
    // since the last plan.
    void WatchTarget(const engine::Vec2& hero, int elapsedTicks);

    engine::Engine& engine_;
    SceneView& view_;
    Skill skill_;
    StickThumb thumb_;
    std::array<engine::Vec2, kDirections> directions_{};

    Mode mode_ = Mode::Idle;
    // All counts are in the view's ticks of real time, so the bot plays alike at any frame rate.
    int planCountdown_ = 0;
    int sincePlanTicks_ = 0;  // since the plan before the one being made
    int panelTicks_ = 0;
    bool pressedResult_ = false;
    Option current_;
    engine::Vec2 held_{0.0f};  // where the thumb pushes for the current dodge
    int holdTicks_ = 0;        // how long the thumb has been down for this plan
    // The room's enemies wake at the hero's first step; it also arms the hero's shooting.
    bool steppedInRoom_ = false;
    int roomIndex_ = 0;
    bool roomKnown_ = false;
    engine::Vec2 lastHero_{0.0f};
    float speed_ = 4.0f;    // the hero's walking speed as seen, units per second
    int blockedTicks_ = 0;  // how long the nearest enemy has been behind cover
    uint32_t watchedId_ = 0;
    float watchedHealth_ = 1.0f;
    int idleShootingTicks_ = 0;  // shooting at it without its bar going down
    int repositionTicks_ = 0;
    int stuckTicks_ = 0;  // walking without getting nearer the exit
    bool travelling_ = false;
    float bestExitDistance_ = 0.0f;
    int sidestepTicks_ = 0;
    engine::Vec2 sidestep_{0.0f};
    bool sidestepLeft_ = false;
    uint32_t obstacleMask_ = 0;
    std::array<int, kMaxWatched> watched_{};
    int watchedCount_ = 0;
    std::minstd_rand thumbNoise_;
    // Looks for walls repeat while the hero stands: asked again, they cost nothing.
    mutable RayMemo rays_;
    std::vector<std::string_view> cardNames_;
};

}  // namespace app
