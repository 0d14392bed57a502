#pragma once

#include "engine/audio/AudioVoice.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class AudioClip;

// The one audio output of the process, on OpenAL Soft. When no device can be opened (no sound
// card, a CI machine) or its context cannot be made, it runs silent: every call is accepted and
// does nothing, after a single warning. Main thread only.
//
// Voices: at most VoiceLimit() sounds play at once. A sound that needs a slot when all are busy
// takes the one of the oldest playing one-shot; loops (music, ambience) are only taken when
// nothing but loops is playing.
class AudioDevice {
public:
    // Opens `deviceName`, or the system's default output when empty. Returns true when sound
    // will be heard, false when running silent. Reopening closes the previous device first.
    static bool Open(std::string_view deviceName = {});
    // Opens like Open, on a worker thread, so that the caller's own start (the window) goes on
    // meanwhile. The first call that needs the device (playing, a query, Close) waits for it
    // and takes it over; the listener set until then is applied at that moment.
    static void OpenInBackground(std::string_view deviceName = {});
    // Opens a device that mixes into memory instead of a sound card (OpenAL Soft's loopback):
    // stereo 16-bit at `frequency`, advanced only by RenderOffline. For tests and for capturing
    // the game's audio; everything else behaves as with a real device.
    static bool OpenOffline(int frequency = 44100);
    // Mixes the next out.size() / 2 stereo frames (interleaved left, right) of everything
    // playing. False, with `out` left as it was, unless the device was opened offline.
    static bool RenderOffline(std::span<int16_t> out);
    // Main thread, or any one thread once nothing else can touch the audio (the program's end).
    static void Close();
    // True until Open succeeds, and after Close.
    static bool IsSilent();
    // The name OpenAL reports for the open device; empty when silent.
    static const std::string& DeviceName();

    static constexpr int kDefaultVoiceLimit = 32;
    // At least 1. Lowering it below the number playing stops the oldest voices.
    static void SetVoiceLimit(int limit);
    static int VoiceLimit();
    // Voices still playing (or paused in a loop); finished one-shots are not counted.
    static int PlayingVoiceCount();

    // Plays the clip once. `volume` >= 0, `pitch` > 0 (clamped to [1/64, 64]).
    static AudioVoice PlayOneShot(const AudioClip& clip, Vector3 position, float volume = 1.0f,
                                  float pitch = 1.0f, bool spatial = true);
    // Plays the clip over and over until stopped.
    static AudioVoice PlayLoop(const AudioClip& clip, Vector3 position, float volume = 1.0f,
                               float pitch = 1.0f, bool spatial = true);
    static void StopAll();
    // Pauses everything playing (the application lost focus) and resumes it, each voice from
    // where it stood. Meanwhile voices still count as playing, one-shots asked for are dropped
    // and loops wait for the resume. Remembered while silent or closed.
    static void SetPaused(bool paused);
    static bool IsPaused();

    // The listener (the ears, normally on the main camera). Kept while silent and applied when a
    // device opens.
    static void SetListenerPosition(Vector3 position);
    static void SetListenerOrientation(Vector3 forward, Vector3 up);
    static void SetListenerGain(float gain);
    static Vector3 ListenerPosition();
    static float ListenerGain();

    // The player's volume setting and sound switch, applied over the listener gain.
    static void SetMasterGain(float gain);
    static float MasterGain();
    static void SetMute(bool mute);
    static bool IsMuted();
    // The gain OpenAL's listener really has (listener gain x master gain, 0 when muted); 0 when
    // silent. For checks.
    static float ReadListenerGain();

    // Spatial voices are at full level up to this distance (metres) and fall off as
    // reference / distance beyond it, down to the level they have at kMaxDistance.
    static constexpr float kReferenceDistance = 5.0f;
    static constexpr float kMaxDistance = 100.0f;

private:
    friend class AudioVoice;
    friend class AudioClip;

    static AudioVoice Play(const AudioClip& clip, Vector3 position, float volume, float pitch,
                           bool spatial, bool loop);
    // The clip's AL buffer for this session, made on first use; 0 when OpenAL refuses it.
    static uint32_t BufferFor(const AudioClip& clip);
    // Called by a clip as it dies: voices still using its buffer are stopped first, since
    // OpenAL will not delete a buffer attached to a source.
    static void ReleaseBuffer(uint32_t buffer, uint64_t session);
};

} // namespace engine
