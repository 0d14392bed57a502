// One input read as each render asset: a material, a JSON and a binary mesh and a sprite.
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/MeshBinary.h"
#include "engine/render/RenderAssets.h"
#include "fuzz/support/FuzzScratch.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetLevel(engine::LogLevel::Error);
    // Templates are built into its asset scene. Never destroyed: its end clears the asset cache,
    // which as a static of its own may already be gone at exit.
    static engine::World* world = new engine::World;
    (void)world;
    engine::RegisterEngineTypes();
    engine::Resources::SetRoots(
        {fuzz::FuzzScratch::Root(), WOODCURL_SOURCE_DIR "/assets", WOODCURL_BIN_DIR "/generated"});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    engine::RenderAssets::ParseMaterial(text, "FuzzInput", error);
    engine::RenderAssets::ParseMesh(text, "FuzzInput", error);
    engine::MeshBinary::Decode(text, "FuzzInput.mesh", error);
    const auto sprite = fuzz::FuzzScratch::Write("sprites/FuzzInput.json", data, size);
    engine::RenderAssets::LoadSprite(sprite, error);
    return 0;
}
