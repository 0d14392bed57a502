// Coins: a track coin is credited the moment it is touched in PLAY (never in another state),
// stored, mirrored into the shop's currency, and flies away; the balance's coin count follows
// the level score, its plate of spirals thins to match, holding rains exactly its coins, the
// counter counts each a second later, and the claim flies them all to the counter and wins.
#include "RewardsFixture.h"

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/flow/ScoreManager.h"
#include "game/rewards/BalanceScript.h"
#include "game/rewards/CoinScript.h"
#include "game/rewards/CurrencyHelper.h"

namespace {

using rewardstest::RewardsWorld;

class CoinsTest : public RewardsWorld {
protected:
    // A track coin with a body sweeping through it from the side (as the chisel's blade does).
    void SweepThroughCoin(engine::GameObject& coin) {
        engine::GameObject& finger = engine::GameObject::Create("Blade");
        finger.transform().SetPosition(coin.transform().position() + engine::Vector3(-3, 0.9f, 0));
        auto& body = finger.AddComponent<engine::Rigidbody>();
        body.SetIsKinematic(true);
        finger.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
        for (int i = 0; i < 30; ++i) {
            finger.transform().Translate(engine::Vector3(0.2f, 0, 0));
            Frames(1);
        }
        engine::DestroyImmediate(finger);
    }
    void Press() {
        engine::Input::BeginFrame();
        engine::Input::PointerDown({270, 300});
        m_World->Frame(gametest::GameWorld::kDt);
    }
    void Release() {
        engine::Input::BeginFrame();
        engine::Input::PointerUp({270, 300});
        m_World->Frame(gametest::GameWorld::kDt);
    }
};

TEST_F(CoinsTest, ATrackCoinIsCreditedStoredAndMirroredOnlyWhenTouchedInPlay) {
    for (GameState state : {GameState::FINISH, GameState::PLAY}) {
        SCOPED_TRACE(GameStateName(state));
        OpenMain(1);
        Frames(1);
        SetState(state);
        m_Chisel->Stop(); // the chisel stays out of the way
        engine::GameObject& coin = Spawn("templates/rewards/Coin");
        coin.transform().SetPosition(engine::Vector3(30, 0, 0));
        const int32_t before = m_Game->Credits();
        const int32_t mirrored =
            engine::PlayerPrefs::GetInt(CurrencyHelper::PendingCurrencyKey(1), 0);
        engine::Ref<engine::GameObject> ref = &coin;
        SweepThroughCoin(coin);
        const int gain = state == GameState::PLAY ? 1 : 0;
        EXPECT_EQ(m_Game->Credits(), before + gain);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("Credits"), before + gain);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(CurrencyHelper::PendingCurrencyKey(1), 0),
                  mirrored + gain);
        Seconds(2.1f);
        // A collected coin has flown to the counter and is gone; an untouched one stays.
        EXPECT_EQ(bool(ref), gain == 0);
        m_World = std::make_unique<engine::World>();
    }
}

TEST_F(CoinsTest, LerpClampsOutsideItsBounds) {
    struct Case {
        float t, expected;
    };
    for (const Case& c :
         {Case{0, 5}, Case{100, 5}, Case{550, 27.5f}, Case{1000, 50}, Case{5000, 50}})
        EXPECT_FLOAT_EQ(BalanceScript::Lerp(5, 50, 100, 1000, c.t), c.expected) << c.t;
}

TEST_F(CoinsTest, TheBalanceGivesCoinsByScoreThinsItsSpiralsAndWinsWhenClaimed) {
    struct Case {
        int32_t levelScore;
        int32_t coins;          // min 8 at 40 per level, max 40 at 400
        int32_t spiralsRemoved; // of the template's 8 pieces
    };
    for (const Case& c : {Case{0, 8, 6}, Case{220, 24, 3}, Case{400, 40, 0}, Case{9000, 40, 0}}) {
        SCOPED_TRACE(c.levelScore);
        OpenMain(1);
        Frames(1);
        m_Game->InitScore = 0;
        if (ScoreManager* score = ScoreManager::Instance()) score->SetCurrentScore(c.levelScore);
        engine::GameObject& go = Spawn("templates/rewards/Balance");
        go.transform().SetPosition(engine::Vector3(0, 0, 500));
        BalanceScript& balance = *go.GetComponent<BalanceScript>();
        Frames(1);
        EXPECT_EQ(balance.CoinsToCreate, c.coins);
        EXPECT_EQ(balance.Spirals.size(), size_t(8 - c.spiralsRemoved));

        // Held long enough: exactly its coins, then no more, even with a new press.
        Press();
        Seconds(10.0f);
        Release();
        Press();
        Seconds(1.0f);
        Release();
        EXPECT_EQ(int32_t(balance.Coins.size()), c.coins);
        EXPECT_TRUE(balance.StopCreate);
        EXPECT_EQ(balance.CoinCounter, c.coins);

        const int32_t before = m_Game->Credits();
        balance.RecoverCoins();
        EXPECT_EQ(m_Game->Credits(), before + 1); // one at the claim
        Seconds(balance.RecoveryTime + 0.1f);
        EXPECT_EQ(m_Game->Credits(), before + c.coins);
        EXPECT_EQ(balance.CoinCounter, 0);
        EXPECT_TRUE(balance.StopRecover);
        m_World = std::make_unique<engine::World>();
    }
}

TEST_F(CoinsTest, EachRainingCoinReachesTheCounterOneSecondLater) {
    OpenMain(1);
    Frames(1);
    engine::GameObject& go = Spawn("templates/rewards/Balance");
    BalanceScript& balance = *go.GetComponent<BalanceScript>();
    Frames(1);
    Press();
    EXPECT_EQ(balance.Coins.size(), 1u);
    EXPECT_EQ(balance.CoinCounter, 0);
    Seconds(0.95f);
    EXPECT_EQ(balance.CoinCounter, 0);
    Seconds(0.1f);
    EXPECT_GE(balance.CoinCounter, 1);
    Release();
    balance.SetCounter(-5);
    EXPECT_EQ(balance.CoinCounter, 0);
}

} // namespace
