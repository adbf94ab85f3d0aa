// Writes the engine's embedded pictures and sounds into a folder (normally resources/).
#include <filesystem>
#include <fstream>
#include <iostream>

#include "Resgen.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: resgen <folder>\n";
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    // Errors are held in ec instead of thrown; a folder that could not be made shows up as a
    // failed write below.
    std::filesystem::create_directories(dir, ec);
    for (const std::string& name : resgen::fileNames()) {
        // The files are written in fileNames order, and the first failure stops the run.
        const resgen::Bytes bytes = resgen::generate(name);
        std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Checked after the write, so a file that failed to open and a write that failed both end
        // here.
        if (!out) {
            std::cerr << "resgen: cannot write " << (dir / name) << "\n";
            return 1;
        }
    }
    return 0;
}
