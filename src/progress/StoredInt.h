#pragma once

#include <cstdint>
#include <string_view>

#include "platform/services/PrefStore.h"
#include "progress/SaturatingInt.h"

namespace ashfront {

// Every stored count and balance grows the same way: read it (a missing key is 0), add with
// saturation at the 32-bit limits, and write the sum straight back. Returns what was written.
inline std::int32_t AddToStoredInt(PrefStore& prefs, std::string_view key, std::int64_t amount) {
    const std::int32_t sum = SaturatingAdd(prefs.GetInt(key, 0), amount);
    prefs.SetInt(key, sum);
    return sum;
}

}  // namespace ashfront
