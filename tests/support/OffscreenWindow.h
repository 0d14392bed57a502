#pragma once

#include <string>

namespace engine {
class Window;
}

namespace testsupport {

// The test program's one offscreen window and GL context, opened at the first call and kept
// until the program ends: the picture tests of every suite share it instead of each paying for
// a start of the driver (and the window outlives every static cache that holds GL objects).
class OffscreenWindow {
public:
    // Null when no context could be made; Error() then says why.
    static engine::Window* Get();
    static const std::string& Error();
};

} // namespace testsupport
