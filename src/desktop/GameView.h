#pragma once

#include <filesystem>

#include "desktop/GlContext.h"
#include "desktop/SdlTextRasteriser.h"
#include "render/Renderer.h"

namespace ashfront {

class HostRuntime;

// What the game is seen through on the desktop: an OpenGL context, in a window or off screen, and
// the renderer drawing into it with SDL_ttf's text.
class GameView {
public:
    // Throws std::runtime_error when no context can be had or the renderer cannot start.
    GameView(HostRuntime& host, const std::filesystem::path& artFolder, const GlContext::Settings& settings)
        : context_(settings), renderer_(context_, text_, artFolder, host) {}

    GlContext& context() { return context_; }
    Renderer& renderer() { return renderer_; }

private:
    GlContext context_;
    SdlTextRasteriser text_;
    Renderer renderer_;
};

}  // namespace ashfront
