/*
 * Shrinks an RGBA picture by averaging blocks of pixels. One scale is chosen for both sides, then
 * each destination pixel sums the source block that Covered assigns to it. A picture that is
 * empty, already fits or has a buffer of unexpected size is handed back as it came.
 */
#include "host/PictureScaler.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

namespace ashfront {

namespace {

constexpr int kRgba = 4;

// The source pixels [first, last) that destination pixel `index` of `count` covers.
struct Span {
    int first;
    int last;
};

// Shrinking 10 pixels to 4 gives [0,2), [2,5), [5,7) and [7,10): neighbours share their edges, so
// no source pixel is skipped or counted twice. The max keeps a span at least one pixel long, and
// long long keeps the product from overflowing int.
Span Covered(int index, int count, int sourceCount) {
    const auto scaled = [&](int at) { return static_cast<int>(static_cast<long long>(at) * sourceCount / count); };
    return {scaled(index), std::max(scaled(index + 1), scaled(index) + 1)};
}

}  // namespace

Picture PictureScaler::ScaledToFit(const Picture& picture, PictureDecoder::Fit fit) {
    const int width = picture.width(), height = picture.height();
    if (picture.empty() || fit.width <= 0 || fit.height <= 0 || (width <= fit.width && height <= fit.height)) return picture;
    const Picture::Data& source = *picture.data();
    if (source.rgba.size() != static_cast<std::size_t>(width) * height * kRgba) return picture;

    // The tighter side decides: 400x100 into 100x50 has ratios 0.25 and 0.5, and becomes 100x25.
    const double scale = std::min(static_cast<double>(fit.width) / width, static_cast<double>(fit.height) / height);
    auto scaled = std::make_shared<Picture::Data>();
    scaled->name = source.name;
    // A very thin picture would round to nothing; 1000x1 into 100x100 has a height of 0.1, which
    // is raised to 1.
    scaled->width = std::max(1, static_cast<int>(width * scale));
    scaled->height = std::max(1, static_cast<int>(height * scale));
    scaled->rgba.resize(static_cast<std::size_t>(scaled->width) * scaled->height * kRgba);

    for (int y = 0; y < scaled->height; ++y) {
        const Span rows = Covered(y, scaled->height, height);
        for (int x = 0; x < scaled->width; ++x) {
            const Span columns = Covered(x, scaled->width, width);
            std::array<std::uint64_t, 3> colour{};
            std::uint64_t opacity = 0;
            for (int sy = rows.first; sy < rows.last; ++sy) {
                const std::uint8_t* pixel = &source.rgba[(static_cast<std::size_t>(sy) * width + columns.first) * kRgba];
                for (int sx = columns.first; sx < columns.last; ++sx, pixel += kRgba) {
                    for (int c = 0; c < 3; ++c) colour[c] += std::uint64_t{pixel[c]} * pixel[3];
                    opacity += pixel[3];
                }
            }
            const std::uint64_t count = static_cast<std::uint64_t>(rows.last - rows.first) * (columns.last - columns.first);
            std::uint8_t* out = &scaled->rgba[(static_cast<std::size_t>(y) * scaled->width + x) * kRgba];
            // Dividing by the summed opacity undoes the weighting: an opaque red pixel beside a
            // clear one gives red 255 with opacity 127. A wholly clear block has a sum of zero and
            // must not be divided by it.
            for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>(opacity ? colour[c] / opacity : 0);
            out[3] = static_cast<std::uint8_t>(opacity / count);
        }
    }
    return Picture(std::move(scaled));
}

}  // namespace ashfront
