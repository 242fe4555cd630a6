/*
 * Runs a frame through two sub-renderers, the world first and the UI over it, both adding to the
 * same counters. Both public Render calls end in RenderArea; the one with an offset first paints
 * the whole framebuffer, then narrows the viewport and scissor to its area. Init has to succeed
 * before anything is drawn, and Release returns the object to a state from which Init can start
 * again.
 */
#include "app/render/renderer.h"

#include <cstring>

namespace app {

Renderer::Renderer(engine::Log* log) : log_(log), ui_(std::make_unique<UiRenderer>(log)) {}

Renderer::~Renderer() = default;

bool Renderer::Init(std::string& error) {
    // The constructor already made ui_, so Ui() works before the first Init. After Release it is
    // null, and Ui() may not be called until this has made a new one.
    if (ui_ == nullptr) {
        ui_ = std::make_unique<UiRenderer>(log_);
    }
    world_ = std::make_unique<WorldRenderer>();
    // A half-built renderer is dropped whole, which keeps Ready() false although world_ was
    // created above.
    if (!world_->Init(error) || !ui_->Init(error)) {
        Release();
        return false;
    }
    return true;
}

void Renderer::Release() {
    world_.reset();
    ui_.reset();
}

void Renderer::Render(const engine::RenderFrame& frame, int x, int y, int width, int height,
                      int framebufferWidth, int framebufferHeight) {
    if (x == 0 && y == 0 && width == framebufferWidth && height == framebufferHeight) {
        Render(frame, width, height);
        return;
    }
    stats_.Reset();
    if (!Ready()) {
        return;
    }
    // glClear obeys the scissor rectangle but not the viewport. The test is therefore off while
    // the bars are cleared, and on again so that the clear in RenderArea stays inside the area.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, framebufferWidth, framebufferHeight);
    glClearColor(0.02f, 0.02f, 0.04f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, width, height);
    glViewport(x, y, width, height);
    RenderArea(frame, width, height);
    glDisable(GL_SCISSOR_TEST);
}

void Renderer::Render(const engine::RenderFrame& frame, int width, int height) {
    stats_.Reset();
    if (!Ready()) {
        return;
    }
    glViewport(0, 0, width, height);
    RenderArea(frame, width, height);
}

void Renderer::RenderArea(const engine::RenderFrame& frame, int width, int height) {
    stats_.Reset();
    glDisable(GL_CULL_FACE);
    // glClear skips the depth buffer while depth writes are masked, so the mask is opened before
    // clearing.
    glDepthMask(GL_TRUE);
    glClearColor(frame.camera.background.r, frame.camera.background.g, frame.camera.background.b,
                 1.0f);
    gl::ClearDepth(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    world_->Draw(frame, stats_);
    ui_->Draw(frame, width, height, stats_);
}

void Renderer::ReadPixels(int width, int height, std::vector<uint8_t>& rgba) {
    const size_t row = static_cast<size_t>(width) * 4;
    rgba.resize(row * static_cast<size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL reads bottom row first.
    std::vector<uint8_t> line(row);
    // Swaps rows from the outside in. With height 5, rows 0 and 4 then 1 and 3 trade places, and
    // row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = rgba.data() + static_cast<size_t>(y) * row;
        uint8_t* b = rgba.data() + static_cast<size_t>(height - 1 - y) * row;
        std::memcpy(line.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, line.data(), row);
    }
    // Makes the image opaque whatever alpha the drawing left in the framebuffer.
    for (size_t i = 3; i < rgba.size(); i += 4) {
        rgba[i] = 255;
    }
}

}  // namespace app
