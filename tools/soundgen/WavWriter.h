#pragma once

#include "SoundBuffer.h"

#include <filesystem>
#include <string>

namespace soundgen {

// Writes 16-bit PCM mono WAV at the buffer's rate. The file appears complete or not at all:
// it is written beside the target and renamed over it.
class WavWriter {
public:
    static bool Write(const std::filesystem::path& path, const SoundBuffer& buffer,
                      std::string* error);
};

} // namespace soundgen
