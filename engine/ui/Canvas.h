#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <vector>

namespace engine::ui {

class RectTransform;

// The root of a UI: a screen-space overlay drawn over the 3D scene. A root canvas (a scene
// root object with a RectTransform) covers the whole screen: its rectangle is the screen size
// divided by the scale factor (from a CanvasScaler beside it, else 1), and its world units are
// screen pixels. Several canvases draw in order of `sortingOrder`, lowest first (ties in the
// order they were enabled); the pointer reaches the highest first. A canvas nested in another
// is just part of its parent's drawing.
class Canvas : public Component {
public:
    int32_t sortingOrder = 0;

    bool isRootCanvas() const;
    // Screen pixels per canvas unit (1 until the canvas has been laid out).
    float scaleFactor() const { return m_ScaleFactor; }
    RectTransform* rectTransform() const;

    // Brings every canvas up to date now: root rectangles from the screen size and safe area,
    // then pending layouts. Runs by itself once per frame before LateUpdate, before the event
    // system reads the pointer and before the UI is drawn.
    static void ForceUpdateCanvases();
    // Enabled root canvases in drawing order (valid until canvases are enabled or disabled).
    static const std::vector<Canvas*>& RootCanvasesInOrder();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    bool ReceivesUpdates() const override { return false; }

private:
    void Refresh();
    static void Bind();

    float m_ScaleFactor = 1.0f;
    int m_ScreenWidth = -1;
    int m_ScreenHeight = -1;
    bool m_Driven = false;
    uint32_t m_Order = 0; // enable order, for ties

    static inline std::vector<Canvas*> s_Canvases;
    static inline std::vector<Canvas*> s_Sorted;
    static inline uint32_t s_NextOrder = 0;
    static inline void* s_World = nullptr;
};

} // namespace engine::ui
