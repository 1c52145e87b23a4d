// Build step: texts_builder SRC OUT writes the language pack of a texts source.
#include <iostream>

#include "text/LanguagePackWriter.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: texts_builder SOURCE.json PACK.bytes\n";
        return 2;
    }
    std::string error;
    if (!QuillonGames::LanguagePackWriter::BuildFile(argv[1], argv[2], error)) {
        std::cerr << "texts_builder: " << error << '\n';
        return 1;
    }
    return 0;
}
