/*
 * Plays a sorted list of tweens and callbacks as one timeline. Adding goes through CanAdd and
 * Place, which grow m_Duration, and is refused once playing has begun. Tween::MoveTo then cuts a
 * step into stretches of single loops and hands them to Segment, which eases them and steps the
 * nested tweens. Callbacks can kill the sequence midway, so Segment tests IsActive after running
 * one or stepping a tween.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

Sequence::Sequence() : Tween(0.0f) {
    m_Ease = Ease::Linear;
}

SequencePtr Sequence::Me() {
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

bool Sequence::CanAdd(const TweenPtr* tween, const char* what) const {
    if (!IsActive()) {
        Log::Warning("Sequence: ", what, " on a killed sequence is ignored");
        return false;
    }
    // m_Position catches a sequence still in its delay, where MoveTo moves the position but leaves
    // m_Started false.
    if (m_Started || m_Primed || m_Position > 0.0f) {
        Log::Warning("Sequence: ", what, " after the sequence started playing is ignored");
        return false;
    }
    // Intervals and callbacks pass no tween pointer, so only the sequence's own state counts for
    // them.
    if (!tween) return true;
    const Tween* t = tween->get();
    if (!t) {
        Log::Warning("Sequence: ", what, " of a null tween is ignored");
        return false;
    }
    if (t == this || t->m_Parent) {
        Log::Warning("Sequence: ", what,
                     " of a tween that already belongs to a sequence is ignored");
        return false;
    }
    if (!t->m_Active) {
        Log::Warning("Sequence: ", what, " of a killed tween is ignored");
        return false;
    }
    if (t->m_Started || t->m_Primed || t->m_Position > 0.0f) {
        Log::Warning("Sequence: ", what, " of a tween that already started is ignored");
        return false;
    }
    return true;
}

void Sequence::Place(float at, Item item) {
    at = std::isfinite(at) ? std::max(at, 0.0f) : 0.0f;
    item.at = at;
    if (item.tween) {
        Tween& t = *item.tween;
        t.m_Parent = this;
        // An endless tween has an infinite Span, which would make m_Duration infinite as well.
        if (t.m_Loops < 0) {
            Log::Warning("Sequence: an endless loop inside a sequence plays once");
            t.m_Loops = 1;
        }
        // Read once, when the tween is added: set its delay and loops before that.
        item.span = t.Span();
    }
    // With a duration of 2, a span of 3 placed at 1 gives 4; a span of 1 placed at 0 leaves 2.
    m_Duration = std::max(m_Duration, at + item.span);
    m_LastAt = at;
    // upper_bound lands behind equal times, which keeps the order of adding. The early break in
    // Segment relies on this sorting.
    auto pos = std::upper_bound(m_Items.begin(), m_Items.end(), at,
                                [](float value, const Item& i) { return value < i.at; });
    m_Items.insert(pos, std::move(item));
}

// Starts at the end of the whole timeline, not of the last item: after a 2 s tween joined by a 3 s
// one, the next begins at 3.
SequencePtr Sequence::Append(TweenPtr tween) {
    if (CanAdd(&tween, "Append")) Place(m_Duration, Item{0.0f, 0.0f, std::move(tween), {}});
    return Me();
}

SequencePtr Sequence::Join(TweenPtr tween) {
    if (CanAdd(&tween, "Join")) Place(m_LastAt, Item{0.0f, 0.0f, std::move(tween), {}});
    return Me();
}

SequencePtr Sequence::Insert(float at, TweenPtr tween) {
    if (CanAdd(&tween, "Insert")) Place(at, Item{0.0f, 0.0f, std::move(tween), {}});
    return Me();
}

SequencePtr Sequence::AppendInterval(float seconds) {
    if (CanAdd(nullptr, "AppendInterval")) {
        // A Join after the interval therefore starts together with the interval, not behind it.
        m_LastAt = m_Duration;
        if (std::isfinite(seconds)) m_Duration += std::max(seconds, 0.0f);
    }
    return Me();
}

SequencePtr Sequence::PrependInterval(float seconds) {
    if (CanAdd(nullptr, "PrependInterval") && std::isfinite(seconds) && seconds > 0.0f) {
        for (Item& item : m_Items)
            item.at += seconds;
        m_Duration += seconds;
        m_LastAt += seconds;
    }
    return Me();
}

SequencePtr Sequence::InsertCallback(float at, Callback callback) {
    // An empty callback must not become an item, since Segment dereferences the tween of an item
    // that has no callback.
    if (CanAdd(nullptr, "InsertCallback") && callback)
        Place(at, Item{0.0f, 0.0f, nullptr, std::move(callback)});
    return Me();
}

SequencePtr Sequence::AppendCallback(Callback callback) {
    if (CanAdd(nullptr, "AppendCallback") && callback)
        Place(m_Duration, Item{0.0f, 0.0f, nullptr, std::move(callback)});
    return Me();
}

// The direction is taken from the eased times, so an ease that falls between `from` and `to` plays
// that stretch backwards.
void Sequence::Segment(int loop, float from, float to, bool loopStart) {
    const float d = m_Duration;
    const float e0 = d > 0.0f ? EaseValue(m_Ease, from / d) * d : 0.0f;
    const float e1 = d > 0.0f ? EaseValue(m_Ease, to / d) * d : 0.0f;
    // Items never change while the sequence plays (adding is refused), so indices hold.
    if (e1 >= e0) {
        for (size_t i = 0; i < m_Items.size(); ++i) {
            Item& item = m_Items[i];
            if (item.at > e1) break;
            if (item.callback) {
                // The stretch excludes its start, so a callback at 1 fires in 0 to 1 and not again
                // in 1 to 2. loopStart lets one at time 0 fire.
                if (item.at > e0 || (loopStart && item.at >= e0)) {
                    Callback callback = item.callback; // the callback may kill and release us
                    callback();
                    if (!IsActive()) return;
                }
                continue;
            }
            Tween& t = *item.tween;
            if (!t.m_Active || item.at + item.span < e0) continue;
            if (!t.TargetAlive()) {
                t.KillNow();
                continue;
            }
            // The clamp lands a passed tween exactly on its end: placed at 1 with span 2, a
            // timeline at 3.5 gives 2, not 2.5.
            t.Step(std::clamp(e1 - item.at, 0.0f, item.span));
            if (!IsActive()) return;
        }
    } else {
        for (size_t i = m_Items.size(); i-- > 0;) {
            Item& item = m_Items[i];
            if (item.at > e0) continue;
            if (item.callback) {
                // Mirrors the forward test: a callback at the turning point has already fired on
                // the way there.
                if (item.at < e0 && item.at >= e1) {
                    Callback callback = item.callback;
                    callback();
                    if (!IsActive()) return;
                }
                continue;
            }
            Tween& t = *item.tween;
            if (!t.m_Active || item.at + item.span < e1) continue;
            if (!t.TargetAlive()) {
                t.KillNow();
                continue;
            }
            t.Step(std::clamp(e1 - item.at, 0.0f, item.span));
            if (!IsActive()) return;
        }
    }
}

void Sequence::LoopJump(bool forward) {
    if (m_LoopType == LoopType::Yoyo) return; // the timeline turns around, nothing jumps
    if (forward) {
        // Latest first, so that the earliest tween's start value is the one left on screen.
        for (size_t i = m_Items.size(); i-- > 0;) {
            Tween* t = m_Items[i].tween.get();
            if (t && t->m_Active && t->TargetAlive()) t->Rewind();
        }
    } else {
        // Earliest first, so the latest tween's end value is written last, as after a normal
        // forward run.
        for (Item& item : m_Items) {
            Tween* t = item.tween.get();
            if (t && t->m_Active && t->TargetAlive()) t->Step(item.span);
        }
    }
}

void Sequence::RenderStart() {
    for (size_t i = m_Items.size(); i-- > 0;) {
        Tween* t = m_Items[i].tween.get();
        if (t && t->m_Active && t->TargetAlive()) t->Rewind();
    }
}

// Sets the flags directly instead of calling KillNow, so the nested tweens' OnKill does not run.
// The items stay in place because Segment may still be walking them.
void Sequence::Killed() {
    for (Item& item : m_Items) {
        if (!item.tween || !item.tween->m_Active) continue;
        item.tween->m_Active = false;
        item.tween->m_Playing = false;
        item.tween->Killed();
    }
}

void Sequence::Release() {
    Tween::Release();
    for (Item& item : m_Items)
        if (item.tween) item.tween->Release();
    m_Items.clear();
}

} // namespace engine
