#include "host/AuthoredJsonReader.h"

#include <utility>
#include <vector>

#include "host/JsonFieldSource.h"
#include "platform/reflection/FieldSource.h"

namespace ashfront {

namespace {

// Builds the document as nlohmann's reader reports it, keeping for every open array or object
// where the next value goes, so that a fault can say where it lies.
class DocumentBuilder final : public nlohmann::json_sax<nlohmann::json> {
public:
    bool null() override { return Put(nullptr); }
    bool boolean(bool value) override { return Put(value); }
    bool number_integer(number_integer_t value) override { return Put(value); }
    bool number_unsigned(number_unsigned_t value) override { return Put(value); }
    bool number_float(number_float_t value, const string_t&) override { return Put(value); }
    bool string(string_t& value) override { return Put(std::move(value)); }
    bool binary(binary_t&) override { return Fail("binary values are not JSON text"); }

    bool start_object(std::size_t) override { return Open(nlohmann::json::object()); }
    // A key written twice is refused: taking either value would hide the other from its author.
    bool key(string_t& name) override {
        Container& object = open_.back();
        auto [member, inserted] = object.value->get_ref<nlohmann::json::object_t&>().try_emplace(std::move(name), nullptr);
        object.key = &member->first;
        object.slot = &member->second;
        if (!inserted) return Fail("duplicate key \"" + member->first + "\" in this object");
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(nlohmann::json::array()); }
    bool end_array() override { return Close(); }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
        // nlohmann's texts open with their own "[json.exception.parse_error.101] " tag.
        std::string_view reason = error.what();
        if (const auto tag = reason.find("] "); reason.starts_with('[') && tag != std::string_view::npos)
            reason.remove_prefix(tag + 2);
        return Fail(std::string(reason));
    }

    nlohmann::json Take(const std::string& file) {
        if (!error_.empty()) throw FieldError(file + ": " + (errorPointer_.empty() ? "/" : errorPointer_) + ": " + error_);
        return std::move(root_);
    }

private:
    struct Container {
        nlohmann::json* value;
        const std::string* key = nullptr;    // an object's newest member
        nlohmann::json* slot = nullptr;      // and its value
        std::size_t elements = 0;            // an array's finished elements
    };

    // The pointer of the value being read: every open container's current member or element.
    std::string Pointer() const {
        std::string pointer;
        for (const Container& open : open_) {
            if (open.value->is_array()) pointer += '/' + std::to_string(open.elements);
            else if (open.key) pointer += '/' + JsonFieldSource::Escape(*open.key);
        }
        return pointer;
    }

    bool Fail(std::string why) {
        if (error_.empty()) {
            error_ = std::move(why);
            errorPointer_ = Pointer();
        }
        return false;
    }

    nlohmann::json& Slot() {
        if (open_.empty()) return root_;
        Container& parent = open_.back();
        if (parent.value->is_array()) return parent.value->emplace_back();
        return *parent.slot;
    }

    // A finished value counts in its array; the pointer of a fault inside an open one still
    // names it by its own index.
    void Finished() {
        if (!open_.empty() && open_.back().value->is_array()) ++open_.back().elements;
    }

    bool Put(nlohmann::json&& value) {
        Slot() = std::move(value);
        Finished();
        return true;
    }

    // A container is built where it stays; its parent takes nothing more until it is closed,
    // so its place does not move meanwhile.
    bool Open(nlohmann::json&& container) {
        if (open_.size() >= AuthoredJsonReader::kMaxDepth)
            return Fail("values nested deeper than " + std::to_string(AuthoredJsonReader::kMaxDepth) + " levels");
        nlohmann::json& slot = Slot();
        slot = std::move(container);
        open_.push_back({&slot});
        return true;
    }

    bool Close() {
        open_.pop_back();
        Finished();
        return true;
    }

    std::vector<Container> open_;
    nlohmann::json root_;
    std::string error_;
    std::string errorPointer_;
};

}  // namespace

nlohmann::json AuthoredJsonReader::Read(std::string_view text, const std::string& file) {
    DocumentBuilder builder;
    const bool parsed = nlohmann::json::sax_parse(text, &builder);
    nlohmann::json document = builder.Take(file);  // throws the reader's own reason for a fault
    if (!parsed) throw FieldError(file + ": /: not a JSON document");
    return document;
}

}  // namespace ashfront
