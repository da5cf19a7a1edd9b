/*
 * Keeps one value per axis name, limited to -1 to 1 when written; an unset axis reads 0.
 */
#include "host/InputState.h"

#include <algorithm>

namespace ashfront {

float InputState::GetAxis(std::string_view name) const {
    auto found = axes_.find(name);
    return found == axes_.end() ? 0.0f : found->second;
}

void InputState::SetAxis(std::string name, float value) { axes_[std::move(name)] = std::clamp(value, -1.0f, 1.0f); }

}  // namespace ashfront
