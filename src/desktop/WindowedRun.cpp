#include "desktop/WindowedRun.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <thread>

#include "desktop/DeviceInput.h"
#include "desktop/GameView.h"
#include "host/HostRuntime.h"

namespace ashfront {

namespace {

// A frame longer than this (a stall, a dragged window) counts as this long, so the game never
// jumps ahead.
constexpr float kLongestFrame = 0.1f;
// About 60 frames a second, used when the swap interval is zero and presenting doesn't wait for
// the display.
constexpr auto kFrameWithoutSync = std::chrono::microseconds(16667);

// Owns SDL's game controller subsystem for the run.
class ControllerSubsystem {
public:
    // A failed start is only remembered, so the game runs on without controllers and the
    // destructor doesn't quit a subsystem that never started.
    ControllerSubsystem() : started_(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {}
    ~ControllerSubsystem() {
        if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    ControllerSubsystem(const ControllerSubsystem&) = delete;
    ControllerSubsystem& operator=(const ControllerSubsystem&) = delete;

private:
    bool started_;
};

}  // namespace

int WindowedRun::Run() {
    HostRuntime& host = host_;
    // Touches arrive as touches only; the device input tells them from the mouse itself.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    const Vector2 screen = host.uiSystem().screenSize();
    GlContext::Settings settings;
    settings.width = static_cast<int>(screen.x);
    settings.height = static_cast<int>(screen.y);
    settings.visible = true;
    GameView view(host, artFolder_, settings);
    const ControllerSubsystem controllers;
    DeviceInput input(host);
    host.shellService().Log(LogLevel::Info, "drawing with " + view.context().description());

    const auto fitScreen = [&] {
        // The game's screen is the window's drawable area, pixel for pixel.
        const Vector2 drawable = view.context().drawableSize();
        int width = 0, height = 0;
        SDL_GetWindowSize(view.context().window(), &width, &height);
        if (drawable.x < 1.0f || drawable.y < 1.0f || width < 1 || height < 1) return;
        host.uiSystem().SetScreenSize(drawable);
        input.SetPointScale({drawable.x / static_cast<float>(width), drawable.y / static_cast<float>(height)});
    };
    fitScreen();

    const bool synced = SDL_GL_GetSwapInterval() != 0;
    auto last = std::chrono::steady_clock::now();
    bool focused = true;
    while (!host.shellService().quitRequested()) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) {
                host.shellService().Quit();
            } else if (event.type == SDL_WINDOWEVENT) {
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) fitScreen();
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    focused = false;
                    input.FocusLost();
                }
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focused = true;
            } else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
                view.context().ToggleFullscreen();
            } else {
                input.Handle(event);
            }
        }
        const auto now = std::chrono::steady_clock::now();
        const float seconds = std::min(std::chrono::duration<float>(now - last).count(), kLongestFrame);
        last = now;

        input.Apply(seconds);
        SDL_SetRelativeMouseMode(focused && input.wantsPointerCaptured() ? SDL_TRUE : SDL_FALSE);
        input.SetPointerCaptured(SDL_GetRelativeMouseMode() == SDL_TRUE);
        host.RunFrame(seconds);
        view.renderer().Draw(input.pointer(), seconds, input.overlay());
        // A frame not presented waits for no vertical sync, so it waits out its time here.
        const bool presented = view.renderer().Present();
        if (!synced || !presented) std::this_thread::sleep_until(now + kFrameWithoutSync);
    }
    return host.shellService().exitCode();
}

}  // namespace ashfront
