/*
 * Reads a saved index and brings it into the range a catalogue allows. The value is first clamped
 * to the catalogue, then moved to the nearest position the caller's predicate accepts. The
 * preference itself is not rewritten, so a bad value warns again at each read.
 */
#include "frontend/StoredIndex.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/services/AppShell.h"
#include "platform/services/Host.h"
#include "platform/services/PrefStore.h"

namespace ashfront {

namespace {

// An empty catalogue gives -1. The count is capped before the cast so that it fits 32 bits.
std::int32_t LastPosition(std::size_t count) { return static_cast<std::int32_t>(std::min<std::size_t>(count, INT32_MAX)) - 1; }

// The choosable position nearest to `from` (itself a position), the lower first at equal distance.
std::optional<std::int32_t> NearestChoosable(std::int32_t from, std::int32_t last,
                                             const std::function<bool(std::size_t)>& choosable) {
    // From 3 with last 5 the order is 3, 2, 4, 1, 5, 0; positions outside the range are skipped.
    // The 64-bit sums cannot overflow, and a last of -1 ends the search at once.
    for (std::int64_t distance = 0; distance <= last; ++distance) {
        for (const std::int64_t position : {std::int64_t{from} - distance, std::int64_t{from} + distance})
            if (position >= 0 && position <= last && choosable(static_cast<std::size_t>(position)))
                return static_cast<std::int32_t>(position);
    }
    return std::nullopt;
}

}  // namespace

std::int32_t StoredIndex::Read(Host& host, std::string_view key, std::size_t count) {
    return Read(host, key, count, [](std::size_t) { return true; });
}

std::int32_t StoredIndex::Read(Host& host, std::string_view key, std::size_t count,
                               const std::function<bool(std::size_t)>& choosable) {
    const std::int32_t stored = host.prefs().GetInt(key, 0);
    const std::int32_t last = LastPosition(count);
    // The upper bound is kept at 0 or more because std::clamp needs its bounds in order, even for
    // an empty catalogue.
    const std::int32_t clamped = std::clamp(stored, 0, std::max(last, 0));
    const std::int32_t nearest = NearestChoosable(clamped, last, choosable).value_or(clamped);
    if (nearest == stored) return nearest;
    const std::string why = clamped == stored ? " cannot be chosen"
                                              : " is not a position of a " + std::to_string(count) + "-entry catalogue";
    host.shell().Warn("The stored \"" + std::string(key) + "\" " + std::to_string(stored) + why + "; it reads as " +
                      std::to_string(nearest));
    return nearest;
}

}  // namespace ashfront
