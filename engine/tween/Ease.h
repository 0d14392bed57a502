#pragma once

#include <cstdint>

namespace engine {

struct EnumTable;
template <class E> struct EnumTraits;

// Easing curves: Robert Penner's set (the curves come from tweeny) and linear. In* start
// slowly, Out* end slowly, InOut* do both.
enum class Ease : int32_t {
    Linear = 0,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The eased fraction for t in [0, 1]; t is clamped, and the ends are exact (0 gives 0, 1 gives
// 1) for every curve, so a finished tween lands on its end value. Back and elastic curves
// leave [0, 1] in between.
float EaseValue(Ease ease, float t);

template <> struct EnumTraits<Ease> { static const EnumTable& Table(); };

} // namespace engine
