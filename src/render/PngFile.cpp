/*
 * Saves and loads images as tightly packed RGBA rows, four bytes a pixel, and throws
 * std::runtime_error when either fails.
 */
#include "render/PngFile.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <stdexcept>

namespace ashfront {

void PngFile::Write(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba) {
    if (!stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4))
        throw std::runtime_error("cannot write " + file.string());
}

PngFile::Pixels PngFile::Read(const std::filesystem::path& file) {
    Pixels pixels;
    int channels = 0;
    stbi_uc* data = stbi_load(file.c_str(), &pixels.width, &pixels.height, &channels, 4);
    if (!data) throw std::runtime_error("cannot read " + file.string() + ": " + stbi_failure_reason());
    // Widening before multiplying keeps the byte count from overflowing int. The copy must come
    // before the free, as data belongs to stb_image.
    pixels.rgba.assign(data, data + static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height) * 4);
    stbi_image_free(data);
    return pixels;
}

}  // namespace ashfront
