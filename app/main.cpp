// The woodcurl executable: reads the command line, then runs the game (or a check of its
// content) through the engine's main loop.
#include "engine/assets/Localization.h"
#include "engine/platform/App.h"
#include "engine/platform/BrowserPage.h"
#include "engine/platform/UrlArguments.h"
#include "engine/render/SceneRenderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UiRenderer.h"
#include "game/chisel/AutoPlayer.h"
#include "game/flow/GameBoot.h"
#include "game/flow/LevelDecidedStop.h"
#include "game/flow/LevelManagerScript.h"
#include "game/publisher/PublisherSettings.h"
#include "game/ui/ScreenPlayer.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Turns the arguments, and in a web page the URL's parameters, into engine options, publisher
// overrides and a few game settings, then starts the engine with them. Each option is a table row
// whose apply function parses one text and stores the result in a local of main. Rows are applied
// in argument order, a replay then writes the recorded settings over the defaults, and the check
// that needs two options together comes after both. The hooks are built last, because they copy
// the settled values and would not see a later change.
struct Option {
    // Spelled with its leading dashes, since main compares it with the whole argument up to any
    // '='. It must outlive the parsing, because the set of given options keeps views of it.
    const char* name;
    const char* value; // placeholder shown in --help, or null for a flag
    const char* help;
    // Takes the value (empty for flags); returns an error message or "".
    std::function<std::string(std::string_view)> apply;
};

// Succeeds only when the number uses up the whole text: "12" passes, while "12x" stops at the 'x'
// and fails, as do an empty text and a value too large for T. On failure out may already hold the
// leading number (12 for "12x"), so callers must not use it then.
template <class T> bool ParseNumber(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// A finite decimal number: no "nan", "inf", hex or leading blanks, and no value a float cannot
// hold (1e39 would become infinity, 1e-45 a denormal).
bool ParseFloat(std::string_view text, float& out) {
    // Parsed as a double first, so that the range tests see the value before it is narrowed: 1e39
    // is still finite here and is caught by the comparison with the float maximum. Zero needs its
    // own exception from the lower limit.
    double value = 0;
    if (text.empty() || text.front() == '+' || !ParseNumber(text, value) || !std::isfinite(value) ||
        std::fabs(value) > std::numeric_limits<float>::max() ||
        (value != 0 && std::fabs(value) < std::numeric_limits<float>::min()))
        return false;
    // The only write to out, so a rejected text leaves the caller's default as it was.
    out = static_cast<float>(value);
    return true;
}

// The shortest text that reads back as the same float.
std::string ShortestText(float value) {
    // Shortest form matters for reading the result: 0.7f gives "0.7" and not "0.699999988".
    // to_chars adds no terminating null, which is why the string is built from the range up to
    // end.
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : std::string();
}

// The options a web page takes from its URL: those of a player's or a tester's run. Paths,
// windows and outputs are the page's business.
const std::set<std::string, std::less<>> kPageOptions = {"lang", "cohort", "ads",      "autoplay",
                                                         "seed", "level",  "fixed-dt", "log-level"};

void PrintHelp(const std::vector<Option>& options) {
    std::printf(
        "Usage: woodcurl [options]\n\nWoodcurl: hold to carve the trunk, release to drop the "
        "spiral.\n\nOptions:\n");
    for (const Option& o : options) {
        // The placeholder is joined to the name first so that both share one 26-column field. A
        // longer pair would not be cut; it would only push its help text to the right.
        std::string left = std::string(o.name) + (o.value ? std::string(" ") + o.value : "");
        std::printf("  %-26s %s\n", left.c_str(), o.help);
    }
}

} // namespace

// Returns 2 for a bad option, URL or recording, 0 after printing the help or the version, and
// otherwise whatever the engine's run returns.
int main(int argc, char** argv) {
    engine::AppOptions options;
    PublisherSettings::Overrides publisher;
    std::string autoplay; // "", "carve" or "play"
    float autoplaySkill = 1.0f;
    bool stopWhenDecided = false;
    // Stays empty unless --level or a recording sets it, and empty means that the stored level is
    // left alone.
    std::optional<int32_t> level;
    std::string language = "zh";
    bool showHelp = false, showVersion = false;
    // The argument as typed, kept because the check against the screen size comes long after
    // parsing and its message quotes the text.
    std::string safeAreaText;
    // Parsing only notes the file. Loading waits until all arguments are read, so that a
    // conflicting option is found whether it stands before or after --replay.
    std::optional<std::filesystem::path> replayFile;

    // The apply functions capture main's locals by reference, so the table must not outlive main.
    // The order of the rows is the order of the help. An option given twice is applied twice, and
    // the later value wins.
    std::vector<Option> table = {
        {"--headless", nullptr, "run without a window (tests, benchmarks, automated play)",
         [&](std::string_view) {
             options.headless = true;
             return std::string();
         }},
        {"--frames", "N", "stop after N frames",
         [&](std::string_view v) {
             int64_t n = 0;
             // The parse accepts a minus sign, hence the separate test for negative counts. Zero
             // is a valid value.
             if (!ParseNumber(v, n) || n < 0)
                 return "needs a whole number of frames, got '" + std::string(v) + "'";
             options.frames = n;
             return std::string();
         }},
        {"--exit-when-interactive", nullptr,
         "stop after the first frame that accepts input (start-up timing)",
         [&](std::string_view) {
             options.exitWhenInteractive = true;
             return std::string();
         }},
        {"--fixed-dt", "SECONDS", "use this frame time instead of the real clock",
         [&](std::string_view v) {
             float dt = 0;
             // Frames longer than the engine's cap on a frame's time would not be simulated as
             // asked.
             if (!ParseFloat(v, dt) || dt < 1e-4f || dt > 1.0f / 3.0f)
                 return "needs a frame time in seconds from 0.0001 to 0.3333, got '" +
                        std::string(v) + "'";
             options.fixedDt = dt;
             return std::string();
         }},
        {"--seed", "N", "seed of the random generator (default: from the clock)",
         [&](std::string_view v) {
             int32_t n = 0;
             // Negative seeds are accepted. A number outside 32 bits, such as 2147483648, fails in
             // the parse and gets the same message.
             if (!ParseNumber(v, n)) return "needs an integer, got '" + std::string(v) + "'";
             options.seed = n;
             return std::string();
         }},
        {"--data-dir", "DIR", "folder of saves and logs (default: $XDG_DATA_HOME/woodcurl)",
         [&](std::string_view v) {
             if (v.empty()) return std::string("needs a folder");
             options.dataDir = std::filesystem::path(std::string(v));
             return std::string();
         }},
        {"--assets", "DIR", "folder of the game's content (default: next to the executable)",
         [&](std::string_view v) {
             if (v.empty()) return std::string("needs a folder");
             options.assetsDir = std::filesystem::path(std::string(v));
             return std::string();
         }},
        {"--scene", "NAME", "start in this scene instead of the boot scene",
         [&](std::string_view v) {
             if (v.empty()) return std::string("needs a scene name");
             options.scene = std::string(v);
             return std::string();
         }},
        {"--report", "FILE.json", "write a JSON report of the run at its end",
         [&](std::string_view v) {
             if (v.empty()) return std::string("needs a file");
             options.report = std::filesystem::path(std::string(v));
             return std::string();
         }},
        {"--log-level", "LEVEL", "debug, info, warning or error (default info)",
         [&](std::string_view v) {
             if (!engine::Log::ParseLevel(v, options.logLevel))
                 return "needs debug, info, warning or error, got '" + std::string(v) + "'";
             return std::string();
         }},
        {"--size", "WxH", "window or screenshot size in pixels (default 540x960)",
         [&](std::string_view v) {
             // Splits at the first 'x': "540x960" gives 540 and 960. For "540x960x2" the second
             // part is "960x2", which fails because a number must fill its whole text. Width and
             // height are stored only after both have passed.
             size_t x = v.find('x');
             int w = 0, h = 0;
             if (x == std::string_view::npos || !ParseNumber(v.substr(0, x), w) ||
                 !ParseNumber(v.substr(x + 1), h) || w < 16 || h < 16 || w > 8192 || h > 8192)
                 return "needs WIDTHxHEIGHT between 16 and 8192, got '" + std::string(v) + "'";
             options.width = w;
             options.height = h;
             return std::string();
         }},
        {"--screenshot", "FILE.png", "write the last frame as a PNG (offscreen with --headless)",
         [&](std::string_view v) {
             if (v.empty()) return std::string("needs a file");
             options.screenshot = std::filesystem::path(std::string(v));
             return std::string();
         }},
        {"--input", "FILE", "scripted input: JSON lines of frame, action and position or key",
         [&](std::string_view v) {
             if (v.empty()) return std::string("needs a file");
             options.inputScript = std::filesystem::path(std::string(v));
             return std::string();
         }},
        {"--safe-area", "X,Y,W,H", "simulate a notch: the safe area in pixels from the bottom left",
         [&](std::string_view v) {
             float f[4];
             size_t start = 0;
             for (int i = 0; i < 4; ++i) {
                 size_t comma = v.find(',', start);
                 // The first three numbers must be followed by a comma and the fourth must not, so
                 // the two conditions being equal means too few or too many parts: "1,2,3" fails
                 // at the third number and "1,2,3,4,5" at the fourth. For the last number comma is
                 // npos, and substr cuts the huge length down to the rest of the text.
                 if ((i < 3) == (comma == std::string_view::npos) ||
                     !ParseFloat(v.substr(start, comma - start), f[i]) || f[i] < 0)
                     return "needs four numbers X,Y,W,H, got '" + std::string(v) + "'";
                 // After the fourth number this wraps from npos to 0, which does no harm because
                 // the loop ends there.
                 start = comma + 1;
             }
             // X and Y may be 0, but an area without width or height is refused. Whether it fits
             // the screen cannot be told yet, since the size may still change.
             if (!(f[2] > 0) || !(f[3] > 0))
                 return "needs a width and a height above 0, got '" + std::string(v) + "'";
             options.safeArea = engine::Rect{f[0], f[1], f[2], f[3]};
             safeAreaText = std::string(v);
             return std::string();
         }},
        {"--cohort", "NAME", "the player's test cohort (default: none)",
         [&](std::string_view v) {
             // Any text is taken here, even the empty one from "--cohort=".
             publisher.cohort = std::string(v);
             return std::string();
         }},
        {"--ads", "MODE", "none (no ads), complete (every video watched) or decline (closed early)",
         [&](std::string_view v) {
             // The result is stored before it is tested: an unknown word leaves ads without a
             // value, and the error then ends the program before anything reads it.
             publisher.ads = PublisherSettings::ParseAdsMode(v);
             if (!publisher.ads)
                 return "needs none, complete or decline, got '" + std::string(v) + "'";
             return std::string();
         }},
        {"--record", "FILE", "write the run's settings and every input event for --replay",
         [&](std::string_view v) {
             if (v.empty()) return std::string("needs a file");
             options.record = std::filesystem::path(std::string(v));
             return std::string();
         }},
        {"--replay", "FILE", "play a recorded run again, exactly (its settings come from it)",
         [&](std::string_view v) {
             if (v.empty()) return std::string("needs a file");
             replayFile = std::filesystem::path(std::string(v));
             return std::string();
         }},
        {"--autoplay", "carve|play",
         "a built-in player: carve (the level, with the pointer) or play (level after level, "
         "tapping the screens' buttons too)",
         [&](std::string_view v) {
             // The code that creates the built-in players compares with these same two words, so a
             // new mode needs a branch there as well.
             if (v != "carve" && v != "play")
                 return "needs carve or play, got '" + std::string(v) + "'";
             autoplay = std::string(v);
             return std::string();
         }},
        {"--autoplay-skill", "S",
         "how well the built-in player plays, from 0 to 1 (default 1; 0.5 plays as a casual "
         "player)",
         [&](std::string_view v) {
             if (!ParseFloat(v, autoplaySkill) || autoplaySkill < 0.0f || autoplaySkill > 1.0f)
                 return "needs a skill from 0 to 1, got '" + std::string(v) + "'";
             return std::string();
         }},
        {"--stop-when-decided", nullptr,
         "stop the run once the level in play is won or lost (automated play)",
         [&](std::string_view) {
             stopWhenDecided = true;
             return std::string();
         }},
        {"--level", "N",
         "store level N as the current level before the game starts, as a save would",
         [&](std::string_view v) {
             int32_t n = 0;
             if (!ParseNumber(v, n) || n < 1 || n > 100000)
                 return "needs a level from 1 to 100000, got '" + std::string(v) + "'";
             level = n;
             return std::string();
         }},
        {"--lang", "zh|en", "language of the game's texts (default zh)",
         [&](std::string_view v) {
             // The replay code below checks the recorded language against the same two names; a
             // language added here has to be added there too.
             if (v != "zh" && v != "en") return "needs zh or en, got '" + std::string(v) + "'";
             language = std::string(v);
             return std::string();
         }},
        {"--validate-assets", nullptr, "load every asset, list each problem, exit 1 when any",
         [&](std::string_view) {
             options.validateAssets = true;
             return std::string();
         }},
        {"--version", nullptr, "print the version and exit",
         [&](std::string_view) {
             showVersion = true;
             return std::string();
         }},
        {"--help", nullptr, "print this help and exit",
         [&](std::string_view) {
             showHelp = true;
             return std::string();
         }},
    };

    // In a web page the URL's parameters stand for the player's part of the command line
    // (the page itself passes the data folder).
    std::vector<std::string> args(argv + 1, argv + argc);
    if (auto query = engine::BrowserPage::UrlQuery()) {
        std::string error;
        auto fromUrl = engine::UrlArguments::FromQuery(*query, kPageOptions, &error);
        if (!fromUrl) {
            std::fprintf(stderr, "woodcurl: %s\n", error.c_str());
            return 2;
        }
        // The URL's options go after those of argv, so they win when both set the same one, and
        // they pass through the same checks.
        args.insert(args.end(), fromUrl->begin(), fromUrl->end());
    }

    // Holds the table's own names rather than the arguments, so an entry is the same for "--seed
    // 5" and "--seed=5". Only the replay check reads it.
    std::set<std::string_view> given;
    const size_t count = args.size();
    for (size_t i = 0; i < count; ++i) {
        // These views point into args, which must therefore not change during the loop. The apply
        // functions copy whatever text they keep.
        std::string_view arg = args[i];
        std::string_view value;
        bool inlineValue = false;
        // Cuts at the first '=' only, so "--report=a=b.json" has the value "a=b.json". The flag
        // inlineValue tells an empty value ("--cohort=") from a missing one, which would take the
        // next argument instead.
        if (size_t eq = arg.find('='); eq != std::string_view::npos && arg.rfind("--", 0) == 0) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            inlineValue = true;
        }
        const Option* option = nullptr;
        for (const Option& o : table)
            if (arg == o.name) option = &o;
        if (!option) {
            std::fprintf(stderr, "woodcurl: unknown option '%s' (see --help)\n", args[i].c_str());
            return 2;
        }
        // The next argument is taken as it stands, even with leading dashes. That lets "--seed -5"
        // work, but also makes "--report --headless" write to a file named "--headless".
        if (option->value && !inlineValue) {
            if (i + 1 >= count) {
                std::fprintf(stderr, "woodcurl: %s needs a value (%s)\n", option->name,
                             option->value);
                return 2;
            }
            value = args[++i];
        } else if (!option->value && inlineValue) {
            std::fprintf(stderr, "woodcurl: %s takes no value\n", option->name);
            return 2;
        }
        given.insert(option->name);
        std::string error = option->apply(value);
        if (!error.empty()) {
            std::fprintf(stderr, "woodcurl: %s %s\n", option->name, error.c_str());
            return 2;
        }
    }
    if (replayFile) {
        // Whatever changes the run comes from the recording, so that it plays as it did.
        for (const char* fixed :
             {"--seed", "--fixed-dt", "--size", "--frames", "--scene", "--safe-area", "--cohort",
              "--ads", "--lang", "--autoplay", "--input", "--data-dir", "--exit-when-interactive",
              "--level", "--autoplay-skill", "--stop-when-decided"})
            if (given.count(fixed)) {
                std::fprintf(stderr,
                             "woodcurl: %s cannot be used with --replay (the recording sets it)\n",
                             fixed);
                return 2;
            }
        auto recording = std::make_shared<engine::Recording>();
        std::string error;
        if (!recording->Load(*replayFile, error)) {
            std::fprintf(stderr, "woodcurl: --replay %s\n", error.c_str());
            return 2;
        }
        options.seed = recording->seed;
        options.fixedDt = recording->fixedDt;
        options.width = recording->width;
        options.height = recording->height;
        // A run that ended with its window closed ends on the frame the close came before.
        options.frames = recording->frames + (recording->closedAtFrame >= 0 ? 1 : 0);
        options.scene = recording->scene;
        options.safeArea = recording->safeArea;
        options.exitWhenInteractive = recording->exitWhenInteractive;
        // A missing key keeps the default. The recorded autoplay and its skill are deliberately
        // not read back: the recording already holds that player's input, and a second player
        // would add its own.
        const auto& game = recording->game;
        if (auto it = game.find("cohort"); it != game.end()) publisher.cohort = it->second;
        if (auto it = game.find("ads"); it != game.end()) {
            // The file's text goes through the same parser as --ads, and a mode it does not know
            // stops the program instead of playing a different run.
            publisher.ads = PublisherSettings::ParseAdsMode(it->second);
            if (!publisher.ads) {
                std::fprintf(stderr,
                             "woodcurl: --replay %s: \"recording.game.ads\" must be none, "
                             "complete or decline, got '%s'\n",
                             replayFile->string().c_str(), it->second.c_str());
                return 2;
            }
        }
        if (auto it = game.find("lang"); it != game.end()) {
            if (it->second != "zh" && it->second != "en") {
                std::fprintf(stderr,
                             "woodcurl: --replay %s: \"recording.game.lang\" must be zh "
                             "or en, got '%s'\n",
                             replayFile->string().c_str(), it->second.c_str());
                return 2;
            }
            language = it->second;
        }
        if (auto it = game.find("level"); it != game.end()) {
            int32_t n = 0;
            // Unlike --level this has no upper limit of 100000, since the recorded number is the
            // stored current level and need not have come from that option.
            if (!ParseNumber(std::string_view(it->second), n) || n < 1) {
                std::fprintf(stderr,
                             "woodcurl: --replay %s: \"recording.game.level\" must be a level "
                             "of at least 1, got '%s'\n",
                             replayFile->string().c_str(), it->second.c_str());
                return 2;
            }
            level = n;
        }
        // A run stopped when its level was decided replays to the same end (and exit reason).
        if (auto it = game.find("stop_when_decided"); it != game.end())
            stopWhenDecided = it->second == "1";
        // The recording pointer is empty after this move, so everything needed from it has to be
        // read above.
        options.replay = std::move(recording);
    }
    // --size may come after --safe-area.
    if (const auto& area = options.safeArea;
        area && (area->x + area->width > static_cast<float>(options.width) ||
                 area->y + area->height > static_cast<float>(options.height))) {
        std::fprintf(stderr, "woodcurl: --safe-area '%s' reaches outside the %dx%d screen\n",
                     safeAreaText.c_str(), options.width, options.height);
        return 2;
    }
    // Reached only when every argument was valid, so a wrong option next to --help is still
    // reported as an error. With both --help and --version, only the help is printed.
    if (showHelp) {
        PrintHelp(table);
        return 0;
    }
    if (showVersion) {
        std::printf("woodcurl %s\n", WOODCURL_VERSION);
        return 0;
    }

    engine::AppHooks hooks;
    hooks.appName = "woodcurl";
    hooks.title = "Woodcurl";
    hooks.buildList = GameBoot::BuildList();
    hooks.version = WOODCURL_VERSION;
    // What the recording keeps of the game's side: what the player was given (cohort and ads as
    // resolved from the command line and the publisher's file), the level the run starts at
    // (--level stores it over the saves) and, for readers, which built-in player played (its
    // input is recorded).
    hooks.recordSettings = [language, autoplay, autoplaySkill, stopWhenDecided] {
        // Read when the hook is called, as is the stored level, whereas language, autoplay, skill
        // and the stop flag are copies made now. The hook therefore has to run after
        // registerTypes, which installs the publisher overrides and stores the chosen level; the
        // level falls back to 1 when none is stored.
        const PublisherSettings& current = PublisherSettings::Current();
        return std::map<std::string, std::string>{
            {"cohort", current.cohort},
            {"ads", PublisherSettings::AdsModeName(current.ads)},
            {"lang", language},
            {"level",
             std::to_string(engine::PlayerPrefs::GetInt(LevelManagerScript::c_CurrentLevelKey, 1))},
            {"autoplay", autoplay},
            {"autoplay_skill", autoplay.empty() ? std::string() : ShortestText(autoplaySkill)},
            {"stop_when_decided", stopWhenDecided ? "1" : "0"}};
    };
    // Works on its own copies of the settings. Without a chosen level the save is not written, so
    // the player goes on from the stored one.
    hooks.registerTypes = [publisher, language, level] {
        GameBoot::Install(publisher);
        engine::Localization::SetLanguage(language);
        // The saves are open by now (not when only the content is checked).
        if (level && engine::PlayerPrefs::IsOpen())
            engine::PlayerPrefs::SetInt(LevelManagerScript::c_CurrentLevelKey, *level);
    };
    // The order decides what covers what: the scene first, the interface on top of it, and last
    // the part of the scene that has to appear in front of the interface.
    hooks.render = [](int width, int height) {
        engine::SceneRenderer::Render(width, height);
        engine::ui::UiRenderer::Render(width, height);
        engine::SceneRenderer::RenderOverUi(width, height);
    };
    // A seed given with --seed is kept. A replay does not get here, because it refuses --autoplay.
    // The cast keeps the low 32 bits of the clock's count, the ones that differ from run to run.
    if (!autoplay.empty() && !options.seed) {
        // The built-in player's slips are seeded from the run's seed: take it here, as the run
        // would, so that both know it (and a recording keeps it).
        options.seed =
            static_cast<int32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }
    if (autoplay == "carve") {
        auto player = std::make_unique<AutoPlayer>();
        // The seed has a value by now, since the block above fills it whenever a built-in player
        // is chosen. Dereferencing it without that block would be undefined when no --seed was
        // given.
        player->SetSkill(autoplaySkill, *options.seed);
        hooks.inputs.push_back(std::move(player));
    }
    if (autoplay == "play") {
        auto player = std::make_unique<ScreenPlayer>();
        player->SetSkill(autoplaySkill, *options.seed);
        hooks.inputs.push_back(std::move(player));
    }
    // Added next to whatever plays the level, be it a person, a built-in player or a recording, as
    // it does not depend on the autoplay setting.
    if (stopWhenDecided) hooks.inputs.push_back(std::make_unique<LevelDecidedStop>());
    options.endProcessWhenDone = true;
    return engine::App::Run(options, hooks);
}
