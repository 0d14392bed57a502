// Window events become pointer input in drawable pixels from the bottom left, held inside the
// window however far past its edge the mouse or the finger goes.
#include "RenderFixture.h"

#include "engine/input/Input.h"
#include "engine/platform/SdlEvents.h"

#include <SDL.h>

using engine::Input;
using engine::Vector2;
using rendertest::RenderFixture;

namespace {

class SdlEventsTest : public RenderFixture {
protected:
    void TearDown() override { Input::Reset(); }

    // The pointer's position after one mouse motion event at window coordinates (x, y).
    Vector2 AfterMouseAt(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(s_Window->NativeHandle()));
        e.motion.x = x;
        e.motion.y = y;
        SDL_PushEvent(&e);
        engine::PumpSdlEvents(*s_Window);
        return Input::mousePosition();
    }
    Vector2 AfterFingerAt(float x, float y) {
        SDL_Event e{};
        e.type = SDL_FINGERMOTION;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
        engine::PumpSdlEvents(*s_Window);
        return Input::mousePosition();
    }
};

TEST_F(SdlEventsTest, PointerPositionsAreHeldInsideTheWindow) {
    int w = 0, h = 0;
    s_Window->DrawableSize(w, h);
    int ww = 0, wh = 0;
    SDL_GetWindowSize(static_cast<SDL_Window*>(s_Window->NativeHandle()), &ww, &wh);
    ASSERT_EQ(ww, w) << "the cases below assume one window unit per pixel";
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);

    struct Case {
        int x, y;
        Vector2 expected;
    };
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
    const Touch touches[] = {
        {0.25f, 0.75f, {0.25f * fw, 0.25f * fh}},
        {-2.0f, 3.0f, {0.0f, 0.0f}},
        {1e30f, -1e30f, {fw, fh}},
    };
    for (const Touch& t : touches)
        EXPECT_EQ(AfterFingerAt(t.x, t.y), t.expected) << t.x << ", " << t.y;
}

} // namespace
