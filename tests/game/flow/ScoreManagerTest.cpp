// The running score, the best score and the points of broken obstacles.
#include "game/flow/ScoreManager.h"

#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/chisel/Breaker.h"
#include "game/chisel/ChiselScript.h"
#include "game/flow/LevelManagerScript.h"
#include "game/support/GameTestSupport.h"

#include <optional>

namespace {

using engine::PlayerPrefs;
using gametest::GameWorld;

class Scores : public GameWorld {
protected:
    ScoreManager& Make() {
        return engine::GameObject::Create("ScoreManager").AddComponent<ScoreManager>();
    }
    std::vector<int32_t> scoreEvents, bestEvents;
    void Listen() {
        ScoreManager::OnScoreChanged.Add(this, [this](int32_t s) { scoreEvents.push_back(s); });
        ScoreManager::OnBestScoreChanged.Add(this, [this](int32_t s) { bestEvents.push_back(s); });
    }
    void TearDown() override {
        ScoreManager::OnScoreChanged.Remove(this);
        ScoreManager::OnBestScoreChanged.Remove(this);
        GameWorld::TearDown();
    }
};

TEST_F(Scores, RunningScoreNeverGoesBelowZeroAndIsNotStored) {
    ScoreManager& scores = Make();
    Listen();
    EXPECT_EQ(scores.CurrentScore(), 0);
    scores.SetCurrentScore(250);
    scores.SetCurrentScore(-40);
    EXPECT_EQ(scores.CurrentScore(), 0);
    EXPECT_EQ(scoreEvents, (std::vector<int32_t>{250, 0}));
    EXPECT_TRUE(bestEvents.empty());
    EXPECT_FALSE(PlayerPrefs::HasKey("BestScore"));
}

TEST_F(Scores, BestScoreIsReadUntilAValueIsCachedAndWrittenThrough) {
    struct Case {
        std::optional<int32_t> stored;
        int32_t reads;
        int32_t readsAfterAChangeBehindItsBack;
    };
    // Nothing usable is cached from a missing or negative value: the store is read again.
    for (const Case c :
         {Case{std::nullopt, 0, 99999}, Case{1234, 1234, 1234}, Case{-7, 0, 99999}}) {
        if (c.stored)
            PlayerPrefs::SetInt("BestScore", *c.stored);
        else
            PlayerPrefs::DeleteKey("BestScore");
        ScoreManager& scores = Make();
        EXPECT_EQ(scores.BestScore(), c.reads);
        PlayerPrefs::SetInt("BestScore", 99999);
        EXPECT_EQ(scores.BestScore(), c.readsAfterAChangeBehindItsBack);
    }
    ScoreManager& scores = Make();
    Listen();
    scores.SetBestScore(-3);
    scores.SetBestScore(880);
    EXPECT_EQ(bestEvents, (std::vector<int32_t>{0, 880}));
    EXPECT_EQ(PlayerPrefs::GetInt("BestScore"), 880);
    EXPECT_EQ(Make().BestScore(), 880);
}

// Obstacles report their own breaking; the score keeper turns it into 100 points per level.
// There is no obstacle type to break yet: a stand-in is passed along as the broken one, which
// the score keeper does not look into (a real wall takes its place once walls exist).
class BrokenObstacle : public Scores {
protected:
    IBreakable& Broken() { return *reinterpret_cast<IBreakable*>(&m_Stand); }
    struct Stand {
        void* unused[4] = {};
    } m_Stand;
};

TEST_F(BrokenObstacle, EarnsAHundredPointsPerLevelUnlessTheChiselIsInvincible) {
    struct Case {
        int32_t level;
        bool byChisel;
        bool invincible;
        int32_t points;
    };
    const Case cases[] = {{1, false, false, 100},
                          {3, false, false, 300},
                          {3, true, false, 300},
                          {3, true, true, 0},
                          {12, false, true, 1200}}; // only the chisel's invincibility counts
    for (const Case& c : cases) {
        auto& levels =
            engine::GameObject::Create("LevelManager").AddComponent<LevelManagerScript>();
        levels.SetCurrentLevel(c.level);
        ScoreManager& scores = Make();
        scores.SetCurrentScore(50);
        auto& chisel = engine::GameObject::Create("Chisel").AddComponent<ChiselScript>();
        auto& spiral = engine::GameObject::Create("Spiral").AddComponent<Breaker>();
        if (c.invincible) chisel.StartInvincibility(5.0f);
        Breaker& breaker = c.byChisel ? static_cast<Breaker&>(chisel) : spiral;
        Breaker::OnBreak.Invoke(breaker, Broken());
        EXPECT_EQ(scores.CurrentScore(), 50 + c.points)
            << "level " << c.level << (c.byChisel ? " chisel" : " spiral")
            << (c.invincible ? " invincible" : "");
        // The next case starts from fresh managers.
        for (engine::Component* part :
             {static_cast<engine::Component*>(&levels), static_cast<engine::Component*>(&scores),
              static_cast<engine::Component*>(&chisel), static_cast<engine::Component*>(&spiral)})
            engine::DestroyImmediate(part->gameObject());
    }
}

TEST_F(BrokenObstacle, ADestroyedScoreKeeperNoLongerListens) {
    ScoreManager& scores = Make();
    engine::Ref<ScoreManager> ref = &scores;
    auto& spiral = engine::GameObject::Create("Spiral").AddComponent<Breaker>();
    Breaker::OnBreak.Invoke(spiral, Broken());
    EXPECT_EQ(scores.CurrentScore(), 100); // level 1 without a level manager
    engine::DestroyImmediate(scores.gameObject());
    EXPECT_FALSE(ref);
    Breaker::OnBreak.Invoke(spiral, Broken()); // would reach a destroyed manager
    EXPECT_EQ(Breaker::OnBreak.Count(), 0u);
}

} // namespace
