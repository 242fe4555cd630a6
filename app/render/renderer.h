#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/render/render_stats.h"
#include "app/render/ui_renderer.h"
#include "app/render/world_renderer.h"
#include "engine/render/render_frame.h"

namespace engine {
class Log;
}

namespace app {

// Draws one RenderFrame into the current GL framebuffer: the world, then the UI. Needs a
// current GL 3.3 (or GLES 3.0) context for its whole life, or between Release and the next
// Init: a phone may take the context away, and everything on the GPU (shaders, buffers,
// vertex arrays, the picture atlas and the glyph atlas) is built again from the CPU side.
class Renderer {
public:
    explicit Renderer(engine::Log* log);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    bool Init(std::string& error);
    // Drops every GPU resource while the context they live in is still current; Init builds
    // them again (in the same or a new context). Drawing in between draws nothing.
    void Release();
    bool Ready() const { return world_ != nullptr; }
    void Render(const engine::RenderFrame& frame, int width, int height);
    // Into the `width` x `height` area at (x, y) of a larger framebuffer, whose rest is
    // cleared to the bars' colour.
    void Render(const engine::RenderFrame& frame, int x, int y, int width, int height,
                int framebufferWidth, int framebufferHeight);
    const RenderStats& Stats() const { return stats_; }
    UiRenderer& Ui() { return *ui_; }

    // The framebuffer as RGBA rows, top row first.
    static void ReadPixels(int width, int height, std::vector<uint8_t>& rgba);

private:
    // Draws into the current viewport, `width` x `height` pixels.
    void RenderArea(const engine::RenderFrame& frame, int width, int height);

    engine::Log* log_;
    std::unique_ptr<WorldRenderer> world_;
    std::unique_ptr<UiRenderer> ui_;
    RenderStats stats_;
};

}  // namespace app
