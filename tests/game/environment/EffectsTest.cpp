// Feedback services: the haptic hold-off and the vibration switch, one-shot sounds and the sound
// switch, their pitches, the music with the sound switch and the window's focus, coin bursts
// handed back unplayed, the "perfect" effect only in its cohort, the post-process of the
// scrape-again offer.
#include "game/obstacles/ObstacleWorld.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/App.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcessVolume.h"
#include "game/environment/BGMManager.h"
#include "game/environment/PostProcessManager.h"
#include "game/flow/GameScript.h"
#include "game/obstacles/WallScript.h"

#include <algorithm>
#include <cmath>

namespace {

using engine::Vector3;
using obstacletest::ObstacleWorld;

// The game clock and the haptic counters are static, so tests set the clock with At and call
// VibrationsScript::Reset before counting from zero.
class FeedbackServices : public ObstacleWorld {
protected:
    // Advances the game clock without running frames.
    void At(double seconds) { engine::Time::time = seconds; }
    int SoundPlayers() {
        int n = 0;
        // An object already marked for destruction can still be found, so it is left out. The name
        // keeps other audio sources, such as the music, out of the count.
        for (engine::AudioSource* source : engine::FindObjectsOfType<engine::AudioSource>())
            if (source->gameObject().name == "SoundPlayer" && !source->gameObject().IsDestroying())
                ++n;
        return n;
    }
};

TEST_F(FeedbackServices, AHapticRequestWithAWaitHoldsTheNextOnesOff) {
    struct Case {
        double later;
        int played;
    };
    // The first request asks for a wait of 0.1 s. A second one 0.05 s later is dropped and the
    // count stays at 1, while one 0.11 s later plays and makes it 2.
    for (const Case k : {Case{0.05, 1}, Case{0.11, 2}}) {
        VibrationsScript::Reset();
        At(200.0);
        VibrationsScript::Vibrate(HapticTypes::MediumImpact, 0.1f);
        At(200.0 + k.later);
        VibrationsScript::Vibrate(HapticTypes::LightImpact);
        EXPECT_EQ(VibrationsScript::PlayedCount, k.played) << k.later;
    }
    // Requests without a wait never hold each other off.
    VibrationsScript::Reset();
    At(300.0);
    // The clock stands still during the loop, so even requests at the same instant all play when
    // none asks for a wait.
    for (int i = 0; i < 3; ++i)
        VibrationsScript::LightImpact();
    EXPECT_EQ(VibrationsScript::PlayedCount, 3);
}

TEST_F(FeedbackServices, WithVibrationOffNoRequestPlaysOrHoldsOff) {
    GameScript& game = AddGameController();
    game.SetVibration(false);
    At(200.0);
    VibrationsScript::Vibrate(HapticTypes::Warning, 0.5f);
    EXPECT_EQ(VibrationsScript::PlayedCount, 0);
    // The dropped request asked for 0.5 s and must leave no wait behind. The clock does not move
    // before the next request, so a leftover wait would block it.
    EXPECT_EQ(VibrationsScript::TimeToWait, 0.0f);
    game.SetVibration(true);
    VibrationsScript::Vibrate(HapticTypes::Warning, 0.5f);
    EXPECT_EQ(VibrationsScript::PlayedCount, 1);
}

TEST_F(FeedbackServices, EachSoundPlaysOnAPlayerOfItsOwnForFiveSeconds) {
    GameScript& game = AddGameController();
    SoundManager& sounds = Make<SoundManager>("SoundManager");
    sounds.WallDestructionClip =
        engine::Resources::Load<engine::AudioClip>("sounds/wall_destruction");
    ASSERT_TRUE(sounds.WallDestructionClip);
    sounds.PlaySound(Sounds::WALL_DESTRUCTION, Vector3(1.0f, 2.0f, 3.0f), 0.7f, 1.1f);
    // Volume and pitch differ from the first call, so the checks on sources[0] also show that the
    // second sound did not overwrite the first player.
    sounds.PlaySound(Sounds::WALL_DESTRUCTION, Vector3(1.0f, 2.0f, 3.0f), 1.0f, 0.9f);
    EXPECT_EQ(SoundPlayers(), 2) << "sounds overlap";
    auto sources = engine::FindObjectsOfType<engine::AudioSource>();
    ASSERT_FALSE(sources.empty());
    EXPECT_EQ(sources[0]->transform().position(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(sources[0]->clip, sounds.WallDestructionClip);
    EXPECT_FLOAT_EQ(sources[0]->volume, 0.7f);
    EXPECT_FLOAT_EQ(sources[0]->pitch, 1.1f);
    // Slightly more than five seconds pass, so players that live five seconds are gone by the
    // check.
    Frames(int(5.1f / kDt));
    EXPECT_EQ(SoundPlayers(), 0);

    game.SetSound(false);
    sounds.PlaySound(Sounds::WALL_DESTRUCTION, Vector3::zero(), 1.0f, 1.0f);
    EXPECT_EQ(SoundPlayers(), 0) << "sound off";
    // The cast makes a value for which no clip is expected; the lookup must answer with null.
    EXPECT_EQ(sounds.GetClip(static_cast<Sounds>(11)), nullptr);
}

TEST_F(FeedbackServices, ACoinBurstComesBackUnplayedWithItsCount) {
    FxManager& fx = Effects();
    // The manager gets the template's own particle system, so a count written to it instead of to
    // the copy would show in the template check below.
    fx.m_CoinGenerator = engine::Resources::LoadTemplate("templates/effects/CoinBurst")
                             ->GetComponent<engine::ParticleSystem>();
    engine::ParticleSystem* burst = fx.CreateCoinGenerator(Vector3(0.0f, 2.0f, 5.0f), 37);
    ASSERT_NE(burst, nullptr);
    EXPECT_FALSE(burst->IsPlaying());
    ASSERT_FALSE(burst->bursts.empty());
    EXPECT_EQ(burst->bursts[0].count, 37);
    EXPECT_EQ(burst->bursts[0].cycleCount, 1);
    EXPECT_EQ(burst->transform().position(), Vector3(0.0f, 2.0f, 5.0f));
    EXPECT_EQ(fx.m_CoinGenerator->bursts[0].count, 10) << "the template is left as it was";
    // The raw pointer would dangle once the object is destroyed, whereas this reference then tests
    // false. The test itself never plays the burst, so its removal does not wait for a call from
    // here.
    engine::Ref<engine::ParticleSystem> alive = burst;
    Frames(int(4.0f / kDt));
    EXPECT_FALSE(alive) << "gone once its coins have fallen";
}

TEST_F(FeedbackServices, ThePerfectEffectShowsOnlyInItsCohort) {
    for (const char* cohort : {"", "Perfect"}) {
        SetCohort(cohort);
        FxManager& fx = Make<FxManager>("FxManager");
        fx.m_PerfectRef = &Template("PerfectFx", R"({"name": "PerfectFx"})");
        // The counter is static and would otherwise carry over from the previous cohort.
        VibrationsScript::Reset();
        fx.Perfect(Vector3::zero());
        // The template has the same name, but the pass with the empty cohort expects no match, so
        // only a spawned copy counts as shown.
        const bool shown = engine::GameObject::Find("PerfectFx") != nullptr;
        EXPECT_EQ(shown, std::string(cohort) == "Perfect") << cohort;
        EXPECT_EQ(VibrationsScript::PlayedCount, shown ? 1 : 0) << cohort;
        // The manager is destroyed before the next pass makes another, and the frames that follow
        // let the destruction take place.
        engine::Destroy(fx.gameObject());
        Frames(int(2.1f / kDt));
    }
}

TEST_F(FeedbackServices, BreakingSoundsVaryTheirPitchAroundOne) {
    AddGameController();
    SoundManager& sounds = Make<SoundManager>("SoundManager");
    sounds.WallDestructionClip =
        engine::Resources::Load<engine::AudioClip>("sounds/wall_destruction");
    Effects();
    // Both start outside the expected range, on the wrong side, so the first player found replaces
    // both.
    float low = 10.0f, high = 0.0f;
    for (int i = 0; i < 40; ++i) {
        SpiralScrit& spiral = Spiral(false, Vector3(0.0f, 0.0f, 5.0f * i));
        WallScript& wall = Make<WallScript>("Wall", Vector3(0.0f, 0.0f, 5.0f * i));
        // Break is called directly and no frame runs in the loop. The clock therefore stands
        // still, and all 40 players are still there to be counted, well within their five seconds.
        wall.Break(spiral);
    }
    int players = 0;
    for (engine::AudioSource* source : engine::FindObjectsOfType<engine::AudioSource>()) {
        if (source->gameObject().name != "SoundPlayer") continue;
        ++players;
        low = std::min(low, source->pitch);
        high = std::max(high, source->pitch);
    }
    EXPECT_EQ(players, 40);
    EXPECT_GE(low, 0.8f);
    EXPECT_LE(high, 1.2f);
    // The allowed range from 0.8 to 1.2 is 0.4 wide, so forty pitches must cover more than half of
    // it. A constant pitch would pass the two limits above but not this.
    EXPECT_GT(high - low, 0.2f) << "the pitch varies from one wall to the next";
}

// The music on an offline device, so what plays is really mixed (and nothing reaches a speaker).
class Music : public FeedbackServices {
protected:
    void SetUp() override {
        FeedbackServices::SetUp();
        // A failed ASSERT in SetUp keeps the test body from running, so no test goes on without a
        // device.
        ASSERT_TRUE(engine::AudioDevice::OpenOffline());
        game = &AddGameController();
        engine::GameObject& holder = engine::GameObject::Create("BGMManager");
        source = &holder.AddComponent<engine::AudioSource>();
        // The source must not start by itself: the music that the tests hear is then started by
        // BGMManager, during the single frame run at the end.
        source->playOnAwake = false;
        source->loop = true;
        source->clip = engine::Resources::Load<engine::AudioClip>("sounds/music_loop");
        ASSERT_TRUE(source->clip);
        holder.AddComponent<BGMManager>().BGM = source;
        Frames(1);
    }
    void TearDown() override {
        // The pause belongs to the device and not to the world, so it is lifted even if a test
        // stopped halfway. The device is closed last, after the world and its sources are gone.
        engine::AudioDevice::SetPaused(false);
        FeedbackServices::TearDown();
        engine::AudioDevice::Close();
    }
    // Skips the few milliseconds over which the mixer fades a voice in or out.
    static double Loudness() {
        std::vector<int16_t> fade(2 * 1024);
        engine::AudioDevice::RenderOffline(fade);
        std::vector<int16_t> out(2 * 8192);
        // EXPECT is used because ASSERT cannot appear in a function that returns a value.
        EXPECT_TRUE(engine::AudioDevice::RenderOffline(out));
        // This is the root mean square of the samples, on the scale of 16-bit audio. The sum is a
        // double because the squares of 16384 samples could overflow an int. Tests take more than
        // 100 as music and less than 20 as silence.
        double sum = 0.0;
        for (int16_t v : out)
            sum += double(v) * v;
        return std::sqrt(sum / out.size());
    }
    GameScript* game = nullptr;
    engine::AudioSource* source = nullptr;
};

TEST_F(Music, TheSoundSwitchPausesTheMusicAndResumesItWhereItStood) {
    EXPECT_TRUE(source->isPlaying());
    // The voice is kept to be compared after the pause: the same one means that the music went on,
    // while a restart would give another.
    const engine::AudioVoice voice = source->voice();
    EXPECT_GT(Loudness(), 100.0);
    game->SetSound(false);
    Frames(1);
    EXPECT_TRUE(source->isPaused());
    EXPECT_LT(Loudness(), 20.0);
    game->SetSound(true);
    Frames(1);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(source->voice() == voice) << "resumed, not started again";
    EXPECT_GT(Loudness(), 100.0);
}

TEST_F(Music, LosingTheWindowsFocusPausesAllSoundUntilItComesBack) {
    const engine::AudioVoice voice = source->voice();
    engine::App::FocusChanged(*m_World, false);
    EXPECT_TRUE(engine::AudioDevice::IsPaused());
    // These frames give BGMManager the chance to restart the music by mistake while the device is
    // paused.
    Frames(3);
    EXPECT_LT(Loudness(), 20.0);
    // The game still sees its music playing, so nothing starts it again meanwhile.
    EXPECT_TRUE(source->voice() == voice);
    engine::App::FocusChanged(*m_World, true);
    EXPECT_FALSE(engine::AudioDevice::IsPaused());
    Frames(1);
    EXPECT_TRUE(source->voice() == voice);
    EXPECT_GT(Loudness(), 100.0);
}

TEST_F(FeedbackServices, ThePostProcessShowsOnlyBehindTheScrapeAgainOffer) {
    engine::GameObject& holder = engine::GameObject::Create("PostProcessManager");
    auto& volume = holder.AddComponent<engine::PostProcessVolume>();
    volume.SetEnabled(false);
    holder.AddComponent<PostProcessManager>().Effect = &volume;
    struct Step {
        GameState state;
        bool shown;
    };
    // The offer is left for FINISH, WIN and IDLE in turn, so the effect must go away whatever
    // state comes next, and it must also come back each time.
    for (const Step step : {Step{GameState::FINISH, false}, Step{GameState::SCRAPE_AGAIN, true},
                            Step{GameState::FINISH, false}, Step{GameState::SCRAPE_AGAIN, true},
                            Step{GameState::WIN, false}, Step{GameState::SCRAPE_AGAIN, true},
                            Step{GameState::IDLE, false}}) {
        states->ChangeState(step.state);
        // No frame runs after the change of state, so the effect has to follow within the
        // ChangeState call itself.
        EXPECT_EQ(volume.enabled(), step.shown) << int(step.state);
        EXPECT_EQ(engine::PostProcessVolume::Active() == &volume, step.shown) << int(step.state);
    }
}

} // namespace
