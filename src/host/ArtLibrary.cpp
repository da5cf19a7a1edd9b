/*
 * Hands out pictures by name, each looked up once and then shared. A name is held either in
 * known_, with its size read, or in waiting_, while its pack has not landed. SizeLanded moves
 * entries from the second to the first.
 */
#include "host/ArtLibrary.h"

#include <stb/stb_image.h>

#include <stdexcept>

#include "host/AssetPacks.h"

namespace ashfront {

Picture ArtLibrary::Get(std::string_view name) {
    if (auto found = known_.find(name); found != known_.end()) return found->second;
    if (auto found = waiting_.find(name); found != waiting_.end()) return Picture(found->second);
    const std::filesystem::path relative(name);
    // Refuses any ".." part, even one that would stay inside the folder, such as "a/../b".
    bool escapes = name.empty() || relative.is_absolute();
    for (const auto& part : relative) escapes = escapes || part == "..";
    if (escapes) throw std::runtime_error("picture \"" + std::string(name) + "\" is not a name under assets/art");

    auto data = std::make_shared<Picture::Data>();
    data->name = std::string(name);
    if (packs_.Waiting("art/" + relative.generic_string())) {
        waiting_.emplace(std::string(name), data);
        return Picture(std::move(data));
    }
    // Reading comes before storing, so a picture that cannot be read throws and is not remembered.
    ReadSize(*data);
    Picture picture(std::move(data));
    known_.emplace(std::string(name), picture);
    return picture;
}

void ArtLibrary::SizeLanded() {
    // Comparing the landing counts spares the disk checks in Waiting on frames where nothing
    // landed.
    if (packs_.landings() == landingsSeen_) return;
    landingsSeen_ = packs_.landings();
    for (auto entry = waiting_.begin(); entry != waiting_.end();) {
        if (packs_.Waiting("art/" + entry->first)) {
            ++entry;
            continue;
        }
        // Every picture the game holds of it shares this data, and so gets the size too.
        ReadSize(*entry->second);
        known_.emplace(entry->first, Picture(entry->second));
        entry = waiting_.erase(entry);
    }
}

void ArtLibrary::ReadSize(Picture::Data& data) const {
    const std::filesystem::path file = folder_ / data.name;
    int width = 0, height = 0, channels = 0;
    // stbi_info takes the size from the image's header without decoding the pixels.
    if (!stbi_info(file.c_str(), &width, &height, &channels))
        throw std::runtime_error("picture \"" + data.name + "\" cannot be read (" + file.string() + ")");
    data.width = width;
    data.height = height;
}

}  // namespace ashfront
