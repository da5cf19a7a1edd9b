#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/AppShell.h"

namespace ashfront {

// The desktop shell: log lines to stderr and to a bounded buffer that automation reads, the
// web addresses opened, the time scale and a seeded random source.
class ShellService final : public AppShell {
public:
    struct Settings {
        bool verbose = false;
        // Hands an address to the player's browser: empty when it was handed on, else why not.
        // Without one (headless runs, tests) addresses are only recorded.
        std::function<std::string(const std::string&)> openInBrowser;
        std::uint32_t seed = 0;
        Orientation orientation = Orientation::Landscape;
        // Tests stand in other builds: an iPhone one, or one whose identifier was never set.
        Platform platform = Platform::Desktop;
        std::string appIdentifier = "com.velmarin.ashfront";
    };
    struct LogLine {
        LogLevel level;
        std::string text;
    };

    explicit ShellService(Settings settings);

    void Log(LogLevel level, std::string_view text) override;
    bool debugLogging() const override { return settings_.verbose; }
    void Quit() override { quitRequested_ = true; }
    void OpenURL(std::string_view url) override;
    std::string_view appIdentifier() const override { return settings_.appIdentifier; }
    Platform platform() const override { return settings_.platform; }
    Orientation orientation() const override { return settings_.orientation; }
    // A phone turned on its side: the back end follows the screen it is shown on.
    void SetOrientation(Orientation orientation) { settings_.orientation = orientation; }
    // 0 while time is held, whatever the game last set; that setting comes back when the hold ends.
    float timeScale() const override { return timeHeld_ ? 0.0f : timeScale_; }
    void SetTimeScale(float scale) override;
    int RandomRange(int minInclusive, int maxExclusive) override;

    // Holds the game still while something covers it, as a phone does under a full-screen
    // advert; the time scale the game sets meanwhile is kept for when the hold ends.
    void HoldTime(bool held) { timeHeld_ = held; }
    bool timeHeld() const { return timeHeld_; }

    bool quitRequested() const { return quitRequested_; }
    // Quits with a status for the process to end with, and why when it is a fault; a plain Quit
    // ends it with 0.
    void QuitWith(int exitCode, std::string why = {}) {
        exitCode_ = exitCode;
        quitReason_ = std::move(why);
        quitRequested_ = true;
    }
    int exitCode() const { return exitCode_; }
    // Why the run stopped, for a back end with no standard error to show it on (a page).
    const std::string& quitReason() const { return quitReason_; }
    // Lines and addresses since the last call.
    std::vector<LogLine> TakeLogLines();
    std::vector<std::string> TakeOpenedUrls();

private:
    static constexpr std::size_t kLogCapacity = 2000;

    Settings settings_;
    float timeScale_ = 1.0f;
    bool timeHeld_ = false;
    bool quitRequested_ = false;
    int exitCode_ = 0;
    std::string quitReason_;
    std::mt19937 random_;
    std::deque<LogLine> recent_;
    std::vector<std::string> opened_;
};

}  // namespace ashfront
