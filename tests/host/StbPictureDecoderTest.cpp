/*
 * Makes encoded pictures in memory and checks which of three answers the decoder gives: a picture,
 * no picture because the data is damaged, or no picture because it is over the caps. Real PNG and
 * JPEG data comes from stb's writer through Encoded, and two helpers then overwrite the size in
 * its header. Where the exact number of inflated bytes matters, PngInflatingTo puts a PNG together
 * by hand from chunks and an uncompressed zlib stream. Expected sizes are worked out from the PNG
 * row layout.
 */
#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "host/StbPictureDecoder.h"

namespace ashfront {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Matches stb's write callback. The encoder may deliver its output in several pieces, so each is
// added at the end and the context must be the Bytes being filled.
void Append(void* context, void* data, int size) {
    auto& bytes = *static_cast<Bytes*>(context);
    bytes.insert(bytes.end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
}

// A picture of a red left half and a blue right half, encoded as PNG or JPEG.
Bytes Encoded(bool jpeg, int width, int height) {
    // The buffer starts at zero, which is why green is never set below. Widening before the
    // multiplication keeps large sizes out of int arithmetic.
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* pixel = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
            pixel[0] = x < width / 2 ? 255 : 0;
            pixel[2] = x < width / 2 ? 0 : 255;
        }
    Bytes bytes;
    // 95 is the JPEG quality. The last PNG argument is the length of a row in bytes, here without
    // padding.
    if (jpeg) stbi_write_jpg_to_func(Append, &bytes, width, height, 3, rgb.data(), 95);
    else stbi_write_png_to_func(Append, &bytes, width, height, 3, rgb.data(), width * 3);
    return bytes;
}

// A PNG whose header claims the size but carries no pixels worth the name.
Bytes PngHeaderClaiming(std::uint32_t width, std::uint32_t height) {
    Bytes bytes = Encoded(false, 2, 2);
    for (int i = 0; i < 4; ++i) {
        // The signature takes 8 bytes and the chunk's length and type 4 each, so the width starts
        // at 16 and the height at 20, highest byte first: 4097 becomes 00 00 10 01.
        bytes[16 + i] = static_cast<std::uint8_t>(width >> (24 - 8 * i));
        bytes[20 + i] = static_cast<std::uint8_t>(height >> (24 - 8 * i));
    }
    return bytes;  // the header's checksum is now wrong too, which stb does not look at
}

void PutBigEndian(Bytes& bytes, std::uint32_t value) {
    // The shift has to be signed, since the loop ends when it reaches -8.
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

void PutChunk(Bytes& png, const char* type, const Bytes& data) {
    // The length covers the data alone, not the type or the checksum.
    PutBigEndian(png, static_cast<std::uint32_t>(data.size()));
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    PutBigEndian(png, 0);  // neither stb nor the game reads the checksums
}

// `raw` as a zlib stream of stored blocks: what it inflates to is exactly what it holds.
Bytes Stored(const Bytes& raw) {
    // The two-byte zlib header. Read as one number, 0x7801 is a multiple of 31, as the format
    // demands.
    Bytes stream{0x78, 0x01};
    std::size_t at = 0;
    // The body runs at least once, so empty input still yields the final block a stream needs.
    do {
        // A stored block has a 16-bit length, so a megabyte of input is split into 17 blocks.
        const std::size_t length = std::min<std::size_t>(raw.size() - at, 65535);
        stream.push_back(at + length == raw.size() ? 1 : 0);
        // Each block gives its length and then the inverted length, low byte first: 4 is written
        // as 04 00 fb ff.
        for (const std::size_t half : {length, ~length & 0xffff}) {
            stream.push_back(static_cast<std::uint8_t>(half));
            stream.push_back(static_cast<std::uint8_t>(half >> 8));
        }
        stream.insert(stream.end(), raw.begin() + static_cast<long>(at), raw.begin() + static_cast<long>(at + length));
        at += length;
    } while (at < raw.size());
    // Adler-32 of the uncompressed bytes. For 20 zero bytes a stays 1 and b reaches 20, giving
    // 0x00140001.
    std::uint32_t a = 1, b = 0;
    for (const std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    PutBigEndian(stream, (b << 16) | a);
    return stream;
}

// The header fields the tests vary. Bits are per sample, not per pixel, and the colour type is
// PNG's own number: 0 grey, 2 RGB, 3 palette, 4 grey with alpha, 6 RGBA.
struct PngHeader {
    std::uint32_t width, height;
    std::uint8_t bits, colourType;
    bool interlaced = false;
};

// A PNG of the header whose pixels inflate to `inflated` zero bytes: every row filtered with
// "none", every pixel black (or the palette's one colour).
Bytes PngInflatingTo(const PngHeader& header, std::size_t inflated) {
    Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes data;
    PutBigEndian(data, header.width);
    PutBigEndian(data, header.height);
    // The two zeros are the compression and filter methods, the only values PNG defines for them.
    // With them the header has its fixed 13 bytes.
    data.insert(data.end(), {header.bits, header.colourType, 0, 0, static_cast<std::uint8_t>(header.interlaced)});
    PutChunk(png, "IHDR", data);
    // A palette image must have its PLTE before the pixel data. One entry is enough because zero
    // bytes refer to index 0 alone.
    if (header.colourType == 3) PutChunk(png, "PLTE", {10, 20, 30});
    PutChunk(png, "IDAT", Stored(Bytes(inflated, 0)));
    PutChunk(png, "IEND", {});
    return png;
}

TEST(StbPictureDecoderTest, JpegAndPngDecodeToTheirSizeAndPixels) {
    const StbPictureDecoder decoder;
    for (const bool jpeg : {false, true}) {
        SCOPED_TRACE(jpeg ? "JPEG" : "PNG");
        // The name ends in .jpg for the PNG as well, so the format has to be recognised from the
        // bytes.
        const Picture picture = decoder.Decode(Encoded(jpeg, 32, 16), "icon_1.jpg");
        ASSERT_FALSE(picture.empty());
        EXPECT_EQ(picture.name(), "icon_1.jpg");
        EXPECT_EQ(picture.width(), 32);
        EXPECT_EQ(picture.height(), 16);
        const auto& rgba = picture.data()->rgba;
        ASSERT_EQ(rgba.size(), 32u * 16u * 4u);
        // JPEG is lossy, so the colours are checked against a threshold. The source has no alpha,
        // and the 255 below has to be filled in by the decoder.
        EXPECT_GT(rgba[0], 200) << "red on the left";
        EXPECT_GT(rgba[(31 * 4) + 2], 200) << "blue on the right";
        EXPECT_EQ(rgba[3], 255);
    }
}

TEST(StbPictureDecoderTest, AnythingElseIsNoPicture) {
    const StbPictureDecoder decoder;
    const Bytes png = Encoded(false, 32, 16);
    const Bytes jpeg = Encoded(true, 32, 16);
    const std::string gif = "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02D\x01\x00;";
    const std::string bmp = "BM" + std::string(60, '\0');
    // In the last case the pixel data has the right length, two rows of one filter byte and three
    // packed bytes, so the header alone is at fault.
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"nothing", {}},
        {"text", Bytes{'<', 'h', 't', 'm', 'l', '>'}},
        {"a GIF", Bytes(gif.begin(), gif.end())},
        {"a BMP", Bytes(bmp.begin(), bmp.end())},
        {"the first half of a PNG", Bytes(png.begin(), png.begin() + static_cast<long>(png.size() / 2))},
        {"the first half of a JPEG", Bytes(jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size() / 2))},
        {"a PNG whose header breaks the format's rules (RGB of 4 bits)", PngInflatingTo({2, 2, 4, 2}, 2 * 4)},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        const StbPictureDecoder::Result result = decoder.DecodeWithinCaps(bytes, "fg_l_1.jpg");
        EXPECT_TRUE(result.picture.empty());
        EXPECT_FALSE(result.overTheCaps) << "damaged, not too large";
    }
}

// A JPEG whose frame header claims the size (stb reads the size from there).
Bytes JpegClaiming(std::uint16_t width, std::uint16_t height) {
    Bytes bytes = Encoded(true, 16, 16);
    // The bound keeps the furthest write, at i + 8, inside the data.
    for (std::size_t i = 0; i + 8 < bytes.size(); ++i)
        if (bytes[i] == 0xff && bytes[i + 1] == 0xc0) {
            // After the two marker bytes come a two-byte length and one byte of precision, so the
            // size starts at offset 5, height before width.
            bytes[i + 5] = static_cast<std::uint8_t>(height >> 8);
            bytes[i + 6] = static_cast<std::uint8_t>(height);
            bytes[i + 7] = static_cast<std::uint8_t>(width >> 8);
            bytes[i + 8] = static_cast<std::uint8_t>(width);
            return bytes;
        }
    ADD_FAILURE() << "the JPEG has no baseline frame header";
    return bytes;
}

TEST(StbPictureDecoderTest, HeadersOverTheCapsAreRefusedAsTooLarge) {
    const StbPictureDecoder decoder;
    // The cases step just past one limit at a time. 2048 x 2049 is one row over 2048 x 2048 pixels
    // with both sides under 4096, while 4097 x 1 breaks only the side limit. At 8 bytes a pixel,
    // 2048 x 2048 stores 33554432 bytes, twice the cap of 16777216; half the rows meet it exactly,
    // so that file counts as damaged for its missing pixels.
    const struct {
        const char* what;
        Bytes bytes;
        bool overTheCaps;
    } cases[] = {
        {"a PNG of 100000 x 100000", PngHeaderClaiming(100000, 100000), true},
        {"a PNG wider than an int", PngHeaderClaiming(0x80000000u, 1), true},
        {"a PNG one row over the pixels", PngHeaderClaiming(2048, 2049), true},
        {"a PNG one column over the side", PngHeaderClaiming(4097, 1), true},
        {"a PNG one row over the side", PngHeaderClaiming(1, 4097), true},
        {"a 16-bit RGBA PNG whose stored pixels are twice the cap", PngInflatingTo({2048, 2048, 16, 6}, 16), true},
        {"a 16-bit RGBA PNG of half the pixels, at the cap, that lacks them", PngInflatingTo({2048, 1024, 16, 6}, 16), false},
        {"a JPEG one row over the pixels", JpegClaiming(2048, 2049), true},
        {"a JPEG one column over the side", JpegClaiming(4097, 16), true},
    };
    for (const auto& [what, bytes, overTheCaps] : cases) {
        SCOPED_TRACE(what);
        const StbPictureDecoder::Result result = decoder.DecodeWithinCaps(bytes, "fg_l_1.jpg");
        EXPECT_TRUE(result.picture.empty());
        EXPECT_EQ(result.overTheCaps, overTheCaps);
    }
}

TEST(StbPictureDecoderTest, APictureAtTheCapsDecodes) {
    const StbPictureDecoder decoder;
    for (const bool jpeg : {false, true}) {
        SCOPED_TRACE(jpeg ? "JPEG" : "PNG");
        const StbPictureDecoder::Result result = decoder.DecodeWithinCaps(Encoded(jpeg, 2048, 2048), "fg_l_1.jpg");
        // An exact 2048 x 2048 must pass, which shows that the pixel cap is inclusive for both
        // formats.
        EXPECT_EQ(result.picture.width(), 2048);
        EXPECT_EQ(result.picture.height(), 2048);
        EXPECT_FALSE(result.overTheCaps);
    }
}

// The pixels of a PNG inflate to exactly what its header implies: rows of packed pixels, each
// with a filter byte, and for an interlaced one the seven passes' rows. A stream that inflates
// to one byte more is over the caps however small its header; one byte less is a damaged file.
TEST(StbPictureDecoderTest, APngInflatingPastItsHeaderIsRefusedAsTooLarge) {
    const StbPictureDecoder decoder;
    // Rows are rounded up to whole bytes: three 4-bit pixels take 2 bytes, plus the filter byte.
    // For interlaced images the terms are the seven passes in order. A pass without pixels adds
    // nothing, not even a filter byte, so the 5 x 3 grey image comes to 14 bytes.
    const struct {
        const char* what;
        PngHeader header;
        std::size_t inflated;
    } cases[] = {
        {"RGB, 8 bits", {3, 2, 8, 2}, 2 * (1 + 9)},
        {"grey, 1 bit, interlaced", {5, 3, 1, 0, true}, 2 + 2 + 0 + 2 + 2 + 2 * 2 + 2},
        {"RGBA, 16 bits, interlaced", {3, 3, 16, 6, true}, 9 + 0 + 0 + 9 + 17 + 2 * 9 + 25},
        {"palette, 4 bits", {3, 2, 4, 3}, 2 * (1 + 2)},
        {"grey and alpha, 8 bits, one pixel interlaced", {1, 1, 8, 4, true}, 1 + 2},
    };
    for (const auto& [what, header, inflated] : cases) {
        SCOPED_TRACE(what);
        const StbPictureDecoder::Result exact = decoder.DecodeWithinCaps(PngInflatingTo(header, inflated), "icon_1.jpg");
        EXPECT_EQ(exact.picture.width(), static_cast<int>(header.width));
        EXPECT_EQ(exact.picture.height(), static_cast<int>(header.height));
        const StbPictureDecoder::Result over = decoder.DecodeWithinCaps(PngInflatingTo(header, inflated + 1), "icon_1.jpg");
        EXPECT_TRUE(over.picture.empty());
        EXPECT_TRUE(over.overTheCaps);
        const StbPictureDecoder::Result under = decoder.DecodeWithinCaps(PngInflatingTo(header, inflated - 1), "icon_1.jpg");
        EXPECT_TRUE(under.picture.empty());
        EXPECT_FALSE(under.overTheCaps);
    }
    // A bomb: a 64 x 64 header over a megabyte of pixels.
    const StbPictureDecoder::Result bomb = decoder.DecodeWithinCaps(PngInflatingTo({64, 64, 8, 2}, 1 << 20), "icon_1.jpg");
    // The 64 x 64 RGB header implies 64 * (1 + 192) = 12352 bytes, while the stream holds 1048576.
    EXPECT_TRUE(bomb.picture.empty());
    EXPECT_TRUE(bomb.overTheCaps);
}

}  // namespace
}  // namespace ashfront
