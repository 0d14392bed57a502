#include "game/flow/LevelManagerScript.h"

#include "engine/storage/PlayerPrefs.h"
#include "game/support/GameTestSupport.h"

namespace {

using engine::PlayerPrefs;
using gametest::GameWorld;

class Levels : public GameWorld {
protected:
    LevelManagerScript& Make() {
        auto& go = engine::GameObject::Create("LevelManager");
        go.SetActive(false);
        auto& levels = go.AddComponent<LevelManagerScript>();
        levels.LenghtToDig.keys = {{1.0f, 100.0f}, {3.0f, 100.0f}};
        levels.LenghtToDigSimplerLevelABtest.keys = {{1.0f, 40.0f}, {3.0f, 40.0f}};
        go.SetActive(true);
        return levels;
    }
};

TEST_F(Levels, LevelIsAtLeastOne) {
    LevelManagerScript& levels = Make();
    EXPECT_EQ(levels.CurrentLevel(), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("Level"));
    levels.SetCurrentLevel(-5);
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 1);
    PlayerPrefs::SetInt("Level", 0);
    EXPECT_EQ(Make().CurrentLevel(), 1); // a damaged stored value
    PlayerPrefs::SetInt("Level", 12);
    EXPECT_EQ(Make().CurrentLevel(), 12);
}

TEST_F(Levels, BonusLevelsComeAtTheirInterval) {
    LevelManagerScript& levels = Make();
    levels.FirstBonusLevel = 5;
    levels.IntervalBonusLevel = 5;
    for (int32_t level : {1, 4, 6, 9, 11}) {
        levels.SetCurrentLevel(level);
        EXPECT_FALSE(levels.IsLevelBonus()) << level;
    }
    for (int32_t level : {5, 10, 15}) {
        levels.SetCurrentLevel(level);
        EXPECT_TRUE(levels.IsLevelBonus()) << level;
    }
}

TEST_F(Levels, LengthToDigFollowsTheCohort) {
    const std::vector<std::pair<std::string, float>> cases = {{"", 100.0f},
                                                              {"ShorterLevels", 75.0f},
                                                              {"ShorterLevels35", 65.0f},
                                                              {"Nails", 100.0f},
                                                              {"SimplerLevel", 40.0f}};
    for (const auto& [cohort, length] : cases) {
        SetCohort(cohort);
        EXPECT_FLOAT_EQ(Make().GetLenghtToDig(), length) << cohort;
    }
}

} // namespace
