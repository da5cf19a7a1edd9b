#pragma once

#include <optional>
#include <string_view>

namespace ashfront {

// Floats as text and back: the shortest text that reads back as the same 32-bit float, as the
// log lines, the UI bindings and the automation answers write them.
class FloatText {
public:
    // Room for any float written this way.
    static constexpr int kMaxLength = 24;

    // Writes into [first, last) and returns the end of what was written.
    static char* Write(char* first, char* last, float value);
    // The whole of `text` as a decimal float, or none.
    static std::optional<float> Read(std::string_view text);
};

}  // namespace ashfront
