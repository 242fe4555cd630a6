/*
 * Stretches a LineRenderer, looked up on the same object at start, between the turret and its
 * target, and does nothing while either is missing.
 */
#include "content/dev/sandbox_turret.h"

#include "engine/core/engine.h"
#include "engine/fx/line_renderer.h"

namespace content {

void SandboxTurret::Start() {
    line_ = GetGameObject().GetComponent<engine::LineRenderer>();
    if (!line_) {
        GetLog().Warning("SandboxTurret: no LineRenderer on " + GetGameObject().Name());
    }
}

// Runs after the Update calls of the frame, so the line uses positions already moved.
void SandboxTurret::LateUpdate() {
    if (!line_ || !target) {
        return;
    }
    const engine::Vec3 up(0.0f, 1.0f, 0.0f);
    line_->SetPosition(0, GetTransform().Position() + up * muzzleHeight);
    line_->SetPosition(1, target->GetTransform().Position() + up * aimHeight);
}

}  // namespace content
