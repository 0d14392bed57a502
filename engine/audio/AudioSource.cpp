/*
 * Turns the component's fields into calls on device voices. Play and PlayOneShot start voices with
 * the current field values, and LateUpdate later compares the fields and the transform version
 * with the m_Sent values and passes on what differs. Each voice is kept beside a shared pointer to
 * its clip, so the clip's sound data outlives the playback. Stop ends all of the source's voices
 * and drops those pointers.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace engine {

Vector3 AudioSource::Position() const {
    return transform().position();
}

void AudioSource::ApplyTo(AudioVoice& voice, float volumeScale) const {
    // With volume 0.5, a one-shot started at scale 0.4 gets 0.2; the main clip is passed scale 1.
    voice.SetVolume(volume * volumeScale);
    voice.SetPitch(pitch);
    voice.SetMute(mute);
    voice.SetSpatial(spatial);
}

void AudioSource::Play() {
    // The voice is stopped before its clip is let go, as this may be the last reference to the
    // clip.
    m_Voice.Stop();
    m_Playing.reset();
    if (!clip) return;
    m_Playing = clip;
    const Vector3 position = Position();
    m_Voice = loop ? AudioDevice::PlayLoop(*clip, position, volume, pitch, spatial)
                   : AudioDevice::PlayOneShot(*clip, position, volume, pitch, spatial);
    // The device's play calls take no mute argument, so it is set on the new handle.
    if (mute) m_Voice.SetMute(true);
    m_SentVolume = volume;
    m_SentPitch = pitch;
    m_SentMute = mute;
    m_SentLoop = loop;
    m_SentSpatial = spatial;
    m_SentTransformVersion = transform().version();
}

void AudioSource::Stop() {
    m_Voice.Stop();
    m_Voice = {};
    m_Playing.reset();
    for (Shot& shot : m_Shots)
        shot.voice.Stop();
    m_Shots.clear();
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) return;
    // Finished one-shots are also cleared here because LateUpdate returns early while nothing
    // changes, and the list would otherwise grow with each call.
    std::erase_if(m_Shots, [](const Shot& s) { return !s.voice.IsPlaying(); });
    AudioVoice voice =
        AudioDevice::PlayOneShot(*oneShot, Position(), volume * volumeScale, pitch, spatial);
    if (!voice.IsValid()) return; // silent device
    if (mute) voice.SetMute(true);
    m_Shots.push_back({voice, oneShot, volumeScale});
}

void AudioSource::Pause() {
    m_Voice.SetPaused(true);
}

void AudioSource::UnPause() {
    m_Voice.SetPaused(false);
}

bool AudioSource::isPaused() const {
    return m_Voice.IsPaused();
}

bool AudioSource::isPlaying() const {
    return m_Voice.IsPlaying();
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::LateUpdate() {
    if (!m_Voice.IsValid() && m_Shots.empty()) return;
    // Nothing asks the driver unless a field or the position changed: many short-lived sound
    // players run this every frame. A finished voice is let go when the next change comes, or
    // by Play, Stop and disabling.
    const bool changed = volume != m_SentVolume || pitch != m_SentPitch || mute != m_SentMute ||
                         spatial != m_SentSpatial;
    // Movement while not spatial leaves the sent version behind, so switching `spatial` on later
    // also sends the current position in the same pass.
    const bool moved = spatial && transform().version() != m_SentTransformVersion;
    if (!changed && !moved && loop == m_SentLoop) return;
    // A paused voice reports that it is not playing, so it needs its own test to survive here.
    if (m_Voice.IsValid() && !m_Voice.IsPlaying() && !m_Voice.IsPaused()) {
        m_Voice = {};
        m_Playing.reset();
    }
    std::erase_if(m_Shots, [](const Shot& s) { return !s.voice.IsPlaying(); });
    if (changed) {
        ApplyTo(m_Voice, 1.0f);
        for (Shot& shot : m_Shots)
            ApplyTo(shot.voice, shot.volumeScale);
        m_SentVolume = volume;
        m_SentPitch = pitch;
        m_SentMute = mute;
        m_SentSpatial = spatial;
    }
    if (loop != m_SentLoop) {
        m_Voice.SetLoop(loop);
        m_SentLoop = loop;
    }
    if (moved) {
        const Vector3 position = Position();
        m_Voice.SetPosition(position);
        for (Shot& shot : m_Shots)
            shot.voice.SetPosition(position);
        m_SentTransformVersion = transform().version();
    }
}

} // namespace engine
