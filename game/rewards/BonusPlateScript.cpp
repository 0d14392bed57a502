/*
 * Waits for the chisel blade to cut into this plate and answers once with a penalty or a reward.
 * Awake decides from the cohort and the shared static interval whether the plate may stay, and
 * Start lays out the segments. Update then tests the blade, calls Fail or Bonus, and retires the
 * plate; until then it also spawns outlines at a steady rate. SetParts and the segment tests both
 * derive from Lenght and CenterOcupation, so their formulas must change together.
 */
#include "game/rewards/BonusPlateScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Instantiate.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/chisel/ChiselScript.h"
#include "game/environment/VibrationsScript.h"
#include "game/flow/LevelManagerScript.h"
#include "game/publisher/Kestrix.h"
#include "game/rewards/ConfettiCanonScript.h"
#include "game/utilities/MyLib.h"

#include <cmath>
#include <limits>

using engine::Vector3;

namespace {

engine::Transform* Blade() {
    LevelManagerScript* levels = LevelManagerScript::Instance();
    ChiselScript* chisel = levels ? levels->ChiselGroup() : nullptr;
    return chisel ? chisel->ChiselTransform() : nullptr;
}

} // namespace

void BonusPlateScript::Awake() {
    if (Kestrix::GetPlayerCohort() != "BonusPlate") {
        engine::Destroy(gameObject());
        return;
    }
    // Zero means no interval has been drawn yet. The first plate has to wait too, since
    // LastCallTime starts at 0: with an interval of 12, a plate that awakes at 11 s is removed and
    // one that awakes at 12 s stays and draws the next interval.
    if (TimeBetweenCalls == 0.0f)
        TimeBetweenCalls = engine::Random::Range(MinTimeBetweenCalls, MaxTimeBetweenCalls);
    const float now = float(engine::Time::time);
    if (now >= LastCallTime + TimeBetweenCalls) {
        LastCallTime = now;
        TimeBetweenCalls = engine::Random::Range(MinTimeBetweenCalls, MaxTimeBetweenCalls);
    } else {
        engine::Destroy(gameObject());
    }
}

void BonusPlateScript::Start() {
    SetParts();
}

void BonusPlateScript::SetParts() {
    const float L = Lenght, c = CenterOcupation, T = Thickness, W = Width;
    // With the default length 6 and centre share 0.3, each end piece is (6 - 1.8) / 2 = 2.1 long.
    // The start piece is centred at (2.1 - 6) / 2 = -1.95, so a mesh of unit size covers z -3 to
    // -0.9, where the centre begins.
    const float entry = (L - L * c) / 2.0f;
    if (StartMR) {
        StartMR->transform().SetLocalScale(Vector3(W, T, entry));
        StartMR->transform().SetLocalPosition(Vector3(0.0f, T / 2.0f, (entry - L) / 2.0f));
    }
    if (EndMR) {
        EndMR->transform().SetLocalScale(Vector3(W, T, entry));
        EndMR->transform().SetLocalPosition(Vector3(0.0f, T / 2.0f, -(entry - L) / 2.0f));
    }
    if (CenterMR) {
        CenterMR->transform().SetLocalScale(Vector3(W, T, L * c));
        CenterMR->transform().SetLocalPosition(Vector3(0.0f, T / 2.0f, 0.0f));
    }
}

float BonusPlateScript::BladeLocalZ() const {
    engine::Transform* blade = Blade();
    if (!blade) return std::numeric_limits<float>::quiet_NaN();
    // Plate space removes the plate's own position and rotation, so the segment limits hold
    // wherever it stands.
    return transform().InverseTransformPoint(blade->position()).z;
}

// NaN fails every comparison, so without a chisel the blade is on no segment.
bool BonusPlateScript::IsChiselOnPlate() const {
    const float z = BladeLocalZ();
    return -Lenght / 2.0f < z && z < Lenght / 2.0f;
}

// Bounds are strict here and in the other segment tests: a blade exactly on a seam belongs to
// neither neighbour.
bool BonusPlateScript::IsChiselOnStart() const {
    const float z = BladeLocalZ();
    return -Lenght / 2.0f < z && z < -Lenght * CenterOcupation / 2.0f;
}

bool BonusPlateScript::IsChiselOnEnd() const {
    const float z = BladeLocalZ();
    return Lenght * CenterOcupation / 2.0f < z && z < Lenght / 2.0f;
}

bool BonusPlateScript::IsChiselOnCenter() const {
    const float z = BladeLocalZ();
    return -Lenght * CenterOcupation / 2.0f < z && z < Lenght * CenterOcupation / 2.0f;
}

void BonusPlateScript::Update() {
    engine::Transform* blade = Blade();
    if (blade) {
        const Vector3 b = blade->position();
        const Vector3 p = transform().position();
        // Height and sideways distance are compared in world space, depth in plate space. The
        // blade must be below the plate's origin and within 0.5 of it in x, whatever Width is.
        if (b.y < p.y && std::fabs(b.x - p.x) <= 0.5f && IsChiselOnPlate()) {
            if (IsChiselOnStart() || IsChiselOnEnd())
                Fail();
            else if (IsChiselOnCenter())
                Bonus();
            // Disabling stops further updates, so the outcome is given once, while the 2 s delay
            // keeps the object alive for its animations.
            SetEnabled(false);
            engine::Destroy(gameObject(), 2.0f);
            return;
        }
    }
    SquareLineTimer += engine::Time::deltaTime;
    const float period = 1.0f / SquareLineFrequence;
    if (SquareLineTimer >= period) {
        // Subtracting the period keeps the overshoot, so the average rate holds: at 2 per second,
        // a timer of 0.53 becomes 0.03 rather than 0.
        SquareLineTimer -= period;
        CreateSquareLine();
    }
}

void BonusPlateScript::Fail() {
    if (LevelManagerScript* levels = LevelManagerScript::Instance())
        if (ChiselScript* chisel = levels->ChiselGroup()) chisel->WrongDigging();
}

void BonusPlateScript::Bonus() {
    engine::Transform* plate = &transform();
    if (StartMR) {
        MyLib::MoveObjectFrom(StartMR->gameObject(), Vector3(0.0f, 0.0f, -20.0f), plate, 0.4f,
                              0.0f);
        MyLib::ChangeTransparency(*StartMR, 0.0f, 0.1f, 0.75f);
    }
    if (EndMR) {
        MyLib::MoveObjectFrom(EndMR->gameObject(), Vector3(0.0f, 0.0f, 20.0f), plate, 0.4f, 0.0f);
        MyLib::ChangeTransparency(*EndMR, 0.0f, 0.1f, 0.75f);
    }
    if (CenterMR) {
        // The centre grows to the end piece's size, by default from 1.8 to 2.1 long.
        const Vector3 target = EndMR ? EndMR->transform().localScale() : Vector3::one();
        MyLib::ScaleObject(CenterMR->gameObject(), target, 0.2f, 0.0f);
        MyLib::ChangeTransparency(*CenterMR, 0.0f, 0.1f, 0.0f);
    }
    VibrationsScript::Vibrate(HapticTypes::Success, 0.5f);
    if (LevelManagerScript* levels = LevelManagerScript::Instance())
        if (ChiselScript* chisel = levels->ChiselGroup()) chisel->StartLoadingFever();
    ShowPerfectText();
    FireConfettis();
}

void BonusPlateScript::CreateSquareLine() {
    if (!SquareLineRef) return;
    engine::GameObject& outline = engine::Instantiate(*SquareLineRef, &transform(), false);
    outline.transform().SetLocalPosition(Vector3(0.0f, 0.01f, 0.0f));
    // The outline's own animation (half extents Width / 2, Lenght / 2) comes with the animated
    // components of the colour themes; until then it stays as its template draws it.
    engine::Destroy(outline, 1.0f);
}

void BonusPlateScript::ShowPerfectText() {
    if (!PerfectText) return;
    engine::GameObject& label = PerfectText->gameObject();
    MyLib::ScaleObject(label, Vector3::one(), 0.2f, 0.0f);
    MyLib::MoveObjectFrom(label, Vector3(0.0f, 5.0f, 25.0f), &transform(), 0.4f, 0.0f);
    MyLib::RotateObjetFrom(label, Vector3(0.0f, 0.0f, 15.0f), &transform(), 0.5f, 0.0f);
}

void BonusPlateScript::FireConfettis() {
    // Fire only leaves a request; each cannon counts its delay in its own Update, so disabling
    // this plate does not cancel it.
    if (Canon1) Canon1->Fire();
    if (Canon2) Canon2->Fire();
}
