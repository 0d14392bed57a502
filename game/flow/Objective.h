#pragma once

#include "engine/core/Event.h"

// The two notifications that end a level, raised by whatever decides it (the chisel's fatal
// crash, the end of the road, the reward boxes) and turned into WIN / LOSE by the level manager.
struct Objective {
    static inline engine::Event<> NotifyWin;
    // The world z, along the track, at which the fatal object ends.
    static inline engine::Event<float> NotifyLose;
};
