// The game's frame rate settings: the boot scene asks for 60 frames per second without vertical
// sync; the development read-out shows a running average that stays finite when the game is
// paused.
#include "engine/assets/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/FrameLimiter.h"
#include "engine/reflect/Instantiate.h"
#include "game/flow/FPSscript.h"
#include "game/flow/PrintFPSscript.h"
#include "game/support/GameTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class FrameRate : public gametest::GameWorld {
protected:
    // The frame limiter and the time scale are static, so they outlive the world of a test. They
    // are put back here, or a rate of 60 or a paused clock would leak into whichever test runs
    // next.
    void TearDown() override {
        engine::FrameLimiter::targetFrameRate = -1;
        engine::FrameLimiter::vSync = true;
        engine::Time::timeScale = 1.0f;
        gametest::GameWorld::TearDown();
    }
    static engine::GameObject* Display() { return engine::GameObject::Find("FPS Display"); }
};

TEST_F(FrameRate, TheBootAsksForSixtyFramesWithoutVerticalSyncAndShowsNoReadOut) {
    ASSERT_NE(engine::SceneManager::LoadSceneNow("Boot"), nullptr);
    Frames(1);
    EXPECT_EQ(engine::FrameLimiter::targetFrameRate, 60);
    EXPECT_FALSE(engine::FrameLimiter::vSync);
    EXPECT_EQ(Display(), nullptr);
}

TEST_F(FrameRate, TheReadOutAveragesTheRateUnderTheFirstCanvas) {
    engine::GameObject* canvasTemplate = engine::Resources::LoadTemplate("templates/ui/Canvas");
    ASSERT_TRUE(canvasTemplate);
    engine::GameObject& canvas = engine::Instantiate(*canvasTemplate);
    engine::GameObject& holder = engine::GameObject::Create("FrameRate");
    // The holder is switched off while the component is added and its fields are set, so that it
    // starts with 30 and the read-out enabled. Switching it on applies them at once: the rate is
    // checked before any frame has run.
    holder.SetActive(false);
    FPSscript& fps = holder.AddComponent<FPSscript>();
    fps.FPS = 30;
    fps.PrintFPS = true;
    holder.SetActive(true);
    EXPECT_EQ(engine::FrameLimiter::targetFrameRate, 30);
    // Only FPSscript was added here, so the printing component must have been added by it.
    PrintFPSscript* print = holder.GetComponent<PrintFPSscript>();
    ASSERT_TRUE(print);
    Frames(1);
    engine::GameObject* display = Display();
    ASSERT_TRUE(display);
    EXPECT_EQ(display->transform().parent(), &canvas.transform());
    EXPECT_FLOAT_EQ(display->transform().localPosition().x, 0.0f);
    EXPECT_NEAR(display->transform().position().y, 100.0f, 0.01f);
    ASSERT_TRUE(print->FPS_Text);
    // A hundredth of each frame's rate: 60 frames per second reach 60 * (1 - 0.99^n).
    Frames(99);
    // One frame ran above and 99 here, so n is 100 and the average is about 38.04, still climbing
    // towards 60.
    const float expected = 60.0f * (1.0f - std::pow(0.99f, 100.0f));
    EXPECT_NEAR(print->AverageFPS, expected, 0.05f);
    EXPECT_EQ(print->FPS_Text->text(), PrintFPSscript::Caption(expected));
    // The caption rounds to the nearest whole number; truncating would show 37.
    EXPECT_EQ(PrintFPSscript::Caption(37.9f), "FPS : 38 NOT TRUE");
    // With the time scale at 0 a rate computed from scaled time would divide by zero. The average
    // must also keep rising: ten more frames at 60 bring it to about 40.1.
    engine::Time::timeScale = 0.0f;
    Frames(10);
    EXPECT_TRUE(std::isfinite(print->AverageFPS));
    EXPECT_GT(print->AverageFPS, expected);
}

} // namespace
