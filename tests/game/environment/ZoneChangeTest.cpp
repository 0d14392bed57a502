// The zones of the real main scene: every zone has its tile, props, trunk section and picture,
// and winning level 5 brings the next zone's scenery and wood with the menu of level 6.
#include "engine/assets/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/environment/BackgroundLoop.h"
#include "game/environment/LoopTile.h"
#include "game/environment/Props.h"
#include "game/environment/Water.h"
#include "game/environment/ZoningData.h"
#include "game/flow/GameScript.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/LevelManagerScript.h"
#include "game/flow/Objective.h"
#include "game/publisher/KestrixSdk.h"
#include "game/support/GameTestSupport.h"
#include "game/track/PathScript.h"
#include "game/track/SectionScript.h"
#include "game/utilities/PoolManager.h"

#include <set>

namespace {

class ZoneChangeTest : public gametest::GameWorld {
protected:
    // Opens the main scene at a level, with the preference and the SDK object in place before
    // loading. It returns void because the ASSERT macros need that, and hands its results over
    // through the two members.
    void OpenMain(int32_t level) {
        engine::PlayerPrefs::SetInt("Level", level);
        engine::GameObject::Create(KestrixSdk::c_ObjectName).AddComponent<KestrixSdk>();
        ASSERT_NE(engine::SceneManager::LoadSceneNow("Main"), nullptr);
        m_Background = BackgroundLoop::Instance();
        m_Levels = LevelManagerScript::Instance();
        ASSERT_TRUE(m_Background && m_Levels);
    }

    // The names of the tiles in place, and of the trunk templates of the track's sections.
    std::set<std::string> TileNames() const {
        // A tile's zone is the part of its object name before "Tile", and a name without that word
        // is kept whole. The set drops repeats, so a road laid with tiles of one zone gives
        // exactly one entry, and a leftover tile of another zone adds a second.
        std::set<std::string> names;
        for (const auto& tile : m_Background->LoopTiles())
            names.insert(tile->gameObject().name.substr(0, tile->gameObject().name.find("Tile")));
        return names;
    }

    BackgroundLoop* m_Background = nullptr;
    LevelManagerScript* m_Levels = nullptr;
};

TEST_F(ZoneChangeTest, EveryZoneHasItsOwnTileWaterPropsTrunkAndPicture) {
    OpenMain(1);
    ASSERT_GE(m_Background->m_ZoningDatas.size(), 4u);
    std::set<std::string> names;
    // Templates are compared by address: two zones that point at the same trunk template count
    // once, and the size check at the end then fails.
    std::set<const engine::GameObject*> trunks;
    for (const auto& zone : m_Background->m_ZoningDatas) {
        ASSERT_TRUE(zone);
        SCOPED_TRACE(zone->m_ZoneName);
        names.insert(zone->m_ZoneName);
        // The tile, like the trunk template further down, is asserted and not just expected,
        // because the following lines dereference it.
        ASSERT_TRUE(zone->m_Tile);
        EXPECT_NE(zone->m_PreviewImage, nullptr);
        EXPECT_GT(zone->m_Tile->m_TileSize.z, 0.0f);
        EXPECT_FALSE(zone->m_Tile->m_PropsPrefab.empty());
        for (const auto& prop : zone->m_Tile->m_PropsPrefab)
            EXPECT_TRUE(prop);
        ASSERT_NE(zone->m_Tile->BasicTrunkPrefab(), nullptr);
        EXPECT_NE(zone->m_Tile->BasicTrunkPrefab()->GetComponent<SectionScript>(), nullptr);
        trunks.insert(zone->m_Tile->BasicTrunkPrefab());
        EXPECT_NE(zone->m_Tile->GetComponentInChildren<Water>(true), nullptr);
    }
    // Equal sizes mean that no name was repeated. The zone name is also the key given to
    // PoolExists, so two zones with one name would share a pool.
    EXPECT_EQ(names.size(), m_Background->m_ZoningDatas.size()) << "zone names name pools";
    EXPECT_EQ(trunks.size(), m_Background->m_ZoningDatas.size());
}

TEST_F(ZoneChangeTest, WinningLevelFiveBringsTheNextZoneWithTheMenuOfLevelSix) {
    OpenMain(5);
    Frames(1); // the menu of level 5
    ZoningData* first = m_Background->m_ZoningDatas[0].get();
    ZoningData* second = m_Background->m_ZoningDatas[1].get();
    EXPECT_EQ(m_Background->CurrentZone(), first);
    EXPECT_EQ(TileNames(), std::set<std::string>{first->m_ZoneName});
    // Progress counts from 0, so level 5 stands at 4. The win takes it back to 0 in the next zone.
    EXPECT_EQ(m_Background->ZoningProgress(), 4);
    EXPECT_EQ(m_Levels->TrunkSectionRef.get(), first->m_Tile->BasicTrunkPrefab());

    GameScript::Instance()->StartGame();
    Frames(30);
    // The win is announced directly instead of carving to the finish. The level must already read
    // 6 after this call, while the scenery is checked only once the menu has been opened again.
    Objective::NotifyWin.Invoke();
    ASSERT_EQ(m_Levels->CurrentLevel(), 6);
    GameScript::Instance()->MainMenu(); // Next on the victory screen
    Frames(1);
    EXPECT_EQ(m_Background->CurrentZone(), second);
    EXPECT_EQ(m_Background->ZoningProgress(), 0);
    // No previous zone and tiles of a single name show that the change is complete, with no
    // stretch of the old scenery still in place.
    EXPECT_EQ(m_Background->PreviousZone(), nullptr);
    EXPECT_EQ(TileNames(), std::set<std::string>{second->m_ZoneName});
    EXPECT_EQ(m_Background->LoopTiles().size(), 6u);
    auto* pools = OrvanePackages::Tech::PoolManager::Instance();
    // Checks both sides of the swap: the old zone's pool is gone, not just unused, and the new one
    // exists under its own name.
    EXPECT_FALSE(pools->PoolExists(first->m_ZoneName));
    EXPECT_TRUE(pools->PoolExists(second->m_ZoneName));
    // The new track is cut from the new zone's wood (level 6 is no bonus level).
    EXPECT_EQ(m_Levels->TrunkSectionRef.get(), second->m_Tile->BasicTrunkPrefab());
    ASSERT_FALSE(m_Levels->IsLevelBonus());
    const auto sections = m_Levels->CurrentPath->GetComponentsInChildren<SectionScript>();
    // Without this check an empty track would pass, since the loop below would have nothing to
    // compare.
    ASSERT_FALSE(sections.empty());
    const auto* wood = second->m_Tile->BasicTrunkPrefab()->GetComponent<SectionScript>();
    // Each section must carry the very material of the new zone's trunk template. Sections whose
    // names start with "Finish" are left out of the comparison.
    for (const SectionScript* section : sections)
        if (!section->gameObject().name.starts_with("Finish"))
            EXPECT_EQ(section->Material_OUT, wood->Material_OUT) << section->gameObject().name;
}

} // namespace
