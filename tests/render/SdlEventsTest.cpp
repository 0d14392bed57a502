// Window events become pointer input in drawable pixels from the bottom left, held inside the
// window however far past its edge the mouse or the finger goes; a recording sees the mouse and
// the keys as the game does, and a replay's window feeds nothing but its close.
#include "RenderFixture.h"

#include "engine/input/Input.h"
#include "engine/platform/RunRecorder.h"
#include "engine/platform/SdlEvents.h"

#include <SDL.h>

using engine::Input;
using engine::Vector2;
using rendertest::RenderFixture;

namespace {

// Events go through SDL's real queue: a helper pushes them, and nothing reaches Input until
// PumpSdlEvents drains the queue. Mouse and key events carry the shared window's id, which is why
// the helpers look it up first.
class SdlEventsTest : public RenderFixture {
protected:
    // Input is static, so a pointer position or held key left by one test would still be there in
    // the next.
    void TearDown() override { Input::Reset(); }

    // The pointer's position after one mouse motion event at window coordinates (x, y).
    Vector2 AfterMouseAt(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID =
            SDL_GetWindowID(static_cast<SDL_Window*>(sharedWindow().NativeHandle()));
        e.motion.x = x;
        e.motion.y = y;
        SDL_PushEvent(&e);
        engine::PumpSdlEvents(sharedWindow());
        return Input::mousePosition();
    }
    // A person's press, slide, release and back key, as the window delivers them.
    void PushPlay() {
        const Uint32 window =
            SDL_GetWindowID(static_cast<SDL_Window*>(sharedWindow().NativeHandle()));
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        // SDL_PushEvent copies the event into the queue, so one local can be cleared and reused
        // for all four events.
        e.button.windowID = window;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 40;
        e.button.y = 50;
        SDL_PushEvent(&e);
        e = SDL_Event{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = window;
        e.motion.x = 60;
        e.motion.y = 50;
        SDL_PushEvent(&e);
        e = SDL_Event{};
        e.type = SDL_MOUSEBUTTONUP;
        e.button.windowID = window;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 60;
        // The release is 5 units below the last motion, so a recorded release at y 50 would show
        // that the button event's own position was ignored.
        e.button.y = 55;
        SDL_PushEvent(&e);
        e = SDL_Event{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = window;
        e.key.keysym.sym = SDLK_ESCAPE;
        SDL_PushEvent(&e);
    }
    // Finger coordinates are fractions of the window measured from the top left, so (0.25, 0.75)
    // lands a quarter of the way up from the bottom.
    Vector2 AfterFingerAt(float x, float y) {
        SDL_Event e{};
        e.type = SDL_FINGERMOTION;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
        engine::PumpSdlEvents(sharedWindow());
        return Input::mousePosition();
    }
};

TEST_F(SdlEventsTest, PointerPositionsAreHeldInsideTheWindow) {
    int w = 0, h = 0;
    sharedWindow().DrawableSize(w, h);
    int ww = 0, wh = 0;
    SDL_GetWindowSize(static_cast<SDL_Window*>(sharedWindow().NativeHandle()), &ww, &wh);
    ASSERT_EQ(ww, w) << "the cases below assume one window unit per pixel";
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);

    struct Case {
        int x, y;
        Vector2 expected;
    };
    // Window y runs down and Input's runs up: y 20 becomes fh - 20, and y 5000, far below the
    // window, is held at 0. The far corner is held at (fw, fh) itself, not one pixel short of it.
    const Case mouse[] = {
        {10, 20, {10.0f, fh - 20.0f}},
        {-300, 20, {0.0f, fh - 20.0f}},
        {10, 5000, {10.0f, 0.0f}},
        {100000, -100000, {fw, fh}},
    };
    for (const Case& c : mouse)
        EXPECT_EQ(AfterMouseAt(c.x, c.y), c.expected) << c.x << ", " << c.y;

    struct Touch {
        float x, y;
        Vector2 expected;
    };
    // 1e30 does not fit in an int, so a finger position has to be held in range before any
    // conversion to whole pixels.
    const Touch touches[] = {
        {0.25f, 0.75f, {0.25f * fw, 0.25f * fh}},
        {-2.0f, 3.0f, {0.0f, 0.0f}},
        {1e30f, -1e30f, {fw, fh}},
    };
    for (const Touch& t : touches)
        EXPECT_EQ(AfterFingerAt(t.x, t.y), t.expected) << t.x << ", " << t.y;
}

TEST_F(SdlEventsTest, AWindowsMouseAndKeysAreRecordedAndAReplaysWindowFeedsNone) {
    int w = 0, h = 0;
    sharedWindow().DrawableSize(w, h);
    const float fh = static_cast<float>(h);
    engine::Recording recording;
    engine::RunRecorder recorder(recording);
    Input::SetObserver(&recorder);
    recorder.BeginFrame(9);
    // Pushing only queues the events. They are recorded during the pump, so the observer must be
    // set and frame 9 begun before it.
    PushPlay();
    engine::PumpSdlEvents(sharedWindow());
    // The recorder is a local, so Input must let go of it before the test ends.
    Input::SetObserver(nullptr);
    using A = engine::ScriptedInput::Action;
    // The loop below indexes four events, so a shorter recording has to stop the test here.
    ASSERT_EQ(recording.events.size(), 4u);
    const A actions[] = {A::PointerDown, A::PointerMove, A::PointerUp, A::KeyDown};
    const Vector2 at[] = {{40, fh - 50}, {60, fh - 50}, {60, fh - 55}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(recording.events[i].action, actions[i]) << i;
        EXPECT_EQ(recording.events[i].frame, 9) << i;
        if (i < 3) EXPECT_EQ(recording.events[i].position, at[i]) << i;
    }
    EXPECT_EQ(recording.events[3].key, engine::KeyCode::Escape);

    // The first half left a pointer position and a pressed Escape in Input, which would hide
    // whether the replay's window fed anything.
    Input::Reset();
    PushPlay();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    const engine::SdlEventResult result = engine::PumpSdlEvents(sharedWindow(), false);
    EXPECT_TRUE(result.quit) << "a replay's window can still be closed";
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetKey(engine::KeyCode::Escape));
    EXPECT_EQ(Input::mousePosition(), Vector2());
}

} // namespace
