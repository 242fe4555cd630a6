#pragma once

#include "app/render/gl_api.h"

#include <string>

namespace app {

// One linked GL program. Sources are GLSL bodies without a version line: the line is added
// here, so the same bodies build for desktop GL 3.3 and GLES 3.0.
class GlShader {
public:
    GlShader() = default;
    ~GlShader();
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    // False with `error` set when compiling or linking fails.
    bool Build(const char* vertexBody, const char* fragmentBody, std::string& error);
    void Use() const { glUseProgram(program_); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }
    GLuint Id() const { return program_; }

    static const char* VersionLine();

private:
    GLuint program_ = 0;
};

}  // namespace app
