#pragma once

#include "engine/tween/Tween.h"

#include <cstddef>
#include <vector>

namespace engine {

class Object;
class World;

// Holds the playing tweens and advances them once per frame, from the current World's
// onTweenUpdate (after Update and coroutines). It binds itself to the world that is current
// when the first tween is made; when that world ends every tween is dropped without callbacks
// and the time scale returns to 1.
class TweenManager {
public:
    // The library's own clock multiplier, applied on top of the game's time scale to every
    // tween that does not run on real time. A slow motion that sets Time::timeScale to s and
    // this to 1 / s keeps tweens at real-time speed.
    static inline float timeScale = 1.0f;

    // One step: `deltaTime` is the game's scaled frame time, `unscaledDeltaTime` the real one.
    static void Update(float deltaTime, float unscaledDeltaTime);

    // Called by the factories of Tweens.h.
    static void Add(TweenPtr tween);

    // Kills every tween (or every tween whose target is `target`); returns how many.
    static int KillAll(bool complete = false);
    static int Kill(const Object& target, bool complete = false);
    // Top-level tweens that are alive (playing, paused or finished but kept).
    static size_t ActiveCount();

private:
    friend class Tween;
    // Held while any tween runs its steps: released tweens are only dropped when nothing
    // of theirs can be executing.
    struct Busy {
        Busy() { ++s_Depth; }
        ~Busy() { --s_Depth; }
    };

    static void Bind();
    static void Compact();

    static inline std::vector<TweenPtr> s_Tweens;
    static inline std::vector<TweenPtr> s_Added;
    static inline World* s_World = nullptr;
    static inline bool s_Updating = false;
    static inline int s_Depth = 0;
};

} // namespace engine
