/*
 * Keeps one vertex buffer whose store is replaced at each Upload and can grow but not shrink.
 */
#include "app/render/gl_stream_buffer.h"

#include <algorithm>

namespace app {

GlStreamBuffer::GlStreamBuffer() {
    glGenBuffers(1, &buffer_);
}

GlStreamBuffer::~GlStreamBuffer() {
    glDeleteBuffers(1, &buffer_);
}

void GlStreamBuffer::Upload(const void* data, size_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    if (bytes > capacity_) {
        // At least doubling keeps growth rare: from 1000 bytes, a need for 1100 gives 2000.
        capacity_ = std::max(bytes, capacity_ * 2);
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    if (bytes > 0) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
    }
}

}  // namespace app
