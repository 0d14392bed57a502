// The shop's open and close buttons in the real main scene: where the shop opens from decides
// the analytics event, and where it was opened from decides the way back.
#include "game/shop/ShopButton.h"
#include "engine/assets/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/flow/GameScript.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/ScoreManager.h"
#include "game/publisher/KestrixSdk.h"
#include "game/shop/ShopTestWorld.h"

namespace {

using namespace shoptest;
using OrvanePackages::Meta::Shop::ShopButton;

class ShopButtons : public ShopWorld {
protected:
    // On level 5, where the menu waits for the player.
    void OpenMain() {
        engine::PlayerPrefs::SetInt("Level", 5);
        Open();
        engine::GameObject::Create(KestrixSdk::c_ObjectName).AddComponent<KestrixSdk>();
        ASSERT_NE(engine::SceneManager::LoadSceneNow("Main"), nullptr);
        m_States = GameStateManager::Instance();
        ASSERT_TRUE(m_States);
        m_Button = &engine::GameObject::Create("ShopButton").AddComponent<ShopButton>();
        Frames(1);
    }
    std::vector<json> ShopEvents() const {
        std::vector<json> events;
        for (const json& r : Calls("TJCustomEvent"))
            if (r.value("eventId", "") == "shop") events.push_back(r);
        return events;
    }
    GameStateManager* m_States = nullptr;
    ShopButton* m_Button = nullptr;
};

TEST_F(ShopButtons, OnlyOpeningFromTheDefeatScreenSendsTheShopEvent) {
    ASSERT_NO_FATAL_FAILURE(OpenMain());
    struct Case {
        GameState from;
        size_t events;
    };
    size_t opened = 0;
    for (const Case& c :
         {Case{GameState::IDLE, 0}, Case{GameState::WIN, 0}, Case{GameState::LOSE, 1}}) {
        SCOPED_TRACE(GameStateName(c.from));
        m_States->ChangeState(c.from);
        const size_t before = ShopEvents().size();
        m_Button->ShowShop();
        EXPECT_EQ(ShopEvents().size() - before, c.events);
        EXPECT_EQ(m_States->CurrentState(), GameState::SHOP);
        EXPECT_EQ(m_States->PreviousState(), c.from);
        EXPECT_EQ(TheShop().category, &Page(kWood));
        EXPECT_EQ(TheShop().ModuleOpenCount(), static_cast<int32_t>(++opened));
        TheShop().Hide();
    }
}

TEST_F(ShopButtons, ClosingAfterAVictoryGoesThroughTheMenuEvenWithoutAnAd) {
    ASSERT_NO_FATAL_FAILURE(OpenMain());
    m_States->ChangeState(GameState::WIN);
    m_Button->ShowShop();
    ScoreManager::Instance()->SetCurrentScore(40);
    std::vector<GameState> states;
    GameStateManager::OnGameStateChanged.Add(this, [&](GameState s) { states.push_back(s); });
    m_Button->HideShop();
    // The menu, which from the shop goes on into play.
    EXPECT_EQ(states, (std::vector<GameState>{GameState::IDLE, GameState::PLAY}));
    EXPECT_EQ(TheShop().category, nullptr) << "closed";
    const auto ads = Calls("ShowInterstitial");
    ASSERT_EQ(ads.size(), 1u);
    EXPECT_EQ(ads[0]["tag"], "mfdj");
    EXPECT_EQ(ads[0]["shown"], false);
    Frames(2); // the ad's completion, at once when none is shown: the menu again, score 0
    EXPECT_EQ(ScoreManager::Instance()->CurrentScore(), 0);
    EXPECT_EQ(states.at(2), GameState::IDLE);
    GameStateManager::OnGameStateChanged.Remove(this);
}

} // namespace
