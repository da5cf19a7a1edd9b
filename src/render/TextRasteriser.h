#pragma once

#include <cstdint>
#include <string_view>

namespace ashfront {

// What draws the UI's text in DejaVu Sans, supplied by the back end: SdlTextRasteriser (SDL_ttf)
// on the desktop, StbTextRasteriser (stb_truetype) in the browser.
// The renderer lays out and places the lines; this measures and draws one line at a time.
class TextRasteriser {
public:
    static constexpr int kSmallestSize = 6;
    static constexpr int kLargestSize = 400;

    // An RGBA picture, top row first, that a line's coverage goes into.
    struct Coverage {
        std::uint8_t* rgba = nullptr;
        int width = 0;
        int height = 0;
    };

    virtual ~TextRasteriser() = default;

    // The distance from one line's top to the next line's, at a size in pixels within the sizes above.
    virtual int LineSkip(int pixelSize) = 0;
    // The width of one line of UTF-8 text in pixels.
    virtual int Measure(std::string_view line, int pixelSize) = 0;
    // Raises the alpha of `into` to the line's coverage, its top-left corner at (left, top);
    // what falls outside the picture is cut off. The colour channels are left as they are.
    virtual void Draw(std::string_view line, int pixelSize, Coverage into, int left, int top) = 0;
};

}  // namespace ashfront
