#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/reflect/PersistentEvent.h"
#include "game/flow/GameState.h"

// Turns the finger's movement into the chisel's lateral steering delta and into four swipe
// events. There is no visible stick: the whole screen is the touch surface and the delta is
// the pointer's movement during the last frame.
class JoystickScript : public engine::Component {
public:
    static inline engine::Ref<JoystickScript> Instance;

    // World units of lateral target per (screen heights x seconds) of pointer movement.
    float AmplitudeFactor = 3000.0f;
    // Per-frame swipe measure above which a swipe fires.
    float ValueForSwipe = 0.05f;
    engine::PersistentEvent SwipeRight;
    engine::PersistentEvent SwipeLeft;
    engine::PersistentEvent SwipeUp;
    engine::PersistentEvent SwipeDown;

    bool IsControlAllowed = false;
    engine::Vector2 StartPoint;
    engine::Vector2 EndPoint;
    bool Press = false;
    engine::Vector2 Swipe;
    engine::Vector2 PreviousSwipe;
    bool SwipeLockLeft = false;
    bool SwipeLockRight = false;
    bool SwipeLockUp = false;
    bool SwipeLockDown = false;

    // This frame's steering delta; zero while control is not allowed and when the pointer
    // moved by more than a float can hold.
    engine::Vector2 GetJoystick() const;

    void InvokeSwipeRight();
    void InvokeSwipeLeft();
    void InvokeSwipeUp();
    void InvokeSwipeDown();

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void GameStateChanged(GameState state);
    // Fires `event` unless its own lock is set; the other locks are cleared.
    void Fire(engine::PersistentEvent& event, bool& ownLock);
};
