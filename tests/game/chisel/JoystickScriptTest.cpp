// Steering: the finger's movement of one frame becomes the lateral delta, and fast strokes
// become swipe events, each direction once per gesture.
#include "ChiselTestWorld.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using chiseltest::ChiselWorld;
using engine::Vector2;

namespace {

class JoystickScriptTest : public ChiselWorld {
protected:
    void SetUp() override {
        ChiselWorld::SetUp();
        joystick->AmplitudeFactor = 600.0f;
        joystick->ValueForSwipe = 0.05f;
        for (auto* e : {&joystick->SwipeRight, &joystick->SwipeLeft, &joystick->SwipeUp,
                        &joystick->SwipeDown}) {
            const char* name = e == &joystick->SwipeRight  ? "right"
                               : e == &joystick->SwipeLeft ? "left"
                               : e == &joystick->SwipeUp   ? "up"
                                                           : "down";
            e->AddListener(this, [this, name] { swipes.push_back(name); });
        }
        Play();
        Frames(1);
    }

    // One frame with the pointer at `p` (pressed this frame when it was up).
    void At(Vector2 p, float dt = kDt) {
        engine::Input::BeginFrame();
        if (!engine::Input::GetMouseButton(0))
            engine::Input::PointerDown(p);
        else
            engine::Input::PointerMove(p);
        m_World->Frame(dt);
    }
    void Up(Vector2 p) {
        engine::Input::BeginFrame();
        engine::Input::PointerUp(p);
        m_World->Frame(kDt);
    }

    std::vector<std::string> swipes;
};

TEST_F(JoystickScriptTest, TheDeltaIsThisFramesMovementScaledByTimeAndScreen) {
    At({100, 100});
    EXPECT_EQ(joystick->GetJoystick(), Vector2()) << "the first frame of a gesture";
    At({130, 80});
    const Vector2 d = joystick->GetJoystick();
    EXPECT_FLOAT_EQ(d.x, 30.0f * kDt / 960.0f * 600.0f);
    EXPECT_FLOAT_EQ(d.y, -20.0f * kDt / 960.0f * 600.0f);
    At({130, 80});
    EXPECT_EQ(joystick->GetJoystick(), Vector2()) << "a finger at rest";
    Up({200, 80});
    EXPECT_EQ(joystick->GetJoystick(), Vector2()) << "the frame of release";
}

TEST_F(JoystickScriptTest, OutsidePlayThereIsNoDeltaAndNoSwipe) {
    states->ChangeState(GameState::SHOP);
    At({100, 100});
    At({400, 100});
    EXPECT_EQ(joystick->GetJoystick(), Vector2());
    EXPECT_TRUE(swipes.empty());
}

TEST_F(JoystickScriptTest, EachSwipeDirectionFiresOncePerGestureUntilAnotherFires) {
    // A stroke of 60 px per frame is 0.104 % of the screen height x seconds: a swipe.
    float x = 100;
    At({x, 500});
    for (int i = 0; i < 3; ++i)
        At({x += 60, 500});
    EXPECT_EQ(swipes, (std::vector<std::string>{"right"}));
    for (int i = 0; i < 2; ++i)
        At({x -= 60, 500});
    At({x += 60, 500});
    EXPECT_EQ(swipes, (std::vector<std::string>{"right", "left", "right"}));
    // Slow movement is steering, not a swipe.
    for (int i = 0; i < 5; ++i)
        At({x -= 10, 500});
    EXPECT_EQ(swipes.size(), 3u);
    // Lifting the finger clears the locks: a new stroke to the right fires again.
    Up({x, 500});
    At({x, 500});
    At({x += 60, 500});
    EXPECT_EQ(swipes, (std::vector<std::string>{"right", "left", "right", "right"}));
}

TEST_F(JoystickScriptTest, ADiagonalTieCountsAsVertical) {
    At({100, 100});
    At({160, 160});
    At({220, 100});
    EXPECT_EQ(swipes, (std::vector<std::string>{"up", "down"}));
}

TEST_F(JoystickScriptTest, TheSameFingerSpeedSteersFurtherAtALowerFrameRate) {
    // 600 pixels per second for one second, at 60 and at 30 frames per second.
    struct Rate {
        int fps;
        float total = 0;
    } rates[] = {{60}, {30}};
    for (Rate& r : rates) {
        const float dt = 1.0f / float(r.fps);
        float x = 0;
        At({x, 400}, dt);
        for (int i = 0; i < r.fps; ++i) {
            At({x += 600.0f * dt, 400}, dt);
            r.total += joystick->GetJoystick().x;
        }
        Up({x, 400});
    }
    EXPECT_NEAR(rates[0].total, 600.0f * (1.0f / 60) / 960.0f * 600.0f, 1e-3f);
    EXPECT_NEAR(rates[1].total, 2.0f * rates[0].total, 1e-3f);
}

TEST_F(JoystickScriptTest, PointerValuesFarBeyondAnyScreenLeaveSteeringAndSwipesWorking) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float big = std::numeric_limits<float>::max();
    struct Case {
        const char* what;
        std::vector<Vector2> gesture;
    };
    const Case cases[] = {
        {"pressed at infinity", {{inf, 300}, {inf, 300}, {270, 300}}},
        {"a NaN in the middle of a stroke", {{100, 100}, {nan, nan}, {120, 100}}},
        {"jumps across the whole float range", {{big, 300}, {-big, 300}, {big, -big}}},
    };
    for (const Case& c : cases) {
        for (Vector2 p : c.gesture) {
            At(p);
            const Vector2 d = joystick->GetJoystick();
            EXPECT_TRUE(std::isfinite(d.x) && std::isfinite(d.y)) << c.what;
        }
        Up({270, 300});
        swipes.clear();
        // The next gesture steers and swipes as if nothing had happened.
        At({100, 500});
        At({160, 500});
        EXPECT_FLOAT_EQ(joystick->GetJoystick().x, 60.0f * kDt / 960.0f * 600.0f) << c.what;
        EXPECT_EQ(swipes, (std::vector<std::string>{"right"})) << c.what;
        Up({160, 500});
    }
}

} // namespace
