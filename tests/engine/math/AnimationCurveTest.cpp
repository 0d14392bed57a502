/*
 * Builds curves from keys and compares Evaluate with values worked out by hand: inside a segment,
 * outside the keys, across steps and among many keys. The rest covers how AddKey, RemoveKey and
 * the constructor keep keys in time order, and what the factory functions produce.
 */
#include "engine/math/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using engine::AnimationCurve;
using engine::Keyframe;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// Keyframe takes time, value, in tangent and out tangent, so only the 4 and the 2 count here.
// Tangents are slopes per unit of time, hence the factor 2 for the interval. The sums are 5 + 1 -
// 0.5 = 5.5 and 1.125 + 1.5625 - 0.1875 = 2.5.
TEST(AnimationCurve, HermiteUsesOutTangentOnTheLeftAndInTangentOnTheRightScaledByTheInterval) {
    // The unused tangents are wild so that reading the wrong side shows.
    const AnimationCurve curve{Keyframe(0, 0, -100, 4), Keyframe(2, 10, 2, 100)};
    // At s = 1/2: 10/2 + (1/8)(2)(4) - (1/8)(2)(2).
    EXPECT_NEAR(curve.Evaluate(1.0f), 5.5f, 1e-5f);
    // At s = 1/4: (9/64)(2)(4) + (5/32)(10) - (3/64)(2)(2).
    EXPECT_NEAR(curve.Evaluate(0.5f), 2.5f, 1e-5f);
    EXPECT_EQ(curve.Evaluate(0.0f), 0.0f);
    EXPECT_NEAR(curve.Evaluate(2.0f), 10.0f, 1e-6f);
}

TEST(AnimationCurve, HoldsTheEndValuesOutsideTheKeys) {
    const AnimationCurve curve{Keyframe(1, 3, 0, 5), Keyframe(4, -2, 5, 0)};
    EXPECT_EQ(curve.Evaluate(-10.0f), 3.0f);
    EXPECT_EQ(curve.Evaluate(1.0f), 3.0f);
    EXPECT_EQ(curve.Evaluate(4.0f), -2.0f);
    EXPECT_EQ(curve.Evaluate(1e9f), -2.0f);
    // NaN compares false with every key time; the result must still be a key's value, the first
    // one.
    EXPECT_EQ(curve.Evaluate(std::nanf("")), 3.0f);

    // No keys give 0, and a single key gives its value at any time.
    EXPECT_EQ(AnimationCurve().Evaluate(1.0f), 0.0f);
    const AnimationCurve single{Keyframe(2, 7)};
    for (float t : {-1.0f, 2.0f, 5.0f})
        EXPECT_EQ(single.Evaluate(t), 7.0f);
}

TEST(AnimationCurve, InfiniteTangentMakesAStepHoldingTheLeftValue) {
    // One infinite tangent on either side of a segment is enough: the second segment steps by its
    // left key's out tangent, the third by its right key's in tangent. The first has neither and
    // stays a smooth curve.
    AnimationCurve curve{Keyframe(0, 0), Keyframe(1, 5, 0, kInf), Keyframe(2, 8), Keyframe(3, 1)};
    curve.keys[3].inTangent = -kInf;
    EXPECT_GT(curve.Evaluate(0.5f), 0.0f);
    EXPECT_LT(curve.Evaluate(0.5f), 5.0f);
    for (float t : {1.0f, 1.25f, 1.999f})
        EXPECT_EQ(curve.Evaluate(t), 5.0f) << t;
    // The step ends exactly at the key, which already shows its own value.
    EXPECT_EQ(curve.Evaluate(2.0f), 8.0f);
    for (float t : {2.001f, 2.5f, 2.999f})
        EXPECT_EQ(curve.Evaluate(t), 8.0f) << t;
    EXPECT_EQ(curve.Evaluate(3.0f), 1.0f);
}

TEST(AnimationCurve, FindsTheRightSegmentAmongManyKeys) {
    // Slopes as tangents make each segment exactly linear.
    const float times[] = {0, 0.5f, 1, 3, 3.5f, 7};
    const float values[] = {0, 2, -1, 4, 4, 0};
    AnimationCurve curve;
    for (int i = 0; i < 6; ++i) {
        // The outer keys have no neighbour on one side, so that slope is 0; no time tested below
        // reads it.
        const float in = i > 0 ? (values[i] - values[i - 1]) / (times[i] - times[i - 1]) : 0;
        const float out = i < 5 ? (values[i + 1] - values[i]) / (times[i + 1] - times[i]) : 0;
        ASSERT_GE(curve.AddKey(Keyframe(times[i], values[i], in, out)), 0);
    }
    for (int i = 0; i < 5; ++i)
        for (float s : {0.0f, 0.3f, 0.9f}) {
            const float t = times[i] + s * (times[i + 1] - times[i]);
            EXPECT_NEAR(curve.Evaluate(t), values[i] + s * (values[i + 1] - values[i]), 1e-4f)
                << "t " << t;
        }
}

TEST(AnimationCurve, AddKeyKeepsTimeOrderAndRefusesDuplicates) {
    AnimationCurve curve;
    // AddKey returns the index where the key landed: time 0 goes before 2, and 1 goes between
    // them. A taken time returns -1 and the old value stays, 10 and not 99.
    EXPECT_EQ(curve.AddKey(2, 20), 0);
    EXPECT_EQ(curve.AddKey(0, 0), 0);
    EXPECT_EQ(curve.AddKey(1, 10), 1);
    EXPECT_EQ(curve.AddKey(3, 30), 3);
    EXPECT_EQ(curve.AddKey(1, 99), -1);
    ASSERT_EQ(curve.length(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(curve.keys[i].time, float(i));
        EXPECT_EQ(curve.keys[i].value, 10.0f * i);
    }
    EXPECT_EQ(curve.Evaluate(1.0f), 10.0f);
    // Flat tangents: halfway between 0 and 10 the ease gives exactly 5.
    EXPECT_NEAR(curve.Evaluate(0.5f), 5.0f, 1e-5f);

    const AnimationCurve unsorted{Keyframe(3, 3), Keyframe(1, 1), Keyframe(2, 2)};
    EXPECT_EQ(unsorted.keys[0].time, 1.0f);
    EXPECT_EQ(unsorted.keys[2].time, 3.0f);
    EXPECT_NEAR(unsorted.Evaluate(2.0f), 2.0f, 1e-6f);

    curve.RemoveKey(0);
    // An index past the end is ignored, so only the key at time 0 goes and the curve now starts
    // with 10.
    curve.RemoveKey(10);
    EXPECT_EQ(curve.length(), 3);
    EXPECT_EQ(curve.Evaluate(0.0f), 10.0f);
}

TEST(AnimationCurve, FactoryCurves) {
    const AnimationCurve line = AnimationCurve::Linear(1, 2, 3, 6);
    EXPECT_NEAR(line.Evaluate(1.5f), 3.0f, 1e-5f);
    EXPECT_NEAR(line.Evaluate(2.5f), 5.0f, 1e-5f);

    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-6f);
    // An ease lags behind the straight line in the first half and leads it in the second.
    EXPECT_LT(ease.Evaluate(0.25f), 0.25f);
    EXPECT_GT(ease.Evaluate(0.75f), 0.75f);

    const AnimationCurve flat = AnimationCurve::Constant(0, 5, 3);
    EXPECT_EQ(flat.Evaluate(2.2f), 3.0f);
    // Equal times leave no interval to divide by, so one key remains.
    EXPECT_EQ(AnimationCurve::Linear(1, 2, 1, 6).length(), 1);
}

} // namespace
