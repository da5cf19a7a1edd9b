#include "web/BrowserRun.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <fstream>
#include <utility>

#include "host/automation/CommandError.h"
#include "host/automation/CommandLine.h"
#include "host/automation/JsonWriter.h"
#include "host/HostRuntime.h"
#include "input/LevelControls.h"
#include "platform/kits/ShooterKit.h"
#include "render/GraphicsChoice.h"

namespace ashfront {

namespace {

// A frame longer than this (a tab in the background, a stall) counts as this long, so the game
// never jumps ahead.
constexpr double kLongestFrameSeconds = 0.1;

std::string Base64(const std::vector<std::uint8_t>& bytes) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    // Every started group of three bytes takes four characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t at = 0; at < bytes.size(); at += 3) {
        // Three bytes form 24 bits, cut below into four 6-bit digits. Bytes past the end count as
        // zero and their digits become '='. The single byte 0x4D gives "TQ==".
        const std::uint32_t group = (std::uint32_t{bytes[at]} << 16) |
                                    (at + 1 < bytes.size() ? std::uint32_t{bytes[at + 1]} << 8 : 0u) |
                                    (at + 2 < bytes.size() ? std::uint32_t{bytes[at + 2]} : 0u);
        text += kDigits[(group >> 18) & 63];
        text += kDigits[(group >> 12) & 63];
        text += at + 1 < bytes.size() ? kDigits[(group >> 6) & 63] : '=';
        text += at + 2 < bytes.size() ? kDigits[group & 63] : '=';
    }
    return text;
}

// The page's side of the game's moments: it keeps the screen awake while a level is played, asks
// for lasting storage once a level is won, holds the back button while a level or the featured
// game is open, and shows its goodbye screen when the game quits.
EM_JS(void, PageLevelChanged, (int open, int playing, int won), {
    if (Module.onLevelChanged) Module.onLevelChanged(!!open, !!playing, !!won);
});

// The page's safe area in CSS pixels: left, top, right, bottom.
EM_JS(void, PageSafeArea, (float* insets), {
    const sides = Module.safeArea ? Module.safeArea() : [0, 0, 0, 0];
    for (let i = 0; i < 4; ++i) HEAPF32[(insets >> 2) + i] = sides[i];
});

EM_JS(void, PageSceneShown, (const char* name), {
    if (Module.onSceneShown) Module.onSceneShown(UTF8ToString(name));
});

EM_JS(void, PageGameQuit, (), {
    if (Module.onGameQuit) Module.onGameQuit();
});

EM_JS(void, PageGameStopped, (const char* why), {
    if (Module.onGameStopped) Module.onGameStopped(UTF8ToString(why));
});

// The level's canvas is shown only under a level: beneath a menu it would be composed for nothing.
EM_JS(void, PageShowCanvas, (const char* canvas, int shown), {
    document.querySelector(UTF8ToString(canvas)).style.visibility = shown ? "visible" : "hidden";
});

// The picture the page shows, as the browser composes it: the level's canvas stretched over the
// screen, and the HUD's over it, as RGBA, top row first. Only before the frame's callback
// returns, while both canvases still hold what was drawn.
EM_JS(void, PageComposeLayers, (const char* level, const char* hud, int width, int height, std::uint8_t* rgba), {
    const picture = document.createElement("canvas");
    picture.width = width;
    picture.height = height;
    const context = picture.getContext("2d");
    context.drawImage(document.querySelector(UTF8ToString(level)), 0, 0, width, height);
    context.drawImage(document.querySelector(UTF8ToString(hud)), 0, 0, width, height);
    HEAPU8.set(context.getImageData(0, 0, width, height).data, rgba);
});

}  // namespace

BrowserRun::BrowserRun(HostRuntime& host, const std::filesystem::path& artFolder, const std::filesystem::path& typeface,
                       bool automation)
    : host_(host),
      text_(typeface),
      level_(CanvasSurface::kLevelCanvas, CanvasSurface::Kind::Solid, Renderer::Layer::Level, text_, artFolder, host),
      hud_(CanvasSurface::kCanvas, CanvasSurface::Kind::SeeThrough, Renderer::Layer::OverLevel, text_, artFolder, host),
      input_(host, CanvasSurface::kCanvas),
      automation_(host),
      automated_(automation) {
    automation_.AddCommand("screenshot", [this](const CommandLine& command, JsonWriter& answer) { Screenshot(command, answer); });
    hud_.surface().MakeCurrent();
    host_.shellService().Log(LogLevel::Info, "drawing with " + hud_.surface().description());
    PageShowCanvas(CanvasSurface::kLevelCanvas, levelCanvasShown_);
    FitScreen();
}

void BrowserRun::Start() {
    emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibility);
    emscripten_set_webglcontextlost_callback(CanvasSurface::kCanvas, this, EM_FALSE, OnHudContextLost);
    emscripten_set_webglcontextrestored_callback(CanvasSurface::kCanvas, this, EM_FALSE, OnHudContextRestored);
    emscripten_set_webglcontextlost_callback(CanvasSurface::kLevelCanvas, this, EM_FALSE, OnLevelContextLost);
    emscripten_set_webglcontextrestored_callback(CanvasSurface::kLevelCanvas, this, EM_FALSE, OnLevelContextRestored);
    lastFrame_ = emscripten_get_now();
    emscripten_set_main_loop_arg(OnFrame, this, 0, EM_FALSE);
}

void BrowserRun::OnFrame(void* self) { static_cast<BrowserRun*>(self)->Frame(); }

EM_BOOL BrowserRun::OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
    // A hidden page is a phone's app sent to the background: a level being played pauses.
    if (event->hidden) static_cast<BrowserRun*>(self)->input_.FocusLost();
    return EM_FALSE;
}

EM_BOOL BrowserRun::OnHudContextLost(int, const void*, void* self) {
    auto& run = *static_cast<BrowserRun*>(self);
    run.ContextLost(run.hud_);
    return EM_TRUE;  // tells the browser the page will restore the context
}

EM_BOOL BrowserRun::OnHudContextRestored(int, const void*, void* self) {
    auto& run = *static_cast<BrowserRun*>(self);
    run.ContextRestored(run.hud_);
    return EM_TRUE;
}

EM_BOOL BrowserRun::OnLevelContextLost(int, const void*, void* self) {
    auto& run = *static_cast<BrowserRun*>(self);
    run.ContextLost(run.level_);
    return EM_TRUE;
}

EM_BOOL BrowserRun::OnLevelContextRestored(int, const void*, void* self) {
    auto& run = *static_cast<BrowserRun*>(self);
    run.ContextRestored(run.level_);
    return EM_TRUE;
}

void BrowserRun::ContextLost(CanvasLayer& layer) {
    input_.FocusLost();
    layer.Lose();
    host_.shellService().Log(LogLevel::Info, std::string("the browser took the WebGL context of ") +
                                                 layer.surface().canvas() + " away: the game waits for it");
}

void BrowserRun::ContextRestored(CanvasLayer& layer) {
    try {
        layer.Restore();
        redraw_ = true;
        host_.shellService().Log(LogLevel::Info, std::string("the WebGL context of ") + layer.surface().canvas() +
                                                     " is back: drawing again");
    } catch (const std::exception& error) {
        host_.shellService().Log(LogLevel::Error, std::string("could not draw again after the WebGL context of ") +
                                                      layer.surface().canvas() + " came back: " + error.what());
    }
}

void BrowserRun::Stop() {
    input_.FocusLost();
    emscripten_pause_main_loop();
}

void BrowserRun::TellPageOfLevel() {
    // The page holds the back button for the featured game's window as for a level: going back
    // closes the window instead of leaving the page.
    const bool open = ShooterKit::FindPlayer(host_.world()) != nullptr || LevelControls::FeaturedGameShown(host_);
    const bool playing = LevelControls::Playing(host_) != nullptr;
    const bool won = levelWon_ ? levelWon_() : false;
    if (open == levelOpen_ && playing == levelPlaying_ && won == wonShown_) return;
    levelOpen_ = open;
    levelPlaying_ = playing;
    wonShown_ = won;
    PageLevelChanged(open, playing, won);
}

void BrowserRun::TellPageOfScene() {
    const std::string& active = host_.sceneManager().activeSceneName();
    if (active == sceneShown_) return;
    sceneShown_ = active;
    PageSceneShown(active.c_str());
}

void BrowserRun::FitScreen() {
    CanvasSurface& surface = hud_.surface();
    surface.FitToPage();
    const Vector2 drawable = surface.drawableSize();
    const Vector2 css = surface.cssSize();
    if (drawable.x < 1.0f || drawable.y < 1.0f || css.x < 1.0f) return;
    if (drawable.x != host_.uiSystem().screenSize().x || drawable.y != host_.uiSystem().screenSize().y) {
        host_.uiSystem().SetScreenSize(drawable);
        redraw_ = true;
        host_.shellService().SetOrientation(drawable.y > drawable.x ? AppShell::Orientation::Portrait
                                                                     : AppShell::Orientation::Landscape);
    }
    const float ratio = drawable.x / css.x;
    float cssInsets[4] = {};
    PageSafeArea(cssInsets);
    const UiSystem::Insets insets{cssInsets[0] * ratio, cssInsets[1] * ratio, cssInsets[2] * ratio, cssInsets[3] * ratio};
    if (insets != host_.uiSystem().safeArea()) {
        host_.uiSystem().SetSafeArea(insets);
        redraw_ = true;
    }
    input_.SetPointScale(ratio);
}

void BrowserRun::Frame() {
    const double now = emscripten_get_now();
    const auto seconds = static_cast<float>(std::min((now - lastFrame_) / 1000.0, kLongestFrameSeconds));
    lastFrame_ = now;
    FitScreen();
    if (const ShellService& shell = host_.shellService(); shell.quitRequested()) {
        emscripten_cancel_main_loop();
        // A page cannot close its tab: it says goodbye and offers another game instead; a run
        // stopped by a fault says why on the page, not only on the console.
        if (shell.exitCode() == 0)
            PageGameQuit();
        else
            PageGameStopped(shell.quitReason().c_str());
        return;
    }
    // Without its contexts the game stands still until the browser gives them back.
    if (!drawable()) return;
    TellPageOfLevel();
    TellPageOfScene();
    if (!automated_ && runFrame_) {
        if (!runFrame_(seconds)) runFrame_ = nullptr;
    } else if (!automated_) {
        input_.Apply(seconds);
        host_.RunFrame(seconds);
    } else if (!std::exchange(redraw_, false)) {
        // Under automation the game stands still between commands: drawing the same picture on
        // every animation frame would keep the page from taking the client's next command or
        // touch for the whole of a drawn frame. A touch shows with the next command's picture.
        return;
    }
    if (!automated_) HoldFrameRate(seconds);
    DrawLayers(input_.pointer(), automated_ ? 0.0f : seconds, input_.overlay());
    PresentLayers();
    ++framesDrawn_;
}

bool BrowserRun::DrawLayers(const UiPointer& pointer, float seconds, const OverlayPainter* overlay) {
    const bool level = LevelPainter::HasView(host_.world());
    if (level != levelCanvasShown_) {
        levelCanvasShown_ = level;
        PageShowCanvas(CanvasSurface::kLevelCanvas, level);
    }
    if (level) {
        Renderer& renderer = level_.Use();
        // The browser stretches the canvas over the screen, as it composes the page.
        const Vector2 screen = host_.uiSystem().screenSize();
        const float scale = renderer.LevelRenderScale();
        level_.surface().SetPixelSize(std::max(1, static_cast<int>(std::lround(screen.x * scale))),
                                      std::max(1, static_cast<int>(std::lround(screen.y * scale))));
        renderer.Draw({}, seconds);
    }
    hud_.Use().Draw(pointer, seconds, overlay);
    return level;
}

void BrowserRun::PresentLayers() {
    if (levelCanvasShown_) level_.Use().Present();
    hud_.Use().Present();
}

void BrowserRun::HoldFrameRate(float seconds) {
    Renderer& renderer = level_.Use();
    scale_.SetCeiling(renderer.QualityScale());
    if (LevelPainter::HasView(host_.world()))
        scale_.LevelFrame(seconds);
    else
        scale_.NoLevel();
    if (GraphicsChoice::FallBackToLow(scale_, host_.prefs()))
        host_.shellService().Log(LogLevel::Info, "graphics: the level cannot hold its frame rate at the lowest render scale, "
                                                 "so Low is chosen (the settings screen can choose High again)");
    renderer.SetLevelScale(scale_.scale());
}

const std::string& BrowserRun::Automation(std::string_view line) {
    // The answer lives in a member because the caller gets a reference to it.
    answer_ = automation_.Answer(line).value_or(std::string());
    redraw_ = true;
    // Time moved inside the command: the canvas shows where it has got to.
    FitScreen();
    return answer_;
}

void BrowserRun::Screenshot(const CommandLine& command, JsonWriter& answer) {
    if (!drawable()) throw CommandError("the browser has taken the WebGL context away");
    FitScreen();
    const bool level = DrawLayers({}, 0.0f, nullptr);
    Renderer& hud = hud_.Use();
    const int width = hud.width(), height = hud.height();
    if (level) {
        pixels_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
        PageComposeLayers(CanvasSurface::kLevelCanvas, CanvasSurface::kCanvas, width, height, pixels_.data());
    } else {
        hud.Capture(pixels_);
    }
    std::vector<std::uint8_t> png;
    const auto append = [](void* into, void* data, int size) {
        auto& bytes = *static_cast<std::vector<std::uint8_t>*>(into);
        bytes.insert(bytes.end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
    };
    if (!stbi_write_png_to_func(append, &png, width, height, 4, pixels_.data(), width * 4))
        throw CommandError("the frame could not be encoded as PNG");
    if (const std::string_view file = command.TextFrom(0); !file.empty()) {
        std::ofstream out{std::filesystem::path(file), std::ios::binary};
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        if (!out) throw CommandError("cannot write " + std::string(file));
    }
    answer.Field("width", width).Field("height", height).Field("dataUrl", "data:image/png;base64," + Base64(png));
    PresentLayers();
}

}  // namespace ashfront
