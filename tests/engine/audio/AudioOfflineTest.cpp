#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

using engine::AudioClip;
using engine::AudioDevice;
using engine::AudioVoice;
using engine::Vector3;

namespace {

// Mixes into memory (OpenAL's loopback device) to check what would come out of the speakers.
class AudioOfflineTest : public ::testing::Test {
protected:
public:
    static constexpr int kRate = 44100;
    static constexpr int kRateForPause = kRate;

protected:
    void SetUp() override {
        ASSERT_TRUE(AudioDevice::OpenOffline(kRate));
        AudioDevice::SetListenerPosition({});
        AudioDevice::SetListenerOrientation(Vector3::forward(), Vector3::up());
        AudioDevice::SetMasterGain(1.0f);
        AudioDevice::SetMute(false);
    }
    void TearDown() override {
        AudioDevice::SetListenerOrientation(Vector3::forward(), Vector3::up());
        AudioDevice::Close();
    }

    // A 441 Hz sine: exactly 100 samples per period.
    static std::shared_ptr<AudioClip> Tone() {
        std::vector<int16_t> samples(kRate * 2);
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<int16_t>(16000.0 *
                                              std::sin(2.0 * std::numbers::pi * 441.0 * i / kRate));
        return AudioClip::FromSamples("tone", 1, kRate, std::move(samples));
    }

    struct Output {
        double left = 0.0, right = 0.0; // RMS
        int crossings = 0;              // sign changes of the left channel
    };
    // Skips the device's start-up ramp, then measures 8192 frames.
    static Output Measure() {
        std::vector<int16_t> warmup(2 * 2048);
        AudioDevice::RenderOffline(warmup);
        std::vector<int16_t> out(2 * 8192);
        EXPECT_TRUE(AudioDevice::RenderOffline(out));
        Output o;
        double l = 0.0, r = 0.0;
        for (size_t i = 0; i < out.size(); i += 2) {
            l += double(out[i]) * out[i];
            r += double(out[i + 1]) * out[i + 1];
            if (i >= 2 && (out[i] >= 0) != (out[i - 2] >= 0)) ++o.crossings;
        }
        o.left = std::sqrt(l / 8192);
        o.right = std::sqrt(r / 8192);
        return o;
    }
};

} // namespace

TEST_F(AudioOfflineTest, SpatialVoicesPanTowardsTheirSideOfTheListener) {
    auto tone = Tone();
    // Facing +z in the engine's left-handed world, +x is on the right.
    AudioVoice voice = AudioDevice::PlayLoop(*tone, {3.0f, 0.0f, 0.0f});
    Output o = Measure();
    EXPECT_GT(o.right, 2.0 * o.left) << o.left << " / " << o.right;

    voice.SetPosition({-3.0f, 0.0f, 0.0f});
    o = Measure();
    EXPECT_GT(o.left, 2.0 * o.right) << o.left << " / " << o.right;

    // Turned around, the same source is on the other side.
    AudioDevice::SetListenerOrientation(Vector3::back(), Vector3::up());
    o = Measure();
    EXPECT_GT(o.right, 2.0 * o.left) << o.left << " / " << o.right;

    // A non-spatial voice is centred wherever it is.
    voice.SetSpatial(false);
    o = Measure();
    EXPECT_NEAR(o.left / o.right, 1.0, 0.05);
}

TEST_F(AudioOfflineTest, VolumePitchAndMasterGainShapeTheOutput) {
    auto tone = Tone();
    AudioVoice voice = AudioDevice::PlayLoop(*tone, {}, 1.0f, 1.0f, false);
    const Output full = Measure();
    ASSERT_GT(full.left, 1000.0);
    // 441 Hz over 8192 frames: about 164 sign changes.
    EXPECT_NEAR(full.crossings, 2.0 * 441.0 * 8192 / kRate, 4.0);

    voice.SetVolume(0.25f);
    EXPECT_NEAR(Measure().left / full.left, 0.25, 0.02);

    voice.SetVolume(1.0f);
    voice.SetPitch(2.0f);
    EXPECT_NEAR(Measure().crossings, 2.0 * 882.0 * 8192 / kRate, 6.0);

    AudioDevice::SetMasterGain(0.5f);
    EXPECT_NEAR(Measure().left / full.left, 0.5, 0.03);
    // Muted leaves only the output's dither, some 70 dB down.
    AudioDevice::SetMute(true);
    EXPECT_LT(Measure().left / full.left, 0.002);
    AudioDevice::SetMute(false);
    voice.SetMute(true);
    EXPECT_LT(Measure().left / full.left, 0.002);
}

TEST_F(AudioOfflineTest, AStolenVoiceFallsSilent) {
    auto tone = Tone();
    AudioDevice::SetVoiceLimit(1);
    AudioDevice::PlayOneShot(*tone, {}, 1.0f, 1.0f, false);
    const AudioVoice second = AudioDevice::PlayOneShot(*tone, {}, 1.0f, 2.0f, false);
    // Only the newer, octave-up voice is heard.
    EXPECT_NEAR(Measure().crossings, 2.0 * 882.0 * 8192 / kRate, 6.0);
    EXPECT_TRUE(second.IsPlaying());
    AudioDevice::SetVoiceLimit(AudioDevice::kDefaultVoiceLimit);
}

TEST(AudioDeviceContext, AContextThatCannotBeMadeLeavesTheGameSilentWithOneWarning) {
    engine::LogCapture capture;
    // The loopback device refuses an output rate this low when the context is created.
    EXPECT_FALSE(AudioDevice::OpenOffline(100));
    EXPECT_TRUE(AudioDevice::IsSilent());
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "cannot create a context"));
    std::vector<int16_t> out(16, 7);
    EXPECT_FALSE(AudioDevice::RenderOffline(out));
    EXPECT_EQ(out[0], 7);
}

namespace {

// A one-shot of exactly `frames` frames of the 441 Hz tone.
std::shared_ptr<AudioClip> ToneOf(int frames) {
    std::vector<int16_t> samples(static_cast<size_t>(frames));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(16000.0 * std::sin(2.0 * std::numbers::pi * 441.0 * i /
                                                             AudioOfflineTest::kRateForPause));
    return AudioClip::FromSamples("tone", 1, AudioOfflineTest::kRateForPause, std::move(samples));
}

// Frames of the next `frames` whose left sample is clearly above the dither.
int AudibleFrames(int frames) {
    std::vector<int16_t> out(2 * static_cast<size_t>(frames));
    EXPECT_TRUE(AudioDevice::RenderOffline(out));
    int audible = 0;
    // A sine crosses zero, so count the 100-frame periods that have any loud sample.
    for (size_t period = 0; period + 200 <= out.size(); period += 200) {
        bool loud = false;
        for (size_t i = period; i < period + 200; i += 2)
            loud = loud || std::abs(out[i]) > 2000;
        if (loud) audible += 100;
    }
    return audible;
}

} // namespace

TEST_F(AudioOfflineTest, APausedVoiceIsSilentAndGoesOnFromWhereItStood) {
    struct Pauser {
        const char* name;
        void (*pause)(AudioVoice&);
        void (*resume)(AudioVoice&);
    };
    const Pauser pausers[] = {
        {"the device (focus lost)", [](AudioVoice&) { AudioDevice::SetPaused(true); },
         [](AudioVoice&) { AudioDevice::SetPaused(false); }},
        {"the voice's owner", [](AudioVoice& v) { v.SetPaused(true); },
         [](AudioVoice& v) { v.SetPaused(false); }},
    };
    for (const Pauser& p : pausers) {
        SCOPED_TRACE(p.name);
        auto tone = ToneOf(20000);
        AudioVoice voice = AudioDevice::PlayOneShot(*tone, {}, 1.0f, 1.0f, false);
        EXPECT_NEAR(AudibleFrames(8000), 8000, 300);
        p.pause(voice);
        // The mixer fades a paused voice out over a few milliseconds rather than click.
        EXPECT_LE(AudibleFrames(1000), 200);
        EXPECT_EQ(AudibleFrames(30000), 0);
        // Paused by the device a voice still plays as far as the game can tell; paused by its
        // owner it does not.
        EXPECT_EQ(voice.IsPlaying(), !voice.IsPaused());
        p.resume(voice);
        EXPECT_TRUE(voice.IsPlaying());
        // Only the 12000 frames it had left, not the clip again from its start.
        EXPECT_NEAR(AudibleFrames(30000), 12000, 400);
        EXPECT_FALSE(voice.IsPlaying());
    }
}

TEST_F(AudioOfflineTest, WhileTheDeviceIsPausedOneShotsAreDroppedAndLoopsWait) {
    auto tone = Tone();
    AudioDevice::SetPaused(true);
    EXPECT_FALSE(AudioDevice::PlayOneShot(*tone, {}, 1.0f, 1.0f, false).IsValid());
    AudioVoice loop = AudioDevice::PlayLoop(*tone, {}, 1.0f, 1.0f, false);
    AudioVoice music = AudioDevice::PlayLoop(*tone, {}, 1.0f, 1.0f, false);
    music.SetPaused(true); // paused by its owner: the device's resume leaves it paused
    EXPECT_TRUE(loop.IsPlaying());
    EXPECT_EQ(AudioDevice::PlayingVoiceCount(), 2);
    EXPECT_EQ(AudibleFrames(8000), 0);
    AudioDevice::SetPaused(false);
    EXPECT_TRUE(loop.IsPlaying());
    EXPECT_TRUE(music.IsPaused());
    EXPECT_GT(Measure().left, 1000.0);
    loop.Stop();
    EXPECT_LT(Measure().left, 20.0);
    music.SetPaused(false);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_GT(Measure().left, 1000.0);
}
