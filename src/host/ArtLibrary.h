#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "platform/services/PictureLibrary.h"

namespace ashfront {

// Pictures under assets/art, read for their size at first use and kept.
class ArtLibrary final : public PictureLibrary {
public:
    explicit ArtLibrary(std::filesystem::path artFolder) : folder_(std::move(artFolder)) {}
    Picture Get(std::string_view name) override;

private:
    std::filesystem::path folder_;
    std::map<std::string, Picture, std::less<>> known_;
};

}  // namespace ashfront
