#include "app/ContentCheck.h"

#include <nlohmann/json.hpp>

#include "content/InventoryInformation.h"
#include "content/QuestsInformation.h"
#include "content/StoryInformation.h"
#include "host/ArtLibrary.h"
#include "host/AssetPacks.h"
#include "host/AuthoredFiles.h"
#include "host/JsonFieldSource.h"
#include "platform/reflection/FieldCodec.h"
#include "platform/reflection/TypeRegistry.h"

namespace ashfront {

namespace {

// Reads a catalogue exactly as a scene's {"$content": file} value does, pictures included.
template <class Record>
std::vector<Record> ReadCatalogue(const SceneContext& context, const std::string& file) {
    const nlohmann::json reference{{"$content", file}};
    std::vector<Record> records;
    FieldCodec<std::vector<Record>>::Read(JsonFieldSource(reference, "assets/content/" + file, "", context), records);
    return records;
}

// The menu's play button loads the scene a story names; a name without its scene file would
// leave the player on the loading screen. A name that reaches out of the scenes folder is no
// scene name, even where a file answers to it: the scene loader refuses it the same way.
void CheckStoryScenes(const std::vector<Story::StoryInformation>& stories, const AssetPacks& packs) {
    for (std::size_t s = 0; s < stories.size(); ++s) {
        const std::string& name = stories[s].storySceneName;
        const bool plainName = !name.empty() && !name.starts_with('.') && name.find_first_of("/\\") == std::string::npos;
        if (!plainName || !packs.Known("scenes/" + name + ".json"))
            throw FieldError("assets/content/stories.json: /" + std::to_string(s) + "/storySceneName: no scene \"" +
                             name + "\"");
    }
}

// The game starts on story 0 and weapon 0; a catalogue without them has nothing to start on.
template <class Record>
const std::vector<Record>& RequireEntries(const std::vector<Record>& records, const std::string& file, const char* what) {
    if (records.empty()) throw FieldError("assets/content/" + file + ": /: the game needs at least one " + what);
    return records;
}

}  // namespace

void CheckContent(const std::filesystem::path& assets) {
    AuthoredFiles files(assets);
    const AssetPacks packs(assets);
    ArtLibrary art(assets / "art", packs);
    const TypeRegistry noComponents;
    const SceneContext context{{}, art, noComponents, files};
    CheckStoryScenes(RequireEntries(ReadCatalogue<Story::StoryInformation>(context, "stories.json"), "stories.json", "story"),
                     packs);
    RequireEntries(ReadCatalogue<InventoryGame::InventoryInformation>(context, "weapons.json"), "weapons.json", "weapon");
    ReadCatalogue<Quests::QuestsInformation>(context, "quests.json");
}

}  // namespace ashfront
