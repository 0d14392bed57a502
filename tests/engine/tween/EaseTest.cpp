/*
 * Checks EaseValue, which turns a curve and a time t into an eased value, in two ways. The first
 * test compares it with worked numbers at chosen points. The second walks the reflected table of
 * Ease names, so a curve added there is checked too, and tests the shared rules: 0 at the start, 1
 * at the end, clamped outside. Both put the curve's name in the failure trace, since one loop
 * covers many curves.
 */
#include "engine/tween/Ease.h"
#include "engine/reflect/ValueType.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

struct Point {
    Ease ease;
    float t;
    float expected;
};

TEST(Ease, CurvesHaveTheirTextbookValues) {
    const float pi = 3.14159265358979f;
    // InOutQuad at 0.25 is 2 * 0.25^2 = 0.125, and InExpo at 0.5 is 2^(10 * (0.5 - 1)) = 2^-5 =
    // 0.03125. OutBounce has two rows because it is pieced together from arcs: 0.2 lies before 1 /
    // 2.75 = 0.364, in the first arc, and 0.5 in the second, which is lifted by 0.75.
    const Point points[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::InSine, 0.5f, 1.0f - std::cos(pi / 4.0f)},
        {Ease::OutSine, 0.5f, std::sin(pi / 4.0f)},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InCirc, 0.5f, 1.0f - std::sqrt(0.75f)},
        {Ease::InBack, 0.5f, 0.25f * (2.70158f * 0.5f - 1.70158f)}, // dips below 0
        {Ease::OutBack, 0.5f, 1.0f - 0.25f * (2.70158f * 0.5f - 1.70158f)},
        {Ease::OutBounce, 0.5f, 7.5625f * (0.5f - 1.5f / 2.75f) * (0.5f - 1.5f / 2.75f) + 0.75f},
        {Ease::OutBounce, 0.2f, 7.5625f * 0.04f},
    };
    for (const Point& p : points) {
        SCOPED_TRACE(EnumTraits<Ease>::Table().NameOf(int64_t(p.ease)));
        EXPECT_NEAR(EaseValue(p.ease, p.t), p.expected, 1e-5f);
    }
    EXPECT_LT(EaseValue(Ease::InBack, 0.3f), 0.0f);
    EXPECT_GT(EaseValue(Ease::OutElastic, 0.1f), 1.0f); // overshoots before settling
}

TEST(Ease, EveryCurveStartsAt0EndsAt1AndMirrorsItself) {
    for (const auto& [name, value] : EnumTraits<Ease>::Table().entries) {
        SCOPED_TRACE(name);
        const Ease ease = Ease(value);
        EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f);
        EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f);
        EXPECT_EQ(EaseValue(ease, -3.0f), 0.0f); // clamped
        EXPECT_EQ(EaseValue(ease, 7.0f), 1.0f);
        // NaN fails every ordered comparison, so a simple range clamp could let it through; it has
        // to come out as 0.
        EXPECT_EQ(EaseValue(ease, std::nanf("")), 0.0f);
        // With position 0, rfind can match only at the very start, which makes this a prefix test.
        if (name.rfind("InOut", 0) == 0) {
            EXPECT_NEAR(EaseValue(ease, 0.5f), 0.5f, 1e-4f);
        }
    }
    // Out is In turned around: Out(t) = 1 - In(1 - t).
    const Ease pairs[][2] = {
        {Ease::InSine, Ease::OutSine},     {Ease::InQuad, Ease::OutQuad},
        {Ease::InCubic, Ease::OutCubic},   {Ease::InQuart, Ease::OutQuart},
        {Ease::InQuint, Ease::OutQuint},   {Ease::InExpo, Ease::OutExpo},
        {Ease::InCirc, Ease::OutCirc},     {Ease::InBack, Ease::OutBack},
        {Ease::InBounce, Ease::OutBounce}, {Ease::InElastic, Ease::OutElastic}};
    for (const auto& pair : pairs) {
        SCOPED_TRACE(EnumTraits<Ease>::Table().NameOf(int64_t(pair[0])));
        // For the quad pair at t = 0.1 both sides are 1 - 0.9^2 = 0.19.
        for (float t : {0.1f, 0.35f, 0.5f, 0.8f, 0.95f})
            EXPECT_NEAR(EaseValue(pair[1], t), 1.0f - EaseValue(pair[0], 1.0f - t), 2e-4f) << t;
    }
}

} // namespace
