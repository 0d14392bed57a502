#pragma once

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"
#include "engine/platform/InputSource.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Input read from a file of JSON lines, one event a line:
//   {"frame": 12, "action": "down", "x": 270, "y": 300}     pointer down (also "move", "up")
//   {"frame": 40, "action": "key_down", "key": "Escape"}   (also "key_up")
// An event is seen during the frame it names (1 for the first frame); events of one frame apply
// in file order. Positions are pixels from the bottom left; once an area is set, a position
// outside 0 <= x <= width, 0 <= y <= height (or not a finite number) is an error of its line.
class ScriptedInput : public InputSource {
public:
    enum class Action { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp };
    struct Event {
        int64_t frame = 0;
        Action action = Action::PointerDown;
        Vector2 position;
        KeyCode key = KeyCode::None;
    };

    // The window (or screenshot) size the positions must lie in; unchecked until set.
    void SetArea(float width, float height) { m_Area = Vector2(width, height); }
    // Parses the file; false with a message naming the file, the line and the field.
    bool Load(const std::filesystem::path& file, std::string& error);
    bool Parse(const std::string& text, const std::string& name, std::string& error);
    void Add(const Event& event);

    void Feed(int64_t frame) override;
    bool Finished() const override { return m_Next >= m_Events.size(); }
    const std::vector<Event>& Events() const { return m_Events; }

private:
    std::vector<Event> m_Events;
    size_t m_Next = 0;
    std::optional<Vector2> m_Area;
};

} // namespace engine
