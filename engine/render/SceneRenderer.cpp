/*
 * Draws the live scene through one shared State, in two passes. Render gathers the lights, opens a
 * pipeline frame, collects and draws each camera not marked overUi, closes the frame and keeps its
 * counters. RenderOverUi does the same for the overUi cameras but reuses the lights gathered by
 * the last Render, so it belongs after it. ApplySceneSettings stands apart: it checks a scene's
 * JSON settings and writes them into the RenderSettings and PostProcess globals.
 */
#include "engine/render/SceneRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Light.h"
#include "engine/render/PostProcess.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>

namespace engine {

namespace {

// Both passes run through the same pipeline and draw list. The two stats are copies taken after
// each pass ends, so the scene's counters survive the pass over the UI.
struct State {
    RenderPipeline pipeline;
    DrawList list;
    FrameLights lights;
    RenderStats sceneStats;
    RenderStats overUiStats;
};

// Fills the shared list with what this camera can see and submits it. It must run between
// BeginFrame and EndFrame, with the lights already gathered.
void DrawCamera(State& s, Camera& camera, int width, int height) {
    const Rect r = camera.rect;
    // camera.rect is a fraction of the target: a width of 0.5 and height of 1 on 1920x1080 give
    // 960x1080, an aspect of about 0.89. The lower bound keeps a zero-sized target or rect from
    // dividing by zero.
    const float w = std::max(1e-4f, r.width * float(width));
    const float h = std::max(1e-4f, r.height * float(height));
    const CameraView view = camera.view(w / h);
    // The list is shared, so without this the previous camera's items would be drawn again.
    s.list.Clear();
    for (Renderer* renderer : Renderer::All()) {
        const int layer = renderer->gameObject().layer;
        // The range test comes before the shift because shifting by a negative count is undefined.
        // A mask of 5 (binary 101) lets layers 0 and 2 through.
        if (layer < 0 || layer >= 32 || !((view.cullingMask >> layer) & 1)) continue;
        renderer->Collect(s.list, view);
    }
    s.pipeline.Render(view, s.list, s.lights);
}

// Built on the first call and kept until the program exits. The public getters return references
// into it, so what they show changes with later frames.
State& TheState() {
    static State state;
    return state;
}

void GatherLights(FrameLights& out) {
    out.Clear();
    // Starting below zero lets a directional light of zero power still be chosen when it is the
    // first.
    float brightest = -1.0f;
    for (Light* light : Light::All()) {
        const Color c = light->color;
        if (light->type == LightType::Directional) {
            // The brightest directional light is the sun; others are ignored.
            const float power = light->intensity * (0.3f * c.r + 0.59f * c.g + 0.11f * c.b);
            // Power weighs colour as well as intensity: pure blue at 2 scores 0.22 and loses to
            // pure green at 0.5, which scores 0.295. On a tie the earlier light stays.
            if (power > brightest) {
                brightest = power;
                out.hasDirectional = true;
                out.direction = light->transform().forward();
                out.color = c;
                out.intensity = light->intensity;
            }
        } else {
            // Every type other than Directional lands here, with no limit on the number.
            out.points.push_back(
                {light->transform().position(), c, light->intensity, light->range});
        }
    }
}

using Json = nlohmann::json;

// Takes a hex string or an array of three or four numbers, and returns nothing for other input.
// Alpha defaults to 1, so [1, 0.5, 0] reads as (1, 0.5, 0, 1). Array values are not clamped.
std::optional<Color> ReadColor(const Json& v) {
    if (v.is_string()) {
        // The parser's own message is dropped; callers report the JSON path and the expected form
        // instead.
        std::string ignored;
        return Color::FromHex(v.get<std::string>(), ignored);
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        float c[4] = {0, 0, 0, 1};
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) return std::nullopt;
            c[i] = v[i].get<float>();
        }
        return Color(c[0], c[1], c[2], c[3]);
    }
    return std::nullopt;
}

} // namespace

void SceneRenderer::Render(int width, int height, RenderTarget* output) {
    State& s = TheState();
    GatherLights(s.lights);
    // Declared at function level because BeginFrame receives its address, so it has to outlive the
    // whole frame.
    std::optional<PostProcessSettings> post;
    if (const PostProcessVolume* volume = PostProcessVolume::Active()) {
        post = PostProcessSettings{true, volume->desaturation, volume->vignette, volume->blur};
    }
    s.pipeline.BeginFrame(width, height, output, post ? &*post : nullptr);
    const std::vector<Camera*>& cameras = Camera::allCameras();
    const bool anyScene =
        std::any_of(cameras.begin(), cameras.end(), [](const Camera* c) { return !c->overUi; });
    if (!anyScene) {
        // Nothing looks at the scene: a black picture rather than last frame's leftovers.
        CameraView black;
        black.background = Color::black();
        s.list.Clear();
        s.pipeline.Render(black, s.list, s.lights);
    }
    for (Camera* camera : cameras)
        if (!camera->overUi) DrawCamera(s, *camera, width, height);
    s.pipeline.EndFrame();
    s.sceneStats = s.pipeline.stats();
}

void SceneRenderer::RenderOverUi(int width, int height, RenderTarget* output) {
    State& s = TheState();
    // Cleared before the early return, so a frame without such cameras reports zeros and not the
    // counters of an older one.
    s.overUiStats = {};
    const std::vector<Camera*>& cameras = Camera::allCameras();
    if (std::none_of(cameras.begin(), cameras.end(), [](const Camera* c) { return c->overUi; }))
        return;
    // Objects in a UI sit far from the scene's camera; its fog would swallow them.
    const bool fog = RenderSettings::fog;
    RenderSettings::fog = false;
    s.pipeline.BeginFrame(width, height, output, nullptr);
    for (Camera* camera : cameras)
        if (camera->overUi) DrawCamera(s, *camera, width, height);
    s.pipeline.EndFrame();
    // Fog is a global: without this the next Render would draw the scene with fog off.
    RenderSettings::fog = fog;
    s.overUiStats = s.pipeline.stats();
}

const RenderStats& SceneRenderer::stats() {
    return TheState().sceneStats;
}

const RenderStats& SceneRenderer::overUiStats() {
    return TheState().overUiStats;
}

const FrameLights& SceneRenderer::lights() {
    return TheState().lights;
}

// Empty text counts as success and changes nothing.
bool SceneRenderer::ApplySceneSettings(const std::string& text, const std::string& sceneName,
                                       std::string* error) {
    // Returns false so that a caller can report and leave in one statement. A message reads like
    // "scene Level1: settings/fog/end: must be greater than start".
    auto fail = [&](const std::string& path, const std::string& what) {
        const std::string message = "scene " + sceneName + ": settings" + path + ": " + what;
        Log::Error(message);
        if (error) *error = message;
        return false;
    };
    if (text.empty()) return true;
    JsonReader::Problem problem;
    const auto parsed = JsonReader::Parse(text, problem);
    if (!parsed) return fail(problem.jsonPath, problem.message);
    const Json& json = *parsed;
    if (!json.is_object()) return fail("", "not a JSON object");

    // Read everything first, apply only when all of it is good.
    Color ambient = RenderSettings::ambientLight;
    // The locals start from the values in force now, so a key the scene leaves out is written back
    // unchanged.
    bool fog = RenderSettings::fog;
    Color fogColor = RenderSettings::fogColor;
    float fogStart = RenderSettings::fogStartDistance, fogEnd = RenderSettings::fogEndDistance;
    PostProcessSettings post = PostProcess::settings;

    if (json.contains("ambient")) {
        const auto c = ReadColor(json["ambient"]);
        if (!c) return fail("/ambient", "expected a colour (\"#RRGGBB\" or [r, g, b])");
        ambient = *c;
    }
    // A missing key is a success that leaves `out` alone; only a value of the wrong type fails.
    auto number = [&](const Json& object, const char* key, const std::string& path, float& out) {
        if (!object.contains(key)) return true;
        if (!object[key].is_number()) return fail(path + "/" + key, "expected a number");
        out = object[key].get<float>();
        return true;
    };
    auto boolean = [&](const Json& object, const char* key, const std::string& path, bool& out) {
        if (!object.contains(key)) return true;
        if (!object[key].is_boolean()) return fail(path + "/" + key, "expected true or false");
        out = object[key].get<bool>();
        return true;
    };
    if (json.contains("fog")) {
        const Json& f = json["fog"];
        if (!f.is_object()) return fail("/fog", "expected an object");
        // Refuses misspelt keys such as "colour", which would otherwise be skipped silently. Keys
        // at the top level are not checked this way.
        for (const auto& [key, value] : f.items()) {
            if (key != "enabled" && key != "color" && key != "start" && key != "end") {
                return fail("/fog/" + key, "unknown field");
            }
        }
        if (!boolean(f, "enabled", "/fog", fog)) return false;
        if (f.contains("color")) {
            const auto c = ReadColor(f["color"]);
            if (!c) return fail("/fog/color", "expected a colour (\"#RRGGBB\" or [r, g, b])");
            fogColor = *c;
        }
        if (!number(f, "start", "/fog", fogStart) || !number(f, "end", "/fog", fogEnd)) {
            return false;
        }
        // Compares the merged values: a scene giving only start 100 while the current end is 80
        // fails here, though it names no end.
        if (fogEnd <= fogStart) return fail("/fog/end", "must be greater than start");
    }
    if (json.contains("postProcess")) {
        const Json& p = json["postProcess"];
        if (!p.is_object()) return fail("/postProcess", "expected an object");
        for (const auto& [key, value] : p.items()) {
            if (key != "enabled" && key != "desaturation" && key != "vignette" && key != "blur") {
                return fail("/postProcess/" + key, "unknown field");
            }
        }
        // Stops at the first bad field. `post` is still a local copy, so a partial read does not
        // reach the global.
        if (!boolean(p, "enabled", "/postProcess", post.enabled) ||
            !number(p, "desaturation", "/postProcess", post.desaturation) ||
            !number(p, "vignette", "/postProcess", post.vignette) ||
            !number(p, "blur", "/postProcess", post.blur)) {
            return false;
        }
    }
    // Nothing below can be refused, so the settings change together or not at all.
    RenderSettings::ambientLight = ambient;
    RenderSettings::fog = fog;
    RenderSettings::fogColor = fogColor;
    RenderSettings::fogStartDistance = fogStart;
    RenderSettings::fogEndDistance = fogEnd;
    PostProcess::settings = post;
    return true;
}

} // namespace engine
