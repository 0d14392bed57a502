#pragma once

#include "engine/math/Rect.h"
#include "engine/platform/ScriptedInput.h"
#include "engine/storage/KeyValueStore.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A recorded run (--record, --replay): what the run was asked to do, the saves it started from,
// and everything it was fed, frame by frame, as JSON lines. The first line holds the settings:
//   {"recording": {"version": "0.1.0", "content": "fnv1a64:...", "seed": 7, "fixed_dt": 0.0166,
//    "width": 540, "height": 960, "frames": 3000, "scene": "", "safe_area": null,
//    "exit_when_interactive": false, "game": {"cohort": "", ...},
//    "saves": [{"namespace": "prefs", "key": "Level", "value": 3}]}}
// The other lines are input lines as ScriptedInput reads them (any finite position: what was
// fed, also past the window's edge), plus three actions of their own:
//   {"frame": 5, "action": "frame_time", "dt": 0.0171}   a run on the real clock, every frame
//   {"frame": 90, "action": "focus", "focus": false}     the window lost or regained focus
//   {"frame": 3001, "action": "close"}                   the window was closed before this frame
class Recording {
public:
    struct SavedValue {
        std::string ns;
        std::string key;
        KeyValueStore::Value value;
    };
    struct FocusChange {
        int64_t frame = 0;
        bool focus = true;
    };

    std::string version;
    std::string content; // digest of the content folder
    int32_t seed = 0;
    std::optional<float> fixedDt;
    int width = 540;
    int height = 960;
    int64_t frames = 0;
    std::string scene;
    std::optional<Rect> safeArea;
    bool exitWhenInteractive = false;
    std::map<std::string, std::string> game; // the game's own settings, by name
    std::vector<SavedValue> saves;

    std::vector<ScriptedInput::Event> events;
    std::vector<float> frameTimes; // frame n at n - 1; empty on a fixed frame time
    std::vector<FocusChange> focusChanges;
    int64_t closedAtFrame = -1;

    std::string ToText() const;
    // False with a message naming the file, the line and the field; `*this` is then unchanged.
    bool Parse(const std::string& text, const std::string& name, std::string& error);
    bool Load(const std::filesystem::path& file, std::string& error);
    bool Save(const std::filesystem::path& file, std::string* error) const;
};

} // namespace engine
