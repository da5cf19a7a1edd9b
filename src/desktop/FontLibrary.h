#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string_view>

typedef struct _TTF_Font TTF_Font;

namespace ashfront {

// The UI's typeface at every pixel size asked for. Every font a scene names, the cross-promotion's
// built-in "Arial.ttf" among them, is drawn in DejaVu Sans.
class FontLibrary {
public:
    // Throws std::runtime_error when SDL_ttf cannot start or DejaVu Sans is not installed.
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The face at that size in pixels, clamped to the sizes text is drawn at.
    TTF_Font& At(int pixelSize);

    static std::filesystem::path FindTypeface();

private:
    struct CloseFont {
        void operator()(TTF_Font* font) const;
    };
    std::filesystem::path typeface_;
    std::map<int, std::unique_ptr<TTF_Font, CloseFont>> sizes_;
};

}  // namespace ashfront
