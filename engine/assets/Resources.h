#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class GameObject;
struct LoadError;

// Assets by asset path: "templates/ui/Button" is assets/templates/ui/Button.json (or a
// file with another extension its loader accepts). Loaded once and cached until the world ends.
class Resources {
public:
    using Loader =
        std::function<std::shared_ptr<void>(const std::filesystem::path& file, std::string& error)>;
    // Finishes what a loader leaves for later (a picture's pixels are decoded when first
    // needed), so the asset check finds what is wrong in the whole file; false with the reason.
    using Completer = std::function<bool(const std::shared_ptr<void>& asset, std::string& error)>;

    // Folders searched in order (the assets folder, then generated content).
    static void SetRoots(std::vector<std::filesystem::path> roots);
    static const std::vector<std::filesystem::path>& Roots();
    // The file of an asset path, trying each extension in order.
    static std::optional<std::filesystem::path> Resolve(std::string_view assetPath,
                                                        const std::vector<std::string>& extensions);

    // A template's root (in the asset scene), or null with the problems logged.
    static GameObject* LoadTemplate(std::string_view assetPath);
    static GameObject* LoadTemplate(std::string_view assetPath, std::vector<LoadError>& errors);
    // Every template directly inside a folder, sorted by name.
    static std::vector<GameObject*> LoadAllTemplates(std::string_view folder);

    template <class A>
    static void RegisterLoader(std::vector<std::string> extensions, Loader loader,
                               Completer complete = {}) {
        RegisterLoader(typeid(A), std::move(extensions), std::move(loader), std::move(complete));
    }
    static void RegisterLoader(std::type_index type, std::vector<std::string> extensions,
                               Loader loader, Completer complete = {});

    template <class A> static std::shared_ptr<A> Load(std::string_view assetPath) {
        std::string error;
        return std::static_pointer_cast<A>(LoadAsset(typeid(A), assetPath, error));
    }
    static std::shared_ptr<void> LoadAsset(std::type_index type, std::string_view assetPath,
                                           std::string& error);
    // Caches the given asset under a path (assets made in code, tests).
    template <class A> static void Add(std::string_view assetPath, std::shared_ptr<A> asset) {
        AddAsset(typeid(A), assetPath, std::move(asset));
    }
    static void AddAsset(std::type_index type, std::string_view assetPath, std::shared_ptr<void>);
    // What `load` makes of `file`, made on the first call for that file and type only, until
    // Clear: loaders of several asset types that read one file (a picture as a texture and as a
    // sprite of all of it) share one object, so the file is read and decoded once.
    static std::shared_ptr<void> LoadFileOnce(std::type_index type,
                                              const std::filesystem::path& file, const Loader& load,
                                              std::string& error);

    // Whether some loader takes files with this extension (".png").
    static bool HasLoaderFor(const std::string& extension);
    // Loads `file` with every loader of its extension, and completes it; false with the reason
    // when one fails. Files no loader takes pass.
    static bool CheckAssetFile(const std::filesystem::path& file, const std::string& assetPath,
                               std::string& error);

    // Forgets every cached asset (templates are destroyed with their world).
    static void Clear();
};

} // namespace engine
