#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Raster.h"

namespace ashfront::artgen {

// One picture under assets/art: its name as the content and scenes write it, its size and how
// it is painted.
struct ArtPiece {
    std::string name;
    int width = 0;
    int height = 0;
    std::function<void(Raster&)> paint;
};

// Every picture the game's content and menus name.
std::vector<ArtPiece> BuildArtCatalogue();

// The browser page's icons (src/web/page/icons): the home screen's, the maskable ones that a
// launcher cuts to its own shape, the apple-touch icon and the tab's favicon.
std::vector<ArtPiece> BuildPageIconCatalogue();

}  // namespace ashfront::artgen
