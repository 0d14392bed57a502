/*
 * Builds a text under a canvas it finds and rewrites it every frame with a smoothed frame rate.
 * Without a canvas no text is made, yet the average is still updated.
 */
#include "game/flow/PrintFPSscript.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

std::string PrintFPSscript::Caption(float averageFps) {
    return "FPS : " + std::to_string(static_cast<long long>(std::lround(averageFps))) + " NOT TRUE";
}

void PrintFPSscript::Start() {
    engine::ui::Canvas* canvas = engine::FindObjectOfType<engine::ui::Canvas>();
    if (!canvas) return;
    CanvasObject = &canvas->gameObject();
    engine::GameObject& display = engine::GameObject::Create(
        "FPS Display", std::make_unique<engine::ui::RectTransform>(), &canvas->transform());
    display.transform().SetPosition(engine::Vector3(0.0f, 100.0f, 0.0f));
    // Keeps the local y that the world height of 100 gave under the canvas and zeroes the rest, so
    // this must follow SetPosition.
    display.transform().SetLocalPosition(
        engine::Vector3(0.0f, display.transform().localPosition().y, 0.0f));
    engine::ui::Text& text = display.AddComponent<engine::ui::Text>();
    // The game's own font: the engine has no built-in Arial.
    text.fontSize = 60.0f;
    text.alignment = engine::ui::TextAlign::MiddleCenter;
    text.horizontalOverflow = engine::ui::HorizontalWrapMode::Overflow;
    text.verticalOverflow = engine::ui::VerticalWrapMode::Overflow;
    FPS_Text = &text;
}

void PrintFPSscript::Update() {
    // Real frame time: at time scale 0 the scaled one is 0 and would make the average infinite.
    const float dt = engine::Time::unscaledDeltaTime;
    // Each frame weighs one hundredth: from 0, a steady 60 fps gives 0.6 after one frame and about
    // 38 after a hundred.
    if (dt > 0.0f) AverageFPS = (1.0f / dt + 99.0f * AverageFPS) / 100.0f;
    if (engine::ui::Text* text = FPS_Text.get()) text->SetText(Caption(AverageFPS));
}
