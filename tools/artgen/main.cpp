// Paints the placeholder pictures of assets/art. Usage: ashfront_artgen [FOLDER]
#include <exception>
#include <filesystem>
#include <iostream>
#include <string_view>

#include "ArtCatalogue.h"

// Paints every catalogue entry on a fresh raster of its own size and saves it under its name in
// the chosen folder, one after another. The first exception ends the run with status 1, leaving
// the pictures already saved in place. Asking for help returns 0, and more than one argument
// prints the same text but returns 2.
int main(int argc, char** argv) {
    using namespace ashfront::artgen;
    if (argc > 2 || (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h"))) {
        std::cout << "usage: ashfront_artgen [FOLDER]\n"
                     "Paints every placeholder picture into FOLDER (default: the source tree's assets/art).\n";
        return argc > 2 ? 2 : 0;
    }
    const std::filesystem::path folder = argc == 2 ? argv[1] : ASHFRONT_ART_FOLDER;
    try {
        const auto catalogue = BuildArtCatalogue();
        for (const ArtPiece& piece : catalogue) {
            Raster raster(piece.width, piece.height);
            piece.paint(raster);
            raster.SavePng(folder / piece.name);
        }
        std::cout << "ashfront_artgen: " << catalogue.size() << " pictures in " << folder.string() << "\n";
    } catch (const std::exception& error) {
        std::cerr << "ashfront_artgen: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
