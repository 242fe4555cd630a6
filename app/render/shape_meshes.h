#pragma once

#include "app/render/gl_api.h"

#include <array>
#include <cstdint>
#include <vector>

#include "engine/fx/shape_renderer.h"

namespace app {

// The unit meshes of every shape kind in one vertex and index buffer. Vertices carry a
// position, a normal and a cap sign: capsules are a sphere split at the equator whose halves
// the vertex shader pushes apart, so the ends stay round at any height.
class ShapeMeshes {
public:
    struct Vertex {
        float position[3];
        float normal[3];
        float cap;  // +1 top half of a capsule, -1 bottom half, 0 elsewhere
    };
    struct Range {
        GLsizei indexCount = 0;
        size_t indexOffset = 0;  // in indices
    };
    static constexpr int kKinds = 5;

    ShapeMeshes();

    const std::vector<Vertex>& Vertices() const { return vertices_; }
    const std::vector<uint32_t>& Indices() const { return indices_; }
    const Range& Get(engine::ShapeKind kind) const { return ranges_[static_cast<size_t>(kind)]; }

private:
    void BeginShape(engine::ShapeKind kind);
    void EndShape(engine::ShapeKind kind);
    void AddBox();
    void AddSphere(bool capsule);
    void AddCylinder();
    void AddQuad();
    uint32_t Push(float x, float y, float z, float nx, float ny, float nz, float cap = 0.0f);

    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    std::array<Range, kKinds> ranges_{};
    size_t shapeStart_ = 0;
};

}  // namespace app
