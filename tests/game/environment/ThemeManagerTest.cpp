// Colour themes: one theme per level whatever was shown before, the reseed that frees later
// draws from the level, the ends of the theme list, the theme applied to the sky, the fog and
// the shared materials (and given back when the manager goes), and the theme of the real main
// scene picked when its menu shows.
#include "engine/assets/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/reflect/Instantiate.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "game/environment/ColorTheme.h"
#include "game/environment/ThemeManagerScript.h"
#include "game/flow/LevelManagerScript.h"
#include "game/publisher/KestrixSdk.h"
#include "game/support/GameTestSupport.h"

#include <set>

namespace {

using engine::Color;

bool Near(Color a, Color b, float tolerance = 0.01f) {
    return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance &&
           std::abs(a.b - b.b) < tolerance;
}

class ThemeManagerTest : public gametest::GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        m_Levels = &engine::GameObject::Create("LevelManager").AddComponent<LevelManagerScript>();
        auto& cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject.tag = "MainCamera";
        m_Camera = &cameraObject.AddComponent<engine::Camera>();
        // Black is far from every theme that Themes() builds, because their backgrounds all have
        // green at 0.5. A sky or fog that has not moved yet therefore cannot pass for one that has
        // arrived.
        m_Camera->backgroundColor = Color(0, 0, 0, 1);
        engine::RenderSettings::fogColor = Color(0, 0, 0, 1);
        m_Saw = std::make_shared<engine::Material>("Lit");
        // The two materials start from different greys, 0.5 here and 0.25 for the brick line. The
        // tests that expect untouched or restored colours compare against these exact values, so
        // change them together.
        m_Saw->SetColor("_Color", Color(0.5f, 0.5f, 0.5f, 1));
        m_Brick = std::make_shared<engine::Material>("Lit");
        m_Brick->SetColor(ThemeManagerScript::c_BrickLineProperty, Color(0.25f, 0.25f, 0.25f, 1));
    }

    // Builds a manager over `count` generated themes, with list index i holding "Theme" + i. A
    // count of 0 is allowed: the loop, and with it the division by `count`, is skipped and the
    // list stays empty.
    ThemeManagerScript& Themes(int count) {
        auto& themes = engine::GameObject::Create("Themes").AddComponent<ThemeManagerScript>();
        themes.SawMaterial = m_Saw;
        themes.BrickMaterial = m_Brick;
        themes.SmoothTime = 0.2f;
        for (int i = 0; i < count; ++i) {
            auto& theme =
                engine::GameObject::Create("Theme" + std::to_string(i)).AddComponent<ColorTheme>();
            // The cast makes this a float division; in integers every theme would get k = 0 and
            // look alike. With 4 themes, index 3 has k = 0.75: background (0.75, 0.5, 0.25),
            // obstacle (0.25, 0.75, 0.25) and brick grey 0.75.
            const float k = static_cast<float>(i) / count;
            theme.Background = Color(k, 0.5f, 1.0f - k, 1);
            theme.Obstacle = Color(1.0f - k, k, 0.25f, 1);
            theme.Brick = Color(k, k, k, 1);
            themes.ColorThemes.emplace_back(&theme);
        }
        // Init is called by hand once the materials, the glide time and the list are all in place.
        themes.Init();
        return themes;
    }

    // Returns the index drawn for a level and checks on the way that ThemeID and CurrentTheme name
    // the same entry. It indexes the list with ThemeID, so it must not be used with an empty list;
    // the test without themes calls ChangeTheme directly.
    int32_t ThemeOfLevel(ThemeManagerScript& themes, int32_t level) {
        m_Levels->SetCurrentLevel(level);
        themes.ChangeTheme();
        EXPECT_EQ(themes.CurrentTheme.get(), themes.ColorThemes[themes.ThemeID].get());
        return themes.ThemeID;
    }

    LevelManagerScript* m_Levels = nullptr;
    engine::Camera* m_Camera = nullptr;
    std::shared_ptr<engine::Material> m_Saw, m_Brick;
};

TEST_F(ThemeManagerTest, ALevelAlwaysGetsTheSameThemeWhateverWasShownBefore) {
    ThemeManagerScript& themes = Themes(8);
    const int32_t first = ThemeOfLevel(themes, 1);
    std::set<int32_t> used;
    // Level 1 is asked for again after each of the other 29 levels, so a draw that depended on the
    // theme shown before, or on the generator's state, would show up as a different index.
    for (int32_t level = 2; level <= 30; ++level) {
        used.insert(ThemeOfLevel(themes, level));
        EXPECT_EQ(ThemeOfLevel(themes, 1), first) << "after level " << level;
    }
    // The draw spreads the levels over the list.
    EXPECT_GE(used.size(), 5u);
}

TEST_F(ThemeManagerTest, LaterDrawsAreReseededFromTheClockNotTheLevel) {
    ThemeManagerScript& themes = Themes(8);
    // A fixed value in place of the clock makes the reseed predictable, so the test can repeat it
    // with the same number below.
    ThemeManagerScript::ReseedMilliseconds = [] { return 417; };
    ThemeOfLevel(themes, 3);
    // The value has to be read before InitState, which overwrites the generator's state. The two
    // match only if ChangeTheme seeds with 417 after its own draw and takes nothing from the
    // generator afterwards.
    const float afterTheme = engine::Random::value();
    engine::Random::InitState(417);
    EXPECT_EQ(afterTheme, engine::Random::value());
}

// The game's own reseed: a seeded run and its replay must draw the same after the menu, so the
// milliseconds come from the game's clock, whatever the wall clock says.
TEST_F(ThemeManagerTest, TheGamesOwnReseedTakesTheMillisecondsOfTheGameClock) {
    ThemeManagerScript& themes = Themes(8);
    // With no function set, the manager falls back to its own source of milliseconds, which is
    // what this test is about.
    ThemeManagerScript::ReseedMilliseconds = nullptr;
    const struct {
        double time;
        // The seed is the part of the time below one second, in milliseconds: 12.345 gives 345.
        // The double nearest to 3.9 lies slightly below it, so taking the fraction first and then
        // truncating would give 899 instead of 900.
        int32_t milliseconds;
    } cases[] = {{12.345, 345}, {3.9, 900}, {0.0, 0}};
    for (const auto& c : cases) {
        engine::Time::time = c.time;
        ThemeOfLevel(themes, 3);
        const float afterTheme = engine::Random::value();
        engine::Random::InitState(c.milliseconds);
        EXPECT_EQ(afterTheme, engine::Random::value()) << c.time;
    }
}

TEST_F(ThemeManagerTest, NextAndPreviousStopAtTheEndsOfTheList) {
    ThemeManagerScript& themes = Themes(3);
    // ThemeID and CurrentTheme are set as a pair, as the stepping methods keep them. From index 2
    // of 0 to 2 the calls give 2, 1, 0, 0 and 1: a step past either end is ignored and does not
    // wrap round.
    themes.ThemeID = 2;
    themes.CurrentTheme = themes.ColorThemes[2];
    themes.NextTheme();
    EXPECT_EQ(themes.ThemeID, 2);
    EXPECT_EQ(themes.CurrentTheme.get(), themes.ColorThemes[2].get());
    themes.PreviousTheme();
    EXPECT_EQ(themes.CurrentTheme.get(), themes.ColorThemes[1].get());
    themes.PreviousTheme();
    themes.PreviousTheme();
    EXPECT_EQ(themes.ThemeID, 0);
    EXPECT_EQ(themes.CurrentTheme.get(), themes.ColorThemes[0].get());
    themes.NextTheme();
    EXPECT_EQ(themes.CurrentTheme.get(), themes.ColorThemes[1].get());
}

TEST_F(ThemeManagerTest, ANewThemeColoursTheMaterialsAtOnceAndTheSkyOverItsGlide) {
    ThemeManagerScript& themes = Themes(4);
    // Only CurrentTheme is assigned, without ChangeTheme or ThemeID, so the manager has to notice
    // the new reference by itself during the next frame.
    themes.CurrentTheme = themes.ColorThemes[3];
    Frames(1);
    const ColorTheme& theme = *themes.ColorThemes[3];
    EXPECT_TRUE(Near(m_Saw->color(), theme.Obstacle));
    EXPECT_TRUE(Near(m_Brick->GetColor(ThemeManagerScript::c_BrickLineProperty), theme.Brick));
    EXPECT_FALSE(Near(m_Camera->backgroundColor, theme.Background)) << "glides, not a cut";
    // Two seconds are ten times the SmoothTime of 0.2 s, enough for the rest of the glide to fall
    // below the tolerance of Near.
    Seconds(2.0f);
    EXPECT_TRUE(Near(m_Camera->backgroundColor, theme.Background));
    EXPECT_TRUE(Near(engine::RenderSettings::fogColor, theme.Background)) << "fog follows";
}

TEST_F(ThemeManagerTest, TheSharedMaterialsAreGivenBackTheirColoursWhenTheManagerGoes) {
    ThemeManagerScript& themes = Themes(4);
    themes.CurrentTheme = themes.ColorThemes[1];
    // The frame is needed so that the theme really reaches the materials before the manager goes.
    // The saw turns from grey 0.5 to (0.75, 0.25, 0.25), and the check below would prove nothing
    // had it never changed.
    Frames(1);
    // The fixture holds its own shared pointers to the materials, so they outlive the manager and
    // can still be inspected.
    engine::DestroyImmediate(themes.gameObject());
    EXPECT_TRUE(Near(m_Saw->color(), Color(0.5f, 0.5f, 0.5f, 1)));
    EXPECT_TRUE(Near(m_Brick->GetColor(ThemeManagerScript::c_BrickLineProperty),
                     Color(0.25f, 0.25f, 0.25f, 1)));
}

TEST_F(ThemeManagerTest, WithoutThemesNothingChanges) {
    ThemeManagerScript& themes = Themes(0);
    m_Levels->SetCurrentLevel(4);
    themes.ChangeTheme();
    themes.NextTheme();
    themes.PreviousTheme();
    Frames(2);
    EXPECT_EQ(themes.CurrentTheme.get(), nullptr);
    EXPECT_TRUE(Near(m_Saw->color(), Color(0.5f, 0.5f, 0.5f, 1)));
}

class MainSceneTheme : public gametest::GameWorld, public ::testing::WithParamInterface<int32_t> {};

TEST_P(MainSceneTheme, TheMenuPicksTheThemeOfTheStoredLevelAndTheSkyTakesIt) {
    const int32_t level = GetParam();
    // The level is stored before the scene loads, so that the scene's managers find it when they
    // start.
    engine::PlayerPrefs::SetInt("Level", level);
    engine::GameObject::Create(KestrixSdk::c_ObjectName).AddComponent<KestrixSdk>();
    ASSERT_NE(engine::SceneManager::LoadSceneNow("Main"), nullptr);
    ThemeManagerScript* themes = ThemeManagerScript::Instance();
    ASSERT_NE(themes, nullptr);
    ASSERT_GE(themes->ColorThemes.size(), 8u);
    EXPECT_EQ(themes->CurrentTheme.get(), nullptr) << "nothing before the menu";
    Frames(1); // the controller opens the menu on the first frame
    ASSERT_NE(themes->CurrentTheme.get(), nullptr);

    // Repeats the draw the manager should have made: seed with the level plus 3, then take one
    // integer over the list size. Level 4 seeds with 7, for example. Reseeding here is harmless to
    // the result, as the theme has already been picked.
    engine::Random::InitState(level + 3);
    EXPECT_EQ(themes->ThemeID,
              engine::Random::Range(0, static_cast<int32_t>(themes->ColorThemes.size())));
    Seconds(3.0f);
    ASSERT_NE(engine::Camera::main(), nullptr);
    EXPECT_TRUE(Near(engine::Camera::main()->backgroundColor, themes->CurrentTheme->Background));
    EXPECT_TRUE(Near(engine::RenderSettings::fogColor, themes->CurrentTheme->Background));
}

// Level 1 and 2 go straight into play from the menu; level 4 waits in it.
INSTANTIATE_TEST_SUITE_P(Levels, MainSceneTheme, ::testing::Values(1, 4, 9));

} // namespace
