/*
 * Compiles and links a GLSL shader pair and sends uniform values to it. Errors come back as text,
 * empty meaning success. The set functions write to whichever program is current, so use must come
 * before them.
 */
#include "frontend/ShaderProgram.h"

#include <vector>

namespace frontend {

namespace {

std::string compile(GLuint shader, const char* source) {
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return {};
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The extra byte keeps the text terminated even when the log is empty.
    std::vector<char> text(static_cast<size_t>(length) + 1, '\0');
    glGetShaderInfoLog(shader, length, nullptr, text.data());
    return std::string("shader: ") + text.data();
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    // The program is still 0 if build never ran or a shader failed to compile.
    if (program_) glDeleteProgram(program_);
}

std::string ShaderProgram::build(const char* vertexSource, const char* fragmentSource) {
    const GLuint vertex = glCreateShader(GL_VERTEX_SHADER);
    const GLuint fragment = glCreateShader(GL_FRAGMENT_SHADER);
    std::string error = compile(vertex, vertexSource);
    // Skipped after a vertex shader error, so the first failure is the one reported.
    if (error.empty()) error = compile(fragment, fragmentSource);
    if (error.empty()) {
        program_ = glCreateProgram();
        glAttachShader(program_, vertex);
        glAttachShader(program_, fragment);
        glLinkProgram(program_);
        GLint ok = 0;
        glGetProgramiv(program_, GL_LINK_STATUS, &ok);
        if (!ok) {
            char text[2048] = {};
            glGetProgramInfoLog(program_, sizeof text - 1, nullptr, text);
            error = std::string("shader link: ") + text;
        }
    }
    // Shaders attached to a program are only marked here and live on until it is deleted;
    // unattached ones go at once.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    return error;
}

void ShaderProgram::set(const char* name, const Mat4& value) const {
    // GL_FALSE means no transposing: the matrix is passed as already being in column order.
    glUniformMatrix4fv(uniform(name), 1, GL_FALSE, value.m);
}
void ShaderProgram::set(const char* name, float value) const { glUniform1f(uniform(name), value); }
void ShaderProgram::set(const char* name, int value) const { glUniform1i(uniform(name), value); }
void ShaderProgram::set(const char* name, float x, float y) const { glUniform2f(uniform(name), x, y); }
void ShaderProgram::set(const char* name, float x, float y, float z) const { glUniform3f(uniform(name), x, y, z); }
void ShaderProgram::set(const char* name, float x, float y, float z, float w) const {
    glUniform4f(uniform(name), x, y, z, w);
}

}  // namespace frontend
