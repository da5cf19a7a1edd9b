#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <stb/stb_truetype.h>

#include "render/TextRasteriser.h"

namespace ashfront {

// The UI's text drawn by stb_truetype from the same DejaVu Sans file as the desktop's, so lines
// measure, wrap and sit as they do there.
class StbTextRasteriser final : public TextRasteriser {
public:
    // Throws std::runtime_error when the typeface cannot be read.
    explicit StbTextRasteriser(const std::filesystem::path& typeface);

    int LineSkip(int pixelSize) override;
    int Measure(std::string_view line, int pixelSize) override;
    void Draw(std::string_view line, int pixelSize, Coverage into, int left, int top) override;

private:
    // stb_truetype scales by the height from ascent to descent; SDL_ttf, like the desktop, sizes
    // a face by its em, so sizes are converted the same way.
    float ScaleFor(int pixelSize) const;
    int Ascent(int pixelSize) const;
    // In whole pixels: the kerning between two glyphs, and a glyph's advance with the kerning
    // from the one before it (0 for none).
    int Kerning(int previous, int glyph, float scale) const;
    int Advance(int previous, int glyph, float scale) const;

    std::vector<unsigned char> file_;
    stbtt_fontinfo face_{};
    int ascent_ = 0;
    int descent_ = 0;
    int lineGap_ = 0;
    std::vector<unsigned char> glyph_;  // one glyph's coverage, reused
};

}  // namespace ashfront
