#pragma once

#include "app/render/gl_api.h"

#include <cstddef>

namespace app {

// A vertex buffer refilled every frame. It grows to the largest frame seen and is orphaned
// before each fill so the driver need not wait for the previous frame's draws.
class GlStreamBuffer {
public:
    GlStreamBuffer();
    ~GlStreamBuffer();
    GlStreamBuffer(const GlStreamBuffer&) = delete;
    GlStreamBuffer& operator=(const GlStreamBuffer&) = delete;

    // Binds to GL_ARRAY_BUFFER and uploads `bytes`.
    void Upload(const void* data, size_t bytes);
    GLuint Id() const { return buffer_; }

private:
    GLuint buffer_ = 0;
    size_t capacity_ = 0;
};

}  // namespace app
