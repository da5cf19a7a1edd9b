#include "host/NlohmannJsonParser.h"

#include <limits>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

namespace ashfront {

namespace {

// Builds the document as the reader reports it; open arrays and objects wait on a stack.
class DocumentBuilder final : public nlohmann::json_sax<nlohmann::json> {
public:
    bool null() override { return Put(JsonValue()); }
    bool boolean(bool value) override { return Put(JsonValue(value)); }
    bool number_integer(number_integer_t value) override { return Put(JsonValue(static_cast<std::int64_t>(value))); }
    bool number_unsigned(number_unsigned_t value) override {
        if (value <= static_cast<number_unsigned_t>(std::numeric_limits<std::int64_t>::max()))
            return Put(JsonValue(static_cast<std::int64_t>(value)));
        return Put(JsonValue(static_cast<double>(value)));
    }
    bool number_float(number_float_t value, const string_t&) override { return Put(JsonValue(value)); }
    bool string(string_t& value) override { return Put(JsonValue(std::move(value))); }
    bool binary(binary_t&) override { return Fail("binary values are not JSON text"); }

    bool start_object(std::size_t) override { return Open(JsonValue(JsonValue::Object())); }
    bool key(string_t& name) override {
        open_.back()->object().emplace_back(std::piecewise_construct, std::forward_as_tuple(std::move(name)), std::tuple<>());
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(JsonValue(JsonValue::Array())); }
    bool end_array() override { return Close(); }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
        return Fail(error.what());
    }

    JsonValue Take() {
        if (!error_.empty()) throw JsonError(error_);
        return std::move(root_);
    }

private:
    bool Fail(std::string why) {
        if (error_.empty()) error_ = std::move(why);
        return false;
    }

    // Where the next value goes: the root, a new element of the open array, or the value of the
    // open object's newest key.
    JsonValue& Slot() {
        if (open_.empty()) return root_;
        JsonValue& parent = *open_.back();
        if (parent.kind() == JsonValue::Kind::Array) return parent.array().emplace_back();
        return parent.object().back().second;
    }

    bool Put(JsonValue&& value) {
        Slot() = std::move(value);
        return true;
    }

    // A container is built where it will stay; nothing is added to its parent until it is
    // closed, so the place does not move meanwhile.
    bool Open(JsonValue&& container) {
        if (open_.size() >= static_cast<std::size_t>(JsonParser::kMaxDepth))
            return Fail("values nested deeper than " + std::to_string(JsonParser::kMaxDepth) + " levels");
        JsonValue& slot = Slot();
        slot = std::move(container);
        open_.push_back(&slot);
        return true;
    }

    bool Close() {
        open_.pop_back();
        return true;
    }

    std::vector<JsonValue*> open_;
    JsonValue root_;
    std::string error_;
};

}  // namespace

JsonValue NlohmannJsonParser::Parse(std::string_view text) const {
    DocumentBuilder builder;
    const bool parsed = nlohmann::json::sax_parse(text, &builder);
    JsonValue document = builder.Take();  // throws the reader's own reason for a fault
    if (!parsed) throw JsonError("not a JSON document");
    return document;
}

}  // namespace ashfront
