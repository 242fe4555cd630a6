#pragma once

#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/render_frame.h"

namespace app {

// Soft contact shadows: each shadow-casting shape gets a dark blob on the highest flat shape
// (box or quad lying level) beneath its centre, shifted away from the light and fading with
// height. Cheap and steady, which suits an orthographic top-down view better than a shadow map.
class ShadowBlobs {
public:
    struct Blob {
        engine::Vec3 center{0.0f};       // on the receiving surface, lifted a little
        engine::Vec2 axisX{1.0f, 0.0f};  // unit, on the ground plane (x, z)
        engine::Vec2 halfSize{0.5f};     // along axisX and its perpendicular
        float roundness = 1.0f;          // 1 ellipse, lower for box corners
        float strength = 0.35f;          // peak darkness, 0..1
    };

    // World-space bounds of a shape as drawn.
    static void Bounds(const engine::RenderShape& shape, engine::Vec3& min, engine::Vec3& max);

    // Fills `out`, reusing its memory. `towardsLight` points from the ground to the light.
    void Compute(std::span<const engine::RenderShape> shapes, const engine::Vec3& towardsLight,
                 std::vector<Blob>& out);

private:
    struct Receiver {
        size_t shape;
        float top;
        engine::Vec2 min;
        engine::Vec2 max;
    };
    std::vector<Receiver> receivers_;
};

}  // namespace app
