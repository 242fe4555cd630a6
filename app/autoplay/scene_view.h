#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/scene_manager.h"

namespace engine {
class CharacterController;
class Component;
class Engine;
class GameObject;
class Label;
class Rigidbody;
class Transform;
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

    // Objects listed below roots that the view holds before it makes more room (and may be
    // given less, to see the room made in a small scene).
    static constexpr size_t kListedReserve = 8192;

    explicit SceneView(engine::Engine& engine, size_t listedReserve = kListedReserve);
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

    // What else a component is good for to the eye, beside its kind.
    enum Role : uint8_t {
        kRoleController = 1,  // the body's width
        kRoleBody = 2,        // a bullet's motion
        kRoleRoom = 4,        // a room, looked into only while the hero is in it
        kRoleLabel = 8,       // a card's text
        kRoleShape = 16,      // how far a ground mark reaches
    };
    struct TypeInfo {
        Kind kind = Kind::Other;
        uint8_t roles = 0;
    };
    struct Part {
        engine::Component* component = nullptr;
        Kind kind = Kind::Other;
    };
    // An object with more parts than an entry holds is read component by component.
    static constexpr uint8_t kInlineParts = 4;
    static constexpr uint8_t kManyParts = 0xff;
    // What an object's components tell, worked out once per object and component list, kept
    // by object slot. A look at an unchanged object reads only its `Check`, a few words beside
    // those of its neighbours; the `Entry` is read where the object has something to show.
    // Neither holds memory of its own, so a slot taken by a new object costs no allocation.
    struct Check {
        engine::ObjectId id;
        uint64_t stamp = 0;          // the transform's change stamp when last checked
        uint64_t signature = 0;      // of the component addresses, in order
        const void* list = nullptr;  // where the object keeps its components
        uint32_t count = 0;          // components
        uint8_t parts = 0;           // of a kind that matters, or kManyParts
        bool room = false;
    };
    struct Entry {
        std::array<Part, kInlineParts> parts{};  // in component order
        const engine::CharacterController* controller = nullptr;
        const engine::Rigidbody* body = nullptr;
        engine::Label* label = nullptr;
    };

    // Worked out once per component type, for the casts behind it are dear; asked only when an
    // object is new or its components changed.
    TypeInfo Classify(const engine::Component& c);
    // The object's slot, its check and entry brought up to date: worked out again only when
    // the object or its components changed.
    uint32_t Slot(const engine::GameObject& object);
    uint32_t Refresh(const engine::GameObject& object);
    static uint64_t Signature(const engine::GameObject& object);
    void Fill(Check& check, Entry& entry, const engine::GameObject& object);
    // References stay valid while the view looks (entries never move).
    const Entry& EntryFor(const engine::GameObject& object) { return entries_[Slot(object)]; }
    float MarkRadius(const engine::GameObject& mark);
    float ZoneRadius(const engine::GameObject& mark);
    // The first label on the object or below it, among active objects only.
    engine::Label* LabelInChildren(const engine::GameObject& object);
    void RefreshRoots();
    // Reads what the root and the active objects below it show. The objects with something to
    // show are listed once, in walk order, and listed again only when the root's tree stamp
    // has moved (an object added, taken away, reordered, switched on or off, or given a
    // component below it); in between, only the listed ones are read.
    void VisitRoot(engine::GameObject& root, uint32_t slot);
    // What a walk found, with what the look reads of it: both stay as they are while the
    // root's tree stamp stands, for a change of components moves it.
    struct Found {
        engine::GameObject* object = nullptr;
        const Entry* entry = nullptr;
        uint8_t parts = 0;
    };
    void Gather(engine::GameObject& object, std::vector<Found>& found);
    void VisitComponents(engine::GameObject& object, uint8_t parts, const Entry& entry);
    void VisitComponent(engine::GameObject& object, const Entry& entry, Kind kind,
                        const engine::Component* c);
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

    // Few types, looked up only when an object is new or changed: a flat list with room made
    // once, so a type first seen mid-level costs no allocation.
    std::vector<std::pair<const std::type_info*, TypeInfo>> kinds_;
    // By object slot; entries in a deque, so that they stay put while the view recurses.
    std::vector<Check> checks_;
    std::deque<Entry> entries_;
    // By root slot: the objects with something to show below the root, as of its tree stamp,
    // kept as a span of one shared arena. A list read again goes back into its own span when it
    // fits, else to the arena's end; when the end is reached, the lists of roots looked at
    // lately are packed into the spare arena and the two swap, so steady looks allocate nothing.
    struct Walk {
        engine::ObjectId id;
        uint64_t tree = 0;
        uint32_t first = 0;     // in the arena
        uint32_t count = 0;     // listed
        uint32_t span = 0;      // the span's length
        uint32_t lastLook = 0;  // the look that last read it
        bool room = false;      // the root is a room
    };
    // Places the list just gathered in the walk's span, or in a new one.
    void Store(Walk& walk);
    // Packs the lists of roots looked at lately; the others are gathered anew when seen again.
    void Pack(size_t wanted);
    std::vector<Walk> walks_;
    std::vector<Found> arena_;
    std::vector<Found> spare_;
    std::vector<Found> gathered_;
    uint32_t looks_ = 0;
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
