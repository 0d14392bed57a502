// Texture files (PNG), decoded as the texture loader decodes them; nothing is uploaded.
#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::SetLevel(engine::LogLevel::Error);
    std::string error;
    engine::Texture2D::DecodePng(data, size, "FuzzInput", &error);
    return 0;
}
