#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/services/Picture.h"
#include "render/GpuTexture.h"
#include "render/TextureAtlas.h"

namespace ashfront {

class AppShell;

// The GPU copies of the UI's pictures. A picture that carries its own pixels (one decoded by the
// game at run time) is uploaded from them; any other is read by name from assets/art. A picture
// that cannot be read is logged once and drawn as a plain rectangle of its colour.
class PictureTextures {
public:
    PictureTextures(std::filesystem::path artFolder, AppShell& shell, TextureAtlas& atlas)
        : folder_(std::move(artFolder)), shell_(shell), atlas_(atlas) {}

    // nullptr for no picture, or one that cannot be read.
    const GpuTexture* Find(const Picture& picture);
    // Drops the copies of run-time pictures nobody holds any more.
    void Sweep();

private:
    struct Decoded {
        std::weak_ptr<const Picture::Data> source;
        std::unique_ptr<GpuTexture> texture;
    };
    std::unique_ptr<GpuTexture> ReadArt(const std::string& name);

    std::filesystem::path folder_;
    AppShell& shell_;
    TextureAtlas& atlas_;
    std::map<std::string, std::unique_ptr<GpuTexture>, std::less<>> art_;
    std::map<const Picture::Data*, Decoded> decoded_;
};

}  // namespace ashfront
