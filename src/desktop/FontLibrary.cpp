/*
 * Finds one DejaVu Sans file at construction, starts SDL_ttf, and then opens that file once for
 * each pixel size asked for, keeping the opened faces in a map. References handed out by At
 * therefore stay good for as long as the library lives.
 */
#include "desktop/FontLibrary.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "render/TextRasteriser.h"

namespace ashfront {

void FontLibrary::CloseFont::operator()(TTF_Font* font) const { TTF_CloseFont(font); }

std::filesystem::path FontLibrary::FindTypeface() {
    // Where fonts-dejavu-core puts it on Debian, and where other distributions do.
    for (const char* candidate : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/TTF/DejaVuSans.ttf",
                                  "/usr/share/fonts/dejavu/DejaVuSans.ttf"}) {
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
    throw std::runtime_error("DejaVu Sans is not installed (Debian: fonts-dejavu-core)");
}

FontLibrary::FontLibrary() : typeface_(FindTypeface()) {
    if (TTF_Init() != 0) throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
    // Faces have to be closed while SDL_ttf is still running; left to the map's own destruction,
    // they would be closed after TTF_Quit.
    sizes_.clear();
    TTF_Quit();
}

TTF_Font& FontLibrary::At(int pixelSize) {
    // The clamped size is the map's key, so requests beyond a limit share the face at that limit.
    pixelSize = std::clamp(pixelSize, TextRasteriser::kSmallestSize, TextRasteriser::kLargestSize);
    auto found = sizes_.find(pixelSize);
    if (found == sizes_.end()) {
        TTF_Font* font = TTF_OpenFont(typeface_.c_str(), pixelSize);
        if (!font) throw std::runtime_error(std::string("cannot open DejaVu Sans: ") + TTF_GetError());
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        found = sizes_.emplace(pixelSize, std::unique_ptr<TTF_Font, CloseFont>(font)).first;
    }
    return *found->second;
}

}  // namespace ashfront
