/*
 * Gives UI tests a ready canvas, helpers that build elements on it, and pointer gestures that
 * advance the world as they go. A gesture writes to the shared Input state and then runs a frame,
 * in which the event system can act on it. Screen, Input and the time scales are global, so
 * TearDown puts them back for the next test.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace uitest {

using engine::Vector2;
using engine::Vector3;
using engine::ui::RectTransform;

// A world with one screen-space canvas (1080 x 1920 reference, expand rule) and an event
// system, driven at a fixed 1/60 s frame with scripted pointer input.
class UiFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        engine::RegisterEngineTypes();
        engine::Screen::Reset();
        engine::Input::Reset();
        // The same size as the canvas reference, so one canvas unit is one pixel and tests can
        // work out tap points directly from element positions.
        SetScreen(1080, 1920);
        canvasObject = &MakeRoot("Canvas");
        canvas = &canvasObject->AddComponent<engine::ui::Canvas>();
        canvasObject->AddComponent<engine::ui::CanvasScaler>();
        engine::GameObject::Create("EventSystem").AddComponent<engine::ui::EventSystem>();
        // Updates the canvas now, so a test does not have to run a frame first.
        engine::ui::Canvas::ForceUpdateCanvases();
    }

    void TearDown() override {
        engine::Screen::Reset();
        engine::Input::Reset();
        engine::Time::timeScale = 1.0f;
        engine::TweenManager::timeScale = 1.0f;
    }

    // Drops a safe area set earlier, so it cannot carry over to the new size. A test that wants a
    // notch has to set it after this call.
    static void SetScreen(int w, int h) {
        engine::Screen::safeAreaSet = false;
        engine::Screen::SetSize(w, h);
    }

    // The object gets its RectTransform at creation; the unchecked cast in CanvasRect relies on
    // that.
    static engine::GameObject& MakeRoot(const std::string& name) {
        return engine::GameObject::Create(name, std::make_unique<RectTransform>());
    }

    // A UI object under `parent` (the canvas when null).
    RectTransform& Box(const std::string& name, RectTransform* parent = nullptr,
                       Vector2 anchorMin = {0.5f, 0.5f}, Vector2 anchorMax = {0.5f, 0.5f},
                       Vector2 size = {100.0f, 100.0f}, Vector2 position = {0.0f, 0.0f},
                       Vector2 pivot = {0.5f, 0.5f}) {
        engine::Transform* p =
            parent ? static_cast<engine::Transform*>(parent) : &canvasObject->transform();
        auto& go = engine::GameObject::Create(name, std::make_unique<RectTransform>(), p);
        auto& rt = static_cast<RectTransform&>(go.transform());
        rt.SetAnchors(anchorMin, anchorMax);
        rt.SetPivot(pivot);
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(position);
        return rt;
    }

    // A UI object with an Image covering it.
    engine::ui::Image& Picture(const std::string& name, RectTransform* parent, Vector2 size,
                               Vector2 position, bool raycastTarget = true) {
        // Both anchors sit at the parent's centre, so the position is an offset from there and y
        // grows upwards.
        RectTransform& rt = Box(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, size, position);
        auto& image = rt.gameObject().AddComponent<engine::ui::Image>();
        // With false, pointer hits pass through to what lies behind, as for a check mark on top of
        // its toggle.
        image.raycastTarget = raycastTarget;
        return image;
    }

    RectTransform& CanvasRect() { return static_cast<RectTransform&>(canvasObject->transform()); }

    void Frame() { world.Frame(kFrame); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }

    // One frame each: press, optional moves, release.
    void PointerDown(Vector2 p) {
        // Starts a new input frame before the event is written; the world frame must come last, or
        // the event would not be handled within this call.
        engine::Input::BeginFrame();
        engine::Input::PointerDown(p);
        Frame();
    }
    void PointerMove(Vector2 p) {
        engine::Input::BeginFrame();
        engine::Input::PointerMove(p);
        Frame();
    }
    void PointerUp(Vector2 p) {
        engine::Input::BeginFrame();
        engine::Input::PointerUp(p);
        Frame();
    }
    // Unlike Frame(), this starts a new input frame first, with no pointer event in it.
    void Idle() {
        engine::Input::BeginFrame();
        Frame();
    }
    void Tap(Vector2 p) {
        PointerDown(p);
        PointerUp(p);
    }

    // As a member, the world is destroyed only after TearDown has run. The two pointers below
    // refer to objects made in SetUp and do not own them.
    engine::World world;
    engine::GameObject* canvasObject = nullptr;
    engine::ui::Canvas* canvas = nullptr;
};

// Screen-space rectangle of an element.
inline engine::Rect ScreenRect(const RectTransform& rt) {
    return rt.worldRect();
}

} // namespace uitest
