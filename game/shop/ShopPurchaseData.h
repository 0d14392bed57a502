#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/reflect/ContentLoader.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace OrvanePackages::Meta::Shop {

// How the buying roulette runs: its length, the interval between its ticks over its
// normalised time, and its easing (an engine::Ease value).
struct ShopPurchaseData {
    static constexpr const char* c_AssetPath = "Database/ShopPurchaseData";

    int32_t ease = 0;
    engine::AnimationCurve tickRateCurve;
    float duration = 3.0f;

    // {"ease": "OutQuad" or 5, "duration": 3, "tickRateCurve": [[0, 0.05], [1, 0.4]]}; null
    // with every problem listed.
    static std::shared_ptr<ShopPurchaseData> Read(std::string_view text, const std::string& file,
                                                  std::vector<engine::LoadError>& problems);
    // The authored asset, or the defaults with the problems logged.
    static std::shared_ptr<ShopPurchaseData> Load();
};

} // namespace OrvanePackages::Meta::Shop
