// A shaving growing from carved length: how a step becomes mesh sections, how the curl turns so
// that the newest wood stays under the blade, and when it counts as big.
#include "ChiselTestWorld.h"

#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/chisel/SpiralMesh.h"
#include "game/chisel/SpiralScrit.h"

#include <cmath>

using chiseltest::ChiselWorld;
using engine::Vector3;

namespace {

class SpiralScritTest : public ChiselWorld {
protected:
    // A spiral of constant radius R under a holder, at local (0, 0, 0.5).
    SpiralScrit& MakeSpiral(float radius = 1.0f) {
        engine::GameObject& holder = engine::GameObject::Create("Blade");
        holder.transform().SetPosition(Vector3(2, 1, 5));
        engine::GameObject& go = engine::GameObject::Create("Spiral", &holder.transform());
        go.transform().SetLocalPosition(Vector3(0, 0, 0.5f));
        go.AddComponent<engine::MeshFilter>();
        go.AddComponent<engine::MeshRenderer>();
        go.AddComponent<SpiralMesh>();
        auto& spiral = go.AddComponent<SpiralScrit>();
        spiral.RadiusByAngle = engine::AnimationCurve::Constant(0.0f, 100000.0f, radius);
        return spiral;
    }
    static const SpiralMesh& Mesh(const SpiralScrit& s) { return *s.SpiralMeshComponent; }
};

TEST_F(SpiralScritTest, AStepOfExactlyTheResolutionAddsOneSectionALargerOneTwo) {
    const float lenght = 0.2f;
    const float delta = lenght / 1.0f * 57.29578f;
    SpiralScrit& exact = MakeSpiral();
    exact.MinResolutionInDeg = delta;
    exact.AddToSpiral(lenght, 1.0f, 0.1f);
    EXPECT_EQ(Mesh(exact).Sections.size(), 1u);
    EXPECT_FLOAT_EQ(exact.Angle, delta);

    SpiralScrit& finer = MakeSpiral();
    finer.MinResolutionInDeg = delta * 0.999f;
    finer.AddToSpiral(lenght, 1.0f, 0.1f);
    EXPECT_EQ(Mesh(finer).Sections.size(), 2u);
    EXPECT_FLOAT_EQ(finer.Angle, delta);
}

TEST_F(SpiralScritTest, TheFirstStepRampsTheThicknessFromNothing) {
    SpiralScrit& spiral = MakeSpiral();
    spiral.MinResolutionInDeg = 10.0f;
    const float lenght = 40.0f / 57.29578f; // 40 degrees at radius 1: four sections
    spiral.AddToSpiral(lenght, 2.0f, 0.4f);
    const auto& sections = Mesh(spiral).Sections;
    ASSERT_EQ(sections.size(), 4u);
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_NEAR(sections[k].Thickness, 0.1f * float(k + 1), 1e-5f) << k;
        EXPECT_FLOAT_EQ(sections[k].Width, 2.0f) << k;
        EXPECT_NEAR(sections[k].Angle + 90.0f, 10.0f * float(k + 1), 1e-3f) << k;
    }
    EXPECT_FLOAT_EQ(spiral.GetCurrentThickness(), 0.4f);
    EXPECT_FLOAT_EQ(spiral.GetCurrentWidth(), 2.0f);

    // The next step starts from where the last one ended.
    spiral.AddToSpiral(lenght, 1.0f, 0.2f);
    ASSERT_EQ(sections.size(), 8u);
    EXPECT_NEAR(sections[4].Thickness, 0.35f, 1e-5f);
    EXPECT_NEAR(sections[4].Width, 1.75f, 1e-5f);
}

TEST_F(SpiralScritTest, TheNewestSectionStaysUnderThePivotWhereTheBladeCuts) {
    SpiralScrit& spiral = MakeSpiral(0.8f);
    const Vector3 cutPoint = spiral.transform().parent()->TransformPoint(Vector3(0, 0, 0.5f));
    for (int step = 0; step < 25; ++step) {
        spiral.AddToSpiral(0.37f, 1.0f, 0.2f);
        const auto& v = Mesh(spiral).Vertices;
        const size_t n = v.size();
        // The newest section's outer corners (OL, OR) sit 12 and 11 from the end.
        const Vector3 outer = spiral.transform().TransformPoint((v[n - 12] + v[n - 11]) * 0.5f);
        ASSERT_LT((outer - cutPoint).magnitude(), 1e-3f) << "step " << step;
        const Vector3 pivot = spiral.transform().position();
        EXPECT_NEAR(pivot.y - cutPoint.y, 0.8f + 0.1f, 1e-4f);
    }
    EXPECT_GT(spiral.Angle, 360.0f) << "more than one full turn";
}

TEST_F(SpiralScritTest, BecomingBigRaisesTheStrengthOnce) {
    SpiralScrit& spiral = MakeSpiral();
    int raised = 0;
    spiral.OnStrongerSpiral.Add(this, [&](SpiralScrit&) { ++raised; });
    EXPECT_EQ(spiral.Strength, 1);
    spiral.SetIsBigSpiral(true);
    spiral.SetIsBigSpiral(true);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(spiral.Strength, 2);
    spiral.SetIsBigSpiral(false); // fever over: the mark goes, the strength stays
    EXPECT_FALSE(spiral.IsBigSpiral());
    EXPECT_EQ(spiral.Strength, 2);
    spiral.SetIsBigSpiral(true);
    EXPECT_EQ(raised, 2);
}

TEST_F(SpiralScritTest, TheChiselsSpiralTakesItsSectionsWood) {
    ChiselScript& c = SpawnChisel();
    SectionScript& s = AddSection(0.0f, 0.0f, 40.0f);
    s.Material_IN = std::make_shared<engine::Material>("Lit");
    s.Material_OUT = std::make_shared<engine::Material>("Lit");
    Play();
    Press();
    Frames(40);
    ASSERT_TRUE(c.CurrentSpiral);
    const auto& materials = c.CurrentSpiral->SpiralMeshRenderer->materials;
    ASSERT_EQ(materials.size(), 2u);
    EXPECT_EQ(materials[0], s.Material_IN) << "outer face, sides and caps";
    EXPECT_EQ(materials[1], s.Material_OUT) << "inner face";
}

TEST_F(SpiralScritTest, ASpiralStartedDuringFeverIsBigAtOnce) {
    ChiselScript& c = SpawnChisel();
    AddSection(0.0f, 0.0f, 40.0f);
    c.FeverON = true;
    Play();
    Press();
    Frames(20);
    ASSERT_TRUE(c.CurrentSpiral);
    EXPECT_TRUE(c.CurrentSpiral->IsBigSpiral());
    EXPECT_EQ(c.CurrentSpiral->Strength, 2);
    EXPECT_LT(c.CurrentSpiral->GetTotalLenght(), c.BigSpiralLenght);
}

} // namespace

// A released spiral rolls like a wheel at the chisel's speed: speed / radius is far above the
// engine's default cap of 7 rad/s on a body's spin.
TEST_F(SpiralScritTest, AReleasedSpiralSpinsAtTheChiselsSpeedOverItsRadius) {
    ChiselScript& c = SpawnChisel();
    AddSection(0.0f, 0.0f, 60.0f);
    Play();
    c.Speed = c.SpeedMax;
    Press();
    Frames(40);
    engine::Ref<SpiralScrit> spiral = c.CurrentSpiral;
    ASSERT_TRUE(spiral);
    const float expected = c.GetSpeed() / spiral->GetRadius();
    ASSERT_GT(expected, 10.0f);
    Release();
    ASSERT_TRUE(spiral->SpiralRB);
    EXPECT_NEAR(spiral->SpiralRB->angularVelocity().x, expected, 0.05f * expected);
}

// The release itself may find the spiral long enough to be big: it still widens (x scale to
// 1.3, then back to 1) and falls as a big spiral.
TEST_F(SpiralScritTest, ASpiralThatBecomesBigAsItIsReleasedStillWidens) {
    ChiselScript& c = SpawnChisel();
    AddSection(0.0f, 0.0f, 60.0f);
    Play();
    Press();
    Frames(30);
    engine::Ref<SpiralScrit> spiral = c.CurrentSpiral;
    ASSERT_TRUE(spiral);
    ASSERT_FALSE(spiral->IsBigSpiral());
    // Long enough by the time the finger lifts, before any further carving checks it.
    c.BigSpiralLenght = spiral->GetTotalLenght() - 0.01f;
    Release();
    EXPECT_TRUE(spiral->IsBigSpiral());
    EXPECT_EQ(spiral->gameObject().layer, 9);
    float widest = 0.0f;
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        widest = std::max(widest, spiral->transform().localScale().x);
    }
    EXPECT_NEAR(widest, 1.3f, 0.02f);
    EXPECT_NEAR(spiral->transform().localScale().x, 1.0f, 1e-3f);
}
