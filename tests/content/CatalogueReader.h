#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/ArtLibrary.h"
#include "host/AssetPacks.h"
#include "host/AuthoredFiles.h"
#include "host/JsonFieldSource.h"
#include "platform/reflection/FieldCodec.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/reflection/TypeRegistry.h"

namespace ashfront::testing {

// Reads a content file into its records exactly as a scene's {"$content": file} value does,
// pictures included, without building a scene around it. Throws FieldError on bad content.
template <class Record>
std::vector<Record> ReadCatalogue(const std::filesystem::path& assets, const std::string& file) {
    AuthoredFiles files(assets);
    const AssetPacks packs(assets);
    ArtLibrary art(assets / "art", packs);
    const TypeRegistry types;
    const SceneContext context{{}, art, types, files};
    const nlohmann::json reference{{"$content", file}};
    std::vector<Record> records;
    FieldCodec<std::vector<Record>>::Read(JsonFieldSource(reference, "reader", "", context), records);
    return records;
}

}  // namespace ashfront::testing
