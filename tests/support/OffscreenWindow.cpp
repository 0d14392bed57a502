/*
 * Opens one 64x64 offscreen window on first use and hands the same pointer, or the same error
 * text, to every later call.
 */
#include "support/OffscreenWindow.h"

#include "engine/platform/Window.h"

namespace testsupport {

namespace {

struct Opened {
    engine::Window* window = nullptr;
    std::string error;
};

const Opened& Open() {
    // A failed opening is remembered too, so later calls return null with the first error instead
    // of trying again.
    static const Opened opened = [] {
        Opened result;
        result.window = new engine::Window();
        engine::WindowSettings settings;
        settings.width = 64;
        settings.height = 64;
        settings.offscreen = true;
        if (!result.window->Open(settings, result.error)) {
            delete result.window;
            result.window = nullptr;
        }
        return result;
    }();
    return opened;
}

} // namespace

engine::Window* OffscreenWindow::Get() {
    return Open().window;
}

const std::string& OffscreenWindow::Error() {
    return Open().error;
}

} // namespace testsupport
