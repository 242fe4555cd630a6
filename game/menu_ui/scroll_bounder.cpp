/*
 * Looks up its rect once in Start, then pulls its height back into range each frame.
 */
#include "game/menu_ui/scroll_bounder.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace game {

void ScrollBounder::Start() {
    rectTransform = GetGameObject().GetComponent<engine::RectTransform>();
}

void ScrollBounder::Update() {
    engine::RectTransform* rect = rectTransform.Get();
    if (rect == nullptr) {
        return;
    }
    const engine::Vec2 local = rect->LocalPosition();
    // A height of 900 becomes 850 and -50 becomes -32; x is kept, and a height in range causes no
    // write.
    const float y = std::clamp(local.y, kLowest, kHighest);
    if (y != local.y) {
        rect->SetLocalPosition(engine::Vec2(local.x, y));
    }
}

}  // namespace game
