// The playing autoplay's visit to the shop, through the real main scene: with coins for a
// purchase it opens the shop from the menu, buys through the buy button (the roulette runs),
// the purchase chooses the new item, and it closes the shop and plays on; without them, or
// after a visit that bought nothing, the menu's "tap to play" is pressed as before.
#include "engine/assets/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/RunStats.h"
#include "game/publisher/KestrixSdk.h"
#include "game/shop/ShopStats.h"
#include "game/shop/ShopTestWorld.h"
#include "game/shop/TimeManager.h"
#include "game/ui/ScreenPlayer.h"

#include <algorithm>
#include <functional>

namespace {

using namespace shoptest;

class ShopVisit : public ShopWorld {
protected:
    void OpenMain() {
        RunStats::Reset();
        OrvanePackages::Meta::Shop::ShopStats::purchases = 0;
        engine::PlayerPrefs::SetInt("Level", 5);
        Open();
        // The time package's manager comes with "Preload" in the game.
        engine::GameObject::Create("Times")
            .AddComponent<OrvanePackages::Tech::Times::TimeManager>();
        engine::GameObject::Create(KestrixSdk::c_ObjectName).AddComponent<KestrixSdk>();
        ASSERT_NE(engine::SceneManager::LoadSceneNow("Main"), nullptr);
        m_States = GameStateManager::Instance();
        ASSERT_TRUE(m_States);
        Frames(1);
    }
    bool PlayUntil(float seconds, const std::function<bool()>& done) {
        for (int i = 0; i < int(seconds / kDt); ++i) {
            engine::Input::BeginFrame();
            m_Player.Feed(i);
            m_World->Frame(kDt);
            if (done()) return true;
        }
        return false;
    }
    bool ShopShown() const {
        return std::any_of(RunStats::screens.begin(), RunStats::screens.end(),
                           [](const RunStats::Screen& s) { return s.name == "ShopHolderView"; });
    }

    ScreenPlayer m_Player;
    GameStateManager* m_States = nullptr;
};

TEST_F(ShopVisit, WithCoinsForASkinItBuysOneAndPlaysOn) {
    ASSERT_NO_FATAL_FAILURE(OpenMain());
    Give(150); // the Wood page's 100; the Iron page's 250 is out of reach
    ASSERT_TRUE(PlayUntil(4.0f, [&] { return m_States->CurrentState() == GameState::SHOP; }))
        << "the shop button was not pressed";
    ASSERT_TRUE(PlayUntil(15.0f, [&] { return m_States->CurrentState() != GameState::SHOP; }))
        << "the shop was not closed";
    EXPECT_EQ(OrvanePackages::Meta::Shop::ShopStats::purchases, 1);
    EXPECT_DOUBLE_EQ(Amount(kCoins), 50);
    ASSERT_NE(Page(kWood).last, nullptr);
    EXPECT_EQ(Page(kWood).UsedCollectibleId(), Page(kWood).last->Id()) << "the new skin is chosen";
    EXPECT_TRUE(PlayUntil(3.0f, [&] { return m_States->CurrentState() == GameState::PLAY; }))
        << "back from the shop the level begins";
}

TEST_F(ShopVisit, WithoutCoinsForAnythingTheMenuStartsTheLevel) {
    ASSERT_NO_FATAL_FAILURE(OpenMain());
    Give(99);
    ASSERT_TRUE(PlayUntil(4.0f, [&] { return m_States->CurrentState() == GameState::PLAY; }));
    EXPECT_FALSE(ShopShown());
    EXPECT_EQ(RunStats::levelsPlayed, 1);
}

} // namespace
