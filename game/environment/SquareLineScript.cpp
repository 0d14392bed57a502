/*
 * Animates a rectangular outline that grows or shrinks, changes width, fades and then removes its
 * object. Awake loads the starting values, Start gives the line its own coloured material, and
 * Update eases the values towards their targets once the delay has passed. The velocity members
 * carry the easing from frame to frame, so each value needs its own.
 */
#include "game/environment/SquareLineScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

using engine::Vector3;

void SquareLineScript::Awake() {
    // The engine's unlit vertex-colour line shader stands where a UI default shader would.
    if (!LineShader) LineShader = engine::Shader::Find("Lines");
    Scale = ScaleInit;
    Width = WidthInit;
    Transparency = TransparencyInit;
}

void SquareLineScript::Start() {
    if (!Line) Line = GetComponent<engine::LineRenderer>();
    engine::LineRenderer* line = Line.get();
    if (!line || !LineShader) return;
    LineMaterial = std::make_shared<engine::Material>(LineShader);
    LineMaterial->SetColor("_Color", LineColor);
    line->SetMaterial(LineMaterial);
}

void SquareLineScript::Update() {
    const float dt = engine::Time::deltaTime;
    Temps += dt;
    if (Temps < Retard) return;
    engine::LineRenderer* line = Line.get();
    if (!line) return;
    Scale = engine::Mathf::SmoothDamp(Scale, ScaleCible, Velocity1, SmoothTimeScale, dt);
    // Scale is added to the half sizes, not multiplied: a Shape of 2 by 1 with Scale 0.5 puts the
    // corners at 2.5 and 1.5.
    const float x = Shape.x + Scale, y = Shape.y + Scale;
    if (line->positionCount() != 4) line->SetPositionCount(4);
    line->SetPosition(0, Vector3(-x, -y, 0.0f));
    line->SetPosition(1, Vector3(-x, y, 0.0f));
    line->SetPosition(2, Vector3(x, y, 0.0f));
    line->SetPosition(3, Vector3(x, -y, 0.0f));
    Width = engine::Mathf::SmoothDamp(Width, WidthCible, Velocity2, SmoothTimeWidth, dt);
    line->widthMultiplier = Width;
    // Both delays run on the same clock: with Retard 1 and TransparencyRetard 3 the fade begins at
    // 3 s, not 4 s.
    if (Temps < TransparencyRetard) return;
    Transparency = engine::Mathf::SmoothDamp(Transparency, TransparencyCible, Velocity3,
                                             SmoothTimeTransparency, dt);
    line->startColor = engine::Color(1.0f, 1.0f, 1.0f, Transparency);
    line->endColor = line->startColor;
    // Easing nears its target ever more slowly, so the object goes at 0.05 instead of waiting for
    // zero. With a start and target above 0.05 it stays.
    if (Transparency <= 0.05f) engine::Destroy(gameObject());
}
