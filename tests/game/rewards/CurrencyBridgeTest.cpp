// The coins the game credits reach the shop's coin collectible exactly once, whether they are
// mirrored before the shop's database is read, while its collectibles are still loading, or once
// the shop runs; and across a restart.
#include "engine/assets/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/flow/GameScript.h"
#include "game/publisher/KestrixSdk.h"
#include "game/rewards/CurrencyHelper.h"
#include "game/shop/ShopTestWorld.h"

namespace {

using namespace shoptest;

class CurrencyBridge : public ShopWorld {
protected:
    CurrencyHelper& NewHelper() {
        return engine::GameObject::Create("GameManager").AddComponent<CurrencyHelper>();
    }
    static int32_t Pending() {
        return engine::PlayerPrefs::GetInt(CurrencyHelper::PendingCurrencyKey(kCoins), 0);
    }
    // Reads the database without attaching the patches, as a start-up in the middle of it.
    void ReadDatabaseOnly() {
        WriteContent();
        engine::Resources::SetRoots({AssetsRoot(),
                                     std::filesystem::path(WOODCURL_SOURCE_DIR) / "assets",
                                     std::filesystem::path(WOODCURL_BIN_DIR) / "generated"});
        Database::SetProgressFolder(m_Folder / "data");
        Database::Initialize();
    }
    static void AttachPatches() {
        using OrvanePackages::Tech::Structure::FabricPatch;
        FabricFacade::AttachPatch(
            FabricPatch::Create<OrvanePackages::Tool::Collectible::CollectiblePatch>());
        FabricFacade::AttachPatch(FabricPatch::Create<OrvanePackages::Tech::Trade::TradePatch>());
        FabricFacade::AttachPatch(FabricPatch::Create<OrvanePackages::Meta::Shop::ShopPatch>());
    }
};

TEST_F(CurrencyBridge, CoinsMirroredBeforeDuringAndAfterTheDatabaseIsReadArriveOnce) {
    CurrencyHelper& helper = NewHelper();
    helper.AddMoney(10); // no database yet
    EXPECT_EQ(Pending(), 10);

    ReadDatabaseOnly(); // the helper is bound now; the collectibles are not there yet
    helper.AddMoney(5);
    EXPECT_EQ(Pending(), 15);

    AttachPatches(); // the collectibles load and take what waited
    EXPECT_DOUBLE_EQ(Amount(kCoins), 15);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(CurrencyHelper::PendingCurrencyKey(kCoins)));
    EXPECT_EQ(helper.collectibleViewModel, &Collectibles());

    helper.AddMoney(20); // straight into the shop
    EXPECT_DOUBLE_EQ(Amount(kCoins), 35);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(CurrencyHelper::PendingCurrencyKey(kCoins)));

    // A gain stored while the shop ran but before a helper heard of it is taken in once.
    engine::PlayerPrefs::SetInt(CurrencyHelper::PendingCurrencyKey(kCoins), 3);
    CurrencyHelper& late = NewHelper();
    EXPECT_DOUBLE_EQ(Amount(kCoins), 38);
    late.AddMoney(2);
    EXPECT_DOUBLE_EQ(Amount(kCoins), 40);

    // A restart counts nothing twice.
    Reopen();
    EXPECT_DOUBLE_EQ(Amount(kCoins), 40);
    Reopen();
    EXPECT_DOUBLE_EQ(Amount(kCoins), 40);
}

TEST_F(CurrencyBridge, TheGameControllersGainsReachTheShopThroughTheHelper) {
    Open();
    engine::PlayerPrefs::SetInt("Level", 5);
    engine::GameObject::Create(KestrixSdk::c_ObjectName).AddComponent<KestrixSdk>();
    ASSERT_NE(engine::SceneManager::LoadSceneNow("Main"), nullptr);
    Frames(1);
    GameScript* game = GameScript::Instance();
    ASSERT_TRUE(game);
    auto* helper = game->GetComponent<CurrencyHelper>();
    ASSERT_TRUE(helper);
    EXPECT_EQ(helper->id, kCoins) << "the scene's helper mirrors into the coin collectible";
    EXPECT_EQ(helper->collectibleViewModel, &Collectibles());
    game->SetCredits(game->Credits() + 70);
    game->SetCredits(game->Credits() - 30); // a loss is not mirrored
    game->SetCredits(game->Credits() + 5);
    EXPECT_DOUBLE_EQ(Amount(kCoins), 75);
    EXPECT_EQ(Pending(), 0);
    PressKey(engine::KeyCode::K); // the development unit: the shop's coins only
    EXPECT_DOUBLE_EQ(Amount(kCoins), 76);
    EXPECT_EQ(game->Credits(), 45);

    // A payment in the shop lowers the balance the screens show, never below 0.
    Collectibles().Collect(kCoins, -20);
    EXPECT_EQ(game->Credits(), 25);
    EXPECT_DOUBLE_EQ(Amount(kCoins), 56) << "and is not mirrored back";
    Collectibles().Collect(kCoins, -50);
    EXPECT_EQ(game->Credits(), 0);
    EXPECT_DOUBLE_EQ(Amount(kCoins), 6);
}

} // namespace
