#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// The reward wheel. So far only its spinning flag, which the back key respects; the wheel itself
// comes with the reward-wheel work.
class TurntableViewScript : public engine::Component {
public:
    static inline engine::Ref<TurntableViewScript> Instance;

    bool StartTurntable = false; // the pointer is spinning

protected:
    void Awake() override { Instance = this; }
    bool ReceivesUpdates() const override { return false; }
};
