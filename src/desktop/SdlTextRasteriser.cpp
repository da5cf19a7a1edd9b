/*
 * Measures and draws single lines of UTF-8 text with a font fetched by pixel size, writing only
 * the alpha byte of each pixel in the caller's buffer.
 */
#include "desktop/SdlTextRasteriser.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstddef>

namespace ashfront {

int SdlTextRasteriser::LineSkip(int pixelSize) { return TTF_FontLineSkip(&fonts_.At(pixelSize)); }

int SdlTextRasteriser::Measure(std::string_view line, int pixelSize) {
    scratch_.assign(line);
    int width = 0, height = 0;
    TTF_SizeUTF8(&fonts_.At(pixelSize), scratch_.c_str(), &width, &height);
    return width;
}

void SdlTextRasteriser::Draw(std::string_view line, int pixelSize, Coverage into, int left, int top) {
    scratch_.assign(line);
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(&fonts_.At(pixelSize), scratch_.c_str(), SDL_Color{255, 255, 255, 255});
    // Converting to ARGB8888 puts alpha in the top byte of each pixel. If either step gives null,
    // nothing is drawn.
    SDL_Surface* glyphs = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    SDL_FreeSurface(rendered);
    if (!glyphs) return;
    for (int y = 0; y < glyphs->h; ++y) {
        const int row = top + y;
        if (row < 0 || row >= into.height) continue;
        const auto* source = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(glyphs->pixels) + y * glyphs->pitch);
        for (int x = 0; x < glyphs->w; ++x) {
            const int column = left + x;
            if (column < 0 || column >= into.width) continue;
            // Rows are packed without padding: in a buffer 10 wide, row 2, column 3 is pixel 23,
            // whose alpha is byte 95.
            std::uint8_t& alpha = into.rgba[(static_cast<std::size_t>(row) * static_cast<std::size_t>(into.width) +
                                             static_cast<std::size_t>(column)) * 4 + 3];
            // The larger coverage wins, so the clear pixels around a glyph don't erase text
            // already there.
            alpha = std::max(alpha, static_cast<std::uint8_t>(source[x] >> 24));
        }
    }
    SDL_FreeSurface(glyphs);
}

}  // namespace ashfront
