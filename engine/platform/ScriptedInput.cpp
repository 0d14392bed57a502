/*
 * Reads a script of input events from JSON lines and feeds them to Input frame by frame. Parse
 * checks each line and sorts the events by frame; Feed then moves a cursor, m_Next, through the
 * sorted list. Add may insert more events while the script runs, but only behind that cursor, so
 * what has been fed is not disturbed.
 */
#include "engine/platform/ScriptedInput.h"

#include "engine/core/JsonReader.h"
#include "engine/input/Input.h"
#include "engine/storage/AtomicFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace engine {

bool ScriptedInput::Load(const std::filesystem::path& file, std::string& error) {
    auto text = AtomicFile::Read(file, &error);
    if (!text) return false;
    return Parse(*text, file.string(), error);
}

// Events are gathered in a local list, so the first bad line ends the call with the loaded script
// and its cursor as they were.
bool ScriptedInput::Parse(const std::string& text, const std::string& name, std::string& error) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    std::vector<Event> events;
    auto fail = [&](const std::string& what) {
        error = name + ":" + std::to_string(number) + ": " + what;
        return false;
    };
    while (std::getline(lines, line)) {
        ++number;
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        JsonReader::Problem problem;
        auto parsed = JsonReader::Parse(line, problem);
        if (!parsed) return fail(problem.detail.empty() ? problem.ToString() : "not a JSON object");
        const nlohmann::json& j = *parsed;
        if (!j.is_object()) return fail("not a JSON object");
        auto frame = j.find("frame");
        if (frame == j.end() || !frame->is_number_integer() || frame->get<int64_t>() < 1)
            return fail("\"frame\" must be an integer of at least 1");
        auto action = j.find("action");
        if (action == j.end() || !action->is_string()) return fail("\"action\" is missing");
        Event e;
        e.frame = frame->get<int64_t>();
        const std::string a = action->get<std::string>();
        if (a == "down" || a == "move" || a == "up") {
            e.action = a == "down" ? Action::PointerDown
                                   : (a == "move" ? Action::PointerMove : Action::PointerUp);
            auto x = j.find("x"), y = j.find("y");
            if (x == j.end() || !x->is_number() || y == j.end() || !y->is_number())
                return fail("pointer events need numbers \"x\" and \"y\"");
            const double px = x->get<double>(), py = y->get<double>();
            // The edges count as inside: in a 540 pixel wide window x may be 540 but not 540.5.
            // With no area set, positions past the window are accepted, which is how a replay can
            // repeat an overshoot.
            if (!std::isfinite(px) || !std::isfinite(py) ||
                (m_Area && (px < 0.0 || px > m_Area->x || py < 0.0 || py > m_Area->y))) {
                std::string area = m_Area ? " inside the " + std::to_string(int(m_Area->x)) + "x" +
                                                std::to_string(int(m_Area->y)) + " window"
                                          : "";
                return fail("\"x\" and \"y\" must be finite pixel positions" + area + ", got " +
                            x->dump() + ", " + y->dump());
            }
            e.position = Vector2(static_cast<float>(px), static_cast<float>(py));
        } else if (a == "key_down" || a == "key_up") {
            e.action = a == "key_down" ? Action::KeyDown : Action::KeyUp;
            auto key = j.find("key");
            if (key == j.end() || !key->is_string()) return fail("key events need \"key\"");
            auto code = KeyCodeFromName(key->get<std::string>());
            if (!code) return fail("unknown key \"" + key->get<std::string>() + "\"");
            e.key = *code;
        } else {
            return fail("unknown action \"" + a + "\"");
        }
        events.push_back(e);
    }
    // Lines may come in any frame order, but those of one frame must keep theirs: a "down" and an
    // "up" both at frame 10 would otherwise be able to swap. Hence a stable sort.
    std::stable_sort(events.begin(), events.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    m_Events = std::move(events);
    // A new script starts from its first event, wherever the old one had got to.
    m_Next = 0;
    return true;
}

void ScriptedInput::Add(const Event& event) {
    // The search starts at the cursor and goes past equal frames. With frames 5, 5 and 8 still
    // waiting, a new 5 lands after the second 5, and a 2 lands in front, where the next Feed picks
    // it up although its frame has passed.
    auto at =
        std::upper_bound(m_Events.begin() + static_cast<std::ptrdiff_t>(m_Next), m_Events.end(),
                         event, [](const Event& a, const Event& b) { return a.frame < b.frame; });
    m_Events.insert(at, event);
}

void ScriptedInput::Feed(int64_t frame) {
    // Testing with <= rather than == means that events of a skipped frame are still fed, late but
    // in order. An event left behind would otherwise block the cursor for good.
    while (m_Next < m_Events.size() && m_Events[m_Next].frame <= frame) {
        const Event& e = m_Events[m_Next++];
        switch (e.action) {
        case Action::PointerDown:
            Input::PointerDown(e.position);
            break;
        case Action::PointerMove:
            Input::PointerMove(e.position);
            break;
        case Action::PointerUp:
            Input::PointerUp(e.position);
            break;
        case Action::KeyDown:
            Input::KeyDown(e.key);
            break;
        case Action::KeyUp:
            Input::KeyUp(e.key);
            break;
        }
    }
}

} // namespace engine
