/*
 * Checks the parts of MyLib that turn input into a value: number formatting, colour comparison,
 * list maximum, random booleans, stored integer lists and the main colours of a sprite. Most cases
 * call one function and compare its result directly. The stored lists go through PlayerPrefs, so
 * those tests run in a GameWorld and also look at the individual keys, which are a storage format
 * that saved data depends on.
 */
#include "game/utilities/MyLib.h"

#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/support/GameTestSupport.h"

namespace {

using engine::PlayerPrefs;
using gametest::GameWorld;

// One row of the formatting table: the value, the number of decimals, the decimal mark, the mark
// between groups of three digits and the expected text.
struct NumberCase {
    float number;
    int decimals;
    const char* comma;
    const char* separator;
    const char* text;
};

class NormalizeNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NormalizeNumber, Formats) {
    const NumberCase& c = GetParam();
    EXPECT_EQ(MyLib::NormalizeNumber(c.number, c.decimals, c.comma, c.separator), c.text);
}

// Without decimals the fraction is cut off, so 2.7 gives 2; with decimals the last digit is
// rounded, so 3.06 at one decimal gives 3.1. The fraction keeps its leading zero, as in 7.04. In
// the last row the carry turns 999 into 1000, so the group separator has to be placed after
// rounding.
INSTANTIATE_TEST_SUITE_P(Utilities, NormalizeNumber,
                         ::testing::Values(NumberCase{1234567.0f, 0, ".", " ", "1 234 567"},
                                           NumberCase{999.0f, 0, ".", " ", "999"},
                                           NumberCase{1000.0f, 0, ".", " ", "1 000"},
                                           NumberCase{0.0f, 0, ".", " ", "0"},
                                           NumberCase{2.7f, 0, ".", " ", "2"},
                                           NumberCase{100000.0f, 0, ".", ",", "100,000"},
                                           NumberCase{1234.5f, 2, ",", ".", "1.234,50"},
                                           NumberCase{3.06f, 1, ".", " ", "3.1"},
                                           NumberCase{7.04f, 2, ".", " ", "7.04"},
                                           // Rounding up to a whole unit carries.
                                           NumberCase{9.996f, 2, ".", " ", "10.00"},
                                           NumberCase{999.9999f, 2, ".", " ", "1 000.00"}));

TEST(MyLibValues, SameColourWithinTheTolerance) {
    const engine::Color c1(0.5f, 0.5f, 0.5f, 1.0f);
    EXPECT_TRUE(MyLib::IsSameColor(c1, engine::Color(0.5f, 0.5f, 0.5f, 1.0f), 0.0f));
    EXPECT_FALSE(MyLib::IsSameColor(c1, engine::Color(0.5f, 0.5f, 0.5001f, 1.0f), 0.0f));
    // The tolerance is in hundredths of a channel's range, so 1.0 allows 0.01. The differences
    // here are about 0.009, and alpha counts like the other channels.
    EXPECT_TRUE(MyLib::IsSameColor(c1, engine::Color(0.509f, 0.491f, 0.5f, 0.991f), 1.0f));
    EXPECT_FALSE(MyLib::IsSameColor(c1, engine::Color(0.5f, 0.5f, 0.5f, 0.98f), 1.0f));
    // A difference equal to the tolerance still counts as the same: 25 allows 0.25, and both 0.25
    // and 0.5 are exact as floats.
    EXPECT_TRUE(MyLib::IsSameColor(c1, engine::Color(0.25f, 0.75f, 0.5f, 1.0f), 25.0f));
}

TEST(MyLibValues, MaxOfListRefusesAnEmptyList) {
    EXPECT_EQ(MyLib::MaxOfList(std::vector<int>{3, -1, 9, 2}), 9);
    // With negative values only, a search that started from 0 would wrongly return 0.
    EXPECT_FLOAT_EQ(MyLib::MaxOfList(std::vector<float>{-3.5f, -1.25f}), -1.25f);
    engine::LogCapture capture;
    EXPECT_EQ(MyLib::MaxOfList(std::vector<int>{}), 0);
    EXPECT_FLOAT_EQ(MyLib::MaxOfList(std::vector<float>{}), 0.0f);
    // One error for each of the two empty lists. The 0 alone could not be told from a real maximum
    // of 0.
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 2u);
}

TEST(MyLibValues, RandomBooleanFollowsTheProbability) {
    // A fixed seed makes the sequence the same on each run, so the statistical check below cannot
    // fail now and then.
    engine::Random::InitState(7);
    int trues = 0;
    for (int i = 0; i < 10000; ++i)
        trues += MyLib::RandomBoolean(0.25f) ? 1 : 0;
    // The standard deviation of the share over 10000 draws is about 0.0043, so 0.02 leaves more
    // than four of them on each side.
    EXPECT_NEAR(trues / 10000.0, 0.25, 0.02);
    for (int i = 0; i < 100; ++i) {
        EXPECT_FALSE(MyLib::RandomBoolean(0.0f));
        // 1.01 lies above 1, so even a draw of exactly 1 would count as true.
        EXPECT_TRUE(MyLib::RandomBoolean(1.01f));
    }
}

class StoredLists : public GameWorld {};

TEST_F(StoredLists, ListUsesCountAndIndexKeys) {
    EXPECT_TRUE(MyLib::GetStoredList("Never").empty());
    MyLib::SetStoredList("ScoreHistory", {5, 6, 7});
    // The keys are the list's name followed by "count" or by the index, without a separator.
    EXPECT_EQ(PlayerPrefs::GetInt("ScoreHistorycount"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("ScoreHistory0"), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("ScoreHistory2"), 7);
    EXPECT_EQ(MyLib::GetStoredList("ScoreHistory"), (std::vector<int>{5, 6, 7}));
    // A shorter list leaves the old elements beyond it in place, unread.
    MyLib::SetStoredList("ScoreHistory", {1});
    EXPECT_EQ(PlayerPrefs::GetInt("ScoreHistory2"), 7);
    EXPECT_EQ(MyLib::GetStoredList("ScoreHistory"), std::vector<int>{1});
    // Absent elements read as 0.
    PlayerPrefs::SetInt("Gapcount", 2);
    // Element 0 is left out on purpose: the count says 2, so the result is {0, 4} and the 4 keeps
    // its index.
    PlayerPrefs::SetInt("Gap1", 4);
    EXPECT_EQ(MyLib::GetStoredList("Gap"), (std::vector<int>{0, 4}));
}

TEST_F(StoredLists, DamagedCountReadsAsEmpty) {
    engine::LogCapture capture;
    PlayerPrefs::SetInt("Badcount", -4);
    EXPECT_TRUE(MyLib::GetStoredList("Bad").empty());
    // The value fits in an int but is no believable length. Trusting it would mean reading two
    // billion keys.
    PlayerPrefs::SetInt("Badcount", 2000000000);
    EXPECT_TRUE(MyLib::GetStoredList("Bad").empty());
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "Bad"));
}

TEST_F(StoredLists, ScoreHistoryKeepsTheLastTwenty) {
    std::vector<int> twenty;
    for (int i = 1; i <= 20; ++i)
        twenty.push_back(i * 10);
    MyLib::SetStoredList("ScoreHistory", twenty);
    // The list name is not passed, because this helper works on the "ScoreHistory" key. The list
    // is full with 10 to 200, so adding 999 drops the 10 at the front, and 20 becomes the oldest
    // entry.
    MyLib::AddInScoreHistory(999, 20);
    const std::vector<int> history = MyLib::GetStoredList("ScoreHistory");
    ASSERT_EQ(history.size(), 20u);
    EXPECT_EQ(history.front(), 20);
    EXPECT_EQ(history.back(), 999);
    // Below the maximum nothing is dropped.
    MyLib::SetStoredList("ScoreHistory", {1, 2});
    MyLib::AddInScoreHistory(3, 20);
    EXPECT_EQ(MyLib::GetStoredList("ScoreHistory"), (std::vector<int>{1, 2, 3}));
}

TEST(MyLibValues, MainColoursOfAPicture) {
    // 200 x 100: left three quarters red, right quarter blue, one transparent stripe.
    auto texture = std::make_shared<engine::Texture2D>(200, 100);
    std::vector<engine::Color> pixels(200 * 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            engine::Color c = x < 150 ? engine::Color(1, 0, 0, 1) : engine::Color(0, 0, 1, 1);
            if (y < 10) c.a = 0.0f;
            pixels[static_cast<size_t>(y * 200 + x)] = c;
        }
    texture->SetPixels(pixels);
    auto sprite = engine::Sprite::Create(texture);
    const auto colours = MyLib::GetMainColors(*sprite, 10.0f, 5.0f);
    ASSERT_EQ(colours.size(), 2u);
    EXPECT_NEAR(colours[0].x, 1.0f, 1e-3f);
    // The fourth component is the share in percent of the visible pixels. The ten transparent rows
    // leave 150 * 90 = 13500 red pixels out of 18000, which is 75; with the transparent ones
    // counted it would be 67.5 and fall outside the tolerance.
    EXPECT_NEAR(colours[0].w, 75.0f, 0.5f);
    EXPECT_NEAR(colours[1].z, 1.0f, 1e-3f);
    EXPECT_NEAR(colours[1].w, 25.0f, 0.5f);
}

} // namespace
