// Writes every picture and sound of the game under the folder given on the command line.
#include "Generators.h"
#include "Wav.h"

#include <exception>
#include <filesystem>
#include <iostream>

#ifndef ASSETGEN_FONT_DIR
// A relative default, so it is resolved against the working directory at run time.
#define ASSETGEN_FONT_DIR "fonts"
#endif

namespace assetgen {

// Every output goes through here, so generators can name nested paths such as music/f1.wav without
// creating folders themselves; create_directories reports failures by throwing.
std::string Output::prepare(const std::string& rel) {
    const std::filesystem::path path = std::filesystem::path(_root) / rel;
    std::filesystem::create_directories(path.parent_path());
    return path.string();
}

void Output::png(const std::string& rel, const Pixmap& p) { writePng(p, prepare(rel)); }

void Output::wav(const std::string& rel, const std::vector<double>& samples) { writeWav(samples, prepare(rel)); }

}  // namespace assetgen

int main(int argc, char** argv) {
    // Exit status 2 is kept for wrong usage, 1 for a failed run and 0 for success.
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: assetgen OUTPUT_DIR [FONT_DIR]\n";
        return 2;
    }
    try {
        assetgen::Output out(argv[1]);
        assetgen::Fonts fonts(argc == 3 ? argv[2] : ASSETGEN_FONT_DIR);
        assetgen::makeBuilding(out);
        assetgen::makeFixtures(out);
        assetgen::makeLettering(out, fonts);
        assetgen::makeLimbs(out);
        assetgen::makeSounds(out);
    } catch (const std::exception& e) {
        std::cerr << "assetgen: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
