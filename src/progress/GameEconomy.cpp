/*
 * Reads and changes the stored balances, then notifies the listeners. The notice follows the
 * write, so a listener that reads a balance back sees the new sum.
 */
#include "progress/GameEconomy.h"

#include "platform/services/Host.h"
#include "platform/services/PrefStore.h"
#include "progress/SaturatingInt.h"
#include "progress/StoredInt.h"

namespace ashfront {

std::int32_t GameEconomy::Balance(std::string_view key) const { return host().prefs().GetInt(key, 0); }

void GameEconomy::Add(std::string_view key, std::int32_t amount) {
    AddToStoredInt(host().prefs(), key, amount);
    balancesChanged_.Notify();
}

void GameEconomy::Subtract(std::string_view key, std::int32_t amount) {
    // Widened before negating, because the lowest 32-bit value has no positive counterpart in 32
    // bits.
    AddToStoredInt(host().prefs(), key, -std::int64_t{amount});
    balancesChanged_.Notify();
}

void GameEconomy::AddStar(int s) {
    const std::int32_t total = SaturatingAdd(Balance(StaticKey::Star), s);
    // All or nothing: with 103 stars, adding 3 makes 106, so none are added.
    if (total > kStarCap) return;
    host().prefs().SetInt(StaticKey::Star, total);
    balancesChanged_.Notify();
}

}  // namespace ashfront
