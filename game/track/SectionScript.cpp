#include "game/track/SectionScript.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Instantiate.h"
#include "engine/render/MeshRenderer.h"
#include "game/publisher/Kestrix.h"
#include "game/track/ComponentNames.h"
#include "game/track/DugWaveScript.h"

using engine::Vector3;

void SectionScript::Awake() {
    // Thicker trunks for that cohort, except on the finish line whose gate is sized for the
    // normal ones.
    if (Kestrix::GetPlayerCohort() == "LargerTrunk") {
        const engine::Transform* parent = transform().parent();
        if (!parent || !ComponentNames::Has(parent->gameObject(), "FinishLineScript", false))
            Width *= 3.0f;
    }
}

void SectionScript::Init(int32_t NewTrunkCount) {
    TrunkCount = NewTrunkCount;
    Lenght = TrunkLenght * float(NewTrunkCount);

    if (DugWaveScript* wave = DugWave.get()) {
        wave->LenghtMax = Lenght;
        wave->Width = Width;
        wave->DepthMax = Width * wave->DepthMax;
        wave->Init();
        if (auto* renderer = wave->GetComponent<engine::MeshRenderer>()) {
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
            t.SetLocalPosition({0.0f, 0.0f, float(i) * TrunkLenght});
            const Vector3 s = t.localScale();
            t.SetLocalScale({s.x * Width, s.y * Width, s.z});
            Trunks.emplace_back(piece);
        }
    }

    if (BranchRef) {
        while (engine::GameObject* branch = AddBranch())
            Branches.emplace_back(*branch);
    }
}

engine::GameObject* SectionScript::AddBranch() {
    const engine::GameObject* source = BranchRef.get();
    if (!source) return nullptr;
    float z = engine::Random::Range(1.0f, 2.5f);
    if (!Branches.empty())
        if (const engine::GameObject* last = Branches.back().get())
            z += last->transform().localPosition().z;

    engine::GameObject& branch = engine::Instantiate(*source, &transform());
    engine::Transform& t = branch.transform();
    t.SetLocalPosition({0.0f, -0.5f * Width, z});
    t.Rotate(Vector3::forward(), 180.0f + engine::Random::Range(-100.0f, 100.0f),
             engine::Space::Self);
    t.Translate(Vector3(0.0f, 0.8f * Width, 0.0f), engine::Space::Self);
    t.SetLocalScale(Vector3::one() * engine::Random::Range(0.5f * Width, 0.75f * Width));

    if (t.localPosition().z > Lenght - 1.0f) {
        engine::DestroyImmediate(branch);
        return nullptr;
    }
    return &branch;
}

void SectionScript::AddStartExtremity() {
    const engine::GameObject* source = StartExtremityRef.get();
    if (!source || StartExtremity) return;
    engine::GameObject& cap = engine::Instantiate(*source, &transform());
    engine::Transform& t = cap.transform();
    const Vector3 s = t.localScale();
    t.SetLocalScale({s.x * Width, s.y * Width, s.z});
    StartExtremity = cap;
}

void SectionScript::AddEndExtremity() {
    HaveEnd = true;
    const engine::GameObject* source = EndExtremityRef.get();
    if (!source || EndExtremity) return;
    engine::GameObject& cap = engine::Instantiate(*source, &transform());
    engine::Transform& t = cap.transform();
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
    cap->transform().SetParent(nullptr, true);
    body->SetIsKinematic(false);
    body->SetInterpolation(engine::RigidbodyInterpolation::Interpolate);
    const float r1 = engine::Random::Range(2.0f, 4.0f);
    body->AddForce(Vector3(r1, 0.5f * Speed, 1.25f * Speed), engine::ForceMode::Impulse);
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
    if (local.z > Lenght) {
        local.z = Lenght;
        DiggerPosition = t.TransformPoint(local);
    }
    const Vector3 origin = t.position();
    wave->AddPortion(origin.y - DiggerPosition.y, DiggerPosition.z - origin.z);
}
