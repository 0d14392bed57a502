/*
 * Checks the life of a single tween: when it reads its start value, how delay, loops and time
 * scales move it, and what ends it. Tests make a tween, advance the world by whole frames and
 * compare the value it writes, the callbacks it fired and whether it is still active. A finished
 * or killed tween leaves the manager, but the TweenPtr a test holds can still be asked about it.
 * Later tests cover tweens tied to scene objects, which end with their target or are killed
 * through it.
 */
#include "TweenFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <memory>

using namespace engine;

namespace {

class Tweening : public tweentest::TweenFixture {};

using Strings = std::vector<std::string>;

TEST_F(Tweening, ATweenStartsAtTheNextTweenUpdateAndEndsExactly) {
    float x = 2.0f;
    TweenPtr t = MoveX(x, 10.0f, 1.0f);
    t->OnStart([&] { log.push_back("start"); })->OnComplete([&] { log.push_back("complete"); });
    x = 4.0f; // the start value is read when the tween starts, not when it is made
    EXPECT_TRUE(t->IsPlaying());
    Frames(1);
    EXPECT_EQ(log, (Strings{"start"}));
    // A sixteenth of the way from 4 to 10, which is 4.375. Had 2 been read when the tween was
    // made, it would be 2.5.
    EXPECT_FLOAT_EQ(x, 4.0f + 6.0f / 16.0f);
    Frames(7);
    EXPECT_FLOAT_EQ(x, 7.0f);
    Frames(8);
    EXPECT_EQ(x, 10.0f);
    EXPECT_EQ(log, (Strings{"start", "complete"}));
    EXPECT_FALSE(t->IsActive()); // killed once complete
    Frames(4);
    EXPECT_EQ(x, 10.0f);
    EXPECT_EQ(TweenManager::ActiveCount(), 0u);
}

TEST_F(Tweening, DelayHoldsTheValueUntilTheTweenBegins) {
    float x = 0.0f;
    TweenPtr t = MoveX(x, 1.0f, 1.0f)->SetDelay(0.5f)->OnStart([&] { log.push_back("start"); });
    Seconds(0.5f);
    EXPECT_EQ(x, 0.0f);
    // OnStart may fire in the frame that lands on 0.5 or in the next one; both are accepted.
    EXPECT_TRUE(log.empty() || log == Strings{"start"}); // starts exactly at 0.5
    Frames(1);
    EXPECT_EQ(log, (Strings{"start"}));
    EXPECT_FLOAT_EQ(x, 1.0f / 16.0f);
    // Elapsed counts the delay too: 9 frames of 1/16 s make 0.5625.
    EXPECT_FLOAT_EQ(t->Elapsed(), 0.5f + 1.0f / 16.0f);
}

TEST_F(Tweening, KillStopsWhereItStandsAndCompleteJumpsToTheEnd) {
    // One way to stop a tween, with the value and the completion it should leave behind. Each is
    // applied halfway from 0 to 10, so only the plain kill leaves 5.
    struct Case {
        const char* name;
        std::function<void(Tween&)> stop;
        float value;
        bool completed;
    };
    const Case cases[] = {
        {"kill", [](Tween& t) { t.Kill(); }, 5.0f, false},
        {"kill completing", [](Tween& t) { t.Kill(true); }, 10.0f, true},
        {"complete", [](Tween& t) { t.Complete(); }, 10.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float x = 0.0f;
        bool completed = false, killed = false;
        // The callbacks and setters refer to locals of this loop pass, so the tween has to end
        // before the pass does, as each of the cases makes it do.
        TweenPtr t = MoveX(x, 10.0f, 1.0f)->OnComplete([&] { completed = true; })->OnKill([&] {
            killed = true;
        });
        Seconds(0.5f);
        c.stop(*t);
        EXPECT_FLOAT_EQ(x, c.value);
        EXPECT_EQ(completed, c.completed);
        // Complete ends in a kill as well, because auto-kill is left on.
        EXPECT_TRUE(killed);
        EXPECT_FALSE(t->IsActive());
        Seconds(1.0f);
        EXPECT_FLOAT_EQ(x, c.value); // nothing moves any more
        t->Restart();                // controls of a killed tween do nothing
        Frames(1);
        EXPECT_FLOAT_EQ(x, c.value);
    }
}

TEST_F(Tweening, AKeptTweenCanCompleteRestartPauseAndPlay) {
    float x = 0.0f;
    int completes = 0;
    // With auto-kill off, completing leaves the tween active but not playing, so it can be
    // restarted.
    TweenPtr t = MoveX(x, 8.0f, 1.0f)->SetAutoKill(false)->OnComplete([&] { ++completes; });
    Seconds(0.25f);
    t->Complete();
    EXPECT_EQ(x, 8.0f);
    EXPECT_TRUE(t->IsActive());
    EXPECT_FALSE(t->IsPlaying());
    t->Restart();
    EXPECT_EQ(x, 0.0f); // back to where it started from
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(x, 4.0f);
    t->Pause();
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(x, 4.0f);
    t->Play();
    Seconds(0.5f);
    EXPECT_EQ(x, 8.0f);
    // One from the explicit Complete and one from playing to the end after Restart. The paused
    // second adds no progress: 0.5 s before it and 0.5 s after it make up the whole duration.
    EXPECT_EQ(completes, 2);
    EXPECT_TRUE(t->IsActive());
    // Completion does not remove this tween, so it is killed by hand before x and completes, which
    // it refers to, go out of scope.
    t->Kill();
}

TEST_F(Tweening, LoopsRestartGoBackAndForthOrKeepGoing) {
    float restart = 0, yoyo = 0, incremental = 0;
    int steps = 0;
    MoveX(restart, 1.0f, 1.0f)->SetLoops(3, LoopType::Restart)->OnStepComplete([&] { ++steps; });
    MoveX(yoyo, 1.0f, 1.0f)->SetLoops(2, LoopType::Yoyo);
    TweenPtr inc = MoveX(incremental, 1.0f, 1.0f)->SetLoops(3, LoopType::Incremental);
    // A quarter into the second loop: Restart counts up from 0 again, Yoyo comes down from 1, and
    // Incremental goes on from 1.
    Seconds(1.25f);
    EXPECT_FLOAT_EQ(restart, 0.25f);
    EXPECT_FLOAT_EQ(yoyo, 0.75f);
    EXPECT_FLOAT_EQ(incremental, 1.25f);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(inc->CompletedLoops(), 1);
    Seconds(0.75f);
    EXPECT_EQ(yoyo, 0.0f); // done: back where it began
    // t = 3, the end of the third loop. Restart stops at its target of 1, while Incremental has
    // added 1 per loop.
    Seconds(1.0f);
    EXPECT_EQ(restart, 1.0f);
    EXPECT_EQ(incremental, 3.0f);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(TweenManager::ActiveCount(), 0u);
}

TEST_F(Tweening, EndlessLoopsNeverCompleteAndIgnoreComplete) {
    float x = 0.0f;
    bool completed = false;
    TweenPtr t =
        MoveX(x, 1.0f, 0.5f)->SetLoops(-1, LoopType::Yoyo)->OnComplete([&] { completed = true; });
    // 10.25 / 0.5 = 20.5 loops: 20 are done, and the next one runs forward again, so x is halfway
    // up.
    Seconds(10.25f);
    EXPECT_FLOAT_EQ(x, 0.5f);
    // An endless tween has no last loop to jump to, so Complete leaves it playing.
    t->Complete();
    EXPECT_TRUE(t->IsPlaying());
    EXPECT_FALSE(completed);
    EXPECT_EQ(t->CompletedLoops(), 20);
    t->Kill();
}

TEST_F(Tweening, ALibraryTimeScaleInverseToTheGameOneKeepsRealTimeSpeed) {
    float library = 0, real = 0;
    MoveX(library, 1.0f, 1.0f);
    // SetUpdate(true) takes this tween off both scales, so it covers 1 per real second throughout.
    MoveX(real, 1.0f, 1.0f)->SetUpdate(true);
    // Slow motion: the game runs at a tenth of real time, the library ten times faster.
    Time::timeScale = 0.1f;
    TweenManager::timeScale = 10.0f;
    Seconds(0.5f); // of real time
    EXPECT_NEAR(library, 0.5f, 1e-5f);
    EXPECT_NEAR(real, 0.5f, 1e-5f);
    TweenManager::timeScale = 1.0f; // the library no longer compensates
    Seconds(0.5f);
    // Now 0.5 s * 0.1 * 1 adds just 0.05.
    EXPECT_NEAR(library, 0.55f, 1e-5f);
    EXPECT_EQ(real, 1.0f);
    // A paused game with an infinite library scale stands still instead of exploding.
    Time::timeScale = 0.0f;
    // 1 / 0 is infinity in floating point, and 0 * infinity is NaN, which would spoil the tween's
    // position if it were ever added to it.
    TweenManager::timeScale = 1.0f / Time::timeScale;
    Seconds(0.5f);
    EXPECT_NEAR(library, 0.55f, 1e-5f);
}

TEST_F(Tweening, DelayedCallsRunOnGameOrRealTime) {
    Tweens::DelayedCall(0.5f, [&] { log.push_back("game"); });
    Tweens::DelayedCall(
        0.5f, [&] { log.push_back("real"); }, true);
    // At half speed, 0.5 s of real time is 0.25 s of game time, so the game call comes only after
    // a full real second.
    Time::timeScale = 0.5f;
    Seconds(0.5f);
    EXPECT_EQ(log, (Strings{"real"}));
    Seconds(0.5f);
    EXPECT_EQ(log, (Strings{"real", "game"}));
}

// A value on a scene object, written through a raw pointer by the generic tween below.
class Dial : public Component {
public:
    float value = 0.0f;
    void Set(float v) { value = v; }
};

TEST_F(Tweening, ATweenWhoseTargetIsDestroyedDiesWithoutTouchingIt) {
    GameObject& go = GameObject::Create("Target");
    Transform& tr = go.transform();
    bool killed = false;
    TweenPtr move =
        Tweens::LocalMove(tr, Vector3(10, 0, 0), 1.0f)->SetEase(Ease::Linear)->OnKill([&] {
            killed = true;
        });
    // A generic tween that writes through a raw pointer: only the target check protects it.
    auto& dial = go.AddComponent<Dial>();
    Dial* raw = &dial;
    int writes = 0;
    // Two lambdas do not tell the library which object they use, so SetTarget has to name it.
    // Counting the writes shows a touch after the destruction even if it did no visible harm.
    TweenPtr generic = Tweens::To<float>([raw] { return raw->value; },
                                         [raw, &writes](const float& v) {
                                             ++writes;
                                             raw->Set(v);
                                         },
                                         1.0f, 1.0f)
                           ->SetTarget(&dial);
    Seconds(0.5f);
    EXPECT_NEAR(tr.localPosition().x, 5.0f, 1e-4f);
    const int before = writes;
    Destroy(go); // takes effect at the end of this frame
    Frames(1);   // the tweens still run this frame: the target is alive until the frame ends
    // The frame of the Destroy call writes once more; from then on the count has to stand still.
    EXPECT_EQ(writes, before + 1);
    Frames(3);
    EXPECT_EQ(writes, before + 1);
    EXPECT_FALSE(move->IsActive());
    EXPECT_FALSE(generic->IsActive());
    EXPECT_TRUE(killed);
    EXPECT_EQ(TweenManager::ActiveCount(), 0u);
}

TEST_F(Tweening, HelpersDriveTransformsRectanglesGroupsGraphicsAndCameras) {
    // Created with a RectTransform as its transform, which the static_cast below relies on.
    GameObject& go = GameObject::Create("Widget", std::make_unique<ui::RectTransform>());
    auto& rt = static_cast<ui::RectTransform&>(go.transform());
    auto& group = go.AddComponent<ui::CanvasGroup>();
    auto& image = go.AddComponent<ui::Image>();
    image.type = ui::ImageType::Filled;
    image.fillAmount = 0.0f;
    GameObject& eye = GameObject::Create("Eye");
    auto& camera = eye.AddComponent<Camera>();

    Tweens::AnchorMin(rt, Vector2(0.2f, 0.2f), 1.0f)->SetEase(Ease::Linear);
    Tweens::AnchorMax(rt, Vector2(0.8f, 0.8f), 1.0f)->SetEase(Ease::Linear);
    Tweens::AnchorPos(rt, Vector2(40, 0), 1.0f)->SetEase(Ease::Linear);
    Tweens::SizeDelta(rt, Vector2(50, 50), 1.0f)->SetEase(Ease::Linear);
    Tweens::Fade(group, 0.0f, 1.0f)->SetEase(Ease::Linear);
    Tweens::ColorTo(image, Color(1, 0, 0, 1), 1.0f)->SetEase(Ease::Linear);
    Tweens::FillAmount(image, 1.0f, 1.0f)->SetEase(Ease::Linear);
    Tweens::FieldOfView(camera, 30.0f, 1.0f)->SetEase(Ease::Linear);
    Tweens::Scale(rt, 2.0f, 1.0f)->SetEase(Ease::Linear);
    Tweens::LocalRotate(eye.transform(), Vector3(0, 0, 90), 1.0f)->SetEase(Ease::Linear);
    // Halfway, a linear tween stands at the mean of start and target, so the checks also fix the
    // starting values: sizeDelta (100 + 50) / 2 = 75, field of view (60 + 30) / 2 = 45, anchorMin
    // (0.5 + 0.2) / 2 = 0.35.
    Seconds(0.5f);
    EXPECT_NEAR(rt.anchorMin().x, 0.35f, 1e-5f);
    EXPECT_NEAR(rt.anchorMax().y, 0.65f, 1e-5f);
    EXPECT_NEAR(rt.anchoredPosition().x, 20.0f, 1e-4f);
    EXPECT_NEAR(rt.sizeDelta().x, 75.0f, 1e-4f);
    EXPECT_NEAR(group.alpha(), 0.5f, 1e-5f);
    EXPECT_NEAR(image.color.g, 0.5f, 1e-5f);
    EXPECT_NEAR(image.fillAmount, 0.5f, 1e-5f);
    EXPECT_NEAR(camera.fieldOfView, 45.0f, 1e-4f);
    EXPECT_NEAR(rt.localScale().x, 1.5f, 1e-5f);
    EXPECT_NEAR(eye.transform().localEulerAngles().z, 45.0f, 1e-3f);
    Seconds(0.5f);
    EXPECT_EQ(rt.anchorMin(), Vector2(0.2f, 0.2f));
    EXPECT_EQ(group.alpha(), 0.0f);
    EXPECT_EQ(camera.fieldOfView, 30.0f);
    EXPECT_NEAR(eye.transform().localEulerAngles().z, 90.0f, 1e-3f);
}

TEST_F(Tweening, KillByTargetStopsOnlyThatTargetsTweens) {
    GameObject& a = GameObject::Create("A");
    GameObject& b = GameObject::Create("B");
    Tweens::LocalMove(a.transform(), Vector3(1, 0, 0), 1.0f);
    Tweens::Scale(a.transform(), 3.0f, 1.0f);
    TweenPtr other = Tweens::LocalMove(b.transform(), Vector3(1, 0, 0), 1.0f);
    // Returns how many tweens it ended: the move and the scale share a's transform as target. No
    // frame has run yet, so tweens that have not started are found too.
    EXPECT_EQ(TweenManager::Kill(a.transform()), 2);
    EXPECT_TRUE(other->IsActive());
    EXPECT_EQ(TweenManager::KillAll(), 1);
    EXPECT_EQ(TweenManager::ActiveCount(), 0u);
}

} // namespace
