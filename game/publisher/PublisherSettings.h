#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// How the local stand-in for the ad network behaves.
enum class AdsMode {
    None,     // nothing to show: interstitials complete at once, no rewarded video, videos fail
    Complete, // every ad available; every video is watched to the end (one second, real time)
    Decline,  // every ad available; every video is closed before its end
};

// The settings of the publisher services for one run: the player's cohort, the ad behaviour and
// the folder where analytics are written. Read from "publisher.json" in the data folder when it
// exists; values given on the command line win over the file. See docs/game-spine.md.
struct PublisherSettings {
    std::string cohort;
    AdsMode ads = AdsMode::None;
    std::filesystem::path dataFolder;

    // Values from the command line (--cohort NAME, --ads none|complete|decline).
    struct Overrides {
        std::optional<std::string> cohort;
        std::optional<AdsMode> ads;
    };

    static constexpr const char* c_FileName = "publisher.json";

    // The settings in use by the running game.
    static PublisherSettings& Current();

    // Current() <- defaults, then the settings file of `dataFolder` when it exists, then
    // `overrides`. A damaged or invalid file is ignored as a whole: false, with a message naming
    // the file and the field (the defaults and the overrides still apply).
    static bool Setup(const std::filesystem::path& dataFolder, const Overrides& overrides,
                      std::string* error = nullptr);

    // Reads a settings file over `settings`; on any problem `settings` is left untouched.
    static bool ReadFile(const std::filesystem::path& file, PublisherSettings& settings,
                         std::string* error);

    static std::optional<AdsMode> ParseAdsMode(std::string_view text);
    static const char* AdsModeName(AdsMode mode);
};
