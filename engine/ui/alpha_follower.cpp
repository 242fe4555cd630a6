/*
 * Copies the image's own alpha, without its tint or group opacity, to the group on enable and in
 * each late update, doing nothing while either reference is unset.
 */
#include "engine/ui/alpha_follower.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

namespace engine {

void AlphaFollower::LateUpdate() {
    Follow();
}

void AlphaFollower::OnEnable() {
    Follow();
}

void AlphaFollower::Follow() {
    const Image* image = source.Get();
    CanvasGroup* target = group.Get();
    if (image != nullptr && target != nullptr) {
        target->SetAlpha(image->color.a);
    }
}

}  // namespace engine
