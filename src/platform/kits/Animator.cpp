/*
 * Integers and triggers live in lists searched by name, which gain an entry when a name not yet
 * held is set.
 */
#include "platform/kits/Animator.h"

#include <algorithm>

namespace ashfront {

void Animator::SetInteger(std::string_view name, std::int32_t value) {
    for (auto& [parameter, current] : integers_) {
        if (parameter == name) {
            current = value;
            return;
        }
    }
    integers_.emplace_back(std::string(name), value);
}

std::int32_t Animator::GetInteger(std::string_view name) const {
    for (const auto& [parameter, value] : integers_)
        if (parameter == name) return value;
    // A name never set reads the same as one set to 0.
    return 0;
}

void Animator::SetTrigger(std::string_view name) {
    // Two sets before a consume leave one entry, so erasing a single match clears the trigger.
    if (!IsTriggerSet(name)) triggers_.emplace_back(name);
}

bool Animator::IsTriggerSet(std::string_view name) const {
    return std::find(triggers_.begin(), triggers_.end(), name) != triggers_.end();
}

bool Animator::ConsumeTrigger(std::string_view name) {
    auto found = std::find(triggers_.begin(), triggers_.end(), name);
    if (found == triggers_.end()) return false;
    triggers_.erase(found);
    return true;
}

}  // namespace ashfront
