#include "host/PngSizeCheck.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace ashfront {

namespace {

constexpr std::size_t kSignatureSize = 8;
constexpr std::size_t kHeaderDataSize = 13;
// Length, type and checksum around each chunk's data.
constexpr std::size_t kChunkFrame = 12;

struct Header {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t bits = 0;      // per channel
    std::uint32_t channels = 0;  // as stored: a palette picture stores one index
    bool interlaced = false;
};

std::uint32_t BigEndian(const std::uint8_t* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) | bytes[3];
}

// The channels of a colour type, when `bits` is a depth the format allows for it.
std::optional<std::uint32_t> ChannelsOf(std::uint8_t colourType, std::uint32_t bits) {
    const bool anyDepth = bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16;
    const bool wholeBytes = bits == 8 || bits == 16;
    switch (colourType) {
        case 0: if (anyDepth) return 1; break;                 // grey
        case 2: if (wholeBytes) return 3; break;               // RGB
        case 3: if (anyDepth && bits != 16) return 1; break;   // palette
        case 4: if (wholeBytes) return 2; break;               // grey and alpha
        case 6: if (wholeBytes) return 4; break;               // RGBA
        default: break;
    }
    return std::nullopt;
}

// The header chunk, which the format puts first.
std::optional<Header> ReadHeader(std::span<const std::uint8_t> png) {
    static constexpr std::array<std::uint8_t, kSignatureSize> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (png.size() < kSignatureSize + kChunkFrame + kHeaderDataSize) return std::nullopt;
    if (!std::equal(signature.begin(), signature.end(), png.begin())) return std::nullopt;
    const std::uint8_t* chunk = png.data() + kSignatureSize;
    if (BigEndian(chunk) != kHeaderDataSize || std::memcmp(chunk + 4, "IHDR", 4) != 0) return std::nullopt;
    const std::uint8_t* data = chunk + 8;
    Header header;
    header.width = BigEndian(data);
    header.height = BigEndian(data + 4);
    header.bits = data[8];
    const auto channels = ChannelsOf(data[9], header.bits);
    // Compression and filter method 0 are the only ones there are; interlacing is none or Adam7.
    if (!channels || data[10] != 0 || data[11] != 0 || data[12] > 1) return std::nullopt;
    header.channels = *channels;
    header.interlaced = data[12] == 1;
    if (header.width == 0 || header.height == 0) return std::nullopt;
    return header;
}

bool WithinCaps(const Header& header, const PngSizeCheck::Caps& caps) {
    if (header.width > caps.maxSide || header.height > caps.maxSide) return false;
    const std::uint64_t pixels = std::uint64_t{header.width} * header.height;
    return pixels <= caps.maxPixels && pixels * header.channels * header.bits / 8 <= caps.maxStoredBytes;
}

// The bytes of `rows` filtered rows of `width` pixels: each a filter byte and its packed pixels.
std::uint64_t RowsSize(const Header& header, std::uint64_t width, std::uint64_t rows) {
    if (width == 0 || rows == 0) return 0;
    return rows * (1 + (width * header.channels * header.bits + 7) / 8);
}

// Exactly what the pixels inflate to: Adam7 stores seven smaller pictures, each row with its
// own filter byte.
std::uint64_t InflatedSize(const Header& header) {
    if (!header.interlaced) return RowsSize(header, header.width, header.height);
    struct Pass {
        std::uint32_t x, y, dx, dy;
    };
    static constexpr std::array<Pass, 7> passes{{{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                                 {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}};
    std::uint64_t size = 0;
    for (const Pass& pass : passes) {
        const std::uint64_t columns = header.width > pass.x ? (header.width - pass.x + pass.dx - 1) / pass.dx : 0;
        const std::uint64_t rows = header.height > pass.y ? (header.height - pass.y + pass.dy - 1) / pass.dy : 0;
        size += RowsSize(header, columns, rows);
    }
    return size;
}

// The compressed pixels: the data of every IDAT chunk, in order, up to IEND or the end of the
// file (a cut file keeps what arrived; the inflater judges it).
std::vector<char> CompressedPixels(std::span<const std::uint8_t> png) {
    std::vector<char> stream;
    std::size_t at = kSignatureSize;
    while (png.size() - at >= kChunkFrame) {
        const std::uint64_t length = BigEndian(png.data() + at);
        const std::string_view type(reinterpret_cast<const char*>(png.data() + at + 4), 4);
        if (type == "IEND") break;
        const std::size_t dataStart = at + 8;
        const std::size_t available = std::min<std::uint64_t>(length, png.size() - dataStart);
        if (type == "IDAT") stream.insert(stream.end(), png.begin() + dataStart, png.begin() + dataStart + available);
        if (available < length || png.size() - dataStart - length < 4) break;
        at = dataStart + length + 4;
    }
    return stream;
}

}  // namespace

PngSizeCheck::Verdict PngSizeCheck::Judge(std::span<const std::uint8_t> png, const Caps& caps) {
    const std::optional<Header> header = ReadHeader(png);
    if (!header) return Verdict::Damaged;
    if (!WithinCaps(*header, caps)) return Verdict::OverTheCaps;
    const std::uint64_t size = InflatedSize(*header);
    const std::vector<char> compressed = CompressedPixels(png);
    if (size > INT_MAX || compressed.size() > INT_MAX) return Verdict::OverTheCaps;
    // Left unset: the inflater writes what it uses, and a short stream touches little of it.
    const std::unique_ptr<char[]> inflated(new char[static_cast<std::size_t>(size)]);
    if (stbi_zlib_decode_buffer(inflated.get(), static_cast<int>(size), compressed.data(), static_cast<int>(compressed.size())) >= 0)
        return Verdict::Fits;
    // The inflater's reason is kept per thread: this is why this very call failed.
    const char* reason = stbi_failure_reason();
    return reason && std::string_view(reason) == "output buffer limit" ? Verdict::OverTheCaps : Verdict::Damaged;
}

}  // namespace ashfront
