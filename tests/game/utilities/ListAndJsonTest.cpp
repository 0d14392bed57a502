/*
 * Checks the list helpers, the storing of records as JSON and the readable names of types. The
 * list tests work on small vectors and read the reported errors from a LogCapture; a refused call
 * has to leave its list as it was. The JSON tests register the fields of SkinRecord by name, then
 * write, damage and read files in the test's folder. A load gives back a whole record or none, and
 * for a damaged file the warning names the file and the field at fault.
 */
#include "engine/core/Random.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/support/GameTestSupport.h"
#include "game/utilities/ExtensionMethodsList.h"
#include "game/utilities/JsonHelper.h"
#include "game/utilities/TypeExtension.h"

#include <algorithm>
#include <sys/stat.h>

namespace {

using namespace OrvanePackages::Tech;
using List = std::vector<int>;

struct ShiftCase {
    int offset;
    List result;
};

class Shift : public ::testing::TestWithParam<ShiftCase> {};

// A positive offset moves elements towards the end and wraps them round: with 2, the last two come
// to the front. A negative one turns the list the other way.
TEST_P(Shift, RotatesTheList) {
    List list{1, 2, 3, 4, 5};
    engine::LogCapture capture;
    ExtensionMethodsList::Shift(&list, GetParam().offset);
    EXPECT_EQ(list, GetParam().result);
    // The offset is not reduced modulo the length. With five elements, 5 and -7 are refused and
    // the list stays as it was.
    const bool refused = std::abs(GetParam().offset) >= 5;
    EXPECT_EQ(capture.Contains(engine::LogLevel::Error,
                               "Can't shift, the list does not have enough elements"),
              refused);
}

// Offset 4 is the largest one allowed and gives the same list as a turn by one to the left.
INSTANTIATE_TEST_SUITE_P(
    Utilities, Shift,
    ::testing::Values(ShiftCase{2, {4, 5, 1, 2, 3}}, ShiftCase{-2, {3, 4, 5, 1, 2}},
                      ShiftCase{0, {1, 2, 3, 4, 5}}, ShiftCase{4, {2, 3, 4, 5, 1}},
                      ShiftCase{5, {1, 2, 3, 4, 5}}, ShiftCase{-7, {1, 2, 3, 4, 5}}));

TEST(ListHelpers, NullListsAreRefused) {
    engine::LogCapture capture;
    List* none = nullptr;
    ExtensionMethodsList::Shuffle(none);
    ExtensionMethodsList::Swap(none, 0, 1);
    ExtensionMethodsList::SwapRange(none, 0, 1, 2, 3);
    ExtensionMethodsList::Shift(none, 1);
    // The cast gives the template an element type, which a plain nullptr does not carry. The
    // result is an empty optional, and no message is asked for below.
    EXPECT_FALSE(ExtensionMethodsList::GetRandomValue(static_cast<const List*>(nullptr)));
    for (const char* text :
         {"Can't shuffle, the list is null", "Can't swap indexes, the list is null",
          "Can't swap index range, the list is null", "Can't shift, the list is null"})
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, text)) << text;
}

TEST(ListHelpers, SwapChecksItsIndexes) {
    List list{1, 2, 3};
    ExtensionMethodsList::Swap(&list, 0, 2);
    // The extra parentheses keep the commas inside the braces from being read as separators of the
    // macro's arguments.
    EXPECT_EQ(list, (List{3, 2, 1}));
    engine::LogCapture capture;
    // Index 3 equals the length, so it is the first one out of range. The message gives the index
    // and then the length.
    ExtensionMethodsList::Swap(&list, 1, 3);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error,
                                 "Can't swap indexes, the list is out of range : 3 > 3"));
    EXPECT_EQ(list, (List{3, 2, 1}));
}

TEST(ListHelpers, SwapRangeExchangesRangesOfAnyLength) {
    List list{0, 1, 2, 3, 4, 5, 6};
    // Both bounds of a range are included. {0, 1} and {4, 5, 6} change places, and 2, 3 between
    // them move up by one because the ranges differ in length.
    ExtensionMethodsList::SwapRange(&list, 0, 1, 4, 6);
    EXPECT_EQ(list, (List{4, 5, 6, 2, 3, 0, 1}));
    // Positions 5 to 6 hold 0, 1 and position 0 holds 4. After the exchange 0, 1 lead the list and
    // 4 ends it.
    ExtensionMethodsList::SwapRange(&list, 5, 6, 0, 0); // given in either order
    EXPECT_EQ(list, (List{0, 1, 5, 6, 2, 3, 4}));

    engine::LogCapture capture;
    const List before = list;
    // Three kinds of bad range follow: an end past the last index, an end below its start, and two
    // ranges that share positions 2 and 3. The comparison at the end shows that none of them
    // changed the list.
    ExtensionMethodsList::SwapRange(&list, 0, 1, 5, 7);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error,
                                 "Can't swap index range, the list is out of range : 7 > 7"));
    ExtensionMethodsList::SwapRange(&list, 2, 1, 4, 5);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "_BaseSecondIndex 1 is below"));
    ExtensionMethodsList::SwapRange(&list, 0, 3, 2, 5);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "overlap"));
    EXPECT_EQ(list, before);
}

TEST(ListHelpers, ShuffleKeepsTheElements) {
    // A shuffle may by chance return the order it was given. The fixed seed settles the outcome,
    // so the check for a different order cannot fail now and then.
    engine::Random::InitState(11);
    List list{1, 2, 3, 4, 5, 6, 7, 8};
    List shuffled = list;
    ExtensionMethodsList::Shuffle(&shuffled);
    EXPECT_NE(shuffled, list);
    // Sorting brings back the starting order only if no element was lost, doubled or changed.
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, list);
}

TEST(ListHelpers, RandomValueAndContainsAll) {
    const List empty;
    EXPECT_FALSE(ExtensionMethodsList::GetRandomValue(&empty));
    const List list{4, 8, 15};
    engine::Random::InitState(3);
    for (int i = 0; i < 20; ++i) {
        auto v = ExtensionMethodsList::GetRandomValue(&list);
        ASSERT_TRUE(v);
        EXPECT_NE(std::find(list.begin(), list.end(), *v), list.end());
    }
    EXPECT_TRUE(ExtensionMethodsList::ContainsAll(list, List{15, 4}));
    // An empty list asks for nothing, so it is contained in every list; in the next check the
    // missing 16 alone is enough for a no.
    EXPECT_TRUE(ExtensionMethodsList::ContainsAll(list, List{}));
    EXPECT_FALSE(ExtensionMethodsList::ContainsAll(list, List{4, 16}));
}

// A record as a save file would hold it.
enum class Rarity : int32_t { Common = 0, Rare = 1 };
// Holds one field of each kind the tests send through JSON: whole number, text, float, flag, enum,
// colour and list.
struct SkinRecord {
    int32_t id = 0;
    std::string name;
    float price = 0.0f;
    bool owned = false;
    Rarity rarity = Rarity::Common;
    engine::Color tint = engine::Color::white();
    std::vector<int32_t> levels;
};

} // namespace

// A specialisation of an engine template cannot be written inside the unnamed namespace, which is
// why that namespace is closed above and opened again below. It has to come before the fixture,
// whose registration uses the rarity field.
template <> struct engine::EnumTraits<Rarity> {
    static const engine::EnumTable& Table() {
        static const engine::EnumTable table{{{"Common", 0}, {"Rare", 1}}};
        return table;
    }
};

namespace {

class Json : public gametest::GameWorld {
protected:
    // Tells the registry which JSON key belongs to which member. This must be done before a record
    // is saved or loaded, so it is part of the setup of each JSON test.
    void SetUp() override {
        GameWorld::SetUp();
        engine::TypeRegistry::Instance()
            .AddRecord<SkinRecord>("SkinRecord")
            .Field("id", &SkinRecord::id)
            .Field("name", &SkinRecord::name)
            .Field("price", &SkinRecord::price)
            .Field("owned", &SkinRecord::owned)
            .Field("rarity", &SkinRecord::rarity)
            .Field("tint", &SkinRecord::tint)
            .Field("levels", &SkinRecord::levels);
    }
    // Each field differs from its default, so one that was lost on the way would show. The
    // fractions are exact in binary, which lets the floats be compared for equality, and the name
    // is text outside ASCII.
    static SkinRecord Cat() {
        SkinRecord r;
        r.id = 7;
        r.name = "猫";
        r.price = 250.5f;
        r.owned = true;
        r.rarity = Rarity::Rare;
        r.tint = engine::Color(0.5f, 0.25f, 1.0f, 1.0f);
        r.levels = {1, 4, 9};
        return r;
    }
    static void ExpectSame(const SkinRecord& a, const SkinRecord& b) {
        EXPECT_EQ(a.id, b.id);
        EXPECT_EQ(a.name, b.name);
        EXPECT_EQ(a.price, b.price);
        EXPECT_EQ(a.owned, b.owned);
        EXPECT_EQ(a.rarity, b.rarity);
        EXPECT_EQ(a.tint, b.tint);
        EXPECT_EQ(a.levels, b.levels);
    }
};

TEST_F(Json, RecordsRoundTripThroughFiles) {
    const auto file = m_Folder / "skin.json";
    // Nothing has been saved yet: a missing file gives no record.
    EXPECT_FALSE(JsonHelper::Load<SkinRecord>(file));
    ASSERT_TRUE(JsonHelper::Save(file, Cat()));
    auto back = JsonHelper::Load<SkinRecord>(file);
    ASSERT_TRUE(back);
    ExpectSame(*back, Cat());
    // Indented, with the enum by name.
    const std::string text = gametest::ReadText(file);
    // The line break and the four spaces before the key show the indentation.
    EXPECT_NE(text.find("\n    \"id\": 7"), std::string::npos) << text;
    EXPECT_NE(text.find("\"Rare\""), std::string::npos);
}

// SaveArray puts the list under the key "array" of an object, and LoadArray takes it out again.
// For a missing file LoadArray gives an empty list.
TEST_F(Json, ArraysTravelWrapped) {
    const auto file = m_Folder / "skins.json";
    EXPECT_TRUE(JsonHelper::LoadArray<SkinRecord>(file).empty());
    SkinRecord plain;
    plain.id = 1;
    ASSERT_TRUE(JsonHelper::SaveArray(file, std::vector<SkinRecord>{Cat(), plain}));
    auto parsed = nlohmann::json::parse(gametest::ReadText(file));
    ASSERT_TRUE(parsed.contains("array"));
    EXPECT_EQ(parsed["array"].size(), 2u);
    auto back = JsonHelper::LoadArray<SkinRecord>(file);
    ASSERT_EQ(back.size(), 2u);
    ExpectSame(back[0], Cat());
    EXPECT_EQ(back[1].id, 1);

    // FromJsonArray takes a list without the wrapper. A key the record does not know is passed
    // over, and a record may leave fields out.
    auto bare =
        JsonHelper::FromJsonArray<SkinRecord>(R"([{"id": 3, "unknown": true}, {"name": "x"}])");
    ASSERT_EQ(bare.size(), 2u);
    EXPECT_EQ(bare[0].id, 3);
    EXPECT_EQ(bare[1].name, "x");
    EXPECT_EQ(
        JsonHelper::FromJsonArrayWithWrapper<SkinRecord>(JsonHelper::ToJsonArray(back)).size(), 2u);
}

TEST_F(Json, DamagedFilesNameTheFileAndTheField) {
    const auto file = m_Folder / "skin.json";
    engine::LogCapture capture;
    gametest::WriteText(file, R"({"id": 7, "levels": [1, "two"]})");
    EXPECT_FALSE(JsonHelper::Load<SkinRecord>(file));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "skin.json"));
    // The path counts from 0, so /levels/1 is the second element, the text among the numbers. One
    // bad element is enough to refuse the whole record.
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "/levels/1"));
    // The name is not in the enum's table. It is refused, not replaced by a default.
    gametest::WriteText(file, R"({"rarity": "Legendary"})");
    EXPECT_FALSE(JsonHelper::Load<SkinRecord>(file));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "/rarity"));
    gametest::WriteText(file, "{\"id\": ");
    EXPECT_FALSE(JsonHelper::Load<SkinRecord>(file));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "not valid JSON"));
    // Valid JSON, but a single object where a list is expected: the result is empty.
    EXPECT_TRUE(JsonHelper::FromJsonArray<SkinRecord>("{\"id\": 1}").empty());
}

// A price of 1e39 was read as infinity and saved back as null, which no longer read: the
// record was lost at the next start. Numbers a field cannot hold are refused when read.
TEST_F(Json, NumbersAFieldCannotHoldAreRefusedWithTheirField) {
    const auto file = m_Folder / "skin.json";
    engine::LogCapture capture;
    // The largest float is about 3.4028e38, so both prices lie outside its range, one on each
    // side. The colour shows that a nested field is checked too and reported with its full path.
    for (const char* text : {R"({"price": 1e39})", R"({"price": -3.5e38})",
                             R"({"tint": {"r": 1e39, "g": 0, "b": 0, "a": 1}})"}) {
        gametest::WriteText(file, text);
        EXPECT_FALSE(JsonHelper::Load<SkinRecord>(file)) << text;
    }
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "/price"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "/tint/r"));
    // Just inside the range. Saving the loaded record and loading it again shows that the value
    // was kept as a finite number.
    gametest::WriteText(file, R"({"price": 3.4e38})");
    auto edge = JsonHelper::Load<SkinRecord>(file);
    ASSERT_TRUE(edge);
    ASSERT_TRUE(JsonHelper::Save(file, *edge));
    EXPECT_TRUE(JsonHelper::Load<SkinRecord>(file));
}

// A FIFO under a record's name once blocked the game for ever; a name that cannot be looked at
// (a loop of symlinks) was taken for "nothing saved yet" without a word.
TEST_F(Json, RecordsThatAreNotRegularFilesAreReportedAtOnce) {
    ASSERT_EQ(::mkfifo((m_Folder / "fifo.json").c_str(), 0644), 0);
    // The two links point at each other, so following either never reaches a file. A link may be
    // created before its target exists.
    std::filesystem::create_symlink("loop-b.json", m_Folder / "loop-a.json");
    std::filesystem::create_symlink("loop-a.json", m_Folder / "loop-b.json");
    // Opening a FIFO for reading waits until somebody opens it for writing. The loads therefore
    // run in a child process with an alarm of ten seconds: if one hangs, the alarm ends the child
    // and the test run goes on.
    const int code = gametest::RunInChild([&] {
        ::alarm(10);
        int wrong = 0;
        for (const char* name : {"fifo.json", "loop-a.json"}) {
            engine::LogCapture capture;
            // A name can add two wrong answers: one if a record came back, one if no warning
            // mentions the file.
            if (JsonHelper::Load<SkinRecord>(m_Folder / name)) ++wrong;
            if (!capture.Contains(engine::LogLevel::Warning, name)) ++wrong;
        }
        return wrong;
    });
    EXPECT_EQ(code, 0) << "-14: a load waited until the alarm; n > 0: n wrong answers";
}

TEST(TypeNames, ContainersReadAsTheirKind) {
    EXPECT_EQ(TypeExtension::FriendlyName<std::vector<int32_t>>(), "List[Int32]");
    // Names are built from the inside out: the vector of floats becomes List[Single] and then the
    // value type of the dictionary. The parentheses protect the commas between the template
    // arguments from the macro.
    EXPECT_EQ((TypeExtension::FriendlyName<std::map<std::string, std::vector<float>>>()),
              "Dictionary[String,List[Single]]");
    // The fixture lives in an unnamed namespace, and nothing of that appears in the name.
    EXPECT_EQ(TypeExtension::FriendlyName<Json>(), "Json");
}

} // namespace
