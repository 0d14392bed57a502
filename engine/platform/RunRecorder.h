#pragma once

#include "engine/input/Input.h"
#include "engine/platform/Recording.h"

#include <cstdint>

namespace engine {

// Writes down what a run is fed while it is the Input observer: every pointer and key event,
// whoever feeds it (the window, a script, a built-in player), stamped with the frame it is for.
class RunRecorder : public Input::Observer {
public:
    explicit RunRecorder(Recording& recording) : m_Recording(recording) {}

    // Events fed from now on belong to `frame` (1 for the first).
    void BeginFrame(int64_t frame) { m_Frame = frame; }
    void FrameTime(float dt) { m_Recording.frameTimes.push_back(dt); }
    void FocusChanged(bool focus) { m_Recording.focusChanges.push_back({m_Frame, focus}); }
    void Closed() { m_Recording.closedAtFrame = m_Frame; }

    void PointerFed(Pointer kind, Vector2 position) override;
    void KeyFed(KeyCode key, bool down) override;

private:
    Recording& m_Recording;
    int64_t m_Frame = 1;
};

} // namespace engine
