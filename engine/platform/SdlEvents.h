#pragma once

namespace engine {

class Window;

struct SdlEventResult {
    bool quit = false;
    bool resized = false;
    bool focusChanged = false;
};

// Turns the window's pending SDL events into Input calls (mouse and first touch as the pointer,
// keys, focus). Pointer positions are converted to drawable pixels from the bottom left and
// clamped to the window. Without `feedInput` (a replay) only the window's close and size count.
SdlEventResult PumpSdlEvents(Window& window, bool feedInput = true);

} // namespace engine
