/*
 * Turns each observed pointer or key event into a ScriptedInput event stamped with the current
 * frame and appends it to the borrowed Recording, which must outlive the recorder; BeginFrame has
 * to precede a frame's input.
 */
#include "engine/platform/RunRecorder.h"

namespace engine {

void RunRecorder::PointerFed(Pointer kind, Vector2 position) {
    using Action = ScriptedInput::Action;
    ScriptedInput::Event e;
    e.frame = m_Frame;
    e.action = kind == Pointer::Down
                   ? Action::PointerDown
                   : (kind == Pointer::Move ? Action::PointerMove : Action::PointerUp);
    e.position = position;
    m_Recording.events.push_back(e);
}

void RunRecorder::KeyFed(KeyCode key, bool down) {
    ScriptedInput::Event e;
    e.frame = m_Frame;
    e.action = down ? ScriptedInput::Action::KeyDown : ScriptedInput::Action::KeyUp;
    e.key = key;
    m_Recording.events.push_back(e);
}

} // namespace engine
