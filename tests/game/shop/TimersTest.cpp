// The time package: timers stepped once per physics step (ticks, ends, loops, starts without a
// duration, removal while stepping, standing still at time scale 0), the views' opacity fades
// they drive, and the session counters of the binary preferences.
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/storage/BinaryPrefs.h"
#include "game/shop/ShopTestWorld.h"
#include "game/shop/TimeManager.h"
#include "game/shop/Timer.h"
#include "game/shop/View.h"

namespace {

using namespace OrvanePackages::Tech::Times;
using namespace OrvanePackages::Tech::Structure;

// Counts what a timer reports. The callbacks hold a pointer to this object, so it must stay where
// it is after Listen: a copy or a move would leave them writing to the old one.
struct Heard {
    std::vector<float> ticks; // `past` at each tick
    int started = 0, stopped = 0, looped = 0;
    void Listen(Timer& timer) {
        timer.Ticked.Add(this, [this](Timer& t) { ticks.push_back(t.Past()); });
        timer.Started.Add(this, [this](Timer&) { ++started; });
        timer.Stopped.Add(this, [this](Timer&) { ++stopped; });
        timer.Looped.Add(this, [this](Timer&) { ++looped; });
    }
};

// Thirty steps of 0.02 make 0.6 s, enough for two intervals of 0.25 but not for the third at 0.75.
// The first tick falls on step 13, at about 0.26, since step 12 only reaches 0.24. A tick may be
// late by at most one step, and the second is measured from the start and not from the late first
// one, so lateness does not add up.
TEST(Timers, ATickRateTicksOnTheStepThatFirstPassesEachInterval) {
    Timer timer(10.0f, false);
    timer.tickRate = 0.25f;
    Heard heard;
    heard.Listen(timer);
    timer.Start();
    for (int step = 0; step < 30; ++step)
        timer.Update(0.02f);
    ASSERT_EQ(heard.ticks.size(), 2u);
    EXPECT_GT(heard.ticks[0], 0.25f);
    EXPECT_LE(heard.ticks[0], 0.25f + 0.02f);
    EXPECT_GT(heard.ticks[1], 0.5f);
    EXPECT_LE(heard.ticks[1], 0.5f + 0.02f);
}

TEST(Timers, EndsAndLoops) {
    struct Case {
        bool loop;
        int stopped, looped;
        bool running;
    };
    // In 2.5 s a 1 s timer passes its end twice if it loops: two Looped, no Stopped, and still
    // running. Without a loop it stops once, and the steps that follow must not report a second
    // stop. Started comes once in both cases, so a loop is not a new start.
    for (const Case& c : {Case{false, 1, 0, false}, Case{true, 0, 2, true}}) {
        Timer timer(1.0f, c.loop);
        Heard heard;
        heard.Listen(timer);
        timer.Start();
        for (int step = 0; step < 125; ++step) // 2.5 s
            timer.Update(0.02f);
        EXPECT_EQ(heard.started, 1) << c.loop;
        EXPECT_EQ(heard.stopped, c.stopped) << c.loop;
        EXPECT_EQ(heard.looped, c.looped) << c.loop;
        EXPECT_EQ(timer.IsRunning(), c.running) << c.loop;
        if (!c.loop) {
            EXPECT_EQ(timer.Past(), 0.0f) << "a stopped timer is reset";
        }
    }
}

// Listeners that wait for the end still hear Stopped, so they are not left hanging when there is
// nothing to time.
TEST(Timers, AStartWithoutAnyDurationStopsAtOnceWithoutStarting) {
    Timer timer;
    Heard heard;
    heard.Listen(timer);
    timer.Start(0.0f);
    EXPECT_EQ(heard.started, 0);
    EXPECT_EQ(heard.stopped, 1);
    EXPECT_FALSE(timer.IsRunning());
    timer.Start(0.5f); // a duration given now is kept
    // The counters run on from the first call, so one start here belongs to the second Start
    // alone.
    EXPECT_EQ(heard.started, 1);
    EXPECT_FLOAT_EQ(timer.Duration(), 0.5f);
}

class SteppedTimers : public shoptest::ShopWorld {
protected:
    void SetUp() override {
        ShopWorld::SetUp();
        m_Manager = &engine::GameObject::Create("Times").AddComponent<TimeManager>();
    }
    void TearDown() override {
        // The time scale is global and outlives the test, so it is put back here even when a test
        // fails while it is 0; otherwise later tests would stand still.
        engine::Time::timeScale = 1.0f;
        ShopWorld::TearDown();
    }
    TimeManager* m_Manager = nullptr;
};

TEST_F(SteppedTimers, TimersFollowThePhysicsStepsAndStandStillAtTimeScaleZero) {
    Timer timer(10.0f, false);
    timer.Start();
    // Start alone puts the timer under the manager; nothing in this test calls Update itself.
    EXPECT_TRUE(m_Manager->IsRegistered(timer));
    Seconds(1.0f);
    EXPECT_NEAR(timer.Past(), 1.0f, 0.03f);
    // A scale of 0 holds the timer without stopping it: after the pause it goes on from 1.0 to 1.5
    // and does not start over.
    engine::Time::timeScale = 0.0f;
    Seconds(1.0f);
    EXPECT_NEAR(timer.Past(), 1.0f, 0.03f);
    engine::Time::timeScale = 1.0f;
    Seconds(0.5f);
    EXPECT_NEAR(timer.Past(), 1.5f, 0.03f);
    timer.Stop();
    // The frames let the manager drop the stopped timer before the check.
    Frames(2);
    EXPECT_FALSE(m_Manager->IsRegistered(timer));
}

TEST_F(SteppedTimers, ATimerDestroyedByAnotherDuringAStepIsNotSteppedAgain) {
    auto victim = std::make_unique<Timer>(10.0f, false);
    Timer killer(10.0f, false);
    // The reset runs inside the manager's step, so the list of timers changes while it is being
    // walked. Later ticks reset an empty pointer, which does nothing.
    killer.Ticked.Add(this, [&](Timer&) { victim.reset(); });
    killer.Start();
    victim->Start();
    Frames(5);
    EXPECT_FALSE(victim);
    EXPECT_TRUE(killer.IsRunning());
}

// A view whose opacity is its own number.
class FadingView : public View {
protected:
    void OnInitialization(FabricRetailer&) override {}
    void OnViewModelsReady() override {}
    void DisposeManaged() override {}
};

TEST_F(SteppedTimers, TheAuthoredVisibilityIsTheStartingLook) {
    struct Case {
        Visibility authored;
        float alpha;
        bool active;
    };
    Open();
    for (const Case& c :
         {Case{Visibility::Visible, 1, true}, Case{Visibility::FadingIn, 1, true},
          Case{Visibility::Hidden, 0, false}, Case{Visibility::FadingOut, 0, false}}) {
        auto& object = engine::GameObject::Create("View");
        // Made inactive so that the authored value is in place before the view is bound; on an
        // active object the binding could come before it.
        object.SetActive(false);
        auto& view = object.AddComponent<FadingView>();
        view.m_Visibility = c.authored;
        // One half is neither end value, so the alpha checked below must have been set by the
        // binding. The two fading values jump straight to the end of their fade.
        view.SetAlpha(0.5f);
        object.SetActive(true); // first active: bound
        EXPECT_FLOAT_EQ(view.Alpha(), c.alpha) << int(c.authored);
        EXPECT_EQ(object.activeSelf(), c.active) << int(c.authored);
    }
}

TEST_F(SteppedTimers, ShowingAHiddenViewFadesItInOverItsDuration) {
    Open();
    auto& view = engine::GameObject::Create("View").AddComponent<FadingView>();
    view.m_Visibility = Visibility::Hidden;
    // Called directly to bring the view to its hidden state, inactive with its opacity at 0,
    // before the fade starts.
    view.SetInitialVisibility();
    ASSERT_FALSE(view.gameObject().activeSelf());
    int changes = 0;
    view.visibilityChanged.Add(this, [&](View&) { ++changes; });
    view.SetVisibility(true);
    EXPECT_TRUE(view.gameObject().activeSelf()) << "active at once";
    EXPECT_EQ(changes, 1);
    Seconds(0.5f);
    EXPECT_NEAR(view.Alpha(), 0.5f, 0.04f);
    // Asking again for what is already under way neither reports a change nor restarts the fade,
    // which would delay its end.
    view.SetVisibility(true); // already fading in
    EXPECT_EQ(changes, 1);
    // The exit dialog's time scale 0 holds the fade.
    engine::Time::timeScale = 0.0f;
    Seconds(1.0f);
    EXPECT_NEAR(view.Alpha(), 0.5f, 0.04f);
    engine::Time::timeScale = 1.0f;
    // With the 0.5 s before the pause this makes 1.1 s, just over the 1 s fade; the paused second
    // does not count.
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(view.Alpha(), 1.0f);
    EXPECT_EQ(view.GetVisibility(), Visibility::Visible);
    // Hiding fades out, then deactivates.
    view.SetVisibility(false);
    // The object stays active while it fades and is switched off only at the end, since a view
    // deactivated at once would show no fade.
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(view.Alpha(), 0.0f);
    EXPECT_EQ(view.GetVisibility(), Visibility::Hidden);
    EXPECT_FALSE(view.gameObject().activeSelf());
}

TEST_F(SteppedTimers, SessionsAreCountedPerDay) {
    using engine::BinaryPrefs;
    // The manager of the fixture counted this start: a first day.
    EXPECT_EQ(m_Manager->DayCount(), 1);
    EXPECT_EQ(m_Manager->DailySessionCount(), 1);
    EXPECT_EQ(m_Manager->SessionCount(), 1);
    const double day = 46380.25; // 2026-12-24, 6:00
    // Moves the last counted session to a known moment, so the result does not depend on the clock
    // at the time of the test.
    BinaryPrefs::SetDouble(TimeManager::c_LastDayKey, day);
    TimeManager::CountSession(day + 0.5); // the same evening
    EXPECT_EQ(m_Manager->DayCount(), 1);
    EXPECT_EQ(m_Manager->DailySessionCount(), 2);
    // The whole part of the number is the day. Adding 0.5 gives 46380.75, still the same day;
    // adding 0.8 gives 46381.05, the next one, though less than 24 hours have passed. The day
    // count goes up and the daily count starts again at 1, while the total keeps growing.
    TimeManager::CountSession(day + 0.8); // past midnight: a new day
    EXPECT_EQ(m_Manager->DayCount(), 2);
    EXPECT_EQ(m_Manager->DailySessionCount(), 1);
    EXPECT_EQ(m_Manager->SessionCount(), 3);
    EXPECT_DOUBLE_EQ(BinaryPrefs::GetDouble(TimeManager::c_LastDayKey), day + 0.8);
    // A reset goes back to 1 and not to 0, as if the running session were the first.
    m_Manager->ResetValues();
    EXPECT_EQ(m_Manager->DayCount(), 1);
    EXPECT_EQ(m_Manager->DailySessionCount(), 1);
    EXPECT_EQ(m_Manager->SessionCount(), 1);
}

} // namespace
