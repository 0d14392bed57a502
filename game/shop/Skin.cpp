#include "game/shop/Skin.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Instantiate.h"
#include "game/environment/SoundManager.h"
#include "game/shop/TrySkinController.h"
#include "game/utilities/MyLib.h"

using engine::Vector3;

void Skin::BreakChisel(float Force) {
    engine::GameObject* brokenRef = BrokenChiselPrefab.get();
    if (TrySkinController* tries = TrySkinController::Instance(); tries && tries->IsTrySkin)
        if (engine::GameObject* tried = tries->GetSelectedBrokenPrefab()) brokenRef = tried;
    if (brokenRef) {
        engine::GameObject& broken =
            engine::Instantiate(*brokenRef, transform().position(),
                                engine::Quaternion::Euler(transform().eulerAngles()), nullptr);
        // A copy of the list: the pieces stay children while they fly.
        const std::vector<engine::Transform*> pieces = broken.transform().children();
        for (engine::Transform* piece : pieces) {
            if (auto* body = piece->GetComponent<engine::Rigidbody>()) {
                const Vector3 direction(engine::Random::Range(-1.0f, 1.0f),
                                        engine::Random::Range(-1.0f, 1.0f),
                                        engine::Random::Range(-1.0f, 1.0f));
                body->AddForce(direction.normalized() * Force, engine::ForceMode::VelocityChange);
            }
            MyLib::ScaleObject(piece->gameObject(), Vector3::zero(), 0.5f, c_PieceShrinkDelay);
            engine::Destroy(piece->gameObject(), c_PieceLifeTime);
        }
        // The emptied parent goes with its last piece.
        engine::Destroy(broken, c_PieceLifeTime);
    }
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySound(Sounds::CHISEL_DESTRUCTION, transform().position(), 1.0f, 1.0f);
    HideChisel();
}

void Skin::HideChisel() {
    transform().SetLocalScale(Vector3::zero());
}
