#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/services/Picture.h"
#include "platform/services/PictureDecoding.h"

namespace ashfront {

// Turns the bytes of a JPEG or PNG file into a picture with its pixels. Anything else, a damaged
// file, or a picture too large to hold, is "no picture": the empty Picture.
class PictureDecoder {
public:
    // The most pixels a picture needs across and down for the place it is shown in.
    struct Fit {
        int width = 0;
        int height = 0;
    };

    virtual ~PictureDecoder() = default;

    // On the calling thread, at the picture's own size.
    virtual Picture Decode(std::span<const std::uint8_t> bytes, std::string name) const = 0;
    // Beside the game: a large picture takes far longer to decode than a frame lasts. One larger
    // than `fit` either way is scaled down to fit it, keeping its shape, so that neither the
    // memory it holds nor its upload to the screen pays for pixels nobody sees.
    virtual std::shared_ptr<const PictureDecoding> DecodeLater(std::vector<std::uint8_t> bytes, std::string name, Fit fit) = 0;
};

}  // namespace ashfront
