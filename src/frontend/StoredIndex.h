#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

namespace ashfront {

class Host;

// A stored position in one of the catalogues ("LastStoryIndex", a story's "LastLevelIndex",
// "LastWeaponSelectInInventory"). Only the game's own buttons write them, but a store carried
// over from another build or edited by hand can hold anything; such a value reads as the
// nearest valid position, with a warning, so that no screen reaches past its catalogue.
class StoredIndex {
public:
    StoredIndex() = delete;

    // The value under key (default 0) kept within 0..count-1; 0 when the catalogue is empty.
    static std::int32_t Read(Host& host, std::string_view key, std::size_t count);
    // The same, where only the positions `choosable` holds for can be chosen: any other value
    // reads as the nearest choosable position (the lower of two as near), with a warning. With
    // none choosable it reads as Read does.
    static std::int32_t Read(Host& host, std::string_view key, std::size_t count,
                             const std::function<bool(std::size_t)>& choosable);
};

}  // namespace ashfront
