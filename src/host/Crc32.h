#pragma once

#include <cstdint>
#include <string_view>

namespace ashfront {

// CRC-32 (the polynomial of zlib and PNG), the checksum of saved values: it finds every change
// of up to 32 bits, so no single damaged byte passes for a good value. Numbers go in as four
// little-endian bytes, so a checksum is the same on every machine.
class Crc32 {
public:
    void Add(std::string_view bytes);
    void Add(std::uint32_t number);
    std::uint32_t value() const { return ~crc_; }

private:
    std::uint32_t crc_ = 0xffffffffu;
};

}  // namespace ashfront
