#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

#include <vector>

namespace engine {

struct EnumTable;
template <class E> struct EnumTraits;

enum class LightType : int32_t { Spot = 0, Directional = 1, Point = 2 };
template <> struct EnumTraits<LightType> { static const EnumTable& Table(); };

// A light of the scene. Directional lights shine along the transform's +z (the brightest
// enabled one lights the scene); point lights reach `range` metres around their position
// (spot lights are drawn as point lights).
class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1.0f;
    float range = 10.0f;

    // Enabled lights on active objects.
    static const std::vector<Light*>& All() { return s_All; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool ReceivesUpdates() const override { return false; }

private:
    static inline std::vector<Light*> s_All;
};

} // namespace engine
