#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/pointer_event.h"
#include "engine/core/watch_listener.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

class Canvas;
class Engine;
class GameObject;
class Transform;

// Delivers pointer input to UI elements (engine.GetSystem<UISystem>()). In the frame's pointer
// phase it lays the canvases out and hands every queued pointer event on:
// - down: the topmost raycast target under the pointer is hit (later siblings over earlier
//   ones, children over parents, higher-sorting canvases over lower); the first object from
//   there up the parent chain with a handler for downs gets it (for clicks, when none takes
//   downs);
// - up: to the object that got the down, wherever the pointer is;
// - click: after the up, when the pointer is released over the same clickable object and
//   never moved past the drag threshold;
// - drag: the first object up the chain from the hit that handles drags gets begin/drag/end;
//   when it is not the pressed object, the pressed one gets its up at the drag's start and
//   no click follows.
// Inactive objects, disabled components, raycast targets switched off and subtrees under a
// canvas group that does not block raycasts cannot be hit. Only screen canvases are hit.
class UISystem : public EngineSystem, public WatchListener {
public:
    // Pointer id used by Click, apart from any touch.
    static constexpr int kSyntheticPointerId = 1000;
    static constexpr int kMaxPointers = 10;

    explicit UISystem(Engine& engine);
    ~UISystem() override;

    void PointerPhase() override;
    void EndOfFrame() override;

    // Delivers one event now (the pointer phase does this for the engine's queue).
    void HandlePointer(const PointerEvent& event);
    // Taps the element's centre through the normal path: down, up and click. True when the
    // tap hit the element or something inside it; otherwise logs what it hit instead.
    bool Click(GameObject& element);
    // Click on the element found by FindElement; logs and gives false when there is none.
    bool ClickByName(std::string_view name);
    // A UI object by name on any canvas, topmost canvas first, active objects before inactive.
    GameObject* FindElement(std::string_view name);
    // The element's centre in screen pixels; false when it is not on a screen canvas.
    bool ScreenCenter(const GameObject& element, Vec2& out) const;
    // The topmost raycast target under a screen pixel, or none.
    GameObject* Raycast(const Vec2& screenPoint);

    // Enabled canvases, back to front.
    const std::vector<Canvas*>& CanvasesInDrawOrder();
    // Lays out each canvas for which anything its layout reads changed since its last one:
    // the screen, its settings, or an element below it. The others would move nothing.
    void Layout();
    // Marks the canvases on and above a changed transform for the next layout.
    void OnWatchedChange(Transform& changed) override;

    // Screen pixels a press may move and still click.
    float DragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }

    // A canvas laying itself out: what it writes needs no layout again.
    void BeginCanvasLayout() { ++layingOut_; }
    void EndCanvasLayout() { --layingOut_; }

    // Canvases join while enabled.
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);

private:
    struct PointerState {
        bool down = false;
        bool dragging = false;
        bool eligibleForClick = false;
        int pointerId = 0;
        Vec2 pressPosition{0.0f};
        Vec2 lastPosition{0.0f};
        Ref<GameObject> press;
        Ref<GameObject> click;
        Ref<GameObject> drag;
    };

    PointerState* FindPointer(int pointerId);
    PointerState* ClaimPointer(int pointerId);
    void Press(const PointerEvent& event);
    void Move(PointerState& state, const Vec2& position);
    void Release(PointerState& state, const Vec2& position);
    void Deliver(GameObject* target, PointerEventType type, PointerEventData& data,
                 void (PointerHandler::*call)(const PointerEventData&));
    PointerEventData MakeData(const PointerState& state, const Vec2& position, const Vec2& delta,
                              GameObject* hit) const;
    void SortCanvases();

    Engine& engine_;
    std::vector<Canvas*> canvases_;  // raw: a canvas leaves in its disable step
    // The screen the last layout ran for.
    int laidOutWidth_ = -1;
    int laidOutHeight_ = -1;
    int layingOut_ = 0;
    std::array<PointerState, kMaxPointers> pointers_{};
    float dragThreshold_ = 10.0f;  // screen pixels
};

}  // namespace engine
