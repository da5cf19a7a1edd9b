#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/services/PictureLibrary.h"

namespace ashfront {

class AssetPacks;

// Pictures under assets/art, read for their size at first use and kept. A picture whose pack is
// still on its way is named without a size, and given its size when the pack lands.
class ArtLibrary final : public PictureLibrary {
public:
    ArtLibrary(std::filesystem::path artFolder, const AssetPacks& packs) : folder_(std::move(artFolder)), packs_(packs) {}
    Picture Get(std::string_view name) override;
    // Gives the pictures handed out without a size theirs once their packs have landed. Cheap
    // while no pack lands; call it once a frame.
    void SizeLanded();

private:
    // Reads the file's size into data; throws naming the picture when it cannot be read.
    void ReadSize(Picture::Data& data) const;

    std::filesystem::path folder_;
    const AssetPacks& packs_;
    std::map<std::string, Picture, std::less<>> known_;
    std::map<std::string, std::shared_ptr<Picture::Data>, std::less<>> waiting_;
    std::uint64_t landingsSeen_ = 0;
};

}  // namespace ashfront
