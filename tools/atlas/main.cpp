// Packs the rasterised sprites of one atlas folder into a PNG atlas and one cut per sprite:
//   woodcurl_atlas --atlas OUT.png --cuts DIR --texture @sprites/NAME [--root DIR]
//                  [--max-size 2048] [--padding 2] [--pixels-per-unit 100] PNG...
// Exit code 0 when everything was written, 1 for a bad input (the message names the file),
// 2 for a bad command line.
#include "AtlasBuild.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace {

void Usage(const char* program) {
    std::fprintf(stderr,
                 "usage: %s --atlas OUT.png --cuts DIR --texture @sprites/NAME [--root DIR]\n"
                 "       [--max-size 2048] [--padding 2] [--pixels-per-unit 100] PNG...\n",
                 program);
}

// Succeeds only when the whole text is one number: for "2048px" from_chars stops at the "p", end
// falls short of the text's end and the value is refused. Leading spaces and a plus sign are
// refused too.
template <class T> bool ParseNumber(std::string_view text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

} // namespace

// Collects the command line into Options, checks that the required ones are there and hands over
// to AtlasBuild::Run. Options and inputs may be mixed in any order; a repeated option keeps its
// last value, while inputs add up in the order given.
int main(int argc, char** argv) {
    atlas::AtlasBuild::Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Anything else counts as an input file, including a bare "--" and names with a single
        // dash.
        const bool isOption = arg.size() > 2 && arg.substr(0, 2) == "--";
        if (!isOption) {
            options.inputs.emplace_back(argv[i]);
            continue;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "woodcurl_atlas: %s needs a value\n", argv[i]);
            Usage(argv[0]);
            return 2;
        }
        // Steps i onto the value, so from here on argv[i - 1] is the option and argv[i] its value.
        // The value is taken as it stands, even if it begins with dashes.
        const std::string_view value = argv[++i];
        bool ok = true;
        if (arg == "--atlas") {
            options.atlasFile = value;
        } else if (arg == "--cuts") {
            options.cutFolder = value;
        } else if (arg == "--texture") {
            options.textureRef = value;
        } else if (arg == "--root") {
            options.root = value;
        } else if (arg == "--max-size") {
            // The parse must come first, because the range checks read the number it has just
            // stored.
            ok = ParseNumber(value, options.maxSize) && options.maxSize >= 1 &&
                 options.maxSize <= 16384;
        } else if (arg == "--padding") {
            ok = ParseNumber(value, options.padding) && options.padding >= 0 &&
                 options.padding <= 64;
        } else if (arg == "--pixels-per-unit") {
            ok = ParseNumber(value, options.pixelsPerUnit) && options.pixelsPerUnit > 0.0f;
        } else {
            std::fprintf(stderr, "woodcurl_atlas: unknown option %s\n", argv[i - 1]);
            Usage(argv[0]);
            return 2;
        }
        if (!ok) {
            std::fprintf(stderr, "woodcurl_atlas: bad value for %s: %s\n", argv[i - 1], argv[i]);
            return 2;
        }
    }
    // An option given as an empty string counts as missing here, just like one that was left out.
    if (options.atlasFile.empty() || options.cutFolder.empty() || options.textureRef.empty()) {
        std::fprintf(stderr, "woodcurl_atlas: --atlas, --cuts and --texture are required\n");
        Usage(argv[0]);
        return 2;
    }
    std::string error;
    if (!atlas::AtlasBuild::Run(options, error)) {
        std::fprintf(stderr, "woodcurl_atlas: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
