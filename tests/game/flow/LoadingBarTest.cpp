// The boot scene's loading bar: how it follows the load, and what it shows.
#include "engine/assets/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/LoadingCustomSlider.h"
#include "game/flow/LoadingScene.h"
#include "game/support/GameTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using engine::ui::RectTransform;

class LoadingBar : public gametest::GameWorld {
protected:
    struct Bar {
        LoadingCustomSlider* slider;
        RectTransform *left, *right, *centre;
    };
    Bar Make() {
        auto part = [](const char* name, engine::Transform& parent) -> RectTransform& {
            engine::GameObject& go =
                engine::GameObject::Create(name, std::make_unique<RectTransform>(), &parent);
            return static_cast<RectTransform&>(go.transform());
        };
        engine::GameObject& root =
            engine::GameObject::Create("LoadingBar", std::make_unique<RectTransform>());
        RectTransform& left = part("Left", root.transform());
        RectTransform& right = part("Right", root.transform());
        RectTransform& centre = part("Center", root.transform());
        auto& slider = root.AddComponent<LoadingCustomSlider>();
        slider.m_LoadingLeft = &left;
        slider.m_LoadingRight = &right;
        slider.m_LoadingCenter = &centre;
        return {&slider, &left, &right, &centre};
    }
};

TEST_F(LoadingBar, FollowsTheLoadByStepsJumpsBackAndStaysInItsRange) {
    struct Case {
        const char* what;
        float start;  // the bar before the case
        float target; // given to SetProgressAt
        int frames;
        float expected;
    };
    const Case cases[] = {
        // 18 steps of 0.01; the last gap, 0.09, is below the step threshold.
        {"half-way load", 0.23f, 0.5f, 18, 0.41f},
        {"and no further", 0.23f, 0.5f, 40, 0.41f},
        {"a finished load stops short of full", 0.23f, 1.0f, 200, 0.86f},
        {"a small gap does not move it", 0.4f, 0.45f, 30, 0.4f},
        {"a lower target is reached at once", 0.6f, 0.3f, 1, 0.3f},
        {"never below the bottom", 0.6f, -1.0f, 1, 0.23f},
        {"a gap just under one step stays", 0.6f, 0.591f, 5, 0.6f},
    };
    for (const Case& c : cases) {
        Bar bar = Make();
        // Up to where a finished load leaves it, then a jump back down to the case's start.
        bar.slider->SetProgressAt(1.0f);
        Frames(80);
        bar.slider->SetProgressAt(c.start);
        Frames(1);
        ASSERT_NEAR(bar.slider->CurrentProgress(), c.start, 1e-4f) << c.what;
        bar.slider->SetProgressAt(c.target);
        Frames(c.frames);
        EXPECT_NEAR(bar.slider->CurrentProgress(), c.expected, 1e-4f) << c.what;
        EXPECT_NEAR(bar.left->localScale().x, c.expected, 1e-4f) << c.what;
        EXPECT_NEAR(bar.right->localScale().x, 1.0f - c.expected, 1e-4f) << c.what;
        EXPECT_NEAR(bar.centre->anchorMin().x, c.expected, 1e-4f) << c.what;
        EXPECT_NEAR(bar.centre->anchorMax().x, c.expected, 1e-4f) << c.what;
        engine::DestroyImmediate(&bar.slider->gameObject());
    }
}

TEST_F(LoadingBar, DrawsOnlyWithinItsRange) {
    Bar bar = Make();
    bar.slider->SetLoadingBarAt(1.4f);
    EXPECT_FLOAT_EQ(bar.left->localScale().x, LoadingCustomSlider::c_Max);
    EXPECT_NEAR(bar.right->localScale().x, 0.05f, 1e-6f);
    EXPECT_FLOAT_EQ(bar.left->localScale().y, 1.0f);
    bar.slider->SetLoadingBarAt(0.0f);
    EXPECT_FLOAT_EQ(bar.centre->anchorMin().x, LoadingCustomSlider::c_Min);
}

// The boot scene as a player sees it: while Preload and Main are built a root object a frame,
// the bar fills, never goes back within a load, and is gone once Main has replaced the boot
// scene.
TEST_F(LoadingBar, FillsDuringTheBootUntilMainReplacesIt) {
    const double budget = engine::SceneManager::asyncLoadBudget;
    engine::SceneManager::asyncLoadBudget = 0.0;
    ASSERT_NE(engine::SceneManager::LoadSceneNow("Boot"), nullptr);
    LoadingScene* loading = LoadingScene::Instance();
    ASSERT_NE(loading, nullptr);
    LoadingCustomSlider* slider = loading->Slider();
    ASSERT_NE(slider, nullptr) << "the boot scene's loader finds its bar";
    float last = slider->CurrentProgress();
    EXPECT_FLOAT_EQ(last, LoadingCustomSlider::c_Min);
    EXPECT_FLOAT_EQ(slider->m_LoadingLeft->localScale().x, LoadingCustomSlider::c_Min);
    const engine::AsyncOperation* load = nullptr;
    int changedAt = 0;
    int frames = 0;
    bool moved = false;
    while (engine::SceneManager::GetSceneByName("Boot") && frames < 2000) {
        Frames(1);
        ++frames;
        if (!engine::SceneManager::GetSceneByName("Boot")) break;
        const float now = loading->Slider()->CurrentProgress();
        // Each load starts the bar again from its own progress (Main after Preload); the bar
        // sees a new load at the latest in the frame after it was asked for.
        if (loading->CurrentLoad().get() != load) {
            load = loading->CurrentLoad().get();
            changedAt = frames;
        }
        if (frames - changedAt <= 1) last = std::min(last, now);
        EXPECT_GE(now, last) << "frame " << frames;
        EXPECT_LE(now, LoadingCustomSlider::c_Max);
        moved = moved || now > LoadingCustomSlider::c_Min;
        last = now;
    }
    engine::SceneManager::asyncLoadBudget = budget;
    EXPECT_TRUE(moved) << "the bar filled during " << frames << " frames of loading";
    EXPECT_EQ(engine::SceneManager::GetSceneByName("Boot"), nullptr);
    Frames(5);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Main");
}

} // namespace
