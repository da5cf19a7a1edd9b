#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/ads/LocalAdService.h"
#include "host/UiSystem.h"
#include "host/World.h"
#include "platform/services/AppShell.h"

namespace ashfront {

// What the command line asks of this run.
struct LaunchOptions {
    bool headless = false;
    bool automation = false;
    bool verbose = false;
    bool showHelp = false;
    bool showVersion = false;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> assets;
    std::uint32_t seed = 0;
    World::StartOrder startOrder = World::StartOrder::Declared;
    AppShell::Orientation orientation = AppShell::Orientation::Landscape;
    // The screen's edges a phone keeps for itself, in screen pixels; a browser's page reads its own.
    std::optional<UiSystem::Insets> safeArea;
    // Adverts close and complete at once under automation and autoplay unless asked otherwise.
    std::optional<LocalAdService::Mode> adMode;
    bool autoplay = false;
    // The promotion server's base address (a test or demo server), and an authority to trust.
    std::optional<std::string> promoUrl;
    std::optional<std::filesystem::path> caFile;

    LocalAdService::Mode effectiveAdMode() const {
        return adMode.value_or(automation || autoplay ? LocalAdService::Mode::Instant : LocalAdService::Mode::Manual);
    }

    // Throws std::invalid_argument with a message fit for the player.
    static LaunchOptions Parse(const std::vector<std::string>& arguments);
    static std::string Usage();
};

}  // namespace ashfront
