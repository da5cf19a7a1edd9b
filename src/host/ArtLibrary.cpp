#include "host/ArtLibrary.h"

#include <stb/stb_image.h>

#include <stdexcept>

#include "host/AssetPacks.h"

namespace ashfront {

Picture ArtLibrary::Get(std::string_view name) {
    if (auto found = known_.find(name); found != known_.end()) return found->second;
    const std::filesystem::path relative(name);
    bool escapes = name.empty() || relative.is_absolute();
    for (const auto& part : relative) escapes = escapes || part == "..";
    if (escapes) throw std::runtime_error("picture \"" + std::string(name) + "\" is not a name under assets/art");

    const std::filesystem::path file = folder_ / relative;
    auto data = std::make_shared<Picture::Data>();
    data->name = std::string(name);
    if (packs_.Waiting("art/" + relative.generic_string()))
        return Picture(std::move(data));
    int width = 0, height = 0, channels = 0;
    if (!stbi_info(file.c_str(), &width, &height, &channels))
        throw std::runtime_error("picture \"" + std::string(name) + "\" cannot be read (" + file.string() + ")");
    data->width = width;
    data->height = height;
    Picture picture(std::move(data));
    known_.emplace(std::string(name), picture);
    return picture;
}

}  // namespace ashfront
