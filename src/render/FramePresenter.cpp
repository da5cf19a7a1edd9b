#include "render/FramePresenter.h"

#include "render/OpenGl.h"

#include "render/FrameTarget.h"

namespace ashfront {

namespace {

constexpr const char* kVertexShader = R"(
void main() {
    vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    gl_Position = vec4(corner, 0.0, 1.0);
}
)";

// At the frame's own size each pixel's centre lands on its texel's centre, so the copy is exact;
// a phone's medium precision could not tell apart the texels of a screen 2532 pixels tall.
constexpr const char* kFragmentShader = R"(
precision highp float;
uniform sampler2D frame;
uniform vec2 windowSize;
out vec4 fragColor;
void main() {
    fragColor = texture(frame, gl_FragCoord.xy / windowSize);
}
)";

}  // namespace

FramePresenter::FramePresenter(const char* shaderHeader)
    : shader_(shaderHeader, kVertexShader, kFragmentShader), windowSize_(shader_.Uniform("windowSize")) {
    glGenVertexArrays(1, &vertexArray_);
}

FramePresenter::~FramePresenter() { glDeleteVertexArrays(1, &vertexArray_); }

void FramePresenter::Present(const FrameTarget& frame, int windowWidth, int windowHeight) const {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    DrawOnto(frame, windowWidth, windowHeight);
    frame.BindWithDepth();
}

void FramePresenter::DrawOnto(const FrameTarget& frame, int windowWidth, int windowHeight) const {
    glViewport(0, 0, windowWidth, windowHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    shader_.Use();
    glUniform2f(windowSize_, static_cast<float>(windowWidth), static_cast<float>(windowHeight));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, frame.colourTexture());
    glBindSampler(0, 0);
    glBindVertexArray(vertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // Drawing into a frame while it is bound to be sampled is a feedback loop to WebGL.
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace ashfront
