#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "platform/services/PictureLibrary.h"

namespace ashfront {

class AssetPacks;

// Pictures under assets/art, read for their size at first use and kept. A picture whose pack is
// still on its way is named without a size, and read again when it is next asked for.
class ArtLibrary final : public PictureLibrary {
public:
    ArtLibrary(std::filesystem::path artFolder, const AssetPacks& packs) : folder_(std::move(artFolder)), packs_(packs) {}
    Picture Get(std::string_view name) override;

private:
    std::filesystem::path folder_;
    const AssetPacks& packs_;
    std::map<std::string, Picture, std::less<>> known_;
};

}  // namespace ashfront
