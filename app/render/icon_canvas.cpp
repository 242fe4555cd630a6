/*
 * Holds a square of float colours with straight alpha and paints distance functions into it. Fill
 * measures a shape at each pixel centre and blends it over what is there; Shape stacks an outline,
 * a body and a gloss with it; CopyTo turns the result into bytes. The static functions give
 * distances that callers combine: min joins two shapes, max keeps their overlap, subtracting a
 * number grows a shape and adding one shrinks it.
 */
#include "app/render/icon_canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace app {

using engine::Vec2;
using engine::Vec4;

IconCanvas::IconCanvas(int size)
    : size_(size), pixels_(static_cast<size_t>(size * size), Vec4(0.0f)) {}

void IconCanvas::Fill(const Sdf& shape, Vec4 top, Vec4 bottom) {
    const float pixel = 1.0f / static_cast<float>(size_);
    // Shading runs over the shape's own height, found from the rows it covers.
    float minY = 1.0f;
    float maxY = 0.0f;
    for (int y = 0; y < size_; ++y) {
        // Every other column will do, as only the extent in y is wanted.
        for (int x = 0; x < size_; x += 2) {
            const Vec2 p((static_cast<float>(x) + 0.5f) * pixel,
                         (static_cast<float>(y) + 0.5f) * pixel);
            if (shape(p) < 0.0f) {
                minY = std::min(minY, p.y);
                maxY = std::max(maxY, p.y);
            }
        }
    }
    // If no sample was inside, minY is still 1 and maxY 0; the floor of one pixel then keeps the
    // division below valid.
    const float span = std::max(maxY - minY, pixel);
    for (int y = 0; y < size_; ++y) {
        for (int x = 0; x < size_; ++x) {
            const Vec2 p((static_cast<float>(x) + 0.5f) * pixel,
                         (static_cast<float>(y) + 0.5f) * pixel);
            const float d = shape(p);
            // Half covered on the edge, full half a pixel inside, nothing half a pixel outside. At
            // size 100 a distance of 0.0025 is a quarter pixel, which leaves 0.25.
            const float coverage = std::clamp(0.5f - d / pixel, 0.0f, 1.0f);
            if (coverage <= 0.0f) {
                continue;
            }
            const float t = std::clamp((p.y - minY) / span, 0.0f, 1.0f);
            const Vec4 c = bottom + (top - bottom) * t;
            const float a = c.w * coverage;
            Vec4& dst = pixels_[static_cast<size_t>(y * size_ + x)];
            // Paint goes over the old colour, and the division brings the sum back to straight
            // alpha. Alpha 0.5 over 0.5 gives 0.75.
            const float outA = a + dst.w * (1.0f - a);
            if (outA <= 0.0f) {
                continue;
            }
            const engine::Vec3 rgb =
                (engine::Vec3(c) * a + engine::Vec3(dst) * dst.w * (1.0f - a)) / outA;
            dst = Vec4(rgb, outA);
        }
    }
}

void IconCanvas::Shape(const Sdf& shape, Vec4 top, Vec4 bottom, bool gloss) {
    // The outline is the whole shape grown by kOutline; the body painted next leaves only its rim
    // in view.
    Fill([&shape](Vec2 p) { return shape(p) - kOutline; }, kInk);
    Fill(shape, top, bottom);
    if (gloss) {
        // The gloss is the shape shrunk and cut to its upper part by a soft band.
        float maxY = 0.0f;
        float minY = 1.0f;
        for (int i = 0; i <= 64; ++i) {
            for (int j = 0; j <= 64; ++j) {
                const Vec2 p(static_cast<float>(i) / 64.0f, static_cast<float>(j) / 64.0f);
                if (shape(p) < 0.0f) {
                    maxY = std::max(maxY, p.y);
                    minY = std::min(minY, p.y);
                }
            }
        }
        // A shape from y 0.2 to 0.8 gets its gloss above 0.2 + 0.6 * 0.55 = 0.53.
        const float cut = minY + (maxY - minY) * 0.55f;
        Fill([&shape, cut](Vec2 p) { return std::max(shape(p) + 0.05f, cut - p.y); },
             Vec4(1.0f, 1.0f, 1.0f, 0.38f), Vec4(1.0f, 1.0f, 1.0f, 0.08f));
    }
}

// `stride` is the number of bytes from one row of `out` to the next, so a cell can be written into
// a wider image. `out` must reach the last row's end: stride * (size - 1) + size * 4 bytes.
void IconCanvas::CopyTo(std::span<uint8_t> out, int stride) const {
    for (int y = 0; y < size_; ++y) {
        // Painted with y up; textures here run top row first.
        const int row = size_ - 1 - y;
        for (int x = 0; x < size_; ++x) {
            const Vec4& c = pixels_[static_cast<size_t>(y * size_ + x)];
            uint8_t* px = out.data() + static_cast<size_t>(row * stride + x * 4);
            // Premultiplied, so filtering and mipmaps never pull in the black of empty texels.
            for (int k = 0; k < 4; ++k) {
                const float v = k < 3 ? c[k] * c.w : c.w;
                px[k] = static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
            }
        }
    }
}

float IconCanvas::Circle(Vec2 p, Vec2 c, float r) {
    return glm::length(p - c) - r;
}

// `half` includes the rounding: the box is shrunk by `radius`, measured, and grown again. With
// half 0.4 and radius 0.1, a point 0.5 to the right of the centre gives q.x 0.2 and a distance of
// 0.1.
float IconCanvas::Box(Vec2 p, Vec2 c, Vec2 half, float radius) {
    const Vec2 q = glm::abs(p - c) - half + Vec2(radius);
    return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// h is the nearest place on the line, held between its ends, which gives a stroke with round caps.
// The ends must differ, or this divides by zero.
float IconCanvas::Segment(Vec2 p, Vec2 a, Vec2 b, float r) {
    const Vec2 pa = p - a;
    const Vec2 ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}

// Finds the least squared distance to an edge and flips the sign at each edge that a level ray
// from p crosses; an odd count means inside. Points may run either way round, but there must be
// some, and neighbours must differ.
float IconCanvas::Polygon(Vec2 p, std::span<const Vec2> v) {
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const Vec2 e = v[j] - v[i];
        const Vec2 w = p - v[i];
        const Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        const bool c0 = p.y >= v[i].y;
        const bool c1 = p.y < v[j].y;
        const bool c2 = e.x * w.y > e.y * w.x;
        if ((c0 && c1 && c2) || (!c0 && !c1 && !c2)) {
            s = -s;
        }
    }
    return s * std::sqrt(d);
}

// Measured in a frame where the heart has unit size, so the distance is multiplied by `size` to
// return to cell units.
float IconCanvas::Heart(Vec2 p, Vec2 c, float size) {
    // Two lobes over a kite that makes the point.
    const Vec2 q = (p - c) / size;
    const float lobes =
        std::min(Circle(q, Vec2(0.27f, 0.18f), 0.3f), Circle(q, Vec2(-0.27f, 0.18f), 0.3f));
    const std::array<Vec2, 4> kite{Vec2(0.0f, -0.64f), Vec2(0.53f, 0.04f), Vec2(0.0f, 0.25f),
                                   Vec2(-0.53f, 0.04f)};
    return std::min(lobes, Polygon(q, kite)) * size;
}

// Corners alternate between r and r * inner, counter-clockwise from the top: five points make ten
// corners, 36 degrees apart. The array's 24 corners set the limit of 12 points.
float IconCanvas::Star(Vec2 p, Vec2 c, float r, float inner, int points) {
    std::array<Vec2, 24> v{};
    const int n = std::min(points, 12) * 2;
    for (int i = 0; i < n; ++i) {
        const float a = std::numbers::pi_v<float> *
                        (0.5f + static_cast<float>(i) * 2.0f / static_cast<float>(n));
        const float rr = i % 2 == 0 ? r : r * inner;
        v[static_cast<size_t>(i)] = c + Vec2(std::cos(a), std::sin(a)) * rr;
    }
    return Polygon(p, std::span<const Vec2>(v.data(), static_cast<size_t>(n)));
}

// Turns the point counter-clockwise, so a shape measured at the turned point appears turned
// clockwise.
Vec2 IconCanvas::Rotate(Vec2 p, Vec2 c, float degrees) {
    const float a = glm::radians(degrees);
    const float cs = std::cos(a);
    const float sn = std::sin(a);
    const Vec2 d = p - c;
    return c + Vec2(d.x * cs - d.y * sn, d.x * sn + d.y * cs);
}

}  // namespace app
