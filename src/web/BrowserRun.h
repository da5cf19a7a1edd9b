#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/automation/AutomationServer.h"
#include "render/RenderScaleGovernor.h"
#include "render/Renderer.h"
#include "web/BrowserInput.h"
#include "web/CanvasLayer.h"
#include "web/StbTextRasteriser.h"

namespace ashfront {

class HostRuntime;

// The started game in the page: on every animation frame, the page's events into the game's
// input, a frame of the game, then the frame drawn: a level onto its own canvas at the level's
// render scale, shown only while there is one, and the HUD, the menus and the touch controls onto
// the canvas over it, which fills the page at the device pixel ratio and lays the game out anew
// when the phone turns. The page's automation entry answers one command line at a time; under
// automation only its step and until move time, and the canvases show the game as it stands,
// drawn again after each command.
//
// A phone's browser may take a WebGL context away (another app wanted the GPU): the game then
// stands still, a level being played pauses, and once the context is back its renderer is made
// afresh, with every GL object it owns, and draws the frame as before. The page hears when a
// level opens, starts and ends and when one is won, and gets a goodbye screen when the game quits.
class BrowserRun {
public:
    // Throws std::runtime_error when there is no WebGL 2 context or the typeface is missing.
    BrowserRun(HostRuntime& host, const std::filesystem::path& artFolder, const std::filesystem::path& typeface,
               bool automation);

    // What moves the game on at each animation frame, given the frame's seconds: by default the
    // page's input and a frame of the game; the autoplay bot takes it over. A runner that answers
    // false is done, and hands the frames back to the page's input. Not under automation.
    using FrameRunner = std::function<bool(float seconds)>;
    void HandFramesTo(FrameRunner runner) { runFrame_ = std::move(runner); }
    // What says that the level being played has been won (its results are up): the game's own
    // knowledge, which the back end does not hold. The page hears of each win.
    void TellWinsBy(std::function<bool()> levelWon) { levelWon_ = std::move(levelWon); }

    // Hands the frames to the browser's animation loop; returns at once.
    void Start();
    // Another tab has taken the game over: a level being played pauses, as for a hidden page,
    // and the frames stop (the page covers the canvas with its own screen). Automation still
    // answers.
    void Stop();
    // The browser's back button or gesture, which the page holds while a level or the featured
    // game is open.
    void Back() { input_.GoBack(); }
    std::int64_t framesDrawn() const { return framesDrawn_; }
    // The share of the screen's pixels, across and down, the level is drawn at now.
    float levelScale() const { return scale_.scale(); }
    // The answer to one automation line (empty for a note), valid until the next call.
    const std::string& Automation(std::string_view line);

private:
    static void OnFrame(void* self);
    static EM_BOOL OnVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);
    static EM_BOOL OnHudContextLost(int type, const void* reserved, void* self);
    static EM_BOOL OnHudContextRestored(int type, const void* reserved, void* self);
    static EM_BOOL OnLevelContextLost(int type, const void* reserved, void* self);
    static EM_BOOL OnLevelContextRestored(int type, const void* reserved, void* self);
    void ContextLost(CanvasLayer& layer);
    void ContextRestored(CanvasLayer& layer);
    bool drawable() const { return level_.drawable() && hud_.drawable(); }
    void Frame();
    // Both canvases drawn, but not yet shown; true when a level was drawn on its own.
    bool DrawLayers(const UiPointer& pointer, float seconds, const OverlayPainter* overlay);
    void PresentLayers();
    // The game's screen is the canvas, pixel for pixel, in the orientation it stands in.
    void FitScreen();
    // Tells the page when a level opens and closes, starts or stops being played, and when one is
    // won.
    void TellPageOfLevel();
    // Draws the level at the scale that holds the frame rate: not under automation, whose
    // pictures must not depend on how fast the machine is.
    void HoldFrameRate(float seconds);
    // Tells the page (Module.onSceneShown) of each scene switched in, so that it fetches the
    // asset packs the next scenes will want once the one before is up.
    void TellPageOfScene();
    // screenshot [FILE]: the frame as it stands, as a PNG data address (and written to FILE).
    void Screenshot(const CommandLine& command, JsonWriter& answer);

    HostRuntime& host_;
    StbTextRasteriser text_;
    // The level's canvas beneath, the HUD's on top.
    CanvasLayer level_;
    CanvasLayer hud_;
    bool levelCanvasShown_ = false;
    // The level's render scale, from the time the phone takes over its level frames.
    RenderScaleGovernor scale_;
    BrowserInput input_;
    AutomationServer automation_;
    bool automated_;
    FrameRunner runFrame_;
    std::int64_t framesDrawn_ = 0;
    // Under automation: a command has run, or the canvas changed size, since it was last drawn.
    bool redraw_ = true;
    std::function<bool()> levelWon_;
    // What the page was last told.
    std::string sceneShown_;
    bool levelOpen_ = false;
    bool levelPlaying_ = false;
    bool wonShown_ = false;
    double lastFrame_ = 0.0;
    std::string answer_;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace ashfront
