#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace ashfront {

// Pictures as PNG files: screenshots out, reference pictures in.
class PngFile {
public:
    struct Pixels {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgba;  // top row first
    };

    // Throws std::runtime_error naming the file when it cannot be written.
    static void Write(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba);
    // Throws std::runtime_error naming the file when it cannot be read.
    static Pixels Read(const std::filesystem::path& file);
};

}  // namespace ashfront
