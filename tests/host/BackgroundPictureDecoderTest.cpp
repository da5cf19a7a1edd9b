/*
 * Checks the shrinking of pictures and their decoding in the background. The scaler is tested on
 * raw pixels worked out by hand. The decoder is given encoded bytes and hands back a decoding that
 * stays unfinished until DeliverFinished is called, so the tests call it in a loop as a running
 * game would each frame. Repeated, changed and broken input then show when an earlier result is
 * reused.
 */
#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "host/BackgroundPictureDecoder.h"
#include "host/PictureScaler.h"

namespace ashfront {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The bytes are four per pixel, row by row from the top, so the vector must hold width * height *
// 4 of them.
Picture Rgba(int width, int height, const std::vector<std::uint8_t>& rgba) {
    return Picture(std::make_shared<const Picture::Data>(Picture::Data{"p", width, height, rgba}));
}

TEST(PictureScalerTest, ShrinksToFitKeepingTheShapeAndWeighsColourByOpacity) {
    // 4 x 2: an opaque red column, a transparent green one, then opaque blue and half-clear white.
    const std::vector<std::uint8_t> pixels = {
        255, 0, 0, 255, 0, 255, 0, 0, 0, 0, 255, 255, 255, 255, 255, 128,
        255, 0, 0, 255, 0, 255, 0, 0, 0, 0, 255, 255, 255, 255, 255, 128,
    };
    // Width is the tighter limit: 4 to 2 halves both sides and gives 2 x 1.
    const Picture scaled = PictureScaler::ScaledToFit(Rgba(4, 2, pixels), {2, 2});
    ASSERT_EQ(scaled.width(), 2);
    ASSERT_EQ(scaled.height(), 1);
    // Each result pixel covers a 2 x 2 block. On the right, blue has opacity 255 and white 128, so
    // red is 255 * 128 / 383 = 85 and the opacity is 383 / 2 = 191, both cut to whole numbers. On
    // the left the opacity is 255 / 2 = 127.
    const std::vector<std::uint8_t> expected = {255, 0, 0, 127, 85, 85, 255, 191};
    EXPECT_EQ(scaled.data()->rgba, expected) << "the clear green lends nothing to the red";

    const Picture small = Rgba(4, 2, pixels);
    EXPECT_EQ(PictureScaler::ScaledToFit(small, {4, 4}), small) << "a picture that fits is kept as it is";
    EXPECT_TRUE(PictureScaler::ScaledToFit(Picture(), {4, 4}).empty());
}

// Has the signature stb calls back with. It may be called with the output in pieces, so it adds to
// the end, and the context pointer carries the vector.
void Append(void* context, void* data, int size) {
    auto& bytes = *static_cast<Bytes*>(context);
    bytes.insert(bytes.end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
}

Bytes Png(int width, int height, std::uint8_t grey) {
    const std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3, grey);
    Bytes bytes;
    stbi_write_png_to_func(Append, &bytes, width, height, 3, rgb.data(), width * 3);
    return bytes;
}

// Hands the frames' deliveries over until the decoding is done, or gives up.
void AwaitDone(BackgroundPictureDecoder& decoder, const PictureDecoding& decoding) {
    // The time limit keeps a decoding that never finishes from hanging the test run.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!decoding.done() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        decoder.DeliverFinished();
    }
    ASSERT_TRUE(decoding.done());
}

TEST(BackgroundPictureDecoderTest, FinishesOnlyWhenTheFrameTakesItBackAndRemembersWhatItMade) {
    BackgroundPictureDecoder decoder;
    // 64 x 32 into 16 x 16 shrinks by four on both sides, hence the 16 x 8 below.
    const auto first = decoder.DecodeLater(Png(64, 32, 40), "icon_1.jpg", {16, 16});
    // Gives the background work time to finish, so that the unfinished state below comes from the
    // missing delivery and not from slow decoding.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(first->done()) << "nothing changes outside a frame's delivery";
    EXPECT_EQ(decoder.pendingCount(), 1u);
    AwaitDone(decoder, *first);
    EXPECT_EQ(first->picture().width(), 16);
    EXPECT_EQ(first->picture().height(), 8);
    EXPECT_EQ(decoder.pendingCount(), 0u);

    // The same bytes again are the same picture; new bytes under the name, or no picture, are not.
    const auto again = decoder.DecodeLater(Png(64, 32, 40), "icon_1.jpg", {16, 16});
    const auto changed = decoder.DecodeLater(Png(64, 32, 200), "icon_1.jpg", {16, 16});
    const auto broken = decoder.DecodeLater(Bytes(100, 'x'), "icon_2.jpg", {16, 16});
    // Waits on the request made last; the next line checks that the two before it have been
    // delivered by then.
    AwaitDone(decoder, *broken);
    ASSERT_TRUE(again->done() && changed->done());
    EXPECT_EQ(again->picture(), first->picture());
    EXPECT_NE(changed->picture(), first->picture());
    // A picture of one even grey keeps its value when scaled, so any pixel tells which input was
    // used.
    EXPECT_EQ(changed->picture().data()->rgba[0], 200);
    EXPECT_TRUE(broken->picture().empty());
}

}  // namespace
}  // namespace ashfront
