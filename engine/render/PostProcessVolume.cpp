/*
 * Keeps enabled volumes in enabling order, so disabling the last hands over to the one before.
 */
#include "engine/render/PostProcessVolume.h"

#include <algorithm>

namespace engine {

void PostProcessVolume::OnEnable() {
    s_All.push_back(this);
}

void PostProcessVolume::OnDisable() {
    std::erase(s_All, this);
}

} // namespace engine
