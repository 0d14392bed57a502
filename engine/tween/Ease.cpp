/*
 * Turns a linear progress value into an eased one by choosing a tweeny curve, and lists the
 * curves' names and numbers for the reflection code. EaseValue settles the ends itself, so a curve
 * runs only for t strictly between 0 and 1.
 */
#include "engine/tween/Ease.h"

#include "engine/reflect/ValueType.h"

// tweeny's headers use uint16_t without including <cstdint>.
#include <cstdint>
#include <tweeny/easing.h>

namespace engine {

namespace {
// Each tweeny curve is a type of its own, hence the template. Running from 0 to 1 makes the result
// a plain fraction, which a caller can scale to its own range.
template <class Curve> float Run(const Curve& curve, float t) {
    return curve.template run<float>(t, 0.0f, 1.0f);
}
} // namespace

float EaseValue(Ease ease, float t) {
    // Written as a negation because each comparison with NaN is false; `t <= 0.0f` would let NaN
    // through to the curves.
    if (!(t > 0.0f)) return 0.0f; // NaN lands here too
    if (t >= 1.0f) return 1.0f;
    using E = tweeny::easing;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return Run(E::sinusoidalIn, t);
    case Ease::OutSine:
        return Run(E::sinusoidalOut, t);
    case Ease::InOutSine:
        return Run(E::sinusoidalInOut, t);
    // At t = 0.5 the In curve gives 0.25 and the Out curve 0.75; InOut runs the In shape over the
    // first half, so t = 0.25 gives 0.125.
    case Ease::InQuad:
        return Run(E::quadraticIn, t);
    case Ease::OutQuad:
        return Run(E::quadraticOut, t);
    case Ease::InOutQuad:
        return Run(E::quadraticInOut, t);
    case Ease::InCubic:
        return Run(E::cubicIn, t);
    case Ease::OutCubic:
        return Run(E::cubicOut, t);
    case Ease::InOutCubic:
        return Run(E::cubicInOut, t);
    case Ease::InQuart:
        return Run(E::quarticIn, t);
    case Ease::OutQuart:
        return Run(E::quarticOut, t);
    case Ease::InOutQuart:
        return Run(E::quarticInOut, t);
    // A higher power holds back longer: at t = 0.5 the In curves give 0.125 for cubic, 0.0625 for
    // quartic and 0.03125 for quintic.
    case Ease::InQuint:
        return Run(E::quinticIn, t);
    case Ease::OutQuint:
        return Run(E::quinticOut, t);
    case Ease::InOutQuint:
        return Run(E::quinticInOut, t);
    case Ease::InExpo:
        return Run(E::exponentialIn, t);
    case Ease::OutExpo:
        return Run(E::exponentialOut, t);
    case Ease::InOutExpo:
        return Run(E::exponentialInOut, t);
    case Ease::InCirc:
        return Run(E::circularIn, t);
    case Ease::OutCirc:
        return Run(E::circularOut, t);
    case Ease::InOutCirc:
        return Run(E::circularInOut, t);
    case Ease::InElastic:
        return Run(E::elasticIn, t);
    case Ease::OutElastic:
        return Run(E::elasticOut, t);
    case Ease::InOutElastic:
        return Run(E::elasticInOut, t);
    // InBack first dips below 0 and OutBack overshoots 1 before settling, so the result must not
    // be used where a value outside the range would break something.
    case Ease::InBack:
        return Run(E::backIn, t);
    case Ease::OutBack:
        return Run(E::backOut, t);
    case Ease::InOutBack:
        return Run(E::backInOut, t);
    case Ease::InBounce:
        return Run(E::bounceIn, t);
    case Ease::OutBounce:
        return Run(E::bounceOut, t);
    case Ease::InOutBounce:
        return Run(E::bounceInOut, t);
    }
    // Reached only when `ease` holds a number that is none of the enumerators, for example one
    // cast from an integer; the motion is then linear. Having no default label lets a compiler
    // warn about an enumerator without a case.
    return t;
}

// The rows are written by hand, so a new enumerator needs a row here as well as a case in
// EaseValue.
const EnumTable& EnumTraits<Ease>::Table() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const EnumTable table{{
        {"Linear", int64_t(Ease::Linear)},
        {"InSine", int64_t(Ease::InSine)},
        {"OutSine", int64_t(Ease::OutSine)},
        {"InOutSine", int64_t(Ease::InOutSine)},
        {"InQuad", int64_t(Ease::InQuad)},
        {"OutQuad", int64_t(Ease::OutQuad)},
        {"InOutQuad", int64_t(Ease::InOutQuad)},
        {"InCubic", int64_t(Ease::InCubic)},
        {"OutCubic", int64_t(Ease::OutCubic)},
        {"InOutCubic", int64_t(Ease::InOutCubic)},
        {"InQuart", int64_t(Ease::InQuart)},
        {"OutQuart", int64_t(Ease::OutQuart)},
        {"InOutQuart", int64_t(Ease::InOutQuart)},
        {"InQuint", int64_t(Ease::InQuint)},
        {"OutQuint", int64_t(Ease::OutQuint)},
        {"InOutQuint", int64_t(Ease::InOutQuint)},
        {"InExpo", int64_t(Ease::InExpo)},
        {"OutExpo", int64_t(Ease::OutExpo)},
        {"InOutExpo", int64_t(Ease::InOutExpo)},
        {"InCirc", int64_t(Ease::InCirc)},
        {"OutCirc", int64_t(Ease::OutCirc)},
        {"InOutCirc", int64_t(Ease::InOutCirc)},
        {"InElastic", int64_t(Ease::InElastic)},
        {"OutElastic", int64_t(Ease::OutElastic)},
        {"InOutElastic", int64_t(Ease::InOutElastic)},
        {"InBack", int64_t(Ease::InBack)},
        {"OutBack", int64_t(Ease::OutBack)},
        {"InOutBack", int64_t(Ease::InOutBack)},
        {"InBounce", int64_t(Ease::InBounce)},
        {"OutBounce", int64_t(Ease::OutBounce)},
        {"InOutBounce", int64_t(Ease::InOutBounce)},
    }};
    return table;
}

} // namespace engine
