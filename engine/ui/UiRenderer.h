#pragma once

#include <cstdint>

namespace engine::ui {

// Draws the UI of the current world: every root canvas in sorting order, each in hierarchy
// order (a parent before its children), over whatever the bound framebuffer already holds.
// Call it after the 3D scene, with the framebuffer's size in pixels:
//
//   hooks.render = [](int w, int h) {
//       engine::SceneRenderer::Render(w, h);
//       engine::ui::UiRenderer::Render(w, h);
//   };
//
// Graphics sharing a texture in a row are one draw; clipping by RectMask2D happens per pixel,
// so it never splits a batch. Does nothing without a GL context.
class UiRenderer {
public:
    struct Stats {
        uint32_t drawCalls = 0;
        uint32_t graphics = 0;
        uint32_t vertices = 0;
    };

    static void Render(int width, int height);
    static const Stats& stats();
};

} // namespace engine::ui
