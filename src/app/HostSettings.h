#pragma once

#include <filesystem>

#include "app/LaunchOptions.h"
#include "host/HostRuntime.h"

namespace ashfront {

// What the host of a run is given from its options, in a window, headless or in a page; each
// back end then adds its own sound card and way of opening addresses.
HostRuntime::Settings HostSettings(const LaunchOptions& options, const std::filesystem::path& assets,
                                   const std::filesystem::path& dataDir);

}  // namespace ashfront
