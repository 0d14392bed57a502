// The scrolling background: the zone of a level (groups of levels, cycling, the analytics of a
// zone change, the control cohort), the strip of tiles recycled behind the camera with none
// missing ahead, props spawned inside their area, and the strip rebuilt for a new zone on IDLE.
#include "game/environment/BackgroundLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/chisel/CameraScript.h"
#include "game/environment/LoopTile.h"
#include "game/environment/Props.h"
#include "game/environment/PropsSpawnArea.h"
#include "game/environment/ZoningData.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/LevelManagerScript.h"
#include "game/support/GameTestSupport.h"
#include "game/utilities/PoolManager.h"

#include <set>

namespace {

using OrvanePackages::Tech::PoolManager;

// Each test builds zones with Zone, hands them to a BackgroundLoop through Background or
// ThreeZones, then drives it with SetLevel, ChangeState and MoveCamera. IDLE is the state that
// lays the strip, so tests that look at tiles or props go through it first.
class BackgroundLoopTest : public gametest::GameWorld {
protected:
    // Both the tile templates and the gap check use this length. Six tiles of 40 span 240 units,
    // which leaves room for the 150 asked ahead of the camera plus the part of the strip behind
    // it.
    static constexpr float kTileZ = 40.0f;

    void SetUp() override {
        GameWorld::SetUp();
        engine::GameObject::Create("GameStateManager").AddComponent<GameStateManager>();
        m_Levels = &engine::GameObject::Create("LevelManager").AddComponent<LevelManagerScript>();
        engine::GameObject::Create("PoolManager").AddComponent<PoolManager>();
        m_Camera = &engine::GameObject::Create("Camera").AddComponent<CameraScript>();
        // Templates live inactive, as loaded templates do, so nothing of them runs.
        m_Templates = &engine::GameObject::Create("Templates");
        m_Templates->SetActive(false);
    }

    // A zone whose tile is kTileZ long, with `props` prop templates and a spawn area from
    // areaMin to areaMax in x (none when both are 0).
    ZoningData& Zone(const std::string& name, int props = 2, float areaMin = -30.0f,
                     float areaMax = -12.0f) {
        // The name matters: tests tell which zone a laid tile came from by checking that its name
        // starts with "ATile" or "BTile".
        auto& tileObject = engine::GameObject::Create(name + "Tile");
        tileObject.transform().SetParent(&m_Templates->transform());
        auto& tile = tileObject.AddComponent<LoopTile>();
        tile.m_TileSize = engine::Vector3(100.0f, 10.0f, kTileZ);
        if (areaMin != 0.0f || areaMax != 0.0f) {
            auto& area = engine::GameObject::Create("Area");
            area.transform().SetParent(&tileObject.transform());
            // The local centre is the midpoint plus 10. For -30 and -12 the midpoint -21 becomes
            // -11 with a width of 18, so the area spans -20 to -2 inside the tile, while the tests
            // expect props at world x -30 to -12, which is 10 lower.
            area.transform().SetLocalPosition(engine::Vector3((areaMin + areaMax) / 2 + 10, 0, 0));
            area.transform().SetLocalScale(engine::Vector3(areaMax - areaMin, 1, kTileZ));
            tile.m_PropsSpawnArea = &area.AddComponent<PropsSpawnArea>();
        }
        // With `props` at 0 the loop leaves the template list empty, which is the case of a zone
        // without props. The index in the name lets a test count the kinds.
        for (int i = 0; i < props; ++i) {
            auto& prop = engine::GameObject::Create(name + "Prop" + std::to_string(i));
            prop.transform().SetParent(&m_Templates->transform());
            tile.m_PropsPrefab.emplace_back(&prop.AddComponent<Props>());
        }
        auto& data = engine::GameObject::Create(name).AddComponent<ZoningData>();
        data.gameObject().transform().SetParent(&m_Templates->transform());
        // This name is reported by the events and the listeners, and the pools are looked up under
        // it too: "A" for the tiles of zone A and "A_Props" for its props.
        data.m_ZoneName = name;
        data.m_Tile = &tile;
        return data;
    }

    // The order of `zones` is the order of the cycle. The list is filled after the component is
    // added, so a test must call this before it defines a zone or changes state.
    BackgroundLoop& Background(std::vector<ZoningData*> zones) {
        auto& background = engine::GameObject::Create("Background").AddComponent<BackgroundLoop>();
        for (ZoningData* zone : zones)
            background.m_ZoningDatas.emplace_back(zone);
        return background;
    }

    BackgroundLoop& ThreeZones() { return Background({&Zone("A"), &Zone("B"), &Zone("C")}); }

    void SetLevel(int32_t level) { m_Levels->SetCurrentLevel(level); }
    void ChangeState(GameState s) { GameStateManager::Instance()->ChangeState(s); }
    // Only the position is set here. The strip catches up when frames run, so tests follow this
    // with Seconds or Frames.
    void MoveCamera(float z) { m_Camera->transform().SetPosition(engine::Vector3(0, 5, z)); }

    std::vector<nlohmann::json> ZoningEvents() const {
        std::vector<nlohmann::json> out;
        // The empty default lets records without an event name be passed over instead of raising
        // an error.
        for (auto& r : Calls("TrackCustomEvent"))
            if (r.value("eventName", "") == "Zoning") out.push_back(r);
        return out;
    }

    // The strip: tiles follow each other without a gap, and the last one reaches `ahead` past
    // the camera.
    void ExpectContiguous(const BackgroundLoop& background, float ahead) {
        const auto& tiles = background.LoopTiles();
        // A failed ASSERT leaves only this helper, not the calling test. It also guards back() and
        // front() below against an empty strip.
        ASSERT_EQ(tiles.size(), 6u);
        for (size_t i = 1; i < tiles.size(); ++i)
            EXPECT_FLOAT_EQ(tiles[i]->transform().position().z,
                            tiles[i - 1]->transform().position().z + kTileZ)
                << "tile " << i;
        const float cameraZ = m_Camera->transform().position().z;
        // A tile's position is its centre, so half a length is added to get its far edge. With the
        // camera at 0 and 150 asked ahead, the last centre must be at 130 or more, which puts the
        // first one at -70 or more.
        EXPECT_GE(tiles.back()->transform().position().z + kTileZ / 2, cameraZ + ahead);
        EXPECT_LE(tiles.front()->transform().position().z - kTileZ / 2, cameraZ)
            << "the first tile starts behind the camera";
    }

    // These raw pointers are set again by each SetUp and point to components of objects living in
    // the test world, so they must not be used past its end.
    LevelManagerScript* m_Levels = nullptr;
    CameraScript* m_Camera = nullptr;
    engine::GameObject* m_Templates = nullptr;
};

TEST_F(BackgroundLoopTest, LevelsGoByFiveThroughTheZonesInACycle) {
    BackgroundLoop& background = ThreeZones();
    struct Case {
        int32_t level;
        int32_t zone;
        int32_t progress;
    };
    // The zone is (level - 1) / 5 modulo 3 and the progress is (level - 1) modulo 5. Level 33
    // gives 32 / 5 = 6, back to zone 0, with progress 2. The levels on both sides of a border,
    // such as 5 and 6, catch a count that is off by one.
    for (Case c : {Case{1, 0, 0},
                   {2, 0, 1},
                   {5, 0, 4},
                   {6, 1, 0},
                   {10, 1, 4},
                   {11, 2, 0},
                   {15, 2, 4},
                   {16, 0, 0},
                   {21, 1, 0},
                   {33, 0, 2}}) {
        SetLevel(c.level);
        ZoningData* zone = background.DefineZoningLevel();
        ASSERT_NE(zone, nullptr);
        EXPECT_EQ(zone, background.m_ZoningDatas[c.zone].get()) << "level " << c.level;
        EXPECT_EQ(background.CurrentZoningIndex(), c.zone) << "level " << c.level;
        EXPECT_EQ(background.ZoningProgress(), c.progress) << "level " << c.level;
        EXPECT_EQ(background.CurrentZone(), zone);
        // The modulo covers the last zone, whose next one is the first again.
        EXPECT_EQ(background.NextZone(), background.m_ZoningDatas[(c.zone + 1) % 3].get());
    }
}

TEST_F(BackgroundLoopTest, ZoneChangesReportFirstPassesAndLaterPasses) {
    BackgroundLoop& background = ThreeZones();
    std::vector<std::string> changed;
    // The event is static, so the handler outlives this test unless it is removed. It holds
    // `changed` by reference, which makes the Remove below necessary before that vector goes away.
    BackgroundLoop::OnZoningChanged.Add(this,
                                        [&](ZoningData& z) { changed.push_back(z.m_ZoneName); });
    for (int32_t level = 1; level <= 26; ++level) {
        SetLevel(level);
        background.DefineZoningLevel();
    }
    BackgroundLoop::OnZoningChanged.Remove(this);

    // Every definition that changes the zone sends one event; the first has no property.
    const auto events = ZoningEvents();
    ASSERT_EQ(events.size(), 6u); // levels 1, 6, 11, 16, 21, 26
    EXPECT_FALSE(events[0].contains("property:Zoning | id reached total"));
    EXPECT_FALSE(events[0].contains("property:Zoning | id reached many time"));
    // Indexes 1 to 3 are levels 6, 11 and 16, so the letters are B, C and A. Both the first-time
    // and the total property carry the letter.
    for (int i : {1, 2, 3}) {
        EXPECT_EQ(events[i]["property:Zoning | id reached first time"],
                  std::string(1, "ABCABC"[i]));
        EXPECT_EQ(events[i]["property:Zoning | id reached total"], std::string(1, "ABCABC"[i]));
        EXPECT_FALSE(events[i].contains("property:Zoning | id reached many time"));
    }
    // Indexes 4 and 5 are levels 21 and 26, the second entries into B and C through a zone change,
    // so the many-time property replaces the first-time one.
    for (int i : {4, 5}) {
        EXPECT_EQ(events[i]["property:Zoning | id reached many time"], std::string(1, "ABCABC"[i]));
        EXPECT_FALSE(events[i].contains("property:Zoning | id reached first time"));
    }
    // Level 16 is the first return to zone A and still counts as a first pass.
    EXPECT_EQ(changed, (std::vector<std::string>{"B", "C", "A"}));
}

TEST_F(BackgroundLoopTest, TheControlCohortPlaysEveryLevelInTheFirstZoneWithoutEvents) {
    // The cohort is set before the background is created, so the component cannot see another
    // cohort at any point of its life.
    SetCohort("ContreControlV1_5");
    BackgroundLoop& background = ThreeZones();
    // Outside this cohort these levels fall in zones 0, 1, 2 and 0, so levels 6 and 11 are the
    // ones that show the difference.
    for (int32_t level : {1, 6, 11, 16}) {
        SetLevel(level);
        EXPECT_EQ(background.DefineZoningLevel(), background.m_ZoningDatas[0].get());
        ChangeState(GameState::IDLE);
        EXPECT_EQ(background.CurrentZone(), background.m_ZoningDatas[0].get());
        ASSERT_EQ(background.LoopTiles().size(), 6u) << "level " << level;
        // rfind with position 0 tests for a prefix, so a laid tile may carry a longer name than
        // its template.
        EXPECT_EQ(background.LoopTiles()[0]->name().rfind("ATile", 0), 0u);
    }
    EXPECT_TRUE(ZoningEvents().empty());
}

TEST_F(BackgroundLoopTest, TilesAreRecycledBehindTheCameraWithNoneMissingAhead) {
    BackgroundLoop& background = ThreeZones();
    ChangeState(GameState::IDLE);
    ChangeState(GameState::PLAY);
    Frames(1);
    ExpectContiguous(background, 150.0f);
    // Tiles are told apart by the address of their object, so one that is recycled counts once.
    // The limit of 7 below leaves one object beyond the six of the strip.
    std::set<const engine::GameObject*> seen;
    // The camera moves on at 20 units a second for 40 s; the check runs once a second.
    for (int second = 1; second <= 40; ++second) {
        // Each jump is half a tile long, so the camera passes a tile about every second check.
        // Forty jumps end at z = 800.
        MoveCamera(20.0f * second);
        Seconds(1.0f);
        ExpectContiguous(background, 150.0f);
        for (const auto& tile : background.LoopTiles())
            seen.insert(&tile->gameObject());
    }
    // Twenty tiles went by; the pool handed the same few objects out again.
    EXPECT_LE(seen.size(), 7u);
    // At the end the first centre may lie at most three tiles back, at 680 or beyond, so tiles do
    // not pile up behind the camera.
    EXPECT_GE(background.LoopTiles().front()->transform().position().z, 800.0f - 3 * kTileZ);
}

TEST_F(BackgroundLoopTest, TheStripStaysAsItIsOutsideTheMenuPlayAndFinish) {
    BackgroundLoop& background = ThreeZones();
    ChangeState(GameState::IDLE);
    ChangeState(GameState::LOSE);
    const float firstZ = background.LoopTiles().front()->transform().position().z;
    // The jump covers more than twelve tiles, so recycling in this state would surely move the
    // first tile.
    MoveCamera(500.0f);
    Seconds(3.0f);
    EXPECT_FLOAT_EQ(background.LoopTiles().front()->transform().position().z, firstZ);
}

TEST_F(BackgroundLoopTest, PropsAppearInsideTheSpawnAreaOfTheirTile) {
    BackgroundLoop& background = Background({&Zone("A", 3, -30.0f, -12.0f)});
    ChangeState(GameState::IDLE);
    ChangeState(GameState::PLAY);
    ASSERT_EQ(background.LoopProps().size(), 5u); // one per tile laid after the first
    for (int second = 1; second <= 30; ++second) {
        // No frame runs between this move and the checks, so the first pass sees the props as they
        // were laid, and later passes see them after the previous second of play.
        MoveCamera(10.0f * second);
        for (const auto& prop : background.LoopProps()) {
            const engine::Transform& t = prop->transform();
            // Taken from a moving strip: the prop has drifted by at most its speed since.
            EXPECT_GE(t.position().x, -30.0f);
            EXPECT_LE(t.position().x, -12.0f);
            EXPECT_FLOAT_EQ(t.position().y, -0.75f);
            EXPECT_GE(t.localScale().x, 0.1f);
            EXPECT_LE(t.localScale().x, 0.5f);
            EXPECT_GE(prop->Speed, 2.0f);
            EXPECT_LE(prop->Speed, 3.5f);
        }
        Seconds(1.0f);
    }
    // Props drift forward at their speed.
    Props* prop = background.LoopProps().back().get();
    const float z = prop->transform().position().z;
    // Sixty frames make one second, so the expected shift equals Speed itself. The camera stands
    // still meanwhile.
    Frames(60);
    EXPECT_NEAR(prop->transform().position().z, z + prop->Speed, 0.01f);
}

TEST_F(BackgroundLoopTest, EveryNewStripMixesTheKindsOfProps) {
    // Each strip has five props drawn from three templates. The test asks for two kinds and not
    // three, so a strip may lack one kind but may not repeat a single one.
    BackgroundLoop& background = Background({&Zone("A", 3)});
    for (int menu = 0; menu < 4; ++menu) {
        ChangeState(GameState::IDLE);
        Frames(1); // the props of the last strip go at the end of the frame
        std::set<std::string> kinds;
        for (const auto& prop : background.LoopProps())
            kinds.insert(prop->gameObject().name.substr(0, 6)); // "AProp0", "AProp1", ...
        EXPECT_GE(kinds.size(), 2u) << "strip " << menu;
    }
}

TEST_F(BackgroundLoopTest, PropsOfATileWithoutSpawnAreaGoBetweenMinusNineteenAndMinusEight) {
    // Two zeros make Zone skip the spawn area, so the props must fall back on the range named by
    // the test.
    BackgroundLoop& background = Background({&Zone("A", 2, 0.0f, 0.0f)});
    ChangeState(GameState::IDLE);
    // Without this check an empty list would let the loop below pass without testing a single
    // prop.
    ASSERT_FALSE(background.LoopProps().empty());
    for (const auto& prop : background.LoopProps()) {
        EXPECT_GE(prop->transform().position().x, -19.0f);
        EXPECT_LE(prop->transform().position().x, -8.0f);
    }
}

TEST_F(BackgroundLoopTest, ATileWithoutPropTemplatesHasNoPropsAndNoErrors) {
    BackgroundLoop& background = Background({&Zone("A", 0)});
    ChangeState(GameState::IDLE);
    EXPECT_EQ(background.LoopTiles().size(), 6u);
    EXPECT_TRUE(background.LoopProps().empty());
    // With no template to copy, the pool of props is not even created.
    EXPECT_FALSE(PoolManager::Instance()->PoolExists("A_Props"));
}

TEST_F(BackgroundLoopTest, WithoutBackgroundNoTileIsMadeButZonesAreDefined) {
    BackgroundLoop& background = ThreeZones();
    // The flag is cleared before the first IDLE, so no strip has been laid when the checks run.
    background.m_WithBackground = false;
    SetLevel(7);
    ChangeState(GameState::IDLE);
    ChangeState(GameState::PLAY);
    Seconds(2.0f);
    EXPECT_TRUE(background.LoopTiles().empty());
    EXPECT_TRUE(background.LoopProps().empty());
    // Level 7 gives (7 - 1) / 5 = 1, the second zone: defining zones does not depend on the tiles.
    EXPECT_EQ(background.DefineZoningLevel(), background.m_ZoningDatas[1].get());
}

TEST_F(BackgroundLoopTest, ANewZoneRebuildsTheStripOnIdleAndReleasesTheOldPools) {
    BackgroundLoop& background = ThreeZones();
    SetLevel(5);
    // The zone is defined before IDLE because the strip is laid for the zone that is current at
    // that moment.
    background.DefineZoningLevel();
    ChangeState(GameState::IDLE);
    ChangeState(GameState::PLAY);
    const auto& a = background.m_ZoningDatas[0]->m_Tile->gameObject();
    for (const auto& tile : background.LoopTiles())
        EXPECT_EQ(tile->name().rfind(a.name, 0), 0u);

    // The victory moves on to level 6: the level manager defines the zone, then IDLE comes.
    ChangeState(GameState::WIN);
    SetLevel(6);
    background.DefineZoningLevel();
    // Between the definition and IDLE the old zone is still remembered. The rebuild clears it, as
    // the check after IDLE shows.
    EXPECT_EQ(background.PreviousZone(), background.m_ZoningDatas[0].get());
    ChangeState(GameState::IDLE);
    EXPECT_EQ(background.PreviousZone(), nullptr);
    ASSERT_EQ(background.LoopTiles().size(), 6u);
    for (const auto& tile : background.LoopTiles())
        EXPECT_EQ(tile->name().rfind("BTile", 0), 0u) << tile->name();
    // Zone A has two prop templates by default, so both of its pools have to go, while the pool of
    // B now serves the strip.
    EXPECT_FALSE(PoolManager::Instance()->PoolExists("A"));
    EXPECT_FALSE(PoolManager::Instance()->PoolExists("A_Props"));
    EXPECT_TRUE(PoolManager::Instance()->PoolExists("B"));
}

} // namespace
