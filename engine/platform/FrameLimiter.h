#pragma once

#include <cstdint>
#include <optional>

namespace engine {

// Paces the main loop to a target frame rate on the real clock: at the end of each frame it
// says how long to wait so that frames start no more often than the target allows. A frame
// that runs late is not made up for by rushing the next ones: pacing starts again from it.
class FrameLimiter {
public:
    // What the program asks for (set by the game at any time; the main loop follows it from the
    // next frame). A target of 0 or less runs as fast as the display (or the machine) allows.
    static inline int32_t targetFrameRate = -1;
    // Whether presenting a frame waits for the display's refresh.
    static inline bool vSync = true;

    // Seconds to wait after a frame that ends at `now` (seconds on a steady clock) to hold
    // `target` frames per second; 0 with no target.
    double WaitAfterFrame(double now, int32_t target);
    // Forgets the pacing (the next frame starts it afresh).
    void Reset();

private:
    std::optional<double> m_NextStart; // when the next frame may start
    int32_t m_Target = 0;
};

} // namespace engine
