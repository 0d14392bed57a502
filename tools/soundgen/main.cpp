// Synthesises the game's sounds into a folder of WAV files:
//   woodcurl_soundgen OUT_DIR [NAME...]
// With names, only those are written, and an unknown name is an error, so the build's list of
// expected files and the generator cannot drift apart.
#include "SoundRecipes.h"
#include "WavWriter.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Loud enough to be heard, never clipped.
constexpr double kMaxPeak = 0.95;

const soundgen::SoundRecipe* Find(std::string_view name) {
    for (const auto& recipe : soundgen::AllSounds())
        if (recipe.name == name) return &recipe;
    return nullptr;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR [NAME...]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path outDir = argv[1];
    std::vector<const soundgen::SoundRecipe*> wanted;
    for (int i = 2; i < argc; ++i) {
        const soundgen::SoundRecipe* recipe = Find(argv[i]);
        if (!recipe) {
            std::fprintf(stderr, "woodcurl_soundgen: unknown sound '%s'\n", argv[i]);
            return 2;
        }
        wanted.push_back(recipe);
    }
    if (wanted.empty())
        for (const auto& recipe : soundgen::AllSounds())
            wanted.push_back(&recipe);

    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    if (ec) {
        std::fprintf(stderr, "woodcurl_soundgen: cannot create %s: %s\n", outDir.c_str(),
                     ec.message().c_str());
        return 1;
    }

    for (const soundgen::SoundRecipe* recipe : wanted) {
        const soundgen::SoundBuffer sound = recipe->render();
        const double peak = sound.Peak();
        if (sound.size() == 0 || peak >= kMaxPeak || peak <= 0.0) {
            std::fprintf(stderr, "woodcurl_soundgen: %.*s has peak %.3f\n",
                         static_cast<int>(recipe->name.size()), recipe->name.data(), peak);
            return 1;
        }
        const std::filesystem::path path = outDir / (std::string(recipe->name) + ".wav");
        std::string error;
        if (!soundgen::WavWriter::Write(path, sound, &error)) {
            std::fprintf(stderr, "woodcurl_soundgen: %s\n", error.c_str());
            return 1;
        }
        std::printf("%-20.*s %5.2f s  peak %.2f  rms %.3f\n", static_cast<int>(recipe->name.size()),
                    recipe->name.data(), sound.duration(), peak, sound.Rms());
    }
    return 0;
}
