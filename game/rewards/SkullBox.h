#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/flow/GameState.h"

// The effect of a deadly box: the camera comes to the chisel, then the level is lost and the
// chisel breaks. A revive (back to PLAY) cancels both.
class SkullBox : public engine::Component {
public:
    engine::Coroutine DefeatCoroutine;
    engine::Coroutine MoveCamera;

    void KillChisel();
    void MoveCameraWithDelay(float Delay);
    void DefeatWithDelay(float Delay);

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool ReceivesUpdates() const override { return false; }

private:
    void GameStateChanged(GameState state);
    void MoveCameraNow();
    void DefeatNow();
};
