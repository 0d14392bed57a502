/*
 * Turns a recorded run into JSON lines and back. ToText writes one settings line and then merges
 * the frame times, focus changes and input events into a single sequence by frame. Parse reads the
 * settings line first, keeps the three actions of its own and hands the input lines to
 * ScriptedInput, so the input format is checked in one place. The two directions must change
 * together: a field or action written by one has to be accepted by the other. Load and Save add
 * only the file access.
 */
#include "engine/platform/Recording.h"

#include "engine/core/JsonReader.h"
#include "engine/storage/AtomicFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

namespace engine {

namespace {

// These words are the ones ScriptedInput::Parse accepts, so a new action needs its name in both
// places.
const char* ActionName(ScriptedInput::Action action) {
    switch (action) {
    case ScriptedInput::Action::PointerDown:
        return "down";
    case ScriptedInput::Action::PointerMove:
        return "move";
    case ScriptedInput::Action::PointerUp:
        return "up";
    case ScriptedInput::Action::KeyDown:
        return "key_down";
    case ScriptedInput::Action::KeyUp:
        return "key_up";
    }
    return "";
}

// Floats go through double, whose shortest text reads back to the same float.
nlohmann::ordered_json Number(float value) {
    return static_cast<double>(value);
}

bool ReadFloat(const nlohmann::json& j, float& out) {
    if (!j.is_number()) return false;
    const double value = j.get<double>();
    // Two checks are needed, as 1e39 is finite as a double but beyond the range of a float. On
    // that second failure `out` has already been written, so callers must use it only after true.
    if (!std::isfinite(value)) return false;
    out = static_cast<float>(value);
    return std::isfinite(out);
}

} // namespace

std::string Recording::ToText() const {
    nlohmann::ordered_json header;
    header["version"] = version;
    header["content"] = content;
    header["seed"] = seed;
    // A default-constructed value is JSON null, which Parse reads as "not set" here and for
    // safe_area.
    header["fixed_dt"] = fixedDt ? Number(*fixedDt) : nlohmann::ordered_json();
    header["width"] = width;
    header["height"] = height;
    header["frames"] = frames;
    header["scene"] = scene;
    header["safe_area"] =
        safeArea
            ? nlohmann::ordered_json::array({Number(safeArea->x), Number(safeArea->y),
                                             Number(safeArea->width), Number(safeArea->height)})
            : nlohmann::ordered_json();
    header["exit_when_interactive"] = exitWhenInteractive;
    header["game"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : game)
        header["game"][key] = value;
    header["saves"] = nlohmann::ordered_json::array();
    for (const SavedValue& saved : saves) {
        nlohmann::ordered_json value;
        // The number's kind survives the text: an integer 3 is written as 3 and a double 3.0 as
        // 3.0, which is how Parse tells int64_t from double.
        std::visit([&](const auto& v) { value = v; }, saved.value);
        header["saves"].push_back({{"namespace", saved.ns}, {"key", saved.key}, {"value", value}});
    }
    // dump without an indent keeps the settings on one line, as Parse reads line by line.
    std::string text = nlohmann::ordered_json{{"recording", header}}.dump() + "\n";

    // Lines in frame order; within a frame the frame time, then focus, then the input in the
    // order it was fed.
    size_t nextEvent = 0, nextFocus = 0;
    // A close is stamped one past the last frame played: with 3000 frames it is at 3001, and
    // stopping at `frames` would lose it. Taking the last event as the latest relies on events
    // being in frame order.
    const int64_t lastFrame =
        std::max({frames, closedAtFrame, events.empty() ? int64_t{0} : events.back().frame});
    auto line = [&text](nlohmann::ordered_json j) { text += j.dump() + "\n"; };
    for (int64_t frame = 1; frame <= lastFrame; ++frame) {
        // Frame n is at index n - 1. On a fixed frame time the list is empty and no such line is
        // written.
        if (static_cast<size_t>(frame) <= frameTimes.size())
            line({{"frame", frame},
                  {"action", "frame_time"},
                  {"dt", Number(frameTimes[frame - 1])}});
        // Both cursors only move forward, so each list is walked once. Its entries must already be
        // in frame order, or an early one behind a later one would be written under the later
        // frame.
        for (; nextFocus < focusChanges.size() && focusChanges[nextFocus].frame <= frame;
             ++nextFocus)
            line({{"frame", frame}, {"action", "focus"}, {"focus", focusChanges[nextFocus].focus}});
        for (; nextEvent < events.size() && events[nextEvent].frame <= frame; ++nextEvent) {
            const ScriptedInput::Event& e = events[nextEvent];
            nlohmann::ordered_json j = {{"frame", frame}, {"action", ActionName(e.action)}};
            if (e.action == ScriptedInput::Action::KeyDown ||
                e.action == ScriptedInput::Action::KeyUp) {
                j["key"] = KeyCodeName(e.key);
            } else {
                j["x"] = Number(e.position.x);
                j["y"] = Number(e.position.y);
            }
            line(std::move(j));
        }
        if (frame == closedAtFrame) line({{"frame", frame}, {"action", "close"}});
    }
    return text;
}

// Works on a local Recording and moves it into place as the last step, which is what leaves
// `*this` untouched on failure. The settings and the three own actions are checked here; the
// remaining lines are gathered in inputText and checked after the loop.
bool Recording::Parse(const std::string& text, const std::string& name, std::string& error) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    Recording r;
    bool haveHeader = false;
    // The input lines go to ScriptedInput in place, the others as blank lines, so that its
    // messages name the right line.
    std::string inputText;
    // After the loop `number` is still that of the last line read, so errors about the run as a
    // whole name that line; a text with no lines gives "name:0:".
    auto fail = [&](const std::string& what) {
        error = name + ":" + std::to_string(number) + ": " + what;
        return false;
    };
    while (std::getline(lines, line)) {
        ++number;
        // Counting \r as blank lets files with Windows line ends keep their empty lines. Blank
        // lines may also come before the settings.
        if (line.find_first_not_of(" \t\r") == std::string::npos) {
            inputText += "\n";
            continue;
        }
        if (!haveHeader) {
            JsonReader::Problem problem;
            auto parsed = JsonReader::Parse(line, problem);
            if (!parsed || !parsed->is_object() || !parsed->contains("recording") ||
                !(*parsed)["recording"].is_object())
                return fail("not a recording (its first line must be {\"recording\": {...}})");
            const nlohmann::json& h = (*parsed)["recording"];
            // Null when the key is absent. A required field fails on that; fixed_dt, safe_area,
            // exit_when_interactive, game and saves are optional and then keep their defaults. The
            // pointer leads into `parsed`, which lasts for this line only, so values are copied
            // out.
            auto field = [&](const char* key) -> const nlohmann::json* {
                auto it = h.find(key);
                return it == h.end() ? nullptr : &*it;
            };
            auto bad = [&](const char* key, const char* what) {
                return fail(std::string("\"recording.") + key + "\" " + what);
            };
            const nlohmann::json* f = nullptr;
            if (!(f = field("version")) || !f->is_string()) return bad("version", "must be a text");
            r.version = f->get<std::string>();
            if (!(f = field("content")) || !f->is_string()) return bad("content", "must be a text");
            r.content = f->get<std::string>();
            if (!(f = field("seed")) || !f->is_number_integer() ||
                f->get<int64_t>() < std::numeric_limits<int32_t>::min() ||
                f->get<int64_t>() > std::numeric_limits<int32_t>::max())
                return bad("seed", "must be a 32-bit integer");
            r.seed = static_cast<int32_t>(f->get<int64_t>());
            if ((f = field("fixed_dt")) && !f->is_null()) {
                float dt = 0;
                // ReadFloat comes first because dt holds a value from the file only once it has
                // returned true.
                if (!ReadFloat(*f, dt) || dt < 1e-4f || dt > 1.0f / 3.0f)
                    return bad("fixed_dt", "must be null or seconds from 0.0001 to 0.3333");
                r.fixedDt = dt;
            }
            for (auto [key, out] : {std::pair{"width", &r.width}, std::pair{"height", &r.height}}) {
                if (!(f = field(key)) || !f->is_number_integer() || f->get<int64_t>() < 16 ||
                    f->get<int64_t>() > 8192)
                    return bad(key, "must be a whole number of pixels from 16 to 8192");
                *out = static_cast<int>(f->get<int64_t>());
            }
            if (!(f = field("frames")) || !f->is_number_integer() || f->get<int64_t>() < 0)
                return bad("frames", "must be a whole number of frames");
            r.frames = f->get<int64_t>();
            if (!(f = field("scene")) || !f->is_string()) return bad("scene", "must be a text");
            r.scene = f->get<std::string>();
            // Must stay after width and height, which it is measured against. With a width of 540,
            // x 20 and width 520 just fit (540), while 521 is refused.
            if ((f = field("safe_area")) && !f->is_null()) {
                float v[4];
                bool ok = f->is_array() && f->size() == 4;
                for (size_t i = 0; ok && i < 4; ++i)
                    ok = ReadFloat((*f)[i], v[i]) && v[i] >= 0;
                // `!ok` has to be tested first: with a wrong type or length v is not filled in,
                // and the short circuit keeps it from being read.
                if (!ok || !(v[2] > 0) || !(v[3] > 0) || v[0] + v[2] > float(r.width) ||
                    v[1] + v[3] > float(r.height))
                    return bad("safe_area",
                               "must be null or [x, y, width, height] inside the screen");
                r.safeArea = Rect{v[0], v[1], v[2], v[3]};
            }
            if ((f = field("exit_when_interactive"))) {
                if (!f->is_boolean()) return bad("exit_when_interactive", "must be true or false");
                r.exitWhenInteractive = f->get<bool>();
            }
            if ((f = field("game"))) {
                if (!f->is_object()) return bad("game", "must be an object of texts");
                for (auto it = f->begin(); it != f->end(); ++it) {
                    if (!it->is_string()) return bad("game", "must be an object of texts");
                    r.game[it.key()] = it->get<std::string>();
                }
            }
            if ((f = field("saves"))) {
                if (!f->is_array()) return bad("saves", "must be a list");
                for (const nlohmann::json& s : *f) {
                    SavedValue saved;
                    if (!s.is_object() || !s.contains("namespace") || !s["namespace"].is_string() ||
                        !s.contains("key") || !s["key"].is_string() || !s.contains("value"))
                        return bad("saves",
                                   "entries need texts \"namespace\", \"key\" and a \"value\"");
                    saved.ns = s["namespace"].get<std::string>();
                    saved.key = s["key"].get<std::string>();
                    const nlohmann::json& v = s["value"];
                    // Integers are tested before floats so that they keep their exact int64_t
                    // value. Booleans, null, lists and objects are refused.
                    if (v.is_number_integer())
                        saved.value = v.get<int64_t>();
                    else if (v.is_number_float() && std::isfinite(v.get<double>()))
                        saved.value = v.get<double>();
                    else if (v.is_string())
                        saved.value = v.get<std::string>();
                    else
                        return bad("saves", "values must be integers, finite numbers or texts");
                    r.saves.push_back(std::move(saved));
                }
            }
            haveHeader = true;
            // The settings line also leaves a blank line behind, so line n of inputText is still
            // line n of the file.
            inputText += "\n";
            continue;
        }
        JsonReader::Problem problem;
        auto parsed = JsonReader::Parse(line, problem);
        const nlohmann::json* action = nullptr;
        if (parsed && parsed->is_object() && parsed->contains("action") &&
            (*parsed)["action"].is_string())
            action = &(*parsed)["action"];
        const std::string a = action ? action->get<std::string>() : "";
        // A line that did not parse, or has no text "action", matches none of the three names and
        // leaves here. Past this point `parsed` therefore holds an object.
        if (a != "frame_time" && a != "focus" && a != "close") {
            inputText += line + "\n"; // ScriptedInput names what is wrong with it
            continue;
        }
        inputText += "\n";
        const nlohmann::json& j = *parsed;
        if (!j.contains("frame") || !j["frame"].is_number_integer() ||
            j["frame"].get<int64_t>() < 1)
            return fail("\"frame\" must be an integer of at least 1");
        const int64_t frame = j["frame"].get<int64_t>();
        if (a == "frame_time") {
            float dt = 0;
            // With two times read, only frame 3 is accepted. Gaps and repeats fail, which keeps
            // frame n at index n - 1.
            if (frame != static_cast<int64_t>(r.frameTimes.size()) + 1)
                return fail("frame times must come once a frame, in order; expected frame " +
                            std::to_string(r.frameTimes.size() + 1));
            if (!j.contains("dt") || !ReadFloat(j["dt"], dt) || dt < 0)
                return fail("\"dt\" must be a finite number of seconds, at least 0");
            r.frameTimes.push_back(dt);
        } else if (a == "focus") {
            if (!j.contains("focus") || !j["focus"].is_boolean())
                return fail("\"focus\" must be true or false");
            // Equal frames are allowed, so focus may be lost and regained within one frame, in the
            // order of the lines.
            if (!r.focusChanges.empty() && r.focusChanges.back().frame > frame)
                return fail("focus changes must come in frame order");
            r.focusChanges.push_back({frame, j["focus"].get<bool>()});
        } else {
            // closedAtFrame starts at -1 and accepted frames are at least 1, so a value from 0 up
            // means a close was already read.
            if (r.closedAtFrame >= 0) return fail("the window closes only once");
            r.closedAtFrame = frame;
        }
    }
    if (!haveHeader) return fail("not a recording (it is empty)");
    // The close comes before the frame after the last one played; any other would ask a run on
    // the real clock for frame times it never had.
    if (r.closedAtFrame >= 0 && r.closedAtFrame != r.frames + 1)
        return fail("the window closes before frame " + std::to_string(r.frames + 1) +
                    ", the one after the last played, not before frame " +
                    std::to_string(r.closedAtFrame));
    // Only too few times are an error: 3000 frames with 2999 times fail, while extra ones are
    // kept. With a fixed frame time none are needed.
    if (!r.fixedDt && static_cast<int64_t>(r.frameTimes.size()) < r.frames)
        return fail("a run on the real clock needs the time of each of its " +
                    std::to_string(r.frames) + " frames; " + std::to_string(r.frameTimes.size()) +
                    " found");
    // Positions as they were fed, also outside the window: a built-in player's slide may
    // overshoot the edge, and the replay must overshoot it too.
    ScriptedInput script;
    // This Parse fills in `error` itself, with the right line number thanks to the blank lines. It
    // also sorts the events by frame, the order ToText depends on.
    if (!script.Parse(inputText, name, error)) return false;
    r.events = script.Events();
    *this = std::move(r);
    return true;
}

bool Recording::Load(const std::filesystem::path& file, std::string& error) {
    // A failed read and a failed parse both report through `error`; the path serves as the name in
    // front of the line number.
    auto text = AtomicFile::Read(file, &error);
    if (!text) return false;
    return Parse(*text, file.string(), error);
}

bool Recording::Save(const std::filesystem::path& file, std::string* error) const {
    return AtomicFile::Write(file, ToText(), error);
}

} // namespace engine
