// The older self-contained menu: its four states, what each shows, and the values it stores.
#include "game/ui/MyMenu.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/publisher/PublisherSettings.h"
#include "game/support/GameTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>

namespace {

using engine::PlayerPrefs;

class MyMenuTest : public gametest::GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        SetAds(AdsMode::None); // no revive video: the game-over menu shows its restart button
    }
    MyMenu& Make() {
        engine::GameObject& go =
            engine::GameObject::Create("Menu", std::make_unique<engine::ui::RectTransform>());
        auto& rect = static_cast<engine::ui::RectTransform&>(go.transform());
        rect.SetSizeDelta({1080, 1920});
        MyMenu& menu = go.AddComponent<MyMenu>();
        menu.ResetScore();
        return menu;
    }
    static std::string TextOf(const MyMenu& menu, MyMenu::Element e) {
        engine::GameObject* go = menu.ElementObject(e);
        if (!go) return "<none>";
        auto* text = go->GetComponentInChildren<engine::ui::Text>();
        return text ? text->text() : "<no text>";
    }
};

TEST_F(MyMenuTest, CreationSetsTheStoredDefaultsOnlyWhereMissing) {
    struct Case {
        const char* what;
        std::map<std::string, int> stored;
        int level, vibrations, sounds, highPerformance;
    };
    const Case cases[] = {
        {"first start", {}, 1, 1, 1, 0},
        {"a stored level of 0", {{"Level", 0}}, 1, 1, 1, 0},
        {"a later start keeps the options",
         {{"Level", 7},
          {"FirstLaunch", 1},
          {"VibrationsStatus", 0},
          {"SoundsStatus", 0},
          {"HighPerformanceStatus", 1}},
         7,
         0,
         0,
         1},
        // Options without the first-launch mark were never set by this menu.
        {"options without the mark",
         {{"HighPerformanceStatus", 1}, {"SoundsStatus", 0}},
         1,
         1,
         1,
         0},
    };
    for (const Case& c : cases) {
        PlayerPrefs::DeleteAll();
        for (const auto& [key, value] : c.stored)
            PlayerPrefs::SetInt(key, value);
        MyMenu& menu = Make();
        EXPECT_EQ(menu.GetLevel(), c.level) << c.what;
        EXPECT_EQ(PlayerPrefs::GetInt("Level"), c.level) << c.what;
        EXPECT_EQ(PlayerPrefs::GetInt("FirstLaunch"), 1) << c.what;
        EXPECT_EQ(menu.GetVibrationsStatus(), c.vibrations == 1) << c.what;
        EXPECT_EQ(menu.GetSoundsStatus(), c.sounds == 1) << c.what;
        EXPECT_EQ(menu.GetHighPerformancesStatus(), c.highPerformance == 1) << c.what;
        EXPECT_EQ(PlayerPrefs::GetInt("HighPerformanceStatus", -1), c.highPerformance) << c.what;
        engine::DestroyImmediate(&menu.gameObject());
    }
}

TEST_F(MyMenuTest, EachStateShowsItsElementsAndHidesTheOthers) {
    using E = MyMenu;
    MyMenu& menu = Make();
    menu.ProgressGraphSettings.UseInGO = true;
    menu.ProgressGraphSettings.UseInGW = true;
    menu.ProgressGraphSettings.NombreDePointsMin = 0;
    menu.ProgressGraphSettings.NombreDePointsMax = 10;
    struct Case {
        const char* state;
        void (MyMenu::*set)();
        std::array<bool, 4> flags;
        std::vector<MyMenu::Element> shown;
    };
    const Case cases[] = {
        {"main",
         &MyMenu::SetMainMenu,
         {true, false, false, false},
         {E::Title, E::OptionButton, E::Credits, E::Score, E::BestScore, E::BackgroundButton}},
        {"game",
         &MyMenu::SetGameMenu,
         {false, true, false, false},
         {E::ProgressBar, E::Credits, E::Score}},
        {"game over",
         &MyMenu::SetGameOverMenu,
         {false, false, true, false},
         {E::Score, E::BestScore, E::GameOverMessage, E::RestartButton, E::ProgressGraph,
          E::Background}},
        {"game won",
         &MyMenu::SetGameWonMenu,
         {false, false, false, true},
         {E::Score, E::BestScore, E::GameWonMessage, E::NextLevelButton, E::ProgressGraph,
          E::Background}},
        {"main again",
         &MyMenu::SetMainMenu,
         {true, false, false, false},
         {E::Title, E::OptionButton, E::Credits, E::Score, E::BestScore, E::BackgroundButton}},
    };
    for (const Case& c : cases) {
        (menu.*c.set)();
        EXPECT_EQ((std::array<bool, 4>{menu.GetMainMenu(), menu.GetGameMenu(),
                                       menu.GetGameOverMenu(), menu.GetGameWonMenu()}),
                  c.flags)
            << c.state;
        for (int e = 0; e < MyMenu::ElementCount; ++e) {
            const auto element = static_cast<MyMenu::Element>(e);
            const bool expected =
                std::find(c.shown.begin(), c.shown.end(), element) != c.shown.end();
            engine::GameObject* object = menu.ElementObject(element);
            EXPECT_EQ(object != nullptr, expected)
                << c.state << ": " << MyMenu::ElementName(element);
            if (object) EXPECT_EQ(object->name, MyMenu::ElementName(element));
        }
        Frames(90); // the hidden ones are gone after their delay and a second
    }
    EXPECT_EQ(menu.transform().childCount(), 6) << "only the main menu's elements are left";
}

TEST_F(MyMenuTest, ASecondCallOfTheSameStateDoesNothing) {
    MyMenu& menu = Make();
    int overs = 0, wins = 0;
    menu.MenusTransitions.GameOverMenuEvent.AddListener(this, [&] { ++overs; });
    menu.MenusTransitions.GameWonMenuEvent.AddListener(this, [&] { ++wins; });
    menu.SetGameOverMenu();
    engine::GameObject* message = menu.ElementObject(MyMenu::GameOverMessage);
    menu.SetGameOverMenu();
    EXPECT_EQ(overs, 1);
    EXPECT_EQ(menu.ElementObject(MyMenu::GameOverMessage), message) << "not built again";
    menu.SetGameWonMenu();
    menu.SetGameOverMenu();
    EXPECT_EQ(overs, 2);
    EXPECT_EQ(wins, 1);
}

TEST_F(MyMenuTest, DisabledElementsAreNeverBuilt) {
    MyMenu& menu = Make();
    menu.TitleSettings.Disable = true;
    menu.ButtonBarSettings.Disable = true; // the option button belongs to the bar
    menu.SetMainMenu();
    EXPECT_EQ(menu.ElementObject(MyMenu::Title), nullptr);
    EXPECT_EQ(menu.ElementObject(MyMenu::OptionButton), nullptr);
    EXPECT_NE(menu.ElementObject(MyMenu::Score), nullptr);
}

TEST_F(MyMenuTest, TextsFollowTheValues) {
    MyMenu& menu = Make();
    menu.TitleSettings.GameName = "Woodcurl";
    menu.CreditsSettings.Left = true;
    menu.GameWonMessageSettings.TextBefore = "Level";
    menu.GameWonMessageSettings.TextAfter = "done";
    menu.BestScoreSettings.NewRecordText = "New record!";
    PlayerPrefs::SetInt("BestScore", 5000);
    menu.SetMainMenu();
    EXPECT_EQ(TextOf(menu, MyMenu::Title), "Woodcurl");
    menu.SetCredits(1250);
    EXPECT_EQ(TextOf(menu, MyMenu::Credits), "<sprite=0>1 250");
    EXPECT_EQ(PlayerPrefs::GetInt("Credits"), 1250);
    menu.AddToCredits(-250);
    EXPECT_EQ(PlayerPrefs::GetInt("Credits"), 1000);
    EXPECT_EQ(TextOf(menu, MyMenu::BestScore), "Best : 5 000");

    menu.SetGameMenu();
    menu.SetLevel(4);
    EXPECT_EQ(TextOf(menu, MyMenu::ProgressBar), "Level 4");
    menu.AddToScore(4000);
    EXPECT_FALSE(menu.NewRecord());
    menu.AddToScore(2345);
    EXPECT_EQ(TextOf(menu, MyMenu::Score), "6 345");
    EXPECT_EQ(PlayerPrefs::GetInt("BestScore"), 6345);
    EXPECT_TRUE(menu.NewRecord());

    menu.SetGameWonMenu();
    EXPECT_EQ(TextOf(menu, MyMenu::GameWonMessage), "Level 4 done");
    EXPECT_EQ(TextOf(menu, MyMenu::BestScore), "New record!");
    EXPECT_FALSE(menu.NewRecord()) << "the record is told once";
    menu.SetProgression(1.7f);
    EXPECT_FLOAT_EQ(menu.GetProgression(), 1.0f);
}

TEST_F(MyMenuTest, OptionsToggleAndAreStored) {
    MyMenu& menu = Make();
    menu.SetMainMenu();
    menu.OptionButtonClickedActions();
    ASSERT_NE(menu.ElementObject(MyMenu::ButtonBar), nullptr);
    EXPECT_EQ(menu.ElementObject(MyMenu::Credits), nullptr);
    menu.ChangeHighPerformancesStatus();
    menu.ChangeVibrationsStatus();
    EXPECT_EQ(PlayerPrefs::GetInt("HighPerformanceStatus"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("VibrationsStatus"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("SoundsStatus"), 1);
    menu.OptionButtonClickedActions();
    EXPECT_EQ(menu.ElementObject(MyMenu::ButtonBar), nullptr);
    EXPECT_NE(menu.ElementObject(MyMenu::Credits), nullptr);
    engine::DestroyImmediate(&menu.gameObject());
    MyMenu& again = Make();
    EXPECT_TRUE(again.GetHighPerformancesStatus());
    EXPECT_FALSE(again.GetVibrationsStatus());
}

TEST_F(MyMenuTest, ScoreHistoryKeepsTheLatestAndTheGraphChecksItsBounds) {
    MyMenu& menu = Make();
    menu.ProgressGraphSettings.NombreDePointsMax = 10;
    for (int i = 1; i <= 11; ++i)
        menu.AddInScoreHistory(i * 100);
    const std::vector<int> history = menu.GetScoreHistory();
    ASSERT_EQ(history.size(), 10u);
    EXPECT_EQ(history.front(), 200);
    EXPECT_EQ(history.back(), 1100);

    menu.ProgressGraphSettings.NombreDePointsMin = 10;
    menu.ProgressGraphSettings.UseInGO = true;
    engine::LogCapture capture;
    menu.SetGameOverMenu();
    EXPECT_TRUE(std::any_of(capture.Entries().begin(), capture.Entries().end(), [](const auto& e) {
        return e.message ==
               "ProgressGraph Points Min Value can't be superior or equal to Max Value";
    }));
    EXPECT_EQ(menu.GetScoreHistory().size(), 10u) << "nothing appended";
    EXPECT_EQ(menu.ElementObject(MyMenu::ProgressGraph), nullptr);
}

} // namespace
