#pragma once

#include <cstdint>
#include <span>

namespace ashfront {

// Holds a PNG to what its own header allows. stb_image sizes its buffer for the inflated pixels
// from the header but grows it for as long as the compressed stream goes on, so a file of a few
// MB that claims a modest size can inflate to gigabytes. This reads the header, checks it against
// the caps, and inflates the pixels into a buffer of exactly the header's size, which the
// inflater may not grow: a stream that wants more is over the caps, however small the file.
class PngSizeCheck {
public:
    struct Caps {
        std::uint32_t maxSide = 0;
        std::uint64_t maxPixels = 0;
        // The pixels as the file stores them: width x height x channels x bits per channel / 8.
        std::uint64_t maxStoredBytes = 0;
    };
    enum class Verdict {
        Fits,
        OverTheCaps,
        // Not a PNG the decoder could read: no header, a header that breaks the format's rules,
        // or a stream that does not inflate.
        Damaged,
    };

    static Verdict Judge(std::span<const std::uint8_t> png, const Caps& caps);
};

}  // namespace ashfront
