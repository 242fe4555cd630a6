#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace app {

// A square RGBA cell that icons are painted into with signed distance shapes: coverage comes
// from the distance, so every edge is smooth without supersampling. Coordinates run 0..1 with
// y up; distances are in the same units (negative inside).
class IconCanvas {
public:
    using Vec2 = engine::Vec2;
    using Vec4 = engine::Vec4;
    using Sdf = std::function<float(Vec2)>;

    explicit IconCanvas(int size);

    // Paints the shape over what is there, shading from `top` to `bottom` across its height.
    void Fill(const Sdf& shape, Vec4 top, Vec4 bottom);
    void Fill(const Sdf& shape, Vec4 color) { Fill(shape, color, color); }
    // The house style: a dark outline, a vertical gradient, and a soft gloss on the upper half.
    void Shape(const Sdf& shape, Vec4 top, Vec4 bottom, bool gloss = true);

    int Size() const { return size_; }
    // Premultiplied RGBA8, rows from the top.
    void CopyTo(std::span<uint8_t> out, int stride) const;

    // Shapes.
    static float Circle(Vec2 p, Vec2 c, float r);
    static float Box(Vec2 p, Vec2 c, Vec2 half, float radius);
    static float Segment(Vec2 p, Vec2 a, Vec2 b, float r);
    // Any simple polygon, points in order.
    static float Polygon(Vec2 p, std::span<const Vec2> points);
    static float Heart(Vec2 p, Vec2 c, float size);
    static float Star(Vec2 p, Vec2 c, float r, float inner, int points);
    static Vec2 Rotate(Vec2 p, Vec2 c, float degrees);

    static constexpr float kOutline = 0.045f;
    static constexpr Vec4 kInk{0.11f, 0.11f, 0.22f, 1.0f};

private:
    int size_;
    std::vector<Vec4> pixels_;
};

}  // namespace app
