#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

using engine::AudioClip;
using engine::AudioDevice;
using engine::AudioVoice;
using engine::Vector3;

namespace {

// Runs against OpenAL Soft's null output: a real device whose sources play in real time
// without a sound card. The variable must be set before OpenAL first initialises.
class AudioDeviceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { setenv("ALSOFT_DRIVERS", "null", 1); }

    void SetUp() override {
        ASSERT_TRUE(AudioDevice::Open()) << "the null OpenAL device should open";
        AudioDevice::SetVoiceLimit(AudioDevice::kDefaultVoiceLimit);
        AudioDevice::SetListenerGain(1.0f);
        AudioDevice::SetMasterGain(1.0f);
        AudioDevice::SetMute(false);
    }
    void TearDown() override { AudioDevice::Close(); }

    // Long enough that nothing ends by itself during a test.
    static std::shared_ptr<AudioClip> LongClip() {
        return AudioClip::FromSamples("long", 1, 8000, std::vector<int16_t>(8000 * 60, 100));
    }
};

} // namespace

TEST_F(AudioDeviceTest, FullVoiceTableStealsTheOldestOneShot) {
    auto clip = LongClip();
    AudioDevice::SetVoiceLimit(4);
    std::vector<AudioVoice> voices;
    for (int i = 0; i < 4; ++i)
        voices.push_back(AudioDevice::PlayOneShot(*clip, {}, 1.0f, 1.0f));
    for (const AudioVoice& v : voices)
        EXPECT_TRUE(v.IsPlaying());
    EXPECT_EQ(AudioDevice::PlayingVoiceCount(), 4);

    const AudioVoice fifth = AudioDevice::PlayOneShot(*clip, {}, 1.0f, 1.0f);
    EXPECT_TRUE(fifth.IsPlaying());
    EXPECT_FALSE(voices[0].IsPlaying());
    for (int i = 1; i < 4; ++i)
        EXPECT_TRUE(voices[i].IsPlaying()) << i;
    EXPECT_EQ(AudioDevice::PlayingVoiceCount(), 4);

    // Next in age is the second one.
    const AudioVoice sixth = AudioDevice::PlayOneShot(*clip, {}, 1.0f, 1.0f);
    EXPECT_TRUE(sixth.IsPlaying());
    EXPECT_FALSE(voices[1].IsPlaying());
    EXPECT_TRUE(voices[2].IsPlaying());
    EXPECT_TRUE(fifth.IsPlaying());

    // The stolen voice's handle no longer reaches the slot now used by a newer sound.
    voices[0].SetVolume(0.1f);
    voices[1].Stop();
    EXPECT_TRUE(fifth.IsPlaying());
    EXPECT_TRUE(sixth.IsPlaying());
    EXPECT_FLOAT_EQ(fifth.ReadSourceState().gain, 1.0f);
    EXPECT_FLOAT_EQ(sixth.ReadSourceState().gain, 1.0f);
    EXPECT_FALSE(voices[0].ReadSourceState().valid);
}

TEST_F(AudioDeviceTest, LoopsAreStolenOnlyWhenNothingButLoopsPlays) {
    auto clip = LongClip();
    AudioDevice::SetVoiceLimit(3);
    const AudioVoice music = AudioDevice::PlayLoop(*clip, {}, 1.0f, 1.0f, false);
    const AudioVoice a = AudioDevice::PlayOneShot(*clip, {});
    const AudioVoice b = AudioDevice::PlayOneShot(*clip, {});
    const AudioVoice c = AudioDevice::PlayOneShot(*clip, {});
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_FALSE(a.IsPlaying());
    EXPECT_TRUE(b.IsPlaying());
    EXPECT_TRUE(c.IsPlaying());

    AudioDevice::StopAll();
    AudioDevice::SetVoiceLimit(2);
    const AudioVoice loop1 = AudioDevice::PlayLoop(*clip, {});
    const AudioVoice loop2 = AudioDevice::PlayLoop(*clip, {});
    const AudioVoice shot = AudioDevice::PlayOneShot(*clip, {});
    EXPECT_FALSE(loop1.IsPlaying());
    EXPECT_TRUE(loop2.IsPlaying());
    EXPECT_TRUE(shot.IsPlaying());
}

TEST_F(AudioDeviceTest, StoppedAndFinishedVoicesFreeTheirSlots) {
    auto clip = LongClip();
    AudioDevice::SetVoiceLimit(2);
    AudioVoice first = AudioDevice::PlayOneShot(*clip, {});
    const AudioVoice second = AudioDevice::PlayOneShot(*clip, {});
    first.Stop();
    EXPECT_FALSE(first.IsPlaying());
    EXPECT_EQ(AudioDevice::PlayingVoiceCount(), 1);
    const AudioVoice third = AudioDevice::PlayOneShot(*clip, {});
    EXPECT_TRUE(second.IsPlaying()) << "a free slot was there; nothing should be stolen";
    EXPECT_TRUE(third.IsPlaying());

    // A 20 ms blip at pitch 4 ends on its own within a few milliseconds of device time; its
    // slot then serves the next sound without stealing from the long one.
    AudioDevice::StopAll();
    auto blip = AudioClip::FromSamples("blip", 1, 8000, std::vector<int16_t>(160, 100));
    const AudioVoice keeper = AudioDevice::PlayOneShot(*clip, {});
    const AudioVoice shortOne = AudioDevice::PlayOneShot(*blip, {}, 1.0f, 4.0f);
    // Waits for the device to get there; the bound only stops a broken build from hanging.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (shortOne.IsPlaying() && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_FALSE(shortOne.IsPlaying());
    const AudioVoice next = AudioDevice::PlayOneShot(*clip, {});
    EXPECT_TRUE(keeper.IsPlaying());
    EXPECT_TRUE(next.IsPlaying());
    EXPECT_EQ(AudioDevice::PlayingVoiceCount(), 2);
}

TEST_F(AudioDeviceTest, LoweringTheLimitStopsTheOldestVoices) {
    auto clip = LongClip();
    std::vector<AudioVoice> voices;
    for (int i = 0; i < 5; ++i)
        voices.push_back(AudioDevice::PlayOneShot(*clip, {}));
    AudioDevice::SetVoiceLimit(2);
    EXPECT_EQ(AudioDevice::PlayingVoiceCount(), 2);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(voices[i].IsPlaying()) << i;
    EXPECT_TRUE(voices[3].IsPlaying());
    EXPECT_TRUE(voices[4].IsPlaying());
}

TEST_F(AudioDeviceTest, VolumePitchMuteAndPlacementReachTheSource) {
    auto clip = LongClip();
    AudioVoice voice = AudioDevice::PlayOneShot(*clip, {1.0f, 2.0f, 3.0f}, 0.25f, 1.5f);
    AudioVoice::SourceState s = voice.ReadSourceState();
    ASSERT_TRUE(s.valid);
    EXPECT_FLOAT_EQ(s.gain, 0.25f);
    EXPECT_FLOAT_EQ(s.pitch, 1.5f);
    EXPECT_FALSE(s.looping);
    EXPECT_FALSE(s.relative);
    EXPECT_EQ(s.position, Vector3(1.0f, 2.0f, 3.0f));

    voice.SetVolume(0.6f);
    voice.SetPitch(0.5f);
    voice.SetPosition({-4.0f, 0.0f, 7.0f});
    s = voice.ReadSourceState();
    EXPECT_FLOAT_EQ(s.gain, 0.6f);
    EXPECT_FLOAT_EQ(s.pitch, 0.5f);
    EXPECT_EQ(s.position, Vector3(-4.0f, 0.0f, 7.0f));

    // Mute silences without forgetting the volume.
    voice.SetMute(true);
    EXPECT_FLOAT_EQ(voice.ReadSourceState().gain, 0.0f);
    voice.SetVolume(0.8f);
    EXPECT_FLOAT_EQ(voice.ReadSourceState().gain, 0.0f);
    voice.SetMute(false);
    EXPECT_FLOAT_EQ(voice.ReadSourceState().gain, 0.8f);

    // Out-of-range values are made playable instead of being refused by OpenAL.
    voice.SetVolume(-1.0f);
    voice.SetPitch(0.0f);
    s = voice.ReadSourceState();
    EXPECT_FLOAT_EQ(s.gain, 0.0f);
    EXPECT_FLOAT_EQ(s.pitch, 1.0f / 64.0f);
    EXPECT_TRUE(voice.IsPlaying());

    // A non-spatial voice sits on the listener; switching back restores its world position.
    voice.SetSpatial(false);
    s = voice.ReadSourceState();
    EXPECT_TRUE(s.relative);
    EXPECT_EQ(s.position, Vector3::zero());
    voice.SetSpatial(true);
    EXPECT_EQ(voice.ReadSourceState().position, Vector3(-4.0f, 0.0f, 7.0f));

    const AudioVoice loop = AudioDevice::PlayLoop(*clip, {}, 0.5f, 2.0f, false);
    s = loop.ReadSourceState();
    EXPECT_TRUE(s.looping);
    EXPECT_TRUE(s.relative);
    EXPECT_FLOAT_EQ(s.pitch, 2.0f);
}

TEST_F(AudioDeviceTest, MasterGainAndMuteScaleTheListener) {
    AudioDevice::SetListenerGain(0.5f);
    AudioDevice::SetMasterGain(0.4f);
    EXPECT_FLOAT_EQ(AudioDevice::ReadListenerGain(), 0.2f);
    AudioDevice::SetMute(true);
    EXPECT_FLOAT_EQ(AudioDevice::ReadListenerGain(), 0.0f);
    AudioDevice::SetMasterGain(1.0f);
    EXPECT_FLOAT_EQ(AudioDevice::ReadListenerGain(), 0.0f);
    AudioDevice::SetMute(false);
    EXPECT_FLOAT_EQ(AudioDevice::ReadListenerGain(), 0.5f);

    // Settings made while closed are applied when the device opens.
    AudioDevice::Close();
    AudioDevice::SetMasterGain(0.25f);
    ASSERT_TRUE(AudioDevice::Open());
    EXPECT_FLOAT_EQ(AudioDevice::ReadListenerGain(), 0.125f);
}

TEST_F(AudioDeviceTest, ClipsOutliveVoicesAndDeviceSessions) {
    auto clip = LongClip();
    const AudioVoice voice = AudioDevice::PlayOneShot(*clip, {});
    ASSERT_TRUE(voice.IsPlaying());
    // Dropping the clip stops what plays it rather than leaving OpenAL a buffer in use.
    clip.reset();
    EXPECT_FALSE(voice.IsPlaying());
    EXPECT_EQ(AudioDevice::PlayingVoiceCount(), 0);

    // A clip played before a reopen gets a fresh buffer on the new device; an old handle stays
    // dead even though slot numbers repeat.
    auto kept = LongClip();
    const AudioVoice before = AudioDevice::PlayOneShot(*kept, {});
    AudioDevice::Close();
    EXPECT_FALSE(before.IsPlaying());
    ASSERT_TRUE(AudioDevice::Open());
    const AudioVoice after = AudioDevice::PlayOneShot(*kept, {});
    EXPECT_TRUE(after.IsPlaying());
    EXPECT_FALSE(before.IsPlaying());
}

TEST(AudioDeviceSilent, MissingDeviceRunsSilentWithOneWarning) {
    setenv("ALSOFT_DRIVERS", "null", 1);
    AudioDevice::Close();
    engine::LogCapture capture;
    EXPECT_FALSE(AudioDevice::Open("Woodcurl test device that does not exist"));
    EXPECT_TRUE(AudioDevice::IsSilent());
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "does not exist"));

    // Everything is accepted and nothing happens.
    auto clip = AudioClip::FromSamples("c", 1, 8000, std::vector<int16_t>(800, 1));
    AudioVoice voice = AudioDevice::PlayOneShot(*clip, {1, 2, 3}, 0.5f, 2.0f);
    AudioVoice loop = AudioDevice::PlayLoop(*clip, {});
    EXPECT_FALSE(voice.IsValid());
    EXPECT_FALSE(voice.IsPlaying());
    EXPECT_FALSE(loop.IsPlaying());
    voice.SetVolume(0.3f);
    voice.SetPitch(1.2f);
    voice.SetMute(true);
    voice.SetPosition({});
    voice.Stop();
    EXPECT_FALSE(voice.ReadSourceState().valid);
    AudioDevice::SetVoiceLimit(3);
    EXPECT_EQ(AudioDevice::VoiceLimit(), 3);
    AudioDevice::SetListenerPosition({1, 1, 1});
    AudioDevice::SetMasterGain(0.5f);
    AudioDevice::SetMute(true);
    EXPECT_EQ(AudioDevice::PlayingVoiceCount(), 0);
    EXPECT_FLOAT_EQ(AudioDevice::ReadListenerGain(), 0.0f);
    AudioDevice::StopAll();
    AudioDevice::Close();
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 1u) << "only the one warning";

    AudioDevice::SetVoiceLimit(AudioDevice::kDefaultVoiceLimit);
    AudioDevice::SetMasterGain(1.0f);
    AudioDevice::SetMute(false);
    AudioDevice::SetListenerPosition({});
}

// Opening in the background: the first call that needs the device waits for it and takes it over
// with the listener set meanwhile; a device that cannot open warns once at that moment, as Open
// does; a close before any use still closes what the worker opened.
TEST(AudioDeviceBackground, FirstUseTakesOverTheDeviceOpenedMeanwhile) {
    setenv("ALSOFT_DRIVERS", "null", 1);
    AudioDevice::Close();
    AudioDevice::SetMute(false);
    AudioDevice::SetListenerGain(1.0f);
    engine::LogCapture capture;

    AudioDevice::OpenInBackground();
    AudioDevice::SetMasterGain(0.5f); // before the take-over
    EXPECT_FALSE(AudioDevice::IsSilent());
    EXPECT_FALSE(AudioDevice::DeviceName().empty());
    EXPECT_FLOAT_EQ(AudioDevice::ReadListenerGain(), 0.5f);
    auto clip = AudioClip::FromSamples("c", 1, 8000, std::vector<int16_t>(8000 * 60, 100));
    EXPECT_TRUE(AudioDevice::PlayOneShot(*clip, {}).IsPlaying());
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 0u);
    AudioDevice::Close();
    EXPECT_TRUE(AudioDevice::IsSilent());
    AudioDevice::SetMasterGain(1.0f);
}

TEST(AudioDeviceBackground, FirstUseAfterAFailedOpenRunsSilentWithOneWarning) {
    setenv("ALSOFT_DRIVERS", "null", 1);
    AudioDevice::Close();
    engine::LogCapture capture;
    AudioDevice::OpenInBackground("Woodcurl test device that does not exist");
    auto clip = AudioClip::FromSamples("c", 1, 8000, std::vector<int16_t>(800, 1));
    EXPECT_FALSE(AudioDevice::PlayOneShot(*clip, {}).IsValid());
    EXPECT_TRUE(AudioDevice::IsSilent());
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "does not exist"));
}

TEST(AudioDeviceBackground, ReopeningOrClosingBeforeAnyUseEndsTheBackgroundOpen) {
    setenv("ALSOFT_DRIVERS", "null", 1);
    AudioDevice::Close();
    AudioDevice::OpenInBackground();
    AudioDevice::Close(); // waits for the worker and closes what it opened
    EXPECT_TRUE(AudioDevice::IsSilent());

    AudioDevice::OpenInBackground();
    ASSERT_TRUE(AudioDevice::OpenOffline(44100)); // replaces the device being opened
    std::vector<int16_t> out(64);
    EXPECT_TRUE(AudioDevice::RenderOffline(out));
    AudioDevice::Close();
    EXPECT_TRUE(AudioDevice::IsSilent());
}
