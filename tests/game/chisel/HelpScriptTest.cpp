// The tutorial hints from their scene template: when each starts, what completes it, what the
// player sees, and which memories levels 1 and 2 clear.
#include "ChiselTestWorld.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Animator.h"
#include "game/chisel/HelpScript.h"
#include "game/rewards/MultiplicatorScript.h"

#include <string>

using chiseltest::ChiselWorld;
using engine::PlayerPrefs;

namespace {

// Each test starts on a fresh preference store and an empty track, so a hint's state comes only
// from the level, the stored keys and the calls the test makes itself.
class HelpScriptTest : public ChiselWorld {
protected:
    // The hints as the scene makes them, on `level`, while it is played (the only time their
    // picture shows).
    HelpScript& Spawn(int32_t level) {
        // Level and state must be set before the template is instantiated: by the time Spawn
        // returns, with no frame run, the hint has already read the level and cleared or kept its
        // stored memories.
        levels->SetCurrentLevel(level);
        Play();
        engine::GameObject* tpl = engine::Resources::LoadTemplate("templates/chisel/Help");
        EXPECT_NE(tpl, nullptr);
        help = engine::Instantiate(*tpl).GetComponent<HelpScript>();
        EXPECT_NE(help, nullptr);
        EXPECT_EQ(HelpScript::Instance.get(), help);
        return *help;
    }
    // Adding 0.5 rounds to the nearest whole frame, so 1.4 s gives 84 frames and a product just
    // under a whole number does not lose one.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    bool Shown(const engine::Ref<engine::SpriteRenderer>& r) const {
        return r && r->isActiveAndEnabled();
    }
    // Looks only at whether the text's object is active, not at the component's own enabled flag
    // as Shown does.
    bool TextShown() const {
        return help->TutoText && help->TutoText->gameObject().activeInHierarchy();
    }
    std::string Text() const { return help->TutoText ? help->TutoText->text : ""; }
    // The default of -1 stands for a key that was never written or was deleted, which keeps it
    // apart from a stored 0 or 1.
    static int Stored(const char* key) { return PlayerPrefs::GetInt(key, -1); }

    HelpScript* help = nullptr;
};

TEST_F(HelpScriptTest, OnLevelOneTheHoldHintPlaysAfterOneAndAHalfSecondsAndOnlyOnce) {
    Spawn(1);
    EXPECT_TRUE(help->HoldHelp);
    EXPECT_FALSE(Shown(help->Hand)) << "nothing before the first animation";
    Seconds(1.4f);
    EXPECT_FALSE(help->IsHoldAnimationStart);
    Seconds(0.2f);
    ASSERT_TRUE(help->IsHoldAnimationStart);
    EXPECT_TRUE(Shown(help->Hand));
    EXPECT_TRUE(Shown(help->Finger));
    EXPECT_FALSE(Shown(help->Arrows)) << "the hold hint has no arrows";
    EXPECT_TRUE(TextShown());
    EXPECT_EQ(Text(), "长按屏幕开始削");
    // No start operation set a rate: the period is endless and the timer never fires again.
    help->IsHoldAnimationStart = false;
    // The flag was lowered by hand, so a second firing would raise it again; 30 s is twenty times
    // the first delay.
    Seconds(30.0f);
    EXPECT_FALSE(help->IsHoldAnimationStart);
}

TEST_F(HelpScriptTest, OnlyAContinuousHoldOfMoreThanASecondPassesToTheReleaseHint) {
    Spawn(1);
    Seconds(1.6f);
    ASSERT_TRUE(help->IsHoldAnimationStart);
    // Press runs a frame of its own, so each hold lasts 1 + 54 = 55 frames, about 0.92 s. Together
    // they exceed a second, so the hint stays only if letting go restarts the count.
    Press();
    Seconds(0.9f);
    Release();
    Press();
    Seconds(0.9f);
    Release();
    EXPECT_TRUE(help->HoldHelp) << "two holds of 0.9 s do not add up";
    EXPECT_EQ(Stored(HelpScript::c_HoldHelpDoneKey), -1);

    Press();
    Seconds(1.1f);
    EXPECT_FALSE(help->HoldHelp);
    EXPECT_TRUE(help->ReleaseHelp);
    EXPECT_FALSE(help->MustStop);
    EXPECT_FALSE(help->IsHoldAnimationStart);
    EXPECT_EQ(Stored(HelpScript::c_HoldHelpDoneKey), 1);
    EXPECT_TRUE(Shown(help->Hand));
    EXPECT_FALSE(Shown(help->Arrows));
    EXPECT_EQ(Text(), "削的越多分数越高");
    EXPECT_EQ(help->HandAnimation->TriggerCount(HelpScript::c_PlayTrigger), 1);
    Release();
}

TEST_F(HelpScriptTest, TheMultiplicatorEndsTheReleaseHintOnlyAboveSevenOnLevelsOneAndTwo) {
    struct Case {
        int32_t level;
        int32_t value;
        bool ends;
    };
    // 8 and 7 on level 2 sit on either side of the limit; 8 on level 3 shows that the level alone
    // can keep the hint running.
    for (const Case c :
         {Case{1, 8, true}, Case{2, 8, true}, Case{2, 7, false}, Case{3, 8, false}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", multiplicator " +
                     std::to_string(c.value));
        // Level 3 does not clear memories when it starts, so the wipe keeps a case independent of
        // the ones before it.
        PlayerPrefs::DeleteAll();
        Spawn(c.level);
        help->StartReleaseHelp();
        help->ReleaseAnimation();
        // Proves the hint is running on level 3 too; otherwise the unchanged MustStop there would
        // say nothing about the level rule.
        ASSERT_TRUE(help->ReleaseHelp);
        MultiplicatorScript::MultiplicatorValueChange.Invoke(c.value);
        EXPECT_EQ(help->MustStop, c.ends);
        EXPECT_EQ(Stored(HelpScript::c_ReleaseHelpDoneKey), c.ends ? 1 : -1);
        if (c.ends) {
            EXPECT_FALSE(Shown(help->Hand));
            EXPECT_TRUE(TextShown()) << "the summary stays";
            EXPECT_EQ(Text(), "长按削得越多分数越高");
            EXPECT_EQ(help->HandAnimation->TriggerCount(HelpScript::c_StopTrigger), 2);
        }
        // The event is static and outlives each hint, so the old listener must be gone before the
        // next case invokes it.
        engine::Destroy(help->gameObject());
        Frames(1);
    }
    EXPECT_EQ(MultiplicatorScript::MultiplicatorValueChange.Count(), 0u)
        << "a destroyed hint no longer listens";
}

TEST_F(HelpScriptTest, TheSwipeHintRunsOnlyInItsCohortAndEndsWhenTheChiselSteers) {
    for (const bool inCohort : {true, false}) {
        SCOPED_TRACE(inCohort ? "in the cohort" : "outside the cohort");
        PlayerPrefs::DeleteAll();
        SetCohort(inCohort ? HelpScript::c_SwipeCohort : "");
        Spawn(5);
        help->StartSwipeHelp();
        EXPECT_EQ(help->SwipeHelp, inCohort);
        EXPECT_EQ(Shown(help->Arrows), inCohort);
        // Well past the 1.5 s after which the hold hint would have started its animation.
        Seconds(4.0f);
        EXPECT_FALSE(help->IsHoldAnimationStart) << "the swipe hint has no press animation";
        help->StopSwipeHelp();
        EXPECT_EQ(Stored(HelpScript::c_SwipeHelpDoneKey), inCohort ? 1 : -1);
        EXPECT_FALSE(Shown(help->Arrows));
        // Stopping hides the arrows at once, but SwipeHelp drops only later, so the test waits
        // before reading it.
        Seconds(5.0f);
        EXPECT_FALSE(help->SwipeHelp) << "a stopped hint ends at its next beat";
        help->StartSwipeHelp();
        EXPECT_FALSE(help->SwipeHelp) << "a completed hint is not shown again";
        engine::Destroy(help->gameObject());
        Frames(1);
    }
}

TEST_F(HelpScriptTest, StartingLevelsOneAndTwoClearsTheHoldAndReleaseMemoriesOnly) {
    struct Case {
        int32_t level;
        bool cleared;
    };
    for (const Case c : {Case{1, true}, Case{2, true}, Case{3, false}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // All three keys start at 1, so a -1 after Spawn can only mean that the start of the level
        // deleted it.
        for (const char* key : {HelpScript::c_HoldHelpDoneKey, HelpScript::c_ReleaseHelpDoneKey,
                                HelpScript::c_SwipeHelpDoneKey})
            PlayerPrefs::SetInt(key, 1);
        Spawn(c.level);
        EXPECT_EQ(Stored(HelpScript::c_HoldHelpDoneKey), c.cleared ? -1 : 1);
        EXPECT_EQ(Stored(HelpScript::c_ReleaseHelpDoneKey), c.cleared ? -1 : 1);
        EXPECT_EQ(Stored(HelpScript::c_SwipeHelpDoneKey), 1);
        EXPECT_EQ(help->HoldHelp, c.cleared);
        EXPECT_EQ(help->IsHoldHelpDone(), !c.cleared);
        EXPECT_TRUE(help->IsSwipeHelpDone());
        // A straight track element asks for the hold hint; a completed one stays hidden.
        help->HoldHelp = false;
        // HoldHelp was just set to false, so only this call can raise it. No frame runs before the
        // checks: the hand appears at once, without the delay of the first animation.
        help->StartHoldHelp();
        EXPECT_EQ(help->HoldHelp, c.cleared);
        EXPECT_EQ(Shown(help->Hand), c.cleared);
        engine::Destroy(help->gameObject());
        Frames(1);
    }
}

TEST_F(HelpScriptTest, TheTextsShadowAlwaysReadsWhatTheTextReads) {
    Spawn(1);
    // Passing true includes inactive objects, needed because the labels are collected before the
    // first hint appears. The result also holds the text itself, hence at least two.
    std::vector<engine::TextMesh*> labels =
        help->TutoText->GetComponentsInChildren<engine::TextMesh>(true);
    ASSERT_GE(labels.size(), 2u) << "the template gives the text a shadow";
    auto all = [&](const std::string& expected) {
        for (engine::TextMesh* label : labels)
            if (label->text != expected) return false;
        return true;
    };
    Seconds(1.6f);
    EXPECT_TRUE(all("长按屏幕开始削"));
    Press();
    Seconds(1.1f);
    Release();
    EXPECT_TRUE(all("削的越多分数越高"));
    // Third text in the chain: the hold of over a second moved on to the release hint, and 8 on
    // level 1 ends that and leaves the summary.
    MultiplicatorScript::MultiplicatorValueChange.Invoke(8);
    EXPECT_TRUE(all("长按削得越多分数越高"));
}

} // namespace
