#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

using engine::AudioClip;

namespace {

struct Expected {
    const char* name;
    float maxSeconds;
};

// What the build's generator must have written, and how long each may be.
const Expected kSounds[] = {
    {"fireworks", 3.2f},         {"wall_destruction", 1.8f},
    {"saw_destruction", 1.8f},   {"chisel_destruction", 1.8f},
    {"victory", 3.2f},           {"lootbox", 1.8f},
    {"lootbox_jackpot", 1.8f},   {"coin", 1.0f},
    {"wood_impact_light", 1.0f}, {"wood_impact_medium", 1.0f},
    {"wood_impact_heavy", 1.0f},
};

float Sample(const AudioClip& clip, size_t i) {
    return clip.data()[i] / 32768.0f;
}

float Rms(const AudioClip& clip) {
    double sum = 0.0;
    for (int16_t s : clip.data())
        sum += (s / 32768.0) * (s / 32768.0);
    return static_cast<float>(std::sqrt(sum / clip.data().size()));
}

float Peak(const AudioClip& clip) {
    int peak = 0;
    for (int16_t s : clip.data())
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak / 32768.0f;
}

std::shared_ptr<AudioClip> LoadGenerated(const std::string& name) {
    const std::string path = std::string(WOODCURL_BIN_DIR "/generated/sounds/") + name + ".wav";
    std::string error;
    auto clip = AudioClip::LoadWav(path, &error);
    EXPECT_NE(clip, nullptr) << error << " (the generated_sounds target writes it)";
    return clip;
}

} // namespace

TEST(GeneratedSounds, EachOneShotIsAudibleUnclippedAndStartsAndEndsSilent) {
    for (const Expected& e : kSounds) {
        SCOPED_TRACE(e.name);
        auto clip = LoadGenerated(e.name);
        if (!clip) continue;
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_EQ(clip->frequency(), 44100);
        EXPECT_GT(clip->length(), 0.1f);
        EXPECT_LE(clip->length(), e.maxSeconds);
        EXPECT_GT(Rms(*clip), 0.03f) << "too quiet to be heard in the game";
        EXPECT_LT(Peak(*clip), 0.95f);
        // Faded in and out: no click when the sound starts or is cut at its end.
        const size_t n = clip->data().size();
        for (size_t i : {size_t{0}, size_t{1}, n - 2, n - 1})
            EXPECT_LT(std::abs(Sample(*clip, i)), 0.01f) << "sample " << i;
    }
}

TEST(GeneratedSounds, MusicLoopJoinsItsEndToItsStart) {
    auto clip = LoadGenerated("music_loop");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), 44100);
    EXPECT_GE(clip->length(), 8.0f);
    EXPECT_LE(clip->length(), 30.0f);
    EXPECT_GT(Rms(*clip), 0.05f);
    EXPECT_LT(Peak(*clip), 0.95f);

    // Looped, the last sample is followed by the first: that step must look like any other
    // step of the music, not like a jump.
    const size_t n = clip->data().size();
    std::vector<float> steps;
    steps.reserve(n);
    for (size_t i = 1; i < n; ++i)
        steps.push_back(std::abs(Sample(*clip, i) - Sample(*clip, i - 1)));
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
    const float typical = steps[steps.size() * 99 / 100];
    const float join = std::abs(Sample(*clip, 0) - Sample(*clip, n - 1));
    EXPECT_LE(join, typical) << "the loop point jumps";
    // Nor does the level drop at the seam, as a fade would make it.
    double head = 0.0, tail = 0.0;
    const size_t window = 4410; // 0.1 s
    for (size_t i = 0; i < window; ++i) {
        head += std::abs(Sample(*clip, i));
        tail += std::abs(Sample(*clip, n - 1 - i));
    }
    EXPECT_GT(head / window, 0.01);
    EXPECT_GT(tail / window, 0.01);
}
