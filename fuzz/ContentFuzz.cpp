// One input read as each kind of content file the loader builds through the type registry: a
// template, then a scene (with its render settings). Content references the shipped assets
// (nested templates, materials), so those stay reachable behind the scratch root.
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/ContentLoader.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/SceneRenderer.h"
#include "fuzz/support/FuzzScratch.h"
#include "game/GameTypes.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetLevel(engine::LogLevel::Error);
    // Templates are built into its asset scene. Never destroyed: its end clears the asset cache,
    // which as a static of its own may already be gone at exit.
    static engine::World* world = new engine::World;
    (void)world;
    engine::RegisterEngineTypes();
    RegisterGameTypes(engine::TypeRegistry::Instance());
    engine::Resources::SetRoots(
        {fuzz::FuzzScratch::Root(), WOODCURL_SOURCE_DIR "/assets", WOODCURL_BIN_DIR "/generated"});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<engine::LoadError> errors;
    const auto templateFile = fuzz::FuzzScratch::Write("templates/FuzzInput.json", data, size);
    if (engine::GameObject* root =
            engine::ContentLoader::LoadTemplate(templateFile, "templates/FuzzInput", errors))
        engine::DestroyImmediate(root);

    const auto sceneFile = fuzz::FuzzScratch::Write("scenes/FuzzInput.json", data, size);
    engine::SceneBuilder builder;
    std::vector<engine::GameObject*> roots;
    if (builder.Begin(sceneFile, errors)) {
        while (builder.BuildNext()) {
        }
        if (builder.Finish(roots))
            for (engine::GameObject* root : roots)
                engine::DestroyImmediate(root);
        engine::SceneRenderer::ApplySceneSettings(builder.Settings(), "FuzzInput");
    }
    for (const engine::LoadError& e : errors)
        (void)e.ToString();
    return 0;
}
