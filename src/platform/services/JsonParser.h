#pragma once

#include <stdexcept>
#include <string_view>

#include "platform/services/JsonValue.h"

namespace ashfront {

// A text that is not a JSON document, or one nested deeper than the parser reads.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class JsonParser {
public:
    // Values nested deeper than this are refused rather than read: a document from outside
    // must not decide how deep the reader's stack goes.
    static constexpr int kMaxDepth = 64;

    virtual ~JsonParser() = default;

    // Throws JsonError naming the fault.
    virtual JsonValue Parse(std::string_view text) const = 0;
};

}  // namespace ashfront
