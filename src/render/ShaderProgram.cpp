/*
 * Compiles a vertex and a fragment source behind a shared header, links them and owns the
 * resulting program. A stage or link that fails has its GL objects freed and throws with the
 * driver's log, so a constructed object holds a linked program. The GL context has to be current
 * from construction to destruction.
 */
#include "render/ShaderProgram.h"

#include "render/OpenGl.h"

#include <stdexcept>
#include <string>

namespace ashfront {

namespace {

// GL counts the closing null in the length; without a log the string is a single null character.
std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    program ? glGetProgramInfoLog(object, length, nullptr, log.data()) : glGetShaderInfoLog(object, length, nullptr, log.data());
    return log;
}

// The length of -1 makes GL read the header up to its null, while the source goes with its size
// because a string_view need not end in one.
GLuint Compile(GLenum stage, const char* header, std::string_view source) {
    const GLuint shader = glCreateShader(stage);
    const char* parts[2] = {header, source.data()};
    const GLint lengths[2] = {-1, static_cast<GLint>(source.size())};
    glShaderSource(shader, 2, parts, lengths);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        const std::string log = InfoLog(shader, false);
        glDeleteShader(shader);
        throw std::runtime_error(std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log);
    }
    return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(const char* header, std::string_view vertexSource, std::string_view fragmentSource) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, header, vertexSource);
    GLuint fragment = 0;
    try {
        fragment = Compile(GL_FRAGMENT_SHADER, header, fragmentSource);
    } catch (...) {
        // The destructor does not run when the constructor throws, so the vertex shader is freed
        // here.
        glDeleteShader(vertex);
        throw;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // Attached shaders are just marked for deletion here and go when the program does.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        const std::string log = InfoLog(program_, true);
        glDeleteProgram(program_);
        throw std::runtime_error("shader program: " + log);
    }
}

ShaderProgram::~ShaderProgram() { glDeleteProgram(program_); }

void ShaderProgram::Use() const { glUseProgram(program_); }

int ShaderProgram::Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

}  // namespace ashfront
