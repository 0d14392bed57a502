#pragma once

#include "engine/core/Component.h"

// Marks the reward wheel's pointer: the object that spins.
class TurntablePointer : public engine::Component {
protected:
    bool ReceivesUpdates() const override { return false; }
};
