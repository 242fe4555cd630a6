#pragma once

#include "app/render/gl_api.h"

#include <array>
#include <string>
#include <vector>

#include "app/render/gl_shader.h"
#include "app/render/gl_stream_buffer.h"
#include "app/render/render_stats.h"
#include "app/render/shadow_blobs.h"
#include "app/render/shape_meshes.h"
#include "engine/render/render_frame.h"

namespace app {

// Draws the world part of a RenderFrame: a gradient backdrop from the camera's background,
// the shapes (one instanced draw per kind, opaque then translucent), their soft shadow blobs,
// then particles and line strips in one blended batch.
class WorldRenderer {
public:
    // From the ground towards the sun: high, from the upper left behind the viewer.
    static constexpr engine::Vec3 kTowardsLight{-0.55f, 0.80f, -0.22f};

    WorldRenderer() = default;
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    bool Init(std::string& error);
    void Draw(const engine::RenderFrame& frame, RenderStats& stats);

private:
    struct Instance {
        float model[16];
        float size[4];  // mesh scale xyz, capsule half-offset w
        float color[4];
    };
    struct ShadowVertex {
        float position[3];
        float local[2];
        float params[2];
    };
    struct EffectVertex {
        float position[3];
        float uv[2];
        float color[4];
        float mode;
    };

    void DrawBackdrop(const engine::RenderCamera& camera, RenderStats& stats);
    void DrawShapes(const engine::RenderFrame& frame, const engine::Mat4& viewProj,
                    RenderStats& stats);
    void DrawShapePass(bool translucent, RenderStats& stats);
    void DrawShadows(const engine::RenderFrame& frame, const engine::Mat4& viewProj,
                     RenderStats& stats);
    void DrawEffects(const engine::RenderFrame& frame, const engine::Mat4& viewProj,
                     RenderStats& stats);
    static Instance MakeInstance(const engine::RenderShape& shape);

    GlShader shapeShader_;
    GlShader shadowShader_;
    GlShader effectShader_;
    GlShader backdropShader_;
    ShapeMeshes meshes_;
    GLuint shapeVao_ = 0;
    GLuint meshVbo_ = 0;
    GLuint meshIbo_ = 0;
    GlStreamBuffer instanceBuffer_;
    GLuint shadowVao_ = 0;
    GlStreamBuffer shadowBuffer_;
    GLuint effectVao_ = 0;
    GlStreamBuffer effectBuffer_;
    GLuint backdropVao_ = 0;
    GLuint backdropVbo_ = 0;

    // Per kind, opaque and translucent instances, gathered then uploaded as one buffer.
    std::array<std::vector<Instance>, 2 * ShapeMeshes::kKinds> buckets_;
    std::vector<Instance> instances_;
    std::array<size_t, 2 * ShapeMeshes::kKinds + 1> bucketStart_{};
    ShadowBlobs shadowBlobs_;
    std::vector<ShadowBlobs::Blob> blobs_;
    std::vector<ShadowVertex> shadowVertices_;
    std::vector<EffectVertex> effectVertices_;
};

}  // namespace app
