// Sound files (RIFF WAVE, PCM), decoded as the audio loader decodes them.
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

#include <cstdint>
#include <span>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::SetLevel(engine::LogLevel::Error);
    std::string error;
    engine::AudioClip::LoadWavFromMemory(std::span<const uint8_t>(data, size), "FuzzInput", &error);
    return 0;
}
