#pragma once

#include "app/render/gl_api.h"

#include <array>
#include <string>
#include <vector>

#include "app/render/gl_shader.h"
#include "app/render/gl_stream_buffer.h"
#include "app/render/render_stats.h"
#include "engine/core/math.h"

namespace app {

// How the UI shader draws a quad.
enum class UiStyle {
    Plain = 0,
    Picture = 1,
    Glyph = 2,
    Rounded = 3,
    Panel = 4,
    Button = 5,
    BarBack = 6,
    BarFill = 7,
    Circle = 8,
    Shadow = 9,
};

// UI quads gathered for one draw call; every style shares the program and the two textures.
class UiBatch {
public:
    struct Quad {
        // Lower-left, upper-left, upper-right, lower-right.
        std::array<engine::Vec3, 4> corners;
        engine::Vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};     // u0, v0 (top), u1, v1 (bottom)
        engine::Vec4 local{0.0f, 0.0f, 1.0f, 1.0f};  // x0, y0, x1, y1 in the element, 0..1
        engine::Vec4 color{1.0f};
        UiStyle style = UiStyle::Plain;
        float radius = 0.0f;      // element units
        engine::Vec2 size{1.0f};  // element units
        engine::Vec4 fill{0.0f};  // method, amount, origin, clockwise (or blur)
    };

    UiBatch() = default;
    ~UiBatch();
    UiBatch(const UiBatch&) = delete;
    UiBatch& operator=(const UiBatch&) = delete;

    bool Init(std::string& error);
    void Clear() { vertices_.clear(); }
    void Add(const Quad& q);
    bool Empty() const { return vertices_.empty(); }
    int QuadCount() const { return static_cast<int>(vertices_.size() / 6); }
    void Draw(const engine::Mat4& projection, GLuint pictures, GLuint glyphs, RenderStats& stats);

private:
    struct Vertex {
        float position[3];
        float uv[2];
        float local[2];
        float color[4];
        float shape[4];
        float fill[4];
    };

    GlShader shader_;
    GLuint vao_ = 0;
    GlStreamBuffer buffer_;
    std::vector<Vertex> vertices_;
};

}  // namespace app
