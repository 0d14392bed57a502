/*
 * Drives the publisher calls the game makes and checks both what comes back and what is written
 * down. A test picks the ads or cohort setting first, then makes the call; ad results arrive
 * through callbacks in later frames, as the world is stepped. Calls also leave records in
 * analytics.jsonl, which the tests read back as JSON. The remaining tests cover a damaged or
 * unwritable record file and callbacks still waiting when their world goes away.
 */
#include "game/publisher/Kestrix.h"

#include "engine/core/Time.h"
#include "game/publisher/ADManager.h"
#include "game/publisher/AnalyticsLog.h"
#include "game/publisher/LocalPublisher.h"
#include "game/support/GameTestSupport.h"

#include <sys/stat.h>

namespace {

using gametest::GameWorld;

class KestrixTest : public GameWorld {};

// What each ads setting gives, for every kind of request.
struct AdsCase {
    AdsMode mode;
    // Whether an ad can be shown and whether it gets watched are separate: Decline has an ad
    // ready, yet its video ends uncompleted.
    bool available;
    bool videoCompleted;
    float videoSeconds;        // real time until the video's callback
    float interstitialSeconds; // real time until the interstitial's callback
};

// GameWorld already brings the test base class, so only the parameter interface is added;
// TestWithParam would bring in a second copy of that base.
class KestrixAds : public GameWorld, public ::testing::WithParamInterface<AdsCase> {};

TEST_P(KestrixAds, CallbacksFollowTheSetting) {
    const AdsCase c = GetParam();
    SetAds(c.mode);
    EXPECT_EQ(Kestrix::IsRewardedVideoAvailable("revive_video"), c.available);
    EXPECT_EQ(Qz::ADManager::Instance()->IsAdReady("dj_mfzs"), c.available);

    int videoCalls = 0, interstitialCalls = 0;
    // Starts as the opposite of the expected answer, so a callback that never sets it fails the
    // check. For Complete it starts false and must become true.
    bool completed = !c.videoCompleted;
    double videoAt = -1, interstitialAt = -1;
    // Times are taken from the unscaled clock, because the scaled one stands still once timeScale
    // is 0 below.
    const double start = engine::Time::unscaledTime;
    Kestrix::ShowRewardedVideo(
        [&](bool done) {
            ++videoCalls;
            completed = done;
            videoAt = engine::Time::unscaledTime - start;
        },
        std::string("revive_video"));
    Kestrix::ShowInterstitial(
        [&] {
            ++interstitialCalls;
            interstitialAt = engine::Time::unscaledTime - start;
        },
        false, std::string("level_win"));
    // Never inside the call.
    EXPECT_EQ(videoCalls, 0);
    EXPECT_EQ(interstitialCalls, 0);

    // The game may be paused meanwhile: ads count real time.
    engine::Time::timeScale = 0.0f;
    // Long enough for the slowest case, whose callbacks are due after 1.0 second.
    Seconds(1.5f);
    EXPECT_EQ(videoCalls, 1);
    EXPECT_EQ(interstitialCalls, 1);
    EXPECT_EQ(completed, c.videoCompleted);
    // A delay of zero still waits for the next frame, so the earliest expected time is one frame,
    // kDt. The tolerance of one and a half frames allows for callbacks that fire only on frame
    // steps.
    EXPECT_NEAR(videoAt, std::max<double>(c.videoSeconds, kDt), kDt * 1.5);
    EXPECT_NEAR(interstitialAt, std::max<double>(c.interstitialSeconds, kDt), kDt * 1.5);
    EXPECT_EQ(LocalPublisher::PendingCount(), 0u);

    // The request is recorded even when no ad is available, with "shown" false, and a close record
    // follows in each of the three modes.
    auto shown = Calls("ShowRewardedVideo");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]["tag"], "revive_video");
    EXPECT_EQ(shown[0]["shown"], c.available);
    auto closed = Calls("RewardedVideoClosed");
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0]["completed"], c.videoCompleted);
}

INSTANTIATE_TEST_SUITE_P(Publisher, KestrixAds,
                         ::testing::Values(AdsCase{AdsMode::None, false, false, 0.0f, 0.0f},
                                           AdsCase{AdsMode::Complete, true, true, 1.0f, 1.0f},
                                           AdsCase{AdsMode::Decline, true, false, 0.5f, 0.5f}),
                         [](const auto& info) {
                             return std::string(PublisherSettings::AdsModeName(info.param.mode));
                         });

TEST_F(KestrixTest, CohortIsTheSetting) {
    EXPECT_EQ(Kestrix::GetPlayerCohort(), "");
    // The cohort is changed after it has already been read once, so the second read shows that the
    // first answer is not kept.
    SetCohort("ScrapeAgain");
    EXPECT_EQ(Kestrix::GetPlayerCohort(), "ScrapeAgain");
}

TEST_F(KestrixTest, AnalyticsAreJsonLinesWithTime) {
    Frames(3);
    Kestrix::OnGameStarted("4");
    Kestrix::TrackCustomEvent("Skin",
                              {{"Skin used | id ", int64_t{3}}, {"Skin used | name", "Cat"}});
    Kestrix::ShowBanner();
    auto records = Analytics();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0]["service"], "Kestrix");
    EXPECT_EQ(records[0]["call"], "OnGameStarted");
    EXPECT_EQ(records[0]["levelNumber"], "4");
    EXPECT_EQ(records[0]["frame"], 3);
    EXPECT_TRUE(records[0]["time"].is_string());
    EXPECT_EQ(records[0]["time"].get<std::string>().back(), 'Z');
    EXPECT_EQ(records[1]["eventName"], "Skin");
    EXPECT_EQ(records[1]["property:Skin used | id "], 3);
    EXPECT_EQ(records[1]["property:Skin used | name"], "Cat");
    EXPECT_EQ(records[2]["call"], "ShowBanner");
}

TEST_F(KestrixTest, TornLastLineIsEndedBeforeTheNextRecord) {
    // Leaves a record cut off in the middle with no line end, as an interrupted write would.
    // Appending straight after it would spoil the new record too.
    gametest::WriteText(m_Folder / "analytics.jsonl", "{\"call\":\"OnGameStarted\",\"lev");
    Kestrix::HideCrossPromo();
    // The file is read only after Flush has reported the record as written.
    ASSERT_TRUE(AnalyticsLog::Flush());
    const std::string text = gametest::ReadText(m_Folder / "analytics.jsonl");
    const size_t newline = text.find('\n');
    ASSERT_NE(newline, std::string::npos);
    // Everything after the first line end must parse as one JSON value; parse throws if anything
    // but white space follows it.
    auto record = nlohmann::json::parse(text.substr(newline + 1));
    EXPECT_EQ(record["call"], "HideCrossPromo");
}

TEST_F(KestrixTest, UnwritableAnalyticsWarnOnceAndTheGameGoesOn) {
    // A FIFO would block a plain open for writing; a folder cannot take lines.
    ASSERT_EQ(::mkfifo((m_Folder / "analytics.jsonl").c_str(), 0644), 0);
    engine::LogCapture capture;
    Kestrix::OnGameStarted("1");
    Kestrix::OnGameStarted("2");
    EXPECT_FALSE(AnalyticsLog::Flush()) << "a refused write is not taken for a written one";
    // Two records were refused but only one warning is logged, so a bad file does not fill the
    // log.
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "analytics.jsonl"));
}

TEST_F(KestrixTest, RewardedLoadedStateArrivesLater) {
    SetAds(AdsMode::Complete);
    std::vector<bool> heard;
    Kestrix::SubscribeOnRewardedVideoLoaded([&](bool loaded) { heard.push_back(loaded); });
    // Subscribing does not call back at once, even though the mode is already set; the answer
    // comes with the next frame, exactly once.
    EXPECT_TRUE(heard.empty());
    Frames(1);
    EXPECT_EQ(heard, std::vector<bool>{true});
}

TEST_F(KestrixTest, PendingCallbacksDieWithTheirWorld) {
    SetAds(AdsMode::Complete);
    bool called = false;
    Kestrix::ShowRewardedVideo([&](bool) { called = true; });
    // The old world is destroyed before the new one is built. Assigning directly would construct
    // the new world while the old one was still alive.
    m_World.reset();
    m_World = std::make_unique<engine::World>();
    // Twice the one-second delay of Complete, so a callback that had survived the change of world
    // would have fired by now.
    Seconds(2.0f);
    EXPECT_FALSE(called);
}

} // namespace
