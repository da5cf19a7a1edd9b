#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "host/PngSizeCheck.h"
#include "platform/services/Picture.h"

namespace ashfront {

// JPEG and PNG through stb_image. The file's own header says how large the picture is, and the
// caps below hold it: one over them is refused before a single pixel is allocated, and a PNG
// whose compressed pixels inflate past what its header allows is refused before stb sees it,
// so a small file cannot ask for gigabytes. Within the caps a decoding holds at most some
// 55 MB at its peak: a PNG its inflated pixels, stb's RGBA copy and the picture's own (some
// 45 MB); a progressive JPEG without chroma subsampling, the costliest, stb's coefficients and
// planes of every channel beside its RGB copy.
class StbPictureDecoder {
public:
    static constexpr std::uint32_t kMaxSide = 4096;
    static constexpr std::uint64_t kMaxPixels = 2048ULL * 2048ULL;
    static constexpr std::uint64_t kMaxStoredBytes = std::uint64_t{16} << 20;

    struct Result {
        Picture picture;
        // No picture because the file's header, or its compressed pixels, went past the caps.
        bool overTheCaps = false;
    };

    Result DecodeWithinCaps(std::span<const std::uint8_t> bytes, std::string name) const;
    Picture Decode(std::span<const std::uint8_t> bytes, std::string name) const {
        return DecodeWithinCaps(bytes, std::move(name)).picture;
    }
};

}  // namespace ashfront
