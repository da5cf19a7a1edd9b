#pragma once

#include <cstddef>
#include <string>

#include <gtest/gtest.h>

#include "render/PngFile.h"

namespace ashfront::testing {

// Compares a drawn frame with its reference picture in tests/fixtures/render, within a
// tolerance that absorbs the rasteriser's rounding but not a moved or missing element. On a
// mismatch the frame is written beside the reference as NAME.actual.png. With
// ASHFRONT_REFRESH_REFERENCES=1 in the environment the frame becomes the new reference.
class ReferencePicture {
public:
    // A channel off by more than this makes a pixel count as different.
    static constexpr int kChannelTolerance = 48;
    // The share of pixels allowed to differ.
    static constexpr double kDifferentShare = 0.004;

    static ::testing::AssertionResult Matches(const std::string& name, const PngFile::Pixels& frame);
    // Pixels with a colour channel more than `tolerance` apart in two frames of the same size.
    static std::size_t PixelsApart(const PngFile::Pixels& a, const PngFile::Pixels& b, int tolerance);
};

}  // namespace ashfront::testing
