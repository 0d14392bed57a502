/*
 * Seeds the shared generator twice to show that the sequence repeats, then draws 2000 rounds from
 * that stream to check range bounds and the length of vectors and rotations.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <set>

using engine::Random;

namespace {

TEST(RandomTest, SameSeedSameSequenceAndRangesKeepTheirEnds) {
    Random::InitState(42);
    std::vector<uint32_t> first;
    for (int i = 0; i < 8; ++i)
        first.push_back(Random::NextUInt());
    Random::InitState(42);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(Random::NextUInt(), first[i]);

    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(-2, 3);
        EXPECT_GE(v, -2);
        EXPECT_LT(v, 3); // max exclusive for integers
        seen.insert(v);
        float f = Random::Range(1.5f, 2.5f);
        EXPECT_GE(f, 1.5f);
        EXPECT_LE(f, 2.5f);
        EXPECT_LE(Random::insideUnitSphere().sqrMagnitude(), 1.0f);
        EXPECT_NEAR(Random::onUnitSphere().magnitude(), 1.0f, 1e-4f);
        engine::Quaternion q = Random::rotation();
        EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-4f);
    }
    // Exactly -2, -1, 0, 1 and 2 must turn up; a low end left out would give 4.
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(Random::Range(7, 7), 7);
    // A reversed range yields its first argument, as an empty one does.
    EXPECT_EQ(Random::Range(7, 3), 7);
}

} // namespace
