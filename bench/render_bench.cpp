// Draws a busy frame offscreen: 300 shapes of all kinds with shadows, a particle burst and
// lines, under 200 UI elements (panels, bars, pictures, labels). Reports the CPU time of one
// frame (extraction, batching and GL submission, finished) and the draw calls it took.
// Runs on SDL's offscreen driver with Mesa's software GL; no display needed.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <string>

#include "app/render/renderer.h"
#include "bench/offscreen_gl.h"
#include "engine/core/engine.h"
#include "engine/fx/camera.h"
#include "engine/fx/line_renderer.h"
#include "engine/fx/particle_system.h"
#include "engine/fx/shape_renderer.h"
#include "engine/render/render_extractor.h"
#include "engine/render/render_frame.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"

namespace {

// Times the path from a built scene to finished pixels. BuildScene fills an Engine with a fixed
// scene, and one Frame call steps it before any drawing. From then on RenderExtractor turns the
// engine's state into a RenderFrame, and the Renderer draws from that frame alone, into the
// context OffscreenGl opened. The context has to exist before the renderer is initialised, and the
// scene before the first extraction.
constexpr int kWidth = 540;
// Both sizes go to the GL context, the engine's screen and each Render call, which keeps the three
// in agreement.
constexpr int kHeight = 960;

void BuildScene(engine::Engine& e) {
    e.Scenes().Register("Bench", [](engine::Engine& en, engine::Scene&) {
        engine::GameObject* cam = en.CreateObject("Camera");
        cam->GetTransform().SetPosition(engine::Vec3(0.0f, 14.0f, -10.0f));
        cam->GetTransform().LookAt(engine::Vec3(0.0f));
        cam->AddComponent<engine::Camera>()->orthographicSize = 10.0f;
        engine::GameObject* floor = en.CreateObject("Floor");
        floor->GetTransform().SetPosition(engine::Vec3(0.0f, -0.25f, 0.0f));
        auto* fs = floor->AddComponent<engine::ShapeRenderer>();
        fs->size = engine::Vec3(12.0f, 0.5f, 16.0f);
        fs->castShadows = false;
        const engine::ShapeKind kinds[] = {engine::ShapeKind::Box, engine::ShapeKind::Sphere,
                                           engine::ShapeKind::Capsule, engine::ShapeKind::Cylinder};
        // With the floor this makes 300 shapes. Twenty go in a row: i = 298 lands in column 18,
        // row 14, at x = 4.94, z = 6.3, still over the 12 by 16 floor.
        for (int i = 0; i < 299; ++i) {
            engine::GameObject* go = en.CreateObject("Body");
            go->GetTransform().SetPosition(
                engine::Vec3(-5.5f + static_cast<float>(i % 20) * 0.58f, 0.3f,
                             -7.0f + static_cast<float>(i / 20) * 0.95f));
            auto* s = go->AddComponent<engine::ShapeRenderer>();
            // Twenty columns is a multiple of four, so a column holds one kind and the kinds
            // alternate along a row.
            s->shape = kinds[i % 4];
            s->size = engine::Vec3(0.4f, 0.6f, 0.4f);
            // Red climbs from 0.3 to about 0.9 at i = 298, so no two bodies share a colour and
            // none passes 1.
            s->color = engine::Color(0.3f + 0.002f * static_cast<float>(i), 0.6f, 0.8f, 1.0f);
        }
        engine::GameObject* fx = en.CreateObject("Burst");
        auto* ps = fx->AddComponent<engine::ParticleSystem>();
        ps->looping = true;
        ps->burstCount = 48;
        engine::GameObject* beam = en.CreateObject("Beam");
        beam->AddComponent<engine::LineRenderer>()->SetPosition(1, engine::Vec3(4.0f, 0.5f, 4.0f));

        engine::GameObject* canvas = en.CreateObject("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        const char* sprites[] = {"panel", "button", "bar_bg", "bar_fill",
                                 "coin",  "heart",  "sword",  ""};
        for (int i = 0; i < 200; ++i) {
            engine::GameObject* el = en.CreateObject("Element", &canvas->GetTransform());
            auto* rt = el->AddComponent<engine::RectTransform>();
            rt->SetSizeDelta(engine::Vec2(120.0f, 60.0f));
            // Eight columns by 25 rows. Steps of 130 and 72 leave gaps of 10 and 12 between the
            // 120 by 60 elements, so they don't overlap.
            rt->SetAnchoredPosition(engine::Vec2(-480.0f + static_cast<float>(i % 8) * 130.0f,
                                                 -900.0f + static_cast<float>(i / 8) * 72.0f));
            // Every fourth element is text: 50 labels among 150 images.
            if (i % 4 == 3) {
                auto* label = el->AddComponent<engine::Label>();
                label->text = "Lv " + std::to_string(i);
                label->color = engine::Color::kWhite;
            } else {
                auto* image = el->AddComponent<engine::Image>();
                image->sprite = sprites[i % 8];
                image->fillMethod = engine::Image::FillMethod::Horizontal;
                image->fillAmount = 0.7f;
            }
        }
    });
    // The name must match the one registered above.
    e.Scenes().LoadScene("Bench");
}

void BM_RenderBusyFrame(benchmark::State& state) {
    // Declared first and so destroyed last: the context outlives the renderer. The engine likewise
    // outlives the renderer, which holds a pointer to its log.
    OffscreenGl gl;
    if (!gl.Open("render_bench", kWidth, kHeight)) {
        state.SkipWithError((std::string("no GL context: ") + SDL_GetError()).c_str());
        return;
    }
    engine::Engine e;
    e.GetLog().SetEcho(false);
    e.SetScreenSize(kWidth, kHeight);
    BuildScene(e);
    // The only simulation step. The timed loop never calls Frame, so game updates stay out of the
    // measurement.
    e.Frame(1.0f / 60.0f);
    app::Renderer renderer(&e.GetLog());
    std::string error;
    if (!renderer.Init(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::RenderFrame frame;
    // Warm: glyphs rasterised, buffers grown.
    for (int i = 0; i < 3; ++i) {
        engine::RenderExtractor::Extract(e, frame);
        renderer.Render(frame, kWidth, kHeight);
    }
    // Drains the warm-up's queued GL work, which would otherwise be charged to the first timed
    // iteration.
    glFinish();
    for (auto _ : state) {
        engine::RenderExtractor::Extract(e, frame);
        renderer.Render(frame, kWidth, kHeight);
        // GL may return before the drawing is done; waiting here keeps each frame's work inside
        // its own iteration.
        glFinish();
    }
    const app::RenderStats& s = renderer.Stats();
    state.counters["shapes"] = static_cast<double>(frame.shapes.size());
    state.counters["ui_items"] = static_cast<double>(frame.Ui().size());
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["ui_quads"] = s.uiQuads;
}
// Process CPU time counts all threads, so work a software rasteriser does on its own threads is
// included, not just the calling thread's share.
BENCHMARK(BM_RenderBusyFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
