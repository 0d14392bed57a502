#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace atlas {

// One atlas from a set of PNG files: the packed picture, and beside it a folder with one sprite
// cut (JSON the engine's sprite loader reads) per input.
class AtlasBuild {
public:
    struct Options {
        std::vector<std::filesystem::path> inputs;
        // A sprite's name is its input's path below this folder without ".png" ("Coin",
        // "Buttons/Play"); without a root, the file name alone.
        std::filesystem::path root;
        std::filesystem::path atlasFile;
        std::filesystem::path cutFolder;
        std::string textureRef; // how the cuts name the atlas: "@sprites/Icons"
        int maxSize = 2048;
        int padding = 2;
        float pixelsPerUnit = 100.0f;
    };

    // Writes the atlas and every cut (each file atomically), and removes cuts in `cutFolder`
    // left from sprites no longer given, since the folder belongs to this atlas. false with
    // `error` naming the file at fault; nothing is written when an input is bad or too large.
    static bool Run(const Options& options, std::string& error);

    // The cut of one sprite; `rect` is x, y from the atlas' bottom-left corner, width, height.
    static std::string CutJson(const std::string& textureRef, const int rect[4],
                               float pixelsPerUnit);
};

} // namespace atlas
