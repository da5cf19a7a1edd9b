#pragma once

#include <string_view>

namespace ashfront {

class Host;

// The cached pictures the decoder refused as over its caps. Such a file is deleted, and it is
// not fetched again while the artwork version stays the one it was refused under: the server
// would send the same bytes, and every start that decoded them again would pay for it.
class RefusedPictures {
public:
    // Deletes the cache file and remembers it under the current artwork version.
    static void Refuse(Host& host, std::string_view file);
    // Whether the file was refused under the current artwork version.
    static bool IsRefused(Host& host, std::string_view file);
    // A new copy of the file was saved: it is judged afresh.
    static void Forget(Host& host, std::string_view file);
};

}  // namespace ashfront
