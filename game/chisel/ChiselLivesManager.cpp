/*
 * Keeps a row of small chisel copies hovering by the blade and turns one into the working chisel
 * after a crash. MakeLife clones the chisel's SkinContainer into a Life, and Update then eases the
 * clone toward its slot in the row plus a slow wobble. UseLife takes the middle entry out of Lives
 * and hands its object to ChiselScript as the new SkinContainer. The chisel is looked up again on
 * each use, so no pointer to it is kept here.
 */
#include "game/chisel/ChiselLivesManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/reflect/Instantiate.h"
#include "game/chisel/ChiselScript.h"
#include "game/flow/LevelManagerScript.h"
#include "game/shop/Skin.h"
#include "game/shop/SkinController.h"
#include "game/utilities/MoveObjectComponent.h"
#include "game/utilities/MyLib.h"
#include "game/utilities/RotateObjectComponent.h"
#include "game/utilities/ScaleObjectComponent.h"

#include <cmath>

using engine::Vector3;

namespace {

constexpr float c_TwoPi = 6.2831855f;

} // namespace

ChiselScript* ChiselLivesManager::Chisel() const {
    LevelManagerScript* levels = LevelManagerScript::Instance();
    return levels ? levels->ChiselGroup() : nullptr;
}

// Centres the row on the blade whatever its length: with Spacing 1, three lives sit at x offsets
// -1, 0 and 1, and two at -0.5 and 0.5.
Vector3 ChiselLivesManager::RowPosition(Vector3 blade, int i, int n) const {
    return blade + Offset + Vector3(Spacing * float(i) - Spacing * float(n - 1) * 0.5f, 0.0f, 0.0f);
}

void ChiselLivesManager::AddLife(float Delay) {
    engine::Ref<ChiselLivesManager> self = this;
    // Manager and delay are coroutine parameters, not captures: parameters are copied into the
    // coroutine frame, while captures would die with the temporary lambda at the first wait.
    StartCoroutine([](engine::Ref<ChiselLivesManager> manager, float delay) -> engine::Routine {
        if (delay > 0.0f) co_await engine::WaitForSeconds{delay};
        if (manager) manager->MakeLife();
    }(self, Delay));
}

void ChiselLivesManager::MakeLife() {
    ChiselScript* chisel = Chisel();
    if (!chisel || !chisel->SkinContainer) return;
    engine::GameObject& container = *chisel->SkinContainer;
    engine::GameObject& copy = engine::Instantiate(container);
    copy.transform().SetParent(nullptr, false);
    // Starts 10 above and 10 behind the chisel; Update then glides it into the row, with no
    // animation of its own.
    copy.transform().SetPosition(container.transform().position() + Vector3(0.0f, 10.0f, -10.0f));
    copy.transform().SetRotation(engine::Quaternion::identity());
    copy.transform().SetLocalScale(Vector3::one() * Scale);
    // A copy made while the chisel is scaling back in must not carry on that animation.
    for (auto* move : copy.GetComponentsInChildren<MoveObjectComponent>(true))
        engine::DestroyImmediate(move);
    for (auto* rotate : copy.GetComponentsInChildren<RotateObjectComponent>(true))
        engine::DestroyImmediate(rotate);
    for (auto* scale : copy.GetComponentsInChildren<ScaleObjectComponent>(true))
        engine::DestroyImmediate(scale);
    Life life;
    life.LifeObject = &copy;
    life.LifeTransform = &copy.transform();
    // Random wobble of up to 0.2 units at 0.1 to 0.5 cycles per second, one swing in 2 to 10
    // seconds, keeps neighbours out of step.
    life.AmplitudeX = engine::Random::Range(0.0f, 0.2f);
    life.AmplitudeY = engine::Random::Range(0.0f, 0.2f);
    life.AmplitudeZ = engine::Random::Range(0.0f, 0.2f);
    life.FrequenceX = engine::Random::Range(0.1f, 0.5f);
    life.FrequenceY = engine::Random::Range(0.1f, 0.5f);
    life.FrequenceZ = engine::Random::Range(0.1f, 0.5f);
    Lives.push_back(life);
}

void ChiselLivesManager::Update() {
    if (Lives.empty()) return;
    ChiselScript* chisel = Chisel();
    engine::Transform* blade = chisel ? chisel->ChiselTransform() : nullptr;
    if (!blade) return;
    const float t = float(engine::Time::time);
    const float dt = engine::Time::deltaTime;
    const int n = int(Lives.size());
    for (int i = 0; i < n; ++i) {
        Life& life = Lives[size_t(i)];
        engine::Transform* lifeTransform = life.LifeTransform.get();
        // A life whose object is gone still counts in n, so its slot stays open.
        if (!lifeTransform) continue;
        Vector3 target = RowPosition(blade->position(), i, n);
        target += Vector3(std::sin(life.FrequenceX * c_TwoPi * t) * life.AmplitudeX,
                          std::sin(life.FrequenceY * c_TwoPi * t) * life.AmplitudeY,
                          std::sin(life.FrequenceZ * c_TwoPi * t) * life.AmplitudeZ);
        // The velocities live in the Life because SmoothDamp needs them from frame to frame. Z has
        // a far shorter smoothing time, as the chisel keeps running along z and a slow follow
        // would trail behind.
        const Vector3 p = lifeTransform->position();
        lifeTransform->SetPosition(
            Vector3(engine::Mathf::SmoothDamp(p.x, target.x, life.PositionVelocityX,
                                              SmoothTimePositionXY, dt),
                    engine::Mathf::SmoothDamp(p.y, target.y, life.PositionVelocityY,
                                              SmoothTimePositionXY, dt),
                    engine::Mathf::SmoothDamp(p.z, target.z, life.PositionVelocityZ,
                                              SmoothTimePositionZ, dt)));
    }
}

void ChiselLivesManager::UseLife() {
    if (Lives.empty()) return;
    ChiselScript* chisel = Chisel();
    if (!chisel || !chisel->SkinContainer) return;
    // The middle of the row: index 1 of 3, 1 of 2, 0 of 1. Life is copied since erase below would
    // invalidate a reference.
    const size_t index = Lives.size() / 2;
    Life life = Lives[index];
    engine::Transform* lifeTransform = life.LifeTransform.get();
    engine::Transform* parent = chisel->SkinContainer->transform().parent();
    if (lifeTransform) {
        // Keeps the world pose, so the flight to the parent's origin starts where the life hovers.
        lifeTransform->SetParent(parent, true);
        MyLib::MoveObject(*life.LifeObject, Vector3::zero(), parent, 0.5f, 0.0f);
        MyLib::RotateObjet(*life.LifeObject, Vector3::zero(), parent, 0.5f, 0.0f);
        MyLib::ScaleObject(*life.LifeObject, Vector3::one(), 0.5f, 0.0f);
    }
    engine::Destroy(*chisel->SkinContainer);
    chisel->SkinContainer = life.LifeObject;
    if (SkinController* skins = SkinController::Instance.get()) {
        skins->SetActiveContainer(lifeTransform);
        if (life.LifeObject)
            skins->SetActiveSkin(life.LifeObject->GetComponentInChildren<Skin>(true));
    }
    // Out of the list, or Update would keep pulling it back to the row.
    Lives.erase(Lives.begin() + std::ptrdiff_t(index));
    // BreakChisel left the blade colliders off; this turns them back on.
    chisel->ShowChisel(0.0f);
    chisel->StartInvincibility(2.0f);
}
