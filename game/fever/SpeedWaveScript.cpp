/*
 * Fades two rings in and out and keeps them turning while the wave follows a target's x. Load
 * supplies the target; UnLoad starts the fade but keeps the target, so following and spinning go
 * on as the rings disappear.
 */
#include "game/fever/SpeedWaveScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/utilities/MyLib.h"

using engine::Vector3;

void SpeedWaveScript::Load(engine::Transform* target) {
    if (Wave1) {
        MyLib::ChangeTransparency(*Wave1, Transparency, 0.5f, 0.0f);
        MyLib::StartSizeOscillations(Wave1->gameObject(), 2.0f, 0.05f, 0.0f);
    }
    if (Wave2) {
        MyLib::ChangeTransparency(*Wave2, Transparency, 0.5f, 0.0f);
        MyLib::StartSizeOscillations(Wave2->gameObject(), 2.0f, 0.05f, 180.0f);
    }
    _target = target;
}

void SpeedWaveScript::UnLoad() {
    if (Wave1) MyLib::ChangeTransparency(*Wave1, 0.0f, 0.5f, 0.0f);
    if (Wave2) MyLib::ChangeTransparency(*Wave2, 0.0f, 0.5f, 0.0f);
    if (Particles) Particles->Stop();
}

void SpeedWaveScript::Update() {
    // With no target, or one that is gone, the wave stays in place but still spins.
    if (engine::Transform* target = _target.get()) {
        const Vector3 p = transform().position();
        transform().SetPosition(Vector3(target->position().x, p.y, p.z));
    }
    const float dt = engine::Time::deltaTime;
    // Scaled by frame time: at speed 180, a 0.02 s frame turns it by 3.6.
    if (Wave1) Wave1->transform().Rotate(Vector3::up() * (Wave1Speed * dt));
    if (Wave2) Wave2->transform().Rotate(Vector3::up() * (Wave2Speed * dt));
}
