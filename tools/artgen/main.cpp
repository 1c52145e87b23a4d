// artgen: paints every sprite of the game and writes the PNGs plus sprites.json.
// Usage: artgen <output folder> [--contact-sheet <file.png>]

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include "ArtGenerator.h"

int main(int argc, char** argv) {
    if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--contact-sheet")) {
        std::cerr << "usage: artgen <output folder> [--contact-sheet <file.png>]\n";
        return 2;
    }
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    auto images = ArtGenerator::Render(SpriteCatalog::Everything(), threads);
    auto errors = ArtGenerator::Write(images, argv[1], threads);
    if (argc == 4) {
        std::string error = ArtGenerator::WriteContactSheet(images, argv[3]);
        if (!error.empty()) errors.push_back("contact sheet: " + error);
    }
    for (const auto& error : errors)
        std::cerr << "artgen: " << error << '\n';
    return errors.empty() ? 0 : 1;
}
