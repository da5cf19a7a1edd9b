#include "render/LabelTextures.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace ashfront {

namespace {

// 0 left, 1 centre, 2 right; and the same for top, middle, bottom.
int Column(Label::Alignment alignment) { return static_cast<int>(alignment) % 3; }
int Row(Label::Alignment alignment) { return static_cast<int>(alignment) / 3; }

}  // namespace

LabelTextures::Placed LabelTextures::Find(const Label& label, float boxX, float boxY, float boxWidth, float boxHeight,
                                          float scale) {
    if (label.text().empty()) return {};
    const int pixelSize = static_cast<int>(std::lround(static_cast<float>(label.fontSize) * scale));
    const int width = static_cast<int>(std::lround(boxWidth));
    const int height = static_cast<int>(std::lround(boxHeight));
    auto [at, added] = entries_.try_emplace(&label);
    Entry& entry = at->second;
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
    entry.lastFrame = frame_;
    if (!entry.texture) return {};
    const float textWidth = static_cast<float>(entry.texture->width());
    const float textHeight = static_cast<float>(entry.texture->height());
    const float share[3] = {0.0f, 0.5f, 1.0f};
    Placed placed;
    placed.texture = entry.texture.get();
    placed.x = std::round(boxX + (boxWidth - textWidth) * share[Column(label.alignment)]);
    placed.y = std::round(boxY + (boxHeight - textHeight) * share[Row(label.alignment)]);
    return placed;
}

void LabelTextures::Render(Entry& entry) {
    entry.texture.reset();
    layout_.Lay(entry.text, entry.pixelSize, entry.bestFit, std::max(entry.boxWidth, 1), std::max(entry.boxHeight, 1),
                lines_);
    if (lines_.width <= 0 || lines_.lines.empty()) return;
    TTF_Font& font = layout_.font(lines_.pixelSize);
    const int width = lines_.width;
    const int height = lines_.height();
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    for (std::size_t i = 0; i < pixels_.size(); i += 4) pixels_[i] = pixels_[i + 1] = pixels_[i + 2] = 255;

    const float share[3] = {0.0f, 0.5f, 1.0f};
    int top = 0;
    for (const std::string_view line : lines_.lines) {
        if (!line.empty()) {
            lineText_.assign(line);
            SDL_Surface* rendered = TTF_RenderUTF8_Blended(&font, lineText_.c_str(), SDL_Color{255, 255, 255, 255});
            if (SDL_Surface* glyphs = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr) {
                const int left = static_cast<int>(std::lround(static_cast<float>(width - glyphs->w) * share[Column(entry.alignment)]));
                for (int y = 0; y < glyphs->h && top + y < height; ++y) {
                    const auto* source = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(glyphs->pixels) + y * glyphs->pitch);
                    for (int x = 0; x < glyphs->w; ++x) {
                        const int column = left + x;
                        if (column < 0 || column >= width) continue;
                        const std::size_t at = (static_cast<std::size_t>(top + y) * static_cast<std::size_t>(width) +
                                                static_cast<std::size_t>(column)) * 4;
                        pixels_[at + 3] = std::max(pixels_[at + 3], static_cast<std::uint8_t>(source[x] >> 24));
                    }
                }
                SDL_FreeSurface(glyphs);
            }
            SDL_FreeSurface(rendered);
        }
        top += lines_.lineSkip;
    }
    // Placed on whole pixels at its own size (see Find).
    entry.texture = atlas_.Place(width, height, pixels_.data(), GpuTexture::Filter::Nearest);
}

void LabelTextures::EndFrame() {
    const std::uint64_t oldest = frame_ > kForgetAfterFrames ? frame_ - kForgetAfterFrames : 0;
    std::erase_if(entries_, [oldest](const auto& entry) { return entry.second.lastFrame < oldest; });
    ++frame_;
}

}  // namespace ashfront
