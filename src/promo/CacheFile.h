#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ashfront {

class Host;

// The files of the promotion cache as the promotion layer reads them, with its log lines.
class CacheFile {
public:
    // The file's bytes, or none when the folder or the file is missing or cannot be read. The
    // more-games panel also logs each file it loaded; the full-screen promotion does not.
    static std::optional<std::vector<std::uint8_t>> Load(Host& host, std::string_view name, bool logLoaded);

    // The file's full path as the cache's log lines write it, every "/" a "\".
    static std::string ShownPath(Host& host, std::string_view name);
};

}  // namespace ashfront
