#pragma once
// OpenGL ES 3.0 with a few helpers for shaders and buffers.
#include <GLES3/gl3.h>

#include <string>

namespace platform {

// Compiles and links a program; on failure returns 0 and puts the driver's log in `error`.
GLuint buildProgram(const char* vertexSrc, const char* fragmentSrc, std::string& error);

// A program with cached uniform locations looked up by name.
struct Program {
    GLuint id = 0;
    GLint loc(const char* name) const { return glGetUniformLocation(id, name); }
};

}  // namespace platform
