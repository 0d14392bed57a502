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
    static constexpr int kRate = 44100;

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
