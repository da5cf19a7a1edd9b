#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace ashfront {

// One value of a parsed JSON document, as plain data. Game code reads documents that come from
// outside (the promotion catalogue) through this, without knowing the parser behind it.
class JsonValue {
public:
    enum class Kind { Null, Boolean, Integer, Number, String, Array, Object };
    using Array = std::vector<JsonValue>;
    // Members in document order.
    using Object = std::vector<std::pair<std::string, JsonValue>>;

    JsonValue() = default;
    explicit JsonValue(bool value) : value_(value) {}
    explicit JsonValue(std::int64_t value) : value_(value) {}
    explicit JsonValue(double value) : value_(value) {}
    explicit JsonValue(std::string value) : value_(std::move(value)) {}
    explicit JsonValue(Array value) : value_(std::move(value)) {}
    explicit JsonValue(Object value) : value_(std::move(value)) {}

    Kind kind() const { return static_cast<Kind>(value_.index()); }

    // Each accessor expects its own kind; check kind() first.
    bool boolean() const { return std::get<bool>(value_); }
    std::int64_t integer() const { return std::get<std::int64_t>(value_); }
    double number() const { return std::get<double>(value_); }
    const std::string& string() const { return std::get<std::string>(value_); }
    const Array& array() const { return std::get<Array>(value_); }
    const Object& object() const { return std::get<Object>(value_); }
    std::string& string() { return std::get<std::string>(value_); }
    Array& array() { return std::get<Array>(value_); }
    Object& object() { return std::get<Object>(value_); }

    // An object's member; a name given twice reads as its last value. nullptr when absent.
    const JsonValue* Find(std::string_view name) const {
        const Object& members = object();
        for (auto it = members.rbegin(); it != members.rend(); ++it)
            if (it->first == name) return &it->second;
        return nullptr;
    }
    JsonValue* Find(std::string_view name) { return const_cast<JsonValue*>(std::as_const(*this).Find(name)); }

    static const char* KindName(Kind kind) {
        constexpr const char* names[] = {"null", "boolean", "integer", "number", "string", "array", "object"};
        return names[static_cast<int>(kind)];
    }

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, Array, Object> value_;
};

}  // namespace ashfront
