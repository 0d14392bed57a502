/*
 * Exercises the text tables: choosing a language, looking up keys, filling in tokens, parsing
 * table files and keeping a label in step. The language, the loaded tables and the resource roots
 * are static state shared between tests, so the fixture points the roots at the source tree,
 * resets Localization before each test and undoes both afterwards. The parsing tests work on local
 * maps instead and leave the chosen language alone.
 */
#include "engine/assets/Localization.h"
#include "UiFixture.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace engine;

namespace {

// The project's own tables, read from the source tree.
class Localized : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The current roots are kept so that TearDown can put them back for tests in other
        // fixtures.
        roots = Resources::Roots();
        Resources::SetRoots({std::filesystem::path(WOODCURL_SOURCE_DIR) / "assets"});
        // Resetting after the roots are replaced lets the tables come from the new place. It also
        // brings the language back to "zh", which the tests below start from.
        Localization::Reset();
    }
    void TearDown() override {
        Localization::Reset();
        Resources::SetRoots(roots);
        UiFixture::TearDown();
    }
    std::vector<std::filesystem::path> roots;
};

TEST_F(Localized, TheLevelCaptionReplacesItsTokenInEitherLanguage) {
    EXPECT_EQ(Localization::Language(), "zh");
    EXPECT_EQ(Localization::Get("LEVEL", {{"X", "3"}}), "第 3 关");
    int changes = 0;
    // The listener is registered under `this` and captures a local by reference, so it has to be
    // removed before the test returns.
    Localization::onLanguageChanged.Add(this, [&] { ++changes; });
    ASSERT_TRUE(Localization::SetLanguage("en"));
    EXPECT_EQ(Localization::Get("LEVEL", {{"X", "12"}}), "LEVEL 12");
    // Without tokens the text keeps its placeholder, for callers that replace it themselves.
    EXPECT_EQ(Localization::Get("LEVEL"), "LEVEL {X}");
    EXPECT_EQ(changes, 1);
    Localization::onLanguageChanged.Remove(this);
}

TEST_F(Localized, UnknownLanguagesAndKeysFallBackWithAWarning) {
    // The capture has to exist before the calls whose warnings it collects.
    LogCapture capture;
    EXPECT_FALSE(Localization::SetLanguage("xx"));
    // A name with path parts is refused too, even though a zh table exists, and the current
    // language stays in use.
    EXPECT_FALSE(Localization::SetLanguage("../zh"));
    EXPECT_EQ(Localization::Language(), "zh");
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "\"xx\" is not available"));
    EXPECT_EQ(Localization::Get("NO_SUCH_KEY"), "NO_SUCH_KEY");
    EXPECT_EQ(Localization::Get("NO_SUCH_KEY"), "NO_SUCH_KEY");
    size_t warnings = 0;
    for (const auto& e : capture.Entries())
        if (e.message.find("NO_SUCH_KEY") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1u); // once per key
}

TEST_F(Localized, BothTablesHaveTheSameKeys) {
    std::map<std::string, std::string> zh, en;
    std::string error;
    const auto dir = std::filesystem::path(WOODCURL_SOURCE_DIR) / "assets" / "localization";
    ASSERT_TRUE(Localization::ReadTable(dir / "zh.json", zh, error)) << error;
    ASSERT_TRUE(Localization::ReadTable(dir / "en.json", en, error)) << error;
    // Each loop finds gaps in one direction only; together they prove that the two key sets are
    // equal.
    for (const auto& [key, text] : zh)
        EXPECT_TRUE(en.count(key)) << key << " missing in en";
    for (const auto& [key, text] : en)
        EXPECT_TRUE(zh.count(key)) << key << " missing in zh";
    EXPECT_TRUE(zh.count("LEVEL"));
}

TEST_F(Localized, DamagedTablesAreRejectedNamingTheKey) {
    std::map<std::string, std::string> table;
    std::string error;
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {"[1, 2]", "t.json: expected an object of key -> text"},
        {"{\"LEVEL\": 3}", "t.json: /LEVEL: expected a text, found number"},
        {"{\"A\": \"x\",", "t.json: not valid JSON"},
        {"{\"\": \"x\"}", "t.json: an empty key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // The name passed in serves as the prefix of the error. A failed parse must leave no
        // entries behind, even when a good pair such as "A" came before the damage.
        EXPECT_FALSE(Localization::ParseTable(c.json, "t.json", table, error));
        EXPECT_EQ(error, c.message);
        EXPECT_TRUE(table.empty());
    }
    // A key starting with "//" is a note: it is skipped before its value is checked, since the
    // number 1 would otherwise be rejected like the one for LEVEL above. Just "A" is counted.
    EXPECT_TRUE(Localization::ParseTable("{\"// note\": 1, \"A\": \"x\"}", "t.json", table, error));
    EXPECT_EQ(table.size(), 1u);
}

TEST_F(Localized, TokensReplaceOnlyWhatTheyName) {
    const Localization::Tokens tokens = {{"a", "1"}, {"bb", "{a}"}};
    // Inserted text is not scanned again, so {bb} becomes a literal {a} and not 1. Unknown tokens
    // and a lone brace stay as they are.
    EXPECT_EQ(Localization::ReplaceTokens("{a}+{bb}={c} {", tokens), "1+{a}={c} {");
    EXPECT_EQ(Localization::ReplaceTokens("{}", tokens), "{}");
}

TEST_F(Localized, ALabelFollowsTheLanguage) {
    ui::RectTransform& rt = Box("Caption");
    auto& text = rt.gameObject().AddComponent<ui::Text>();
    auto& localized = rt.gameObject().AddComponent<ui::LocalizedText>();
    localized.key = "LEVEL";
    // No frame runs here: SetToken and SetLanguage must each update the label before they return.
    localized.SetToken("X", "7");
    EXPECT_EQ(text.text(), "第 7 关");
    Localization::SetLanguage("en");
    EXPECT_EQ(text.text(), "LEVEL 7");
}

} // namespace
