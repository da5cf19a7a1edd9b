/*
 * Finds payments by comparing stored balances with remembered ones; Watch sets the baseline and
 * each Launch moves it.
 */
#include "shell/RewardFlights.h"

#include <string>

#include "platform/objects/GameObject.h"
#include "platform/services/Host.h"
#include "platform/services/PrefStore.h"
#include "platform/services/UiEvents.h"
#include "platform/ui/RewardFlight.h"

namespace ashfront {

namespace {

// Where a payment with no button behind it starts: a little under the balance it joins.
constexpr Vector2 kFromBelow{0.0f, -160.0f};

}  // namespace

void RewardFlights::Watch(std::initializer_list<Balance> balances, Host& host) {
    watched_.clear();
    // Starting from the stored value keeps existing balances from flying as payments.
    for (const Balance& balance : balances) watched_.push_back({balance, host.prefs().GetInt(balance.key, 0)});
}

void RewardFlights::Launch(Host& host) {
    const PrefStore& prefs = host.prefs();
    UiEvents& ui = host.ui();
    const GameObject* pressed = ui.selectedObject();
    if (pressed && !pressed->activeInHierarchy()) pressed = nullptr;
    for (Watched& watched : watched_) {
        const std::int32_t now = prefs.GetInt(watched.balance.key, 0);
        // Widened first, because the difference of two 32-bit values can overflow.
        const std::int64_t paid = std::int64_t{now} - watched.shown;
        // Updated for charges and hidden labels too: going from 100 to 60 to 80 shows "+20", and a
        // payment nobody saw is not shown later.
        watched.shown = now;
        if (paid <= 0) continue;
        for (const Ref<Label>& shown : watched.balance.labels) {
            Label* label = shown.get();
            if (!label || !label->gameObject().activeInHierarchy()) continue;
            const auto from = pressed ? ui.OffsetBetween(*pressed, label->gameObject()) : std::nullopt;
            RewardFlight::Launch(*label, "+" + std::to_string(paid), from.value_or(kFromBelow));
        }
    }
}

}  // namespace ashfront
