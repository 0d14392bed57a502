/*
 * Samples the pointer once per frame into StartPoint and EndPoint, whose difference GetJoystick
 * scales on demand. Update feeds that same delta into Swipe to detect fast moves. Leaving PLAY
 * zeroes the delta, which stops steering and swipe growth together.
 */
#include "game/chisel/JoystickScript.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "game/flow/GameStateManager.h"

#include <cmath>

using engine::Vector2;

void JoystickScript::Awake() {
    Instance = this;
    // The handler captures this, so OnDestroy has to remove it.
    GameStateManager::OnGameStateChanged.Add(this, [this](GameState s) { GameStateChanged(s); });
}

void JoystickScript::OnDestroy() {
    GameStateManager::OnGameStateChanged.Remove(this);
}

void JoystickScript::GameStateChanged(GameState state) {
    IsControlAllowed = state == GameState::PLAY;
}

Vector2 JoystickScript::GetJoystick() const {
    // Update tracks the pointer even while control is off, so regaining it mid-gesture causes no
    // jump.
    if (!IsControlAllowed) return Vector2();
    const Vector2 delta = (EndPoint - StartPoint) * engine::Time::deltaTime /
                          float(engine::Screen::height) * AmplitudeFactor;
    // A jump between far-apart pointer values can overflow; a NaN or an infinity added to the
    // chisel's target would stay there for the rest of the run.
    if (!std::isfinite(delta.x) || !std::isfinite(delta.y)) return Vector2();
    return delta;
}

void JoystickScript::Update() {
    const Vector2 pointer = engine::Input::mousePosition();
    if (engine::Input::GetMouseButton(0)) {
        if (!Press) {
            // A new gesture: its first frame moves nothing.
            Press = true;
            StartPoint = pointer;
            EndPoint = pointer;
        }
        StartPoint = EndPoint;
        EndPoint = pointer;
    } else if (Press) {
        Press = false;
        // Equal points keep the delta at zero while nothing is pressed.
        StartPoint = pointer;
        EndPoint = pointer;
        Swipe = Vector2();
        SwipeLockLeft = SwipeLockRight = SwipeLockUp = SwipeLockDown = false;
    }

    // Copied after the release reset, so clearing Swipe does not count as movement.
    PreviousSwipe = Swipe;
    // AmplitudeFactor cancels out: at 60 frames per second, 3% of the screen height in one frame
    // gives 0.03 / 60 * 100 = 0.05.
    Swipe += GetJoystick() * 100.0f / AmplitudeFactor;

    const Vector2 d = Swipe - PreviousSwipe;
    if (d.magnitude() > ValueForSwipe) {
        // A tie between the axes counts as vertical.
        if (std::abs(d.x) > std::abs(d.y)) {
            if (d.x > 0.0f)
                InvokeSwipeRight();
            else if (d.x < 0.0f)
                InvokeSwipeLeft();
        } else {
            if (d.y > 0.0f)
                InvokeSwipeUp();
            else if (d.y < 0.0f)
                InvokeSwipeDown();
        }
    }
}

void JoystickScript::Fire(engine::PersistentEvent& event, bool& ownLock) {
    if (ownLock) return;
    // Right, left, right fires three times in one gesture, but a repeated right waits for another
    // direction or a release.
    SwipeLockLeft = SwipeLockRight = SwipeLockUp = SwipeLockDown = false;
    // Locked before Invoke, so a listener that triggers the same swipe again returns at once.
    ownLock = true;
    event.Invoke();
}

void JoystickScript::InvokeSwipeRight() {
    Fire(SwipeRight, SwipeLockRight);
}
void JoystickScript::InvokeSwipeLeft() {
    Fire(SwipeLeft, SwipeLockLeft);
}
void JoystickScript::InvokeSwipeUp() {
    Fire(SwipeUp, SwipeLockUp);
}
void JoystickScript::InvokeSwipeDown() {
    Fire(SwipeDown, SwipeLockDown);
}
