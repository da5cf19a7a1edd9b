/*
 * Turns a parsed JSON document into catalogue records, checking the type of each value it uses.
 * Read walks the list and ReadEntry fills one record per element, with ReadText handling the text
 * keys. The first wrong value throws a CatalogueFormatError that names its place, so a caller gets
 * the whole catalogue or none of it.
 */
#include "promo/CatalogueReader.h"

#include <limits>
#include <string>

namespace ashfront {

namespace {

// Where a value sits, put into words only when it is wrong.
struct Place {
    // Counted from 0, as in the JSON array.
    std::size_t entry;
    // Null when the entry itself is wrong, not one of its keys.
    const char* key;

    // Entry 2 with key "appId" gives "/gameInfo/2/appId"; without a key it gives "/gameInfo/2".
    std::string Describe() const { return "/gameInfo/" + std::to_string(entry) + (key ? std::string("/") + key : ""); }
};

[[noreturn]] void WrongKind(const std::string& where, const JsonValue& value, JsonValue::Kind expected) {
    throw CatalogueFormatError(where + " is " + JsonValue::KindName(value.kind()) + ", not " + JsonValue::KindName(expected));
}

void ReadText(JsonValue& entry, std::size_t index, const char* key, std::string& into) {
    JsonValue* value = entry.Find(key);
    // A missing key leaves the field at its default.
    if (!value) return;
    if (value->kind() != JsonValue::Kind::String) WrongKind(Place{index, key}.Describe(), *value, JsonValue::Kind::String);
    // Moves the text out of the document, which is why the entry is passed as non-const and each
    // key is read just once.
    into = std::move(value->string());
}

GameInfo ReadEntry(JsonValue& entry, std::size_t index) {
    if (entry.kind() != JsonValue::Kind::Object) WrongKind(Place{index, nullptr}.Describe(), entry, JsonValue::Kind::Object);
    GameInfo game;
    if (const JsonValue* version = entry.Find("version")) {
        if (version->kind() != JsonValue::Kind::Integer)
            WrongKind(Place{index, "version"}.Describe(), *version, JsonValue::Kind::Integer);
        // Range-checked at full width first, since the cast below would otherwise turn a version
        // such as 4294967297 into 1.
        const std::int64_t wide = version->integer();
        if (wide < std::numeric_limits<std::int32_t>::min() || wide > std::numeric_limits<std::int32_t>::max())
            throw CatalogueFormatError(Place{index, "version"}.Describe() + " is outside the 32-bit range");
        game.version = static_cast<std::int32_t>(wide);
    }
    ReadText(entry, index, "appId", game.appId);
    ReadText(entry, index, "appIconUrl", game.appIconUrl);
    ReadText(entry, index, "appFGUrl_l", game.appFGUrl_l);
    ReadText(entry, index, "appFGUrl_p", game.appFGUrl_p);
    ReadText(entry, index, "appUrl", game.appUrl);
    ReadText(entry, index, "ad1", game.ad1);
    ReadText(entry, index, "ad2", game.ad2);
    ReadText(entry, index, "ad3", game.ad3);
    return game;
}

}  // namespace

AllGamesInfo CatalogueReader::Read(JsonValue document) {
    if (document.kind() != JsonValue::Kind::Object) WrongKind("the catalogue", document, JsonValue::Kind::Object);
    AllGamesInfo catalogue;
    // Made before the key is looked up, so a document without "gameInfo" yields an empty list,
    // which differs from the absent list that means no catalogue has arrived.
    auto& games = catalogue.gameInfo.emplace();
    JsonValue* list = document.Find("gameInfo");
    if (!list) return catalogue;
    if (list->kind() != JsonValue::Kind::Array) WrongKind("/gameInfo", *list, JsonValue::Kind::Array);
    games.reserve(list->array().size());
    for (std::size_t i = 0; i < list->array().size(); ++i) games.push_back(ReadEntry(list->array()[i], i));
    return catalogue;
}

}  // namespace ashfront
