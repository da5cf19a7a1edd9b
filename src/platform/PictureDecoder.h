#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/Picture.h"

namespace ashfront {

// Turns the bytes of a JPEG or PNG file into a picture with its pixels. Anything else, a damaged
// file, or a picture too large to hold, is "no picture": the empty Picture.
class PictureDecoder {
public:
    virtual ~PictureDecoder() = default;

    virtual Picture Decode(std::span<const std::uint8_t> bytes, std::string name) const = 0;
};

}  // namespace ashfront
