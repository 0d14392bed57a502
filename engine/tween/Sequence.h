#pragma once

#include "engine/tween/Tween.h"

#include <memory>
#include <vector>

namespace engine {

class Sequence;
using SequencePtr = std::shared_ptr<Sequence>;

// A timeline of tweens and callbacks. Items are placed at times from the sequence's start
// (Insert, InsertCallback) or after what is already there (Append, AppendInterval,
// AppendCallback); Join places an item at the time of the last one added. A nested tween reads
// its start value when the sequence reaches it, so a tween appended after another on the same
// value continues from where the first one ended.
//
// Build the sequence right away: once it has started playing (at the first tween update after
// it was made) it takes no more items. Tweens added here belong to the sequence and are
// controlled through it. A nested tween whose target is destroyed is dropped; the rest of the
// sequence plays on. A sequence's own ease (linear by default) bends its whole timeline.
class Sequence final : public Tween {
public:
    // Use Tweens::Sequence(), which also hands it to the TweenManager.
    Sequence();

    SequencePtr Append(TweenPtr tween);
    SequencePtr Join(TweenPtr tween);
    SequencePtr Insert(float at, TweenPtr tween);
    SequencePtr AppendInterval(float seconds);
    // Moves everything already placed later by `seconds`.
    SequencePtr PrependInterval(float seconds);
    SequencePtr InsertCallback(float at, Callback callback);
    SequencePtr AppendCallback(Callback callback);

    size_t ItemCount() const { return m_Items.size(); }

protected:
    void Segment(int loop, float from, float to, bool loopStart) override;
    void LoopJump(bool forward) override;
    void RenderStart() override;
    void Killed() override;
    void Release() override;

private:
    struct Item {
        float at = 0.0f;
        float span = 0.0f; // the nested tween's length, delay and loops included
        TweenPtr tween;
        Callback callback;
    };

    bool CanAdd(const TweenPtr* tween, const char* what) const;
    void Place(float at, Item item);
    SequencePtr Me();

    std::vector<Item> m_Items; // by time, equal times in the order added
    float m_LastAt = 0.0f;
};

} // namespace engine
