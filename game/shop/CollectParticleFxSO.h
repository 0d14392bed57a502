#pragma once

#include "engine/math/Vector3.h"
#include "engine/reflect/ContentLoader.h"
#include "game/shop/Curve.h"
#include "game/shop/Disc.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace OrvanePackages::Tool::Collectible {

// How a particle collect effect flies its icons: the spread round the source, the wait, and
// the gather into the counter. Authored content under "fx/" (docs/shop.md), referenced from a
// CollectParticleFx's `config` as "@fx/CoinCollect".
struct CollectParticleFxSO {
    static constexpr const char* c_Folder = "fx/";

    Disc disc;
    float spreadDuration = 0.4f; // seconds
    Curve spreadScaleOverTime;
    engine::Vector3 sreadStartScale = engine::Vector3(0.0f, 0.0f, 0.0f);
    engine::Vector3 spreadEndScale = engine::Vector3(1.0f, 1.0f, 1.0f);
    Curve spreadProgressOverTime;
    float transitionDuration = 0.2f; // seconds of wait between spread and gather
    float gatherDuration = 0.6f;     // seconds
    bool allTogether = false;        // no random spread of the flight times
    Curve gatherScaleOverTime;
    engine::Vector3 gatherEndScale = engine::Vector3(0.6f, 0.6f, 0.6f);
    Curve gatherProgressOverTime;
    bool waveMovement = false;
    engine::Vector3 waveAxis = engine::Vector3(0.0f, 1.0f, 0.0f);

    // Reads one settings file; null with every problem listed (file and JSON path).
    static std::shared_ptr<CollectParticleFxSO> Read(std::string_view text, const std::string& file,
                                                     std::vector<engine::LoadError>& problems);
    // Lets Resources load these settings by asset path and the asset check read the folder.
    static void RegisterLoader();
};

} // namespace OrvanePackages::Tool::Collectible
