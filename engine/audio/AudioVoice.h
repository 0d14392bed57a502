#pragma once

#include "engine/math/Vector3.h"

#include <cstdint>

namespace engine {

// A handle to one sound playing on the AudioDevice. Copies refer to the same voice. A handle
// outlives its voice safely: once the voice has ended, been stopped or been stolen for a newer
// sound, every call is ignored and IsPlaying() is false. A default handle refers to nothing,
// which is also what a silent device hands out.
class AudioVoice {
public:
    AudioVoice() = default;

    bool IsValid() const { return m_Id != 0; }
    bool IsPlaying() const;

    // Volume in [0, +inf), scaled by the device's master gain; pitch > 0 (1 = as recorded,
    // 2 = an octave up, and twice as fast).
    void SetVolume(float volume);
    void SetPitch(float pitch);
    void SetMute(bool mute);
    void SetLoop(bool loop);
    // World position, used when the voice is spatial.
    void SetPosition(Vector3 position);
    // A spatial voice is placed and attenuated relative to the listener; otherwise it plays
    // centred at full level wherever the listener is (music, interface sounds).
    void SetSpatial(bool spatial);
    void Stop();
    // Pauses the voice where it stands (it then no longer counts as playing) and resumes it
    // from there. A voice that has ended cannot be paused.
    void SetPaused(bool paused);
    bool IsPaused() const;

    // What OpenAL itself holds for this voice, read back from the source. For checks and
    // debugging overlays: it costs a few driver calls.
    struct SourceState {
        bool valid = false; // false when the voice is gone or the device is silent
        float gain = 0.0f;
        float pitch = 0.0f;
        bool looping = false;
        bool relative = false; // true for a non-spatial voice
        Vector3 position;      // in the engine's left-handed frame
    };
    SourceState ReadSourceState() const;

    friend bool operator==(const AudioVoice& a, const AudioVoice& b) {
        return a.m_Slot == b.m_Slot && a.m_Id == b.m_Id;
    }

private:
    friend class AudioDevice;
    AudioVoice(uint32_t slot, uint64_t id) : m_Slot(slot), m_Id(id) {}

    uint32_t m_Slot = 0;
    uint64_t m_Id = 0;
};

} // namespace engine
