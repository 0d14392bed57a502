/*
 * Turns pointer and key events into held states that persist across frames and down/up flags that
 * last until the next BeginFrame. Repeated presses or releases still reach the observer, but
 * change no held state or flag. BeginFrame has to run before a frame's events are fed, or it would
 * wipe their flags.
 */
#include "engine/input/Input.h"

#include <cmath>

namespace engine {

namespace {
// A position nothing can measure from (NaN, infinity) would stay in every delta taken from it.
void Place(Vector2& current, Vector2 position) {
    if (std::isfinite(position.x) && std::isfinite(position.y)) current = position;
}
} // namespace

bool Input::anyKeyDown() {
    if (s_Down) return true;
    for (const KeyState& k : s_Keys)
        if (k.down) return true;
    return false;
}

void Input::BeginFrame() {
    s_Down = false;
    s_Up = false;
    for (KeyState& k : s_Keys)
        k.down = k.up = false;
}

void Input::PointerDown(Vector2 position) {
    Place(s_Position, position);
    if (s_Observer) s_Observer->PointerFed(Observer::Pointer::Down, s_Position);
    // A press while already held moves the pointer but starts no new gesture, so the claim is not
    // asked again.
    if (s_Held) return;
    s_Held = true;
    s_Down = true;
    // The answer is kept until the next press or Reset, so the frame of the release still counts
    // as claimed.
    s_Claimed = s_Claim && s_Claim(s_Position);
}

void Input::PointerMove(Vector2 position) {
    Place(s_Position, position);
    if (s_Observer) s_Observer->PointerFed(Observer::Pointer::Move, s_Position);
}

void Input::PointerUp(Vector2 position) {
    Place(s_Position, position);
    if (s_Observer) s_Observer->PointerFed(Observer::Pointer::Up, s_Position);
    if (!s_Held) return;
    s_Held = false;
    s_Up = true;
}

void Input::KeyDown(KeyCode key) {
    KeyState& k = s_Keys[Index(key)];
    if (key == KeyCode::None) return;
    if (s_Observer) s_Observer->KeyFed(key, true);
    if (k.held) return;
    k.held = true;
    k.down = true;
}

void Input::KeyUp(KeyCode key) {
    KeyState& k = s_Keys[Index(key)];
    if (key == KeyCode::None) return;
    if (s_Observer) s_Observer->KeyFed(key, false);
    if (!k.held) return;
    k.held = false;
    // A press and release between two BeginFrame calls leaves down and up both true with held
    // false.
    k.up = true;
}

void Input::Reset() {
    s_Held = s_Down = s_Up = false;
    s_Claimed = false;
    s_Focus = true;
    s_Position = Vector2();
    for (KeyState& k : s_Keys)
        k = InputKeyState{false, false, false};
}

} // namespace engine
