/*
 * Recycles the frame's storage: uiCount_ says how many items at the front of ui_ belong to the
 * current frame, and the rest wait for reuse.
 */
#include "engine/render/render_frame.h"

namespace engine {

void RenderFrame::Clear() {
    camera = RenderCamera();
    shapes.clear();
    particles.clear();
    lines.clear();
    uiCount_ = 0;
}

// The reference holds only until the next AddUi, which may grow ui_ and move its items.
RenderUiItem& RenderFrame::AddUi() {
    if (uiCount_ == ui_.size()) {
        ui_.emplace_back();
        return ui_[uiCount_++];
    }
    RenderUiItem& item = ui_[uiCount_++];
    // Fields back to their defaults, strings keep their memory.
    std::string sprite = std::move(item.sprite);
    std::string text = std::move(item.text);
    sprite.clear();
    text.clear();
    item = RenderUiItem();
    item.sprite = std::move(sprite);
    item.text = std::move(text);
    return item;
}

}  // namespace engine
