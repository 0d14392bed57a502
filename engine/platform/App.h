#pragma once

#include "engine/core/Log.h"
#include "engine/math/Rect.h"
#include "engine/platform/InputSource.h"
#include "engine/platform/Recording.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class World;

// What a run of the program is asked to do (from the command line).
struct AppOptions {
    bool headless = false;
    int64_t frames = -1;          // stop after this many frames; -1: until quit
    std::optional<float> fixedDt; // fixed frame time in seconds; real time otherwise
    std::optional<int32_t> seed;  // seed of the global random generator
    std::optional<std::filesystem::path> dataDir;
    std::string scene; // first scene; empty: build index 0
    std::optional<std::filesystem::path> report;
    LogLevel logLevel = LogLevel::Info;
    int width = 540;
    int height = 960;
    std::optional<std::filesystem::path> screenshot;
    std::optional<std::filesystem::path> inputScript;
    std::optional<std::filesystem::path> assetsDir;
    std::optional<Rect> safeArea;
    bool validateAssets = false;      // load every asset, list the problems, exit 1 when any
    bool exitWhenInteractive = false; // stop after the first frame that accepts input
    // Write the run's settings, starting saves and every input event here at its end.
    std::optional<std::filesystem::path> record;
    // Play this recording: its input, frame times and saves (in a data folder of its own, so
    // that the player's saves stay as they are); the window's own input is ignored. The caller
    // sets the other options from it.
    std::shared_ptr<const Recording> replay;
    // The program's own main: once the run is done (report and screenshot written, saves
    // closed), the process ends at once and the operating system reclaims the window, the GL
    // context, the audio device and the caches, which tearing down costs milliseconds. Ignored
    // in a build with the address sanitizer, whose leak check needs the full teardown.
    bool endProcessWhenDone = false;
};

// The program's side of a run: its name (data folder), scenes, types and hooks.
struct AppHooks {
    std::string appName;                 // data folder name
    std::string title;                   // window title (the app name when empty)
    std::vector<std::string> buildList;  // scene names; index 0 is the boot scene
    std::function<void()> registerTypes; // after the engine's own types
    std::function<void()> started;       // world and first scene ready
    // Draws one frame of the world into the current framebuffer.
    std::function<void(int width, int height)> render;
    // Extra input sources (a built-in player); fed after the script.
    std::vector<std::unique_ptr<InputSource>> inputs;
    // The program's version, kept in recordings and compared on replay.
    std::string version;
    // The program's own settings of the run, kept in a recording ("game"); called once the
    // types are registered and the saves are open.
    std::function<std::map<std::string, std::string>()> recordSettings;
};

// The main loop: platform events -> input, one world frame, render, present; headless runs
// skip the window entirely (or draw offscreen for --screenshot). Returns the process exit code.
class App {
public:
    static int Run(const AppOptions& options, AppHooks& hooks);
    // Ends the run after the current frame ("quit" in the report).
    static void Quit();
    static bool IsHeadless();
    // The game says that what this frame shows accepts the player's input (its first menu).
    // The first such frame, once drawn, is the report's `first_interactive_frame` and
    // `first_interactive_ms` (from the start of Run); later calls change nothing.
    static void MarkInteractive();

    // The window lost or regained the focus: the sound pauses and resumes, a running vibration
    // stops, and the world's components hear OnApplicationPause; on a loss, every save queued
    // for the storage's writer is on disk when this returns.
    static void FocusChanged(World& world, bool hasFocus);

    // The folder of the running executable.
    static std::filesystem::path ExecutableDir();
};

} // namespace engine
