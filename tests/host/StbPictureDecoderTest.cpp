/*
 * Round-trips small pictures through stb's own writer and the decoder under test, so no image
 * files are needed. Good input must come back as RGBA with its size, name and colours intact. Bad
 * input must come back as an empty picture, whether it is the wrong format, cut short or too
 * large. The encoders build the good bytes, and the oversized headers are made by patching one of
 * those results.
 */
#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/StbPictureDecoder.h"

namespace ashfront {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The stb writer may hand over one image in several pieces, so each call adds to the end and must
// not replace what is there.
void Append(void* context, void* data, int size) {
    auto& bytes = *static_cast<Bytes*>(context);
    bytes.insert(bytes.end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
}

// A picture of a red left half and a blue right half, encoded as PNG or JPEG.
Bytes Encoded(bool jpeg, int width, int height) {
    // The buffer starts zeroed, and the loop relies on that: it sets only red and blue, leaving
    // green at 0.
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* pixel = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
            pixel[0] = x < width / 2 ? 255 : 0;
            pixel[2] = x < width / 2 ? 0 : 255;
        }
    Bytes bytes;
    if (jpeg) stbi_write_jpg_to_func(Append, &bytes, width, height, 3, rgb.data(), 95);
    else stbi_write_png_to_func(Append, &bytes, width, height, 3, rgb.data(), width * 3);
    return bytes;
}

// A PNG whose header claims the size but carries no pixels worth the name.
Bytes PngHeaderClaiming(std::uint32_t width, std::uint32_t height) {
    Bytes bytes = Encoded(false, 2, 2);
    for (int i = 0; i < 4; ++i) {
        // PNG stores sizes with the high byte first. Width starts at byte 16, after the 8-byte
        // signature and the header chunk's 4-byte length and 4-byte type; height follows at 20.
        // For 100000 the four bytes are 00 01 86 A0.
        bytes[16 + i] = static_cast<std::uint8_t>(width >> (24 - 8 * i));
        bytes[20 + i] = static_cast<std::uint8_t>(height >> (24 - 8 * i));
    }
    return bytes;  // the header's checksum is now wrong too, which stb does not look at
}

TEST(StbPictureDecoderTest, JpegAndPngDecodeToTheirSizeAndPixels) {
    const StbPictureDecoder decoder;
    for (const bool jpeg : {false, true}) {
        SCOPED_TRACE(jpeg ? "JPEG" : "PNG");
        // The PNG goes in under a .jpg name too, so the name must not decide how the bytes are
        // read.
        const Picture picture = decoder.Decode(Encoded(jpeg, 32, 16), "icon_1.jpg");
        ASSERT_FALSE(picture.empty());
        EXPECT_EQ(picture.name(), "icon_1.jpg");
        EXPECT_EQ(picture.width(), 32);
        EXPECT_EQ(picture.height(), 16);
        const auto& rgba = picture.data()->rgba;
        ASSERT_EQ(rgba.size(), 32u * 16u * 4u);
        EXPECT_GT(rgba[0], 200) << "red on the left";
        // Index 126 is the blue byte of the last pixel in the top row. The bounds are loose
        // because JPEG does not keep exact values.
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
        {"a PNG of 100000 x 100000", PngHeaderClaiming(100000, 100000)},
        {"a whole PNG one row over the cap", [] {
             // One grey byte per pixel keeps this at about 16.8 million bytes. The file is
             // complete and valid, so only its height of 4097 can get it refused.
             const std::vector<std::uint8_t> black(4096u * 4097u);
             Bytes bytes;
             stbi_write_png_to_func(Append, &bytes, 4096, 4097, 1, black.data(), 4096);
             return bytes;
         }()},
        {"a PNG wider than an int", PngHeaderClaiming(0x80000000u, 1)},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        EXPECT_TRUE(decoder.Decode(bytes, "fg_l_1.jpg").empty());
    }
}

}  // namespace
}  // namespace ashfront
