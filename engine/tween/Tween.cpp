/*
 * Keeps the clock of one tween, counted from the start of its delay, and turns each move of it
 * into stretches of loops. Advance calls Step, Step calls MoveTo, and MoveTo calls the virtual
 * Segment once per loop touched; Step then handles OnUpdate and completion. User callbacks may
 * kill the tween, so m_Active is tested again before the work goes on. Killing only marks the
 * tween and informs it; Release drops its callbacks later.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {

namespace {
// Beyond this many loops in one step the intermediate loops are skipped (a tiny loop on a huge
// step would otherwise spin here).
constexpr int kMaxLoopsPerStep = 1000;
} // namespace

// NaN, infinite and negative durations become 0, which MoveTo plays as an instant tween.
Tween::Tween(float duration)
    : m_Duration(std::isfinite(duration) ? std::max(duration, 0.0f) : 0.0f) {}

Tween::~Tween() = default;

TweenPtr Tween::SetDelay(float seconds) {
    m_Delay = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f;
    return Self();
}

TweenPtr Tween::SetLoops(int loops, LoopType type) {
    // Leaves m_Loops at -1 or at least 1: -5 becomes -1 and 0 becomes 1.
    m_Loops = loops < 0 ? -1 : std::max(loops, 1);
    // Sequence::Place makes the same correction on adding; this one covers a tween that is already
    // nested.
    if (m_Parent && m_Loops < 0) {
        Log::Warning("Tween: an endless loop inside a sequence plays once");
        m_Loops = 1;
    }
    m_LoopType = type;
    return Self();
}

TweenPtr Tween::SetEase(Ease ease) {
    m_Ease = ease;
    return Self();
}

TweenPtr Tween::SetUpdate(bool ignoreTimeScale) {
    m_IgnoreTimeScale = ignoreTimeScale;
    return Self();
}

TweenPtr Tween::SetAutoKill(bool autoKill) {
    m_AutoKill = autoKill;
    return Self();
}

TweenPtr Tween::SetTarget(Object* target) {
    // m_Target is null both without a target and after its destruction; the flag tells these
    // apart, so a tween without a target is not killed.
    m_HasTarget = target != nullptr;
    m_Target.Reset(target);
    return Self();
}

TweenPtr Tween::OnStart(Callback callback) {
    m_OnStart = std::move(callback);
    return Self();
}
TweenPtr Tween::OnUpdate(Callback callback) {
    m_OnUpdate = std::move(callback);
    return Self();
}
TweenPtr Tween::OnStepComplete(Callback callback) {
    m_OnStepComplete = std::move(callback);
    return Self();
}
TweenPtr Tween::OnComplete(Callback callback) {
    m_OnComplete = std::move(callback);
    return Self();
}
TweenPtr Tween::OnKill(Callback callback) {
    m_OnKill = std::move(callback);
    return Self();
}

float Tween::Duration(bool includeLoops) const {
    if (!includeLoops) return m_Duration;
    if (m_Loops < 0 && m_Duration > 0.0f) return Mathf::Infinity;
    return m_Duration * float(std::max(m_Loops, 1));
}

// The delay counts once: delay 1, duration 2 and 3 loops give 7. A zero duration gives just the
// delay, even for endless loops, so such a tween can complete.
float Tween::Span() const {
    if (m_Duration <= 0.0f) return m_Delay;
    if (m_Loops < 0) return Mathf::Infinity;
    return m_Delay + m_Duration * float(m_Loops);
}

void Tween::MoveTo(float target) {
    const float span = Span();
    target = std::clamp(target, 0.0f, span);
    const float from = m_Position;
    if (!m_Started) {
        // Still in the delay: nothing is rendered and no start values are read.
        if (target < m_Delay) {
            m_Position = target;
            return;
        }
        // Rewind leaves this set, so Startup and OnStart run once in the tween's life, not once
        // per Restart.
        m_Started = true;
        Startup();
        Fire(m_OnStart);
        if (!m_Active) return;
    }
    const float d = m_Duration;
    if (d <= 0.0f) {
        // An instant tween: its whole timeline is one moment, played once.
        if (!m_Primed) {
            Segment(0, 0.0f, 0.0f, true);
            if (!m_Active) return;
            m_CompletedLoops = 1;
            Fire(m_OnStepComplete);
        }
        m_Primed = true;
        m_Position = target;
        return;
    }
    const float a = std::max(from - m_Delay, 0.0f);
    const float b = std::max(target - m_Delay, 0.0f);
    // The first render of a run goes ahead even without movement, so that the start value is
    // shown.
    if (m_Primed && a == b) {
        m_Position = target;
        return;
    }
    // One below INT_MAX, so that loop + 1 still fits in an int.
    const int lastLoop = m_Loops < 0 ? INT_MAX - 1 : m_Loops - 1;
    // A position on a loop boundary counts as the end of the loop before it.
    auto loopEndingAt = [&](float x) {
        // With d = 2, x = 2 gives loop 0 and x = 2.5 gives loop 1. The clamp comes before the cast
        // because converting an out-of-range double to int is undefined.
        if (x <= 0.0f) return 0;
        const double l = std::ceil(double(x) / double(d)) - 1.0;
        return int(std::clamp(l, 0.0, double(lastLoop)));
    };
    auto turned = [&](int loop, float x) {
        // The clamp absorbs rounding, and the negative start left when loops are skipped. In a
        // yoyo with d = 2, 0.5 in loop 1 becomes 1.5.
        x = std::clamp(x, 0.0f, d);
        return (m_LoopType == LoopType::Yoyo && (loop & 1)) ? d - x : x;
    };
    if (b >= a) {
        int la = m_Primed ? loopEndingAt(a) : 0;
        const int lb = loopEndingAt(b);
        if (lb - la > kMaxLoopsPerStep) la = lb - 1;
        // With d = 2, going from 1.5 to 4.5 plays 1.5 to 2, 0 to 2 and 0 to 0.5, and
        // OnStepComplete fires twice.
        for (int loop = la; loop <= lb; ++loop) {
            const float s = loop == la ? a - float(loop) * d : 0.0f;
            const float e = loop == lb ? b - float(loop) * d : d;
            const bool loopStart = loop != la || !m_Primed;
            if (loop != la) {
                LoopJump(true);
                if (!m_Active) return;
            }
            Segment(loop, turned(loop, s), turned(loop, e), loopStart);
            if (!m_Active) return;
            // A step that begins exactly on a boundary revisits the finished loop with s == d;
            // this test keeps OnStepComplete from firing again.
            if (e >= d && (s < d || loopStart)) {
                m_CompletedLoops = loop + 1;
                Fire(m_OnStepComplete);
                if (!m_Active) return;
            }
        }
    } else {
        const int la = loopEndingAt(a);
        // Moving back, a boundary belongs to the loop after it: with d = 2, going from 3 to 2
        // stays in loop 1 and makes no jump.
        const int lb = b <= 0.0f ? 0 : std::min(int(std::floor(double(b) / double(d))), lastLoop);
        for (int loop = la; loop >= lb; --loop) {
            const float s = loop == la ? a - float(loop) * d : d;
            const float e = loop == lb ? b - float(loop) * d : 0.0f;
            if (loop != la) {
                LoopJump(false);
                if (!m_Active) return;
            }
            Segment(loop, turned(loop, s), turned(loop, e), false);
            if (!m_Active) return;
        }
        // Back inside loop lb, only the lb loops before it still count as completed.
        m_CompletedLoops = std::min(m_CompletedLoops, lb);
    }
    m_Primed = true;
    m_Position = target;
}

void Tween::Step(float position) {
    if (!m_Active) return;
    // Keeps TweenManager from releasing tweens while this one is on the call stack.
    TweenManager::Busy busy;
    if (m_Primed && position == m_Position) return;
    MoveTo(position);
    if (!m_Active) return;
    Fire(m_OnUpdate);
    if (!m_Active) return;
    const float span = Span();
    if (m_Position >= span) {
        if (!m_Complete) {
            // Set before the callback, so a Complete() called from OnComplete returns early
            // instead of recursing. Stepping back clears it, and a nested tween can then complete
            // again.
            m_Complete = true;
            Fire(m_OnComplete);
        }
    } else {
        m_Complete = false;
    }
}

void Tween::Advance(float deltaTime) {
    if (!m_Active || !m_Playing || m_Complete) return;
    if (!TargetAlive()) {
        KillNow();
        return;
    }
    Step(m_Position + deltaTime);
    // m_Complete is read again because OnComplete may have called Restart, which keeps the tween
    // alive.
    if (m_Active && m_Complete && m_AutoKill) KillNow();
}

void Tween::Rewind() {
    // Without a render in this run there is nothing to put back.
    if (m_Started && m_Primed) RenderStart();
    m_Position = 0.0f;
    m_Primed = false;
    m_Complete = false;
    m_CompletedLoops = 0;
}

bool Tween::Controllable(const char* what) const {
    if (m_Parent) {
        Log::Warning("Tween: ", what,
                     " ignored on a tween inside a sequence (control the sequence)");
        return false;
    }
    return m_Active;
}

void Tween::KillNow() {
    if (!m_Active) return;
    // Cleared first, so a Kill from within OnKill finds the tween inactive and does nothing.
    m_Active = false;
    m_Playing = false;
    Killed();
    Fire(m_OnKill);
}

void Tween::Kill(bool complete) {
    if (!Controllable("Kill")) return;
    TweenManager::Busy busy;
    // An endless tween has no end to jump to and is killed where it stands; so is one whose target
    // is gone.
    if (complete && !m_Complete && std::isfinite(Span())) {
        if (TargetAlive()) Step(Span());
        if (!m_Active) return;
    }
    KillNow();
}

void Tween::Complete() {
    if (!Controllable("Complete")) return;
    TweenManager::Busy busy;
    if (m_Complete || !std::isfinite(Span())) return;
    if (!TargetAlive()) {
        KillNow();
        return;
    }
    Step(Span());
    if (m_Active && m_AutoKill) KillNow();
}

void Tween::Pause() {
    if (Controllable("Pause")) m_Playing = false;
}

void Tween::Play() {
    if (Controllable("Play")) m_Playing = true;
}

void Tween::Restart() {
    if (!Controllable("Restart")) return;
    if (TargetAlive()) Rewind();
    m_Playing = true;
}

// A callback may hold a TweenPtr to its own tween; clearing the callbacks breaks that cycle so the
// memory can be freed.
void Tween::Release() {
    m_OnStart = nullptr;
    m_OnUpdate = nullptr;
    m_OnStepComplete = nullptr;
    m_OnComplete = nullptr;
    m_OnKill = nullptr;
}

} // namespace engine
