/*
 * Opens SDL's video, then a window with an OpenGL context on it, trying desktop core 3.3 first and
 * ES 3.0 second. The attempt that succeeds decides which shader header is handed out later. Once
 * constructed, the object holds a live window and context, which the other methods use without
 * checking, and the destructor takes them down.
 */
#include "desktop/GlContext.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <stdexcept>

namespace ashfront {

namespace {

std::runtime_error SdlFailure(const std::string& what) { return std::runtime_error(what + ": " + SDL_GetError()); }

void AskForContext(int profile, int major, int minor) {
    // Clears whatever an earlier attempt set, so each request starts from SDL's defaults.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

}  // namespace

GlContext::GlContext(const Settings& settings) {
    // SDL picks its driver while the video subsystem starts, so the hint has to come first.
    if (!settings.visible && !std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw SdlFailure("cannot start SDL's video");
    // With no display SDL falls back to drawing off screen; a player asking for a window would
    // then stare at nothing, so say so instead (SDL_VIDEODRIVER=offscreen still asks for it).
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (settings.visible && !std::getenv("SDL_VIDEODRIVER") && (driver == "offscreen" || driver == "dummy")) {
        // A constructor that throws never reaches the destructor, so the subsystem is closed by
        // hand here.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("no display to open a window on");
    }

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= settings.visible ? SDL_WINDOW_RESIZABLE : SDL_WINDOW_HIDDEN;
    struct Attempt {
        int profile, major, minor;
        bool embedded;
    };
    for (const Attempt attempt : {Attempt{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, false},
                                  Attempt{SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true}}) {
        // SDL applies these attributes when it creates the window, so each attempt sets them first
        // and gets a new window.
        AskForContext(attempt.profile, attempt.major, attempt.minor);
        window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   settings.width, settings.height, flags);
        if (!window_) break;
        context_ = SDL_GL_CreateContext(window_);
        if (context_) {
            embedded_ = attempt.embedded;
            break;
        }
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (!context_) {
        const std::runtime_error failure = SdlFailure(window_ ? "no OpenGL 3.3 or ES 3.0 context" : "cannot open a window");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw failure;
    }
    // An interval of -1 asks for adaptive vsync; where that is refused, plain vsync is used.
    if (settings.visible && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    visible_ = settings.visible;
}

GlContext::~GlContext() {
    // Reverse order of creation: the context needs its window, and both need the video subsystem.
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

const char* GlContext::shaderHeader() const {
    // GLSL wants the version line before anything else, and ES fragment shaders have no default
    // float precision.
    return embedded_ ? "#version 300 es\nprecision mediump float;\n" : "#version 330 core\n";
}

std::string GlContext::description() const {
    // glGetString can return null, which std::string must not be given.
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return std::string(renderer ? renderer : "?") + ", " + (version ? version : "?");
}

Vector2 GlContext::drawableSize() const {
    int width = 0, height = 0;
    // On a display scaled by two, a 1280 by 720 window reports 2560 by 1440 here.
    SDL_GL_GetDrawableSize(window_, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

void GlContext::Present() const { SDL_GL_SwapWindow(window_); }

void GlContext::ToggleFullscreen() {
    // The mode is read from the window itself, so no separate flag can fall out of step.
    const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace ashfront
