#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/services/Picture.h"

namespace ashfront {

// JPEG and PNG through stb_image. The file's own header says how large the picture is; one over
// kMaxPixels is refused before a single pixel is allocated, so a small file cannot ask for
// gigabytes.
class StbPictureDecoder {
public:
    static constexpr long long kMaxPixels = 4096LL * 4096LL;

    Picture Decode(std::span<const std::uint8_t> bytes, std::string name) const;
};

}  // namespace ashfront
