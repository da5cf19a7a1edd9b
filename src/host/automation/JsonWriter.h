#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace ashfront {

// Writes one JSON text on a single line into a buffer that is reused from answer to answer.
// Floats are written as the shortest text that reads back as the same 32-bit float, so a client
// reads the very value the game holds, and "0.1" stays "0.1". Commas are placed by the writer:
// callers only open, name, write and close.
class JsonWriter {
public:
    void Clear();
    const std::string& text() const { return text_; }

    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    JsonWriter& Key(std::string_view key);

    JsonWriter& Value(bool value);
    // A NaN or an infinity is written as null: JSON has no such numbers.
    JsonWriter& Value(float value);
    // The protocol's numbers are 32-bit floats; a double would be written at a precision it does
    // not have, so it has to be narrowed where it is written.
    JsonWriter& Value(double value) = delete;
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    JsonWriter& Value(T value);
    // Invalid UTF-8 is replaced by U+FFFD, so that any text the game holds gives a valid answer.
    JsonWriter& Value(std::string_view text);
    JsonWriter& Value(const std::string& text) { return Value(std::string_view(text)); }
    JsonWriter& Value(const char* text) { return Value(std::string_view(text)); }
    JsonWriter& Null();
    // An array of numbers: a position [x, y, z] or a colour [r, g, b, a].
    JsonWriter& Floats(std::initializer_list<float> values);

    template <class T>
    JsonWriter& Field(std::string_view key, const T& value) {
        return Key(key).Value(value);
    }

private:
    void BeforeValue();
    void Open(char bracket);
    void Close(char bracket);
    void AppendInteger(std::int64_t value);
    void AppendInteger(std::uint64_t value);
    void AppendString(std::string_view text);

    std::string text_;
    std::vector<bool> containerHasElements_;  // one entry per open object or array
    bool afterKey_ = false;
};

template <std::integral T>
    requires(!std::same_as<T, bool>)
JsonWriter& JsonWriter::Value(T value) {
    BeforeValue();
    if constexpr (std::is_signed_v<T>)
        AppendInteger(static_cast<std::int64_t>(value));
    else
        AppendInteger(static_cast<std::uint64_t>(value));
    return *this;
}

}  // namespace ashfront
