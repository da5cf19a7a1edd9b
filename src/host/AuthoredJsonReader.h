#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "host/SceneBuilder.h"

namespace ashfront {

// Reads the text of an authored file (a scene or a content catalogue) into a document. A text
// that is not JSON, holds a number no double can carry (1e999), writes a key twice in one object,
// or nests deeper than kMaxDepth throws FieldError naming the file and the JSON pointer of the
// value being read, so an author can go straight to it. Nothing here recurses: a hostile file
// cannot exhaust the stack.
class AuthoredJsonReader {
public:
    // Twice the deepest scene tree the builder takes (an object and its "children" array are a
    // level each), with room for the fields of its deepest objects.
    static constexpr std::size_t kMaxDepth = 2 * SceneBuilder::kMaxObjectDepth + 8;

    static nlohmann::json Read(std::string_view text, const std::string& file);
};

}  // namespace ashfront
