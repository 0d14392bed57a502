/*
 * Runs the haptics module with no device present, feeding time by hand through Update and reading
 * back the play count, the last pattern and the playing flag. That state is static and outlives a
 * test, so the count is compared with its value at the start, not with zero.
 */
#include "engine/platform/Haptics.h"

#include <gtest/gtest.h>

using engine::HapticPattern;
using engine::Haptics;

namespace {

TEST(HapticsTest, PatternsRunTheirPulsesOverTimeWithoutADevice) {
    ASSERT_FALSE(Haptics::HasDevice());
    int before = Haptics::PlayedCount();
    Haptics::Play(HapticPattern::None);
    EXPECT_EQ(Haptics::PlayedCount(), before);
    EXPECT_FALSE(Haptics::IsPlaying());

    Haptics::Play(HapticPattern::Success); // 40 + 60 + 60 ms
    EXPECT_EQ(Haptics::PlayedCount(), before + 1);
    EXPECT_EQ(Haptics::LastPlayed(), HapticPattern::Success);
    // 90 ms lie inside the 160 ms of the pattern; the next 80 ms bring the total to 170 ms, past
    // its end.
    Haptics::Update(0.09f);
    EXPECT_TRUE(Haptics::IsPlaying());
    Haptics::Update(0.08f);
    EXPECT_FALSE(Haptics::IsPlaying());

    Haptics::Play(HapticPattern::Failure);
    Haptics::StopAll();
    EXPECT_FALSE(Haptics::IsPlaying());
}

TEST(HapticsTest, HeavierImpactsAreStrongerAndEveryPatternButNoneHasPulses) {
    auto first = [](HapticPattern p) { return Haptics::PulsesOf(p).front().strength; };
    EXPECT_LT(first(HapticPattern::LightImpact), first(HapticPattern::MediumImpact));
    EXPECT_LT(first(HapticPattern::MediumImpact), first(HapticPattern::HeavyImpact));
    // The cast relies on values 0 to 6 being the patterns with pulses, so None must lie outside
    // them.
    for (int i = 0; i < 7; ++i)
        EXPECT_FALSE(Haptics::PulsesOf(static_cast<HapticPattern>(i)).empty()) << i;
    EXPECT_TRUE(Haptics::PulsesOf(HapticPattern::None).empty());
    EXPECT_STREQ(Haptics::Name(HapticPattern::Warning), "Warning");
}

} // namespace
