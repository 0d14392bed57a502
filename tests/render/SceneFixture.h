#pragma once

#include "RenderFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/SceneRenderer.h"

#include <memory>

namespace rendertest {

// A world of its own per test, the engine's types registered, and the screen set to the size
// the scene is drawn at.
class SceneFixture : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        world = std::make_unique<engine::World>();
        engine::RegisterEngineTypes();
        engine::Screen::SetSize(width, height);
    }
    void TearDown() override {
        world.reset();
        engine::Screen::Reset();
    }

    // A camera tagged MainCamera at `position` looking at `target`, black background.
    engine::Camera& AddCamera(engine::Vector3 position, engine::Vector3 target) {
        engine::GameObject& go = engine::GameObject::Create("Main Camera");
        go.tag = "MainCamera";
        go.transform().SetPosition(position);
        go.transform().LookAt(target);
        engine::Camera& camera = go.AddComponent<engine::Camera>();
        camera.backgroundColor = engine::Color(0, 0, 0, 1);
        return camera;
    }

    engine::Light& AddSun(engine::Vector3 direction, float intensity = 1.0f) {
        engine::GameObject& go = engine::GameObject::Create("Sun");
        go.transform().SetForward(direction);
        engine::Light& light = go.AddComponent<engine::Light>();
        light.intensity = intensity;
        return light;
    }

    engine::Image RenderScene() {
        if (!target.Ensure(width, height)) return {};
        engine::SceneRenderer::Render(width, height, &target);
        engine::Image image = target.ReadPixels();
        sharedWindow().Present();
        return image;
    }

    // Where a world point lands in the picture (row 0 at the top, as Image::At counts).
    std::pair<int, int> PixelOf(const engine::Camera& camera, engine::Vector3 world) const {
        const engine::Vector3 s = camera.WorldToScreenPoint(world);
        return {int(s.x), height - 1 - int(s.y)};
    }

    int width = 96;
    int height = 96;
    std::unique_ptr<engine::World> world;
};

} // namespace rendertest
