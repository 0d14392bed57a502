/*
 * Checks the game's state changes: which ones are announced, what they do to the cross-promotion
 * icon and the try-skin flag, and how a manager's instance is looked up. The fixture builds one
 * state manager, one icon and one try-skin controller by hand, and a handler on the static change
 * event appends each announced state to m_Heard. Tests call ChangeState directly or through Go,
 * then compare the current state, the previous state and that record. Whether a hot-push item
 * exists comes from a fake partner interface, set before the change whose effect on the icon is
 * checked. The look-up tests use ScoreManager because the fixture creates none.
 */
#include "game/flow/GameStateManager.h"

#include "game/flow/ScoreManager.h"
#include "game/publisher/PushItem.h"
#include "game/publisher/XyxManager.h"
#include "game/shop/TrySkinController.h"
#include "game/support/GameTestSupport.h"

namespace {

using gametest::GameWorld;

// The partner's cross-promotion, with or without a hot-push item.
class FakeXyx : public Qz::IXyxManager {
public:
    explicit FakeXyx(bool hot) : m_Hot(hot) {}
    bool IsHaveHotPushItem() override { return m_Hot; }

private:
    bool m_Hot;
};

class GameStates : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        auto& icon = engine::GameObject::Create("PushItem");
        m_Icon = &icon.AddComponent<Qz::PushItem>();
        auto& holder = engine::GameObject::Create("GameStateManager");
        m_States = &holder.AddComponent<GameStateManager>();
        m_States->PushIconItem = m_Icon;
        m_TrySkin = &engine::GameObject::Create("TrySkin").AddComponent<TrySkinController>();
        // The event is static and outlives the fixture, so the handler is registered under this
        // and TearDown removes it by the same key. Left in place, it would push into the m_Heard
        // of a destroyed fixture.
        GameStateManager::OnGameStateChanged.Add(this,
                                                 [this](GameState s) { m_Heard.push_back(s); });
        SetHotPush(false);
    }
    void TearDown() override {
        GameStateManager::OnGameStateChanged.Remove(this);
        GameWorld::TearDown();
    }
    void SetHotPush(bool hot) {
        Qz::XyxManager::Instance()->mInterface = std::make_unique<FakeXyx>(hot);
    }
    void Go(std::initializer_list<GameState> states) {
        for (GameState s : states)
            m_States->ChangeState(s);
    }

    GameStateManager* m_States = nullptr;
    Qz::PushItem* m_Icon = nullptr;
    TrySkinController* m_TrySkin = nullptr;
    std::vector<GameState> m_Heard;
};

TEST_F(GameStates, FirstChangeComesFromStart) {
    EXPECT_EQ(m_States->CurrentState(), GameState::START);
    m_States->ChangeState(GameState::IDLE);
    EXPECT_EQ(m_States->CurrentState(), GameState::IDLE);
    // START counts as the previous state although no change ever entered it.
    EXPECT_EQ(m_States->PreviousState(), GameState::START);
    EXPECT_EQ(m_Heard, std::vector<GameState>{GameState::IDLE});
}

TEST_F(GameStates, ChangeToTheSameStateRaisesNothing) {
    Go({GameState::IDLE, GameState::PLAY});
    // Drops the IDLE and PLAY entries of the road here, so only the repeated changes can fill the
    // record.
    m_Heard.clear();
    for (GameState s : {GameState::PLAY, GameState::PLAY})
        m_States->ChangeState(s);
    EXPECT_TRUE(m_Heard.empty());
    // Had a repeated PLAY been processed, PLAY would have moved into the previous state; IDLE
    // shows that the pair was left alone.
    EXPECT_EQ(m_States->PreviousState(), GameState::IDLE);
    // Also for IDLE, which has its own path.
    Go({GameState::IDLE});
    m_Heard.clear();
    m_States->ChangeState(GameState::IDLE);
    EXPECT_TRUE(m_Heard.empty());
    EXPECT_EQ(m_States->PreviousState(), GameState::PLAY);
}

TEST_F(GameStates, AnyStateMayFollowAnyOther) {
    // START goes straight to WIN, and WIN on to SCRAPE_AGAIN: no order is enforced, and each
    // change is announced once.
    Go({GameState::WIN, GameState::SCRAPE_AGAIN, GameState::FINISH, GameState::LOSE});
    EXPECT_EQ(m_Heard, (std::vector<GameState>{GameState::WIN, GameState::SCRAPE_AGAIN,
                                               GameState::FINISH, GameState::LOSE}));
    EXPECT_EQ(m_States->PreviousState(), GameState::FINISH);
}

struct IconCase {
    const char* name;
    std::vector<GameState> road; // the icon is visible before the last change
    bool hotPush;
    bool visibleAfter;
};

class PushIcon : public GameStates, public ::testing::WithParamInterface<IconCase> {};

TEST_P(PushIcon, FollowsTheMenu) {
    const IconCase& c = GetParam();
    // Stops one short of the end: for {IDLE, SHOP} only IDLE is entered here, and SHOP is left for
    // the change under test.
    for (size_t i = 0; i + 1 < c.road.size(); ++i)
        m_States->ChangeState(c.road[i]);
    // Set after the walk, since the earlier changes may have switched the icon themselves.
    m_Icon->SetVisible(true);
    SetHotPush(c.hotPush);
    m_States->ChangeState(c.road.back());
    EXPECT_EQ(m_Icon->IsVisible(), c.visibleAfter);
}

// Leaving IDLE for SHOP or PLAY hides the icon, while IDLE to WIN and PLAY to SHOP do not touch
// it. The last case shows that entering IDLE without a hot-push item does not hide an icon that is
// already visible.
INSTANTIATE_TEST_SUITE_P(
    Flow, PushIcon,
    ::testing::Values(
        IconCase{"IdleToShopHides", {GameState::IDLE, GameState::SHOP}, true, false},
        IconCase{"IdleToPlayHides", {GameState::IDLE, GameState::PLAY}, true, false},
        IconCase{"IdleToWinLeavesIt", {GameState::IDLE, GameState::WIN}, false, true},
        IconCase{"PlayToShopLeavesIt", {GameState::PLAY, GameState::SHOP}, false, true},
        IconCase{"ShopToIdleWithHotPush", {GameState::SHOP, GameState::IDLE}, true, true},
        IconCase{"ShopToIdleWithoutHotPush", {GameState::SHOP, GameState::IDLE}, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Complements the table above, where the icon starts visible: here it starts hidden, so entering
// IDLE has to switch it on, and does so only when the fake answers true.
TEST_F(GameStates, HiddenIconShowsOnIdleOnlyWithAHotPushItem) {
    for (bool hot : {false, true}) {
        Go({GameState::SHOP});
        m_Icon->SetVisible(false);
        SetHotPush(hot);
        m_States->ChangeState(GameState::IDLE);
        EXPECT_EQ(m_Icon->IsVisible(), hot) << "hot push " << hot;
    }
}

TEST_F(GameStates, NoIconIsFine) {
    m_States->PushIconItem.Reset();
    SetHotPush(true);
    // Passes both places that would use the icon: leaving IDLE for SHOP, and entering IDLE with a
    // hot-push item.
    Go({GameState::IDLE, GameState::SHOP, GameState::IDLE});
    EXPECT_EQ(m_States->CurrentState(), GameState::IDLE);
}

TEST_F(GameStates, TrySkinEndsOnShopAndWinOnly) {
    const std::vector<std::pair<GameState, bool>> cases = {
        {GameState::IDLE, true},   {GameState::PLAY, true},         {GameState::LOSE, true},
        {GameState::FINISH, true}, {GameState::SCRAPE_AGAIN, true}, {GameState::SHOP, false},
        {GameState::WIN, false}};
    for (const auto& [state, kept] : cases) {
        // From a state that differs from the one entered.
        m_States->ChangeState(state == GameState::MAINMENU ? GameState::PLAY : GameState::MAINMENU);
        // Set after the detour through MAINMENU, so only the change into the listed state can
        // clear it.
        m_TrySkin->IsTrySkin = true;
        m_States->ChangeState(state);
        EXPECT_EQ(m_TrySkin->IsTrySkin, kept) << GameStateName(state);
    }
}

TEST_F(GameStates, InstanceIsNullWithoutAManagerAndSilent) {
    engine::LogCapture capture;
    EXPECT_EQ(ScoreManager::Instance(), nullptr);
    EXPECT_EQ(capture.Entries().size(), 0u);
}

TEST_F(GameStates, TwoManagersWarnAndTheFirstIsKept) {
    auto& first = engine::GameObject::Create("Scores A").AddComponent<ScoreManager>();
    engine::GameObject::Create("Scores B").AddComponent<ScoreManager>();
    // Starts after both managers exist, so the warning it catches comes from the look-up and not
    // from their creation.
    engine::LogCapture capture;
    EXPECT_EQ(ScoreManager::Instance(), &first);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning,
                                 "Il y a plusieurs managers du meme type sur la scène : "
                                 "ScoreManager"));
    // Cached: the look-up (and its warning) happens once.
    capture.Clear();
    EXPECT_EQ(ScoreManager::Instance(), &first);
    EXPECT_EQ(capture.Entries().size(), 0u);
}

TEST_F(GameStates, DestroyedManagerIsLookedUpAgain) {
    auto& first = engine::GameObject::Create("Scores A").AddComponent<ScoreManager>();
    ASSERT_EQ(ScoreManager::Instance(), &first);
    // Destroys at once; no frame runs in this test to carry out a delayed destruction.
    engine::DestroyImmediate(first.gameObject());
    // The cached manager must not be handed out once destroyed, and this null answer must not
    // stick either, or the second manager would stay unfound.
    EXPECT_EQ(ScoreManager::Instance(), nullptr);
    auto& second = engine::GameObject::Create("Scores B").AddComponent<ScoreManager>();
    EXPECT_EQ(ScoreManager::Instance(), &second);
}

TEST_F(GameStates, SetActiveSwitchesTheManagersObject) {
    GameStateManager::SetActive(false);
    EXPECT_FALSE(m_States->gameObject().activeSelf());
    // This call has to reach a manager whose object is already inactive, otherwise it could not be
    // switched on again.
    GameStateManager::SetActive(true);
    EXPECT_TRUE(m_States->gameObject().activeSelf());
}

} // namespace
