#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The application's persistent data folder: where preferences, records and logs of the player
// live. The app passes its own name, so the engine never hard-codes one.
//
// Resolution order: the override (the app's --data-dir), else $XDG_DATA_HOME/<appName> when
// XDG_DATA_HOME is set and absolute (the XDG rule: a relative value is ignored), else
// $HOME/.local/share/<appName>. The folder and its parents are created when missing.
class DataFolder {
public:
    // On failure returns false with a message naming the folder; Path() keeps its previous value.
    static bool Init(std::string_view appName, std::optional<std::filesystem::path> overrideDir,
                     std::string* error);

    // The folder of the last successful Init; empty before one.
    static const std::filesystem::path& Path();
};

} // namespace engine
