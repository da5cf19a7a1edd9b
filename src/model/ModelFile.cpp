/*
 * Turns the bytes of a .glb file into a Model in three stages: the twelve-byte header is checked
 * by hand, tinygltf parses the rest, and GltfConverter builds the result. While tinygltf parses,
 * it calls DecodeImage for the pictures, which reports back through an ImageContext owned by
 * Parse. Read only loads the file and passes its bytes to Parse.
 */
#include "model/ModelFile.h"

#include <fstream>
#include <iterator>
#include <vector>

#include <stb/stb_image.h>

// The one file that compiles tinygltf's implementation.
#define TINYGLTF_IMPLEMENTATION
#include "model/TinyGltf.h"

#include "model/GltfConverter.h"

namespace ashfront {

namespace {

// The file holds the bytes 67 6C 54 46, read lowest first.
constexpr std::uint32_t kGlbMagic = 0x46546C67;  // "glTF"
constexpr std::uint32_t kGlbVersion = 2;
// Three words of four bytes: magic, version and total length.
constexpr std::size_t kGlbHeader = 12;

[[noreturn]] void Fail(const std::string& name, const std::string& what) { throw ModelFileError(name, what); }

// Puts the lowest byte first whatever the machine's own order; 02 00 00 00 gives 2. The caller
// must make sure that at + 3 is inside bytes.
std::uint32_t ReadWord(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// What the picture decoder is told: the largest side a picture may have, and why one was refused.
struct ImageContext {
    int textureSide = 0;
    std::string refusal;
};

bool DecodeImage(tinygltf::Image* image, const int index, std::string* error, std::string*, int, int,
                 const unsigned char* bytes, int size, void* user) {
    auto& context = *static_cast<ImageContext*>(user);
    int width = 0, height = 0, channels = 0;
    // Reads only the picture's header, so one that is too large is refused before its pixels are
    // decoded.
    if (!stbi_info_from_memory(bytes, size, &width, &height, &channels)) {
        context.refusal = "picture " + std::to_string(index) + " is not a PNG or JPEG picture that can be read";
        *error = context.refusal;
        return false;
    }
    if (width > context.textureSide || height > context.textureSide) {
        context.refusal = "picture " + std::to_string(index) + " (\"" + image->name + "\") is " + std::to_string(width) + " x " +
                          std::to_string(height) + ", larger than " + std::to_string(context.textureSide) + " a side";
        *error = context.refusal;
        return false;
    }
    // The last argument asks for four channels whatever the picture has, so the buffer is width x
    // height x 4 bytes, 24 for 2 x 3, and component is set to 4 below.
    stbi_uc* pixels = stbi_load_from_memory(bytes, size, &width, &height, &channels, 4);
    if (!pixels) {
        context.refusal = "picture " + std::to_string(index) + " cannot be decoded: " + stbi_failure_reason();
        *error = context.refusal;
        return false;
    }
    image->width = width;
    image->height = height;
    image->component = 4;
    image->bits = 8;
    image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
    image->image.assign(pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    stbi_image_free(pixels);
    return true;
}

}  // namespace

Model ModelFile::Read(const std::filesystem::path& path, const ModelLimits& limits) {
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail(path.string(), "cannot be opened");
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) Fail(path.string(), "cannot be read");
    return Parse(bytes, path.string(), limits);
}

Model ModelFile::Parse(std::span<const std::uint8_t> bytes, const std::string& name, const ModelLimits& limits) {
    // Must come first, as the three word reads below rely on these twelve bytes.
    if (bytes.size() < kGlbHeader) Fail(name, "is cut short: " + std::to_string(bytes.size()) + " bytes, less than a glTF binary's header");
    if (ReadWord(bytes, 0) != kGlbMagic) Fail(name, "is not a glTF binary (.glb) file");
    if (const std::uint32_t version = ReadWord(bytes, 4); version != kGlbVersion)
        Fail(name, "is glTF binary version " + std::to_string(version) + "; only version 2 is read");
    // Bytes after the stated length are accepted; only a shortfall is refused.
    if (const std::uint32_t length = ReadWord(bytes, 8); length > bytes.size())
        Fail(name, "is cut short: its header says " + std::to_string(length) + " bytes, the file has " + std::to_string(bytes.size()));

    tinygltf::TinyGLTF loader;
    ImageContext images{limits.textureSide, {}};
    loader.SetImageLoader(DecodeImage, &images);
    tinygltf::Model gltf;
    std::string error, warning;
    const bool read = loader.LoadBinaryFromMemory(&gltf, &error, &warning, bytes.data(), static_cast<unsigned>(bytes.size()));
    // Asked before read, so the exact reason a picture was refused wins over the loader's own
    // text.
    if (!images.refusal.empty()) Fail(name, images.refusal);
    if (!read) {
        while (!error.empty() && (error.back() == '\n' || error.back() == ' ')) error.pop_back();
        Fail(name, "cannot be read: " + (error.empty() ? std::string("damaged") : error));
    }
    if (!gltf.asset.version.starts_with("2.")) Fail(name, "is glTF " + gltf.asset.version + "; only glTF 2.0 is read");
    // The converter only refers to gltf, which lives until Convert has returned.
    return GltfConverter(gltf, name, limits).Convert();
}

}  // namespace ashfront
