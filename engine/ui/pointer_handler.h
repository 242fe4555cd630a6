#pragma once

#include "engine/ui/pointer_event_data.h"

namespace engine {

enum class PointerEventType { Down, Up, Click, Drag };

// Mix-in for components that react to pointers; inherit it alongside engine::Component.
// The UI system looks for handlers on the element under the pointer and then on its
// parents: the first object with an enabled handler that `Handles` a kind of event gets it.
// Every enabled handler on that object receives the call.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    virtual void OnPointerDown(const PointerEventData& /*data*/) {}
    // Goes to the object that got the down, wherever the pointer is released.
    virtual void OnPointerUp(const PointerEventData& /*data*/) {}
    // Released over the pressed object without having dragged.
    virtual void OnPointerClick(const PointerEventData& /*data*/) {}
    virtual void OnBeginDrag(const PointerEventData& /*data*/) {}
    virtual void OnDrag(const PointerEventData& /*data*/) {}
    virtual void OnEndDrag(const PointerEventData& /*data*/) {}

    // Narrow this to let the other kinds bubble to a parent: a button on a draggable map
    // handles Down/Up/Click only, so dragging from the button moves the map.
    virtual bool Handles(PointerEventType /*type*/) const { return true; }
    // Without the threshold, drags start on the first movement (joysticks).
    virtual bool UseDragThreshold() const { return true; }
};

}  // namespace engine
