/*
 * Animates the label from the time summed in Temps: each update picks targets for scale and
 * opacity, eases towards them, then moves and turns the object.
 */
#include "game/rewards/AddPointScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/TextMesh.h"
#include "game/flow/MainCamera.h"

using engine::Vector3;

void AddPointScript::Awake() {
    TextPoint = GetComponent<engine::TextMesh>();
}

void AddPointScript::Start() {
    // The fade starts at 0.6 s, which leaves it 0.4 s before the object goes.
    engine::Destroy(gameObject(), 1.0f);
}

void AddPointScript::Update() {
    const float dt = engine::Time::deltaTime;
    Temps += dt;
    const float t = Temps;
    // Scale heads for 6 during the first 0.1 s and for 1 afterwards; opacity heads for 1 until 0.6
    // s, then for 0.
    float scaleTarget = 1.0f, scaleTime = 0.1f, alphaTarget = 1.0f, alphaTime = 0.08f;
    if (t < 0.1f) {
        scaleTarget = 6.0f;
    } else if (t >= 0.6f) {
        alphaTarget = 0.0f;
        alphaTime = 0.2f;
    }
    Transparency = engine::Mathf::SmoothDamp(Transparency, alphaTarget, Velocity2, alphaTime, dt);
    // Velocity1 and Velocity2 carry each easing's speed between frames, so the two must not share
    // one.
    Scale = engine::Mathf::SmoothDamp(Scale, scaleTarget, Velocity1, scaleTime, dt);
    transform().SetLocalScale(Vector3::one() * Scale);
    if (engine::TextMesh* text = TextPoint.get()) {
        engine::Color c = text->color;
        c.a = Transparency;
        text->color = c;
    }
    // World space keeps the rise vertical although the label is turned to the camera.
    transform().Translate(Vector3::up() * VitesseMontee * dt, engine::Space::World);
    if (engine::Transform* camera = MainCameraTransform())
        transform().SetEulerAngles(camera->eulerAngles());
}
