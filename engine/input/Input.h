#pragma once

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

#include <array>
#include <cstdint>
#include <functional>

namespace engine {

struct InputKeyState {
    bool held, down, up;
};

// The input state of the current frame. The platform layer (window events or a scripted input
// source) feeds it between frames; the game reads it. Pointer = left mouse button or the first
// touch; positions in pixels with the origin at the bottom left of the window.
class Input {
public:
    // Sees every event fed to Input, as it is fed (a recording of the run).
    class Observer {
    public:
        enum class Pointer { Down, Move, Up };
        virtual ~Observer() = default;
        // `position` is where the pointer stands after the event.
        virtual void PointerFed(Pointer kind, Vector2 position) = 0;
        virtual void KeyFed(KeyCode key, bool down) = 0;
    };
    // Pointer (button 0; other buttons are never pressed on a phone). A press that the UI
    // claimed (see SetPressClaim) is not seen here for its whole gesture, so a tap on a button
    // never also acts in the game; the UI reads such presses through the Raw queries.
    static bool GetMouseButton(int button) { return button == 0 && s_Held && !s_Claimed; }
    static bool GetMouseButtonDown(int button) { return button == 0 && s_Down && !s_Claimed; }
    static bool GetMouseButtonUp(int button) { return button == 0 && s_Up && !s_Claimed; }
    static bool RawPointerHeld() { return s_Held; }
    static bool RawPointerDown() { return s_Down; }
    static bool RawPointerUp() { return s_Up; }
    // The current (or last) gesture was claimed by the UI.
    static bool pointerClaimed() { return s_Claimed; }
    // Asked at every press with its position: true gives the gesture to the UI. One claimer
    // (the UI's event system); null removes it.
    static void SetPressClaim(std::function<bool(Vector2)> claim) { s_Claim = std::move(claim); }
    static Vector2 mousePosition() { return s_Position; }
    static int touchCount() { return s_Held ? 1 : 0; }

    static bool GetKey(KeyCode key) { return s_Keys[Index(key)].held; }
    static bool GetKeyDown(KeyCode key) { return s_Keys[Index(key)].down; }
    static bool GetKeyUp(KeyCode key) { return s_Keys[Index(key)].up; }
    static bool anyKeyDown();

    // Window focus; the app pauses the game when focus is lost.
    static bool hasFocus() { return s_Focus; }

    // --- fed by the platform layer, before the frame runs ---
    // A non-finite position is ignored (the press or release still counts; the pointer stays
    // where it was).
    // Clears this-frame flags (down / up); held states carry over.
    static void BeginFrame();
    static void PointerDown(Vector2 position);
    static void PointerMove(Vector2 position);
    static void PointerUp(Vector2 position);
    static void KeyDown(KeyCode key);
    static void KeyUp(KeyCode key);
    static void SetFocus(bool focus) { s_Focus = focus; }
    // Everything released (a new run, a test). The observer stays.
    static void Reset();
    // Null for none; the caller keeps `observer` alive while it is set.
    static void SetObserver(Observer* observer) { s_Observer = observer; }

private:
    static size_t Index(KeyCode key) {
        size_t i = static_cast<size_t>(key);
        return i < s_Keys.size() ? i : 0;
    }

    static inline bool s_Held = false;
    static inline bool s_Down = false;
    static inline bool s_Up = false;
    static inline bool s_Focus = true;
    static inline bool s_Claimed = false;
    static inline std::function<bool(Vector2)> s_Claim;
    static inline Vector2 s_Position;
    static inline std::array<InputKeyState, static_cast<size_t>(KeyCode::Count)> s_Keys{};
    static inline Observer* s_Observer = nullptr;
    using KeyState = InputKeyState;
};

} // namespace engine
