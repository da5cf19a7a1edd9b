#pragma once

#include "web/PageStorage.h"

namespace ashfront {

// The page's localStorage. Its writes are synchronous: once Set returns, the browser holds the
// text and keeps it through a reload or a killed tab.
class LocalStorage final : public PageStorage {
public:
    std::optional<std::string> Get(std::string_view name) const override;
    bool Set(std::string_view name, std::string_view text) override;
};

}  // namespace ashfront
