/*
 * Checks how a sequence places tweens, intervals and callbacks on one timeline and plays them in
 * order of time. Build lays out a 2.5 s timeline that several tests step through, kill or
 * complete, and the others make small sequences of their own. Tweens write x and y and callbacks
 * append to the log, so a test advances the world with Frames or Seconds and compares the values
 * and the log with what that moment should show.
 */
#include "TweenFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "support/Recorder.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

// Tweens hold references to x and y for as long as they play, so the two live in the fixture and
// not in a helper's locals.
class Sequences : public tweentest::TweenFixture {
protected:
    void Note(const std::string& what) { log.push_back(what); }
    float x = 0.0f, y = 0.0f;
};

using Strings = std::vector<std::string>;

// A: x 0 -> 1 over [0, 1]; interval to 1.5; B: x -> 3 over [1.5, 2.5];
// C: y 0 -> 2 over [0.5, 1.5] (inserted); D joins B: y -> 0 over [1.5, 2];
// callbacks at 0, 0.25 (inserted), 1.5 (appended before B) and 2.5 (at the end).
SequencePtr Build(Sequences& s, float& x, float& y, std::vector<std::string>& log) {
    // Append and AppendInterval push the end of the timeline on: 1, then 1.5, then 2.5. Join
    // reuses the start of the last appended tween, and Insert takes an absolute time, so neither
    // shifts what is appended afterwards.
    SequencePtr seq = Tweens::Sequence();
    seq->InsertCallback(0.0f, [&log] { log.push_back("at 0"); });
    seq->Append(Tweens::To<float>([&x] { return x; }, [&x](const float& v) { x = v; }, 1.0f, 1.0f)
                    ->SetEase(Ease::Linear));
    seq->AppendInterval(0.5f);
    seq->AppendCallback([&log] { log.push_back("at 1.5"); });
    seq->Append(Tweens::To<float>([&x] { return x; }, [&x](const float& v) { x = v; }, 3.0f, 1.0f)
                    ->SetEase(Ease::Linear));
    seq->Join(Tweens::To<float>([&y] { return y; }, [&y](const float& v) { y = v; }, 0.0f, 0.5f)
                  ->SetEase(Ease::Linear));
    seq->Insert(0.5f,
                Tweens::To<float>([&y] { return y; }, [&y](const float& v) { y = v; }, 2.0f, 1.0f)
                    ->SetEase(Ease::Linear));
    // Added after items that lie later on the timeline, yet it runs second: the time decides the
    // order, not the order of the calls.
    seq->InsertCallback(0.25f, [&log] { log.push_back("at 0.25"); });
    seq->AppendCallback([&log] { log.push_back("at 2.5"); });
    seq->OnComplete([&log] { log.push_back("complete"); });
    (void)s;
    return seq;
}

TEST_F(Sequences, InsertsAppendsIntervalsAndCallbacksLandAtTheirTimes) {
    SequencePtr seq = Build(*this, x, y, log);
    EXPECT_FLOAT_EQ(seq->Duration(), 2.5f);
    EXPECT_EQ(TweenManager::ActiveCount(), 1u); // nested tweens belong to the sequence

    Frames(1);
    EXPECT_EQ(log, (Strings{"at 0"}));
    EXPECT_FLOAT_EQ(x, 1.0f / 16.0f);
    Seconds(0.25f - 1.0f / 16.0f);
    EXPECT_EQ(log, (Strings{"at 0", "at 0.25"}));
    Seconds(0.5f); // t = 0.75
    EXPECT_FLOAT_EQ(x, 0.75f);
    EXPECT_FLOAT_EQ(y, 0.5f);
    Seconds(0.5f); // t = 1.25: A done, inside the interval
    EXPECT_EQ(x, 1.0f);
    EXPECT_FLOAT_EQ(y, 1.5f);
    EXPECT_EQ(log.size(), 2u);
    Seconds(0.25f); // t = 1.5
    EXPECT_EQ(log.back(), "at 1.5");
    EXPECT_EQ(y, 2.0f); // C ended; D starts from there
    Seconds(0.25f);     // t = 1.75
    // A quarter into B, which goes from 1 to 3: 1 + 2 * 0.25. D is halfway from 2 to 0.
    EXPECT_FLOAT_EQ(x, 1.5f);
    EXPECT_FLOAT_EQ(y, 1.0f);
    Seconds(0.75f); // t = 2.5
    EXPECT_EQ(x, 3.0f);
    EXPECT_EQ(y, 0.0f);
    EXPECT_EQ(log, (Strings{"at 0", "at 0.25", "at 1.5", "at 2.5", "complete"}));
    EXPECT_FALSE(seq->IsActive());
}

TEST_F(Sequences, ANestedTweenStartsFromTheValueItFindsWhenReached) {
    SequencePtr seq = Build(*this, x, y, log);
    Seconds(1.25f);
    x = 10.0f; // someone moves x during the interval: B starts from 10
    // t = 2, halfway through B: 10 - 7 * 0.5 = 6.5. With a start value of 1 it would be 2.
    Seconds(0.75f);
    EXPECT_FLOAT_EQ(x, 10.0f + (3.0f - 10.0f) * 0.5f);
}

TEST_F(Sequences, OneBigStepRunsEverythingInOrder) {
    SequencePtr seq = Build(*this, x, y, log);
    world.Frame(0.3f); // capped at a third of a second: lands at t = 0.3
    EXPECT_EQ(log, (Strings{"at 0", "at 0.25"}));
    // Jumps from 0.3 to the end, but the callbacks in between still run in order of time, and C
    // has to be settled before D for y to end at 0.
    seq->Complete();
    EXPECT_EQ(x, 3.0f);
    EXPECT_EQ(y, 0.0f);
    EXPECT_EQ(log, (Strings{"at 0", "at 0.25", "at 1.5", "at 2.5", "complete"}));
}

TEST_F(Sequences, KillStopsEverythingWhereItStandsAndKillCompletingFinishesIt) {
    SequencePtr a = Build(*this, x, y, log);
    Seconds(0.75f);
    a->Kill();
    Seconds(3.0f);
    EXPECT_FLOAT_EQ(x, 0.75f);
    EXPECT_FLOAT_EQ(y, 0.5f);
    EXPECT_EQ(log, (Strings{"at 0", "at 0.25"}));

    log.clear();
    // The killed sequence left x at 0.75 and y at 0.5. Tweens read their start value when reached,
    // so both go back to 0 to give the second run the same start.
    x = y = 0.0f;
    SequencePtr b = Build(*this, x, y, log);
    Seconds(0.75f);
    b->Kill(true);
    EXPECT_EQ(x, 3.0f);
    EXPECT_EQ(y, 0.0f);
    EXPECT_EQ(log, (Strings{"at 0", "at 0.25", "at 1.5", "at 2.5", "complete"}));
}

TEST_F(Sequences, LoopingSequencesReplayOrRunBackwards) {
    SequencePtr restart = Tweens::Sequence();
    int calls = 0;
    restart->Append(MoveX(x, 1.0f, 1.0f));
    // Lies at 1 s, the end of a pass, so it counts once per loop.
    restart->AppendCallback([&] { ++calls; });
    restart->SetLoops(3, LoopType::Restart);
    SequencePtr yoyo = Tweens::Sequence();
    yoyo->Append(MoveX(y, 1.0f, 1.0f));
    yoyo->SetLoops(2, LoopType::Yoyo);
    Seconds(1.25f);
    EXPECT_FLOAT_EQ(x, 0.25f); // rewound to 0, then a quarter in
    EXPECT_FLOAT_EQ(y, 0.75f);
    EXPECT_EQ(calls, 1);
    // t = 3: the restarting sequence has just ended its third pass, while the yoyo one ended at 2
    // s with y back at 0.
    Seconds(1.75f);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 0.0f);
    EXPECT_EQ(calls, 3);
}

TEST_F(Sequences, AnEmptySequenceWithADelayIsATimer) {
    SequencePtr seq = Tweens::Sequence();
    // With no items there is nothing to play after the delay, so completion comes as soon as it is
    // over, here after 8 frames.
    seq->SetDelay(0.5f)->OnComplete([&] { Note("done"); });
    Seconds(0.25f);
    EXPECT_TRUE(log.empty());
    Seconds(0.25f);
    EXPECT_EQ(log, (Strings{"done"}));
}

TEST_F(Sequences, ItemsComeTooLateOnceTheSequencePlays) {
    LogCapture capture;
    SequencePtr seq = Tweens::Sequence();
    seq->Append(MoveX(x, 1.0f, 1.0f));
    Frames(1);
    seq->Append(MoveX(y, 1.0f, 1.0f));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "after the sequence started"));
    EXPECT_EQ(seq->ItemCount(), 1u);
    // A tween cannot be in two sequences, nor be controlled on its own once nested.
    TweenPtr t = MoveX(y, 1.0f, 1.0f);
    SequencePtr other = Tweens::Sequence();
    other->Append(t);
    Tweens::Sequence()->Append(t);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "already belongs to a sequence"));
    // A nested tween is run by its sequence, so Kill on it only warns and leaves it active.
    t->Kill();
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "inside a sequence"));
    EXPECT_TRUE(t->IsActive());
}

TEST_F(Sequences, ANestedTweenWhoseTargetDiesIsDroppedAndTheRestPlaysOn) {
    GameObject& doomed = GameObject::Create("Doomed");
    GameObject& keeper = GameObject::Create("Keeper");
    SequencePtr seq = Tweens::Sequence();
    seq->Append(
        Tweens::LocalMove(doomed.transform(), Vector3(1, 0, 0), 1.0f)->SetEase(Ease::Linear));
    seq->Join(Tweens::LocalMove(keeper.transform(), Vector3(1, 0, 0), 1.0f)->SetEase(Ease::Linear));
    seq->AppendCallback([&] { Note("end"); });
    Seconds(0.5f);
    // Takes effect at once, so the next tween update already finds the target gone. The sequence
    // still runs its full second and reaches the callback.
    DestroyImmediate(doomed);
    Seconds(0.5f);
    EXPECT_EQ(keeper.transform().localPosition().x, 1.0f);
    EXPECT_EQ(log, (Strings{"end"}));
}

TEST_F(Sequences, ASequenceMadeDuringAnUpdatePlaysInThatFramesTweenUpdate) {
    // Built in an Update hook, before the frame's tween update: it moves in this frame.
    auto& host = GameObject::Create("Host").AddComponent<test::Recorder>();
    SequencePtr first, second;
    host.onUpdate = [&](test::Recorder&) {
        // The hook runs again in the second frame; without this guard it would replace both
        // sequences with new ones.
        if (first) return;
        first = Tweens::Sequence();
        first->Append(MoveX(x, 1.0f, 1.0f));
        // Built inside the tween update (a callback): it waits for the next frame.
        first->InsertCallback(0.0f, [&] {
            second = Tweens::Sequence();
            second->Append(MoveX(y, 1.0f, 1.0f));
        });
    };
    Frames(1); // the host starts and updates in its first frame
    ASSERT_TRUE(first);
    EXPECT_FLOAT_EQ(x, 1.0f / 16.0f);
    ASSERT_TRUE(second);
    EXPECT_EQ(y, 0.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(y, 1.0f / 16.0f);
}

} // namespace
