/*
 * Reads and writes the page's localStorage through two JavaScript functions. Names and texts go
 * over as a UTF-8 pointer with a byte count, so they need no terminating zero. What the browser
 * throws is caught in JavaScript and reaches the caller as nullopt or false.
 */
#include "web/LocalStorage.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

namespace {

// Returns a malloc'd copy of the stored text, or null when there is none.
EM_JS(char*, ReadLocalStorage, (const char* name, int length), {
    try {
        const text = window.localStorage.getItem(UTF8ToString(name, length));
        if (text === null) return 0;
        // lengthBytesUTF8 leaves out the terminating zero that stringToUTF8 writes: "é" counts 2
        // bytes and needs 3.
        const size = lengthBytesUTF8(text) + 1;
        const copy = _malloc(size);
        stringToUTF8(text, copy, size);
        return copy;
    } catch (error) {
        return 0;
    }
});

EM_JS(int, WriteLocalStorage, (const char* name, int nameLength, const char* text, int textLength), {
    try {
        window.localStorage.setItem(UTF8ToString(name, nameLength), UTF8ToString(text, textLength));
        return 1;
    } catch (error) {
        return 0;
    }
});

}  // namespace

namespace ashfront {

std::optional<std::string> LocalStorage::Get(std::string_view name) const {
    // The copy comes from malloc, so it must go back through free, not delete.
    const std::unique_ptr<char, decltype(&std::free)> text(
        ReadLocalStorage(name.data(), static_cast<int>(name.size())), &std::free);
    // A stored empty text is still a non-null pointer, so it gives an empty string and not
    // nullopt.
    if (!text) return std::nullopt;
    return std::string(text.get());
}

bool LocalStorage::Set(std::string_view name, std::string_view text) {
    return WriteLocalStorage(name.data(), static_cast<int>(name.size()), text.data(), static_cast<int>(text.size())) != 0;
}

}  // namespace ashfront
