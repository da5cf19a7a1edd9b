#include "render/PictureTextures.h"

#include <stb/stb_image.h>

#include "platform/services/AppShell.h"

namespace ashfront {

const GpuTexture* PictureTextures::Find(const Picture& picture) {
    if (picture.empty()) return nullptr;
    const auto& data = picture.data();
    if (!data->rgba.empty()) {
        Decoded& entry = decoded_[data.get()];
        // An address can come back for a new picture once the old one is gone.
        if (!entry.texture || entry.source.expired() || entry.source.lock() != data) {
            entry.source = data;
            entry.texture = atlas_.Place(data->width, data->height, data->rgba.data());
        }
        return entry.texture.get();
    }
    auto found = art_.find(data->name);
    if (found == art_.end()) {
        // A picture whose pack is still downloading is drawn from the first frame it is there.
        if (!std::filesystem::exists(folder_ / data->name)) return nullptr;
        found = art_.emplace(data->name, ReadArt(data->name)).first;
    }
    return found->second.get();
}

std::unique_ptr<GpuTexture> PictureTextures::ReadArt(const std::string& name) {
    const std::filesystem::path file = folder_ / name;
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        shell_.Log(LogLevel::Warning, "picture \"" + name + "\" cannot be drawn: " + stbi_failure_reason());
        return nullptr;
    }
    auto texture = atlas_.Place(width, height, pixels);
    stbi_image_free(pixels);
    return texture;
}

void PictureTextures::Sweep() {
    // The weak reference does not keep the pixels alive, so it expires with their last owner.
    std::erase_if(decoded_, [](const auto& entry) { return entry.second.source.expired(); });
}

}  // namespace ashfront
