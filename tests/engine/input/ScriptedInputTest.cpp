/*
 * Parses input scripts, one JSON object per line, and replays them into the engine's shared Input
 * state frame by frame. The first test records what Input reports in each frame and compares the
 * records afterwards; the others check which lines Parse refuses and how its message names the
 * line.
 */
#include "engine/platform/ScriptedInput.h"
#include "engine/input/Input.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// What Input reports in one frame; held, down and up belong to mouse button 0.
struct FrameState {
    bool held, down, up;
    float x;
    bool escapeDown, escapeHeld, j;
};

TEST(ScriptedInputTest, PointerAndKeysChangeInTheFramesTheScriptNames) {
    // Input is static, so state left by an earlier test would leak in without this.
    Input::Reset();
    ScriptedInput script;
    std::string error;
    ASSERT_TRUE(script.Parse(R"({"frame": 2, "action": "down", "x": 100, "y": 50}
{"frame": 3, "action": "move", "x": 150, "y": 50}
{"frame": 5, "action": "up", "x": 160, "y": 50}
{"frame": 5, "action": "key_down", "key": "Escape"}

{"frame": 6, "action": "key_up", "key": "Escape"}
{"frame": 6, "action": "key_down", "key": "J"}
)",
                             "script", error))
        << error;
    std::vector<FrameState> frames;
    for (int frame = 1; frame <= 7; ++frame) {
        // BeginFrame comes first, then Feed, then the reads: a press shows as down in its own
        // frame (2) and is over by the next (3).
        Input::BeginFrame();
        script.Feed(frame);
        frames.push_back({Input::GetMouseButton(0), Input::GetMouseButtonDown(0),
                          Input::GetMouseButtonUp(0), Input::mousePosition().x,
                          Input::GetKeyDown(KeyCode::Escape), Input::GetKey(KeyCode::Escape),
                          Input::GetKey(KeyCode::J)});
    }
    // Frames count from 1, the vector from 0.
    auto f = [&](int n) { return frames[static_cast<size_t>(n - 1)]; };
    EXPECT_FALSE(f(1).held);
    EXPECT_TRUE(f(2).held && f(2).down && !f(2).up);
    EXPECT_FLOAT_EQ(f(2).x, 100);
    EXPECT_TRUE(f(3).held && !f(3).down);
    EXPECT_FLOAT_EQ(f(3).x, 150);
    // No line names frame 4, so the button simply stays held.
    EXPECT_TRUE(f(4).held);
    EXPECT_TRUE(!f(5).held && f(5).up);
    EXPECT_TRUE(f(5).escapeDown && f(5).escapeHeld);
    EXPECT_TRUE(!f(6).escapeHeld && f(6).j && !f(6).up);
    EXPECT_TRUE(f(7).j && !f(7).escapeDown);
    EXPECT_TRUE(script.Finished());
}

TEST(ScriptedInputTest, BadLinesAreRejectedWithTheirLineNumber) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"{\"frame\": 1, \"action\": \"down\"}", "script:1: pointer events need numbers"},
        {"\n{\"frame\": 0, \"action\": \"up\", \"x\": 1, \"y\": 1}", "script:2: \"frame\" must be"},
        {"{\"frame\": 1, \"action\": \"key_down\", \"key\": \"F13\"}", "unknown key \"F13\""},
        {"{\"frame\": 1, \"action\": \"jump\"}", "unknown action \"jump\""},
        {"not json", "script:1: not a JSON object"},
    };
    for (const Case& c : cases) {
        ScriptedInput script;
        std::string error;
        EXPECT_FALSE(script.Parse(c.text, "script", error));
        // A substring match, so the table may hold just the telling part of a message.
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(ScriptedInputTest, PositionsOutsideTheWindowOrNotFiniteAreErrorsOfTheirLine) {
    struct Case {
        const char* x;
        const char* y;
        const char* error; // null when the line is taken
    };
    const char* outside = "script:2: \"x\" and \"y\" must be finite pixel positions inside the "
                          "540x960 window";
    // Both edges belong to the window: 540 and 960 pass, 541 and 960.5 do not. 3.5e38 still fits a
    // double but is past the range of a float.
    const Case cases[] = {
        {"0", "0", nullptr},
        {"540", "960", nullptr},
        {"270.5", "0.25", nullptr},
        {"3.5e38", "300", outside},
        {"-0.5", "300", outside},
        {"541", "300", outside},
        {"270", "960.5", outside},
        {"270", "-1", outside},
        {"1e999", "300", "script:2: not a JSON object"}, // past a double: not a JSON number
    };
    for (const Case& c : cases) {
        const std::string text = std::string(R"({"frame": 1, "action": "down", "x": 1, "y": 1})") +
                                 "\n{\"frame\": 2, \"action\": \"move\", \"x\": " + c.x +
                                 ", \"y\": " + c.y + "}\n";
        ScriptedInput script;
        // The area must be set before Parse, which checks positions against it.
        script.SetArea(540, 960);
        std::string error;
        EXPECT_EQ(script.Parse(text, "script", error), c.error == nullptr) << c.x << ", " << c.y;
        if (c.error) {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
    // Without an area any finite position is taken.
    ScriptedInput free;
    std::string error;
    EXPECT_TRUE(free.Parse(R"({"frame": 1, "action": "down", "x": -5, "y": 3.5e38})", "s", error))
        << error;
}

} // namespace
