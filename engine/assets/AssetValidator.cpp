/*
 * Checks every asset root and returns the problems as a list instead of stopping at the first.
 * ValidateAll() lists the files below a root, sorts them, and hands each to the first rule whose
 * prefix fits, else to the template loader for .json or to the general file check. Rules, skipped
 * prefixes and the count of checked files live in one shared state behind R(), so AddRule() and
 * Skip() must be called before ValidateAll() to have an effect on it.
 */
#include "engine/assets/AssetValidator.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <optional>
#include <sys/stat.h>
#include <utility>

namespace engine {

namespace {
using FolderId = std::pair<dev_t, ino_t>;

// Device and inode identify a folder whatever path leads to it. stat follows symlinks, so a link
// gets the id of its target.
std::optional<FolderId> IdOf(const std::filesystem::path& folder) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) return std::nullopt;
    return FolderId{info.st_dev, info.st_ino};
}

struct Rules {
    std::vector<std::pair<std::string, AssetValidator::Rule>> rules;
    std::vector<std::string> skipped;
    size_t checked = 0;
};

// Created on first use, so rules can be added at any time. The scene rule is put in first and
// therefore wins over added ones.
Rules& R() {
    static Rules rules = [] {
        Rules r;
        r.rules.emplace_back("scenes/", [](const std::filesystem::path& file, const std::string&,
                                           std::vector<LoadError>& problems) {
            SceneBuilder builder;
            std::vector<GameObject*> roots;
            // Finish() runs only if Begin() succeeded, and the roots it built are destroyed at
            // once, as only the problems are wanted.
            if (builder.Begin(file, problems) && builder.Finish(roots))
                for (GameObject* root : roots)
                    DestroyImmediate(root);
        });
        return r;
    }();
    return rules;
}
} // namespace

// A prefix ending in '/' covers only .json files, any other prefix covers every extension. It must
// not be empty, because its last character is read.
void AssetValidator::AddRule(std::string prefix, Rule rule) {
    R().rules.emplace_back(std::move(prefix), std::move(rule));
}

void AssetValidator::Skip(std::string prefix) {
    R().skipped.push_back(std::move(prefix));
}

size_t AssetValidator::CheckedFiles() {
    return R().checked;
}

std::vector<LoadError> AssetValidator::ValidateAll() {
    std::vector<LoadError> problems;
    R().checked = 0;
    for (const auto& root : Resources::Roots()) {
        std::error_code ec;
        if (!std::filesystem::is_directory(root, ec)) continue;
        std::vector<std::filesystem::path> files;
        // The folders from the root down to the current entry's, to catch a symlink that leads
        // back into its own tree (followed, it would repeat the tree until paths grow too long).
        std::vector<std::optional<FolderId>> chain{IdOf(root)};
        auto it = std::filesystem::recursive_directory_iterator(
            root, std::filesystem::directory_options::follow_directory_symlink, ec);
        for (; !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            // Cuts the chain back to the folders that hold this entry. For a/b/c the depth is 2,
            // leaving three: the root, a and a/b.
            chain.resize(size_t(it.depth()) + 1);
            // Kept apart from ec, which ends the whole listing when set, so one unreadable entry
            // does not stop the rest.
            std::error_code entryError;
            const bool folder = it->is_directory(entryError);
            if (it->path().filename().string().rfind('.', 0) == 0) {
                if (folder) it.disable_recursion_pending();
                continue;
            }
            if (folder) {
                const std::optional<FolderId> id = IdOf(it->path());
                // An id that could not be read is not compared, or two failed lookups would count
                // as the same folder.
                if (id && std::find(chain.begin(), chain.end(), id) != chain.end()) {
                    problems.push_back({it->path().string(), "",
                                        "a symlink back to a folder that holds it; not followed"});
                    it.disable_recursion_pending();
                }
                chain.push_back(id);
                continue;
            }
            if (it->is_regular_file(entryError)) files.push_back(it->path());
        }
        // A listing that stops early must not pass for a clean check of everything.
        if (ec) problems.push_back({root.string(), "", "cannot list every file: " + ec.message()});
        // Directory order is unspecified; sorting makes the problems come out in a steady order.
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            std::filesystem::path relative = std::filesystem::relative(file, root, ec);
            // The root and the last extension are dropped: templates/effects/Brick.json becomes
            // templates/effects/Brick.
            std::string assetPath = (relative.parent_path() / relative.stem()).generic_string();
            std::string extension = file.extension().string();
            if (std::any_of(R().skipped.begin(), R().skipped.end(),
                            [&](const std::string& p) { return assetPath.rfind(p, 0) == 0; }))
                continue;
            bool ruled = false;
            for (auto& [prefix, rule] : R().rules) {
                if (assetPath.rfind(prefix, 0) == 0 &&
                    (extension == ".json" || prefix.back() != '/')) {
                    rule(file, assetPath, problems);
                    ruled = true;
                    break;
                }
            }
            if (!ruled && extension == ".json") {
                Resources::LoadTemplate(assetPath, problems);
                ruled = true;
            }
            if (!ruled) {
                std::string error;
                if (!Resources::CheckAssetFile(file, assetPath, error)) {
                    // Loaders name the file in their messages; the problem names it once.
                    const std::string head = file.string() + ": ";
                    if (error.rfind(head, 0) == 0) error.erase(0, head.size());
                    problems.push_back({file.string(), "", error});
                }
                // A file with no loader is still checked above, but does not add to the count.
                ruled = Resources::HasLoaderFor(extension);
            }
            if (ruled) ++R().checked;
        }
    }
    return problems;
}

} // namespace engine
