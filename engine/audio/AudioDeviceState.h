#pragma once

// Private to engine/audio: the device's bookkeeping shared by AudioDevice.cpp and
// AudioVoice.cpp. OpenAL names are kept as uint32_t (ALuint) so no AL header leaks here.

#include "engine/audio/AudioDevice.h"
#include "engine/math/Vector3.h"

#include <climits>
#include <cstdint>
#include <future>
#include <string>
#include <vector>

namespace engine {

struct AudioDeviceState {
    struct Slot {
        uint32_t source = 0; // the AL source, made once and reused by every voice in this slot
        uint64_t id = 0;     // the voice now in the slot; 0 when free. Ids only grow, so the
                             // smallest id among busy slots is the oldest voice.
        uint32_t buffer = 0;
        bool loop = false;
        bool spatial = true;
        bool muted = false;
        bool paused = false; // by its owner (AudioVoice::SetPaused); kept in place
        bool held = false;   // by the device's pause; started again when it ends
        float volume = 1.0f;
        Vector3 position;
    };

    // A device and context opened on a worker thread, not yet taken over (OpenInBackground).
    struct Opened {
        void* device = nullptr;  // ALCdevice*, null when it could not be opened
        void* context = nullptr; // ALCcontext*, null when it could not be made
    };
    std::future<Opened> opening;
    std::string openingName;

    void* device = nullptr;  // ALCdevice*
    void* context = nullptr; // ALCcontext*
    bool open = false;
    void* renderOffline = nullptr; // alcRenderSamplesSOFT when opened offline
    // Counts successful opens: a clip's buffer or a voice from an earlier session is stale.
    uint64_t session = 0;
    std::string deviceName;

    int voiceLimit = AudioDevice::kDefaultVoiceLimit;
    // How many sources the driver let us make, once it refused one.
    int sourceCap = INT_MAX;
    bool warnedSourceCap = false;
    std::vector<Slot> slots;
    std::vector<uint32_t> freeSlots; // indices of slots with a source and no voice
    int busy = 0;                    // slots holding a voice, finished or not
    uint64_t nextVoiceId = 1;
    std::vector<uint32_t> buffers; // every AL buffer alive in this session

    Vector3 listenerPosition;
    Vector3 listenerForward{0.0f, 0.0f, 1.0f};
    Vector3 listenerUp{0.0f, 1.0f, 0.0f};
    float listenerGain = 1.0f;
    float masterGain = 1.0f;
    bool muted = false;
    bool paused = false; // the whole device (the window lost focus)

    // Never destroyed, so clips that die during static destruction still find it.
    static AudioDeviceState& Get();

    // The slot a handle refers to, or null when its voice is gone.
    Slot* Find(uint32_t slot, uint64_t id) {
        if (!open || id == 0 || slot >= slots.size()) return nullptr;
        Slot& s = slots[slot];
        return s.id == id ? &s : nullptr;
    }

    // Ends the voice in slot `index` and puts the slot on the free list.
    void FreeSlot(uint32_t index);

    // Negative or non-finite volumes become 0; pitch is kept in what OpenAL resamples well.
    static float SanitizeVolume(float volume);
    static float SanitizePitch(float pitch);
    static constexpr float kMinPitch = 1.0f / 64.0f;
    static constexpr float kMaxPitch = 64.0f;

    // The engine is left-handed (+z forward), OpenAL right-handed (-z forward): mirroring z
    // maps one onto the other and keeps left on the left. The mirror is its own inverse.
    static void MirrorZ(Vector3 v, float out[3]) {
        out[0] = v.x;
        out[1] = v.y;
        out[2] = -v.z;
    }
};

} // namespace engine
