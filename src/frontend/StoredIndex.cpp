#include "frontend/StoredIndex.h"

#include <algorithm>
#include <string>

#include "platform/services/AppShell.h"
#include "platform/services/Host.h"
#include "platform/services/PrefStore.h"

namespace ashfront {

std::int32_t StoredIndex::Read(Host& host, std::string_view key, std::size_t count) {
    const std::int32_t stored = host.prefs().GetInt(key, 0);
    const auto last = static_cast<std::int32_t>(std::min<std::size_t>(count, INT32_MAX)) - 1;
    const std::int32_t nearest = std::clamp(stored, 0, std::max(last, 0));
    if (nearest != stored)
        host.shell().Warn("The stored \"" + std::string(key) + "\" " + std::to_string(stored) + " is not a position of a " +
                          std::to_string(count) + "-entry catalogue; it reads as " + std::to_string(nearest));
    return nearest;
}

}  // namespace ashfront
