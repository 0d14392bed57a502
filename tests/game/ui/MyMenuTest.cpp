// The older self-contained menu: its four states, what each shows, the values it stores, the
// chart of the last scores it draws on its end menus, and its background button's press.
#include "game/ui/MyMenu.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/publisher/PublisherSettings.h"
#include "game/support/GameTestSupport.h"
#include "game/ui/GraphPointComponent.h"
#include "game/ui/GraphScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>

namespace {

using engine::PlayerPrefs;

// Fixture for the menu's tests. A test fills PlayerPrefs if it needs to, builds a menu with
// Make(), changes its settings and then calls a Set...Menu method, which is where the elements get
// built. The order matters because stored values are read at creation and settings when a state is
// entered. Checks go through ElementObject(), which is null for an element that is not shown, and
// through the stored keys. The two fixtures further down extend this one with a chart and with a
// canvas that takes real presses.
class MyMenuTest : public gametest::GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        SetAds(AdsMode::None); // no revive video: the game-over menu shows its restart button
    }
    // Returns a reference to a component that belongs to its game object, so it must not be used
    // after a test destroys that object.
    MyMenu& Make() {
        engine::GameObject& go =
            engine::GameObject::Create("Menu", std::make_unique<engine::ui::RectTransform>());
        // The cast holds because the object was created with a RectTransform in place of a plain
        // transform.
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
    // `stored` is written to the preferences before the menu exists; the four numbers are what the
    // menu must report and have stored afterwards.
    struct Case {
        const char* what;
        std::map<std::string, int> stored;
        int level, vibrations, sounds, highPerformance;
    };
    // A level of 0 counts as missing and becomes 1. With the FirstLaunch mark the stored options
    // win; without it they are overwritten, so a stored sound option of 0 comes back as 1.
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
        // Creating a menu stores FirstLaunch = 1, so without this wipe the next case would count
        // as a later start and keep the options of the previous one.
        PlayerPrefs::DeleteAll();
        for (const auto& [key, value] : c.stored)
            PlayerPrefs::SetInt(key, value);
        // The menu has to be made after the keys are written, since creation is what reads them
        // and fills in the defaults.
        MyMenu& menu = Make();
        EXPECT_EQ(menu.GetLevel(), c.level) << c.what;
        EXPECT_EQ(PlayerPrefs::GetInt("Level"), c.level) << c.what;
        EXPECT_EQ(PlayerPrefs::GetInt("FirstLaunch"), 1) << c.what;
        EXPECT_EQ(menu.GetVibrationsStatus(), c.vibrations == 1) << c.what;
        EXPECT_EQ(menu.GetSoundsStatus(), c.sounds == 1) << c.what;
        EXPECT_EQ(menu.GetHighPerformancesStatus(), c.highPerformance == 1) << c.what;
        // The fallback of -1 separates a key stored as 0 from a key that was never written; a
        // plain read could give 0 for both.
        EXPECT_EQ(PlayerPrefs::GetInt("HighPerformanceStatus", -1), c.highPerformance) << c.what;
        // Destroyed at once rather than at the end of a frame, so the next case starts without
        // this menu.
        engine::DestroyImmediate(&menu.gameObject());
    }
}

// Walks one menu through its states and compares the full set of elements after each change, so a
// leftover from the previous state fails as well as a missing one.
TEST_F(MyMenuTest, EachStateShowsItsElementsAndHidesTheOthers) {
    using E = MyMenu;
    MyMenu& menu = Make();
    menu.ProgressGraphSettings.UseInGO = true;
    menu.ProgressGraphSettings.UseInGW = true;
    // With a minimum of 0 even the single score recorded by the first end menu is enough for the
    // chart element to be built.
    menu.ProgressGraphSettings.NombreDePointsMin = 0;
    menu.ProgressGraphSettings.NombreDePointsMax = 10;
    // `flags` holds the expected answers of GetMainMenu, GetGameMenu, GetGameOverMenu and
    // GetGameWonMenu in that order; an element not listed in `shown` is expected to be null.
    struct Case {
        const char* state;
        void (MyMenu::*set)();
        std::array<bool, 4> flags;
        std::vector<MyMenu::Element> shown;
    };
    // The order of the cases is part of the test. The game menu comes before the end menus and
    // removes the background button; going straight from the main menu to game over would leave
    // that button up and break the expected list.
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
        // Checked before any frame runs: a hidden element is already null here, although its
        // object lives on until its delayed removal.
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
    // Six is the length of the main menu's list above. A higher count would mean that objects of
    // earlier states outlived their removal.
    EXPECT_EQ(menu.transform().childCount(), 6) << "only the main menu's elements are left";
}

TEST_F(MyMenuTest, ASecondCallOfTheSameStateDoesNothing) {
    MyMenu& menu = Make();
    int overs = 0, wins = 0;
    // The events are counted through listeners, which shows whether entering a state was announced
    // and not just whether its flag is set.
    menu.MenusTransitions.GameOverMenuEvent.AddListener(this, [&] { ++overs; });
    menu.MenusTransitions.GameWonMenuEvent.AddListener(this, [&] { ++wins; });
    menu.SetGameOverMenu();
    engine::GameObject* message = menu.ElementObject(MyMenu::GameOverMessage);
    menu.SetGameOverMenu();
    EXPECT_EQ(overs, 1);
    // Comparing the pointer shows that the first message object is still in use; a rebuilt one
    // with the same text would not pass for it.
    EXPECT_EQ(menu.ElementObject(MyMenu::GameOverMessage), message) << "not built again";
    // Passing through the won menu makes game over a real change again, so its event fires a
    // second time while the won event has fired once.
    menu.SetGameWonMenu();
    menu.SetGameOverMenu();
    EXPECT_EQ(overs, 2);
    EXPECT_EQ(wins, 1);
}

// The settings are changed after the menu is created and before its first state, which is early
// enough because elements are built on entering a state.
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
    // Written behind the menu's back, after its creation; the best score text must still show it
    // once the main menu is set.
    PlayerPrefs::SetInt("BestScore", 5000);
    menu.SetMainMenu();
    EXPECT_EQ(TextOf(menu, MyMenu::Title), "Woodcurl");
    // The number is grouped in thousands with a space, so 1250 reads "1 250", and the same call
    // stores the plain number.
    menu.SetCredits(1250);
    EXPECT_EQ(TextOf(menu, MyMenu::Credits), "<sprite=0>1 250");
    EXPECT_EQ(PlayerPrefs::GetInt("Credits"), 1250);
    // A negative amount is a payment: 1250 - 250 leaves 1000 in the store.
    menu.AddToCredits(-250);
    EXPECT_EQ(PlayerPrefs::GetInt("Credits"), 1000);
    EXPECT_EQ(TextOf(menu, MyMenu::BestScore), "Best : 5 000");

    menu.SetGameMenu();
    menu.SetLevel(4);
    EXPECT_EQ(TextOf(menu, MyMenu::ProgressBar), "Level 4");
    // 4000 stays below the stored best of 5000, so there is no record yet. Adding 2345 gives 6345,
    // which passes it and is stored as the new best at once, before the run has ended.
    menu.AddToScore(4000);
    EXPECT_FALSE(menu.NewRecord());
    menu.AddToScore(2345);
    EXPECT_EQ(TextOf(menu, MyMenu::Score), "6 345");
    EXPECT_EQ(PlayerPrefs::GetInt("BestScore"), 6345);
    EXPECT_TRUE(menu.NewRecord());

    menu.SetGameWonMenu();
    // The level number goes between the two configured texts, joined by spaces.
    EXPECT_EQ(TextOf(menu, MyMenu::GameWonMessage), "Level 4 done");
    // While the record flag is set, the best score element shows the record text in place of the
    // number. Showing it clears the flag, which the next check relies on.
    EXPECT_EQ(TextOf(menu, MyMenu::BestScore), "New record!");
    EXPECT_FALSE(menu.NewRecord()) << "the record is told once";
    // Progress is clamped to its upper bound: 1.7 is kept as 1.
    menu.SetProgression(1.7f);
    EXPECT_FLOAT_EQ(menu.GetProgression(), 1.0f);
}

TEST_F(MyMenuTest, OptionsToggleAndAreStored) {
    MyMenu& menu = Make();
    menu.SetMainMenu();
    // The first call opens the button bar in place of the credits, the second one below closes it
    // and brings the credits back.
    menu.OptionButtonClickedActions();
    ASSERT_NE(menu.ElementObject(MyMenu::ButtonBar), nullptr);
    EXPECT_EQ(menu.ElementObject(MyMenu::Credits), nullptr);
    // From the first-start defaults, high performance goes from 0 to 1 and vibrations from 1 to 0.
    // Sounds are not touched and must keep their 1.
    menu.ChangeHighPerformancesStatus();
    menu.ChangeVibrationsStatus();
    EXPECT_EQ(PlayerPrefs::GetInt("HighPerformanceStatus"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("VibrationsStatus"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("SoundsStatus"), 1);
    menu.OptionButtonClickedActions();
    EXPECT_EQ(menu.ElementObject(MyMenu::ButtonBar), nullptr);
    EXPECT_NE(menu.ElementObject(MyMenu::Credits), nullptr);
    // The preferences are not wiped here, so the second menu finds the first-launch mark and has
    // to take the toggled options from the store.
    engine::DestroyImmediate(&menu.gameObject());
    MyMenu& again = Make();
    EXPECT_TRUE(again.GetHighPerformancesStatus());
    EXPECT_FALSE(again.GetVibrationsStatus());
}

TEST_F(MyMenuTest, ScoreHistoryKeepsTheLatestAndTheGraphChecksItsBounds) {
    MyMenu& menu = Make();
    // The maximum also limits the stored history, so it is set before the scores are added. Of the
    // eleven scores 100 to 1100 the oldest is dropped, which leaves 200 to 1100.
    menu.ProgressGraphSettings.NombreDePointsMax = 10;
    for (int i = 1; i <= 11; ++i)
        menu.AddInScoreHistory(i * 100);
    const std::vector<int> history = menu.GetScoreHistory();
    ASSERT_EQ(history.size(), 10u);
    EXPECT_EQ(history.front(), 200);
    EXPECT_EQ(history.back(), 1100);

    // Minimum and maximum are now both 10. Equality is already refused, as the expected message
    // says.
    menu.ProgressGraphSettings.NombreDePointsMin = 10;
    menu.ProgressGraphSettings.UseInGO = true;
    // The capture has to exist before the end menu is set, because the message is logged during
    // that call.
    engine::LogCapture capture;
    menu.SetGameOverMenu();
    EXPECT_TRUE(std::any_of(capture.Entries().begin(), capture.Entries().end(), [](const auto& e) {
        return e.message ==
               "ProgressGraph Points Min Value can't be superior or equal to Max Value";
    }));
    EXPECT_EQ(menu.GetScoreHistory().size(), 10u) << "nothing appended";
    EXPECT_EQ(menu.ElementObject(MyMenu::ProgressGraph), nullptr);
}

// The menu's chart: a menu of the real templates with the chart's look set, over a stored history.
class MyMenuGraph : public MyMenuTest {
protected:
    // Wipes the preferences first so that the history holds just the scores of `earlier`, oldest
    // first. They are added after the maximum is set, since adding a score trims the history to
    // it.
    MyMenu& MakeWithGraph(const std::vector<int>& earlier) {
        PlayerPrefs::DeleteAll();
        MyMenu& menu = Make();
        MyMenu::ProgressGraphHolder& g = menu.ProgressGraphSettings;
        g.NombreDePointsMin = 3;
        g.NombreDePointsMax = 10;
        g.UseInGO = g.UseInGW = true;
        g.SmoothTime = 0.3f;
        g.Delay = 0.5f;
        g.PointColor = g.LineColor = engine::Color(0.3f, 0.9f, 0.3f, 1.0f);
        g.Width = 5;
        g.PointSize = 18;
        g.Size = {800, 400};
        g.OffsetX = 30;
        g.OffsetY = 20;
        g.ArrowSize = 24;
        g.AxisWidth = 4;
        g.AxisColor = engine::Color(1, 0, 0, 1);
        // Adds to the chart's own delay of 0.5 s, so the newest score is due 0.75 s after an end
        // menu opens, about 45 frames.
        menu.MenusTransitions.ShowDelayGO = 0.25f;
        for (int score : earlier)
            menu.AddInScoreHistory(score);
        return menu;
    }
    // Null when the graph element is not up, which tests use to tell "no chart" from a chart
    // without points.
    static GraphScript* Chart(const MyMenu& menu) {
        engine::GameObject* frame = menu.ElementObject(MyMenu::ProgressGraph);
        return frame ? frame->GetComponentInChildren<GraphScript>(true) : nullptr;
    }
    // A point that has been destroyed yields a huge negative height, which keeps the indices
    // aligned with the curve and fails the comparison without a null access.
    static std::vector<float> Heights(const GraphScript& chart) {
        std::vector<float> out;
        for (const auto& point : chart.ListPoints)
            out.push_back(point.get() ? point->Position.y : -1e9f);
        return out;
    }
};

TEST_F(MyMenuGraph, TheOlderScoresShowAtOnceAndTheNewOneGlidesInAfterTheDelays) {
    MyMenu& menu = MakeWithGraph({100, 300, 200});
    // The score has to be set before the end menu, because entering that menu appends the current
    // score to the history.
    menu.SetScore(400);
    menu.SetGameOverMenu();
    EXPECT_EQ(menu.GetScoreHistory(), (std::vector<int>{100, 300, 200, 400}));
    GraphScript* chart = Chart(menu);
    ASSERT_NE(chart, nullptr) << "the graph element carries a chart";
    EXPECT_EQ(chart->gameObject().name, "Graph") << "inset on the card's child";
    EXPECT_EQ(static_cast<engine::ui::RectTransform&>(
                  menu.ElementObject(MyMenu::ProgressGraph)->transform())
                  .sizeDelta(),
              engine::Vector2(800, 400));
    EXPECT_FLOAT_EQ(chart->Width, 5);
    EXPECT_EQ(chart->AxisColor, engine::Color(1, 0, 0, 1));
    ASSERT_NE(chart->AxisX.get(), nullptr);
    EXPECT_EQ(chart->AxisX->GetComponent<engine::ui::Image>()->color, engine::Color(1, 0, 0, 1));
    // All but the run just ended, at once: lowest on the bottom edge, highest on the top.
    ASSERT_EQ(chart->ListPoints.size(), 3u);
    // Expected heights for 100, 300 and 200: the range is 100 to 300, so 200 lies at (200 - 100) /
    // 200 = half of the plotting area.
    const float bottom = chart->GetOriginGraph().y;
    const float top = bottom + chart->GetGraphSize().y;
    std::vector<float> heights = Heights(*chart);
    EXPECT_FLOAT_EQ(heights[0], bottom);
    EXPECT_FLOAT_EQ(heights[1], top);
    EXPECT_FLOAT_EQ(heights[2], (bottom + top) * 0.5f);

    Frames(40); // 0.67 s: before the block's delay plus the menu's show delay
    EXPECT_EQ(chart->ListPoints.size(), 3u);
    // Brings the total to 100 frames, about 1.67 s, well past the 0.75 s at which the point is
    // due.
    Frames(60);
    ASSERT_EQ(chart->ListPoints.size(), 4u) << "the new score joined";
    // Two more seconds let the glide, with its smooth time of 0.3 s, come to rest before heights
    // are compared.
    Frames(120);
    heights = Heights(*chart);
    EXPECT_NEAR(heights[3], top, 0.5f) << "the new best is the top of the chart";
    // The range has grown to 100 to 400, so 300 now lies at 200 / 300 = two thirds of the height.
    EXPECT_NEAR(heights[1], bottom + (top - bottom) * 2.0f / 3.0f, 0.5f)
        << "the old best rescaled under the new";
    const GraphPointComponent* last = chart->ListPoints.back().get();
    ASSERT_NE(last, nullptr);
    // The menu's point colour marks the new score; the older points keep the chart's own colour.
    EXPECT_EQ(last->PointImage->color, menu.ProgressGraphSettings.PointColor);
    EXPECT_EQ(chart->ListPoints.front()->PointImage->color, chart->PointsColor);
}

TEST_F(MyMenuGraph, TooShortAHistoryShowsNoChartAndANewEndMenuDrawsItAgain) {
    MyMenu& menu = MakeWithGraph({100});
    // The end menu makes this the second score, one short of the minimum of 3, yet it is still
    // recorded.
    menu.SetScore(50);
    menu.SetGameOverMenu();
    EXPECT_EQ(menu.GetScoreHistory().size(), 2u);
    EXPECT_EQ(menu.ElementObject(MyMenu::ProgressGraph), nullptr) << "fewer than 3 scores";

    menu.SetScore(250);
    menu.SetGameWonMenu(); // the third score: the chart of two and the new one
    GraphScript* chart = Chart(menu);
    ASSERT_NE(chart, nullptr);
    // The history holds three scores, but the curve starts with the two older ones; the third
    // joins after the delay.
    EXPECT_EQ(chart->Curve.size(), 2u);
    Frames(90);
    EXPECT_EQ(chart->Curve.size(), 3u);

    menu.SetScore(10);
    menu.SetGameOverMenu(); // still up from the won menu: drawn again with the fourth score
    // Both end menus show the graph element, so the change between them keeps the same chart
    // object and feeds it a new curve.
    ASSERT_EQ(Chart(menu), chart);
    // The third score is back at its exact value and x is the index in the history. The score of
    // 10 is held back again until its delay is over.
    EXPECT_EQ(chart->Curve, (std::vector<engine::Vector2>{{0, 100}, {1, 50}, {2, 250}}));
    EXPECT_EQ(chart->ListPoints.size(), 3u);
    Frames(90);
    EXPECT_EQ(chart->Curve.size(), 4u) << "one new point, not one per end menu";
}

// The background button under a real canvas and event system, pressed as a finger would.
class MyMenuBackgroundButton : public MyMenuTest {
protected:
    void SetUp() override {
        MyMenuTest::SetUp();
        // Set before the canvas is created and updated, so that the layout is worked out for this
        // size. kFreeSpot is given in the same pixels: 270 is half of 540.
        engine::Screen::SetSize(540, 960);
        engine::GameObject& canvas =
            engine::GameObject::Create("Canvas", std::make_unique<engine::ui::RectTransform>());
        canvas.AddComponent<engine::ui::Canvas>();
        canvas.AddComponent<engine::ui::CanvasScaler>();
        engine::GameObject::Create("EventSystem").AddComponent<engine::ui::EventSystem>();
        // Lays the canvas out at once, so the menu is attached below to a canvas that already has
        // its size.
        engine::ui::Canvas::ForceUpdateCanvases();
        menu = &Make();
        auto& rect = static_cast<engine::ui::RectTransform&>(menu->transform());
        rect.SetParent(&canvas.transform(), false);
        // Anchors on the parent's corners with a size delta of zero make the menu fill the canvas,
        // replacing the fixed size given by Make().
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetSizeDelta({0, 0});
        // The listeners are added before any state is set, so no press on the button can be
        // missed. The counters are fixture members, which is why the lambdas capture `this`.
        menu->BackgroundButtonSettings.OnPointerDownMainMenuEvent.AddListener(this,
                                                                              [this] { ++downs; });
        menu->BackgroundButtonSettings.OnClickMainMenuEvent.AddListener(this, [this] { ++clicks; });
    }
    void TearDown() override {
        // The screen size is global state; it is reset so that later tests do not inherit 540 x
        // 960.
        engine::Screen::Reset();
        MyMenuTest::TearDown();
    }
    // Low in the middle, where no element of any menu lies.
    static constexpr engine::Vector2 kFreeSpot{270, 40};
    // The pointer event goes between BeginFrame and the world's frame, so the frame run here is
    // the one that sees the press. The finger stays down until Release().
    void Press() {
        engine::Input::BeginFrame();
        engine::Input::PointerDown(kFreeSpot);
        m_World->Frame(kDt);
    }
    void Release() {
        engine::Input::BeginFrame();
        engine::Input::PointerUp(kFreeSpot);
        m_World->Frame(kDt);
    }
    MyMenu* menu = nullptr;
    int downs = 0, clicks = 0;
};

TEST_F(MyMenuBackgroundButton, APressOnTheMainMenuIsToldAtOnceAndItsReleaseIsTheClick) {
    menu->SetMainMenu();
    // Gives the new menu half a second to settle before the screen is probed.
    Frames(30);
    engine::ui::RaycastResult hit;
    // Makes sure that the button is what the finger hits at this spot. Otherwise a count of zero
    // below could come from a missed target instead of a missing event.
    ASSERT_TRUE(engine::ui::EventSystem::Raycast(kFreeSpot, hit));
    ASSERT_EQ(hit.gameObject.get(), menu->ElementObject(MyMenu::BackgroundButton));
    Press();
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(clicks, 0) << "the finger is still down";
    // The press must not be told again on the frames during which the finger stays down.
    Frames(10);
    EXPECT_EQ(downs, 1) << "a held finger is one press";
    Release();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(downs, 1);
}

TEST_F(MyMenuBackgroundButton, OtherMenusNeverTellThePress) {
    menu->SetMainMenu();
    Frames(30);
    // The game-over menu leaves the background button where it is, under its own elements.
    menu->SetGameOverMenu();
    Frames(30);
    // The first press happens with the button still present, so the silence depends on the menu's
    // state and not on the button being gone.
    ASSERT_NE(menu->ElementObject(MyMenu::BackgroundButton), nullptr);
    Press();
    Release();
    menu->SetGameMenu(); // removes it
    Frames(30);
    EXPECT_EQ(menu->ElementObject(MyMenu::BackgroundButton), nullptr);
    // The second press covers the other case, a button that has been removed. The counters are
    // read once at the end and cover both presses and both releases.
    Press();
    Release();
    EXPECT_EQ(downs, 0);
    EXPECT_EQ(clicks, 0);
}

} // namespace
