/*
 * Keeps the shared list of enabled lights up to date.
 */
#include "engine/render/Light.h"

#include <algorithm>

namespace engine {

void Light::OnEnable() {
    s_All.push_back(this);
}

void Light::OnDisable() {
    std::erase(s_All, this);
}

} // namespace engine
