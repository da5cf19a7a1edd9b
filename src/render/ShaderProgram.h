#pragma once

#include <string_view>

namespace ashfront {

// A linked vertex and fragment shader. The sources are written in the common ground of GLSL
// 3.30 and GLSL ES 3.00; the context's dialect line goes in front of each.
class ShaderProgram {
public:
    // Throws std::runtime_error with the driver's log when a stage does not compile or link.
    ShaderProgram(const char* header, std::string_view vertexSource, std::string_view fragmentSource);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void Use() const;
    // -1 when the program has no such uniform (or the compiler dropped it).
    int Uniform(const char* name) const;

private:
    unsigned program_ = 0;
};

}  // namespace ashfront
