/*
 * Turns the bytes of a JPEG or PNG file into a Picture with four bytes per pixel. The cheap checks
 * come first: signature, length, then the size given in the header. Only after these are the
 * pixels decoded and copied, and a failed check or decode returns a default Picture.
 */
#include "host/StbPictureDecoder.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <array>
#include <climits>
#include <memory>

namespace ashfront {

namespace {

bool StartsWith(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> signature) {
    return bytes.size() >= signature.size() && std::equal(signature.begin(), signature.end(), bytes.begin());
}

// stb reads several more formats; the game takes only these two.
bool IsJpegOrPng(std::span<const std::uint8_t> bytes) {
    static constexpr std::array<std::uint8_t, 8> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    static constexpr std::array<std::uint8_t, 3> jpeg{0xff, 0xd8, 0xff};
    return StartsWith(bytes, png) || StartsWith(bytes, jpeg);
}

}  // namespace

Picture StbPictureDecoder::Decode(std::span<const std::uint8_t> bytes, std::string name) const {
    // stb_image takes the length as an int, so longer input is refused before the cast below.
    if (!IsJpegOrPng(bytes) || bytes.size() > static_cast<std::size_t>(INT_MAX)) return {};
    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), length, &width, &height, &channels)) return {};
    // Multiplied as long long because two int sides could overflow. The limit is on the product:
    // 8192 by 2048 passes, 8192 by 2049 does not.
    if (width <= 0 || height <= 0 || static_cast<long long>(width) * height > kMaxPixels) return {};

    constexpr int kRgba = 4;
    std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
        stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, kRgba), &stbi_image_free);
    if (!pixels) return {};
    auto data = std::make_shared<Picture::Data>();
    data->name = std::move(name);
    data->width = width;
    data->height = height;
    data->rgba.assign(pixels.get(), pixels.get() + static_cast<std::size_t>(width) * height * kRgba);
    return Picture(std::move(data));
}

}  // namespace ashfront
