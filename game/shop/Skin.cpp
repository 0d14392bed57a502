/*
 * Breaks a chisel skin into flying pieces, hides it, and checks skin templates for missing parts.
 * A break puts up a broken copy, from the skin's own reference or from the try-skin set during a
 * trial, throws its pieces, plays the sound and shrinks the skin to nothing. The skin object
 * outlives its break, so whoever put it up still has to destroy it.
 */
#include "game/shop/Skin.h"

#include "engine/assets/Resources.h"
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
    // The try skin's broken model wins only while a trial runs and the selection has one. With no
    // model from either source nothing flies, but the sound still plays and the skin is still
    // hidden.
    if (TrySkinController* tries = TrySkinController::Instance(); tries && tries->IsTrySkin)
        if (engine::GameObject* tried = tries->GetSelectedBrokenPrefab()) brokenRef = tried;
    if (brokenRef) {
        // No parent is given, so the pieces do not hang under the skin, and neither its zero scale
        // nor its later destruction touches them.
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
                // Normalizing leaves only the direction to chance: draws of (0.3, 0, 0.4) and
                // (0.6, 0, 0.8) give the same unit vector, and Force alone sets the strength.
                body->AddForce(direction.normalized() * Force, engine::ForceMode::VelocityChange);
            }
            // Pieces without a Rigidbody are not thrown but still shrink and go. The shrink delay
            // of 5 must stay below the lifetime of 6, or a piece vanishes at full size.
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
    // Scaling to zero keeps the object alive, so references to the skin stay usable after the
    // break.
    transform().SetLocalScale(Vector3::zero());
}

namespace {

void CheckSkin(const engine::GameObject* skinRef, const std::string& file, const std::string& field,
               std::vector<engine::LoadError>& problems) {
    const Skin* skin = skinRef ? skinRef->GetComponentInChildren<Skin>(true) : nullptr;
    if (!skin) {
        problems.push_back({file, field, "a skin template without a Skin component"});
        return;
    }
    if (!skin->BrokenChiselPrefab)
        problems.push_back({file, field + "BrokenChiselPrefab", "no broken template"});
}

void CheckBroken(const engine::GameObject* broken, const std::string& file,
                 const std::string& field, std::vector<engine::LoadError>& problems) {
    if (!broken) {
        problems.push_back({file, field, "no broken template"});
        return;
    }
    // One direct child with a Rigidbody is enough; deeper ones are not looked at, just as
    // BreakChisel throws direct children only.
    for (const engine::Transform* piece : broken->transform().children())
        if (piece->GetComponent<engine::Rigidbody>()) return;
    problems.push_back({file, field + "children", "no piece with a Rigidbody to throw"});
}

} // namespace

void Skin::CheckTemplate(const std::filesystem::path& file, const std::string& assetPath,
                         std::vector<engine::LoadError>& problems) {
    const size_t before = problems.size();
    engine::GameObject* ref = engine::Resources::LoadTemplate(assetPath, problems);
    // The count taken before the load tells this file's problems from earlier ones; if loading
    // added any, further checks are skipped even when a template came back.
    if (!ref || problems.size() != before) return;
    const std::string name = file.string();
    if (const auto* tries = ref->GetComponent<TrySkinController>()) {
        const std::pair<const char*, const engine::Ref<engine::GameObject>*> slots[] = {
            {"Cat", &tries->CatPrefab},
            {"Glove", &tries->GlovePrefab},
            {"SaltedFish", &tries->SaltedFishPrefab},
            {"Lobster", &tries->LobsterPrefab},
            {"Arrow", &tries->ArrowPrefab},
            {"Scissors", &tries->ScissorsPrefab},
            {"Iron", &tries->IronPrefab},
            {"FlyingSaucer", &tries->FlyingSaucerPrefab}};
        // Same order as slots above: index i pairs a skin with its broken version, so a new entry
        // goes at the same place in both, and the loop's 8 grows with them.
        const engine::Ref<engine::GameObject>* broken[] = {
            &tries->CatBrokenPrefab,        &tries->GloveBrokenPrefab,
            &tries->SaltedFishBrokenPrefab, &tries->LobsterBrokenPrefab,
            &tries->ArrowBrokenPrefab,      &tries->ScissorsBrokenPrefab,
            &tries->IronBrokenPrefab,       &tries->FlyingSaucerBrokenPrefab};
        for (size_t i = 0; i < 8; ++i) {
            const std::string field = std::string("TrySkinController.") + slots[i].first;
            if (!*slots[i].second)
                problems.push_back({name, field + "Prefab", "try-skin slot not set"});
            else
                CheckSkin(slots[i].second->get(), name, field + "Prefab.", problems);
            CheckBroken(broken[i]->get(), name, field + "BrokenPrefab.", problems);
        }
        return;
    }
    const bool isBroken = assetPath.size() > 7 && assetPath.ends_with("_broken");
    if (isBroken)
        CheckBroken(ref, name, "", problems);
    else
        CheckSkin(ref, name, "", problems);
}
