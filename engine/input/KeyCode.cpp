/*
 * Converts key codes to names and back through one shared table, indexed by the code's numeric
 * value.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <string>

namespace engine {

namespace {
const std::array<std::string, static_cast<size_t>(KeyCode::Count)>& Names() {
    // Built on the first call and never destroyed before exit, so pointers returned by KeyCodeName
    // stay valid.
    static const auto names = [] {
        std::array<std::string, static_cast<size_t>(KeyCode::Count)> n;
        n[0] = "None";
        const char* fixed[] = {"Escape",    "Space",      "Return",  "Backspace", "Tab",
                               "LeftArrow", "RightArrow", "UpArrow", "DownArrow"};
        // Relies on the enum giving these keys the values 1 to 9 in this order.
        for (size_t i = 0; i < 9; ++i)
            n[1 + i] = fixed[i];
        // Letters must be consecutive in the enum: c = 2 puts "C" at KeyCode::A + 2.
        for (int c = 0; c < 26; ++c)
            n[static_cast<size_t>(KeyCode::A) + c] = std::string(1, static_cast<char>('A' + c));
        for (int d = 0; d < 10; ++d)
            n[static_cast<size_t>(KeyCode::Alpha0) + d] = "Alpha" + std::to_string(d);
        return n;
    }();
    return names;
}
} // namespace

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    const auto& names = Names();
    // Skips index 0, so "None" gives nullopt.
    for (size_t i = 1; i < names.size(); ++i)
        if (names[i] == name) return static_cast<KeyCode>(i);
    return std::nullopt;
}

const char* KeyCodeName(KeyCode key) {
    size_t i = static_cast<size_t>(key);
    return i < Names().size() ? Names()[i].c_str() : "None";
}

} // namespace engine
