#pragma once

#include "engine/audio/AudioVoice.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class AudioClip;

// Plays clips from an object: one main clip (Play / Stop, optionally looping) and any number of
// overlapping one-shots. Changes to the fields reach the playing sounds at the end of the frame,
// and a spatial source follows its object's position.
class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;     // 0..1 (and more), over the device's master gain
    float pitch = 1.0f;      // > 0; 2 = an octave up and twice as fast
    bool loop = false;       // the main clip only
    bool mute = false;       // silences the main clip and the one-shots, which keep playing
    bool playOnAwake = true; // plays `clip` each time the source becomes enabled
    bool spatial = false;    // placed in the world relative to the listener, else centred

    // Plays `clip` from its start, replacing what the main clip was playing.
    void Play();
    // Stops the main clip and the one-shots.
    void Stop();
    // Pauses the main clip where it stands; UnPause goes on from there (Play restarts it).
    void Pause();
    void UnPause();
    bool isPaused() const;
    // Plays a clip on top of whatever plays, at volume x volumeScale; a null clip is ignored.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
    // The main clip is playing (one-shots do not count).
    bool isPlaying() const;

    // The device voice of the main clip, for inspection.
    AudioVoice voice() const { return m_Voice; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Shot {
        AudioVoice voice;
        std::shared_ptr<AudioClip> clip; // kept alive while it plays
        float volumeScale;
    };
    void ApplyTo(AudioVoice& voice, float volumeScale) const;
    Vector3 Position() const;

    AudioVoice m_Voice;
    std::shared_ptr<AudioClip> m_Playing; // kept alive while it plays
    std::vector<Shot> m_Shots;
    // What the voices were last given, to send only changes.
    float m_SentVolume = 1.0f;
    float m_SentPitch = 1.0f;
    bool m_SentMute = false;
    bool m_SentLoop = false;
    bool m_SentSpatial = false;
    uint64_t m_SentTransformVersion = 0;
};

} // namespace engine
