// The toast settings asset, read as the toast manager reads it.
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "fuzz/support/FuzzScratch.h"
#include "game/utilities/ToastData.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetLevel(engine::LogLevel::Error);
    // Templates are built into its asset scene. Never destroyed: its end clears the asset cache,
    // which as a static of its own may already be gone at exit.
    static engine::World* world = new engine::World;
    (void)world;
    engine::RegisterEngineTypes();
    // Its sprite and font are asset paths into the shipped assets.
    engine::Resources::SetRoots({WOODCURL_SOURCE_DIR "/assets", WOODCURL_BIN_DIR "/generated"});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto file = fuzz::FuzzScratch::Write("ToastData.json", data, size);
    std::string error;
    OrvanePackages::Tech::ToastData::Read(file, error);
    return 0;
}
