/*
 * Puts the shared lighting and fog values back to the same defaults their declarations start with.
 */
#include "engine/render/RenderSettings.h"

namespace engine {

void RenderSettings::Reset() {
    ambientLight = Color(0.45f, 0.45f, 0.5f, 1.0f);
    fog = false;
    fogMode = FogMode::Linear;
    fogColor = Color(0.75f, 0.85f, 0.95f, 1.0f);
    fogStartDistance = 10.0f;
    fogEndDistance = 60.0f;
}

} // namespace engine
