/*
 * Copies what is visible from live components into a RenderFrame as plain values. Extract clears
 * the frame first, then fills the screen size and camera, the world lists and finally the UI.
 * Components that are not drawn or not enabled add nothing to the world lists.
 */
#include "engine/render/render_extractor.h"

#include "engine/core/engine.h"
#include "engine/fx/camera.h"
#include "engine/fx/effects_system.h"
#include "engine/fx/line_renderer.h"
#include "engine/fx/particle_system.h"
#include "engine/fx/shape_renderer.h"
#include "engine/render/render_frame.h"
#include "engine/render/ui_render_extractor.h"

namespace engine {

namespace {

void ExtractCamera(Engine& engine, RenderCamera& out) {
    Camera* cam = Camera::Main(engine);
    if (cam == nullptr) {
        // A full reset also puts present back to false, which tells the front end to draw only the
        // background.
        out = RenderCamera();
        return;
    }
    out.present = true;
    out.orthographic = cam->orthographic;
    out.orthographicSize = cam->orthographicSize;
    out.fieldOfView = cam->fieldOfView;
    out.aspect = cam->Aspect();
    out.nearClipPlane = cam->nearClipPlane;
    out.farClipPlane = cam->farClipPlane;
    out.position = cam->ViewPosition();
    out.rotation = cam->GetTransform().Rotation();
    out.view = cam->ViewMatrix();
    out.projection = cam->ProjectionMatrix();
    out.background = cam->backgroundColor;
}

}  // namespace

void RenderExtractor::Extract(Engine& engine, RenderFrame& frame) {
    frame.Clear();
    frame.screenWidth = engine.GetPlatform().ScreenWidth();
    frame.screenHeight = engine.GetPlatform().ScreenHeight();
    ExtractCamera(engine, frame.camera);
    // An engine without an EffectsSystem leaves the world lists empty, but its camera and UI are
    // still extracted.
    if (auto* fx = engine.FindSystem<EffectsSystem>()) {
        ExtractWorld(*fx, frame);
    }
    UiRenderExtractor::Extract(engine, frame);
}

void RenderExtractor::ExtractWorld(const EffectsSystem& fx, RenderFrame& frame) {
    for (const ShapeRenderer* s : fx.Shapes()) {
        if (!s->IsDrawn()) {
            continue;
        }
        frame.shapes.push_back({s->shape, s->WorldMatrix(), s->size, s->color, s->castShadows});
    }
    for (const ParticleSystem* ps : fx.ParticleSystems()) {
        if (!ps->IsActiveAndEnabled()) {
            continue;
        }
        for (const ParticleSystem::Particle& p : ps->Particles()) {
            frame.particles.push_back({p.position, p.size, ps->ParticleColor(p)});
        }
    }
    for (const LineRenderer* l : fx.Lines()) {
        if (!l->IsDrawn()) {
            continue;
        }
        const int n = l->Count();
        // n points make n - 1 segments. With fewer than two points this is zero or negative, but
        // the loop below then never runs, so nothing is divided by it.
        const float segments = static_cast<float>(n - 1);
        for (int i = 0; i + 1 < n; ++i) {
            // Colors blend by point index, not by length: with 4 points, the segment from point 1
            // to point 2 runs from 1/3 to 2/3 of the way to endColor. Neighboring segments compute
            // the same fraction at their shared point, so the color has no jump there.
            const Color a = LerpColor(l->startColor, l->endColor, static_cast<float>(i) / segments);
            const Color b =
                LerpColor(l->startColor, l->endColor, static_cast<float>(i + 1) / segments);
            frame.lines.push_back({l->WorldPosition(i), l->WorldPosition(i + 1), l->width, a, b});
        }
    }
}

}  // namespace engine
