// The shop screen on the real template: the price shown for each purchase, a price that
// cannot be paid or is not defined, the buy button once a page or the whole tab is owned, a
// category listed twice, the roulette that ends on the pre-drawn item and gives input back,
// the last locked item of a page, the preview's pop and its missing template, a tab with
// nothing owned, and the page dots of one-page and two-page tabs.
#include "game/shop/ShopView.h"
#include "engine/assets/Resources.h"
#include "engine/reflect/Instantiate.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "game/shop/ButtonRV.h"
#include "game/shop/ScrollRectDots.h"
#include "game/shop/ShopStats.h"
#include "game/shop/ShopTestWorld.h"
#include "game/shop/TimeManager.h"

#include <algorithm>

namespace {

using namespace shoptest;
using OrvanePackages::Meta::Shop::CollectibleTile;
using OrvanePackages::Meta::Shop::ScrollRectDots;
using OrvanePackages::Meta::Shop::ShopView;
using OrvanePackages::Meta::Shop::SubTagView;

constexpr int32_t kElm = 14, kYew = 15; // two more items of the Wood page when asked for

// Puts the game's shop screen on top of ShopWorld. Tests call OpenScreen, then OpenTab, act
// through the screen's own methods and toggles, and compare what the widgets show with what the
// model holds.
class ShopScreen : public ShopWorld {
protected:
    // The database of the fixture, then the screen of the game under a canvas.
    void OpenScreen() {
        // Comes first because Open sets the resource roots through which the template below is
        // found, and creates the shop that the screen shows.
        Open();
        engine::GameObject::Create("Times")
            .AddComponent<OrvanePackages::Tech::Times::TimeManager>();
        auto& canvas =
            engine::GameObject::Create("Canvas", std::make_unique<engine::ui::RectTransform>());
        canvas.AddComponent<engine::ui::Canvas>();
        canvas.AddComponent<engine::ui::CanvasScaler>();
        engine::GameObject::Create("EventSystem").AddComponent<engine::ui::EventSystem>();
        engine::GameObject* holder = engine::Resources::LoadTemplate("Views/ShopHolderView");
        // A failed ASSERT returns from this helper and not from the test, which is why callers
        // wrap OpenScreen in ASSERT_NO_FATAL_FAILURE.
        ASSERT_NE(holder, nullptr);
        engine::GameObject& made = engine::Instantiate(*holder, &canvas.transform(), false);
        // The argument true includes inactive children, so the screen is found even while it is
        // hidden.
        screen = made.GetComponentInChildren<ShopView>(true);
        ASSERT_NE(screen, nullptr);
        Frames(1);
    }
    // Opens the shop on a tab and lets the screen fade in.
    void OpenTab(int32_t tab) {
        TheShop().Show();
        // Show already opens the shop on Wood, the first category listed, so only other tabs need
        // to be set.
        if (tab != kWood) TheShop().SetCategory(tab);
        Seconds(0.5f);
    }
    // Raises the locked items of the Wood page from two to four, so that a roulette has more to
    // pass over. Call it before OpenScreen, as the content is written to disk there.
    void AddWoodItems() {
        auto& items = content["CollectibleConfig"]["records"];
        for (int32_t id : {kElm, kYew})
            items.push_back({{"id", id},
                             {"name", "skin " + std::to_string(id)},
                             {"maxAmount", 1},
                             {"labels", {kWoodTab}},
                             {"icon", "Coin"},
                             {"color", "#FF0000"}});
        // The first category record is Wood; its list is replaced as a whole, with Oak still in
        // front.
        content["CategoryConfig"]["records"][0]["collectibles"] = {kOak, kBirch, kAsh, kElm, kYew};
    }
    // Changes one field of a collectible's record before the world is opened. An id that matches
    // no record changes nothing and reports nothing.
    void SetItem(int32_t id, const char* key, const json& value) {
        for (auto& item : content["CollectibleConfig"]["records"])
            if (item["id"] == id) item[key] = value;
    }

    std::string PriceShown() const { return screen->ButtonPaymentText()->text(); }
    // A hidden button and a disabled one both count as unusable, so a false result does not tell
    // which of the two it is.
    bool BuyUsable() const {
        return screen->buttonPayment->gameObject().activeInHierarchy() &&
               screen->buttonPayment->IsInteractable();
    }
    // Runs frames until the roulette has ended (at most 10 s).
    void FinishRoulette() {
        for (int i = 0; i < 600 && screen->RouletteRunning(); ++i)
            Frames(1);
        // The loop also stops after 600 frames, so this check tells a finished roulette from one
        // that hangs.
        ASSERT_FALSE(screen->RouletteRunning());
    }
    // Returns the first tile with the id, or null. When a category is listed twice, its items have
    // a tile on each of its pages.
    CollectibleTile* TileOf(int32_t id) const {
        for (CollectibleTile* tile : screen->GetComponentsInChildren<CollectibleTile>())
            if (tile->Id() == id) return tile;
        return nullptr;
    }
    // Looks over the tiles of every active page, so an id appears twice if its tiles are on in two
    // pages. Tests compare the whole list to prove that exactly one tile is on.
    std::vector<int32_t> SelectedTiles() const {
        std::vector<int32_t> on;
        for (CollectibleTile* tile : screen->GetComponentsInChildren<CollectibleTile>())
            if (tile->toggle && tile->toggle->isOn()) on.push_back(tile->Id());
        return on;
    }
    int ActivePages() const {
        int n = 0;
        for (SubTagView* page : screen->GetComponentsInChildren<SubTagView>())
            n += page->IsActive() ? 1 : 0;
        return n;
    }
    void WriteStandIn() {
        std::filesystem::create_directories(AssetsRoot() / "templates" / "test");
        // Goes under the fixture's own assets, the first resource root. An item refers to it as
        // "test/StandIn", without the templates folder and the extension.
        gametest::WriteText(AssetsRoot() / "templates" / "test" / "StandIn.json",
                            R"({"name": "StandIn", "children": [{"name": "Blade"}]})");
    }

    // A fresh world and data folder for the next case of a table.
    void NextCase() {
        // GoogleTest runs SetUp and TearDown once per test, so a table of cases has to call them
        // between its rows. The files are deleted while no world is running. SetUp also puts the
        // default content back, so a case must make its edits after this call.
        TearDown();
        std::filesystem::remove_all(m_Folder / "data");
        std::filesystem::remove(m_Folder / "prefs.sqlite");
        std::filesystem::remove(m_Folder / "analytics.jsonl");
        // The counter is static and would otherwise carry purchases over from the case before.
        OrvanePackages::Meta::Shop::ShopStats::purchases = 0;
        SetUp();
    }

    // Set by OpenScreen and owned by the scene, not by the fixture. After NextCase it must not be
    // used until OpenScreen has run again.
    ShopView* screen = nullptr;
};

TEST_F(ShopScreen, EachPurchaseShowsTheNextPriceAndTheLastOneOwnsThePage) {
    ASSERT_NO_FATAL_FAILURE(OpenScreen());
    Give(1000);
    OpenTab(kWood);
    // 100 at first, 1.5 times the base more for each purchase: 100, 150, 200.
    EXPECT_EQ(PriceShown(), "100");
    EXPECT_TRUE(BuyUsable());
    // The payment follows the roulette, so the coins are checked only once it has finished: 1000 -
    // 100 leaves 900, and the second purchase at 150 leaves 750.
    screen->PlayCollect(); // two locked items: the roulette
    ASSERT_NO_FATAL_FAILURE(FinishRoulette());
    EXPECT_DOUBLE_EQ(Amount(kCoins), 900);
    EXPECT_EQ(PriceShown(), "150");
    // With one locked item left the next one is certain. Its id is read now because the purchase
    // below empties next.
    const int32_t last = Page(kWood).next->Id();
    screen->PlayCollect(); // one locked item left: bought at once
    EXPECT_FALSE(screen->RouletteRunning());
    EXPECT_DOUBLE_EQ(Amount(kCoins), 750);
    // The price goes on to 200 although nothing is left to buy; the button is what tells the
    // player that the tab is complete.
    EXPECT_EQ(PriceShown(), "200");
    EXPECT_EQ(OrvanePackages::Meta::Shop::ShopStats::purchases, 2);

    // The page is owned: its last tile shows its item, can be chosen and is chosen.
    CollectibleTile* tile = TileOf(last);
    ASSERT_NE(tile, nullptr);
    EXPECT_NE(tile->collectibleIcon->sprite, tile->defaultSprite);
    EXPECT_TRUE(tile->toggle->interactable());
    EXPECT_EQ(SelectedTiles(), std::vector<int32_t>{last});
    EXPECT_EQ(Page(kWood).UsedCollectibleId(), last);
    EXPECT_TRUE(screen->preview2D->gameObject().activeSelf()) << "no template: its icon shows";
    EXPECT_FALSE(BuyUsable()) << "nothing left to unlock in the tab";
}

TEST_F(ShopScreen, APriceThatCannotBePaidOrIsNotDefinedChargesNothing) {
    struct Case {
        const char* what;
        bool priced;
        double coins;
        const char* shown;
    };
    for (const Case& c : {Case{"too few coins", true, 99, "100"},
                          Case{"no trade record prices the page", false, 1000, "0"}}) {
        SCOPED_TRACE(c.what);
        NextCase();
        if (!c.priced) {
            // The two arrays are matched by position, so Wood is taken out of both. The model
            // quotes NaN for such a page, and the screen must show it as "0" with the button off.
            content["TradeInfo"]["records"][0]["convertibleRef"] = {kIronPage, kGoldPage};
            content["TradeInfo"]["records"][0]["conversionRate"] = {250, 500};
        }
        ASSERT_NO_FATAL_FAILURE(OpenScreen());
        Give(c.coins);
        OpenTab(kWood);
        EXPECT_EQ(PriceShown(), c.shown);
        EXPECT_FALSE(BuyUsable());
        // Calls the purchase directly, past the disabled button, to show that the refusal does not
        // depend on the button alone.
        screen->Collect();
        EXPECT_DOUBLE_EQ(Amount(kCoins), c.coins);
        EXPECT_EQ(Page(kWood).NumberOfPurchaseDone(), 0);
    }
}

TEST_F(ShopScreen, TheBuyButtonOfAnOwnedPageTurnsToThePageWithSomethingLeft) {
    struct Case {
        const char* what;
        bool goldOwned;
        int32_t pageAfter;
        bool usable;
    };
    for (const Case& c : {Case{"gold left on the second page", false, 1, true},
                          Case{"the whole tab owned", true, 0, false}}) {
        SCOPED_TRACE(c.what);
        NextCase();
        // A base amount of 1 makes both Iron items owned from the start, so page 0 has nothing
        // left to sell.
        SetItem(kIron, "baseAmount", 1);
        SetItem(kTin, "baseAmount", 1);
        if (c.goldOwned) SetItem(kGold, "baseAmount", 1);
        ASSERT_NO_FATAL_FAILURE(OpenScreen());
        Give(1000);
        OpenTab(kIronPage);
        ASSERT_EQ(screen->scrollRect->CurrentPage, 0) << "the Iron page, where items are owned";
        // With Gold still locked the press scrolls to page 1, where 1000 coins cover its price of
        // 500 and the button stays usable. With Gold owned too there is no page to turn to, so
        // page 0 stays and the button is off.
        screen->PlayCollect();
        Seconds(1.0f);
        EXPECT_EQ(screen->scrollRect->CurrentPage, c.pageAfter);
        EXPECT_DOUBLE_EQ(Amount(kCoins), 1000) << "a press that turns the page buys nothing";
        EXPECT_EQ(BuyUsable(), c.usable);
    }
}

TEST_F(ShopScreen, ACategoryListedTwiceIsTwoPagesBoughtOnce) {
    // Both Wood entries give a page of their own but share one Category. One purchase must
    // therefore charge 100 once and count once, even though two pages show the result.
    content["ShopConfig"]["records"][0]["categoryIds"] = {kWood, kWood, kIronPage, kGoldPage};
    ASSERT_NO_FATAL_FAILURE(OpenScreen());
    Give(1000);
    OpenTab(kWood);
    EXPECT_EQ(ActivePages(), 2);
    screen->PlayCollect();
    ASSERT_NO_FATAL_FAILURE(FinishRoulette());
    EXPECT_DOUBLE_EQ(Amount(kCoins), 900);
    EXPECT_EQ(Page(kWood).NumberOfPurchaseDone(), 1);
    ASSERT_NE(Page(kWood).last, nullptr);
    EXPECT_EQ(SelectedTiles(), std::vector<int32_t>{Page(kWood).last->Id()})
        << "one tile on, on the page shown";
}

TEST_F(ShopScreen, TheRouletteEndsOnTheDrawnItemAndGivesInputBack) {
    struct Case {
        const char* what;
        bool coinsSpentMeanwhile;
    };
    for (const Case& c :
         {Case{"the purchase goes through", false}, Case{"the coins went meanwhile", true}}) {
        SCOPED_TRACE(c.what);
        NextCase();
        AddWoodItems();
        ASSERT_NO_FATAL_FAILURE(OpenScreen());
        // Exactly the first price, so the purchase succeeds with nothing to spare and fails if the
        // coins are touched in between.
        Give(100);
        OpenTab(kWood);
        // The winner is known before the roulette starts; the animation only has to end on it.
        const int32_t drawn = Page(kWood).next->Id();
        screen->PlayCollect();
        ASSERT_TRUE(screen->RouletteRunning());
        EXPECT_FALSE(screen->GetComponent<engine::ui::CanvasGroup>()->interactable());
        EXPECT_FALSE(screen->scrollRect->m_Interactable);
        std::vector<int32_t> highlighted;
        // Starting from Oak keeps the tile chosen at opening out of the list. Later entries are
        // added when the single lit tile changes, so a tile that stays on for many frames counts
        // once.
        int32_t shown = kOak; // chosen when the tab opened
        for (int i = 0; i < 600 && screen->RouletteRunning(); ++i) {
            Frames(1);
            const auto on = SelectedTiles();
            if (on.size() == 1 && on[0] != shown) highlighted.push_back(shown = on[0]);
            if (screen->RouletteRunning())
                EXPECT_EQ(Page(kWood).UsedCollectibleId(), kOak) << "highlights choose nothing";
            // Takes the coins away halfway, which works because nothing has been charged yet. The
            // payment at the end is then refused and the item stays locked, but input must come
            // back all the same.
            if (c.coinsSpentMeanwhile && i == 30) Give(-100);
        }
        ASSERT_FALSE(screen->RouletteRunning());
        EXPECT_GT(highlighted.size(), 3u) << "it went over the locked items";
        for (int32_t id : highlighted)
            EXPECT_NE(id, kOak) << "only locked items are highlighted";
        EXPECT_EQ(highlighted.back(), drawn) << "and stopped on the drawn one";
        EXPECT_TRUE(screen->GetComponent<engine::ui::CanvasGroup>()->interactable());
        EXPECT_TRUE(screen->scrollRect->m_Interactable);
        if (c.coinsSpentMeanwhile) {
            // The page's amount counts its purchases, so 0 here means that the refused payment
            // left no trace on the page or on the drawn item.
            EXPECT_DOUBLE_EQ(Page(kWood).Amount(), 0);
            EXPECT_EQ(Collectibles().FindWithConfigId(drawn)->Amount(), 0);
        } else {
            EXPECT_DOUBLE_EQ(Amount(kCoins), 0);
            EXPECT_EQ(Collectibles().FindWithConfigId(drawn)->Amount(), 1);
            EXPECT_EQ(Page(kWood).UsedCollectibleId(), drawn);
        }
    }
}

TEST_F(ShopScreen, ThePreviewPopsFromNothingThenFromFourFifths) {
    WriteStandIn();
    SetItem(kOak, "prefab", "test/StandIn");
    SetItem(kBirch, "prefab", "test/StandIn");
    // Birch must be owned, or its tile could not be chosen for the second pop.
    SetItem(kBirch, "baseAmount", 1);
    ASSERT_NO_FATAL_FAILURE(OpenScreen());
    // OpenTab is not used here: its half second would outlast the first pop of 0.2 s.
    TheShop().Show();
    Frames(1);
    ASSERT_NE(screen->PreviewInstance(), nullptr);
    EXPECT_TRUE(screen->preview3D->activeSelf());
    EXPECT_FALSE(screen->preview2D->gameObject().activeSelf());
    EXPECT_EQ(screen->PreviewInstance()->layer, screen->preview3D->layer)
        << "seen by the preview's camera only";
    // The first pop: from zero over 0.2 s, t squared.
    ASSERT_NE(screen->PopTimer(), nullptr);
    EXPECT_FLOAT_EQ(screen->PopTimer()->Duration(), 0.2f);
    Seconds(0.1f);
    // The progress is read from the timer, so the check does not depend on where the frames fall.
    // Halfway, t = 0.5 gives a scale of 0.25.
    const float t = screen->PopTimer()->PastNormalized();
    EXPECT_NEAR(screen->PreviewInstance()->transform().localScale().x, t * t, 1e-4f);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(screen->PreviewInstance()->transform().localScale().x, 1.0f);

    // Another item replaces it: from 0.8 over 0.6 times the fade.
    engine::GameObject* first = screen->PreviewInstance();
    // Switching the toggle on stands for a tap on the tile. The old preview is replaced by a new
    // object, which already starts at four fifths of its size.
    TileOf(kBirch)->toggle->SetIsOn(true);
    Frames(1);
    ASSERT_NE(screen->PreviewInstance(), first);
    EXPECT_FLOAT_EQ(screen->PopTimer()->Duration(), 0.6f * screen->fadingDuration);
    EXPECT_GE(screen->PreviewInstance()->transform().localScale().x, 0.8f);
    EXPECT_LT(screen->PreviewInstance()->transform().localScale().x, 1.0f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(screen->PreviewInstance()->transform().localScale().x, 1.0f);
    EXPECT_EQ(Page(kWood).UsedCollectibleId(), kBirch);
}

TEST_F(ShopScreen, AMissingTemplateShowsTheIconAndIsToldOnce) {
    // Both items name the same template, which no file provides. It is asked for three times, when
    // the tab opens on Oak, then for Birch, then for Oak again, and must be reported once.
    SetItem(kOak, "prefab", "test/NotYetMade");
    SetItem(kBirch, "prefab", "test/NotYetMade");
    SetItem(kBirch, "baseAmount", 1);
    ASSERT_NO_FATAL_FAILURE(OpenScreen());
    OpenTab(kWood);
    TileOf(kBirch)->toggle->SetIsOn(true);
    TileOf(kOak)->toggle->SetIsOn(true);
    EXPECT_EQ(screen->PreviewInstance(), nullptr);
    EXPECT_FALSE(screen->preview3D->activeSelf());
    EXPECT_TRUE(screen->preview2D->gameObject().activeSelf());
    // Counts the warnings that name this template and lets others pass.
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [](const std::string& w) {
                                return w.find("templates/test/NotYetMade") != std::string::npos;
                            }),
              1);
}

TEST_F(ShopScreen, ATabWithNothingOwnedClearsTheChoiceAndBothPreviews) {
    ASSERT_NO_FATAL_FAILURE(OpenScreen());
    OpenTab(kWood);
    ASSERT_EQ(SelectedTiles(), std::vector<int32_t>{kOak});
    // Nothing in the Metal tab is owned, so there is no item to select or preview, and the id 0
    // stands for no choice.
    TheShop().SetCategory(kIronPage);
    Frames(1);
    EXPECT_TRUE(SelectedTiles().empty());
    EXPECT_FALSE(screen->preview3D->activeSelf());
    EXPECT_FALSE(screen->preview2D->gameObject().activeSelf());
    EXPECT_EQ(Page(kIronPage).UsedCollectibleId(), 0);
    EXPECT_EQ(Page(kWood).UsedCollectibleId(), kOak) << "the other tab keeps its choice";
}

// Each tab keeps its own selection, but what is worn is the item the player chose last, in
// whichever tab: a tapped tile, or the one a tab shows when the player opens it; not the one the
// shop opens on.
TEST_F(ShopScreen, TheItemTappedLastIsWornWhicheverTabItIsIn) {
    constexpr int32_t kSkins = 100; // a label every skin carries
    content["LabelConfig"]["records"].push_back({{"id", kSkins}, {"name", "Skins"}});
    // The coins record has no labels and is passed over. The skins get a second label besides
    // their tab's, so one question covers both tabs.
    for (auto& item : content["CollectibleConfig"]["records"])
        if (item.contains("labels")) item["labels"].push_back(kSkins);
    ASSERT_NO_FATAL_FAILURE(OpenScreen());
    Collectibles().Collect(kBirch, 1);
    Collectibles().Collect(kGold, 1);
    // Asks the model anew on each call, so it still works after Reopen has replaced the shop. 0
    // means that nothing is worn.
    auto worn = [&] {
        const Collectible* item = TheShop().GetCurrentlyUsedCollectibleFor(kSkins);
        return item ? item->Id() : 0;
    };
    EXPECT_EQ(worn(), kOak) << "before any choice: the first tab's";

    OpenTab(kWood);
    TileOf(kBirch)->toggle->SetIsOn(true);
    Frames(1);
    EXPECT_EQ(worn(), kBirch);

    // Opening a tab while the shop is already shown counts as a choice by the player, unlike the
    // tab that Show selects by itself.
    TheShop().SetCategory(kIronPage); // the metal tab opens on its owned gold
    Frames(1);
    EXPECT_EQ(SelectedTiles(), std::vector<int32_t>{kGold});
    EXPECT_EQ(Page(kGoldPage).UsedCollectibleId(), kGold) << "kept by the page that holds it";
    EXPECT_EQ(Page(kIronPage).UsedCollectibleId(), 0);
    EXPECT_EQ(worn(), kGold);

    TheShop().Hide();
    Seconds(0.5f);
    TheShop().Show(); // opens on the wood tab again
    Seconds(0.5f);
    EXPECT_EQ(SelectedTiles(), std::vector<int32_t>{kBirch}) << "the tab's own selection";
    EXPECT_EQ(worn(), kGold) << "the tab the shop opens on is not a choice";

    // From here on the screen is not used: Reopen replaces the model beneath it, and the check
    // reads the saved choice through the shop.
    TheShop().Hide();
    Reopen();
    EXPECT_EQ(worn(), kGold) << "the choice is saved";
}

TEST_F(ShopScreen, AVideoWatchedToItsEndGrantsTheRewardPack) {
    struct Case {
        const char* what;
        AdsMode ads;
        double coins;
        int32_t watched;
    };
    for (const Case& c : {Case{"watched", AdsMode::Complete, 30, 1},
                          Case{"closed early", AdsMode::Decline, 0, 0}}) {
        SCOPED_TRACE(c.what);
        NextCase();
        // Has to follow NextCase, which sets the world up again, and come before the video button
        // asks for its state.
        SetAds(c.ads);
        ASSERT_NO_FATAL_FAILURE(OpenScreen());
        OpenTab(kWood);
        auto* video = screen->GetComponentInChildren<OrvanePackages::Tech::Buttons::ButtonRV>();
        ASSERT_NE(video, nullptr);
        Frames(2); // the SDK tells the video's state on a later frame
        ASSERT_TRUE(video->button->IsInteractable()) << "ads are available";
        video->button->Press();
        Seconds(2.0f);
        // A video watched to the end grants one pack, which is 30 coins. One closed early grants
        // nothing and is not counted as watched, though the request to show it was made in both
        // cases.
        EXPECT_DOUBLE_EQ(Amount(kCoins), c.coins);
        EXPECT_EQ(TheShop().RewardedVideoWatched(), c.watched);
        const auto shown = Calls("ShowRewardedVideo");
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0]["tag"], "gold_mfzs");
    }
}

TEST_F(ShopScreen, DotsShowForTwoPagesAndOnePageIsClamped) {
    ASSERT_NO_FATAL_FAILURE(OpenScreen());
    OpenTab(kWood);
    // The search includes inactive objects because the dots are hidden on a tab with a single
    // page.
    ScrollRectDots* dots = screen->GetComponentInChildren<ScrollRectDots>(true);
    ASSERT_NE(dots, nullptr);
    EXPECT_FALSE(dots->gameObject().activeSelf());
    // A single page has nowhere to scroll to, so dragging is clamped; with two pages the scroll
    // becomes elastic and the dots appear.
    EXPECT_EQ(screen->scrollRect->movementType, engine::ui::MovementType::Clamped);
    TheShop().SetCategory(kIronPage);
    Frames(1);
    EXPECT_TRUE(dots->gameObject().activeSelf());
    EXPECT_EQ(screen->scrollRect->movementType, engine::ui::MovementType::Elastic);
    // The size is asserted first because the icons are read by index below. The filled circle
    // marks the current page and the outline the other one.
    ASSERT_EQ(dots->icons.size(), 2u);
    EXPECT_EQ(dots->icons[0]->sprite, dots->circleSprite);
    EXPECT_EQ(dots->icons[1]->sprite, dots->outlineSprite);
    // No frame runs between this call and the checks, so the dots and the title must follow the
    // page change at once.
    screen->scrollRect->ChangePage(1, false);
    EXPECT_EQ(dots->icons[0]->sprite, dots->outlineSprite);
    EXPECT_EQ(dots->icons[1]->sprite, dots->circleSprite);
    EXPECT_EQ(screen->title->text(), "Gold");
}

} // namespace
