/*
 * Owns one OpenGL program and sets its uniforms by name.
 */
#pragma once

#include <epoxy/gl.h>

#include <string>

#include "frontend/Mat4.h"

namespace frontend {

// A linked vertex and fragment shader pair.
class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    // A copy would delete the same program a second time.
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Empty on success, else the compiler's or linker's log.
    std::string build(const char* vertexSource, const char* fragmentSource);
    void use() const { glUseProgram(program_); }

    // Gives -1 for a name the linked program does not use. OpenGL ignores values sent there, so a
    // misspelt name has no effect and raises no error.
    GLint uniform(const char* name) const { return glGetUniformLocation(program_, name); }
    void set(const char* name, const Mat4& value) const;
    void set(const char* name, float value) const;
    void set(const char* name, int value) const;
    void set(const char* name, float x, float y) const;
    void set(const char* name, float x, float y, float z) const;
    void set(const char* name, float x, float y, float z, float w) const;

private:
    // 0 until build has compiled both shaders.
    GLuint program_ = 0;
};

}  // namespace frontend
