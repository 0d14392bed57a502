/*
 * Runs the real database, trade and shop code on a small shop described in JSON. SetUp builds the
 * content in memory, a test may edit it, and Open writes it to the test's folder, loads it and
 * attaches the patches; the accessors work from then on. Progress is kept in a separate data
 * folder, so Reopen can drop the running world and load the same player again. Warnings logged
 * meanwhile are collected for the tests to check, and TearDown undoes the static state that Open
 * sets.
 */
#pragma once

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "game/shop/CollectiblePatch.h"
#include "game/shop/CollectibleViewModel.h"
#include "game/shop/Database.h"
#include "game/shop/FabricFacade.h"
#include "game/shop/Shop.h"
#include "game/shop/ShopPatch.h"
#include "game/shop/TradeCenter.h"
#include "game/shop/TradePatch.h"
#include "game/support/GameTestSupport.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace shoptest {

using nlohmann::json;
using OrvanePackages::Meta::Shop::Shop;
using OrvanePackages::Tech::Structure::FabricFacade;
using OrvanePackages::Tech::Trade::TradeCenter;
using OrvanePackages::Tool::Collectible::Category;
using OrvanePackages::Tool::Collectible::Collectible;
using OrvanePackages::Tool::Collectible::CollectibleViewModel;
using OrvanePackages::Tool::Data::Database;

// Ids of the small shop below.
constexpr int32_t kCoins = 1;
// Tabs are labels: a skin or category belongs to a tab by carrying its id in "labels", and the
// skin in use is asked for by the same id.
constexpr int32_t kWoodTab = 101, kMetalTab = 102;
constexpr int32_t kOak = 11, kBirch = 12, kAsh = 13; // page "Wood" (10), kOak owned from start
constexpr int32_t kIron = 21, kTin = 22;             // page "Iron" (20), tab Metal
constexpr int32_t kGold = 31;                        // page "Gold" (30), tab Metal
// Pages and the pack are looked up by id in the same view model as coins and skins, so an id here
// must not repeat one used above.
constexpr int32_t kWood = 10, kIronPage = 20, kGoldPage = 30;
constexpr int32_t kPack = 50; // 30 coins

// A shop of three pages in two tabs, priced in coins: Wood 100 (x1.5 per purchase), Iron 250
// (x1), Gold 500 (x1). Tests edit `content` before Open.
class ShopWorld : public gametest::GameWorld {
protected:
    void SetUp() override {
        gametest::GameWorld::SetUp();
        content = DefaultContent();
        // The sink captures this fixture, so it must be removed before the fixture goes; m_Sink
        // keeps the handle for that.
        m_Sink = engine::Log::AddSink([this](engine::LogLevel level, std::string_view message) {
            if (level >= engine::LogLevel::Warning) warnings.emplace_back(message);
        });
    }

    void TearDown() override {
        // The facade goes before the database, the reverse of the order in Open. The sink is
        // removed after both, so warnings logged while they shut down are still collected.
        FabricFacade::Dispose();
        Database::Dispose();
        Database::SetProgressFolder({});
        engine::Log::RemoveSink(m_Sink);
        gametest::GameWorld::TearDown();
    }

    // The game's own database, for tests that play with its skins.
    static json GameContent() {
        json records = json::object();
        const auto folder = std::filesystem::path(WOODCURL_SOURCE_DIR) / "assets" / "Database";
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            std::ifstream in(entry.path());
            // Keys are file names without their extension, the same shape WriteContent turns back
            // into files, so the result can be assigned to content.
            records[entry.path().stem().string()] = json::parse(in);
        }
        return records;
    }

    // Each top-level key is a table that WriteContent writes to its own file, and "kinds" names
    // those tables. Tests edit records by position, such as records[0] for the Wood category, so
    // new records belong at the end.
    static json DefaultContent() {
        // In nlohmann's braces a list becomes an object when every element is a pair that starts
        // with a string, and an array otherwise. So {tag} is an array of one number. A maxAmount
        // of 1 means that one copy makes the skin maxed out.
        auto skin = [](int32_t id, int32_t tag) {
            return json{{"id", id},
                        {"name", "skin " + std::to_string(id)},
                        {"maxAmount", 1},
                        {"labels", {tag}}};
        };
        json oak = skin(kOak, kWoodTab);
        oak["baseAmount"] = 1;
        return json{
            {"DatabaseInfo",
             {{"kinds",
               {"LabelConfig", "CollectibleConfig", "PackConfig", "CategoryConfig", "ShopConfig",
                "TradeInfo"}}}},
            {"LabelConfig",
             {{"records",
               {{{"id", kWoodTab}, {"name", "Wood"}}, {{"id", kMetalTab}, {"name", "Metal"}}}}}},
            {"CollectibleConfig",
             {{"records",
               {{{"id", kCoins}, {"name", "coins"}},
                oak,
                skin(kBirch, kWoodTab),
                skin(kAsh, kWoodTab),
                skin(kIron, kMetalTab),
                skin(kTin, kMetalTab),
                skin(kGold, kMetalTab)}}}},
            {"PackConfig",
             {{"records",
               {{{"id", kPack}, {"collectibles", {kCoins}}, {"CollectiblesAmounts", {30}}}}}}},
            {"CategoryConfig",
             {{"records",
               {{{"id", kWood},
                 {"name", "Wood"},
                 {"labels", {kWoodTab}},
                 {"collectibles", {kOak, kBirch, kAsh}},
                 {"multiplier", 1.5},
                 {"currencyId", kCoins}},
                {{"id", kIronPage},
                 {"name", "Iron"},
                 {"labels", {kMetalTab}},
                 {"collectibles", {kIron, kTin}},
                 {"currencyId", kCoins}},
                {{"id", kGoldPage},
                 {"name", "Gold"},
                 {"labels", {kMetalTab}},
                 {"collectibles", {kGold}},
                 {"currencyId", kCoins}}}}}},
            {"ShopConfig",
             {{"records",
               {{{"id", 1},
                 {"packDataId", kPack},
                 {"categoryIds", {kWood, kIronPage, kGoldPage}}}}}}},
            {"TradeInfo",
             {{"records",
               {{{"id", 1},
                 {"convertibleSourceId", kCoins},
                 {"convertibleRef", {kWood, kIronPage, kGoldPage}},
                 {"conversionRate", {100, 250, 500}}}}}}}};
    }

    std::filesystem::path AssetsRoot() const { return m_Folder / "assets"; }
    // Must name the same data folder that Open gives to the database; tests read, edit and delete
    // progress through this path.
    std::filesystem::path ProgressFile() const { return m_Folder / "data" / "PlayerProgress.json"; }

    void WriteContent() {
        std::filesystem::create_directories(AssetsRoot() / "Database");
        for (auto it = content.begin(); it != content.end(); ++it)
            gametest::WriteText(AssetsRoot() / "Database" / (it.key() + ".json"),
                                it.value().dump(2));
    }

    // Reads the database and attaches the patches, as the start-up does.
    void Open() {
        WriteContent();
        // The fixture's database in front of the game's own content (scenes, templates).
        engine::Resources::SetRoots({AssetsRoot(),
                                     std::filesystem::path(WOODCURL_SOURCE_DIR) / "assets",
                                     std::filesystem::path(WOODCURL_BIN_DIR) / "generated"});
        // Set before Initialize so that saved progress is found while loading. The patches are
        // attached in the callback, and tests use the view models as soon as Open returns.
        Database::SetProgressFolder(m_Folder / "data");
        Database::Initialize([] {
            FabricFacade::AttachPatch(OrvanePackages::Tech::Structure::FabricPatch::Create<
                                      OrvanePackages::Tool::Collectible::CollectiblePatch>());
            FabricFacade::AttachPatch(OrvanePackages::Tech::Structure::FabricPatch::Create<
                                      OrvanePackages::Tech::Trade::TradePatch>());
            FabricFacade::AttachPatch(OrvanePackages::Tech::Structure::FabricPatch::Create<
                                      OrvanePackages::Meta::Shop::ShopPatch>());
        });
    }
    // A quit and a new start on the same data folder.
    void Reopen() {
        // The progress file is left in place while the content is written again, so edits made to
        // content in between take effect. Fetch the shop and its pages again afterwards instead of
        // keeping references across this call.
        FabricFacade::Dispose();
        Database::Dispose();
        Open();
    }

    // The accessors dereference what the facade returns, so they need Open first.
    Shop& TheShop() { return *FabricFacade::Retailer().GetViewModel<Shop>(); }
    CollectibleViewModel& Collectibles() {
        return *FabricFacade::Retailer().GetViewModel<CollectibleViewModel>();
    }
    TradeCenter& Trade() { return *FabricFacade::Retailer().GetService<TradeCenter>(); }
    Category& Page(int32_t id) {
        // The id must be that of a category: for a skin or for coins the cast gives null.
        return *dynamic_cast<Category*>(Collectibles().FindWithConfigId(id));
    }
    double Amount(int32_t id) { return Collectibles().FindWithConfigId(id)->Amount(); }
    // Adds to the balance and does not set it. A negative amount takes coins away, but is refused
    // as a whole if it would go below zero.
    void Give(double coins) { Collectibles().Collect(kCoins, coins); }

    // The screen's purchase: pay the page's price (growing with its purchases) and unlock its
    // next item; true when it happened.
    bool Buy(Category& page) {
        const bool bought = Trade().Convert(page.CurrencyId(), page.Id(), 1, PriceOf(page));
        // The shop is told of a purchase only after the payment went through.
        if (bought) TheShop().Collect();
        return bought;
    }
    // Turns the base price from the trade record into the price for now: for Wood after one
    // purchase, 100 becomes 150. The page is captured by reference, so it must outlive the
    // returned function.
    static TradeCenter::TradeFunction PriceOf(const Category& page) {
        return [&page](double price) { return Shop::TradeFunction(page, price); };
    }
    // Quotes through the same price function as Buy but charges nothing; the result is NaN when no
    // trade record covers the page.
    double Price(Category& page) {
        return Trade().ConversionFor(page.CurrencyId(), page.Id(), 1, PriceOf(page));
    }

    json content;
    // Messages of level Warning and above, in the order they came. Opening again does not clear
    // them.
    std::vector<std::string> warnings;

private:
    int m_Sink = 0;
};

} // namespace shoptest
