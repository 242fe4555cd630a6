#pragma once

#include <cstdint>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/scene_manager.h"

namespace engine {
class Component;
class Engine;
class GameObject;
class Label;
}  // namespace engine

namespace app {

// What a player sees of a level, read from the scene graph once a frame: where the hero,
// the enemies, their bullets, beams and marked blast zones are, the exit, and which panels
// and buttons are up. The game's component types only tell what a thing is (as its look
// tells a player); the view reads positions, motion, visibility and shown texts, never
// health, timers or plans.
class SceneView {
public:
    struct Body {
        engine::Vec3 position{0.0f};
        float radius = 0.5f;
        int layer = 0;
        uint32_t id = 0;      // object slot, to follow one body from frame to frame
        float health = 1.0f;  // its bar, 0..1 (1 while no bar shows)
    };
    struct Shot {
        engine::Vec3 position{0.0f};
        engine::Vec3 velocity{0.0f};
        uint32_t id = 0;    // object slot, to tell shots apart from frame to frame
        int ticksSeen = 0;  // for how long, in ticks, it has been in view without a break
    };
    struct Beam {
        engine::Vec3 a{0.0f};
        engine::Vec3 b{0.0f};
        float width = 0.1f;
    };
    struct Zone {
        engine::Vec3 center{0.0f};
        float radius = 1.0f;
    };
    struct Card {
        engine::Ref<engine::GameObject> object;
        engine::Ref<engine::Label> label;
    };
    enum class Result { None, Won, Lost };
    // The bot's delays are counted in ticks of real (unscaled) frame time, 60 to the second, so
    // it plays alike at any frame rate and a 1/60 s frame is exactly one tick.
    static constexpr double kTicksPerSecond = 60.0;

    explicit SceneView(engine::Engine& engine);
    ~SceneView();
    SceneView(const SceneView&) = delete;
    SceneView& operator=(const SceneView&) = delete;

    // Looks at the scene as it stands between frames; call once between frames.
    void Look();
    // Ticks the frame before this look lasted: 1 at 60 frames a second, 0 or 1 at 144, 6 at
    // 10. Pauses do not stop it, as they do not stop the player's eye.
    int TicksThisLook() const { return ticks_; }

    bool HeroShown() const { return heroShown_; }
    const engine::Vec3& HeroPosition() const { return hero_.position; }
    float HeroRadius() const { return hero_.radius; }
    // The hero's bar, 0..1 (1 when no bar is shown).
    float HeroHealthShown() const { return heroHealth_; }
    int HeroLayer() const { return heroLayer_; }

    const std::vector<Body>& Enemies() const { return enemies_; }
    const std::vector<Shot>& Shots() const { return shots_; }
    const std::vector<Beam>& Beams() const { return beams_; }
    const std::vector<Zone>& Zones() const { return zones_; }

    // The exit of the hero's room: a gate, or the chest of a treasure room.
    bool ExitShown() const { return exitShown_; }
    const engine::Vec3& ExitPosition() const { return exit_; }

    const std::vector<Card>& Cards() const { return cards_; }
    Result ResultShown() const { return result_; }
    // The result panel's button, once it is fully faded in.
    engine::GameObject* ResultButton() const;
    // The screen is covered while the hero passes a gate.
    bool Faded() const { return faded_; }

private:
    // What a component tells about its object, as far as a player's eye goes.
    enum class Kind {
        Other,
        Hero,
        Enemy,
        Shot,
        Line,
        BlastArea,
        Shell,
        Exit,
        HeroBar,
        Bar,
        Card,
        Success,
        Failure,
        Panels,
    };

    // Cached per component type: the casts behind it would cost more than the rest of a look.
    Kind Classify(const engine::Component& c);
    void RefreshRoots();
    void Visit(engine::GameObject& object);
    void VisitComponents(engine::GameObject& object);
    void KeepShotHistory();
    void ReadBars();
    // The room the hero stands in, by the rooms' layout along x.
    bool InHeroRoom(const engine::Vec3& position) const;

    engine::Engine& engine_;
    engine::SceneManager::LoadedEvent::Token loadedToken_ = 0;
    bool rootsDirty_ = true;
    int knownObjectCount_ = -1;
    int64_t rootsTick_ = 0;
    int64_t clock_ = 0;  // ticks since the engine started
    int ticks_ = 0;
    std::vector<engine::GameObject*> rootScratch_;
    std::vector<engine::Ref<engine::GameObject>> roots_;

    std::unordered_map<const std::type_info*, Kind> kinds_;
    bool heroShown_ = false;
    engine::Ref<engine::GameObject> heroObject_;
    Body hero_;
    float heroHealth_ = 1.0f;
    int heroLayer_ = -1;
    std::vector<Body> enemies_;
    std::vector<Shot> shots_;
    std::vector<Shot> previousShots_;
    std::vector<Beam> beams_;
    std::vector<Zone> zones_;
    struct Bar {
        uint32_t bodyId = 0;
        float fill = 1.0f;
    };
    std::vector<Bar> bars_;
    // Exits found this look, before the hero's room is known.
    std::vector<engine::Vec3> exits_;
    bool exitShown_ = false;
    engine::Vec3 exit_{0.0f};
    std::vector<Card> cards_;
    Result result_ = Result::None;
    engine::Ref<engine::GameObject> resultButton_;
    bool faded_ = false;
};

}  // namespace app
