#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

#include <memory>

namespace engine {
class LineRenderer;
class Material;
class Shader;
} // namespace engine

// The outline that grows out of a bonus plate and fades: a four-point line around Shape that
// widens by Scale, its width and opacity gliding to their targets; gone once nearly clear.
class SquareLineScript : public engine::Component {
public:
    static inline std::shared_ptr<engine::Shader> LineShader;

    engine::Color LineColor = engine::Color::white();
    engine::Ref<engine::LineRenderer> Line;
    float Retard = 0.0f;
    engine::Vector2 Shape{0.5f, 0.5f};
    float ScaleInit = 0.0f;
    float ScaleCible = 0.5f;
    float SmoothTimeScale = 0.3f;
    float WidthInit = 0.1f;
    float WidthCible = 0.0f;
    float SmoothTimeWidth = 0.3f;
    float TransparencyRetard = 0.2f;
    float TransparencyInit = 1.0f;
    float TransparencyCible = 0.0f;
    float SmoothTimeTransparency = 0.3f;

    std::shared_ptr<engine::Material> LineMaterial;
    float Temps = 0.0f;
    float Scale = 0.0f;
    float Width = 0.0f;
    float Transparency = 0.0f;
    float Velocity1 = 0.0f;
    float Velocity2 = 0.0f;
    float Velocity3 = 0.0f;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
};
