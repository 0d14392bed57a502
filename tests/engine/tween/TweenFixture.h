#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tweentest {

// A world stepped in frames of 1/16 s (exact in binary, so times add up without drift).
class TweenFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 16.0f;

    void SetUp() override { engine::RegisterEngineTypes(); }
    void TearDown() override {
        engine::Time::timeScale = 1.0f;
        engine::TweenManager::timeScale = 1.0f;
    }

    void Frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i)
            world.Frame(dt);
    }
    // Seconds of game time to frames.
    void Seconds(float s) { Frames(int(s / kFrame + 0.5f)); }

    // A tween of `x` (a plain float the test owns) to `to` over `duration`, linear.
    engine::TweenPtr MoveX(float& x, float to, float duration) {
        return engine::Tweens::To<float>([&x] { return x; }, [&x](const float& v) { x = v; }, to,
                                         duration)
            ->SetEase(engine::Ease::Linear);
    }

    engine::World world;
    std::vector<std::string> log;
};

} // namespace tweentest
