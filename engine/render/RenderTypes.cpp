/*
 * Connects the render module to the engine's shared services: type reflection, asset loading,
 * asset checking and scene loading. RegisterRenderTypes is the entry point; it describes records
 * and components to the registry, then installs loaders, validator rules and a scene hook. The
 * helpers before it adapt typed load functions to the type-erased callbacks those services take.
 * Later, a load runs through the registered lambda, a check turns a failed load into a LoadError,
 * and a scene loaded in Single mode resets the global look before applying its own settings.
 */
#include "engine/assets/AssetValidator.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Scene.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcess.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture2D.h"

namespace engine {

// The table is built on the first call and then shared by reference for the rest of the program.
// Names are written out as strings, so renaming an enumerator in C++ leaves its text form
// unchanged; the other enum tables work the same way.
const EnumTable& EnumTraits<CameraClearFlags>::Table() {
    static const EnumTable table{{{"Skybox", int64_t(CameraClearFlags::Skybox)},
                                  {"SolidColor", int64_t(CameraClearFlags::SolidColor)},
                                  {"Depth", int64_t(CameraClearFlags::Depth)},
                                  {"Nothing", int64_t(CameraClearFlags::Nothing)}}};
    return table;
}

const EnumTable& EnumTraits<LightType>::Table() {
    static const EnumTable table{{{"Spot", int64_t(LightType::Spot)},
                                  {"Directional", int64_t(LightType::Directional)},
                                  {"Point", int64_t(LightType::Point)}}};
    return table;
}

const EnumTable& EnumTraits<TextAnchor>::Table() {
    static const EnumTable table{{{"UpperLeft", int64_t(TextAnchor::UpperLeft)},
                                  {"UpperCenter", int64_t(TextAnchor::UpperCenter)},
                                  {"UpperRight", int64_t(TextAnchor::UpperRight)},
                                  {"MiddleLeft", int64_t(TextAnchor::MiddleLeft)},
                                  {"MiddleCenter", int64_t(TextAnchor::MiddleCenter)},
                                  {"MiddleRight", int64_t(TextAnchor::MiddleRight)},
                                  {"LowerLeft", int64_t(TextAnchor::LowerLeft)},
                                  {"LowerCenter", int64_t(TextAnchor::LowerCenter)},
                                  {"LowerRight", int64_t(TextAnchor::LowerRight)}}};
    return table;
}

const EnumTable& EnumTraits<TextAlignment>::Table() {
    static const EnumTable table{{{"Left", int64_t(TextAlignment::Left)},
                                  {"Center", int64_t(TextAlignment::Center)},
                                  {"Right", int64_t(TextAlignment::Right)}}};
    return table;
}

const EnumTable& EnumTraits<ParticleSystemSimulationSpace>::Table() {
    static const EnumTable table{{{"Local", int64_t(ParticleSystemSimulationSpace::Local)},
                                  {"World", int64_t(ParticleSystemSimulationSpace::World)}}};
    return table;
}

const EnumTable& EnumTraits<ParticleSystemShapeType>::Table() {
    static const EnumTable table{{{"Sphere", int64_t(ParticleSystemShapeType::Sphere)},
                                  {"Cone", int64_t(ParticleSystemShapeType::Cone)},
                                  {"Box", int64_t(ParticleSystemShapeType::Box)},
                                  {"Circle", int64_t(ParticleSystemShapeType::Circle)}}};
    return table;
}

namespace {

// Registers a loader for asset type A under the given file extensions. The registry's callbacks
// deal in shared_ptr<void>, so the typed functions are wrapped in lambdas that convert at the
// boundary. Both lambdas capture plain function pointers by value and so stay valid after this
// call returns. Without a `complete` function the completer is passed on empty.
template <class A>
void AssetLoader(std::vector<std::string> extensions,
                 std::shared_ptr<A> (*load)(const std::filesystem::path&, std::string&),
                 bool (*complete)(const A&, std::string&) = nullptr) {
    Resources::Completer completer;
    if (complete) {
        // The cast back to A is right only because this completer is registered together with the
        // loader for the same A. The asset is dereferenced unchecked, so it must not be null.
        completer = [complete](const std::shared_ptr<void>& asset, std::string& error) {
            return complete(*std::static_pointer_cast<A>(asset), error);
        };
    }
    Resources::RegisterLoader<A>(
        std::move(extensions),
        [load](const std::filesystem::path& file, std::string& error) {
            // Erasing the type keeps the shared ownership and the original deleter, and a null
            // result from a failed load stays null.
            return std::static_pointer_cast<void>(load(file, error));
        },
        std::move(completer));
}

// The asset check decodes every picture, which a load leaves for when the pixels are needed.
bool DecodeTexture(const Texture2D& texture, std::string& error) {
    return texture.LoadPixels(&error);
}
// A sprite without a texture has nothing to decode and counts as complete; the test also keeps the
// null texture from being dereferenced.
bool DecodeSprite(const Sprite& sprite, std::string& error) {
    return !sprite.texture || sprite.texture->LoadPixels(&error);
}

// A mesh asset large enough to be seen in part (a landscape) is split for culling: the
// renderer then sends only the chunks near the view. Smaller ones (the primitives, props) are
// drawn whole, as a split would only add draws.
constexpr size_t kSplitFromTriangles = 1024;
// The smallest mesh that gets split has 1024 triangles, which is 1024 / 128 = 8 chunks' worth.
constexpr uint32_t kTrianglesPerChunk = 128;

// Loads the mesh, then splits it if it reaches the threshold: 1024 triangles are split, 1023 are
// not. A failed load skips the split and passes the null on, with the reason in `error`.
std::shared_ptr<Mesh> LoadMeshAsset(const std::filesystem::path& file, std::string& error) {
    std::shared_ptr<Mesh> mesh = RenderAssets::LoadMesh(file, error);
    if (mesh && mesh->triangleCount() >= kSplitFromTriangles)
        mesh->SplitForCulling(kTrianglesPerChunk);
    return mesh;
}

// Adapts Font::Load to the signature AssetLoader expects. Font assets are loaded at the default
// pixel size, whatever size a text later asks for.
std::shared_ptr<Font> LoadFont(const std::filesystem::path& file, std::string& error) {
    return Font::Load(file.string(), 0, Font::kDefaultPixelSize, &error);
}

// A scene loaded alone brings its own look; an additive one leaves the current look alone.
void OnSceneLoaded(Scene& scene, LoadSceneMode mode) {
    if (mode != LoadSceneMode::Single) return;
    // The reset comes first, so a value the scene's settings leave out falls back to its default
    // and does not linger from the previous scene. The last argument names the scene by its path,
    // or by its name when it has no path.
    RenderSettings::Reset();
    PostProcess::settings = {};
    SceneRenderer::ApplySceneSettings(scene.settingsJson(),
                                      scene.path().empty() ? scene.name() : scene.path());
}

// Only the address matters: it identifies this module's handler when it is removed and added
// again. The value is not read.
int s_SceneHookOwner = 0;

// Splits "<file>: </json/path>: <what>" as the render loaders word their errors.
LoadError ToLoadError(const std::filesystem::path& file, const std::string& error) {
    // Starts with the whole text as the message and no JSON path, which is also the result when
    // the error has another form.
    LoadError e{file.string(), "", error};
    const std::string head = file.string() + ": ";
    // Searching backwards from position 0 can match only there, so this is a prefix test.
    if (error.rfind(head, 0) == 0) e.message = error.substr(head.size());
    if (!e.message.empty() && e.message[0] == '/') {
        // For file "a.json" and error "a.json: /color: bad value", the prefix is gone by now and
        // the message is "/color: bad value". The separator is found at 6, giving the path
        // "/color" and, from 6 + 2 = 8, the message "bad value". Without a separator the message
        // stays whole.
        const size_t end = e.message.find(": ");
        if (end != std::string::npos) {
            e.jsonPath = e.message.substr(0, end);
            e.message = e.message.substr(end + 2);
        }
    }
    return e;
}

// Adds a check for files under `prefix` that simply tries to load them as A. The loaded asset is
// dropped at once; only a null result counts as a problem, and its error text is split into a
// LoadError. The callback's second argument is not needed.
template <class A>
void ValidatorRule(const char* prefix,
                   std::shared_ptr<A> (*load)(const std::filesystem::path&, std::string&)) {
    AssetValidator::AddRule(prefix, [load](const std::filesystem::path& file, const std::string&,
                                           std::vector<LoadError>& problems) {
        std::string error;
        if (!load(file, error)) problems.push_back(ToLoadError(file, error));
    });
}

} // namespace

// The string in each Field call is the registered name and the member pointer says where the value
// lives, so the two may differ. Records come first, as they describe the value types that
// components such as ParticleSystem hold.
void RegisterRenderTypes(TypeRegistry& r) {
    r.AddRecord<MinMaxCurve>("MinMaxCurve")
        .Field("constantMin", &MinMaxCurve::constantMin)
        .Field("constantMax", &MinMaxCurve::constantMax);
    r.AddRecord<MinMaxGradient>("MinMaxGradient")
        .Field("colorMin", &MinMaxGradient::colorMin)
        .Field("colorMax", &MinMaxGradient::colorMax);
    r.AddRecord<ParticleBurst>("ParticleBurst")
        .Field("time", &ParticleBurst::time, FieldRange::NonNegative())
        .Field("count", &ParticleBurst::count, FieldRange::NonNegative())
        .Field("cycleCount", &ParticleBurst::cycleCount, FieldRange::NonNegative())
        .Field("repeatInterval", &ParticleBurst::repeatInterval, FieldRange::NonNegative());
    r.AddRecord<ParticleShape>("ParticleShape")
        .Field("enabled", &ParticleShape::enabled)
        .Field("shapeType", &ParticleShape::shapeType)
        .Field("angle", &ParticleShape::angle)
        .Field("radius", &ParticleShape::radius, FieldRange::NonNegative())
        .Field("scale", &ParticleShape::scale);
    r.AddRecord<ParticleColorOverLifetime>("ParticleColorOverLifetime")
        .Field("enabled", &ParticleColorOverLifetime::enabled)
        .Field("start", &ParticleColorOverLifetime::start)
        .Field("end", &ParticleColorOverLifetime::end);
    r.AddRecord<ParticleSizeOverLifetime>("ParticleSizeOverLifetime")
        .Field("enabled", &ParticleSizeOverLifetime::enabled)
        .Field("size", &ParticleSizeOverLifetime::size);

    // The field of view excludes both ends: 0 degrees would see nothing, and at 180 the tangent of
    // the half angle has no finite value.
    r.AddComponent<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView, FieldRange::Open(0, 180))
        .Field("nearClipPlane", &Camera::nearClipPlane, FieldRange::Positive())
        .Field("farClipPlane", &Camera::farClipPlane, FieldRange::Positive())
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize, FieldRange::NonNegative())
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("depth", &Camera::depth)
        .Field("rect", &Camera::rect)
        .Field("overUi", &Camera::overUi);
    // The member `type` is registered as "lightType", so data must use that name.
    r.AddComponent<Light>("Light")
        .Field("lightType", &Light::type)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity, FieldRange::NonNegative())
        .Field("range", &Light::range, FieldRange::NonNegative());
    r.AddComponent<MeshFilter>("MeshFilter").Field("mesh", &MeshFilter::sharedMesh);
    r.AddComponent<PostProcessVolume>("PostProcessVolume")
        .Field("desaturation", &PostProcessVolume::desaturation, FieldRange::NonNegative())
        .Field("vignette", &PostProcessVolume::vignette, FieldRange::NonNegative())
        .Field("blur", &PostProcessVolume::blur, FieldRange::NonNegative());

    // Registers the shared fields once, on the base type that the drawable components below name
    // as their second template argument.
    r.AddComponent<Renderer>("Renderer")
        .Field("materials", &Renderer::materials)
        .Field("sortingOrder", &Renderer::sortingOrder);
    r.AddComponent<MeshRenderer, Renderer>("MeshRenderer");
    r.AddComponent<SpriteRenderer, Renderer>("SpriteRenderer")
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY);
    r.AddComponent<LineRenderer, Renderer>("LineRenderer")
        .Field("positions", &LineRenderer::positions)
        .Field("loop", &LineRenderer::loop)
        .Field("widthMultiplier", &LineRenderer::widthMultiplier, FieldRange::NonNegative())
        .Field("widthCurve", &LineRenderer::widthCurve, FieldRange::NonNegative())
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace);
    r.AddComponent<TextMesh, Renderer>("TextMesh")
        .Field("text", &TextMesh::text)
        .Field("font", &TextMesh::font)
        .Field("fontSize", &TextMesh::fontSize, FieldRange::NonNegative())
        .Field("characterSize", &TextMesh::characterSize, FieldRange::NonNegative())
        .Field("lineSpacing", &TextMesh::lineSpacing)
        .Field("anchor", &TextMesh::anchor)
        .Field("alignment", &TextMesh::alignment)
        .Field("color", &TextMesh::color)
        .Field("richText", &TextMesh::richText)
        .Field("rectSize", &TextMesh::rectSize, FieldRange::NonNegative())
        .Field("sprites", &TextMesh::sprites);
    // The casts on Play, Stop and Clear select the overload without arguments, as a member pointer
    // to an overloaded name needs its type spelled out.
    r.AddComponent<ParticleSystem, Renderer>("ParticleSystem")
        .Field("duration", &ParticleSystem::duration, FieldRange::NonNegative())
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startDelay", &ParticleSystem::startDelay, FieldRange::NonNegative())
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startRotation", &ParticleSystem::startRotation)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("simulationSpace", &ParticleSystem::simulationSpace)
        .Field("maxParticles", &ParticleSystem::maxParticles, FieldRange::NonNegative())
        .Field("rateOverTime", &ParticleSystem::rateOverTime, FieldRange::NonNegative())
        .Field("bursts", &ParticleSystem::bursts)
        .Field("shape", &ParticleSystem::shape)
        .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
        .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
        .Field("randomSeed", &ParticleSystem::randomSeed)
        .Method("Play", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Play))
        .Method("Stop", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Stop))
        .Method("Clear", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Clear))
        .Method("Emit", &ParticleSystem::Emit);

    // "@materials/Wood" is materials/Wood.json; "@textures/wood" and "@sprites/coin" are PNGs
    // (a sprite may also be a JSON cut of a texture); "@meshes/Cube" a JSON mesh or a binary
    // one made by the asset pipeline.
    AssetLoader<Material>({".json"}, &RenderAssets::LoadMaterial);
    // Textures and sprites pass a decode step as completer; materials, meshes and fonts have none.
    AssetLoader<Texture2D>({".png"}, &RenderAssets::LoadTexture, &DecodeTexture);
    AssetLoader<Sprite>({".png", ".json"}, &RenderAssets::LoadSprite, &DecodeSprite);
    AssetLoader<Mesh>({".json", ".mesh"}, &LoadMeshAsset);
    AssetLoader<Font>({".ttf", ".otf", ".ttc"}, &LoadFont);

    // The asset check reads these folders' JSON files as render assets, not templates.
    static const bool validatorRules = [] {
        // A static initialiser runs once per process, so calling RegisterRenderTypes again does
        // not add the rules twice. Meshes are checked with the plain loader, because splitting for
        // culling has no bearing on whether the file is valid.
        ValidatorRule<Material>("materials/", &RenderAssets::LoadMaterial);
        ValidatorRule<Mesh>("meshes/", &RenderAssets::LoadMesh);
        ValidatorRule<Sprite>("sprites/", &RenderAssets::LoadSprite);
        return true;
    }();
    (void)validatorRules;

    // Removing the handler first keeps a repeated registration from running OnSceneLoaded twice
    // per load.
    SceneManager::sceneLoaded.Remove(&s_SceneHookOwner);
    SceneManager::sceneLoaded.Add(&s_SceneHookOwner, &OnSceneLoaded);
}

} // namespace engine
