/*
 * Compiles a vertex and a fragment shader and links them into one program, on desktop GL and GLES
 * alike. Build compiles each stage with the version header in front and replaces the held program
 * only after a successful link, so a failed rebuild leaves the earlier program in use.
 */
#include <epoxy/gl.h>

#include "engine/render/GlProgram.h"

namespace engine {

namespace {

const char* VersionHeader() {
    // GLES wants default precisions; sampler2DShadow has none of its own.
    return epoxy_is_desktop_gl() ? "#version 330 core\n"
                                 : "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                   "precision highp sampler2DShadow;\n";
}

GLuint Compile(GLenum stage, const char* source, std::string& log) {
    const GLuint shader = glCreateShader(stage);
    // GLSL requires #version ahead of any other code, so the header is the first string and the
    // sources must not bring their own.
    const char* parts[] = {VersionHeader(), source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::string text(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, text.data());
    log = (stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + text;
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GlProgram::~GlProgram() {
    if (_program) glDeleteProgram(_program);
}

bool GlProgram::Build(const char* name, const char* vertexSource, const char* fragmentSource, std::string& error) {
    std::string log;
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, log);
    // The fragment stage is skipped once the vertex stage fails, so the log holds the first
    // failure only.
    const GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragmentSource, log) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        error = std::string(name) + ": " + log;
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is only marked for deletion here; GL frees it when the program that holds
    // it is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::string text(static_cast<size_t>(length > 0 ? length : 1), '\0');
        glGetProgramInfoLog(program, length, nullptr, text.data());
        error = std::string(name) + ": link: " + text;
        glDeleteProgram(program);
        return false;
    }
    if (_program) glDeleteProgram(_program);
    _program = program;
    return true;
}

void GlProgram::Use() const { glUseProgram(_program); }

// GL ignores uniform writes to location -1, so callers may set a uniform that was dropped.
int GlProgram::Uniform(const char* name) const { return _program ? glGetUniformLocation(_program, name) : -1; }

}  // namespace engine
