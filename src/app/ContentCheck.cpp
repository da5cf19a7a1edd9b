#include "app/ContentCheck.h"

#include <nlohmann/json.hpp>

#include "content/InventoryInformation.h"
#include "content/QuestsInformation.h"
#include "content/StoryInformation.h"
#include "host/ArtLibrary.h"
#include "host/AuthoredFiles.h"
#include "host/JsonFieldSource.h"
#include "platform/FieldCodec.h"
#include "platform/TypeRegistry.h"

namespace ashfront {

namespace {

// Reads a catalogue exactly as a scene's {"$content": file} value does, pictures included.
template <class Record>
void ReadCatalogue(const SceneContext& context, const std::string& file) {
    const nlohmann::json reference{{"$content", file}};
    std::vector<Record> records;
    FieldCodec<std::vector<Record>>::Read(JsonFieldSource(reference, "assets/content/" + file, "", context), records);
}

}  // namespace

void CheckContent(const std::filesystem::path& assets) {
    AuthoredFiles files(assets);
    ArtLibrary art(assets / "art");
    const TypeRegistry noComponents;
    const SceneContext context{{}, art, noComponents, files};
    ReadCatalogue<Story::StoryInformation>(context, "stories.json");
    ReadCatalogue<InventoryGame::InventoryInformation>(context, "weapons.json");
    ReadCatalogue<Quests::QuestsInformation>(context, "quests.json");
}

}  // namespace ashfront
