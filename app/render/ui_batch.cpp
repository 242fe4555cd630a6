/*
 * Gathers UI quads as plain triangles and draws them with one shader and one draw call. Init
 * builds the shader and records the vertex layout, Add appends six vertices per quad, and Draw
 * uploads the list and binds the picture and glyph textures side by side, so images and text can
 * mix in one batch. Quads appear in the order they were added. Draw leaves the list as it is.
 */
#include "app/render/ui_batch.h"

#include "app/render/ui_shaders.h"

namespace app {

namespace {

// Applies to the vertex array and the array buffer bound at the time, so both must be bound first.
// `offset` is a byte position in that buffer, passed as a pointer because GL's signature demands
// one.
void FloatAttribute(GLuint index, int count, size_t stride, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                          reinterpret_cast<void*>(offset));
}

}  // namespace

UiBatch::~UiBatch() {
    if (vao_ != 0) {
        glDeleteVertexArrays(1, &vao_);
    }
}

bool UiBatch::Init(std::string& error) {
    // Built first, so a failure leaves vao_ at 0 and the destructor has nothing to delete.
    if (!shader_.Build(ui_shaders::kVertex, ui_shaders::kFragment, error)) {
        return false;
    }
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.Id());
    constexpr size_t s = sizeof(Vertex);
    // The indices and component counts have to match the shader's inputs and the Vertex struct; a
    // change to one needs the others.
    FloatAttribute(0, 3, s, offsetof(Vertex, position));
    FloatAttribute(1, 2, s, offsetof(Vertex, uv));
    FloatAttribute(2, 2, s, offsetof(Vertex, local));
    FloatAttribute(3, 4, s, offsetof(Vertex, color));
    FloatAttribute(4, 4, s, offsetof(Vertex, shape));
    FloatAttribute(5, 4, s, offsetof(Vertex, fill));
    glBindVertexArray(0);
    shader_.Use();
    // Samplers take texture unit numbers, 0 and 1 as bound in Draw. The program must be in use,
    // and it keeps the values, so once is enough.
    glUniform1i(shader_.Uniform("uPictures"), 0);
    glUniform1i(shader_.Uniform("uGlyphs"), 1);
    vertices_.reserve(4096);
    return true;
}

void UiBatch::Add(const Quad& q) {
    // Corner i: its texture and element coordinates.
    const float us[4] = {q.uv.x, q.uv.x, q.uv.z, q.uv.z};
    const float vs[4] = {q.uv.w, q.uv.y, q.uv.y, q.uv.w};
    const float lx[4] = {q.local.x, q.local.x, q.local.z, q.local.z};
    const float ly[4] = {q.local.y, q.local.w, q.local.w, q.local.y};
    Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i] = Vertex{{q.corners[i].x, q.corners[i].y, q.corners[i].z},
                      {us[i], vs[i]},
                      {lx[i], ly[i]},
                      {q.color.x, q.color.y, q.color.z, q.color.w},
                      {static_cast<float>(q.style), q.radius, q.size.x, q.size.y},
                      {q.fill.x, q.fill.y, q.fill.z, q.fill.w}};
    }
    // Two triangles share the diagonal from corner 0 to 2; without an index buffer those two
    // corners are stored twice.
    vertices_.insert(vertices_.end(), {v[0], v[1], v[2], v[0], v[2], v[3]});
}

void UiBatch::Draw(const engine::Mat4& projection, GLuint pictures, GLuint glyphs,
                   RenderStats& stats) {
    // An empty batch costs no draw call and leaves the statistics alone.
    if (vertices_.empty()) {
        return;
    }
    buffer_.Upload(vertices_.data(), vertices_.size() * sizeof(Vertex));
    shader_.Use();
    glUniformMatrix4fv(shader_.Uniform("uProjection"), 1, GL_FALSE, &projection[0][0]);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, pictures);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, glyphs);
    // Unit 0 becomes active again, so a later glBindTexture elsewhere does not replace the glyph
    // texture on unit 1.
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    glBindVertexArray(0);
    ++stats.drawCalls;
    stats.uiQuads += QuadCount();
}

}  // namespace app
