// The shop's records on disk: the authored content and what the check reports about it, the
// player's progress written at every change (it survives a kill right after a purchase), and
// damaged or hostile progress files moved aside with one warning while the rest is kept.
#include "engine/storage/PlayerPrefs.h"
#include "game/shop/DatabaseReader.h"
#include "game/shop/ShopPurchaseData.h"
#include "game/shop/ShopTestWorld.h"

#include <csignal>
#include <limits>
#include <set>

namespace {

using namespace shoptest;
using engine::LoadError;

class ShopDatabase : public ShopWorld {
protected:
    // Finds the files moved aside by the mark in their names, in the folder of the progress file.
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    std::vector<std::filesystem::path> DamagedFiles() const {
        std::vector<std::filesystem::path> found;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(ProgressFile().parent_path(), ec))
            if (e.path().filename().string().find(".damaged-") != std::string::npos)
                found.push_back(e.path());
        return found;
    }
    // Writes the fixture's current content to disk and reads it back without starting the
    // database. The records are dropped; only the reported problems matter to the caller.
    std::vector<LoadError> ContentProblems() {
        WriteContent();
        engine::Resources::SetRoots({AssetsRoot()});
        OrvanePackages::Tool::Data::DatabaseRecords records;
        std::vector<LoadError> problems;
        Database::ReadContent(records, problems);
        return problems;
    }
};

TEST_F(ShopDatabase, APurchaseIsOnDiskWhenTheGameIsKilledRightAfterIt) {
    const std::filesystem::path prefs = m_Folder / "prefs.sqlite";
    // The codes 3, 5 and 4 tell apart a refused purchase, a failed write and a kill that did not
    // take effect. The wanted result is -SIGKILL, death by the signal, so no destructor or exit
    // handler had a chance to save anything.
    const int code = gametest::RunInChild([&] {
        // The child's own connection to the preferences.
        engine::PlayerPrefs::Close();
        engine::PlayerPrefs::Open(prefs);
        Open();
        Give(500);
        Category& wood = Page(kWood);
        if (!Buy(wood)) return 3;
        wood.SelectCollectible(wood.last);
        // The writes are made durable by the storage's writer thread; the app waits for it
        // when it is paused, after which the system may end it without a word.
        if (!Database::Flush() || !engine::PlayerPrefs::Save()) return 5;
        ::kill(::getpid(), SIGKILL);
        return 4;
    });
    ASSERT_EQ(code, -SIGKILL);
    // The first Open in the parent process. What the child held in memory is gone, so every value
    // checked below has come from the disk.
    Open();
    Category& wood = Page(kWood);
    ASSERT_TRUE(wood.last);
    EXPECT_TRUE(wood.last->IsMaxedOut());
    EXPECT_EQ(wood.UsedCollectibleId(), wood.last->Id());
    EXPECT_EQ(wood.NumberOfPurchaseDone(), 1);
    // 500 coins were given and the purchase cost 100.
    EXPECT_DOUBLE_EQ(Amount(kCoins), 400);
    EXPECT_EQ(TheShop().NumberOfPurchaseDone(), 1);
    EXPECT_TRUE(warnings.empty()) << (warnings.empty() ? "" : warnings.front());
}

TEST_F(ShopDatabase, ADamagedProgressFileIsMovedAsideWithOneWarning) {
    struct Case {
        const char* what;
        std::string text;
        double coinsKept;
    };
    // Balanced brackets, 200 deep: the syntax is correct, so the depth alone must be what gets the
    // file refused.
    const std::string deep = std::string(200, '[') + std::string(200, ']');
    // Deliberately unfinished: it ends after the comma that follows a sound record of 70 coins.
    // Each case that uses it adds its own faulty record and closes the brackets, or cuts it short.
    const std::string good =
        R"({"format": "woodcurl.shop-progress", "version": 1, "CollectibleProgress": [)"
        R"({"id": 1, "configId": 1, "amount": 70}, )";
    // A file that cannot be read as a whole keeps 0 coins. Where only one record is faulty, the
    // sound record before it survives and 70 coins are kept.
    const Case cases[] = {
        {"not JSON", "\x01\x02garbage", 0},
        {"cut short", good.substr(0, good.size() - 10), 0},
        {"nested too deep", deep, 0},
        {"another program's file", R"({"format": "other", "version": 1})", 0},
        {"a later version", R"({"format": "woodcurl.shop-progress", "version": 9})", 0},
        {"a record of the wrong type", good + R"({"id": 2, "configId": 11, "amount": "lots"}]})",
         70},
        {"a record of a skin that is gone", good + R"({"id": 2, "configId": 777, "amount": 1}]})",
         70},
        {"a negative count",
         good + R"({"id": 2, "configId": 11, "amount": 1}], "ShopProgress": [)"
                R"({"id": 3, "configId": 1, "moduleOpenCount": -4}]})",
         70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The running state of the last case is let go before the folder is wiped, so that Open
        // reads the planted file and a single damaged file can be expected each time.
        FabricFacade::Dispose();
        Database::Dispose();
        std::filesystem::remove_all(ProgressFile().parent_path());
        std::filesystem::create_directories(ProgressFile().parent_path());
        gametest::WriteText(ProgressFile(), c.text);
        warnings.clear();
        Open();
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(ProgressFile().string()), std::string::npos) << warnings[0];
        const auto aside = DamagedFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(gametest::ReadText(aside[0]), c.text) << "kept for inspection as it was";
        EXPECT_DOUBLE_EQ(Amount(kCoins), c.coinsKept);
        // Holds even where nothing could be kept: a skin owned from the start comes from the
        // content, not from the progress file.
        EXPECT_TRUE(Collectibles().FindWithConfigId(kOak)->IsMaxedOut()) << "the start skin";
        // The game goes on and keeps what follows.
        Give(5);
        // Shows that a sound file took the damaged one's place. With 70 coins kept, the reopened
        // game must have 75, and no second file may be moved aside.
        Reopen();
        EXPECT_DOUBLE_EQ(Amount(kCoins), c.coinsKept + 5);
        EXPECT_EQ(DamagedFiles().size(), 1u) << "the new file is sound";
    }
}

TEST_F(ShopDatabase, AFolderWhereTheProgressFileShouldBeIsMovedAsideToo) {
    // Creating a folder below the progress path turns the path itself into a folder, one that is
    // not empty.
    std::filesystem::create_directories(ProgressFile() / "inside");
    Open();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("a folder"), std::string::npos) << warnings[0];
    ASSERT_EQ(DamagedFiles().size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(DamagedFiles()[0] / "inside")) << "nothing deleted";
    Give(5);
    Reopen();
    EXPECT_DOUBLE_EQ(Amount(kCoins), 5);
}

TEST_F(ShopDatabase, ContentProblemsNameTheirFileAndPath) {
    struct Case {
        const char* what;
        std::function<void(json&)> edit;
        std::string file;
        std::string path;
        std::string message;
    };
    auto category = [](json& c, int i) -> json& { return c["CategoryConfig"]["records"][i]; };
    // Paths count from 0. The item 404 is appended after three items and so sits at index 3, and
    // the extra kind follows six others at index 6. The currency id 4294967297 is 2^32 + 1: cut to
    // 32 bits it would become 1, an id that exists, so it has to be refused by its range before
    // any look-up.
    const Case cases[] = {
        {"an item that does not exist",
         [&](json& c) { category(c, 0)["collectibles"].push_back(404); }, "CategoryConfig",
         "/records/0/collectibles/3", "no CollectibleConfig has id 404"},
        {"an id used twice across kinds",
         [&](json& c) { c["PackConfig"]["records"][0]["id"] = kOak; }, "PackConfig",
         "/records/0/id", "duplicate id 11"},
        {"a category without items",
         [&](json& c) { category(c, 1)["collectibles"] = json::array(); }, "CategoryConfig",
         "/records/1/collectibles", "a category without items"},
        {"a price that falls", [&](json& c) { category(c, 0)["multiplier"] = 0.5; },
         "CategoryConfig", "/records/0/multiplier", "at least 1"},
        {"a free price", [](json& c) { c["TradeInfo"]["records"][0]["conversionRate"][1] = 0; },
         "TradeInfo", "/records/0/conversionRate/1", "above 0"},
        {"rates that do not match their targets",
         [](json& c) { c["TradeInfo"]["records"][0]["conversionRate"] = {100}; }, "TradeInfo",
         "/records/0/conversionRate", "one rate per target"},
        {"a dangling pack", [](json& c) { c["ShopConfig"]["records"][0]["packDataId"] = 9; },
         "ShopConfig", "/records/0/packDataId", "no PackConfig has id 9"},
        {"a dangling tag", [&](json& c) { category(c, 0)["labels"] = {555}; }, "CategoryConfig",
         "/records/0/labels/0", "no LabelConfig has id 555"},
        {"a start above the bound",
         [](json& c) { c["CollectibleConfig"]["records"][1]["baseAmount"] = 2; },
         "CollectibleConfig", "/records/1/baseAmount", "between 0 and maxAmount"},
        {"a misspelt field", [&](json& c) { category(c, 0)["multiplyer"] = 2; }, "CategoryConfig",
         "/records/0/multiplyer", "unknown field"},
        {"a text for a number", [&](json& c) { category(c, 0)["row"] = "3"; }, "CategoryConfig",
         "/records/0/row", "32-bit integer"},
        {"an id beyond 32 bits", [&](json& c) { category(c, 0)["currencyId"] = 4294967297LL; },
         "CategoryConfig", "/records/0/currencyId", "32-bit integer"},
        {"an unknown kind in the index",
         [](json& c) { c["DatabaseInfo"]["kinds"].push_back("SkinConfig"); }, "DatabaseInfo",
         "/kinds/6", "unknown record kind"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the default content again; otherwise the faults of earlier cases
        // would pile up.
        content = DefaultContent();
        c.edit(content);
        const std::vector<LoadError> problems = ContentProblems();
        const std::string file = (AssetsRoot() / "Database" / (c.file + ".json")).string();
        // One edit may set off more than one problem, so it is enough that the expected one is
        // among them. File and path must match exactly, the message only in part.
        const bool found = std::any_of(problems.begin(), problems.end(), [&](const LoadError& p) {
            return p.file == file && p.jsonPath == c.path &&
                   p.message.find(c.message) != std::string::npos;
        });
        // All reported problems are joined, so that a failure shows what was found instead of the
        // expected one.
        std::string all;
        for (const auto& p : problems)
            all += p.ToString() + "\n";
        EXPECT_TRUE(found) << all;
    }
}

TEST_F(ShopDatabase, TheRouletteSettingsAreChecked) {
    using OrvanePackages::Meta::Shop::ShopPurchaseData;
    struct Case {
        const char* text;
        std::string path; // empty: sound
    };
    // Fields that are left out are accepted, as in the second case. In the curve [[0.5, 0.1],
    // [0.2, 0.1]] the second key's time lies before the first's, so the path is
    // /tickRateCurve/1/0: key 1, element 0. In [[0, -1]] the value is at fault, which gives
    // /tickRateCurve/0/1.
    const Case cases[] = {
        {R"({"ease": "OutQuad", "duration": 2.5, "tickRateCurve": [[0, 0.05], [1, 0.4]]})", ""},
        {R"({"ease": 5})", ""},
        {R"({"ease": "Wobbly"})", "/ease"},
        {R"({"duration": 0})", "/duration"},
        {R"({"duration": "3"})", "/duration"},
        {R"({"tickRateCurve": [[0.5, 0.1], [0.2, 0.1]]})", "/tickRateCurve/1/0"},
        {R"({"tickRateCurve": [[0, -1]]})", "/tickRateCurve/0/1"},
        {R"({"tickRateCurve": [[0]]})", "/tickRateCurve/0"},
        {R"({"tickRateCurve": []})", "/tickRateCurve"},
        {R"({"speed": 3})", "/speed"},
    };
    for (const Case& c : cases) {
        std::vector<LoadError> problems;
        auto data = ShopPurchaseData::Read(c.text, "ShopPurchaseData.json", problems);
        if (c.path.empty()) {
            EXPECT_TRUE(data) << c.text;
            EXPECT_TRUE(problems.empty()) << c.text;
            continue;
        }
        EXPECT_FALSE(data) << c.text;
        // Exactly one problem: a fault must not be reported twice or drag others along with it.
        ASSERT_EQ(problems.size(), 1u) << c.text;
        EXPECT_EQ(problems[0].jsonPath, c.path) << c.text;
    }
    std::vector<LoadError> problems;
    // Reads the first case again for its values. The curve's last key is [1, 0.4], so evaluating
    // it at 1 must give 0.4.
    auto data = ShopPurchaseData::Read(cases[0].text, "ShopPurchaseData.json", problems);
    EXPECT_FLOAT_EQ(data->duration, 2.5f);
    EXPECT_NEAR(data->tickRateCurve.Evaluate(1.0f), 0.4f, 1e-6f);
}

TEST_F(ShopDatabase, TheGamesShopContentIsSoundAndFull) {
    // The assets that ship with the game are read here, not the fixture's content.
    engine::Resources::SetRoots({std::filesystem::path(WOODCURL_SOURCE_DIR) / "assets"});
    OrvanePackages::Tool::Data::DatabaseRecords records;
    std::vector<LoadError> problems;
    Database::ReadContent(records, problems);
    for (const auto& p : problems)
        ADD_FAILURE() << p.ToString();
    // Has to stop the test on failure, since the first shop record is used right below.
    ASSERT_EQ(records.shopConfigs.size(), 1u);
    std::set<int32_t> tabs;
    size_t skins = 0;
    for (int32_t id : records.shopConfigs[0]->categoryIds)
        for (const auto& c : records.categoryConfigs)
            if (c->id == id) {
                // A category's first label is taken as its tab. The set counts a tab once, however
                // many categories share it, while the skins are summed over all of them.
                tabs.insert(c->labels.at(0));
                skins += c->collectibles.size();
            }
    EXPECT_GE(tabs.size(), 3u);
    EXPECT_GE(skins, 24u);
    // The wheel's try skins: records of their own tag, outside the shop's pages.
    size_t trySkins = 0;
    // The check for empty labels comes first, because the next one reads the first label. What is
    // left are records whose first label is no tab of the shop and of which the player can hold
    // just one.
    for (const auto& c : records.collectibleConfigs)
        if (!c->labels.empty() && !tabs.count(c->labels[0]) && c->maxAmount == 1) ++trySkins;
    EXPECT_EQ(trySkins, 8u);
}

} // namespace

namespace {

using OrvanePackages::Tool::Data::DatabaseReader;

// The values sit where number formats break: 5e-324 is the smallest double above zero,
// 9223372036854775808 is 2^63, one more than a signed 64-bit integer holds, and the next two are
// 2^64 and 2^65. The largest double closes the list.
TEST_F(ShopDatabase, EveryAmountComesBackFromTheProgressFileToTheBit) {
    // Integral amounts past 64 bits must still be read as numbers with a fraction, and the
    // shortest digits must give back the same double.
    const double amounts[] = {0.1,
                              1.0 / 3.0,
                              123456789.125,
                              5e-324,
                              9223372036854775808.0,
                              18446744073709551616.0,
                              36893488147419103232.0,
                              1e300,
                              std::numeric_limits<double>::max()};
    for (double amount : amounts) {
        SCOPED_TRACE(amount);
        // Without an empty folder the coins of the last round would be loaded, and the new amount
        // would be added to them.
        std::filesystem::remove_all(ProgressFile().parent_path());
        Open();
        Give(amount);
        Reopen();
        // An exact comparison on purpose: EXPECT_DOUBLE_EQ would let a difference of a few last
        // digits pass.
        EXPECT_EQ(Amount(kCoins), amount);
        EXPECT_TRUE(warnings.empty()) << (warnings.empty() ? "" : warnings.front());
        FabricFacade::Dispose();
        Database::Dispose();
    }
}

TEST_F(ShopDatabase, TheProgressFileHoldsEveryRecordWithEveryField) {
    Open();
    // An amount with a fraction, followed by a purchase, so that the records hold more than their
    // starting values.
    Give(500.25);
    ASSERT_TRUE(Buy(Page(kWood)));
    const std::string text =
        DatabaseReader::WriteProgress(OrvanePackages::Tool::Data::Database::Records());
    const json doc = json::parse(text);
    EXPECT_EQ(doc["format"], DatabaseReader::c_ProgressFormat);
    EXPECT_EQ(doc["version"], DatabaseReader::c_ProgressVersion);
    const auto& records = OrvanePackages::Tool::Data::Database::Records();
    // The count and the exact field names expected of each record kind. A field added to the
    // written records has to be added here as well.
    struct Kind {
        const char* name;
        size_t count;
        std::vector<std::string> fields;
    };
    const Kind kinds[] = {
        {"CollectibleProgress", records.collectibleProgress.size(), {"id", "configId", "amount"}},
        {"CategoryProgress",
         records.categoryProgress.size(),
         {"id", "configId", "amount", "usedCollectibleId", "numberOfPurchaseDone", "nextId",
          "lastId"}},
        {"ShopProgress",
         records.shopProgress.size(),
         {"id", "configId", "numberOfPurchaseDone", "moduleOpenCount", "rewardedVideoWatched",
          "totalSecondSpentInShop", "lastOpeningTotalSecondSpentInShop", "chosenCollectibleId"}},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        ASSERT_TRUE(doc[kind.name].is_array());
        ASSERT_EQ(doc[kind.name].size(), kind.count);
        // An empty list would pass the loop below without a single field being checked.
        ASSERT_GT(kind.count, 0u);
        for (const json& record : doc[kind.name]) {
            std::vector<std::string> keys;
            for (auto it = record.begin(); it != record.end(); ++it)
                keys.push_back(it.key());
            std::vector<std::string> expected = kind.fields;
            // Both lists are sorted, so the order of the fields does not matter, while a missing
            // field and an extra one both fail.
            std::sort(keys.begin(), keys.end());
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(keys, expected);
        }
    }
    // Ties the text to the records in memory: the first entry of the file must be the first
    // record, with the same amount.
    const json& coins = doc["CollectibleProgress"][0];
    EXPECT_EQ(coins["configId"], records.collectibleProgress[0]->configId);
    EXPECT_EQ(coins["amount"].get<double>(), records.collectibleProgress[0]->amount);
    // The buffer form writes the same text, whatever it held before.
    std::string reused = "left over from a longer file " + std::string(10000, 'x');
    // Text appended to the old content, or a tail of it left behind, would make the comparison
    // fail.
    DatabaseReader::WriteProgress(records, reused);
    EXPECT_EQ(reused, text);
}

} // namespace
