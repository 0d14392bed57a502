#include "game/chisel/MoveCameraBack.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/chisel/ChiselScript.h"
#include "game/chisel/SpiralScrit.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/LevelManagerScript.h"
#include "game/publisher/Kestrix.h"
#include "game/utilities/MoveObjectComponent.h"

void MoveCameraBack::Awake() {
    // Removed at the end of this frame; until then it does nothing.
    if (Kestrix::GetPlayerCohort() != "MoveCameraBack") engine::Destroy(*this);
}

void MoveCameraBack::Start() {
    if (IsDestroying()) return;
    InitPosZ = transform().localPosition().z;
}

void MoveCameraBack::Update() {
    if (IsDestroying()) return;
    GameStateManager* states = GameStateManager::Instance();
    if (!states || states->CurrentState() != GameState::PLAY) return;
    // A timed move (a framing of the camera) has the last word while it runs.
    if (GetComponent<MoveObjectComponent>()) return;
    float target = InitPosZ;
    LevelManagerScript* levels = LevelManagerScript::Instance();
    ChiselScript* chisel = levels ? levels->ChiselGroup() : nullptr;
    if (chisel && chisel->CurrentSpiral) target -= chisel->CurrentSpiral->GetRadius() * Factor;
    engine::Vector3 p = transform().localPosition();
    p.z = engine::Mathf::SmoothDamp(p.z, target, Velocity, SmoothTime, engine::Time::deltaTime);
    transform().SetLocalPosition(p);
}
