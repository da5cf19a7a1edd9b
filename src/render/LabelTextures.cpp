/*
 * Turns label text into pictures and remembers them per label. Find compares what a label shows
 * now with its entry, calls Render only on a difference, and works out where the picture goes in
 * the box. Render lays the text out, draws it into a pixel buffer reused between labels and places
 * the result in the atlas. EndFrame closes each frame, dropping stale entries and advancing the
 * counter that Find stamps on them.
 */
#include "render/LabelTextures.h"

#include <algorithm>
#include <cmath>

namespace ashfront {

namespace {

// 0 left, 1 centre, 2 right; and the same for top, middle, bottom.
int Column(Label::Alignment alignment) { return static_cast<int>(alignment) % 3; }
// The alignment values run along each row first: value 5 is column 2 of row 1, the right end of
// the middle row.
int Row(Label::Alignment alignment) { return static_cast<int>(alignment) / 3; }

}  // namespace

LabelTextures::Placed LabelTextures::Find(const Label& label, float boxX, float boxY, float boxWidth, float boxHeight,
                                          float scale) {
    // Leaves before touching the entry, so a label that has gone blank lets its old picture age
    // out.
    if (label.text().empty()) return {};
    const int pixelSize = static_cast<int>(std::lround(static_cast<float>(label.fontSize) * scale));
    const int width = static_cast<int>(std::lround(boxWidth));
    const int height = static_cast<int>(std::lround(boxHeight));
    auto [at, added] = entries_.try_emplace(&label);
    Entry& entry = at->second;
    // The box is compared in whole pixels and its position not at all, so a label that only moves
    // keeps its picture.
    if (added || entry.text != label.text() || entry.pixelSize != pixelSize || entry.boxWidth != width ||
        entry.boxHeight != height || entry.bestFit != label.bestFit || entry.alignment != label.alignment) {
        entry.text.assign(label.text());
        entry.pixelSize = pixelSize;
        entry.boxWidth = width;
        entry.boxHeight = height;
        entry.bestFit = label.bestFit;
        entry.alignment = label.alignment;
        Render(entry);
    }
    // Stamped even without a texture, so text whose layout came out empty keeps its entry and is
    // not laid out again each frame.
    entry.lastFrame = frame_;
    if (!entry.texture) return {};
    const float textWidth = static_cast<float>(entry.texture->width());
    const float textHeight = static_cast<float>(entry.texture->height());
    const float share[3] = {0.0f, 0.5f, 1.0f};
    Placed placed;
    placed.texture = entry.texture.get();
    // Centring 81 pixels of text in a 200 pixel box at x 10 gives 69.5, rounded to 70; text wider
    // than its box hangs over both sides.
    placed.x = std::round(boxX + (boxWidth - textWidth) * share[Column(label.alignment)]);
    placed.y = std::round(boxY + (boxHeight - textHeight) * share[Row(label.alignment)]);
    return placed;
}

void LabelTextures::Render(Entry& entry) {
    entry.texture.reset();
    layout_.Lay(entry.text, entry.pixelSize, entry.bestFit, std::max(entry.boxWidth, 1), std::max(entry.boxHeight, 1),
                lines_);
    if (lines_.width <= 0 || lines_.lines.empty()) return;
    const int width = lines_.width;
    const int height = lines_.height();
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    for (std::size_t i = 0; i < pixels_.size(); i += 4) pixels_[i] = pixels_[i + 1] = pixels_[i + 2] = 255;

    const float share[3] = {0.0f, 0.5f, 1.0f};
    const TextRasteriser::Coverage coverage{pixels_.data(), width, height};
    int top = 0;
    for (const std::string_view line : lines_.lines) {
        if (!line.empty()) {
            const int lineWidth = text_.Measure(line, lines_.pixelSize);
            // Find aligns the whole block in its box; this aligns each line within the block,
            // measured at the size the layout settled on rather than the size asked for.
            const int left = static_cast<int>(std::lround(static_cast<float>(width - lineWidth) * share[Column(entry.alignment)]));
            text_.Draw(line, lines_.pixelSize, coverage, left, top);
        }
        top += lines_.lineSkip;
    }
    // Placed on whole pixels at its own size (see Find).
    entry.texture = atlas_.Place(width, height, pixels_.data(), GpuTexture::Filter::Nearest);
}

void LabelTextures::EndFrame() {
    // Held at 0 for the first 600 frames, as the unsigned subtraction would wrap. At frame 700 the
    // limit is 100: an entry last drawn in frame 99 goes, one from frame 100 stays.
    const std::uint64_t oldest = frame_ > kForgetAfterFrames ? frame_ - kForgetAfterFrames : 0;
    std::erase_if(entries_, [oldest](const auto& entry) { return entry.second.lastFrame < oldest; });
    ++frame_;
}

}  // namespace ashfront
