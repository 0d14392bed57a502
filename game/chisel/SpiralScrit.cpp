#include "game/chisel/SpiralScrit.h"
#include "engine/physics/Rigidbody.h"
#include "game/rewards/IBox.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/render/MeshRenderer.h"
#include "game/chisel/SpiralColliderTemp.h"
#include "game/chisel/SpiralMesh.h"
#include "game/environment/SoundManager.h"
#include "game/flow/LevelManagerScript.h"
#include "game/flow/ScoreManager.h"
#include "game/obstacles/IBreakable.h"
#include "game/publisher/Kestrix.h"
#include "game/track/SectionScript.h"

#include <cmath>

using engine::Vector3;

void SpiralScrit::Awake() {
    InitPosition = transform().localPosition();
    Strength = 1;
    if (!SpiralMeshComponent) SpiralMeshComponent = GetComponent<SpiralMesh>();
    if (!SpiralMeshRenderer) SpiralMeshRenderer = GetComponent<engine::MeshRenderer>();
}

void SpiralScrit::Start() {
    // The wood of the section it was cut from: part 0 (outer face, sides, caps) gets the first
    // material of the pair, part 1 (inner face) the second.
    SectionScript* section = Section.get();
    engine::MeshRenderer* renderer = SpiralMeshRenderer.get();
    if (!section || !renderer) return;
    std::shared_ptr<engine::Material> a = section->Material_IN, b = section->Material_OUT;
    if (Kestrix::GetPlayerCohort() == "Colorimetrie" && section->NewMaterial_IN &&
        section->NewMaterial_OUT) {
        a = section->NewMaterial_IN;
        b = section->NewMaterial_OUT;
    }
    if (a && b) renderer->SetSharedMaterials({a, b});
}

void SpiralScrit::SetIsBigSpiral(bool value) {
    if (value && !m_IsBigSpiral) {
        Strength = 2;
        m_IsBigSpiral = true;
        OnStrongerSpiral.Invoke(*this);
        return;
    }
    m_IsBigSpiral = value;
}

float SpiralScrit::GetRadius(float AngleValue) const {
    return RadiusByAngle.Evaluate(AngleValue);
}

float SpiralScrit::GetCurrentThickness() const {
    const SpiralMesh* mesh = SpiralMeshComponent.get();
    const SpiralMesh::Section* last = mesh ? mesh->GetPreviousSection() : nullptr;
    return last ? last->Thickness : 0.0f;
}

float SpiralScrit::GetCurrentWidth() const {
    const SpiralMesh* mesh = SpiralMeshComponent.get();
    const SpiralMesh::Section* last = mesh ? mesh->GetPreviousSection() : nullptr;
    return last ? last->Width : 0.0f;
}

float SpiralScrit::GetTotalLenght() const {
    const SpiralMesh* mesh = SpiralMeshComponent.get();
    return mesh ? mesh->GetTotalLenght() : 0.0f;
}

void SpiralScrit::AddToSpiral(float Lenght, float Width, float Thickness) {
    SpiralMesh* mesh = SpiralMeshComponent.get();
    const float R = GetRadius(Angle);
    // The arc length turned into degrees.
    const float delta = Lenght / R * 57.29578f;
    if (delta > MinResolutionInDeg) {
        const int n = int(std::ceil(delta / MinResolutionInDeg));
        const float t0 = GetCurrentThickness();
        float w0 = GetCurrentWidth();
        if (w0 == 0.0f) w0 = Width;
        float r = R;
        for (int k = 1; k <= n; ++k) {
            const float e = float(k) / float(n);
            const float angle = Angle + delta * e;
            if (mesh)
                mesh->AddSection(angle, r, engine::Mathf::Lerp(w0, Width, e),
                                 engine::Mathf::Lerp(t0, Thickness, e));
            // Each section carries the radius of the step before it.
            r = GetRadius(angle);
        }
        Angle += delta;
    } else {
        Angle += delta;
        if (mesh) mesh->AddSection(Angle, R, Width, Thickness);
    }
    // Sections wind from below the axis toward +z; turning the spiral back by the same angle
    // keeps the newest one at the bottom of the curl, right under the pivot.
    transform().Rotate(Vector3::right(), delta, engine::Space::Self);
    // The pivot rides above the spiral's initial place by the radius plus half the thickness,
    // so the outer face of the newest section stays where the blade cuts.
    transform().SetLocalPosition(InitPosition + Vector3(0.0f, Thickness * 0.5f + R, 0.0f));
}

SpiralColliderTemp* SpiralScrit::CreateTemporaryCollider() {
    engine::GameObject& holder = engine::GameObject::Create("SpiralColliderHolder_Temp");
    SpiralColliderTemp& temp = holder.AddComponent<SpiralColliderTemp>();
    temp.Init(*this);
    return &temp;
}

void SpiralScrit::OnTriggerEnter(engine::Collider& other) {
    IBreakable* breakable = other.GetComponent<IBreakable>();
    if (!breakable || !breakable->CanBeBrokenBy(*this)) return;
    if (ScoreManager* score = ScoreManager::Instance()) {
        LevelManagerScript* levels = LevelManagerScript::Instance();
        score->SetCurrentScore(score->CurrentScore() + 100 * (levels ? levels->CurrentLevel() : 1));
    }
    breakable->Break(*this);
}

void SpiralScrit::OnCollisionEnter(const engine::Collision& collision) {
    PlayBox(collision);
    engine::Transform* hit = collision.transform;
    engine::Transform* parent = hit ? hit->parent() : nullptr;
    if (!parent || !parent->GetComponent<SectionScript>() || collision.contacts.empty()) return;
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySound(
            Sounds::WOOD_IMPACT_LIGHT, collision.contacts.front().point,
            0.5f * engine::Mathf::InverseLerp(0.0f, 20.0f, collision.relativeVelocity.magnitude()),
            0.8f + engine::Random::Range(-0.2f, 0.2f));
}

void SpiralScrit::PlayBox(const engine::Collision& collision) {
    // A box's collider may sit on a part of it (its deck): the box is the nearest one up.
    engine::GameObject* other = collision.gameObject;
    IBox* box = other ? other->GetComponentInParent<IBox>() : nullptr;
    if (!box || !box->Animable()) return;
    if (engine::Rigidbody* body = SpiralRB.get()) {
        const engine::Vector3 v = body->velocity();
        body->SetVelocity(engine::Vector3(v.x, collision.relativeVelocity.y, v.z));
    }
    if (box->Openable())
        box->PlayOpenable();
    else
        box->PlayUnopenable();
}
