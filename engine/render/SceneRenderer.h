#pragma once

#include "engine/render/FrameLights.h"
#include "engine/render/RenderPipeline.h"

#include <string>

namespace engine {

class RenderTarget;

// Draws the live scene: every enabled camera by depth, each with the enabled renderers on its
// layers, lit by the enabled lights, then the post-process pass when a volume (or code) turns
// it on. The app calls Render once per frame into the window (or an offscreen target).
class SceneRenderer {
public:
    static void Render(int width, int height, RenderTarget* output = nullptr);
    // Draws the cameras marked `overUi` over what is drawn already (call it after the UI):
    // each clears as it says (Depth keeps the picture), fog and post-processing stay off.
    // Does nothing when no such camera is enabled.
    static void RenderOverUi(int width, int height, RenderTarget* output = nullptr);
    // Counters of the last Render over all its cameras (RenderOverUi not counted).
    static const RenderStats& stats();
    static const RenderStats& overUiStats();
    static const FrameLights& lights();

    // Reads the "settings" object of a scene file: "ambient", "fog" {enabled, color, start,
    // end} and "postProcess" {enabled, desaturation, vignette, blur}. Values not given keep
    // their defaults; on a bad value nothing changes and `error` names the scene, the JSON path
    // and what is wrong.
    static bool ApplySceneSettings(const std::string& settingsJson, const std::string& sceneName,
                                   std::string* error = nullptr);
};

} // namespace engine
