#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

#include <cstdint>

namespace engine {
struct EnumTable;
template <class E> struct EnumTraits;
} // namespace engine

namespace engine::ui {

enum class ScaleMode : int32_t { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

// How a screen of another shape than the reference resolution is met.
enum class ScreenMatchMode : int32_t {
    // log-interpolates between matching the width (0) and matching the height (1)
    MatchWidthOrHeight = 0,
    // scales so the whole reference rectangle fits: the canvas is never smaller than the
    // reference on either axis (the default: a portrait layout keeps all its room)
    Expand = 1,
    // scales so the reference rectangle covers the screen: the canvas is never larger
    Shrink = 2,
};

// Sits beside a root Canvas and sets how many screen pixels one canvas unit takes. With the
// default settings a 1080 x 1920 layout fills a 9:16 phone exactly, gets extra height on
// taller phones (1080 x 2340 units on 9:19.5) and extra width on wider screens (1440 x 1920
// on 3:4); see docs/ui.md.
class CanvasScaler : public Component {
public:
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080.0f, 1920.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    float matchWidthOrHeight = 0.0f;
    float scaleFactor = 1.0f; // ConstantPixelSize

    // Screen pixels per canvas unit for a screen of this size (always > 0).
    float ComputeScaleFactor(Vector2 screenSize) const;

protected:
    bool ReceivesUpdates() const override { return false; }
};

} // namespace engine::ui

namespace engine {
template <> struct EnumTraits<ui::ScaleMode> { static const EnumTable& Table(); };
template <> struct EnumTraits<ui::ScreenMatchMode> { static const EnumTable& Table(); };
} // namespace engine
