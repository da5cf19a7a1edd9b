/*
 * Joins a name and a number with no separator; saved values are found again only while the joined
 * text stays exactly the same.
 */
#include "progress/StaticKey.h"

namespace ashfront {

std::string StaticKey::StoryKey(std::int32_t story, std::string_view name) {
    std::string key = std::to_string(story);
    key += name;
    return key;
}

std::string StaticKey::NumberedKey(std::string_view name, std::int32_t number) {
    std::string key(name);
    key += std::to_string(number);
    return key;
}

}  // namespace ashfront
