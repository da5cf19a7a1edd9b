/*
 * Builds JSON text by appending to one string, with a stack of flags, one per open container,
 * deciding where commas go. Values and keys first pass through BeforeValue, which writes the comma
 * that is due; Key then sets afterKey_ so that the value following it gets none. Callers must pair
 * each Begin with its End and follow each key by one value, since the nesting is not checked here.
 */
#include "host/automation/JsonWriter.h"

#include <charconv>
#include <cmath>

#include "platform/reflection/FloatText.h"

namespace ashfront {

namespace {

// The length of the well-formed UTF-8 sequence at the start of text, or 0 when there is none
// (a stray continuation byte, an overlong form, a surrogate, a code point past U+10FFFF or a cut-off
// sequence).
std::size_t WellFormedSequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // The first byte is read without a size test, so text must not be empty; AppendString calls
    // this only with i inside its text.
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char secondLow = 0x80;
    unsigned char secondHigh = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // The second byte settles the special cases: after E0 anything below A0 would be overlong,
        // and after ED anything above 9F would be a surrogate, U+D800 being ED A0 80.
        if (lead == 0xE0) secondLow = 0xA0;
        if (lead == 0xED) secondHigh = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) secondLow = 0x90;
        if (lead == 0xF4) secondHigh = 0x8F;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < secondLow || byte(1) > secondHigh) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    return length;
}

}  // namespace

void JsonWriter::Clear() {
    text_.clear();
    containerHasElements_.clear();
    afterKey_ = false;
}

// In {"a":1,"b":2} the first key finds the flag false and sets it, the 1 only clears afterKey_,
// and the second key finds the flag true and writes the comma.
void JsonWriter::BeforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (containerHasElements_.empty()) return;
    if (containerHasElements_.back()) text_ += ',';
    containerHasElements_.back() = true;
}

void JsonWriter::Open(char bracket) {
    BeforeValue();
    text_ += bracket;
    // Pushed after BeforeValue, so that the comma and the flag there belong to the parent and not
    // to the new container.
    containerHasElements_.push_back(false);
}

void JsonWriter::Close(char bracket) {
    if (!containerHasElements_.empty()) containerHasElements_.pop_back();
    text_ += bracket;
}

JsonWriter& JsonWriter::BeginObject() {
    Open('{');
    return *this;
}

JsonWriter& JsonWriter::EndObject() {
    Close('}');
    return *this;
}

JsonWriter& JsonWriter::BeginArray() {
    Open('[');
    return *this;
}

JsonWriter& JsonWriter::EndArray() {
    Close(']');
    return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key) {
    BeforeValue();
    AppendString(key);
    text_ += ':';
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::Value(bool value) {
    BeforeValue();
    text_ += value ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::Value(float value) {
    // Tested before BeforeValue because Null calls it too; running it twice would put a stray
    // comma before the null.
    if (!std::isfinite(value)) return Null();
    BeforeValue();
    char buffer[FloatText::kMaxLength];
    text_.append(buffer, FloatText::Write(buffer, buffer + sizeof buffer, value));
    return *this;
}

JsonWriter& JsonWriter::Value(std::string_view text) {
    BeforeValue();
    AppendString(text);
    return *this;
}

JsonWriter& JsonWriter::Null() {
    BeforeValue();
    text_ += "null";
    return *this;
}

JsonWriter& JsonWriter::Floats(std::initializer_list<float> values) {
    BeginArray();
    for (const float value : values) Value(value);
    return EndArray();
}

void JsonWriter::AppendInteger(std::int64_t value) {
    // The longest 64-bit value, -9223372036854775808, takes 20 characters, so the conversion
    // cannot run out of room.
    char buffer[24];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    text_.append(buffer, written.ptr);
}

void JsonWriter::AppendInteger(std::uint64_t value) {
    char buffer[24];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    text_.append(buffer, written.ptr);
}

void JsonWriter::AppendString(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    text_ += '"';
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const std::size_t length = WellFormedSequenceLength(text.substr(i));
            if (length == 0) {
                text_ += "\\ufffd";
                ++i;
            } else {
                text_.append(text.substr(i, length));
                i += length;
            }
            continue;
        }
        switch (c) {
            case '"': text_ += "\\\""; break;
            case '\\': text_ += "\\\\"; break;
            case '\n': text_ += "\\n"; break;
            case '\r': text_ += "\\r"; break;
            case '\t': text_ += "\\t"; break;
            case '\b': text_ += "\\b"; break;
            case '\f': text_ += "\\f"; break;
            default:
                if (c < 0x20) {
                    text_ += "\\u00";
                    text_ += kHex[c >> 4];
                    text_ += kHex[c & 0xF];
                } else {
                    text_ += static_cast<char>(c);
                }
        }
        ++i;
    }
    text_ += '"';
}

}  // namespace ashfront
