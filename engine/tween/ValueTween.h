#pragma once

#include "engine/math/Quaternion.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

namespace detail {
// Interpolation of tweened values: straight lines for floats, vectors and colours, the short
// way round the sphere for rotations.
template <class T> struct TweenMath {
    static constexpr bool incremental = true;
    static T Lerp(const T& a, const T& b, float t) { return a + (b - a) * t; }
    static T Continue(const T& a, const T& b, float loopsAndFraction) {
        return a + (b - a) * loopsAndFraction;
    }
};
template <> struct TweenMath<Quaternion> {
    static constexpr bool incremental = false;
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
        return Quaternion::SlerpUnclamped(a, b, t);
    }
    static Quaternion Continue(const Quaternion& a, const Quaternion& b, float t) {
        return Lerp(a, b, t - float(int(t)));
    }
};
} // namespace detail

// A tween of one value reached through a getter and a setter. The start value is read when
// the tween starts (after its delay, or when its sequence reaches it).
template <class T> class ValueTween final : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    ValueTween(Getter getter, Setter setter, T endValue, float duration)
        : Tween(duration), m_Get(std::move(getter)), m_Set(std::move(setter)),
          m_End(std::move(endValue)) {}

    const T& startValue() const { return m_Start; }
    const T& endValue() const { return m_End; }

protected:
    void Startup() override {
        if (TargetAlive() && m_Get) m_Start = m_Get();
    }
    void Segment(int loop, float, float to, bool) override { Render(loop, to); }
    void RenderStart() override { Render(0, 0.0f); }
    void Release() override {
        Tween::Release();
        m_Get = nullptr;
        m_Set = nullptr;
    }

private:
    void Render(int loop, float t) {
        if (!m_Set || !TargetAlive()) return;
        const float f = m_Duration > 0.0f ? EaseValue(m_Ease, t / m_Duration) : 1.0f;
        if (m_LoopType == LoopType::Incremental && detail::TweenMath<T>::incremental && loop > 0)
            m_Set(detail::TweenMath<T>::Continue(m_Start, m_End, float(loop) + f));
        else if (f == 1.0f)
            m_Set(m_End); // exactly, not start + (end - start)
        else if (f == 0.0f)
            m_Set(m_Start);
        else
            m_Set(detail::TweenMath<T>::Lerp(m_Start, m_End, f));
    }

    Getter m_Get;
    Setter m_Set;
    T m_Start{};
    T m_End{};
};

} // namespace engine
