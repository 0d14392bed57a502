/*
 * Feeds the device's listener from one component's transform. Enabling a component makes it
 * current and sends its placement at once; LateUpdate then sends again when the transform's
 * version differs from the last one sent. Volume calls go straight to the device's master gain.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Transform.h"

namespace engine {

float AudioListener::volume() {
    return AudioDevice::MasterGain();
}
void AudioListener::SetVolume(float value) {
    AudioDevice::SetMasterGain(value);
}

void AudioListener::OnEnable() {
    s_Current = Ref<AudioListener>(this);
    Push();
}

void AudioListener::OnDisable() {
    // The device keeps the last placement; a listener enabled later takes over from there.
    if (s_Current.get() == this) s_Current = nullptr;
    m_Sent = false;
}

void AudioListener::LateUpdate() {
    // A replaced listener stays enabled but must not overwrite the placement the current one
    // sends.
    if (s_Current.get() != this) return;
    if (m_Sent && transform().version() == m_SentVersion) return;
    Push();
}

void AudioListener::Push() {
    const Transform& t = transform();
    AudioDevice::SetListenerPosition(t.position());
    AudioDevice::SetListenerOrientation(t.forward(), t.up());
    m_SentVersion = t.version();
    m_Sent = true;
}

} // namespace engine
