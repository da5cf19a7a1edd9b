/*
 * Parses the selected UI object's whole name as a decimal index, and warns and returns nothing
 * when that fails.
 */
#include "frontend/PressedRow.h"

#include <charconv>
#include <string>

#include "platform/objects/GameObject.h"
#include "platform/services/AppShell.h"
#include "platform/services/Host.h"
#include "platform/services/UiEvents.h"

namespace ashfront {

std::optional<std::int32_t> PressedRow::Index(Host& host) {
    const GameObject* selected = host.ui().selectedObject();
    if (!selected) {
        host.shell().Warn("A row handler ran with no UI object selected");
        return std::nullopt;
    }
    const std::string& name = selected->name();
    std::int32_t index = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), index);
    // The parse must also use up the whole name: "12" gives 12, but "12a" stops before the end and
    // is refused. The index is not checked against any list's length.
    if (error != std::errc() || end != name.data() + name.size()) {
        host.shell().Warn("A row handler ran for \"" + name + "\", which is not a row button");
        return std::nullopt;
    }
    return index;
}

}  // namespace ashfront
