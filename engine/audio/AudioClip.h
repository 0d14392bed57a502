#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A sound held in memory as interleaved 16-bit PCM (mono or stereo). It is loaded from WAV or
// built from samples, and only becomes an OpenAL buffer the first time it is played on an open
// device, so clips can be loaded (and tested) with no audio device at all.
class AudioClip {
public:
    // Reads a RIFF/WAVE file of 16-bit PCM; the clip is named after the file's stem ("coin").
    // Any damage is rejected with a message naming the file and the field (also logged as a
    // warning); the result is then null.
    static std::shared_ptr<AudioClip> LoadWav(const std::filesystem::path& path,
                                              std::string* error = nullptr);
    // The same from bytes in memory; `name` stands for the file in messages and in name().
    static std::shared_ptr<AudioClip> LoadWavFromMemory(std::span<const std::uint8_t> bytes,
                                                        std::string_view name,
                                                        std::string* error = nullptr);
    // From interleaved samples: channels 1 or 2, a frequency within the WAV limits, and a whole,
    // non-zero number of frames.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, int channels, int frequency,
                                                  std::vector<int16_t> samples,
                                                  std::string* error = nullptr);

    // Sample rates a clip accepts, in Hz.
    static constexpr int kMinFrequency = 1000;
    static constexpr int kMaxFrequency = 384000;

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return m_Name; }
    // Duration in seconds.
    float length() const { return static_cast<float>(samples()) / static_cast<float>(m_Frequency); }
    int channels() const { return m_Channels; }
    // Sample rate in Hz.
    int frequency() const { return m_Frequency; }
    // Length in sample frames (one frame holds a sample per channel).
    int samples() const { return static_cast<int>(m_Data.size()) / m_Channels; }
    // Interleaved PCM.
    const std::vector<int16_t>& data() const { return m_Data; }

private:
    friend class AudioDevice;
    AudioClip(std::string name, int channels, int frequency, std::vector<int16_t> data);

    std::string m_Name;
    int m_Channels;
    int m_Frequency;
    std::vector<int16_t> m_Data;

    // The AL buffer, made by AudioDevice on first play; valid only for the device session it was
    // made in (a closed and reopened device gets a fresh one).
    mutable uint32_t m_Buffer = 0;
    mutable uint64_t m_BufferSession = 0;
};

} // namespace engine
