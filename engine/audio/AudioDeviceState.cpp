/*
 * Holds the out-of-line parts of the shared device state: one lazily made instance, the return of
 * a slot to the free list, and the cleaning of volume and pitch values.
 */
#include "engine/audio/AudioDeviceState.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

namespace engine {

AudioDeviceState& AudioDeviceState::Get() {
    static AudioDeviceState* state = new AudioDeviceState();
    return *state;
}

// The slot must be busy: a second call would list the index twice and take `busy` too low.
void AudioDeviceState::FreeSlot(uint32_t index) {
    Slot& slot = slots[index];
    alSourceStop(slot.source);
    alSourcei(slot.source, AL_BUFFER, 0);
    slot.id = 0;
    slot.buffer = 0;
    slot.paused = false;
    slot.held = false;
    freeSlots.push_back(index);
    --busy;
}

float AudioDeviceState::SanitizeVolume(float volume) {
    return std::isfinite(volume) ? std::max(volume, 0.0f) : 0.0f;
}

float AudioDeviceState::SanitizePitch(float pitch) {
    return std::isfinite(pitch) ? std::clamp(pitch, kMinPitch, kMaxPitch) : 1.0f;
}

} // namespace engine
