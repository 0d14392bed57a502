// The chisel, its spirals and the camera rig from their templates on the real track of level 1
// (the track builder, its catalogue and trunk sections), played by the built-in player.
#include "ChiselTestWorld.h"

#include "engine/platform/RunReport.h"
#include "game/chisel/AutoPlayer.h"
#include "game/chisel/SpiralScrit.h"
#include "game/track/DugWaveScript.h"
#include "game/track/LevelSections.h"

#include <nlohmann/json.hpp>

#include <algorithm>

using chiseltest::ChiselWorld;

namespace {

class RealTrackTest : public ChiselWorld {
protected:
    void SetUp() override {
        ChiselWorld::SetUp();
        // The fixture's bare track and camera give way to the real ones.
        engine::DestroyImmediate(path->gameObject());
        engine::DestroyImmediate(camera->gameObject());
        engine::DestroyImmediate(joystick->gameObject());
        rig = &engine::Instantiate(*engine::Resources::LoadTemplate("templates/camera/CameraRig"));
        camera = rig->GetComponentInChildren<CameraScript>();
        camera->Init();
        levels->TrunkSectionRef =
            engine::Resources::LoadTemplate("templates/track/sections/TrunkSection");
        SpawnChisel();
        camera->Track(&chisel->transform(), 0.0f);

        engine::GameObject* pathTemplate = engine::Resources::LoadTemplate("templates/track/Path");
        ASSERT_NE(pathTemplate, nullptr);
        path = &engine::Instantiate(*pathTemplate->GetComponent<PathScript>());
        levels->CurrentPath = path;
        engine::GameObject* catalogue =
            engine::Resources::LoadTemplate("LevelSections/LevelSections");
        ASSERT_NE(catalogue, nullptr);
        path->Init(catalogue->GetComponent<LevelSections>());
        Play();
    }

    engine::GameObject* rig = nullptr;
};

TEST_F(RealTrackTest, AMinuteOfLevelOneCarvesAndDropsSpirals) {
    AutoPlayer player;
    float shake = 0.0f;
    size_t mostLive = 0;
    for (int64_t f = 1; f <= 60 * 60; ++f) {
        engine::Input::BeginFrame();
        player.Feed(f);
        m_World->Frame(kDt);
        shake = std::max(shake, camera->TimerVibrations);
        if (f % 60 == 0)
            mostLive = std::max(mostLive, engine::FindObjectsOfType<SpiralScrit>().size());
    }
    EXPECT_GT(CarvingStats::carvedLength, 150.0f);
    EXPECT_GE(CarvingStats::spiralsReleased, 5);
    EXPECT_EQ(shake, 0.0f) << "no wrong cut";
    // Released spirals go after 5 or 10 s: never more than a handful alive at once.
    EXPECT_LT(mostLive, size_t(CarvingStats::spiralsReleased));
    EXPECT_LE(mostLive, 8u);
    // The grooves were cut where the chisel carved.
    int cut = 0;
    for (DugWaveScript* wave : engine::FindObjectsOfType<DugWaveScript>())
        if (wave->FirstPointAdded) ++cut;
    EXPECT_GT(cut, 0);

    // The run report carries the same numbers.
    const nlohmann::json report = nlohmann::json::parse(engine::RunReport::ToJson());
    EXPECT_EQ(report.value("spirals_released", -1), CarvingStats::spiralsReleased);
    EXPECT_EQ(report.value("spirals_created", -1), CarvingStats::spiralsCreated);
    EXPECT_NEAR(report.value("carved_length", -1.0), CarvingStats::carvedLength, 1e-3);
}

} // namespace
