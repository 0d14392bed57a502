/*
 * Checks how TimeManager ramps the game's time scale down and back up. A request stores a target
 * and a duration, the frames that follow move the scale towards the target, and Running turns
 * false once it has been set exactly. Each change of the scale also has to reach the physics step
 * and the tween clock. The tests count real time in frames, because game time itself slows down.
 */
#include "game/utilities/TimeManager.h"

#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "game/support/GameTestSupport.h"

namespace {

using gametest::GameWorld;

class SlowMotion : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        m_Time = &engine::GameObject::Create("TimeManager").AddComponent<TimeManager>();
        m_Time->Init();
    }
    void TearDown() override {
        // The time scale is static, so a slowed value would carry over into the tests that run
        // next.
        engine::Time::timeScale = 1.0f;
        GameWorld::TearDown();
    }
    TimeManager* m_Time = nullptr;
};

TEST_F(SlowMotion, RampDurationsMustBePositive) {
    engine::LogCapture capture;
    m_Time->StartSlowMotion(0.5f, 0.0f);
    m_Time->StopSlowMotion(-1.0f);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "TimeToSlowDown can't be <= 0"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "TimeToSlowUp can't be <= 0"));
    // A refused request must not start a ramp, and the scale stays at 1.
    EXPECT_FALSE(m_Time->Running);
    Seconds(1.0f);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

TEST_F(SlowMotion, RampFallsExponentiallyAndSnaps) {
    m_Time->StartSlowMotion(0.5f, 2.0f);
    double realTime = 0.0;
    float previous = 1.0f;
    // The 5 s limit ends the loop if the ramp never finishes; the check on Running after it then
    // fails.
    while (m_Time->Running && realTime < 5.0) {
        Frames(1);
        realTime += kDt;
        const float scale = engine::Time::timeScale;
        EXPECT_LT(scale, previous);
        previous = scale;
        if (m_Time->Running) {
            // ds/dt = -s / 2 while ramping: e^(-t/2), one frame late at most.
            EXPECT_NEAR(scale, std::exp(-realTime / 2.0), 0.01) << realTime;
            // The ramp has to snap as soon as it is within 0.02 of the target, so a running ramp
            // is never that close.
            EXPECT_GT(scale - 0.5f, 0.02f);
        }
    }
    EXPECT_FALSE(m_Time->Running);
    EXPECT_EQ(engine::Time::timeScale, 0.5f);
    // Snapping happens at 0.5 + 0.02 = 0.52. Solving e^(-t/2) = 0.52 gives about 1.31 s, less than
    // the 2 s passed in, so that argument sets the rate and not the length.
    EXPECT_NEAR(realTime, 2.0 * std::log(1.0 / 0.52), 2 * kDt);
    // The physics step follows the time scale; tweens run on the inverse clock.
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime, 0.02f * 0.5f);
    EXPECT_FLOAT_EQ(engine::TweenManager::timeScale, 2.0f);

    m_Time->StopSlowMotion(0.1f);
    Seconds(1.0f);
    EXPECT_FALSE(m_Time->Running);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime, 0.02f);
    EXPECT_FLOAT_EQ(engine::TweenManager::timeScale, 1.0f);
}

TEST_F(SlowMotion, NewRequestReplacesTheRamp) {
    m_Time->StartSlowMotion(0.1f, 0.1f);
    Frames(3);
    // Arrives after three frames, about 0.05 s into the slowdown. The target and duration in use
    // are replaced, while the factor and the slow-down time of the first request stay stored.
    m_Time->StopSlowMotion(0.5f);
    EXPECT_EQ(m_Time->targetTimeScale, 1.0f);
    EXPECT_EQ(m_Time->timeForReaching, 0.5f);
    EXPECT_EQ(m_Time->slowMotionFactor, 0.1f);
    EXPECT_EQ(m_Time->slowDownTime, 0.1f);
    EXPECT_EQ(m_Time->slowUpTime, 0.5f);
    Seconds(3.0f);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

TEST_F(SlowMotion, SetTimeScaleMovesAllThreeClocks) {
    m_Time->SetTimeScale(0.25f);
    EXPECT_EQ(engine::Time::timeScale, 0.25f);
    // The normal step of 0.02 s times 0.25 is 0.005 s, and the tween clock gets 1 / 0.25 = 4, so
    // that tweens keep their real speed.
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime, 0.005f);
    EXPECT_FLOAT_EQ(engine::TweenManager::timeScale, 4.0f);
    // Frames then carry less game time and more (smaller) physics steps.
    const double before = engine::Time::time;
    Frames(60);
    // Sixty frames are one real second, which carries a quarter of a second of game time.
    EXPECT_NEAR(engine::Time::time - before, 0.25, 1e-4);
}

} // namespace
