#pragma once

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

#include <array>
#include <cstdint>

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
    // Pointer (button 0; other buttons are never pressed on a phone).
    static bool GetMouseButton(int button) { return button == 0 && s_Held; }
    static bool GetMouseButtonDown(int button) { return button == 0 && s_Down; }
    static bool GetMouseButtonUp(int button) { return button == 0 && s_Up; }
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
    static inline Vector2 s_Position;
    static inline std::array<InputKeyState, static_cast<size_t>(KeyCode::Count)> s_Keys{};
    static inline Observer* s_Observer = nullptr;
    using KeyState = InputKeyState;
};

} // namespace engine
