#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ashfront {

// Named texts the page keeps for its origin: the browser's localStorage, or a stand-in in tests.
class PageStorage {
public:
    virtual ~PageStorage() = default;

    virtual std::optional<std::string> Get(std::string_view name) const = 0;
    // False when the browser refuses the write (its quota is used up, storage is off).
    virtual bool Set(std::string_view name, std::string_view text) = 0;
};

}  // namespace ashfront
