/*
 * Plays clips through OpenAL on one device at a time, keeping its state in a single shared object.
 * A device is opened at once, on a worker or offline, and each way ends in the same take-over
 * step, which makes the context current and starts a new session. Playing a clip finds or makes
 * its buffer for that session, takes a voice slot, cutting the oldest voice when none is left, and
 * returns a handle. Calls that need the device first settle a background opening, which can block.
 * With no device open, play calls return an empty handle, while listener, gain, mute and pause
 * settings are kept for the next one.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDeviceState.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

AudioDeviceState& S() {
    return AudioDeviceState::Get();
}

// Listener and voice positions both pass through this one conversion, so they stay in the same
// space.
void ToAl(Vector3 v, float out[3]) {
    AudioDeviceState::MirrorZ(v, out);
}

// Sends the whole stored listener state each time. With no device it does nothing, and Start calls
// it again, so values set before opening are not lost.
void ApplyListener() {
    AudioDeviceState& s = S();
    if (!s.open) return;
    float position[3];
    ToAl(s.listenerPosition, position);
    alListenerfv(AL_POSITION, position);
    // OpenAL takes six floats here, forward first and then up.
    float orientation[6];
    ToAl(s.listenerForward, orientation);
    ToAl(s.listenerUp, orientation + 3);
    alListenerfv(AL_ORIENTATION, orientation);
    // Listener gain 0.5 and master gain 0.8 give 0.4. Muting sends 0 but leaves both stored gains
    // alone, so unmuting brings back 0.4.
    alListenerf(AL_GAIN, s.muted ? 0.0f : s.listenerGain * s.masterGain);
}

bool IsStopped(const AudioDeviceState::Slot& slot) {
    // A paused or held voice may sit in AL_INITIAL (started while the device was paused).
    if (slot.paused || slot.held) return false;
    // Starts as stopped so that a query that fails leaves a defined value, and the slot counts as
    // reclaimable.
    ALint state = AL_STOPPED;
    alGetSourcei(slot.source, AL_SOURCE_STATE, &state);
    return state == AL_STOPPED || state == AL_INITIAL;
}

void FreeSlot(uint32_t index) {
    S().FreeSlot(index);
}

// One-shots that played to their end still hold a slot until someone needs it.
void ReclaimFinished() {
    AudioDeviceState& s = S();
    for (uint32_t i = 0; i < s.slots.size(); ++i) {
        const AudioDeviceState::Slot& slot = s.slots[i];
        // Id 0 marks a slot with no voice.
        if (slot.id != 0 && IsStopped(slot)) FreeSlot(i);
    }
}

// The oldest one-shot, or the oldest loop when only loops play. -1 when nothing plays.
int OldestVoice() {
    const AudioDeviceState& s = S();
    int oldestShot = -1, oldestAny = -1;
    for (uint32_t i = 0; i < s.slots.size(); ++i) {
        const AudioDeviceState::Slot& slot = s.slots[i];
        if (slot.id == 0) continue;
        // Ids are handed out in rising order by Play, so the smallest id is the voice that started
        // first.
        if (oldestAny < 0 || slot.id < s.slots[oldestAny].id) oldestAny = static_cast<int>(i);
        if (!slot.loop && (oldestShot < 0 || slot.id < s.slots[oldestShot].id))
            oldestShot = static_cast<int>(i);
    }
    // With a loop of id 3 and one-shots 5 and 8, the slot of 5 is chosen although the loop is
    // older: a cut loop would be missed for longer than a cut one-shot.
    return oldestShot >= 0 ? oldestShot : oldestAny;
}

// The limit asked for, or the number of sources the device turned out to allow if that is smaller.
int EffectiveLimit() {
    return std::min(S().voiceLimit, S().sourceCap);
}

// A slot for a new voice: a free one, a new one while under the limit, or the oldest voice's.
int AcquireSlot() {
    AudioDeviceState& s = S();
    // Finished voices are looked for only when the limit is reached, which spares a state query
    // for each slot on every other play.
    if (s.busy >= EffectiveLimit()) ReclaimFinished();
    if (s.busy < EffectiveLimit()) {
        if (!s.freeSlots.empty()) {
            const uint32_t index = s.freeSlots.back();
            s.freeSlots.pop_back();
            ++s.busy;
            return static_cast<int>(index);
        }
        // Clears any earlier error, so that the check below speaks for alGenSources alone.
        alGetError();
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() == AL_NO_ERROR) {
            s.slots.push_back({});
            s.slots.back().source = source;
            ++s.busy;
            return static_cast<int>(s.slots.size() - 1);
        }
        // If the sixth source is refused, five slots exist and the cap becomes 5. Later calls then
        // go straight to reusing voices until a new device resets the cap.
        s.sourceCap = static_cast<int>(s.slots.size());
        if (!s.warnedSourceCap) {
            s.warnedSourceCap = true;
            Log::Warning("Audio: the device allows only ", s.sourceCap,
                         " voices; older sounds will be cut to make room");
        }
    }
    // The slot taken here was already counted in busy, so the count stays as it is. Play gives it
    // a new id.
    const int oldest = OldestVoice();
    if (oldest < 0) return -1;
    AudioDeviceState::Slot& slot = s.slots[oldest];
    alSourceStop(slot.source);
    alSourcei(slot.source, AL_BUFFER, 0);
    return oldest;
}

void ApplyPlacement(const AudioDeviceState::Slot& slot) {
    float position[3] = {0.0f, 0.0f, 0.0f};
    // A non-spatial voice sits at the origin relative to the listener, so moving the listener
    // neither pans nor fades it.
    if (slot.spatial) ToAl(slot.position, position);
    alSourcei(slot.source, AL_SOURCE_RELATIVE, slot.spatial ? AL_FALSE : AL_TRUE);
    alSourcefv(slot.source, AL_POSITION, position);
}

std::string Describe(const std::string& name) {
    return name.empty() ? "the default audio device" : "audio device '" + name + "'";
}

// Takes over an opened device and its context (made here when null): makes the context current,
// or closes the device and warns once.
bool Start(ALCdevice* device, ALCcontext* context, const ALCint* attributes,
           const std::string& what, const std::string& fallbackName) {
    AudioDeviceState& s = S();
    if (!context) context = alcCreateContext(device, attributes);
    // The device is owned here from the start, so a failure has to destroy any context and close
    // the device before returning.
    if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        Log::Warning("Audio: cannot create a context on ", what, "; the game runs without sound");
        return false;
    }
    s.device = device;
    s.context = context;
    s.open = true;
    // Buffers that clips remember from an earlier session no longer match this number, which makes
    // BufferFor create them again.
    ++s.session;
    // What the last device refused says nothing about this one, so the cap and its warning start
    // afresh.
    s.sourceCap = INT_MAX;
    s.warnedSourceCap = false;
    s.slots.reserve(static_cast<size_t>(s.voiceLimit));
    s.freeSlots.reserve(static_cast<size_t>(s.voiceLimit));
    const ALCchar* reported = nullptr;
    if (alcIsExtensionPresent(device, "ALC_ENUMERATE_ALL_EXT"))
        reported = alcGetString(device, ALC_ALL_DEVICES_SPECIFIER);
    // The fuller name needs an extension; without it the basic device name is used, and the
    // caller's name when that is missing or empty.
    if (!reported) reported = alcGetString(device, ALC_DEVICE_SPECIFIER);
    s.deviceName = reported && *reported ? reported : fallbackName;

    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    // Sends the listener values that were set while no device was open.
    ApplyListener();
    Log::Info("Audio: playing on '", s.deviceName, "'");
    return true;
}

// Waits for a device being opened in the background and takes it over.
void Settle() {
    AudioDeviceState& s = S();
    // get() leaves the future invalid, so the take-over happens once and later calls return here.
    if (!s.opening.valid()) return;
    // Blocks until the worker is done; under the deferred policy the opening itself runs here, on
    // the calling thread.
    const AudioDeviceState::Opened opened = s.opening.get();
    const std::string name = std::move(s.openingName);
    s.openingName.clear();
    if (!opened.device) {
        Log::Warning("Audio: cannot open ", Describe(name), "; the game runs without sound");
        return;
    }
    // The worker leaves a device without a context open, so it is closed here.
    if (!opened.context) {
        alcCloseDevice(static_cast<ALCdevice*>(opened.device));
        Log::Warning("Audio: cannot create a context on ", Describe(name),
                     "; the game runs without sound");
        return;
    }
    Start(static_cast<ALCdevice*>(opened.device), static_cast<ALCcontext*>(opened.context), nullptr,
          Describe(name), name);
}

} // namespace

bool AudioDevice::Open(std::string_view deviceName) {
    // Any earlier device goes first, as the state has room for one.
    Close();
    const std::string name(deviceName);
    const std::string what = Describe(name);
    ALCdevice* device = alcOpenDevice(name.empty() ? nullptr : name.c_str());
    if (!device) {
        Log::Warning("Audio: cannot open ", what, "; the game runs without sound");
        return false;
    }
    return Start(device, nullptr, nullptr, what, name);
}

void AudioDevice::OpenInBackground(std::string_view deviceName) {
    Close();
    AudioDeviceState& s = S();
    s.openingName = std::string(deviceName);
    // Only the device and its context are made on the worker; everything that touches the
    // state (or makes the context current) waits for the main thread's take-over.
    const auto policy = Platform::kWorkerThreads ? std::launch::async : std::launch::deferred;
    // The lambda holds its own copy of the name, so the worker never reads the shared state.
    s.opening = std::async(policy, [name = s.openingName] {
        AudioDeviceState::Opened opened;
        ALCdevice* device = alcOpenDevice(name.empty() ? nullptr : name.c_str());
        if (!device) return opened;
        opened.device = device;
        opened.context = alcCreateContext(device, nullptr);
        return opened;
    });
}

bool AudioDevice::OpenOffline(int frequency) {
    Close();
    const std::string what = "an offline audio device";
    auto openLoopback = alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")
                            ? reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
                                  alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"))
                            : nullptr;
    auto render = openLoopback ? reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
                                     alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"))
                               : nullptr;
    // Without the render function the device would be of no use, so it is not even opened.
    ALCdevice* device = render ? openLoopback(nullptr) : nullptr;
    if (!device) {
        Log::Warning("Audio: cannot open ", what, "; the game runs without sound");
        return false;
    }
    // Plain stereo panning without HRTF, so that left and right are simply the two channels.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_SHORT_SOFT,
                                 ALC_FREQUENCY,
                                 frequency,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 0};
    if (!Start(device, nullptr, attributes, what, "Offline")) return false;
    // Set after Start succeeds; RenderOffline takes a null here as the sign that the open device
    // is not an offline one.
    S().renderOffline = reinterpret_cast<void*>(render);
    return true;
}

bool AudioDevice::RenderOffline(std::span<int16_t> out) {
    AudioDeviceState& s = S();
    if (!s.open || !s.renderOffline) return false;
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(s.renderOffline);
    // OpenAL counts stereo frames, not values: 1024 values are 512 frames. With an odd size the
    // last value is left unwritten.
    render(static_cast<ALCdevice*>(s.device), out.data(), static_cast<ALCsizei>(out.size() / 2));
    return true;
}

void AudioDevice::Close() {
    // A device still being opened is taken over first and then closed like any other, so it cannot
    // turn up after this call.
    Settle();
    AudioDeviceState& s = S();
    if (!s.open) return;
    // Sources go before buffers, because OpenAL refuses to delete a buffer that is still attached
    // to a source.
    for (AudioDeviceState::Slot& slot : s.slots) {
        alSourceStop(slot.source);
        alSourcei(slot.source, AL_BUFFER, 0);
        alDeleteSources(1, &slot.source);
    }
    if (!s.buffers.empty())
        alDeleteBuffers(static_cast<ALsizei>(s.buffers.size()), s.buffers.data());
    // A context must not be current when it is destroyed, and the device can be closed only after
    // its context is gone.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(s.context));
    alcCloseDevice(static_cast<ALCdevice*>(s.device));
    // Gains, mute, pause and the voice limit are left as they are and apply to the next device.
    s.device = nullptr;
    s.context = nullptr;
    s.open = false;
    s.renderOffline = nullptr;
    s.slots.clear();
    s.freeSlots.clear();
    s.buffers.clear();
    s.busy = 0;
    s.deviceName.clear();
}

bool AudioDevice::IsSilent() {
    Settle();
    return !S().open;
}
const std::string& AudioDevice::DeviceName() {
    Settle();
    return S().deviceName;
}

void AudioDevice::SetVoiceLimit(int limit) {
    AudioDeviceState& s = S();
    // Stored before settling, so that a device taken over just below reserves its slots for the
    // new limit.
    s.voiceLimit = std::max(limit, 1);
    Settle();
    if (!s.open) return;
    // Finished voices go first so that fewer audible ones are cut. Going from 8 to 4 with 8 busy
    // and 2 finished leaves 6, and then two more are cut in the order OldestVoice gives.
    if (s.busy > EffectiveLimit()) ReclaimFinished();
    while (s.busy > EffectiveLimit())
        FreeSlot(static_cast<uint32_t>(OldestVoice()));
}

int AudioDevice::VoiceLimit() {
    return S().voiceLimit;
}

int AudioDevice::PlayingVoiceCount() {
    Settle();
    AudioDeviceState& s = S();
    if (!s.open) return 0;
    // Finished one-shots would otherwise still be counted. Paused and held voices do count as
    // playing.
    ReclaimFinished();
    return s.busy;
}

AudioVoice AudioDevice::PlayOneShot(const AudioClip& clip, Vector3 position, float volume,
                                    float pitch, bool spatial) {
    return Play(clip, position, volume, pitch, spatial, false);
}

AudioVoice AudioDevice::PlayLoop(const AudioClip& clip, Vector3 position, float volume, float pitch,
                                 bool spatial) {
    return Play(clip, position, volume, pitch, spatial, true);
}

AudioVoice AudioDevice::Play(const AudioClip& clip, Vector3 position, float volume, float pitch,
                             bool spatial, bool loop) {
    Settle();
    AudioDeviceState& s = S();
    if (!s.open) return {};
    // A one-shot asked for while paused would be heard late, out of its moment: it is dropped.
    // A loop waits, held, for the pause to end.
    if (s.paused && !loop) return {};
    // Comes before the slot is taken, so a clip that gets no buffer does not cut another voice for
    // nothing.
    const uint32_t buffer = BufferFor(clip);
    if (buffer == 0) return {};
    const int index = AcquireSlot();
    if (index < 0) return {};

    // The reference is taken after AcquireSlot, which may grow the vector and move its slots.
    AudioDeviceState::Slot& slot = s.slots[static_cast<size_t>(index)];
    // The slot may have served another voice, so every field that described the old one is set
    // again below.
    slot.id = s.nextVoiceId++;
    slot.buffer = buffer;
    slot.loop = loop;
    slot.spatial = spatial;
    slot.muted = false;
    slot.paused = false;
    slot.held = false;
    slot.volume = AudioDeviceState::SanitizeVolume(volume);
    slot.position = position;

    const ALuint source = slot.source;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(source, AL_GAIN, slot.volume);
    alSourcef(source, AL_PITCH, AudioDeviceState::SanitizePitch(pitch));
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    // With a rolloff of 1 the gain is the reference distance divided by the distance: half at
    // twice the reference. It is full inside the reference distance and stops falling at the
    // maximum.
    alSourcef(source, AL_REFERENCE_DISTANCE, kReferenceDistance);
    alSourcef(source, AL_MAX_DISTANCE, kMaxDistance);
    alSourcef(source, AL_ROLLOFF_FACTOR, 1.0f);
    ApplyPlacement(slot);
    // Only a loop gets this far while paused; SetPaused starts it when the pause ends.
    if (s.paused)
        slot.held = true;
    else
        alSourcePlay(source);
    // The handle pairs the index with the id, since the index alone would also fit a later voice
    // in the same slot.
    return AudioVoice(static_cast<uint32_t>(index), slot.id);
}

void AudioDevice::SetPaused(bool paused) {
    AudioDeviceState& s = S();
    // A repeated call must not run the loop again; pauses are not counted, so one resume ends
    // them.
    if (s.paused == paused) return;
    s.paused = paused;
    if (!s.open) return;
    for (AudioDeviceState::Slot& slot : s.slots) {
        // A voice paused on its own is skipped both ways, so the end of a global pause does not
        // start it.
        if (slot.id == 0 || slot.paused) continue;
        if (paused) {
            ALint state = AL_STOPPED;
            alGetSourcei(slot.source, AL_SOURCE_STATE, &state);
            // A one-shot that already ended is not held, otherwise resuming would play it again
            // from the start.
            if (state != AL_PLAYING) continue;
            alSourcePause(slot.source);
            slot.held = true;
        } else if (slot.held) {
            slot.held = false;
            alSourcePlay(slot.source); // from where it was paused
        }
    }
}

bool AudioDevice::IsPaused() {
    return S().paused;
}

void AudioDevice::StopAll() {
    Settle();
    AudioDeviceState& s = S();
    if (!s.open) return;
    for (uint32_t i = 0; i < s.slots.size(); ++i)
        if (s.slots[i].id != 0) FreeSlot(i);
}

void AudioDevice::SetListenerPosition(Vector3 position) {
    S().listenerPosition = position;
    ApplyListener();
}

void AudioDevice::SetListenerOrientation(Vector3 forward, Vector3 up) {
    // A degenerate pair would make OpenAL's panning undefined; keep the last good one.
    const Vector3 f = forward.normalized(), u = up.normalized();
    // For unit vectors the squared cross product is the squared sine of the angle between them, so
    // 1e-8 refuses pairs within about 0.006 degrees of parallel or opposite.
    if (f == Vector3::zero() || u == Vector3::zero() || Vector3::Cross(f, u).sqrMagnitude() < 1e-8f)
        return;
    S().listenerForward = f;
    S().listenerUp = u;
    ApplyListener();
}

void AudioDevice::SetListenerGain(float gain) {
    S().listenerGain = AudioDeviceState::SanitizeVolume(gain);
    ApplyListener();
}

Vector3 AudioDevice::ListenerPosition() {
    return S().listenerPosition;
}
float AudioDevice::ListenerGain() {
    return S().listenerGain;
}

// A second factor on top of the listener gain, stored apart so that either can change without the
// other being lost.
void AudioDevice::SetMasterGain(float gain) {
    S().masterGain = AudioDeviceState::SanitizeVolume(gain);
    ApplyListener();
}

float AudioDevice::MasterGain() {
    return S().masterGain;
}

void AudioDevice::SetMute(bool mute) {
    S().muted = mute;
    ApplyListener();
}

bool AudioDevice::IsMuted() {
    return S().muted;
}

// Asks OpenAL for the gain in effect, with master gain and mute included, whereas ListenerGain
// returns the stored value.
float AudioDevice::ReadListenerGain() {
    Settle();
    if (!S().open) return 0.0f;
    float gain = 0.0f;
    alGetListenerf(AL_GAIN, &gain);
    return gain;
}

// The clip's AL buffer for this session, made on first use.
uint32_t AudioDevice::BufferFor(const AudioClip& clip) {
    AudioDeviceState& s = S();
    // The session must match as well, because a new device may hand out the same buffer number for
    // another clip.
    if (clip.m_Buffer != 0 && clip.m_BufferSession == s.session) return clip.m_Buffer;
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) {
        Log::Warning("Audio: no buffer could be made for clip '", clip.name(), "'");
        return 0;
    }
    const std::vector<int16_t>& data = clip.data();
    alBufferData(buffer, clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, data.data(),
                 static_cast<ALsizei>(data.size() * sizeof(int16_t)), clip.frequency());
    if (alGetError() != AL_NO_ERROR) {
        // Not yet in the list that Close deletes, so it has to be deleted here.
        alDeleteBuffers(1, &buffer);
        Log::Warning("Audio: OpenAL refused the samples of clip '", clip.name(), "'");
        return 0;
    }
    // Listed so that Close can delete it even when the clip outlives the device.
    s.buffers.push_back(buffer);
    clip.m_Buffer = buffer;
    clip.m_BufferSession = s.session;
    return buffer;
}

void AudioDevice::ReleaseBuffer(uint32_t buffer, uint64_t session) {
    AudioDeviceState& s = S();
    // Buffers of an earlier session were deleted when that device closed, and their numbers may
    // now belong to other clips.
    if (!s.open || session != s.session || buffer == 0) return;
    // Voices still playing the clip are ended first, as OpenAL will not delete a buffer in use.
    for (uint32_t i = 0; i < s.slots.size(); ++i)
        if (s.slots[i].id != 0 && s.slots[i].buffer == buffer) FreeSlot(i);
    const auto it = std::find(s.buffers.begin(), s.buffers.end(), buffer);
    if (it == s.buffers.end()) return;
    s.buffers.erase(it);
    ALuint name = buffer;
    alDeleteBuffers(1, &name);
}

} // namespace engine
