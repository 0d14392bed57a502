// The project settings file (layer names, the collision matrix).
#include "engine/core/Log.h"
#include "engine/physics/PhysicsSettings.h"
#include "fuzz/support/FuzzScratch.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::SetLevel(engine::LogLevel::Error);
    const auto file = fuzz::FuzzScratch::Write("ProjectSettings.json", data, size);
    std::string error;
    engine::LoadPhysicsSettings(file, &error);
    return 0;
}
