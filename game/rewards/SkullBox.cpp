/*
 * KillChisel starts two timers side by side: the camera moves after 1 second and the defeat
 * follows at 2.5, which leaves 1.5 seconds between them. Their handles are kept in members so that
 * the state listener can stop both when play resumes. The listener is held from OnEnable to
 * OnDisable, with `this` as its key.
 */
#include "game/rewards/SkullBox.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/chisel/CameraScript.h"
#include "game/chisel/ChiselScript.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/LevelManagerScript.h"
#include "game/flow/MainCamera.h"
#include "game/flow/Objective.h"
#include "game/track/PathElementScript.h"
#include "game/track/PathScript.h"
#include "game/utilities/MyLib.h"

using engine::Vector3;

void SkullBox::OnEnable() {
    GameStateManager::OnGameStateChanged.Add(this, [this](GameState s) { GameStateChanged(s); });
}

void SkullBox::OnDisable() {
    GameStateManager::OnGameStateChanged.Remove(this);
}

void SkullBox::KillChisel() {
    MoveCameraWithDelay(1.0f);
    DefeatWithDelay(2.5f);
}

void SkullBox::MoveCameraWithDelay(float Delay) {
    // The Ref and the delay are passed as parameters, not captured: parameters are copied into the
    // coroutine's frame, while captures would die with the temporary lambda at the first
    // suspension.
    MoveCamera = StartCoroutine([](engine::Ref<SkullBox> self, float delay) -> engine::Routine {
        co_await engine::WaitForSeconds{delay};
        if (self) self->MoveCameraNow();
    }(this, Delay));
}

void SkullBox::DefeatWithDelay(float Delay) {
    DefeatCoroutine =
        StartCoroutine([](engine::Ref<SkullBox> self, float delay) -> engine::Routine {
            co_await engine::WaitForSeconds{delay};
            if (self) self->DefeatNow();
        }(this, Delay));
}

void SkullBox::MoveCameraNow() {
    // Tracking stops first, as it would otherwise go on driving the camera during the moves below.
    if (CameraScript* camera = CameraScript::Instance()) camera->StopTracking();
    LevelManagerScript* levels = LevelManagerScript::Instance();
    ChiselScript* chisel = levels ? levels->ChiselGroup() : nullptr;
    if (engine::Transform* rig = MainCameraRigRoot(); rig && chisel)
        MyLib::MoveObject(rig->gameObject(), chisel->transform().position(), nullptr, 0.5f, 0.0f);
    if (engine::Transform* camera = MainCameraTransform())
        MyLib::MoveObject(camera->gameObject(), Vector3(0.0f, 0.0f, -15.0f), camera->parent(), 0.5f,
                          0.0f);
}

void SkullBox::DefeatNow() {
    LevelManagerScript* levels = LevelManagerScript::Instance();
    PathScript* path = levels ? levels->CurrentPath.get() : nullptr;
    // Listeners get the z of the current element's end: an element at z 40 with an EndPos of 12
    // gives 52.
    if (PathElementScript* element = path ? path->GetCurrentPathElement() : nullptr)
        Objective::NotifyLose.Invoke(element->transform().position().z + element->EndPos);
    if (ChiselScript* chisel = levels ? levels->ChiselGroup() : nullptr)
        chisel->BreakChisel(0.0f, 10.0f);
}

void SkullBox::GameStateChanged(GameState state) {
    engine::Log::Info(GameStateName(state));
    // Other state changes leave the timers running.
    if (state != GameState::PLAY) return;
    StopCoroutine(DefeatCoroutine);
    StopCoroutine(MoveCamera);
}
