#include "engine/platform/FrameLimiter.h"

#include <algorithm>

namespace engine {

double FrameLimiter::WaitAfterFrame(double now, int32_t target) {
    if (target <= 0) {
        Reset();
        return 0.0;
    }
    const double period = 1.0 / target;
    // A new target, or a frame later than a whole period: pace from now on.
    if (target != m_Target || !m_NextStart || now > *m_NextStart + period) {
        m_Target = target;
        m_NextStart = now;
        return 0.0;
    }
    const double wait = std::max(0.0, *m_NextStart + period - now);
    *m_NextStart += period;
    return wait;
}

void FrameLimiter::Reset() {
    m_NextStart.reset();
    m_Target = 0;
}

} // namespace engine
