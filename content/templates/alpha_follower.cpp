/*
 * Copies an image's opacity to a canvas group on enabling and at each late update, doing nothing
 * while either reference yields null.
 */
#include "content/templates/alpha_follower.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

namespace content {

void AlphaFollower::LateUpdate() {
    Follow();
}

void AlphaFollower::OnEnable() {
    Follow();
}

void AlphaFollower::Follow() {
    const engine::Image* image = source.Get();
    engine::CanvasGroup* target = group.Get();
    if (image != nullptr && target != nullptr) {
        target->SetAlpha(image->color.a);
    }
}

}  // namespace content
