/*
 * Carries the parsed options and the two folders over into the host's settings, leaving at its
 * default whatever it does not set.
 */
#include "app/HostSettings.h"

namespace ashfront {

HostRuntime::Settings HostSettings(const LaunchOptions& options, const std::filesystem::path& assets,
                                   const std::filesystem::path& dataDir) {
    HostRuntime::Settings settings;
    settings.assets = assets;
    settings.startOrder = options.startOrder;
    settings.shell.verbose = options.verbose;
    settings.shell.seed = options.seed;
    settings.shell.orientation = options.orientation;
    settings.shell.openUrlsForReal = !options.headless;
    settings.dataDir = dataDir;
    settings.adMode = options.effectiveAdMode();
    // Resolved against the working directory now, so a later change of directory cannot alter
    // which file is meant.
    if (options.caFile) settings.web.caFile = std::filesystem::absolute(*options.caFile);
    return settings;
}

}  // namespace ashfront
