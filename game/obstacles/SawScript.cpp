/*
 * Swings a saw from side to side and breaks it into loose pieces. Start gives each saw its own
 * phase and facing, or switches it off for one cohort. Update places it from the clock and
 * measures the resulting Speed, which Break hands to the pieces. Break then plays its effects,
 * reports the break and destroys the object, in an order that keeps the saw usable until the
 * listeners have run.
 */
#include "game/obstacles/SawScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Instantiate.h"
#include "game/chisel/Breaker.h"
#include "game/environment/SoundManager.h"
#include "game/environment/VibrationsScript.h"
#include "game/obstacles/ObstacleStats.h"
#include "game/publisher/Kestrix.h"

#include <cmath>

using engine::Vector3;

void SawScript::Start() {
    if (Kestrix::GetPlayerCohort() == "NoSaw") {
        // The flag outlasts this call: IsHidden reports it and Update stops on it.
        m_IsHidden = true;
        gameObject().SetActive(false);
        return;
    }
    Dephasage = engine::Random::Range(0.0f, 360.0f);
    // Gives the first Update a real position to measure Speed from.
    PreviousPos = transform().position();
    if (engine::Random::value() < 0.5f) transform().Rotate(Vector3::up(), 180.0f);
}

void SawScript::Update() {
    if (m_IsHidden) return;
    const float dt = engine::Time::deltaTime;
    Vector3 p = transform().position();
    // x is computed afresh, not added to, so the swing is centred on world x = 0 wherever the saw
    // was placed. The factor 6.2831855 is a full turn in radians: at the default 0.5 Hz a swing
    // takes 2 s and runs between -2 and 2.
    p.x = Amplitude * std::sin(Frequence * 6.2831855f * float(engine::Time::time) + Dephasage);
    transform().SetPosition(p);
    // A frame of zero length would divide by zero, so it keeps the last Speed. A move of 0.1 in
    // 0.02 s gives 5.
    if (dt > 0.0f) Speed = (p - PreviousPos) / dt;
    PreviousPos = p;
}

void SawScript::Break(Breaker& _Breaker) {
    if (IsBroke) return;
    IsBroke = true;
    engine::Transform& self = transform();
    // The first child is taken as the blade. Without it, or without a broken model, no pieces
    // appear but the rest of the break goes on.
    if (BrokenSawRef && self.childCount() > 0) {
        engine::Transform& blade = *self.GetChild(0);
        engine::GameObject& broken = engine::Instantiate(*BrokenSawRef, &self, false);
        broken.transform().SetPosition(blade.position());
        broken.transform().SetEulerAngles(blade.eulerAngles());
        // The local scale can be copied as it is because the broken model and the blade have the
        // same parent.
        broken.transform().SetLocalScale(blade.localScale());
        std::vector<engine::Rigidbody*> pieces =
            broken.GetComponentsInChildren<engine::Rigidbody>(true);
        for (size_t i = 0; i < pieces.size(); ++i) {
            engine::Rigidbody& piece = *pieces[i];
            // Detached with their world placement kept, the pieces are not destroyed along with
            // the saw below.
            piece.transform().SetParent(nullptr, true);
            // The pieces fly apart without knocking each other about.
            if (auto* a = piece.GetComponentInChildren<engine::Collider>(true))
                for (size_t j = i; j < pieces.size(); ++j)
                    if (auto* b = pieces[j]->GetComponentInChildren<engine::Collider>(true))
                        engine::Physics::IgnoreCollision(*a, *b, true);
            // A velocity change ignores mass, so light and heavy pieces take on the same swing.
            piece.AddForce(Speed, engine::ForceMode::VelocityChange);
            // No longer under the saw, each piece needs its own end, after 5 s.
            engine::Destroy(piece.gameObject(), 5.0f);
        }
    }
    VibrationsScript::Vibrate(HapticTypes::MediumImpact, 0.1f);
    if (SawExplosionRef) {
        const engine::Quaternion rotation =
            self.rotation() * engine::Quaternion::AngleAxis(90.0f, Vector3::right());
        engine::GameObject& explosion = engine::Instantiate(
            *SawExplosionRef, self.position() + Vector3(0.0f, 0.5f, 0.0f), rotation, nullptr);
        engine::Destroy(explosion, 2.0f);
    }
    ObstacleStats::CountBreak("saw");
    // Listeners receive this saw by reference, so they are called before it is destroyed.
    Breaker::OnBreak.Invoke(_Breaker, *this);
    // Copied out so that the sound below does not read the transform after Destroy.
    const Vector3 position = self.position();
    engine::Destroy(gameObject());
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySound(Sounds::WALL_DESTRUCTION, position, 1.0f,
                         1.0f + engine::Random::Range(-0.2f, 0.2f));
}
