#include "host/StbPictureDecoder.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <array>
#include <climits>
#include <memory>

namespace ashfront {

namespace {

constexpr PngSizeCheck::Caps kCaps{StbPictureDecoder::kMaxSide, StbPictureDecoder::kMaxPixels,
                                   StbPictureDecoder::kMaxStoredBytes};

bool StartsWith(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> signature) {
    return bytes.size() >= signature.size() && std::equal(signature.begin(), signature.end(), bytes.begin());
}

bool IsPng(std::span<const std::uint8_t> bytes) {
    static constexpr std::array<std::uint8_t, 8> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return StartsWith(bytes, png);
}

bool IsJpeg(std::span<const std::uint8_t> bytes) {
    static constexpr std::array<std::uint8_t, 3> jpeg{0xff, 0xd8, 0xff};
    return StartsWith(bytes, jpeg);
}

// A JPEG's pixels take what its frame header says, eight bits a channel.
bool JpegWithinCaps(int width, int height, int channels) {
    if (width <= 0 || height <= 0 || channels <= 0) return false;
    const auto side = static_cast<std::uint64_t>(std::max(width, height));
    const std::uint64_t pixels = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    return side <= kCaps.maxSide && pixels <= kCaps.maxPixels &&
           pixels * static_cast<std::uint64_t>(channels) <= kCaps.maxStoredBytes;
}

}  // namespace

StbPictureDecoder::Result StbPictureDecoder::DecodeWithinCaps(std::span<const std::uint8_t> bytes, std::string name) const {
    // stb reads several more formats; the game takes only these two.
    const bool png = IsPng(bytes);
    if ((!png && !IsJpeg(bytes)) || bytes.size() > static_cast<std::size_t>(INT_MAX)) return {};
    if (png) {
        const PngSizeCheck::Verdict verdict = PngSizeCheck::Judge(bytes, kCaps);
        if (verdict != PngSizeCheck::Verdict::Fits) return {Picture(), verdict == PngSizeCheck::Verdict::OverTheCaps};
    }
    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), length, &width, &height, &channels)) return {};
    if (!png && !JpegWithinCaps(width, height, channels)) return {Picture(), width > 0 && height > 0};

    // A JPEG has no alpha: asked for RGB, stb holds a quarter less while its own buffers of a
    // progressive JPEG (the largest of any picture) are still alive, and the alpha is added in
    // the copy below.
    constexpr int kRgba = 4;
    const int asked = png ? kRgba : 3;
    std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
        stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, asked), &stbi_image_free);
    if (!pixels) return {};
    auto data = std::make_shared<Picture::Data>();
    data->name = std::move(name);
    data->width = width;
    data->height = height;
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (asked == kRgba) {
        data->rgba.assign(pixels.get(), pixels.get() + count * kRgba);
    } else {
        data->rgba.resize(count * kRgba);
        const stbi_uc* from = pixels.get();
        std::uint8_t* to = data->rgba.data();
        for (std::size_t i = 0; i < count; ++i, from += 3, to += kRgba) {
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
            to[3] = 255;
        }
    }
    return {Picture(std::move(data)), false};
}

}  // namespace ashfront
