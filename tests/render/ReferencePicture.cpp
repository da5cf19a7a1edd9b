/*
 * Decides whether a frame passes against its stored picture, and explains a failure in the
 * assertion's message. A refresh comes before any comparison, then a missing reference fails, then
 * the sizes are compared and last the pixels. Both kinds of failure leave the frame on disk to be
 * looked at.
 */
#include "render/ReferencePicture.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace ashfront::testing {

namespace {

std::filesystem::path Folder() { return std::filesystem::path(ASHFRONT_TEST_FIXTURES) / "render"; }

// Only the exact value 1 refreshes; unset, empty or "true" leaves the references as they are.
bool Refreshing() {
    const char* refresh = std::getenv("ASHFRONT_REFRESH_REFERENCES");
    return refresh && std::string_view(refresh) == "1";
}

}  // namespace

::testing::AssertionResult ReferencePicture::Matches(const std::string& name, const PngFile::Pixels& frame) {
    const std::filesystem::path reference = Folder() / (name + ".png");
    const std::filesystem::path actual = Folder() / (name + ".actual.png");
    // Clears what an earlier failure left, so a picture found there after the run belongs to this
    // run. Removing a file that does not exist is no error.
    std::filesystem::remove(actual);
    if (Refreshing()) {
        PngFile::Write(reference, frame.width, frame.height, frame.rgba);
        return ::testing::AssertionSuccess() << "refreshed " << reference;
    }
    if (!std::filesystem::exists(reference)) {
        PngFile::Write(actual, frame.width, frame.height, frame.rgba);
        return ::testing::AssertionFailure() << "no reference " << reference << "; the frame is in " << actual
                                             << " (ASHFRONT_REFRESH_REFERENCES=1 makes it the reference)";
    }
    const PngFile::Pixels expected = PngFile::Read(reference);
    std::string why;
    // Sizes come first because pixels are paired by their position in the buffer, which means
    // nothing when the widths differ.
    if (expected.width != frame.width || expected.height != frame.height) {
        why = "the frame is " + std::to_string(frame.width) + "x" + std::to_string(frame.height) + ", the reference " +
              std::to_string(expected.width) + "x" + std::to_string(expected.height);
    } else {
        const std::size_t different = PixelsApart(frame, expected, kChannelTolerance);
        // Four bytes make a pixel. A 1280 x 720 frame has 921600 of them, so 3686 may differ and
        // 3687 fail.
        const double share = static_cast<double>(different) / static_cast<double>(frame.rgba.size() / 4);
        if (share <= kDifferentShare) return ::testing::AssertionSuccess();
        why = std::to_string(different) + " pixels differ (" + std::to_string(share * 100.0) + " %)";
    }
    PngFile::Write(actual, frame.width, frame.height, frame.rgba);
    return ::testing::AssertionFailure() << name << ": " << why << "; the frame is in " << actual;
}

// Alpha is ignored. At a tolerance of 48, channels of 100 and 148 still match, while 100 and 149
// do not.
std::size_t ReferencePicture::PixelsApart(const PngFile::Pixels& a, const PngFile::Pixels& b, int tolerance) {
    std::size_t apart = 0;
    for (std::size_t pixel = 0; pixel + 3 < a.rgba.size() && pixel + 3 < b.rgba.size(); pixel += 4)
        for (std::size_t channel = 0; channel < 3; ++channel)
            if (std::abs(a.rgba[pixel + channel] - b.rgba[pixel + channel]) > tolerance) {
                // One channel is enough, and leaving the loop here keeps a pixel from being
                // counted more than once.
                ++apart;
                break;
            }
    return apart;
}

}  // namespace ashfront::testing
