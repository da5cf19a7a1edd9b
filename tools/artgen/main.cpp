// Paints the placeholder pictures of assets/art and the browser page's icons.
// Usage: ashfront_artgen [FOLDER [ICON_FOLDER]]
#include <exception>
#include <filesystem>
#include <iostream>
#include <string_view>
#include <vector>

#include "ArtCatalogue.h"

namespace {

using namespace ashfront::artgen;

// Each piece gets a raster of its own size, saved before the next is made, so one picture is held
// at a time. A failed save throws out of the loop: earlier pictures stay on disk and the count is
// not printed.
void PaintInto(const std::vector<ArtPiece>& catalogue, const std::filesystem::path& folder) {
    for (const ArtPiece& piece : catalogue) {
        Raster raster(piece.width, piece.height);
        piece.paint(raster);
        raster.SavePng(folder / piece.name);
    }
    std::cout << "ashfront_artgen: " << catalogue.size() << " pictures in " << folder.string() << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    // argc counts the program name too, so above 3 means more than two folders. That exits with 2,
    // while help, recognised only as the first argument, exits with 0.
    if (argc > 3 || (argc >= 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h"))) {
        std::cout << "usage: ashfront_artgen [FOLDER [ICON_FOLDER]]\n"
                     "Paints every placeholder picture into FOLDER (default: the source tree's assets/art)\n"
                     "and the browser page's icons into ICON_FOLDER (default: the source tree's src/web/page/icons).\n";
        return argc > 3 ? 2 : 0;
    }
    const std::filesystem::path folder = argc >= 2 ? argv[1] : ASHFRONT_ART_FOLDER;
    const std::filesystem::path icons = argc == 3 ? argv[2] : ASHFRONT_PAGE_ICON_FOLDER;
    try {
        PaintInto(BuildArtCatalogue(), folder);
        // Does nothing when the folder already exists; a failure throws and ends the run with 1,
        // with the art already painted.
        std::filesystem::create_directories(icons);
        PaintInto(BuildPageIconCatalogue(), icons);
    } catch (const std::exception& error) {
        std::cerr << "ashfront_artgen: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
