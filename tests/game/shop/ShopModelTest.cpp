// The shop's model as the screen drives it: prices that grow with purchases, purchases that
// charge only what can be paid and unlock the pre-drawn item, the tabs and pages, the chosen
// skin per tag, the reward pack, the time counters, and coins mirrored before the shop loaded.
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/shop/ShopTestWorld.h"
#include "game/shop/TimeManager.h"

#include <cmath>

namespace {

using namespace shoptest;

// Gives these tests a suite name of their own and adds nothing to ShopWorld. Each test calls Open
// itself, after any edit to the content it needs.
class ShopModel : public ShopWorld {};

TEST_F(ShopModel, EveryPurchaseInAPageRaisesItsPriceByTheMultiplierPart) {
    Open();
    Give(1000);
    Category& wood = Page(kWood);
    std::vector<double> prices;
    // Oak is owned from the start, so two of Wood's three items are locked and the loop runs
    // twice. The price is read before Buy because a purchase raises the next one: 100 plus 0.5 *
    // 100 for each purchase done gives 100, then 150, then 200.
    while (wood.HasNext()) {
        prices.push_back(Price(wood));
        ASSERT_TRUE(Buy(wood));
    }
    EXPECT_EQ(prices, (std::vector<double>{100, 150}));
    EXPECT_DOUBLE_EQ(Price(wood), 200); // the price a third purchase would have
    EXPECT_DOUBLE_EQ(Amount(kCoins), 1000 - 100 - 150);
    EXPECT_EQ(wood.NumberOfPurchaseDone(), 2);
    EXPECT_EQ(TheShop().NumberOfPurchaseDone(), 2);
    // A multiplier of 1 keeps the price.
    Category& iron = Page(kIronPage);
    // Iron's record sets no multiplier, which counts as 1, so the price is still 250 after a
    // purchase. The 750 coins left from above cover it.
    ASSERT_TRUE(Buy(iron));
    EXPECT_DOUBLE_EQ(Price(iron), 250);
}

TEST_F(ShopModel, APurchaseThatCannotBePaidOrHasNoPriceChargesNothing) {
    // Prices are matched to pages by position, so both arrays are replaced together. Leaving
    // kGoldPage out makes a page without a price. The edit has to come before Open, which writes
    // the content to disk.
    json& trade = content["TradeInfo"]["records"][0];
    trade["convertibleRef"] = {kWood, kIronPage};
    trade["conversionRate"] = {100, 250};
    Open();
    struct Case {
        const char* what;
        double coins;
        int32_t page;
    };
    for (const Case& c : {Case{"one coin short", 99, kWood}, Case{"no coins", 0, kIronPage},
                          Case{"no trade record prices it", 10000, kGoldPage}}) {
        // Sets the balance to exactly c.coins whatever the last case left: going from 99 to 0 is a
        // delta of -99, from 0 to 10000 one of +10000.
        Collectibles().FindWithConfigId(kCoins)->CollectDelta(c.coins - Amount(kCoins), true);
        Category& page = Page(c.page);
        const int32_t next = page.next->Id();
        EXPECT_FALSE(Trade().CanAfford(kCoins, page.Id(), 1, ShopWorld::PriceOf(page))) << c.what;
        EXPECT_FALSE(Buy(page)) << c.what;
        EXPECT_DOUBLE_EQ(Amount(kCoins), c.coins) << c.what;
        EXPECT_EQ(page.next->Id(), next) << c.what;
        EXPECT_EQ(page.NumberOfPurchaseDone(), 0) << c.what;
    }
    // A page that no trade record prices is quoted as NaN, not as 0, so it cannot be taken for a
    // free one.
    EXPECT_TRUE(std::isnan(Price(Page(kGoldPage))));
}

TEST_F(ShopModel, CurrencyNeverGoesBelowZero) {
    Open();
    Give(120);
    // Collect takes the whole amount or nothing: -121 against 120 coins is refused and the balance
    // stays, while -120 could be paid exactly.
    EXPECT_FALSE(Collectibles().Collect(kCoins, -121));
    EXPECT_DOUBLE_EQ(Amount(kCoins), 120);
    EXPECT_FALSE(Collectibles().CanAfford(kCoins, -121));
    EXPECT_TRUE(Collectibles().CanAfford(kCoins, -120));
    // A soft collect is bounded instead of refused.
    Collectibles().FindWithConfigId(kCoins)->CollectDelta(-500, true);
    EXPECT_DOUBLE_EQ(Amount(kCoins), 0);
    EXPECT_FALSE(Buy(Page(kWood)));
    EXPECT_DOUBLE_EQ(Amount(kCoins), 0);
}

TEST_F(ShopModel, APurchaseUnlocksThePreDrawnItemAndDrawsTheNextAmongTheLockedOnes) {
    // Which item is drawn depends on the random state, so several seeds are tried. Each round
    // disposes of the old world and then deletes the data folder, in that order, so that no saved
    // purchase or drawn item reaches the next seed.
    for (int32_t seed : {1, 2, 3, 4, 5, 6}) {
        SCOPED_TRACE(seed);
        engine::Random::InitState(seed);
        FabricFacade::Dispose();
        Database::Dispose();
        std::filesystem::remove_all(ProgressFile().parent_path());
        Open();
        Give(1000);
        Category& wood = Page(kWood);
        ASSERT_TRUE(wood.next);
        EXPECT_NE(wood.next->Id(), kOak) << "owned from the start";
        // The id is copied before buying, because Buy moves this item to last and puts a new draw
        // in next.
        const int32_t drawn = wood.next->Id();
        ASSERT_TRUE(Buy(wood));
        EXPECT_TRUE(Collectibles().FindWithConfigId(drawn)->IsMaxedOut());
        EXPECT_EQ(wood.last->Id(), drawn);
        ASSERT_TRUE(wood.next);
        EXPECT_NE(wood.next->Id(), drawn);
        EXPECT_FALSE(wood.next->IsMaxedOut());
        ASSERT_TRUE(Buy(wood));
        // Everything owned: nothing left to draw, and a purchase charges nothing.
        EXPECT_FALSE(wood.next);
        const double coins = Amount(kCoins);
        EXPECT_FALSE(Buy(wood));
        EXPECT_DOUBLE_EQ(Amount(kCoins), coins);
    }
}

TEST_F(ShopModel, ThePreDrawnItemSurvivesARestart) {
    Open();
    const int32_t drawn = Page(kWood).next->Id();
    for (int i = 0; i < 5; ++i) {
        // A different seed before each restart gives a redraw five chances to pick the other
        // locked item and be noticed.
        engine::Random::InitState(100 + i); // a restart draws nothing new
        Reopen();
        EXPECT_EQ(Page(kWood).next->Id(), drawn);
    }
    // A saved next that is owned already (or gone) is drawn anew.
    FabricFacade::Dispose();
    // The live database is disposed of before its progress file is edited, so nothing in memory
    // can overwrite the change. Open then loads the edited file.
    Database::Dispose();
    json saved = json::parse(gametest::ReadText(ProgressFile()));
    for (json& p : saved["CategoryProgress"])
        if (p["configId"] == kWood) p["nextId"] = kOak;
    // Oak has a base amount of 1 and is owned already, so it is not a valid next item. Loading
    // replaces it without logging a warning.
    gametest::WriteText(ProgressFile(), saved.dump());
    Open();
    ASSERT_TRUE(Page(kWood).next);
    EXPECT_NE(Page(kWood).next->Id(), kOak);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(ShopModel, ACategoryListedTwiceIsListedTwice) {
    // The list keeps its order and its duplicates: four ids give three entries, because 999
    // matches no category. Both Wood entries point to the same Category object, so they share
    // purchases and price.
    content["ShopConfig"]["records"][0]["categoryIds"] = {kWood, kIronPage, kWood, 999};
    Open();
    const auto& list = TheShop().fullCategoryList;
    ASSERT_EQ(list.size(), 3u) << "an id without a category is skipped";
    EXPECT_EQ(list[0], &Page(kWood));
    EXPECT_EQ(list[1], &Page(kIronPage));
    EXPECT_EQ(list[2], &Page(kWood));
}

TEST_F(ShopModel, OpeningATabListsItsPagesAndShowsThePageWithOwnedItems) {
    Open();
    Shop& shop = TheShop();
    std::vector<std::pair<Category*, Category*>> changes;
    shop.categoryChanged.Add(this, [&](Category* from, Category* to) {
        changes.push_back({from, to});
    });
    EXPECT_EQ(shop.Page(), nullptr);
    shop.Show();
    EXPECT_EQ(shop.category, &Page(kWood));
    EXPECT_EQ(shop.Pages, (std::vector<Category*>{&Page(kWood)}));

    shop.SetCategory(kIronPage);
    EXPECT_EQ(shop.Pages, (std::vector<Category*>{&Page(kIronPage), &Page(kGoldPage)}));
    EXPECT_EQ(shop.SubTagIndex, 0);
    // A page with an owned item is the one shown, over the first page.
    Collectibles().FindWithConfigId(kGold)->CollectDelta(1);
    shop.SetCategory(kIronPage);
    EXPECT_EQ(shop.SubTagIndex, 1);
    EXPECT_EQ(shop.Page(), &Page(kGoldPage));
    shop.ChangePage(0);
    EXPECT_EQ(shop.Page(), &Page(kIronPage));

    shop.SetCategory(-1);
    EXPECT_EQ(shop.category, nullptr);
    EXPECT_TRUE(shop.Pages.empty());
    // Show and the three SetCategory calls are the steps that set a category. The first and last
    // changes are checked by value, with a null pointer standing for no category on either side.
    ASSERT_EQ(changes.size(), 4u);
    EXPECT_EQ(changes[0], std::make_pair(static_cast<Category*>(nullptr), &Page(kWood)));
    EXPECT_EQ(changes[3], std::make_pair(&Page(kIronPage), static_cast<Category*>(nullptr)));
    // The handler refers to the local vector, so it must be removed before the test returns; the
    // shop itself lives on until TearDown.
    shop.categoryChanged.Remove(this);
}

TEST_F(ShopModel, EveryTagStartsWithAnOwnedItemChosenAndAChoiceIsKept) {
    Open();
    EXPECT_EQ(TheShop().GetCurrentlyUsedCollectibleFor(kWoodTab)->Id(), kOak);
    EXPECT_EQ(TheShop().GetCurrentlyUsedCollectibleFor(kMetalTab), nullptr) << "nothing owned";
    Give(1000);
    Category& wood = Page(kWood);
    const int32_t drawn = wood.next->Id();
    ASSERT_TRUE(Buy(wood));
    // Buying alone is not what this test relies on: the bought item is selected explicitly, and
    // that choice has to come back from the progress file.
    wood.SelectCollectible(wood.last);
    Reopen();
    EXPECT_EQ(TheShop().GetCurrentlyUsedCollectibleFor(kWoodTab)->Id(), drawn);
}

TEST_F(ShopModel, TheRewardPackGrantsItsContentPerUnit) {
    Open();
    TheShop().IncreaseRvWatchedCount();
    // A pack unit holds 30 coins, so two units give 60, and the pack's own amount becomes 2. After
    // the restart the balance is still 60, which shows that loading the owned packs does not pay
    // them out again.
    EXPECT_TRUE(Collectibles().Collect(TheShop().RewardPackId(), 2));
    EXPECT_DOUBLE_EQ(Amount(kCoins), 60);
    EXPECT_DOUBLE_EQ(Amount(kPack), 2);
    Reopen();
    EXPECT_DOUBLE_EQ(Amount(kCoins), 60);
    EXPECT_EQ(TheShop().RewardedVideoWatched(), 1);
}

TEST_F(ShopModel, TheShopCountsItsOpeningsAndTheSecondsSpentInIt) {
    engine::GameObject::Create("Times").AddComponent<OrvanePackages::Tech::Times::TimeManager>();
    Open();
    Shop& shop = TheShop();
    shop.Show();
    Seconds(2.5f);
    // Whole seconds are counted: 2 of the first 2.5, none while hidden, then 1 of the last 1.1,
    // for a total of 3. The count of the last opening starts again from 0 at each Show, while the
    // total goes on.
    EXPECT_EQ(shop.TotalSecondSpentInShop(), 2);
    EXPECT_EQ(shop.LastOpeningTotalSecondSpentInShop(), 2);
    shop.Hide();
    Seconds(3.0f);
    EXPECT_EQ(shop.TotalSecondSpentInShop(), 2) << "closed: not counting";
    shop.Show();
    EXPECT_EQ(shop.LastOpeningTotalSecondSpentInShop(), 0);
    Seconds(1.1f);
    shop.Hide();
    EXPECT_EQ(shop.ModuleOpenCount(), 2);
    Reopen();
    EXPECT_EQ(TheShop().TotalSecondSpentInShop(), 3);
    EXPECT_EQ(TheShop().ModuleOpenCount(), 2);
}

TEST_F(ShopModel, MirroredCoinsAreAddedOnceWhenTheShopLoadsOrOpens) {
    // The key is the prefix followed by the currency's id, here 1 for coins. The checks below
    // spell it out as PendingCurrency1, so a changed prefix would fail the test.
    engine::PlayerPrefs::SetInt(std::string(CollectibleViewModel::c_PendingCurrencyPrefix) + "1",
                                340);
    Open();
    EXPECT_DOUBLE_EQ(Amount(kCoins), 340);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("PendingCurrency1"));
    // The key is removed once its coins are added, so a restart finds nothing to add and 340 does
    // not become 680.
    Reopen();
    EXPECT_DOUBLE_EQ(Amount(kCoins), 340);
    // Mirrored while the game runs: the shop takes them when it opens.
    engine::PlayerPrefs::SetInt("PendingCurrency1", 60);
    TheShop().Show();
    EXPECT_DOUBLE_EQ(Amount(kCoins), 400);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("PendingCurrency1"));
}

TEST_F(ShopModel, ResettingTheShopLocksEverythingAgain) {
    Open();
    Give(1000);
    ASSERT_TRUE(Buy(Page(kWood)));
    TheShop().Reset();
    EXPECT_EQ(Page(kWood).NumberOfPurchaseDone(), 0);
    EXPECT_DOUBLE_EQ(Price(Page(kWood)), 100);
    EXPECT_TRUE(Collectibles().FindWithConfigId(kOak)->IsMaxedOut()) << "owned from the start";
    // The draw decides whether the purchase unlocked Birch or Ash, so both are checked. Oak stays
    // owned because its record gives it a base amount.
    EXPECT_FALSE(Collectibles().FindWithConfigId(kBirch)->IsMaxedOut());
    EXPECT_FALSE(Collectibles().FindWithConfigId(kAsh)->IsMaxedOut());
    EXPECT_TRUE(Page(kWood).next);
}

} // namespace
