#pragma once

#include "render/ShaderProgram.h"

namespace ashfront {

class FrameTarget;

// Shows a drawn frame on the surface's own framebuffer by drawing it there as one triangle over
// the whole window, each window pixel taking the frame's nearest. WebGL's blitFramebuffer onto
// the canvas costs about twice such a draw on a software GPU, and a level frame pays it every
// time. The same draw spreads a level drawn at a lower render scale over the frame the HUD is
// then drawn on.
class FramePresenter {
public:
    // Needs the context current; throws std::runtime_error when its shader does not build.
    explicit FramePresenter(const char* shaderHeader);
    ~FramePresenter();
    FramePresenter(const FramePresenter&) = delete;
    FramePresenter& operator=(const FramePresenter&) = delete;

    // Leaves the frame bound for drawing again.
    void Present(const FrameTarget& frame, int windowWidth, int windowHeight) const;
    // Draws the frame over the whole of the drawing target now bound, of that size.
    void DrawOnto(const FrameTarget& frame, int targetWidth, int targetHeight) const;

private:
    ShaderProgram shader_;
    int windowSize_;
    unsigned vertexArray_ = 0;  // the triangle's corners come from gl_VertexID alone
};

}  // namespace ashfront
