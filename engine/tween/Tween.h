#pragma once

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class Object;
class Tween;
using TweenPtr = std::shared_ptr<Tween>;

enum class LoopType : int32_t {
    Restart = 0,     // every loop plays from the start again
    Yoyo = 1,        // odd loops play backwards
    Incremental = 2, // every loop continues from where the last one ended (value tweens)
};

// Something that plays over time: a value tween (Tweens::To and the helpers in Tweens.h) or a
// Sequence. Tweens are made by the factories in Tweens.h, held by the TweenManager while they
// play, and controlled through the TweenPtr the factory returns; a killed tween stays a valid
// object whose controls do nothing.
//
// Time: an optional delay, then `loops` loops of `Duration()` seconds each. A tween advances at
// every tween update of the frame loop by the frame's game time times TweenManager::timeScale,
// or by the real frame time when SetUpdate(true) asked for it. A tween made before the tween
// update of a frame first moves in that update; one made during it waits for the next frame.
//
// Settings return the tween itself so that they chain: `t->SetDelay(1)->SetEase(Ease::OutExpo)`.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    using Callback = std::function<void()>;

    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Seconds before the first loop (once, not per loop).
    TweenPtr SetDelay(float seconds);
    // -1 loops forever. Inside a sequence an endless tween plays once.
    TweenPtr SetLoops(int loops, LoopType type = LoopType::Restart);
    TweenPtr SetEase(Ease ease);
    // True: runs on real time, unaffected by the game's and the library's time scales.
    TweenPtr SetUpdate(bool ignoreTimeScale);
    // On by default: a finished tween is killed. Off keeps it for Restart.
    TweenPtr SetAutoKill(bool autoKill);
    // The tween is killed (before touching anything) as soon as the target is destroyed.
    // The helpers of Tweens.h set it to the object they animate.
    TweenPtr SetTarget(Object* target);

    // When it first starts playing (after its delay); every update; at the end of every loop;
    // when it completes; when it is killed (its target may already be gone then).
    TweenPtr OnStart(Callback callback);
    TweenPtr OnUpdate(Callback callback);
    TweenPtr OnStepComplete(Callback callback);
    TweenPtr OnComplete(Callback callback);
    TweenPtr OnKill(Callback callback);

    // Stops the tween for good: where it stands, or after jumping to its end (OnComplete runs)
    // when `complete` is true.
    void Kill(bool complete = false);
    // Jumps to the end; OnComplete runs and the tween is killed unless auto-kill is off. No
    // effect on endless loops.
    void Complete();
    void Pause();
    void Play();
    // Back to the start (before the delay) and playing; the values return to where the tween
    // started from. Needs a tween that is not killed (SetAutoKill(false) to restart a finished
    // one).
    void Restart();

    bool IsActive() const { return m_Active; }
    // Active, not paused and not finished (a tween in its delay is playing).
    bool IsPlaying() const { return m_Active && m_Playing && !m_Complete; }
    bool IsComplete() const { return m_Complete; }
    // Owned by a sequence: controlled through the sequence only.
    bool IsNested() const { return m_Parent != nullptr; }
    bool TargetAlive() const { return !m_HasTarget || m_Target.get() != nullptr; }

    float Delay() const { return m_Delay; }
    // One loop, or every loop (infinite for endless ones); the delay not included.
    float Duration(bool includeLoops = true) const;
    // Time played so far, the delay included.
    float Elapsed() const { return m_Position; }
    int CompletedLoops() const { return m_CompletedLoops; }
    int Loops() const { return m_Loops; }
    LoopType loopType() const { return m_LoopType; }
    Ease ease() const { return m_Ease; }
    bool ignoreTimeScale() const { return m_IgnoreTimeScale; }

protected:
    explicit Tween(float duration);

    // First time the tween's timeline begins: read start values.
    virtual void Startup() {}
    // A stretch of loop `loop`, from `from` to `to` in seconds of that loop's timeline (already
    // turned around for the backward loops of a yoyo). `loopStart` marks the first stretch of a
    // loop.
    virtual void Segment(int loop, float from, float to, bool loopStart) = 0;
    // Motion passed into the next loop (forward) or back into the previous one.
    virtual void LoopJump(bool forward) {}
    // Puts the values back where the tween started from (only called once it has started).
    virtual void RenderStart() {}
    // The tween was killed: nested tweens die with it.
    virtual void Killed() {}
    // Drops callbacks and setters (and with them anything they keep alive).
    virtual void Release();

    float m_Duration = 0.0f;
    Ease m_Ease = Ease::OutQuad;
    LoopType m_LoopType = LoopType::Restart;
    int m_Loops = 1;

private:
    friend class Sequence;
    friend class TweenManager;

    float Span() const;
    void MoveTo(float position);
    // MoveTo, then OnUpdate and the completion check.
    void Step(float position);
    void Advance(float deltaTime);
    void Rewind();
    void KillNow();
    bool Controllable(const char* what) const;
    TweenPtr Self() { return shared_from_this(); }
    static void Fire(const Callback& callback) {
        if (callback) callback();
    }

    float m_Delay = 0.0f;
    float m_Position = 0.0f; // delay included
    int m_CompletedLoops = 0;
    bool m_Active = true;
    bool m_Playing = true;
    bool m_Started = false; // startup done
    bool m_Primed = false;  // the current run has been rendered at least once
    bool m_Complete = false;
    bool m_AutoKill = true;
    bool m_IgnoreTimeScale = false;
    bool m_HasTarget = false;
    Ref<Object> m_Target;
    Tween* m_Parent = nullptr;

    Callback m_OnStart, m_OnUpdate, m_OnStepComplete, m_OnComplete, m_OnKill;
};

} // namespace engine
