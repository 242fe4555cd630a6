#pragma once

// The GL entry points the renderer draws with. On desktop libepoxy loads them at run time, so
// one binary runs on an OpenGL 3.3 core or an OpenGL ES 3.0 context. A phone build
// (ONETHUMB_GLES_ONLY, set for Android) links the system's OpenGL ES 3 library directly and
// compiles against its headers, so any call ES lacks fails to build.
#ifdef ONETHUMB_GLES_ONLY
#include <GLES3/gl3.h>

#include <cstdio>
#else
#include <epoxy/gl.h>
#endif

namespace app::gl {

// Whether the current context is desktop OpenGL (rather than OpenGL ES).
inline bool IsDesktop() {
#ifdef ONETHUMB_GLES_ONLY
    return false;
#else
    return epoxy_is_desktop_gl();
#endif
}

// The current context's version times ten: 33 for 3.3, 30 for ES 3.0.
inline int Version() {
#ifdef ONETHUMB_GLES_ONLY
    // "OpenGL ES 3.2 <vendor text>"
    const auto* text = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    int major = 0;
    int minor = 0;
    if (text == nullptr || std::sscanf(text, "OpenGL ES %d.%d", &major, &minor) != 2) {
        return 0;
    }
    return major * 10 + minor;
#else
    return epoxy_gl_version();
#endif
}

inline void ClearDepth(float depth) {
#ifdef ONETHUMB_GLES_ONLY
    glClearDepthf(depth);
#else
    // glClearDepthf is core only from desktop GL 4.1.
    if (IsDesktop()) {
        glClearDepth(static_cast<double>(depth));
    } else {
        glClearDepthf(depth);
    }
#endif
}

}  // namespace app::gl
