/*
 * Carries out the calls made on a voice handle. Each one first looks up the slot by index and id,
 * and gives up when the voice is gone, so a handle never reaches a newer sound in the same slot.
 * Setters that the slot tracks update its copy as well as the OpenAL source, and SetPaused
 * combines the owner's pause with the device-wide one through the `paused` and `held` flags.
 */
#include "engine/audio/AudioVoice.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioDeviceState.h"

#include <AL/al.h>

namespace engine {

namespace {

// The pointer leads into a vector, so use it within the call and do not store it.
AudioDeviceState::Slot* Find(uint32_t slot, uint64_t id) {
    return AudioDeviceState::Get().Find(slot, id);
}

// Muting leaves the slot's volume alone: at volume 0.6 the source gets 0 while muted and 0.6 again
// afterwards.
void ApplyGain(const AudioDeviceState::Slot& slot) {
    alSourcef(slot.source, AL_GAIN, slot.muted ? 0.0f : slot.volume);
}

} // namespace

bool AudioVoice::IsPlaying() const {
    const AudioDeviceState::Slot* slot = Find(m_Slot, m_Id);
    if (!slot || slot->paused) return false;
    // A held voice is not running in OpenAL, so asking the source would wrongly report it as
    // ended.
    if (slot->held) return true;
    ALint state = AL_STOPPED;
    alGetSourcei(slot->source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

bool AudioVoice::IsPaused() const {
    const AudioDeviceState::Slot* slot = Find(m_Slot, m_Id);
    return slot && slot->paused;
}

void AudioVoice::SetPaused(bool paused) {
    AudioDeviceState::Slot* slot = Find(m_Slot, m_Id);
    if (!slot || slot->paused == paused) return;
    if (paused) {
        ALint state = AL_STOPPED;
        alGetSourcei(slot->source, AL_SOURCE_STATE, &state);
        // A voice that already ended stays ended.
        if (state != AL_PLAYING && !slot->held) return;
        if (state == AL_PLAYING) alSourcePause(slot->source);
        // The pause passes from the device to the owner, so `paused` and `held` are not both set
        // and the voice waits for its owner.
        slot->held = false;
        slot->paused = true;
        return;
    }
    slot->paused = false;
    // During a device-wide pause the voice is only marked as held, otherwise it would sound while
    // everything else is silent.
    if (AudioDeviceState::Get().paused)
        slot->held = true;
    else
        alSourcePlay(slot->source); // from where it was paused
}

void AudioVoice::SetVolume(float volume) {
    AudioDeviceState::Slot* slot = Find(m_Slot, m_Id);
    if (!slot) return;
    slot->volume = AudioDeviceState::SanitizeVolume(volume);
    ApplyGain(*slot);
}

void AudioVoice::SetPitch(float pitch) {
    AudioDeviceState::Slot* slot = Find(m_Slot, m_Id);
    if (!slot) return;
    alSourcef(slot->source, AL_PITCH, AudioDeviceState::SanitizePitch(pitch));
}

void AudioVoice::SetMute(bool mute) {
    AudioDeviceState::Slot* slot = Find(m_Slot, m_Id);
    if (!slot) return;
    slot->muted = mute;
    ApplyGain(*slot);
}

void AudioVoice::SetLoop(bool loop) {
    AudioDeviceState::Slot* slot = Find(m_Slot, m_Id);
    if (!slot) return;
    slot->loop = loop;
    alSourcei(slot->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void AudioVoice::SetPosition(Vector3 position) {
    AudioDeviceState::Slot* slot = Find(m_Slot, m_Id);
    if (!slot) return;
    // Stored even for a non-spatial voice, so that SetSpatial(true) can place it there later.
    slot->position = position;
    if (!slot->spatial) return;
    float p[3];
    AudioDeviceState::MirrorZ(position, p);
    alSourcefv(slot->source, AL_POSITION, p);
}

void AudioVoice::SetSpatial(bool spatial) {
    AudioDeviceState::Slot* slot = Find(m_Slot, m_Id);
    if (!slot) return;
    slot->spatial = spatial;
    // A non-spatial source sits at the origin relative to the listener, hence centred. A spatial
    // one at (3, 0, 4) is sent as (3, 0, -4).
    float p[3] = {0.0f, 0.0f, 0.0f};
    if (spatial) AudioDeviceState::MirrorZ(slot->position, p);
    alSourcei(slot->source, AL_SOURCE_RELATIVE, spatial ? AL_FALSE : AL_TRUE);
    alSourcefv(slot->source, AL_POSITION, p);
}

void AudioVoice::Stop() {
    // FreeSlot does not check the id itself; without this test a stale handle could end another
    // voice or free the slot twice.
    if (Find(m_Slot, m_Id)) AudioDeviceState::Get().FreeSlot(m_Slot);
}

AudioVoice::SourceState AudioVoice::ReadSourceState() const {
    SourceState state;
    const AudioDeviceState::Slot* slot = Find(m_Slot, m_Id);
    if (!slot) return state;
    state.valid = true;
    alGetSourcef(slot->source, AL_GAIN, &state.gain);
    alGetSourcef(slot->source, AL_PITCH, &state.pitch);
    ALint looping = AL_FALSE, relative = AL_FALSE;
    alGetSourcei(slot->source, AL_LOOPING, &looping);
    alGetSourcei(slot->source, AL_SOURCE_RELATIVE, &relative);
    state.looping = looping == AL_TRUE;
    state.relative = relative == AL_TRUE;
    float p[3] = {0.0f, 0.0f, 0.0f};
    alGetSourcefv(slot->source, AL_POSITION, p);
    state.position = Vector3(p[0], p[1], -p[2]); // undoes MirrorZ
    return state;
}

} // namespace engine
