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
    static void RegisterLoader(std::vector<std::string> extensions, Loader loader) {
        RegisterLoader(typeid(A), std::move(extensions), std::move(loader));
    }
    static void RegisterLoader(std::type_index type, std::vector<std::string> extensions,
                               Loader loader);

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

    // Whether some loader takes files with this extension (".png").
    static bool HasLoaderFor(const std::string& extension);
    // Loads `file` with every loader of its extension; false with the reason when one fails.
    // Files no loader takes pass.
    static bool CheckAssetFile(const std::filesystem::path& file, const std::string& assetPath,
                               std::string& error);

    // Forgets every cached asset (templates are destroyed with their world).
    static void Clear();
};

} // namespace engine
