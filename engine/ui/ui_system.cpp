/*
 * Lays out the canvases and turns queued pointer events into calls on handlers. The pointer phase
 * runs the layout before hit testing, so events meet current rectangles, and the end of the frame
 * lays out once more. A down claims a PointerState that remembers the press, click and drag
 * targets; later events find it by pointer id, and Release clears it. Layout work is limited by
 * dirty marks, which OnWatchedChange sets unless a canvas is writing its own layout.
 */
#include "engine/ui/ui_system.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/detail/ui_tree.h"
#include "engine/ui/rect_transform.h"

namespace engine {

UISystem::UISystem(Engine& engine) : engine_(engine) {
    canvases_.reserve(16);
    engine_.SetWatchListener(this);
}

UISystem::~UISystem() {
    // Another listener may have taken the place since, and it must stay registered.
    if (engine_.GetWatchListener() == this) {
        engine_.SetWatchListener(nullptr);
    }
}

void UISystem::OnWatchedChange(Transform& changed) {
    // Without this, the positions a layout writes would mark the canvas dirty again. It is a count
    // rather than a flag, so nested begin and end pairs work.
    if (layingOut_ > 0) {
        return;
    }
    // Every canvas up the chain: a change below a nested canvas (its enabling, say) may
    // change what the outer one lays out.
    for (Transform* t = &changed; t != nullptr; t = t->Parent()) {
        if (Canvas* canvas = Canvas::EnabledOn(t->GetGameObject())) {
            canvas->MarkLayoutDirty();
        }
    }
}

void UISystem::AddCanvas(Canvas& canvas) {
    // A canvas entered twice would be tested twice by every raycast that misses, and one removal
    // would have to find both entries.
    for (Canvas* c : canvases_) {
        if (c == &canvas) {
            return;
        }
    }
    canvases_.push_back(&canvas);
    engine_.NoteWatchedChange(canvas.GetTransform());
}

void UISystem::RemoveCanvas(Canvas& canvas) {
    std::erase(canvases_, &canvas);
    // An outer canvas skips everything below an enabled nested one, so it needs a new layout once
    // that canvas is gone from the list.
    engine_.NoteWatchedChange(canvas.GetTransform());
}

void UISystem::SortCanvases() {
    // Insertion sort: stable (equal orders keep their enabling order) and allocation-free.
    for (size_t i = 1; i < canvases_.size(); ++i) {
        Canvas* c = canvases_[i];
        size_t j = i;
        // Only a strictly greater order moves back, which is what keeps ties in place. A list
        // already in order costs one comparison per canvas, which matters because each raycast
        // sorts first.
        while (j > 0 && canvases_[j - 1]->sortingOrder > c->sortingOrder) {
            canvases_[j] = canvases_[j - 1];
            --j;
        }
        canvases_[j] = c;
    }
}

const std::vector<Canvas*>& UISystem::CanvasesInDrawOrder() {
    SortCanvases();
    return canvases_;
}

void UISystem::Layout() {
    // A canvas nothing has changed for would move nothing: its layout is skipped.
    const Platform& screen = engine_.GetPlatform();
    // The stored size starts at -1 by -1, so the first layout counts as a screen change and covers
    // every canvas in the list.
    const bool screenChanged =
        screen.ScreenWidth() != laidOutWidth_ || screen.ScreenHeight() != laidOutHeight_;
    for (size_t i = 0; i < canvases_.size(); ++i) {
        Canvas* canvas = canvases_[i];
        if (screenChanged || canvas->LayoutDirty() || canvas->SettingsChangedSinceLayout()) {
            canvas->Layout();
        }
    }
    laidOutWidth_ = screen.ScreenWidth();
    laidOutHeight_ = screen.ScreenHeight();
    engine_.TakeWatchedChange();
}

void UISystem::PointerPhase() {
    // The screen may have changed size since the last frame.
    Layout();
    auto& queue = engine_.GetPlatform().PointerQueue();
    // Index loop with a copy: a handler may queue more events.
    for (size_t i = 0; i < queue.size(); ++i) {
        const PointerEvent event = queue[i];
        HandlePointer(event);
    }
}

void UISystem::EndOfFrame() {
    Layout();
}

GameObject* UISystem::Raycast(const Vec2& screenPoint) {
    // `sortingOrder` can be changed without notice to this class, so the order is refreshed before
    // it is relied on.
    SortCanvases();
    // The list runs back to front, so walking it from the end makes the first hit the topmost one.
    for (size_t i = canvases_.size(); i-- > 0;) {
        Canvas* c = canvases_[i];
        if (!c->IsScreenSpace() || !c->IsActiveAndEnabled()) {
            continue;
        }
        if (GameObject* hit = detail::HitInSubtree(c->GetTransform(), screenPoint)) {
            return hit;
        }
    }
    return nullptr;
}

UISystem::PointerState* UISystem::FindPointer(int pointerId) {
    for (PointerState& s : pointers_) {
        // `down` has to be tested too: a free slot holds id 0 and would otherwise match pointer 0.
        if (s.down && s.pointerId == pointerId) {
            return &s;
        }
    }
    return nullptr;
}

UISystem::PointerState* UISystem::ClaimPointer(int pointerId) {
    for (PointerState& s : pointers_) {
        if (!s.down) {
            // Clears whatever the slot held before it is claimed. When all the slots are in use
            // the caller gets null.
            s = PointerState{};
            s.down = true;
            s.pointerId = pointerId;
            return &s;
        }
    }
    return nullptr;
}

PointerEventData UISystem::MakeData(const PointerState& state, const Vec2& position,
                                    const Vec2& delta, GameObject* hit) const {
    // `canvasPosition` is left at zero here because it depends on the receiver; Deliver fills it
    // in for each target.
    PointerEventData data;
    data.pointerId = state.pointerId;
    data.position = position;
    data.delta = delta;
    data.pressPosition = state.pressPosition;
    data.dragging = state.dragging;
    data.hitObject = hit;
    return data;
}

void UISystem::Deliver(GameObject* target, PointerEventType type, PointerEventData& data,
                       void (PointerHandler::*call)(const PointerEventData&)) {
    // Targets come from references that may have gone empty since the press, so null is an
    // ordinary case and the call is simply dropped.
    if (target == nullptr || !target->ActiveInHierarchy()) {
        return;
    }
    const Canvas* canvas = Canvas::Of(*target);
    data.canvasPosition = canvas != nullptr && canvas->IsScreenSpace()
                              ? canvas->ScreenToCanvas(data.position)
                              : Vec2(0.0f);
    // Index loop, re-checking each handler: a handler may add components or hide the object.
    const auto& components = target->Components();
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        // PointerHandler is a mix-in unrelated to Component, so only a dynamic cast can get from
        // one to the other.
        auto* handler = dynamic_cast<PointerHandler*>(c);
        if (handler != nullptr && c->IsActiveAndEnabled() && handler->Handles(type)) {
            (handler->*call)(data);
        }
    }
}

void UISystem::HandlePointer(const PointerEvent& event) {
    switch (event.kind) {
        case PointerEvent::Kind::Down:
            Press(event);
            break;
        case PointerEvent::Kind::Move:
            // A pointer without a claimed slot, such as one refused in Press, has its moves and
            // its up ignored.
            if (PointerState* s = FindPointer(event.pointerId)) {
                Move(*s, event.position);
            }
            break;
        case PointerEvent::Kind::Up:
            if (PointerState* s = FindPointer(event.pointerId)) {
                // The up may lie away from the last move. With the default threshold of 10, a down
                // at (0, 0) followed directly by an up at (30, 0) first becomes a drag here, so it
                // does not also count as a click.
                Move(*s, event.position);
                Release(*s, event.position);
            }
            break;
    }
}

void UISystem::Press(const PointerEvent& event) {
    // A down without the previous up: that press ends where it was last seen.
    if (PointerState* old = FindPointer(event.pointerId)) {
        Release(*old, old->lastPosition);
    }
    PointerState* s = ClaimPointer(event.pointerId);
    if (s == nullptr) {
        engine_.GetLog().Warning("Too many pointers down; pointer " +
                                 std::to_string(event.pointerId) + " ignored");
        return;
    }
    GameObject* hit = Raycast(event.position);
    GameObject* press = detail::FindHandlerObject(hit, PointerEventType::Down);
    GameObject* click = detail::FindHandlerObject(hit, PointerEventType::Click);
    s->pressPosition = event.position;
    s->lastPosition = event.position;
    s->eligibleForClick = true;
    // When nothing takes downs, the clickable object is still remembered as pressed, so it can
    // receive the up. The down itself goes to `press` alone and is dropped when that is null.
    s->press = press != nullptr ? press : click;
    s->click = click;
    s->drag = detail::FindHandlerObject(hit, PointerEventType::Drag);
    // Built after the state is filled in, since MakeData copies the press position from it.
    PointerEventData data = MakeData(*s, event.position, Vec2(0.0f), hit);
    Deliver(press, PointerEventType::Down, data, &PointerHandler::OnPointerDown);
}

void UISystem::Move(PointerState& state, const Vec2& position) {
    const Vec2 delta = position - state.lastPosition;
    // No movement means no drag calls, so a held pointer stays silent, and the move made on
    // release does nothing when the pointer has not shifted.
    if (delta == Vec2(0.0f)) {
        return;
    }
    state.lastPosition = position;
    // Measured straight from the press point, not along the path: from (0, 0) to (6, 8) is exactly
    // 10 and already counts. Moving back does not restore the click, and the click is lost even
    // when nothing handles the drag.
    const bool pastThreshold = glm::length(position - state.pressPosition) >= dragThreshold_;
    if (pastThreshold) {
        state.eligibleForClick = false;
    }
    GameObject* drag = state.drag.Get();
    if (drag == nullptr) {
        return;
    }
    GameObject* hit = Raycast(position);
    // A handler that declines the threshold starts dragging on a 3 pixel move. If it is also the
    // pressed object, the click stays possible until the threshold is passed.
    if (!state.dragging && (pastThreshold || !detail::UsesDragThreshold(*drag))) {
        state.dragging = true;
        PointerEventData data = MakeData(state, position, delta, hit);
        GameObject* press = state.press.Get();
        if (press != nullptr && press != drag) {
            // The drag takes the pointer over: the pressed element lets go without a click.
            Deliver(press, PointerEventType::Up, data, &PointerHandler::OnPointerUp);
            // Emptied so that Release does not send this object a second up.
            state.press.Reset();
            state.eligibleForClick = false;
        }
        Deliver(drag, PointerEventType::Drag, data, &PointerHandler::OnBeginDrag);
    }
    if (state.dragging) {
        PointerEventData data = MakeData(state, position, delta, hit);
        // The target is fetched again because OnBeginDrag may have destroyed it. The movement that
        // starts a drag is delivered twice, once with the begin and once as the first drag.
        Deliver(state.drag.Get(), PointerEventType::Drag, data, &PointerHandler::OnDrag);
    }
}

void UISystem::Release(PointerState& state, const Vec2& position) {
    GameObject* hit = Raycast(position);
    PointerEventData data = MakeData(state, position, Vec2(0.0f), hit);
    Deliver(state.press.Get(), PointerEventType::Up, data, &PointerHandler::OnPointerUp);
    // Read after the up has been delivered, so an object destroyed by its own up handler gets no
    // click.
    GameObject* click = state.click.Get();
    // The handler is looked up again from what lies under the release point. Going down on a
    // button's label and up on its icon still clicks, as long as both lead up to the same object.
    if (state.eligibleForClick && click != nullptr &&
        detail::FindHandlerObject(hit, PointerEventType::Click) == click) {
        Deliver(click, PointerEventType::Click, data, &PointerHandler::OnPointerClick);
    }
    if (state.dragging) {
        Deliver(state.drag.Get(), PointerEventType::Drag, data, &PointerHandler::OnEndDrag);
    }
    // Frees the slot last: the calls above still need its targets and drag flag.
    state = PointerState{};
}

bool UISystem::ScreenCenter(const GameObject& element, Vec2& out) const {
    const auto* rt = element.GetComponent<RectTransform>();
    const Canvas* canvas = rt != nullptr ? rt->GetCanvas() : nullptr;
    if (canvas == nullptr || !canvas->IsScreenSpace() || !canvas->IsActiveAndEnabled()) {
        return false;
    }
    // The world rectangle is in screen pixels here because the canvas was just checked to be a
    // screen canvas.
    out = rt->GetWorldRect().Center();
    return true;
}

bool UISystem::Click(GameObject& element) {
    Vec2 centre;
    if (!element.ActiveInHierarchy() || !ScreenCenter(element, centre)) {
        engine_.GetLog().Warning("Cannot click '" + element.Name() +
                                 "': it is not shown on a screen canvas");
        return false;
    }
    // Tested before the tap is sent, because the handlers may hide or move the element and the
    // result should describe what the tap met.
    GameObject* hit = Raycast(centre);
    const bool reached = hit != nullptr && hit->GetTransform().IsChildOf(element.GetTransform());
    // The tap is sent even when something else covers the centre, and that other object then
    // receives it. Both events share one point, so no drag can start.
    HandlePointer(PointerEvent{PointerEvent::Kind::Down, kSyntheticPointerId, centre});
    HandlePointer(PointerEvent{PointerEvent::Kind::Up, kSyntheticPointerId, centre});
    if (!reached) {
        engine_.GetLog().Warning("Click on '" + element.Name() + "' hit " +
                                 (hit != nullptr ? "'" + hit->Name() + "'" : "nothing"));
    }
    return reached;
}

GameObject* UISystem::FindElement(std::string_view name) {
    SortCanvases();
    // The second pass runs only when no canvas has an active match, so an active element on a back
    // canvas wins over an inactive one in front.
    for (bool activeOnly : {true, false}) {
        for (size_t i = canvases_.size(); i-- > 0;) {
            if (GameObject* found =
                    detail::FindByName(canvases_[i]->GetTransform(), name, activeOnly)) {
                return found;
            }
        }
    }
    return nullptr;
}

bool UISystem::ClickByName(std::string_view name) {
    GameObject* element = FindElement(name);
    if (element == nullptr) {
        engine_.GetLog().Warning("No UI element named '" + std::string(name) + "'");
        return false;
    }
    return Click(*element);
}

}  // namespace engine
