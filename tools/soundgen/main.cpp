// soundgen: synthesises every sound clip of the game and the manifest the sound player reads.

#include "SoundCatalog.h"

#include <CLI/CLI.hpp>

#include <exception>
#include <filesystem>
#include <iostream>

int main(int argc, char** argv) {
    CLI::App app{"Writes the game's sound clips (16-bit mono WAV) and sounds.json"};
    std::filesystem::path output;
    app.add_option("--out", output, "Folder for the clips and sounds.json")->required();
    CLI11_PARSE(app, argc, argv);
    try {
        soundgen::SoundCatalog::WriteAll(output);
    } catch (const std::exception& error) {
        std::cerr << "soundgen: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
