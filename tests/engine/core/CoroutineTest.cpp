/*
 * Checks when coroutines run, wait and stop. Routines are started on a component of the fixture's
 * host object and append to a list or bump a counter, while the test steps the world by hand and
 * compares what was recorded after each frame. A routine is tied to its component's object:
 * deactivating or destroying the object ends it.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "support/Recorder.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class Coroutines : public ::testing::Test {
protected:
    void SetUp() override { test::RegisterTestTypes(); }
    World world;
    // Members are initialised in declaration order, so world must stay above host, and host above
    // owner, whose initialisers create an object and then a component on it.
    GameObject& host = GameObject::Create("Host");
    test::Recorder& owner = host.AddComponent<test::Recorder>();
    std::vector<std::string> steps;
};

// Passes through one wait of each timed kind and leaves a mark after each. The list is held by
// reference, so it must outlive the routine.
Routine Waits(std::vector<std::string>& out, float game, float real) {
    out.push_back("begin");
    co_await NextFrame{};
    out.push_back("next frame " + std::to_string(Time::frameCount));
    co_await WaitForSeconds{game};
    out.push_back("game");
    co_await WaitForSecondsRealtime{real};
    out.push_back("real");
}

TEST_F(Coroutines, RunsAtOnceUntilItsFirstWaitThenResumesAfterUpdate) {
    Coroutine c = owner.StartCoroutine(Waits(steps, 1.0f, 1.0f));
    EXPECT_EQ(steps, (std::vector<std::string>{"begin"}));
    world.Frame(0.1f);
    EXPECT_EQ(steps.back(), "next frame 1");
    EXPECT_TRUE(c.IsRunning());
}

TEST_F(Coroutines, GameTimeWaitsFollowTheTimeScaleAndRealTimeWaitsDoNot) {
    Time::timeScale = 0.5f;
    owner.StartCoroutine(Waits(steps, 1.0f, 1.0f));
    // Uses up the NextFrame wait, so the count below starts with the game-time wait.
    world.Frame(0.1f); // next frame
    int frames = 0;
    while (steps.back() != "game" && frames < 100) {
        world.Frame(0.1f);
        ++frames;
    }
    EXPECT_EQ(frames, 20); // 1 s of game time at half speed = 2 s of frames of 0.1 s
    frames = 0;
    while (steps.back() != "real" && frames < 100) {
        world.Frame(0.1f);
        ++frames;
    }
    EXPECT_EQ(frames, 10); // 1 s of real time whatever the scale
}

TEST_F(Coroutines, WaitUntilChecksEveryFrameAndNestedRoutinesRunToTheEndFirst) {
    bool ready = false;
    auto inner = [](std::vector<std::string>& out) -> Routine {
        out.push_back("inner begin");
        co_await NextFrame{};
        out.push_back("inner end");
    };
    // A lambda coroutine reaches its captures through the closure object and does not copy them
    // into its own frame, so outer has to stay alive until the routine ends. Here it is a local of
    // the test.
    auto outer = [&](std::vector<std::string>& out) -> Routine {
        co_await WaitUntil{[&] { return ready; }};
        out.push_back("ready");
        co_await inner(out);
        out.push_back("after inner");
    };
    owner.StartCoroutine(outer(steps));
    world.Frame(0.1f);
    world.Frame(0.1f);
    EXPECT_TRUE(steps.empty());
    // In the next frame the condition holds, so outer resumes and runs inner up to its first wait.
    // One frame later inner ends and outer goes on in that same frame, with no extra frame lost on
    // the way back.
    ready = true;
    world.Frame(0.1f);
    EXPECT_EQ(steps, (std::vector<std::string>{"ready", "inner begin"}));
    world.Frame(0.1f);
    EXPECT_EQ(steps,
              (std::vector<std::string>{"ready", "inner begin", "inner end", "after inner"}));
    EXPECT_EQ(world.RunningCoroutines(), 0u);
}

TEST_F(Coroutines, StopByHandleByDeactivationAndByDestruction) {
    auto forever = [](int& ticks) -> Routine {
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    };
    int a = 0, b = 0, c = 0;
    Coroutine ca = owner.StartCoroutine(forever(a));
    GameObject& other = GameObject::Create("Other");
    auto& r2 = other.AddComponent<test::Recorder>();
    r2.StartCoroutine(forever(b));
    GameObject& third = GameObject::Create("Third");
    auto& r3 = third.AddComponent<test::Recorder>();
    r3.StartCoroutine(forever(c));
    world.Frame(0.1f);
    // One tick when the routine started, before any frame, and one when the frame resumed it.
    EXPECT_EQ(a, 2);

    owner.StopCoroutine(ca);
    other.SetActive(false);
    Destroy(&third);
    world.Frame(0.1f); // b stopped at once; c still ticks in the frame of its Destroy
    world.Frame(0.1f);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 3);
    EXPECT_FALSE(ca.IsRunning());
    // Reactivation does not bring a stopped routine back.
    other.SetActive(true);
    world.Frame(0.1f);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(world.RunningCoroutines(), 0u);
}

TEST_F(Coroutines, CannotStartOnAnInactiveObject) {
    host.SetActive(false);
    LogCapture capture;
    // Not even the part before the first wait runs: the handle comes back as not running, "begin"
    // is never pushed and a warning is logged.
    Coroutine c = owner.StartCoroutine(Waits(steps, 1, 1));
    EXPECT_FALSE(c.IsRunning());
    EXPECT_TRUE(steps.empty());
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "inactive"));
}

} // namespace
