#pragma once

#include "engine/platform/InputSource.h"

// Ends the run once the level in play is won or lost (`--stop-when-decided`): automated play
// measures a level and need not sit through the screens after it. It feeds no input; it only
// looks, before each frame, at what the frame before decided.
class LevelDecidedStop : public engine::InputSource {
public:
    void Feed(int64_t frame) override;
};
