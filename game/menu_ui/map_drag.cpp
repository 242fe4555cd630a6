#include "game/menu_ui/map_drag.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace game {

void MapDrag::Start() {
    mapRect = GetGameObject().GetComponent<engine::RectTransform>();
    if (!mapRect) {
        GetLog().Warning("MapDrag needs a RectTransform on the map panel");
        return;
    }
    // World positions on a screen canvas are screen pixels once the canvas is laid out.
    GetEngine().GetSystem<engine::UISystem>().Layout();
    engine::Transform& transform = GetTransform();
    engine::Vec3 position = transform.Position();
    position.y = kStartShare * static_cast<float>(GetEngine().ScreenHeight());
    transform.SetPosition(position);
}

void MapDrag::OnDrag(const engine::PointerEventData& data) {
    engine::RectTransform* rect = mapRect.Get();
    if (rect == nullptr) {
        return;
    }
    // The delta comes in screen pixels; the anchored position is in canvas units, so on a
    // screen smaller than the canvas the map still follows the finger.
    const engine::Canvas* canvas = rect->GetCanvas();
    const float scale =
        canvas != nullptr && canvas->ScaleFactor() > 0.0f ? canvas->ScaleFactor() : 1.0f;
    rect->SetAnchoredPosition(rect->AnchoredPosition() + data.delta / scale);
}

void MapDrag::LateUpdate() {
    if (!mapRect) {
        return;
    }
    const float width = static_cast<float>(GetEngine().ScreenWidth());
    const float height = static_cast<float>(GetEngine().ScreenHeight());
    engine::Transform& transform = GetTransform();
    const engine::Vec3 position = transform.Position();
    engine::Vec3 clamped = position;
    clamped.x = std::clamp(position.x, 0.0f, width);
    const float low = kLowShare * height - kLowSlack;
    const float high = kHighShare * height;
    clamped.y = std::clamp(position.y, low, std::max(low, high));
    if (clamped != position) {
        transform.SetPosition(clamped);
    }
}

}  // namespace game
