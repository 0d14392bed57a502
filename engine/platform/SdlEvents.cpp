/*
 * Empties SDL's event queue in one loop and turns the events it handles into calls on the static
 * Input, while a small result collects quit, resize and focus changes for the caller. Mouse events
 * carry window units counted from the top, finger events fractions of the window; each kind has
 * its own conversion to drawable pixels counted from the bottom, and both finish in the same
 * clamp. The window should be open, since a closed one reports a drawable of 0 by 0 and the clamp
 * then puts positions at the origin.
 */
#include "engine/platform/SdlEvents.h"

#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Window.h"

#include <SDL.h>

#include <algorithm>
#include <optional>

namespace engine {

namespace {

// Letters and digits are mapped by offset, so KeyCode has to keep A to Z and Alpha0 to Alpha9
// consecutive: SDLK_c is 2 past SDLK_a and gives KeyCode::A + 2. A key without a mapping becomes
// None and is still handed to Input.
KeyCode FromSdl(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return KeyCode::Escape;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_RETURN:
        return KeyCode::Return;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    default:
        return KeyCode::None;
    }
}

// A mouse dragged past the window's edge (SDL keeps reporting it) counts as at the edge.
Vector2 Clamped(Window& window, float x, float y) {
    return Vector2(std::clamp(x, 0.0f, static_cast<float>(window.drawableWidth())),
                   std::clamp(y, 0.0f, static_cast<float>(window.drawableHeight())));
}

// SDL reports the mouse in window units, which differ from drawable pixels on high-DPI screens.
// With a 540x960 window and a 1080x1920 drawable both scales are 2, so (100, 200) becomes (200,
// 1920 - 400) = (200, 1520).
Vector2 ToPixels(Window& window, int x, int y) {
    int w = 1, h = 1;
    SDL_GetWindowSize(static_cast<SDL_Window*>(window.NativeHandle()), &w, &h);
    float sx = static_cast<float>(window.drawableWidth()) / static_cast<float>(w > 0 ? w : 1);
    float sy = static_cast<float>(window.drawableHeight()) / static_cast<float>(h > 0 ? h : 1);
    return Clamped(window, static_cast<float>(x) * sx,
                   static_cast<float>(window.drawableHeight()) - static_cast<float>(y) * sy);
}

// SDL gives touches as fractions from the top left, so the window size plays no part: ny = 0.25 on
// a drawable 1920 high gives 0.75 * 1920 = 1440.
Vector2 TouchPixels(Window& window, float nx, float ny) {
    return Clamped(window, nx * static_cast<float>(window.drawableWidth()),
                   (1.0f - ny) * static_cast<float>(window.drawableHeight()));
}

// The focus a window event gives, if any. A web page that is hidden (another tab, the phone's
// home screen) pauses the game as a window losing the focus does; a desktop window that is
// hidden has lost the focus already.
std::optional<bool> FocusOf(Uint8 event) {
    switch (event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        return true;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        return false;
    case SDL_WINDOWEVENT_SHOWN:
        return Platform::kBrowser ? std::optional<bool>(true) : std::nullopt;
    case SDL_WINDOWEVENT_HIDDEN:
        return Platform::kBrowser ? std::optional<bool>(false) : std::nullopt;
    default:
        return std::nullopt;
    }
}

} // namespace

SdlEventResult PumpSdlEvents(Window& window, bool feedInput) {
    SdlEventResult result;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) result.quit = true;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            result.resized = true;
        // Skipping here rather than leaving the loop keeps the queue draining, so real input is
        // discarded during a replay instead of piling up.
        if (!feedInput) continue;
        switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL also reports touches as mouse events under this id. The finger cases below
            // handle touches, so without the test one tap would press twice.
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                Input::PointerDown(ToPixels(window, e.button.x, e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                Input::PointerUp(ToPixels(window, e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                Input::PointerMove(ToPixels(window, e.motion.x, e.motion.y));
            break;
        case SDL_FINGERDOWN:
            if (e.tfinger.fingerId == 0 || !Input::RawPointerHeld())
                Input::PointerDown(TouchPixels(window, e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            Input::PointerMove(TouchPixels(window, e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            Input::PointerUp(TouchPixels(window, e.tfinger.x, e.tfinger.y));
            break;
        case SDL_KEYDOWN:
            // SDL repeats the event while a key is held; dropping repeats leaves one KeyDown per
            // press.
            if (!e.key.repeat) Input::KeyDown(FromSdl(e.key.keysym.sym));
            break;
        case SDL_KEYUP:
            Input::KeyUp(FromSdl(e.key.keysym.sym));
            break;
        case SDL_WINDOWEVENT:
            // Two events can announce the same focus, such as shown and focus gained in a browser.
            // Comparing with Input's current state lets just the first one count.
            if (std::optional<bool> focus = FocusOf(e.window.event);
                focus && *focus != Input::hasFocus()) {
                Input::SetFocus(*focus);
                result.focusChanged = true;
            }
            break;
        default:
            break;
        }
    }
    return result;
}

} // namespace engine
