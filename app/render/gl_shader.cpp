/*
 * Builds one GL program from two GLSL bodies. Build passes each body to Compile, which puts
 * VersionLine in front of it, then links the two shaders and keeps only the program. A failed step
 * frees the GL objects made so far, puts the driver's log in `error` and returns false. A GL
 * context must be current throughout.
 */
#include "app/render/gl_shader.h"

#include <vector>

namespace app {

namespace {

GLuint Compile(GLenum type, const char* body, std::string& error) {
    const GLuint shader = glCreateShader(type);
    // The version line has to be the first string, since GLSL accepts only comments and blanks
    // ahead of #version.
    const char* parts[] = {GlShader::VersionLine(), body};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) {
        return shader;
    }
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // With no log the length is 0; one zero byte still gives a valid empty string.
    std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    error =
        std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    glDeleteShader(shader);
    return 0;
}

}  // namespace

const char* GlShader::VersionLine() {
    // Only constructs shared with GLSL ES 3.00 are used in the bodies; the context in use
    // picks the dialect.
    if (gl::IsDesktop()) {
        return "#version 330 core\n"
               "precision highp float;\n";
    }
    return "#version 300 es\n"
           "precision highp float;\n"
           "precision highp int;\n";
}

GlShader::~GlShader() {
    if (program_ != 0) {
        glDeleteProgram(program_);
    }
}

bool GlShader::Build(const char* vertexBody, const char* fragmentBody, std::string& error) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexBody, error);
    if (vs == 0) {
        return false;
    }
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentBody, error);
    if (fs == 0) {
        glDeleteShader(vs);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // This only flags the shaders: they live on while attached and go with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) {
        return true;
    }
    GLint length = 0;
    glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetProgramInfoLog(program_, length, nullptr, log.data());
    error = std::string("link: ") + log.data();
    glDeleteProgram(program_);
    // Zero keeps the destructor from deleting the same program again.
    program_ = 0;
    return false;
}

}  // namespace app
