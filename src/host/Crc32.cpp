/*
 * Computes a CRC-32 a byte at a time through a table built at compile time; successive Add calls
 * continue one running checksum.
 */
#include "host/Crc32.h"

#include <array>

namespace ashfront {

namespace {

constexpr std::array<std::uint32_t, 256> kTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t index = 0; index < 256; ++index) {
        std::uint32_t crc = index;
        // For index 128, seven shifts leave 1 and the eighth yields 0xedb88320.
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 1u) ? 0xedb88320u ^ (crc >> 1) : crc >> 1;
        table[index] = crc;
    }
    return table;
}();

}  // namespace

void Crc32::Add(std::string_view bytes) {
    for (const char byte : bytes) crc_ = kTable[(crc_ ^ static_cast<unsigned char>(byte)) & 0xffu] ^ (crc_ >> 8);
}

void Crc32::Add(std::uint32_t number) {
    // Lowest byte first: 1 goes in as 01 00 00 00.
    const std::array<char, 4> bytes = {static_cast<char>(number), static_cast<char>(number >> 8),
                                       static_cast<char>(number >> 16), static_cast<char>(number >> 24)};
    Add(std::string_view(bytes.data(), bytes.size()));
}

}  // namespace ashfront
