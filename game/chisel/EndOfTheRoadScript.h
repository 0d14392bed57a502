#pragma once

#include "engine/core/Component.h"

namespace engine {
class Collider;
}

// The trigger at the end of the track: the chisel reaching it wins the level, unless the
// finish line has been switched off.
class EndOfTheRoadScript : public engine::Component {
public:
    bool Stopped = false;

protected:
    void OnTriggerEnter(engine::Collider& other) override;
    bool ReceivesUpdates() const override { return false; }
};
