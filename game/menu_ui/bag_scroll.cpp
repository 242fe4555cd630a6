/*
 * Scrolls a column of cells by moving its content's anchored y within a clamped range. Start
 * records the resting height, and until it has found the content a drag does nothing and Offset
 * reads 0. Each drag measures the cells again through Travel, so the range follows the grid as it
 * is rebuilt.
 */
#include "game/menu_ui/bag_scroll.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"

namespace game {

void BagScroll::Start() {
    if (engine::RectTransform* rect = content.Get()) {
        startY_ = rect->AnchoredPosition().y;
        started_ = true;
    } else {
        GetLog().Warning("BagScroll: no content to scroll");
    }
}

float BagScroll::Travel() const {
    const engine::RectTransform* rect = content.Get();
    if (rect == nullptr) {
        return 0.0f;
    }
    // The cells sit in the holders under the content; their heights run downwards from 0.
    float lowest = 0.0f;
    for (engine::Transform* holder : rect->GetTransform().Children()) {
        for (engine::Transform* cell : holder->Children()) {
            lowest = std::min(lowest, cell->LocalPosition().y);
        }
    }
    // With the lowest cell at -1250, a margin of 130 and a window of 900, the travel is 480; a
    // grid that fits gives a negative sum, which becomes 0.
    return std::max(0.0f, -lowest + bottomMargin - visibleHeight);
}

float BagScroll::Offset() const {
    const engine::RectTransform* rect = content.Get();
    return rect != nullptr && started_ ? rect->AnchoredPosition().y - startY_ : 0.0f;
}

void BagScroll::OnDrag(const engine::PointerEventData& data) {
    engine::RectTransform* rect = content.Get();
    if (rect == nullptr || !started_) {
        return;
    }
    const engine::Canvas* canvas = rect->GetCanvas();
    // The drag delta is divided by the canvas scale to bring it into the content's units; 1 stands
    // in when there is no canvas or no positive scale, which also avoids dividing by zero.
    const float scale =
        canvas != nullptr && canvas->ScaleFactor() > 0.0f ? canvas->ScaleFactor() : 1.0f;
    engine::Vec2 position = rect->AnchoredPosition();
    position.y = std::clamp(position.y + data.delta.y / scale, startY_, startY_ + Travel());
    rect->SetAnchoredPosition(position);
}

}  // namespace game
