#pragma once

#include <stdexcept>

#include "platform/services/JsonValue.h"
#include "promo/AllGamesInfo.h"

namespace ashfront {

// A catalogue document that is JSON but not of the catalogue's shape.
class CatalogueFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the promotion catalogue {"gameInfo": [{"version": 3, "appId": "...", ...}, ...]}. A key
// that is missing reads as empty text or 0, and keys the game does not know are skipped; a key
// of the wrong JSON type, or a version outside 32 bits, makes the whole document unreadable.
class CatalogueReader {
public:
    // The document's texts are moved into the records.
    static AllGamesInfo Read(JsonValue document);
};

}  // namespace ashfront
