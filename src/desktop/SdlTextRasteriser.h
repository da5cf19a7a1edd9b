#pragma once

#include <string>

#include "desktop/FontLibrary.h"
#include "render/TextRasteriser.h"

namespace ashfront {

// The UI's text drawn by SDL_ttf, anti-aliased, with light hinting.
class SdlTextRasteriser final : public TextRasteriser {
public:
    int LineSkip(int pixelSize) override;
    int Measure(std::string_view line, int pixelSize) override;
    void Draw(std::string_view line, int pixelSize, Coverage into, int left, int top) override;

private:
    FontLibrary fonts_;
    std::string scratch_;  // SDL_ttf takes NUL-terminated text
};

}  // namespace ashfront
