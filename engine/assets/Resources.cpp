/*
 * Turns asset paths into files and keeps what is loaded from them until the current world is
 * destroyed. Templates, assets by type and path, and objects shared by file each have their own
 * map in one process-wide cache. Requests look in their map first, then resolve the path against
 * the roots in order, load, and store only successes, so a failure is tried again on the next
 * call. Roots and loaders have to be set before anything can be found, and they outlive Clear.
 */
#include "engine/assets/Resources.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/ContentLoader.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace engine {

namespace {

// The limit counts templates being loaded at once: with 32 on the stack, a nested thirty-third is
// refused.
constexpr size_t kMaxTemplateNesting = 32;

struct LoaderEntry {
    std::vector<std::string> extensions;
    Resources::Loader load;
    Resources::Completer complete;
};

struct Cache {
    std::vector<std::filesystem::path> roots;
    std::unordered_map<std::string, Ref<GameObject>> templates;
    // Works as a stack: the outermost template is at the front and the innermost at the back.
    std::vector<std::string> loading; // templates being loaded, for the cycle check
    // The type is part of the key, so one path can hold, say, a texture and a sprite side by side.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> assets;
    // Keyed by resolved file rather than asset path, for objects that several loaders share.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> files;
    std::unordered_map<std::type_index, LoaderEntry> loaders;
    bool hooked = false;
};

Cache& TheCache() {
    static Cache cache;
    if (!cache.hooked) {
        // Set before subscribing, so the hook is added once for the process and serves every later
        // world too.
        cache.hooked = true;
        World::onWorldDestroying.Add(&cache, [](World&) { Resources::Clear(); });
    }
    return cache;
}

// Asset paths come from content files: keep them inside the asset folders.
bool SafeAssetPath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos)
        return false;
    size_t start = 0;
    // The bound is inclusive so that a trailing slash is seen: for "ui/" the last pass starts at
    // 3, finds an empty part and refuses the path.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        std::string_view part =
            path.substr(start, end == std::string_view::npos ? end : end - start);
        if (part == ".." || part == "." || part.empty()) return false;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return true;
}

} // namespace

void Resources::SetRoots(std::vector<std::filesystem::path> roots) {
    TheCache().roots = std::move(roots);
}

const std::vector<std::filesystem::path>& Resources::Roots() {
    return TheCache().roots;
}

std::optional<std::filesystem::path>
Resources::Resolve(std::string_view assetPath, const std::vector<std::string>& extensions) {
    if (!SafeAssetPath(assetPath)) return std::nullopt;
    // Roots are the outer loop, so an earlier root wins whatever the extension. With roots A and B
    // and extensions .png and .jpg, A/x.jpg is taken before B/x.png.
    for (const auto& root : TheCache().roots) {
        for (const std::string& ext : extensions) {
            std::filesystem::path file = root / (std::string(assetPath) + ext);
            std::error_code ec;
            // The error_code form makes a file that cannot be examined count as absent instead of
            // throwing.
            if (std::filesystem::is_regular_file(file, ec)) return file;
        }
    }
    return std::nullopt;
}

GameObject* Resources::LoadTemplate(std::string_view assetPath) {
    std::vector<LoadError> errors;
    GameObject* root = LoadTemplate(assetPath, errors);
    for (const LoadError& e : errors)
        Log::Error(e.ToString());
    return root;
}

GameObject* Resources::LoadTemplate(std::string_view assetPath, std::vector<LoadError>& errors) {
    Cache& cache = TheCache();
    std::string key(assetPath);
    // An entry whose Ref has become empty does not count as a hit; the template is then loaded
    // afresh and the entry overwritten.
    if (auto it = cache.templates.find(key); it != cache.templates.end() && it->second)
        return it->second.get();
    // A template still on the stack has been asked for by something nested in it. If a holds b and
    // b holds a, the message reads "a -> b -> a". Without this test the recursion would go on
    // until the nesting limit.
    if (std::find(cache.loading.begin(), cache.loading.end(), key) != cache.loading.end()) {
        std::string chain;
        for (const std::string& p : cache.loading)
            chain += p + " -> ";
        errors.push_back({key, "", "cycle of nested templates: " + chain + key});
        return nullptr;
    }
    // Each nested template is a level of recursion here and in every walk of the object tree
    // built from it, so a long chain of distinct templates is bounded like a deep document.
    if (cache.loading.size() >= kMaxTemplateNesting) {
        errors.push_back({key, "",
                          "templates nested more than " + std::to_string(kMaxTemplateNesting) +
                              " deep: " + cache.loading.front() + " -> ... -> " + key});
        return nullptr;
    }
    auto file = Resolve(key, {".json"});
    if (!file) {
        errors.push_back({key, "", "no such template"});
        return nullptr;
    }
    // Pushed before loading and popped on success and failure alike, because nested templates come
    // back through this method and test the stack.
    cache.loading.push_back(key);
    GameObject* root = ContentLoader::LoadTemplate(*file, key, errors);
    cache.loading.pop_back();
    if (root) cache.templates[key] = Ref<GameObject>(root);
    return root;
}

std::vector<GameObject*> Resources::LoadAllTemplates(std::string_view folder) {
    std::vector<std::string> names;
    for (const auto& root : TheCache().roots) {
        std::error_code ec;
        std::filesystem::path dir = root / std::string(folder);
        if (!SafeAssetPath(folder) || !std::filesystem::is_directory(dir, ec)) continue;
        // The error_code forms throughout: an entry that cannot be looked at is skipped.
        std::error_code entryError;
        for (auto it = std::filesystem::directory_iterator(dir, ec);
             !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
            if (it->is_regular_file(entryError) && it->path().extension() == ".json")
                names.push_back(it->path().stem().string());
    }
    // The same name can occur in several roots. Duplicates are dropped here, and Resolve then
    // picks the file of the first root. Sorting must come first, since unique removes only
    // neighbours, and it also makes the result independent of directory order.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    std::vector<GameObject*> out;
    for (const std::string& name : names)
        if (GameObject* t = LoadTemplate(std::string(folder) + "/" + name)) out.push_back(t);
    return out;
}

void Resources::RegisterLoader(std::type_index type, std::vector<std::string> extensions,
                               Loader loader, Completer complete) {
    // Registering a type again replaces its extensions, loader and completer.
    TheCache().loaders[type] = {std::move(extensions), std::move(loader), std::move(complete)};
}

std::shared_ptr<void> Resources::LoadAsset(std::type_index type, std::string_view assetPath,
                                           std::string& error) {
    Cache& cache = TheCache();
    auto key = std::make_pair(type, std::string(assetPath));
    // Checked before the loader, so an asset put in by AddAsset is found without any file or
    // registered loader.
    if (auto it = cache.assets.find(key); it != cache.assets.end()) return it->second;
    auto loader = cache.loaders.find(type);
    if (loader == cache.loaders.end()) {
        error = "no loader for this kind of asset";
        return nullptr;
    }
    auto file = Resolve(assetPath, loader->second.extensions);
    if (!file) {
        error = "no such asset " + std::string(assetPath);
        return nullptr;
    }
    std::shared_ptr<void> asset = loader->second.load(*file, error);
    if (asset) cache.assets[key] = asset;
    return asset;
}

bool Resources::HasLoaderFor(const std::string& extension) {
    for (auto& [type, entry] : TheCache().loaders)
        if (std::find(entry.extensions.begin(), entry.extensions.end(), extension) !=
            entry.extensions.end())
            return true;
    return false;
}

bool Resources::CheckAssetFile(const std::filesystem::path& file, const std::string& assetPath,
                               std::string& error) {
    const std::string extension = file.extension().string();
    for (auto& [type, entry] : TheCache().loaders) {
        if (std::find(entry.extensions.begin(), entry.extensions.end(), extension) ==
            entry.extensions.end())
            continue;
        std::string why;
        // Calls the loader directly, past the asset cache, so the check neither returns an earlier
        // cached asset nor stores its own. Several types may accept one extension, and the file
        // must pass for each of them.
        const std::shared_ptr<void> asset = entry.load(file, why);
        if (!asset || (entry.complete && !entry.complete(asset, why))) {
            // Falls back to a general message when the loader or completer gave no reason, so a
            // failure always carries text.
            error = why.empty() ? "cannot load " + assetPath : why;
            return false;
        }
    }
    return true;
}

void Resources::AddAsset(std::type_index type, std::string_view assetPath,
                         std::shared_ptr<void> asset) {
    TheCache().assets[std::make_pair(type, std::string(assetPath))] = std::move(asset);
}

std::shared_ptr<void> Resources::LoadFileOnce(std::type_index type,
                                              const std::filesystem::path& file, const Loader& load,
                                              std::string& error) {
    Cache& cache = TheCache();
    // Normalising lets "a/./b.png" and "a/b.png" share one entry. This works on the text alone and
    // does not follow links on disk.
    auto key = std::make_pair(type, file.lexically_normal().string());
    if (auto it = cache.files.find(key); it != cache.files.end()) return it->second;
    std::shared_ptr<void> asset = load(file, error);
    if (asset) cache.files[key] = asset;
    return asset;
}

// Drops only the cache's own references: an asset that a caller still holds by shared_ptr lives
// on. The next request for it then makes a second object.
void Resources::Clear() {
    Cache& cache = TheCache();
    cache.templates.clear();
    cache.assets.clear();
    cache.files.clear();
    cache.loading.clear();
}

} // namespace engine
