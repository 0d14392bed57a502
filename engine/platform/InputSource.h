#pragma once

#include <cstdint>

namespace engine {

// Something that feeds Input before a frame: the window's events, a script, a built-in player.
class InputSource {
public:
    virtual ~InputSource() = default;
    // Called before frame `frame` (1 for the first) runs, after Input::BeginFrame.
    virtual void Feed(int64_t frame) = 0;
    // True when the source has nothing left to say (a script at its end).
    virtual bool Finished() const { return false; }
};

} // namespace engine
