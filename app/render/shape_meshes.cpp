/*
 * Generates the geometry for the five shape kinds once, in the constructor, on the CPU. BeginShape
 * and EndShape bracket each generator and record which stretch of the shared index list it
 * produced, so a kind can be drawn from its Range alone. Indices count from the start of the
 * shared vertex list, which is why the generators note the vertex count before they push.
 * Everything spans -0.5 to 0.5 around the origin, leaving size to whoever draws it.
 */
#include "app/render/shape_meshes.h"

#include <cmath>
#include <numbers>

namespace app {

namespace {

constexpr int kSegments = 28;  // around the up axis
constexpr int kRings = 16;     // pole to pole, even so capsules split on a ring

}  // namespace

ShapeMeshes::ShapeMeshes() {
    using engine::ShapeKind;
    BeginShape(ShapeKind::Box);
    AddBox();
    EndShape(ShapeKind::Box);
    BeginShape(ShapeKind::Sphere);
    AddSphere(false);
    EndShape(ShapeKind::Sphere);
    BeginShape(ShapeKind::Capsule);
    AddSphere(true);
    EndShape(ShapeKind::Capsule);
    BeginShape(ShapeKind::Cylinder);
    AddCylinder();
    EndShape(ShapeKind::Cylinder);
    BeginShape(ShapeKind::Quad);
    AddQuad();
    EndShape(ShapeKind::Quad);
}

void ShapeMeshes::BeginShape(engine::ShapeKind) {
    // Brackets cannot nest: a second BeginShape would overwrite the start that EndShape measures
    // from.
    shapeStart_ = indices_.size();
}

void ShapeMeshes::EndShape(engine::ShapeKind kind) {
    // The enum value is the array index, so a new kind also needs kKinds raised.
    Range& r = ranges_[static_cast<size_t>(kind)];
    r.indexOffset = shapeStart_;
    r.indexCount = static_cast<GLsizei>(indices_.size() - shapeStart_);
}

// Returns the vertex's index in the shared list, ready to go into indices_.
uint32_t ShapeMeshes::Push(float x, float y, float z, float nx, float ny, float nz, float cap) {
    vertices_.push_back({{x, y, z}, {nx, ny, nz}, cap});
    return static_cast<uint32_t>(vertices_.size() - 1);
}

void ShapeMeshes::AddBox() {
    // Each face: normal axis n, and two in-plane axes u, v.
    const float faces[6][9] = {
        {1, 0, 0, 0, 1, 0, 0, 0, 1},   {-1, 0, 0, 0, 1, 0, 0, 0, -1}, {0, 1, 0, 0, 0, 1, 1, 0, 0},
        {0, -1, 0, 0, 0, -1, 1, 0, 0}, {0, 0, 1, 1, 0, 0, 0, 1, 0},   {0, 0, -1, -1, 0, 0, 0, 1, 0},
    };
    for (const auto& f : faces) {
        const uint32_t base = static_cast<uint32_t>(vertices_.size());
        for (int i = 0; i < 4; ++i) {
            // Corners run (-,-), (+,-), (+,+), (-,+) in u and v.
            const float su = (i == 1 || i == 2) ? 0.5f : -0.5f;
            const float sv = (i >= 2) ? 0.5f : -0.5f;
            Push(f[0] * 0.5f + f[3] * su + f[6] * sv, f[1] * 0.5f + f[4] * su + f[7] * sv,
                 f[2] * 0.5f + f[5] * su + f[8] * sv, f[0], f[1], f[2]);
        }
        indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
}

void ShapeMeshes::AddSphere(bool capsule) {
    const float pi = std::numbers::pi_v<float>;
    // Rows from the top pole down; a capsule repeats the equator row once for each half.
    std::vector<uint32_t> rowStart;
    for (int ring = 0; ring <= kRings; ++ring) {
        // The two equator rows coincide here but carry opposite cap signs. The band of triangles
        // between them is flat until the halves are moved apart, then becomes the capsule's
        // straight side.
        const int copies = (capsule && ring == kRings / 2) ? 2 : 1;
        for (int copy = 0; copy < copies; ++copy) {
            const float phi = pi * static_cast<float>(ring) / kRings;
            const float y = std::cos(phi);
            const float r = std::sin(phi);
            float cap = 0.0f;
            if (capsule) {
                cap = ring < kRings / 2 || (ring == kRings / 2 && copy == 0) ? 1.0f : -1.0f;
            }
            rowStart.push_back(static_cast<uint32_t>(vertices_.size()));
            // The first column is repeated at the end, giving 29 vertices a row, so `s + 1` needs
            // no wrap-around when indexing.
            for (int s = 0; s <= kSegments; ++s) {
                const float theta = 2.0f * pi * static_cast<float>(s) / kSegments;
                const float x = r * std::sin(theta);
                const float z = r * std::cos(theta);
                Push(0.5f * x, 0.5f * y, 0.5f * z, x, y, z, cap);
            }
        }
    }
    for (size_t row = 0; row + 1 < rowStart.size(); ++row) {
        for (uint32_t s = 0; s < static_cast<uint32_t>(kSegments); ++s) {
            const uint32_t a = rowStart[row] + s;
            const uint32_t b = rowStart[row + 1] + s;
            // Counter-clockwise from outside. At the poles one triangle of each pair has no area,
            // which is harmless.
            indices_.insert(indices_.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    }
}

void ShapeMeshes::AddCylinder() {
    const float pi = std::numbers::pi_v<float>;
    const uint32_t side = static_cast<uint32_t>(vertices_.size());
    for (int s = 0; s <= kSegments; ++s) {
        const float theta = 2.0f * pi * static_cast<float>(s) / kSegments;
        const float x = std::sin(theta);
        const float z = std::cos(theta);
        Push(0.5f * x, 0.5f, 0.5f * z, x, 0.0f, z);
        Push(0.5f * x, -0.5f, 0.5f * z, x, 0.0f, z);
    }
    for (uint32_t s = 0; s < static_cast<uint32_t>(kSegments); ++s) {
        // Top and bottom vertices alternate, so a column starts every two entries and a + 2 is the
        // next one's top.
        const uint32_t a = side + 2 * s;
        indices_.insert(indices_.end(), {a, a + 1, a + 2, a + 2, a + 1, a + 3});
    }
    // The rims are pushed again because the caps need vertical normals while the side's point
    // outwards; y * 2 turns 0.5 into 1 and -0.5 into -1.
    for (float y : {0.5f, -0.5f}) {
        const uint32_t center = Push(0.0f, y, 0.0f, 0.0f, y * 2.0f, 0.0f);
        for (int s = 0; s <= kSegments; ++s) {
            const float theta = 2.0f * pi * static_cast<float>(s) / kSegments;
            Push(0.5f * std::sin(theta), y, 0.5f * std::cos(theta), 0.0f, y * 2.0f, 0.0f);
        }
        for (uint32_t s = 0; s < static_cast<uint32_t>(kSegments); ++s) {
            // One index order serves both caps, so the lower one winds clockwise seen from
            // outside. Renderer::RenderArea turns face culling off before drawing.
            indices_.insert(indices_.end(), {center, center + 1 + s, center + 2 + s});
        }
    }
}

void ShapeMeshes::AddQuad() {
    const uint32_t base = static_cast<uint32_t>(vertices_.size());
    // This corner order is counter-clockwise seen from above, matching the upward normal.
    Push(-0.5f, 0.0f, -0.5f, 0.0f, 1.0f, 0.0f);
    Push(-0.5f, 0.0f, 0.5f, 0.0f, 1.0f, 0.0f);
    Push(0.5f, 0.0f, 0.5f, 0.0f, 1.0f, 0.0f);
    Push(0.5f, 0.0f, -0.5f, 0.0f, 1.0f, 0.0f);
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace app
