/*
 * Checks how Setup builds the shared settings returned by Current(). It starts from the defaults,
 * takes publisher.json from the given folder if there is one, and lays the command line's
 * overrides on top, field by field. A file that is present but unusable makes Setup return false
 * with a message, while the defaults and overrides still take effect. Current() outlives a single
 * test, so tests that call Setup in this process put the defaults back at the end.
 */
#include "game/publisher/PublisherSettings.h"

#include "game/support/GameTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

using gametest::TempFolder;
using gametest::WriteText;

namespace {

// An empty optional leaves that field to the file or the default; a value replaces it, whatever
// the file says.
PublisherSettings::Overrides Given(std::optional<std::string> cohort, std::optional<AdsMode> ads) {
    PublisherSettings::Overrides o;
    o.cohort = std::move(cohort);
    o.ads = ads;
    return o;
}
const PublisherSettings::Overrides kNone = Given(std::nullopt, std::nullopt);

struct SettingsCase {
    const char* name;
    const char* file; // null: no settings file
    PublisherSettings::Overrides overrides;
    // The value Setup returns. The expected cohort and ads below are checked even when it is
    // false, since the settings stay in use after a rejected file.
    bool ok;
    std::string cohort;
    AdsMode ads;
    const char* messagePart; // in the error when !ok
};

class PublisherSettingsCases : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(PublisherSettingsCases, FileThenCommandLine) {
    const SettingsCase& c = GetParam();
    TempFolder folder;
    if (c.file) WriteText(folder / "publisher.json", c.file);
    // A value from an earlier setup must not survive: NoFileDefaults expects an empty cohort
    // although this one was set just before.
    PublisherSettings::Current().cohort = "left over";
    std::string error;
    EXPECT_EQ(PublisherSettings::Setup(folder.Path(), c.overrides, &error), c.ok) << error;
    const PublisherSettings& s = PublisherSettings::Current();
    EXPECT_EQ(s.cohort, c.cohort);
    EXPECT_EQ(s.ads, c.ads);
    EXPECT_EQ(s.dataFolder, folder.Path());
    // The message has to name both the file and the trouble in it: for BadAds it must contain
    // publisher.json and the quoted field name "ads".
    if (!c.ok) {
        EXPECT_NE(error.find("publisher.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.messagePart), std::string::npos) << error;
    }
    // The checks above do not stop the test when they fail, so this reset is reached and the next
    // case starts from defaults.
    PublisherSettings::Current() = PublisherSettings{};
}

// In PartialOverride the file gives the cohort Nails and no ads; the override gives only ads, so
// the result is Nails with Complete. In UnknownField the misspelt "cohorts" is an error instead of
// being passed over, which would hide the mistake.
INSTANTIATE_TEST_SUITE_P(
    Publisher, PublisherSettingsCases,
    ::testing::Values(
        SettingsCase{"NoFileDefaults", nullptr, kNone, true, "", AdsMode::None, ""},
        SettingsCase{"FileValues", R"({"cohort": "ScrapeAgain", "ads": "complete"})", kNone, true,
                     "ScrapeAgain", AdsMode::Complete, ""},
        SettingsCase{"CommandLineWins", R"({"cohort": "ScrapeAgain", "ads": "complete"})",
                     Given("3lives", AdsMode::Decline), true, "3lives", AdsMode::Decline, ""},
        SettingsCase{"PartialOverride", R"({"cohort": "Nails"})",
                     Given(std::nullopt, AdsMode::Complete), true, "Nails", AdsMode::Complete, ""},
        SettingsCase{"NotJson", "{cohort: ", kNone, false, "", AdsMode::None, "not valid JSON"},
        SettingsCase{"NotAnObject", "[1, 2]", kNone, false, "", AdsMode::None,
                     "expected an object"},
        // A bad field rejects the whole file: the good cohort beside it is not taken either.
        SettingsCase{"BadAds", R"({"cohort": "Nails", "ads": "sometimes"})", kNone, false, "",
                     AdsMode::None, "\"ads\""},
        SettingsCase{"CohortNotText", R"({"cohort": 7})", kNone, false, "", AdsMode::None,
                     "\"cohort\""},
        SettingsCase{"UnknownField", R"({"cohorts": "Nails"})", kNone, false, "", AdsMode::None,
                     "\"cohorts\""},
        // Overrides still apply when the file is rejected.
        SettingsCase{"RejectedFileKeepsOverrides", "{", Given("Nails", std::nullopt), false,
                     "Nails", AdsMode::None, "not valid JSON"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PublisherSettings, FolderInPlaceOfTheFileIsRejected) {
    TempFolder folder;
    // Something with the right name that is not a readable file differs from no file at all:
    // NoFileDefaults succeeds, this must fail.
    std::filesystem::create_directory(folder / "publisher.json");
    std::string error;
    EXPECT_FALSE(PublisherSettings::Setup(folder.Path(), kNone, &error));
    EXPECT_NE(error.find("publisher.json"), std::string::npos) << error;
    EXPECT_EQ(PublisherSettings::Current().ads, AdsMode::None);
    PublisherSettings::Current() = PublisherSettings{};
}

// The settings are optional: a FIFO or a loop of symlinks under their name is reported and the
// defaults are kept, at once.
TEST(PublisherSettings, FileThatCannotBeReadIsReportedAndTheDefaultsKept) {
    TempFolder fifoFolder, loopFolder;
    // Opening a FIFO for reading normally waits until a writer appears, and none ever does here.
    ASSERT_EQ(::mkfifo((fifoFolder / "publisher.json").c_str(), 0644), 0);
    // The link's relative target is resolved in its own folder, so it points to itself and can
    // never be followed to a file.
    std::filesystem::create_symlink("publisher.json", loopFolder / "publisher.json");
    // The work runs in a child process, so a Setup that hangs is ended by the alarm without taking
    // the test program along. The child reports through its return code, and the settings it
    // changes are its own, so no reset follows.
    const int code = gametest::RunInChild([&] {
        ::alarm(10);
        // Counts failed checks, three for each folder: Setup must return false, the message must
        // name the file, and the override must still apply.
        int wrong = 0;
        for (const TempFolder* folder : {&fifoFolder, &loopFolder}) {
            std::string error;
            if (PublisherSettings::Setup(folder->Path(), Given("Nails", std::nullopt), &error))
                ++wrong;
            if (error.find("publisher.json") == std::string::npos) ++wrong;
            if (PublisherSettings::Current().cohort != "Nails") ++wrong;
        }
        return wrong;
    });
    EXPECT_EQ(code, 0) << "-14: the settings waited until the alarm; n > 0: n wrong answers";
}

TEST(PublisherSettings, AdsModeNames) {
    // Each mode's name must parse back to the same mode, so a name written out can be used in the
    // settings file.
    for (AdsMode mode : {AdsMode::None, AdsMode::Complete, AdsMode::Decline})
        EXPECT_EQ(PublisherSettings::ParseAdsMode(PublisherSettings::AdsModeName(mode)), mode);
    EXPECT_FALSE(PublisherSettings::ParseAdsMode("demo"));
    // Parsing is case-sensitive: the file spells its modes in lower case, as in "complete".
    EXPECT_FALSE(PublisherSettings::ParseAdsMode("None"));
}

} // namespace
