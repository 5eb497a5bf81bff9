// murkdelve-wavgen FOLDER: writes the game's eight sound files into FOLDER.
#include "sound/synth/Sounds.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: murkdelve-wavgen FOLDER\n";
        return 2;
    }
    try {
        const std::filesystem::path folder = argv[1];
        // create_directories accepts a folder that already exists and throws on failure, which the
        // catch below reports.
        std::filesystem::create_directories(folder);
        for (const std::string_view name : md::wavgen::kSoundFiles) {
            const std::vector<std::uint8_t> bytes = md::wavgen::SoundFileBytes(name);
            const std::filesystem::path path = folder / name;
            // trunc replaces any earlier file of that name, so no stale trailing bytes remain.
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<std::streamsize>(bytes.size()));
            // Closing before the check lets a failed flush show in the stream state; the first
            // failure stops the run, and files already written stay.
            out.close();
            if (!out) {
                std::cerr << "murkdelve-wavgen: cannot write " << path << '\n';
                return 1;
            }
        }
    } catch (const std::exception& error) {
        // Exit code 2 means bad arguments, 1 a write or filesystem error, and 0 that every file
        // was written.
        std::cerr << "murkdelve-wavgen: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
