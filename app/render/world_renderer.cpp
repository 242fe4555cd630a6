/*
 * Draws the 3D scene in layers: a gradient backdrop, opaque shapes, ground shadows, translucent
 * shapes, then particles and lines. Opaque shapes write depth; the layers after them are blended
 * and test against that depth without writing it. Shapes are grouped into buckets by kind and
 * opacity and packed into one instance buffer, and both shape passes read the same bucket offsets,
 * so DrawShapes has to run before the translucent pass. Init needs a current GL context and must
 * succeed before Draw is called.
 */
#include "app/render/world_renderer.h"

#include <algorithm>
#include <cstring>

#include "app/render/world_shaders.h"

namespace app {

namespace {

using engine::Vec3;

// GL takes a byte offset into the bound buffer through a pointer parameter.
void* Offset(size_t bytes) {
    return reinterpret_cast<void*>(bytes);
}

// The call records the buffer bound to GL_ARRAY_BUFFER in the bound vertex array, so both must be
// bound beforehand.
void FloatAttribute(GLuint index, int count, size_t stride, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                          Offset(offset));
}

}  // namespace

// GL skips names that are zero. The context that owns these objects must still be current here.
WorldRenderer::~WorldRenderer() {
    const GLuint vaos[] = {shapeVao_, shadowVao_, effectVao_, backdropVao_};
    glDeleteVertexArrays(4, vaos);
    const GLuint buffers[] = {meshVbo_, meshIbo_, backdropVbo_};
    glDeleteBuffers(3, buffers);
}

bool WorldRenderer::Init(std::string& error) {
    namespace ws = world_shaders;
    // The first shader that fails to build ends Init, before a vertex array or buffer is created.
    if (!shapeShader_.Build(ws::kShapeVertex, ws::kShapeFragment, error) ||
        !shadowShader_.Build(ws::kShadowVertex, ws::kShadowFragment, error) ||
        !effectShader_.Build(ws::kEffectVertex, ws::kEffectFragment, error) ||
        !backdropShader_.Build(ws::kBackdropVertex, ws::kBackdropFragment, error)) {
        return false;
    }

    glGenVertexArrays(1, &shapeVao_);
    glBindVertexArray(shapeVao_);
    glGenBuffers(1, &meshVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, meshVbo_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(meshes_.Vertices().size() * sizeof(ShapeMeshes::Vertex)),
                 meshes_.Vertices().data(), GL_STATIC_DRAW);
    constexpr size_t vs = sizeof(ShapeMeshes::Vertex);
    FloatAttribute(0, 3, vs, offsetof(ShapeMeshes::Vertex, position));
    FloatAttribute(1, 3, vs, offsetof(ShapeMeshes::Vertex, normal));
    FloatAttribute(2, 1, vs, offsetof(ShapeMeshes::Vertex, cap));
    glGenBuffers(1, &meshIbo_);
    // The index buffer binding is part of the vertex array's state, so this must happen while
    // shapeVao_ is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, meshIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(meshes_.Indices().size() * sizeof(uint32_t)),
                 meshes_.Indices().data(), GL_STATIC_DRAW);
    // Locations 3 to 6 take the model matrix, 7 the size and 8 the colour, each advancing once per
    // instance. Their pointers are left to DrawShapePass, because they change with the bucket.
    for (GLuint i = 3; i <= 8; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribDivisor(i, 1);
    }

    glGenVertexArrays(1, &shadowVao_);
    glBindVertexArray(shadowVao_);
    // The vertex array remembers this buffer's name, which lets DrawShadows bind only the array
    // before drawing.
    glBindBuffer(GL_ARRAY_BUFFER, shadowBuffer_.Id());
    constexpr size_t ss = sizeof(ShadowVertex);
    FloatAttribute(0, 3, ss, offsetof(ShadowVertex, position));
    FloatAttribute(1, 2, ss, offsetof(ShadowVertex, local));
    FloatAttribute(2, 2, ss, offsetof(ShadowVertex, params));

    glGenVertexArrays(1, &effectVao_);
    glBindVertexArray(effectVao_);
    glBindBuffer(GL_ARRAY_BUFFER, effectBuffer_.Id());
    constexpr size_t es = sizeof(EffectVertex);
    FloatAttribute(0, 3, es, offsetof(EffectVertex, position));
    FloatAttribute(1, 2, es, offsetof(EffectVertex, uv));
    FloatAttribute(2, 4, es, offsetof(EffectVertex, color));
    FloatAttribute(3, 1, es, offsetof(EffectVertex, mode));

    glGenVertexArrays(1, &backdropVao_);
    glBindVertexArray(backdropVao_);
    glGenBuffers(1, &backdropVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, backdropVbo_);
    // One oversized triangle covers the whole clip square: its long edge passes through (1, 1), so
    // there is no diagonal seam as with two triangles.
    const float tri[] = {-1.0f, -1.0f, 3.0f, -1.0f, -1.0f, 3.0f};
    glBufferData(GL_ARRAY_BUFFER, sizeof(tri), tri, GL_STATIC_DRAW);
    FloatAttribute(0, 2, 2 * sizeof(float), 0);
    glBindVertexArray(0);

    // These are starting capacities, not limits. The factor 6 below is the two triangles each quad
    // is written as.
    for (auto& b : buckets_) {
        b.reserve(64);
    }
    instances_.reserve(512);
    blobs_.reserve(256);
    shadowVertices_.reserve(256 * 6);
    effectVertices_.reserve(1024 * 6);
    return true;
}

void WorldRenderer::Draw(const engine::RenderFrame& frame, RenderStats& stats) {
    DrawBackdrop(frame.camera, stats);
    // Without a camera the backdrop is still drawn, but there is no view to place anything else
    // in.
    if (!frame.camera.present) {
        return;
    }
    const engine::Mat4 viewProj = frame.camera.projection * frame.camera.view;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    DrawShapes(frame, viewProj, stats);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Depth testing stays on, so blended things are hidden behind opaque shapes but do not hide
    // each other.
    glDepthMask(GL_FALSE);
    DrawShadows(frame, viewProj, stats);
    // Comes after the shadows so that translucent shapes blend over them.
    DrawShapePass(true, stats);
    DrawEffects(frame, viewProj, stats);
    // Depth writes must be back on, since a later glClear of the depth buffer obeys this mask as
    // well.
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

void WorldRenderer::DrawBackdrop(const engine::RenderCamera& camera, RenderStats& stats) {
    const engine::Color& bg = camera.background;
    const Vec3 base(bg.r, bg.g, bg.b);
    // The added 0.02 gives even a black background a faint gradient. A channel of 0.5 runs from
    // 0.36 at the bottom to 0.645 at the top.
    const Vec3 top = glm::min(base * 1.25f + Vec3(0.02f), Vec3(1.0f));
    const Vec3 bottom = base * 0.72f;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    // glUniform calls act on the program in use, so Use comes before them.
    backdropShader_.Use();
    glUniform3f(backdropShader_.Uniform("uTop"), top.x, top.y, top.z);
    glUniform3f(backdropShader_.Uniform("uBottom"), bottom.x, bottom.y, bottom.z);
    glBindVertexArray(backdropVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
}

// Packs a shape into the layout the instance attributes read. Which parts of the size count
// depends on the kind, and the fourth size component is non-zero only for capsules.
WorldRenderer::Instance WorldRenderer::MakeInstance(const engine::RenderShape& s) {
    Instance in{};
    // Copies the matrix column by column as glm stores it; DrawShapePass reads it back as four
    // column vectors.
    std::memcpy(in.model, &s.world[0][0], sizeof(in.model));
    Vec3 scale = s.size;
    float capOffset = 0.0f;
    switch (s.kind) {
        case engine::ShapeKind::Capsule:
            // Half the length of the straight part: height 2 and width 1 give 0.5. Scaling evenly
            // by the width keeps the ends round, and a capsule shorter than its width is clamped
            // to 0.
            capOffset = std::max(0.0f, 0.5f * (s.size.y - s.size.x));
            scale = Vec3(s.size.x);
            break;
        case engine::ShapeKind::Cylinder:
            // The width serves as the diameter in both directions; size.z is ignored.
            scale = Vec3(s.size.x, s.size.y, s.size.x);
            break;
        case engine::ShapeKind::Quad:
            // The quad extends in x and z, so its y scale is fixed at 1 whatever size.y holds.
            scale = Vec3(s.size.x, 1.0f, s.size.z);
            break;
        default:
            break;
    }
    in.size[0] = scale.x;
    in.size[1] = scale.y;
    in.size[2] = scale.z;
    in.size[3] = capOffset;
    in.color[0] = s.color.r;
    in.color[1] = s.color.g;
    in.color[2] = s.color.b;
    in.color[3] = s.color.a;
    return in;
}

// Sorts the shapes into buckets, uploads them together and draws the opaque half. The translucent
// half stays in the buffer for the later pass.
void WorldRenderer::DrawShapes(const engine::RenderFrame& frame, const engine::Mat4& viewProj,
                               RenderStats& stats) {
    for (auto& b : buckets_) {
        b.clear();
    }
    for (const engine::RenderShape& s : frame.shapes) {
        if (s.color.a <= 0.0f) {
            continue;
        }
        // The first kKinds buckets are opaque and the next kKinds translucent, in the same order
        // of kinds. Alpha from 0.999 up counts as opaque, which tolerates rounding.
        const size_t bucket =
            static_cast<size_t>(s.kind) + (s.color.a < 0.999f ? ShapeMeshes::kKinds : 0);
        buckets_[bucket].push_back(MakeInstance(s));
    }
    instances_.clear();
    for (size_t b = 0; b < buckets_.size(); ++b) {
        // Each start is the running total so far: bucket sizes 3, 0, 2 give starts 0, 3, 3 and an
        // end of 5. The extra last entry lets the count of any bucket be taken as the next start
        // minus its own.
        bucketStart_[b] = instances_.size();
        instances_.insert(instances_.end(), buckets_[b].begin(), buckets_[b].end());
    }
    bucketStart_[buckets_.size()] = instances_.size();
    instanceBuffer_.Upload(instances_.data(), instances_.size() * sizeof(Instance));

    const engine::RenderCamera& cam = frame.camera;
    // The camera looks along its local +z, so this is one direction for the whole scene rather
    // than one per pixel.
    const Vec3 towardsEye = -(cam.rotation * Vec3(0.0f, 0.0f, 1.0f));
    const Vec3 light = glm::normalize(kTowardsLight);
    shapeShader_.Use();
    // Uniform values stay with the program, so the translucent pass reuses them without setting
    // them again.
    glUniformMatrix4fv(shapeShader_.Uniform("uViewProj"), 1, GL_FALSE, &viewProj[0][0]);
    glUniform3f(shapeShader_.Uniform("uTowardsLight"), light.x, light.y, light.z);
    glUniform3f(shapeShader_.Uniform("uTowardsEye"), towardsEye.x, towardsEye.y, towardsEye.z);
    DrawShapePass(false, stats);
}

// Makes one instanced call per non-empty bucket of the chosen half. Translucent shapes are thus
// drawn by kind, then in frame order, not by distance.
void WorldRenderer::DrawShapePass(bool translucent, RenderStats& stats) {
    // The last entry is the total number of instances.
    if (bucketStart_.back() == 0) {
        return;
    }
    shapeShader_.Use();
    glBindVertexArray(shapeVao_);
    // The pointer calls below capture this binding, so it must be the instance buffer by then.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.Id());
    for (size_t k = 0; k < static_cast<size_t>(ShapeMeshes::kKinds); ++k) {
        const size_t b = k + (translucent ? ShapeMeshes::kKinds : 0);
        const size_t count = bucketStart_[b + 1] - bucketStart_[b];
        if (count == 0) {
            continue;
        }
        // ES 3.0 has no base instance, so the instance attributes point at the bucket.
        const size_t base = bucketStart_[b] * sizeof(Instance);
        constexpr size_t is = sizeof(Instance);
        // A matrix attribute takes four consecutive locations, one column of 16 bytes each.
        for (GLuint col = 0; col < 4; ++col) {
            glVertexAttribPointer(3 + col, 4, GL_FLOAT, GL_FALSE, is,
                                  Offset(base + offsetof(Instance, model) + col * 16));
        }
        glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, is,
                              Offset(base + offsetof(Instance, size)));
        glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, is,
                              Offset(base + offsetof(Instance, color)));
        // k, not b, selects the mesh, since both halves use the same one for a kind.
        const ShapeMeshes::Range& range = meshes_.Get(static_cast<engine::ShapeKind>(k));
        glDrawElementsInstanced(GL_TRIANGLES, range.indexCount, GL_UNSIGNED_INT,
                                Offset(range.indexOffset * sizeof(uint32_t)),
                                static_cast<GLsizei>(count));
        ++stats.drawCalls;
        stats.instances += static_cast<int>(count);
    }
}

// Lays a flat quad at each blob's height and draws them in one call.
void WorldRenderer::DrawShadows(const engine::RenderFrame& frame, const engine::Mat4& viewProj,
                                RenderStats& stats) {
    shadowBlobs_.Compute(frame.shapes, glm::normalize(kTowardsLight), blobs_);
    if (blobs_.empty()) {
        return;
    }
    shadowVertices_.clear();
    constexpr float kMargin = 1.25f;  // the soft edge reaches past the half size
    for (const ShadowBlobs::Blob& b : blobs_) {
        const engine::Vec2 ax = b.axisX * b.halfSize.x * kMargin;
        // The second axis is the first turned by 90 degrees in the ground plane. The y of these 2D
        // vectors is world z.
        const engine::Vec2 az = engine::Vec2(-b.axisX.y, b.axisX.x) * b.halfSize.y * kMargin;
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        ShadowVertex v[4];
        for (int i = 0; i < 4; ++i) {
            const float u = corners[i][0];
            const float w = corners[i][1];
            v[i] = {
                {b.center.x + ax.x * u + az.x * w, b.center.y, b.center.z + ax.y * u + az.y * w},
                {u * kMargin, w * kMargin},
                {b.roundness, b.strength}};
        }
        shadowVertices_.insert(shadowVertices_.end(), {v[0], v[1], v[2], v[0], v[2], v[3]});
    }
    shadowBuffer_.Upload(shadowVertices_.data(), shadowVertices_.size() * sizeof(ShadowVertex));
    shadowShader_.Use();
    glUniformMatrix4fv(shadowShader_.Uniform("uViewProj"), 1, GL_FALSE, &viewProj[0][0]);
    glBindVertexArray(shadowVao_);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(shadowVertices_.size()));
    ++stats.drawCalls;
}

// Particles become squares facing the camera and lines become ribbons, all in one vertex list with
// the mode telling them apart. Lines come last, so they blend over particles.
void WorldRenderer::DrawEffects(const engine::RenderFrame& frame, const engine::Mat4& viewProj,
                                RenderStats& stats) {
    if (frame.particles.empty() && frame.lines.empty()) {
        return;
    }
    effectVertices_.clear();
    const engine::Quat& rot = frame.camera.rotation;
    const Vec3 right = rot * Vec3(1.0f, 0.0f, 0.0f);
    const Vec3 up = rot * Vec3(0.0f, 1.0f, 0.0f);
    const Vec3 forward = rot * Vec3(0.0f, 0.0f, 1.0f);
    // Corners a and d take the first colour, b and c the second, so a line fades from its start to
    // its end along u.
    auto quad = [this](const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d,
                       const engine::Color& ca, const engine::Color& cb, float mode) {
        auto vert = [mode](const Vec3& p, float u, float v, const engine::Color& c) {
            return EffectVertex{{p.x, p.y, p.z}, {u, v}, {c.r, c.g, c.b, c.a}, mode};
        };
        const EffectVertex v0 = vert(a, 0.0f, 0.0f, ca);
        const EffectVertex v1 = vert(b, 1.0f, 0.0f, cb);
        const EffectVertex v2 = vert(c, 1.0f, 1.0f, cb);
        const EffectVertex v3 = vert(d, 0.0f, 1.0f, ca);
        effectVertices_.insert(effectVertices_.end(), {v0, v1, v2, v0, v2, v3});
    };
    for (const engine::RenderParticle& p : frame.particles) {
        const Vec3 r = right * (p.size * 0.5f);
        const Vec3 u = up * (p.size * 0.5f);
        quad(p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u,
             p.color, p.color, 0.0f);
    }
    for (const engine::RenderLine& l : frame.lines) {
        const Vec3 along = l.b - l.a;
        // Perpendicular to both the line and the view direction, which turns the ribbon's wide
        // side to the camera. It vanishes for a line of no length or one pointing straight along
        // the view, and those are skipped.
        const Vec3 across = glm::cross(along, forward);
        const float len = glm::length(across);
        if (len < 1e-6f) {
            continue;
        }
        // A little wider than asked: the soft edge eats into it.
        const Vec3 side = across / len * (l.width * 0.75f);
        quad(l.a - side, l.b - side, l.b + side, l.a + side, l.colorA, l.colorB, 1.0f);
    }
    effectBuffer_.Upload(effectVertices_.data(), effectVertices_.size() * sizeof(EffectVertex));
    effectShader_.Use();
    glUniformMatrix4fv(effectShader_.Uniform("uViewProj"), 1, GL_FALSE, &viewProj[0][0]);
    glBindVertexArray(effectVao_);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(effectVertices_.size()));
    ++stats.drawCalls;
}

}  // namespace app
