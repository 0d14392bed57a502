// The recording of a run: everything written reads back exactly (odd floats, saves of each type,
// frame times, focus, the close), events keep their frames and order, and a damaged file is
// refused with its line and field; the input observer sees what the platform feeds.
#include "engine/platform/Recording.h"
#include "engine/input/Input.h"
#include "engine/platform/RunRecorder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Recording;
using engine::ScriptedInput;

const char* kHeader = R"({"recording": {"version": "1.2.3", "content": "fnv1a64:00", "seed": 5,)"
                      R"( "fixed_dt": null, "width": 540, "height": 960, "frames": 2,)"
                      R"( "scene": ""}})";

TEST(Recording, WhatIsWrittenReadsBackExactly) {
    Recording r;
    r.version = "0.1.0";
    r.content = "fnv1a64:0123456789abcdef";
    r.seed = -2147483647;
    r.width = 300;
    r.height = 600;
    r.frames = 3;
    r.scene = "Main";
    r.safeArea = engine::Rect{0.1f, 20.0f, 299.9f, 550.3f};
    r.exitWhenInteractive = true;
    r.game = {{"cohort", "B"}, {"ads", "complete"}};
    r.saves = {{"prefs", "Level", int64_t{7}},
               {"prefs", "Volume", 0.1},
               {"binary", "Skins", std::string("a\nb\"c")}};
    // Frame times of a real clock are floats with no short decimal form.
    r.frameTimes = {1.0f / 3.0f, 0.016666668f, 1e-7f};
    r.focusChanges = {{2, false}, {3, true}};
    r.closedAtFrame = 4;
    // A built-in player's slide may overshoot the window's edge; the replay must too.
    ScriptedInput::Event down{2, ScriptedInput::Action::PointerDown, {-139.17542f, 1.0f / 7.0f}};
    ScriptedInput::Event key{2, ScriptedInput::Action::KeyDown, {}, engine::KeyCode::Escape};
    ScriptedInput::Event up{3, ScriptedInput::Action::PointerUp, {299.99998f, 0.0f}};
    r.events = {down, key, up};

    Recording back;
    std::string error;
    ASSERT_TRUE(back.Parse(r.ToText(), "run.rec", error)) << error << "\n" << r.ToText();
    EXPECT_EQ(back.version, r.version);
    EXPECT_EQ(back.content, r.content);
    EXPECT_EQ(back.seed, r.seed);
    EXPECT_FALSE(back.fixedDt);
    EXPECT_EQ(back.width, 300);
    EXPECT_EQ(back.frames, 3);
    EXPECT_EQ(back.scene, "Main");
    ASSERT_TRUE(back.safeArea);
    EXPECT_EQ(back.safeArea->x, 0.1f);
    EXPECT_EQ(back.safeArea->height, 550.3f);
    EXPECT_TRUE(back.exitWhenInteractive);
    EXPECT_EQ(back.game, r.game);
    ASSERT_EQ(back.saves.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(back.saves[i].ns, r.saves[i].ns);
        EXPECT_EQ(back.saves[i].key, r.saves[i].key);
        EXPECT_EQ(back.saves[i].value, r.saves[i].value) << i; // type and value
    }
    EXPECT_EQ(back.frameTimes, r.frameTimes);
    ASSERT_EQ(back.focusChanges.size(), 2u);
    EXPECT_EQ(back.focusChanges[0].frame, 2);
    EXPECT_FALSE(back.focusChanges[0].focus);
    EXPECT_EQ(back.closedAtFrame, 4);
    ASSERT_EQ(back.events.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(back.events[i].frame, r.events[i].frame) << i;
        EXPECT_EQ(back.events[i].action, r.events[i].action) << i;
        EXPECT_EQ(back.events[i].position.x, r.events[i].position.x) << i;
        EXPECT_EQ(back.events[i].position.y, r.events[i].position.y) << i;
        EXPECT_EQ(back.events[i].key, r.events[i].key) << i;
    }
}

TEST(Recording, DamagedFilesAreRefusedWithTheirLineAndField) {
    const std::string header = kHeader;
    const std::string times = "\n{\"frame\": 1, \"action\": \"frame_time\", \"dt\": 0.01}\n"
                              "{\"frame\": 2, \"action\": \"frame_time\", \"dt\": 0.01}\n";
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"", "run.rec:0: not a recording (it is empty)"},
        {R"({"frame": 1, "action": "down", "x": 1, "y": 1})", "run.rec:1: not a recording"},
        {R"({"recording": {"version": 1}})", "run.rec:1: \"recording.version\" must be a text"},
        {std::string(kHeader).replace(header.find("5,"), 1, "1e3"),
         "\"recording.seed\" must be a 32-bit integer"},
        {std::string(kHeader).replace(header.find("540"), 3, "9"),
         "\"recording.width\" must be a whole number of pixels"},
        // A run on the real clock with one frame's time missing would drift from frame 2 on.
        {header + "\n{\"frame\": 1, \"action\": \"frame_time\", \"dt\": 0.01}\n",
         "run.rec:2: a run on the real clock needs the time of each of its 2 frames; 1 found"},
        {header + "\n{\"frame\": 2, \"action\": \"frame_time\", \"dt\": 0.01}\n",
         "run.rec:2: frame times must come once a frame, in order; expected frame 1"},
        {header + "\n{\"frame\": 1, \"action\": \"frame_time\", \"dt\": -1}\n",
         "run.rec:2: \"dt\" must be a finite number of seconds"},
        {header + times + "{\"frame\": 1, \"action\": \"focus\"}\n",
         "run.rec:4: \"focus\" must be true or false"},
        // Input lines are checked as --input checks them, on their own line numbers.
        {header + times + "\n{\"frame\": 2, \"action\": \"down\", \"x\": \"left\", \"y\": 1}\n",
         "run.rec:5: pointer events need numbers \"x\" and \"y\""},
        {header + times + "{\"frame\": 2, \"action\": \"jump\"}\n",
         "run.rec:4: unknown action \"jump\""},
        {header + times + "{\"frame\": 7, \"action\": \"close\"}\n",
         "the window closes before frame 3, the one after the last played, not before frame 7"},
    };
    for (const Case& c : cases) {
        Recording r;
        r.seed = 99;
        std::string error;
        EXPECT_FALSE(r.Parse(c.text, "run.rec", error)) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << error << "\nwanted: " << c.message;
        EXPECT_EQ(r.seed, 99) << "a refused file leaves the recording as it was";
    }
}

TEST(RunRecorder, SeesEveryFedEventInOrderWithItsFrame) {
    Recording recording;
    engine::RunRecorder recorder(recording);
    engine::Input::Reset();
    engine::Input::SetObserver(&recorder);
    recorder.BeginFrame(4);
    engine::Input::PointerDown({10, 20});
    // A position nothing can measure from leaves the pointer where it was; so does the replay.
    engine::Input::PointerMove({std::numeric_limits<float>::quiet_NaN(), 5});
    engine::Input::KeyDown(engine::KeyCode::Escape);
    engine::Input::KeyDown(engine::KeyCode::None); // no key at all: nothing to replay
    recorder.BeginFrame(5);
    engine::Input::PointerUp({30, 40});
    engine::Input::SetObserver(nullptr);
    engine::Input::PointerDown({1, 1}); // after the recording ends
    engine::Input::Reset();

    using A = ScriptedInput::Action;
    ASSERT_EQ(recording.events.size(), 4u);
    EXPECT_EQ(recording.events[0].action, A::PointerDown);
    EXPECT_EQ(recording.events[0].frame, 4);
    EXPECT_EQ(recording.events[1].action, A::PointerMove);
    EXPECT_EQ(recording.events[1].position.x, 10.0f);
    EXPECT_EQ(recording.events[1].position.y, 20.0f);
    EXPECT_EQ(recording.events[2].key, engine::KeyCode::Escape);
    EXPECT_EQ(recording.events[3].action, A::PointerUp);
    EXPECT_EQ(recording.events[3].frame, 5);
    EXPECT_EQ(recording.events[3].position.y, 40.0f);
}

} // namespace
