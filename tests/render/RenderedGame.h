#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "desktop/GameView.h"
#include "render/PngFile.h"
#include "support/TestHost.h"

namespace ashfront::testing {

// The real game in the test process, drawn off screen: a way through its screens the way a
// player takes them, and its frames as pictures.
class RenderedGame {
public:
    // Adverts end at once unless `adverts` leaves them on screen to be drawn (ManualUnpaced
    // for an interstitial asked for before the game has run a while).
    explicit RenderedGame(AppShell::Orientation orientation = AppShell::Orientation::Landscape,
                          LocalAdService::Mode adverts = LocalAdService::Mode::Instant);
    ~RenderedGame();
    RenderedGame(const RenderedGame&) = delete;
    RenderedGame& operator=(const RenderedGame&) = delete;

    TestHost& test() { return test_; }
    HostRuntime& host() { return test_.host(); }

    // From the splash through the advert consent to the main menu.
    void ToMenu();
    // Into level `level` (counted from 1) of a story (counted from 0), the way the play buttons
    // lead there.
    void ToLevel(int level, int story = 0);
    // Presses the reachable button with that click handler; fails the test when there is none.
    void Press(const std::string& handler);
    void RunUntilScene(const std::string& scene, int mostFrames = 6000);

    // Draws the game as it stands; the renderer's own effects (flashes, blasts) age by seconds.
    PngFile::Pixels Shoot(float seconds = 0.0f);
    GameView& view();

private:
    // A data folder of its own, so the advert consent and the promotion cache start empty.
    std::filesystem::path dataDir_;
    TestHost test_;
    std::unique_ptr<GameView> view_;
};

}  // namespace ashfront::testing
