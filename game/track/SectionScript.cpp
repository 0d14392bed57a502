/*
 * Builds a section of trunk from templates and passes carving on to its wave surface. Init fixes
 * Lenght, sets up the wave, lays the trunk pieces and draws the branch places; the caps are added
 * by separate calls. Branches take two steps: PlaceBranch appends a place to m_BranchPlaces, and
 * BuildBranches turns places into objects in that order, with m_BranchesBuilt as the index of the
 * next one. Width and Lenght feed nearly every placement, so Width must be final before Init, and
 * Init must precede the end cap and digging.
 */
#include "game/track/SectionScript.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Instantiate.h"
#include "engine/render/MeshRenderer.h"
#include "game/publisher/Kestrix.h"
#include "game/track/ComponentNames.h"
#include "game/track/DugWaveScript.h"

using engine::Vector3;

// A section with no parent is widened too. The factor has to be applied before Init, which copies
// Width into the wave, the trunk pieces and the branch places.
void SectionScript::Awake() {
    // Thicker trunks for that cohort, except on the finish line whose gate is sized for the
    // normal ones.
    if (Kestrix::GetPlayerCohort() == "LargerTrunk") {
        const engine::Transform* parent = transform().parent();
        if (!parent || !ComponentNames::Has(parent->gameObject(), "FinishLineScript", false))
            Width *= 3.0f;
    }
}

void SectionScript::Init(int32_t NewTrunkCount, bool branchesLater) {
    TrunkCount = NewTrunkCount;
    Lenght = TrunkLenght * float(NewTrunkCount);

    if (DugWaveScript* wave = DugWave.get()) {
        wave->LenghtMax = Lenght;
        wave->Width = Width;
        // The factor is applied to the depth the wave already holds: with Width 3, a DepthMax of 2
        // becomes 6.
        wave->DepthMax = Width * wave->DepthMax;
        wave->Init();
        if (auto* renderer = wave->GetComponent<engine::MeshRenderer>()) {
            // The cohort's materials are used only as a complete pair; if either is unset, the
            // section keeps its regular two.
            const bool colorimetrie =
                Kestrix::GetPlayerCohort() == "Colorimetrie" && NewMaterial_IN && NewMaterial_OUT;
            if (colorimetrie)
                renderer->SetSharedMaterials({NewMaterial_IN, NewMaterial_OUT});
            else
                renderer->SetSharedMaterials({Material_IN, Material_OUT});
        }
    }

    if (const engine::GameObject* trunk = TrunkRef.get()) {
        for (int32_t i = 0; i < TrunkCount; ++i) {
            engine::GameObject& piece = engine::Instantiate(*trunk, &transform());
            engine::Transform& t = piece.transform();
            // Pieces sit end to end from the section's origin: three pieces of 12 start at z 0, 12
            // and 24 and give a Lenght of 36. Only x and y are scaled by Width, because scaling z
            // would make them overlap.
            t.SetLocalPosition({0.0f, 0.0f, float(i) * TrunkLenght});
            const Vector3 s = t.localScale();
            t.SetLocalScale({s.x * Width, s.y * Width, s.z});
            Trunks.emplace_back(piece);
        }
    }

    if (BranchRef) {
        // The loop ends at the first place that falls beyond the end. All places are drawn here
        // even when building is deferred, so later building makes no random draws.
        while (PlaceBranch()) {
        }
        if (!branchesLater) BuildBranches(int32_t(m_BranchPlaces.size()));
    }
}

engine::GameObject* SectionScript::AddBranch() {
    if (!PlaceBranch()) return nullptr;
    // The budget covers everything unbuilt, not just the new place. With 10 places of which 4 are
    // built, the new one makes 11 and the budget is 7; the new branch is therefore built last and
    // is the one at the back of Branches.
    BuildBranches(int32_t(m_BranchPlaces.size() - m_BranchesBuilt));
    return Branches.empty() ? nullptr : Branches.back().get();
}

bool SectionScript::PlaceBranch() {
    const engine::GameObject* source = BranchRef.get();
    if (!source) return false;
    // The step is measured from the previous branch's final position, after its push along up, not
    // from the z drawn for it. Every call that gets this far makes three draws, including the one
    // whose place is then rejected.
    float z = engine::Random::Range(1.0f, 2.5f);
    if (!m_BranchPlaces.empty()) z += m_BranchPlaces.back().position.z;
    const float angle = 180.0f + engine::Random::Range(-100.0f, 100.0f);
    const float scale = engine::Random::Range(0.5f * Width, 0.75f * Width);

    // The transform a copy of the branch template under this section got from being placed at
    // z, turned about its z and moved 0.8 Width along its own up: the same operations on the
    // same values, so the places (and the end test below, which decides how many draws the
    // section makes) are those of a branch built at once, to the bit.
    const engine::Transform& original = source->transform();
    const engine::Transform& section = transform();
    const Vector3 placed(0.0f, -0.5f * Width, z);
    const engine::Quaternion rotation =
        original.localRotation() * engine::Quaternion::AngleAxis(angle, Vector3::forward());
    const engine::Quaternion turned = rotation.normalized(); // what the transform keeps
    const engine::Matrix4x4 world = section.localToWorldMatrix() *
                                    engine::Matrix4x4::TRS(placed, turned, original.localScale());
    // The push is a world-space length, unaffected by the scale of the section or the template,
    // which is why the result is brought back into the section's frame afterwards. With an
    // unrotated template, an unscaled section, Width 1 and an angle of 180, up points down and the
    // branch ends at y -0.5 - 0.8 = -1.3.
    const Vector3 up = (section.rotation() * turned) * Vector3(0.0f, 0.8f * Width, 0.0f);
    const Vector3 position =
        section.worldToLocalMatrix().MultiplyPoint3x4(world.GetPosition() + up);

    // For a Lenght of 36, a branch at z 35 is kept and one at 35.1 is refused.
    if (position.z > Lenght - 1.0f) return false;
    m_BranchPlaces.push_back({position, rotation, scale});
    return true;
}

int32_t SectionScript::BuildBranches(int32_t budget) {
    int32_t built = 0;
    while (built < budget && HasBranchesToBuild()) {
        if (engine::GameObject* branch = BuildBranch(m_BranchPlaces[m_BranchesBuilt]))
            Branches.emplace_back(*branch);
        // The index moves on even when no object was made, so the loop still finishes if the
        // template is gone. The returned count is therefore of places used up.
        ++m_BranchesBuilt;
        ++built;
    }
    return built;
}

engine::GameObject* SectionScript::BuildBranch(const BranchPlace& place) {
    const engine::GameObject* source = BranchRef.get();
    if (!source) return nullptr;
    engine::GameObject& branch = engine::Instantiate(*source, &transform());
    engine::Transform& t = branch.transform();
    t.SetLocalPositionAndRotation(place.position, place.rotation);
    // The drawn scale replaces the template's own scale on all three axes instead of multiplying
    // it.
    t.SetLocalScale(Vector3::one() * place.scale);
    return &branch;
}

void SectionScript::AddStartExtremity() {
    const engine::GameObject* source = StartExtremityRef.get();
    // An existing cap is left alone, so repeated calls don't stack caps; RemoveStartExtremity
    // clears the reference and allows a new one.
    if (!source || StartExtremity) return;
    engine::GameObject& cap = engine::Instantiate(*source, &transform());
    engine::Transform& t = cap.transform();
    const Vector3 s = t.localScale();
    t.SetLocalScale({s.x * Width, s.y * Width, s.z});
    StartExtremity = cap;
}

void SectionScript::AddEndExtremity() {
    // Set before the checks, so the flag records that an end was requested even when there is no
    // template to build a cap from.
    HaveEnd = true;
    const engine::GameObject* source = EndExtremityRef.get();
    if (!source || EndExtremity) return;
    engine::GameObject& cap = engine::Instantiate(*source, &transform());
    engine::Transform& t = cap.transform();
    // The template's own offset is kept and shifted to the far end, so Lenght must already have
    // been set by Init.
    t.SetLocalPosition(t.localPosition() + Vector3(0.0f, 0.0f, Lenght));
    const Vector3 s = t.localScale();
    t.SetLocalScale({s.x * Width, s.y * Width, s.z});
    const std::string cohort = Kestrix::GetPlayerCohort();
    if (cohort == "Perfect") {
        // The perfect sign itself comes from the effects manager (not built yet); the cap
        // already makes room for it.
        t.SetLocalPosition(t.localPosition() + Vector3(0.0f, 0.0f, 0.52f));
    } else if (cohort == "LargerTrunk") {
        t.SetLocalPosition(t.localPosition() - Vector3(0.0f, 1.44f, 0.0f));
    }
    EndExtremity = cap;
}

void SectionScript::RemoveStartExtremity() {
    if (engine::GameObject* cap = StartExtremity.get()) engine::Destroy(*cap);
    StartExtremity.Reset();
}

void SectionScript::RemoveEndExtremity() {
    HaveEnd = false;
    if (engine::GameObject* cap = EndExtremity.get()) {
        engine::Destroy(*cap);
        if (engine::GameObject* sign = m_PerfectSign.get()) engine::Destroy(*sign);
        m_PerfectSign.Reset();
    }
    EndExtremity.Reset();
}

void SectionScript::DetachEndExtremity(float Speed) {
    engine::GameObject* cap = EndExtremity.get();
    if (!cap) return;
    engine::Rigidbody* body = cap->GetComponent<engine::Rigidbody>();
    if (!body) return;
    // The cap keeps its world pose but no longer moves or gets destroyed with the section. It must
    // also stop being kinematic before the impulses below, as a kinematic body ignores forces.
    cap->transform().SetParent(nullptr, true);
    body->SetIsKinematic(false);
    body->SetInterpolation(engine::RigidbodyInterpolation::Interpolate);
    const float r1 = engine::Random::Range(2.0f, 4.0f);
    body->AddForce(Vector3(r1, 0.5f * Speed, 1.25f * Speed), engine::ForceMode::Impulse);
    // Separate statements fix the order of the random draws, since C++ leaves the evaluation order
    // of function arguments unspecified.
    const float r2 = engine::Random::Range(4.0f, 8.0f);
    const float r3 = engine::Random::Range(0.0f, 4.0f);
    body->AddTorque(Vector3(r2, r3, 0.0f), engine::ForceMode::Impulse);
    engine::Destroy(*cap, 5.0f);
}

void SectionScript::AddDigPoint(Vector3 DiggerPosition) {
    DugWaveScript* wave = DugWave.get();
    if (!wave) return;
    const engine::Transform& t = transform();
    Vector3 local = t.InverseTransformPoint(DiggerPosition);
    // Only the far end is clamped. For an unrotated, unscaled section at y 0, z 100 with Lenght
    // 36, a point at y -0.5, z 140 has local z 40, is pulled back to world z 136, and reaches the
    // wave as depth 0.5 at distance 36.
    if (local.z > Lenght) {
        local.z = Lenght;
        DiggerPosition = t.TransformPoint(local);
    }
    const Vector3 origin = t.position();
    wave->AddPortion(origin.y - DiggerPosition.y, DiggerPosition.z - origin.z);
}
