#pragma once

#include <cstdint>
#include <optional>

namespace ashfront {

class Host;

// The row whose button was just pressed. Every row button of the menu is named with its row's
// index in decimal, so the selected UI object's name tells which one it was.
class PressedRow {
public:
    PressedRow() = delete;

    // None, with a warning, when nothing is selected or its name is not a row index.
    static std::optional<std::int32_t> Index(Host& host);
};

}  // namespace ashfront
